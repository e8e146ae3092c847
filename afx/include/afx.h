// The class library's core: CObject with run-time class information, the exception classes,
// the diagnostic macros and the string classes.
#pragma once
#include <windows.h>

#include <new>

#ifndef _T
#define _T(x) x
#define _TEXT(x) x
#endif

#define AFX_CDECL
#define AFXAPI
#define AFX_COMDAT
#define AFX_INLINE inline
#define AFX_STATIC static
#define AFX_NOVTABLE

// Diagnostics compile to nothing in the release configuration; VERIFY keeps its expression.
#define ASSERT(f) ((void)0)
#define ASSERT_VALID(p) ((void)0)
#define ASSERT_KINDOF(class_name, object) ((void)0)
#define VERIFY(f) ((void)(f))
#define TRACE(...) ((void)0)
#define TRACE0(sz) ((void)0)
#define TRACE1(sz, p1) ((void)0)
#define TRACE2(sz, p1, p2) ((void)0)
#define TRACE3(sz, p1, p2, p3) ((void)0)
#define DEBUG_ONLY(f) ((void)0)
#define UNUSED(x)
#define UNUSED_ALWAYS(x) (void)(x)

typedef struct __POSITION {
  int unused;
} * POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

class CObject;
class CArchive;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;  // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();
  CRuntimeClass* m_pBaseClass;
  CRuntimeClass* m_pNextClass;
  const void* m_pClassInit;

  // NULL when the class is not dynamically creatable.
  CObject* CreateObject();
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) ((CRuntimeClass*)(&class_name::class##class_name))

// GetRuntimeClass is declared `override`, so classes using these macros mark their other
// overrides `override` as well (clang warns about a class that mixes both).
#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  virtual CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                     \
  const CRuntimeClass class_name::class##class_name = {                                                          \
      #class_name, sizeof(class class_name), wSchema, pfnNew, RUNTIME_CLASS(base_class_name), nullptr, nullptr}; \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

class CObject {
 public:
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = 0;
  virtual void Serialize(CArchive& ar);

  BOOL IsSerializable() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;

 private:
  CObject(const CObject&) = delete;
  void operator=(const CObject&) = delete;
};

// ---- Exceptions: thrown as pointers, released by the catcher with Delete() ----------------------

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  CException();
  explicit CException(BOOL bAutoDelete);
  ~CException() override = 0;

  // Frees the exception unless it is one of the library's static ones.
  void Delete();
  // The text that describes the error; FALSE when there is none.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
  // Shows the error in the library's message box: its text, else string nMessageID, else a
  // general text.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

  BOOL m_bAutoDelete;
};

class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)
 public:
  CSimpleException() = default;
  explicit CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}
  ~CSimpleException() override;
  // The standard text of the library's own exceptions (none for CUserException).
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

#define AFX_DECLARE_SIMPLE_EXCEPTION(name)                             \
  class name : public CSimpleException {                               \
    DECLARE_DYNAMIC(name)                                              \
   public:                                                             \
    name() = default;                                                  \
    explicit name(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {} \
    ~name() override;                                                  \
  };
AFX_DECLARE_SIMPLE_EXCEPTION(CMemoryException)
AFX_DECLARE_SIMPLE_EXCEPTION(CNotSupportedException)
AFX_DECLARE_SIMPLE_EXCEPTION(CInvalidArgException)
AFX_DECLARE_SIMPLE_EXCEPTION(CResourceException)
AFX_DECLARE_SIMPLE_EXCEPTION(CUserException)
#undef AFX_DECLARE_SIMPLE_EXCEPTION

[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowUserException();

// Checks of the library's own arguments: an invalid one throws CInvalidArgException.
#define ENSURE_ARG(cond)                        \
  do {                                          \
    if (!(cond)) AfxThrowInvalidArgException(); \
  } while (0)
#define ENSURE(cond) ENSURE_ARG(cond)

#include "afxstr.h"
