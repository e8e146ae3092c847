// Creating dialogs from templates: dialog units, the font, classes, titles, ids, creation data.
#include "dialog_fixture.h"

#include <cstring>

using namespace dlgtest;
using plat::user::upper;

namespace {

RECT child_rect(HWND dlg, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dlg, id), &r);
  // Treats the RECT as two points and moves both from screen to client coordinates, the ones that
  // item positions in a template refer to.
  MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

std::string str(const RECT& r) {
  return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "}";
}

using DialogTemplates = DialogTest;

TEST_F(DialogTemplates, DialogUnitsComeFromTheDialogFontsAverageCharacter) {
  HWND dlg = open(IDD_UNITS, recording_proc);
  ASSERT_NE(dlg, nullptr);

  // The base units measured here independently: the alphabet's average width, rounded, and
  // the cell height of "MS Shell Dlg" at 8 points.
  HFONT f = CreateFontW(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"MS Shell Dlg");
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, f);
  SIZE sz;
  GetTextExtentPoint32W(dc, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &sz);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  // The old font goes back first, since a font still selected into a DC must not be deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(f);
  // sz.cx covers 52 letters, so dividing by 26 gives twice the average width, and adding 1 before
  // halving rounds it. Both 11 and 12 come out as 6.
  int bx = (sz.cx / 26 + 1) / 2, by = tm.tmHeight;

  // Horizontal units are quarters of the base width and vertical ones eighths of the base height,
  // so 4 by 8 units map to exactly one base unit each way.
  RECT base{0, 0, 4, 8};
  ASSERT_TRUE(MapDialogRect(dlg, &base));
  EXPECT_EQ(base.right, bx);
  EXPECT_EQ(base.bottom, by);
  EXPECT_EQ(bx, 6) << "the fixed font files give these metrics on every machine";
  EXPECT_EQ(by, 13);
  // As on Windows at 96 DPI: the classic 50 x 14 push button and a 270 x 185 property page.
  RECT button{0, 0, 50, 14}, page{0, 0, 270, 185};
  // At 6 x 13 the button is 50 * 6 / 4 = 75 wide and 14 * 13 / 8 = 22.75, so 23, high. The page is
  // 405 wide and 300.625, so 301, high.
  ASSERT_TRUE(MapDialogRect(dlg, &button));
  ASSERT_TRUE(MapDialogRect(dlg, &page));
  EXPECT_TRUE(same(button, RECT{0, 0, 75, 23})) << str(button);
  EXPECT_TRUE(same(page, RECT{0, 0, 405, 301})) << str(page);

  // Items at 6 x 13 base units: x * 6 / 4 and y * 13 / 8, each rounded half away from zero.
  struct Case {
    int id;
    RECT px;
  };
  // Position and size are rounded separately. Item 1 has x = 5 * 6 / 4 = 7.5, so 8, and width 47 *
  // 6 / 4 = 70.5, so 71, which puts its right edge at 79. Converting the edge itself, 52 units,
  // would give 78.
  const Case cases[] = {
      {1, {8, 10, 8 + 71, 10 + 15}},  // 5, 6, 47, 9
      {2, {20, 44, 20 + 75, 44 + 23}},  // 13, 27, 50, 14
      {3, {152, 93, 152 + 197, 93 + 21}},  // 101, 57, 131, 13
      {4, {5, 197, 5 + 2, 197 + 2}},  // 3, 121, 1, 1
      {IDC_BIG, {359, 210, 359 + 350, 210 + 154}},  // 239, 129, 233, 95
  };
  for (const Case& c : cases) {
    RECT got = child_rect(dlg, c.id);
    EXPECT_TRUE(same(got, c.px)) << "item " << c.id << " at " << str(got) << ", expected " << str(c.px);
  }

  RECT client;
  GetClientRect(dlg, &client);
  // 240 * 6 / 4 = 360, and below it 130 * 13 / 8 = 211.25, which rounds to 211. The template gives
  // the size of the client area, without caption and frame.
  EXPECT_EQ(client.right, 360);  // 240 units
  EXPECT_EQ(client.bottom, 211);  // 130 units
  // The template's position is the client area's, on the screen for a dialog without owner.
  POINT origin{0, 0};
  ClientToScreen(dlg, &origin);
  EXPECT_EQ(origin.x, 15);
  EXPECT_EQ(origin.y, 33);
  EXPECT_TRUE(GetWindowLongW(dlg, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  char16_t title[16];
  GetWindowTextW(dlg, title, 16);
  EXPECT_EQ(std::u16string(title), u"Units");
}

TEST_F(DialogTemplates, EveryControlGetsTheDialogFont) {
  HWND dlg = open(IDD_KEYS, recording_proc);
  auto font = reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW lf;
  ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"MS Shell Dlg");
  // Negative because it is a character height rather than a cell height: 8 points at 96 DPI are 8
  // * 96 / 72 = 10.67 pixels, rounded to 11.
  EXPECT_EQ(lf.lfHeight, -11);
  int n = 0;
  WNDCLASSEXW edit{};
  edit.cbSize = sizeof edit;
  GetClassInfoExW(nullptr, u"Edit", &edit);
  // The count goes up in the loop header, so a control skipped by continue is still counted
  // towards the 11.
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT), ++n) {
    if (edit.lpfnWndProc == standin::edit && GetDlgCtrlID(c) == IDC_NAME) continue;  // the stand-in keeps no font
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(c, WM_GETFONT, 0, 0)), font) << "control " << GetDlgCtrlID(c);
  }
  EXPECT_EQ(n, 11);
}

