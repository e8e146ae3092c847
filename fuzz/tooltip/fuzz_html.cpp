// Arbitrary bytes as a tip's text: measure, draw, hit-test the links, step the animations and
// draw again. The DC must come back as it was, every GDI object must be freed, and a draw must
// read exactly the records its measure made.
#include "harness.h"
#include "kernel/kernel_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  TimeBound bound(5.0);
  const uint8_t mode = data[0];
  const int hot = static_cast<int8_t>(data[1]);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  Surface surface(320, 240);
  HDC dc = surface.dc();
  const size_t objects = plat::handle_count_gdi();
  const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  const int bkMode = GetBkMode(dc);
  const COLORREF textColour = GetTextColor(dc), bkColour = GetBkColor(dc);
  {
    FuzzDrawer drawer;
    // Without a maximum width (as the tips run) both passes take the same decisions.
    const bool exact = (mode & 3) < 2;
    drawer.maxWidth = exact ? 0 : ((mode & 3) == 2 ? 120 : 1);
    drawer.hotLinkIndex = hot;
    if (mode & 4) drawer.ConfigurePictureShadow(3, 2, 40, (mode & 8) != 0, 5, 4);

    SIZE size{0, 0};
    drawer.MeasureHtml(dc, text.c_str(), &size);
    FUZZ_CHECK(size.cx >= 0 && size.cy >= 0);
    const int lines = drawer.PassState().lineIndex, tables = drawer.PassState().tableCounter;
    const int animated = drawer.PassState().animationCounter;
    RECT rect{0, 0, std::min<LONG>(size.cx, 4000), std::min<LONG>(size.cy, 4000)};
    if (!drawer.PreparedText().empty()) {
      drawer.RenderHtml(dc, &rect);
      if (exact) {
        FUZZ_CHECK(drawer.PassState().lineIndex == lines);
        FUZZ_CHECK(drawer.PassState().tableCounter == tables);
        FUZZ_CHECK(drawer.PassState().animationCounter == animated);
      }
    }
    const size_t areas = drawer.LinkAreas().size();
    for (int y = -1; y <= rect.bottom + 1; y += 7)
      for (int x = -1; x <= rect.right + 1; x += 9) {
        POINT p{x, y};
        const int hit = drawer.HitTestLink(&p);
        FUZZ_CHECK(hit >= -1 && hit < static_cast<int>(areas));
        drawer.TrackHotLink(&p);
      }
    POINT first{rect.right / 2, rect.bottom / 2};
    drawer.ActivateLinkAt(&first);
    for (int i = 0; i < 5; ++i) drawer.AdvanceAnimations();
    if (!drawer.PreparedText().empty()) drawer.RenderHtml(dc, &rect);
    RECT narrow{10, 10, 60, 30};
    if (!drawer.PreparedText().empty()) drawer.RenderHtml(dc, &narrow);
  }
  FUZZ_CHECK(GetCurrentObject(dc, OBJ_FONT) == font);
  FUZZ_CHECK(GetCurrentObject(dc, OBJ_PEN) == pen);
  FUZZ_CHECK(GetCurrentObject(dc, OBJ_BRUSH) == brush);
  FUZZ_CHECK(GetBkMode(dc) == bkMode);
  FUZZ_CHECK(GetTextColor(dc) == textColour);
  FUZZ_CHECK(GetBkColor(dc) == bkColour);
  FUZZ_CHECK(plat::handle_count_gdi() == objects);
  return 0;
}
