/*
 * Implements an owner-drawn button that shows a colour and opens a popup chooser to change it. A
 * click creates the chooser, which posts previews, a choice or a cancel back; these handlers
 * update the colour, and the last two also delete the chooser. The current colour follows every
 * preview, so the colour at opening is kept apart for a cancel to restore. A non-null popup
 * pointer is what makes chooser messages count, while a separate open flag drives the pressed
 * drawing. Painting has a push-button and a combo look, each with a themed and a classic form, and
 * narrows one rectangle step by step from the frame to the swatch and text.
 */
#include "controls/ColourPicker.h"

#include <afxdlgs.h>

#include <cstring>

#include "controls/ColorChooser.h"
#include "controls/MemDC_Orig.h"
#include "controls/NamedColours.h"

IMPLEMENT_DYNCREATE(CColourPicker, CButton)

BEGIN_MESSAGE_MAP(CColourPicker, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
  ON_WM_CREATE()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_MESSAGE(CHOOSER_MSG_SELECT, OnChooserSelect)
  ON_MESSAGE(CHOOSER_MSG_CANCEL, OnChooserCancel)
  ON_MESSAGE(CHOOSER_MSG_PREVIEW, OnChooserPreview)
  ON_MESSAGE(PICKER_NOTIFY_CHANGED, OnNotifyChanged)
  ON_MESSAGE(PICKER_NOTIFY_ACCEPT, OnNotifyAccept)
  ON_MESSAGE(PICKER_NOTIFY_CANCEL, OnNotifyCancel)
END_MESSAGE_MAP()

namespace {

// Theme parts and states of the drawing.
enum : int {
  ThemePartButton = 1,  // BP_PUSHBUTTON, EP_EDITTEXT and CP_DROPDOWNBUTTON alike
  ThemeStateNormal = 1,
  ThemeStateHot = 2,
  ThemeStatePressed = 3,
  ThemeStateDisabled = 4,
  ThemeStateDefault = 5,
};

constexpr COLORREF kThemedDisabledFrame = RGB(0xC9, 0xC7, 0xBA);
constexpr COLORREF kThemedDisabledInner = RGB(0xF5, 0xF4, 0xEA);

// Flat menus exist from NT 5.1 on.
BOOL ReadFlatMenus() {
  OSVERSIONINFO info = {};
  info.dwOSVersionInfoSize = sizeof info;
  // A failed version query counts as no flat menus, and so does a failed setting query below.
  if (!::GetVersionEx(&info) || info.dwPlatformId != VER_PLATFORM_WIN32_NT) return FALSE;
  if (info.dwMajorVersion < 5 || (info.dwMajorVersion == 5 && info.dwMinorVersion == 0)) return FALSE;
  BOOL flat = FALSE;
  return ::SystemParametersInfo(SPI_GETFLATMENU, 0, &flat, 0) && flat;
}

// Inverts each channel and drops the high byte: RGB(0, 120, 215) becomes RGB(255, 135, 40).
COLORREF Inverse(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

}  // namespace

// The flat menu setting is read at construction, and DrawItem uses the kept value.
CColourPicker::CColourPicker() : m_crDefault(::GetSysColor(COLOR_APPWORKSPACE)), m_bFlatMenus(ReadFlatMenus()) {}

CColourPicker::~CColourPicker() {
  // The chooser holds a pointer to this picker, so it has to go first.
  DeleteChooser();
  m_themeButton.Close();
  m_themeEdit.Close();
  m_themeCombo.Close();
}

void CColourPicker::DeleteChooser() {
  CColorChooser* popup = m_pPopup;
  // Cleared before the delete: destroying the popup can cause further messages to this picker, and
  // the handlers must then find no chooser.
  m_pPopup = nullptr;
  delete popup;
}

COLORREF CColourPicker::GetColorResolved(BOOL bResolve) {
  // Without `bResolve` the caller gets the automatic value itself and can tell it from the plain
  // default colour.
  return bResolve && IsAutomaticColour(m_crColour) ? m_crDefault : m_crColour;
}

COLORREF CColourPicker::GetColor() { return m_crColour; }

void CColourPicker::SetColor(COLORREF colour) {
  // Setting a colour from code tells the parent nothing; before the window exists it is only
  // stored.
  m_crColour = colour;
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CColourPicker::SetComboLook(BOOL bOn) {
  m_bComboLook = bOn;
  // Before the window exists only the flag is kept, and the height below is not adjusted.
  if (GetSafeHwnd() == nullptr) return;
  if (bOn) {
    CRect rect;
    GetWindowRect(&rect);
    TEXTMETRIC tm = {};
    CWindowDC dc(this);
    // WM_GETFONT gives null for a control on the system font; the select then fails and the DC's
    // own font is measured.
    const HGDIOBJ oldFont = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    dc.GetTextMetrics(&tm);
    dc.SelectObject(oldFont);
    // The height follows the font: a text height of 13 gives 21. Turning the look off again leaves
    // the height as it is.
    SetWindowPos(nullptr, 0, 0, rect.Width(), tm.tmHeight + 8,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  Invalidate(TRUE);
}

void CColourPicker::SetColourByName(LPCSTR lpszName) {
  // An unknown name leaves the colour unchanged.
  if (const NamedColour* row = FindNamedColourByName(lpszName)) SetColor(row->Colour);
}

// The automatic value has no row of its own: it shows as "Automatic" with the default colour
// it stands for.
CString CColourPicker::GetColourTooltipText() {
// A macro, because the pieces must join the neighbouring literals into one format string. It takes
// the three channels twice, first for hex and then for decimal: 255, 128, 0 gives FF, 80, 00 and
// 255, 128, 000.
#define COLOUR_TABLE                                                       \
  "<table border=1><tr><td>R:%02X</td><td>G:%02X</td><td>B:%02X</td></tr>" \
  "<tr><td>R:%03d</td><td>G:%03d</td><td>B:%03d</td></tr></table>"
  const COLORREF c = GetColor();
  LPCSTR name = nullptr;
  COLORREF shown = c;
  if (IsAutomaticColour(c)) {
    name = m_strAutomaticText;
    shown = m_crDefault;
  } else if (const NamedColour* row = FindNamedColourByValue(c)) {
    name = row->Name;
    if (std::strcmp(name, "Automatic") == 0) shown = RGB(255, 255, 255);  // the system list's white swatch
  }
  // These macros read the low three bytes only, so flags in the high byte never reach the text.
  const int red = GetRValue(shown), green = GetGValue(shown), blue = GetBValue(shown);
  CString text;
  if (name != nullptr)
    text.Format("%s<br><hr width=\"100%%\" color=\"green\">" COLOUR_TABLE, name, red, green, blue, red, green, blue);
  else
    text.Format(COLOUR_TABLE, red, green, blue, red, green, blue);
#undef COLOUR_TABLE
  return text;
}

CString CColourPicker::GetColourText() {
  if (IsAutomaticColour(m_crColour)) return m_strAutomaticText;
  if (const NamedColour* row = FindNamedColourByValue(m_crColour)) return row->Name;
  CString text;
  // Written red first, unlike the COLORREF's own byte order: RGB(255, 128, 0) is 0x000080FF as a
  // number but reads "FF8000".
  text.Format("%02X%02X%02X", GetRValue(m_crColour), GetGValue(m_crColour), GetBValue(m_crColour));
  return text;
}

void CColourPicker::PreSubclassWindow() {
  // MFC calls this hook both for windows it creates and for dialog controls it subclasses, so
  // either kind gets its painting through DrawItem.
  ModifyStyle(0, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

int CColourPicker::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CButton::OnCreate(lpCreateStruct); }

// ---- the chooser --------------------------------------------------------------------------------

// The click opens the chooser; it is not the parent's (the parent hears of a choice instead).
BOOL CColourPicker::OnClicked() {
  // OnChooserSelect sends the parent a click in this picker's name, and MFC reflects it back here
  // first. FALSE lets it go on to the parent; without this test a choice would open the chooser
  // again.
  if (m_bReportingChoice) return FALSE;
  m_bPopupOpen = TRUE;
  // Previews overwrite the current colour, so this copy is what a cancel returns to.
  m_crColourAtDropDown = m_crColour;
  if (m_pPopup == nullptr) {
    CRect rect;
    GetWindowRect(&rect);
    // The position is the picker's lower left corner in screen coordinates. A constructor cannot
    // return the result of Create, so the window handle is what shows whether it worked.
    m_pPopup = new CColorChooser(rect.left, rect.bottom, this, m_crColour);
    // A chooser without a window could never be closed: the picker must be able to open again.
    if (m_pPopup->GetSafeHwnd() == nullptr) {
      DeleteChooser();
      m_bPopupOpen = FALSE;
    }
  }
  SendToParent(PICKER_NOTIFY_DROPDOWN, m_crColour);
  Invalidate(FALSE);
  // TRUE ends the handling here, so the parent does not see the opening click.
  return TRUE;
}

void CColourPicker::SendToParent(UINT message, COLORREF colour) {
  // Sent, not posted: the parent has handled it when this returns, and may have changed the picker
  // meanwhile.
  if (CWnd* parent = GetParent())
    parent->SendMessage(message, static_cast<WPARAM>(colour), static_cast<LPARAM>(GetDlgCtrlID()));
}

void CColourPicker::RedrawNow() {
  // RDW_UPDATENOW paints before returning, so a preview shows without waiting for the queue.
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Messages of a chooser that is gone (or of none) are late: they change nothing.
LRESULT CColourPicker::OnChooserSelect(WPARAM, LPARAM lParam) {
  if (m_pPopup == nullptr) return 0;
  m_crColour = m_crLastSelected = static_cast<COLORREF>(lParam);
  // The delete is possible here because the chooser posts its messages: none of its own handlers
  // is waiting on this call. It also comes before the parent is told, so the parent's handler
  // finds the chooser closed.
  DeleteChooser();
  m_bPopupOpen = FALSE;
  CWnd* parent = GetParent();
  // On a property page this enables the sheet's Apply button.
  if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CPropertyPage)))
    static_cast<CPropertyPage*>(parent)->SetModified(TRUE);
  // The choice reaches the parent as the picker's click, so that the page's change handler
  // sets its modified flag and applies the colour like any other change.
  if (parent != nullptr) {
    // The flag must enclose the send, as the reflected click arrives in OnClicked before
    // SendMessage returns.
    m_bReportingChoice = true;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
    m_bReportingChoice = false;
  }
  RedrawNow();
  return 0;
}

// A cancel gives back the colour the picker had when the chooser opened, whatever was previewed.
LRESULT CColourPicker::OnChooserCancel(WPARAM, LPARAM) {
  if (m_pPopup == nullptr) return 0;
  m_crColour = m_crColourAtDropDown;
  DeleteChooser();
  m_bPopupOpen = FALSE;
  RedrawNow();
  return 0;
}

LRESULT CColourPicker::OnChooserPreview(WPARAM, LPARAM lParam) {
  if (m_pPopup == nullptr) return 0;
  // GetColor returns the previewed colour from now on, while the last selected colour stays
  // untouched.
  m_crColour = static_cast<COLORREF>(lParam);
  RedrawNow();
  return 0;
}

void CColourPicker::CloseChooser() {
  // Calls the handler directly, so the chooser is gone on return; a cancel still in the queue then
  // finds no popup and does nothing.
  if (m_pPopup != nullptr) OnChooserCancel(0, 0);
}

void CColourPicker::CloseChoosersOf(CWnd* pParent) {
  if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr) return;
  // Visits direct children only. Closing a chooser does not disturb the walk, because the chooser
  // is an owned popup and not one of these siblings.
  for (HWND child = ::GetWindow(pParent->m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // Gives only objects already attached to a window, and null for plain controls, which are
    // skipped.
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    if (wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CColourPicker))) static_cast<CColourPicker*>(wnd)->CloseChooser();
  }
}

LRESULT CColourPicker::OnNotifyChanged(WPARAM wParam, LPARAM) {
  SendToParent(PICKER_NOTIFY_CHANGED, static_cast<COLORREF>(wParam));
  return 1;
}

LRESULT CColourPicker::OnNotifyAccept(WPARAM wParam, LPARAM) {
  // Read before the colour is set, so that the change message goes out only when the value
  // differs.
  const COLORREF before = m_crColour;
  m_bPopupOpen = FALSE;
  SetColor(static_cast<COLORREF>(wParam));
  // The parent hears of the closing first, then of the acceptance, and last of a change. Accepting
  // the colour already shown sends just the first two.
  SendToParent(PICKER_NOTIFY_CLOSEUP, static_cast<COLORREF>(wParam));
  SendToParent(PICKER_NOTIFY_ACCEPT, static_cast<COLORREF>(wParam));
  if (m_crColour != before) SendToParent(PICKER_NOTIFY_CHANGED, m_crColour);
  return 1;
}

LRESULT CColourPicker::OnNotifyCancel(WPARAM wParam, LPARAM) {
  m_bPopupOpen = FALSE;
  // The colour to go back to comes with the message here, not from the copy taken at opening. No
  // change message follows.
  SetColor(static_cast<COLORREF>(wParam));
  SendToParent(PICKER_NOTIFY_CLOSEUP, static_cast<COLORREF>(wParam));
  SendToParent(PICKER_NOTIFY_CANCEL, static_cast<COLORREF>(wParam));
  return 1;
}

// ---- hover ----------------------------------------------------------------------------------------

void CColourPicker::OnMouseMove(UINT, CPoint) {
  if (!m_bMouseOver) {
    m_bMouseOver = TRUE;
    // A tracking request yields one WM_MOUSELEAVE and then ends, so it is renewed on each entry.
    // Without it the hot look would never be cleared.
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&track);
    // The combo look repaints just its arrow button, directly; the push button repaints as a
    // whole.
    if (m_bComboLook)
      DrawHoverState(TRUE);
    else
      Invalidate(FALSE);
  }
  Default();
}

void CColourPicker::OnMouseLeave() {
  if (!m_bMouseOver) return;
  m_bMouseOver = FALSE;
  if (m_bComboLook)
    DrawHoverState(FALSE);
  else
    Invalidate(FALSE);
}

void CColourPicker::DrawHoverState(BOOL bHot) {
  // The theme handles are opened by DrawItem, so before the first paint there is nothing to draw
  // with.
  if (!CThemeHandle::IsThemingActive() || m_themeEdit.IsNull() || m_themeCombo.IsNull()) return;
  CClientDC dc(this);
  CRect client, content;
  GetClientRect(&client);
  if (m_themeEdit.GetContentRect(dc, ThemePartButton, ThemeStateNormal, &client, &content) != S_OK) content = client;
  // Matches the themed button in DrawItem: with right = 100 and a height of 17 it starts at 85 and
  // is 15 wide.
  content.left = content.right + 2 - content.Height();
  m_themeCombo.DrawBackground(dc, ThemePartButton, bHot ? ThemeStateHot : ThemeStateNormal, &content, nullptr);
}

// ---- painting ---------------------------------------------------------------------------------------

void CColourPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* target = CDC::FromHandle(lpDrawItemStruct->hDC);
  CMemDC_Orig dc(target);
  CRect rect(lpDrawItemStruct->rcItem);
  UINT state = lpDrawItemStruct->itemState;
  // Taken before the open popup adds ODS_SELECTED below, so an open picker keeps its focus
  // rectangle while one pressed by the mouse does not.
  const bool focus = (state & ODS_FOCUS) && !(state & ODS_SELECTED);
  // The background goes in first because some paths leave pixels uncovered, such as the disabled
  // classic combo, which gets no fill.
  SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC));
  // Keeps the push button drawn as pressed for as long as the chooser is open.
  if (m_bPopupOpen && !m_bComboLook) state |= ODS_SELECTED;
  if (state & ODS_FOCUS) state |= ODS_DEFAULT;
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool disabled = (state & ODS_DISABLED) != 0;
  const bool hot = (state & ODS_HOTLIGHT) || m_bMouseOver;

  // Opened on first use, when the window exists; a handle that is still null is tried again at the
  // next paint.
  if (m_themeButton.IsNull()) m_themeButton.Open(m_hWnd, u"BUTTON");
  if (m_themeEdit.IsNull()) m_themeEdit.Open(m_hWnd, u"EDIT");
  if (m_themeCombo.IsNull()) m_themeCombo.Open(m_hWnd, u"COMBOBOX");
  // One missing theme switches the whole control to the classic drawing, so the two styles never
  // mix.
  const bool themed =
      CThemeHandle::IsThemingActive() && !m_themeButton.IsNull() && !m_themeEdit.IsNull() && !m_themeCombo.IsNull();
  const int cxEdge = ::GetSystemMetrics(SM_CXEDGE), cyEdge = ::GetSystemMetrics(SM_CYEDGE);

  // The frame.
  if (!themed) {
    if (!m_bComboLook) {
      // DFCS_ADJUSTRECT shrinks `rect` to the inside of the frame, where the rest is drawn.
      UINT frame = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
      if (selected) frame |= DFCS_PUSHED;
      if (disabled) frame |= DFCS_INACTIVE;
      dc.DrawFrameControl(&rect, DFC_BUTTON, frame);
      if (selected) rect.OffsetRect(1, 1);
    } else {
      if (!disabled) dc.FillRect(&rect, CBrush::FromHandle(::GetSysColorBrush(COLOR_WINDOW)));
      dc.DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
      // DrawEdge was called without BF_ADJUST, so the edge is taken off by hand.
      rect.DeflateRect(cxEdge, cyEdge);
    }
  } else if (m_bComboLook && disabled) {
    dc.Draw3dRect(&rect, kThemedDisabledFrame, kThemedDisabledFrame);
    rect.DeflateRect(1, 1);
  } else {
    int themeState = 0;
    if (selected || m_bPopupOpen) themeState |= ThemeStatePressed;
    if (disabled) themeState |= ThemeStateDisabled;
    if (hot)
      themeState |= ThemeStateHot;
    else if ((state & ODS_DEFAULT) && !m_bComboLook)
      themeState |= ThemeStateDefault;
    CThemeHandle& theme = m_bComboLook ? m_themeEdit : m_themeButton;
    theme.DrawBackground(dc, ThemePartButton, themeState, &rect, nullptr);
    CRect content;
    // If the theme gives no content rectangle, `rect` keeps its full size.
    if (theme.GetContentRect(dc, ThemePartButton, themeState, &rect, &content) == S_OK) rect = content;
    if (!m_bComboLook) rect.right += 1;
  }

  // The drop-down button of the combo look.
  if (m_bComboLook) {
    if (!themed) {
      // A square at the right end: for a rect from (2, 2) to (98, 19) the button spans 81 to 98,
      // and the rest then ends at 81.
      CRect button(rect.right - rect.Height(), rect.top, rect.right, rect.bottom);
      UINT frame = DFCS_SCROLLCOMBOBOX;
      if (disabled) frame |= DFCS_INACTIVE;
      if (selected) frame |= DFCS_PUSHED | DFCS_FLAT;
      dc.DrawFrameControl(&button, DFC_SCROLL, frame);
      rect.left += 1;
      rect.top += 1;
      rect.right -= button.Width();
      rect.bottom -= 1;
    } else {
      int buttonState = selected ? ThemeStatePressed : 0;
      if (disabled) buttonState |= ThemeStateDisabled;
      if (hot) buttonState |= ThemeStateHot;
      // Two pixels narrower than the square, in step with DrawHoverState, which repaints this same
      // area.
      CRect button(rect.right - rect.Height() + 2, rect.top, rect.right, rect.bottom);
      m_themeCombo.DrawBackground(dc, ThemePartButton, buttonState, &button, nullptr);
      rect.right -= button.Width();
      if (disabled) dc.Draw3dRect(&rect, kThemedDisabledInner, kThemedDisabledInner);
      rect.left += 2;
      rect.top += 2;
      rect.right -= 1;
      rect.bottom -= 2;
    }
  }

  if (focus) {
    CRect focusRect = rect;
    focusRect.right -= 1;
    if (m_bComboLook) {
      const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
      CRect inner = focusRect;
      inner.DeflateRect(1, 1);
      // This highlight fill is why the swatch frame and the text below change to the highlight
      // text colour when focused.
      dc.FillSolidRect(&inner, highlight);
      CBrush frame(Inverse(highlight));
      dc.FrameRect(&focusRect, &frame);
    }
    dc.DrawFocusRect(&focusRect);
  }

  rect.DeflateRect(cxEdge, cyEdge);
  rect.right -= 1;

  // The arrow and the separator of the push-button look.
  if (!m_bComboLook) {
    // With cxEdge = 2 and a rect reaching from 4 to 20 down and to 90 on the right, the arrow runs
    // from 85 to 89 with its tip at (87, 13). The separator then lies at 82, and 77 is left as the
    // swatch's right edge.
    const int right = rect.right - cxEdge / 2;
    const int left = right - 4;
    const int centre = (rect.top + rect.bottom) / 2;
    const POINT arrow[3] = {{left, centre - 1}, {right, centre - 1}, {(left + right) / 2, centre + 1}};
    const COLORREF arrowColour = disabled ? ::GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, arrowColour);
    CBrush brush(arrowColour);
    const HGDIOBJ oldPen = dc.SelectObject(pen.m_hObject);
    const HGDIOBJ oldBrush = dc.SelectObject(brush.m_hObject);
    const int oldMode = dc.SetPolyFillMode(WINDING);
    dc.Polygon(arrow, 3);
    dc.SetPolyFillMode(oldMode);
    // The old brush and pen go back before `brush` and `pen` are destroyed at the end of the
    // block.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    rect.right = left - cxEdge / 2 - 2;
    dc.DrawEdge(&rect, EDGE_ETCHED, BF_RIGHT | (m_bFlatMenus ? BF_FLAT : 0));
    rect.right -= 2 * cxEdge + 1;
  }

  // A disabled picker shows neither its colour nor its name.
  if (!disabled) {
    CRect swatch = rect;
    // The combo look has a square swatch with the name beside it; the push button fills all the
    // space left.
    if (m_bComboLook) swatch.right = swatch.left + swatch.Height();
    // The automatic value is drawn as the default colour. The mask removes flag bits, since GDI
    // gives the high byte of a COLORREF a meaning of its own.
    dc.FillSolidRect(&swatch, GetColorResolved(TRUE) & ColourRgbMask);
    CBrush frame(::GetSysColor(focus && m_bComboLook ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc.FrameRect(&swatch, &frame);

    if (m_bComboLook) {
      rect.top -= 1;
      rect.left += swatch.Width() + 2;
      rect.bottom += 1;
      const HGDIOBJ oldFont = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
      const int oldMode = dc.SetBkMode(TRANSPARENT);
      const COLORREF oldText = dc.SetTextColor(::GetSysColor(focus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      dc.DrawText(GetColourText(), &rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
      dc.SetTextColor(oldText);
      dc.SetBkMode(oldMode);
      // Null when the control has no font set: nothing was selected above, so there is nothing to
      // put back.
      if (oldFont != nullptr) dc.SelectObject(oldFont);
    }
  }
}

// ---- data exchange ------------------------------------------------------------------------------------

void AFXAPI DDX_PickerColor(CDataExchange* pDX, int nIDC, COLORREF& value) {
  // MFC throws from here when the dialog has no such control.
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  // Null unless a picker object is already attached, so the control must be bound before this
  // exchange runs.
  CWnd* control = CWnd::FromHandlePermanent(hWndCtrl);
  // A control that was not bound to a picker first is a programming error, as a missing one is.
  if (control == nullptr || !control->IsKindOf(RUNTIME_CLASS(CColourPicker))) AfxThrowNotSupportedException();
  CColourPicker* picker = static_cast<CColourPicker*>(control);
  // Saving hands out the raw value, with automatic left unresolved, so it survives a round trip.
  // Loading goes through SetColor and sends the parent no change message.
  if (pDX->m_bSaveAndValidate)
    value = picker->GetColor();
  else
    picker->SetColor(value);
}
