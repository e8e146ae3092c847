// The codes of the renderer's dialect: tag ids, alignments, link kinds and text transforms.
// Their values are those of the style record's fields and of the tag table.
#pragma once

// Tag ids of the tag table; 0 is an unknown tag, which the drawer ignores.
namespace HtmlTag {
enum Id : int {
  Unknown = 0,
  Bold = 1,
  Italic = 2,
  Underline = 3,
  Strikeout = 4,
  Font = 5,
  Rule = 6,
  Break = 7,
  Tab = 8,
  Left = 9,
  Center = 10,
  Right = 11,
  Justify = 12,
  Baseline = 13,
  Top = 14,
  VCenter = 15,
  Bottom = 16,
  Bitmap = 17,
  Icon = 18,
  ImageList = 19,
  String = 20,
  Styled = 21,  // body, h1 to h6, code, pre, big, small, sub, sup: the rule of the tag's name
  Span = 22,
  Link = 23,
};
}  // namespace HtmlTag

// HtmlStyle::horzAlign and HtmlLine::horzAlign.
namespace HtmlAlign {
enum Horizontal : int { Left = 0, Center = 1, Right = 2, Justify = 3 };
}

// HtmlStyle::vertAlign.
namespace HtmlVAlign {
enum Vertical : int { Top = 0, Middle = 1, Bottom = 2, Baseline = 3 };
}

// HtmlStyle::linkType and HtmlLinkArea::linkType.
namespace HtmlLinkKind {
enum Kind : int { None = 0, Url = 1, Message = 2 };
}

// HtmlStyle::textTransform.
namespace HtmlTransform {
enum Transform : int { None = 0, Upper = 1, Lower = 2, Capitalize = 3 };
}