TEST_F(DialogTemplates, AControlOfAMissingClassFailsTheDialog) {
  // IDD_CUSTOM's classes are registered only by the fixture below.
  EXPECT_EQ(CreateDialogParamW(self(), MAKEINTRESOURCEW(IDD_CUSTOM), nullptr, recording_proc, 0), nullptr);
  // A template id that is not among the resources must also give a null handle.
  EXPECT_EQ(CreateDialogParamW(self(), MAKEINTRESOURCEW(9999), nullptr, recording_proc, 0), nullptr);
}

// What creation hands to a control: the CREATESTRUCT's name, parameters, styles, and the id.
struct Seen {
  std::vector<char16_t> name;
  std::vector<uint8_t> data;
  DWORD style = 0, exstyle = 0;
  bool setfont = false;
};
// Shared by recorder_proc, which appends, and the tests, which read. SetUp empties it, so index 0
// is the first TestRecorder control created in the current test.
std::vector<Seen>& seen() {
  static std::vector<Seen> s;
  return s;
}

LRESULT CALLBACK recorder_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_CREATE) {
    // Everything is copied here because the CREATESTRUCT and what it points to are only good while
    // WM_CREATE is being handled.
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    Seen s;
    // Ordinary text is copied up to its terminator, which is left out. A 0xFFFF marks an ordinal
    // title: the element after it is the id, taken as it is, and the loop stops there because no
    // further text follows. A null name leaves the vector empty.
    for (const char16_t* p = cs->lpszName; p && *p; ++p) {
      s.name.push_back(*p);
      if (*p == 0xFFFF) {
        s.name.push_back(p[1]);
        break;
      }
    }
    if (auto* d = static_cast<const uint8_t*>(cs->lpCreateParams)) {
      // The data starts with its own size as a WORD, read with memcpy so that d needs no
      // alignment. In the old layout the size counts that word too, so a size of 6 copies the word
      // and the four bytes after it.
      WORD n;
      std::memcpy(&n, d, 2);
      s.data.assign(d, d + n);
    }
    s.style = static_cast<DWORD>(cs->style);
    s.exstyle = cs->dwExStyle;
    seen().push_back(s);
  }
  // Marks the newest entry whichever window the message is for, which holds as long as a control
  // gets its font before the next recorder is created. The check for an empty list covers a
  // message that arrives before any WM_CREATE.
  if (m == WM_SETFONT && !seen().empty()) seen().back().setfont = true;
  return DefWindowProcW(h, m, wp, lp);
}

LRESULT CALLBACK custom_dialog_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefDlgProcW(h, m, wp, lp); }

class CustomClasses : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    seen().clear();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = self();
    wc.lpfnWndProc = recorder_proc;
    wc.lpszClassName = u"TestRecorder";
    RegisterClassExW(&wc);
    wc.lpfnWndProc = custom_dialog_proc;
    // A window class built on DefDlgProcW must reserve these extra bytes, where the dialog manager
    // keeps its state. It is set after TestRecorder is registered, so the control class does not
    // get them.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = u"TestDialogClass";
    RegisterClassExW(&wc);
  }
  void TearDown() override {
    // A class cannot be unregistered while one of its windows exists, so the base TearDown has its
    // turn first.
    DialogTest::TearDown();
    UnregisterClassW(u"TestRecorder", self());
    UnregisterClassW(u"TestDialogClass", self());
  }
};

