// The registry script export: file layout, value formats, wrapping, skipping and bounds.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "settings/CRegKeyDump.h"
#include "settings_fixture.h"

namespace {

// Builds small registry trees, exports them with CRegKeyDump into a temporary directory made for
// each test, and compares the complete text of the file. The set helpers plant values with a
// chosen type and size, and dump runs the export, checks the byte order mark and returns the rest
// as UTF-16, or "(no file)" if nothing can be opened. One test also calls OpenKeyByPath directly,
// because its error codes don't show in the export's result.
class RegKeyDump : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::registry_reset();
    // Must be a writable array, since mkdtemp replaces the X characters in place with the name it
    // picked.
    char tmpl[] = "/tmp/ardentix-dump-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    file = dir + "/out.reg";
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

  static void set(const char16_t* key, const char16_t* name, DWORD type, const void* data, size_t size) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), 0);
    ASSERT_EQ(RegSetValueExW(k, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)), 0);
    RegCloseKey(k);
  }
  // The size counts the terminating zero and is given in bytes, so "text" is stored as (4 + 1) * 2
  // = 10 bytes.
  static void set_text(const char16_t* key, const char16_t* name, const std::u16string& text) {
    set(key, name, REG_SZ, text.c_str(), (text.size() + 1) * 2);
  }

  // Runs the export; the file's text after its byte order mark, or "(no file)".
  std::u16string dump(const char* keyPath, BOOL* ok = nullptr) {
    auto dumper = std::make_unique<CRegKeyDump>();
    // Widens byte by byte, which is correct as long as the path is plain ASCII.
    std::u16string wpath(file.begin(), file.end());
    BOOL result = dumper->ExportToFile(wpath.c_str(), keyPath);
    if (ok) *ok = result;
    // Binary mode keeps the line ends and the zero bytes of the UTF-16 text exactly as they were
    // written.
    std::ifstream f(file, std::ios::binary);
    if (!f) return u"(no file)";
    std::stringstream s;
    s << f.rdbuf();
    std::string bytes = s.str();
    EXPECT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE", 2)) << "byte order mark";
    // Two bytes make one unit after the mark is taken off.
    std::u16string text((bytes.size() - 2) / 2, u'\0');
    memcpy(text.data(), bytes.data() + 2, text.size() * 2);
    return text;
  }

  static constexpr char16_t kHead[] = u"Windows Registry Editor Version 5.00\r\n\r\n";
  std::string dir, file;
};

std::u16string narrow_to_wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST_F(RegKeyDump, DefaultValueOnly) {
  // The value with an empty name is the key's default value, which the script writes as @ without
  // quotes.
  set_text(u"Software\\Q", u"", u"text");
  EXPECT_EQ(dump("HKEY_CURRENT_USER\\Software\\Q"),
            std::u16string(kHead) + u"[HKEY_CURRENT_USER\\Software\\Q]\r\n@=\"text\"\r\n");
}

TEST_F(RegKeyDump, ValueFormats) {
  DWORD dword = 0x1A;
  const BYTE qword[8] = {1, 2, 3, 4, 5, 6, 7, 0xAB};
  // The name and the text hold characters that need a backslash in the script, and the lone line
  // feed is expected to come out as a carriage return and line feed.
  set_text(u"Software\\Q", u"quote\"back\\slash", u"a\"b\\c\nd");
  set(u"Software\\Q", u"dword", REG_DWORD, &dword, 4);
  set(u"Software\\Q", u"qword", REG_QWORD, qword, 8);
  set(u"Software\\Q", u"short dword", REG_DWORD, &dword, 3);
  set(u"Software\\Q", u"none", REG_NONE, nullptr, 0);
  set(u"Software\\Q", u"expand", REG_EXPAND_SZ, u"%A%", 8);
  set(u"Software\\Q", u"unterminated", REG_SZ, u"xy", 4);
  set(u"Software\\Q", u"odd type", 0x123, "\xFF", 1);
  // Values appear in the order they were set. The number form is used only for a full four bytes,
  // so the three-byte one falls back to hex(4), and the type in the brackets is itself
  // hexadecimal, as in hex(123) for 0x123. A text without a terminator still comes out whole.
  EXPECT_EQ(dump("HKEY_CURRENT_USER\\Software\\Q"), std::u16string(kHead) +
                                                        u"[HKEY_CURRENT_USER\\Software\\Q]\r\n"
                                                        u"\"quote\\\"back\\\\slash\"=\"a\\\"b\\\\c\r\nd\"\r\n"
                                                        u"\"dword\"=dword:0000001a\r\n"
                                                        u"\"qword\"=hex(b):01,02,03,04,05,06,07,ab\r\n"
                                                        u"\"short dword\"=hex(4):1a,00,00\r\n"
                                                        u"\"none\"=hex(0):\r\n"
                                                        u"\"expand\"=hex(2):25,00,41,00,25,00,00,00\r\n"
                                                        u"\"unterminated\"=\"xy\"\r\n"
                                                        u"\"odd type\"=hex(123):ff\r\n");
}

