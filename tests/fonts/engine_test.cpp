// The font engine on its own: substitution, realization and metrics, advances, rendering.
#include <gtest/gtest.h>

#include <string>

#include "fonts_fixture.h"

using namespace plat::font;

// A known face name, compared without regard to case, picks a fixed family and is reported back in
// the caller's own spelling. An unknown or empty name falls back to a family chosen from the pitch
// and family bits, and then the substitute's own name is reported.
TEST(FaceSubstitution, MapsWindowsFacesToFixedFamilies) {
  struct Case {
    const char16_t* face;
    // Goes into lfPitchAndFamily and decides the fallback for unknown names: FIXED_PITCH or
    // FF_MODERN gives the mono family, FF_ROMAN the serif one, 0 the sans one.
    BYTE pitch;
    Family family;
    const char* reported;  // what GetTextFace says
  } cases[] = {
      {u"MS Shell Dlg", 0, Family::Tahoma, "MS Shell Dlg"},
      {u"ms shell dlg 2", 0, Family::Tahoma, "ms shell dlg 2"},
      {u"MS Sans Serif", 0, Family::Tahoma, "MS Sans Serif"},
      {u"Tahoma", 0, Family::Tahoma, "Tahoma"},
      {u"Arial", 0, Family::LiberationSans, "Arial"},
      {u"Segoe UI", 0, Family::LiberationSans, "Segoe UI"},
      {u"Microsoft Sans Serif", 0, Family::Tahoma, "Microsoft Sans Serif"},
      {u"System", 0, Family::LiberationSans, "System"},
      {u"Verdana", 0, Family::DejaVuSans, "Verdana"},
      {u"Courier New", 0, Family::LiberationMono, "Courier New"},
      {u"Courier", 0, Family::LiberationMono, "Courier"},
      {u"Lucida Console", 0, Family::LiberationMono, "Lucida Console"},
      {u"Consolas", 0, Family::LiberationMono, "Consolas"},
      {u"Times New Roman", 0, Family::LiberationSerif, "Times New Roman"},
      {u"No Such Face", 0, Family::LiberationSans, "Liberation Sans"},
      {u"", 0, Family::LiberationSans, "Liberation Sans"},
      {u"No Such Face", FIXED_PITCH, Family::LiberationMono, "Liberation Mono"},
      {u"No Such Face", FF_MODERN, Family::LiberationMono, "Liberation Mono"},
      {u"No Such Face", FF_ROMAN | VARIABLE_PITCH, Family::LiberationSerif, "Liberation Serif"},
      {u"Arial Black", 0, Family::LiberationSans, "Liberation Sans"},  // no prefix matching
  };
  for (const Case& c : cases) {
    LOGFONTW lf = make_logfont(-11, c.face);
    lf.lfPitchAndFamily = c.pitch;
    const TextFont& tf = realize(lf, 96);
    EXPECT_EQ(tf.real->key().family, c.family) << to_narrow(c.face);
    EXPECT_EQ(to_narrow(tf.face), c.reported) << to_narrow(c.face);
  }
}

TEST(FaceSubstitution, FilesAreTheFixedOnes) {
  struct Case {
    Family family;
    Style style;
    const char* file;
  } cases[] = {
      {Family::LiberationSans, kRegular, "LiberationSans-Regular.ttf"},
      {Family::LiberationSans, kBold, "LiberationSans-Bold.ttf"},
      {Family::LiberationSans, kItalic, "LiberationSans-Italic.ttf"},
      {Family::LiberationSans, kBoldItalic, "LiberationSans-BoldItalic.ttf"},
      {Family::DejaVuSans, kRegular, "DejaVuSans.ttf"},
      {Family::DejaVuSans, kBold, "DejaVuSans-Bold.ttf"},
      {Family::DejaVuSans, kBoldItalic, "DejaVuSans-BoldOblique.ttf"},
      {Family::LiberationMono, kRegular, "LiberationMono-Regular.ttf"},
      {Family::LiberationSerif, kItalic, "LiberationSerif-Italic.ttf"},
      {Family::Tahoma, kRegular, "tahoma.ttf"},
      {Family::Tahoma, kBold, "tahomabd.ttf"},
      {Family::Tahoma, kItalic, "tahoma.ttf"},  // slanted from the upright files
      {Family::Tahoma, kBoldItalic, "tahomabd.ttf"},
  };
  for (const Case& c : cases) {
    std::string path = face_file(c.family, c.style);
    // Only the name after the last slash is compared, so the font directory does not matter.
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, which keeps the whole path.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), c.file) << path;
  }
}

