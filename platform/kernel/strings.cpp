// Code pages and the small string helpers of kernel32.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace {

// Windows-1252 positions 0x80..0x9F; the five unassigned ones map to the C1 control of the
// same number, as Windows does.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80..0x9F equal their code point: 0x41 stays U+0041, while 0x80 becomes U+20AC
// through the table.
char16_t cp1252_to_unicode(unsigned char c) {
  return (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : static_cast<char16_t>(c);
}

// -1 when the character has no Windows-1252 byte.
int unicode_to_cp1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  // Searches the table backwards, so U+20AC returns 0x80. The unassigned positions hold their own
  // number and therefore survive a round trip as well.
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == u) return 0x80 + i;
  return -1;
}

// All four identifiers share the one 1252 table, the OEM page included.
bool is_ansi(UINT cp) { return cp == CP_ACP || cp == CP_OEMCP || cp == CP_THREAD_ACP || cp == CP_1252; }

// Decodes one UTF-8 sequence at s[i..n); invalid input gives U+FFFD and consumes one byte.
char32_t utf8_next(const unsigned char* s, int n, int& i, bool& bad) {
  unsigned char c = s[i++];
  if (c < 0x80) return c;
  // A result of 0 marks a continuation byte (0x80..0xBF) standing where a sequence should start.
  // Lead bytes from 0xF8 up get 4 here and are refused just below.
  int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
  char32_t cp = len == 4 ? (c & 0x07) : len == 3 ? (c & 0x0F) : (c & 0x1F);
  // i is already past the lead byte, so len - 1 more bytes must fit. With only E2 82 left, i is 1
  // and 1 + 2 exceeds 2, which refuses the sequence before anything is read beyond n.
  if (len == 0 || c >= 0xF8 || i + len - 1 > n) {
    bad = true;
    return 0xFFFD;
  }
  for (int k = 1; k < len; ++k) {
    unsigned char cc = s[i];
    if ((cc & 0xC0) != 0x80) {
      bad = true;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
    ++i;
  }
  // The smallest code point each length may carry, indexed by len. It refuses overlong forms: C0
  // 80 decodes to 0, below the 0x80 that two bytes require. Surrogates and values above 0x10FFFF
  // are refused too.
  static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    bad = true;
    return 0xFFFD;
  }
  return cp;
}

}  // namespace

// Has to agree with is_ansi and the table above, which treat CP_ACP as 1252.
extern "C" UINT WINAPI GetACP(void) { return 1252; }

