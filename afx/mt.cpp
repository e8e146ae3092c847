// CSyncObject, CCriticalSection and CSingleLock.
#include <afxmt.h>

// Puts a Win32 critical section behind a general lock interface and adds a scope guard for it. The
// guard calls Lock and Unlock through its CSyncObject pointer and keeps the outcome in
// m_bAcquired. Its destructor releases what is still held, so the lock object must outlive the
// guard.
IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

CSyncObject::CSyncObject(LPCTSTR) : m_hObject(nullptr) {}
CSyncObject::~CSyncObject() = default;

BOOL CSyncObject::Lock(DWORD) { return FALSE; }
BOOL CSyncObject::Unlock(LONG, LPLONG) { return TRUE; }

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) {
  if (!InitializeCriticalSectionAndSpinCount(&m_sect, 0)) {
    if (GetLastError() == ERROR_NOT_ENOUGH_MEMORY || GetLastError() == ERROR_OUTOFMEMORY) AfxThrowMemoryException();
    AfxThrowResourceException();
  }
}

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock() {
  EnterCriticalSection(&m_sect);
  return TRUE;
}

// The timeout is ignored, since EnterCriticalSection waits until the section is free.
BOOL CCriticalSection::Lock(DWORD) { return Lock(); }

BOOL CCriticalSection::Unlock() {
  LeaveCriticalSection(&m_sect);
  return TRUE;
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(nullptr), m_bAcquired(FALSE) {
  ENSURE_ARG(pObject != nullptr);
  m_hObject = pObject->m_hObject;
  if (bInitialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
  // A guard that already holds the lock does not enter again, so one Unlock balances repeated Lock
  // calls.
  if (!m_bAcquired) m_bAcquired = m_pObject->Lock(dwTimeOut);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount) {
  if (m_bAcquired) m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
  return !m_bAcquired;
}
