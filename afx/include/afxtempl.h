// The class library's collection templates: CArray, CList, CMap and the typed pointer wrappers.
// Bad indexes and positions throw CInvalidArgException, running out of memory throws
// CMemoryException, as the library does.
#pragma once
#include "afx.h"

#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

// Provides arrays over std::vector, doubly linked lists and chained hash maps, with casting
// wrappers that give pointer collections a specific element type. Lists and maps find elements
// through CompareElements, and maps first choose a bucket with HashKey, so keys that compare equal
// must also hash equal. A POSITION is a node's address in disguise and stays usable until that
// node is removed. Elements are held by value; for pointer elements only the pointer is held,
// never the object behind it. Allocation failures leave as the library's memory exception.
template <class TYPE, class ARG_TYPE>
BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2) {
  return *pElement1 == *pElement2;
}

// Hash of a map key. Integer and pointer keys drop their low four bits; strings use the
// library's multiply-by-33 hash, so that maps iterate in the library's order.
template <class ARG_KEY>
inline UINT AFXAPI HashKey(ARG_KEY key) {
  // Keys 0x10 to 0x1F all hash to 1, so runs of sixteen adjacent integers share a bucket. The cast
  // to UINT drops the upper bits of wide keys.
  return static_cast<UINT>(((DWORD_PTR)key) >> 4);
}
// Both character widths share this loop, and the non-template overloads below route strings to it;
// the generic HashKey would hash a pointer's address, and equal texts at different addresses would
// miss each other.
template <typename XCHAR>
inline UINT AfxHashString(const XCHAR* key) {
  ENSURE_ARG(key != nullptr);
  // Shifting left by five and adding the old hash multiplies by 33, wrapping in 32 bits. "ab"
  // gives 97 * 33 + 98 = 3299, which falls in bucket 1 of 17.
  UINT nHash = 0;
  while (*key) nHash = (nHash << 5) + nHash + static_cast<UINT>(*key++);
  return nHash;
}
inline UINT AFXAPI HashKey(LPCSTR key) { return AfxHashString(key); }
inline UINT AFXAPI HashKey(LPCWSTR key) { return AfxHashString(key); }
inline UINT AFXAPI HashKey(const CStringA& key) { return AfxHashString(key.GetString()); }
inline UINT AFXAPI HashKey(const CStringW& key) { return AfxHashString(key.GetString()); }

// Allocation failures of the standard containers become the library's memory exception.
template <typename F>
inline void AfxGuardAlloc(F f) {
  // The length_error case covers a request above the container's maximum size. Other exceptions,
  // such as one thrown by an element's own copy constructor, pass through unchanged.
  try {
    f();
  } catch (const std::bad_alloc&) { AfxThrowMemoryException(); } catch (const std::length_error&) {
    AfxThrowMemoryException();
  }
}

