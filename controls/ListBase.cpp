/*
 * Extends a list view with records of its items and columns, a tinted sort column, a first column
 * that can be moved, hot tracking, cell tips and row drawing. The message handlers check their
 * arguments, pass the work to the list view through Native and then bring the records into line
 * with it. The list view holds the address of an item's record as the item parameter, and the
 * caller's own parameter is put back on the way out. Most texts are handed over as callbacks,
 * which OnGetDispInfo answers from the records. ItemRect and SubItemRect correct the native
 * geometry, and hit testing, tips and drawing all build on them. Changes to texts or layout end in
 * ClearTipState, so that the next mouse move works the tip out afresh.
 */
#include "controls/ListBase.h"

#include "controls/ListCtrlToolTip.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int kFirstCellInset = 2;  // the label column's text inside its label
constexpr int kCellInset = 6;  // the other columns' text inside their cells, each side
// Upper limit of the space StateIconRect leaves before the state image.
constexpr int kMaxLabelGap = 4;
// Least distance an icon keeps from its cell's left edge when another column stands first; see
// SubItemRect.
constexpr int kMinMovedIconShift = 4;
constexpr size_t kFirstTextBuffer = 128;
// ReadItem doubles its buffer from 128 up to this size, 65536, and cuts a longer text to 65535
// characters.
constexpr size_t kMaxTextBuffer = 0x10000;
constexpr DWORD kHotTrackStyles = LVS_EX_ONECLICKACTIVATE | LVS_EX_TWOCLICKACTIVATE | LVS_EX_UNDERLINEHOT;
constexpr int kAlignMask = LVCFMT_JUSTIFYMASK;

// The callback marker is a special pointer value, not the address of a string, so it must be
// recognised before a text is read.
bool IsCallbackText(LPCTSTR psz) { return psz == LPSTR_TEXTCALLBACK; }

}  // namespace

// ---- records ------------------------------------------------------------------------------------

void CListBase::ItemCopy::SetText(LPCTSTR pszText) {
  if (IsCallbackText(pszText)) {
    m_strText.clear();
    m_lvItem.pszText = LPSTR_TEXTCALLBACK;
    return;
  }
  m_strText = pszText != nullptr ? pszText : "";
  // pszText points into the copy's own string. Each assignment may move that string's characters,
  // so the pointer is renewed after it.
  m_lvItem.pszText = m_strText.data();
}

// Cell texts and images of one item as the list view answers them.
struct CListBase::CellCopy {
  // After ReadItem, item.pszText points into `text`, so the two must be kept together while the
  // item is in use.
  LVITEM item = {};
  std::vector<char> text;
};

CListBase::CListBase() : m_crHot(::GetSysColor(COLOR_HOTLIGHT)) {}

// The wrapper's destructor would destroy a window it still holds, and the header belongs to the
// list view.
CListBase::~CListBase() { m_header.m_hWnd = nullptr; }

// Goes straight to the list view's own procedure. A handler that sent its message to the window
// instead would be entered again by it.
LRESULT CListBase::Native(UINT message, WPARAM wParam, LPARAM lParam) const {
  return m_pListCtrl->DefWindowProc(message, wParam, lParam);
}

// The list view keeps its header for its whole life: asked once, and lent to a wrapper that
// never owns it.
CHeaderCtrl* CListBase::Header() const {
  if (m_header.m_hWnd == nullptr) m_header.m_hWnd = reinterpret_cast<HWND>(Native(LVM_GETHEADER));
  return m_header.m_hWnd != nullptr ? &m_header : nullptr;
}

CImageList* CListBase::ImageList(int nImageList) const {
  // FromHandle may return a temporary object, so callers use the result at once and do not store
  // it.
  HIMAGELIST hImages = reinterpret_cast<HIMAGELIST>(Native(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageList)));
  return hImages != nullptr ? CImageList::FromHandle(hImages) : nullptr;
}

bool CListBase::IsOwnerDrawn() const { return (m_pListCtrl->GetStyle() & LVS_OWNERDRAWFIXED) != 0; }

// A list with a sort style places items by their texts while they are inserted, so it must get the
// real texts. The insert and set handlers use the callback marker in other lists only.
bool CListBase::IsSelfSorting() const {
  return (m_pListCtrl->GetStyle() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) != 0;
}

CListBase::ItemRecord* CListBase::RecordFromParam(LPARAM lParam) const {
  // The parameter serves as a lookup key and is not dereferenced, so a value that is no live
  // record's address yields null instead of a bad access.
  auto it = m_records.find(reinterpret_cast<const ItemRecord*>(lParam));
  return it == m_records.end() ? nullptr : it->second.get();
}

// Finds the record behind an item index through the native parameter. Indices shift with each
// insertion, deletion and sort, so the record is looked up anew rather than remembered by index.
CListBase::ItemRecord* CListBase::RecordOfItem(int nItem) const {
  if (nItem < 0) return nullptr;
  LVITEM item = {};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  if (!Native(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return RecordFromParam(item.lParam);
}

// Turns the native parameter into the caller's. A value without a record is passed through
// unchanged.
LPARAM CListBase::UserParam(LPARAM lNativeParam) const {
  const ItemRecord* record = RecordFromParam(lNativeParam);
  return record != nullptr ? record->m_lParam : lNativeParam;
}

// Copies the fields that the mask names and leaves the rest alone, since a caller need not have
// filled them in.
std::unique_ptr<CListBase::ItemCopy> CListBase::CopyItem(const LVITEM& item) {
  auto copy = std::make_unique<ItemCopy>();
  LVITEM& c = copy->m_lvItem;
  c.mask = item.mask;
  c.iItem = item.iItem;
  c.iSubItem = item.iSubItem;
  if (item.mask & LVIF_STATE) {
    // Bits outside stateMask carry no meaning: state 3 with stateMask 2 is kept as 2.
    c.state = item.state & item.stateMask;
    c.stateMask = item.stateMask;
  }
  if (item.mask & LVIF_TEXT) copy->SetText(item.pszText);
  if (item.mask & LVIF_IMAGE) c.iImage = item.iImage;
  if (item.mask & LVIF_PARAM) c.lParam = item.lParam;
  if (item.mask & LVIF_INDENT) c.iIndent = item.iIndent;
  return copy;
}

void CListBase::CopyColumn(const LVCOLUMN& column, COLUMN_DATA* pData) {
  LVCOLUMN& d = pData->m_lvColumn;
  d = {};
  // The subitem flag is dropped because a column's subitem is its index here, and OnGetColumn
  // answers it that way.
  d.mask = (column.mask & ~static_cast<UINT>(LVCF_SUBITEM)) | LVCF_WIDTH;
  if (column.mask & LVCF_FMT) d.fmt = column.fmt;
  if (column.mask & LVCF_IMAGE) d.iImage = column.iImage;
  if (column.mask & LVCF_ORDER) d.iOrder = column.iOrder;
  pData->m_strText = (column.mask & LVCF_TEXT) && column.pszText != nullptr ? column.pszText : "";
  // Points into the column's own string, so it holds after the caller's buffer is gone. A null
  // text with LVCF_TEXT set becomes an empty string.
  d.pszText = (column.mask & LVCF_TEXT) ? pData->m_strText.data() : nullptr;
}

// ---- columns --------------------------------------------------------------------------------------

LRESULT CListBase::OnInsertColumn(WPARAM wParam, LPARAM lParam) {
  const int nIndex = static_cast<int>(wParam);
  const auto* pColumn = reinterpret_cast<const LVCOLUMN*>(lParam);
  const int nCount = GetColumnCount();
  // An index equal to the count is valid and appends the column.
  if (pColumn == nullptr || nIndex < 0 || nIndex > nCount) return -1;
  auto data = std::make_unique<COLUMN_DATA>();
  CopyColumn(*pColumn, data.get());
  LVCOLUMN native = *pColumn;
  native.mask &= ~static_cast<UINT>(LVCF_SUBITEM);
  const int nNative = static_cast<int>(Native(LVM_INSERTCOLUMN, wParam, reinterpret_cast<LPARAM>(&native)));
  // From here on the position the list view answered counts, not the one asked for.
  if (nNative < 0 || nNative > nCount) return -1;
  // The list view keeps its column 0 left-aligned, so the wanted alignment is remembered apart and
  // applied by this class's own geometry and drawing.
  if (nNative == 0) SetFirstColumnAlign((pColumn->mask & LVCF_FMT) ? pColumn->fmt : LVCFMT_LEFT);
  // The header clamps a display position beyond its items to the end.
  const int nOrder = (pColumn->mask & LVCF_ORDER) ? std::clamp(pColumn->iOrder, 0, nCount) : nNative;
  data->m_nOrder = nOrder;
  // Makes room in the display order: with orders 0, 1, 2 and a new column at 1, the old ones
  // become 0, 2, 3. This runs before the new column joins the array, or its own order would be
  // raised too.
  for (auto& column : m_aColumnData)
    if (column->m_nOrder >= nOrder) ++column->m_nOrder;
  m_aColumnData.insert(m_aColumnData.begin() + nNative, std::move(data));
  const int nSorted = SortColumnIndex();
  // The sort column is stored as index + 1, negative for the other direction, so its size grows
  // when a column enters at or before it: -3 (index 2) becomes -4 after an insertion at 1. The two
  // extreme values are left out because the step would overflow.
  if (nSorted >= nNative && m_nSortColumn != INT_MAX && m_nSortColumn != INT_MIN)
    m_nSortColumn += m_nSortColumn > 0 ? 1 : -1;
  // The list view keeps the texts of items inserted before any column as the first column's;
  // later columns move the cells after them on.
  if (nCount > 0) {
    for (auto& entry : m_records) {
      auto& slots = entry.second->m_aSubItems;
      // A null slot means that the record holds nothing for the cell, and its text is then asked
      // of the owner. Records with fewer slots than the new index have no later cells to move.
      if (static_cast<size_t>(nNative) <= slots.size()) slots.insert(slots.begin() + nNative, nullptr);
    }
  }
  ClearTipState();
  return nNative;
}

LRESULT CListBase::OnDeleteColumn(WPARAM wParam, LPARAM) {
  const int nIndex = static_cast<int>(wParam);
  if (nIndex < 0 || nIndex >= GetColumnCount()) return FALSE;
  if (!Native(LVM_DELETECOLUMN, wParam)) return FALSE;
  // Read before the erase, which destroys the column's data; the loop then closes the gap this
  // order leaves.
  const int nOrder = m_aColumnData[static_cast<size_t>(nIndex)]->m_nOrder;
  m_aColumnData.erase(m_aColumnData.begin() + nIndex);
  for (auto& column : m_aColumnData)
    if (column->m_nOrder > nOrder) --column->m_nOrder;
  const int nSorted = SortColumnIndex();
  // Deleting the sorted column ends the sort state. Deleting one before it brings the stored
  // number one nearer to zero: 4 becomes 3, and -4 becomes -3.
  if (nSorted == nIndex)
    m_nSortColumn = 0;
  else if (nSorted > nIndex)
    m_nSortColumn -= m_nSortColumn > 0 ? 1 : -1;
  for (auto& entry : m_records) {
    auto& slots = entry.second->m_aSubItems;
    if (static_cast<size_t>(nIndex) < slots.size()) slots.erase(slots.begin() + nIndex);
  }
  ClearTipState();
  return TRUE;
}

LRESULT CListBase::OnGetColumn(WPARAM wParam, LPARAM lParam) {
  auto* pColumn = reinterpret_cast<LVCOLUMN*>(lParam);
  const int nIndex = static_cast<int>(wParam);
  // The list view fills in the answer first; the order and subitem are then replaced by the values
  // this class keeps.
  if (!Native(LVM_GETCOLUMN, wParam, lParam)) return FALSE;
  if (pColumn != nullptr && nIndex >= 0 && nIndex < GetColumnCount()) {
    if (pColumn->mask & LVCF_ORDER) pColumn->iOrder = m_aColumnData[static_cast<size_t>(nIndex)]->m_nOrder;
    if (pColumn->mask & LVCF_SUBITEM) pColumn->iSubItem = nIndex;
  }
  return TRUE;
}

LRESULT CListBase::OnSetColumn(WPARAM wParam, LPARAM lParam) {
  const int nIndex = static_cast<int>(wParam);
  const auto* pColumn = reinterpret_cast<const LVCOLUMN*>(lParam);
  if (pColumn == nullptr || nIndex < 0 || nIndex >= GetColumnCount()) return FALSE;
  LVCOLUMN native = *pColumn;
  native.mask &= ~static_cast<UINT>(LVCF_SUBITEM);
  if (!Native(LVM_SETCOLUMN, wParam, reinterpret_cast<LPARAM>(&native))) return FALSE;
  COLUMN_DATA& data = *m_aColumnData[static_cast<size_t>(nIndex)];
  LVCOLUMN& d = data.m_lvColumn;
  if (pColumn->mask & LVCF_FMT) d.fmt = pColumn->fmt;
  if (pColumn->mask & LVCF_IMAGE) d.iImage = pColumn->iImage;
  if (pColumn->mask & LVCF_TEXT) {
    data.m_strText = pColumn->pszText != nullptr ? pColumn->pszText : "";
    d.pszText = data.m_strText.data();
  }
  // The kept mask only gains flags, so fields set by an earlier call stay marked when this one
  // names others.
  d.mask |= pColumn->mask & ~static_cast<UINT>(LVCF_SUBITEM);
  if (pColumn->mask & LVCF_ORDER) {
    d.iOrder = pColumn->iOrder;
    MoveColumnOrder(nIndex, pColumn->iOrder);
  }
  ClearTipState();
  return TRUE;
}

LRESULT CListBase::OnGetColumnWidth(WPARAM wParam, LPARAM lParam) {
  const int nIndex = static_cast<int>(wParam);
  if (nIndex < 0 || nIndex >= GetColumnCount()) return 0;
  return Native(LVM_GETCOLUMNWIDTH, wParam, lParam);
}

LRESULT CListBase::OnSetColumnWidth(WPARAM wParam, LPARAM lParam) {
  const int nIndex = static_cast<int>(wParam);
  if (nIndex < 0 || nIndex >= GetColumnCount()) return FALSE;
  LRESULT result = Native(LVM_SETCOLUMNWIDTH, wParam, lParam);
  ClearTipState();
  return result;
}

LRESULT CListBase::OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam) {
  auto* pOrder = reinterpret_cast<int*>(lParam);
  const int nAsked = static_cast<int>(wParam);
  if (pOrder == nullptr || nAsked <= 0) return 0;
  // Example: three columns with orders 2, 0, 1 and room for two entries give {1, 2}. Column 0,
  // shown last, does not fit and is left out, and the answer is 2.
  const int n = std::min(nAsked, GetColumnCount());
  // Only the positions that fit the caller's array are written.
  for (int nIndex = 0; nIndex < GetColumnCount(); ++nIndex) {
    const int nOrder = m_aColumnData[static_cast<size_t>(nIndex)]->m_nOrder;
    if (nOrder >= 0 && nOrder < n) pOrder[nOrder] = nIndex;
  }
  return n;
}

LRESULT CListBase::OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam) {
  const auto* pOrder = reinterpret_cast<const int*>(lParam);
  const int n = static_cast<int>(wParam);
  if (pOrder == nullptr || n < 0 || n > GetColumnCount()) return FALSE;
  // All entries are checked before the list view sees them, so a bad index leaves both orders
  // untouched.
  for (int k = 0; k < n; ++k)
    if (pOrder[k] < 0 || pOrder[k] >= GetColumnCount()) return FALSE;
  if (!Native(LVM_SETCOLUMNORDERARRAY, wParam, lParam)) return FALSE;
  // Placing the columns from the left settles one position at a time. For orders 0, 1, 2 and the
  // array {2, 0, 1}, moving column 2 to the front already shifts columns 0 and 1 to positions 1
  // and 2, and the later moves find nothing to do.
  for (int k = 0; k < n; ++k) MoveColumnOrder(pOrder[k], k);
  m_pListCtrl->Invalidate();
  ClearTipState();
  return TRUE;
}

