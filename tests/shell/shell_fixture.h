// A folder tree of the tests' own under /tmp, and item id lists built by hand.
#pragma once
#include <gtest/gtest.h>
#include <shlobj.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace shelltest {

inline std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// An item id list of the given names (bytes as the shell lays them out), for lists the shell
// did not make.
inline std::vector<BYTE> id_list(const std::vector<std::u16string>& names) {
  std::vector<BYTE> out;
  for (const auto& n : names) {
    const USHORT cb = static_cast<USHORT>(2 + 2 * n.size());
    out.push_back(static_cast<BYTE>(cb & 0xFF));
    out.push_back(static_cast<BYTE>(cb >> 8));
    const BYTE* p = reinterpret_cast<const BYTE*>(n.data());
    out.insert(out.end(), p, p + 2 * n.size());
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

inline std::u16string path_of(PCIDLIST_ABSOLUTE list) {
  char16_t buf[MAX_PATH] = {};
  return SHGetPathFromIDListW(list, buf) ? std::u16string(buf) : u"<none>";
}

// /tmp/ardentix-shell-XXXXXX holding: alpha/ (with one/ and two/ in it), beta/, .hidden/ (with
// deep/), a file, a link to alpha and a link to nothing.
class FolderTree : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ardentix-shell-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    for (const char* d : {"alpha", "alpha/one", "alpha/two", "beta", ".hidden", ".hidden/deep"})
      ASSERT_EQ(mkdir(at(d).c_str(), 0700), 0);
    std::ofstream(at("file.txt")) << "x";
    ASSERT_EQ(symlink(at("alpha").c_str(), at("to-alpha").c_str()), 0);
    ASSERT_EQ(symlink(at("gone").c_str(), at("dangling").c_str()), 0);
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
  std::string at(const std::string& name) const { return dir + "/" + name; }
  // The names of the tree's folder (and of a name below it) from the root.
  std::vector<std::u16string> names(const std::string& below = "") const {
    std::vector<std::u16string> out;
    std::string p = below.empty() ? dir : at(below);
    size_t i = 1;
    while (i < p.size()) {
      size_t j = p.find('/', i);
      if (j == std::string::npos) j = p.size();
      out.push_back(wide(p.substr(i, j - i)));
      i = j + 1;
    }
    return out;
  }
  std::string dir;
};

}  // namespace shelltest
