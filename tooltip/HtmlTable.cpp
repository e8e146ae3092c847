// Tables: the measure pass counts the grid, measures the cells and sizes columns and rows;
// the draw pass widens the table to the space it has and draws every cell in its place.
#include <algorithm>
#include <cstdint>

#include "tooltip/HtmlDrawer.h"
#include "tooltip/HtmlLimits.h"

using namespace HtmlScan;
using HtmlLimits::AddClamped;
using HtmlLimits::kMaxGridSide;
using HtmlLimits::kMaxGridSlots;

namespace {

// Adds the sizes in 64 bits, then brings the sum back to int through AddClamped. The loop also
// stops at the vector's end, so a count that reaches past it is cut short: of 30, 40, 50 from
// index 1 with a count of 5, the result is 90. A count of zero gives 0.
int SumRange(const std::vector<int>& values, int first, int count) {
  int64_t sum = 0;
  for (int i = first; i < first + count && i < static_cast<int>(values.size()); ++i)
    sum += values[static_cast<size_t>(i)];
  return AddClamped(sum, 0);
}

// A colspan of 0 or below counts as one column, and one above kMaxGridSide counts as kMaxGridSide.
int SpanClamp(int span) { return std::clamp(span, 1, kMaxGridSide); }

}  // namespace

// The attribute text of the first tag of a table, row or cell text; end moves past the tag.
std::string CHtmlDrawer::FirstTagAttributes(const std::string& text, int& end) {
  // The scan starts at the text's beginning. Callers use the position left in end as the start of
  // the content behind the tag.
  end = 0;
  std::string tag;
  NextToken(text, end, tag);
  return SplitTagName(tag);
}

// Shared by table, row and cell tags; isTable opens the attributes that are taken from a table tag
// alone. The style must already hold its inherited and rule values, because each parser is handed
// the current value along with the text. The result carries colspan in cx and rowspan in cy, both
// as written: the callers clamp them.
SIZE CHtmlDrawer::ParseTableAttributes(const std::string& attributes, HtmlStyle* s, bool isTable) {
  SIZE spans{1, 1};
  // Without attributes the style stays just as it came; the border adjustments at the end are
  // skipped too.
  if (attributes.empty()) return spans;
  ForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
    if (isTable && name == "cellpadding") {
      // Cell padding is kept in margin and cell spacing in padding. DrawTable and DrawTableRow
      // read padding as the gap between cells, and DrawTableCell reads margin as the inset of the
      // content, so the two must not be swapped in one place alone.
      s->margin = ParseLength(value, s->margin, false);
    } else if (isTable && name == "cellspacing") {
      s->padding = ParseLength(value, s->padding, false);
    } else if (isTable && name == "background") {
      s->bkImage = value;
    } else if (name == "rowspan") {
      spans.cy = ParseLength(value, spans.cy, false);
    } else if (name == "colspan") {
      spans.cx = ParseLength(value, spans.cx, false);
    } else if (name == "border") {
      SetBorderWidth(s, ParseLength(value, s->borderWidth, false));
    } else if (name == "borderstyle") {
      SetBorderStyle(s, ParseBorderStyle(value, s->borderStyle));
    } else if (name == "bordercolor") {
      // Sets both shades; a light or dark colour handled after this one still replaces its own
      // shade.
      s->borderLightColor = s->borderDarkColor = ParseColour(value, s->borderLightColor);
    } else if (name == "bordercolorlight") {
      s->borderLightColor = ParseColour(value, s->borderLightColor);
    } else if (name == "bordercolordark") {
      s->borderDarkColor = ParseColour(value, s->borderDarkColor);
    } else if (name == "bgcolor") {
      s->bkColor = ParseColour(value, s->bkColor);
      // The painters fill a background from Solid upwards, so a plain colour has to raise the
      // effect to be seen. A gradient that is already chosen ranks higher and is kept.
      if (s->bkEffect < BkEffect::Solid) s->bkEffect = BkEffect::Solid;
    } else if (name == "bgmidcolor") {
      s->bkMidColor = ParseColour(value, s->bkMidColor);
    } else if (name == "bgendcolor") {
      s->bkEndColor = ParseColour(value, s->bkEndColor);
    } else if (name == "bgeffect") {
      s->bkEffect = ParseBkEffect(value, s->bkEffect);
    } else if (name == "align") {
      s->horzAlign = ParseHorizontalAlign(value, s->horzAlign);
    } else if (name == "valign") {
      s->vertAlign = ParseVerticalAlign(value, s->vertAlign);
    } else if (name == "width") {
      s->width = ParseLength(value, s->width, false);
    } else if (name == "height") {
      s->height = ParseLength(value, s->height, false);
    }
  });
  // Style and width are made to agree, so that later code may test either one: no style means zero
  // width, and zero width means no style.
  if (s->borderStyle == LineStyle::None || s->borderWidth == 0) {
    s->borderStyle = LineStyle::None;
    s->borderWidth = 0;
  } else if (s->borderStyle != LineStyle::Solid) {
    // Styles other than Solid have a fixed thickness, so the width serves as a mere "has a border"
    // mark: a double border of 4 is stored as 1, and DrawTable reserves its three pixels by the
    // style.
    s->borderWidth = 1;
  }
  // Rows and cells have one-pixel borders at most, which matches the width of 1 that DrawTableCell
  // passes to PaintFrame.
  if (!isTable && s->borderWidth != 0) s->borderWidth = 1;
  // A border narrower than nothing draws nothing.
  if (s->borderWidth < 0) {
    s->borderStyle = LineStyle::None;
    s->borderWidth = 0;
  }
  return spans;
}