// The column takes display position nOrder; the columns in between move one place over.
void CListBase::MoveColumnOrder(int nColumn, int nOrder) {
  if (nColumn < 0 || nColumn >= GetColumnCount()) return;
  nOrder = std::clamp(nOrder, 0, GetColumnCount() - 1);
  const int nOld = m_aColumnData[static_cast<size_t>(nColumn)]->m_nOrder;
  if (nOld == nOrder) return;
  // Moving the column at 0 to 2 turns orders 1 and 2 into 0 and 1, and the reverse move raises
  // them again. The moved column itself fails both tests and gets its order after the loop, so the
  // orders keep no gap and no duplicate.
  for (auto& column : m_aColumnData) {
    if (nOld < nOrder && column->m_nOrder > nOld && column->m_nOrder <= nOrder) --column->m_nOrder;
    if (nOld > nOrder && column->m_nOrder >= nOrder && column->m_nOrder < nOld) ++column->m_nOrder;
  }
  m_aColumnData[static_cast<size_t>(nColumn)]->m_nOrder = nOrder;
}

void CListBase::SetFirstColumnAlign(int nFormat) {
  m_nFirstColumnAlign = nFormat & kAlignMask;
  // The alignment is remembered for any list, but the header item is rewritten only when the list
  // is owner-drawn or selects full rows.
  if (!IsOwnerDrawn() && !(m_dwExtendedStyle & LVS_EX_FULLROWSELECT)) return;
  CHeaderCtrl* pHeader = Header();
  if (pHeader == nullptr) return;
  HDITEM hdi = {};
  hdi.mask = HDI_FORMAT;
  if (!pHeader->GetItem(0, &hdi)) return;
  // Replaces the alignment bits alone; the header item's other format flags stay.
  hdi.fmt = (hdi.fmt & ~kAlignMask) | m_nFirstColumnAlign;
  pHeader->SetItem(0, &hdi);
}

// ---- items ------------------------------------------------------------------------------------------

LRESULT CListBase::OnInsertItem(WPARAM wParam, LPARAM lParam) {
  const auto* pItem = reinterpret_cast<const LVITEM*>(lParam);
  if (pItem == nullptr || pItem->iItem < 0) return -1;
  auto record = std::make_unique<ItemRecord>();
  if (pItem->mask & LVIF_PARAM) record->m_lParam = pItem->lParam;
  // At least one slot even without columns, because slot 0 holds the item's own text.
  record->m_aSubItems.resize(static_cast<size_t>(std::max(1, GetColumnCount())));
  record->m_aSubItems[0] = CopyItem(*pItem);
  record->m_aSubItems[0]->m_lvItem.iSubItem = 0;
  ItemRecord* pRecord = record.get();
  // Known before the list view has the item: it may ask for the item's text while inserting.
  m_records.emplace(pRecord, std::move(record));
  LVITEM native = *pItem;
  native.iSubItem = 0;
  native.mask |= LVIF_PARAM;
  // The list view gets the record's address in place of the caller's parameter, also when the
  // caller gave none. RecordFromParam relies on this.
  native.lParam = reinterpret_cast<LPARAM>(pRecord);
  // The text stays in the record and the list view is told to ask for it, which brings it to
  // OnGetDispInfo. A null text or a callback marker goes through as it came.
  if ((native.mask & LVIF_TEXT) && native.pszText != nullptr && !IsCallbackText(native.pszText) && !IsSelfSorting())
    native.pszText = LPSTR_TEXTCALLBACK;
  const int nNative = static_cast<int>(Native(LVM_INSERTITEM, wParam, reinterpret_cast<LPARAM>(&native)));
  if (nNative < 0) {
    // The item was refused, so its record must go too, or it would stay in the map without an
    // item.
    m_records.erase(pRecord);
    return -1;
  }
  // Looked up again instead of using pRecord: a notification during the insertion may have deleted
  // the item and its record. The index kept is the one answered, since a self-sorting list may
  // place the item elsewhere.
  if (ItemRecord* kept = RecordFromParam(reinterpret_cast<LPARAM>(pRecord)))
    if (kept->m_aSubItems[0]) kept->m_aSubItems[0]->m_lvItem.iItem = nNative;
  ClearTipState();
  RecheckPointer();
  return nNative;
}

LRESULT CListBase::OnSetItem(WPARAM wParam, LPARAM lParam) {
  const auto* pItem = reinterpret_cast<const LVITEM*>(lParam);
  if (pItem == nullptr || pItem->iItem < 0) return FALSE;
  const int nSub = pItem->iSubItem;
  // Subitem 0 is valid even in a list without columns; any other must name an existing column.
  if (nSub < 0 || (nSub > 0 && nSub >= GetColumnCount())) return FALSE;
  if (RecordOfItem(pItem->iItem) == nullptr) return FALSE;
  std::unique_ptr<ItemCopy> copy = CopyItem(*pItem);
  // The caller's parameter must not reach the list view, where it would overwrite the record's
  // address. A call that sets nothing else therefore skips the native step.
  if (pItem->mask & ~static_cast<UINT>(LVIF_PARAM)) {
    LVITEM native = *pItem;
    native.mask &= ~static_cast<UINT>(LVIF_PARAM);
    if ((native.mask & LVIF_TEXT) && native.pszText != nullptr && !IsCallbackText(native.pszText) && !IsSelfSorting())
      native.pszText = LPSTR_TEXTCALLBACK;
    if (!Native(LVM_SETITEM, wParam, reinterpret_cast<LPARAM>(&native))) return FALSE;
  }
  // The list view's notifications may have deleted the item meanwhile.
  ItemRecord* pRecord = RecordOfItem(pItem->iItem);
  if (pRecord == nullptr) return FALSE;
  if (pItem->mask & LVIF_PARAM) pRecord->m_lParam = pItem->lParam;
  auto& slots = pRecord->m_aSubItems;
  // Columns may have been added at the end after the item was inserted without its record growing,
  // so the slot is made when first needed.
  if (static_cast<size_t>(nSub) >= slots.size()) slots.resize(static_cast<size_t>(nSub) + 1);
  std::unique_ptr<ItemCopy>& slot = slots[static_cast<size_t>(nSub)];
  if (!slot) {
    slot = std::move(copy);
  } else {
    // An existing copy takes over the named fields one by one, so an image set earlier survives a
    // call that sets just the text.
    LVITEM& kept = slot->m_lvItem;
    if (pItem->mask & LVIF_IMAGE) kept.iImage = pItem->iImage;
    if (pItem->mask & LVIF_INDENT) kept.iIndent = pItem->iIndent;
    if (pItem->mask & LVIF_TEXT) slot->SetText(pItem->pszText);
    kept.mask |= pItem->mask;
  }
  ClearTipState();
  RecheckPointer();
  return TRUE;
}

LRESULT CListBase::OnSetItemText(WPARAM wParam, LPARAM lParam) {
  const auto* pItem = reinterpret_cast<const LVITEM*>(lParam);
  // The item index comes from wParam, as LVM_SETITEMTEXT defines it; the iItem field of the
  // structure is not consulted.
  const int nItem = static_cast<int>(wParam);
  if (pItem == nullptr || nItem < 0) return FALSE;
  const int nSub = pItem->iSubItem;
  if (nSub < 0 || (nSub > 0 && nSub >= GetColumnCount())) return FALSE;
  if (RecordOfItem(nItem) == nullptr) return FALSE;
  LVITEM native = *pItem;
  // Unlike in OnSetItem, a null text is replaced by the marker as well; SetText then keeps it as
  // an empty string, which is what the list view gets when it asks.
  if (!IsSelfSorting()) native.pszText = LPSTR_TEXTCALLBACK;
  if (!Native(LVM_SETITEMTEXT, wParam, reinterpret_cast<LPARAM>(&native))) return FALSE;
  // Looked up a second time because the native call may send notifications, and a handler may have
  // deleted the item in the meantime.
  ItemRecord* pRecord = RecordOfItem(nItem);
  if (pRecord == nullptr) return FALSE;
  auto& slots = pRecord->m_aSubItems;
  if (static_cast<size_t>(nSub) >= slots.size()) slots.resize(static_cast<size_t>(nSub) + 1);
  std::unique_ptr<ItemCopy>& slot = slots[static_cast<size_t>(nSub)];
  if (!slot) {
    slot = std::make_unique<ItemCopy>();
    slot->m_lvItem.iItem = nItem;
    slot->m_lvItem.iSubItem = nSub;
  }
  slot->m_lvItem.mask |= LVIF_TEXT;
  slot->SetText(pItem->pszText);
  ClearTipState();
  RecheckPointer();
  return TRUE;
}

