/*
 * Pins down the behaviour of CString and CStringW: conversion through code page 1252, aliasing,
 * comparison, slicing, searching, editing, tokenizing, direct buffer access and printf-style
 * formatting. Much of it is table-driven, with inputs next to the exact text and number expected.
 * Narrow makes wide text comparable, and Throws turns an exception into a bool so that bad
 * arguments can be checked inline.
 */
#include <afx.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Units from 0x80 up become '?', so a comparison through this helper is exact for ASCII text
// alone.
std::string Narrow(const CStringW& w) {
  std::string r;
  for (int i = 0; i < w.GetLength(); ++i) r += static_cast<char>(w[i] < 0x80 ? w[i] : '?');
  return r;
}

// Runs f and reports whether it threw the library's invalid-argument exception.
template <typename F>
bool Throws(F f, CRuntimeClass* kind) {
  try {
    f();
  } catch (CException* e) {
    // The kind is read before Delete(), which may free the exception. False covers both no
    // exception and one of another kind; something that is not a CException* passes through to the
    // test.
    const bool same = e->IsKindOf(kind);
    e->Delete();
    return same;
  }
  return false;
}

template <typename F>
bool ThrowsInvalidArg(F f) {
  return Throws(f, RUNTIME_CLASS(CInvalidArgException));
}

}  // namespace

TEST(CString, ConstructionAndConversionThroughCodePage1252) {
  CString a("abc");
  EXPECT_EQ(a.GetLength(), 3);
  EXPECT_STREQ(a, "abc");
  EXPECT_STREQ(CString("abcdef", 2), "ab");
  EXPECT_STREQ(CString('x', 3), "xxx");
  EXPECT_TRUE(CString().IsEmpty());
  EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());

  // Euro sign and e-acute: 0x80 and 0xE9 in 1252, U+20AC and U+00E9 in UTF-16.
  CStringW w("\x80\xE9z");
  ASSERT_EQ(w.GetLength(), 3);
  EXPECT_EQ(w[0], 0x20AC);
  EXPECT_EQ(w[1], 0x00E9);
  CString back(w);
  EXPECT_STREQ(back, "\x80\xE9z");
  CString fromLiteral(u"\u20ACx");
  EXPECT_STREQ(fromLiteral, "\x80x");
  CStringW assigned;
  assigned = "hi";
  assigned += "!";
  EXPECT_EQ(Narrow(assigned), "hi!");
}

TEST(CString, CopiesAreIndependent) {
  CString a("one");
  CString b = a;
  // Writing through b must not reach a, even if the copy shared its storage until now.
  b.SetAt(0, 'O');
  b += " two";
  EXPECT_STREQ(a, "one");
  EXPECT_STREQ(b, "One two");
  CString& alias = a;
  a = alias;  // self-assignment keeps the text
  EXPECT_STREQ(a, "one");
  a += a;  // appending itself reads the old text
  EXPECT_STREQ(a, "oneone");
  // The source pointer lies inside the destination, so "oneone" has to be read from index 3 before
  // its buffer is overwritten or released.
  a = a.GetString() + 3;  // assigning from its own tail
  EXPECT_STREQ(a, "one");
}

TEST(CString, ConcatenationAndComparison) {
  CString a("ab");
  EXPECT_STREQ(a + "cd", "abcd");
  EXPECT_STREQ("x" + a, "xab");
  EXPECT_STREQ(a + 'c', "abc");
  EXPECT_STREQ('c' + a, "cab");
  EXPECT_TRUE(a == "ab");
  EXPECT_TRUE("ab" == a);
  EXPECT_TRUE(a != CString("aB"));
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_TRUE(CString("ab") < CString("abc"));
  // Bytes above 0x7F compare as unsigned, after every ASCII byte.
  EXPECT_LT(CString("z").Compare("\xE9"), 0);
  // For "a_" and "aA", 0x5F is above 0x41 and gives 1, but with 'A' folded to 0x61 the order turns
  // and gives -1.
  struct Case {
    const char *a, *b;
    int cmp, nocase;
  } cases[] = {
      {"abc", "abc", 0, 0},   {"abc", "ABC", 1, 0},
      {"ABC", "abd", -1, -1}, {"a_", "aA", 1, -1},  // '_' lies above 'A' but below 'a': folding goes to lower case
      {"", "a", -1, -1},      {"\xC9", "\xE9", -1, -1},  // only A-Z fold, as in the C locale
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CString(c.a).Compare(c.b), c.cmp) << c.a << " vs " << c.b;
    EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.nocase) << c.a << " vs " << c.b;
  }
}

