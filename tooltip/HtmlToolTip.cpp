// CHtmlToolTip: tools, settings, the relay of the parent's messages and the display state
// machine on the tip window's timers. Placement and painting are in HtmlToolTipDisplay.cpp.
#include "tooltip/HtmlToolTip.h"

#include <algorithm>

namespace {

const char kTipClassName[] = "CHtmlToolTip";

// Level steps of the fades, in percent.
constexpr int kFadeStep = 20;
// Milliseconds between animation steps when the window is created; SetTipDelay can change the
// period afterwards.
constexpr UINT kAnimationPeriod = 100;

// Messages that simply hide the tip. WM_LBUTTONDOWN is left out because the relay first checks it
// for a click on a link.
bool IsMouseMessage(UINT message) {
  switch (message) {
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK: return true;
    default: return false;
  }
}

// One window can hold several tools, told apart by their rectangles, so both parts have to match.
bool SameTool(HWND a, const RECT& ra, HWND b, const RECT& rb) { return a == b && EqualRect(&ra, &rb); }

// A text placed inside the option layouts must keep its meaning there: a "<" that ends a text
// is a literal "<", but followed by the layout's next tag it would swallow that tag. Doubling
// it keeps it literal.
CString Embeddable(const CString& text) {
  // Only an odd run of "<" at the end needs the extra one: "a<" becomes "a<<", while "a<<" already
  // reads as a literal and stays.
  int trailing = 0;
  for (int i = text.GetLength() - 1; i >= 0 && text[i] == '<'; --i) ++trailing;
  if (trailing % 2 == 0) return text;
  CString kept = text;
  kept += '<';
  return kept;
}

// A string that cannot be loaded gives an empty text, so the tip is still built.
CString ResourceText(UINT nStringId) {
  CString text;
  if (!text.LoadString(nStringId)) text.Empty();
  return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CHtmlToolTip, CWnd)

BEGIN_MESSAGE_MAP(CHtmlToolTip, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(TipRepaintMessage, OnRepaintTip)
  ON_WM_TIMER()
  ON_WM_SETCURSOR()
  ON_WM_ACTIVATEAPP()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CHtmlToolTip::CHtmlToolTip() {
  m_crDefault1 = m_crDefault2 = m_crDefault3 = ::GetSysColor(COLOR_INFOBK);
  m_hBorderBrush = ::CreateSolidBrush(::GetSysColor(COLOR_INFOTEXT));
  // A class that cannot be registered leaves the tooltip without a window (creation fails and
  // the relay does nothing) instead of throwing out of the page's constructor into the host.
  const HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASSA wc{};
  // The class stays registered once a tooltip of this module has done so; a later one finds it
  // here and must not register it again.
  if (::GetClassInfoA(instance, kTipClassName, &wc)) {
    m_bClassRegistered = true;
  } else {
    wc.style = CS_SAVEBITS;
    // The default procedure is enough for the class, since MFC subclasses the window when CreateEx
    // makes it and the message map takes over.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kTipClassName;
    m_bClassRegistered = ::RegisterClassA(&wc) != 0;
  }
}

CHtmlToolTip::~CHtmlToolTip() {
  // The window goes first, while the members that its hiding and timer code use are still alive.
  // In a destructor this call reaches this class's own DestroyWindow.
  if (m_hWnd) DestroyWindow();
  DeleteTipImages();
  if (m_hBorderBrush) ::DeleteObject(m_hBorderBrush);
  m_hBorderBrush = nullptr;
}

// ---- creation and tools ----

BOOL CHtmlToolTip::CreateTipWindow(CWnd* pParent, BOOL bLargeMargins) {
  m_hParent = pParent ? pParent->GetSafeHwnd() : nullptr;
  if (!m_bClassRegistered || m_hWnd) return FALSE;
  // Created as a hidden popup without a size; it is shown when a tip is displayed.
  if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kTipClassName, nullptr, WS_POPUP, 0, 0, 0, 0, m_hParent, nullptr))
    return FALSE;
  SetTipMargins(bLargeMargins);
  // Needs the new window's handle, so it has to follow CreateEx. The message map routes this
  // message to OnRepaintTip.
  m_drawer.SetHotLinkMessage(m_hWnd, TipRepaintMessage, 0);
  KillTimer(TipTimerAnimate);
  SetTimer(TipTimerAnimate, kAnimationPeriod, nullptr);
  return TRUE;
}

