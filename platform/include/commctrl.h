// Common controls: image lists and the controls of comctl32, as far as the module uses them.
#pragma once
#include "windef.h"
#include "wingdi.h"
#include "commctrl.rh"

// ---- Image lists -------------------------------------------------------------------------------
DECLARE_HANDLE(HIMAGELIST);

// A COLORREF built from red, green and blue leaves its top byte zero. Both sentinels set that
// byte, so neither can match a real colour: white is 0x00FFFFFF, not CLR_NONE. CLR_HILIGHT has the
// same value as CLR_DEFAULT, so a function that receives it must tell the two meanings apart by
// the parameter it arrived in.
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L
#define CLR_HILIGHT CLR_DEFAULT

// ILC_MASK is a single bit, but the colour choice is a number held in the bits above it. The depth
// constants equal the bit depth: 0x10 is 16 and 0x18 is 24. ILC_COLOR24 therefore contains the
// bits of ILC_COLOR16 and ILC_COLOR8, so isolate the field with & 0xFE and compare it for equality
// instead of testing single bits.
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020

// ILD_NORMAL is zero and can't be detected with &; it means that none of the other flags is set.
// ILD_SELECTED and ILD_BLEND are both ILD_BLEND50, and ILD_FOCUS is ILD_BLEND25, so a drawing
// routine sees the blend strength and not the reason for it.
#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_BLEND25 0x00000002
#define ILD_BLEND50 0x00000004
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
#define ILD_ROP 0x00000040
#define ILD_OVERLAYMASK 0x00000F00
#define ILD_PRESERVEALPHA 0x00001000
#define ILD_SCALE 0x00002000
#define ILD_DPISCALE 0x00004000
#define ILD_SELECTED ILD_BLEND50
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND ILD_BLEND50
// Places a one-based overlay number in the four bits of ILD_OVERLAYMASK: 1 becomes 0x100 and 15
// becomes 0xF00. The value isn't clipped, so 16 would give 0x1000, which is ILD_PRESERVEALPHA and
// no overlay at all. The tree and list state masks keep their overlay in the same bits, so the
// macro serves those too.
#define INDEXTOOVERLAYMASK(i) ((i) << 8)

// Holds in one record what ImageList_DrawEx takes as separate arguments, and adds a source offset,
// a raster operation and effect fields. The caller sets cbSize to the size of the record before
// the call. Zero the rest first, because a field left unset would be read as a real offset, style
// or colour.
typedef struct _IMAGELISTDRAWPARAMS {
  DWORD cbSize;
  HIMAGELIST himl;
  int i;
  HDC hdcDst;
  int x;
  int y;
  int cx;
  int cy;
  int xBitmap;
  int yBitmap;
  COLORREF rgbBk;
  COLORREF rgbFg;
  UINT fStyle;
  DWORD dwRop;
  DWORD fState;
  DWORD Frame;
  COLORREF crEffect;
} IMAGELISTDRAWPARAMS, *LPIMAGELISTDRAWPARAMS;

#ifdef __cplusplus
extern "C" {
#endif
HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
BOOL WINAPI ImageList_Destroy(HIMAGELIST himl);
// Returns the index of the first new image, or -1 on failure. A bitmap wider than one image adds
// several at once, so the following indices belong to the same call. The list copies the pixels,
// and the caller still owns both bitmaps and has to delete them.
int WINAPI ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
int WINAPI ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// An index of -1 appends the icon instead of replacing one, which is what ImageList_AddIcon relies
// on. The result is the index used, or -1 on failure. The icon is copied into the list, so the
// caller keeps ownership of hicon.
int WINAPI ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
BOOL WINAPI ImageList_Remove(HIMAGELIST himl, int i);
int WINAPI ImageList_GetImageCount(HIMAGELIST himl);
BOOL WINAPI ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
HICON WINAPI ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags);
COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST himl);
BOOL WINAPI ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
BOOL WINAPI ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                             COLORREF rgbFg, UINT fStyle);
BOOL WINAPI ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* pimldp);
#ifdef __cplusplus
}
#endif
#define ImageList_AddIcon(himl, hicon) ImageList_ReplaceIcon(himl, -1, hicon)
// Removal treats index -1 as the whole list. Code that passes on an index from a search or a
// failed add must therefore check for -1 first, or one missing image would empty the list.
#define ImageList_RemoveAll(himl) ImageList_Remove(himl, -1)
// The first argument, hi, is dropped by the expansion and isn't even evaluated. The icon returned
// is a new one that the caller must destroy, since it isn't tied to the lifetime of the list.
#define ImageList_ExtractIcon(hi, himl, i) ImageList_GetIcon(himl, i, 0)

// ---- end of image lists ------------------------------------------------------------------------

#include "winuser.h"

// ---- Initialisation (the platform registers every control class at start-up) -------------------
typedef struct tagINITCOMMONCONTROLSEX {
  // Set to sizeof(INITCOMMONCONTROLSEX) by the caller before the call. dwICC beside it is an OR of
  // the ICC_ bits below.
  DWORD dwSize;
  DWORD dwICC;
} INITCOMMONCONTROLSEX, *LPINITCOMMONCONTROLSEX;
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
// This is the union of the eight single-bit classes above it, 0x01 through 0x80, which add up to
// 0xFF. Classes from ICC_DATE_CLASSES onward have to be named separately.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_COOL_CLASSES 0x00000400
#define ICC_INTERNET_CLASSES 0x00000800
#define ICC_PAGESCROLLER_CLASS 0x00001000
#define ICC_NATIVEFNTCTL_CLASS 0x00002000
#define ICC_STANDARD_CLASSES 0x00004000
#define ICC_LINK_CLASS 0x00008000

#ifdef __cplusplus
extern "C" {
#endif
void WINAPI InitCommonControls(void);
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
#ifdef __cplusplus
}
#endif

// ---- Up-down control ------------------------------------------------------------------------------
#define UPDOWN_CLASSA "msctls_updown32"
// The u prefix gives 16-bit characters on any compiler, whereas an L literal would follow the
// width of wchar_t, which is 32 bits on many platforms. The plain name on the next line is tied to
// the narrow variant with no UNICODE switch, and the other unsuffixed names in this header follow
// the same rule, so wide callers must write the W name themselves.
#define UPDOWN_CLASSW u"msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA

// The limits are symmetric: UD_MINVAL is -32767, not the -32768 that a signed 16-bit value could
// hold. They apply to UDM_SETRANGE and UDM_SETPOS, which carry 16-bit values; the messages ending
// in 32 take full integers.
#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

// Numbers based on WM_USER have meaning only to the window class that receives them. The tooltip
// and drag-list messages below start from the same base, so sending one of these to a window of
// another class may trigger something unrelated there.
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

// Notification codes are negative numbers kept in an unsigned type, to match the unsigned code
// field of NMHDR. 0U - 721 wraps to 4294966575 with a 32-bit UINT. Codes count downward from
// FIRST, so UDN_DELTAPOS is 0U - 722 and LAST is numerically the smaller end of the range.
#define UDN_FIRST (0U - 721)
#define UDN_LAST (0U - 729)
#define UDN_DELTAPOS (UDN_FIRST - 1)

// The header comes first, as in the other notification records here, so a WM_NOTIFY handler can
// read the lParam as an NMHDR, check the code, and then cast the same pointer to this type. iPos
// is the position before the change and iDelta the proposed step; a handler may alter iDelta or
// return nonzero to refuse the change.
typedef struct _NM_UPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
} NMUPDOWN, *LPNMUPDOWN;

// ---- end of up-down control -----------------------------------------------------------------------

// ---- Common notifications and messages of every common control -------------------------------
#include "winuser.h"

// The base is zero, so these codes are the top of the unsigned range: NM_OUTOFMEMORY is 0xFFFFFFFF
// and NM_CLICK is 0xFFFFFFFE. They are shared between control types, so the code doesn't tell who
// sent it. Check hwndFrom or idFrom before casting to a control's own record.
#define NM_FIRST (0U - 0U)
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)

// Messages from here up are common to the controls, which is why the tree, header and list aliases
// for the Unicode format all resolve to the same two numbers. The per-class bases sit below, 0x100
// apart: list 0x1000, tree 0x1100, header 0x1200 and tab 0x1300. A new message must keep its
// offset under 0x100 to stay out of the next class's block.
#define CCM_FIRST 0x2000
#define CCM_SETUNICODEFORMAT (CCM_FIRST + 5)
#define CCM_GETUNICODEFORMAT (CCM_FIRST + 6)
// These are the lParam values of WM_NOTIFYFORMAT and they travel in opposite directions. With
// NF_QUERY a control asks its parent which character set it wants; with NF_REQUERY the parent
// tells the control to ask again.
#define NF_QUERY 3
#define NF_REQUERY 4