TEST_F(RegKeyDump, LongBinaryWrapsAfterColumn75) {
  BYTE bin[40];
  for (int i = 0; i < 40; ++i) bin[i] = static_cast<BYTE>(i);
  set(u"Software\\Q", u"bin", REG_BINARY, bin, sizeof bin);
  // The name part takes 10 characters and 23 bytes take 3 each, so the first line reaches 79 and
  // the backslash is its 80th character. The remaining 17 bytes follow after two spaces, the last
  // one without a comma.
  EXPECT_EQ(dump("HKEY_CURRENT_USER\\Software\\Q"),
            std::u16string(kHead) +
                u"[HKEY_CURRENT_USER\\Software\\Q]\r\n"
                u"\"bin\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\r\n"
                u"  17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27\r\n");
}

TEST_F(RegKeyDump, SubkeysDepthFirstSkippedNamesAndOversizedValues) {
  // This value is too large for the export and ends its key's value list, so "after big" is
  // missing too, while the subkeys still follow.
  std::vector<BYTE> big(16385, 7);
  // This name and the next are left out by the export; the match is exact, so "aboutinfo" further
  // down is kept.
  set_text(u"Software\\Q", u"AboutInfo", u"private");
  set_text(u"Software\\Q", u"PackageVersionVC9", u"private");
  set_text(u"Software\\Q", u"kept", u"1");
  set(u"Software\\Q", u"big", REG_BINARY, big.data(), big.size());
  set_text(u"Software\\Q", u"after big", u"lost with the rest of the list");
  // b is created before A, but the expected script has A first, so subkeys follow name order and
  // not creation order.
  set_text(u"Software\\Q\\b", u"", u"B");
  set_text(u"Software\\Q\\b", u"aboutinfo", u"the skip list is case-sensitive");
  set_text(u"Software\\Q\\A\\c", u"v", u"C");
  HKEY empty;
  // The key A already exists as the parent of c and holds no values; it still gets a line of its
  // own in the script.
  RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Q\\A", 0, nullptr, 0, KEY_READ, nullptr, &empty, nullptr);
  RegCloseKey(empty);
  EXPECT_EQ(dump("HKEY_CURRENT_USER\\Software\\Q"), std::u16string(kHead) +
                                                        u"[HKEY_CURRENT_USER\\Software\\Q]\r\n"
                                                        u"\"kept\"=\"1\"\r\n"
                                                        u"\r\n"
                                                        u"[HKEY_CURRENT_USER\\Software\\Q\\A]\r\n"
                                                        u"\r\n"
                                                        u"[HKEY_CURRENT_USER\\Software\\Q\\A\\c]\r\n"
                                                        u"\"v\"=\"C\"\r\n"
                                                        u"\r\n"
                                                        u"[HKEY_CURRENT_USER\\Software\\Q\\b]\r\n"
                                                        u"@=\"B\"\r\n"
                                                        u"\"aboutinfo\"=\"the skip list is case-sensitive\"\r\n");
}

TEST_F(RegKeyDump, RootWithEmptyRestExportsTheWholeRoot) {
  set_text(u"Software", u"s", u"1");
  // An empty key path stores the value in the root itself.
  set_text(u"", u"top", u"2");
  // The backslash at the end of the path must not show up in the key lines.
  EXPECT_EQ(dump("HKEY_CURRENT_USER\\"), std::u16string(kHead) +
                                             u"[HKEY_CURRENT_USER]\r\n\"top\"=\"2\"\r\n\r\n"
                                             u"[HKEY_CURRENT_USER\\Software]\r\n\"s\"=\"1\"\r\n");
}

