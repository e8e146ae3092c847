// Date and time pictures of the user's locale, which is English (United States) here.
#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

// Indexed by day_of_week, so Sunday has to stay first. kMonths is indexed by wMonth - 1. The
// three-letter short forms are cut from these same names, so there is no second table to keep in
// step.
const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};

// The pictures format falls back on when the caller passes none. A date takes the short one unless
// DATE_LONGDATE is set.
const char16_t kShortDate[] = u"M/d/yyyy";
const char16_t kLongDate[] = u"dddd, MMMM d, yyyy";
const char16_t kTime[] = u"h:mm:ss tt";

bool known_locale(LCID lcid) {
  // The override bit is masked off first, so an LCID carrying it is judged by its remaining bits.
  lcid &= ~static_cast<LCID>(LOCALE_NOUSEROVERRIDE);
  return lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == 0x0409;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// expand indexes kMonths with wMonth - 1 and relies on this check having passed. The month range
// is tested before kLength is read for the same reason.
bool valid_date(const SYSTEMTIME& t) {
  static const int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1) return false;
  // The comparison adds 1 for a leap February: 29 February passes in 2024 (28 + 1) and fails in
  // 2023.
  return t.wDay <= kLength[t.wMonth - 1] + (t.wMonth == 2 && leap(t.wYear));
}

bool valid_time(const SYSTEMTIME& t) {
  return t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 && t.wMilliseconds < 1000;
}

// Windows works the weekday out from the date and ignores wDayOfWeek.
int day_of_week(int y, int m, int d) {
  // January and February count as the end of the year before, which puts the leap day last. For 1
  // January 2024, y becomes 2023 and the sum is 2023 + 505 - 20 + 5 + 0 + 1 = 2514, which leaves 1
  // modulo 7: Monday.
  static const int kOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + kOffset[m - 1] + d) % 7;
}

void append_ascii(std::u16string& out, std::string_view s) { out.append(s.begin(), s.end()); }

// Pads with zeros on the left but does not cut: 5 with min_digits 2 gives "05", while 12 with
// min_digits 1 stays "12".
void append_number(std::u16string& out, int value, int min_digits) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < min_digits) digits.insert(0, min_digits - digits.size(), '0');
  append_ascii(out, digits);
}

// Expands a date picture (d, M, y, g) or a time picture (h, H, m, s, t). Text in single quotes
// is literal, with '' standing for one quote; other characters are copied. An element the
// time flags leave out takes the separator before it along.
void expand(std::u16string_view fmt, const SYSTEMTIME& t, bool date, DWORD flags, std::u16string& out) {
  out.clear();
  // Quoted text and copied characters do not move this mark, so they go too when the next element
  // is dropped. With TIME_NOSECONDS, "h:mm:ss tt" at 14:05:09 has reached "2:05:" when ss is met;
  // cutting back to 4 characters gives "2:05", and " PM" follows.
  size_t element_end = 0;  // end of the last element written, where separators start
  for (size_t i = 0; i < fmt.size();) {
    char16_t c = fmt[i];
    if (c == u'\'') {
      for (++i; i < fmt.size(); ++i) {
        if (fmt[i] != u'\'') {
          out.push_back(fmt[i]);
        } else if (i + 1 < fmt.size() && fmt[i + 1] == u'\'') {
          out.push_back(u'\'');
          ++i;
        } else {
          break;
        }
      }
      // Steps over the closing quote. If the quote was left open, the text up to the end of the
      // picture was literal, and i merely passes the end and stops the loop.
      ++i;
      continue;
    }
    // The letters depend on the kind of picture, so an h in a date picture or a d in a time
    // picture is copied as plain text.
    std::u16string_view letters = date ? u"dMyg" : u"hHmst";
    if (letters.find(c) == std::u16string_view::npos) {
      out.push_back(c);
      ++i;
      continue;
    }
    // The length of the run picks the form: d gives 5, dd gives 05, ddd gives Mon and dddd gives
    // Monday.
    int run = 0;
    while (i < fmt.size() && fmt[i] == c) ++run, ++i;
    bool drop = (c == u's' && (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS))) ||
                (c == u'm' && (flags & TIME_NOMINUTESORSECONDS)) || (c == u't' && (flags & TIME_NOTIMEMARKER));
    if (!date && drop) {
      out.resize(element_end);
      continue;
    }
    // Hours 0 and 12 both show as 12 on the twelve-hour clock; 13 shows as 1.
    int hour12 = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    switch (c) {
      case u'd':
        if (run <= 2)
          append_number(out, t.wDay, run);
        else
          append_ascii(out, std::string_view(kDays[day_of_week(t.wYear, t.wMonth, t.wDay)])
                                .substr(0, run == 3 ? 3 : std::string_view::npos));
        break;
      case u'M':
        if (run <= 2)
          append_number(out, t.wMonth, run);
        else
          append_ascii(out, std::string_view(kMonths[t.wMonth - 1]).substr(0, run == 3 ? 3 : std::string_view::npos));
        break;
      case u'y':
        // For 2005, y gives 5, yy gives 05, and three or more letters give 2005.
        if (run <= 2)
          append_number(out, t.wYear % 100, run);
        else
          append_number(out, t.wYear, 1);
        break;
      case u'g': append_ascii(out, "A.D."); break;
      case u'h':
      case u'H': {
        bool h24 = c == u'H' || (flags & TIME_FORCE24HOURFORMAT);
        append_number(out, h24 ? t.wHour : hour12, run >= 2 ? 2 : 1);
        break;
      }
      case u'm': append_number(out, t.wMinute, run >= 2 ? 2 : 1); break;
      case u's': append_number(out, t.wSecond, run >= 2 ? 2 : 1); break;
      case u't': {
        const char* marker = t.wHour < 12 ? "AM" : "PM";
        append_ascii(out, run == 1 ? std::string_view(marker, 1) : std::string_view(marker));
        break;
      }
    }
    element_end = out.size();
  }
}

