// CCmdTarget: message-map lookup and command routing.
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchMsgMap(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID, AFX_MSGCALL& call) {
  for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn != nullptr; ++e) {
      const bool registered = e->nMessage == AFX_REGISTERED_MESSAGE && e->pnRegistered != nullptr;
      const UINT message = registered ? *e->pnRegistered : e->nMessage;
      if (message != nMessage || e->nCode != nCode || nID < e->nID || nID > e->nLastID) continue;
      // The first matching entry, most derived class first, takes the message; only the _EX
      // notification entries may decline and let the search go on.
      if (e->pfn(this, call)) return TRUE;
    }
  }
  return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*) {
  // Notifications come as MAKELONG(code, WM_NOTIFY); plain commands have 0 in the high word.
  UINT nMsg = HIWORD(static_cast<UINT>(nCode));
  const UINT code = LOWORD(static_cast<UINT>(nCode));
  if (nMsg == 0) nMsg = 0x0111;  // WM_COMMAND
  AFX_MSGCALL call = {nMsg, 0, 0, 0, nID, static_cast<int>(code), pExtra};
  return DispatchMsgMap(GetMessageMap(), nMsg, code, nID, call);
}
