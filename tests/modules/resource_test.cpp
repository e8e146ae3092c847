/*
 * Checks finding, loading and sizing resources and reading strings, through the Win32 calls,
 * against tables built in memory. The tables hold plain pointers to file-scope data, so a test can
 * compare the pointer a call returns with the array itself and not just the contents. The
 * program's table is registered during static initialisation, so the string blocks must be defined
 * before the tables that read their sizes and addresses. The last two tests move on to a loaded
 * module and a bundle.
 */
#include <gtest/gtest.h>
#include <plat/module.h>

#include <string>
#include <vector>

namespace {

// A string block as the resource compiler lays it out: 16 counted strings.
std::u16string string_block(std::vector<std::pair<int, std::u16string>> strings) {
  // Each slot is one unit of length followed by that many units of text, without a terminator.
  // Absent slots still write a zero length, since a slot is reached by stepping over those before
  // it: {2, u"two ninety"} gives 0, 0, 10, the text and thirteen more zeros, 26 units in all.
  std::u16string block;
  for (int i = 0; i < 16; ++i) {
    std::u16string text;
    for (auto& [index, s] : strings)
      if (index == i) text = s;
    block += static_cast<char16_t>(text.size());
    block += text;
  }
  return block;
}

// Block 11 holds ids 160..175; block 19 holds 288..303.
const std::u16string kBlock11 =
    string_block({{0, u"Zentrel"}, {1, u"caf\u00e9 \u20ac"}, {3, std::u16string(300, u'x')}});
// An id splits into block id / 16 + 1 and slot id % 16, so 290 is slot 2 of block 19.
const std::u16string kBlock19 = string_block({{2, u"two ninety"}});
const char kLogo[] = "logo bits";
const char kLogoGerman[] = "Logo";
const char kTip[] = "<b>tip</b>";

// Sizes are in bytes, hence the doubled unit counts: block 11 has 16 lengths and 7 + 6 + 300 units
// of text, 329 units or 658 bytes. The English logo must stay ahead of the German one, because
// LanguageChoice expects a neutral request to give the first.
const PLAT_RESOURCE kTable[] = {
    {nullptr, nullptr, 6, 11, 0x0409, static_cast<DWORD>(kBlock11.size() * 2), kBlock11.data()},
    {nullptr, nullptr, 6, 19, 0x0409, static_cast<DWORD>(kBlock19.size() * 2), kBlock19.data()},
    {nullptr, u"LOGO", 2, 0, 0x0409, sizeof kLogo, kLogo},
    {nullptr, u"LOGO", 2, 0, 0x0407, sizeof kLogoGerman, kLogoGerman},
    {u"TIPDATA", nullptr, 0, 123, 0x0409, sizeof kTip, kTip},
};
// Registered while no load is in progress: these belong to the program itself.
const HMODULE kSelf = plat_module_register_resources(kTable, std::size(kTable));

TEST(Resources, ProgramRegistrationsBelongToTheProcessModule) { EXPECT_EQ(kSelf, GetModuleHandleA(nullptr)); }

TEST(Resources, FindByNumberNameAndHashNumber) {
  struct Case {
    LPCSTR type;
    LPCSTR name;
    const void* data;
  };
  const Case cases[] = {
      {RT_BITMAP, "LOGO", kLogo}, {RT_BITMAP, "logo", kLogo},
      {"#2", "Logo", kLogo},      {"TipData", MAKEINTRESOURCEA(123), kTip},
      {"tipdata", "#123", kTip},  {RT_STRING, MAKEINTRESOURCEA(11), kBlock11.data()},
  };
  for (const Case& c : cases) {
    HRSRC r = FindResourceA(nullptr, c.name, c.type);
    // A numeric name is a small integer in a pointer's place, so streaming it as text would read a
    // bad address.
    ASSERT_NE(r, nullptr) << (IS_INTRESOURCE(c.name) ? "#" : c.name);
    EXPECT_EQ(LockResource(LoadResource(nullptr, r)), c.data);
  }
  HRSRC w = FindResourceW(kSelf, u"#123", u"TIPDATA");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SizeofResource(kSelf, w), sizeof kTip);
}