TEST(Realize, HeightRulesNegativeIsEmPositiveIsCellZeroIsTwelvePoints) {
  struct Case {
    LONG height;
    // Matters only for height 0: 12 points are 12 * 96 / 72 = 16 pixels at 96 DPI and 20 at 120. A
    // height of -11 stays 11 at 120 DPI, because it is already in pixels.
    int dpi;
    int em;  // expected em height, 0 = not checked
    int cell;  // expected tmHeight, 0 = not checked
  } cases[] = {
      {-11, 96, 11, 0}, {-13, 96, 13, 0}, {-24, 96, 24, 0}, {13, 96, 0, 13}, {16, 96, 0, 16},
      {40, 96, 0, 40},  {1, 96, 0, 1},    {0, 96, 16, 0},   {0, 120, 20, 0}, {-11, 120, 11, 0},
  };
  for (const char16_t* face : {u"MS Shell Dlg", u"Courier New", u"Times New Roman", u"Verdana"}) {
    for (const Case& c : cases) {
      const TextFont& tf = realize(make_logfont(c.height, face), c.dpi);
      const Metrics& m = tf.real->metrics();
      SCOPED_TRACE(to_narrow(face) + " lfHeight " + std::to_string(c.height) + " dpi " + std::to_string(c.dpi));
      if (c.em) { EXPECT_EQ(tf.em, c.em); }
      if (c.cell) { EXPECT_EQ(m.height, c.cell); }
      EXPECT_EQ(m.height, m.ascent + m.descent);
      // The part of the cell beyond the em, held at 0 where the em is larger than the cell and the
      // difference would be negative.
      EXPECT_EQ(m.internal_leading, std::max(0, m.height - tf.em));
      EXPECT_GT(m.ascent, m.descent);
      if (c.height < 0) { EXPECT_GT(m.height, tf.em) << "the cell of an em height is taller than the em"; }
    }
  }
}

TEST(Realize, DialogFontMetricsArePinned) {
  // "MS Shell Dlg" 8 pt at 96 DPI: the metrics dialog layout depends on.
  const TextFont& tf = realize(make_logfont(-11, u"MS Shell Dlg"), 96);
  const Metrics& m = tf.real->metrics();
  EXPECT_EQ(m.height, 13);
  EXPECT_EQ(m.ascent, 11);
  EXPECT_EQ(m.descent, 2);
  EXPECT_EQ(m.internal_leading, 2);
  EXPECT_EQ(m.ave_char_width, 7);
  EXPECT_EQ(m.weight, FW_NORMAL);
  EXPECT_FALSE(m.fixed_pitch);
  EXPECT_EQ(m.family_bits, FF_SWISS);
  EXPECT_EQ(width_of(tf, u"OK"), 14);
  EXPECT_EQ(width_of(tf, u"Cancel"), 32);
}

