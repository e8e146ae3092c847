#include "controls/PaletteWnd.h"

#include <afxdlgs.h>

#include <algorithm>
#include <cstring>

#include "controls/ColorChooser.h"
#include "controls/ColourMessages.h"
#include "controls/ColourValue.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGridColour = 0x808080;
constexpr UINT kCustomDialogFlags = CC_FULLOPEN | CC_ANYCOLOR;

// Column by column; rows 6 and 7 are the custom colours.
COLORREF g_paletteColours[CPaletteWnd::Columns * CPaletteWnd::Rows] = {
    0xFFFFFF, 0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040, 0x000000, kWhite, kWhite,  // column 0
    0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040, kWhite, kWhite,  // column 1
    0xC0E0FF, 0x80E0FF, 0x00C0FF, 0x0080FF, 0x004080, 0x404080, kWhite, kWhite,  // column 2
    0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040, kWhite, kWhite,  // column 3
    0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000, 0x004000, kWhite, kWhite,  // column 4
    0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, 0x404000, kWhite, kWhite,  // column 5
    0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, 0x400000, kWhite, kWhite,  // column 6
    0xFFC0FF, 0xFF80FF, 0xFF00FF, 0xC000C0, 0x800080, 0x400040, kWhite, kWhite,  // column 7
};

const char kCustomSection[] = "Custom Colors";

int CellColumn(int cell) { return cell % CPaletteWnd::Columns; }
int CellRow(int cell) { return cell / CPaletteWnd::Columns; }
int TableIndex(int column, int row) { return column * CPaletteWnd::Rows + row; }
bool IsCustomCell(int cell) { return CellRow(cell) >= CPaletteWnd::FirstCustomRow; }

// Custom colour k of the profile is the cell of column k / 2 and row 6 + k mod 2.
COLORREF& CustomColour(int k) { return g_paletteColours[TableIndex(k / 2, CPaletteWnd::FirstCustomRow + k % 2)]; }

CString CustomEntryName(int k) {
  CString name;
  name.Format("Color:%d", k);
  return name;
}

}  // namespace

IMPLEMENT_DYNAMIC(CPaletteWnd, CWnd)

BEGIN_MESSAGE_MAP(CPaletteWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONUP()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CPaletteWnd::CPaletteWnd() { LoadCustomColours(); }

CPaletteWnd::~CPaletteWnd() {
  if (m_pbDestroyed != nullptr) *m_pbDestroyed = true;
  SaveCustomColours();
  if (m_toolTip.GetSafeHwnd() != nullptr) m_toolTip.DestroyWindow();
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

COLORREF* CPaletteWnd::PaletteColours() { return g_paletteColours; }

COLORREF CPaletteWnd::GetCellColour(int cell) { return g_paletteColours[TableIndex(CellColumn(cell), CellRow(cell))]; }

// The values are outside input: anything but a block of 1 to 4 bytes is white, and the top
// byte never carries flags into the palette.
void CPaletteWnd::LoadCustomColours() {
  CWinApp* app = AfxGetApp();
  for (int k = 0; k < CustomColourCount; ++k) {
    COLORREF colour = kWhite;
    LPBYTE data = nullptr;
    UINT size = 0;
    if (app != nullptr && app->GetProfileBinary(kCustomSection, CustomEntryName(k), &data, &size)) {
      if (size >= 1 && size <= sizeof(COLORREF)) {
        BYTE bytes[sizeof(COLORREF)] = {0xFF, 0xFF, 0xFF, 0x00};
        std::memcpy(bytes, data, size);
        colour = (bytes[0] | (bytes[1] << 8) | (bytes[2] << 16)) & ColourRgbMask;
      }
      delete[] data;
    }
    CustomColour(k) = colour;
  }
}

void CPaletteWnd::SaveCustomColours() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  for (int k = 0; k < CustomColourCount; ++k) {
    const COLORREF colour = CustomColour(k);
    BYTE bytes[sizeof(COLORREF)] = {static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8),
                                    static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 24)};
    app->WriteProfileBinary(kCustomSection, CustomEntryName(k), bytes, sizeof bytes);
  }
}

