/*
 * Tests the run-time class data behind CObject, exceptions thrown as pointers, and the recursion
 * of a critical section under CSingleLock. Two small classes serve the first part: one with type
 * data alone, one that can also be created from its CRuntimeClass.
 */
#include <afx.h>
#include <afxmt.h>

#include <gtest/gtest.h>

namespace {

class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
class CCircle : public CShape {
  DECLARE_DYNCREATE(CCircle)
 public:
  // A value other than zero, so that reading 7 from a created object shows its constructor ran.
  int radius = 7;
};
IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)

}  // namespace

TEST(RuntimeClass, NamesBasesSchemaAndCreation) {
  CCircle circle;
  CRuntimeClass* rc = circle.GetRuntimeClass();
  EXPECT_EQ(rc, RUNTIME_CLASS(CCircle));
  EXPECT_STREQ(rc->m_lpszClassName, "CCircle");
  EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CShape));
  EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
  // The schema 0xFFFF marks a class without serialization, which is why IsSerializable() is false.
  EXPECT_EQ(rc->m_wSchema, 0xFFFFu);
  EXPECT_EQ(rc->m_nObjectSize, static_cast<int>(sizeof(CCircle)));
  EXPECT_FALSE(circle.IsSerializable());

  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CException)));
  EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));

  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr) << "not dynamically creatable";
  CObject* made = RUNTIME_CLASS(CCircle)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_EQ(static_cast<CCircle*>(made)->radius, 7);
  // CreateObject() hands over a heap object that the caller has to delete.
  delete made;
}

TEST(Exceptions, ThrownAsPointersOfTheirClass) {
  struct Case {
    void (*thrower)();
    CRuntimeClass* kind;
  } cases[] = {
      {AfxThrowMemoryException, RUNTIME_CLASS(CMemoryException)},
      {AfxThrowInvalidArgException, RUNTIME_CLASS(CInvalidArgException)},
      {AfxThrowNotSupportedException, RUNTIME_CLASS(CNotSupportedException)},
      {AfxThrowResourceException, RUNTIME_CLASS(CResourceException)},
      {AfxThrowUserException, RUNTIME_CLASS(CUserException)},
  };
  for (const Case& c : cases) {
    CException* caught = nullptr;
    try {
      c.thrower();
    } catch (CException* e) { caught = e; }
    ASSERT_NE(caught, nullptr) << c.kind->m_lpszClassName;
    // The exact class is compared here; the next check accepts a derived class too.
    EXPECT_EQ(caught->GetRuntimeClass(), c.kind);
    EXPECT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CSimpleException)));
    caught->Delete();  // the library's static objects survive Delete
    EXPECT_STREQ(caught->GetRuntimeClass()->m_lpszClassName, c.kind->m_lpszClassName);
  }
}

TEST(CriticalSection, SingleLockTakesAndReleasesRecursively) {
  CCriticalSection cs;
  {
    CSingleLock outer(&cs, TRUE);
    EXPECT_TRUE(outer.IsLocked());
    CSingleLock inner(&cs);  // the same thread may enter again
    EXPECT_TRUE(inner.Lock());
    EXPECT_TRUE(inner.Unlock());
    // Unlock() ends the inner entry alone; outer keeps the section until its destructor leaves it
    // at the closing brace.
    EXPECT_FALSE(inner.IsLocked());
  }
  // A successful try is an entry like the others and needs its own leave.
  EXPECT_TRUE(TryEnterCriticalSection(cs));
  LeaveCriticalSection(cs);
}