TEST_F(CustomClasses, ClassesTitlesAndOrdinalsReachTheWindows) {
  HWND dlg = keep(CreateDialogParamW(self(), MAKEINTRESOURCEW(IDD_CUSTOM), nullptr, recording_proc, 0));
  ASSERT_NE(dlg, nullptr);
  char16_t cls[32];
  GetClassNameW(dlg, cls, 32);
  EXPECT_EQ(std::u16string(cls), u"TestDialogClass");
  ASSERT_EQ(seen().size(), 2u);
  EXPECT_EQ(seen()[0].name, (std::vector<char16_t>{u't', u'e', u'x', u't'}));
  EXPECT_EQ(seen()[1].name, (std::vector<char16_t>{0xFFFF, 77})) << "an ordinal title arrives as 0xFFFF and its id";
  EXPECT_TRUE(seen()[0].exstyle & WS_EX_NOPARENTNOTIFY);
  EXPECT_EQ(seen()[0].style, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
  EXPECT_FALSE(seen()[0].setfont) << "no WM_SETFONT without DS_SETFONT";
  // This template sets no font, so 4 by 8 units must map to the system font's base units.
  // GetDialogBaseUnits packs the width in the low word and the height in the high word, as
  // MAKELONG does here.
  RECT base{0, 0, 4, 8};
  MapDialogRect(dlg, &base);
  EXPECT_EQ(MAKELONG(base.right, base.bottom), GetDialogBaseUnits()) << "the system font's units";
  // DS_CENTER: in the middle of the 1280 x 1024 work area.
  RECT r;
  GetWindowRect(dlg, &r);
  EXPECT_NEAR((r.left + r.right) / 2, 640, 1);
  EXPECT_NEAR((r.top + r.bottom) / 2, 512, 1);
}

// A template in memory, in the old layout, with a font, an ordinal class and creation data.
struct OldTemplate {
  // The template as a run of 16-bit words, appended strictly in the order the layout prescribes;
  // nothing checks that order here.
  std::vector<WORD> w;
  void dword(DWORD v) {
    // The low word goes first, as a little-endian DWORD lies in memory.
    w.push_back(LOWORD(v));
    w.push_back(HIWORD(v));
  }
  void text(const char16_t* s) {
    for (; *s; ++s) w.push_back(*s);
    w.push_back(0);
  }
  // An even number of words is a multiple of four bytes. Every item must start on such a boundary,
  // so this is called before each one; otherwise the reader would take its fields from the wrong
  // offset.
  void align() {
    if (w.size() % 2) w.push_back(0);
  }
};

TEST_F(CustomClasses, OldLayoutWithCreationData) {
  OldTemplate t;
  // The old layout opens directly with the style. DS_SETFONT announces the point size and face
  // name after the title; without the flag those words would be read as the first item.
  t.dword(WS_POPUP | DS_SETFONT);
  t.dword(0);
  // Must match the number of items appended below.
  t.w.push_back(2);  // items
  for (WORD v : {0, 0, 100, 40}) t.w.push_back(v);
  t.w.push_back(0);  // menu
  t.w.push_back(0);  // class
  t.text(u"Old");
  t.w.push_back(8);
  t.text(u"MS Shell Dlg");
  t.align();
  t.dword(WS_VISIBLE);
  t.dword(0);
  for (WORD v : {4, 8, 20, 16}) t.w.push_back(v);
  t.w.push_back(41);  // id
  t.text(u"TestRecorder");
  t.text(u"first");
  t.w.push_back(6);  // creation data: its size word and four bytes
  t.w.push_back(0x1234);
  t.w.push_back(0x5678);
  t.align();
  t.dword(0);
  t.dword(0);
  for (WORD v : {0, 0, 1, 1}) t.w.push_back(v);
  t.w.push_back(42);
  // 0xFFFF in place of a class name says that the next word is a predefined class's number.
  t.w.push_back(0xFFFF);
  t.w.push_back(0x0082);  // the predefined static class
  t.text(u"second");
  // A size word of 0 means no creation data, but the word itself has to be there.
  t.w.push_back(0);
  HWND dlg = keep(
      CreateDialogIndirectParamW(self(), reinterpret_cast<LPCDLGTEMPLATEW>(t.w.data()), nullptr, recording_proc, 0));
  ASSERT_NE(dlg, nullptr);
  // Only the first item is a TestRecorder; the static control never reaches recorder_proc.
  ASSERT_EQ(seen().size(), 1u);
  // The words 0x1234 and 0x5678 appear with their low bytes first, after the size word 6, 0.
  EXPECT_EQ(seen()[0].data, (std::vector<uint8_t>{6, 0, 0x34, 0x12, 0x78, 0x56}));
  EXPECT_TRUE(seen()[0].setfont);
  EXPECT_EQ(GetDlgItem(dlg, 41), GetWindow(dlg, GW_CHILD));
  char16_t cls[16];
  GetClassNameW(GetDlgItem(dlg, 42), cls, 16);
  EXPECT_EQ(upper(std::u16string(cls)), u"STATIC");
  RECT r = child_rect(dlg, 41);
  // In 6 x 13 base units, 4 and 8 become 6 and 13, and the size 20 by 16 becomes 30 by 26.
  EXPECT_TRUE(same(r, RECT{6, 13, 6 + 30, 13 + 26})) << str(r);
}

TEST(DialogTemplateReader, TruncatedTemplatesAreRefused) {
  HRSRC res = FindResourceW(self(), MAKEINTRESOURCEW(IDD_KEYS), reinterpret_cast<LPCWSTR>(RT_DIALOG));
  ASSERT_NE(res, nullptr);
  auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(self(), res)));
  size_t size = SizeofResource(self(), res);
  plat::user::dlg::Template t;
  std::vector<uint8_t> whole(data, data + size);
  // The complete template has to parse first, so that the refusals in the loop below can only come
  // from the missing bytes.
  ASSERT_TRUE(plat::user::dlg::parse_template(whole.data(), size, &t));
  EXPECT_EQ(t.items.size(), 11u);
  EXPECT_EQ(t.items[9].id, static_cast<DWORD>(IDOK));
  // Every shorter prefix runs out somewhere; none is read past its end.
  for (size_t n = 0; n < size; ++n) {
    // Each prefix gets a vector of exactly n bytes, so reading beyond it would leave the
    // allocation instead of quietly finding the rest of the resource. The loop includes n = 0, an
    // empty template.
    std::vector<uint8_t> copy(data, data + n);
    EXPECT_FALSE(plat::user::dlg::parse_template(copy.data(), n, &t)) << "prefix of " << n << " bytes";
  }
}