#define NM_CUSTOMDRAW (NM_FIRST - 12)

// ---- Custom draw ---------------------------------------------------------------------------------
#define CDDS_PREPAINT 0x00000001
// The four basic stages are the numbers 1 to 4 and not independent bits: CDDS_PREERASE is 3, which
// equals CDDS_PREPAINT | CDDS_POSTPAINT. Compare dwDrawStage for equality, since a test with &
// would confuse erasing with painting.
#define CDDS_POSTPAINT 0x00000002
#define CDDS_PREERASE 0x00000003
#define CDDS_POSTERASE 0x00000004
#define CDDS_ITEM 0x00010000
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
#define CDDS_ITEMPREERASE (CDDS_ITEM | CDDS_PREERASE)
#define CDDS_ITEMPOSTERASE (CDDS_ITEM | CDDS_POSTERASE)
// Added on top of an item stage when a single cell of a list row is drawn. The stage before
// painting a cell is CDDS_SUBITEM | CDDS_ITEMPREPAINT, 0x30001, which doesn't equal the plain item
// stage 0x10001, so a handler needs a separate case for it.
#define CDDS_SUBITEM 0x00020000

// These are the handler's return values, and each one decides which later stages it is called for.
// Item stages arrive only if CDRF_NOTIFYITEMDRAW was returned at CDDS_PREPAINT, so a handler that
// returns CDRF_DODEFAULT there never sees the items. CDRF_NEWFONT must be returned after selecting
// another font into the hdc, so that the control measures with it.
#define CDRF_DODEFAULT 0x00000000
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
// Has the same value as CDRF_NOTIFYITEMDRAW. The stage at which it is returned gives the meaning:
// at CDDS_PREPAINT it asks for items, and at CDDS_ITEMPREPAINT it asks for the cells of that item.
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDRF_NOTIFYPOSTERASE 0x00000040

// These flags belong to uItemState and are numbered differently from the item states of the
// controls. CDIS_SELECTED is 1, which is LVIS_FOCUSED in a list, while LVIS_SELECTED and
// TVIS_SELECTED are 2. Don't mix the families in one test.
#define CDIS_SELECTED 0x0001
#define CDIS_GRAYED 0x0002
#define CDIS_DISABLED 0x0004
#define CDIS_CHECKED 0x0008
#define CDIS_FOCUS 0x0010
#define CDIS_DEFAULT 0x0020
#define CDIS_HOT 0x0040
#define CDIS_MARKED 0x0080
#define CDIS_INDETERMINATE 0x0100

// dwItemSpec is as wide as a pointer because its content depends on the sender: a tree view puts
// an HTREEITEM there and a list view a row index. lItemlParam is the application's own value for
// the item. The list view's larger record begins with this one, so generic code can treat both
// alike.
typedef struct tagNMCUSTOMDRAWINFO {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
} NMCUSTOMDRAW, *LPNMCUSTOMDRAW;

// ---- Tree view ---------------------------------------------------------------------------------
// Notifications go out with the narrow codes unless the parent answers WM_NOTIFYFORMAT with
// NFR_UNICODE (asked at creation and on NF_REQUERY) or CCM_SETUNICODEFORMAT asks for wide ones.
#define WC_TREEVIEWA "SysTreeView32"
#define WC_TREEVIEWW u"SysTreeView32"
#define WC_TREEVIEW WC_TREEVIEWA

// The structure is declared but not defined in this header, so an HTREEITEM is opaque: callers can
// store it, compare it and hand it back, but can't look inside. It stops being valid once its item
// is deleted.
struct _TREEITEM;
typedef struct _TREEITEM* HTREEITEM;

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIF_INTEGRAL 0x0080

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_EXPANDPARTIAL 0x0080
#define TVIS_OVERLAYMASK 0x0F00
// The state-image number occupies bits 12 to 15, so 0x2000 means image 2 and zero means none.
// TVIS_USERMASK covers the same four bits, so an application can keep its own flags there or use
// state images, but not both.
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

// An item stored with one of these values holds no answer of its own; the control asks for it
// through TVN_GETDISPINFO when it is needed. I_IMAGECALLBACK is -1 and I_IMAGENONE is -2, so a
// check for any negative image index would merge "ask the parent" with "draw nothing".
#define I_CHILDRENCALLBACK (-1)
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
// Not an address but a marker with all bits set. The cast through LONG_PTR widens -1 to the full
// pointer size first. Code that receives a pszText must compare it with this value before reading
// or copying the string.
#define LPSTR_TEXTCALLBACKA ((LPSTR)(LONG_PTR)-1)
#define LPSTR_TEXTCALLBACKW ((LPWSTR)(LONG_PTR)-1)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA

// The mask selects which of the other fields count, and fields without their TVIF_ bit are
// ignored. When reading text, the caller supplies the buffer in pszText and its capacity in
// characters in cchTextMax. When writing, the string is null-terminated and cchTextMax isn't
// needed. For state, stateMask names the bits to change or fetch.
typedef struct tagTVITEMA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEMA, *LPTVITEMA;
// Differs from the narrow record only in the character type behind pszText, so size and offsets
// are identical. Since messages pass the record as an LPARAM, the compiler can't catch a narrow
// record sent with a W message; the text would simply be read in the wrong width.
typedef struct tagTVITEMW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEMW, *LPTVITEMW;
// Repeats the fields of TVITEMA in the same order and appends iIntegral. Keep that common
// beginning intact: the insert structure overlays the two types, and a receiver may read the
// shorter form through a pointer to the longer one. iIntegral counts only when the mask has
// TVIF_INTEGRAL.
typedef struct tagTVITEMEXA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
  int iIntegral;
} TVITEMEXA, *LPTVITEMEXA;
typedef struct tagTVITEMEXW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
  int iIntegral;
} TVITEMEXW, *LPTVITEMEXW;
typedef TVITEMA TVITEM;
typedef LPTVITEMA LPTVITEM;
typedef TVITEMEXA TVITEMEX;
typedef TVITEMA TV_ITEM;

// Reserved handle values near the top of the address range, never to be dereferenced. With 64-bit
// pointers they are 0xFFFFFFFFFFFF0000 for the root and ...0001, ...0002 and ...0003 for first,
// last and sorted. TVI_ROOT stands for a parent; the other three are meant for hInsertAfter.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

// Both union members start at the same address, so a caller may fill either one. If it fills just
// item, the bytes of iIntegral past its end stay undefined, and the control must rely on
// TVIF_INTEGRAL in the mask before using them.
typedef struct tagTVINSERTSTRUCTA {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  union {
    TVITEMEXA itemex;
    TVITEMA item;
  };
} TVINSERTSTRUCTA, *LPTVINSERTSTRUCTA;
typedef struct tagTVINSERTSTRUCTW {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  union {
    TVITEMEXW itemex;
    TVITEMW item;
  };
} TVINSERTSTRUCTW, *LPTVINSERTSTRUCTW;
typedef TVINSERTSTRUCTA TVINSERTSTRUCT;
typedef LPTVINSERTSTRUCTA LPTVINSERTSTRUCT;

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMSTATEICON 0x0040
// Combines icon, label and state icon into 0x46, to be tested with & against the returned flags.
// The indent, the expand button and the area to the right of the label lie on an item's row but
// don't count as the item, although hItem may still be set for them.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

// pt goes in, in client coordinates, and the control fills in flags and hItem. TreeView_HitTest
// also returns the item handle, which is NULL when the point is on no item.
typedef struct tagTVHITTESTINFO {
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
} TVHITTESTINFO, *LPTVHITTESTINFO;

// The same codes serve two messages. TVM_GETNEXTITEM uses them to walk the tree, while
// TVM_SELECTITEM takes TVGN_CARET, TVGN_DROPHILITE or TVGN_FIRSTVISIBLE to say which role the item
// is to receive. Passing TVGN_CARET to the wrong one therefore changes the selection instead of
// reading it.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

