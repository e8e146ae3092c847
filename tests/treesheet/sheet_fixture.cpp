/*
 * Supplies the shared sheet, pages, input helpers and registry access for the tree sheet tests. A
 * test builds a sheet, queues input or passes a list of steps, and the sheet runs in its real
 * modal loop while an idle callback performs the steps one at a time. Input helpers only queue
 * events; the loop delivers them later, so their effect is visible in a following step. The
 * placement helpers read and write the same registry value as the code under test, bypassing its
 * own parsing and formatting.
 */
#include "sheet_fixture.h"

#include <plat/screen.h>

#include <cstring>

namespace sheettest {

namespace {

// Composed of the registry key, the application name and the profile section; it has to change
// together with the names given to the application object in SetUp.
const char kSectionPath[] = "Software\\Quarrystone\\Ardentix\\Zentrel\\DialogSize";

}  // namespace

BOOL CTestPage::OnInitDialog() {
  const BOOL result = CResizablePage::OnInitDialog();
  // The pages do not all contain the same controls, so each one is anchored only where it exists.
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_TS_EDIT)) AnchorChild(h, AnchorTopLeft, AnchorTopRight);
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_TS_LIST)) AnchorChild(h, AnchorTopLeft, AnchorBottomRight);
  if (HWND h = ::GetDlgItem(m_hWnd, IDC_TS_CHECK)) AnchorChild(h, AnchorBottomLeft, NoAnchor);
  return result;
}

BOOL CTestPage::OnSetActive() {
  ++activations;
  return CResizablePage::OnSetActive();
}

BOOL CTestPage::OnKillActive() {
  ++kills;
  // The attempt is counted even when it is refused; FALSE keeps the current page active, and the
  // base class is then not asked.
  return refuseLeaving ? FALSE : CResizablePage::OnKillActive();
}

CTestSheet::CTestSheet(bool withToolPages) : CTreeSheetBordered("Tree Sheet") {
  // The order of the calls sets the page indexes: general is 0 and tabs is 3, with tools and
  // options following as 4 and 5. The pages are members of the sheet, so they live as long as it
  // does.
  for (CTestPage* page : {&general, &fonts, &colors, &tabs}) AddPage(page);
  if (withToolPages) {
    AddPage(&tools);
    AddPage(&options);
  }
  ConfigureTreeView(TRUE, FALSE, FALSE);
}

// Walks a path such as "A/B" one level at a time: it finds "A" among the root items, then "B"
// among the children of "A". Among siblings with the same text the first one wins, and a missing
// step gives null rather than the last heading found.
HTREEITEM CTestSheet::Item(const std::string& path) const {
  CTreeCtrl* tree = GetTreeControl();
  HTREEITEM parent = TVI_ROOT;
  HTREEITEM found = nullptr;
  size_t from = 0;
  while (from <= path.size()) {
    const size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    found = nullptr;
    for (HTREEITEM h = tree->GetChildItem(parent); h != nullptr; h = tree->GetNextSiblingItem(h))
      if (std::string(tree->GetItemText(h).GetString()) == name) {
        found = h;
        break;
      }
    if (found == nullptr || slash == std::string::npos) break;
    parent = found;
    from = slash + 1;
  }
  return found;
}

std::string CTestSheet::SelectedText() const {
  HTREEITEM h = GetTreeControl()->GetSelectedItem();
  return h != nullptr ? std::string(GetTreeControl()->GetItemText(h).GetString()) : std::string("<none>");
}

int CTestSheet::ItemPage(HTREEITEM hItem) const {
  // Going through the signed type keeps a negative number stored as item data negative.
  return static_cast<int>(static_cast<INT_PTR>(GetTreeControl()->GetItemData(hItem)));
}

CRect CTestSheet::ChildRect(HWND hChild) const {
  CRect rc;
  ::GetWindowRect(hChild, &rc);
  ScreenToClient(&rc);
  return rc;
}

CRect CTestSheet::PageRect() const { return ChildRect(CurrentPage()); }

HWND CTestSheet::Grip() const {
  for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
    char cls[32] = {};
    ::GetClassName(h, cls, sizeof cls);
    // Other scroll bars can be children of the sheet too, so the class name alone does not
    // identify the grip.
    if (std::strcmp(cls, "ScrollBar") == 0 && (::GetWindowLong(h, GWL_STYLE) & SBS_SIZEGRIP)) return h;
  }
  return nullptr;
}

void CTestSheet::ReplaceResizeHook() {
  // The old hook is gone before its successor is created and installed, so the two are never
  // attached to the sheet together.
  delete m_pResizeHook;
  m_pResizeHook = NewResizeHook();
  m_pResizeHook->InstallOnSheet();
}

CRect ScreenRect(HWND hWnd) {
  CRect rc;
  ::GetWindowRect(hWnd, &rc);
  return rc;
}