extern "C" int WINAPI MultiByteToWideChar(UINT cp, DWORD flags, LPCSTR src, int srclen, LPWSTR dst, int dstlen) {
  if (!src || srclen == 0 || dstlen < 0 || (dstlen > 0 && !dst)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!is_ansi(cp) && cp != CP_UTF8) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative length means a terminated string, and the terminator is converted and counted: "ab"
  // with -1 gives 3. With an explicit length no terminator is added.
  int n = srclen < 0 ? lstrlenA(src) + 1 : srclen;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
  // The code page maps every byte to one unit: with room for all of them, a plain loop.
  if (is_ansi(cp) && (dstlen == 0 || dstlen >= n)) {
    if (dstlen > 0)
      for (int i = 0; i < n; ++i) dst[i] = cp1252_to_unicode(s[i]);
    return n;
  }
  int out = 0;
  // With dstlen 0 this only counts, so measuring and converting run through the same code and
  // agree on the size.
  auto put = [&](char16_t w) -> bool {
    if (dstlen > 0) {
      if (out >= dstlen) return false;
      dst[out] = w;
    }
    ++out;
    return true;
  };
  for (int i = 0; i < n;) {
    // An ANSI source gets here only when the buffer is too short: it fills the buffer and then
    // fails.
    if (is_ansi(cp)) {
      if (!put(cp1252_to_unicode(s[i++]))) goto too_small;
      continue;
    }
    bool bad = false;
    char32_t u = utf8_next(s, n, i, bad);
    if (bad && (flags & MB_ERR_INVALID_CHARS)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
    // Splits the code point into a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper bits
    // (0x3D) give D83D and its low ten bits (0x200) give DE00.
    if (u >= 0x10000) {
      u -= 0x10000;
      if (!put(static_cast<char16_t>(0xD800 + (u >> 10))) || !put(static_cast<char16_t>(0xDC00 + (u & 0x3FF))))
        goto too_small;
    } else if (!put(static_cast<char16_t>(u))) {
      goto too_small;
    }
  }
  return out;
too_small:
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return 0;
}

extern "C" int WINAPI WideCharToMultiByte(UINT cp, DWORD, LPCWSTR src, int srclen, LPSTR dst, int dstlen,
                                          LPCSTR defchar, LPBOOL useddef) {
  if (!src || srclen == 0 || dstlen < 0 || (dstlen > 0 && !dst)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!is_ansi(cp) && cp != CP_UTF8) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (cp == CP_UTF8 && (defchar || useddef)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Cleared up front, so it ends up TRUE only if some character had to be replaced.
  if (useddef) *useddef = FALSE;
  int n = srclen < 0 ? lstrlenW(src) + 1 : srclen;
  int out = 0;
  auto put = [&](char c) -> bool {
    if (dstlen > 0) {
      if (out >= dstlen) return false;
      dst[out] = c;
    }
    ++out;
    return true;
  };
  for (int i = 0; i < n; ++i) {
    char32_t u = src[i];
    // Joins a surrogate pair into one code point: D83D DE00 becomes U+1F600. The pair then yields
    // a single replacement byte on an ANSI page. A high surrogate at the very end of the input
    // counts as lone.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (src[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;  // a lone surrogate
    }
    if (is_ansi(cp)) {
      int b = unicode_to_cp1252(u);
      if (b < 0) {
        if (useddef) *useddef = TRUE;
        // Only the first byte of defchar is used. A lone surrogate comes here as well, since
        // U+FFFD has no 1252 byte.
        b = static_cast<unsigned char>(defchar ? *defchar : '?');
      }
      if (!put(static_cast<char>(b))) goto too_small;
      continue;
    }
    char buf[4];
    int len;
    if (u < 0x80) {
      buf[0] = static_cast<char>(u);
      len = 1;
    } else if (u < 0x800) {
      buf[0] = static_cast<char>(0xC0 | (u >> 6));
      buf[1] = static_cast<char>(0x80 | (u & 0x3F));
      len = 2;
    } else if (u < 0x10000) {
      // U+20AC shows the split: its top 4 bits give E2, the middle 6 give 82 and the last 6 give
      // AC.
      buf[0] = static_cast<char>(0xE0 | (u >> 12));
      buf[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      buf[2] = static_cast<char>(0x80 | (u & 0x3F));
      len = 3;
    } else {
      buf[0] = static_cast<char>(0xF0 | (u >> 18));
      buf[1] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
      buf[2] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      buf[3] = static_cast<char>(0x80 | (u & 0x3F));
      len = 4;
    }
    // A character is written whole or not at all.
    if (dstlen > 0 && out + len > dstlen) goto too_small;
    // The results of put can be ignored because the room for all len bytes was checked just
    // before.
    for (int k = 0; k < len; ++k) put(buf[k]);
  }
  return out;
too_small:
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return 0;
}

extern "C" int WINAPI lstrlenA(LPCSTR s) {
  if (!s) return 0;
  int n = 0;
  while (s[n]) ++n;
  return n;
}

extern "C" int WINAPI lstrlenW(LPCWSTR s) {
  if (!s) return 0;
  int n = 0;
  while (s[n]) ++n;
  return n;
}

template <class C>
static C* copy_bounded(C* dst, const C* src, int max) {
  // max counts the terminator: "hello" with max 4 stores "hel" and a zero, and max 1 stores just
  // the zero. With max 0 or less, or a null pointer, nothing is written.
  if (!dst || !src || max <= 0) return dst;
  int i = 0;
  for (; i < max - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

extern "C" LPSTR WINAPI lstrcpynA(LPSTR d, LPCSTR s, int n) { return copy_bounded(d, s, n); }
extern "C" LPWSTR WINAPI lstrcpynW(LPWSTR d, LPCWSTR s, int n) { return copy_bounded(d, s, n); }

// Compares by code value, not by any locale's sorting order. A null pointer counts as an empty
// string. A shorter string sorts first because its terminator is the smallest value: "ab" against
// "abc" gives -1.
template <class C, class F>
static int compare(const C* a, const C* b, F fold) {
  static const C empty[1] = {0};
  if (!a) a = empty;
  if (!b) b = empty;
  for (;; ++a, ++b) {
    // Going through the unsigned type keeps bytes from 0x80 up above ASCII even where char is
    // signed.
    char32_t x = fold(static_cast<char32_t>(static_cast<std::make_unsigned_t<C>>(*a)));
    char32_t y = fold(static_cast<char32_t>(static_cast<std::make_unsigned_t<C>>(*b)));
    if (x != y) return x < y ? -1 : 1;
    if (!x) return 0;
  }
}

static char32_t same(char32_t c) { return c; }
// Folds ASCII letters only, so accented letters that differ in case compare as different.
static char32_t lower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

extern "C" int WINAPI lstrcmpA(LPCSTR a, LPCSTR b) { return compare(a, b, same); }
extern "C" int WINAPI lstrcmpW(LPCWSTR a, LPCWSTR b) { return compare(a, b, same); }
extern "C" int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b) { return compare(a, b, lower); }
extern "C" int WINAPI lstrcmpiW(LPCWSTR a, LPCWSTR b) { return compare(a, b, lower); }

// Multiplies in 64 bits, where the product of two ints cannot overflow, and rounds halves away
// from zero: 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. A zero denominator or an overflowing
// result returns -1, which is also a possible quotient.
extern "C" int WINAPI MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t p = static_cast<int64_t>(number) * numerator;
  bool negative = (p < 0) != (denominator < 0);
  // Works on magnitudes, as adding half the divisor rounds properly only for positive values. The
  // denominator is widened before it is negated because the lowest int has no positive counterpart
  // in 32 bits.
  uint64_t ap = p < 0 ? static_cast<uint64_t>(-(p + 1)) + 1 : static_cast<uint64_t>(p);
  uint64_t ad =
      denominator < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(denominator)) : static_cast<uint64_t>(denominator);
  uint64_t q = (ap + ad / 2) / ad;
  // The negative side reaches one further, so a result of exactly -2147483648 is accepted while
  // +2147483648 is not.
  if (q > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return -1;
  return negative ? static_cast<int>(-static_cast<int64_t>(q)) : static_cast<int>(q);
}
