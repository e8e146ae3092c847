// The "C/C++ Directories" page through ShowOptionsW: the platforms it offers, the lists of each
// platform and kind as the registry holds them, editing, the clipboard, and what reaches the
// registry and the host with OK.
#include <algorithm>
#include <cctype>
#include <cstring>

#include <plat/registry.h>
#include <plat/screen.h>
#include <plat/testing.h>

#include "options_fixture.h"
#include "resources/resource.h"
#include "settings/RegistryHelpers.h"

namespace opttest {
namespace {

using DirectoriesPage = OptionsTest;

// Queued for the modal loop, so that keys pass its pre-translation as a person's keys do.
void Key(UINT vk) {
  // Press and release together make one keystroke. Since both are only queued here, a check of
  // what the key did belongs in a later step.
  plat::testing::key(vk, true);
  plat::testing::key(vk, false);
}

constexpr char kPageCaption[] = "C/C++ Directories";

// Each platform has a key of its own below the host's data key, and the lists of its kinds are
// values in it.
std::string PlatformKey(const char* platform) { return std::string(HostSession::kDataKey) + "\\" + platform; }

// Stores one list as a single wide text with ";" between the directories, so a test can also set
// up odd forms such as ";;" or a missing last ";".
void StoreList(const char* platform, const char* value, const char16_t* list) {
  WriteRegStringW(HKEY_CURRENT_USER, PlatformKey(platform).c_str(), value, list);
}

std::u16string StoredList(const char* platform, const char* value) {
  return std::u16string(ReadRegStringW(HKEY_CURRENT_USER, PlatformKey(platform).c_str(), value).GetString());
}

// Asks for the value without a buffer, so just its presence is tested and an empty text counts as
// present. A missing platform key means a missing value, and in that case there is no key to
// close.
bool ValueExists(const char* platform, const char* value) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, PlatformKey(platform).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return false;
  const bool found = RegQueryValueExA(key, value, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found;
}

std::vector<std::string> ComboEntries(UINT id) {
  std::vector<std::string> entries;
  HWND combo = PageControl(id);
  const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // CB_GETLBTEXT is given no buffer size, so an entry together with its final null has to fit in
    // these 128 bytes.
    char text[128] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

// CB_GETCURSEL gives -1 when no entry is selected.
int ComboSelection(UINT id) { return static_cast<int>(SendMessageA(PageControl(id), CB_GETCURSEL, 0, 0)); }

// The items as the list box itself holds them: the class library's narrow window procedure in
// front of it would pass them through the code page.
std::vector<std::u16string> ListItems() {
  std::vector<std::u16string> items;
  HWND list = PageControl(IDC_DIRECTORY_LIST);
  WNDCLASSW wc{};
  // A null instance asks for the system's own list box class. Its window procedure, called
  // directly on the handle, bypasses whatever procedure has been set on this window.
  GetClassInfoW(nullptr, u"ListBox", &wc);
  auto send = [&](UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcW(wc.lpfnWndProc, list, message, wParam, lParam);
  };
  const int count = static_cast<int>(send(LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXTLEN does not count the final null, but LB_GETTEXT writes it. It lands on the
    // terminator the string keeps after its last character: "C:\A" has length 4, and the null goes
    // into the fifth place.
    std::u16string text(static_cast<size_t>(send(LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), u'\0');
    send(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    items.push_back(text);
  }
  return items;
}

std::u16string ClipboardText() {
  std::u16string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The text is copied while the block is locked. The block belongs to the clipboard, so it is
    // unlocked but not freed.
    text = static_cast<const char16_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Another program copies a text.
void PutOnClipboard(const char16_t* text) {
  // The final null is part of the data, and sizes are in bytes: "E:\Only" has 7 characters, so the
  // block takes (7 + 1) * 2 = 16 bytes.
  const size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
  // Clipboard data has to be in a movable global block, which must be locked to get an address to
  // write to.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), text, bytes);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Once the clipboard has accepted the block, the system owns it, so it must not be freed here.
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

// The person drops the combo down and walks to the entry with the keys.
Step ChooseEntry(UINT id, int index) {
  // The whole choice is one step: click, Home to reach entry 0, one Down for each place below it,
  // and Enter to close the list. The index therefore counts from the top, whatever was selected
  // before.
  return [id, index] {
    Click(id)();
    Key(VK_HOME);
    for (int i = 0; i < index; ++i) Key(VK_DOWN);
    Key(VK_RETURN);
    return true;
  };
}

// Letters, digits and the few signs a directory name here needs, typed into the focused window.
Step Type(std::string text) {
  // The key codes of letters and digits equal their upper-case characters, which is why the text
  // goes through toupper. Shift is not pressed, so letters arrive in lower case and a colon cannot
  // be typed; the tests therefore type names such as "c\new".
  return [text] {
    for (char c : text) {
      if (c == '\\') {
        Key(VK_OEM_5);
      } else if (c == ';') {
        Key(VK_OEM_1);
      } else {
        Key(static_cast<UINT>(std::toupper(static_cast<unsigned char>(c))));
      }
    }
    return true;
  };
}

Step Press(UINT vk) {
  return [vk] {
    Key(vk);
    return true;
  };
}

Step ClickListItem(int index) {
  // The rectangle is fetched when the step runs, because earlier steps may have added, moved or
  // scrolled items. It is relative to the list and is mapped to the screen as two points before
  // the click.
  return [index] {
    HWND list = PageControl(IDC_DIRECTORY_LIST);
    RECT rc{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    plat::testing::click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    return true;
  };
}

class DirectoriesTest : public DirectoriesPage {
 protected:
  // Sets the platform in the host's own block, the one the page starts with. It is a plain string
  // copy, so the name and its null must fit the field, and it has to happen before Run.
  void SetPlatform(const char* platform) { std::strcpy(block->Platform, platform); }
  void SetPlatforms(const char* platforms) {
    WriteRegString(HKEY_CURRENT_USER, HostSession::kDataKey, "Platforms", platforms);
  }
  // Counts the calls recorded since the list was last cleared, not those of the latest run alone.
  int RebuildCalls() const {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "RebuildSymbolDatabases"));
  }
};

TEST_F(DirectoriesTest, OffersTheListedPlatformsCustomAndForNewerHostsProjectDefined) {
  // The expected entries are the listed names in order, the host's platform if it is not among
  // them, then "Custom", and from version 5 on "Project defined". "Win32;" with the host on "ARM"
  // at version 4 gives Win32, ARM, Custom with entry 1 selected. A host already on "Custom" does
  // not add that name twice.
  struct Case {
    const char* platforms;
    const char* platform;
    INT32 version;
    std::vector<std::string> entries;
    int selection;
  } cases[] = {
      {"Win32;x64;", "x64", 4, {"Win32", "x64", "Custom"}, 1},
      {"Win32;x64;", "x64", 5, {"Win32", "x64", "Custom", "Project defined"}, 1},
      // A last name without its ";" is a name of its own; empty entries are none.
      {"Win32", "Custom", 5, {"Win32", "Custom", "Project defined"}, 1},
      {";Win32;;x64;;", "Win32", 4, {"Win32", "x64", "Custom"}, 0},
      // The host's platform is offered even when the list leaves it out: the lists are its.
      {"Win32;", "ARM", 4, {"Win32", "ARM", "Custom"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.platforms << " / " << c.platform << " / " << c.version);
    plat::registry_reset();
    SetPlatforms(c.platforms);
    SetPlatform(c.platform);
    params.HostVersion = c.version;
    // Just the "Custom" lists may be edited, so the five buttons that change a list follow this
    // flag, while Copy is enabled on each platform.
    const bool custom = std::strcmp(c.platform, "Custom") == 0;
    Run({ShowPage(kPageCaption), Look([&] {
           EXPECT_EQ(ComboEntries(IDC_PLATFORM), c.entries);
           EXPECT_EQ(ComboSelection(IDC_PLATFORM), c.selection);
           for (UINT id :
                {IDC_DIRECTORY_NEW, IDC_DIRECTORY_DELETE, IDC_DIRECTORY_UP, IDC_DIRECTORY_DOWN, IDC_DIRECTORY_PASTE})
             EXPECT_EQ(IsEnabled(id), custom) << id;
           EXPECT_TRUE(IsEnabled(IDC_DIRECTORY_COPY));
           EXPECT_EQ(ComboEntries(IDC_DIRECTORY_KIND),
                     (std::vector<std::string>{"Stable include files", "Other include files", "Source files"}));
           EXPECT_EQ(TextOf(PageControl(IDC_DIRECTORY_TITLE)), "Stable Includes");
         }),
         PressCancel()});
  }
}

TEST_F(DirectoriesTest, ShowsEachKindsListAsStoredWideAndReadOnlyOffCustom) {
  SetPlatforms("Win32;");
  SetPlatform("Win32");
  StoreList("Win32", "SystemInclude", u"C:\\Sdk\\Include;;D:\\\u65E5\u672C;");
  // A list whose last entry lost its ";" still shows it.
  StoreList("Win32", "GotoSourceDirs", u"E:\\Src;F:\\Lib");
  Run({ShowPage(kPageCaption), Look([] {
         EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"C:\\Sdk\\Include", u"D:\\\u65E5\u672C"}));
       }),
       ChooseEntry(IDC_DIRECTORY_KIND, 2), Look([] {
         EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"E:\\Src", u"F:\\Lib"}));
         EXPECT_EQ(TextOf(PageControl(IDC_DIRECTORY_TITLE)), "Source Files");
       }),
       // Read-only: Insert and Delete do nothing, and the list is not marked changed.
       ClickListItem(0), Press(VK_DELETE), Press(VK_INSERT), Look([] {
         EXPECT_EQ(ListItems().size(), 2u);
         EXPECT_FALSE(IsEnabled(IDC_DIRECTORY_DELETE));
       }),
       PressOK()});
  // OK writes the lists back in their regular form although nothing was edited: one ";" after each
  // directory and none for empty entries. So "E:\Src;F:\Lib" gains its last ";", and the ";;" in
  // the other list becomes a single one.
  EXPECT_EQ(StoredList("Win32", "GotoSourceDirs"), u"E:\\Src;F:\\Lib;");
  EXPECT_EQ(StoredList("Win32", "SystemInclude"), u"C:\\Sdk\\Include;D:\\\u65E5\u672C;");
}

TEST_F(DirectoriesTest, EditsSurviveAPlatformSwitchAndOKWritesThemOnceWithOneRebuild) {
  SetPlatforms("Win32;");
  SetPlatform("Custom");
  // The host is asked to rebuild only below version 5, so the count of 1 at the end needs an older
  // version here.
  params.HostVersion = 4;
  StoreList("Custom", "SystemInclude", u"C:\\Old;");
  // A letter outside ASCII shows that the list survives loading, display and saving as wide text.
  StoreList("Win32", "SystemInclude", u"C:\\\u00C4rger;");
  Run({ShowPage(kPageCaption),
       // "New" opens the editor on a new item; Enter keeps what was typed.
       Click(IDC_DIRECTORY_NEW), Type("c\\new"), Press(VK_RETURN), Look([] {
         EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"C:\\Old", u"c\\new"}));
       }),
       ChooseEntry(IDC_PLATFORM, 0), Look([] {
         EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"C:\\\u00C4rger"}));
         EXPECT_FALSE(IsEnabled(IDC_DIRECTORY_NEW));
       }),
       // Leaving the page sends nothing to the host yet.
       ShowPage("General"), Look([this] { EXPECT_EQ(RebuildCalls(), 0); }), ShowPage(kPageCaption),
       ChooseEntry(IDC_PLATFORM, 1), Look([] {
         EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"C:\\Old", u"c\\new"}));
       }),
       PressOK()});
  // The item typed on Custom was out of sight during the visit to Win32 and while another page was
  // open. It must have been kept by platform, since the registry receives it only now.
  EXPECT_EQ(StoredList("Custom", "SystemInclude"), u"C:\\Old;c\\new;");
  EXPECT_EQ(StoredList("Win32", "SystemInclude"), u"C:\\\u00C4rger;");
  EXPECT_FALSE(ValueExists("Win32", "AdditionalInclude")) << "a platform only looked at is not written";
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, HostSession::kDataKey, "Platform"), "Custom");
  EXPECT_EQ(RebuildCalls(), 1);
}