LRESULT CListBase::OnGetItem(WPARAM wParam, LPARAM lParam) {
  auto* pItem = reinterpret_cast<LVITEM*>(lParam);
  if (!Native(LVM_GETITEM, wParam, lParam)) return FALSE;
  // Callers get back the parameter they set; the record's address stays inside the class.
  if (pItem != nullptr && (pItem->mask & LVIF_PARAM)) pItem->lParam = UserParam(pItem->lParam);
  return TRUE;
}

LRESULT CListBase::OnDeleteListItem(WPARAM wParam, LPARAM lParam) {
  const int nItem = static_cast<int>(wParam);
  // Fetched before the deletion, after which the index names the following item. The record is
  // erased after the native call because the deletion notice may still ask for its text.
  ItemRecord* pRecord = RecordOfItem(nItem);
  if (pRecord == nullptr) return FALSE;
  if (!Native(LVM_DELETEITEM, wParam, lParam)) return FALSE;
  m_records.erase(pRecord);
  if (m_nHotItem == nItem) m_nHotItem = -1;
  ClearTipState();
  RecheckPointer();
  return TRUE;
}

LRESULT CListBase::OnDeleteAllItems(WPARAM wParam, LPARAM lParam) {
  const int nCount = static_cast<int>(Native(LVM_GETITEMCOUNT));
  std::vector<const ItemRecord*> records;
  BOOL bAllRead = TRUE;
  for (int nItem = nCount - 1; nItem >= 0; --nItem) {
    if (const ItemRecord* pRecord = RecordOfItem(nItem))
      records.push_back(pRecord);
    else
      bAllRead = FALSE;
  }
  // The records go only after the list view let its items go: its deletion notices may still
  // ask for their texts.
  Native(LVM_DELETEALLITEMS, wParam, lParam);
  // Erases just the records gathered beforehand, so an item added by a handler during the deletion
  // keeps its own. The pointers serve as keys and are not read.
  for (const ItemRecord* pRecord : records) m_records.erase(pRecord);
  m_nHotItem = -1;
  ClearTipState();
  // Tells whether each item had a record; the list view's own answer is not passed on.
  return bAllRead;
}

LRESULT CListBase::OnFindItem(WPARAM wParam, LPARAM lParam) {
  const auto* pFind = reinterpret_cast<const LVFINDINFO*>(lParam);
  // The list view would compare the sought parameter with record addresses, so a search by
  // parameter is done here. Other searches go to the list view.
  if (pFind == nullptr || !(pFind->flags & LVFI_PARAM)) return Native(LVM_FINDITEM, wParam, lParam);
  const int nCount = static_cast<int>(Native(LVM_GETITEMCOUNT));
  const int nStart = static_cast<int>(wParam);
  auto matches = [&](int nItem) {
    const ItemRecord* pRecord = RecordOfItem(nItem);
    return pRecord != nullptr && pRecord->m_lParam == pFind->lParam;
  };
  // The start item itself is left out, and -1 starts at item 0. With five items, start 2 and
  // LVFI_WRAP the order is 3, 4, 0, 1, 2; the minimum keeps a start beyond the end within the
  // list.
  for (int nItem = std::max(nStart + 1, 0); nItem < nCount; ++nItem)
    if (matches(nItem)) return nItem;
  if (pFind->flags & LVFI_WRAP)
    for (int nItem = 0; nItem <= std::min(nStart, nCount - 1); ++nItem)
      if (matches(nItem)) return nItem;
  return -1;
}

int CALLBACK CListBase::CompareRecords(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
  const auto* self = reinterpret_cast<const CListBase*>(lParamSort);
  // The list view hands over record addresses; the caller's function expects its own parameters
  // and sort value.
  return self->m_pfnCompare(self->UserParam(lParam1), self->UserParam(lParam2), self->m_lParamSort);
}

LRESULT CListBase::OnSortItems(WPARAM wParam, LPARAM lParam) {
  auto pfnCompare = reinterpret_cast<PFNLVCOMPARE>(lParam);
  if (pfnCompare == nullptr) return FALSE;
  // A compare function that sorts again gets its own function and parameter back afterwards.
  const PFNLVCOMPARE pfnOld = m_pfnCompare;
  const LPARAM lOld = m_lParamSort;
  m_pfnCompare = pfnCompare;
  m_lParamSort = static_cast<LPARAM>(wParam);
  // Mouse moves handled during the sort must not start a tip, since the item indices are changing.
  m_bTipsEnabled = false;
  // The list view's sort value carries this object, through which CompareRecords reaches the
  // caller's function and value stored above.
  const LRESULT result =
      Native(LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareRecords));
  m_bTipsEnabled = true;
  m_pfnCompare = pfnOld;
  m_lParamSort = lOld;
  if (result) {
    ClearTipState();
    RecheckPointer();
  }
  return result;
}

LRESULT CListBase::OnSetExtendedStyle(WPARAM wParam, LPARAM lParam) {
  const DWORD dwOld = m_dwExtendedStyle;
  // A mask of 0 means that all bits are to be set. Otherwise only masked bits change: from 0x21,
  // mask 0x20 with value 0 leaves 0x01.
  const DWORD dwMask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
  // Bits outside the mask keep their values, as the message promises its callers.
  m_dwExtendedStyle = (dwOld & ~dwMask) | (static_cast<DWORD>(lParam) & dwMask);
  if (dwMask & LVS_EX_LABELTIP) m_bLabelTips = (m_dwExtendedStyle & LVS_EX_LABELTIP) != 0;
  // Owner-drawn lists with hot tracking set the cursor themselves, so both cursors are loaded once
  // here. In any other case the null cursor makes SetCurrentCursor do nothing.
  if (IsOwnerDrawn() && (m_dwExtendedStyle & kHotTrackStyles)) {
    if (m_hArrowCursor == nullptr) m_hArrowCursor = ::LoadCursor(nullptr, IDC_ARROW);
    if (m_hHandCursor == nullptr) m_hHandCursor = ::LoadCursor(nullptr, IDC_HAND);
  } else {
    m_hCurrentCursor = nullptr;
  }
  // The list view's own label tips never show: this class shows its own.
  Native(LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
         static_cast<LPARAM>(m_dwExtendedStyle & ~static_cast<DWORD>(LVS_EX_LABELTIP)));
  return dwOld;
}

// Answered from the kept value, because the list view was not told about LVS_EX_LABELTIP and would
// leave it out.
LRESULT CListBase::OnGetExtendedStyle(WPARAM, LPARAM) { return m_dwExtendedStyle; }

LRESULT CListBase::OnSetBkColor(WPARAM wParam, LPARAM lParam) {
  if (!Native(LVM_SETBKCOLOR, wParam, lParam)) return FALSE;
  // The tint is derived from the background, so it follows once the list view has accepted the new
  // colour.
  if (m_bSortColorEnabled) m_crSortColor = DeriveSortColor();
  return TRUE;
}

LRESULT CListBase::OnSetImageList(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Native(LVM_SETIMAGELIST, wParam, lParam);
  // The list view shares its small image list with the header; taking it away again keeps item
  // images out of the header.
  if (wParam == LVSIL_SMALL)
    if (CHeaderCtrl* pHeader = Header()) pHeader->SetImageList(nullptr);
  // The gap before the state image depends on that image's width, so StateIconRect must measure it
  // anew.
  if (wParam == LVSIL_STATE) m_bLabelGapMeasured = false;
  return result;
}

// ---- sort state ---------------------------------------------------------------------------------------

int CListBase::SortColumnIndex() const {
  // Decodes the sort column: 0 means none, otherwise the index is the absolute value less one, so
  // 3 and -3 both give 2. The negation is done in a wider type because INT_MIN has no positive int
  // counterpart.
  if (m_nSortColumn == 0) return -1;
  const long long magnitude = m_nSortColumn < 0 ? -static_cast<long long>(m_nSortColumn) : m_nSortColumn;
  return static_cast<int>(magnitude - 1);
}

COLORREF CListBase::DeriveSortColor() const {
  const COLORREF bk = m_pListCtrl->GetBkColor();
  int rgb[3] = {GetRValue(bk), GetGValue(bk), GetBValue(bk)};
  // A nearly white background is darkened by 8 per channel, so 255 becomes 247. Others are
  // lightened by a tenth, so 200 becomes 220; channels from 232 up go to 255, and below that the
  // sum stays in range (231 gives 254).
  if (rgb[0] > 240 && rgb[1] > 240 && rgb[2] > 240) {
    for (int& c : rgb) c -= 8;
  } else {
    for (int& c : rgb) c = c < 232 ? c + c / 10 : 255;
  }
  return RGB(rgb[0], rgb[1], rgb[2]);
}

void CListBase::EnableSortColor(BOOL bEnable, int nSortColumn) {
  bEnable = bEnable ? TRUE : FALSE;
  // A sort column of 0 means "leave it as it is", so such a call with an unchanged switch has
  // nothing to do.
  if (bEnable == m_bSortColorEnabled && (nSortColumn == 0 || nSortColumn == m_nSortColumn)) return;
  if (bEnable) {
    CClientDC dc(m_pListCtrl);
    // With 256 colours or fewer the tint is not switched on. The method leaves before any state is
    // changed, the sort column included.
    if (dc.GetDeviceCaps(BITSPIXEL) <= 8) return;
  }
  if (bEnable && !m_bSortColorEnabled) m_crSortColor = DeriveSortColor();
  m_bSortColorEnabled = bEnable;
  if (nSortColumn != 0) m_nSortColumn = nSortColumn;
  m_pListCtrl->Invalidate();
}

void CListBase::SetSortColumn(int nColumn) {
  if (nColumn == m_nSortColumn) return;
  const int nOldIndex = SortColumnIndex();
  m_nSortColumn = nColumn;
  UpdateHeaderSortMarks();
  // A change of direction, such as 3 to -3, keeps the tinted column, so nothing is repainted for
  // it.
  if (SortColumnIndex() != nOldIndex) m_pListCtrl->Invalidate();
}

BOOL CListBase::SetFirstColumnMovable(BOOL bMovable) {
  bMovable = bMovable ? TRUE : FALSE;
  // A movable first column needs an owner-drawn list, as the class then places label and icons
  // itself in DrawListItem. Switching it off is accepted for any list.
  if (bMovable && !IsOwnerDrawn()) return FALSE;
  if (bMovable != m_bFirstColumnMovable) {
    m_bFirstColumnMovable = bMovable;
    m_pListCtrl->Invalidate();
  }
  return TRUE;
}

// The header shows no sort mark: every item keeps its alignment and its text only.
void CListBase::UpdateHeaderSortMarks() {
  CHeaderCtrl* pHeader = Header();
  if (pHeader == nullptr) return;
  for (int nColumn = pHeader->GetItemCount() - 1; nColumn >= 0; --nColumn) {
    HDITEM hdi = {};
    hdi.mask = HDI_FORMAT;
    if (!pHeader->GetItem(nColumn, &hdi)) continue;
    const int fmt = (hdi.fmt & kAlignMask) | HDF_STRING;
    // An unchanged item is not written: the header would have the whole list repainted.
    if (fmt == hdi.fmt) continue;
    hdi.fmt = fmt;
    pHeader->SetItem(nColumn, &hdi);
  }
}

