/*
 * Checks the handle table by what goes in and comes out: a value from handle_new leads back to its
 * object until handle_free, provided that it is asked for with the kind it was made with. The
 * table is shared by the whole process, so the tests free what they make and compare counts with
 * earlier ones instead of fixed numbers.
 */
#include "kernel/kernel_internal.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace plat;

TEST(Handles, ValuesAreThirtyBitNumbersAboveTheSentinelRange) {
  int dummy = 0;
  std::vector<uint32_t> values;
  for (int i = 0; i < 1000; ++i) values.push_back(handle_new(ObjKind::Other, &dummy));
  std::set<uint32_t> unique(values.begin(), values.end());
  EXPECT_EQ(unique.size(), values.size());
  for (uint32_t v : values) {
    EXPECT_GE(v, 0x10000u);
    EXPECT_EQ(v & 0x80000000u, 0u);
    EXPECT_EQ(handle_get(v, ObjKind::Other), &dummy);
  }
  for (uint32_t v : values) EXPECT_TRUE(handle_free(v));
}

TEST(Handles, StaleAndForeignValuesAreRejected) {
  int a = 1;
  uint32_t h = handle_new(ObjKind::Pen, &a);
  EXPECT_EQ(handle_get(h, ObjKind::Brush), nullptr) << "wrong kind";
  EXPECT_EQ(handle_kind(h), ObjKind::Pen);
  ASSERT_TRUE(handle_free(h));
  EXPECT_FALSE(handle_free(h)) << "double free";
  EXPECT_EQ(handle_get(h, ObjKind::Pen), nullptr);
  EXPECT_EQ(handle_kind(h), ObjKind::None);
  // The last value is the freed handle with bit 16 flipped, a near miss that must be refused just
  // as the plain nonsense is.
  for (uint32_t bogus : {0u, 1u, 0xFFFFu, 0x80000001u, 0x7FFFFFFFu, h ^ 0x10000u})
    EXPECT_EQ(handle_kind(bogus), ObjKind::None) << std::hex << bogus;
}

TEST(Handles, ReusedSlotGetsANewValue) {
  int a = 0;
  // Churn past the resting pool so that slots really are reused.
  std::set<uint32_t> seen;
  for (int i = 0; i < 5000; ++i) {
    uint32_t h = handle_new(ObjKind::Other, &a);
    EXPECT_TRUE(seen.insert(h).second) << "value handed out twice: " << std::hex << h;
    handle_free(h);
  }
}

TEST(Handles, CountsFollowKinds) {
  int a = 0;
  // Taken before the new handles so that those held elsewhere do not matter. A pen counts as GDI
  // and a window as USER, so each total grows by one.
  size_t pens = handle_count(ObjKind::Pen), gdi = handle_count_gdi(), user = handle_count_user();
  uint32_t p = handle_new(ObjKind::Pen, &a), w = handle_new(ObjKind::Window, &a);
  EXPECT_EQ(handle_count(ObjKind::Pen), pens + 1);
  EXPECT_EQ(handle_count_gdi(), gdi + 1);
  EXPECT_EQ(handle_count_user(), user + 1);
  handle_free(p);
  handle_free(w);
  EXPECT_EQ(handle_count_gdi(), gdi);
  EXPECT_EQ(handle_count_user(), user);
}