TEST_F(DirectoriesTest, EditsOfCustomMadeBeforeSwitchingAwayReachTheRegistry) {
  SetPlatforms("Win32;");
  SetPlatform("Custom");
  params.HostVersion = 4;
  Run({ShowPage(kPageCaption), Click(IDC_DIRECTORY_NEW), Type("inc"), Press(VK_RETURN), ChooseEntry(IDC_PLATFORM, 0),
       PressOK()});
  EXPECT_EQ(StoredList("Custom", "SystemInclude"), u"inc;");
  // The platform left selected is stored as the current one, while the edited list goes under
  // Custom. The page therefore saves more than the lists it is showing when OK is pressed.
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, HostSession::kDataKey, "Platform"), "Win32");
  EXPECT_EQ(RebuildCalls(), 1);
}

TEST_F(DirectoriesTest, TheHostRebuildsOnlyBelowVersion5AndOnlyForAChange) {
  // With "Win32;" listed, entry 1 is "Custom", so the change in these rows is just the platform
  // left selected; no list is edited. At version 4 that gives one rebuild and at version 5 none.
  struct Case {
    INT32 version;
    bool change;
    int rebuilds;
  } cases[] = {{4, true, 1}, {5, true, 0}, {4, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << (c.change ? " with" : " without") << " change");
    plat::registry_reset();
    // The recorded calls build up over the runs. Without this the rebuild of the first row would
    // be counted again in the two rows that expect 0.
    host.calls.clear();
    SetPlatforms("Win32;");
    SetPlatform("Win32");
    params.HostVersion = c.version;
    std::vector<Step> steps{ShowPage(kPageCaption)};
    // Looking at another platform and coming back changes nothing.
    steps.push_back(ChooseEntry(IDC_PLATFORM, 1));
    // Entry 0 is Win32, where the page started, so this row ends with the platform it began with
    // and must cause no rebuild.
    if (!c.change) steps.push_back(ChooseEntry(IDC_PLATFORM, 0));
    steps.push_back(PressOK());
    Run(steps);
    EXPECT_EQ(RebuildCalls(), c.rebuilds);
  }
}