// The bands of background above the first and below the last item, where the sorted column's
// tint shows without any item to repaint it.
void CListBase::InvalidateSortColumn() {
  const int nSorted = SortColumnIndex();
  CHeaderCtrl* pHeader = Header();
  if (nSorted < 0 || pHeader == nullptr) return;
  const int nTop = m_pListCtrl->GetTopIndex();
  const int nCount = m_pListCtrl->GetItemCount();
  CRect column;
  if (nTop < 0 || nTop >= nCount || !pHeader->GetItemRect(nSorted, &column)) return;
  CRect client;
  m_pListCtrl->GetClientRect(&client);
  CRect header;
  pHeader->GetWindowRect(&header);
  m_pListCtrl->ScreenToClient(&header);
  // The header's lower edge, in the list's client coordinates; with a hidden header the rows begin
  // at the client's top.
  const int nHeaderBottom = (pHeader->GetStyle() & WS_VISIBLE) ? header.bottom : client.top;
  CRect first, last;
  // The bands are invalidated across the full width, because scrolling or resizing moves the strip
  // and its old place must be repainted as well.
  if (ItemRect(nTop, LVIR_BOUNDS, first) && first.top > nHeaderBottom)
    m_pListCtrl->InvalidateRect(CRect(client.left, nHeaderBottom, client.right, first.top), TRUE);
  if (ItemRect(nCount - 1, LVIR_BOUNDS, last) && last.bottom < client.bottom)
    m_pListCtrl->InvalidateRect(CRect(client.left, last.bottom, client.right, client.bottom), TRUE);
}

// ---- geometry ---------------------------------------------------------------------------------------

int CListBase::ColumnAtPosition(int nPosition) const {
  // The inverse of DisplayPosition. Positions run from 0 without gaps, so a miss means that the
  // position lies outside the columns.
  for (int nColumn = 0; nColumn < GetColumnCount(); ++nColumn)
    if (m_aColumnData[static_cast<size_t>(nColumn)]->m_nOrder == nPosition) return nColumn;
  return -1;
}

// A list without columns answers 0, which SubItemRect accepts as the item itself.
int CListBase::FirstDisplayedColumn() const { return std::max(0, ColumnAtPosition(0)); }

int CListBase::DisplayPosition(int nColumn) const {
  if (nColumn < 0 || nColumn >= GetColumnCount()) return -1;
  return m_aColumnData[static_cast<size_t>(nColumn)]->m_nOrder;
}

// While one item is drawn its rectangles cannot change: each is asked of the list view once.
bool CListBase::RectMemo::Find(int nItem, int nKey, CRect& rect, BOOL& bFound) const {
  // The return value says whether the answer is known, and bFound what the list view had answered.
  // A refusal is remembered too, so it is not asked for twice.
  if (!m_bActive || nItem != m_nItem) return false;
  for (const Entry& entry : m_entries)
    if (entry.nKey == nKey) {
      rect = entry.rect;
      bFound = entry.bFound;
      return true;
    }
  return false;
}

void CListBase::RectMemo::Keep(int nItem, int nKey, const CRect& rect, BOOL bFound) {
  // Rectangles of other items are not kept, since the entries carry no item index of their own.
  if (m_bActive && nItem == m_nItem) m_entries.push_back({nKey, rect, bFound});
}

BOOL CListBase::NativeItemRect(int nItem, int nCode, CRect& rect) const {
  // Whole-item keys are negative (-1 for bounds, -2 for icon, -3 for label), while subitem keys
  // start at 0, so both kinds share one memo without clashing.
  const int nKey = -1 - nCode;
  BOOL bFound = FALSE;
  if (m_rectMemo.Find(nItem, nKey, rect, bFound)) return bFound;
  // LVM_GETITEMRECT reads the wanted part from the rectangle's left field before it writes the
  // answer there.
  rect.SetRect(nCode, 0, 0, 0);
  bFound = static_cast<BOOL>(
      Native(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect))));
  m_rectMemo.Keep(nItem, nKey, rect, bFound);
  return bFound;
}

BOOL CListBase::NativeSubItemRect(int nItem, int nSubItem, int nCode, CRect& rect) const {
  // Four keys per subitem, one for each LVIR code: the label of subitem 2 has key 10.
  const int nKey = nSubItem * 4 + nCode;
  BOOL bFound = FALSE;
  // A negative subitem bypasses the memo because its key would clash with a whole-item key:
  // subitem -1 with code 2 gives -2, the item's icon.
  if (nSubItem >= 0 && m_rectMemo.Find(nItem, nKey, rect, bFound)) return bFound;
  // Here the message takes the part in left and the subitem in top.
  rect.SetRect(nCode, nSubItem, 0, 0);
  bFound = static_cast<BOOL>(
      Native(LVM_GETSUBITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect))));
  if (nSubItem >= 0) m_rectMemo.Keep(nItem, nKey, rect, bFound);
  return bFound;
}

LRESULT CListBase::OnGetItemRect(WPARAM wParam, LPARAM lParam) {
  auto* pRect = reinterpret_cast<RECT*>(lParam);
  CRect rect;
  if (pRect == nullptr || !ItemRect(static_cast<int>(wParam), pRect->left, rect)) return FALSE;
  *pRect = rect;
  return TRUE;
}

LRESULT CListBase::OnGetSubItemRect(WPARAM wParam, LPARAM lParam) {
  auto* pRect = reinterpret_cast<RECT*>(lParam);
  CRect rect;
  // Input and output share the caller's rectangle: the subitem and part are read from it first,
  // and it is written only on success.
  if (pRect == nullptr || !SubItemRect(static_cast<int>(wParam), pRect->top, pRect->left, rect)) return FALSE;
  *pRect = rect;
  return TRUE;
}

BOOL CListBase::ItemRect(int nItem, int nCode, CRect& rect) const {
  switch (nCode) {
    case LVIR_BOUNDS: return NativeItemRect(nItem, nCode, rect);
    case LVIR_ICON:
    case LVIR_LABEL:
      // When the first column can move, icon and label belong to whichever column is displayed
      // first.
      if (!m_bFirstColumnMovable) return NativeItemRect(nItem, nCode, rect);
      return SubItemRect(nItem, FirstDisplayedColumn(), nCode, rect);
  }
  // Other codes, LVIR_SELECTBOUNDS among them, are refused.
  return FALSE;
}

// Works out one cell's bounds, icon or label. The icon and label cases call back for bounds, which
// need native answers alone, so the recursion ends there.
BOOL CListBase::SubItemRect(int nItem, int nSub, int nCode, CRect& rect) const {
  if (nSub < 0 || nSub >= std::max(1, GetColumnCount())) return FALSE;
  const int nFirst = FirstDisplayedColumn();
  const int nPos0 = DisplayPosition(0);
  switch (nCode) {
    case LVIR_BOUNDS: {
      if (!NativeSubItemRect(nItem, nSub, LVIR_BOUNDS, rect)) return FALSE;
      // For subitem 0 the list view answers the bounds of the whole row. The right edge is taken
      // from its label and the left edge from the column shown before it: after a column ending at
      // 100 and with a label ending at 180, the cell is 100 to 180.
      if (nSub == 0) {
        CRect label, before;
        if (NativeItemRect(nItem, LVIR_LABEL, label)) rect.right = label.right;
        if (nPos0 > 0 && NativeSubItemRect(nItem, ColumnAtPosition(nPos0 - 1), LVIR_BOUNDS, before))
          rect.left = before.right;
      }
      return TRUE;
    }
    case LVIR_ICON: {
      CRect cell;
      if (!NativeSubItemRect(nItem, nSub, LVIR_ICON, rect) || !SubItemRect(nItem, nSub, LVIR_BOUNDS, cell))
        return FALSE;
      if (m_bFirstColumnMovable && nSub == nFirst && nSub != 0) {
        // The label column's images move with it to the first display position.
        CRect icon0, bounds0;
        // The shift is column 0's own distance from cell edge to icon, which holds the indent and
        // state image. With its cell at 100 and its icon at 122 the images move 22 to the right.
        int nShift = kMinMovedIconShift;
        if (NativeItemRect(nItem, LVIR_ICON, icon0) && SubItemRect(nItem, 0, LVIR_BOUNDS, bounds0))
          nShift = std::max(nShift, static_cast<int>(icon0.left - bounds0.left));
        rect.OffsetRect(nShift, 0);
        // The icon is cut at the cell's right edge; pulling left back as well keeps a narrow cell
        // from giving an inverted rectangle.
        rect.right = std::min(rect.right, cell.right);
        rect.left = std::min(rect.left, rect.right);
        return TRUE;
      }
      // Without a moved first column there is an icon place in column 0 and, with subitem images,
      // in the others. Any further cell answers FALSE, which callers take as "no icon".
      if (nSub == 0 || ((m_dwExtendedStyle & LVS_EX_SUBITEMIMAGES) && !m_bFirstColumnMovable)) {
        if (rect.left > cell.right) return FALSE;
        rect.right = std::min(rect.right, cell.right);
        return TRUE;
      }
      return FALSE;
    }
    case LVIR_LABEL: {
      const bool bFirst = m_bFirstColumnMovable ? nSub == nFirst : nSub == 0;
      // Column 0's label as the list view answers it is right both when the column cannot move and
      // when it stands first.
      if (bFirst && (nSub == 0 || nPos0 == 0)) return NativeItemRect(nItem, LVIR_LABEL, rect);
      if (bFirst) {
        CRect label0, bounds0;
        if (!NativeSubItemRect(nItem, nSub, LVIR_BOUNDS, rect) || !NativeItemRect(nItem, LVIR_LABEL, label0) ||
            !SubItemRect(nItem, 0, LVIR_BOUNDS, bounds0))
          return FALSE;
        // Another column stands first: its label begins as far into its cell as column 0's does.
        // With column 0's cell at 100 and its label at 138, that is 38 pixels.
        rect.left += label0.left - bounds0.left;
        return TRUE;
      }
      if (!SubItemRect(nItem, nSub, LVIR_BOUNDS, rect)) return FALSE;
      CRect icon;
      if ((m_dwExtendedStyle & LVS_EX_SUBITEMIMAGES) && SubItemRect(nItem, nSub, LVIR_ICON, icon))
        rect.left = std::min(icon.right, rect.right);
      return TRUE;
    }
  }
  return FALSE;
}

bool CListBase::IsFirstCell(int nColumn, int nPosition) const {
  // Decides which cell carries the label, state image and highlight: with a movable first column
  // the position counts, otherwise the column index.
  return m_bFirstColumnMovable ? nPosition == 0 : nColumn == 0;
}

int CListBase::TextInset(int nColumn) const {
  // The small inset holds only for column 0 standing first in a list where it cannot move.
  return nColumn == 0 && DisplayPosition(0) == 0 && !m_bFirstColumnMovable ? kFirstCellInset : kCellInset;
}

int CListBase::ColumnFormat(int nColumn) const {
  // Column 0 has its alignment in a field of its own, see OnInsertColumn; an unknown column counts
  // as left-aligned.
  if (nColumn == 0) return m_nFirstColumnAlign;
  if (nColumn < 0 || nColumn >= GetColumnCount()) return LVCFMT_LEFT;
  return m_aColumnData[static_cast<size_t>(nColumn)]->m_lvColumn.fmt & kAlignMask;
}

// The part of a cell's label that its text covers, aligned as the column is.
BOOL CListBase::CellLabelRect(int nItem, int nSubItem, CRect& rect) const {
  if (!SubItemRect(nItem, nSubItem, LVIR_LABEL, rect)) return FALSE;
  const CString text = m_pListCtrl->GetItemText(nItem, nSubItem);
  // Example: a label from 100 to 200 with a text 40 wide and an inset of 6 needs 52. Right-aligned
  // it covers 148 to 200, centred 124 to 176, and left-aligned 100 to 152. A text that needs more
  // than the label covers all of it.
  const int nNeeded = m_pListCtrl->GetStringWidth(text) + 2 * TextInset(nSubItem);
  if (nNeeded >= rect.Width()) return TRUE;
  switch (ColumnFormat(nSubItem)) {
    case LVCFMT_RIGHT: rect.left = rect.right - nNeeded; break;
    case LVCFMT_CENTER:
      rect.left += (rect.Width() - nNeeded) / 2;
      rect.right = rect.left + nNeeded;
      break;
    default: rect.right = rect.left + nNeeded; break;
  }
  return TRUE;
}