// The low two bits are an action number: TVE_TOGGLE is 3, the same bits as collapse and expand
// together, so compare them for equality after masking. The two high values are modifiers to
// combine with an action, for example TVE_COLLAPSE | TVE_COLLAPSERESET, 0x8001, which also
// discards the children.
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003
#define TVE_EXPANDPARTIAL 0x4000
#define TVE_COLLAPSERESET 0x8000

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

#define TV_FIRST 0x1100
// In the tree view each wide message is its narrow twin plus 50: insert is 0 and 50, get is 12 and
// 62, set is 13 and 63. Messages without text have a single number. The distance differs in the
// other controls, so it can't be reused there.
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_INSERTITEMW (TV_FIRST + 50)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_GETITEMW (TV_FIRST + 62)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_SETITEMW (TV_FIRST + 63)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_GETITEMSTATE (TV_FIRST + 39)
#define TVM_SETUNICODEFORMAT CCM_SETUNICODEFORMAT
#define TVM_GETUNICODEFORMAT CCM_GETUNICODEFORMAT
#define TVM_INSERTITEM TVM_INSERTITEMA
#define TVM_GETITEM TVM_GETITEMA
#define TVM_SETITEM TVM_SETITEMA

// Each wide notification lies 49 below its narrow form: TVN_SELCHANGEDA is 0U - 402 and
// TVN_SELCHANGEDW is 0U - 451. A parent that may receive either format needs a case for both
// codes, and the unsuffixed names cover just the narrow ones. TVN_KEYDOWN carries no text and has
// one code.
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_GETDISPINFOA (TVN_FIRST - 3)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_SELCHANGINGW (TVN_FIRST - 50)
#define TVN_SELCHANGEDW (TVN_FIRST - 51)
#define TVN_GETDISPINFOW (TVN_FIRST - 52)
#define TVN_ITEMEXPANDINGW (TVN_FIRST - 54)
#define TVN_ITEMEXPANDEDW (TVN_FIRST - 55)
#define TVN_DELETEITEMW (TVN_FIRST - 58)
#define TVN_SELCHANGING TVN_SELCHANGINGA
#define TVN_SELCHANGED TVN_SELCHANGEDA
#define TVN_GETDISPINFO TVN_GETDISPINFOA
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGA
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDA
#define TVN_DELETEITEM TVN_DELETEITEMA

// The notification decides which parts are filled. A selection change uses both items and puts a
// TVC_ cause in action; expanding uses itemNew with a TVE_ code; deletion describes the item in
// itemOld. Look at an item's mask before trusting its other fields, above all pszText.
typedef struct tagNMTREEVIEWA {
  NMHDR hdr;
  UINT action;
  TVITEMA itemOld;
  TVITEMA itemNew;
  POINT ptDrag;
} NMTREEVIEWA, *LPNMTREEVIEWA;
typedef struct tagNMTREEVIEWW {
  NMHDR hdr;
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
} NMTREEVIEWW, *LPNMTREEVIEWW;
typedef NMTREEVIEWA NMTREEVIEW;
typedef LPNMTREEVIEWA LPNMTREEVIEW;

// item.mask lists what the control is asking for, and the handler writes the answers into the same
// record. For text it may copy at most cchTextMax characters, terminator included, into pszText,
// or point pszText at a string of its own that outlives the notification.
typedef struct tagTVDISPINFOA {
  NMHDR hdr;
  TVITEMA item;
} NMTVDISPINFOA, *LPNMTVDISPINFOA;
typedef struct tagTVDISPINFOW {
  NMHDR hdr;
  TVITEMW item;
} NMTVDISPINFOW, *LPNMTVDISPINFOW;
typedef NMTVDISPINFOA NMTVDISPINFO;

#pragma pack(push, 1)
typedef struct tagTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
} NMTVKEYDOWN, *LPNMTVKEYDOWN;
#pragma pack(pop)

// The cast names LPTV_INSERTSTRUCT, which is defined just after this macro. That works because a
// macro body is expanded where it is used, by which time both definitions are known. The result is
// the new item's handle, or NULL if the insertion failed.
#define TreeView_InsertItem(hwnd, lpis) \
  (HTREEITEM) SendMessage((hwnd), TVM_INSERTITEM, 0, (LPARAM)(LPTV_INSERTSTRUCT)(lpis))
#define LPTV_INSERTSTRUCT LPTVINSERTSTRUCT
#define TreeView_DeleteItem(hwnd, hitem) SendMessage((hwnd), TVM_DELETEITEM, 0, (LPARAM)(HTREEITEM)(hitem))
#define TreeView_DeleteAllItems(hwnd) SendMessage((hwnd), TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT)
#define TreeView_Expand(hwnd, hitem, code) SendMessage((hwnd), TVM_EXPAND, (WPARAM)(code), (LPARAM)(HTREEITEM)(hitem))
// The navigation macros below all come down to this call with a fixed TVGN_ code. Root and
// selection don't depend on a starting item, so those two pass NULL. A NULL result marks the end
// of a walk, for instance after the last sibling.
#define TreeView_GetNextItem(hwnd, hitem, code) \
  (HTREEITEM) SendMessage((hwnd), TVM_GETNEXTITEM, (WPARAM)(code), (LPARAM)(HTREEITEM)(hitem))
#define TreeView_GetChild(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_CHILD)
#define TreeView_GetNextSibling(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_NEXT)
#define TreeView_GetPrevSibling(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_PREVIOUS)
#define TreeView_GetParent(hwnd, hitem) TreeView_GetNextItem(hwnd, hitem, TVGN_PARENT)
#define TreeView_GetRoot(hwnd) TreeView_GetNextItem(hwnd, NULL, TVGN_ROOT)
#define TreeView_GetSelection(hwnd) TreeView_GetNextItem(hwnd, NULL, TVGN_CARET)
#define TreeView_Select(hwnd, hitem, code) \
  SendMessage((hwnd), TVM_SELECTITEM, (WPARAM)(code), (LPARAM)(HTREEITEM)(hitem))
#define TreeView_SelectItem(hwnd, hitem) TreeView_Select(hwnd, hitem, TVGN_CARET)
#define TreeView_GetItem(hwnd, pitem) SendMessage((hwnd), TVM_GETITEM, 0, (LPARAM)(TV_ITEM*)(pitem))
#define TreeView_SetItem(hwnd, pitem) SendMessage((hwnd), TVM_SETITEM, 0, (LPARAM)(const TV_ITEM*)(pitem))
#define TreeView_GetCount(hwnd) SendMessage((hwnd), TVM_GETCOUNT, 0, 0)
// The macro takes the list before the kind, but the message wants them the other way round: the
// TVSIL_ kind in wParam and the list in lParam. The list previously set is returned, so the caller
// can restore or destroy it.
#define TreeView_SetImageList(hwnd, himl, iImage) \
  (HIMAGELIST) SendMessage((hwnd), TVM_SETIMAGELIST, (WPARAM)(iImage), (LPARAM)(HIMAGELIST)(himl))
#define TreeView_GetImageList(hwnd, iImage) (HIMAGELIST) SendMessage((hwnd), TVM_GETIMAGELIST, (WPARAM)(iImage), 0)
#define TreeView_HitTest(hwnd, lpht) (HTREEITEM) SendMessage((hwnd), TVM_HITTEST, 0, (LPARAM)(LPTVHITTESTINFO)(lpht))
#define TreeView_GetItemState(hwnd, hti, mask) \
  (UINT)(SendMessage((hwnd), TVM_GETITEMSTATE, (WPARAM)(hti), (LPARAM)(mask)))
#define TreeView_EnsureVisible(hwnd, hitem) SendMessage((hwnd), TVM_ENSUREVISIBLE, 0, (LPARAM)(HTREEITEM)(hitem))
// The item's handle goes in the rectangle's first field, as the message expects.
#define TreeView_GetItemRect(hwnd, hitem, prc, code) \
  (*(HTREEITEM*)(prc) = (hitem), SendMessage((hwnd), TVM_GETITEMRECT, (WPARAM)(code), (LPARAM)(RECT*)(prc)))

// ---- Tab control ---------------------------------------------------------------------------------
#define WC_TABCONTROLA "SysTabControl32"
#define WC_TABCONTROLW u"SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLA

// The numbering isn't that of the tree view: TCIF_PARAM is 8, while TVIF_PARAM is 4, which here
// means TCIF_RTLREADING. A mask must be built from the constants that belong to its own record.
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010
#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002

