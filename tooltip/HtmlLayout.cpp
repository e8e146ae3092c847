// Layout and drawing: the pass driver, the line model, text blocks with their tags, and word
// wrapping. The measure pass records every line; the draw pass replays the same walk and
// reads the records back by index, never beyond their end.
#include <algorithm>
#include <cstring>

#include "tooltip/HtmlDrawer.h"
#include "tooltip/HtmlLimits.h"

using namespace HtmlScan;
using HtmlLimits::AddClamped;

namespace {

// GetTextExtentPoint32A measures with the font and the justification now set in the DC, so the
// right font must be selected first and old justification cleared. Empty text gives 0 by 0 without
// a GDI call.
SIZE Extent(HDC dc, const std::string& text) {
  SIZE size{0, 0};
  if (!text.empty()) GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

// Resets the DC's text justification; SetTextJustification keeps its state in the DC.
void ResetJustification(HDC dc) { SetTextJustification(dc, 0, 0); }

}  // namespace

// ---- pass driver ----

void CHtmlDrawer::RunLayoutPass(SIZE* size, RECT rect) {
  size->cx = size->cy = 0;
  // The draw pass keeps the lines and animations, because it reads back what the measure pass
  // stored. Clearing them there would leave LineStart without geometry.
  if (measuring) {
    linkAreas.clear();
    lines.clear();
    animations.clear();
  }
  pass = HtmlPassState{};
  styleStack.clear();
  ResetStyle();
  ApplyStyleRule("body", &style);

  std::memset(&logFont, 0, sizeof logFont);
  logFont.lfHeight = HtmlLimits::ClampFontHeight(style.fontSize);
  logFont.lfWeight = std::clamp(style.fontWeight, 0, 1000);
  logFont.lfItalic = style.italic ? 1 : 0;
  logFont.lfUnderline = style.underline ? 1 : 0;
  logFont.lfStrikeOut = style.strikeout ? 1 : 0;
  logFont.lfCharSet = DEFAULT_CHARSET;
  // The memset above leaves the last byte zero, so a face name longer than the field is cut and
  // still terminated.
  std::strncpy(logFont.lfFaceName, style.fontFace.c_str(), LF_FACESIZE - 1);
  font = CreateFontIndirectA(&logFont);
  oldFont = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
  // If the font could not be created, the DC keeps its own, and the metrics read below describe
  // whichever font is then selected.
  if (font) SelectObject(dc, font);
  oldBkMode = SetBkMode(dc, style.bkMode);
  oldTextColor = SetTextColor(dc, style.textColor);
  oldBkColor = SetBkColor(dc, style.bkColor);
  std::memset(&textMetrics, 0, sizeof textMetrics);
  GetTextMetricsA(dc, &textMetrics);

  const int end = static_cast<int>(html.size());
  int pos = 0;
  while (pos < end) {
    int tableStart = pos;
    const bool found = FindTag(html, tableStart, "table");
    SIZE block{0, 0};
    if (tableStart > pos) {
      DrawTextBlock(&block, html.substr(pos, tableStart - pos), rect);
      size->cx = std::max(size->cx, block.cx);
      size->cy = AddClamped(size->cy, block.cy);
      // While measuring, every block starts from the same top and the heights just add up in size.
      // While drawing, the top moves down so that the next block lands below this one.
      if (!measuring) rect.top = AddClamped(rect.top, block.cy);
    }
    // The test comes after the text block, so text with no table behind it is laid out before the
    // loop ends.
    if (!found) break;
    int tableEnd = tableStart;
    SkipNestedTable(html, tableEnd);
    block = SIZE{0, 0};
    DrawTable(&block, html.substr(tableStart, tableEnd - tableStart), rect);
    size->cx = std::max(size->cx, block.cx);
    size->cy = AddClamped(size->cy, block.cy);
    if (!measuring) rect.top = AddClamped(rect.top, block.cy);
    pos = tableEnd;  // the closing tag leads the next block, where it is ignored
  }

  ResetJustification(dc);
  SetBkMode(dc, oldBkMode);
  SetBkColor(dc, oldBkColor);
  SetTextColor(dc, oldTextColor);
  // The old font goes back first, because a font must not be deleted while it is selected in a DC.
  SelectObject(dc, oldFont);
  styleStack.clear();
  if (font) DeleteObject(font);
  font = nullptr;
}

// ---- line model ----

int CHtmlDrawer::StartLine(int x) {
  pass.lineMoved = false;
  return LineStart(x);
}

// Measuring pushes a blank record and returns x unshifted, since the width needed for alignment is
// not known yet. Drawing loads the record at pass.lineIndex and works out the start of the line
// from its final width. An index past the records gives a blank line instead of a bad read.
int CHtmlDrawer::LineStart(int x) {
  const int left = drawRect.left;
  const int available = drawRect.right - drawRect.left;
  if (measuring) {
    line.width = line.height = line.descent = line.widthPercent = 0;
    line.horzAlign = style.horzAlign;
    line.breakCount = 0;
    line.justify = 0;
    lines.push_back(line);
    pass.lineFromRecord = true;
    return x;
  }
  pass.lineFromRecord = pass.lineIndex >= 0 && pass.lineIndex < static_cast<int>(lines.size());
  if (pass.lineFromRecord) {
    line = lines[static_cast<size_t>(pass.lineIndex)];
  } else {
    line = HtmlLine{0, 0, 0, 0, 0, 0, 0};  // no geometry: left aligned, not justified
  }
  // A percentage is resolved here, when the real width is known. In 400 pixels, a record of width
  // 30 and 50 percent becomes 30 + 200 = 230, so a centred line starts 85 pixels in and a right
  // aligned one 170.
  if (line.widthPercent != 0) line.width = AddClamped(line.width, MulDiv(available, line.widthPercent, 100));
  pass.lineRemainingWidth = line.width;
  pass.lineRemainingBreaks = line.breakCount;
  if (line.horzAlign == HtmlAlign::Justify && line.justify && line.breakCount > 0)
    SetTextJustification(dc, available - line.width, line.breakCount);
  else
    ResetJustification(dc);
  if (line.horzAlign == HtmlAlign::Center) return left + (available - line.width) / 2;
  if (line.horzAlign == HtmlAlign::Right) return left + available - line.width;
  return x;
}

// Closes the current line and opens the next. Measuring completes the record here, so a line that
// never reaches this method keeps its blank values. A count above 1 adds height but uses a single
// record.
void CHtmlDrawer::NewLine(POINT& position, int count, SIZE& blockSize) {
  count = std::clamp(count, 1, HtmlLimits::kMaxTagCount);
  if (measuring) {
    // A line that nothing gave a height, such as one holding just a break, takes the height of the
    // current font, so that empty lines still move down.
    if (line.height == 0) line.height = textMetrics.tmHeight;
    blockSize.cx = std::max<LONG>(blockSize.cx, position.x - drawRect.left);
    line.width = position.x - drawRect.left;
    // Until now height held the part above the baseline. With an ascent of 12 and a text height of
    // 15, 12 + 3 is stored as 15. The draw pass therefore sees the full height with the descent
    // included.
    line.height = AddClamped(line.height, line.descent);
    // The record is stored by index, not at the back. A block that ends on an empty line leaves
    // its pushed record unused, and the next block takes over that index. The draw pass counts the
    // same way, so both stay in step.
    if (pass.lineIndex >= 0 && pass.lineIndex < static_cast<int>(lines.size()))
      lines[static_cast<size_t>(pass.lineIndex)] = line;
  } else if (!pass.lineFromRecord && line.height == 0) {
    line.height = textMetrics.tmHeight;
  }
  // The index must move before StartLine, which loads the record of the new line when drawing.
  ++pass.lineIndex;
  position.y = AddClamped(position.y, static_cast<int64_t>(count) * line.height);
  position.x = StartLine(drawRect.left);
}

// A pen between two stops uses up one count to reach the next stop. With stops every 32 pixels, a
// pen at 40 and a count of 2 goes to 64 and then to 96. A pen already on a stop moves by the full
// count.
void CHtmlDrawer::AdvanceTab(int& x, int count) {
  // No count moves backwards.
  count = std::clamp(count, 1, HtmlLimits::kMaxTagCount);
  const int tab = tabSize > 0 ? tabSize : 1;
  const int relative = x - drawRect.left;
  if (relative % tab != 0) {
    x = drawRect.left + (relative / tab + (relative > 0 ? 1 : 0)) * tab;
    --count;
  }
  x = AddClamped(x, static_cast<int64_t>(count) * tab);
}

// Measuring gathers the largest ascent and descent of the line, and drawing places text by them.
// Take an ascent of 12, a descent of 3 and a picture 30 high: the line is 33 high, baseline text
// starts at 33 - 12 - 3 = 18, and its baseline falls at 30, the bottom of the picture.
int CHtmlDrawer::PlaceTextY(int lineTop, int textHeight) {
  if (measuring) {
    line.height = std::max<int>(line.height, textMetrics.tmAscent);
    line.descent = std::max<int>(line.descent, textHeight - textMetrics.tmAscent);
    return lineTop;
  }
  switch (style.vertAlign) {
    case HtmlVAlign::Top: return lineTop;
    case HtmlVAlign::Middle: return lineTop + (line.height - textMetrics.tmHeight) / 2;
    case HtmlVAlign::Bottom: return lineTop + line.height - textMetrics.tmAscent;
    default: return lineTop + line.height - textMetrics.tmAscent - line.descent;
  }
}

// Unlike text, a picture has no descent and adds its whole height above the baseline. The default
// case leaves the line's descent free below it, while Bottom uses that room too.
int CHtmlDrawer::PlacePictureY(int lineTop, int pictureHeight) {
  if (measuring) {
    line.height = std::max(line.height, pictureHeight);
    return lineTop;
  }
  switch (style.vertAlign) {
    case HtmlVAlign::Top: return lineTop;
    case HtmlVAlign::Middle: return lineTop + (line.height - pictureHeight) / 2;
    case HtmlVAlign::Bottom: return lineTop + line.height - pictureHeight;
    default: return lineTop + line.height - line.descent - pictureHeight;
  }
}

// ---- word wrapping ----

std::string CHtmlDrawer::WrapText(std::string& text, int lineWidth, int& width) {
  // On entry width is the room left on the line, and on return it is the width of the piece. The
  // piece is taken off the front of text. An empty result with width 0 tells the caller that no
  // break fits.
  static const char kBreaks[] = " -.,!:;)}]?";
  const int length = static_cast<int>(text.size());
  if (width >= 0) {
    int previous = 0, position = 0;
    for (;;) {
      // previous trails one step behind, so when the loop stops it holds the last break before the
      // one that was too wide. With room for "red blue" in "red blue green" it is 8: the piece is
      // "red blue" and "green" remains.
      previous = position;
      ++position;
      const bool found = SkipToAnyOf(text, position, kBreaks) != 0;
      SIZE size{0, 0};
      GetTextExtentPoint32A(dc, text.data(), position, &size);
      if (size.cx > width || !found) break;
    }
    if (previous != 0) {
      std::string piece = text.substr(0, previous + 1);
      std::string rest = text.substr(previous + 1);
      // Blanks at the cut are dropped on both sides, so the next line does not begin with a space.
      // Other break characters stay at the end of the piece. A piece of blanks alone becomes
      // empty, but text has still grown shorter.
      piece.erase(piece.find_last_not_of(" \t") + 1);
      size_t lead = rest.find_first_not_of(" \t");
      rest.erase(0, lead == std::string::npos ? rest.size() : lead);
      text.swap(rest);
      width = Extent(dc, piece).cx;
      return piece;
    }
  }
  // Room equal to the full line width marks an empty line. Otherwise the word is left whole, and
  // the caller moves it to a new line before any cutting within it.
  if (width != lineWidth) {
    width = 0;
    return std::string();
  }
  // On an empty line the first word is cut where it stops fitting; at least one character.
  int n = 1;
  while (n < length) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.data(), n + 1, &size);
    if (size.cx > lineWidth) break;
    ++n;
  }
  std::string piece;
  if (n >= length) {
    piece.swap(text);
  } else {
    piece = text.substr(0, n);
    text.erase(0, n);
  }
  width = Extent(dc, piece).cx;
  return piece;
}