BOOL CListBase::StateIconRect(int nItem, CRect& rect) {
  CRect first, icon;
  if (!SubItemRect(nItem, FirstDisplayedColumn(), LVIR_BOUNDS, first) || !ItemRect(nItem, LVIR_ICON, icon))
    return FALSE;
  // The state image lies between the cell's left edge and the icon; without space there the
  // rectangle is empty at first.
  rect.SetRect(first.left, first.top, std::max(first.left, icon.left), first.bottom);
  if (!m_bLabelGapMeasured) {
    m_nLabelGap = kMaxLabelGap;
    if (CImageList* pStates = ImageList(LVSIL_STATE)) {
      int cx = 0, cy = 0;
      ImageList_GetIconSize(pStates->m_hImageList, &cx, &cy);
      // The gap is what the image leaves of that space, at most 4: a space of 20 gives 4 for an
      // image 16 wide and 2 for one 18 wide. The result is reused until OnSetImageList changes the
      // state images; without such images the gap of 4 is provisional.
      m_nLabelGap = std::clamp(rect.Width() - cx, 0, kMaxLabelGap);
      m_bLabelGapMeasured = true;
    }
  }
  if (icon.left > first.left) rect.right = icon.left - 1;
  rect.OffsetRect(m_nLabelGap, 0);
  return TRUE;
}

int CListBase::HitTestCells(LVHITTESTINFO* pInfo, UINT message) {
  if (pInfo == nullptr) return -1;
  const int nItem = static_cast<int>(Native(message, 0, reinterpret_cast<LPARAM>(pInfo)));
  // A miss, or a hit outside the item's parts, is answered as the list view gave it.
  if (nItem < 0 || !(pInfo->flags & LVHT_ONITEM)) return nItem;
  const CPoint pt = pInfo->pt;
  int nSub = -1;
  for (int nColumn = GetColumnCount() - 1; nColumn >= 0 && nSub < 0; --nColumn) {
    CRect cell;
    // The cell is searched with this class's own bounds, because the native ones for subitem 0
    // span the row.
    if (SubItemRect(nItem, nColumn, LVIR_BOUNDS, cell) && cell.PtInRect(pt)) nSub = nColumn;
  }
  if (nSub < 0) {
    // The point is in the row but in no column; the item index is still returned, so callers must
    // look at the flags too.
    pInfo->flags = LVHT_NOWHERE;
    return nItem;
  }
  pInfo->iSubItem = nSub;
  CRect rect;
  // Label, icon and state image are tried in this order, and the first that holds the point wins.
  if (CellLabelRect(nItem, nSub, rect) && rect.PtInRect(pt))
    pInfo->flags = LVHT_ONITEMLABEL;
  else if (SubItemRect(nItem, nSub, LVIR_ICON, rect) && rect.PtInRect(pt))
    pInfo->flags = LVHT_ONITEMICON;
  else if (StateIconRect(nItem, rect) && rect.PtInRect(pt))
    pInfo->flags = LVHT_ONITEMSTATEICON;
  else if (!ItemRect(nItem, LVIR_BOUNDS, rect) || !rect.PtInRect(pt))
    pInfo->flags = LVHT_NOWHERE;
  else
    pInfo->flags = 0x0E;  // on the item, outside its parts
  return nItem;
}

LRESULT CListBase::OnHitTest(WPARAM, LPARAM lParam) {
  return HitTestCells(reinterpret_cast<LVHITTESTINFO*>(lParam), LVM_HITTEST);
}

LRESULT CListBase::OnSubItemHitTest(WPARAM, LPARAM lParam) {
  return HitTestCells(reinterpret_cast<LVHITTESTINFO*>(lParam), LVM_SUBITEMHITTEST);
}

LRESULT CListBase::OnScrollMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The positions before and after tell whether the message scrolled at all. Key presses come
  // through here too, and many of them move nothing.
  const int nTop = m_pListCtrl->GetTopIndex();
  const int nX = ::GetScrollPos(m_pListCtrl->m_hWnd, SB_HORZ);
  const LRESULT result = Native(message, wParam, lParam);
  if (m_pListCtrl->GetTopIndex() != nTop || ::GetScrollPos(m_pListCtrl->m_hWnd, SB_HORZ) != nX) {
    // Other cells lie under the pointer now.
    ClearTipState();
    RecheckPointer();
  }
  return result;
}

// ---- notifications --------------------------------------------------------------------------------

BOOL CListBase::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  // The request forwarded below can be reflected back to this handler while the parent deals with
  // it; answering FALSE then leaves it to the parent.
  if (m_bInDisplayInfo) return FALSE;
  auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
  LVITEM& item = pInfo->item;
  // Lists with LVS_OWNERDATA keep their texts with the owner, and their parameters are no records.
  if (!(m_pListCtrl->GetStyle() & LVS_OWNERDATA) && (item.mask & LVIF_TEXT)) {
    const ItemRecord* pRecord = RecordFromParam(item.lParam);
    if (pRecord != nullptr && item.iSubItem >= 0 && static_cast<size_t>(item.iSubItem) < pRecord->m_aSubItems.size()) {
      const ItemCopy* pCopy = pRecord->m_aSubItems[static_cast<size_t>(item.iSubItem)].get();
      if (pCopy != nullptr && pCopy->m_lvItem.pszText != nullptr && !IsCallbackText(pCopy->m_lvItem.pszText)) {
        // Hands out the record's own string without copying it, so the pointer holds until that
        // text is changed or the record is erased.
        item.pszText = pCopy->m_lvItem.pszText;
        *pResult = 0;
        return TRUE;
      }
    }
  }
  // The owner answers the rest; it hears of it once, through this copy of the request.
  m_bInDisplayInfo = true;
  CWnd* pParent = m_pListCtrl->GetParent();
  LRESULT result = 0;
  if (pParent != nullptr)
    result = pParent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_pListCtrl->GetDlgCtrlID()),
                                  reinterpret_cast<LPARAM>(pNMHDR));
  m_bInDisplayInfo = false;
  *pResult = result;
  return TRUE;
}

BOOL CListBase::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* pInfo = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
  const int nClicked = pInfo->iSubItem;
  if (nClicked >= 0 && nClicked < INT_MAX) {
    // A click on another column sorts by it as index + 1, and a click on the same one flips the
    // sign: clicking column 2 three times gives 3, -3, 3. The upper bound above keeps the + 1 from
    // overflowing.
    const int nSort = SortColumnIndex() == nClicked ? -m_nSortColumn : nClicked + 1;
    // The tint moves with the sort column at once, whether the owner sorts or not.
    SetSortColumn(nSort);
  }
  *pResult = 0;
  // FALSE lets the notification go on to the owner, which does the sorting.
  return FALSE;
}

BOOL CListBase::OnCacheHint(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* pHint = reinterpret_cast<const NMLVCACHEHINT*>(pNMHDR);
  // SizeColumnToTexts measures this range in lists whose items belong to the owner.
  m_nCacheFirst = pHint->iFrom;
  m_nCacheLast = pHint->iTo;
  *pResult = 0;
  return FALSE;
}

BOOL CListBase::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  // Owner-drawn rows are painted in DrawListItem, which applies tint and images itself.
  if (IsOwnerDrawn()) return FALSE;
  auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  const int nSorted = m_bSortColorEnabled ? SortColumnIndex() : -1;
  switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    // The flags for item and subitem notifications have the same value, so one answer asks for the
    // items in the first stage and for their cells in the second.
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW; return TRUE;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const bool bSorted = nSorted >= 0 && pDraw->iSubItem == nSorted;
      pDraw->clrTextBk = bSorted ? m_crSortColor : m_pListCtrl->GetBkColor();
      *pResult = bSorted ? (CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT) : CDRF_DODEFAULT;
      // A post-paint call is requested where an image may be drawn, besides the sorted cell above.
      if (pDraw->iSubItem == 0 || (m_dwExtendedStyle & LVS_EX_SUBITEMIMAGES)) *pResult |= CDRF_NOTIFYPOSTPAINT;
      return TRUE;
    }
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: {
      const int nItem = static_cast<int>(pDraw->nmcd.dwItemSpec);
      const int nSub = pDraw->iSubItem;
      CellCopy cell;
      CRect icon;
      CHeaderCtrl* pHeader = Header();
      CRect column;
      if (pHeader == nullptr || !pHeader->GetItemRect(nSub, &column) || !ReadItem(nItem, nSub, cell) ||
          !SubItemRect(nItem, nSub, LVIR_ICON, icon)) {
        *pResult = CDRF_DODEFAULT;
        return TRUE;
      }
      const UINT state = cell.item.state;
      const bool bSelected = (state & LVIS_SELECTED) != 0;
      const bool bFocused = ::GetFocus() == m_pListCtrl->m_hWnd;
      COLORREF color = nSub == nSorted ? m_crSortColor : m_pListCtrl->GetBkColor();
      // Repeats the row's selection colour behind the image: hot or normal highlight with the
      // focus, and button grey without it if the selection stays shown.
      if ((m_dwExtendedStyle & LVS_EX_FULLROWSELECT) && column.left != 0) {
        if (bSelected && bFocused && (m_dwExtendedStyle & kHotTrackStyles) && nItem == m_nHotItem)
          color = m_crHot;
        else if (bSelected && bFocused)
          color = ::GetSysColor(COLOR_HIGHLIGHT);
        else if (bSelected && (m_pListCtrl->GetStyle() & LVS_SHOWSELALWAYS))
          color = ::GetSysColor(COLOR_BTNFACE);
      }
      CDC* pDC = CDC::FromHandle(pDraw->nmcd.hdc);
      // The header's item rectangles do not follow the horizontal scrolling, so the scroll
      // position is taken off.
      const int nLeft = column.left - ::GetScrollPos(m_pListCtrl->m_hWnd, SB_HORZ);
      // Repaints from the cell's left edge to the icon's right edge; the images must be drawn
      // after this fill, which would cover them.
      pDC->FillSolidRect(CRect(nLeft, pDraw->nmcd.rc.top, icon.right, pDraw->nmcd.rc.bottom), color);
      if (nSub == 0) {
        CRect states;
        if (StateIconRect(nItem, states)) DrawStateImage(pDC, &cell.item, &states);
      }
      DrawSmallImage(pDC, &cell.item, &icon);
      *pResult = CDRF_DODEFAULT;
      return TRUE;
    }
  }
  *pResult = CDRF_DODEFAULT;
  return TRUE;
}

void CListBase::SizeColumnToTexts(int nColumn) {
  const int nCount = m_pListCtrl->GetItemCount();
  int nWidest = 0;
  auto measure = [&](int nItem) {
    // The range check here lets the page loop below run past the last item.
    if (nItem >= 0 && nItem < nCount)
      nWidest = std::max(nWidest, m_pListCtrl->GetStringWidth(m_pListCtrl->GetItemText(nItem, nColumn)));
  };
  // An owner-data list may be huge, so only the range of the last cache hint and the visible page
  // are measured.
  if (m_pListCtrl->GetStyle() & LVS_OWNERDATA) {
    for (int nItem = std::max(0, m_nCacheFirst); nItem <= m_nCacheLast && nItem < nCount; ++nItem) measure(nItem);
    const int nTop = m_pListCtrl->GetTopIndex();
    for (int nItem = nTop; nItem <= nTop + m_pListCtrl->GetCountPerPage(); ++nItem) measure(nItem);
  } else {
    for (int nItem = 0; nItem < nCount; ++nItem) measure(nItem);
  }
  // Item 0 serves as the model for the distance from cell edge to label. A text 50 wide without
  // such a distance makes a column of 50 + 2 + 6 = 58, while column 0 gets 50 + 6 + 6 = 62.
  if (nColumn != 0) {
    CRect cell, label;
    if (SubItemRect(0, nColumn, LVIR_BOUNDS, cell) && SubItemRect(0, nColumn, LVIR_LABEL, label))
      nWidest += label.left - cell.left;
    nWidest += 2;
  } else {
    nWidest += 6;
  }
  m_pListCtrl->SetColumnWidth(nColumn, nWidest + 6);
}