// The record has no index field; the tab's position travels in wParam. dwState and dwStateMask
// count only with TCIF_STATE in the mask, and cchTextMax only when text is being fetched into the
// caller's buffer.
typedef struct tagTCITEMA {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
} TCITEMA, *LPTCITEMA;
typedef struct tagTCITEMW {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
} TCITEMW, *LPTCITEMW;
typedef TCITEMA TCITEM;
typedef LPTCITEMA LPTCITEM;
typedef TCITEMA TC_ITEM;

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)
// Unlike the tree, list and header versions, this one has no item field. The index of the tab is
// the return value of TCM_HITTEST, with -1 when the point is on none, so the result must not be
// discarded.
typedef struct tagTCHITTESTINFO {
  POINT pt;
  UINT flags;
} TCHITTESTINFO, *LPTCHITTESTINFO;

#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
// For tabs the wide message is the narrow one plus 55: 5 and 60, 6 and 61, 7 and 62.
#define TCM_GETITEMW (TCM_FIRST + 60)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_SETITEMW (TCM_FIRST + 61)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_GETITEM TCM_GETITEMA
#define TCM_SETITEM TCM_SETITEMA
#define TCM_INSERTITEM TCM_INSERTITEMA

// The numbers don't follow the order of events: TCN_SELCHANGING, the lower code, comes before the
// switch and can refuse it with a nonzero return, and TCN_SELCHANGE follows once the new tab is
// current. To save the old page, use the first; to show the new one, use the second.
#define TCN_FIRST (0U - 550U)
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

#pragma pack(push, 1)
typedef struct tagTCKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
} NMTCKEYDOWN;
#pragma pack(pop)

#define TabCtrl_GetItemCount(hwnd) SendMessage((hwnd), TCM_GETITEMCOUNT, 0, 0)
#define TabCtrl_GetItem(hwnd, iItem, pitem) \
  SendMessage((hwnd), TCM_GETITEM, (WPARAM)(int)(iItem), (LPARAM)(TC_ITEM*)(pitem))
#define TabCtrl_SetItem(hwnd, iItem, pitem) \
  SendMessage((hwnd), TCM_SETITEM, (WPARAM)(int)(iItem), (LPARAM)(TC_ITEM*)(pitem))
#define TabCtrl_InsertItem(hwnd, iItem, pitem) \
  SendMessage((hwnd), TCM_INSERTITEM, (WPARAM)(int)(iItem), (LPARAM)(const TC_ITEM*)(pitem))
#define TabCtrl_DeleteItem(hwnd, i) SendMessage((hwnd), TCM_DELETEITEM, (WPARAM)(int)(i), 0)
#define TabCtrl_DeleteAllItems(hwnd) SendMessage((hwnd), TCM_DELETEALLITEMS, 0, 0)
#define TabCtrl_GetItemRect(hwnd, i, prc) SendMessage((hwnd), TCM_GETITEMRECT, (WPARAM)(int)(i), (LPARAM)(RECT*)(prc))
#define TabCtrl_GetCurSel(hwnd) SendMessage((hwnd), TCM_GETCURSEL, 0, 0)
#define TabCtrl_SetCurSel(hwnd, i) SendMessage((hwnd), TCM_SETCURSEL, (WPARAM)(i), 0)
#define TabCtrl_HitTest(hwndTC, pinfo) SendMessage((hwndTC), TCM_HITTEST, 0, (LPARAM)(TC_HITTESTINFO*)(pinfo))
#define TC_HITTESTINFO TCHITTESTINFO
// Converts the rectangle in place. With bLarger true, prc holds the desired display area and
// becomes the window rectangle needed around it; with false, a window rectangle shrinks to the
// area left for the page beneath the tabs.
#define TabCtrl_AdjustRect(hwnd, bLarger, prc) \
  SendMessage(hwnd, TCM_ADJUSTRECT, (WPARAM)(BOOL)(bLarger), (LPARAM)(RECT*)prc)
#define TabCtrl_GetImageList(hwnd) (HIMAGELIST) SendMessage((hwnd), TCM_GETIMAGELIST, 0, 0)
#define TabCtrl_SetImageList(hwnd, himl) \
  (HIMAGELIST) SendMessage((hwnd), TCM_SETIMAGELIST, 0, (LPARAM)(HIMAGELIST)(himl))
#define TabCtrl_GetRowCount(hwnd) SendMessage((hwnd), TCM_GETROWCOUNT, 0, 0)

// ---- Tooltips ------------------------------------------------------------------------------------
// A tooltip is a top-level popup owned by the window it is created for; its tools are areas of
// windows (or whole windows, TTF_IDISHWND) whose mouse messages reach it through TTM_RELAYEVENT
// or, with TTF_SUBCLASS, through its own subclass of the tool's window.
#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASSW u"tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

// Changes the meaning of uId: with this flag it holds a window handle and the tool is that whole
// window, so rect isn't used. Without it, uId is a number chosen by the application and rect
// bounds the tool in the client area of hwnd.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRANSPARENT 0x0100
#define TTF_DI_SETITEM 0x8000

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

// hwnd and uId together identify a tool, so the same pair must be given again to change, query or
// delete it. lpszText may be a string, LPSTR_TEXTCALLBACK to have the text requested each time, or
// a string resource identifier looked up in hinst. cbSize tells the control how much of the record
// the caller really has.
typedef struct tagTOOLINFOA {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
} TTTOOLINFOA, *PTTTOOLINFOA, *LPTTTOOLINFOA;
typedef struct tagTOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
} TTTOOLINFOW, *PTTTOOLINFOW, *LPTTTOOLINFOW;
typedef TTTOOLINFOA TTTOOLINFO;
typedef LPTTTOOLINFOA LPTTTOOLINFO;
#define TOOLINFOA TTTOOLINFOA
#define TOOLINFOW TTTOOLINFOW
#define TOOLINFO TTTOOLINFO
#define LPTOOLINFOA LPTTTOOLINFOA
#define LPTOOLINFOW LPTTTOOLINFOW
#define LPTOOLINFO LPTTTOOLINFO
// Older callers pass shorter records: without lParam (version 1) or without lpReserved (version 2).
#define TTTOOLINFOA_V1_SIZE ((UINT)(UINT_PTR) & ((TTTOOLINFOA*)0)->lParam)
// The offset of the first absent field is the size of the shorter record. The & follows a cast and
// so takes an address; it isn't a bitwise AND. With 64-bit pointers the sizes are 56 for version
// 1, 64 for version 2 and 72 for the full record; with 32-bit pointers they are 40, 44 and 48. A
// receiver must not read lParam or lpReserved beyond the size passed.
#define TTTOOLINFOW_V1_SIZE ((UINT)(UINT_PTR) & ((TTTOOLINFOW*)0)->lParam)
#define TTTOOLINFOA_V2_SIZE ((UINT)(UINT_PTR) & ((TTTOOLINFOA*)0)->lpReserved)
#define TTTOOLINFOW_V2_SIZE ((UINT)(UINT_PTR) & ((TTTOOLINFOW*)0)->lpReserved)
#define TTTOOLINFO_V1_SIZE TTTOOLINFOA_V1_SIZE
#define TTTOOLINFO_V2_SIZE TTTOOLINFOA_V2_SIZE

// The distance between narrow and wide messages varies here: 46 for adding, 45 for reading tool
// information and 44 for the current tool. Always use the named constants; the partner can't be
// computed.
#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_ADDTOOLW (WM_USER + 50)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_DELTOOLW (WM_USER + 51)
#define TTM_NEWTOOLRECTA (WM_USER + 6)
#define TTM_NEWTOOLRECTW (WM_USER + 52)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_GETTOOLINFOW (WM_USER + 53)
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_SETTOOLINFOW (WM_USER + 54)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_GETTEXTW (WM_USER + 56)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_UPDATETIPTEXTW (WM_USER + 57)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_GETCURRENTTOOLA (WM_USER + 15)
#define TTM_GETCURRENTTOOLW (WM_USER + 59)
#define TTM_WINDOWFROMPOINT (WM_USER + 16)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_SETMARGIN (WM_USER + 26)
#define TTM_GETMARGIN (WM_USER + 27)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_ADJUSTRECT (WM_USER + 31)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA
#define TTM_GETTOOLINFO TTM_GETTOOLINFOA
#define TTM_SETTOOLINFO TTM_SETTOOLINFOA
#define TTM_GETTEXT TTM_GETTEXTA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLA

// Notifications go to the tool's window (TOOLINFO.hwnd) with the tool's id as idFrom, in the
// character set that window answered WM_NOTIFYFORMAT with when the tool was added.
#define TTN_FIRST (0U - 520U)
// Codes run downward, so a range check reads code <= TTN_FIRST && code >= TTN_LAST. The tab
// control's codes begin at 0U - 550, directly below this limit, so no tooltip code may go past
// 549.
#define TTN_LAST (0U - 549U)
#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_GETDISPINFOW (TTN_FIRST - 10)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
#define TTN_GETDISPINFO TTN_GETDISPINFOA
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_NEEDTEXTW TTN_GETDISPINFOW
#define TTN_NEEDTEXT TTN_GETDISPINFO

// A handler can answer in three ways: copy up to 79 characters and a terminator into szText, point
// lpszText at a longer string that stays valid while the tip uses it, or give a resource
// identifier together with hinst. Adding TTF_DI_SETITEM to uFlags makes the tooltip keep the
// answer, so it doesn't ask again for that tool.
typedef struct tagNMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
} NMTTDISPINFOA, *LPNMTTDISPINFOA;
// Here the two variants aren't interchangeable in layout. szText takes 80 bytes in the narrow
// record and 160 in this one, so hinst, uFlags and lParam lie at other offsets. Choose the type by
// the notification code before touching any field behind the buffer.
typedef struct tagNMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText;
  WCHAR szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
} NMTTDISPINFOW, *LPNMTTDISPINFOW;
typedef NMTTDISPINFOA NMTTDISPINFO;
typedef LPNMTTDISPINFOA LPNMTTDISPINFO;
#define TOOLTIPTEXTA NMTTDISPINFOA
#define TOOLTIPTEXTW NMTTDISPINFOW
#define TOOLTIPTEXT NMTTDISPINFO
#define LPTOOLTIPTEXT LPNMTTDISPINFO

// ---- end of tooltips ----------------------------------------------------------------------------

// ---- Header control --------------------------------------------------------------------------------
// Notifications go out in the character set the parent answers WM_NOTIFYFORMAT with.
#define WC_HEADERA "SysHeader32"
#define WC_HEADERW u"SysHeader32"
#define WC_HEADER WC_HEADERA

#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080

#define HDI_WIDTH 0x0001
// Width and height share one bit because they share one field, cxy; the orientation of the header
// decides which of the two it means.
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_DI_SETITEM 0x0040
#define HDI_ORDER 0x0080

// The two low bits are an alignment number and the rest are flags. HDF_LEFT is zero, so left
// alignment is recognised by (fmt & HDF_JUSTIFYMASK) == HDF_LEFT. Changing alignment means
// clearing the mask first, since OR-ing HDF_CENTER onto HDF_RIGHT gives 3, which is neither.
#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
#define HDF_JUSTIFYMASK 0x0003
#define HDF_RTLREADING 0x0004
#define HDF_OWNERDRAW 0x8000
#define HDF_STRING 0x4000
#define HDF_BITMAP 0x2000
#define HDF_BITMAP_ON_RIGHT 0x1000
#define HDF_IMAGE 0x0800

// An item has two positions: the index given in the message, which stays the same when columns are
// dragged, and iOrder, its place from left to right. The HDI_ bits in mask select the fields, and
// fmt matters only with HDI_FORMAT.
typedef struct _HD_ITEMA {
  UINT mask;
  int cxy;
  LPSTR pszText;
  HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
  UINT type;
  void* pvFilter;
} HDITEMA, *LPHDITEMA;
typedef struct _HD_ITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  HBITMAP hbm;
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  int iOrder;
  UINT type;
  void* pvFilter;
} HDITEMW, *LPHDITEMW;
typedef HDITEMA HDITEM;
typedef LPHDITEMA LPHDITEM;
#define HD_ITEM HDITEM

// Used by a parent to place the header. prc holds the area available on entry; the control fills
// pwpos with the position and size it should get and moves the top of prc down past itself,
// leaving the room for the content. Both pointers must refer to storage of the caller.
typedef struct _HD_LAYOUT {
  RECT* prc;
  WINDOWPOS* pwpos;
} HDLAYOUT, *LPHDLAYOUT;
#define HD_LAYOUT HDLAYOUT

#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

typedef struct _HD_HITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
} HDHITTESTINFO, *LPHDHITTESTINFO;
#define HD_HITTESTINFO HDHITTESTINFO

#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_INSERTITEMA (HDM_FIRST + 1)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_GETITEMA (HDM_FIRST + 3)
#define HDM_SETITEMA (HDM_FIRST + 4)
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_SETIMAGELIST (HDM_FIRST + 8)
#define HDM_GETIMAGELIST (HDM_FIRST + 9)
#define HDM_INSERTITEMW (HDM_FIRST + 10)
#define HDM_GETITEMW (HDM_FIRST + 11)
#define HDM_SETITEMW (HDM_FIRST + 12)
// Translates a left-to-right place into an item index. If the order array is 2, 0, 1, then place 0
// gives index 2. Without reordering the two numbers are equal, so code that mixes them up works
// until a user drags a column.
#define HDM_ORDERTOINDEX (HDM_FIRST + 15)
#define HDM_GETORDERARRAY (HDM_FIRST + 17)
#define HDM_SETORDERARRAY (HDM_FIRST + 18)
#define HDM_SETHOTDIVIDER (HDM_FIRST + 19)
#define HDM_SETUNICODEFORMAT CCM_SETUNICODEFORMAT
#define HDM_GETUNICODEFORMAT CCM_GETUNICODEFORMAT
#define HDM_INSERTITEM HDM_INSERTITEMA
#define HDM_GETITEM HDM_GETITEMA
#define HDM_SETITEM HDM_SETITEMA

// In the header each wide code is 20 below its narrow one, for example 0U - 302 and 0U - 322 for a
// click. The two drag notifications have a single code each.
#define HDN_FIRST (0U - 300U)
#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_ITEMDBLCLICKA (HDN_FIRST - 3)
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)
#define HDN_TRACKA (HDN_FIRST - 8)
#define HDN_BEGINDRAG (HDN_FIRST - 10)
#define HDN_ENDDRAG (HDN_FIRST - 11)
#define HDN_ITEMCHANGINGW (HDN_FIRST - 20)
#define HDN_ITEMCHANGEDW (HDN_FIRST - 21)
#define HDN_ITEMCLICKW (HDN_FIRST - 22)
#define HDN_ITEMDBLCLICKW (HDN_FIRST - 23)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_ENDTRACKW (HDN_FIRST - 27)
#define HDN_TRACKW (HDN_FIRST - 28)
#define HDN_ITEMCHANGING HDN_ITEMCHANGINGA
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDA
#define HDN_ITEMCLICK HDN_ITEMCLICKA
#define HDN_ITEMDBLCLICK HDN_ITEMDBLCLICKA
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKA
#define HDN_BEGINTRACK HDN_BEGINTRACKA
#define HDN_ENDTRACK HDN_ENDTRACKA
#define HDN_TRACK HDN_TRACKA

// pitem is a pointer, not an embedded record, and may be NULL when the notification has no item
// details. Check it, then its mask, before reading a field, and don't keep the pointer after the
// handler returns.
typedef struct tagNMHEADERA {
  NMHDR hdr;
  int iItem;
  int iButton;
  HDITEMA* pitem;
} NMHEADERA, *LPNMHEADERA;
typedef struct tagNMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;
  HDITEMW* pitem;
} NMHEADERW, *LPNMHEADERW;
typedef NMHEADERA NMHEADER;
typedef LPNMHEADERA LPNMHEADER;
#define HD_NOTIFY NMHEADER

#define Header_GetItemCount(hwndHD) (int)SendMessage((hwndHD), HDM_GETITEMCOUNT, 0, 0)
#define Header_InsertItem(hwndHD, i, phdi) \
  SendMessage((hwndHD), HDM_INSERTITEM, (WPARAM)(int)(i), (LPARAM)(const HD_ITEM*)(phdi))
#define Header_DeleteItem(hwndHD, i) SendMessage((hwndHD), HDM_DELETEITEM, (WPARAM)(int)(i), 0)
#define Header_GetItem(hwndHD, i, phdi) SendMessage((hwndHD), HDM_GETITEM, (WPARAM)(int)(i), (LPARAM)(HD_ITEM*)(phdi))
#define Header_SetItem(hwndHD, i, phdi) \
  SendMessage((hwndHD), HDM_SETITEM, (WPARAM)(int)(i), (LPARAM)(const HD_ITEM*)(phdi))