// ---- text blocks ----

void CHtmlDrawer::DrawTextBlock(SIZE* size, const std::string& text, RECT rect) {
  size->cx = size->cy = 0;
  const std::string block = "<body>" + text + "</body>";
  drawRect = rect;
  // Remembered so that the width loop at the end looks at the records of this block alone.
  const int firstLine = pass.lineIndex;
  POINT pos{0, rect.top};
  pos.x = StartLine(rect.left);
  SIZE blockSize{0, 0};

  const int end = static_cast<int>(block.size());
  int at = 0;
  while (at < end) {
    std::string tag;
    const int before = at;
    std::string plain = NextToken(block, at, tag);
    std::string attributes = SplitTagName(tag);
    // The text of a token is drawn before its tag is handled, so it still has the style in force
    // ahead of the tag.
    if (!plain.empty()) DrawTextRun(plain, pos, blockSize);
    if (!tag.empty()) DispatchTag(tag, attributes, pos, blockSize);
    if (at <= before) at = before + 1;  // every token consumes at least one character
  }
  if (pass.lineMoved) {  // the last line holds something
    line.justify = 0;
    NewLine(pos, 1, blockSize);
  }
  ResetJustification(dc);

  size->cy = pos.y - rect.top;
  if (measuring) size->cx = blockSize.cx;
  const int lastLine = std::min<int>(pass.lineIndex, static_cast<int>(lines.size()));
  // A percentage is taken here of the widest content so far. If that is 200, a record of width 130
  // and 50 percent needs 130 + 100 = 230, and the block widens to 230.
  for (int i = std::max(firstLine, 0); i < lastLine; ++i) {
    const HtmlLine& l = lines[static_cast<size_t>(i)];
    int width = l.width;
    if (l.widthPercent != 0) width = AddClamped(width, MulDiv(size->cx, l.widthPercent, 100));
    size->cx = std::max<LONG>(size->cx, width);
  }
}