TEST(Realize, EmHeightsRoundTheWindowsAscentAndDescentEach) {
  // ascent = winAscent * em / upem and descent = winDescent * em / upem, each rounded to the
  // nearest pixel; the design values (upem 2048) are those of the installed files.
  struct Case {
    const char16_t* face;
    LONG height;
    int ascent, descent;
  } cases[] = {
      {u"Tahoma", -11, 11, 2},  // 2049, 423: 11.01 + 2.27
      {u"Tahoma", -12, 12, 2},  // 12.01 + 2.48 (rounding up would give 13 + 3)
      {u"Tahoma", -16, 16, 3},  // 16.01 + 3.30
      {u"Arial", -11, 10, 2},  // 1854, 434: 9.96 + 2.33
      {u"Arial", -16, 14, 3},  // 14.48 + 3.39
      {u"Courier New", -11, 9, 3},  // 1705, 615: 9.16 + 3.30
      {u"Courier New", -16, 13, 5},  // 13.32 + 4.80
      {u"Times New Roman", -11, 10, 2},  // 1825, 443: 9.80 + 2.38
      {u"Verdana", -11, 10, 3},  // 1901, 483: 10.21 + 2.59
      {u"Verdana", -16, 15, 4},  // 14.85 + 3.77
  };
  for (const Case& c : cases) {
    const Metrics& m = realize(make_logfont(c.height, c.face), 96).real->metrics();
    EXPECT_EQ(m.ascent, c.ascent) << to_narrow(c.face) << " " << c.height;
    EXPECT_EQ(m.descent, c.descent) << to_narrow(c.face) << " " << c.height;
    // The height is the sum of the rounded parts, not the rounded sum: Arial at -16 gives 14 + 3 =
    // 17, where 14.48 + 3.39 = 17.87 would round to 18.
    EXPECT_EQ(m.height, c.ascent + c.descent) << to_narrow(c.face) << " " << c.height;
  }
}

TEST(Realize, WeightAndItalicSelectTheirFiles) {
  struct Case {
    // The switch to bold lies between FW_MEDIUM (500) and FW_SEMIBOLD (600). Heavier weights have
    // no style of their own, so FW_HEAVY gets the same one as FW_BOLD.
    LONG weight;
    BYTE italic;
    Style style;
  } cases[] = {
      {FW_DONTCARE, 0, kRegular}, {FW_NORMAL, 0, kRegular}, {FW_MEDIUM, 0, kRegular}, {FW_SEMIBOLD, 0, kBold},
      {FW_BOLD, 0, kBold},        {FW_HEAVY, 0, kBold},     {FW_NORMAL, 1, kItalic},  {FW_BOLD, 1, kBoldItalic},
  };
  for (const Case& c : cases) {
    LOGFONTW lf = make_logfont(-11, u"Arial");
    lf.lfWeight = c.weight;
    lf.lfItalic = c.italic;
    EXPECT_EQ(realize(lf, 96).real->key().style, c.style) << c.weight << " " << int(c.italic);
  }
  // The other two are copied from regular before one field of each is changed, so a difference in
  // the results comes from that field alone.
  LOGFONTW regular = make_logfont(-13, u"Arial"), bold = regular, italic = regular;
  bold.lfWeight = FW_BOLD;
  italic.lfItalic = 1;
  const TextFont& r = realize(regular, 96);
  const TextFont& b = realize(bold, 96);
  const TextFont& i = realize(italic, 96);
  EXPECT_EQ(b.real->metrics().weight, FW_BOLD);
  EXPECT_GT(width_of(b, u"Enhanced Syntax Coloring"), width_of(r, u"Enhanced Syntax Coloring"));
  EXPECT_GE(b.real->metrics().ave_char_width, r.real->metrics().ave_char_width);
  EXPECT_TRUE(i.italic);
  EXPECT_NE(i.real, r.real);
  // Underline and strike-out draw over the same glyphs.
  LOGFONTW under = regular;
  under.lfUnderline = 1;
  under.lfStrikeOut = 1;
  // The same object must come back: if these two flags took part in choosing the realization, each
  // combination would render its glyphs again.
  EXPECT_EQ(realize(under, 96).real, r.real);
}