// Stores a tool for a window or a part of it. A null rectangle becomes an empty one, which
// LookUpToolRecord takes as the whole window if it is that window's sole record. A null text is
// stored as an empty one.
void CHtmlToolTip::AddTipForWindow(CWnd* pWnd, LPCSTR lpszHtml, LPCRECT lpRect, DWORD dwParam) {
  TooltipToolEntry entry;
  entry.param = dwParam;
  if (lpRect)
    entry.rect = *lpRect;
  else
    ::SetRectEmpty(&entry.rect);
  entry.text = lpszHtml ? lpszHtml : "";
  StoreToolRecord(pWnd, entry);
}

// Builds a one-row table with the icon on the left and the text on the right. A null size is
// written as width and height 0. The text is followed directly by a tag, hence the call to
// Embeddable.
void CHtmlToolTip::AddIconTip(CWnd* pWnd, LPCSTR lpszText, UINT nIconId, SIZE* pIconSize, LPCRECT lpRect,
                              DWORD dwParam) {
  const SIZE size = pIconSize ? *pIconSize : SIZE{0, 0};
  CString html;
  html.Format("<table><tr><td><icon idres=%d width=%d height=%d></td><td>%s</td></tr></table>", nIconId,
              static_cast<int>(size.cx), static_cast<int>(size.cy),
              static_cast<LPCSTR>(Embeddable(lpszText ? lpszText : "")));
  AddTipForWindow(pWnd, html, lpRect, dwParam);
}

void CHtmlToolTip::AddTipFromResource(CWnd* pWnd, UINT nStringId, UINT nIconId, SIZE* pIconSize, LPCRECT lpRect,
                                      DWORD dwParam) {
  AddIconTip(pWnd, ResourceText(nStringId), nIconId, pIconSize, lpRect, dwParam);
}

// Builds a table of two rows: the icon beside the help text, then an empty cell beside the bitmap.
// The middle piece closes the first row and opens the second, with a ruled line before it if asked
// for. The help text is always followed by a tag, so it goes through Embeddable.
void CHtmlToolTip::AddOptionTip(CWnd* pWnd, UINT nStringId, UINT nBitmapId, COLORREF crMask, CString strHelpUrl,
                                BOOL bRule, LPCRECT lpRect, DWORD dwParam, BOOL bMoreLink) {
  static const char kStart[] = "<table><tr><td><center><icon idres=1076 style=s></center></td>";
  static const char kMiddleRule[] = "<br><hr width=\"100%\" color=green></td></tr><tr><td></td><td>";
  static const char kMiddle[] = "</td></tr><tr><td></td><td>";
  const CString help = Embeddable(ResourceText(nStringId));
  const char* middle = bRule ? kMiddleRule : kMiddle;
  CString html;
  if (bMoreLink)
    html.Format("%s<td>%s<br><a href=%s>More...</a>%s<bmp idres=%d mask=0x%X style=s></td></tr></table>", kStart,
                static_cast<LPCSTR>(help), static_cast<LPCSTR>(strHelpUrl), middle, nBitmapId, crMask);
  else
    html.Format("%s<td>%s%s<bmp idres=%d mask=0x%X style=s></td></tr></table>", kStart, static_cast<LPCSTR>(help),
                middle, nBitmapId, crMask);
  AddTipForWindow(pWnd, html, lpRect, dwParam);
}

void CHtmlToolTip::StoreToolRecord(CWnd* pWnd, const TooltipToolEntry& entry) {
  // Tools are keyed by window handle; a null window shares the null key.
  std::vector<TooltipToolEntry>& records = m_tools[pWnd ? pWnd->GetSafeHwnd() : nullptr];
  for (TooltipToolEntry& record : records)
    if (::EqualRect(&record.rect, &entry.rect)) {
      // The same window and rectangle replace the old record, so adding a tip again updates it.
      // Two whole-window tips both have an empty rectangle, so the second one replaces the first.
      record = entry;
      return;
    }
  records.push_back(entry);
}

