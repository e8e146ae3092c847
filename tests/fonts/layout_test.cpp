// DrawText's line layout without a device context: prefixes, breaks, wrapping, tabs, ellipses.
#include <gtest/gtest.h>

#include <vector>

#include "fonts_fixture.h"

using namespace plat::font;

namespace {

// Fixture for the layout tests: run() passes a text, a width limit and the format flags to
// layout_text with one dialog font, and w() measures with the same font. Expected widths and
// limits can thus be written as texts instead of pixel counts.
class Layout : public ::testing::Test {
 protected:
  const TextFont& tf = realize(make_logfont(-11, u"MS Shell Dlg"), 96);
  int w(const std::u16string& s) const { return width_of(tf, s); }
  DtLayout run(const std::u16string& s, int width, UINT format) const {
    return layout_text(tf, 0, s.data(), static_cast<int>(s.size()), width, format);
  }
  static std::vector<std::u16string> texts(const DtLayout& lay) {
    std::vector<std::u16string> out;
    for (const DtLine& l : lay.lines) out.push_back(l.text);
    return out;
  }
};

// Brackets keep empty lines visible: "a", "" and "b" become [a][][b].
std::string show(const std::vector<std::u16string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "[" + to_narrow(l) + "]";
  return out;
}

}  // namespace

TEST_F(Layout, PrefixesAreRemovedAndMarked) {
  struct Case {
    const char16_t* in;
    UINT format;
    const char16_t* text;
    // Indices into the output text, after the ampersands are gone: in "Save &As" the A is at 5. In
    // "&&&x" the first pair gives a literal ampersand at 0, so the mark of x is 1.
    std::vector<int> marks;
  } cases[] = {
      {u"&File", 0, u"File", {0}},
      {u"Save &As", 0, u"Save As", {5}},
      {u"a&&b", 0, u"a&b", {}},
      {u"x&", 0, u"x", {}},
      {u"&&&x", 0, u"&x", {1}},
      {u"&a&b", 0, u"ab", {0, 1}},
      {u"&File", DT_NOPREFIX, u"&File", {}},
      {u"a&&b", DT_NOPREFIX, u"a&&b", {}},
  };
  for (const Case& c : cases) {
    DtLayout lay = run(c.in, 1000, DT_SINGLELINE | c.format);
    ASSERT_EQ(lay.lines.size(), 1u);
    EXPECT_EQ(to_narrow(lay.lines[0].text), to_narrow(c.text)) << to_narrow(c.in);
    EXPECT_EQ(lay.lines[0].prefixes, c.marks) << to_narrow(c.in);
    EXPECT_EQ(lay.lines[0].width, w(c.text)) << to_narrow(c.in);
  }
}

TEST_F(Layout, LineBreaksAndSingleLine) {
  struct Case {
    const char16_t* in;
    UINT format;
    // "\r\n" is one break, and a lone "\r" or "\n" is one each. A trailing break opens an empty
    // last line, and empty text is still one line; DT_SINGLELINE keeps the break characters in the
    // text.
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"one\r\ntwo\nthree\rfour", 0, {u"one", u"two", u"three", u"four"}},
      {u"a\n\nb", 0, {u"a", u"", u"b"}},
      {u"a\n", 0, {u"a", u""}},
      {u"", 0, {u""}},
      {u"a\r\nb", DT_SINGLELINE, {u"a\r\nb"}},
  };
  for (const Case& c : cases) EXPECT_EQ(show(texts(run(c.in, 1000, c.format))), show(c.lines)) << to_narrow(c.in);
}