// Walks the rows and cells without drawing and returns columns in cx and rows in cy. A row's
// columns are the sum of its clamped colspans, so a cell with colspan=2 followed by a plain one
// gives 3, and the widest row decides. The layout's vectors get their sizes from this result.
SIZE CHtmlDrawer::CountTableGrid(const std::string& tableText) {
  SIZE grid{0, 0};
  const int end = static_cast<int>(tableText.size());
  int pos = 0;
  while (pos < end) {
    if (!FindTag(tableText, pos, "tr")) break;
    // Rows past the limit are still walked, but no longer counted.
    if (grid.cy < kMaxGridSide) ++grid.cy;
    int columns = 0;
    int rowEnd = pos;
    for (;;) {
      // The row's end is looked up again after each cell. The first "/tr" behind a cell's start
      // may belong to a table nested in that cell; once the cell is skipped, the search can reach
      // the row's own end.
      rowEnd = pos;
      FindTag(tableText, rowEnd, "/tr");
      int cell = pos;
      FindTag(tableText, cell, "td");
      // A cell that starts at or behind the row's end belongs to a later row.
      if (cell >= rowEnd) break;
      int tagEnd = cell;
      std::string tag;
      NextToken(tableText, tagEnd, tag);
      const std::string attributes = SplitTagName(tag);
      // Just the spans are wanted here. The other attributes land in a throwaway style, which is
      // reset first because the parser reads the values it finds there.
      HtmlStyle scratch;
      scratch.Reset();
      const SIZE spans = ParseTableAttributes(attributes, &scratch, false);
      columns = std::min(columns + SpanClamp(spans.cx), kMaxGridSide);
      pos = cell;
      SkipCell(tableText, pos);
    }
    pos = rowEnd;
    grid.cx = std::max<LONG>(grid.cx, columns);
  }
  // The grid's slots are bounded too: rows give way to columns.
  if (grid.cx > 0 && static_cast<int64_t>(grid.cx) * grid.cy > kMaxGridSlots) grid.cy = kMaxGridSlots / grid.cx;
  return grid;
}