// ---- finding the tool at a point ----

BOOL CHtmlToolTip::IsDropDownCombo(HWND hWnd) {
  // The low bits hold the combo box type, but other classes use the same bits for their own
  // styles, so the class name has to confirm it.
  if (!hWnd || (::GetWindowLongA(hWnd, GWL_STYLE) & 0x0F) != CBS_DROPDOWN) return FALSE;
  // Room for eight characters and the terminator: a longer class name is cut, so only its first
  // eight characters are compared.
  char name[9] = {};
  if (!::GetClassNameA(hWnd, name, sizeof name)) return FALSE;
  return ::lstrcmpiA(name, "combobox") == 0;
}

// Finds the child window under a point given in the parent's coordinates and looks up its record.
// The outputs are written only on success. A top-level window, which has no parent, gives no tool.
BOOL CHtmlToolTip::ResolveToolAtPoint(POINT point, HWND* phTool, TooltipToolEntry* pEntry) const {
  POINT screen = point;
  if (m_hParent) ::ClientToScreen(m_hParent, &screen);
  const HWND under = ::WindowFromPoint(screen);
  if (!under) return FALSE;
  const HWND parent = ::GetParent(under);
  if (!parent) return FALSE;
  HWND tool = nullptr;
  // The cursor is over a child of a drop-down combo box, such as its edit field; the tool is
  // registered for the combo box, so that is used instead.
  if (IsDropDownCombo(parent)) {
    tool = parent;
  } else {
    POINT local = screen;
    ::ScreenToClient(under, &local);
    // WindowFromPoint passes over disabled windows and reports the one behind, so the children are
    // searched too, which lets a disabled control have a tip. This search also finds hidden
    // children, hence the visibility test.
    tool = ::ChildWindowFromPoint(under, local);
    if (!tool || !::IsWindowVisible(tool)) return FALSE;
  }
  if (!LookUpToolRecord(tool, screen, pEntry)) return FALSE;
  *phTool = tool;
  return TRUE;
}

BOOL CHtmlToolTip::LookUpToolRecord(HWND hTool, POINT screen, TooltipToolEntry* pEntry) const {
  const auto it = m_tools.find(hTool);
  if (it == m_tools.end()) return FALSE;
  const std::vector<TooltipToolEntry>& records = it->second;
  // An empty rectangle stands for the whole window only while it is the sole record. Beside others
  // it cannot match, as PtInRect is false for an empty rectangle.
  if (records.size() == 1 && ::IsRectEmpty(&records[0].rect)) {
    *pEntry = records[0];
    return TRUE;
  }
  POINT local = screen;
  ::ScreenToClient(hTool, &local);
  // Where rectangles overlap, the record added first wins.
  for (const TooltipToolEntry& record : records)
    if (::PtInRect(&record.rect, local)) {
      *pEntry = record;
      return TRUE;
    }
  return FALSE;
}

BOOL CHtmlToolTip::IsCursorOverTip() const {
  if (!m_hWnd || !::IsWindowVisible(m_hWnd)) return FALSE;
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  return ::WindowFromPoint(cursor) == m_hWnd;
}

// ---- the relay ----

BOOL CHtmlToolTip::RelayTipMessage(MSG* pMsg) {
  if (!m_hWnd || !pMsg) return FALSE;
  const UINT message = pMsg->message;
  if (message == WM_MOUSEMOVE) {
    OnRelayedMove(pMsg->hwnd, pMsg->pt);
  } else if (message == WM_MOUSELEAVE) {
    // The window the cursor was last seen on was left, maybe for one whose messages the
    // parent never sees: look at where the cursor is now.
    if (pMsg->hwnd == m_hTracked) {
      // Windows ends the tracking once it has sent this message; clearing the handle lets
      // WatchLeaving ask again when the cursor comes back.
      m_hTracked = nullptr;
      POINT cursor{0, 0};
      ::GetCursorPos(&cursor);
      // The null window means there is nothing new to watch; just the position is evaluated.
      OnRelayedMove(nullptr, cursor);
    }
  } else if (message == WM_LBUTTONDOWN) {
    // The link has to be handled before the tip is hidden, since IsCursorOverTip requires a
    // visible window.
    if (IsCursorOverTip()) {
      POINT local = pMsg->pt;
      ::ScreenToClient(m_hWnd, &local);
      m_drawer.ActivateLinkAt(&local);
    }
    HideTipNow();
  } else if (IsMouseMessage(message) || message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    HideTipNow();
  }
  return FALSE;
}