TEST_F(DirectoriesTest, SeparatorsTypedIntoTheEditorDoNotSplitTheEntry) {
  SetPlatform("Custom");
  // A ";" inside a name would split it into two directories when the stored text is next read. The
  // editor leaves the sign out, so "a;b" becomes the single entry "ab".
  Run({ShowPage(kPageCaption), Click(IDC_DIRECTORY_NEW), Type("a;b"), Press(VK_RETURN),
       Look([] { EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"ab"})); }), PressOK()});
  EXPECT_EQ(StoredList("Custom", "SystemInclude"), u"ab;");
}

TEST_F(DirectoriesTest, CopiesOneDirectoryALineAndRefusesAnEmptyList) {
  SetPlatform("Custom");
  StoreList("Custom", "SystemInclude", u"C:\\A;C:\\B;");
  std::string seen;
  // Each copied directory keeps its ";" and is followed by a line break. Nothing was stored for
  // the kind at index 1, so the second copy finds an empty list; it must show the message and
  // leave the earlier text on the clipboard.
  Run({ShowPage(kPageCaption), Click(IDC_DIRECTORY_COPY),
       Look([] { EXPECT_EQ(ClipboardText(), u"C:\\A;\r\nC:\\B;\r\n"); }), ChooseEntry(IDC_DIRECTORY_KIND, 1),
       Click(IDC_DIRECTORY_COPY), AnswerMessageBox(IDOK, &seen),
       // The clipboard may hold a list of another program: paste stays possible.
       Look([] {
         EXPECT_TRUE(IsEnabled(IDC_DIRECTORY_PASTE));
         EXPECT_EQ(ClipboardText(), u"C:\\A;\r\nC:\\B;\r\n");
       }),
       PressCancel()});
  EXPECT_EQ(seen, "Nothing Copied: Nothing copied to the clipboard.");
}