BOOL CListBase::OnListNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (pNMHDR == nullptr) return FALSE;
  CHeaderCtrl* pHeader = Header();
  if (pHeader != nullptr && pNMHDR->hwndFrom == pHeader->m_hWnd) {
    auto* pInfo = reinterpret_cast<NMHEADER*>(pNMHDR);
    switch (pNMHDR->code) {
      case HDN_ITEMCHANGEDA:
      case HDN_ITEMCHANGEDW:
      case HDN_ENDTRACKA:
      case HDN_ENDTRACKW:
        *pResult = Native(WM_NOTIFY, wParam, lParam);
        // Done after the list view has handled the change, so the invalidated bands use the new
        // column layout.
        if (m_bSortColorEnabled) InvalidateSortColumn();
        ClearTipState();
        return TRUE;
      case HDN_DIVIDERDBLCLICKA:
      case HDN_DIVIDERDBLCLICKW:
        // When column 0 has left the first place, the native fit would not count the moved label,
        // so column 0 and the column now first are measured here. Other columns keep the list
        // view's own handling.
        if (m_bFirstColumnMovable && DisplayPosition(0) != 0 &&
            (pInfo->iItem == 0 || pInfo->iItem == FirstDisplayedColumn())) {
          SizeColumnToTexts(pInfo->iItem);
          *pResult = 0;
          return TRUE;
        }
        return FALSE;
      case HDN_ENDDRAG:
        *pResult = Native(WM_NOTIFY, wParam, lParam);
        // A refused drag leaves the header's order as it was.
        if (*pResult == 0 && pInfo->pitem != nullptr) MoveColumnOrder(pInfo->iItem, pInfo->pitem->iOrder);
        ClearTipState();
        return TRUE;
    }
    return FALSE;
  }
  // Past the header, only notifications of the list's own tip window are of interest.
  if (m_pToolTip == nullptr || m_pToolTip->m_hWnd == nullptr || pNMHDR->hwndFrom != m_pToolTip->m_hWnd) return FALSE;
  switch (pNMHDR->code) {
    case TTN_GETDISPINFOA: {
      auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
      // The tip window gets a pointer into a member, because the text must outlive this handler.
      pInfo->lpszText = const_cast<LPSTR>(static_cast<LPCSTR>(m_strTipText));
      pInfo->hinst = nullptr;
      *pResult = 0;
      return TRUE;
    }
    case TTN_GETDISPINFOW: {
      auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
      // The wide text is made on the first request and reused; OnListMouseMove marks it stale
      // whenever it stores a new tip text.
      if (!m_bTipTextWValid) {
        m_strTipTextW = CStringW(m_strTipText);
        m_bTipTextWValid = true;
      }
      pInfo->lpszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(static_cast<const char16_t*>(m_strTipTextW)));
      pInfo->hinst = nullptr;
      *pResult = 0;
      return TRUE;
    }
    case TTN_POP: {
      CPoint pt;
      ::GetCursorPos(&pt);
      CRect client, header;
      m_pListCtrl->GetClientRect(&client);
      m_pListCtrl->ClientToScreen(&client);
      if (pHeader != nullptr && (pHeader->GetStyle() & WS_VISIBLE)) pHeader->GetWindowRect(&header);
      // The tip comes back on the next move over the list.
      if (::GetActiveWindow() != nullptr && client.PtInRect(pt) && !header.PtInRect(pt)) return FALSE;
      // The pointer has left the rows or the application is inactive, so the remembered cell is
      // dropped and the tip can appear again. While the pointer rests over the rows the state is
      // kept, and the same cell is not served twice.
      ClearTipState();
      return FALSE;
    }
  }
  return FALSE;
}

// ---- other window messages -----------------------------------------------------------------------

void CListBase::AttachToolTip() {
  if (m_pToolTip != nullptr && m_pToolTip->m_hWnd != nullptr) return;
  // Sent, not passed on: while the window is being subclassed the list view's procedure is
  // not yet the one this class calls.
  HWND hTip = reinterpret_cast<HWND>(m_pListCtrl->SendMessage(LVM_GETTOOLTIPS));
  if (hTip == nullptr) return;
  // A new object for each window: the last one may have gone while its tip lay in place.
  m_pToolTip = std::make_unique<CListCtrlToolTip>(this);
  m_pToolTip->SubclassWindow(hTip);
}

void CListBase::OnListDestroy() {
  // Sent to the window while it still exists, so that OnDeleteAllItems runs and removes the
  // records along with the items.
  m_pListCtrl->SendMessage(LVM_DELETEALLITEMS);
  m_pListCtrl->Default();
  // The columns and styles were the window's; a window bound later starts without them.
  m_aColumnData.clear();
  m_header.m_hWnd = nullptr;
  m_dwExtendedStyle = 0;
  m_bLabelTips = false;
  m_bLabelGapMeasured = false;
  m_bDrawsRows = false;
  m_hCurrentCursor = nullptr;
  m_nHotItem = -1;
  m_bTipInPlace = FALSE;
  m_nTipItem = m_nTipSubItem = -1;
  m_nTipHitFlags = 0;
}

void CListBase::OnListHScroll(WPARAM wParam, LPARAM lParam) {
  OnScrollMessage(WM_HSCROLL, wParam, lParam);
  // Rows are repainted by the list view, but the tinted bands around them have to follow the
  // scrolled column too.
  InvalidateSortColumn();
}

void CListBase::OnListSysColorChange() {
  m_pListCtrl->Default();
  if (m_bSortColorEnabled) m_crSortColor = DeriveSortColor();
}

void CListBase::OnListContextMenu(CWnd* pWnd, CPoint point) {
  // A menu request from a child window such as the header is not passed on as the list's own.
  if (pWnd == nullptr || pWnd->m_hWnd != m_pListCtrl->m_hWnd) return;
  if (CWnd* pParent = m_pListCtrl->GetParent())
    pParent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_pListCtrl->m_hWnd), MAKELPARAM(point.x, point.y));
}

// Rows drawn by DrawListItem cover their bounds themselves: the erase leaves them out, so that
// each of their pixels is painted once.
BOOL CListBase::OnListEraseBkgnd(CDC* pDC) {
  const COLORREF crBk = static_cast<COLORREF>(Native(LVM_GETBKCOLOR));
  CRect clip;
  // A list without a background colour, or with nothing to erase, is left to the default handling.
  if (crBk == CLR_NONE || pDC->GetClipBox(&clip) == NULLREGION) return static_cast<BOOL>(m_pListCtrl->Default());
  const int nTop = m_pListCtrl->GetTopIndex();
  const int nCount = m_pListCtrl->GetItemCount();
  CRect first, last, rows;
  // GetCountPerPage counts fully visible rows, so top + count is the partly visible one below
  // them: top 5 and 10 full rows reach item 15, or the last item if that comes first. m_bDrawsRows
  // is set by the first DrawListItem, so earlier erases cover the whole area.
  if (m_bDrawsRows && IsOwnerDrawn() && nTop >= 0 && nTop < nCount && ItemRect(nTop, LVIR_BOUNDS, first) &&
      ItemRect(std::min(nCount - 1, nTop + m_pListCtrl->GetCountPerPage()), LVIR_BOUNDS, last))
    rows.IntersectRect(CRect(first.left, first.top, first.right, last.bottom), &clip);
  if (rows.IsRectEmpty()) {
    EraseArea(pDC, clip, crBk);
    return TRUE;
  }
  // Above, below, left and right of the rows.
  const CRect areas[] = {{clip.left, clip.top, clip.right, rows.top},
                         {clip.left, rows.bottom, clip.right, clip.bottom},
                         {clip.left, rows.top, rows.left, rows.bottom},
                         {rows.right, rows.top, clip.right, rows.bottom}};
  for (const CRect& area : areas)
    if (!area.IsRectEmpty()) EraseArea(pDC, area, crBk);
  return TRUE;
}

// The list's background, with the sorted column's strip in its tint.
void CListBase::EraseArea(CDC* pDC, const CRect& area, COLORREF crBk) {
  const int nSorted = SortColumnIndex();
  CHeaderCtrl* pHeader = Header();
  CRect strip;
  if (m_bSortColorEnabled && nSorted >= 0 && pHeader != nullptr && pHeader->GetItemRect(nSorted, &strip)) {
    // Brings the header's rectangle into the list's scrolled coordinates.
    strip.OffsetRect(-::GetScrollPos(m_pListCtrl->m_hWnd, SB_HORZ), 0);
    if (strip.left < area.right && strip.right > area.left) {
      CBrush background(crBk);
      CBrush tint(m_crSortColor);
      CBrush* pOld = pDC->SelectObject(&background);
      // The area is painted in up to three pieces, left of the strip, right of it and the strip
      // itself, so that no pixel is painted twice.
      if (strip.left > area.left) pDC->PatBlt(area.left, area.top, strip.left - area.left, area.Height(), PATCOPY);
      if (strip.right < area.right)
        pDC->PatBlt(strip.right, area.top, area.right - strip.right, area.Height(), PATCOPY);
      pDC->SelectObject(&tint);
      const int nLeft = std::max(strip.left, area.left);
      pDC->PatBlt(nLeft, area.top, std::min(strip.right, area.right) - nLeft, area.Height(), PATCOPY);
      // The old brush goes back before the two local brushes are destroyed; a brush still selected
      // into a device context must not be deleted.
      pDC->SelectObject(pOld);
      return;
    }
  }
  pDC->FillSolidRect(&area, crBk);
}

// ---- hot item, tips, mouse and keyboard ------------------------------------------------------------

void CListBase::SetCurrentCursor() {
  // A list without cursors of its own leaves the window's cursor alone.
  if (m_hCurrentCursor != nullptr) ::SetCursor(m_hCurrentCursor);
}

