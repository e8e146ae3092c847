// The class library's non-template collections, built on the templates of afxtempl.h.
#pragma once
#include "afx.h"
#include "afxtempl.h"

// Gives common template instantiations a named class with its own run-time class identity and no
// added behaviour: storage, checks and iteration come from CArray, CList and CMap. The base is
// passed as variadic arguments because the commas between template arguments would otherwise split
// it into several macro arguments. Base constructors are not inherited, so a block size cannot be
// passed.
#define AFX_DECLARE_COLLECTION(name, ...) \
  class name : public __VA_ARGS__ {       \
    DECLARE_DYNAMIC(name)                 \
   public:                                \
    name() = default;                     \
    ~name() override;                     \
  };

// Elements are bare pointers here and in CObArray: removing them or destroying the array leaves
// the objects alive, so their owner must delete them.
AFX_DECLARE_COLLECTION(CPtrArray, CArray<void*, void*>)
AFX_DECLARE_COLLECTION(CObArray, CArray<CObject*, CObject*>)
AFX_DECLARE_COLLECTION(CStringArray, CArray<CString, const CString&>)
AFX_DECLARE_COLLECTION(CByteArray, CArray<BYTE, BYTE>)
AFX_DECLARE_COLLECTION(CWordArray, CArray<WORD, WORD>)
AFX_DECLARE_COLLECTION(CDWordArray, CArray<DWORD, DWORD>)
AFX_DECLARE_COLLECTION(CUIntArray, CArray<UINT, UINT>)

AFX_DECLARE_COLLECTION(CPtrList, CList<void*, void*>)
AFX_DECLARE_COLLECTION(CObList, CList<CObject*, CObject*>)
AFX_DECLARE_COLLECTION(CStringList, CList<CString, const CString&>)

AFX_DECLARE_COLLECTION(CMapPtrToPtr, CMap<void*, void*, void*, void*>)
AFX_DECLARE_COLLECTION(CMapWordToPtr, CMap<WORD, WORD, void*, void*>)
AFX_DECLARE_COLLECTION(CMapStringToPtr, CMap<CString, LPCTSTR, void*, void*>)
AFX_DECLARE_COLLECTION(CMapStringToOb, CMap<CString, LPCTSTR, CObject*, CObject*>)
AFX_DECLARE_COLLECTION(CMapStringToString, CMap<CString, LPCTSTR, CString, LPCTSTR>)
#undef AFX_DECLARE_COLLECTION
