// The option pages' dialog templates as the module carries them: ids, kinds, captions,
// rectangles in dialog units, order, template sizes and font, read back through
// FindResource/LoadResource and the dialog-template layout. Also strings the scripts had to
// escape, as LoadString gives them.
#include <gtest/gtest.h>
#include <afxres.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "user/dialog_internal.h"

namespace {

// Checks the option pages against a table of expected pages and controls. For each page the dialog
// is looked up by id in the program's own resources, parsed by the platform's template parser, and
// compared with the table control by control, by position. A control's kind stands for a window
// class and a set of style bits, which shape_of() supplies. The second test takes only the page
// ids from the table and looks for repeated control ids; the third reads strings and does not use
// the table. A control added, removed or moved in a script needs the same change here.
enum Kind { Check, Radio, RadioFirst, Push, Label, Rule, Edit, Spin, DropList, List, Group, ListView };

// One expected control. Its place in the page's list counts as much as its fields, because the
// test pairs it with the parsed control at the same index.
struct Item {
  // A full 32 bits wide, as in the extended template. The value 0xFFFEFFFF can occur several times
  // on one page, three times on "General" for instance, so an id does not always tell one control
  // from another.
  DWORD id;
  Kind kind;
  // The text as stored, with the & that marks the access key and with trailing blanks. A control
  // without text has u"" here and not null, since the value is compared with a string object.
  const char16_t* caption;
  // Position and size in dialog units, relative to the page. For a drop-down list the height
  // includes the opened list, which is why such entries have 70 where an edit box has 12 to 14.
  short x, y, cx, cy;
};

// One expected page: the dialog's resource id, its caption, its size in dialog units, and its
// controls.
struct Page {
  WORD id;
  const char16_t* caption;
  short cx, cy;
  // In template order, which is also the order of the Tab key. Spin controls depend on it too:
  // each one stands right after the edit box it belongs to.
  std::vector<Item> items;
};

// How each kind is made: its class (a predefined atom or a name) and the type bits of its style.
struct Shape {
  // The predefined class number, or 0 when the class is given by name.
  WORD atom;
  // Null for a predefined class. The test looks at this field to decide whether to compare the
  // name or the number.
  const char16_t* cls;
  // Only the bits under type_mask are compared, and they must equal type exactly. Style bits
  // outside the mask may differ between controls of one kind without failing the test.
  DWORD type_mask, type;
  // Whether the Tab key must stop at the control. This is checked both ways, so a stop too many
  // fails as well.
  bool tab_stop;
};

// Turns a kind into what the template must contain for it. Each kind has a case and there is no
// default, so a compiler that warns about unhandled enum values can point to a kind added later.
Shape shape_of(Kind k) {
  switch (k) {
    // The button types are numbers, not separate flags: an automatic check box is 3 and an
    // automatic radio button 9, which have a bit in common. The type therefore has to be masked
    // out and compared as a whole.
    case Check: return {0x80, nullptr, BS_TYPEMASK, BS_AUTOCHECKBOX, true};
    // Later buttons of a radio group are no tab stops, because the arrow keys move within the
    // group.
    case Radio: return {0x80, nullptr, BS_TYPEMASK, BS_AUTORADIOBUTTON, false};
    // The same button type as Radio, but this one opens the group and lets the Tab key in.
    case RadioFirst: return {0x80, nullptr, BS_TYPEMASK, BS_AUTORADIOBUTTON, true};
    // BS_PUSHBUTTON is 0, so the type bits must all be clear. A default push button has type 1 and
    // would not match.
    case Push: return {0x80, nullptr, BS_TYPEMASK, BS_PUSHBUTTON, true};
    // A frame is a button by class, but it takes no input and so has no tab stop.
    case Group: return {0x80, nullptr, BS_TYPEMASK, BS_GROUPBOX, false};
    // SS_LEFT is 0 as well, so a centred or right-aligned label would fail.
    case Label: return {0x82, nullptr, SS_TYPEMASK, SS_LEFT, false};
    // A separating line is a static control too; only its type tells it from a label.
    case Rule: return {0x82, nullptr, SS_TYPEMASK, SS_ETCHEDHORZ, false};
    // Mask ES_MULTILINE with type 0 means that the bit must be clear: the edit boxes have a single
    // line.
    case Edit: return {0x81, nullptr, ES_MULTILINE, 0, true};
    // Both bits are needed: the list is drawn by its owner, yet it still stores the strings of its
    // items.
    case List: return {0x83, nullptr, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, true};
    // The low two bits hold the combo box type: 1 is simple, 2 is drop-down and 3 is a drop-down
    // list. Here both must be set, so the user can choose but not type.
    case DropList: return {0x85, nullptr, 0x3, CBS_DROPDOWNLIST, true};
    // UDS_AUTOBUDDY ties the spin control to the window just before it, and UDS_SETBUDDYINT makes
    // it write its number there. Moving a control between the edit box and the spin control would
    // tie it to the wrong window.
    case Spin: return {0, u"msctls_updown32", UDS_AUTOBUDDY | UDS_SETBUDDYINT, UDS_AUTOBUDDY | UDS_SETBUDDYINT, false};
    // A common control, known by name and not by number. Its view type must be the report view,
    // the one with columns.
    case ListView: return {0, u"SysListView32", LVS_TYPEMASK, LVS_REPORT, true};
  }
  // Reached only with a value outside the enum; it gives the function a result on that path too.
  return {};
}

// The sixteen pages in the order of the sheet's tree.
const Page kPages[] = {
    {1048,
     u"Fonts and Colors",
     270,
     185,
     {
         {1359, Check, u"&Enable Enhanced Syntax Coloring", 15, 5, 244, 10},
         {1305, Push, u"", 15, 18, 60, 14},
         {1456, Label, u"Classes, structures and typedefs", 80, 20, 121, 10},
         {1325, Push, u"&Use defaults", 205, 18, 50, 14},
         {1329, Push, u"", 15, 33, 60, 14},
         {1482, Label, u"Variables", 80, 35, 177, 10},
         {1321, Push, u"", 15, 48, 60, 14},
         {1471, Label, u"Preprocessor macros", 80, 50, 180, 10},
         {1317, Push, u"", 15, 63, 60, 14},
         {1468, Label, u"Methods", 80, 65, 181, 10},
         {1568, Rule, u"", 28, 86, 235, 1},
         {1453, Label, u"Apply coloring to ", 5, 82, 58, 8},
         {1355, Check, u"Text E&ditors", 15, 95, 87, 10},
         {1356, Check, u"&Tooltips", 108, 95, 64, 10},
         {1353, Check, u"&Listboxes", 174, 95, 89, 10},
         {1354, Check, u"&Object Browser", 15, 108, 91, 10},
         {1357, Check, u"&Views", 108, 108, 64, 10},
         {1358, Check, u"Dx &Navigation Bar", 174, 108, 88, 10},
         {1569, Rule, u"", 34, 129, 229, 1},
         {1454, Label, u"Text editor font attributes ", 5, 124, 86, 8},
         {1376, Check, u"Local symbols in &bold", 15, 137, 246, 10},
         {1399, Check, u"&Stable symbols in italic", 15, 150, 249, 10},
     }},
    {107,
     u"Listboxes",
     270,
     185,
     {
         {1402, Check, u"Enable Ardentix completion, suggestion and &member listboxes in C#", 15, 5, 245, 10},
         {1513, Check, u"&Display filtering toolbar when hovering", 15, 18, 246, 10},
         {1397, Check, u"&Shrink when possible", 15, 31, 248, 10},
         {1514, Check, u"Allo&w Acronyms and Shorthand", 26, 44, 237, 10},
         {1560, Check, u"&Prefer Acronym matches", 37, 57, 130, 10},
         {0xFFFEFFFF, Label, u"Selections committed with:", 15, 70, 119, 10},
         {1339, Check, u"&Tab", 26, 83, 40, 10},
         {1338, Check, u"&Enter", 26, 96, 40, 10},
         {1337, Check, u"Additional &characters", 75, 83, 139, 10},
         {1582, Check, u"Any character not &valid in a symbol (C/C++ Members)", 75, 96, 185, 10},
         {1407, Check, u"&Get content from default Intellisense", 15, 109, 248, 10},
         {1568, Rule, u"", 29, 140, 233, 1},
         {1570, Label, u"Member listboxes ", 5, 122, 77, 8},
         {1334, Check, u"&Bold non-inherited members", 15, 135, 237, 10},
         {1375, Check, u"&List non-inherited entries first", 15, 148, 237, 10},
     }},
    {1056,
     u"Suggestions",
     270,
     185,
     {
         {1348, Check, u"&Include suggestions in listboxes", 15, 5, 231, 10},
         {1400, Check, u"Include &bits of code from surrounding lines", 26, 18, 193, 10},
         {1594, Check, u"Include &Smart Suggestions", 26, 31, 99, 10},
         {1349, Check, u"&Filter C# completion lists to show only Dx suggestions", 26, 43, 227, 10},
         {1369, Check, u"Include &Dx Snippets in listboxes", 15, 56, 248, 10},
         {1310, Push, u"&Edit Dx Snippets", 15, 70, 72, 14},
     }},
    {1232,
     u"Underlines",
     270,
     185,
     {
         {1405, Check, u"&Underline spelling errors in comments and strings using", 15, 5, 186, 10},
         {1326, Push, u"", 202, 4, 60, 12},
         {1406, Check, u"Underline &mistyped symbols using", 15, 18, 119, 10},
         {1318, Push, u"", 135, 17, 60, 12},
     }},
    {1059,
     u"Corrections",
     270,
     185,
     {
         {1383, Check, u"&Repair case", 15, 5, 248, 10},
         {1362, Check, u"&Format after paste", 15, 18, 260, 10},
         {1340, Check, u"&Convert dot to -> (in C/C++)", 15, 31, 247, 10},
         {1579, Check, u"Convert &dot to -> if operator -> is overloaded", 26, 44, 247, 10},
         {1373, Check, u"&Insert _ after m and shift", 15, 57, 249, 10},
         {1371, Check, u"I&nsert () and closing } ) ] ' \"", 15, 70, 128, 10},
         {1452, Label, u"and put", 33, 83, 25, 8},
         {1413, Edit, u"", 61, 81, 28, 13},
         {1444, Spin, u"", 79, 81, 10, 14},
         {1477, Label, u"spaces between method name and ()", 93, 83, 172, 8},
         {0xFFFEFFFF, Label, u"Closing brace is inserted:", 26, 95, 141, 8},
         {1561, RadioFirst, u"after a &blank line", 35, 107, 69, 10},
         {1562, Radio, u"&on the next line", 107, 107, 66, 10},
         {1563, Radio, u"on &the same line", 176, 107, 68, 10},
         {1580, Check, u"Auto-&extend multi-line comments", 15, 122, 249, 10},
     }},
    {1065,
     u"Refactoring",
     270,
     185,
     {
         {1525, Check, u"&Highlight references using", 15, 5, 94, 10},
         {1523, Push, u"", 114, 4, 60, 12},
         {1565, Label, u"and", 177, 5, 13, 10},
         {1524, Push, u"", 193, 4, 60, 12},
         {1531, Check, u"Automatically highlight &references to symbol under cursor", 15, 18, 248, 10},
         {1533, Check, u"Automatically highlight words matching &comment under cursor", 15, 31, 248, 10},
         {1574, Check, u"&Display project nodes in Find References results", 15, 44, 248, 10},
         {1575, Check, u"Display &project nodes in Rename dialog references lists", 15, 57, 248, 10},
         {1530, Check, u"&Include refactoring suggestions in listboxes", 15, 70, 248, 10},
         {1529, Check, u"&Show icon to open refactoring menu when hovering", 15, 83, 248, 10},
         {1532, Check, u"Auto&matically show icon for suggested refactorings", 15, 96, 248, 10},
     }},
    {2000,
     u"Code Generation",
     309,
     177,
     {
         {1596, Check, u"Maintain &order in header and source files for generated C/C++ implementations", 15, 5, 280,
          10},
         {1599, Label, u"&Place", 27, 18, 18, 8},
         {1597, Edit, u"", 46, 16, 18, 14},
         {1598, Spin, u"", 63, 16, 11, 14},
         {1600, Label, u"lines between generated implementations", 78, 19, 212, 8},
         {1601, Check, u"&Insert space characters when transforming selected lines into line comments", 15, 31, 275,
          10},
         {1587, Check, u"Include default parameter &values in generated C/C++ implementations", 15, 44, 273, 10},
         {1588, Check, u"&Use override keyword for generated C++ methods", 15, 57, 267, 10},
         {1602, Check, u"Insert open &brace on new line during Introduce Variable and Add Braces", 15, 70, 276, 10},
         {0xFFFEFFFF, Label, u"&Add Include style:", 16, 83, 58, 8},
         {1589, DropList, u"", 75, 81, 140, 70},
     }},
    {1060,
     u"Display",
     270,
     195,
     {
         {1365, Check, u"&Highlight matching {} and () using", 15, 5, 119, 10},
         {1301, Push, u"", 138, 4, 60, 12},
         {1366, Check, u"Highlight &mismatching {} and () using", 15, 18, 129, 10},
         {1302, Push, u"", 148, 17, 60, 12},
         {1549, Check, u"Highlight &current line:", 15, 31, 130, 10},
         {1554, RadioFirst, u"&Dotted box", 26, 44, 51, 10},
         {1555, Radio, u"&Solid box", 83, 44, 43, 10},
         {1556, Radio, u"&Foreground and background", 131, 44, 107, 10},
         {1408, Check, u"Display Dx &Navigation Bar:", 15, 57, 242, 10},
         {1436, RadioFirst, u"&Top", 26, 70, 28, 10},
         {1435, Radio, u"&Bottom of source windows", 55, 70, 210, 10},
         {1441, RadioFirst, u"&Occurrence", 26, 83, 53, 10},
         {1440, Radio, u"&Alphabetical sort of methods in dropdown", 79, 83, 168, 10},
         {1343, Check, u"Dis&play indicator after column", 15, 96, 110, 10},
         {1420, Edit, u"", 125, 96, 32, 12},
         {1446, Spin, u"", 152, 96, 11, 12},
         {1467, Label, u"using", 160, 96, 18, 10},
         {1309, Push, u"", 179, 95, 60, 12},
         {1548, Check, u"Enable automatic &Quick Info ToolTips", 15, 109, 250, 10},
         {1363, Check, u"Display comments from source files &when available", 26, 122, 250, 10},
         {1581, Check, u"&Enable context tooltips", 26, 135, 250, 10},
         {1573, Check, u"Highlight find &results", 15, 148, 130, 10},
         {1576, Check, u"&Use quarry icons in listboxes and tooltips to mark Ardentix content", 15, 161, 247, 10},
         {1583, Check, u"Highlight &solution file paths in build output window (C/C++)", 15, 174, 252, 10},
         {1584, Check, u"Format do&xygen comments in Quick Info tooltips", 15, 187, 252, 10},
     }},
    {1061,
     u"General",
     279,
     186,
     {
         {1403, Check, u"&Surround selection on /  *  (  { and #", 15, 5, 250, 10},
         {1350, Check, u"Double &effective rate of key repeat", 15, 18, 248, 10},
         {1346, Check, u"Display &paste menu with", 15, 31, 93, 10},
         {1423, Edit, u"", 109, 30, 28, 12},
         {1447, Spin, u"", 132, 100, 11, 12},
         {1470, Label, u"items", 141, 31, 18, 10},
         {0xFFFEFFFF, Label, u"upon &Ctrl+Left-Click in text editor", 152, 45, 108, 8},
         {1578, Check, u"Execute", 15, 45, 39, 10},
         {1595, DropList, u"", 56, 43, 94, 70},
         {0xFFFEFFFF, Label, u"upon &Alt+Left-Click in text editor", 152, 59, 106, 8},
         {1603, Check, u"Execute", 15, 59, 39, 10},
         {1605, DropList, u"", 56, 57, 94, 70},
         {0xFFFEFFFF, Label, u"upon &Middle-Click in text editor", 152, 73, 113, 8},
         {1604, Check, u"Execute", 15, 73, 39, 10},
         {1606, DropList, u"", 56, 71, 94, 70},
         {1360, Check, u"Enable old context menu upon Shift+&Right-Click in text editor", 15, 88, 247, 10},
         {1361, Check, u"Enable &old context menu upon Right-Click in margin of text editor", 15, 101, 247, 10},
     }},
    {1299,
     u"Debugger",
     301,
     179,
     {
         {1590, Check, u"&Enable debugger integration required by Dx Step Filter for native C/C++", 15, 5, 249, 10},
         {1599, Label, u"debugger and Dx Memory View (restart recommended)", 27, 18, 248, 8},
         {1591, Check, u"&Save Dx Step Filter solution filters to the same directory as the solution file", 15, 31, 255,
          10},
     }},
    {1062,
     u"C/C++ 6.0",
     270,
     185,
     {
         {1332, Check, u"Auto &list members", 18, 16, 236, 10},
         {1331, Check, u"Auto &type info", 18, 29, 236, 10},
         {1336, Check, u"&Code comments", 18, 42, 236, 10},
         {1330, Check, u"Auto &parameter info", 18, 55, 236, 10},
         {1381, Check, u"Print &in color", 18, 81, 112, 10},
         {1341, Check, u"Copy &RTF to the clipboard", 18, 94, 236, 10},
         {1335, Check, u"&Bypass lists after F1", 18, 107, 236, 10},
         {1384, Check, u"&Save unnamed bookmarks", 18, 120, 236, 10},
         {1509, Check, u"&Enable Dx View and Dx Outline", 140, 81, 118, 10},
         {1479, Group, u"Statement completion options", 7, 5, 256, 65},
         {0xFFFEFFFF, Group, u"General", 7, 70, 256, 65},
     }},
    {1055,
     u"C/C++ Directories",
     270,
     185,
     {
         {1484, DropList, u"", 7, 13, 86, 54},
         {1410, DropList, u"", 138, 13, 128, 71},
         {1505, Push, u"", 169, 29, 15, 14},
         {1506, Push, u"", 185, 29, 15, 14},
         {1507, Push, u"", 201, 29, 15, 14},
         {1508, Push, u"", 217, 29, 15, 14},
         {1504, Push, u"", 233, 29, 15, 14},
         {1503, Push, u"", 249, 29, 15, 14},
         {1434, List, u"", 7, 47, 259, 95},
         {1458, Label, u"", 7, 145, 259, 37},
         {1476, Label, u"Show Directories for:", 138, 2, 78, 10},
         {1483, Label, u"Platform:", 7, 2, 43, 10},
         {1461, Label, u"", 9, 147, 256, 8},
         {1460, Label, u"", 9, 156, 256, 24},
         {1517, Rule, u"", 7, 143, 259, 1},
         {1516, Label, u"", 7, 28, 259, 16},
     }},
    {1064,
     u"Projects and Files",
     270,
     185,
     {
         {1528, Check, u"&Parse files without extensions as headers", 15, 5, 148, 10},
         {1526, Label, u"&Extensions to ignore:", 15, 18, 74, 10},
         {1527, Edit, u"", 93, 17, 170, 12},
         {1564, Check, u"&Restrict Goto (alt+g) results to active project", 15, 31, 200, 10},
         {0xFFFEFFFF, Label, u"Upon opening a file, parse all other unparsed files in the same directory:", 15, 44, 249,
          10},
         {1571, Check, u"if &Solution is empty", 26, 57, 249, 10},
         {1572, Check, u"if Solution is &not empty", 26, 70, 249, 10},
         {1585, Check, u"Enumerate project references &thoroughly", 15, 83, 200, 10},
     }},
    {1053,
     u"Performance",
     270,
     185,
     {
         {1409, Check, u"&Watch for externally modified files and reparse when necessary", 15, 5, 250, 10},
         {1379, Check, u"&Parse all files when opening a project", 15, 18, 249, 10},
         {1351, Check, u"E&nable logging", 15, 31, 249, 10},
         {1553, Check, u"&Enable Auto Recovery", 15, 44, 250, 10},
         {1577, Check, u"&Optimize screen updates during Remote Desktop sessions", 15, 57, 250, 10},
         {1374, Check, u"&Keep symbols in memory for fast response after Alt+Tab", 15, 71, 247, 10},
         {1521, Push, u"E&xport", 15, 84, 50, 14},
         {1522, Label, u"Settings", 68, 84, 194, 14},
         {1322, Push, u"&Rebuild", 15, 100, 50, 14},
         {1472, Label, u"Symbol databases", 68, 100, 193, 14},
         {1306, Push, u"&Clear", 15, 116, 50, 14},
         {1457, Label, u"History, cache and temporary files", 68, 116, 195, 14},
     }},
    {1295,
     u"Startup",
     270,
     185,
     {
         {1518, Check, u"&Show tip of the day", 15, 5, 250, 10},
         {1550, Check, u"Automatically check for &new version", 15, 18, 249, 10},
         {1551, Check, u"Also check for new &beta version", 25, 31, 239, 10},
         {1552, Push, u"&Check Now", 15, 46, 50, 14},
     }},
    {1044,
     u"About",
     270,
     185,
     {
         {1485, ListView, u"List1", 3, 2, 261, 154},
         {1502, Push, u"&Home ...     ", 3, 159, 60, 25},
         {1503, Push, u"&Docs ...     ", 70, 159, 60, 25},
         {1501, Push, u"&Forums ...   ", 137, 159, 60, 25},
         {1234, Push, u"&Credits ...  ", 204, 159, 60, 25},
     }},
};

// An ordinal title becomes a text that no expected caption has, so it fails the comparison and
// shows in the message what was found.
std::u16string title_of(const plat::user::dlg::NameOrOrdinal& t) { return t.is_ordinal ? u"#ordinal" : t.name; }

// Converts ASCII letters only, which is enough for the class names used here, and works on its own
// copy of the string. It is there because window class names are compared without regard to case.
std::u16string upper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

// Fills *t with the parsed dialog. The result is false if the resource is not found, cannot be
// loaded, or is refused by the parser, and *t should be used only after true.
bool read_template(WORD id, plat::user::dlg::Template* t) {
  // A null module means the running program, so the dialogs must be linked into this test.
  HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_DIALOG);
  if (!res) return false;
  // The handle needs no release: the data belongs to the module and stays valid while the module
  // is loaded.
  HGLOBAL data = LoadResource(nullptr, res);
  // The test of data comes first, so a failed load ends here and nothing is locked or parsed.
  return data && plat::user::dlg::parse_template(LockResource(data), SizeofResource(nullptr, res), t);
}

