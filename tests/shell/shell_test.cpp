// The shell's small services: ShellExecuteEx under the same rules as ShellExecute, the paths of
// item id lists, what SHGetFileInfo tells of an item, and the task allocator.
#include <plat/shell.h>

#include "shell_fixture.h"

namespace {

using shelltest::FolderTree;

// Checks the shell calls that need no window, largely by tables whose rows hold an input and the
// expected answer. ShellExecuteEx starts nothing here: an accepted address is added to a list of
// requests, which the test clears, counts and reads back. Item id lists are built by hand, so that
// names no shell would produce can be tried too, and then turned into paths or asked for
// attributes. The allocator is judged by its count of live blocks, compared with the count at the
// start.
struct ExecCase {
  const char* verb;
  const char* file;
  const char* parameters;
  ULONG mask;
  bool opens;
  // Compared only for refused calls.
  DWORD error;
  // Expected in hInstApp; by the Windows convention a value above 32 means success, so 42 passes
  // and the SE_ERR codes do not.
  UINT_PTR code;
};

TEST(ShellExecuteEx, OpensOnlyWebAddressesAndRefusesTheRestAsShellExecuteDoes) {
  // A null verb counts as "open". A web address is still refused when it comes with parameters,
  // another verb, or a mask that asks for a class or an item id list.
  const ExecCase cases[] = {
      {"open", "https://example.com/a?b=c", nullptr, SEE_MASK_FLAG_NO_UI, true, 0, 42},
      {nullptr, "http://example.com", nullptr, 0, true, 0, 42},
      {"open", "file:///etc/passwd", nullptr, SEE_MASK_FLAG_NO_UI, false, ERROR_ACCESS_DENIED, SE_ERR_ACCESSDENIED},
      {"open", "/bin/sh", nullptr, 0, false, ERROR_ACCESS_DENIED, SE_ERR_ACCESSDENIED},
      {"open", "https://example.com", "-x", 0, false, ERROR_ACCESS_DENIED, SE_ERR_ACCESSDENIED},
      {"edit", "https://example.com", nullptr, 0, false, ERROR_NO_ASSOCIATION, SE_ERR_NOASSOC},
      {"open", "https://example.com", nullptr, SEE_MASK_CLASSNAME, false, ERROR_ACCESS_DENIED, SE_ERR_ACCESSDENIED},
      {"open", "https://example.com", nullptr, SEE_MASK_INVOKEIDLIST, false, ERROR_ACCESS_DENIED, SE_ERR_ACCESSDENIED},
      {"open", nullptr, nullptr, 0, false, ERROR_FILE_NOT_FOUND, SE_ERR_FNF},
  };
  for (const ExecCase& c : cases) {
    // Each row starts from an empty list, so the count below is 1 or 0 for this call alone.
    plat_shell_clear_requests();
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = c.mask | SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = c.verb;
    info.lpFile = c.file;
    info.lpParameters = c.parameters;
    info.nShow = SW_SHOW;
    // A value that is no real handle: finding null afterwards proves that the call wrote the
    // field, even though SEE_MASK_NOCLOSEPROCESS asks for a process.
    info.hProcess = reinterpret_cast<HANDLE>(1);
    SetLastError(0);
    const BOOL ok = ShellExecuteExA(&info);
    // A std::string must not be built from a null pointer, and the last row has no file.
    const std::string name = c.file ? c.file : "(null)";
    EXPECT_EQ(ok, c.opens) << name;
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(info.hInstApp), c.code) << name;
    EXPECT_EQ(info.hProcess, nullptr) << name;
    if (!c.opens) { EXPECT_EQ(GetLastError(), c.error) << name; }
    // An ASSERT, because the next line reads request 0 and needs it to exist.
    ASSERT_EQ(plat_shell_request_count(), c.opens ? 1u : 0u) << name;
    if (c.opens) { EXPECT_STREQ(plat_shell_request(0), c.file); }
  }
  SHELLEXECUTEINFOW w{};
  w.cbSize = sizeof w;
  w.lpFile = u"https://example.com/\u00e9";
  plat_shell_clear_requests();
  EXPECT_TRUE(ShellExecuteExW(&w));
  // The wide address is kept as UTF-8: U+00E9 becomes the two bytes C3 A9.
  EXPECT_STREQ(plat_shell_request(0), "https://example.com/\xc3\xa9");
  SHELLEXECUTEINFOA small{};
  small.cbSize = 60;  // the record of another build
  // An address that would open otherwise, so the wrong cbSize alone causes the refusal.
  small.lpFile = "https://example.com";
  SetLastError(0);
  EXPECT_FALSE(ShellExecuteExA(&small));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  plat_shell_clear_requests();
}