TEST_F(DirectoriesTest, PastingAsksToAppendOrOverwriteAndKeepsEveryLine) {
  // The first menu item overwrites and the second appends, so one Down replaces "C:\Kept" with the
  // pasted directories and two Downs put them behind it. Esc leaves the list alone. The pasted
  // text has four lines, but the blank one is dropped, as is the ";" after "D:\Two", which leaves
  // three directories.
  struct Case {
    std::vector<UINT> menuKeys;  // walking the menu: Down to an item, Enter, or Esc
    std::vector<std::u16string> items;
  } cases[] = {
      {{VK_DOWN, VK_RETURN}, {u"D:\\One", u"D:\\Two", u"x"}},
      {{VK_DOWN, VK_DOWN, VK_RETURN}, {u"C:\\Kept", u"D:\\One", u"D:\\Two", u"x"}},
      {{VK_ESCAPE}, {u"C:\\Kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.menuKeys.size() << " keys");
    plat::registry_reset();
    SetPlatform("Custom");
    // The list must hold something already, because pasting into an empty one does not open the
    // menu.
    StoreList("Custom", "SystemInclude", u"C:\\Kept;");
    // The last line, of one character, is a directory too.
    PutOnClipboard(u"D:\\One\r\nD:\\Two;\r\n\r\nx");
    std::vector<Step> steps{ShowPage(kPageCaption), Click(IDC_DIRECTORY_PASTE)};
    for (UINT vk : c.menuKeys) steps.push_back(Press(vk));
    steps.push_back(Look([&] {
      EXPECT_EQ(ListItems(), c.items);
      EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << "the clipboard is closed";
    }));
    steps.push_back(PressOK());
    Run(steps);
  }
}

TEST_F(DirectoriesTest, PastingIntoAnEmptyListAsksNothingAndReachesTheRegistry) {
  SetPlatform("Custom");
  params.HostVersion = 4;
  PutOnClipboard(u"E:\\Only");
  Run({ShowPage(kPageCaption), Click(IDC_DIRECTORY_PASTE),
       Look([] { EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"E:\\Only"})); }), PressOK()});
  EXPECT_EQ(StoredList("Custom", "SystemInclude"), u"E:\\Only;");
  EXPECT_EQ(RebuildCalls(), 1) << "a pasted list is a change of the lists";
}