TEST(Realize, CachesRealizationsAndGlyphs) {
  LOGFONTW a = make_logfont(-11, u"MS Shell Dlg");
  LOGFONTW b = make_logfont(-11, u"ms shell dlg");
  const TextFont& ta = realize(a, 96);
  // Addresses are compared, not contents: a repeated request must return the cached object.
  EXPECT_EQ(&realize(a, 96), &ta);
  EXPECT_EQ(realize(b, 96).real, ta.real) << "face names compare case-insensitively";
  EXPECT_EQ(realize(a, 120).real, ta.real) << "the DPI matters only for the default size";
  const Glyph& g1 = ta.real->glyph(u'W');
  const Glyph& g2 = ta.real->glyph(u'W');
  EXPECT_EQ(&g1, &g2);
  EXPECT_GT(g1.advance, 0);
  // Characters the face lacks and lone surrogates still advance (the missing-glyph box).
  EXPECT_GT(ta.real->advance(0xD800), 0);
}

TEST(Realize, WidthAsksForAnAverageCharacterWidth) {
  LOGFONTW lf = make_logfont(-16, u"Arial");
  const TextFont& natural = realize(lf, 96);
  // Doubling the natural average asks for a stretch in width alone, so the height must not move.
  // The average may miss by 1 through rounding, and the text is checked for more than 1.5 times
  // the width rather than exactly 2.
  lf.lfWidth = natural.real->metrics().ave_char_width * 2;
  const TextFont& wide = realize(lf, 96);
  EXPECT_NEAR(wide.real->metrics().ave_char_width, lf.lfWidth, 1);
  EXPECT_EQ(wide.real->metrics().height, natural.real->metrics().height);
  EXPECT_GT(width_of(wide, u"Options"), width_of(natural, u"Options") * 3 / 2);
}

TEST(Realize, HugeHeightsAreClamped) {
  const TextFont& tf = realize(make_logfont(-0x7FFFFFFF, u"Arial"), 96);
  EXPECT_EQ(tf.em, kMaxPixelHeight);
  // The lowest LONG, -2147483648, has no positive counterpart in 32 bits, so a plain negation
  // would overflow before the clamp.
  const TextFont& tf2 = realize(make_logfont(-0x7FFFFFFF - 1, u"Arial"), 96);
  EXPECT_EQ(tf2.em, kMaxPixelHeight);
}

TEST(Extents, AddUpOverAnySplit) {
  const TextFont& tf = realize(make_logfont(-11, u"MS Shell Dlg"), 96);
  const std::u16string text = u"The quick brown fox, Tab && Wrap: 0123456789";
  const int whole = width_of(tf, text);
  // Both ends are included, so an empty part must have width 0. Equality at every cut means that
  // no kerning or fractional rounding links neighbouring characters, which lets text be measured
  // piece by piece.
  for (size_t cut = 0; cut <= text.size(); ++cut)
    EXPECT_EQ(width_of(tf, text.substr(0, cut)) + width_of(tf, text.substr(cut)), whole) << cut;
  int sum = 0;
  for (char16_t c : text) sum += tf.real->advance(c);
  EXPECT_EQ(whole, sum);
}

TEST(Extents, CharacterExtraAndJustification) {
  const TextFont& tf = realize(make_logfont(-11, u"MS Shell Dlg"), 96);
  const std::u16string text = u"a b c d";  // three breaks
  const int base = width_of(tf, text);
  struct Case {
    // char_extra is added to each of the 7 characters, spaces included: 2 gives 14. break_extra is
    // divided by break_count and the share goes to each space: 9 / 3 adds 3 three times, and 1
    // together with 3 / 3 adds 7 + 3 = 10.
    int char_extra, break_extra, break_count, want_added;
  } cases[] = {
      {0, 0, 0, 0},   {2, 0, 0, 14},  {-1, 0, 0, -7}, {0, 9, 3, 9},
      {0, 10, 3, 10}, {0, 11, 3, 11}, {0, 4, 2, 6},  // the DC's count decides the share: 2 each, for every break of the text
      {1, 3, 3, 10},  {0, -3, 3, -3},
  };
  for (const Case& c : cases) {
    Spacing sp;
    sp.char_extra = c.char_extra;
    sp.break_extra = c.break_extra;
    sp.break_count = c.break_count;
    EXPECT_EQ(run_width(*tf.real, text.data(), int(text.size()), sp), base + c.want_added)
        << c.char_extra << " " << c.break_extra << "/" << c.break_count;
  }
  // Remainders go to the first breaks.
  Spacing sp;
  sp.break_extra = 5;
  sp.break_count = 3;
  // One more than the 7 characters: pos[i] is where character i starts and pos[7] is the end of
  // the run.
  int pos[8];
  run_positions(*tf.real, text.data(), 7, sp, pos);
  const int space = tf.real->advance(u' ');
  // The spaces are characters 1, 3 and 5, and the 5 extra pixels are shared among them as 2 + 2 +
  // 1.
  EXPECT_EQ(pos[2] - pos[1], space + 2);
  EXPECT_EQ(pos[4] - pos[3], space + 2);
  EXPECT_EQ(pos[6] - pos[5], space + 1);
}