BOOL CPaletteWnd::Create(int x, int y, CWnd* pParent, UINT nID) {
  {
    CClientDC dc(pParent);
    m_nCellSize = dc.GetDeviceCaps(LOGPIXELSY) * 16 / 96;
  }
  const int width = (4 * m_nCellSize + 5 + ::GetSystemMetrics(SM_CXBORDER)) * 2;
  const int height = (::GetSystemMetrics(SM_CYBORDER) + 5 + 4 * m_nCellSize) * 2;
  return CWnd::Create(nullptr, "", WS_CHILD | WS_BORDER, CRect(x, y, x + width, y + height), pParent, nID);
}

int CPaletteWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CreateCellTips();
  return 0;
}

CRect CPaletteWnd::GetCellRect(int cell) const {
  const int pitch = m_nCellSize + 1;
  const int left = 1 + CellColumn(cell) * pitch, top = 1 + CellRow(cell) * pitch;
  return CRect(left, top, left + m_nCellSize, top + m_nCellSize);
}

CString CPaletteWnd::CellTipText(int cell) const {
  const COLORREF colour = GetCellColour(cell);
  CString text;
  text.Format(IsCustomCell(cell) ? "RGB(%d,%d,%d)\nRight click to select custom color." : "RGB(%d,%d,%d)",
              GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

// Without a tooltip control the palette simply has no tips. Each cell is a tool of its own
// (id cell + 1), so that a tip always names the cell under the pointer.
void CPaletteWnd::CreateCellTips() {
  if (!m_toolTip.Create(this, 0)) return;
  m_toolTip.SetMaxTipWidth(32767);
  for (int column = 0; column < Columns; ++column) {
    for (int row = 0; row < Rows; ++row) {
      const int cell = row * Columns + column;
      const CRect rect = GetCellRect(cell);
      m_toolTip.AddTool(this, CellTipText(cell), &rect, static_cast<UINT_PTR>(cell + 1));
    }
  }
}

BOOL CPaletteWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTip.GetSafeHwnd() != nullptr) m_toolTip.RelayEvent(pMsg);
  return CWnd::PreTranslateMessage(pMsg);
}

void CPaletteWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kGridColour);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = nullptr;
  for (int cell = 0; cell < Columns * Rows; ++cell) {
    CBrush brush(GetCellColour(cell));
    CBrush* previous = dc.SelectObject(&brush);
    if (oldBrush == nullptr) oldBrush = previous;
    dc.Rectangle(GetCellRect(cell));
    dc.SelectObject(oldBrush);
  }
  dc.SelectObject(oldPen);
  if (m_nSelectedCell >= 0) {
    CBrush white(kWhite);
    dc.FrameRect(&m_rcFrame, &white);
    // Rounded corners: the frame's own corner pixels take the grid colour.
    const CRect& f = m_rcFrame;
    dc.SetPixelV(f.left, f.top, kGridColour);
    dc.SetPixelV(f.right - 1, f.bottom - 1, kGridColour);
    dc.SetPixelV(f.right - 1, f.top, kGridColour);
    dc.SetPixelV(f.left, f.bottom - 1, kGridColour);
  }
}

void CPaletteWnd::SetSelectedCell(int cell, BOOL bGrowFrame) {
  if (m_nSelectedCell >= 0) {
    m_nSelectedCell = -1;
    InvalidateRect(&m_rcFrame, TRUE);
    UpdateWindow();
  }
  m_nSelectedCell = cell;
  m_rcFrame = GetCellRect(cell);
  if (bGrowFrame) m_rcFrame.InflateRect(1, 1);
  InvalidateRect(&m_rcFrame, TRUE);
  UpdateWindow();
}

// The cells are laid out at a pitch of cell + 1 pixels from (1, 1); a point in the line
// between two cells counts for the cell after it, and the last pixels for the last cell.
BOOL CPaletteWnd::HitTest(CPoint point) {
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) return FALSE;
  const int pitch = m_nCellSize + 1;
  const int column = std::min(std::max(point.x - 1, 0) / pitch, Columns - 1);
  const int row = std::min(std::max(point.y - 1, 0) / pitch, Rows - 1);
  const int cell = row * Columns + column;
  if (cell != m_nSelectedCell) SetSelectedCell(cell, TRUE);
  return TRUE;
}

