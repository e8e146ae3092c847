/*
 * Runs a dialog of custom controls through a list of steps, feeding it mouse and key events and
 * recording the commands it receives. Each step runs on an idle turn, and events it presents are
 * handled by the dialog's loop afterwards, so their effects are checked in a later step. The pixel
 * helpers use red-first words, so an expected COLORREF goes through Word before it is compared
 * with ScreenPixel.
 */
#include "controls_fixture.h"

namespace ctltest {

void CHostDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Attaches whichever list the test has put in the pointer, so a replacement must be in place
  // before the dialog runs.
  DDX_Control(pDX, IDC_CT_LIST, *list);
  DDX_Control(pDX, IDC_CT_BUTTON, button);
  DDX_Control(pDX, IDC_CT_CHECKBUTTON, check);
  DDX_Control(pDX, IDC_CT_FRAME, frame);
  DDX_Control(pDX, IDC_CT_TITLE, title);
  DDX_Control(pDX, IDC_CT_TEXT, text);
}

BOOL CHostDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const char16_t* s : {u"alpha", u"beta", u"gamma"}) list->AddWideString(s);
  // Editable, as the options make the list of the platform that may be edited.
  list->m_bEnabledLook = TRUE;
  // Runs last, so a test's own setup finds the controls attached and the list filled.
  if (init) init(*this);
  return TRUE;
}

BOOL CHostDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Control notifications carry the control's window in lParam; menu and accelerator commands have
  // zero there and are not recorded.
  if (lParam != 0) commands.push_back({LOWORD(wParam), HIWORD(wParam)});
  return CDialog::OnCommand(wParam, lParam);
}

int CHostDlg::Commands(int id, int code) const {
  int n = 0;
  for (const auto& c : commands)
    if (c.first == id && c.second == code) ++n;
  return n;
}

void Present(plat::InputKind kind, POINT at, UINT vk, plat::MouseButton button) {
  plat::InputEvent e{};
  e.kind = kind;
  e.button = button;
  e.x = at.x;
  e.y = at.y;
  e.vk = vk;
  e.scan = ::MapVirtualKeyA(vk, 0);
  plat::testing::present(e);
}

void MoveTo(POINT at) { Present(plat::InputKind::MouseMove, at); }

void ClickAt(POINT at) {
  MoveTo(at);
  Present(plat::InputKind::MouseDown, at);
  Present(plat::InputKind::MouseUp, at);
}

void DoubleClickAt(POINT at) {
  ClickAt(at);
  // No time passes and the pointer stays put between the presses, so the second completes a double
  // click.
  Present(plat::InputKind::MouseDown, at);
  Present(plat::InputKind::MouseUp, at);
}

void Press(UINT vk, UINT modifier) {
  if (modifier) Present(plat::InputKind::KeyDown, {}, modifier);
  Present(plat::InputKind::KeyDown, {}, vk);
  Present(plat::InputKind::KeyUp, {}, vk);
  if (modifier) Present(plat::InputKind::KeyUp, {}, modifier);
}

void Type(const char* text) {
  for (; *text; ++text) {
    const char c = *text;
    UINT vk = static_cast<UINT>(c);
    // Letter keys have the codes of the capitals, so 'a' becomes 0x41; digits and space already
    // match their keys. Punctuation needs mapping: '.' is 0x2E, which as a key code is Delete.
    if (c >= 'a' && c <= 'z') vk = static_cast<UINT>(c - 'a' + 'A');
    if (c == '.') vk = VK_OEM_PERIOD;
    if (c == '/') vk = VK_OEM_2;
    if (c == '-') vk = VK_OEM_MINUS;
    if (c == ';') vk = VK_OEM_1;
    Present(plat::InputKind::KeyDown, {}, vk);
    plat::InputEvent t{};
    t.kind = plat::InputKind::Text;
    t.text[0] = static_cast<WCHAR>(c);
    plat::testing::present(t);
    Present(plat::InputKind::KeyUp, {}, vk);
  }
}

POINT ScreenPoint(HWND hWnd, int x, int y) {
  POINT p{x, y};
  ::ClientToScreen(hWnd, &p);
  return p;
}

POINT Centre(HWND hWnd) {
  RECT r;
  ::GetClientRect(hWnd, &r);
  // A client rectangle starts at 0, 0, so half its right and bottom edges is the centre.
  return ScreenPoint(hWnd, r.right / 2, r.bottom / 2);
}

uint32_t ScreenPixel(POINT at) {
  plat::screen_update();
  return plat::screen_pixel(at.x, at.y) & 0xFFFFFF;
}

// Swaps red and blue: 0x00563412 becomes 0x123456.
uint32_t Word(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

void ControlsTest::SetUp() {
  plat::screen_set_dpi(96);
  app = std::make_unique<CWinApp>("Zentrel");
  // The dialog template is loaded through this handle, so it is filled in when the application
  // object left it empty.
  if (AfxGetResourceHandle() == nullptr) AfxSetResourceHandle(::GetModuleHandle(nullptr));
}

void ControlsTest::TearDown() {
  plat::testing::set_idle_callback({});
  MoveTo({1270, 1010});
  plat::testing::pump();
  app.reset();
}

void ControlsTest::Run(CHostDlg& dlg, std::vector<std::function<void()>> steps) {
  size_t next = 0;
  plat::testing::set_idle_callback([&] {
    if (dlg.m_hWnd == nullptr) return;
    if (next < steps.size()) {
      // Counted before it runs, so a step that closes the dialog still counts as done in the final
      // check.
      steps[next++]();
      // A step that only looked still lets the loop come round to the next one.
      if (dlg.m_hWnd != nullptr) dlg.PostMessage(WM_NULL);
    } else {
      dlg.EndDialog(IDCANCEL);
    }
  });
  dlg.DoModal();
  plat::testing::set_idle_callback({});
  EXPECT_EQ(next, steps.size()) << "the dialog closed before its script ended";
}

}  // namespace ctltest
