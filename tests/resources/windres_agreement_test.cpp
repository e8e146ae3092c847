// The product's scripts as GNU windres compiles them hold the same dialogs and strings as the
// module carries from our own compiler. windres keeps a control's class as the text it is
// written with (uppercase) where ours writes the predefined classes as atoms; both are the same
// class to the dialog manager, so classes are compared by name.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "user/dialog_internal.h"

extern char** environ;

namespace {

using plat::user::dlg::Template;
using plat::user::dlg::TemplateItem;

// One entry of a .res file: its type and name (numbers only; named entries are skipped).
struct ResEntry {
  WORD type, name;
  std::string data;
};

// The entries of a .res file: each a header (sizes, then type and name as 0xFFFF and a number,
// or as text), the data, padding to four bytes.
std::vector<ResEntry> ReadRes(const std::string& bytes) {
  std::vector<ResEntry> out;
  size_t i = 0;
  auto word = [&](size_t at) {
    WORD w;
    std::memcpy(&w, bytes.data() + at, 2);
    return w;
  };
  while (i + 8 <= bytes.size()) {
    DWORD size, header;
    std::memcpy(&size, bytes.data() + i, 4);
    std::memcpy(&header, bytes.data() + i + 4, 4);
    if (header < 16 || i + header + size > bytes.size()) break;
    size_t at = i + 8;
    WORD ids[2] = {0, 0};
    bool numbered = true;
    for (WORD& id : ids) {
      if (word(at) == 0xFFFF) {
        id = word(at + 2);
        at += 4;
      } else {
        numbered = false;
        while (word(at)) at += 2;
        at += 2;
      }
    }
    if (numbered) out.push_back({ids[0], ids[1], bytes.substr(i + header, size)});
    i = (i + header + size + 3) & ~size_t{3};
  }
  return out;
}

std::u16string Upper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

// A control's class by name, the predefined atoms spelt out.
std::u16string ClassName(const TemplateItem& item) {
  if (item.cls.is_ordinal)
    for (const plat::user::dlg::PredefinedClass& c : plat::user::dlg::kPredefinedClasses)
      if (c.atom == item.cls.ordinal) return Upper(c.name);
  return Upper(item.cls.name);
}

void ExpectSameTemplate(const Template& a, const Template& b) {
  EXPECT_EQ(a.ex, b.ex);
  EXPECT_EQ(a.style, b.style);
  EXPECT_EQ(a.exstyle, b.exstyle);
  EXPECT_EQ((std::vector<short>{a.x, a.y, a.cx, a.cy}), (std::vector<short>{b.x, b.y, b.cx, b.cy}));
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.point, b.point);
  EXPECT_EQ(a.weight, b.weight);
  EXPECT_EQ(a.face, b.face);
  ASSERT_EQ(a.items.size(), b.items.size());
  for (size_t i = 0; i < a.items.size(); ++i) {
    const TemplateItem &x = a.items[i], &y = b.items[i];
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.style, y.style);
    EXPECT_EQ(x.exstyle, y.exstyle);
    EXPECT_EQ((std::vector<short>{x.x, x.y, x.cx, x.cy}), (std::vector<short>{y.x, y.y, y.cx, y.cy}));
    EXPECT_EQ(ClassName(x), ClassName(y));
    EXPECT_EQ(x.window_text(), y.window_text());
  }
}

TEST(WindresAgreement, DialogsAndStringsAreTheSameAsOurs) {
  mkdir(WINDRES_WORK_DIR, 0755);
  const std::string res_path = std::string(WINDRES_WORK_DIR) + "/agreement.res";
  std::vector<std::string> args = {ARDENTIX_WINDRES,
                                   "--preprocessor=cpp",
                                   "-DRC_INVOKED",
                                   "-I",
                                   ARDENTIX_SOURCE_DIR "/afx/include",
                                   "-I",
                                   ARDENTIX_SOURCE_DIR "/platform/include",
                                   "-I",
                                   ARDENTIX_SOURCE_DIR "/resources",
                                   "-i",
                                   ARDENTIX_SOURCE_DIR "/resources/ArdentixOptions.rc",
                                   "-o",
                                   res_path};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  ASSERT_EQ(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0) << "no " << ARDENTIX_WINDRES;
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(res_path, std::ios::binary);
  std::vector<ResEntry> entries = ReadRes(std::string(std::istreambuf_iterator<char>(in), {}));

  int dialogs = 0, blocks = 0;
  for (const ResEntry& e : entries) {
    if (e.type != 5 && e.type != 6) continue;
    SCOPED_TRACE((e.type == 5 ? "dialog " : "string block ") + std::to_string(e.name));
    HRSRC ours = FindResourceA(nullptr, MAKEINTRESOURCEA(e.name), MAKEINTRESOURCEA(e.type));
    ASSERT_NE(ours, nullptr);
    const void* data = LockResource(LoadResource(nullptr, ours));
    const DWORD size = SizeofResource(nullptr, ours);
    if (e.type == 6) {
      ++blocks;
      EXPECT_EQ(std::string(static_cast<const char*>(data), size), e.data);
      continue;
    }
    ++dialogs;
    Template a, b;
    ASSERT_TRUE(plat::user::dlg::parse_template(data, size, &a));
    ASSERT_TRUE(plat::user::dlg::parse_template(e.data.data(), e.data.size(), &b));
    ExpectSameTemplate(a, b);
  }
  EXPECT_EQ(dialogs, 16);
  EXPECT_GT(blocks, 10);
}

}  // namespace
