// GetVersionEx: either record size is filled, any other size is refused.
#include <windows.h>

#include <gtest/gtest.h>

// The size field tells which record was passed, so it is set before the call, and the extended
// record can go in through a pointer to the plain one.
TEST(Version, BothRecordSizesTellTheSameNtVersion) {
  OSVERSIONINFOA plain = {};
  plain.dwOSVersionInfoSize = sizeof plain;
  ASSERT_TRUE(GetVersionExA(&plain));
  OSVERSIONINFOEXW extended = {};
  extended.dwOSVersionInfoSize = sizeof extended;
  ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&extended)));
  EXPECT_EQ(plain.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
  EXPECT_EQ(plain.dwMajorVersion, extended.dwMajorVersion);
  EXPECT_EQ(plain.dwMinorVersion, extended.dwMinorVersion);
  EXPECT_EQ(plain.dwBuildNumber, extended.dwBuildNumber);
  EXPECT_GT(plain.dwMajorVersion * 100 + plain.dwMinorVersion, 501u) << "at least NT 5.1";
  EXPECT_EQ(plain.dwOSVersionInfoSize, sizeof plain) << "the size field is kept";
  EXPECT_EQ(extended.wProductType, 1) << "a workstation";
}

TEST(Version, OtherSizesFailWithInsufficientBuffer) {
  // Zero, one byte too few and four too many are tried, as the size must match a record exactly.
  // The version left at 0 shows that a refused record is not filled.
  for (DWORD size : {DWORD{0}, DWORD{sizeof(OSVERSIONINFOA) - 1}, DWORD{sizeof(OSVERSIONINFOA) + 4}}) {
    OSVERSIONINFOEXA info = {};
    info.dwOSVersionInfoSize = size;
    SetLastError(0);
    EXPECT_FALSE(GetVersionExA(reinterpret_cast<LPOSVERSIONINFOA>(&info))) << size;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER)) << size;
    EXPECT_EQ(info.dwMajorVersion, 0u) << size;
  }
}