TEST_F(Layout, WordBreakWrapsAtSpacesAndKeepsLongWordsWhole) {
  struct Case {
    const char16_t* in;
    int width;
    UINT format;
    // A text as wide as the limit still fits; one pixel less moves "beta" down. Spaces at a break
    // are dropped while leading ones stay. A word wider than the limit stays whole unless
    // DT_EDITCONTROL cuts it, and even at width 1 each line then takes one character, so the
    // layout moves on.
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"alpha beta gamma", w(u"alpha beta"), DT_WORDBREAK, {u"alpha beta", u"gamma"}},
      {u"alpha beta gamma", w(u"alpha beta") - 1, DT_WORDBREAK, {u"alpha", u"beta", u"gamma"}},
      {u"alpha    beta", w(u"alpha"), DT_WORDBREAK, {u"alpha", u"beta"}},
      {u"  lead", w(u"  lead"), DT_WORDBREAK, {u"  lead"}},
      {u"one two\nthree", w(u"three"), DT_WORDBREAK, {u"one", u"two", u"three"}},
      {u"abcdabcdab x", w(u"abcd"), DT_WORDBREAK, {u"abcdabcdab", u"x"}},
      {u"abcdabcdab", w(u"abcd"), DT_WORDBREAK | DT_EDITCONTROL, {u"abcd", u"abcd", u"ab"}},
      {u"abc", 1, DT_WORDBREAK | DT_EDITCONTROL, {u"a", u"b", u"c"}},
      {u"abc", 1, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS, {u"..."}},
      {u"alpha beta", w(u"alpha"), DT_WORDBREAK | DT_SINGLELINE, {u"alpha beta"}},
      {u"alpha beta", w(u"alpha"), 0, {u"alpha beta"}},
  };
  for (const Case& c : cases) {
    DtLayout lay = run(c.in, c.width, c.format);
    EXPECT_EQ(show(texts(lay)), show(c.lines)) << to_narrow(c.in) << " in " << c.width;
    for (const DtLine& l : lay.lines) EXPECT_EQ(l.width, w(l.text)) << "trailing spaces are not counted";
  }
}