// Templates written by the one writer read back field by field in either layout, and measure
// exactly what was written, creation data included.
TEST(DialogTemplateReader, WrittenTemplatesReadBackWithTheirLength) {
  using plat::user::dlg::NameOrOrdinal;
  using plat::user::dlg::Template;
  using plat::user::dlg::TemplateItem;
  // Creation data as templates hold it: the extended layout counts the bytes after the size
  // word, the old one counts the word too.
  alignas(4) const uint8_t ex_data[] = {4, 0, 1, 2, 3, 4};
  alignas(4) const uint8_t old_data[] = {6, 0, 1, 2, 3, 4};
  for (bool ex : {true, false}) {
    Template t;
    t.ex = ex;
    // The old layout has no field for help ids, weight, italic or character set, and its item ids
    // are 16 bits wide. Those values are therefore 0 or small when ex is false, or they could not
    // read back equal.
    t.help = ex ? 9 : 0;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.exstyle = WS_EX_CONTROLPARENT;
    // A negative position checks that coordinates are read back as signed 16-bit values.
    t.x = -3;
    t.y = 4;
    t.cx = 200;
    t.cy = 100;
    t.menu = NameOrOrdinal{true, 7, {}};
    t.cls = NameOrOrdinal{false, 0, u"MyClass"};
    t.title = u"Caption";
    t.point = 9;
    t.weight = ex ? 700 : 0;
    t.italic = ex ? 1 : 0;
    t.charset = ex ? 1 : 0;
    t.face = u"Face";
    TemplateItem a;
    a.help = ex ? 5 : 0;
    a.style = WS_CHILD | WS_TABSTOP;
    a.x = 1;
    a.y = 2;
    a.cx = 30;
    a.cy = 40;
    // 0x12345 does not fit in 16 bits, so a writer or reader that cut extended ids to a WORD would
    // be noticed.
    a.id = ex ? 0x12345 : 0x1234;
    a.cls = NameOrOrdinal{true, 0x80, {}};
    a.title = NameOrOrdinal{false, 0, u"odd"};
    a.data = ex ? ex_data : old_data;
    TemplateItem b;
    b.cls = NameOrOrdinal{false, 0, u"Custom"};
    b.title = NameOrOrdinal{true, 3, {}};
    b.data = ex ? ex_data : old_data;  // the last bytes of the template
    t.items = {a, b};

    std::vector<uint8_t> bytes = plat::user::dlg::write_template(t);
    EXPECT_EQ(plat::user::dlg::template_length(bytes.data(), bytes.size()), bytes.size()) << ex;
    // One byte less cuts into the creation data of the last item, and 0 is how the function
    // reports a template that is not complete.
    EXPECT_EQ(plat::user::dlg::template_length(bytes.data(), bytes.size() - 1), 0u) << ex;
    Template r;
    ASSERT_TRUE(plat::user::dlg::parse_template(bytes.data(), bytes.size(), &r)) << ex;
    EXPECT_EQ(r.ex, ex);
    EXPECT_EQ(r.help, t.help);
    EXPECT_EQ(r.style, t.style);
    EXPECT_EQ(r.exstyle, t.exstyle);
    EXPECT_EQ((std::vector<short>{r.x, r.y, r.cx, r.cy}), (std::vector<short>{-3, 4, 200, 100}));
    EXPECT_TRUE(r.menu.is_ordinal && r.menu.ordinal == 7);
    EXPECT_EQ(r.cls.name, u"MyClass");
    EXPECT_EQ(r.title, u"Caption");
    EXPECT_EQ(r.point, 9);
    EXPECT_EQ(r.weight, t.weight);
    EXPECT_EQ(r.italic, t.italic);
    EXPECT_EQ(r.face, u"Face");
    ASSERT_EQ(r.items.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
      const TemplateItem &w = t.items[i], &got = r.items[i];
      EXPECT_EQ(got.help, w.help) << i;
      EXPECT_EQ(got.style, w.style) << i;
      EXPECT_EQ(got.id, w.id) << i;
      EXPECT_EQ((std::vector<short>{got.x, got.y, got.cx, got.cy}), (std::vector<short>{w.x, w.y, w.cx, w.cy})) << i;
      EXPECT_EQ(got.cls.is_ordinal, w.cls.is_ordinal) << i;
      EXPECT_EQ(got.cls.ordinal, w.cls.ordinal) << i;
      EXPECT_EQ(got.cls.name, w.cls.name) << i;
      ASSERT_NE(got.data, nullptr) << i;
      // Six bytes in both layouts: the size word and four bytes of data. The size word itself
      // differs, 4 in the extended layout and 6 in the old one, and is compared along with the
      // rest.
      EXPECT_EQ(std::vector<uint8_t>(static_cast<const uint8_t*>(got.data), static_cast<const uint8_t*>(got.data) + 6),
                std::vector<uint8_t>(ex ? ex_data : old_data, (ex ? ex_data : old_data) + 6))
          << i;
    }
    // window_text gives the title in the form a window receives it, ending in 0: the characters
    // themselves, or 0xFFFF and the number for an ordinal.
    EXPECT_EQ(r.items[0].window_text(), (std::vector<char16_t>{u'o', u'd', u'd', 0}));
    EXPECT_EQ(r.items[1].window_text(), (std::vector<char16_t>{0xFFFF, 3, 0}));
  }
}