#define Header_Layout(hwndHD, playout) SendMessage((hwndHD), HDM_LAYOUT, 0, (LPARAM)(HD_LAYOUT*)(playout))
#define Header_GetItemRect(hwnd, iItem, lprc) SendMessage((hwnd), HDM_GETITEMRECT, (WPARAM)(iItem), (LPARAM)(lprc))
#define Header_SetImageList(h, himl) (HIMAGELIST) SendMessage((h), HDM_SETIMAGELIST, 0, (LPARAM)(himl))
#define Header_GetImageList(h) (HIMAGELIST) SendMessage((h), HDM_GETIMAGELIST, 0, 0)
#define Header_OrderToIndex(hwnd, i) (int)SendMessage((hwnd), HDM_ORDERTOINDEX, (WPARAM)(i), 0)
// lpi must point to at least iCount integers, and iCount should be the number of items in the
// header. On return, element n holds the index of the item shown at place n.
#define Header_GetOrderArray(hwnd, iCount, lpi) SendMessage((hwnd), HDM_GETORDERARRAY, (WPARAM)(iCount), (LPARAM)(lpi))
#define Header_SetOrderArray(hwnd, iCount, lpi) SendMessage((hwnd), HDM_SETORDERARRAY, (WPARAM)(iCount), (LPARAM)(lpi))

// ---- List view (report view) -------------------------------------------------------------------------
// Notifications go out with the narrow codes unless the parent answers WM_NOTIFYFORMAT with
// NFR_UNICODE or CCM_SETUNICODEFORMAT asks for wide ones; the list's header follows the list.
// The list's window styles (LVS_) are in commctrl.rh.
#define WC_LISTVIEWA "SysListView32"
#define WC_LISTVIEWW u"SysListView32"
#define WC_LISTVIEW WC_LISTVIEWA

// These extended styles are separate from the window's style bits and have no effect when passed
// to window creation. They are set and read with the two EXTENDEDLISTVIEWSTYLE messages.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_FLATSB 0x00000100
#define LVS_EX_REGIONAL 0x00000200
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_UNDERLINEHOT 0x00000800
#define LVS_EX_UNDERLINECOLD 0x00001000
#define LVS_EX_MULTIWORKAREAS 0x00002000
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_BORDERSELECT 0x00008000
#define LVS_EX_DOUBLEBUFFER 0x00010000

#define ODT_HEADER 100
#define ODT_TAB 101
#define ODT_LISTVIEW 102

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVIF_TEXT 0x00000001
#define LVIF_IMAGE 0x00000002
#define LVIF_PARAM 0x00000004
#define LVIF_STATE 0x00000008
#define LVIF_INDENT 0x00000010
#define LVIF_NORECOMPUTE 0x00000800
#define LVIF_DI_SETITEM 0x00001000

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_GLOW 0x0010
#define LVIS_ACTIVATING 0x0020
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000
// Shifts a one-based state-image number into bits 12 to 15: 1 gives 0x1000 and 2 gives 0x2000.
// Zero means no state image. The tree view uses the same bits, so the macro suits both controls.
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)

// iSubItem 0 means the row itself and higher numbers its further columns. State and lParam belong
// to the row as a whole, so set them with iSubItem 0. The mask selects the fields in use; none of
// the LVIF_ flags above covers iGroupId or the two column fields at the end, which still count
// towards the record's size.
typedef struct tagLVITEMA {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
  int iGroupId;
  UINT cColumns;
  PUINT puColumns;
} LVITEMA, *LPLVITEMA;
typedef struct tagLVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
  int iGroupId;
  UINT cColumns;
  PUINT puColumns;
} LVITEMW, *LPLVITEMW;
typedef LVITEMA LVITEM;
typedef LPLVITEMA LPLVITEM;
#define LV_ITEM LVITEM
#define LV_ITEMA LVITEMA
#define LV_ITEMW LVITEMW

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVCFMT_JUSTIFYMASK 0x0003
#define LVCFMT_IMAGE 0x0800
#define LVCFMT_BITMAP_ON_RIGHT 0x1000
// Alignment and image flags of a list column have the same values as their header counterparts,
// but this one doesn't: 0x8000 is HDF_OWNERDRAW in a header item. Mask it out when passing a
// column format on to the header.
#define LVCFMT_COL_HAS_IMAGES 0x8000

typedef struct tagLVCOLUMNA {
  UINT mask;
  int fmt;
  int cx;
  LPSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
} LVCOLUMNA, *LPLVCOLUMNA;
typedef struct tagLVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
} LVCOLUMNW, *LPLVCOLUMNW;
typedef LVCOLUMNA LVCOLUMN;
typedef LPLVCOLUMNA LPLVCOLUMN;
#define LV_COLUMN LVCOLUMN

// Negative widths are requests and not sizes: -1 fits the column to its contents and -2 also takes
// the header text into account. ListView_SetColumnWidth sends just the low word, so -1 arrives as
// 0xFFFF and -2 as 0xFFFE, and the receiver has to read that word as a signed 16-bit number.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

#define LVNI_ALL 0x0000
// The four state filters have the same values as LVIS_FOCUSED, LVIS_SELECTED, LVIS_CUT and
// LVIS_DROPHILITED, while the values from 0x0100 up give a direction. LVNI_ALL is zero and stands
// for no filter.
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_SUBSTRING 0x0004
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020
#define LVFI_NEARESTXY 0x0040

// flags decides which fields are compared: LVFI_PARAM uses lParam, LVFI_STRING uses psz, and
// LVFI_NEARESTXY uses pt with vkDirection. The search begins after the start index in the message,
// so -1 includes the first row.
typedef struct tagLVFINDINFOA {
  UINT flags;
  LPCSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
} LVFINDINFOA, *LPFINDINFOA;
typedef struct tagLVFINDINFOW {
  UINT flags;
  LPCWSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
} LVFINDINFOW, *LPFINDINFOW;
typedef LVFINDINFOA LVFINDINFO;
#define LV_FINDINFO LVFINDINFO

#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
// Shares the value 8 with LVHT_ONITEMSTATEICON, and LVHT_ONITEM is 0x0E. A point above the client
// area therefore also passes a test against LVHT_ONITEM. Check iItem as well: it is -1 when no row
// was hit.
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

// pt goes in, in client coordinates. iSubItem is an answer to LVM_SUBITEMHITTEST; after a plain
// LVM_HITTEST, don't use it.
typedef struct tagLVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
} LVHITTESTINFO, *LPLVHITTESTINFO;
#define LV_HITTESTINFO LVHITTESTINFO

// The first two arguments are the lParam values stored with the two rows, not their indices, and
// the third is the value given to the sort. The result is negative, zero or positive. Rows need an
// lParam that leads to their data, or the function has nothing to tell them apart by. It must not
// change the list while the sort is running.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);

#define LVM_FIRST 0x1000
// In the list view the wide form is consistently the narrow one plus 70: 5 and 75 for reading a
// row, 13 and 83 for searching, 45 and 115 for text.
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_FINDITEMA (LVM_FIRST + 13)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_GETSTRINGWIDTHA (LVM_FIRST + 17)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SCROLL (LVM_FIRST + 20)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_SETCOLUMNORDERARRAY (LVM_FIRST + 58)
#define LVM_GETCOLUMNORDERARRAY (LVM_FIRST + 59)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_SETTOOLTIPS (LVM_FIRST + 74)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_GETTOOLTIPS (LVM_FIRST + 78)
#define LVM_FINDITEMW (LVM_FIRST + 83)
#define LVM_GETSTRINGWIDTHW (LVM_FIRST + 87)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_SETCOLUMNW (LVM_FIRST + 96)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVM_SETITEMTEXTW (LVM_FIRST + 116)
#define LVM_SETUNICODEFORMAT CCM_SETUNICODEFORMAT
#define LVM_GETUNICODEFORMAT CCM_GETUNICODEFORMAT
#define LVM_GETITEM LVM_GETITEMA
#define LVM_SETITEM LVM_SETITEMA
#define LVM_INSERTITEM LVM_INSERTITEMA
#define LVM_FINDITEM LVM_FINDITEMA
#define LVM_GETSTRINGWIDTH LVM_GETSTRINGWIDTHA
#define LVM_GETCOLUMN LVM_GETCOLUMNA
#define LVM_SETCOLUMN LVM_SETCOLUMNA
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNA
#define LVM_GETITEMTEXT LVM_GETITEMTEXTA
#define LVM_SETITEMTEXT LVM_SETITEMTEXTA