void CHtmlDrawer::DrawTextRun(std::string text, POINT& pos, SIZE& blockSize) {
  // The case is changed before measuring, since capitals and small letters differ in width. Just
  // the letters a to z are affected. Capitalize lowers the run first and then raises the first
  // letter and those after a space: "hELLO wORLD" becomes "Hello World".
  switch (style.textTransform) {
    case HtmlTransform::Upper:
      for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      break;
    case HtmlTransform::Lower:
    case HtmlTransform::Capitalize:
      for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (style.textTransform == HtmlTransform::Capitalize)
        for (size_t i = 0; i < text.size(); ++i)
          if ((i == 0 || text[i - 1] == ' ') && text[i] >= 'a' && text[i] <= 'z')
            text[i] = static_cast<char>(text[i] - 32);
      break;
    default: break;
  }
  bool freshLine = false;
  while (!text.empty()) {
    // The spacing set for the previous piece would otherwise enter the widths measured below and
    // move the wrapping point away from the measured one.
    ResetJustification(dc);
    const SIZE whole = Extent(dc, text);
    const int y = PlaceTextY(pos.y, whole.cy);
    const int available = drawRect.right - drawRect.left;
    const int spaceLeft = available - (pos.x - drawRect.left);
    std::string piece;
    int pieceWidth = 0;
    // A maxWidth of 0 turns wrapping off, and the whole run stays on one line.
    if (maxWidth != 0 && available != 0 && whole.cx > spaceLeft) {
      pieceWidth = spaceLeft;
      piece = WrapText(text, available, pieceWidth);
      // When drawing a centred or right aligned line, the pen starts inside the line, so WrapText
      // does not see the full width and may return nothing. The second call passes the full width,
      // which lets it cut the word.
      if (piece.empty() && freshLine) {
        // A line that is empty already must take something, or the loop would not end.
        pieceWidth = available;
        piece = WrapText(text, available, pieceWidth);
      }
    } else {
      piece.swap(text);
      pieceWidth = whole.cx;
    }

    int advance = pieceWidth;
    // Decided before the draw branch trims trailing spaces, so a run of spaces counts as content
    // in both passes.
    if (pieceWidth != 0) pass.lineMoved = true;
    if (measuring) {
      // A record holds one alignment for the whole line, so the last run measured on it decides.
      line.horzAlign = style.horzAlign;
      line.breakCount += CountChar(piece, ' ');
    } else if (pieceWidth > 0) {
      // A piece as wide as all that remains is the last on its line. Its trailing spaces are
      // dropped and its breaks recounted, so that no stretching is spent on spaces at the edge.
      if (pass.lineRemainingWidth == pieceWidth && !piece.empty() && piece.back() == ' ') {
        piece.erase(piece.find_last_not_of(' ') + 1);
        const int stripped = Extent(dc, piece).cx;
        pass.lineRemainingBreaks = CountChar(piece, ' ');
        pass.lineRemainingWidth -= pieceWidth - stripped;
        pieceWidth = stripped;
      }
      // The extra space is the room right of the pen less the text still to come, spread over the
      // remaining breaks. With 60 pixels of room, 46 of text and 1 break, that space grows by 14.
      // It is worked out anew for each piece because earlier ones took their share.
      if (line.horzAlign == HtmlAlign::Justify && line.justify && pass.lineRemainingBreaks > 0)
        SetTextJustification(dc, spaceLeft - pass.lineRemainingWidth, pass.lineRemainingBreaks);
      pass.lineRemainingWidth -= pieceWidth;
      // Measured again with the justification set, so this width includes the stretched spaces.
      // The link area, the overline and the pen use it, while lineRemainingWidth counts
      // unstretched widths, as the record does.
      const SIZE drawn = Extent(dc, piece);
      RECT box{pos.x, y, pos.x + drawn.cx, y + drawn.cy};
      AddLinkArea(&box);
      TextOutA(dc, pos.x, y, piece.data(), static_cast<int>(piece.size()));
      pass.lineRemainingBreaks -= CountChar(piece, ' ');
      if (style.overline) {
        HPEN pen = CreatePen(PS_SOLID, style.fontWeight >= 700 ? 2 : 1, style.textColor);
        HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, pos.x, y, nullptr);
        LineTo(dc, pos.x + drawn.cx, y);
        SelectObject(dc, previous);
        DeleteObject(pen);
      }
      advance = drawn.cx;
    }
    pos.x = AddClamped(pos.x, advance);
    freshLine = false;
    if (!text.empty()) {
      // Text is left over, so this line was ended by wrapping. That is what allows LineStart and
      // the draw branch to stretch it; a line ended by a break has the mark cleared.
      line.justify = 1;
      NewLine(pos, 1, blockSize);
      freshLine = true;
    }
  }
}

