// The settings object's start state and getters, and the six registry helpers.
#include <string>

#include "settings_fixture.h"

namespace {

// Checks the values a fresh OptionsState starts with, the getters that derive registry paths from
// the host's block, and the helpers that read and write single registry values. The helper tests
// begin with a reset registry and plant odd values through raw, which goes around the helpers
// being checked. Numbers that can't be read come back as -1 and missing texts as empty, while the
// writers return the registry's error code.
TEST(OptionsStateStart, EverythingZeroEmptyAndNull) {
  OptionsState s;
  OptionValues zero;
  memset(&zero, 0, sizeof zero);
  EXPECT_EQ(memcmp(s.Options, &zero, sizeof zero), 0);
  EXPECT_EQ(s.Host, nullptr);
  EXPECT_EQ(s.HostBlock, nullptr);
  EXPECT_TRUE(s.SystemInclude.IsEmpty() && s.AdditionalInclude.IsEmpty() && s.GotoSourceDirs.IsEmpty());
  EXPECT_TRUE(s.Platform.IsEmpty() && s.ProductKey.IsEmpty() && s.HostKey.IsEmpty() && s.ExportPathPrefix.IsEmpty());
  // The combined value is 0 only if all three fields are 0.
  EXPECT_EQ(s.HostVersion | s.HostVariant | s.LoggingEnabled, 0);
}

using OptionsStateKeys = SettingsTest;

TEST_F(OptionsStateKeys, KeysAndPageSwitch) {
  EXPECT_EQ(state.GetHostRegistryKey(), "Software\\Quarry\\Host");
  EXPECT_EQ(state.GetOptionsRegistryKey(), "Software\\Quarry\\Host\\Zentrel");
  EXPECT_EQ(state.GetHostDataKey(), "Software\\Quarry\\Data");
  // The getter has to stop by itself at 259 characters when the field has no zero.
  memset(block->DataKey, 'k', sizeof block->DataKey);  // no terminator
  EXPECT_EQ(state.GetHostDataKey(), std::string(259, 'k').c_str());
  EXPECT_EQ(state.HostHidesExtraPages(), 0);
  // 3 shows that the getter hands on the stored value and does not reduce it to 0 or 1.
  block->HidePages = 3;
  EXPECT_EQ(state.HostHidesExtraPages(), 3);
}

class RegistryHelpers : public ::testing::Test {
 protected:
  void SetUp() override { plat::registry_reset(); }
  // Stores exactly the given type and byte count, so a test can create values whose size or
  // terminator doesn't fit their type.
  static void raw(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Raw", 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), 0);
    ASSERT_EQ(RegSetValueExW(k, CStringW(name), 0, type, static_cast<const BYTE*>(data), size), 0);
    RegCloseKey(k);
  }
};

TEST_F(RegistryHelpers, NumbersCountOnlyAsFourByteDwords) {
  DWORD four = 0x1234, eight[2] = {5, 6};
  raw("dword", REG_DWORD, &four, 4);
  // Type and size must both fit: three bytes marked as a number are refused, and so are eight.
  raw("short", REG_DWORD, &four, 3);
  raw("long", REG_DWORD, eight, 8);
  raw("text", REG_SZ, u"12", 6);
  raw("binary", REG_BINARY, &four, 4);
  struct Case {
    const char* key;
    const char* name;
    INT32 want;
  } cases[] = {
      {"Software\\Raw", "dword", 0x1234}, {"Software\\Raw", "short", -1},  {"Software\\Raw", "long", -1},
      {"Software\\Raw", "text", -1},      {"Software\\Raw", "binary", -1}, {"Software\\Raw", "none", -1},
      {"Software\\Nokey", "dword", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, c.key, c.name), c.want) << c.name;
  EXPECT_EQ(WriteRegDword(HKEY_CURRENT_USER, "Software\\Raw", "LastPage", 7), ERROR_SUCCESS);
  EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, "Software\\Raw", "LastPage"), 7);
  // Writing a text under the same name replaces the number together with its type, so the number
  // can no longer be read.
  WriteRegString(HKEY_CURRENT_USER, "Software\\Raw", "LastPage", "7");
  EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, "Software\\Raw", "LastPage"), -1) << "a text of that name";
}

TEST_F(RegistryHelpers, StringsReadUpToTheFirstZeroWhateverTheType) {
  raw("terminator only", REG_SZ, u"", 2);
  raw("unterminated", REG_SZ, u"abc", 6);
  // Three bytes are 'a', 0 and 'b'. The narrow reading stops at "a", while the wide one completes
  // the half unit with a zero byte and gives "ab".
  raw("odd size", REG_SZ, u"ab", 3);
  raw("inner zero", REG_MULTI_SZ, u"one\0two\0", 18);
  // The type is not looked at: the bytes 0x41 0x42 read as "AB" when narrow and as the single
  // little-endian unit 0x4241 when wide.
  raw("dword", REG_DWORD, "AB\0\0", 4);
  // The euro sign becomes the single byte 0x80 in the Windows-1252 code page and returns from it
  // in the writer test below.
  raw("euro", REG_SZ, u"\u20AC5", 6);
  struct Case {
    const char* name;
    const char* narrow;
    const char16_t* wide;
  } cases[] = {
      {"terminator only", "", u""},
      {"unterminated", "abc", u"abc"},
      {"odd size", "a", u"ab"},
      {"inner zero", "one", u"one"},
      {"dword", "AB", u"\u4241"},
      {"euro",
       "\x80"
       "5",
       u"\u20AC5"},
      {"missing", "", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Raw", c.name), c.narrow) << c.name;
    EXPECT_EQ(std::u16string(ReadRegStringW(HKEY_CURRENT_USER, "Software\\Raw", c.name)), c.wide) << c.name;
  }
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Missing", "x"), "");
}

TEST_F(RegistryHelpers, WritersCreateTheirKeysAndReportErrors) {
  EXPECT_EQ(WriteRegString(HKEY_CURRENT_USER, "A\\B\\C", "s", "caf\xE9"), ERROR_SUCCESS);
  EXPECT_EQ(WriteRegStringW(HKEY_CURRENT_USER, "A\\B\\D", "w", u"\u20AC"), ERROR_SUCCESS);
  // Written narrow and read wide, so 0xE9 must have become U+00E9; the lower-case path and
  // upper-case name also show that case doesn't matter.
  EXPECT_EQ(std::u16string(ReadRegStringW(HKEY_CURRENT_USER, "a\\b\\c", "S")), u"caf\u00E9");
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "A\\B\\D", "w"), "\x80");
  HKEY k;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "A\\B\\C", 0, KEY_READ, &k), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  RegQueryValueExW(k, u"s", nullptr, &type, nullptr, &size);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Four characters and the zero are five UTF-16 units, which makes 10 bytes.
  EXPECT_EQ(size, 10u) << "the text and its zero";
  RegCloseKey(k);
  EXPECT_EQ(WriteRegDword(HKEY_CURRENT_USER, "\\Bad", "d", 1), ERROR_BAD_PATHNAME);
  // A registry key name may have at most 255 characters, so 300 must be refused, and the writer
  // passes that error on.
  EXPECT_EQ(WriteRegString(HKEY_CURRENT_USER, std::string(300, 'k').c_str(), "s", "x"), ERROR_INVALID_PARAMETER);
}

}  // namespace
