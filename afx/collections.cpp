// Run-time classes of the non-template collections (their base, as in the library, is CObject).
#include <afxcoll.h>

// Gives the collections their run-time class records, each naming CObject as the direct base.
// IsKindOf therefore sees a CObArray as a CObject but not as a CPtrArray, whatever the C++
// inheritance is.
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_DYNAMIC(CStringArray, CObject)
IMPLEMENT_DYNAMIC(CByteArray, CObject)
IMPLEMENT_DYNAMIC(CWordArray, CObject)
IMPLEMENT_DYNAMIC(CDWordArray, CObject)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_DYNAMIC(CObList, CObject)
IMPLEMENT_DYNAMIC(CStringList, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToOb, CObject)
IMPLEMENT_DYNAMIC(CMapStringToString, CObject)

CPtrArray::~CPtrArray() = default;
// Defaulted destructors add no cleanup of their own; whatever is released is released by the
// members and base classes.
CObArray::~CObArray() = default;
CStringArray::~CStringArray() = default;
CByteArray::~CByteArray() = default;
CWordArray::~CWordArray() = default;
CDWordArray::~CDWordArray() = default;
CUIntArray::~CUIntArray() = default;
CPtrList::~CPtrList() = default;
CObList::~CObList() = default;
CStringList::~CStringList() = default;
CMapPtrToPtr::~CMapPtrToPtr() = default;
CMapWordToPtr::~CMapWordToPtr() = default;
CMapStringToPtr::~CMapStringToPtr() = default;
CMapStringToOb::~CMapStringToOb() = default;
CMapStringToString::~CMapStringToString() = default;