TEST_F(DirectoriesTest, LeavingCustomByKeyboardKeepsTheFocusOnThePlatformCombo) {
  SetPlatforms("Win32;");
  SetPlatform("Custom");
  // Esc gives up the new item, and the click on Delete moves the focus to a button that the switch
  // to Win32 is about to disable. The focus has to be on the combo afterwards, or the keyboard
  // would be left with a disabled control.
  Run({ShowPage(kPageCaption), Click(IDC_DIRECTORY_NEW), Press(VK_ESCAPE), Click(IDC_DIRECTORY_DELETE),
       ChooseEntry(IDC_PLATFORM, 0), Look([] {
         EXPECT_FALSE(IsEnabled(IDC_DIRECTORY_DELETE));
         EXPECT_EQ(GetFocus(), PageControl(IDC_PLATFORM));
       }),
       PressCancel()});
}

POINT ItemCentre(int index) {
  HWND list = PageControl(IDC_DIRECTORY_LIST);
  RECT rc{};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rc));
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rc), 2);
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Serves for both ends of a drag. The mouse is moved to the item first, so that the button goes
// down or up where the pointer already is; MoveMouseTo supplies the movement in between.
Step Mouse(bool down, int item) {
  return [down, item] {
    const POINT p = ItemCentre(item);
    plat::testing::mouse_move(p.x, p.y);
    plat::testing::mouse_button(p.x, p.y, down);
    return true;
  };
}

