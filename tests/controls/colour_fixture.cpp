/*
 * Turns screen points and key codes into input events, keeps the stored custom colours under the
 * tests' control and runs a property sheet through a list of steps. A step queues events, the
 * sheet's modal loop delivers them after the step returns, and the page records the resulting
 * clicks and notices for a later step to check. The point helpers return screen coordinates, which
 * the queue functions expect. SetUp has to run before a sheet or picker is used, because it
 * creates the application object and its registry key.
 */
#include "colour_fixture.h"

namespace colourtest {

namespace pt = plat::testing;

namespace {
// Joins the key given to SetRegistryKey, the application name and the section, so it must change
// together with the strings in SetUp.
const char kCustomPath[] = "Software\\Quarrystone\\Ardentix\\Zentrel\\Custom Colors";
}

BEGIN_MESSAGE_MAP(CPickerPage, CPropertyPage)
  ON_BN_CLICKED(IDC_COMBO_PICKER, OnPickerClicked)
  ON_BN_CLICKED(IDC_PUSH_PICKER, OnPickerClicked)
  ON_MESSAGE(PICKER_NOTIFY_CHANGED, OnPickerNotice)
  ON_MESSAGE(PICKER_NOTIFY_DROPDOWN, OnPickerNotice)
  ON_MESSAGE(PICKER_NOTIFY_CLOSEUP, OnPickerNotice)
  ON_MESSAGE(PICKER_NOTIFY_ACCEPT, OnPickerNotice)
  ON_MESSAGE(PICKER_NOTIFY_CANCEL, OnPickerNotice)
END_MESSAGE_MAP()

void CPickerPage::DoDataExchange(CDataExchange* pDX) {
  // The controls are attached before the colours are exchanged, so both pickers have their windows
  // by then.
  DDX_Control(pDX, IDC_COMBO_PICKER, combo);
  DDX_Control(pDX, IDC_PUSH_PICKER, push);
  DDX_PickerColor(pDX, IDC_COMBO_PICKER, comboColour);
  DDX_PickerColor(pDX, IDC_PUSH_PICKER, pushColour);
}

BOOL CPickerPage::OnInitDialog() {
  // The base call runs the data exchange that attaches combo, so the look can be set only after
  // it.
  CPropertyPage::OnInitDialog();
  combo.SetComboLook(TRUE);
  return TRUE;
}

BOOL CPickerPage::OnKillActive() {
  // Choosers close before the base call, which reads the page's data back.
  CColourPicker::CloseChoosersOf(this);
  return CPropertyPage::OnKillActive();
}

void CPickerPage::OnPickerClicked() { ++changes; }

LRESULT CPickerPage::OnPickerNotice(WPARAM wParam, LPARAM lParam) {
  // One handler serves five messages, so the number has to come from the current message.
  notices.push_back({GetCurrentMessage()->message, wParam, lParam});
  return 0;
}

bool CPickerSheet::Changed() const {
  // PSM_CHANGED from a page enables the Apply button.
  HWND apply = ::GetDlgItem(m_hWnd, ID_APPLY_NOW);
  // A sheet without an Apply button counts as unchanged.
  return apply != nullptr && ::IsWindowEnabled(apply);
}

void QueueMove(CPoint screen) {
  plat::InputEvent e{};
  e.kind = plat::InputKind::MouseMove;
  e.x = screen.x;
  e.y = screen.y;
  pt::present(e);
}

void QueueClick(CPoint screen, plat::MouseButton button) {
  // Apart in time, so that two clicks never make a double click.
  pt::run_for(1000);
  // The pointer arrives first, so the press falls on a window that has already seen the mouse.
  QueueMove(screen);
  plat::InputEvent e{};
  e.button = button;
  e.x = screen.x;
  e.y = screen.y;
  e.kind = plat::InputKind::MouseDown;
  pt::present(e);
  e.kind = plat::InputKind::MouseUp;
  pt::present(e);
}

void QueueKey(UINT vk, bool ctrl, bool shift) {
  auto key = [](UINT code, bool down) {
    plat::InputEvent e{};
    e.kind = down ? plat::InputKind::KeyDown : plat::InputKind::KeyUp;
    e.vk = code;
    e.scan = ::MapVirtualKeyA(code, 0);
    pt::present(e);
  };
  // Modifiers enclose the key and are released in reverse: Ctrl+Shift+A gives Ctrl down, Shift
  // down, A down, A up, Shift up, Ctrl up.
  if (ctrl) key(VK_CONTROL, true);
  if (shift) key(VK_SHIFT, true);
  key(vk, true);
  // Space alone also gets a text event, between its press and release; other keys send no
  // character.
  if (vk == VK_SPACE) {
    plat::InputEvent t{};
    t.kind = plat::InputKind::Text;
    t.text[0] = u' ';
    pt::present(t);
  }
  key(vk, false);
  if (shift) key(VK_SHIFT, false);
  if (ctrl) key(VK_CONTROL, false);
}

CPoint OnScreen(HWND hWnd, CPoint client) {
  ::ClientToScreen(hWnd, &client);
  return client;
}

CPoint CentreOf(HWND hWnd) {
  CRect r;
  ::GetClientRect(hWnd, &r);
  return OnScreen(hWnd, r.CenterPoint());
}

COLORREF ScreenPixel(HWND hWnd, CPoint client) {
  plat::screen_update();
  const CPoint p = OnScreen(hWnd, client);
  const uint32_t px = plat::screen_pixel(p.x, p.y);
  // The screen word holds red in bits 16 to 23 while a COLORREF holds it in the low byte: 0x123456
  // becomes 0x00563412.
  return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

CPoint CellCentre(CPaletteWnd& palette, int cell) {
  return OnScreen(palette.m_hWnd, palette.GetCellRect(cell).CenterPoint());
}

CPoint EntryCentre(CListBox& list, int index) {
  CRect r;
  list.GetItemRect(index, &r);
  return OnScreen(list.m_hWnd, r.CenterPoint());
}

CPoint TabCentre(CColorChooser& chooser, int tab) {
  CRect r;
  // The rectangle is relative to the tab control, so that window, not the chooser, converts it.
  chooser.GetTabControl().GetItemRect(tab, &r);
  return OnScreen(chooser.GetTabControl().m_hWnd, r.CenterPoint());
}

// The result is ignored, since a section that does not exist is already forgotten.
void ForgetCustomColours() { ::RegDeleteKeyA(HKEY_CURRENT_USER, kCustomPath); }

void StoreCustomValue(const char* entry, DWORD type, const std::string& bytes) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kCustomPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The key is created even for a deletion. Other types store exactly the bytes given, so a REG_SZ
  // caller must include the terminating null itself.
  if (type == REG_NONE)
    ::RegDeleteValueA(key, entry);
  else
    ::RegSetValueExA(key, entry, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                     static_cast<DWORD>(bytes.size()));
  ::RegCloseKey(key);
}

bool ReadCustomValue(const char* entry, DWORD& type, std::string& bytes) {
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kCustomPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char buffer[64] = {};
  // A value longer than 64 bytes fails the query and returns false with empty bytes; a missing
  // section returns earlier and leaves both outputs untouched.
  DWORD size = sizeof buffer;
  const bool ok =
      ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS;
  ::RegCloseKey(key);
  bytes.assign(buffer, ok ? size : 0);
  return ok;
}

void ColourTest::SetUp() {
  plat::screen_set_dpi(96);
  app = std::make_unique<CWinApp>("Zentrel");
  app->SetRegistryKey("Quarrystone\\Ardentix");
  // The section is removed before the load, so the load finds nothing stored by an earlier test.
  ForgetCustomColours();
  CPaletteWnd::LoadCustomColours();
}

void ColourTest::TearDown() {
  // The callback goes first, because pumping could run it again; the application object outlives
  // the pump.
  pt::set_idle_callback({});
  pt::mouse_move(1270, 1010);
  pt::pump();
  ForgetCustomColours();
  app.reset();
  plat::screen_set_dpi(96);
}

INT_PTR ColourTest::Run(CPropertySheet& sheet, std::vector<std::function<void()>> steps) {
  size_t next = 0;
  pt::set_idle_callback([&] {
    // Idle turns can come while the sheet has no window.
    if (sheet.m_hWnd == nullptr) return;
    if (next < steps.size()) {
      // The index advances before the step runs, so a nested loop inside a step goes on to the
      // next step instead of repeating this one.
      steps[next++]();
      if (sheet.m_hWnd != nullptr) sheet.PostMessage(WM_NULL);
    } else if (sheet.SendMessage(PSM_GETCURRENTPAGEHWND) != 0) {
      sheet.PressButton(PSBTN_CANCEL);
    }
  });
  const INT_PTR result = sheet.DoModal();
  // The callback holds references to locals of this method and must not outlive it.
  pt::set_idle_callback({});
  // If the second of three steps closes the sheet, next is 2 and the check fails; closing it in
  // the last step passes.
  EXPECT_EQ(next, steps.size()) << "the sheet closed before its script ended";
  return result;
}

CColorChooser& ColourTest::ChooserOf(CColourPicker& picker) {
  // ADD_FAILURE does not leave the function, so a reference still has to be returned; this chooser
  // was never opened.
  static CColorChooser none;
  CColorChooser* chooser = picker.GetChooser();
  if (chooser == nullptr) {
    ADD_FAILURE() << "no chooser is open";
    return none;
  }
  return *chooser;
}

}  // namespace colourtest
