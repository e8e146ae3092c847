/*
 * Exercises the array, list and map classes and their typed pointer wrappers, checking contents
 * after each group of changes. Order matters within a test, because later expectations build on
 * the sizes and positions left by earlier steps. Refused calls are run through a helper that
 * recognizes the library's invalid-argument exception, and the array's size is checked afterwards
 * to show that a refusal changed nothing.
 */
#include <afxcoll.h>
#include <afxtempl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Tells whether f throws CInvalidArgException. Another CException gives false, as does a normal
// return.
template <typename F>
bool ThrowsInvalidArg(F f) {
  try {
    f();
  } catch (CException* e) {
    // The class must be read before Delete, since the exception is thrown by pointer and may be
    // gone afterwards.
    const bool kind = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException));
    e->Delete();
    return kind;
  }
  return false;
}

// Copies the elements into a vector, which the test macros can compare and print as a whole.
std::vector<int> Items(const CArray<int, int>& a) {
  std::vector<int> v;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) v.push_back(a[i]);
  return v;
}

}  // namespace

TEST(CArray, GrowsInsertsRemovesAndChecksIndexes) {
  CArray<int, int> a;
  EXPECT_EQ(a.GetData(), nullptr);
  a.Add(1);
  a.Add(2);
  a.SetAtGrow(4, 5);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 0, 0, 5})) << "grown elements are zero";
  a.InsertAt(1, 9, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 2, 0, 0, 5}));
  a.RemoveAt(3, 3);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 5}));
  // The array has 4 elements, so indexes 4 and 5 are filled with zeros and the new one lands at 6,
  // making 7.
  a.InsertAt(6, 4);
  EXPECT_EQ(Items(a), (std::vector<int>{1, 9, 9, 5, 0, 0, 4})) << "inserting past the end grows first";
  EXPECT_EQ(a.GetUpperBound(), 6);
  a.Add(a[0]);  // an element of the array itself
  EXPECT_EQ(a[7], 1);

  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)a.GetAt(8); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a[-1] = 0; }));
  // Index 6 exists, but 6 + 3 = 9 reaches past the 8 elements; the whole range must fit.
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(6, 3); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.InsertAt(0, 1, 0); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetSize(-1); }));
  EXPECT_EQ(a.GetSize(), 8) << "a refused change leaves the array alone";
  bool memory = false;
  try {
    // 2^62 elements of 4 bytes need 2^64 bytes, which wraps to 0 in a 64-bit size. An unchecked
    // multiplication would therefore ask for nothing and appear to succeed.
    a.SetSize(static_cast<INT_PTR>(1) << 62);
  } catch (CException* e) {
    memory = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
    e->Delete();
  }
  EXPECT_TRUE(memory) << "a size that cannot be allocated";
  EXPECT_EQ(a.GetSize(), 8);

  CArray<int, int> b;
  b.Copy(a);
  // Source and destination are the same array, so growing it must not lose the 8 elements still to
  // be copied.
  b.Append(b);
  EXPECT_EQ(b.GetSize(), 16);
  b.RemoveAll();
  EXPECT_TRUE(b.IsEmpty());
}

TEST(CStringArray, HoldsCopiesOfText) {
  CStringArray names;
  names.Add("one");
  CString two("two");
  names.Add(two);
  // Changing the original after Add must not reach the stored element.
  two = "changed";
  names.InsertAt(0, "zero");
  ASSERT_EQ(names.GetCount(), 3);
  EXPECT_STREQ(names[1], "one");
  EXPECT_STREQ(names[2], "two");
  EXPECT_TRUE(names.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_STREQ(names.GetRuntimeClass()->m_lpszClassName, "CStringArray");
}

TEST(CList, PositionsWalkBothWays) {
  CStringList list;
  list.AddTail("b");
  list.AddHead("a");
  POSITION c = list.AddTail("c");
  // Position c stays usable while neighbours are inserted around it, giving a, b, b2, c, d.
  list.InsertBefore(c, "b2");
  list.InsertAfter(c, "d");
  std::string forward, backward;
  // GetNext returns the element at p and then moves p on, leaving null after the last one; GetPrev
  // does the same towards the head.
  for (POSITION p = list.GetHeadPosition(); p != nullptr;) forward += list.GetNext(p);
  for (POSITION p = list.GetTailPosition(); p != nullptr;) backward += list.GetPrev(p);
  EXPECT_EQ(forward, "abb2cd");
  EXPECT_EQ(backward, "dcb2ba");
  EXPECT_EQ(list.Find("b2"), list.FindIndex(2));
  EXPECT_EQ(list.Find("a", list.GetHeadPosition()), nullptr) << "search starts after the given position";
  EXPECT_EQ(list.FindIndex(5), nullptr);
  list.RemoveAt(c);
  EXPECT_STREQ(list.RemoveHead(), "a");
  EXPECT_STREQ(list.RemoveTail(), "d");
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_STREQ(list.GetHead(), "b");
  EXPECT_STREQ(list.GetTail(), "b2");
  list.RemoveAll();
  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)list.GetHead(); })) << "an empty list has no head";
  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)list.RemoveTail(); }));
}