// Decides from the cursor's position whether the tip stays, follows, hides or gives way to another
// tool. The tip window itself is checked first, then the tool under the cursor, then whether that
// tool is the current one.
void CHtmlToolTip::OnRelayedMove(HWND hWndUnder, POINT screen) {
  if (hWndUnder) WatchLeaving(hWndUnder);
  // Windows also sends move messages when the cursor has not moved, for instance as windows appear
  // beneath it; these must not disturb the tip. The stored position is compared again in ShowStep.
  if (screen.x == m_ptLast.x && screen.y == m_ptLast.y) return;
  m_ptLast = screen;
  POINT point = screen;
  if (m_hParent) ::ScreenToClient(m_hParent, &point);

  const DWORD behaviour = m_currentTool.behaviour;
  // A tip that follows the cursor may come to lie under it, so it is treated as if it were not
  // there.
  if (IsCursorOverTip() && !(behaviour & TipBehaviourTrack)) {
    DropQueuedShow();
    if (behaviour & TipBehaviourStayOverTip)
      RestartHideTimer();
    else
      BeginHiding();
    return;
  }
  HWND tool = nullptr;
  TooltipToolEntry entry;
  if (!ResolveToolAtPoint(point, &tool, &entry)) {
    // Once the cursor has left, the tool is forgotten, so coming back to it counts as a new visit
    // and can show the tip again.
    ForgetCurrentTool();
    KillTimer(TipTimerShow);
    DropQueuedShow();
    BeginHiding();
    return;
  }
  // Inside the current tool the behaviour decides; only a repeating tip schedules it anew.
  const bool inCurrent = SameTool(tool, entry.rect, m_hCurrentTool, m_currentTool.rect);
  const bool stays = (behaviour & (TipBehaviourTrack | TipBehaviourStayInTool)) != 0;
  if (inCurrent && (stays || !(behaviour & TipBehaviourRepeat))) {
    // A queued show survives only if it is for this same tool.
    if (!SameTool(tool, entry.rect, m_hPendingTool, m_pendingTool.rect)) DropQueuedShow();
    if (behaviour & TipBehaviourTrack) {
      RestartHideTimer();
      MoveTipTo(screen);
    } else if (behaviour & TipBehaviourStayInTool) {
      RestartHideTimer();
    } else {
      // Without a staying behaviour, a move inside the tool hides the tip, and it is not scheduled
      // again until the tool has been left.
      BeginHiding();
    }
    return;
  }
  ScheduleTool(tool, entry);
}

void CHtmlToolTip::WatchLeaving(HWND hWnd) {
  if (hWnd == m_hTracked) return;
  TRACKMOUSEEVENT tme{};
  tme.cbSize = sizeof tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = hWnd;
  // The handle is kept only if the request succeeds, so a failed one is tried again on the next
  // move.
  if (::TrackMouseEvent(&tme)) m_hTracked = hWnd;
}

void CHtmlToolTip::DropQueuedShow() {
  // A show queued while the tip disappears belongs to a tool the cursor has now left.
  m_bQueuedShow = m_bQueuedDelay = FALSE;
}

void CHtmlToolTip::ForgetCurrentTool() {
  // Clears what identifies the tool. The other fields stay, as the hiding code still reads the
  // behaviour.
  m_hCurrentTool = nullptr;
  ::SetRectEmpty(&m_currentTool.rect);
}

// ---- the display state machine ----