// The fixed rendering choice: grey anti-aliasing on auto-hinted outlines (stems snapped to
// whole pixels), black and white for NONANTIALIASED_QUALITY.
TEST(Rendering, GreyAntiAliasedWithSnappedStemsMonoOnRequest) {
  for (BYTE quality :
       {BYTE(DEFAULT_QUALITY), BYTE(ANTIALIASED_QUALITY), BYTE(CLEARTYPE_QUALITY), BYTE(NONANTIALIASED_QUALITY)}) {
    LOGFONTW lf = make_logfont(-11, u"Arial");
    lf.lfQuality = quality;
    const TextFont& tf = realize(lf, 96);
    // Only this quality switches anti-aliasing off; a request for ClearType gets grey rendering
    // like the default.
    const bool mono = quality == NONANTIALIASED_QUALITY;
    EXPECT_EQ(tf.real->key().mono, mono);
    SCOPED_TRACE(int(quality));
    // 'l' is one vertical stem: some column is (nearly) fully covered over its whole height.
    const Glyph& l = tf.real->glyph(u'l');
    ASSERT_GT(l.width, 0);
    // Gives the column test below real rows to check; with a height of 0 every column would pass.
    ASSERT_GE(l.height, 7);
    const uint8_t* cov = tf.real->coverage(l);
    bool solid_column = false;
    for (int x = 0; x < l.width; ++x) {
      int least = 255;
      // Coverage is one byte per pixel, row by row, l.width bytes to a row. The least value of a
      // column tells whether the stem fills it: a stem that straddles two columns evenly would
      // leave both near half coverage, below 224.
      for (int y = 0; y < l.height; ++y) least = std::min<int>(least, cov[y * l.width + x]);
      solid_column |= least >= 224;
    }
    EXPECT_TRUE(solid_column);
    // 'o' is round: grey edges, unless black and white was asked for.
    const Glyph& o = tf.real->glyph(u'o');
    int grey = 0, full = 0;
    cov = tf.real->coverage(o);
    for (int k = 0; k < o.width * o.height; ++k) {
      grey += cov[k] > 0 && cov[k] < 255;
      full += cov[k] == 255;
    }
    if (mono) {
      EXPECT_EQ(grey, 0);
      // Rules out an empty bitmap, which would also have no grey pixels.
      EXPECT_GT(full, 8);
    } else {
      EXPECT_GT(grey, 4);
    }
  }
}