// Runs once per table in each pass. The measure pass builds the layout under the table's running
// number and the draw pass finds it by the same number, so both passes must meet the tables in the
// same order. The size returned is the measured one or, when drawing, the size of the table as
// placed, which the enclosing cell uses to move down.
void CHtmlDrawer::DrawTable(SIZE* size, const std::string& tableText, RECT rect) {
  size->cx = size->cy = 0;
  // Nesting deeper than this is not drawn; both passes skip the same tables.
  if (pass.tableDepth >= HtmlLimits::kMaxTableDepth) return;
  const int index = ++pass.tableCounter;  // tables nested in the cells advance the counter too
  if (measuring) {
    const SIZE grid = CountTableGrid(tableText);
    HtmlTableLayout layout;
    layout.cells.assign(static_cast<size_t>(grid.cy),
                        std::vector<HtmlCellInfo>(static_cast<size_t>(grid.cx), HtmlCellInfo{}));
    layout.columnWidths.assign(static_cast<size_t>(grid.cx), 0);
    layout.columnFixed.assign(static_cast<size_t>(grid.cx), 0);
    layout.rowHeights.assign(static_cast<size_t>(grid.cy), 0);
    // The number may lie past the end of the vector, which then grows to fit; a layout already
    // held in the slot is replaced.
    if (index >= static_cast<int>(tableLayouts.size())) tableLayouts.resize(static_cast<size_t>(index) + 1);
    tableLayouts[static_cast<size_t>(index)] = std::move(layout);
  } else if (index >= static_cast<int>(tableLayouts.size())) {
    return;  // no measured layout: the table is skipped
  }
  // Works on a copy. Drawing the cells can re-enter DrawTable for a nested table and resize
  // tableLayouts, which would leave a reference dangling. The copy is stored back at the end.
  HtmlTableLayout layout = tableLayouts[static_cast<size_t>(index)];
  ++pass.tableDepth;

  // The name is set before the style is pushed and again before it is popped. The rule is applied
  // first and the attributes after it, so that attributes win; the font is selected once both are
  // in.
  style.name = "table";
  PushOrPopStyle(false);
  ApplyStyleRule("table", &style);
  int tagEnd = 0;
  ParseTableAttributes(FirstTagAttributes(tableText, tagEnd), &style, true);
  SelectStyleFont();

  const int n = static_cast<int>(layout.columnWidths.size());
  const int m = static_cast<int>(layout.rowHeights.size());
  const int spacing = style.padding;
  // A double frame takes three pixels on each side whatever its width.
  const int border = style.borderStyle == LineStyle::Double ? 6 : 2 * style.borderWidth;
  // Spacing lies before, between and after the columns, with one more pixel between neighbours.
  // Widths 30 and 50 with a spacing of 4 and a solid border of 1 give 80 + 3 * 4 + 1 + 2 = 95.
  // DrawTableRow places cells in steps of size + spacing + 1, so the two formulas must change
  // together.
  auto totalOf = [&](const std::vector<int>& sizes, int count) {
    return AddClamped(AddClamped(SumRange(sizes, 0, count), static_cast<int64_t>(count + 1) * spacing + (count - 1)),
                      border);
  };

  RECT inner{0, 0, 0, 0};
  if (!measuring) {
    int width = totalOf(layout.columnWidths, n);
    const int height = totalOf(layout.rowHeights, m);
    const int available = rect.right - rect.left;
    int left = rect.left;
    // A table narrower than its space is widened or aligned; one that is too wide keeps its
    // measured width and starts at the left edge.
    if (width < available) {
      int free = 0;
      // Columns without a fixed width take up the spare space.
      for (int c = 0; c < n; ++c) free += layout.columnFixed[static_cast<size_t>(c)] == 0;
      if (free > 0) {
        int remaining = available - width;
        for (int c = 0; c < n && free > 0; ++c) {
          if (layout.columnFixed[static_cast<size_t>(c)] != 0) continue;
          // Dividing what remains by the columns still to come loses no pixel to rounding: 10
          // pixels over three columns are shared out as 3, 3 and 4.
          const int share = remaining / free--;
          layout.columnWidths[static_cast<size_t>(c)] += share;
          remaining -= share;
        }
        // With a free column the table fills the whole width, so the alignment matters only when
        // all columns are fixed.
        width = available;
      } else if (style.horzAlign == HtmlAlign::Center) {
        left = rect.left + (available - width) / 2;
      } else if (style.horzAlign == HtmlAlign::Right) {
        left = rect.right - width;
      }
    }
    const RECT table{left, rect.top, AddClamped(left, width), AddClamped(rect.top, height)};
    // An effect hides the picture: the picture is drawn only if no effect of Solid or above is
    // set.
    if (style.bkEffect >= BkEffect::Solid) {
      drawManager.PaintBackgroundEffect(dc, style.bkEffect, &table, style.bkColor, style.bkMidColor, style.bkEndColor,
                                        5);
    } else if (!style.bkImage.empty()) {
      DrawBackgroundPicture(dc, table.left, table.top, table.right - table.left, table.bottom - table.top,
                            style.bkImage);
    }
    if (style.borderWidth > 0)
      drawManager.PaintFrame(dc, &table, style.borderLightColor, style.borderDarkColor, style.borderStyle,
                             style.borderWidth);
    // Half of the border total above, so the rows start just inside the frame. Cell positions are
    // counted from this inner rectangle.
    const int inset = style.borderStyle == LineStyle::Double ? 3 : style.borderWidth;
    inner = RECT{table.left + inset, table.top + inset, table.right - inset, table.bottom - inset};
    size->cx = table.right - table.left;
    size->cy = table.bottom - table.top;
  }

  if (n > 0 && m > 0) {
    int pos = 0;
    for (int r = 0; r < m; ++r) {
      int rowStart = pos;
      // Text with fewer rows than the grid ends the loop early.
      if (!FindTag(tableText, rowStart, "tr")) break;
      int rowEnd = rowStart;
      SkipRow(tableText, rowEnd);
      DrawTableRow(tableText.substr(rowStart, rowEnd - rowStart), inner, layout, r);
      // Steps over the five characters of "</tr>"; the minimum keeps the position inside the text
      // when the closing tag is missing.
      pos = std::min(rowEnd + 5, static_cast<int>(tableText.size()));
    }
  }

  if (measuring) {
    // Column and row sizes can be settled only now, when each cell has its outer size, and the
    // totals need those sizes.
    SizeTable(layout);
    size->cx = totalOf(layout.columnWidths, n);
    size->cy = totalOf(layout.rowHeights, m);
  }
  tableLayouts[static_cast<size_t>(index)] = std::move(layout);
  --pass.tableDepth;

  style.name = "table";
  if (PushOrPopStyle(true)) SelectStyleFont();
}

