// Text drawn from the cheapest masks its glyphs allow (composed bits, or glyph by glyph from the
// glyph cache) gives the pixels of the general path, which composes the whole run into one 8-bit
// mask and blends that.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fonts_fixture.h"
#include "gdi/font/text_output.h"

using namespace plat::font;

namespace {

// A DIB section of any depth (indexed ones with a full colour table) on a memory DC, with a
// fixed noisy background so that every blend shows.
class Target {
 public:
  static constexpr int kW = 200, kH = 40;
  Target(int bpp, bool bottom_up) {
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[256];
    } bi{};
    bi.h.biSize = sizeof bi.h;
    bi.h.biWidth = kW;
    bi.h.biHeight = bottom_up ? kH : -kH;
    bi.h.biPlanes = 1;
    bi.h.biBitCount = static_cast<WORD>(bpp);
    if (bpp <= 8) {
      const int n = 1 << bpp;
      bi.h.biClrUsed = static_cast<DWORD>(n);
      for (int i = 0; i < n; ++i) {
        // Black and white first, then an even spread of the colour cube.
        int v = i * 0x9E3779B1;
        // The product wraps to 32 bits and the channels take its three upper bytes. For i = 2 it
        // is 0x3C6EF362, giving r = 0xF3, g = 0x6E and b = 0x3C.
        BYTE r = i == 1 ? 255 : i ? static_cast<BYTE>(v >> 8) : 0;
        BYTE g = i == 1 ? 255 : i ? static_cast<BYTE>(v >> 16) : 0;
        BYTE b = i == 1 ? 255 : i ? static_cast<BYTE>(v >> 24) : 0;
        bi.colors[i] = RGBQUAD{b, g, r, 0};
      }
    }
    dc_ = CreateCompatibleDC(nullptr);
    void* p = nullptr;
    bmp_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &p, nullptr, 0);
    // Kept so that the destructor can take the bitmap out of the DC, since GDI does not delete a
    // bitmap that is still selected.
    old_ = SelectObject(dc_, bmp_);
    bits_ = static_cast<uint8_t*>(p);
    // Rows are padded to 32 bits. At 1 bpp, 200 bits take 7 words, so 28 bytes a row and 1120 in
    // all; at 24 bpp a row is 600 bytes.
    bytes_ = static_cast<size_t>((kW * bpp + 31) / 32 * 4) * kH;
    background_.resize(bytes_);
    uint32_t seed = 12345;
    // The seed starts at the same value in each target, so two targets of one depth get identical
    // bytes, which difference() depends on.
    for (uint8_t& b : background_) b = static_cast<uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~Target() {
    SelectObject(dc_, old_);
    DeleteObject(bmp_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  void reset() { std::memcpy(bits_, background_.data(), bytes_); }
  // The offset of the first byte that differs from the other target's, or -1.
  long difference(const Target& o) const {
    // Raw bytes are compared, row padding included, and the loop uses this target's size, so both
    // must have the same depth.
    for (size_t i = 0; i < bytes_; ++i)
      if (bits_[i] != o.bits_[i]) return static_cast<long>(i);
    return -1;
  }

 private:
  HDC dc_;
  HBITMAP bmp_;
  HGDIOBJ old_;
  uint8_t* bits_;
  size_t bytes_;
  std::vector<uint8_t> background_;
};

struct TextRun {
  std::u16string text;
  int x = 0, y = 0;
  // Not owned. When set, it must hold one advance for each character of text.
  const INT* dx = nullptr;
  const RECT* clip = nullptr;  // ETO_CLIPPED
  // Character indexes to underline; options() turns each into the span from pos[i] to pos[i + 1].
  std::vector<int> prefixes;
};

// The result keeps a pointer into spans, so the caller must leave that vector alive and unchanged
// until the options have been used. An index must be below the character count, as pos[i + 1] is
// read too.
ComposeOptions options(const std::vector<int>& prefixes, const int* pos, std::vector<Span>& spans) {
  spans.clear();
  for (int i : prefixes) spans.push_back(Span{pos[i], pos[i + 1]});
  ComposeOptions opt;
  opt.underlines = spans.data();
  opt.underline_count = static_cast<int>(spans.size());
  return opt;
}

// The general path: the run composed into one mask, blended through the same clips.
void composed(HDC dc, const TextRun& r) {
  DcText t;
  ASSERT_TRUE(dc_text(dc, &t));
  const int n = static_cast<int>(r.text.size());
  // The extra entry is for the end of the last character, which options() reads as pos[i + 1].
  std::vector<int> pos(r.text.size() + 1);
  Spacing sp;
  sp.dx = r.dx;
  run_positions(*t.tf->real, r.text.data(), n, sp, pos.data());
  std::vector<Span> spans;
  Mask m = compose_run(*t.tf, r.text.data(), n, pos.data(), options(r.prefixes, pos.data(), spans));
  // A run may compose to a mask without bits, and then there is nothing to blend.
  if (m.bits) plat::gdi::blend_coverage(dc, r.x, r.y, &m, 1, r.clip, GetTextColor(dc));
}

// What the output functions do.
void drawn(HDC dc, const TextRun& r) {
  DcText t;
  ASSERT_TRUE(dc_text(dc, &t));
  RunRequest req;
  req.x = r.x;
  req.y = r.y;
  // The flag and the rectangle go together: without a clip the options stay 0 and rect is null.
  req.options = r.clip ? ETO_CLIPPED : 0;
  req.rect = r.clip;
  req.spacing.dx = r.dx;
  req.prefixes = r.prefixes.data();
  req.prefix_count = static_cast<int>(r.prefixes.size());
  ASSERT_TRUE(draw_run(t, r.text.data(), static_cast<int>(r.text.size()), req));
}

// How the run is given to the blender.
Composition composition(HDC dc, const TextRun& r) {
  DcText t;
  // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and this
  // function has to return one.
  EXPECT_TRUE(dc_text(dc, &t));
  const int n = static_cast<int>(r.text.size());
  std::vector<int> pos(r.text.size() + 1);
  Spacing sp;
  sp.dx = r.dx;
  run_positions(*t.tf->real, r.text.data(), n, sp, pos.data());
  std::vector<Span> spans;
  std::vector<Mask> masks;
  return run_masks(*t.tf, r.text.data(), n, pos.data(), options(r.prefixes, pos.data(), spans), masks);
}

}  // namespace

// Each combination is drawn on two equal surfaces, by drawn() on a and by composed() on b, and the
// bytes must match. composition() is asked as well, so that matching pixels reached by an
// unexpected path still fail.
TEST(RunMasks, BlendLikeTheComposedRunOnEveryFormatClipAndSpacing) {
  // Which glyphs are black and white, so that the run is drawn from bits (or, when some are
  // too wide for bit rows, in pieces).
  enum BlackAndWhite { None, Ascii, All, AllSomeWide };
  struct Font {
    const char* name;
    const char16_t* face;
    LONG height, weight;
    BYTE italic, underline, strikeout, quality;
    BlackAndWhite black_and_white;
  } fonts[] = {
      {"dialog strike", u"MS Shell Dlg", -11, FW_NORMAL, 0, 0, 0, DEFAULT_QUALITY, Ascii},
      {"dialog bold underlined", u"MS Shell Dlg", -11, FW_BOLD, 0, 1, 0, DEFAULT_QUALITY, Ascii},
      {"grey outlines", u"Tahoma", -20, FW_NORMAL, 0, 0, 0, DEFAULT_QUALITY, None},
      {"grey struck out", u"Verdana", -13, FW_NORMAL, 0, 0, 1, DEFAULT_QUALITY, None},
      {"slanted", u"MS Shell Dlg", -11, FW_NORMAL, 1, 0, 0, DEFAULT_QUALITY, None},
      {"black and white", u"Arial", -12, FW_NORMAL, 0, 1, 1, NONANTIALIASED_QUALITY, All},
      {"black and white, wider than 64", u"Arial", -90, FW_BOLD, 0, 0, 0, NONANTIALIASED_QUALITY, AllSomeWide},
      {"italic file", u"Arial", -16, FW_NORMAL, 1, 1, 0, DEFAULT_QUALITY, None},
  };
  struct Text {
    const char16_t* text;
    // Indexes into text: {0, 6} underlines the A of Apply and the E of Enhanced.
    std::vector<int> prefixes;
    // Pairs with BlackAndWhite::Ascii: such a font is expected to give bits only for texts where
    // this is true.
    bool ascii;
  } texts[] = {
      {u"Apply Enhanced Syntax", {0, 6}, true},
      {u"fj/W,;AVATy", {}, true},
      {u"\u00c9t\u00e9 \u00c5g\u00e7\uffff", {2}, false},
  };
  static const INT wide[32] = {24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
                               24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24};
  static const INT tight[32] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                                3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  static const INT back[32] = {-9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9,
                               -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9, -9};
  enum Expect { Either, Pieces, Composed };  // for grey glyphs
  struct Advances {
    const char* name;
    const INT* dx;
    // Where the run starts. Right to left begins at 180, and 21 characters at -9 each end at -9,
    // past the left edge.
    int x;
    Expect grey;  // what grey glyphs take
  } advances[] = {
      {"advances", nullptr, 3, Either},
      {"wide apart, off the right edge", wide, -5, Pieces},
      {"on top of each other", tight, 3, Composed},
      {"right to left", back, 180, Either},
  };
  const RECT eto{5, 9, 71, 30};
  struct Clip {
    const char* name;
    // A maker rather than a handle, because each target gets a new region and deletes it after
    // selecting it.
    HRGN (*region)();
    const RECT* eto;
  } clips[] = {
      {"none", [] { return HRGN(nullptr); }, nullptr},
      {"rectangle through the glyphs", [] { return CreateRectRgn(13, 7, 90, 17); }, nullptr},
      {"ellipse", [] { return CreateEllipticRgn(-20, 2, 120, 33); }, nullptr},
      {"ETO_CLIPPED in two bands",
       [] {
         HRGN a = CreateRectRgn(0, 0, 60, 12), b = CreateRectRgn(30, 12, 200, 40);
         CombineRgn(a, a, b, RGN_OR);
         DeleteObject(b);
         return a;
       },
       &eto},
  };
  const COLORREF colours[] = {RGB(0, 0, 0), RGB(200, 30, 90)};
  struct Format {
    int bpp;
    bool bottom_up;
  } formats[] = {{1, false}, {4, false}, {8, true}, {16, false}, {24, true}, {32, false}, {32, true}};

  // Indexed by the numeric value of Composition, so it relies on the enumerators being 0 to 2.
  bool saw[3] = {false, false, false};
  for (const Format& f : formats) {
    Target a(f.bpp, f.bottom_up), b(f.bpp, f.bottom_up);
    for (const Font& font : fonts) {
      LOGFONTW lf = make_logfont(font.height, font.face);
      lf.lfWeight = font.weight;
      lf.lfItalic = font.italic;
      lf.lfUnderline = font.underline;
      lf.lfStrikeOut = font.strikeout;
      lf.lfQuality = font.quality;
      HFONT hf = CreateFontIndirectW(&lf);
      HGDIOBJ old_a = SelectObject(a.dc(), hf), old_b = SelectObject(b.dc(), hf);
      for (const Text& text : texts)
        for (const Advances& sp : advances)
          for (const Clip& clip : clips)
            for (COLORREF colour : colours) {
              TextRun run{text.text, sp.x, 4, sp.dx, clip.eto, text.prefixes};
              SCOPED_TRACE(testing::Message() << f.bpp << " bpp" << (f.bottom_up ? " bottom-up, " : ", ") << font.name
                                              << ", \"" << to_narrow(text.text) << "\", " << sp.name << ", clip "
                                              << clip.name << ", colour " << colour);
              const Composition c = composition(a.dc(), run);
              saw[static_cast<int>(c)] = true;
              // The order of these tests matters. An Ascii font with the accented text falls past
              // the first two and is judged by the spacing, as a grey font is.
              if (font.black_and_white == AllSomeWide) {
                EXPECT_NE(c, Composition::Bytes);
              } else if (font.black_and_white == All || (font.black_and_white == Ascii && text.ascii)) {
                EXPECT_EQ(c, Composition::Bits);
              } else if (sp.grey == Either) {
                // With these advances either remaining path is accepted; only bits are ruled out.
                EXPECT_NE(c, Composition::Bits);
              } else {
                EXPECT_EQ(c, sp.grey == Pieces ? Composition::Pieces : Composition::Bytes);
              }
              for (Target* t : {&a, &b}) {
                t->reset();
                HRGN rgn = clip.region();
                SelectClipRgn(t->dc(), rgn);
                // SelectClipRgn copies the region, so the handle can go at once; a null region
                // removes the clip of the previous round.
                if (rgn) DeleteObject(rgn);
                SetTextColor(t->dc(), colour);
              }
              drawn(a.dc(), run);
              composed(b.dc(), run);
              // Fatal, so the first mismatch ends the whole test, with the trace naming its
              // combination.
              ASSERT_EQ(a.difference(b), -1);
            }
      // The font must leave both DCs before it is deleted.
      SelectObject(a.dc(), old_a);
      SelectObject(b.dc(), old_b);
      DeleteObject(hf);
    }
  }
  EXPECT_TRUE(saw[0] && saw[1] && saw[2]) << "every composition is compared";
}
