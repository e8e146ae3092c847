/*
 * Tests the application object's life and its profile storage, and the loading of string
 * resources. A small application class counts its start and exit calls and can succeed, refuse or
 * throw on demand, while the platform's attach and detach calls play the loading and unloading of
 * the module. Profile values are written through the application and checked both through it and
 * straight in the registry, so that the stored type and bytes are tested as well as the round
 * trip. The resource that supplies the title is registered during static initialization, before a
 * test runs.
 */
#include <afxwin.h>
#include <plat/module.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// String block 3585 holds ids 57344..57359; the application title is its first string.
const WCHAR kTitleBlock[] = {7, 'Z', 'e', 'n', 't', 'r', 'e', 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// A string's block is its id / 16 + 1 and its slot is id % 16, so 57344 gives block 3585, slot 0.
// Each string is stored as a length followed by its characters: the 7 counts the letters of the
// title, and each zero after them is the length of an empty string.
const PLAT_RESOURCE kResources[] = {{nullptr, nullptr, 6, 3585, 0, sizeof(kTitleBlock), kTitleBlock}};
// The test program plays the module: its resources belong to the process module.
const HMODULE g_resources = plat_module_register_resources(kResources, 1);

// An application whose start has a chosen outcome. A null key skips SetRegistryKey, which leaves
// the profile in its form without a registry key.
class CTestApp : public CWinApp {
 public:
  enum class Start { Succeed, Refuse, Throw };
  explicit CTestApp(Start start, LPCTSTR name = nullptr, LPCTSTR key = "Quarrystone\\Ardentix")
      : CWinApp(name), start_(start), key_(key) {}
  BOOL InitInstance() override {
    // Counted before anything can fail, so a refused or throwing start still shows as one call.
    ++inits;
    CWinApp::InitInstance();
    if (key_ != nullptr) SetRegistryKey(key_);
    // Thrown after the base class and the registry key are set up, so the exit path runs on an
    // application that was already partly started.
    if (start_ == Start::Throw) AfxThrowResourceException();
    return start_ == Start::Succeed;
  }
  int ExitInstance() override {
    ++exits;
    return CWinApp::ExitInstance();
  }
  int inits = 0, exits = 0;

 private:
  Start start_;
  LPCTSTR key_;
};

// Reads a value straight from the registry, below the application's key.
bool ReadRaw(const char* section, const char* entry, DWORD& type, std::string& data) {
  HKEY key = nullptr;
  // The path repeats the company key and application name that CTestApp and the title resource
  // produce; a change to either must be made here too.
  const std::string path = std::string("Software\\Quarrystone\\Ardentix\\Zentrel\\") + section;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char buffer[64] = {};
  DWORD size = sizeof(buffer);
  const bool ok =
      RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  data.assign(buffer, size);
  return ok;
}

}  // namespace

TEST(WinApp, ModuleStartRunsInitInstanceAndNamesTheApplication) {
  CTestApp app(CTestApp::Start::Succeed);
  // Construction alone makes the object the current application; the module is attached only
  // afterwards.
  EXPECT_EQ(AfxGetApp(), &app);
  ASSERT_TRUE(plat_process_module_attach());
  EXPECT_EQ(app.inits, 1);
  EXPECT_EQ(AfxGetInstanceHandle(), g_resources);
  EXPECT_EQ(AfxGetResourceHandle(), g_resources);
  EXPECT_EQ(app.m_hInstance, g_resources);
  EXPECT_STREQ(app.m_pszAppName, "Zentrel") << "from string 57344";
  EXPECT_STREQ(AfxGetAppName(), "Zentrel");
  EXPECT_STREQ(app.m_pszRegistryKey, "Quarrystone\\Ardentix");
  EXPECT_STREQ(app.m_pszProfileName, "Zentrel") << "the registry key makes the profile the application name";
  // Detaching is what runs ExitInstance, so the exit count can be checked only after this call.
  plat_process_module_detach();
  EXPECT_EQ(app.exits, 1);
}