// Takes the row's cells in turn and gives each the next slot that no spanning cell covers. The
// measure pass records the spans and marks the covered slots; the draw pass reads them back, so a
// cell lands in the same slot both times. DrawTable calls this only for a grid with at least one
// column and one row.
void CHtmlDrawer::DrawTableRow(const std::string& rowText, RECT inner, HtmlTableLayout& layout, int row) {
  style.name = "tr";
  PushOrPopStyle(false);
  ApplyStyleRule("tr", &style);
  int tagEnd = 0;
  ParseTableAttributes(FirstTagAttributes(rowText, tagEnd), &style, false);
  SelectStyleFont();

  const int n = static_cast<int>(layout.columnWidths.size());
  const int m = static_cast<int>(layout.rowHeights.size());
  const int end = static_cast<int>(rowText.size());
  int column = 0;
  int pos = 0;
  while (pos < end && row < m) {
    int rowEnd = pos, cell = pos;
    FindTag(rowText, rowEnd, "/tr");
    FindTag(rowText, cell, "td");
    if (cell >= rowEnd) break;
    // A negative colspan marks a slot covered by another cell's span. The loop stops at the last
    // column to keep the index valid, so the test further down has to check that last slot once
    // more.
    std::vector<HtmlCellInfo>& slots = layout.cells[static_cast<size_t>(row)];
    while (column < n - 1 && slots[static_cast<size_t>(column)].colspan < 0) ++column;
    int cellEnd = cell;
    SkipCell(rowText, cellEnd);
    if (column >= n || slots[static_cast<size_t>(column)].colspan < 0) {
      // Cells pushed past the grid's last column have no slot: they are not drawn.
      pos = cellEnd;
      continue;
    }
    HtmlCellInfo& info = slots[static_cast<size_t>(column)];

    RECT box{0, 0, 0, 0};
    if (!measuring) {
      const int spacing = style.padding;
      const int colspan = std::clamp(info.colspan, 1, n - column);
      const int rowspan = std::clamp(info.rowspan, 1, m - row);
      // Example: with inner.left 10, spacing 2 and a first column of 30, the second column starts
      // at 10 + 2 + 30 + 2 + 1 = 45.
      int64_t left = int64_t{inner.left} + spacing, top = int64_t{inner.top} + spacing;
      for (int c = 0; c < column; ++c) left += int64_t{layout.columnWidths[static_cast<size_t>(c)]} + spacing + 1;
      for (int r = 0; r < row; ++r) top += int64_t{layout.rowHeights[static_cast<size_t>(r)]} + spacing + 1;
      box.left = AddClamped(left, 0);
      box.top = AddClamped(top, 0);
      // A spanning cell also covers the gaps it bridges: columns of 30 and 40 with a spacing of 2
      // make a box 30 + 40 + 3 = 73 wide.
      box.right =
          AddClamped(box.left, SumRange(layout.columnWidths, column, colspan) + int64_t{colspan - 1} * (spacing + 1));
      box.bottom =
          AddClamped(box.top, SumRange(layout.rowHeights, row, rowspan) + int64_t{rowspan - 1} * (spacing + 1));
    }
    DrawTableCell(rowText.substr(cell, cellEnd - cell), box, info);
    if (measuring) {
      // Spans are kept inside the grid.
      info.colspan = std::clamp(info.colspan, 1, n - column);
      info.rowspan = std::clamp(info.rowspan, 1, m - row);
      for (int r = row; r < row + info.rowspan; ++r)
        for (int c = column; c < column + info.colspan; ++c)
          if (r != row || c != column) {
            HtmlCellInfo& covered = layout.cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // The cell's own slot keeps its spans, while the others get -1. DrawTableRow then
            // steps over them, in the rows below as well, and SizeTable leaves them out.
            covered.colspan = covered.rowspan = -1;
          }
    }
    column += std::max(info.colspan, 1);
    pos = cellEnd;
  }

  style.name = "tr";
  if (PushOrPopStyle(true)) SelectStyleFont();
}