void CListBase::TrackHotItem(const LVHITTESTINFO& info) {
  if (!(m_dwExtendedStyle & kHotTrackStyles)) return;
  int nHot = -1;
  // Tested for equality, so the blank part of a cell, with its combined flags, makes no item hot.
  const bool bOnPart = info.flags == LVHT_ONITEMICON || info.flags == LVHT_ONITEMLABEL;
  const bool bFirstCell = info.iSubItem == (m_bFirstColumnMovable ? FirstDisplayedColumn() : 0);
  if (info.iItem >= 0 && bOnPart && (bFirstCell || (m_dwExtendedStyle & LVS_EX_FULLROWSELECT))) {
    const bool bSelected = (m_pListCtrl->GetItemState(info.iItem, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    // One-click activation makes any item under the pointer hot, two-click activation only a
    // selected one.
    if (((m_dwExtendedStyle & LVS_EX_TWOCLICKACTIVATE) && bSelected) || (m_dwExtendedStyle & LVS_EX_ONECLICKACTIVATE))
      nHot = info.iItem;
  }
  if (IsOwnerDrawn()) m_hCurrentCursor = nHot >= 0 ? m_hHandCursor : m_hArrowCursor;
  if (nHot != m_nHotItem) {
    CRect bounds;
    // Both rows are invalidated, the old one to lose its hot colour and the new one to gain it.
    // The erase is left out because the rows are repainted over.
    if (m_nHotItem >= 0 && ItemRect(m_nHotItem, LVIR_BOUNDS, bounds)) m_pListCtrl->InvalidateRect(bounds, FALSE);
    m_nHotItem = nHot;
    if (nHot >= 0 && ItemRect(nHot, LVIR_BOUNDS, bounds)) m_pListCtrl->InvalidateRect(bounds, FALSE);
  }
  SetCurrentCursor();
}

void CListBase::ClearTipState() {
  m_bTipInPlace = FALSE;
  m_nTipHitFlags = 0;
  // With no item remembered, the next mouse move treats whatever cell it meets as new, which is
  // why methods that change texts or layout end with this call.
  m_nTipItem = -1;
  m_nTipSubItem = -1;
  if (m_pToolTip != nullptr) m_pToolTip->SetInPlaceMode(FALSE);
}

// A move to where the pointer is makes the list work out hot item and tip again.
void CListBase::RecheckPointer() {
  POINT pt;
  if (::GetCursorPos(&pt)) ::SetCursorPos(pt.x, pt.y);
}

BOOL CListBase::GetTipLabelRect(CRect& rect) {
  if (m_nTipItem < 0 || !SubItemRect(m_nTipItem, m_nTipSubItem, LVIR_LABEL, rect)) return FALSE;
  // The result is in screen coordinates, where the tip window is placed.
  m_pListCtrl->ClientToScreen(&rect);
  return TRUE;
}

bool CListBase::IsTipOnFirstCell() { return m_nTipSubItem == (m_bFirstColumnMovable ? FirstDisplayedColumn() : 0); }

int CListBase::GetTipTextInset() { return IsTipOnFirstCell() ? kFirstCellInset : kCellInset; }

CString CListBase::GetCellTipText(int, int, UINT, BOOL*) { return CString(); }

// An empty answer makes OnListMouseMove fall back to the label tip.
CString CListBase::GetRowTipText(int) { return CString(); }

void CListBase::OnListMouseMove(UINT nFlags, CPoint point) {
  Native(WM_MOUSEMOVE, nFlags, MAKELPARAM(point.x, point.y));
  // Without an active window of this thread the list shows neither tips nor a new hot item.
  m_bApplicationActive = ::GetActiveWindow() != nullptr;
  if (!m_bApplicationActive) {
    ClearTipState();
    return;
  }
  LVHITTESTINFO info = {};
  info.pt = point;
  m_pListCtrl->SubItemHitTest(&info);
  TrackHotItem(info);
  if (!m_bTipsEnabled || m_pToolTip == nullptr || m_pToolTip->m_hWnd == nullptr) return;
  // An in-place tip lies over the cell itself. As long as the pointer is within it nothing
  // changes, or the tip would be taken down and shown again.
  if (m_bTipInPlace && m_pToolTip->IsWindowVisible() && info.iItem == m_nTipItem) {
    CRect tip;
    m_pToolTip->GetWindowRect(&tip);
    CPoint screen = point;
    m_pListCtrl->ClientToScreen(&screen);
    if (tip.PtInRect(screen)) return;
  }
  if (info.iItem < 0) {
    ClearTipState();
    m_pToolTip->ForcePop();
    return;
  }
  // Same cell and same part as at the last move: the tip state already fits.
  if (info.iItem == m_nTipItem && info.iSubItem == m_nTipSubItem && static_cast<int>(info.flags) == m_nTipHitFlags)
    return;
  CString text;
  BOOL bInPlace = FALSE;
  // The row's tip is asked for once on entering the row. Within the row its text is carried on,
  // unless the last text came from an in-place tip and belongs to another cell.
  if (info.iItem != m_nTipItem)
    text = GetRowTipText(info.iItem);
  else if (!m_bTipInPlace)
    text = m_strTipText;
  if (text.IsEmpty() && m_bLabelTips && info.flags == LVHT_ONITEMLABEL) {
    const CString cell = m_pListCtrl->GetItemText(info.iItem, info.iSubItem);
    CRect label;
    // The cell's text becomes the tip when it does not fit: a width of 95 with an inset of 6 on
    // both sides needs 107, so a label of 100 gets a tip and one of 110 does not.
    if (SubItemRect(info.iItem, info.iSubItem, LVIR_LABEL, label) &&
        m_pListCtrl->GetStringWidth(cell) + 2 * TextInset(info.iSubItem) > label.Width()) {
      text = cell;
      bInPlace = TRUE;
    }
  }
  // Stored before PopAndRelay, since the tip window asks for the text through OnListNotify.
  // m_nTipItem is set later because the branches below still compare it with the new item.
  m_nTipHitFlags = static_cast<int>(info.flags);
  m_nTipSubItem = info.iSubItem;
  m_strTipText = text;
  m_bTipTextWValid = false;
  const MSG* pMsg = CWnd::GetCurrentMessage();
  if (!bInPlace) {
    if (info.iItem == m_nTipItem) {
      // The pointer left the cell its in-place tip lies over: that tip goes.
      if (m_bTipInPlace) {
        m_bTipInPlace = FALSE;
        m_pToolTip->SetInPlaceMode(FALSE);
      }
      return;
    }
    m_nTipItem = info.iItem;
    m_bTipInPlace = FALSE;
    m_pToolTip->SetInPlaceMode(FALSE);
    if (!text.IsEmpty())
      m_pToolTip->PopAndRelay(pMsg);
    else
      m_pToolTip->ForcePop();
    return;
  }
  m_nTipItem = info.iItem;
  m_bTipInPlace = TRUE;
  m_pToolTip->SetInPlaceMode(TRUE);
  // The mode is set before the relay, so that the tip window already knows it when it shows.
  m_pToolTip->PopAndRelay(pMsg);
}

void CListBase::ToggleChecks(int nItem) {
  // The state is read once and given to every selected item, so a mixed selection ends up uniform
  // instead of being inverted item by item. An unselected item is toggled alone.
  const BOOL bCheck = !m_pListCtrl->GetCheck(nItem);
  const bool bSelected = (m_pListCtrl->GetItemState(nItem, LVIS_SELECTED) & LVIS_SELECTED) != 0;
  m_pListCtrl->SetCheck(nItem, bCheck);
  if (!bSelected) return;
  for (int nOther = m_pListCtrl->GetNextItem(-1, LVNI_SELECTED); nOther >= 0;
       nOther = m_pListCtrl->GetNextItem(nOther, LVNI_SELECTED))
    if (nOther != nItem) m_pListCtrl->SetCheck(nOther, bCheck);
}

void CListBase::OnListLButtonDown(UINT nFlags, CPoint point) {
  SetCurrentCursor();
  if (m_dwExtendedStyle & LVS_EX_CHECKBOXES) {
    LVHITTESTINFO info = {};
    info.pt = point;
    const int nItem = m_pListCtrl->SubItemHitTest(&info);
    if (nItem >= 0 && info.flags == LVHT_ONITEMSTATEICON) {
      // The click ends here; passed on, the list view would toggle the check box a second time.
      ToggleChecks(nItem);
      return;
    }
  }
  Native(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CListBase::OnListLButtonUp(UINT nFlags, CPoint point) {
  if (IsOwnerDrawn()) SetCurrentCursor();
  Native(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
}

void CListBase::OnListLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_dwExtendedStyle & LVS_EX_CHECKBOXES) {
    LVHITTESTINFO info = {};
    info.pt = point;
    const int nItem = m_pListCtrl->SubItemHitTest(&info);
    if (nItem >= 0 && info.flags == LVHT_ONITEMSTATEICON) {
      // The second of two quick clicks arrives as a double click and toggles again, so fast
      // clicking loses no step.
      ToggleChecks(nItem);
      return;
    }
  }
  Native(WM_LBUTTONDBLCLK, nFlags, MAKELPARAM(point.x, point.y));
}

void CListBase::OnListKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The special handling of Ctrl and numpad plus applies only while column 0 is away from the
  // first place.
  const bool bMovedFirst = m_bFirstColumnMovable && DisplayPosition(0) != 0;
  if (nChar == VK_CONTROL && bMovedFirst) {
    m_bControlKey = true;
    return;
  }
  if (nChar == VK_ADD && m_bControlKey && bMovedFirst) {
    CHeaderCtrl* pHeader = Header();
    const int nFirst = FirstDisplayedColumn();
    for (int nPos = 0; pHeader != nullptr && nPos < GetColumnCount(); ++nPos) {
      // Fits all columns to their contents. Column 0 and the column displayed first need this
      // class's own measuring, the others the list view's.
      const int nColumn = pHeader->OrderToIndex(nPos);
      if (nColumn == 0 || nColumn == nFirst)
        SizeColumnToTexts(nColumn);
      else
        m_pListCtrl->SetColumnWidth(nColumn, LVSCW_AUTOSIZE);
    }
    return;
  }
  if (nChar == VK_SPACE && (m_dwExtendedStyle & LVS_EX_CHECKBOXES)) {
    const int nFocus = m_pListCtrl->GetNextItem(-1, LVNI_FOCUSED);
    if (nFocus >= 0) {
      // The focused item's new state is given to the selected items as well, whatever theirs were;
      // the focused item changes even when it is not selected.
      const BOOL bCheck = !m_pListCtrl->GetCheck(nFocus);
      m_pListCtrl->SetCheck(nFocus, bCheck);
      for (int nItem = m_pListCtrl->GetNextItem(-1, LVNI_SELECTED); nItem >= 0;
           nItem = m_pListCtrl->GetNextItem(nItem, LVNI_SELECTED))
        m_pListCtrl->SetCheck(nItem, bCheck);
      return;
    }
  }
  // Other keys may scroll the list, so they take the path that notices it. MAKELPARAM puts repeat
  // count and flags back together as they arrived.
  OnScrollMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
}

void CListBase::OnListKeyUp(UINT nChar, UINT, UINT) {
  m_pListCtrl->Default();
  if (nChar == VK_CONTROL) m_bControlKey = false;
}

void CListBase::OnListSetFocus() {
  m_pListCtrl->Default();
  const int nItem = m_pListCtrl->GetNextItem(-1, LVNI_SELECTED);
  // The first selected item shows the focus while the list has it; OnListKillFocus takes the mark
  // off again.
  if (nItem >= 0) m_pListCtrl->SetItemState(nItem, LVIS_FOCUSED, LVIS_FOCUSED);
}

void CListBase::OnListKillFocus() {
  m_pListCtrl->Default();
  const int nItem = m_pListCtrl->GetNextItem(-1, LVNI_SELECTED);
  if (nItem >= 0) m_pListCtrl->SetItemState(nItem, 0, LVIS_FOCUSED);
}

// ---- drawing ----------------------------------------------------------------------------------------

// The full item or subitem. A text the item's record keeps is taken from there, as the list
// view would answer it; other texts are asked for with a buffer that grows until they fit.
BOOL CListBase::ReadItem(int nItem, int nSubItem, CellCopy& copy) const {
  copy.item = {};
  // Images of subitems are drawn only in lists with subitem images, and in the first cell.
  const bool bImage = nSubItem == 0 || (m_dwExtendedStyle & LVS_EX_SUBITEMIMAGES) ||
                      (m_bFirstColumnMovable && nSubItem == FirstDisplayedColumn());
  copy.item.mask = (bImage ? LVIF_IMAGE : 0) | LVIF_PARAM | LVIF_STATE;
  copy.item.iItem = nItem;
  copy.item.iSubItem = nSubItem;
  copy.item.stateMask = ~0u;
  // Asked natively and without a text, so lParam is the record's address here.
  if (!Native(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&copy.item))) return FALSE;
  if (const ItemRecord* pRecord = RecordFromParam(copy.item.lParam)) {
    const ItemCopy* pCopy = nSubItem >= 0 && static_cast<size_t>(nSubItem) < pRecord->m_aSubItems.size()
                                ? pRecord->m_aSubItems[static_cast<size_t>(nSubItem)].get()
                                : nullptr;
    if (pCopy != nullptr && pCopy->m_lvItem.pszText != nullptr && !IsCallbackText(pCopy->m_lvItem.pszText) &&
        !(m_pListCtrl->GetStyle() & LVS_OWNERDATA)) {
      copy.text.assign(pCopy->m_strText.begin(), pCopy->m_strText.end());
      copy.text.push_back('\0');
      copy.item.mask |= LVIF_TEXT;
      // The caller's parameter replaces the address, as in the slower path below, where GetItem
      // passes through OnGetItem.
      copy.item.lParam = pRecord->m_lParam;
      copy.item.pszText = copy.text.data();
      copy.item.cchTextMax = static_cast<int>(copy.text.size());
      return TRUE;
    }
  }
  for (size_t size = kFirstTextBuffer;; size *= 2) {
    copy.text.assign(size, '\0');
    copy.item = {};
    copy.item.mask = LVIF_TEXT | (bImage ? LVIF_IMAGE : 0) | LVIF_PARAM | LVIF_STATE;
    copy.item.iItem = nItem;
    copy.item.iSubItem = nSubItem;
    copy.item.stateMask = ~0u;
    copy.item.pszText = copy.text.data();
    copy.item.cchTextMax = static_cast<int>(size);
    // Sent to the window rather than through Native, so that the parameter is translated on the
    // way.
    if (!m_pListCtrl->GetItem(&copy.item)) return FALSE;
    if (copy.item.pszText != copy.text.data()) {
      // Answered by pointer: copied into the buffer when it fits there.
      const char* answered = IsCallbackText(copy.item.pszText) || copy.item.pszText == nullptr ? "" : copy.item.pszText;
      const size_t length = std::strlen(answered);
      if (length < size) {
        // The terminator is copied along, and pszText is pointed back at the buffer after the
        // loop.
        std::memcpy(copy.text.data(), answered, length + 1);
        break;
      }
      if (size >= kMaxTextBuffer) {
        // The text is longer than the largest buffer: it is cut, and the zero left in the last
        // place by assign ends it.
        std::memcpy(copy.text.data(), answered, size - 1);
        break;
      }
      continue;
    }
    copy.text[size - 1] = '\0';
    // A text that fills the buffer to the last place may have been cut, so it is asked for again:
    // 127 characters in 128 bytes lead to a second try with 256.
    if (std::strlen(copy.text.data()) < size - 1 || size >= kMaxTextBuffer) break;
  }
  copy.item.pszText = copy.text.data();
  return TRUE;
}

void CListBase::DrawSmallImage(CDC* pDC, const LVITEM* pItem, const RECT* pRect) {
  CImageList* pImages = ImageList(LVSIL_SMALL);
  // Image 0 stands for "no image" here, and DrawListItem tests for the same before it asks for a
  // place.
  if (pItem->iImage < 1 || pImages == nullptr || pItem->iImage >= pImages->GetImageCount()) return;
  int cx = 0, cy = 0;
  ImageList_GetIconSize(pImages->m_hImageList, &cx, &cy);
  // The overlay bits of an item's state sit where the drawing style expects them, so they are used
  // unshifted.
  UINT style = pItem->state & LVIS_OVERLAYMASK;
  if ((pItem->state & LVIS_SELECTED) && ::GetFocus() == m_pListCtrl->m_hWnd) style |= ILD_SELECTED;
  pImages->DrawIndirect(
      pDC, pItem->iImage, CPoint(pRect->left, pRect->top),
      CSize(std::min<int>(pRect->right - pRect->left + 1, cx), std::min<int>(pRect->bottom - pRect->top + 1, cy)),
      CPoint(0, 0), style, SRCCOPY, CLR_NONE, CLR_DEFAULT);
}

void CListBase::DrawStateImage(CDC* pDC, const LVITEM* pItem, const RECT* pRect) {
  CImageList* pImages = ImageList(LVSIL_STATE);
  // Bits 12 to 15 hold the state image counted from 1, with 0 for none: state 0x2000 draws image
  // 1.
  const int nImage = static_cast<int>((pItem->state >> 12) & 15) - 1;
  if (nImage < 0 || pImages == nullptr || nImage >= pImages->GetImageCount()) return;
  int cx = 0, cy = 0;
  ImageList_GetIconSize(pImages->m_hImageList, &cx, &cy);
  pImages->DrawIndirect(
      pDC, nImage, CPoint(pRect->left, pRect->top),
      CSize(std::min<int>(pRect->right - pRect->left + 1, cx), std::min<int>(pRect->bottom - pRect->top + 1, cy)),
      CPoint(0, 0), ILD_NORMAL, SRCCOPY, CLR_NONE, CLR_DEFAULT);
}

void CListBase::DrawCellText(CDC* pDC, const LVITEM* pItem, const LVCOLUMN* pColumn, const RECT* pRect) {
  if (pItem->pszText == nullptr || pItem->pszText[0] == '\0' || pRect->right - pRect->left < 1) return;
  // DT_VCENTER works on single lines only, and DT_NOPREFIX shows an ampersand in a text as it is.
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (pColumn->fmt & LVCFMT_CENTER)
    format |= DT_CENTER;
  else if (pColumn->fmt & LVCFMT_RIGHT)
    format |= DT_RIGHT;
  CRect rect(pRect);
  pDC->DrawText(pItem->pszText, -1, &rect, format);
}

void CListBase::DrawListItem(const DRAWITEMSTRUCT* lpDrawItemStruct) {
  // From now on OnListEraseBkgnd leaves the rows out, so every row drawn here must fill its whole
  // area.
  m_bDrawsRows = true;
  const int nItem = static_cast<int>(lpDrawItemStruct->itemID);
  // Drawing sends the list nothing that moves its items, so their rectangles hold throughout.
  struct MemoScope {
    RectMemo& memo;
    MemoScope(RectMemo& m, int nItem) : memo(m) {
      // Old entries are dropped at the start and the destructor switches the memo off on every way
      // out, so no rectangle outlives the drawing of its item.
      memo.m_bActive = true;
      memo.m_nItem = nItem;
      memo.m_entries.clear();
    }
    ~MemoScope() { memo.m_bActive = false; }
  } memoScope(m_rectMemo, nItem);
  CellCopy item;
  if (!ReadItem(nItem, 0, item)) {
    // Even an item that cannot be read gets its background, since the erase has skipped it.
    CDC::FromHandle(lpDrawItemStruct->hDC)->FillSolidRect(&lpDrawItemStruct->rcItem, m_pListCtrl->GetBkColor());
    return;
  }
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CListCtrl& list = *m_pListCtrl;
  const bool bListFocused = ::GetFocus() == list.m_hWnd;
  const UINT state = item.item.state;
  const bool bDrawFocus = (state & LVIS_FOCUSED) && bListFocused;
  const bool bSelected = (state & LVIS_SELECTED) != 0;
  // A selection is active while the list has the focus and passive when it stays visible without
  // it; with neither, the row is drawn as unselected.
  const bool bActive = bSelected && bListFocused;
  const bool bPassive = bSelected && !bActive && (list.GetStyle() & LVS_SHOWSELALWAYS);
  const bool bFullRow = (m_dwExtendedStyle & LVS_EX_FULLROWSELECT) != 0;
  const bool bHot = nItem == m_nHotItem;

  CRect bounds, label, focus;
  if (!ItemRect(nItem, LVIR_BOUNDS, bounds) || !ItemRect(nItem, LVIR_LABEL, label)) return;
  if (bFullRow) {
    focus = bounds;
    // The focus frame starts at the label and so leaves out state image and icon, but no further
    // right than the first column's width.
    if (DisplayPosition(0) == 0 || m_bFirstColumnMovable)
      focus.left = std::min(static_cast<int>(label.left),
                            static_cast<int>(Native(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(FirstDisplayedColumn()))));
  }
  const COLORREF crHighlight = bActive    ? (bHot ? m_crHot : ::GetSysColor(COLOR_HIGHLIGHT))
                               : bPassive ? ::GetSysColor(COLOR_BTNFACE)
                                          : 0;
  const COLORREF crNormalText = ::GetSysColor(COLOR_WINDOWTEXT);
  // Two-click activation underlines selected items; one-click activation underlines the hot one,
  // and only with LVS_EX_UNDERLINEHOT.
  const bool bUnderline =
      ((m_dwExtendedStyle & LVS_EX_TWOCLICKACTIVATE) && bSelected) ||
      ((m_dwExtendedStyle & LVS_EX_ONECLICKACTIVATE) && (m_dwExtendedStyle & LVS_EX_UNDERLINEHOT) && bHot);
  CFont underlineFont;
  CFont* pListFont = pDC->GetCurrentFont();
  if (bUnderline) {
    LOGFONT lf = {};
    if (pListFont->GetLogFont(&lf)) {
      lf.lfUnderline = TRUE;
      underlineFont.CreateFontIndirect(&lf);
    }
  }
  CFont* pOldFont = nullptr;
  // With full-row selection the whole row is underlined, so the font is selected once; otherwise
  // it is selected below for the first cell alone.
  if (bUnderline && bFullRow && underlineFont.m_hObject != nullptr) pOldFont = pDC->SelectObject(&underlineFont);
  const COLORREF crCellText = bUnderline ? m_crHot : crNormalText;
  const COLORREF crListBk = static_cast<COLORREF>(Native(LVM_GETBKCOLOR));
  const int nSorted = m_bSortColorEnabled ? SortColumnIndex() : -1;
  pDC->SetBkMode(TRANSPARENT);

  int nLeft = bounds.left;
  // Walks the columns in display order and adds up their widths from the row's left edge, so no
  // native rectangle is needed for a plain cell.
  for (int nPos = 0; nPos < GetColumnCount(); ++nPos) {
    const int nColumn = ColumnAtPosition(nPos);
    if (nColumn < 0) break;
    LVCOLUMN column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    column.fmt = m_aColumnData[static_cast<size_t>(nColumn)]->m_lvColumn.fmt;
    column.cx = static_cast<int>(Native(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nColumn)));
    CellCopy subitem;
    CellCopy* pCell = &item;
    // Column 0 was read before the loop, so only the other columns are read here.
    if (nColumn > 0) {
      if (!ReadItem(nItem, nColumn, subitem)) continue;
      pCell = &subitem;
    }
    pCell->item.iSubItem = nColumn;
    if (nColumn == 0) column.fmt = (column.fmt & ~kAlignMask) | m_nFirstColumnAlign;
    const COLORREF crCell = nColumn == nSorted ? m_crSortColor : crListBk;
    const CRect cell(nLeft, bounds.top, nLeft + column.cx, bounds.bottom);
    nLeft = cell.right;
    const bool bFirst = IsFirstCell(nColumn, nPos);

    CRect text;
    if (bFirst) {
      text = label;
      // The first cell's text starts 2 pixels into its label if the label is wider than that;
      // other cells get 6 on both sides.
      if (text.Width() > kFirstCellInset) text.left += kFirstCellInset;
      text.right -= nColumn > 0 ? kCellInset : kFirstCellInset;
    } else {
      text = cell;
      text.DeflateRect(kCellInset, 0);
      CRect icon;
      if (!m_bFirstColumnMovable && (m_dwExtendedStyle & LVS_EX_SUBITEMIMAGES) && pCell->item.iImage > 0 &&
          SubItemRect(nItem, nColumn, LVIR_ICON, icon))
        text.left += icon.Width();
    }

    COLORREF crText = crCellText;
    // Each cell is filled first, with the tint if it is the sorted one; highlight, images and text
    // then go on top in this order.
    pDC->FillSolidRect(&cell, crCell);
    if (!bActive && !bPassive) {
      if (bFirst && bDrawFocus && !bFullRow) CellLabelRect(nItem, nColumn, focus);
    } else if (!bFullRow) {
      if (bFirst) {
        CRect highlight;
        if (CellLabelRect(nItem, nColumn, highlight)) {
          // The highlight covers the text's part of the label and is cut to the cell, and the
          // focus frame takes the same shape.
          highlight.IntersectRect(&highlight, &cell);
          pDC->FillSolidRect(&highlight, crHighlight);
          focus = highlight;
        }
        if (bActive) crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
      }
    } else {
      CRect highlight = cell;
      // In the first cell the highlight begins at the label, so state image and icon keep the
      // plain background.
      if (bFirst) highlight.IntersectRect(&label, &cell);
      pDC->FillSolidRect(&highlight, crHighlight);
      if (bActive) crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }

    // The images' places are asked for only when there is an image to draw there.
    if (bFirst && ((pCell->item.state >> 12) & 15) != 0 && ImageList(LVSIL_STATE) != nullptr) {
      CRect states;
      if (StateIconRect(nItem, states)) DrawStateImage(pDC, &pCell->item, &states);
    }
    if ((bFirst || (!m_bFirstColumnMovable && (m_dwExtendedStyle & LVS_EX_SUBITEMIMAGES))) && pCell->item.iImage >= 1 &&
        ImageList(LVSIL_SMALL) != nullptr) {
      CRect icon;
      if (SubItemRect(nItem, nColumn, LVIR_ICON, icon)) DrawSmallImage(pDC, &pCell->item, &icon);
    }

    CFont* pCellOldFont = nullptr;
    if (bUnderline && !bFullRow && bFirst && underlineFont.m_hObject != nullptr)
      pCellOldFont = pDC->SelectObject(&underlineFont);
    pDC->SetTextColor(crText);
    DrawCellText(pDC, &pCell->item, &column, &text);
    // Restored per cell, so the next one is drawn in the normal font again.
    if (pCellOldFont != nullptr) pDC->SelectObject(pCellOldFont);
  }

  // The underlined font is a local object and must be out of the device context before it is
  // destroyed.
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
  if (bDrawFocus && !focus.IsRectEmpty()) {
    // The frame's pattern depends on the text and background colours, which the cells may have
    // changed, so both are set again first.
    pDC->SetTextColor(crNormalText);
    pDC->SetBkColor(crListBk);
    pDC->DrawFocusRect(&focus);
  }
}