TEST(CMap, LooksUpReplacesRemovesAndIteratesInBucketOrder) {
  CMapStringToPtr map;
  int values[3] = {};
  map.SetAt("alpha", &values[0]);
  map["Beta"] = &values[1];
  map.SetAt("alpha", &values[2]);  // replaces
  EXPECT_EQ(map.GetCount(), 2);
  void* p = nullptr;
  ASSERT_TRUE(map.Lookup("alpha", p));
  EXPECT_EQ(p, &values[2]);
  EXPECT_FALSE(map.Lookup("ALPHA", p)) << "keys are case-sensitive";
  EXPECT_TRUE(map.RemoveKey("Beta"));
  EXPECT_FALSE(map.RemoveKey("Beta"));
  EXPECT_EQ(map.GetCount(), 1);

  // Integer keys: hash is key >> 4 over 17 buckets; a bucket lists its newest entry first.
  CMap<int, int, int, int> m;
  // Key 320 shows the calculation: 320 >> 4 = 20, and 20 % 17 = 3. Likewise 592 >> 4 = 37, and 37
  // % 17 = 3.
  const int keys[] = {16 * 3, 16 * 20, 16 * 1, 16 * 37};  // buckets 3, 3, 1, 3
  for (int k : keys) m[k] = k / 16;
  std::vector<int> order;
  int key = 0, value = 0;
  for (POSITION pos = m.GetStartPosition(); pos != nullptr;) {
    m.GetNextAssoc(pos, key, value);
    order.push_back(value);
  }
  // Bucket 1 comes first with its single entry, then bucket 3 from newest to oldest: 37, 20, 3.
  EXPECT_EQ(order, (std::vector<int>{1, 37, 20, 3}));
  EXPECT_EQ(m.GetHashTableSize(), 17u);
  EXPECT_TRUE(ThrowsInvalidArg([&] { m.InitHashTable(31); })) << "only an empty map can be rehashed";
  m.RemoveAll();
  m.InitHashTable(31);
  EXPECT_EQ(m.GetHashTableSize(), 31u);
  EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(CTypedPtrCollections, CastToTheirElementType) {
  struct Item {
    int n;
  } one{1}, two{2};
  CTypedPtrArray<CPtrArray, Item*> arr;
  arr.Add(&one);
  arr.Add(&two);
  EXPECT_EQ(arr[1]->n, 2);
  arr[0] = &two;
  EXPECT_EQ(arr.GetAt(0)->n, 2);

  CTypedPtrMap<CMapStringToPtr, CString, Item*> map;
  map.SetAt("x", &one);
  Item* found = nullptr;
  ASSERT_TRUE(map.Lookup("x", found));
  EXPECT_EQ(found->n, 1);
  CString k;
  POSITION pos = map.GetStartPosition();
  map.GetNextAssoc(pos, k, found);
  EXPECT_STREQ(k, "x");
  // The map has one entry, so fetching it ends the walk and clears the position.
  EXPECT_EQ(pos, nullptr);

  CTypedPtrList<CPtrList, Item*> list;
  list.AddTail(&one);
  list.AddHead(&two);
  EXPECT_EQ(list.GetHead()->n, 2);
  EXPECT_EQ(list.RemoveTail()->n, 1);
}