TEST(DialogTemplateReader, StyleIsChangedWhereEitherLayoutKeepsIt) {
  for (bool ex : {true, false}) {
    plat::user::dlg::Template t;
    t.ex = ex;
    t.style = WS_POPUP | WS_CAPTION;
    t.exstyle = WS_EX_TOPMOST;
    t.title = u"x";
    std::vector<uint8_t> bytes = plat::user::dlg::write_template(t);
    // The second argument lists the bits to clear and the third the bits to set, so the style ends
    // up as WS_CHILD | DS_CONTROL alone. The extended style and title are checked afterwards to
    // show that the neighbouring fields were left as they were.
    ASSERT_TRUE(plat::user::dlg::change_template_style(&bytes, WS_POPUP | WS_CAPTION, WS_CHILD | DS_CONTROL));
    plat::user::dlg::Template r;
    ASSERT_TRUE(plat::user::dlg::parse_template(bytes.data(), bytes.size(), &r)) << ex;
    EXPECT_EQ(r.style, static_cast<DWORD>(WS_CHILD | DS_CONTROL)) << ex;
    EXPECT_EQ(r.exstyle, static_cast<DWORD>(WS_EX_TOPMOST)) << ex;
    EXPECT_EQ(r.title, u"x") << ex;
  }
  // Six bytes end well before a full header in either layout, so the call must refuse rather than
  // write beyond the vector.
  std::vector<uint8_t> tiny{1, 0, 0xFF, 0xFF, 0, 0};
  EXPECT_FALSE(plat::user::dlg::change_template_style(&tiny, 0, WS_CHILD));
}

}  // namespace