TEST_F(Layout, EndEllipsisKeepsTheLongestFittingStart) {
  const std::u16string text = u"Enhanced Syntax Coloring";
  // At the last limit, 2 pixels, not even the three dots fit, and "..." must come out alone.
  for (int limit : {w(u"Enhanced Syn"), w(u"E..."), w(text) - 1, 40, 2}) {
    DtLayout lay = run(text, limit, DT_SINGLELINE | DT_END_ELLIPSIS);
    ASSERT_EQ(lay.lines.size(), 1u);
    const std::u16string& got = lay.lines[0].text;
    // Must stop the test here: with fewer than 3 characters, size() - 3 would wrap around and
    // substr would throw.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.substr(got.size() - 3), u"...") << limit;
    std::u16string kept = got.substr(0, got.size() - 3);
    EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << to_narrow(got);
    // Only a bare "..." may be wider than the limit.
    if (!kept.empty() || limit >= w(u"...")) { EXPECT_LE(lay.lines[0].width, limit) << to_narrow(got); }
    EXPECT_GT(w(text.substr(0, kept.size() + 1) + u"..."), limit) << "one more character would not fit";
    EXPECT_TRUE(lay.ellipsized);
  }
  DtLayout fits = run(text, w(text), DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(to_narrow(fits.lines[0].text), to_narrow(text));
  EXPECT_FALSE(fits.ellipsized);
  DtLayout measuring = run(text, 10, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_EQ(to_narrow(measuring.lines[0].text), to_narrow(text)) << "DT_CALCRECT measures the whole text";
}

TEST_F(Layout, EllipsisKeepsOrDropsPrefixMarks) {
  DtLayout kept = run(u"&Enhanced Syntax", w(u"Enha..."), DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(to_narrow(kept.lines[0].text), "Enha...");
  EXPECT_EQ(kept.lines[0].prefixes, std::vector<int>{0});
  // The mark would be at 9, past the four kept letters; left in place it would point outside the 7
  // characters of the result.
  DtLayout dropped = run(u"Enhanced &Syntax", w(u"Enha..."), DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_TRUE(dropped.lines[0].prefixes.empty());
}

TEST_F(Layout, PathEllipsisKeepsTheLastComponent) {
  const std::u16string path = u"C:\\Program Files\\Ardentix\\options.dll";
  struct Case {
    std::u16string fit;  // the expected result, whose width is the limit
  } cases[] = {
      {u"C:\\Pro...\\options.dll"},
      {u"C:\\Program Files\\Arde...\\options.dll"},
      {u"C...\\options.dll"},
  };
  for (const Case& c : cases) {
    // The last component keeps its leading backslash, and the dots replace the end of what comes
    // before it.
    DtLayout lay = run(path, w(c.fit), DT_SINGLELINE | DT_PATH_ELLIPSIS);
    EXPECT_EQ(to_narrow(lay.lines[0].text), to_narrow(c.fit));
  }
  // Without a folder, or when even the last component does not fit: an end ellipsis.
  DtLayout plain = run(u"options.dll", w(u"opt..."), DT_SINGLELINE | DT_PATH_ELLIPSIS);
  EXPECT_EQ(to_narrow(plain.lines[0].text), "opt...");
  DtLayout tight = run(path, w(u"C:\\Pro..."), DT_SINGLELINE | DT_PATH_ELLIPSIS);
  EXPECT_EQ(to_narrow(tight.lines[0].text), "C:\\Pro...");
}

TEST_F(Layout, TabsExpandToStopsOfAverageWidths) {
  const int ave = tf.real->metrics().ave_char_width;
  struct Case {
    const char16_t* in;
    UINT format;
    // A tab moves to the next multiple of the stop distance, so "a" adds nothing and a second tab
    // reaches 16 averages. 4 << 8 sets a stop every 4 averages; without DT_EXPANDTABS the tab is
    // measured like any other character.
    int width;
  } cases[] = {
      {u"a\tb", DT_EXPANDTABS, 8 * ave + w(u"b")},
      {u"\tb", DT_EXPANDTABS, 8 * ave + w(u"b")},
      {u"a\t\tb", DT_EXPANDTABS, 16 * ave + w(u"b")},
      {u"a\tb", DT_EXPANDTABS | DT_TABSTOP | (4 << 8), 4 * ave + w(u"b")},
      {u"a\tb", 0, w(u"a\tb")},
  };
  for (const Case& c : cases) {
    DtLayout lay = run(c.in, 1000, DT_SINGLELINE | c.format);
    EXPECT_EQ(lay.lines[0].width, c.width) << to_narrow(c.in) << " " << c.format;
  }
}

TEST_F(Layout, LineHeightWithExternalLeading) {
  const TextFont& big = realize(make_logfont(-16, u"Arial"), 96);
  const Metrics& m = big.real->metrics();
  // With a leading of 0 both expectations below would be the same and the flag would go untested.
  ASSERT_GT(m.external_leading, 0);
  EXPECT_EQ(layout_text(big, 0, u"x", 1, 100, 0).line_height, m.height);
  EXPECT_EQ(layout_text(big, 0, u"x", 1, 100, DT_EXTERNALLEADING).line_height, m.height + m.external_leading);
}

// Generated texts with every combination of the layout flags: the invariants that keep
// drawing in bounds and widths honest.
TEST_F(Layout, GeneratedTextsKeepTheInvariants) {
  // Eleven characters, with '&' listed twice, which makes prefixes more frequent. next(12) can
  // also pick index 11, the array's terminating zero, so embedded NULs occur too; run() passes the
  // length, so they do not end the text.
  const char16_t alphabet[] = u"abW &&\t\r\n\\.";
  const UINT flag_bits[] = {DT_SINGLELINE,   DT_WORDBREAK,     DT_EXPANDTABS,  DT_NOPREFIX,
                            DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_EDITCONTROL, DT_CALCRECT};
  // Fixed, so every run makes the same texts and a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short cycles, so the lowest 8 are dropped
    // before the remainder is taken.
    return (seed >> 8) % range;
  };
  for (int iter = 0; iter < 3000; ++iter) {
    std::u16string text;
    for (uint32_t k = 0, n = next(40); k < n; ++k) text.push_back(alphabet[next(12)]);
    UINT format = 0;
    for (UINT bit : flag_bits)
      if (next(3) == 0) format |= bit;
    // From -5 to 114, so zero and negative widths are covered as well.
    const int limit = static_cast<int>(next(120)) - 5;
    DtLayout lay = run(text, limit, format);
    SCOPED_TRACE("text [" + to_narrow(text) + "] format " + std::to_string(format) + " width " + std::to_string(limit));
    ASSERT_FALSE(lay.lines.empty());
    Spacing sp;
    // Lines may contain expanded tabs, so they have to be measured with the stops the layout
    // itself used.
    sp.tab_width = lay.tab_width;
    for (const DtLine& line : lay.lines) {
      for (int m : line.prefixes) ASSERT_LT(static_cast<size_t>(m), line.text.size());
      EXPECT_EQ(line.width, run_width(*tf.real, line.text.data(), static_cast<int>(line.text.size()), sp));
      const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) && !(format & DT_CALCRECT);
      if (ellipsis) { EXPECT_TRUE(line.width <= limit || line.text == u"...") << to_narrow(line.text); }
      // Only then is an over-long word cut: DT_SINGLELINE turns wrapping off, and an ellipsis
      // shortens the line instead.
      const bool cuts = (format & DT_WORDBREAK) && (format & DT_EDITCONTROL) && !(format & DT_SINGLELINE) &&
                        !(format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS));
      if (cuts && line.text.size() > 1 && line.text.find_first_of(u" \t") == std::u16string::npos) {
        // Negative limits count as 0, and the slack of one widest character leaves room for a line
        // that holds more than the limit allows.
        EXPECT_LE(line.width, std::max(limit, 0) + tf.real->metrics().max_char_width) << to_narrow(line.text);
      }
    }
  }
}

// DrawText lays out every call into one layout of its thread: what an earlier text left there
// never shows in the next one.
TEST_F(Layout, LayingOutAgainIntoOneLayoutMatchesAFreshOne) {
  const char16_t alphabet[] = u"abW &&\t\r\n\\.";
  // With DT_EXTERNALLEADING in the set, line_height changes between calls, so a stale value would
  // be seen.
  const UINT flag_bits[] = {DT_SINGLELINE,   DT_WORDBREAK,     DT_EXPANDTABS,      DT_NOPREFIX,
                            DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_EXTERNALLEADING, DT_CALCRECT};
  uint32_t seed = 777;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  // Lives outside the loop, so each call starts from the lines, marks and widths that the call
  // before it left.
  DtLayout reused;
  for (int iter = 0; iter < 2000; ++iter) {
    std::u16string text;
    for (uint32_t k = 0, n = next(40); k < n; ++k) text.push_back(alphabet[next(12)]);
    UINT format = 0;
    for (UINT bit : flag_bits)
      if (next(3) == 0) format |= bit;
    const int limit = static_cast<int>(next(120)) - 5;
    SCOPED_TRACE("text [" + to_narrow(text) + "] format " + std::to_string(format) + " width " + std::to_string(limit));
    layout_text(tf, 0, text.data(), static_cast<int>(text.size()), limit, format, reused);
    const DtLayout fresh = run(text, limit, format);
    // Has to stop on a difference, since the loop below indexes both layouts by the line count of
    // the fresh one.
    ASSERT_EQ(texts(reused), texts(fresh));
    for (size_t i = 0; i < fresh.lines.size(); ++i) {
      EXPECT_EQ(reused.lines[i].prefixes, fresh.lines[i].prefixes);
      EXPECT_EQ(reused.lines[i].width, fresh.lines[i].width);
    }
    EXPECT_EQ(reused.line_height, fresh.line_height);
    EXPECT_EQ(reused.tab_width, fresh.tab_width);
    EXPECT_EQ(reused.ellipsized, fresh.ellipsized);
  }
}