TEST(WinApp, AGivenNameWinsAndWithoutRegistryKeyTheProfileIsAnIniName) {
  CTestApp app(CTestApp::Start::Succeed, "Given", nullptr);
  ASSERT_TRUE(plat_process_module_attach());
  EXPECT_STREQ(app.m_pszAppName, "Given");
  EXPECT_EQ(app.m_pszRegistryKey, nullptr);
  const std::string profile = app.m_pszProfileName;
  EXPECT_EQ(profile, std::string(app.m_pszExeName) + ".INI");
  EXPECT_EQ(app.GetAppRegistryKey(), nullptr);
  // With no registry key set, both reads hand back the caller's default and the write reports
  // failure.
  EXPECT_EQ(app.GetProfileInt("S", "E", 42), 42u);
  EXPECT_STREQ(app.GetProfileString("S", "E", "dflt"), "dflt");
  EXPECT_FALSE(app.WriteProfileInt("S", "E", 1));
  plat_process_module_detach();
}

TEST(WinApp, AFailedOrThrowingStartRefusesTheLoadAfterExitInstance) {
  // Refusing returns FALSE and throwing leaves InitInstance by an exception; both must end in the
  // same refused load. Each pass builds a new application, so the counters start from zero.
  for (CTestApp::Start start : {CTestApp::Start::Refuse, CTestApp::Start::Throw}) {
    CTestApp app(start);
    EXPECT_FALSE(plat_process_module_attach());
    EXPECT_EQ(app.inits, 1);
    EXPECT_EQ(app.exits, 1) << "ExitInstance cleans up after a refused start";
  }
}

TEST(WinApp, ProfileValuesLiveBelowTheApplicationKey) {
  CTestApp app(CTestApp::Start::Succeed);
  ASSERT_TRUE(plat_process_module_attach());

  EXPECT_TRUE(app.WriteProfileInt("DialogSize", "Width", -5));
  // The value is stored as an unsigned 32-bit number, so -5 comes back as its bit pattern and is
  // compared after the same cast.
  EXPECT_EQ(app.GetProfileInt("DialogSize", "Width", 0), static_cast<UINT>(-5));
  EXPECT_EQ(app.GetProfileInt("dialogsize", "WIDTH", 0), static_cast<UINT>(-5)) << "registry names ignore case";
  DWORD type = 0;
  std::string raw;
  ASSERT_TRUE(ReadRaw("DialogSize", "Width", type, raw));
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  // -5 is 0xFFFFFFFB, stored with its lowest byte first. The explicit length makes the comparison
  // cover all 4 bytes.
  EXPECT_EQ(raw, std::string("\xFB\xFF\xFF\xFF", 4));

  // The last byte is zero so that a reader treating the block as text would lose it.
  const BYTE colour[4] = {0x10, 0x20, 0x30, 0x00};
  EXPECT_TRUE(app.WriteProfileBinary("Custom Colors", "Color:3", const_cast<LPBYTE>(colour), 4));
  LPBYTE data = nullptr;
  UINT size = 0;
  ASSERT_TRUE(app.GetProfileBinary("Custom Colors", "Color:3", &data, &size));
  ASSERT_EQ(size, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 4), std::string("\x10\x20\x30\x00", 4));
  // The buffer belongs to the caller and comes from new[], hence delete[].
  delete[] data;
  // data still holds the address just deleted, so the failed read has to reset both outputs rather
  // than leave them as they were.
  EXPECT_FALSE(app.GetProfileBinary("Custom Colors", "Color:4", &data, &size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0u);

  // The byte 0xE9 lies outside ASCII and must survive the round trip unchanged.
  EXPECT_TRUE(app.WriteProfileString("Strings", "Name", "Caf\xE9"));
  EXPECT_STREQ(app.GetProfileString("Strings", "Name"), "Caf\xE9");
  ASSERT_TRUE(ReadRaw("Strings", "Name", type, raw));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_STREQ(app.GetProfileString("Strings", "Missing", "dflt"), "dflt");
  EXPECT_TRUE(app.GetProfileString("Strings", "Missing").IsEmpty());

  // A value of another type is not an integer: the default comes back.
  EXPECT_EQ(app.GetProfileInt("Strings", "Name", 77), 77u);
  // Two bytes are too few for an integer and the type is binary as well. The default differs from
  // the 77 above, so a result left over from the earlier call would show.
  EXPECT_TRUE(app.WriteProfileBinary("Strings", "Short", const_cast<LPBYTE>(colour), 2));
  EXPECT_EQ(app.GetProfileInt("Strings", "Short", 78), 78u);

  EXPECT_TRUE(app.WriteProfileString("Strings", "Name", nullptr)) << "a NULL value deletes the entry";
  EXPECT_STREQ(app.GetProfileString("Strings", "Name", "gone"), "gone");
  EXPECT_TRUE(app.WriteProfileString("Strings", nullptr, nullptr)) << "a NULL entry deletes the section";
  // The entry \"Short\" was never deleted by name, so its absence shows that the whole section
  // went.
  EXPECT_FALSE(ReadRaw("Strings", "Short", type, raw));
  plat_process_module_detach();
}