Step MoveMouseTo(int item) {
  return [item] {
    const POINT p = ItemCentre(item);
    plat::testing::mouse_move(p.x, p.y);
    return true;
  };
}

// Through the sheet's keyboard handling: Alt with an arrow moves the item, a drag drops it in
// front of the item under the mouse, also after the last one.
TEST_F(DirectoriesTest, AltArrowsTheMoveButtonsAndDraggingReorderTheList) {
  SetPlatform("Custom");
  StoreList("Custom", "SystemInclude", u"a;b;c;");
  // The order goes from a, b, c to b, a, c with Alt and Down, then to b, c, a with the button,
  // which moves the same item because the selection went along with it. Dragging "b" from the top
  // to behind the last item gives c, a, b.
  Run({ShowPage(kPageCaption), ClickListItem(0),
       [] {
         // Alt is held down around the whole arrow keystroke and then released; left down, it
         // would turn later keys into Alt combinations too.
         plat::testing::key(VK_MENU, true);
         Key(VK_DOWN);
         plat::testing::key(VK_MENU, false);
         return true;
       },
       Look([] {
         EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"b", u"a", u"c"}));
       }),
       Click(IDC_DIRECTORY_DOWN), Look([] {
         EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"b", u"c", u"a"}));
         EXPECT_EQ(GetFocus(), PageControl(IDC_DIRECTORY_LIST)) << "the focus back on the list";
       }),
       Mouse(true, 0), MoveMouseTo(1), MoveMouseTo(3), Mouse(false, 3), Look([] {
         EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"c", u"a", u"b"}));
       }),
       PressOK()});
  EXPECT_EQ(StoredList("Custom", "SystemInclude"), u"c;a;b;");
}

TEST_F(DirectoriesTest, TheKeyboardReachesTheBrowseButtonAndTheFolderBrowser) {
  char16_t cwd[MAX_PATH] = {};
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, cwd), 0u);
  const std::u16string folder = cwd;
  SetPlatform("Custom");
  // The folder is the current directory, so it exists and the browser can open at it. The extra
  // "/" at the end tells the two texts apart: the item loses it only if the browser's path really
  // replaced the old one.
  StoreList("Custom", "SystemInclude", (folder + u"/;").c_str());
  HWND browser = nullptr;
  Run({ShowPage(kPageCaption), ClickListItem(0), Press(VK_F2), Press(VK_TAB), Look([] {
         HWND list = PageControl(IDC_DIRECTORY_LIST);
         // The editor's parts are children of the list box: the edit field has the identifier 1
         // and the browse button 2.
         EXPECT_EQ(GetFocus(), GetDlgItem(list, 2)) << "Tab goes from the editor to its button";
         EXPECT_TRUE(IsWindowVisible(GetDlgItem(list, 1))) << "the edit goes on";
       }),
       Press(VK_SPACE),
       [&] {
         browser = GetActiveWindow();
         // The browser may take a few turns of the message loop to appear. Until another window
         // than the sheet is active the step returns false and is called again; the handle is kept
         // outside for the next step.
         if (browser == nullptr || browser == Sheet()) return false;
         Key(VK_RETURN);
         return true;
       },
       Look([&] {
         EXPECT_FALSE(IsWindow(browser));
         EXPECT_EQ(ListItems(), std::vector<std::u16string>{folder});
       }),
       PressOK()});
}

