// The "Performance" page: the boxes newer hosts do not offer, the logging switch handed back
// to the host, the host's rebuild and clear, Enter, and the settings export with its file name,
// its bytes and its message.
#include <dirent.h>
#include <plat/clock.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

class PerformancePage : public OptionsTest {
 protected:
  // The base class goes first; the export folder and key are then set on top of the parameters it
  // prepared.
  void SetUp() override {
    OptionsTest::SetUp();
    // mkdtemp writes the final name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/ardentix-export-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Widening byte by byte is enough because the path is plain ASCII. The prefix ends inside the
    // file name: the export adds only the time and the extension.
    prefix = std::u16string(dir.begin(), dir.end()) + u"/Settings-";
    // The parameters hold a bare pointer into prefix, so the string must not be changed while a
    // run may read it.
    params.ExportPathPrefix = prefix.c_str();
    params.ProductKey = kProductKey;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The size is in bytes and counts a string's terminator. A missing key is created. A failed
  // ASSERT leaves only this helper, not the calling test.
  static void Set(const char16_t* key, const char16_t* name, DWORD type, const void* data, size_t size) {
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), 0);
    ASSERT_EQ(RegSetValueExW(k, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)), 0);
    RegCloseKey(k);
  }
  // The files the export left in the folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') names.push_back(e->d_name);
      closedir(d);
    }
    return names;
  }
  // Binary mode keeps line ends and UTF-16 units as they are on disk. A file that cannot be opened
  // gives an empty string.
  static std::string Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  static constexpr const char* kProductKey = "Software\\ExportFixture";
  std::string dir;
  std::u16string prefix;
};

TEST_F(PerformancePage, HostVersion5AndLaterDoNotOfferMemoryAndRemoteDesktop) {
  for (INT32 version : {4, 5, 10}) {
    SCOPED_TRACE(version);
    params.HostVersion = version;
    // One byte is set and the other clear, so a hidden box that wrote either value on OK would
    // show in at least one of them.
    SetHostByte(0x13, 1);  // KeepSymbolsInMemory
    SetHostByte(0x1BED, 0);  // OptimizeRemoteDesktop
    const bool offered = version < 5;
    Run({ShowPage("Performance"), Look([&] {
           for (UINT id : {IDC_KEEP_SYMBOLS_IN_MEMORY, IDC_OPTIMIZE_REMOTE_DESKTOP}) {
             EXPECT_EQ(IsVisible(id), offered) << id;
             EXPECT_EQ(IsEnabled(id), offered) << id;
             EXPECT_EQ(TextOf(PageControl(id)).empty(), !offered) << id;
           }
           // The check state is loaded from the block even on hosts where the box is hidden.
           EXPECT_TRUE(IsChecked(IDC_KEEP_SYMBOLS_IN_MEMORY));
         }),
         Click(IDC_AUTO_RECOVERY), PressOK()});
    // Another box was clicked before OK, so the page had something to save, yet these two bytes
    // stay as they were: untouched on version 4, hidden on 5 and 10.
    EXPECT_EQ(HostByte(0x13), 1);
    EXPECT_EQ(HostByte(0x1BED), 0);
  }
}

TEST_F(PerformancePage, LoggingChangesOnceAndGoesBackThroughTheParameters) {
  struct Case {
    INT32 in;
    bool click, ok;
    INT32 out;
    bool enableLoggingCalled;
  } cases[] = {
      {0, true, false, 1, true},  // switched on, also after Cancel
      {5, false, true, 5, false},  // left on: the host's own value
      {5, true, true, 0, false},  // switched off: nothing to call
      {0, false, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in << " click " << c.click);
    params.LoggingEnabled = c.in;
    // The recording host lives as long as the fixture, so calls of the previous case would
    // otherwise be counted again.
    host.calls.clear();
    // The steps capture c by reference, which holds because Run ends within this pass of the loop.
    std::vector<Step> steps = {ShowPage("Performance"),
                               Look([&] { EXPECT_EQ(IsChecked(IDC_LOGGING_ENABLED), c.in != 0); })};
    if (c.click) {
      steps.push_back(Click(IDC_LOGGING_ENABLED));
      steps.push_back(Look([&] {
        EXPECT_EQ(IsChecked(IDC_LOGGING_ENABLED), c.in == 0);
        EXPECT_FALSE(IsEnabled(IDC_LOGGING_ENABLED)) << "one change a run";
      }));
    }
    steps.push_back(c.ok ? PressOK() : PressCancel());
    Run(steps);
    EXPECT_EQ(params.LoggingEnabled, c.out);
    // Only switching on calls the host, and at once, so the first case counts one call although it
    // ends with Cancel. Switching 5 off changes just the parameter to 0.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "EnableLogging"), c.enableLoggingCalled ? 1 : 0);
  }
}