TEST(CString, MidLeftRightClampLikeTheLibrary) {
  const CString s("abcdef");
  // A negative first moves to 0 without shortening the count, so (-5, 2) gives "ab". A count past
  // the end is cut: (2, 10) leaves 6 - 2 = 4 characters.
  struct Case {
    int first, count;
    const char* want;
  } mids[] = {{0, 3, "abc"}, {2, 10, "cdef"}, {-5, 2, "ab"}, {4, -1, ""}, {6, 1, ""}, {9, 2, ""}, {0, 6, "abcdef"}};
  for (const Case& c : mids) EXPECT_STREQ(s.Mid(c.first, c.count), c.want) << c.first << "," << c.count;
  EXPECT_STREQ(s.Mid(3), "def");
  EXPECT_STREQ(s.Mid(-3), "abcdef");
  EXPECT_STREQ(s.Mid(10), "");
  EXPECT_STREQ(s.Left(2), "ab");
  EXPECT_STREQ(s.Left(-1), "");
  EXPECT_STREQ(s.Left(99), "abcdef");
  EXPECT_STREQ(s.Right(2), "ef");
  EXPECT_STREQ(s.Right(-1), "");
  EXPECT_STREQ(s.Right(99), "abcdef");
  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)s.Mid(5, 0x7FFFFFFF); })) << "first + count overflows";
}

TEST(CString, IndexingOutOfRangeThrowsInvalidArg) {
  CString s("ab");
  EXPECT_EQ(s.GetAt(2), 0) << "the terminating zero can be read";
  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)s.GetAt(3); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)s[-1]; }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { s.SetAt(2, 'x'); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { (void)s.GetBuffer(-1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { s.Format(static_cast<const char*>(nullptr)); }));
  EXPECT_FALSE(ThrowsInvalidArg([&] { s.SetAt(1, 'x'); }));
  EXPECT_STREQ(s, "ax");
  // Sizes no string can have are the library's memory exception, and the string stays usable.
  EXPECT_TRUE(Throws([&] { s.GetBuffer(0x7FFFFFFF); }, RUNTIME_CLASS(CMemoryException)));
  EXPECT_TRUE(Throws([&] { CStringW w(u'x', 0x7FFFFFF0); }, RUNTIME_CLASS(CMemoryException)));
  EXPECT_STREQ(s, "ax");
}

TEST(CString, Searching) {
  const CString s("a,b;c,d");
  EXPECT_EQ(s.Find(','), 1);
  EXPECT_EQ(s.Find(',', 2), 5);
  EXPECT_EQ(s.Find(',', 99), -1);
  // A negative start finds nothing here, whereas Mid clamps it to 0.
  EXPECT_EQ(s.Find(',', -1), -1);
  EXPECT_EQ(s.Find("c,"), 4);
  EXPECT_EQ(s.Find("c,", 5), -1);
  EXPECT_EQ(s.Find(""), 0);
  EXPECT_EQ(s.Find("", 7), 7);
  EXPECT_EQ(s.Find("", 8), -1);
  EXPECT_EQ(s.ReverseFind(','), 5);
  EXPECT_EQ(s.ReverseFind('x'), -1);
  EXPECT_EQ(s.FindOneOf(";d"), 3);
  EXPECT_EQ(s.FindOneOf("xyz"), -1);
  EXPECT_STREQ(s.SpanIncluding("a,"), "a,");
  EXPECT_STREQ(s.SpanExcluding(";"), "a,b");
}