// No attributes mean a count of 1. Otherwise the first character is skipped and the rest is read
// as a length. NewLine and AdvanceTab bound the result, so a count below 1 acts as 1.
int CHtmlDrawer::ReadTagCount(const std::string& attributes) {
  if (attributes.empty()) return 1;
  return ParseLength(attributes.substr(1), 1, false);
}

void CHtmlDrawer::DispatchTag(std::string& tagName, const std::string& attributes, POINT& pos, SIZE& blockSize) {
  style.name.clear();
  std::string styleClass;
  bool closing = false;
  const int id = LookupTag(tagName, styleClass, closing);
  if (id == HtmlTag::Unknown) return;
  // Set before PushOrPopStyle, which is passed no name; this is the key that pairs a closing tag
  // with its opening one.
  style.name = styleClass;

  // These tags place something or move the pen and open no scope, so they return before the style
  // stack is touched.
  switch (id) {
    case HtmlTag::Rule: DrawRule(attributes, pos); return;
    case HtmlTag::Break:
      line.justify = 0;
      NewLine(pos, ReadTagCount(attributes), blockSize);
      return;
    case HtmlTag::Tab: {
      int x = pos.x;
      AdvanceTab(x, ReadTagCount(attributes));
      pos.x = x;
      // A tab counts as content, so a line holding nothing else is still closed and given its
      // height at the end of the block.
      pass.lineMoved = true;
      return;
    }
    case HtmlTag::Bitmap:
    case HtmlTag::Icon:
    case HtmlTag::ImageList: DrawPicture(id, attributes, pos, blockSize); return;
    case HtmlTag::String: DrawResourceString(attributes, pos); return;
    default: break;
  }

  if (closing) {
    if (PushOrPopStyle(true)) SelectStyleFont();
    return;
  }
  // The style is saved before the switch changes it, so the closing tag can bring back what was in
  // force before.
  PushOrPopStyle(false);
  switch (id) {
    // The weight doubles up to a limit: 400 becomes 800, and 700 becomes 900. The three tags below
    // toggle instead, so italic inside italic text is upright until its scope ends.
    case HtmlTag::Bold: style.fontWeight = std::min(style.fontWeight * 2, 900); break;
    case HtmlTag::Italic: style.italic = !style.italic; break;
    case HtmlTag::Underline: style.underline = !style.underline; break;
    case HtmlTag::Strikeout: style.strikeout = !style.strikeout; break;
    case HtmlTag::Font:
      // Attributes take effect in the order they are passed in, and most use the current value as
      // the fallback, so a later one can build on an earlier one.
      ForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
        if (name == "face") {
          style.fontFace = ValueOrDefault(value, style.fontFace);
        } else if (name == "size") {
          style.fontSize = ParseLength(value, style.fontSize, true);
        } else if (name == "color") {
          style.textColor = ParseColour(value, style.textColor);
        } else if (name == "style") {
          ParseFontFlags(value);
        } else if (name == "weight") {
          style.fontWeight = ParseFontWeight(value);
        } else if (name == "bkgnd") {
          if (value.empty() || value == "transparent") {
            style.bkMode = TRANSPARENT;
          } else {
            style.bkMode = OPAQUE;
            style.bkColor = ParseColour(value, style.bkColor);
          }
        }
      });
      break;
    case HtmlTag::Left: style.horzAlign = HtmlAlign::Left; break;
    case HtmlTag::Center: style.horzAlign = HtmlAlign::Center; break;
    case HtmlTag::Right: style.horzAlign = HtmlAlign::Right; break;
    case HtmlTag::Justify: style.horzAlign = HtmlAlign::Justify; break;
    case HtmlTag::Baseline: style.vertAlign = HtmlVAlign::Baseline; break;
    case HtmlTag::Top: style.vertAlign = HtmlVAlign::Top; break;
    case HtmlTag::VCenter: style.vertAlign = HtmlVAlign::Middle; break;
    case HtmlTag::Bottom: style.vertAlign = HtmlVAlign::Bottom; break;
    // The tag's own name serves as the selector, whereas a span looks up its class with a dot in
    // front, so class "note" finds ".note".
    case HtmlTag::Styled: ApplyStyleRule(tagName, &style); break;
    case HtmlTag::Span:
      ForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
        if (name == "class") ApplyStyleRule("." + value, &style);
      });
      break;
    case HtmlTag::Link:
      // A link with neither href nor msg stays a message link with an empty target. If both are
      // given, the later one wins.
      style.linkType = HtmlLinkKind::Message;
      style.linkTarget.clear();
      ForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
        if (name == "href") {
          style.linkType = HtmlLinkKind::Url;
          style.linkTarget = value;
        } else if (name == "msg") {
          style.linkType = HtmlLinkKind::Message;
          style.linkTarget = value;
        }
      });
      // Links are numbered from 0 in the order they open, in both passes, so the number can be
      // compared with hotLinkIndex. The value for no hot link is negative and never matches.
      ++pass.linkCounter;
      ApplyStyleRule(pass.linkCounter == hotLinkIndex ? "a:hover" : "a:link", &style);
      break;
    default: break;
  }
  SelectStyleFont();
}