// Splits the cell into runs of text and nested tables and stacks them downwards. The measure pass
// fills in the cell's info; the draw pass paints the background and frame, then draws the same
// parts inside the box.
void CHtmlDrawer::DrawTableCell(const std::string& cellText, RECT cellRect, HtmlCellInfo& info) {
  if (measuring) info.contentWidth = info.contentHeight = 0;
  style.name = "td";
  PushOrPopStyle(false);
  ApplyStyleRule("td", &style);
  int pos = 0;
  const std::string attributes = FirstTagAttributes(cellText, pos);
  // A width or height that came from the enclosing styles or the "td" rule is dropped, so only the
  // cell's own attributes can set them.
  style.width = style.height = 0;
  const SIZE spans = ParseTableAttributes(attributes, &style, false);

  RECT content = cellRect;
  if (measuring) {
    info.colspan = spans.cx;
    info.rowspan = spans.cy;
    info.contentWidth = std::max(style.width, 0);
    info.contentHeight = 0;
    info.fixed = style.width > 0 ? 1 : 0;
    // The content is measured against the given width, or against zero without one, and starts
    // with no height.
    content = RECT{cellRect.left, cellRect.top, AddClamped(cellRect.left, std::max(style.width, 0)), cellRect.top};
  } else {
    if (style.bkEffect >= BkEffect::Solid)
      drawManager.PaintBackgroundEffect(dc, style.bkEffect, &cellRect, style.bkColor, style.bkMidColor,
                                        style.bkEndColor, 5);
    // Light and dark are passed the other way round than for the table's frame, so the cell is
    // shaded opposite to it.
    drawManager.PaintFrame(dc, &cellRect, style.borderDarkColor, style.borderLightColor, style.borderStyle, 1);
    // The same border and margin are added on both sides to the outer size in the measure pass;
    // the two places must agree or the content no longer fits.
    const int inset = AddClamped(style.borderWidth, style.margin);
    content.left = AddClamped(content.left, inset);
    content.top = AddClamped(content.top, inset);
    content.right = AddClamped(content.right, -int64_t{inset});
    content.bottom = AddClamped(content.bottom, -int64_t{inset});
    // Uses the height found by the measure pass. Content 40 high in a space from 10 to 110 starts
    // at 10 + (110 - 40 - 10) / 2 = 40.
    if (style.vertAlign == HtmlVAlign::Middle)
      content.top += (content.bottom - info.contentHeight - content.top) / 2;
    else if (style.vertAlign == HtmlVAlign::Bottom)
      content.top = content.bottom - info.contentHeight;
  }

  const int end = static_cast<int>(cellText.size());
  while (pos < end) {
    int cellEnd = pos, table = pos;
    FindTag(cellText, cellEnd, "/td");
    FindTag(cellText, table, "table");
    // The next part is the text up to a nested table or the cell's end, whichever comes first. If
    // it is empty, the position is on the table itself or on the end tag, and the branches below
    // tell them apart.
    const int partEnd = std::min(cellEnd, table);
    SIZE block{0, 0};
    if (partEnd > pos) {
      DrawTextBlock(&block, cellText.substr(pos, partEnd - pos), content);
      pos = partEnd;
    } else if (table < cellEnd) {
      int tableEnd = table;
      // The nested table is skipped as a whole, so its own "/td" tags are not taken for the end of
      // this cell.
      SkipNestedTable(cellText, tableEnd);
      DrawTable(&block, cellText.substr(table, tableEnd - table), content);
      pos = tableEnd;
    } else {
      break;
    }
    if (measuring) {
      // Blocks lie one below the other: the widest one sets the width and the heights add up.
      info.contentWidth = std::max<int>(info.contentWidth, block.cx);
      info.contentHeight = AddClamped(info.contentHeight, block.cy);
    }
    content.top = AddClamped(content.top, block.cy);
  }

  if (measuring) {
    // The outer size is the larger of content and attribute plus the frame: a text 50 wide with
    // width=80, border 1 and margin 3 gives 80 + 2 + 6 = 88.
    const int frame = AddClamped(int64_t{2} * style.borderWidth, int64_t{2} * style.margin);
    info.outerWidth = AddClamped(std::max(info.contentWidth, style.width), frame);
    info.outerHeight = AddClamped(std::max(info.contentHeight, style.height), frame);
  }
  style.name = "td";
  if (PushOrPopStyle(true)) SelectStyleFont();
}