// A face's own bitmap strikes are drawn at the sizes it has them for (the dialog face has
// black-and-white strikes for small sizes); other sizes and the slanted italics come from the
// outlines, anti-aliased.
TEST(Rendering, FaceBitmapStrikesAtTheirSizesOutlinesElsewhere) {
  // Counts the partly covered pixels of 'o'. None means that a black-and-white strike was used,
  // more than a few that the outline was rendered.
  auto grey_in_o = [](LONG height, BYTE italic) {
    LOGFONTW lf = make_logfont(height, u"MS Shell Dlg");
    lf.lfItalic = italic;
    const TextFont& tf = realize(lf, 96);
    const Glyph& o = tf.real->glyph(u'o');
    const uint8_t* cov = tf.real->coverage(o);
    int grey = 0;
    for (int k = 0; k < o.width * o.height; ++k) grey += cov[k] > 0 && cov[k] < 255;
    return grey;
  };
  EXPECT_EQ(grey_in_o(-11, 0), 0);
  EXPECT_EQ(grey_in_o(-13, 0), 0);
  // One pixel above the last strike tested, so the outline takes over. The italic below leaves the
  // strikes even at 11, a size that has one for the upright face.
  EXPECT_GT(grey_in_o(-14, 0), 4);
  EXPECT_GT(grey_in_o(-11, 1), 4);
  // The slant: the top of 'l' lies right of its foot.
  LOGFONTW lf = make_logfont(-24, u"Tahoma");
  lf.lfItalic = 1;
  const TextFont& tf = realize(lf, 96);
  const Glyph& l = tf.real->glyph(u'l');
  const uint8_t* cov = tf.real->coverage(l);
  // First column of row y with at least half coverage, or l.width if there is none. Row 0 is the
  // top of the glyph.
  auto first_inked = [&](int y) {
    int x = 0;
    while (x < l.width && cov[y * l.width + x] < 128) ++x;
    return x;
  };
  EXPECT_GE(first_inked(0), first_inked(l.height - 1) + 2);
}

TEST(Compose, GlyphsUnderlineStrikeoutAndPrefixSpans) {
  LOGFONTW lf = make_logfont(-11, u"MS Shell Dlg");
  lf.lfUnderline = 1;
  const TextFont& tf = realize(lf, 96);
  const Metrics& m = tf.real->metrics();
  const std::u16string text = u"Fonts";
  int pos[6];
  run_positions(*tf.real, text.data(), 5, Spacing{}, pos);
  Mask mask = compose_run(tf, text.data(), 5, pos, ComposeOptions{});
  ASSERT_TRUE(mask.bits);
  // Maps run coordinates, counted from the run's start and the top of its cell, to a byte of the
  // mask. It has no bounds check, so callers must stay inside the mask. It holds mask by
  // reference, so after the reassignment below it reads the second one.
  auto at = [&](int x, int y) { return mask.bits[(y - mask.y) * mask.pitch + (x - mask.x)]; };
  const int under = m.ascent + m.underline_offset;
  for (int x = 0; x < pos[5]; ++x) EXPECT_EQ(at(x, under), 255) << x;
  EXPECT_LE(mask.x, 0);
  // The mask may reach past the advances on both sides, as for glyphs that overhang their cells,
  // but has to cover them fully.
  EXPECT_GE(mask.x + mask.w, pos[5]);
  // The 'F' stem: its left column is covered from the cap height down to the baseline.
  const int stem = tf.real->glyph(u'F').left;
  int covered = 0;
  for (int y = 0; y < m.ascent; ++y) covered += at(stem, y) >= 128;
  EXPECT_GE(covered, 7);

  // Only the prefix underline of the third character, without glyphs.
  const TextFont& plain = realize(make_logfont(-11, u"MS Shell Dlg"), 96);
  // Half-open range of x, here the cell of the 'n'. The options hold only a pointer to it, so it
  // has to outlive the compose_run call.
  Span span{pos[2], pos[3]};
  ComposeOptions opt;
  opt.glyphs = false;
  opt.underlines = &span;
  opt.underline_count = 1;
  mask = compose_run(plain, text.data(), 5, pos, opt);
  ASSERT_TRUE(mask.bits);
  int lit = 0;
  for (int y = mask.y; y < mask.y + mask.h; ++y)
    for (int x = mask.x; x < mask.x + mask.w; ++x) {
      bool inside = y >= under && y < under + m.underline_thickness && x >= pos[2] && x < pos[3];
      EXPECT_EQ(at(x, y), inside ? 255 : 0) << x << "," << y;
      lit += inside;
    }
  // The loop only sees pixels within the mask, so a mask that cuts the span short would pass it;
  // the count shows that the whole span was covered.
  EXPECT_EQ(lit, (pos[3] - pos[2]) * m.underline_thickness);
}
