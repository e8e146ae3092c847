// printf-style formatting for both string types, with the platform's argument sizes: `long` in a
// format means 32 bits as on Windows, so it is read as an int; the C library's formatter would
// read 64 bits here. Floating-point conversions are handed to snprintf.
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "strimpl.h"

namespace {

// How wide an argument is, as named by the size prefix in the format. Convert reads Long64 and Ptr
// integers as 64 bits and other integers as int; OtherWidth uses Short, Long32 and Wide to choose
// the text width for %s and %c.
enum class Size { Default, Char, Short, Long32, Long64, Ptr, LongDouble, Wide, Narrow };

// One parsed conversion, filled by RunCopy from left to right. Convert passes it on by reference
// or alters a copy.
struct Spec {
  bool left = false, plus = false, space = false, alt = false, zero = false;
  // Not negative once RunCopy has parsed it, so Emit can cast it to size_t.
  int width = 0;
  // -1 means that no precision was given, which differs from 0: %.0d prints the value 0 as no
  // digits, while %d prints 0.
  int precision = -1;
  Size size = Size::Default;
};

// Walks a format string once and appends the result to a string of the same character type.
// RunCopy parses each specification into a Spec, Convert fetches the argument, and Integer, Text
// or Floating turns it into characters; Integer and Text finish through Emit.
template <typename XCHAR>
class Formatter {
 public:
  explicit Formatter(std::basic_string<XCHAR>& out) : out_(out) {}

  // Works on a copy of args, so that the caller's list is not advanced. The copy is a member
  // because RunCopy (for *) and Convert must take arguments from one shared position.
  void Run(const XCHAR* f, va_list args) {
    va_copy(args_, args);
    RunCopy(f);
    va_end(args_);
  }

 private:
  void RunCopy(const XCHAR* f) {
    while (*f) {
      if (*f != '%') {
        const XCHAR* start = f;
        while (*f && *f != '%') ++f;
        out_.append(start, static_cast<size_t>(f - start));
        continue;
      }
      // The start of the specification is kept so that one which cannot be converted is copied out
      // whole.
      const XCHAR* specStart = f++;
      if (*f == '%') {
        out_.push_back('%');
        ++f;
        continue;
      }
      Spec s;
      // Flags may come in any order and be repeated. A 0 counts as a flag only here, before the
      // width: %010d gives the zero flag and then width 10.
      for (;; ++f) {
        if (*f == '-')
          s.left = true;
        else if (*f == '+')
          s.plus = true;
        else if (*f == ' ')
          s.space = true;
        else if (*f == '#')
          s.alt = true;
        else if (*f == '0')
          s.zero = true;
        else
          break;
      }
      if (*f == '*') {
        s.width = va_arg(args_, int);
        // A negative * width means left alignment with the positive width. INT_MIN has no positive
        // counterpart, so it becomes INT_MAX.
        if (s.width < 0) {
          s.left = true;
          s.width = s.width == INT_MIN ? INT_MAX : -s.width;
        }
        ++f;
      } else {
        s.width = ReadNumber(f);
      }
      if (*f == '.') {
        ++f;
        if (*f == '*') {
          s.precision = va_arg(args_, int);
          // A negative * precision counts as if none had been given.
          if (s.precision < 0) s.precision = -1;
          ++f;
        } else {
          // With no digits after the point ReadNumber returns 0, so %.f means %.0f.
          s.precision = ReadNumber(f);
        }
      }
      ReadSize(f, s);
      const XCHAR conv = *f;
      // The format ended inside a specification: a trailing "%5" is output as "%5".
      if (conv == 0) {
        out_.append(specStart, static_cast<size_t>(f - specStart));
        break;
      }
      ++f;
      if (!Convert(conv, s)) out_.append(specStart, static_cast<size_t>(f - specStart));
    }
  }

  // Widths and precisions beyond what a string can hold are capped instead of overflowing.
  static int ReadNumber(const XCHAR*& f) {
    long long n = 0;
    while (*f >= '0' && *f <= '9') {
      // Digits stop being added once n reaches INT_MAX, but are still skipped. The largest n that
      // passes the test gives about 21 thousand million, which fits a long long.
      if (n < INT_MAX) n = n * 10 + (*f - '0');
      ++f;
    }
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
  }

  // Moves f past word only on a full match. The comparison stops at the first difference, so it
  // does not read beyond the format's terminator.
  static bool Match(const XCHAR*& f, const char* word) {
    size_t i = 0;
    for (; word[i]; ++i)
      if (f[i] != static_cast<XCHAR>(word[i])) return false;
    f += i;
    return true;
  }

  static void ReadSize(const XCHAR*& f, Spec& s) {
    if (Match(f, "I64") || Match(f, "ll"))
      s.size = Size::Long64;
    else if (Match(f, "I32"))
      s.size = Size::Long32;
    else if (Match(f, "hh"))
      s.size = Size::Char;
    else if (Match(f, "I") || Match(f, "z") || Match(f, "t") || Match(f, "j"))
      s.size = Size::Ptr;
    else if (Match(f, "h"))
      s.size = Size::Short;
    else if (Match(f, "l"))
      s.size = Size::Long32;
    else if (Match(f, "L"))
      s.size = Size::LongDouble;
    else if (Match(f, "w"))
      s.size = Size::Wide;
  }

