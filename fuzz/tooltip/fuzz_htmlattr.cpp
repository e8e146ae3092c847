// Arbitrary bytes as the attributes of tables, cells and pictures, as a table's text for the
// grid and skipping scans, and as a table's background picture.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TimeBound bound(5.0);
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzDrawer& drawer = ValueDrawer();

  for (bool table : {true, false}) {
    HtmlStyle s;
    s.Reset();
    drawer.ParseTableAttributes(text, &s, table);
    FUZZ_CHECK((s.borderStyle == 0) == (s.borderWidth == 0));
    if (!table) FUZZ_CHECK(s.borderWidth == 0 || s.borderWidth == 1);
  }
  HtmlImageInfo info;
  drawer.ParseImageAttributes(text, info);

  const SIZE grid = drawer.CountTableGrid(text);
  FUZZ_CHECK(grid.cx >= 0 && grid.cy >= 0 && grid.cx <= 512 && grid.cy <= 512);
  FUZZ_CHECK(static_cast<int64_t>(grid.cx) * grid.cy <= (1 << 16));
  const int end = static_cast<int>(text.size());
  for (int start = 0; start < end; start += 1 + end / 16) {
    int pos = start;
    HtmlScan::SkipNestedTable(text, pos);
    FUZZ_CHECK(pos >= start && pos <= end);
    pos = start;
    HtmlScan::SkipRow(text, pos);
    FUZZ_CHECK(pos >= 0 && pos <= end);
    pos = start;
    HtmlScan::SkipCell(text, pos);
    FUZZ_CHECK(pos >= 0 && pos <= end);
  }
  drawer.DrawBackgroundPicture(drawer.dc, 0, 0, 64, 64, text);
  return 0;
}