TEST(PageTemplates, EveryPageHasItsControlsInTemplateOrder) {
  for (const Page& page : kPages) {
    // Adds the page's id to each failure reported in this round of the loop, as the checks below
    // do not name the page themselves.
    SCOPED_TRACE("template " + std::to_string(page.id));
    // A new object for each page, so nothing of the page before can remain in it.
    plat::user::dlg::Template t;
    // Ends the test at the first page that cannot be read, since the checks below would have
    // nothing to compare.
    ASSERT_TRUE(read_template(page.id, &t));
    EXPECT_TRUE(t.ex);
    EXPECT_EQ(t.title, page.caption);
    EXPECT_EQ(t.cx, page.cx);
    EXPECT_EQ(t.cy, page.cy);
    // The page must be a child window with a font of its own. WS_POPUP is in the mask but not in
    // the expected value, so a page that had it would fail.
    EXPECT_EQ(t.style & (WS_CHILD | WS_POPUP | DS_SETFONT), static_cast<DWORD>(WS_CHILD | DS_SETFONT));
    // The font decides how large a dialog unit is on the screen, so the rectangles below keep
    // their meaning only with this size and face.
    EXPECT_EQ(t.point, 8);
    EXPECT_EQ(t.face, u"MS Shell Dlg");
    // Has to stop the test when the numbers differ, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(t.items.size(), page.items.size());
    for (size_t i = 0; i < page.items.size(); ++i) {
      const Item& want = page.items[i];
      const plat::user::dlg::TemplateItem& got = t.items[i];
      // Gives the index as well as the id, since controls without an id of their own share one
      // value.
      SCOPED_TRACE("item " + std::to_string(i) + ", id " + std::to_string(want.id));
      EXPECT_EQ(got.id, want.id);
      // Comparing the four numbers as one list shows the whole rectangle in a single failure. The
      // outer parentheses keep the macro from taking the commas in the braces as separators
      // between its arguments.
      EXPECT_EQ((std::vector<short>{got.x, got.y, got.cx, got.cy}),
                (std::vector<short>{want.x, want.y, want.cx, want.cy}));
      // Compares the full text, including the & and any trailing blanks.
      EXPECT_EQ(title_of(got.title), want.caption);
      const Shape s = shape_of(want.kind);
      // A class name in the shape means a common control; otherwise the template must give the
      // number of a predefined class.
      if (s.cls) {
        // Both sides are converted, so a script may write the class name in upper or lower case.
        EXPECT_EQ(upper(got.cls.name), upper(s.cls));
      } else {
        EXPECT_EQ(got.cls.ordinal, s.atom);
      }
      // For a check box with the style 0x50010003, the mask 0xF leaves 3, which is
      // BS_AUTOCHECKBOX.
      EXPECT_EQ(got.style & s.type_mask, s.type);
      // The comparison with 0 turns the masked bit into a bool, so that it can be compared with
      // the expected flag.
      EXPECT_EQ((got.style & WS_TABSTOP) != 0, s.tab_stop);
      EXPECT_TRUE(got.style & WS_VISIBLE);
      // A radio group starts at its first button, and the control after the group starts anew.
      if (want.kind == RadioFirst) { EXPECT_TRUE(got.style & WS_GROUP); }
      // WS_GROUP on a later button would split the group in two, and choosing a button in one half
      // would no longer clear the other.
      if (want.kind == Radio) { EXPECT_FALSE(got.style & WS_GROUP); }
      // On "Display", the check box 1408 comes after the last of three radio buttons and must
      // therefore start a new group. Another Radio still belongs to the group, and a RadioFirst
      // has already been checked above, so both are left out.
      if (i > 0 && (page.items[i - 1].kind == Radio) && want.kind != Radio && want.kind != RadioFirst) {
        EXPECT_TRUE(got.style & WS_GROUP);
      }
    }
  }
}