  void Pad(size_t n, XCHAR ch) { out_.append(n, ch); }

  // Writes body with the sign/prefix in front, padded to the width.
  void Emit(const std::basic_string<XCHAR>& prefix, const std::basic_string<XCHAR>& body, const Spec& s,
            bool zeroPadAllowed) {
    const size_t len = prefix.size() + body.size();
    const size_t width = static_cast<size_t>(s.width);
    const size_t pad = width > len ? width - len : 0;
    if (s.left) {
      out_ += prefix;
      out_ += body;
      // Left alignment wins over the zero flag: zeros after the digits would change the number.
      Pad(pad, ' ');
    } else if (s.zero && zeroPadAllowed) {
      // The sign goes before the zeros: %+05d of 42 has prefix "+" and body "42", so two zeros go
      // between them and give "+0042".
      out_ += prefix;
      Pad(pad, '0');
      out_ += body;
    } else {
      Pad(pad, ' ');
      out_ += prefix;
      out_ += body;
    }
  }

  // Widens byte by byte; the cast through unsigned char keeps bytes above 127 from being
  // sign-extended.
  static std::basic_string<XCHAR> Ascii(const char* p) {
    std::basic_string<XCHAR> r;
    for (; *p; ++p) r.push_back(static_cast<XCHAR>(static_cast<unsigned char>(*p)));
    return r;
  }

  // Takes the magnitude and the sign apart, so that one digit loop serves signed and unsigned
  // values.
  void Integer(unsigned long long value, bool negative, unsigned base, bool upper, const Spec& s, bool isSigned,
               bool pointer) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::basic_string<XCHAR> body;
    // Digits come out lowest first and are inserted at the front. Zero yields no digits here; the
    // steps below decide what it prints.
    for (unsigned long long v = value; v != 0; v /= base)
      body.insert(body.begin(), static_cast<XCHAR>(digits[v % base]));
    if (pointer) {
      // Pointers are filled to two digits per byte, which is 16 digits where a pointer has 8
      // bytes.
      if (body.size() < sizeof(void*) * 2) body.insert(body.begin(), sizeof(void*) * 2 - body.size(), '0');
    } else if (s.precision >= 0) {
      // Precision is the least number of digits: %.5d of 42 inserts three zeros and gives 00042.
      if (body.size() < static_cast<size_t>(s.precision))
        body.insert(body.begin(), static_cast<size_t>(s.precision) - body.size(), '0');
    } else if (body.empty()) {
      body.push_back('0');
    }
    std::basic_string<XCHAR> prefix;
    if (isSigned) {
      if (negative)
        prefix.push_back('-');
      else if (s.plus)
        prefix.push_back('+');
      else if (s.space)
        prefix.push_back(' ');
    }
    // %#x of 255 gives 0xff, and zero gets no prefix. %#o of 8 gives 010, but %#.4o already starts
    // with a zero (0010) and gets no other.
    if (s.alt && value != 0) {
      if (base == 16)
        prefix += Ascii(upper ? "0X" : "0x");
      else if (base == 8 && (body.empty() || body[0] != '0'))
        body.insert(body.begin(), '0');
    }
    // A given precision turns off zero padding: %05.3d of 7 is "007" with two spaces in front.
    Emit(prefix, body, s, s.precision < 0);
  }

  // A character sequence of either width, converted to the output's width.
  template <typename CH>
  void Text(const CH* p, const Spec& s) {
    std::basic_string<XCHAR> body;
    if (p == nullptr) {
      body = Ascii("(null)");
      if (s.precision >= 0 && body.size() > static_cast<size_t>(s.precision))
        body.resize(static_cast<size_t>(s.precision));
    } else {
      // The limit is tested before p[n] is read, so text with a precision need not be terminated.
      // It counts characters of the source, before conversion; the width in Emit counts converted
      // ones.
      int n = 0;
      while ((s.precision < 0 || n < s.precision) && p[n]) ++n;
      if constexpr (std::is_same_v<CH, XCHAR>) {
        body.assign(p, static_cast<size_t>(n));
      } else {
        const CStringT<XCHAR> converted(p, n);
        body.assign(converted.GetString(), static_cast<size_t>(converted.GetLength()));
      }
    }
    Emit({}, body, s, true);
  }

  // Rebuilds a narrow specification for snprintf from the parsed flags, with width and precision
  // passed as arguments. At most it takes 11 characters: the percent sign, five flags, "*.*", the
  // conversion and the terminator.
  void Floating(XCHAR conv, const Spec& s, double value) {
    char spec[32];
    char* q = spec;
    *q++ = '%';
    if (s.left) *q++ = '-';
    if (s.plus) *q++ = '+';
    if (s.space) *q++ = ' ';
    if (s.alt) *q++ = '#';
    if (s.zero) *q++ = '0';
    *q++ = '*';
    *q++ = '.';
    *q++ = '*';
    *q++ = static_cast<char>(conv);
    *q = 0;
    // The specification always contains a precision, so the C default of 6 is filled in when none
    // was given.
    const int precision = s.precision < 0 ? 6 : s.precision;
    // The first call only measures; the second writes into a buffer with room for the terminator.
    // If measuring fails, nothing is appended.
    const int n = snprintf(nullptr, 0, spec, s.width, precision, value);
    if (n <= 0) return;
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    snprintf(buf.data(), buf.size(), spec, s.width, precision, value);
    buf.resize(static_cast<size_t>(n));
    out_ += Ascii(buf.c_str());
  }