#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_ODCACHEHINT (LVN_FIRST - 13)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
// The display request is the one list notification here with two forms, 0U - 150 narrow and 0U -
// 177 wide, since its record contains a text pointer that the handler fills.
#define LVN_GETDISPINFOA (LVN_FIRST - 50)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define LVN_GETDISPINFOW (LVN_FIRST - 77)
#define LVN_GETDISPINFO LVN_GETDISPINFOA

// For a change, uChanged says what kind it was, and the two states are meaningful when it contains
// LVIF_STATE. A row has just become selected if uNewState has LVIS_SELECTED and uOldState doesn't.
// Without that comparison a focus change would look like a new selection. iItem can be -1 when the
// change covers the whole list.
typedef struct tagNMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
} NMLISTVIEW, *LPNMLISTVIEW;
#define NM_LISTVIEW NMLISTVIEW

// Begins with exactly the fields of NMLISTVIEW, so a handler interested in the row alone can use
// either type. uKeyFlags at the end holds the LVKF_ bits for the keys held down at activation.
typedef struct tagNMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
} NMITEMACTIVATE, *LPNMITEMACTIVATE;

#define LVKF_ALT 0x0001
#define LVKF_CONTROL 0x0002
#define LVKF_SHIFT 0x0004

typedef struct tagLVDISPINFO {
  NMHDR hdr;
  LVITEMA item;
} NMLVDISPINFOA, *LPNMLVDISPINFOA;
typedef struct tagLVDISPINFOW {
  NMHDR hdr;
  LVITEMW item;
} NMLVDISPINFOW, *LPNMLVDISPINFOW;
typedef NMLVDISPINFOA NMLVDISPINFO;
#define LV_DISPINFO NMLVDISPINFO

#pragma pack(push, 1)
// Packed like the tree and tab key records, so the three agree on where wVKey and flags lie.
typedef struct tagLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
} NMLVKEYDOWN, *LPNMLVKEYDOWN;
#pragma pack(pop)

// Sent for lists whose rows are supplied by the owner, before a run of rows is needed. Both ends
// are inclusive, so 10 to 19 means ten rows. It is a hint: rows outside it can still be requested.
typedef struct tagNMLVCACHEHINT {
  NMHDR hdr;
  int iFrom;
  int iTo;
} NMLVCACHEHINT, *LPNMLVCACHEHINT;

// The handler sets clrText and clrTextBk in the stage before an item or cell is painted, and the
// control reads them after it returns. iSubItem is meaningful in stages that include CDDS_SUBITEM.
typedef struct tagNMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iSubItem;
} NMLVCUSTOMDRAW, *LPNMLVCUSTOMDRAW;

#define ListView_GetItemCount(hwnd) (int)SendMessage((hwnd), LVM_GETITEMCOUNT, 0, 0)
#define ListView_GetItem(hwnd, pitem) SendMessage((hwnd), LVM_GETITEM, 0, (LPARAM)(LV_ITEM*)(pitem))
#define ListView_SetItem(hwnd, pitem) SendMessage((hwnd), LVM_SETITEM, 0, (LPARAM)(const LV_ITEM*)(pitem))
#define ListView_InsertItem(hwnd, pitem) SendMessage((hwnd), LVM_INSERTITEM, 0, (LPARAM)(const LV_ITEM*)(pitem))
#define ListView_DeleteItem(hwnd, i) SendMessage((hwnd), LVM_DELETEITEM, (WPARAM)(int)(i), 0)
#define ListView_DeleteAllItems(hwnd) SendMessage((hwnd), LVM_DELETEALLITEMS, 0, 0)
// The row i itself is not considered, so a loop over the selected rows starts with -1, passes each
// result back in and stops at -1. If the loop deletes rows, restart from -1 or step back by one,
// because the rows below move up.
#define ListView_GetNextItem(hwnd, i, flags) \
  (int)SendMessage((hwnd), LVM_GETNEXTITEM, (WPARAM)(int)(i), MAKELPARAM((flags), 0))
#define ListView_FindItem(hwnd, iStart, plvfi) \
  (int)SendMessage((hwnd), LVM_FINDITEM, (WPARAM)(int)(iStart), (LPARAM)(const LV_FINDINFO*)(plvfi))
// The rectangle's left field carries the code in, as the message expects.
#define ListView_GetItemRect(hwnd, i, prc, code)         \
  SendMessage((hwnd), LVM_GETITEMRECT, (WPARAM)(int)(i), \
              ((prc) ? (((RECT*)(prc))->left = (code), (LPARAM)(RECT*)(prc)) : (LPARAM)(RECT*)NULL))
// The rectangle carries two inputs, the column in top and the LVIR_ code in left, and both are
// overwritten by the answer. Set it up again for each call, which the macro does. prc is evaluated
// up to four times, so it must not have side effects such as an increment.
#define ListView_GetSubItemRect(hwnd, iItem, iSubItem, code, prc)                                             \
  SendMessage((hwnd), LVM_GETSUBITEMRECT, (WPARAM)(int)(iItem),                                               \
              ((prc) ? ((((LPRECT)(prc))->top = (iSubItem)), (((LPRECT)(prc))->left = (code)), (LPARAM)(prc)) \
                     : (LPARAM)(LPRECT)NULL))
#define ListView_HitTest(hwnd, pinfo) (int)SendMessage((hwnd), LVM_HITTEST, 0, (LPARAM)(LV_HITTESTINFO*)(pinfo))
#define ListView_SubItemHitTest(hwnd, plvhti) \
  (int)SendMessage((hwnd), LVM_SUBITEMHITTEST, 0, (LPARAM)(LPLVHITTESTINFO)(plvhti))
#define ListView_EnsureVisible(hwndLV, i, fPartialOK) \
  SendMessage((hwndLV), LVM_ENSUREVISIBLE, (WPARAM)(int)(i), MAKELPARAM((fPartialOK), 0))
#define ListView_Scroll(hwndLV, dx, dy) SendMessage((hwndLV), LVM_SCROLL, (WPARAM)(int)(dx), (LPARAM)(int)(dy))
#define ListView_RedrawItems(hwndLV, iFirst, iLast) \
  SendMessage((hwndLV), LVM_REDRAWITEMS, (WPARAM)(int)(iFirst), (LPARAM)(int)(iLast))
#define ListView_GetColumn(hwnd, iCol, pcol) \
  SendMessage((hwnd), LVM_GETCOLUMN, (WPARAM)(int)(iCol), (LPARAM)(LV_COLUMN*)(pcol))
#define ListView_SetColumn(hwnd, iCol, pcol) \
  SendMessage((hwnd), LVM_SETCOLUMN, (WPARAM)(int)(iCol), (LPARAM)(const LV_COLUMN*)(pcol))
#define ListView_InsertColumn(hwnd, iCol, pcol) \
  SendMessage((hwnd), LVM_INSERTCOLUMN, (WPARAM)(int)(iCol), (LPARAM)(const LV_COLUMN*)(pcol))
#define ListView_DeleteColumn(hwnd, iCol) SendMessage((hwnd), LVM_DELETECOLUMN, (WPARAM)(int)(iCol), 0)
#define ListView_GetColumnWidth(hwnd, iCol) (int)SendMessage((hwnd), LVM_GETCOLUMNWIDTH, (WPARAM)(int)(iCol), 0)
#define ListView_SetColumnWidth(hwnd, iCol, cx) \
  SendMessage((hwnd), LVM_SETCOLUMNWIDTH, (WPARAM)(int)(iCol), MAKELPARAM((cx), 0))
#define ListView_GetHeader(hwnd) (HWND) SendMessage((hwnd), LVM_GETHEADER, 0, 0)
#define ListView_GetTopIndex(hwndLV) (int)SendMessage((hwndLV), LVM_GETTOPINDEX, 0, 0)
#define ListView_GetCountPerPage(hwndLV) (int)SendMessage((hwndLV), LVM_GETCOUNTPERPAGE, 0, 0)
// Changes just the bits named in mask: data 0 with mask LVIS_SELECTED deselects, and data
// LVIS_SELECTED with the same mask selects. Index -1 applies it to every row. The local record has
// no other field set, so the receiver must not read its mask or text. The do-while form makes it a
// single statement, so it can't be used as an expression.
#define ListView_SetItemState(hwndLV, i, data, mask)                      \
  do {                                                                    \
    LV_ITEM _lvi_;                                                        \
    _lvi_.stateMask = (mask);                                             \
    _lvi_.state = (data);                                                 \
    SendMessage((hwndLV), LVM_SETITEMSTATE, (WPARAM)(i), (LPARAM)&_lvi_); \
  } while (0)