void CHtmlDrawer::DrawRule(const std::string& attributes, POINT& pos) {
  // Works on a copy, so the "hr" rule does not leak into the text that follows. The width of 1 is
  // set first so that the style sheet can override it.
  HtmlStyle rule = style;
  rule.borderWidth = 1;
  ApplyStyleRule("hr", &rule);
  int width = 100;
  bool percent = true;
  int thickness = rule.borderWidth;
  COLORREF colour = rule.textColor;
  ForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
    if (name == "width") {
      // With the base 100 a percentage reads as its own number.
      width = ParseLength(value, 100, false);
      percent = EndsWithPercent(value);
    } else if (name == "size") {
      thickness = ParseLength(value, thickness, false);
    } else if (name == "color") {
      colour = ParseColour(value, colour);
    }
  });
  const int available = drawRect.right - drawRect.left;
  int drawnWidth = width;
  if (measuring) {
    // The final width is not known while measuring, so a percentage rule takes 1 pixel for now and
    // its percentage goes into the record, for LineStart and DrawTextBlock to resolve.
    if (percent) {
      drawnWidth = 1;
      line.widthPercent = AddClamped(line.widthPercent, width);
    }
    line.height = std::max(line.height, AddClamped(thickness, 8));
    line.horzAlign = style.horzAlign;
  } else {
    if (percent) drawnWidth = MulDiv(available, width, 100);
    const int y = pos.y + line.height / 2;
    drawManager.PaintStyledLine(dc, pos.x, y, pos.x + drawnWidth, y, colour, LineStyle::Solid, thickness);
  }
  // A percentage counts as 1 here in both passes, even if it comes to 0 pixels when drawn. Testing
  // drawnWidth could close a line in one pass and not in the other.
  if ((percent ? 1 : width) != 0) pass.lineMoved = true;
  pos.x = AddClamped(pos.x, drawnWidth);
}

void CHtmlDrawer::DrawResourceString(const std::string& attributes, POINT& pos) {
  int id = 0;
  // Both attributes set the same id, and the later one wins. An id of 0 or an empty string places
  // nothing and leaves the line as it was.
  ForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
    if (name == "idres")
      id = ParseIdNumber(value, id);
    else if (name == "iddll")
      id = ParseIdNumber(value, 0);
  });
  if (id == 0) return;
  const std::string text = LoadResourceString(static_cast<UINT>(id));
  if (text.empty()) return;
  // The string is placed in one piece: it is neither wrapped nor scanned for tags, and may run
  // past the right edge.
  const SIZE size = Extent(dc, text);
  const int y = PlaceTextY(pos.y, size.cy);
  if (measuring) {
    line.horzAlign = style.horzAlign;
  } else {
    RECT box{pos.x, y, pos.x + size.cx, y + size.cy};
    AddLinkArea(&box);
    TextOutA(dc, pos.x, y, text.data(), static_cast<int>(text.size()));
  }
  if (size.cx != 0) pass.lineMoved = true;
  pos.x = AddClamped(pos.x, size.cx);
}
