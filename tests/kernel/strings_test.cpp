/*
 * Pins down Windows text, code page, random number and arithmetic calls by exact results, mostly
 * at their edges: rounding, overflow, short buffers and characters with no equivalent. Conversions
 * of terminated text count the closing zero in their result, and a failed one returns 0 with the
 * reason in the last error.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The product needs more than 32 bits before the division: 0x7FFFFFFF * 2 / 2 still fits. 8 * 96 /
// 72 is 10.67 and gives 11, and 5 * -1 / 2 is -2.5 and gives -3. A result of -1 can be a value or
// the failure.
TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsWithMinusOne) {
  struct Case {
    int n, num, den, want;
  } cases[] = {
      {1, 1, 2, 1},
      {-1, 1, 2, -1},
      {3, 1, 2, 2},
      {-3, 1, 2, -2},
      {1, 1, 3, 0},
      {2, 1, 3, 1},
      {8, 96, 72, 11},
      {-8, 96, 72, -11},
      {5, -1, 2, -3},
      {7, 1, 0, -1},
      {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},
      {0x7FFFFFFF, 2, 1, -1},
      {-0x7FFFFFFF - 1, 1, 1, -0x7FFFFFFF - 1},
      {-0x7FFFFFFF - 1, -1, 1, -1},
      {9, 13, -4, -29},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.want) << c.n << "*" << c.num << "/" << c.den;
}

TEST(CodePages, Windows1252RoundTripsAndSizes) {
  const char text[] = "A\x80\x85\x9F\xE9\x81";
  WCHAR wide[16] = {};
  int n = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 16);
  ASSERT_EQ(n, 7) << "the terminating zero is counted";
  EXPECT_EQ(wide[1], 0x20AC);
  EXPECT_EQ(wide[2], 0x2026);
  EXPECT_EQ(wide[3], 0x0178);
  EXPECT_EQ(wide[4], 0x00E9);
  // 0x81 has no character of its own in the code page and passes through as the same number, so
  // the round trip loses nothing.
  EXPECT_EQ(wide[5], 0x0081);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 7) << "size query";
  char back[16] = {};
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, back, 16, nullptr, nullptr), 7);
  EXPECT_STREQ(back, text);
}

TEST(CodePages, UnmappableGivesDefaultCharAndFlag) {
  const WCHAR w[] = {u'x', 0x4E2D, 0};
  char out[8] = {};
  BOOL used = FALSE;
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, w, -1, out, 8, nullptr, &used), 3);
  EXPECT_STREQ(out, "x?");
  EXPECT_TRUE(used);
}

TEST(CodePages, SmallBufferFailsWithInsufficientBuffer) {
  WCHAR w[2];
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, w, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, w, 2), 0) << "zero length is invalid";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(CodePages, Utf8WithSurrogatePairs) {
  const char* s = "a\xC3\xA9\xF0\x9F\x98\x80";
  WCHAR w[8] = {};
  // One unit each for the first two characters, two for the surrogate pair and one for the zero
  // make 5; in UTF-8 that is 1 + 2 + 4 + 1 = 8 bytes.
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, s, -1, w, 8), 5);
  EXPECT_EQ(w[1], 0xE9);
  EXPECT_EQ(w[2], 0xD83D);
  EXPECT_EQ(w[3], 0xDE00);
  char back[16] = {};
  ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, w, -1, back, 16, nullptr, nullptr), 8);
  EXPECT_STREQ(back, s);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC3", 1, w, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(Strings, BoundedCopyAndCaseInsensitiveCompare) {
  char buf[4];
  lstrcpynA(buf, "abcdef", 4);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(lstrcmpiA("HKEY_Current_User", "hkey_current_user"), 0);
  // B is 66 and a is 97, so the order is by code and not by alphabet.
  EXPECT_LT(lstrcmpA("B", "a"), 0);
  EXPECT_EQ(lstrlenW(u"four"), 4);
}

TEST(Crt, RandIsTheFifteenBitGeneratorOfTheWindowsRuntime) {
  srand(1);
  // Braces evaluate the calls from left to right, which keeps the three numbers in sequence.
  int first[3] = {rand(), rand(), rand()};
  EXPECT_EQ(first[0], 41);
  EXPECT_EQ(first[1], 18467);
  EXPECT_EQ(first[2], 6334);
  srand(12345);
  for (int i = 0; i < 10000; ++i) {
    int r = rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}