void CPaletteWnd::SelectColour(COLORREF colour) {
  int found = -1;
  for (int column = 0; column < Columns; ++column) {
    for (int row = 0; row < Rows; ++row) {
      if (g_paletteColours[TableIndex(column, row)] == colour) {
        found = row * Columns + column;
        break;
      }
    }
  }
  if (found < 0) return;
  m_nSelectedCell = found;
  m_rcFrame = GetCellRect(found);
  if (GetSafeHwnd() != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CPaletteWnd::OnLButtonDown(UINT, CPoint point) {
  Default();
  SetCapture();
  HitTest(point);
}

void CPaletteWnd::OnLButtonUp(UINT, CPoint point) {
  ::ReleaseCapture();
  Default();
  if (HitTest(point)) SendColourNotify(m_hWnd, COLOUR_NOTIFY_SELECT, GetCellColour(m_nSelectedCell));
}

void CPaletteWnd::OnMouseMove(UINT, CPoint point) {
  Default();
  if (HitTest(point)) SendColourNotify(m_hWnd, COLOUR_NOTIFY_PREVIEW, GetCellColour(m_nSelectedCell));
}

void CPaletteWnd::OnRButtonUp(UINT, CPoint point) {
  Default();
  if (HitTest(point) && IsCustomCell(m_nSelectedCell)) EditCustomColour(m_nSelectedCell);
}

// The dialog starts from the custom colours in its own order (row 6, then row 7); what it
// does to its own custom boxes is dropped.
void CPaletteWnd::EditCustomColour(int cell) {
  COLORREF custom[CustomColourCount];
  for (int k = 0; k < CustomColourCount; ++k)
    custom[k] = g_paletteColours[TableIndex(k % Columns, FirstCustomRow + k / Columns)];
  CColorDialog dialog(0, kCustomDialogFlags, this);
  dialog.m_cc.lpCustColors = custom;
  // The dialog runs a message loop of its own, in which the chooser may be closed and this
  // object deleted (the page is left, the picker goes); then nothing here may be touched.
  bool destroyed = false;
  m_pbDestroyed = &destroyed;
  const INT_PTR result = dialog.DoModal();
  if (destroyed) return;
  m_pbDestroyed = nullptr;
  if (result != IDOK || GetSafeHwnd() == nullptr) return;
  g_paletteColours[TableIndex(CellColumn(cell), CellRow(cell))] = dialog.GetColor() & ColourRgbMask;
  if (m_toolTip.GetSafeHwnd() != nullptr)
    m_toolTip.UpdateTipText(CellTipText(cell), this, static_cast<UINT_PTR>(cell + 1));
  InvalidateRect(&m_rcFrame, TRUE);
  UpdateWindow();
}

UINT CPaletteWnd::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

void CPaletteWnd::MoveSelection(int dx, int dy) {
  int column = 0, row = 0;
  if (m_nSelectedCell >= 0) {
    column = std::clamp(CellColumn(m_nSelectedCell) + dx, 0, Columns - 1);
    row = std::clamp(CellRow(m_nSelectedCell) + dy, 0, Rows - 1);
  }
  SetSelectedCell(row * Columns + column, TRUE);
  SendColourNotify(m_hWnd, COLOUR_NOTIFY_PREVIEW, GetCellColour(m_nSelectedCell));
}

// The keyboard's way through the grid: the arrows move and preview, Enter or Space chooses.
void CPaletteWnd::OnKeyDown(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case VK_LEFT: MoveSelection(-1, 0); return;
    case VK_RIGHT: MoveSelection(1, 0); return;
    case VK_UP: MoveSelection(0, -1); return;
    case VK_DOWN: MoveSelection(0, 1); return;
    case VK_RETURN:
    case VK_SPACE:
      if (m_nSelectedCell >= 0) SendColourNotify(m_hWnd, COLOUR_NOTIFY_SELECT, GetCellColour(m_nSelectedCell));
      return;
  }
  Default();
}

void CPaletteWnd::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  if (CColorChooser* chooser = CColorChooser::FromChild(this)) chooser->OnColourWindowKillFocus(pNewWnd);
}