// Pictures for a person to look at: the page with an item in the editor, and the folder
// browser its "..." button opens.
TEST_F(DirectoriesTest, PicturesOfAnItemInTheEditorAndOfTheFolderBrowser) {
  ::CreateDirectoryA("options-snapshots", nullptr);
  char16_t cwd[MAX_PATH] = {};
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, cwd), 0u);
  const std::u16string folder = cwd;
  SetPlatform("Custom");
  // The item names the folder with a final "/", the browser hands back its path without one.
  StoreList("Custom", "SystemInclude", (u"C:\\Sdk\\Include;" + folder + u"/;").c_str());
  auto snap = [](HWND window, const char* name) {
    // The screen is brought up to date first, so that the picture and the pixel read after it show
    // what has been drawn so far.
    plat::screen_update();
    RECT r{};
    GetWindowRect(window, &r);
    const std::string path = std::string("options-snapshots/") + name + ".png";
    EXPECT_TRUE(plat::screen_save_png(path.c_str(), &r)) << path;
  };
  HWND browser = nullptr;
  Run({ShowPage(kPageCaption), ClickListItem(1), Press(VK_F2), Look([&] {
         HWND list = PageControl(IDC_DIRECTORY_LIST);
         HWND edit = GetDlgItem(list, 1), button = GetDlgItem(list, 2);
         ASSERT_TRUE(IsWindowVisible(edit) && IsWindowVisible(button));
         EXPECT_EQ(GetFocus(), edit);
         snap(Sheet(), "directories_editing");
         // The editor covers the item's row on the window colour, its button at the right end.
         RECT e{}, b{};
         GetWindowRect(edit, &e);
         GetWindowRect(button, &b);
         EXPECT_EQ(b.left, e.right);
         const COLORREF window = GetSysColor(COLOR_WINDOW);
         // A COLORREF holds red in its lowest byte, while the screen's pixel has it above green
         // and blue, so the colour is put together again in that order. The mask removes the
         // pixel's top byte, which is not part of the colour.
         EXPECT_EQ(plat::screen_pixel(e.right - 4, (e.top + e.bottom) / 2) & 0xFFFFFF,
                   static_cast<uint32_t>((GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window)));
       }),
       [] {
         HWND button = GetDlgItem(PageControl(IDC_DIRECTORY_LIST), 2);
         RECT r{};
         GetWindowRect(button, &r);
         plat::testing::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
         return true;
       },
       // The browser opens at the item's folder, which exists: OK takes it.
       [&] {
         HWND front = GetActiveWindow();
         if (front == nullptr || front == Sheet()) return false;
         browser = front;
         // A tree view directly inside the window tells the folder browser from a message box,
         // which could be the active window just as well.
         EXPECT_NE(FindWindowExW(browser, nullptr, u"SysTreeView32", nullptr), nullptr);
         EXPECT_TRUE(IsWindowEnabled(GetDlgItem(browser, IDOK)));
         snap(browser, "directories_folder_browser");
         RECT r{};
         GetWindowRect(GetDlgItem(browser, IDOK), &r);
         plat::testing::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
         return true;
       },
       Look([&] {
         EXPECT_FALSE(IsWindow(browser));
         EXPECT_FALSE(IsWindowVisible(GetDlgItem(PageControl(IDC_DIRECTORY_LIST), 1))) << "the edit ended";
         // Just the edited item changes: it now holds the browser's path without the final "/",
         // and the item above it is as before.
         EXPECT_EQ(ListItems(), (std::vector<std::u16string>{u"C:\\Sdk\\Include", folder}));
       }),
       PressOK()});
  EXPECT_EQ(StoredList("Custom", "SystemInclude"), u"C:\\Sdk\\Include;" + folder + u";");
}

}  // namespace
}  // namespace opttest