void CHtmlToolTip::ScheduleTool(HWND hTool, const TooltipToolEntry& entry) {
  // Cleared before hiding: without a fade-out period HideStep runs through to FadeOutStep at once,
  // which would otherwise start the show queued for the previous tool.
  m_bQueuedShow = FALSE;
  if (m_nState == TipStateAppearing) {
    KillTimer(TipTimerFadeIn);
    HideStep();
  } else if (m_nState == TipStateShown) {
    HideStep();
  }
  m_hPendingTool = hTool;
  m_pendingTool = entry;
  // The state is tested after hiding, since HideStep may have reached Hidden already. If the tip
  // is still fading out, the show is queued and FadeOutStep picks it up. Setting the timer again
  // restarts the delay, so the tip waits until the cursor rests.
  if (m_nState == TipStateHidden) {
    if (m_nShowDelay != 0)
      SetTimer(TipTimerShow, m_nShowDelay, nullptr);
    else
      ShowStep();
  } else {
    m_bQueuedShow = TRUE;
    m_bQueuedDelay = m_nShowDelay != 0;
  }
}

// Does nothing when the tip is hidden or already fading out, so repeated calls do not restart the
// fade.
void CHtmlToolTip::BeginHiding() {
  if (m_nState == TipStateAppearing) {
    KillTimer(TipTimerFadeIn);
    HideStep();
  } else if (m_nState == TipStateShown) {
    HideStep();
  }
}

void CHtmlToolTip::RestartHideTimer() {
  // Setting a running timer again starts its period afresh, which keeps the tip up while the
  // cursor moves. A hide delay of 0 means no automatic hiding.
  if (m_nHideDelay != 0 && !(m_currentTool.behaviour & TipBehaviourNoAutoHide))
    SetTimer(TipTimerHide, m_nHideDelay, nullptr);
}

// Hides without a fade from any state and drops whatever was scheduled. The state is reset even
// without a window.
void CHtmlToolTip::HideTipNow() {
  m_nState = TipStateHidden;
  m_bQueuedShow = m_bQueuedDelay = FALSE;
  if (!m_hWnd) return;
  for (UINT_PTR id : {TipTimerShow, TipTimerHide, TipTimerFadeIn, TipTimerFadeOut}) KillTimer(id);
  if (IsWindowVisible()) {
    // A repeating tip may come back over the same tool, so the tool is forgotten; otherwise the
    // tool stays current and remains quiet until the cursor leaves it.
    if (m_currentTool.behaviour & TipBehaviourRepeat) ForgetCurrentTool();
    ShowWindow(SW_HIDE);
  }
}

BOOL CHtmlToolTip::DestroyWindow() {
  HideTipNow();
  // HideTipNow leaves the animation timer running, so it is stopped here while the window still
  // exists.
  if (m_hWnd) KillTimer(TipTimerAnimate);
  return CWnd::DestroyWindow();
}