// References and GetData pointers into the array are invalidated when growth or FreeExtra
// reallocates the storage, so take them again after such calls.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  CArray() = default;
  ~CArray() override = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  // An empty array gives -1, so a loop running up to and including this bound does nothing.
  INT_PTR GetUpperBound() const { return GetSize() - 1; }

  // New elements are value-initialised (zero for plain types). nGrowBy is accepted for
  // compatibility; growth is geometric.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    (void)nGrowBy;
    ENSURE_ARG(nNewSize >= 0);
    // Shrinking destroys the elements at the end but keeps the capacity; FreeExtra gives that
    // back.
    AfxGuardAlloc([&] { m_data.resize(static_cast<size_t>(nNewSize)); });
  }
  void FreeExtra() {
    AfxGuardAlloc([&] { m_data.shrink_to_fit(); });
  }
  // Swapping with an empty temporary releases the storage as well, which clear() would not do.
  void RemoveAll() { std::vector<TYPE>().swap(m_data); }

  const TYPE& GetAt(INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
  TYPE& GetAt(INT_PTR nIndex) { return m_data[Check(nIndex)]; }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_data[Check(nIndex)] = newElement; }
  const TYPE& ElementAt(INT_PTR nIndex) const { return m_data[Check(nIndex)]; }
  TYPE& ElementAt(INT_PTR nIndex) { return m_data[Check(nIndex)]; }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
  // An empty array gives null even when it still has reserved capacity.
  const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

  // Writing at index 5 of a two-element array makes its size 6, with elements 2 to 4
  // value-initialised.
  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    ENSURE_ARG(nIndex >= 0);
    // SetSize may reallocate and leave newElement dangling when ARG_TYPE is a reference, so the
    // copy must come first.
    TYPE copy(newElement);  // the element may live in this array
    if (nIndex >= GetSize()) SetSize(nIndex + 1);
    m_data[static_cast<size_t>(nIndex)] = std::move(copy);
  }
  // Returns the index of the new element, which is the size before the call.
  INT_PTR Add(ARG_TYPE newElement) {
    const INT_PTR nIndex = GetSize();
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  INT_PTR Append(const CArray& src) {
    const INT_PTR nOldSize = GetSize();
    if (&src == this) {
      // vector::insert does not allow a source range inside the vector itself, so appending an
      // array to itself goes through a copy.
      const std::vector<TYPE> copy(src.m_data);
      AfxGuardAlloc([&] { m_data.insert(m_data.end(), copy.begin(), copy.end()); });
    } else {
      AfxGuardAlloc([&] { m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end()); });
    }
    // The old size is the index of the first appended element.
    return nOldSize;
  }
  void Copy(const CArray& src) {
    if (&src != this) AfxGuardAlloc([&] { m_data = src.m_data; });
  }

  // An index past the end first grows the array, as the library does.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    ENSURE_ARG(nIndex >= 0 && nCount > 0);
    // Copied before any growth, for the same reason as in SetAtGrow. Inserting two elements at
    // index 5 of a three-element array first grows it to 5, then fills 5 and 6, for a size of 7.
    TYPE copy(newElement);
    if (nIndex > GetSize()) SetSize(nIndex);
    AfxGuardAlloc([&] { m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), copy); });
  }
  void InsertAt(INT_PTR nStartIndex, CArray* pNewArray) {
    ENSURE_ARG(pNewArray != nullptr && nStartIndex >= 0);
    // An empty source returns before the growth step, so even an index past the end leaves the
    // size alone.
    if (pNewArray->IsEmpty()) return;
    // The copy also makes it possible to insert an array into itself.
    const std::vector<TYPE> copy(pNewArray->m_data);
    if (nStartIndex > GetSize()) SetSize(nStartIndex);
    AfxGuardAlloc([&] { m_data.insert(m_data.begin() + nStartIndex, copy.begin(), copy.end()); });
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    // Subtracting nIndex from the size avoids the overflow that nIndex + nCount could have. An
    // index past the end makes the right side negative and is rejected; an index equal to the size
    // passes with a count of zero.
    ENSURE_ARG(nIndex >= 0 && nCount >= 0 && nCount <= GetSize() - nIndex);
    m_data.erase(m_data.begin() + nIndex, m_data.begin() + nIndex + nCount);
  }

 private:
  // Rejects negative indexes before the conversion to size_t, which would turn them into huge
  // values.
  size_t Check(INT_PTR nIndex) const {
    ENSURE_ARG(nIndex >= 0 && nIndex < GetSize());
    return static_cast<size_t>(nIndex);
  }

  std::vector<TYPE> m_data;
};

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 protected:
  // The node's address serves as its POSITION. Inserting or removing other nodes does not move it,
  // so references to data last as long as the node.
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  CList() = default;
  explicit CList(INT_PTR nBlockSize) { (void)nBlockSize; }
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() { return Node(m_pNodeHead)->data; }
  const TYPE& GetHead() const { return Node(m_pNodeHead)->data; }
  TYPE& GetTail() { return Node(m_pNodeTail)->data; }
  const TYPE& GetTail() const { return Node(m_pNodeTail)->data; }

  TYPE RemoveHead() {
    CNode* node = Node(m_pNodeHead);
    // The value has to be moved out first, because Unlink deletes the node. An empty list has
    // already been rejected by Node.
    TYPE value(std::move(node->data));
    Unlink(node);
    return value;
  }
  TYPE RemoveTail() {
    CNode* node = Node(m_pNodeTail);
    TYPE value(std::move(node->data));
    Unlink(node);
    return value;
  }

  // On an empty list the head is null, which InsertBefore accepts, so the first element needs no
  // special case.
  POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(Pos(m_pNodeHead), newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(Pos(m_pNodeTail), newElement); }
  void AddHead(CList* pNewList) {
    ENSURE_ARG(pNewList != nullptr);
    // The snapshot lets a list be added to itself without walking nodes that the loop is adding.
    const CList copy(*pNewList);
    // Walking backwards keeps the source order: adding [1, 2] in front of [3] puts in 2, then 1,
    // giving [1, 2, 3].
    for (CNode* n = copy.m_pNodeTail; n != nullptr; n = n->pPrev) AddHead(n->data);
  }
  void AddTail(CList* pNewList) {
    ENSURE_ARG(pNewList != nullptr);
    const CList copy(*pNewList);
    // Without the snapshot, adding a list to itself would never reach the end, as each step would
    // append another node.
    for (CNode* n = copy.m_pNodeHead; n != nullptr; n = n->pNext) AddTail(n->data);
  }
  void RemoveAll() {
    while (m_pNodeHead != nullptr) Unlink(m_pNodeHead);
  }

  POSITION GetHeadPosition() const { return Pos(m_pNodeHead); }
  POSITION GetTailPosition() const { return Pos(m_pNodeTail); }
  // Advances rPosition before returning the element, and sets it to null after the last one. The
  // caller may therefore remove the element just returned, given its saved old position, and go on
  // iterating.
  TYPE& GetNext(POSITION& rPosition) {
    CNode* node = Node(rPosition);
    rPosition = Pos(node->pNext);
    return node->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* node = Node(rPosition);
    rPosition = Pos(node->pNext);
    return node->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* node = Node(rPosition);
    rPosition = Pos(node->pPrev);
    return node->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* node = Node(rPosition);
    rPosition = Pos(node->pPrev);
    return node->data;
  }
  TYPE& GetAt(POSITION position) { return Node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
  void RemoveAt(POSITION position) { Unlink(Node(position)); }

  // A NULL position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    CNode* next = position == nullptr ? m_pNodeHead : Node(position);
    // The node is allocated and its value copied before any link changes, so an exception here
    // leaves the list as it was.
    CNode* node = NewNode(newElement);
    node->pNext = next;
    // With no next node the list is empty, so the tail is null as well and Link makes the new node
    // both head and tail.
    node->pPrev = next != nullptr ? next->pPrev : m_pNodeTail;
    Link(node);
    return Pos(node);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    CNode* prev = position == nullptr ? m_pNodeTail : Node(position);
    CNode* node = NewNode(newElement);
    node->pPrev = prev;
    node->pNext = prev != nullptr ? prev->pNext : m_pNodeHead;
    Link(node);
    return Pos(node);
  }

  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    // The search starts after startAfter, not at it, so passing back the last result finds the
    // next duplicate.
    CNode* n = startAfter == nullptr ? m_pNodeHead : Node(startAfter)->pNext;
    for (; n != nullptr; n = n->pNext)
      if (CompareElements(&n->data, &searchValue)) return Pos(n);
    return nullptr;
  }
  // Walks from the head, so the cost grows with nIndex. An index out of range gives null instead
  // of an exception.
  POSITION FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* n = m_pNodeHead;
    while (nIndex-- > 0) n = n->pNext;
    return Pos(n);
  }

 protected:
  // Deep-copies the nodes in order. It is protected because it serves the snapshots in AddHead and
  // AddTail.
  CList(const CList& src) : CObject() {
    for (CNode* n = src.m_pNodeHead; n != nullptr; n = n->pNext) AddTail(n->data);
  }

 private:
  static POSITION Pos(CNode* node) { return reinterpret_cast<POSITION>(node); }
  static CNode* Node(POSITION pos) {
    ENSURE_ARG(pos != nullptr);
    return reinterpret_cast<CNode*>(pos);
  }
  // Turns reading or removing the head or tail of an empty list into an exception instead of a
  // null dereference.
  static CNode* Node(CNode* node) {
    ENSURE_ARG(node != nullptr);
    return node;
  }
  CNode* NewNode(ARG_TYPE value) {
    CNode* node = new (std::nothrow) CNode{nullptr, nullptr, TYPE(value)};
    if (node == nullptr) AfxThrowMemoryException();
    return node;
  }
  // Links a node whose pPrev and pNext are set.
  void Link(CNode* node) {
    (node->pPrev != nullptr ? node->pPrev->pNext : m_pNodeHead) = node;
    (node->pNext != nullptr ? node->pNext->pPrev : m_pNodeTail) = node;
    // The count changes only here and in Unlink, so it stays in step with the links.
    ++m_nCount;
  }
  // Each conditional picks the slot that refers to this node: the neighbour's link, or the list's
  // head or tail when there is no neighbour. The node is passed by value, so RemoveAll can hand
  // over m_pNodeHead while that member is being changed.
  void Unlink(CNode* node) {
    (node->pPrev != nullptr ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext != nullptr ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    --m_nCount;
    delete node;
  }

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
};