// Hands `text` to a caller's buffer the Windows way (C is CHAR or WCHAR).
template <class C>
int deliver(const std::u16string& text, C* buf, int cch) {
  std::basic_string<C> out;
  // One byte per UTF-16 unit is enough room here, because the narrow functions build their text
  // from a code page 1252 picture and ASCII names and digits.
  if constexpr (sizeof(C) == 1) {
    out.resize(text.size());
    if (!text.empty())
      WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(),
                          static_cast<int>(out.size()), nullptr, nullptr);
  } else {
    out = text;
  }
  // Counts the terminator, and so does the result: "2:05 PM" is 7 characters and returns 8. A cch
  // of 0 only asks for this size. A buffer that is too small is left untouched.
  int needed = static_cast<int>(out.size()) + 1;
  if (cch == 0) return needed;
  if (cch < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buf, out.c_str(), needed * sizeof(C));
  return needed;
}

template <class C>
std::u16string widen_format(const C* fmt) {
  // The ANSI code page yields one UTF-16 unit per byte, so strlen gives the exact length and no
  // measuring call is needed.
  if constexpr (sizeof(C) == 1) {
    std::u16string out(std::strlen(fmt), u'\0');
    if (!out.empty())
      MultiByteToWideChar(CP_ACP, 0, fmt, static_cast<int>(out.size()), out.data(), static_cast<int>(out.size()));
    return out;
  } else {
    return std::u16string(fmt);
  }
}

// The shared body of the four exported functions: it checks the arguments, picks the time and the
// picture, then passes them through expand and deliver. Each failure returns 0 with the last error
// set, before the buffer is written.
template <class C>
int format(LCID lcid, DWORD flags, const SYSTEMTIME* when, const C* fmt, C* buf, int cch, bool date) {
  if (cch < 0 || (cch > 0 && !buf) || !known_locale(lcid)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD allowed = date ? (DATE_SHORTDATE | DATE_LONGDATE | LOCALE_NOUSEROVERRIDE)
                       : (TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER |
                          LOCALE_NOUSEROVERRIDE);
  // DATE_SHORTDATE and DATE_LONGDATE choose a built-in picture, so they clash with a caller's own
  // picture and with each other. The time flags alter how a picture is expanded and may accompany
  // a custom one.
  if ((flags & ~allowed) || (date && fmt && (flags & (DATE_SHORTDATE | DATE_LONGDATE))) ||
      (date && (flags & DATE_SHORTDATE) && (flags & DATE_LONGDATE))) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  SYSTEMTIME t;
  if (when) {
    t = *when;
  } else {
    GetLocalTime(&t);
  }
  // Only the half being formatted is checked, so a date with an hour of 99 still formats as a
  // date.
  if (date ? !valid_date(t) : !valid_time(t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string picture =
      fmt ? widen_format(fmt) : std::u16string(date ? ((flags & DATE_LONGDATE) ? kLongDate : kShortDate) : kTime);
  std::u16string text;
  expand(picture, t, date, flags, text);
  return deliver(text, buf, cch);
}

}  // namespace

extern "C" {

int WINAPI GetDateFormatW(LCID lcid, DWORD flags, const SYSTEMTIME* date, LPCWSTR fmt, LPWSTR buf, int cch) {
  return format(lcid, flags, date, fmt, buf, cch, true);
}
int WINAPI GetDateFormatA(LCID lcid, DWORD flags, const SYSTEMTIME* date, LPCSTR fmt, LPSTR buf, int cch) {
  return format(lcid, flags, date, fmt, buf, cch, true);
}
int WINAPI GetTimeFormatW(LCID lcid, DWORD flags, const SYSTEMTIME* time, LPCWSTR fmt, LPWSTR buf, int cch) {
  return format(lcid, flags, time, fmt, buf, cch, false);
}
int WINAPI GetTimeFormatA(LCID lcid, DWORD flags, const SYSTEMTIME* time, LPCSTR fmt, LPSTR buf, int cch) {
  return format(lcid, flags, time, fmt, buf, cch, false);
}

}  // extern "C"