TEST(CString, Editing) {
  // Replace does not search its own output: "aaa" with "a" to "aa" ends after 3 replacements at 6
  // characters. Insert clamps its index to the ends, and Delete treats -2 as 0 and takes one
  // character by default.
  struct Case {
    const char* start;
    int (*edit)(CString&);
    const char* want;
    // Replace and Remove return how many places changed, Insert and Delete the new length;
    // replacing '.' by itself counts as 0.
    int result;
  } cases[] = {
      {"a.b.c", [](CString& s) { return s.Replace('.', '/'); }, "a/b/c", 2},
      {"a.b", [](CString& s) { return s.Replace('.', '.'); }, "a.b", 0},
      {"xaaxaax", [](CString& s) { return s.Replace("aa", "b"); }, "xbxbx", 2},
      {"aaa", [](CString& s) { return s.Replace("a", "aa"); }, "aaaaaa", 3},
      {"abc", [](CString& s) { return s.Replace("", "x"); }, "abc", 0},
      {"abc", [](CString& s) { return s.Replace("b", nullptr); }, "ac", 1},
      {"banana", [](CString& s) { return s.Remove('a'); }, "bnn", 3},
      {"ac", [](CString& s) { return s.Insert(1, 'b'); }, "abc", 3},
      {"ac", [](CString& s) { return s.Insert(-4, "xy"); }, "xyac", 4},
      {"ac", [](CString& s) { return s.Insert(9, "z"); }, "acz", 3},
      {"abcdef", [](CString& s) { return s.Delete(1, 2); }, "adef", 4},
      {"abcdef", [](CString& s) { return s.Delete(4, 10); }, "abcd", 4},
      {"abcdef", [](CString& s) { return s.Delete(-2); }, "bcdef", 5},
      {"abcdef", [](CString& s) { return s.Delete(9, 1); }, "abcdef", 6},
      {"MiXed\xC9", [](CString& s) { return s.MakeLower().GetLength(); }, "mixed\xC9", 6},
      {"MiXed\xE9", [](CString& s) { return s.MakeUpper().GetLength(); }, "MIXED\xE9", 6},
      {"abc", [](CString& s) { return s.MakeReverse().GetLength(); }, "cba", 3},
      {" \t a b \r\n", [](CString& s) { return s.Trim().GetLength(); }, "a b", 3},
      {"  a  ", [](CString& s) { return s.TrimLeft().GetLength(); }, "a  ", 3},
      {"  a  ", [](CString& s) { return s.TrimRight().GetLength(); }, "  a", 3},
      {"xxaxx", [](CString& s) { return s.Trim('x').GetLength(); }, "a", 1},
      {"xyaxy", [](CString& s) { return s.TrimRight("xy").GetLength(); }, "xya", 3},
      {"   ", [](CString& s) { return s.Trim().GetLength(); }, "", 0},
  };
  for (const Case& c : cases) {
    CString s(c.start);
    const int r = c.edit(s);
    EXPECT_STREQ(s, c.want) << c.start;
    EXPECT_EQ(r, c.result) << c.start;
  }
}

TEST(CString, TokenizeWalksFieldsAndEndsWithMinusOne) {
  const CString s(";;a;bc;;d;");
  std::string seen;
  int pos = 0;
  // Tokenize moves pos past the token it returns. The loop must test pos, because -1 and not the
  // returned text marks the end; runs of ';' yield no empty tokens.
  for (CString t = s.Tokenize(";", pos); pos != -1; t = s.Tokenize(";", pos)) seen += "[" + std::string(t) + "]";
  EXPECT_EQ(seen, "[a][bc][d]");
  pos = 2;
  EXPECT_STREQ(s.Tokenize("", pos), "a;bc;;d;") << "no delimiters: the rest is one token";
  // pos has not moved, so a loop like the one above would not end with an empty delimiter list.
  EXPECT_EQ(pos, 2);
  pos = 0;
  EXPECT_STREQ(CString(";;").Tokenize(";", pos), "");
  EXPECT_EQ(pos, -1);
  EXPECT_TRUE(ThrowsInvalidArg([&] {
    // This is the value left after the last token, so calling once more without testing pos
    // throws.
    int bad = -1;
    (void)s.Tokenize(";", bad);
  }));
}

TEST(CString, BufferAccess) {
  CString s("ab");
  char* p = s.GetBuffer(10);
  strcpy(p, "hello");
  // strcpy writes behind the string's back; ReleaseBuffer() finds the new length by looking for
  // the zero.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 5);
  EXPECT_STREQ(s, "hello");
  // The length becomes 3 at once ("hel"), so the write below needs no ReleaseBuffer().
  p = s.GetBufferSetLength(3);
  p[2] = 'y';
  EXPECT_STREQ(s, "hey");
  p = s.GetBuffer();
  p[1] = 'a';
  // An explicit length of 2 cuts "hay" to "ha".
  s.ReleaseBuffer(2);
  EXPECT_STREQ(s, "ha");

  // A buffer filled without a terminating zero never reads past its allocation.
  CString t;
  p = t.GetBuffer(4);
  memset(p, 'z', static_cast<size_t>(t.GetAllocLength()));
  t.ReleaseBuffer();
  EXPECT_EQ(t.GetLength(), t.GetAllocLength());

  CString e;
  e.GetBuffer()[0] = 0;  // an empty string's buffer is writable too
  e.ReleaseBuffer();
  EXPECT_TRUE(e.IsEmpty());
  EXPECT_TRUE(ThrowsInvalidArg([&] { s.ReleaseBuffer(s.GetAllocLength() + 1); }));
}

