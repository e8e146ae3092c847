// CObject, run-time class information and the exception classes.
#include <afxwin.h>

// Gives classes run-time type records and builds the exception family on them. Each record points
// to its base's record, and this one ends the chain with a null base, which is what stops the walk
// in IsDerivedFrom. Exception texts are chosen through that same type test. The throw helpers
// throw the address of a static object, so handlers catch a pointer and release it through Delete.
const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

CObject::~CObject() = default;

void CObject::Serialize(CArchive&) {}

// Schema 0xFFFF marks a class that cannot be serialized.
BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

CObject* CRuntimeClass::CreateObject() {
  if (m_pfnCreateObject == nullptr) return nullptr;
  return (*m_pfnCreateObject)();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at the class itself, so a class counts as derived from itself. From
  // CMemoryException it visits CSimpleException, CException and CObject, then ends at null.
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
    if (c == pBaseClass) return TRUE;
  return FALSE;
}

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

CException::CException() : m_bAutoDelete(TRUE) {}
CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}
CException::~CException() = default;

void CException::Delete() {
  // Only objects built with m_bAutoDelete set must come from new; the static ones pass FALSE.
  if (m_bAutoDelete) delete this;
}

CSimpleException::~CSimpleException() = default;

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  if (lpszError != nullptr && nMaxError > 0) *lpszError = 0;
  return FALSE;
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  const char* text = nullptr;
  if (IsKindOf(RUNTIME_CLASS(CMemoryException)))
    text = "Out of memory.";
  else if (IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
    text = "An argument was not valid.";
  else if (IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
    text = "The operation is not supported.";
  else if (IsKindOf(RUNTIME_CLASS(CResourceException)))
    text = "A resource could not be loaded or created.";
  // A CUserException matches none of the branches above, so it yields FALSE and leaves the buffer
  // unwritten.
  if (text == nullptr || lpszError == nullptr || nMaxError == 0) return FALSE;
  // Text that does not fit is cut to nMaxError - 1 characters plus the terminator.
  lstrcpyn(lpszError, text, static_cast<int>(nMaxError));
  return TRUE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
  char text[512];
  // The exception's own text wins, then the caller's message ID, then the fixed sentence.
  if (GetErrorMessage(text, sizeof text)) return AfxMessageBox(text, nType);
  if (nMessageID != 0) return AfxMessageBox(nMessageID, nType);
  return AfxMessageBox("An unexpected error occurred.", nType);
}
CMemoryException::~CMemoryException() = default;
CNotSupportedException::~CNotSupportedException() = default;
CInvalidArgException::~CInvalidArgException() = default;
CResourceException::~CResourceException() = default;
CUserException::~CUserException() = default;

// The library throws static exception objects for these: no allocation is needed to report
// running out of memory, and Delete() leaves them alone.
void AfxThrowMemoryException() {
  static CMemoryException e(FALSE);
  throw &e;
}

void AfxThrowNotSupportedException() {
  static CNotSupportedException e(FALSE);
  throw &e;
}

void AfxThrowInvalidArgException() {
  static CInvalidArgException e(FALSE);
  throw &e;
}

void AfxThrowResourceException() {
  static CResourceException e(FALSE);
  throw &e;
}

void AfxThrowUserException() {
  static CUserException e(FALSE);
  throw &e;
}