// Binary profile values are outside input: whatever lies under the name comes back whole, and
// only as long as it is a block of bytes.
TEST(WinApp, ProfileBinaryValuesReadWhatIsThereAndOnlyBlocksOfBytes) {
  CTestApp app(CTestApp::Start::Succeed);
  ASSERT_TRUE(plat_process_module_attach());
  // Opened so the test can store types and lengths of its own choosing, without the profile
  // writers in between. The test owns this handle and closes it after the loop.
  HKEY key = app.GetSectionKey("Custom Colors");
  ASSERT_NE(key, nullptr);
  // At 300 bytes, the block would be cut by a reader that used a fixed buffer of 256.
  const std::string longBlock(300, '\x5A');
  const DWORD number = 0x00112233;
  // One stored value and the expected outcome of reading it as binary. The stored bytes are
  // compared only where ok is TRUE.
  struct Case {
    const char* entry;
    DWORD type;  // REG_NONE: no value at all
    std::string stored;
    BOOL ok;
  } cases[] = {
      {"Absent", REG_NONE, "", FALSE},
      {"Empty", REG_BINARY, "", TRUE},
      {"Short", REG_BINARY, std::string("\x11\x22", 2), TRUE},
      {"Long", REG_BINARY, longBlock, TRUE},
      {"Text", REG_SZ, std::string("abc\0", 4), FALSE},
      {"Number", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4), FALSE},
  };
  for (const Case& c : cases) {
    if (c.type != REG_NONE) {
      ASSERT_EQ(RegSetValueExA(key, c.entry, 0, c.type, reinterpret_cast<const BYTE*>(c.stored.data()),
                               static_cast<DWORD>(c.stored.size())),
                ERROR_SUCCESS);
    }
    LPBYTE data = reinterpret_cast<LPBYTE>(&key);  // stale on purpose: the call must reset it
    // A nonzero start value shows that the call sets the size itself, also for an absent or empty
    // value.
    UINT size = 99;
    EXPECT_EQ(app.GetProfileBinary("Custom Colors", c.entry, &data, &size), c.ok) << c.entry;
    if (c.ok) {
      ASSERT_NE(data, nullptr) << c.entry << ": even an empty block is an allocation to delete[]";
      EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), c.stored) << c.entry;
      delete[] data;
    } else {
      EXPECT_EQ(data, nullptr) << c.entry;
      EXPECT_EQ(size, 0u) << c.entry;
    }
  }
  RegCloseKey(key);

  // An empty block written by the library reads back as one.
  EXPECT_TRUE(app.WriteProfileBinary("Custom Colors", "Written", nullptr, 0));
  LPBYTE data = nullptr;
  // Starts at 5 so that the zero checked below must come from the call.
  UINT size = 5;
  EXPECT_TRUE(app.GetProfileBinary("Custom Colors", "Written", &data, &size));
  EXPECT_EQ(size, 0u);
  delete[] data;
  plat_process_module_detach();
}

TEST(StringResources, LoadFromTheResourceModule) {
  CString narrow;
  // AFX_IDS_APP_TITLE is 57344, the first string of the registered block.
  ASSERT_TRUE(narrow.LoadString(AFX_IDS_APP_TITLE));
  EXPECT_STREQ(narrow, "Zentrel");
  CStringW wide;
  ASSERT_TRUE(wide.LoadString(AFX_IDS_APP_TITLE));
  EXPECT_EQ(std::u16string(wide.GetString()), u"Zentrel");
  EXPECT_STREQ(CString(MAKEINTRESOURCE(AFX_IDS_APP_TITLE)), "Zentrel") << "a resource id given as a pointer";

  CString kept("kept");
  // Id 57345 falls into the same block at slot 1, whose length is zero. The block is found, yet an
  // empty slot counts as a missing string.
  EXPECT_FALSE(kept.LoadString(AFX_IDS_APP_TITLE + 1));
  EXPECT_STREQ(kept, "kept") << "a missing string leaves the text alone";
  CString formatted;
  // The id selects the format text from the resources; the title has no placeholders, so no
  // arguments follow.
  formatted.Format(AFX_IDS_APP_TITLE);
  EXPECT_STREQ(formatted, "Zentrel");
}