BOOL CHtmlToolTip::PreTranslateMessage(MSG* pMsg) {
  // Messages for the tip window itself pass through the same relay, which is how a click on a link
  // in the tip is noticed.
  RelayTipMessage(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void CHtmlToolTip::ShowStep() {
  // Window timers repeat until they are killed, and this step is meant to run once.
  KillTimer(TipTimerShow);
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  if (cursor.x != m_ptLast.x || cursor.y != m_ptLast.y) {
    // The cursor moved where no message was relayed.
    BeginHiding();
    return;
  }
  if (m_nState != TipStateHidden) return;
  m_nState = TipStateAppearing;
  // Without a fade the tip is complete after this call. With one, FadeInStep finishes the job and
  // starts the hide timer, so the display time does not include the fade.
  DisplayPendingTip(m_ptLast);
  if (m_nFadeInPeriod != 0) {
    SetTimer(TipTimerFadeIn, m_nFadeInPeriod, nullptr);
    return;
  }
  m_nState = TipStateShown;
  if (m_nHideDelay != 0 && !(m_pendingTool.behaviour & TipBehaviourNoAutoHide))
    SetTimer(TipTimerHide, m_nHideDelay, nullptr);
}

void CHtmlToolTip::HideStep() {
  for (UINT_PTR id : {TipTimerShow, TipTimerFadeIn, TipTimerHide}) KillTimer(id);
  // The timers above are stopped even during a fade-out, but the fade itself is left to go on from
  // its level.
  if (m_nState == TipStateDisappearing) return;
  m_nState = TipStateDisappearing;
  if (m_nFadeOutPeriod != 0) {
    SetTimer(TipTimerFadeOut, m_nFadeOutPeriod, nullptr);
  } else {
    // A level of 100 makes FadeOutStep finish in this one call.
    m_nLevel = 100;
    FadeOutStep();
  }
}

// The level is a transparency, so it falls as the tip appears. From 100 with a tool transparency
// of 30 it goes 80, 60, 40; the next step, 20, would pass the target, so the level is set to 30
// and the tip counts as shown.
void CHtmlToolTip::FadeInStep() {
  const int transparency = std::min<int>(m_currentTool.transparency, 100);
  const int level = std::max(m_nLevel - kFadeStep, 0);
  m_nLevel = static_cast<BYTE>(level);
  if (level <= transparency) {
    m_nLevel = static_cast<BYTE>(transparency);
    KillTimer(TipTimerFadeIn);
    m_nState = TipStateShown;
    RestartHideTimer();
  }
  ComposeTip(nullptr, m_nLevel);
}

void CHtmlToolTip::FadeOutStep() {
  // Rises in steps of 20 and ends at 100: from 30 it goes 50, 70, 90, 100. Testing against 80
  // first keeps the sum below 100 and within a BYTE.
  m_nLevel = static_cast<BYTE>(m_nLevel < 80 ? m_nLevel + kFadeStep : 100);
  if (m_nLevel < 100) {
    ComposeTip(nullptr, m_nLevel);
    return;
  }
  KillTimer(TipTimerFadeOut);
  if (m_currentTool.behaviour & TipBehaviourRepeat) ForgetCurrentTool();
  ShowWindow(SW_HIDE);
  // Must come before the queued show, because ShowStep does nothing unless the state is Hidden.
  m_nState = TipStateHidden;
  if (!m_bQueuedShow) return;
  m_bQueuedShow = FALSE;
  if (m_bQueuedDelay)
    SetTimer(TipTimerShow, m_nShowDelay, nullptr);
  else
    ShowStep();
}

void CHtmlToolTip::AnimateStep() {
  // During the fades the tip is recomposed by the fade steps, so the animation advances only while
  // the tip is fully shown.
  if (!m_hWnd || !IsWindowVisible() || m_nState != TipStateShown) return;
  if (m_drawer.AdvanceAnimations()) ComposeTip(nullptr, m_nLevel);
}

// ---- message handlers ----

void CHtmlToolTip::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case TipTimerShow: ShowStep(); break;
    case TipTimerHide: HideStep(); break;
    case TipTimerFadeIn: FadeInStep(); break;
    case TipTimerFadeOut: FadeOutStep(); break;
    case TipTimerAnimate: AnimateStep(); break;
    default: CWnd::OnTimer(nIDEvent); break;
  }
}

BOOL CHtmlToolTip::OnSetCursor(CWnd*, UINT, UINT) {
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  ::ScreenToClient(m_hWnd, &cursor);
  if (!m_drawer.TrackHotLink(&cursor)) ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  // TRUE stops the default handling, which would set the cursor again. Over a link the arrow is
  // not set, so the link's cursor remains.
  return TRUE;
}

void CHtmlToolTip::OnActivateApp(BOOL bActive, DWORD dwThreadID) {
  CWnd::OnActivateApp(bActive, dwThreadID);
  // Another application has come to the front, and a topmost tip would otherwise stay above it.
  if (!bActive) HideTipNow();
}

void CHtmlToolTip::OnKeyDown(UINT, UINT, UINT) { HideTipNow(); }

// ---- settings ----

void CHtmlToolTip::SetTipBehaviour(DWORD dwBehaviour) { m_dwDefaultBehaviour = dwBehaviour; }

// The old brush is released before the new one is made, as this object owns it. A zero width or
// height means no border at all.
void CHtmlToolTip::SetTipBorder(COLORREF crBorder, int nWidth, int nHeight) {
  if (m_hBorderBrush) ::DeleteObject(m_hBorderBrush);
  m_hBorderBrush = ::CreateSolidBrush(crBorder);
  if (nWidth != 0 && nHeight != 0 && m_hBorderBrush) {
    m_nBorderWidth = nWidth;
    m_nBorderHeight = nHeight;
    return;
  }
  // No border: the brush goes at once and is not kept for a second deletion.
  if (m_hBorderBrush) ::DeleteObject(m_hBorderBrush);
  m_hBorderBrush = nullptr;
  m_nBorderWidth = m_nBorderHeight = 0;
}