#define ListView_GetItemState(hwndLV, i, mask) \
  (UINT) SendMessage((hwndLV), LVM_GETITEMSTATE, (WPARAM)(i), (LPARAM)(mask))
// Turns the state image back into a check value: 0x2000 >> 12 is 2, minus 1 is 1 for checked, and
// 0x1000 gives 0 for unchecked. A row without a state image gives 0 - 1, which in unsigned
// arithmetic is 0xFFFFFFFF. Compare with 1 if that case can occur.
#define ListView_GetCheckState(hwndLV, i) \
  ((((UINT)(SendMessage((hwndLV), LVM_GETITEMSTATE, (WPARAM)(i), LVIS_STATEIMAGEMASK))) >> 12) - 1)
// The inverse of the macro above: image 2 is the ticked box and image 1 the empty one, so the
// state becomes 0x2000 or 0x1000. The mask is limited to the state-image bits, which leaves
// selection and focus alone.
#define ListView_SetCheckState(hwndLV, i, fCheck) \
  ListView_SetItemState(hwndLV, i, INDEXTOSTATEIMAGEMASK((fCheck) ? 2 : 1), LVIS_STATEIMAGEMASK)
// The underscores at the end of the parameter names are needed: a parameter called iSubItem would
// also be replaced inside _lvi_.iSubItem and break the expansion. The capacity is in characters
// and includes the terminator. The copied length returned by the message is lost here; send
// LVM_GETITEMTEXT directly to get it.
#define ListView_GetItemText(hwndLV, i, iSubItem_, pszText_, cchTextMax_) \
  do {                                                                    \
    LV_ITEM _lvi_;                                                        \
    _lvi_.iSubItem = (iSubItem_);                                         \
    _lvi_.cchTextMax = (cchTextMax_);                                     \
    _lvi_.pszText = (pszText_);                                           \
    SendMessage((hwndLV), LVM_GETITEMTEXT, (WPARAM)(i), (LPARAM)&_lvi_);  \
  } while (0)
// Sets neither cchTextMax nor mask in the local record, so the message handler has to take the
// string up to its terminator. LPSTR_TEXTCALLBACK may be passed to have the text requested on
// demand.
#define ListView_SetItemText(hwndLV, i, iSubItem_, pszText_)             \
  do {                                                                   \
    LV_ITEM _lvi_;                                                       \
    _lvi_.iSubItem = (iSubItem_);                                        \
    _lvi_.pszText = (pszText_);                                          \
    SendMessage((hwndLV), LVM_SETITEMTEXT, (WPARAM)(i), (LPARAM)&_lvi_); \
  } while (0)
// The value for the comparison function goes in wParam and the function in lParam, the reverse of
// the usual order in which such pairs are given. Row indices saved before the call no longer point
// to the same rows afterwards.
#define ListView_SortItems(hwndLV, pfnCompare, lPrm) \
  SendMessage((hwndLV), LVM_SORTITEMS, (WPARAM)(LPARAM)(lPrm), (LPARAM)(PFNLVCOMPARE)(pfnCompare))
#define ListView_GetSelectedCount(hwndLV) (UINT) SendMessage((hwndLV), LVM_GETSELECTEDCOUNT, 0, 0)
// Sends a zero mask, which means that dw replaces the whole set: extended styles not listed in it
// are switched off. To add one style, use the Ex form with the same bit in dwMask and dw; to
// remove one, pass the bit in dwMask and 0 in dw.
#define ListView_SetExtendedListViewStyle(hwndLV, dw) \
  SendMessage((hwndLV), LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)(dw))
#define ListView_SetExtendedListViewStyleEx(hwndLV, dwMask, dw) \
  SendMessage((hwndLV), LVM_SETEXTENDEDLISTVIEWSTYLE, (WPARAM)(dwMask), (LPARAM)(dw))
#define ListView_GetExtendedListViewStyle(hwndLV) (DWORD) SendMessage((hwndLV), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)
#define ListView_GetColumnOrderArray(hwnd, iCount, pi) \
  SendMessage((hwnd), LVM_GETCOLUMNORDERARRAY, (WPARAM)(iCount), (LPARAM)(LPINT)(pi))
#define ListView_SetColumnOrderArray(hwnd, iCount, pi) \
  SendMessage((hwnd), LVM_SETCOLUMNORDERARRAY, (WPARAM)(iCount), (LPARAM)(LPINT)(pi))
#define ListView_GetToolTips(hwndLV) (HWND) SendMessage((hwndLV), LVM_GETTOOLTIPS, 0, 0)
#define ListView_GetBkColor(hwnd) (COLORREF) SendMessage((hwnd), LVM_GETBKCOLOR, 0, 0)
#define ListView_SetBkColor(hwnd, clrBk) SendMessage((hwnd), LVM_SETBKCOLOR, 0, (LPARAM)(COLORREF)(clrBk))
#define ListView_SetTextColor(hwnd, clrText) SendMessage((hwnd), LVM_SETTEXTCOLOR, 0, (LPARAM)(COLORREF)(clrText))
#define ListView_SetTextBkColor(hwnd, clrTextBk) \
  SendMessage((hwnd), LVM_SETTEXTBKCOLOR, 0, (LPARAM)(COLORREF)(clrTextBk))
#define ListView_GetImageList(hwnd, iImageList) \
  (HIMAGELIST) SendMessage((hwnd), LVM_GETIMAGELIST, (WPARAM)(INT)(iImageList), 0)
#define ListView_SetImageList(hwnd, himl, iImageList) \
  (HIMAGELIST) SendMessage((hwnd), LVM_SETIMAGELIST, (WPARAM)(iImageList), (LPARAM)(HIMAGELIST)(himl))
#define ListView_GetStringWidth(hwndLV, psz) (int)SendMessage((hwndLV), LVM_GETSTRINGWIDTH, 0, (LPARAM)(LPCTSTR)(psz))

// ---- Property sheets -----------------------------------------------------------------------------
#include "prsht.h"

// ---- Drag list boxes ------------------------------------------------------------------------------
#define DRAGLISTMSGSTRINGA "commctrl_DragListMsg"
// The string is a name to register, not a message number. The parent passes it to
// RegisterWindowMessage and compares incoming messages with the result, which can differ between
// sessions and so can't be a case label.
#define DRAGLISTMSGSTRINGW u"commctrl_DragListMsg"
#define DRAGLISTMSGSTRING DRAGLISTMSGSTRINGA

#define DL_BEGINDRAG (WM_USER + 133)
#define DL_DRAGGING (WM_USER + 134)
#define DL_DROPPED (WM_USER + 135)
#define DL_CANCELDRAG (WM_USER + 136)

// These are answers to DL_DRAGGING and choose the pointer shown during the drag. DL_BEGINDRAG is
// answered differently, with TRUE or FALSE to allow or refuse the drag.
#define DL_CURSORSET 0
#define DL_STOPCURSOR 1
#define DL_COPYCURSOR 2
#define DL_MOVECURSOR 3

// Arrives through the lParam of the registered message. uNotification is one of the DL_ codes,
// hWnd is the list box, which tells several lists in one parent apart, and ptCursor is in screen
// coordinates.
typedef struct tagDRAGLISTINFO {
  UINT uNotification;
  HWND hWnd;
  POINT ptCursor;
} DRAGLISTINFO, *LPDRAGLISTINFO;

#ifdef __cplusplus
extern "C" {
#endif
// Call it once for an existing single-selection list box. From then on its parent receives the
// registered message, and must handle it for a drag to have any effect: the list doesn't reorder
// its own rows.
BOOL WINAPI MakeDragList(HWND hLB);
// Takes the point in screen coordinates, so ptCursor can be passed unchanged, and returns -1 when
// it is over no item. That fits DrawInsert, where -1 removes the marker, so a DL_DRAGGING handler
// can feed one into the other. With bAutoScroll the list scrolls when the point lies above or
// below it.
int WINAPI LBItemFromPt(HWND hLB, POINT pt, BOOL bAutoScroll);
// Draws the insert marker in the parent beside item nItem of the list (-1 removes it).
void WINAPI DrawInsert(HWND handParent, HWND hLB, int nItem);
#ifdef __cplusplus
}
#endif

// ---- end of drag list boxes -----------------------------------------------------------------------