// Turns the cells' outer sizes into column widths and row heights. It expects the widths and
// heights to start at zero and grows them, and it sets the fixed marks that DrawTable consults
// when it widens the table.
void CHtmlDrawer::SizeTable(HtmlTableLayout& layout) {
  const int n = static_cast<int>(layout.columnWidths.size());
  const int m = static_cast<int>(layout.rowHeights.size());
  struct Slot {
    int span, r, c;
  };
  // Narrow spans are settled before wide ones; within one span width, rows then columns.
  std::vector<Slot> byColumns, byRows;
  for (int r = 0; r < m; ++r)
    for (int c = 0; c < n; ++c) {
      const HtmlCellInfo& cell = layout.cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (cell.colspan >= 1) byColumns.push_back({std::min(cell.colspan, n - c), r, c});
      if (cell.rowspan >= 1) byRows.push_back({std::min(cell.rowspan, m - r), r, c});
    }
  // Compares spans alone; the stable sort keeps cells of equal span in the order they were
  // collected.
  auto narrowFirst = [](const Slot& a, const Slot& b) { return a.span < b.span; };
  std::stable_sort(byColumns.begin(), byColumns.end(), narrowFirst);
  std::stable_sort(byRows.begin(), byRows.end(), narrowFirst);

  for (const Slot& slot : byColumns) {
    const HtmlCellInfo& cell = layout.cells[static_cast<size_t>(slot.r)][static_cast<size_t>(slot.c)];
    const int s = slot.span;
    if (s == 1) {
      int& w = layout.columnWidths[static_cast<size_t>(slot.c)];
      w = std::max(w, cell.outerWidth);
      // One cell with a fixed width fixes its column for all rows.
      if (cell.fixed) layout.columnFixed[static_cast<size_t>(slot.c)] = 1;
      continue;
    }
    const int sum = SumRange(layout.columnWidths, slot.c, s);
    if (cell.fixed)
      for (int c = slot.c; c < slot.c + s; ++c) layout.columnFixed[static_cast<size_t>(c)] = 1;
    if (sum < cell.outerWidth) {
      // Only the shortfall is spread. Columns of 30 and 40 under a cell of 81 lack 11: each gets 5
      // and the last one the odd pixel, which gives 35 and 46.
      const int d = cell.outerWidth - sum;
      layout.columnWidths[static_cast<size_t>(slot.c + s - 1)] += d % s;
      for (int c = slot.c; c < slot.c + s; ++c) layout.columnWidths[static_cast<size_t>(c)] += d / s;
    }
  }
  for (const Slot& slot : byRows) {
    const HtmlCellInfo& cell = layout.cells[static_cast<size_t>(slot.r)][static_cast<size_t>(slot.c)];
    const int s = slot.span;
    if (s == 1) {
      int& h = layout.rowHeights[static_cast<size_t>(slot.r)];
      h = std::max(h, cell.outerHeight);
      continue;
    }
    const int sum = SumRange(layout.rowHeights, slot.r, s);
    if (sum < cell.outerHeight) {
      const int d = cell.outerHeight - sum;
      // For rows the remainder goes to the first one: heights of 10 and 10 under a cell of 25
      // become 13 and 12.
      layout.rowHeights[static_cast<size_t>(slot.r)] += d % s;
      for (int r = slot.r; r < slot.r + s; ++r) layout.rowHeights[static_cast<size_t>(r)] += d / s;
    }
  }
}