TEST(Resources, MissingResourcesSayWhatIsMissing) {
  struct Case {
    LPCSTR type;
    LPCSTR name;
    DWORD error;
  };
  const Case cases[] = {
      {"NOSUCHTYPE", "LOGO", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {RT_BITMAP, "LOG", ERROR_RESOURCE_NAME_NOT_FOUND},
      {RT_BITMAP, MAKEINTRESOURCEA(2), ERROR_RESOURCE_NAME_NOT_FOUND},
      {"TIPDATA", "#12a", ERROR_RESOURCE_NAME_NOT_FOUND},
      {"TIPDATA", "#", ERROR_RESOURCE_NAME_NOT_FOUND},
      {"TIPDATA", "#70000", ERROR_RESOURCE_NAME_NOT_FOUND},
  };
  for (const Case& c : cases) {
    // Cleared so that a code left by the previous case can't pass for this one's.
    SetLastError(0);
    EXPECT_EQ(FindResourceA(nullptr, c.name, c.type), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(0x4242), "LOGO", RT_BITMAP), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(Resources, LanguageChoice) {
  auto data = [](WORD lang) -> const void* {
    HRSRC r = FindResourceExA(nullptr, RT_BITMAP, "LOGO", lang);
    return r ? LoadResource(nullptr, r) : nullptr;
  };
  EXPECT_EQ(data(0x0407), kLogoGerman);
  EXPECT_EQ(data(0x0409), kLogo);
  EXPECT_EQ(data(0x0000), kLogo);  // neutral: the first compiled
  // The primary language is the low ten bits: 0x0807 and 0x0407 both give 7, while 0x040C below
  // gives 12 and matches neither entry.
  EXPECT_EQ(data(0x0807), kLogoGerman);  // same primary language
  SetLastError(0);
  EXPECT_EQ(data(0x040C), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
}

TEST(Resources, ResourceHandlesAreChecked) {
  HRSRC good = FindResourceA(nullptr, "LOGO", RT_BITMAP);
  ASSERT_NE(good, nullptr);
  // A handle that is not one of the module's entries, or not at an entry's start.
  HRSRC bad = reinterpret_cast<HRSRC>(reinterpret_cast<char*>(good) + 1);
  SetLastError(0);
  EXPECT_EQ(LoadResource(nullptr, bad), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  EXPECT_EQ(SizeofResource(nullptr, bad), 0u);
  EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(const_cast<char*>(kLogo))), nullptr);
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_FALSE(FreeResource(LoadResource(nullptr, good)));
}

TEST(Resources, LoadStringCopiesTruncatesAndTerminates) {
  struct Case {
    UINT id;
    int size;
    std::u16string text;
    int result;
  };
  const Case cases[] = {
      {160, 64, u"Zentrel", 7},
      {160, 8, u"Zentrel", 7},
      {160, 4, u"Zen", 3},
      {160, 1, u"", 0},
      {290, 64, u"two ninety", 10},
      {162, 64, u"", 0},  // empty slot of an existing block
      {4000, 64, u"", 0},  // no such block, here or in the module's resources
      {161, 64, u"caf\u00e9 \u20ac", 6},
  };
  for (const Case& c : cases) {
    WCHAR buf[64];
    // The filler makes a missing terminator visible, as the text read back would run on into it.
    // The size includes the terminator, so 4 leaves room for three characters.
    std::fill(std::begin(buf), std::end(buf), u'#');
    EXPECT_EQ(LoadStringW(nullptr, c.id, buf, c.size), c.result) << c.id << "/" << c.size;
    EXPECT_EQ(std::u16string(buf), c.text) << c.id << "/" << c.size;
  }
}

TEST(Resources, LoadStringWithoutBufferGivesTheResourceText) {
  const WCHAR* text = nullptr;
  // A size of 0 turns the buffer argument into the address of a pointer to fill in. Id 160 is slot
  // 0, so its text starts one unit in, after the length.
  EXPECT_EQ(LoadStringW(nullptr, 160, reinterpret_cast<LPWSTR>(&text), 0), 7);
  EXPECT_EQ(text, kBlock11.data() + 1);  // read-only, inside the block, not terminated
  text = nullptr;
  EXPECT_EQ(LoadStringW(nullptr, 162, reinterpret_cast<LPWSTR>(&text), 0), 0);
  EXPECT_EQ(text, nullptr);
}

TEST(Resources, LoadStringANarrowsToTheAnsiCodePage) {
  char buf[256];
  EXPECT_EQ(LoadStringA(nullptr, 161, buf, sizeof buf), 6);
  EXPECT_STREQ(buf, "caf\xe9 \x80");
  EXPECT_EQ(LoadStringA(nullptr, 161, buf, 4), 3);
  EXPECT_STREQ(buf, "caf");
  // A long string is cut to the buffer, so a caller can tell and read again with more room.
  EXPECT_EQ(LoadStringA(nullptr, 163, buf, 256), 255);
  EXPECT_EQ(std::string(buf), std::string(255, 'x'));
  char big[512];
  EXPECT_EQ(LoadStringA(nullptr, 163, big, 512), 300);
  // Seeds the buffer so that the empty string below proves a failed load still writes a
  // terminator.
  strcpy(buf, "old");
  EXPECT_EQ(LoadStringA(nullptr, 9999, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(LoadStringA(nullptr, 160, buf, 0), 0);
}

TEST(Resources, EachModuleHasItsOwnResources) {
  HMODULE h = LoadLibraryA("ModTest.dll");
  ASSERT_NE(h, nullptr);
  char buf[64];
  EXPECT_EQ(LoadStringA(h, 17, buf, sizeof buf), 13);
  EXPECT_STREQ(buf, "module string");
  EXPECT_EQ(LoadStringA(nullptr, 17, buf, sizeof buf), 0);
  EXPECT_EQ(LoadStringA(h, 160, buf, sizeof buf), 0);
  EXPECT_EQ(FindResourceA(h, "LOGO", RT_BITMAP), nullptr);
  // A resource of the module is not taken for one of another module.
  HRSRC r = FindResourceA(h, MAKEINTRESOURCEA(2), RT_STRING);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(LoadResource(h, r), nullptr);
  EXPECT_EQ(LoadResource(kSelf, r), nullptr);
  EXPECT_TRUE(FreeLibrary(h));
}

// The data of block 19 is filed here under number 11, so its slot 2 answers to id 162, which is
// empty in the program's own table.
const PLAT_RESOURCE kBundleTable[] = {
    {nullptr, nullptr, 6, 11, 0x0409, static_cast<DWORD>(kBlock19.size() * 2), kBlock19.data()},
};

TEST(Resources, BundlesLoadAsModulesWithoutCode) {
  plat_module_register_bundle("Tips.dll", kBundleTable, 1);
  HMODULE data = LoadLibraryExA("tips", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(data, nullptr);
  // Loading the same module again adds a reference, so it takes both FreeLibrary calls below
  // before the name stops resolving.
  EXPECT_EQ(LoadLibraryA("TIPS.DLL"), data);
  char buf[64];
  EXPECT_EQ(LoadStringA(data, 162, buf, sizeof buf), 10);
  EXPECT_STREQ(buf, "two ninety");
  EXPECT_EQ(GetProcAddress(data, "ModTestValue"), nullptr);
  EXPECT_TRUE(FreeLibrary(data));
  EXPECT_EQ(GetModuleHandleA("Tips.dll"), data);
  EXPECT_TRUE(FreeLibrary(data));
  EXPECT_EQ(GetModuleHandleA("Tips.dll"), nullptr);
  EXPECT_EQ(LoadLibraryExA("Other.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