// A hash table with the library's bucket layout: a fixed number of buckets (17 unless
// InitHashTable says otherwise), each a chain with the newest entry first; iteration walks the
// buckets in order.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 protected:
  struct CAssoc {
    CAssoc* pNext;
    // The full hash, kept so that iteration can find the entry's bucket without hashing the key
    // again.
    UINT nHashValue;
    KEY key;
    VALUE value;
  };

 public:
  typedef KEY BASE_KEY;
  typedef ARG_KEY BASE_ARG_KEY;
  typedef VALUE BASE_VALUE;
  typedef ARG_VALUE BASE_ARG_VALUE;

  // No buckets are allocated yet; the first insertion does that.
  explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // When the key is absent, rValue keeps its old value.
  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    const CAssoc* a = Find(key, HashKey(key));
    if (a == nullptr) return FALSE;
    rValue = a->value;
    return TRUE;
  }
  // Inserts a value-initialised entry when the key is absent, so even reading through it can
  // enlarge the map; use Lookup to test for a key. The table never rehashes and entries do not
  // move, so the reference holds until that entry is removed.
  VALUE& operator[](ARG_KEY key) {
    const UINT nHash = HashKey(key);
    if (CAssoc* a = Find(key, nHash)) return a->value;
    // An unallocated table implies a count of zero, which InitHashTable requires.
    if (m_buckets.empty()) InitHashTable(m_nHashTableSize);
    CAssoc* a = new (std::nothrow) CAssoc{nullptr, nHash, KEY(key), VALUE()};
    if (a == nullptr) AfxThrowMemoryException();
    // For the integer key 0x123 the hash is 0x12, or 18, and 18 % 17 selects bucket 1.
    const size_t bucket = nHash % m_nHashTableSize;
    a->pNext = m_buckets[bucket];
    m_buckets[bucket] = a;
    ++m_nCount;
    return a->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key) {
    if (m_buckets.empty()) return FALSE;
    const UINT nHash = HashKey(key);
    // link points at the pointer leading to the entry, either the bucket slot or the previous
    // entry's pNext, so the first entry of a chain is removed like any other.
    for (CAssoc** link = &m_buckets[nHash % m_nHashTableSize]; *link != nullptr; link = &(*link)->pNext) {
      if (CompareElements(&(*link)->key, &key)) {
        CAssoc* gone = *link;
        *link = gone->pNext;
        delete gone;
        --m_nCount;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    for (CAssoc*& head : m_buckets) {
      while (head != nullptr) {
        CAssoc* next = head->pNext;
        delete head;
        head = next;
      }
    }
    // Frees the table too, but m_nHashTableSize stays, so the next insertion allocates the same
    // number of buckets.
    std::vector<CAssoc*>().swap(m_buckets);
    m_nCount = 0;
  }

  // The marker is not an entry's address; GetNextAssoc recognises it and looks for the first entry
  // then.
  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    ENSURE_ARG(rNextPosition != nullptr && !m_buckets.empty());
    const CAssoc* a = reinterpret_cast<const CAssoc*>(rNextPosition);
    if (rNextPosition == BEFORE_START_POSITION) a = NextFrom(0);
    ENSURE_ARG(a != nullptr);
    // The next entry is found before this one is handed out, so the caller may remove the returned
    // key and continue. Removing the entry that rNextPosition already names would leave it
    // dangling. At the end of a chain the search resumes one bucket on: hash 18 is in bucket 1, so
    // it starts at 2.
    const CAssoc* next = a->pNext != nullptr ? a->pNext : NextFrom(a->nHashValue % m_nHashTableSize + 1);
    rNextPosition = reinterpret_cast<POSITION>(const_cast<CAssoc*>(next));
    rKey = a->key;
    rValue = a->value;
  }

  UINT GetHashTableSize() const { return m_nHashTableSize; }
  // Sets the number of buckets; only allowed while the map is empty, as in the library.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    ENSURE_ARG(m_nCount == 0 && hashSize > 0);
    m_nHashTableSize = hashSize;
    std::vector<CAssoc*>().swap(m_buckets);
    // With bAllocNow FALSE only the size is recorded, and operator[] allocates the table on first
    // use.
    if (bAllocNow) AfxGuardAlloc([&] { m_buckets.assign(hashSize, nullptr); });
  }

 private:
  CAssoc* Find(ARG_KEY key, UINT nHash) const {
    if (m_buckets.empty()) return nullptr;
    for (CAssoc* a = m_buckets[nHash % m_nHashTableSize]; a != nullptr; a = a->pNext)
      if (CompareElements(&a->key, &key)) return a;
    return nullptr;
  }
  // Starting past the last bucket gives null, which ends the iteration.
  const CAssoc* NextFrom(size_t bucket) const {
    for (; bucket < m_buckets.size(); ++bucket)
      if (m_buckets[bucket] != nullptr) return m_buckets[bucket];
    return nullptr;
  }

  // Either empty or exactly m_nHashTableSize slots long; the modulo indexing depends on this.
  std::vector<CAssoc*> m_buckets;
  UINT m_nHashTableSize = 17;
  INT_PTR m_nCount = 0;
};