void CHtmlToolTip::SetTipLinkClickMessage(HWND hWnd, UINT nMessage, LPARAM lParam) {
  m_drawer.SetLinkClickMessage(hWnd, nMessage, lParam);
}

void CHtmlToolTip::SetTipColors(COLORREF cr1, COLORREF cr2, COLORREF cr3) {
  m_crDefault1 = cr1;
  m_crDefault2 = cr2;
  m_crDefault3 = cr3;
}

void CHtmlToolTip::SetTipStyleSheet(UINT nResourceId, LPCSTR lpszModuleName) {
  m_drawer.LoadStyleSheet(nResourceId, lpszModuleName);
}

// Large margins come with rounded corners and an anchor; the small ones set both to zero.
// CreateTipWindow calls this, so the values it sets replace earlier ones.
void CHtmlToolTip::SetTipMargins(BOOL bLarge) {
  if (bLarge) {
    m_nCornerWidth = m_nCornerHeight = 16;
    m_nMarginX = m_nMarginY = 12;
    m_nAnchorWidth = 12;
    m_nAnchorHeight = 16;
    m_nAnchorOffset = 16;
  } else {
    m_nCornerWidth = m_nCornerHeight = 0;
    m_nMarginX = 3;
    m_nMarginY = 1;
    m_nAnchorWidth = m_nAnchorHeight = m_nAnchorOffset = 0;
  }
}

// Zero has a meaning for each delay: no automatic hiding, showing at once, no fade, or no
// animation. Timers already running keep their period, apart from the animation timer, which is
// restarted here. That one needs the window, so setting it before CreateTipWindow has no effect.
void CHtmlToolTip::SetTipDelay(int nWhich, UINT nMilliseconds) {
  switch (nWhich) {
    case TipDelayHide: m_nHideDelay = nMilliseconds; break;
    case TipDelayShow: m_nShowDelay = nMilliseconds; break;
    case TipDelayFadeIn: m_nFadeInPeriod = nMilliseconds; break;
    case TipDelayFadeOut: m_nFadeOutPeriod = nMilliseconds; break;
    case TipDelayAnimate:
      if (!m_hWnd) break;
      KillTimer(TipTimerAnimate);
      if (nMilliseconds != 0) SetTimer(TipTimerAnimate, nMilliseconds, nullptr);
      break;
    default: break;
  }
}

void CHtmlToolTip::SetTipDirection(DWORD dwDirection) { m_dwDefaultDirection = dwDirection; }

void CHtmlToolTip::SetTipBackgroundEffect(DWORD dwEffect, BYTE nGranularity) {
  m_dwDefaultEffect = dwEffect;
  m_nDefaultGranularity = nGranularity;
}

void CHtmlToolTip::SetTipPictureShadow(int nOffsetX, int nOffsetY, BYTE nDarkness, BOOL bBlurred, int nBlurX,
                                       int nBlurY) {
  m_drawer.ConfigurePictureShadow(nOffsetX, nOffsetY, nDarkness, bBlurred, nBlurX, nBlurY);
}

// Takes the parent known at the time of the call, so it belongs after CreateTipWindow, which
// records the parent.
void CHtmlToolTip::SetTipNotify(BOOL bOn) { m_hNotify = bOn ? m_hParent : nullptr; }

void CHtmlToolTip::SetTipShadow(int nOffsetX, int nOffsetY, BYTE nDarkness, BOOL bBlurred, int nBlurX, int nBlurY) {
  m_nShadowX = nOffsetX;
  m_nShadowY = nOffsetY;
  // Darkness is a percentage and is capped at 100.
  m_nShadowDarkness = std::min<BYTE>(nDarkness, 100);
  m_bShadowBlurred = bBlurred ? TRUE : FALSE;
  m_nBlurX = nBlurX;
  m_nBlurY = nBlurY;
}
