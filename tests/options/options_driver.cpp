/*
 * Plays a person at the options sheet while the call that shows it blocks. HostSession sets up the
 * host block, its window and the call's parameters, and Run installs an idle callback that takes
 * the steps one by one from inside the sheet's modal loop. A step finds its windows through the
 * sheet that the recording host was told of, then clicks or queues keys and returns, and the loop
 * handles that input before a later step looks at the result. The lookup functions reach the host
 * through one global pointer, so they serve one session at a time.
 */
#include "options_driver.h"

#include <commctrl.h>
#include <plat/module.h>
#include <plat/registry.h>
#include <plat/testing.h>
#include <prsht.h>

#include <cctype>
#include <cstring>

#include "host/HostBlock.h"

namespace opttest {

namespace {

constexpr UINT kPageTreeId = 0x7EEE;
constexpr int kMessageBoxTextId = 0xFFFF;
// Idle turns a run may take before it counts as stuck, and the quiet turns after the last
// step in which the sheet may still close.
constexpr int kMaxTurns = 20000;
constexpr int kClosingTurns = 20;

void ClickWindow(HWND hWnd) {
  RECT rc{};
  GetWindowRect(hWnd, &rc);
  plat::testing::click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

// Only the top level of the tree is searched, and the caption must match exactly, case included.
HTREEITEM FindTreeItem(HWND tree, const char* caption) {
  for (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr; item = TreeView_GetNextSibling(tree, item)) {
    char text[128] = {};
    TVITEMA tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tvi));
    if (std::strcmp(text, caption) == 0) return item;
  }
  return nullptr;
}

std::string ItemText(HWND tree, HTREEITEM item) {
  char text[128] = {};
  TVITEMA tvi{};
  tvi.mask = TVIF_TEXT;
  tvi.hItem = item;
  tvi.pszText = text;
  tvi.cchTextMax = sizeof text;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tvi));
  return text;
}

// Keys are queued for the modal loop, so that they pass its pre-translation (the dialog keys,
// the pages' own) as a person's keys do.
void QueueKey(UINT vk) {
  plat::testing::key(vk, true);
  plat::testing::key(vk, false);
}

// The modifier goes down first and up last, so that it is held for both halves of the key.
void QueueChord(UINT modifier, UINT vk) {
  plat::testing::key(modifier, true);
  QueueKey(vk);
  plat::testing::key(modifier, false);
}

}  // namespace

// The sheet is stored before the call is recorded, so a `during` callback can already use Sheet().
void RecordingHost::NotifySheetWindow(HWND hSheet) {
  sheet = hSheet;
  Record("NotifySheetWindow");
}

void RecordingHost::Record(const char* name) {
  calls.push_back(name);
  if (during) during();
}

// ---- looking at the sheet ---------------------------------------------------------------------

namespace {
// The constructor of HostSession sets this and its destructor clears it.
RecordingHost* g_host = nullptr;
}

HWND Sheet() { return g_host != nullptr ? g_host->sheet : nullptr; }

// The sheet is asked each time, because a ShowPage step changes the answer between two calls.
HWND CurrentPage() { return reinterpret_cast<HWND>(SendMessageA(Sheet(), PSM_GETCURRENTPAGEHWND, 0, 0)); }

HWND PageControl(UINT id) { return GetDlgItem(CurrentPage(), static_cast<int>(id)); }

std::string SelectedPageCaption() {
  HWND tree = GetDlgItem(Sheet(), kPageTreeId);
  HTREEITEM item = TreeView_GetSelection(tree);
  return item != nullptr ? ItemText(tree, item) : std::string();
}

std::vector<std::string> TreeCaptions() {
  HWND tree = GetDlgItem(Sheet(), kPageTreeId);
  std::vector<std::string> captions;
  for (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr; item = TreeView_GetNextSibling(tree, item))
    captions.push_back(ItemText(tree, item));
  return captions;
}