// ---- Typed wrappers over the pointer collections ---------------------------------------------

template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
  // The cast reinterprets the stored pointer in place, without checking its type or adjusting its
  // address. TYPE must be a pointer type, and for CObject-based arrays the CObject part must lie
  // at the start of the object, or this would disagree with GetAt, which converts the value.
  TYPE& ElementAt(INT_PTR nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
  void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
  void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
  INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
  INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
  // This name hides both base overloads, so inserting a whole array needs a call qualified with
  // the base class.
  void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) {
    BASE_CLASS::InsertAt(nIndex, newElement, nCount);
  }
  TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};

// The non-const accessors return the node's own slot under another type, so assigning through them
// changes the list; the const ones return a converted copy. The same layout condition applies as
// in CTypedPtrArray.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
 public:
  TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
  TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
  TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
  TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
  TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
  TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
  TYPE& GetNext(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetNext(rPosition); }
  TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
  TYPE& GetPrev(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetPrev(rPosition); }
  TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
  TYPE& GetAt(POSITION position) { return (TYPE&)BASE_CLASS::GetAt(position); }
  TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
  void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
  // Hides the base overload that takes a whole list, as AddTail does.
  POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
  POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
};

template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
 public:
  BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const {
    // Starting from null means that rValue becomes null when the key is absent, unlike in
    // CMap::Lookup, which leaves it alone.
    typename BASE_CLASS::BASE_VALUE value = nullptr;
    const BOOL found = BASE_CLASS::Lookup(key, value);
    rValue = (VALUE)value;
    return found;
  }
  // An absent key is inserted with a null pointer, as the base value-initialises it.
  VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key) { return (VALUE&)BASE_CLASS::operator[](key); }
  void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
  BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    typename BASE_CLASS::BASE_KEY key;
    typename BASE_CLASS::BASE_VALUE value = nullptr;
    // The base fills locals of its own types, since rKey and rValue cannot bind to its reference
    // parameters when the types differ; it also advances rPosition.
    BASE_CLASS::GetNextAssoc(rPosition, key, value);
    rKey = (KEY)key;
    rValue = (VALUE)value;
  }
};
