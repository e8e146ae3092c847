// Date and time pictures, the export file name's among them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "plat/clock.h"

namespace {

// Fields not named here, the milliseconds among them, stay 0.
SYSTEMTIME at(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s) {
  SYSTEMTIME t = {};
  t.wYear = y;
  t.wMonth = mo;
  t.wDay = d;
  t.wHour = h;
  t.wMinute = mi;
  t.wSecond = s;
  t.wDayOfWeek = 6;  // deliberately wrong: the weekday comes from the date
  return t;
}

TEST(DateFormat, PicturesAndDefaults) {
  SYSTEMTIME t = at(2026, 3, 7, 9, 5, 4);  // a Saturday
  // The number of letters picks the form: d gives 7, dd 07, ddd Sat and dddd Saturday. Text in
  // single quotes is copied as it stands, and a doubled quote inside it yields one, so 'o''clock'
  // becomes o'clock.
  struct Case {
    const char* picture;
    DWORD flags;
    const char* want;
  } cases[] = {
      {"yyyyMMdd", 0, "20260307"},
      {"d/M/yy", 0, "7/3/26"},
      {"ddd dddd MMM MMMM", 0, "Sat Saturday Mar March"},
      {"'on' d 'o''clock' dd", 0, "on 7 o'clock 07"},
      {"y gg", 0, "26 A.D."},
      {nullptr, DATE_SHORTDATE, "3/7/2026"},
      {nullptr, DATE_LONGDATE, "Saturday, March 7, 2026"},
      {"HH:mm", 0, "HH:mm"},  // time letters are text in a date picture
  };
  for (const Case& c : cases) {
    char buf[64];
    int n = GetDateFormatA(LOCALE_USER_DEFAULT, c.flags, &t, c.picture, buf, sizeof buf);
    EXPECT_STREQ(buf, c.want) << (c.picture ? c.picture : "default");
    // The result counts the terminator: 9 for the eight digits of 20260307.
    EXPECT_EQ(n, static_cast<int>(strlen(c.want)) + 1);
  }
  WCHAR wide[16];
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &t, u"yyyyMMdd", wide, 16), 9);
  EXPECT_EQ(std::u16string(wide), u"20260307");
}

TEST(TimeFormat, PicturesAndFlags) {
  // On the 12-hour clock, hour 0 is written as 12 AM and 13 as 1 PM. The flags shape the default
  // picture by dropping the seconds, the minutes or the marker, while a single t in a picture
  // gives just the marker's first letter.
  struct Case {
    SYSTEMTIME t;
    const char* picture;
    DWORD flags;
    const char* want;
  } cases[] = {
      {at(2026, 1, 1, 9, 5, 4), "HHmmss", 0, "090504"},
      {at(2026, 1, 1, 23, 59, 58), "HHmmss", 0, "235958"},
      {at(2026, 1, 1, 0, 7, 0), nullptr, 0, "12:07:00 AM"},
      {at(2026, 1, 1, 13, 7, 9), nullptr, 0, "1:07:09 PM"},
      {at(2026, 1, 1, 13, 7, 9), nullptr, TIME_NOSECONDS, "1:07 PM"},
      {at(2026, 1, 1, 13, 7, 9), nullptr, TIME_NOMINUTESORSECONDS, "1 PM"},
      {at(2026, 1, 1, 13, 7, 9), nullptr, TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT, "13:07:09"},
      {at(2026, 1, 1, 13, 7, 9), "h t", 0, "1 P"},
  };
  for (const Case& c : cases) {
    char buf[32];
    GetTimeFormatA(LOCALE_USER_DEFAULT, c.flags, &c.t, c.picture, buf, sizeof buf);
    EXPECT_STREQ(buf, c.want) << (c.picture ? c.picture : "default") << " " << c.flags;
  }
}

TEST(DateFormat, SizesAndFailures) {
  SYSTEMTIME t = at(2026, 2, 28, 0, 0, 0);
  // One element short on purpose: eight digits fit, but their terminator does not, so the call
  // with this buffer fails. With size 0 the function reports the 9 needed and leaves the null
  // buffer alone.
  char buf[8];
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &t, "yyyyMMdd", nullptr, 0), 9) << "size asked";
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &t, "yyyyMMdd", buf, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  SYSTEMTIME bad = at(2026, 2, 29, 0, 0, 0);  // not a leap year
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &bad, "d", buf, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &t, "d", buf, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS)) << "a picture and a format flag";
  // Hours run from 0 to 23, so 24 is refused and not taken as midnight of the next day.
  SYSTEMTIME late = at(2026, 1, 1, 24, 0, 0);
  EXPECT_EQ(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &late, "H", buf, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(DateFormat, NowComesFromThePlatformClock) {
  plat::clock::install_virtual();
  plat::clock::set_local_time(at(2031, 12, 31, 23, 59, 58));
  WCHAR date[16], time[16];
  // A null time means now, here the moment set on the virtual clock. The date and the time come
  // from separate calls, and the fixed moment one minute before midnight's last seconds run out
  // lets both be compared exactly.
  ASSERT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, nullptr, u"yyyyMMdd", date, 16), 9);
  ASSERT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, u"HHmmss", time, 16), 7);
  EXPECT_EQ(std::u16string(date) + u"-" + time, u"20311231-235958");
}

}  // namespace