void ClickItem(CTreeCtrl* pTree, HTREEITEM hItem) {
  pTree->EnsureVisible(hItem);  // a person opens the heading first
  CRect rc;
  // Fails for an item under a collapsed heading, hence the call above. TRUE limits the rectangle
  // to the label, so its centre is on the text and not in the empty part of the row.
  ASSERT_TRUE(pTree->GetItemRect(hItem, &rc, TRUE));
  pTree->ClientToScreen(&rc);
  plat::testing::click(rc.CenterPoint().x, rc.CenterPoint().y);
}

// Modifiers go down before the key and come up after it in reverse order, so both are held for the
// whole keystroke.
void QueueKey(UINT vk, bool ctrl, bool shift) {
  if (ctrl) plat::testing::key(VK_CONTROL, true);
  if (shift) plat::testing::key(VK_SHIFT, true);
  plat::testing::key(vk, true);
  plat::testing::key(vk, false);
  if (shift) plat::testing::key(VK_SHIFT, false);
  if (ctrl) plat::testing::key(VK_CONTROL, false);
}

// As the desktop delivers them: each event becomes a message when the loop reaches it, so a
// capture taken by the press routes the moves and the release, wherever they go.
void QueueDrag(CPoint from, CPoint to, bool release) {
  plat::testing::run_for(1000);
  auto mouse = [](plat::InputKind kind, CPoint at) {
    plat::InputEvent e{};
    e.kind = kind;
    e.button = plat::MouseButton::Left;
    e.x = at.x;
    e.y = at.y;
    plat::testing::present(e);
  };
  mouse(plat::InputKind::MouseMove, from);
  mouse(plat::InputKind::MouseDown, from);
  // A stop halfway makes the drag at least two moves, so code that tracks movement sees an
  // intermediate position.
  mouse(plat::InputKind::MouseMove, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
  mouse(plat::InputKind::MouseMove, to);
  // Without the release the button stays down, which lets a test look at the state in the middle
  // of a drag.
  if (release) mouse(plat::InputKind::MouseUp, to);
}

void TreeSheetTest::SetUp() {
  plat::screen_set_dpi(96);
  app = std::make_unique<CWinApp>("Zentrel");
  app->SetRegistryKey("Quarrystone\\Ardentix");
  ForgetPlacement();
}

void TreeSheetTest::TearDown() {
  // The callback is removed before pumping, so no script step can run while leftover messages are
  // drained; the application object goes only after that.
  plat::testing::set_idle_callback({});
  plat::testing::pump();
  app.reset();
  plat::screen_set_dpi(96);
}

INT_PTR TreeSheetTest::Run(CPropertySheet& sheet, std::vector<std::function<void()>> steps) {
  size_t next = 0;
  plat::testing::set_idle_callback([&] {
    // Idle time also occurs before the sheet window exists and after it is gone; steps wait for a
    // live window.
    if (sheet.m_hWnd == nullptr) return;
    if (next < steps.size()) {
      // The index advances before the step runs, so a step that pumps messages itself continues
      // with the next one instead of starting again.
      steps[next++]();
      // A step that only looked still lets the loop come round to the next one.
      if (sheet.m_hWnd != nullptr) sheet.PostMessage(WM_NULL);
    } else if (sheet.SendMessage(PSM_GETCURRENTPAGEHWND) != 0) {
      // With the script finished, Cancel ends the modal loop so that DoModal can return; it is
      // pressed only while the sheet still reports a current page.
      sheet.PressButton(PSBTN_CANCEL);
    }
  });
  const INT_PTR result = sheet.DoModal();
  // The callback refers to locals of this function, so it must not stay installed after the
  // return.
  plat::testing::set_idle_callback({});
  EXPECT_EQ(next, steps.size()) << "the sheet closed before its script ended";
  return result;
}

// The result is ignored, since a key that does not exist is already the wanted state.
void ForgetPlacement() { ::RegDeleteKeyA(HKEY_CURRENT_USER, kSectionPath); }

std::string StoredPlacement() {
  char buffer[128] = {};
  DWORD size = sizeof(buffer), type = 0;
  HKEY key = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
  const LONG rc = ::RegQueryValueExA(key, "WindowPlacement", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  ::RegCloseKey(key);
  // A missing key, and a value that is missing or not a string, give different texts, so a failed
  // comparison shows which case occurred.
  return rc == ERROR_SUCCESS && type == REG_SZ ? buffer : "<no string>";
}

void StorePlacement(const char* value) {
  HKEY key = nullptr;
  // Creates the key when it is missing, which is the normal case right after ForgetPlacement. The
  // value is then written with its terminating null included in the size.
  ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExA(key, "WindowPlacement", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>(std::strlen(value) + 1));
  ::RegCloseKey(key);
}

}  // namespace sheettest