TEST(IdLists, NameFoldersOnlyAndFitMaxPath) {
  using shelltest::id_list;
  struct Case {
    std::vector<std::u16string> names;
    std::u16string path;  // u"<none>" for a refused list
  };
  // An empty list is the root. A name that is "." or "..", or holds a separator or a NUL, would
  // change the path's meaning and is refused; the NUL row gives its length because a plain literal
  // would end at "a". With 258 characters, the slash and the terminator fill MAX_PATH exactly: 1 +
  // 258 + 1 = 260.
  const Case cases[] = {
      {{}, u"/"},
      {{u"usr", u"include"}, u"/usr/include"},
      {{u"caf\u00e9", u"x y;z"}, u"/caf\u00e9/x y;z"},
      {{u"usr", u".."}, u"<none>"},
      {{u"."}, u"<none>"},
      {{u"a/b"}, u"<none>"},
      {{u"a\\b"}, u"<none>"},
      {{std::u16string(u"a\0b", 3)}, u"<none>"},
      {{std::u16string(258, u'x')}, u"/" + std::u16string(258, u'x')},
      {{std::u16string(259, u'x')}, u"<none>"},  // 260 characters leave no room for the terminator
  };
  for (const Case& c : cases) {
    const std::vector<BYTE> list = id_list(c.names);
    EXPECT_EQ(shelltest::path_of(reinterpret_cast<PCIDLIST_ABSOLUTE>(list.data())), c.path);
  }
  char narrow[MAX_PATH] = {'?'};
  const std::vector<BYTE> cafe = id_list({u"caf\u00e9"});
  EXPECT_TRUE(SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(cafe.data()), narrow));
  // The narrow call answers in the ANSI code page, where the letter is the single byte E9, and not
  // in UTF-8.
  EXPECT_STREQ(narrow, "/caf\xe9");
  const std::vector<BYTE> bad = id_list({u".."});
  // Leaves something in the buffer for the refused call to clear.
  narrow[0] = 'x';
  EXPECT_FALSE(SHGetPathFromIDListA(reinterpret_cast<PCIDLIST_ABSOLUTE>(bad.data()), narrow));
  EXPECT_EQ(narrow[0], '\0') << "a refused list leaves the buffer empty";
  // An item of an odd size is no name of ours.
  const BYTE odd[] = {3, 0, 'a', 0, 0};
  // The size 3 includes its own two bytes, which leaves one byte, half a UTF-16 character.
  EXPECT_EQ(shelltest::path_of(reinterpret_cast<PCIDLIST_ABSOLUTE>(odd)), u"<none>");
  EXPECT_FALSE(SHGetPathFromIDListW(nullptr, nullptr));
}

TEST_F(FolderTree, FileInfoTellsFoldersFilesAndLinks) {
  struct Case {
    std::string name;
    bool exists;
    // Bits that must be there and bits that must not; a bit named in neither, such as
    // SFGAO_HASSUBFOLDER for beta, is left open.
    DWORD set, clear;
  };
  const Case cases[] = {
      {"alpha", true, SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER, SFGAO_LINK},
      {"beta", true, SFGAO_FOLDER | SFGAO_FILESYSTEM, SFGAO_LINK},
      {".hidden", true, SFGAO_FOLDER | SFGAO_HIDDEN, SFGAO_LINK},
      {"file.txt", true, SFGAO_FILESYSTEM, SFGAO_FOLDER | SFGAO_LINK},
      {"to-alpha", true, SFGAO_FOLDER, SFGAO_LINK},  // a link to a folder is that folder
      {"dangling", true, SFGAO_LINK, SFGAO_FOLDER},
      {"missing", false, 0, 0},
  };
  for (const Case& c : cases) {
    // Every part of the path becomes an item, from the root down to the entry itself.
    const std::vector<BYTE> list = shelltest::id_list(names(c.name));
    SHFILEINFOW info{};
    const DWORD_PTR r = SHGetFileInfoW(reinterpret_cast<LPCWSTR>(list.data()), 0, &info, sizeof info,
                                       SHGFI_PIDL | SHGFI_ATTRIBUTES | SHGFI_DISPLAYNAME);
    EXPECT_EQ(r != 0, c.exists) << c.name;
    // For a missing entry only the zero result counts.
    if (!c.exists) continue;
    EXPECT_EQ(info.dwAttributes & c.set, c.set) << c.name;
    EXPECT_EQ(info.dwAttributes & c.clear, 0u) << c.name;
    EXPECT_EQ(std::u16string(info.szDisplayName), shelltest::wide(c.name)) << c.name;
    // By path the answer is the same, with '\' separating too.
    SHFILEINFOA byPath{};
    std::string win = at(c.name);
    for (char& ch : win)
      if (ch == '/') ch = '\\';
    EXPECT_TRUE(SHGetFileInfoA(win.c_str(), 0, &byPath, sizeof byPath, SHGFI_ATTRIBUTES)) << c.name;
    // Compares the whole attribute word, including the bits the table leaves open.
    EXPECT_EQ(byPath.dwAttributes, info.dwAttributes) << c.name;
  }
  SHFILEINFOA info{};
  EXPECT_EQ(SHGetFileInfoA("relative/path", 0, &info, sizeof info, SHGFI_ATTRIBUTES), 0u);
}

TEST(TaskAllocator, BlocksComeBackThroughEitherDoor) {
  const size_t live = plat_shell_live_blocks();
  IMalloc* malloc = nullptr;
  ASSERT_EQ(SHGetMalloc(&malloc), S_OK);
  // One block from each door; further down each is freed through the other one.
  void* a = CoTaskMemAlloc(10);
  void* b = malloc->Alloc(20);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(plat_shell_live_blocks(), live + 2);
  EXPECT_EQ(malloc->GetSize(a), 10u);
  EXPECT_EQ(malloc->DidAlloc(b), 1);
  int local = 0;
  EXPECT_EQ(malloc->DidAlloc(&local), 0);
  malloc->Free(&local);  // not ours: left alone
  // The block may move, so b takes the new address.
  b = CoTaskMemRealloc(b, 200);
  EXPECT_EQ(malloc->GetSize(b), 200u);
  malloc->Free(a);
  CoTaskMemFree(b);
  CoTaskMemFree(b);  // freed already: left alone
  CoTaskMemFree(nullptr);
  // Two blocks were made and two freed. Freeing the local variable, the stale pointer and null
  // must not have lowered the count.
  EXPECT_EQ(plat_shell_live_blocks(), live);
  void* self = nullptr;
  EXPECT_EQ(malloc->QueryInterface(IID_IMalloc, &self), S_OK);
  EXPECT_EQ(self, malloc);
  EXPECT_EQ(malloc->QueryInterface(IID{1, 2, 3, {}}, &self), E_NOINTERFACE);
  malloc->Release();
}

}  // namespace