TEST(CString, FormatNarrow) {
  // Each got is built by a lambda called on the spot, so a table row holds finished text.
  struct Case {
    CString got;
    const char* want;
  } cases[] = {
      {[] {
         CString s;
         s.Format("%d|%5d|%-5d|%05d|%+d|% d", 42, 42, 42, -42, 7, 7);
         return s;
       }(),
       "42|   42|42   |-0042|+7| 7"},
      {[] {
         CString s;
         s.Format("%u %x %X %#x %o %#o", 4294967295u, 255, 255, 255, 8, 8);
         return s;
       }(),
       "4294967295 ff FF 0xff 10 010"},
      {[] {
         CString s;
         // LONG and DWORD are 32 bits wide, so all bits set print as -1 signed and 4294967295
         // unsigned.
         s.Format("%ld %lu %lx", static_cast<LONG>(-1), static_cast<DWORD>(0xFFFFFFFF), 0x7FFFFFFFL);
         return s;
       }(),
       "-1 4294967295 7fffffff"},
      {[] {
         CString s;
         s.Format("%I64d %lld %I64u", -5000000000LL, 5000000000LL, 18446744073709551615ULL);
         return s;
       }(),
       "-5000000000 5000000000 18446744073709551615"},
      {[] {
         CString s;
         // Precision is a minimum number of digits: 7 becomes 007, while 0 with precision 0 prints
         // nothing, hence the two bars side by side.
         s.Format("%.3d|%.0d|%8.3d", 7, 0, -7);
         return s;
       }(),
       "007||    -007"},
      {[] {
         CString s;
         s.Format("[%s][%6s][%-6s][%.2s][%s]", "ab", "ab", "ab", "abcdef", static_cast<const char*>(nullptr));
         return s;
       }(),
       "[ab][    ab][ab    ][ab][(null)]"},
      {[] {
         CString s;
         // In a narrow format %S takes wide text. Each * takes its width from the arguments before
         // the value: 4, 1 and 3, 2.
         s.Format("%S|%c%c|%%|%*d|%-*d|", u"w\u00E9", 'x', 0xE9, 4, 1, 3, 2);
         return s;
       }(),
       "w\xE9|x\xE9|%|   1|2  |"},
      {[] {
         CString s;
         // -2.25 is exact in binary, so the tie goes to the even digit, -2.2.
         s.Format("%.2f %g %e %5.1f", 3.14159, 0.5, 1250.0, -2.25);
         return s;
       }(),
       "3.14 0.5 1.250000e+03  -2.2"},
      {[] {
         CString s;
         s.Format("%p", reinterpret_cast<void*>(0x12AB));
         return s;
       }(),
       "00000000000012AB"},
      {[] {
         CString s;
         // The arguments are cut to the named size: 70000 - 65536 = 4464 and 300 - 256 = 44.
         s.Format("%hd %hu %hhd", 70000, 70000, 300);
         return s;
       }(),
       "4464 4464 44"},
      {[] {
         CString s;
         // An unknown conversion and a lone % at the end come out as plain text.
         s.Format("%q%");
         return s;
       }(),
       "%q%"},
      {[] {
         CString s;
         CString name("Color");
         s.Format("%s:%d", static_cast<LPCTSTR>(name), 3);
         return s;
       }(),
       "Color:3"},
      {[] {
         CString s("ab");
         s.AppendFormat("-%d-%s", 5, "x");
         return s;
       }(),
       "ab-5-x"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
  CString big;
  big.Format("%3000d", 1);
  EXPECT_EQ(big.GetLength(), 3000);
  // The argument may be the string's own text.
  CString self("abc");
  // The old text must stay readable until the result is complete, since %s points into it.
  self.Format("<%s>", static_cast<LPCTSTR>(self));
  EXPECT_STREQ(self, "<abc>");
  self.AppendFormat("%s", static_cast<LPCTSTR>(self));
  EXPECT_STREQ(self, "<abc><abc>");
}

TEST(CString, FormatWide) {
  CStringW w;
  // Here %s takes wide and %S narrow text, the reverse of a narrow format.
  w.Format(u"%s|%S|%d|%c|%5s|%x", u"\u20AC\u4E2D", "\x80z", -3, u'\u00E9', u"ab", 0xABu);
  const char16_t want[] = u"\u20AC\u4E2D|\u20ACz|-3|\u00E9|   ab|ab";
  EXPECT_EQ(std::u16string(w.GetString()), std::u16string(want));
  w.Format(u"%ls %hs %.1f", u"wide", "narrow", 2.5);
  EXPECT_EQ(std::u16string(w.GetString()), std::u16string(u"wide narrow 2.5"));
}