// A box in the indeterminate state does not count as checked.
bool IsChecked(UINT id) { return SendMessageA(PageControl(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
bool IsEnabled(UINT id) { return IsWindowEnabled(PageControl(id)) != FALSE; }
bool IsVisible(UINT id) { return IsWindowVisible(PageControl(id)) != FALSE; }

std::string TextOf(HWND hWnd) {
  char text[512] = {};
  GetWindowTextA(hWnd, text, sizeof text);
  return text;
}

// ---- steps ------------------------------------------------------------------------------------

Step ShowPage(std::string caption) {
  // A missing page is reported and the step still counts as done, so the run goes on instead of
  // repeating the search at each idle turn.
  return [caption] {
    HWND tree = GetDlgItem(Sheet(), kPageTreeId);
    HTREEITEM item = FindTreeItem(tree, caption.c_str());
    EXPECT_NE(item, nullptr) << "no page " << caption;
    if (item == nullptr) return true;
    RECT rc{};
    TreeView_GetItemRect(tree, item, &rc, TRUE);
    // The item's rectangle is relative to the tree, while the click takes screen coordinates; the
    // rectangle is mapped as two points.
    MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    plat::testing::click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    return true;
  };
}

Step Click(UINT id) {
  return [id] {
    // The page is tried first, so an id used on both means the page's control. IDOK and IDCANCEL
    // are found on the sheet when the page has no such control.
    HWND control = PageControl(id);
    if (control == nullptr) control = GetDlgItem(Sheet(), static_cast<int>(id));
    EXPECT_NE(control, nullptr) << "no control " << id;
    if (control != nullptr) ClickWindow(control);
    return true;
  };
}

// The step keeps the pointer and not the text, so the string must outlive the run. Home and then
// Shift+End select the old text, which the first typed character replaces. With an empty text the
// old one stays, only selected.
Step TypeText(UINT id, const char* text) {
  return [id, text] {
    HWND edit = PageControl(id);
    EXPECT_NE(edit, nullptr) << "no edit " << id;
    if (edit == nullptr) return true;
    ClickWindow(edit);
    QueueKey(VK_HOME);
    QueueChord(VK_SHIFT, VK_END);
    // This suits letters, digits and the minus sign, whose keys are found this way: "-5" becomes
    // VK_OEM_MINUS and then the key '5'.
    for (const char* c = text; *c != '\0'; ++c) {
      // Letters are keys by their capitals; the layout types them in lower case.
      QueueKey(*c == '-' ? VK_OEM_MINUS : static_cast<UINT>(std::toupper(static_cast<unsigned char>(*c))));
    }
    return true;
  };
}

Step PressKey(UINT vk) {
  return [vk] {
    QueueKey(vk);
    return true;
  };
}

Step PressChord(UINT modifier, UINT vk) {
  return [modifier, vk] {
    QueueChord(modifier, vk);
    return true;
  };
}

Step PressOK() { return Click(IDOK); }
Step PressCancel() { return Click(IDCANCEL); }

Step AnswerMessageBox(int button, std::string* seen) {
  // Done once the box has gone and the sheet is the active window again.
  return [button, seen, answered = false]() mutable {
    // The step takes several idle turns. Until a window other than the sheet is active it returns
    // false and is tried again; then it clicks the button and sets `answered`, which the lambda
    // keeps between turns.
    HWND box = GetActiveWindow();
    if (answered) return box == Sheet();
    if (box == nullptr || box == Sheet()) return false;
    HWND answer = GetDlgItem(box, button);
    EXPECT_NE(answer, nullptr) << "the box has no button " << button;
    // The text is read before the click, which closes the box.
    if (seen != nullptr) *seen = TextOf(box) + ": " + TextOf(GetDlgItem(box, kMessageBoxTextId));
    if (answer != nullptr) ClickWindow(answer);
    answered = true;
    return false;
  };
}

Step Look(std::function<void()> look) {
  return [look] {
    look();
    return true;
  };
}

// ---- the fixture ------------------------------------------------------------------------------

HostSession::HostSession() {
  block = std::make_unique<HostSettingsBlock>();
  SetDefaults(block.get(), kDataKey);
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "OptionsTestHostWindow";
  // Later sessions find the class already registered; the result is not checked, as the first
  // registration still serves them.
  RegisterClassA(&wc);
  hostWindow = CreateWindowExA(0, wc.lpszClassName, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900, 660, nullptr,
                               nullptr, nullptr, nullptr);
  block->HostWindow = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(hostWindow));
  // The parameters point to members of this session, so it must outlive the call that uses them.
  params.Host = &host;
  params.HostBlock = block.get();
  params.ProductKey = "Software\\Quarrystone\\Ardentix";
  params.HostKey = kHostKey;
  params.HostVersion = 10;
  params.HostVariant = 0;
  params.LoggingEnabled = 0;
  g_host = &host;
}

HostSession::~HostSession() {
  g_host = nullptr;
  if (hostWindow != nullptr) DestroyWindow(hostWindow);
}

void HostSession::Run(ShowOptionsFn show, std::vector<Step> steps) {
  host.sheet = nullptr;
  size_t next = 0;
  int turns = 0, closing = 0;
  bool cancelled = false;
  // The callback holds references to the locals of this function. That works because `show`
  // returns only when the sheet has closed, and the callback is removed straight after it.
  plat::testing::set_idle_callback([&] {
    HWND sheet = host.sheet;
    if (cancelled) {
      // Whatever is still in front (a message box, a second sheet) is cancelled too.
      HWND front = GetActiveWindow();
      // The cancel is posted and not sent, so the modal loop handles it after this callback has
      // returned. The host's own window is left out, since it has to stay open.
      if (front != nullptr && front != hostWindow) PostMessageA(front, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    if (sheet == nullptr || !IsWindowVisible(sheet)) return;
    // A quiet turn lets the loop see that the last step ended the sheet.
    if (next == steps.size() && ++closing <= kClosingTurns) return;
    // The run fails in two ways: the steps are done and the quiet turns are used up, or some step
    // has kept the run going past the turn limit. Both cancel the sheet, since otherwise `show`
    // would not return.
    if (next == steps.size() || ++turns > kMaxTurns) {
      ADD_FAILURE() << "the sheet is still open after " << next << " of " << steps.size() << " steps";
      cancelled = true;
      PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    // A step that returns false keeps its place and runs again at the next turn.
    if (steps[next]()) ++next;
  });
  show(&params);
  plat::testing::set_idle_callback({});
  // This catches the opposite case, a sheet that closed while steps were still waiting.
  EXPECT_EQ(next, steps.size()) << "the sheet closed before every step ran";
}

// Offsets count bytes from the start of the block, and copying the bytes avoids any demand on
// alignment.
INT32 HostSession::Host32(size_t offset) const {
  INT32 value;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(block.get()) + offset, sizeof value);
  return value;
}

void HostSession::SetHost32(size_t offset, INT32 value) {
  std::memcpy(reinterpret_cast<BYTE*>(block.get()) + offset, &value, sizeof value);
}

std::vector<std::string> HostSession::ChangesSince(const HostSettingsBlock& before) const {
  std::vector<std::string> changes;
  for (const FieldChange& c : ChangedFields(before, *block))
    changes.push_back(c.Name + ": " + c.Before + " -> " + c.After);
  return changes;
}

}  // namespace opttest