  // Whether the conversion takes the other width's text (%S in a narrow format, %s in a wide one
  // unless h/l says otherwise).
  static bool OtherWidth(XCHAR conv, const Spec& s) {
    // The size prefix is looked at before the letter's case. %ls and %ws take wide text and %hs
    // narrow text whatever the output; with no such prefix, %s takes the output's own width and %S
    // the other.
    const bool upper = conv == 'S' || conv == 'C';
    const bool narrowOut = std::is_same_v<XCHAR, char>;
    if (s.size == Size::Long32 || s.size == Size::Wide) return narrowOut;
    if (s.size == Size::Short) return !narrowOut;
    return upper;
  }

  // Takes the argument that the conversion calls for and outputs it. Returning false makes RunCopy
  // copy the specification as text.
  bool Convert(XCHAR conv, const Spec& s) {
    switch (conv) {
      case 'd':
      case 'i': {
        long long v;
        if (s.size == Size::Long64 || s.size == Size::Ptr)
          v = va_arg(args_, long long);
        else
          v = va_arg(args_, int);
        // Small types arrive promoted to int and are cut back here: %hd of 65537 prints 1, and
        // %hhd of 255 prints -1.
        if (s.size == Size::Short) v = static_cast<short>(v);
        if (s.size == Size::Char) v = static_cast<signed char>(v);
        // Negation is done in unsigned arithmetic, because the lowest long long has no positive
        // counterpart and negating it as signed would overflow.
        const unsigned long long mag =
            v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        Integer(mag, v < 0, 10, false, s, true, false);
        return true;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        unsigned long long v;
        if (s.size == Size::Long64 || s.size == Size::Ptr)
          v = va_arg(args_, unsigned long long);
        else
          v = va_arg(args_, unsigned int);
        if (s.size == Size::Short) v = static_cast<unsigned short>(v);
        if (s.size == Size::Char) v = static_cast<unsigned char>(v);
        Integer(v, false, conv == 'u' ? 10 : conv == 'o' ? 8 : 16, conv == 'X', s, false, false);
        return true;
      }
      case 'p': {
        const void* p = va_arg(args_, void*);
        // Precision and # are dropped so that a pointer keeps its fixed number of digits and has
        // no 0x.
        Spec ps = s;
        ps.precision = -1;
        ps.alt = false;
        Integer(reinterpret_cast<uintptr_t>(p), false, 16, true, ps, false, true);
        return true;
      }
      case 'c':
      case 'C': {
        const int v = va_arg(args_, int);
        if (OtherWidth(conv, s)) {
          if constexpr (std::is_same_v<XCHAR, char>) {
            const char16_t ch[2] = {static_cast<char16_t>(v), 0};
            Spec cs = s;
            // A precision does not apply to a single character; left in place, %.0c would make
            // Text drop it.
            cs.precision = -1;
            Text(ch, cs);
          } else {
            const char ch[2] = {static_cast<char>(v), 0};
            Spec cs = s;
            cs.precision = -1;
            Text(ch, cs);
          }
        } else {
          // Built by count and not by terminator, so a zero character is output too.
          const std::basic_string<XCHAR> body(1, static_cast<XCHAR>(v));
          Emit({}, body, s, true);
        }
        return true;
      }
      case 's':
      case 'S': {
        if (OtherWidth(conv, s)) {
          if constexpr (std::is_same_v<XCHAR, char>)
            Text(va_arg(args_, const char16_t*), s);
          else
            Text(va_arg(args_, const char*), s);
        } else {
          Text(va_arg(args_, const XCHAR*), s);
        }
        return true;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A': Floating(conv, s, va_arg(args_, double)); return true;
      default:
        // Unknown conversions (and %n, which writes through an argument) are copied as text.
        return false;
    }
  }

  std::basic_string<XCHAR>& out_;
  va_list args_;
};

}  // namespace

// The text is built apart from out and appended at the end, so out's own characters may be among
// the arguments.
template <typename XCHAR>
void afx_format_append(CStringT<XCHAR>& out, const XCHAR* format, va_list args) {
  std::basic_string<XCHAR> text;
  Formatter<XCHAR>(text).Run(format, args);
  // Append takes an int length, so a longer result must be refused before the cast.
  if (text.size() > static_cast<size_t>(INT_MAX)) AfxThrowMemoryException();
  out.Append(text.data(), static_cast<int>(text.size()));
}

// The template is defined in this source, so both character types are instantiated here for the
// other sources to link to.
template void afx_format_append<char>(CStringT<char>&, const char*, va_list);
template void afx_format_append<char16_t>(CStringT<char16_t>&, const char16_t*, va_list);