TEST_F(PerformancePage, RebuildAndClearCallTheHostOnceARun) {
  // The second click of each pair meets a disabled button. Both actions happen at the click, so
  // Cancel does not take them back.
  Run({ShowPage("Performance"), Click(IDC_REBUILD_SYMBOL_DATABASES), Click(IDC_REBUILD_SYMBOL_DATABASES),
       Click(IDC_CLEAR_HISTORY_AND_CACHE), Click(IDC_CLEAR_HISTORY_AND_CACHE), Look([] {
         EXPECT_FALSE(IsEnabled(IDC_REBUILD_SYMBOL_DATABASES));
         EXPECT_FALSE(IsEnabled(IDC_CLEAR_HISTORY_AND_CACHE));
       }),
       PressCancel()});
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "RebuildSymbolDatabases"), 1);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "ClearHistoryAndCache"), 1);
}

// A key with a value of every kind, a value that stays at home, and two levels of subkeys.
TEST_F(PerformancePage, ExportWritesTheProductKeyToAFileNamedByTheClock) {
  const char16_t* key = u"Software\\ExportFixture";
  const DWORD dword = 0x1A;
  // The last byte, 0xAB, has letters as hex digits and so fixes their lower case in the file.
  const BYTE qword[8] = {1, 2, 3, 4, 5, 6, 7, 0xAB};
  BYTE blob[40];
  // Forty bytes are enough to force a continuation line. The cast wraps at 256: index 36 gives 252
  // (fc) and index 37 gives 259 - 256 = 3 (03).
  for (int i = 0; i < 40; ++i) blob[i] = static_cast<BYTE>(i * 7);
  // Sizes are worked out by hand: seven letters and the terminator are 8 units, 16 bytes.
  Set(key, u"", REG_SZ, u"default", 16);
  Set(key, u"Text", REG_SZ, u"say \"hi\" C:\\dx\nnext", 40);
  Set(key, u"Number", REG_DWORD, &dword, 4);
  Set(key, u"Blob", REG_BINARY, blob, sizeof blob);
  Set(key, u"Quad", REG_QWORD, qword, 8);
  Set(key, u"Expand", REG_EXPAND_SZ, u"%P%", 8);
  // The literal's own terminator is the second closing zero of the list: a, 0, b, 0, 0 are 5
  // units, 10 bytes.
  Set(key, u"Multi", REG_MULTI_SZ, u"a\0b\0", 10);
  Set(key, u"Nothing", REG_NONE, nullptr, 0);
  // A DWORD one byte short cannot be written as dword:, so the export is expected to fall back to
  // the raw form hex(4).
  Set(key, u"Short", REG_DWORD, &dword, 3);
  // This is the value that stays at home: it must be absent from the expected text below.
  Set(key, u"AboutInfo", REG_SZ, u"x", 4);
  Set(u"Software\\ExportFixture\\Sub", u"Inner", REG_DWORD, &dword, 4);
  // Two bytes are the terminator alone, an empty default value, which still gets its line @="".
  Set(u"Software\\ExportFixture\\Sub\\Deeper", u"", REG_SZ, u"", 2);
  // The third field is the day of the week, not the day: Thursday (4), 7 March 2024, 05:06:09
  // becomes 20240307050609.
  plat::clock::set_local_time(SYSTEMTIME{2024, 3, 4, 7, 5, 6, 9, 0});

  std::string seen;
  Run({ShowPage("Performance"), Click(IDC_EXPORT_SETTINGS), AnswerMessageBox(IDOK, &seen), PressCancel()});

  const std::u16string name = prefix + u"20240307050609.reg";
  const std::string file = dir + "/Settings-20240307050609.reg";
  EXPECT_EQ(Files(), std::vector<std::string>{"Settings-20240307050609.reg"});
  EXPECT_EQ(seen, "Ardentix: Settings saved to " + std::string(name.begin(), name.end()) +
                      "\n\nTo restore these settings, exit all IDE instances and double-click the saved file.\n"
                      "Registry Editor will ask you to confirm the file load.  Answer yes.");
  // Values keep the order in which they were set, a key comes before its subkeys, and a blank line
  // separates keys but does not follow the last. The lone \n inside Text becomes \r\n. The first
  // Blob line is 11 characters of name and type plus 22 bytes of 3 characters, 77 in all, then the
  // backslash; the other 18 bytes follow after two spaces.
  const std::u16string text =
      u"\uFEFFWindows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Software\\ExportFixture]\r\n"
      u"@=\"default\"\r\n"
      u"\"Text\"=\"say \\\"hi\\\" C:\\\\dx\r\nnext\"\r\n"
      u"\"Number\"=dword:0000001a\r\n"
      u"\"Blob\"=hex:00,07,0e,15,1c,23,2a,31,38,3f,46,4d,54,5b,62,69,70,77,7e,85,8c,93,\\\r\n"
      u"  9a,a1,a8,af,b6,bd,c4,cb,d2,d9,e0,e7,ee,f5,fc,03,0a,11\r\n"
      u"\"Quad\"=hex(b):01,02,03,04,05,06,07,ab\r\n"
      u"\"Expand\"=hex(2):25,00,50,00,25,00,00,00\r\n"
      u"\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
      u"\"Nothing\"=hex(0):\r\n"
      u"\"Short\"=hex(4):1a,00,00\r\n"
      u"\r\n"
      u"[HKEY_CURRENT_USER\\Software\\ExportFixture\\Sub]\r\n"
      u"\"Inner\"=dword:0000001a\r\n"
      u"\r\n"
      u"[HKEY_CURRENT_USER\\Software\\ExportFixture\\Sub\\Deeper]\r\n"
      u"@=\"\"\r\n";
  // The comparison is on raw bytes, two for each unit, so it also fixes the byte order mark and
  // the order of bytes within a unit.
  EXPECT_EQ(Bytes(file), std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
}

// The export says what happened; with no product key it exports nothing rather than all of
// HKEY_CURRENT_USER, and a name too long for a path is refused rather than cut.
TEST_F(PerformancePage, AnExportThatWritesNothingSaysSo) {
  const std::u16string longPrefix = prefix + std::u16string(300, u'x');
  // The key path is 9 + 250 = 259 characters long.
  const std::string longKey = "Software\\" + std::string(250, 'k');
  struct Case {
    const char* productKey;
    const char16_t* exportPrefix;
    const char* message;
  } cases[] = {
      {"", prefix.c_str(), "Ardentix: No settings were saved: the product names no registry key to export."},
      {nullptr, prefix.c_str(), "Ardentix: No settings were saved: the product names no registry key to export."},
      {"\\", prefix.c_str(), "Ardentix: No settings were saved to "},  // not the whole root either
      {"Software\\NoSuchKey", prefix.c_str(), "Ardentix: No settings were saved to "},
      {kProductKey, longPrefix.c_str(),
       "Ardentix: No settings were saved: the file name or the registry key is too long."},
      {longKey.c_str(), prefix.c_str(),
       "Ardentix: No settings were saved: the file name or the registry key is too long."},
  };
  // The product key exists and has a value, so the long prefix alone is to blame when its export
  // is refused.
  Set(u"Software\\ExportFixture", u"v", REG_DWORD, "\1\0\0\0", 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    params.ProductKey = c.productKey;
    params.ExportPathPrefix = c.exportPrefix;
    std::string seen;
    Run({ShowPage("Performance"), Click(IDC_EXPORT_SETTINGS), AnswerMessageBox(IDOK, &seen), PressCancel()});
    // Only the start is compared, because the messages ending in "saved to " go on with more text.
    EXPECT_EQ(seen.substr(0, strlen(c.message)), c.message);
    EXPECT_EQ(seen.find("Settings saved"), std::string::npos);
    EXPECT_TRUE(Files().empty());
  }
}

}  // namespace
}  // namespace opttest