// Every control of a page has an id of its own there, but for those without one.
TEST(PageTemplates, ControlIdsAreUniqueWithinAPage) {
  // Each page is checked by itself, because different pages may use the same id: 1568 is a line on
  // both "Fonts and Colors" and "Listboxes".
  for (const Page& page : kPages) {
    plat::user::dlg::Template t;
    // A template that could not be read would have no controls to compare, so the test stops and
    // names the page.
    ASSERT_TRUE(read_template(page.id, &t)) << page.id;
    // Compares each pair once by starting j behind i; the four controls of "Underlines" make six
    // pairs. Looking up a control by id finds just one window, so of two controls with the same id
    // one could not be reached.
    for (size_t i = 0; i < t.items.size(); ++i)
      for (size_t j = i + 1; j < t.items.size(); ++j)
        if (t.items[i].id != IDC_UNNAMED) { EXPECT_NE(t.items[i].id, t.items[j].id) << page.id; }
  }
}

// Strings whose scripts had to escape quotes and backslashes, and the two fixed ones.
TEST(PageStrings, EscapedTextsLoadAsWritten) {
  // A string id and the full text expected for it. Markup such as <br> is part of the stored text
  // and is compared like the rest.
  struct Case {
    UINT id;
    const char16_t* text;
  } cases[] = {
      {IDS_LIST_NON_INHERITED_FIRST,
       u"List non-inherited entries before other entries.  Recommend<br>checking the \"Bold\" and \"Shrink\" "
       u"options if this option is checked."},
      {IDS_LOGGING_ENABLED,
       u"Start logging to debug a problem in Ardentix.  Check only on<br>advice from technical support.  Option "
       u"does not persist across sessions.<br>Unless otherwise notified, log is written to C:\\dx.log."},
      {IDS_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS,
       u"Automatically highlight text matching the current word of a comment or <br>string as the position of the "
       u"insertion point changes.  <br><br>Highlights for the previous symbol are retained when in whitespace.  "
       u"<br><br>The highlight color is the same as that used by the Find References <br>command when 'Highlight "
       u"references using...' is enabled (see the <br>previous option).<br><br>"},
      {IDS_CAPTION_LISTBOXES_ENABLED, u"Enable Ardentix completion, suggestion and &member listboxes"},
      {AFX_IDS_APP_TITLE, u"Zentrel"},
  };
  for (const Case& c : cases) {
    const WCHAR* text = nullptr;
    // A buffer size of 0 asks for a pointer to the stored text and its length, so no buffer has to
    // be large enough for these long strings.
    int n = LoadStringW(nullptr, c.id, reinterpret_cast<LPWSTR>(&text), 0);
    // A missing string gives 0 and stops the test before its text is used.
    ASSERT_GT(n, 0) << c.id;
    // The stored text is not terminated, so the string is built from the pointer and the length. A
    // backslash or quote left over from the script's escaping would show up as a difference.
    EXPECT_EQ(std::u16string(text, static_cast<size_t>(n)), c.text) << c.id;
  }
  // The style sheet is checked at one place only, not compared as a whole.
  const WCHAR* sheet = nullptr;
  int n = LoadStringW(nullptr, IDS_TIP_STYLE_SHEET, reinterpret_cast<LPWSTR>(&sheet), 0);
  ASSERT_GT(n, 0);
  // The text must begin at offset 23, so both its wording and the length of what stands before it
  // are fixed. The \r\n shows that the line break was stored as two characters. If the text is
  // absent, find() returns npos, which is not 23 either.
  EXPECT_EQ(std::u16string(sheet, static_cast<size_t>(n)).find(u"font-family: Tahoma; color: black}\r\n"), 23u);
}

}  // namespace