TEST_F(RegKeyDump, KeysThatCannotBeOpenedMakeNoFile) {
  set_text(u"Software\\Q", u"v", u"1");
  struct Case {
    const char16_t* path;
    LONG want;
  } cases[] = {
      {u"", ERROR_BADKEY},
      {u"\\Software", ERROR_BADKEY},
      {u"HKEY_NOPE\\Software", ERROR_BADKEY},
      {u"HKEY_CURRENT_CONFIG\\Software", ERROR_BADKEY},  // not in the export's table
      {u"HKEY_CURRENT_USER\\Missing", ERROR_CANTOPEN},
      {u"HKEY_CURRENT_USER\\\\Software", ERROR_CANTOPEN},  // the open refuses a leading backslash
      {u"hkey_current_user\\software\\q", ERROR_SUCCESS},
      {u"HKEY_LOCAL_MACHINE", ERROR_SUCCESS},
  };
  auto dumper = std::make_unique<CRegKeyDump>();
  for (const Case& c : cases) {
    // Starts as something other than null, so the check below proves that a failed open resets the
    // caller's handle.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(dumper->OpenKeyByPath(c.path, &key), c.want)
        << std::string(c.path, c.path + std::u16string(c.path).size());
    if (c.want == ERROR_SUCCESS) {
      RegCloseKey(key);
    } else {
      EXPECT_EQ(key, nullptr);
    }
  }
  // Set to TRUE so that the FALSE below must come from the export.
  BOOL ok = TRUE;
  EXPECT_EQ(dump("HKEY_CURRENT_USER\\Missing", &ok), u"(no file)");
  EXPECT_FALSE(ok);
  EXPECT_EQ(dump("Nowhere\\Software", &ok), u"(no file)");
  // The key exists this time and the directory doesn't, so it is the creation of the file that
  // fails.
  file = dir + "/no/such/dir/out.reg";
  EXPECT_EQ(dump("HKEY_CURRENT_USER\\Software\\Q", &ok), u"(no file)");
  EXPECT_FALSE(ok);
}

// Outputs longer than the buffer come out line for line, also when a mid-way flush falls on
// the blank lines that end the script.
TEST_F(RegKeyDump, OutputsBeyondTheBufferKeepTheirLines) {
  // The header, the key line and 24-character value lines, then the key's empty line; the key
  // name is padded so that the buffer fills 1 or 2 characters into that empty line.
  for (size_t into_blank : {1, 2}) {
    // The second round must not find the values or the key of the first.
    plat::registry_reset();
    std::string name;
    std::u16string wname, want;
    // Each added character takes one from the space left, so a match comes within 24 steps. Header
    // and key line take 74 characters without padding, which leaves 65462, or 14 beyond a multiple
    // of 24; 13 padding characters give the remainder 1 and 12 give 2. The test for an empty text
    // makes the first pass run.
    for (size_t pad = 0; want.empty() || (65536 - want.size()) % 24 != into_blank; ++pad) {
      name = "Big" + std::string(pad, '_');
      wname = u"Software\\" + narrow_to_wide(name);
      want = std::u16string(kHead) + u"[HKEY_CURRENT_USER\\" + wname + u"]\r\n";
    }
    // In both rounds this gives 2727 lines, so four digits are enough for the names and the line
    // length stays at 24.
    size_t count = (65536 - want.size()) / 24;
    for (size_t i = 0; i < count; ++i) {
      char line[64];
      snprintf(line, sizeof line, "v%04zu", i);
      DWORD v = static_cast<DWORD>(i);
      set(wname.c_str(), narrow_to_wide(line).c_str(), REG_DWORD, &v, 4);
      // The name counts in decimal and the number is hexadecimal, so value 10 appears as
      // "v0010"=dword:0000000a.
      snprintf(line, sizeof line, "\"v%04zu\"=dword:%08zx\r\n", i, i);
      want += narrow_to_wide(line);
    }
    BOOL ok = FALSE;
    // The expected text ends with the last value line, so the empty line behind it must be gone
    // from the file even though the buffer filled up inside it.
    EXPECT_EQ(dump(("HKEY_CURRENT_USER\\Software\\" + name).c_str(), &ok), want) << into_blank;
    EXPECT_TRUE(ok);
  }
}

}  // namespace
