// The class library's application and window classes: message maps, CCmdTarget, CWinThread,
// CWinApp and the module state.
#pragma once
#include "afx.h"

class CCmdTarget;
class CWnd;
class CWinApp;

// ---- Module state -----------------------------------------------------------------------------
// One per module: the class library is linked statically into each module, so each has its own.

struct AFX_MODULE_STATE {
  CWinApp* m_pCurrentWinApp;
  HINSTANCE m_hCurrentInstanceHandle;
  HINSTANCE m_hCurrentResourceHandle;
  LPCTSTR m_lpszCurrentAppName;
};

AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
CWinApp* AFXAPI AfxGetApp();
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
LPCTSTR AFXAPI AfxGetAppName();
// What the library's DLL start-up does before InitInstance: records the module's handles and
// settles the application's names.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);

// String resource of the application's title, the default application name.
#define AFX_IDS_APP_TITLE 0xE000

// ---- Message maps -----------------------------------------------------------------------------
// An entry names a message (or a command or notification with its code and control ids) and a
// small function, written by the entry's macro, that unpacks the message and calls the handler
// with the library's signature.

// What a handler entry sees of the message being dispatched.
struct AFX_MSGCALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result;  // the window message's result, set by the entry
  UINT nID;        // command and notification entries: the control id
  int nCode;       // command and notification entries: the notification code
  void* pExtra;    // notification entries: the AFX_NOTIFY record
};

typedef BOOL (*AFX_MSGTHUNK)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  const UINT* pnRegistered;  // ON_REGISTERED_MESSAGE: the variable holding the message number
  AFX_MSGTHUNK pfn;          // null ends the table
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

struct AFX_NOTIFY {
  LRESULT* pResult;
  struct tagNMHDR* pNMHDR;
};

// Marks ON_REGISTERED_MESSAGE entries, whose message number is read at dispatch time.
#define AFX_REGISTERED_MESSAGE 0xC000

// GetMessageMap is declared `override`, like GetRuntimeClass in DECLARE_DYNAMIC.
#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const AFX_MSGMAP* GetThisMessageMap();     \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                             \
    using ThisClass [[maybe_unused]] = theClass;                                \
    using TheBaseClass = baseClass;                                             \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                  \
  { 0, 0, 0, 0, nullptr, nullptr }                                                         \
  }                                                                                        \
  ;                                                                                        \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                      \
  }

// Entry helpers: `call` is the AFX_MSGCALL, `self` the object as the map's class.
#define AFX_MSG_ENTRY(msg, code, id, lastId, registered, ...)                                      \
  {(msg), (code), (id), (lastId), (registered), [](CCmdTarget* target_, AFX_MSGCALL& call) -> BOOL { \
     ThisClass* self = static_cast<ThisClass*>(target_);                                           \
     (void)self;                                                                                   \
     (void)call;                                                                                   \
     __VA_ARGS__                                                                                   \
   }},

#define ON_MESSAGE(message, memberFxn) \
  AFX_MSG_ENTRY(message, 0, 0, 0, nullptr, call.result = self->memberFxn(call.wParam, call.lParam); return TRUE;)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                      \
  AFX_MSG_ENTRY(AFX_REGISTERED_MESSAGE, 0, 0, 0, &(nMessageVariable),           \
                call.result = self->memberFxn(call.wParam, call.lParam); return TRUE;)
#define ON_COMMAND(id, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, 0, (WORD)(id), (WORD)(id), nullptr, self->memberFxn(); return TRUE;)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                      \
  AFX_MSG_ENTRY(WM_COMMAND, 0, (WORD)(id), (WORD)(idLast), nullptr, \
                self->memberFxn(call.nID); return TRUE;)
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), nullptr, self->memberFxn(); return TRUE;)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                        \
  AFX_MSG_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), nullptr, \
                self->memberFxn(call.nID); return TRUE;)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                              \
  AFX_MSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), nullptr, {    \
    AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                                \
    self->memberFxn(n_->pNMHDR, n_->pResult);                                              \
    return TRUE;                                                                           \
  })
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                    \
  AFX_MSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), nullptr, {    \
    AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                                    \
    self->memberFxn(call.nID, n_->pNMHDR, n_->pResult);                                        \
    return TRUE;                                                                               \
  })
// The _EX forms pass the notification on to the next entry when the handler returns FALSE.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                              \
  AFX_MSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), nullptr, {       \
    AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                                   \
    return self->memberFxn(call.nID, n_->pNMHDR, n_->pResult);                                \
  })
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                \
  AFX_MSG_ENTRY(WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), nullptr, {   \
    AFX_NOTIFY* n_ = static_cast<AFX_NOTIFY*>(call.pExtra);                                   \
    return self->memberFxn(call.nID, n_->pNMHDR, n_->pResult);                                \
  })

// ---- CCmdTarget -------------------------------------------------------------------------------

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget();
  ~CCmdTarget() override;

  // Looks the command (nCode a WM_COMMAND notification code) or notification
  // (MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY) up in the message maps and calls its handler.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // Finds the first entry for the message, code and id in the map chain starting at pMap and
  // calls it; FALSE when no entry takes it.
  BOOL DispatchMsgMap(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID, AFX_MSGCALL& call);
};

// ---- CWinThread and CWinApp -------------------------------------------------------------------

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  ~CWinThread() override;

  virtual BOOL InitInstance();
  virtual int ExitInstance();

  CWnd* m_pMainWnd;
  CWnd* m_pActiveWnd;
  HANDLE m_hThread;
  DWORD m_nThreadID;
};

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  // The application object of the module; constructing it makes it the module's current one.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // Profile values live below HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>;
  // the profile name becomes the application name here. Without a registry key there is no
  // profile: reads give their defaults and writes fail.
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  // Keys the caller closes; NULL when they cannot be opened or created.
  HKEY GetAppRegistryKey();
  HKEY GetSectionKey(LPCTSTR lpszSection);

  virtual UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  virtual BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
  virtual CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  // A NULL entry deletes the section, a NULL value deletes the entry.
  virtual BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  // *ppData is allocated with new[]; the caller deletes it with delete[].
  virtual BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  virtual BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // Owned strings, allocated with malloc (as the library's _tcsdup), freed by the destructor.
  LPCTSTR m_pszAppName;
  LPCTSTR m_pszRegistryKey;
  LPCTSTR m_pszProfileName;
  LPCTSTR m_pszExeName;
  HINSTANCE m_hInstance;
  LPTSTR m_lpCmdLine;
  int m_nCmdShow;

  DECLARE_MESSAGE_MAP()

 private:
  friend BOOL AFXAPI AfxWinInit(HINSTANCE, HINSTANCE, LPTSTR, int);
  void SetCurrentHandles();
};
