// The renderer's dialect: the tag, entity and colour tables, the value parsers, the style
// sheet and the style stack.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "tooltip/HtmlDrawer.h"
#include "tooltip/HtmlLimits.h"
#include "tooltip/HtmlText.h"

using namespace HtmlScan;
using HtmlText::Atoi32;
using HtmlText::Strtoul32;

// A new record has zeros in its numeric fields and empty strings, which is not the default look:
// vertAlign 0 is Top, while Reset gives Baseline, and fontSize 0 is no usable size. Call Reset
// before drawing or parsing with a record.
HtmlStyle::HtmlStyle()
    : fontSize(0),
      fontWeight(0),
      italic(0),
      underline(0),
      strikeout(0),
      overline(0),
      textColor(0),
      bkColor(0),
      borderLightColor(0),
      borderDarkColor(0),
      bkMidColor(0),
      bkEndColor(0),
      bkMode(0),
      bkEffect(0),
      horzAlign(0),
      vertAlign(0),
      borderStyle(0),
      borderWidth(0),
      width(0),
      height(0),
      textTransform(0),
      margin(0),
      padding(0),
      linkType(0) {}

// Sets the look that text has before a tag or rule changes it. The name is cleared too, because
// PushOrPopStyle uses it to pair tags. width and height are not assigned here and keep what they
// held.
void HtmlStyle::Reset() {
  name.clear();
  fontSize = 16;
  fontWeight = 400;
  italic = underline = strikeout = overline = 0;
  fontFace = "Verdana";
  textColor = 0x000000;
  bkColor = 0xFFFFFF;
  borderLightColor = borderDarkColor = 0x000000;
  bkMidColor = bkEndColor = 0xFFFFFF;
  // The background is transparent at first although bkColor is white: the white counts only once a
  // background-color declaration switches the mode to OPAQUE.
  bkMode = TRANSPARENT;
  bkEffect = BkEffect::Transparent;
  bkImage.clear();
  horzAlign = HtmlAlign::Left;
  vertAlign = HtmlVAlign::Baseline;
  borderStyle = LineStyle::None;
  borderWidth = 0;
  textTransform = HtmlTransform::None;
  margin = 2;
  padding = 0;
  linkType = HtmlLinkKind::None;
  linkTarget.clear();
}

// Assignment through the map's index means that a second call with the same name replaces the
// earlier entry. Null pointers are taken as empty strings, so that no std::string is built from
// null.
void CHtmlDrawer::AddTag(const char* name, int id, const char* styleClass) {
  tagTable[name ? name : ""] = TagEntry{id, styleClass ? styleClass : ""};
}

// The key is the whole entity with its ampersand and semicolon, as in "&amp;". A null replacement
// makes the entity vanish from the text.
void CHtmlDrawer::AddEntity(const char* name, const char* replacement) {
  entityTable[name ? name : ""] = replacement ? replacement : "";
}

void CHtmlDrawer::AddColour(const char* name, COLORREF value) { colourTable[name ? name : ""] = value; }

// Several spellings may share one id and one style class, as "i" and "em" do. The class is what
// matters for closing a tag, since PushOrPopStyle compares style names and not tag names. An empty
// class marks tags that have no style of their own, such as breaks and pictures.
void CHtmlDrawer::BuildTagTable() {
  AddTag("b", HtmlTag::Bold, "bold");
  AddTag("i", HtmlTag::Italic, "italic");
  AddTag("em", HtmlTag::Italic, "italic");
  AddTag("u", HtmlTag::Underline, "underline");
  AddTag("s", HtmlTag::Strikeout, "strikeout");
  AddTag("strike", HtmlTag::Strikeout, "strikeout");
  AddTag("font", HtmlTag::Font, "font");
  AddTag("hr", HtmlTag::Rule, "");
  AddTag("br", HtmlTag::Break, "");
  // The line break character is itself a tag name here, as the tab character is below, so both
  // take the same path as the written tags "br" and "t".
  AddTag("\n", HtmlTag::Break, "");
  AddTag("t", HtmlTag::Tab, "");
  AddTag("\t", HtmlTag::Tab, "");
  AddTag("left", HtmlTag::Left, "left");
  AddTag("center", HtmlTag::Center, "center");
  AddTag("right", HtmlTag::Right, "right");
  AddTag("justify", HtmlTag::Justify, "justify");
  AddTag("baseline", HtmlTag::Baseline, "baseline");
  AddTag("top", HtmlTag::Top, "top");
  AddTag("vcenter", HtmlTag::VCenter, "vcenter");
  AddTag("middle", HtmlTag::VCenter, "vcenter");
  // An opening "bottom" pairs with a closing "vcenter" or "middle".
  AddTag("bottom", HtmlTag::Bottom, "vcenter");
  AddTag("bmp", HtmlTag::Bitmap, "");
  AddTag("icon", HtmlTag::Icon, "");
  AddTag("ilst", HtmlTag::ImageList, "");
  AddTag("string", HtmlTag::String, "");
  // These tags share the id Styled and differ only in the class, which equals the tag's name.
  // Another purely style-driven tag needs only its name in this list and a rule in the style
  // sheet.
  for (const char* own : {"body", "h1", "h2", "h3", "h4", "h5", "h6", "code", "pre", "big", "small", "sub", "sup"})
    AddTag(own, HtmlTag::Styled, own);
  AddTag("span", HtmlTag::Span, "span");
  AddTag("a", HtmlTag::Link, "link");
}

// The replacements outside ASCII are single ANSI bytes and not UTF-8, as the text goes to the ANSI
// text functions of GDI. A replacement of several UTF-8 bytes would be drawn as several
// characters.
void CHtmlDrawer::BuildEntityTable() {
  AddEntity("&amp;", "&");
  AddEntity("&bull;", "\x95");
  AddEntity("&copy;", "\xA9");
  AddEntity("&euro;", "\x88");
  AddEntity("&gt;", ">");
  AddEntity("&iquest;", "\xBF");
  AddEntity("&lt;", "<<");  // the dialect's escape for a literal "<"
  // After the replacement this is an ordinary space, so later steps cannot tell it from one that
  // was typed.
  AddEntity("&nbsp;", " ");
  AddEntity("&para;", "\xB6");
  AddEntity("&pound;", "\xA3");
  AddEntity("&quot;", "\"");
  AddEntity("&reg;", "\xAE");
  AddEntity("&trade;", "\x99");
}

// Fills the one name table that FindColourName searches, first with fixed colours and then with
// those of the system. Names are stored in lower case and compared exactly, so a new row must be
// in lower case to be found from a style sheet, whose text ApplyDeclarations lowers first.
void CHtmlDrawer::BuildColourTable() {
  static const struct {
    const char* name;
    COLORREF value;
  } fixed[] = {
      {"aliceblue", RGB(0xF0, 0xF8, 0xFF)},
      {"antiquewhite", RGB(0xFA, 0xEB, 0xD7)},
      {"aqua", RGB(0x00, 0xFF, 0xFF)},
      {"aquamarine", RGB(0x7F, 0xFF, 0xD4)},
      {"azure", RGB(0xF0, 0xFF, 0xFF)},
      {"beige", RGB(0xF5, 0xF5, 0xDC)},
      {"bisque", RGB(0xFF, 0xE4, 0xC4)},
      {"black", RGB(0x00, 0x00, 0x00)},
      {"blanchedalmond", RGB(0xFF, 0xEB, 0xCD)},
      {"blue", RGB(0x00, 0x00, 0xFF)},
      {"blueviolet", RGB(0x8A, 0x2B, 0xE2)},
      {"brown", RGB(0xA5, 0x2A, 0x2A)},
      {"burlywood", RGB(0xDE, 0xB8, 0x87)},
      {"cadetblue", RGB(0x5F, 0x9E, 0xA0)},
      {"chartreuse", RGB(0x7F, 0xFF, 0x00)},
      {"chocolate", RGB(0xD2, 0x69, 0x1E)},
      {"coral", RGB(0xFF, 0x7F, 0x50)},
      {"cornflowerblue", RGB(0x64, 0x95, 0xED)},
      {"cornsilk", RGB(0xFF, 0xF8, 0xDC)},
      {"crimson", RGB(0xDC, 0x14, 0x3C)},
      {"cyan", RGB(0x00, 0xFF, 0xFF)},
      {"darkblue", RGB(0x00, 0x00, 0x8B)},
      {"darkcyan", RGB(0x00, 0x8B, 0x8B)},
      {"darkgoldenrod", RGB(0xB8, 0x86, 0x0B)},
      {"darkgray", RGB(0xA9, 0xA9, 0xA9)},
      {"darkgreen", RGB(0x00, 0x64, 0x00)},
      {"darkkhaki", RGB(0xBD, 0xB7, 0x6B)},
      {"darkmagenta", RGB(0x8B, 0x00, 0x8B)},
      {"darkolivegreen", RGB(0x55, 0x6B, 0x2F)},
      {"darkorange", RGB(0xFF, 0x8C, 0x00)},
      {"darkorchid", RGB(0x99, 0x32, 0xCC)},
      {"darkred", RGB(0x8B, 0x00, 0x00)},
      {"darksalmon", RGB(0xE9, 0x96, 0x7A)},
      {"darkseagreen", RGB(0x8F, 0xBC, 0x8B)},
      {"darkslateblue", RGB(0x48, 0x3D, 0x8B)},
      {"darkslategray", RGB(0x2F, 0x4F, 0x4F)},
      {"darkturquoise", RGB(0x00, 0xCE, 0xD1)},
      {"darkviolet", RGB(0x94, 0x00, 0xD3)},
      {"deeppink", RGB(0xFF, 0x14, 0x93)},
      {"deepskyblue", RGB(0x00, 0xBF, 0xFF)},
      {"dimgray", RGB(0x69, 0x69, 0x69)},
      {"dodgerblue", RGB(0x1E, 0x90, 0xFF)},
      {"firebrick", RGB(0xB2, 0x22, 0x22)},
      {"floralwhite", RGB(0xFF, 0xFA, 0xF0)},
      {"forestgreen", RGB(0x22, 0x8B, 0x22)},
      {"fuchsia", RGB(0xFF, 0x00, 0xFF)},
      {"gainsboro", RGB(0xDC, 0xDC, 0xDC)},
      {"ghostwhite", RGB(0xF8, 0xF8, 0xFF)},
      {"gold", RGB(0xFF, 0xD7, 0x00)},
      {"goldenrod", RGB(0xDA, 0xA5, 0x20)},
      {"gray", RGB(0x80, 0x80, 0x80)},
      {"green", RGB(0x00, 0x80, 0x00)},
      {"greenyellow", RGB(0xAD, 0xFF, 0x2F)},
      {"honeydew", RGB(0xF0, 0xFF, 0xF0)},
      {"hotpink", RGB(0xFF, 0x69, 0xB4)},
      {"indianred", RGB(0xCD, 0x5C, 0x5C)},
      {"indigo", RGB(0x4B, 0x00, 0x82)},
      {"ivory", RGB(0xFF, 0xFF, 0xF0)},
      {"khaki", RGB(0xF0, 0xE6, 0x8C)},
      {"lavender", RGB(0xE6, 0xE6, 0xFA)},
      {"lavenderblush", RGB(0xFF, 0xF0, 0xF5)},
      {"lawngreen", RGB(0x7C, 0xFC, 0x00)},
      {"lemonchiffon", RGB(0xFF, 0xFA, 0xCD)},
      {"lightblue", RGB(0xAD, 0xD8, 0xE6)},
      {"lightcoral", RGB(0xF0, 0x80, 0x80)},
      {"lightcyan", RGB(0xE0, 0xFF, 0xFF)},
      {"lightgoldenrodyellow", RGB(0xFA, 0xFA, 0xD2)},
      {"lightgreen", RGB(0x90, 0xEE, 0x90)},
      {"lightgrey", RGB(0xD3, 0xD3, 0xD3)},
      {"lightpink", RGB(0xFF, 0xB6, 0xC1)},
      {"lightsalmon", RGB(0xFF, 0xA0, 0x7A)},
      {"lightseagreen", RGB(0x20, 0xB2, 0xAA)},
      {"lightskyblue", RGB(0x87, 0xCE, 0xFA)},
      {"lightslategray", RGB(0x77, 0x88, 0x99)},
      {"lightsteelblue", RGB(0xB0, 0xC4, 0xDE)},
      {"lightyellow", RGB(0xFF, 0xFF, 0xE0)},
      {"lime", RGB(0x00, 0xFF, 0x00)},
      {"limegreen", RGB(0x32, 0xCD, 0x32)},
      {"linen", RGB(0xFA, 0xF0, 0xE6)},
      {"magenta", RGB(0xFF, 0x00, 0xFF)},
      {"maroon", RGB(0x80, 0x00, 0x00)},
      {"mediumaquamarine", RGB(0x66, 0xCD, 0xAA)},
      {"mediumblue", RGB(0x00, 0x00, 0xCD)},
      {"mediumorchid", RGB(0xBA, 0x55, 0xD3)},
      {"mediumpurple", RGB(0x93, 0x70, 0xDB)},
      {"mediumseagreen", RGB(0x3C, 0xB3, 0x71)},
      {"mediumslateblue", RGB(0x7B, 0x68, 0xEE)},
      {"mediumspringgreen", RGB(0x00, 0xFA, 0x9A)},
      {"mediumturquoise", RGB(0x48, 0xD1, 0xCC)},
      {"mediumvioletred", RGB(0xC7, 0x15, 0x85)},
      {"midnightblue", RGB(0x19, 0x19, 0x70)},
      {"mintcream", RGB(0xF5, 0xFF, 0xFA)},
      {"mistyrose", RGB(0xFF, 0xE4, 0xE1)},
      {"moccasin", RGB(0xFF, 0xE4, 0xB5)},
      {"navajowhite", RGB(0xFF, 0xDE, 0xAD)},
      {"navy", RGB(0x00, 0x00, 0x80)},
      {"oldlace", RGB(0xFD, 0xF5, 0xE6)},
      {"olive", RGB(0x80, 0x80, 0x00)},
      {"olivedrab", RGB(0x6B, 0x8E, 0x23)},
      {"orange", RGB(0xFF, 0xA5, 0x00)},
      {"orangered", RGB(0xFF, 0x45, 0x00)},
      {"orchid", RGB(0xDA, 0x70, 0xD6)},
      {"palegoldenrod", RGB(0xEE, 0xE8, 0xAA)},
      {"palegreen", RGB(0x98, 0xFB, 0x98)},
      {"paleturquoise", RGB(0xAF, 0xEE, 0xEE)},
      {"palevioletred", RGB(0xDB, 0x70, 0x93)},
      {"papayawhip", RGB(0xFF, 0xEF, 0xD5)},
      {"peachpuff", RGB(0xFF, 0xDA, 0xB9)},
      {"peru", RGB(0xCD, 0x85, 0x3F)},
      {"pink", RGB(0xFF, 0xC0, 0xCB)},
      {"plum", RGB(0xDD, 0xA0, 0xDD)},
      {"powderblue", RGB(0xB0, 0xE0, 0xE6)},
      {"purple", RGB(0x80, 0x00, 0x80)},
      {"red", RGB(0xFF, 0x00, 0x00)},
      {"rosybrown", RGB(0xBC, 0x8F, 0x8F)},
      {"royalblue", RGB(0x41, 0x69, 0xE1)},
      {"saddlebrown", RGB(0x8B, 0x45, 0x13)},
      {"salmon", RGB(0xFA, 0x80, 0x72)},
      {"sandybrown", RGB(0xF4, 0xA4, 0x60)},
      {"seagreen", RGB(0x2E, 0x8B, 0x57)},
      {"seashell", RGB(0xFF, 0xF5, 0xEE)},
      {"sienna", RGB(0xA0, 0x52, 0x2D)},
      {"silver", RGB(0xC0, 0xC0, 0xC0)},
      {"skyblue", RGB(0x87, 0xCE, 0xEB)},
      {"slateblue", RGB(0x6A, 0x5A, 0xCD)},
      {"slategray", RGB(0x70, 0x80, 0x90)},
      {"snow", RGB(0xFF, 0xFA, 0xFA)},
      {"springgreen", RGB(0x00, 0xFF, 0x7F)},
      {"steelblue", RGB(0x46, 0x82, 0xB4)},
      {"tan", RGB(0xD2, 0xB4, 0x8C)},
      {"teal", RGB(0x00, 0x80, 0x80)},
      {"thistle", RGB(0xD8, 0xBF, 0xD8)},
      {"tomato", RGB(0xFF, 0x63, 0x47)},
      {"turquoise", RGB(0x40, 0xE0, 0xD0)},
      {"violet", RGB(0xEE, 0x82, 0xEE)},
      {"wheat", RGB(0xF5, 0xDE, 0xB3)},
      {"white", RGB(0xFF, 0xFF, 0xFF)},
      {"whitesmoke", RGB(0xF5, 0xF5, 0xF5)},
      {"yellow", RGB(0xFF, 0xFF, 0x00)},
      {"yellowgreen", RGB(0x9A, 0xCD, 0x32)},
  };
  for (const auto& c : fixed) AddColour(c.name, c.value);
  // System colours as they are when the renderer is made.
  static const struct {
    const char* name;
    int index;
  } system[] = {
      {"activeborder", COLOR_ACTIVEBORDER},
      {"activecaption", COLOR_ACTIVECAPTION},
      {"appworkspace", COLOR_APPWORKSPACE},
      {"background", COLOR_BACKGROUND},
      {"buttonface", COLOR_BTNFACE},
      {"buttonhighlight", COLOR_BTNHIGHLIGHT},
      {"buttonshadow", COLOR_BTNSHADOW},
      {"buttontext", COLOR_BTNTEXT},
      {"captiontext", COLOR_CAPTIONTEXT},
      {"graytext", COLOR_GRAYTEXT},
      {"highlight", COLOR_HIGHLIGHT},
      {"highlighttext", COLOR_HIGHLIGHTTEXT},
      {"inactiveborder", COLOR_INACTIVEBORDER},
      {"inactivecaption", COLOR_INACTIVECAPTION},
      {"inactivecaptiontext", COLOR_INACTIVECAPTIONTEXT},
      {"infobackground", COLOR_INFOBK},
      {"infotext", COLOR_INFOTEXT},
      {"menu", COLOR_MENU},
      {"menutext", COLOR_MENUTEXT},
      {"scrollbar", COLOR_SCROLLBAR},
      {"threeddarkshadow", COLOR_3DDKSHADOW},
      {"threedface", COLOR_3DFACE},
      {"threedhighlight", COLOR_3DHIGHLIGHT},
      {"threedlightshadow", COLOR_3DLIGHT},
      {"threedshadow", COLOR_3DSHADOW},
      {"window", COLOR_WINDOW},
      {"windowframe", COLOR_WINDOWFRAME},
      {"windowtext", COLOR_WINDOWTEXT},
  };
  // The table holds the colour and not the system index, so a change of the desktop's colours does
  // not reach names already stored.
  for (const auto& c : system) AddColour(c.name, GetSysColor(c.index));
}

// ---- value parsers ----

int CHtmlDrawer::ParseLength(const std::string& value, int base, bool isFontSize) {
  // Turns a length into pixels, clamped at the end. An empty text gives base unchanged, and base
  // is otherwise used only for percentages.
  if (value.empty()) return base;
  // MulDiv rounds to the nearest whole number: "150%" of 16 is 24, and "50%" of 15 is 7.5 and
  // becomes 8.
  if (value.back() == '%') return HtmlLimits::ClampLength(MulDiv(base, Atoi32(value.c_str()), 100));
  std::string rest = value;
  // One leading sign is removed and has no effect on the result from here on: "+4px" and "4px"
  // both give 4. Percentages have already returned above with their text untouched.
  if (rest[0] == '+' || rest[0] == '-') rest.erase(0, 1);
  // The number is held in 64 bits so that the products below cannot overflow before ClampLength
  // brings the result back into range.
  const int64_t n = Atoi32(rest.c_str());
  int64_t result = 0;
  // The unit is simply the last two characters, compared in lower case. A text shorter than that,
  // such as "5", has no unit and goes to the last branch.
  const std::string unit = rest.size() >= 2 ? rest.substr(rest.size() - 2) : std::string();
  if (unit == "px") {
    result = n;
  } else if (unit == "ex") {
    SIZE x{0, 0};
    // Without a device context the extent stays 0, and so does the result.
    if (dc) GetTextExtentPoint32A(dc, "x", 1, &x);
    result = n * x.cy;
  } else if (unit == "em") {
    // The height comes from the metrics stored by the last SelectStyleFont. An "em" therefore
    // follows the font selected there, not the fontSize of the record being filled.
    result = n * textMetrics.tmHeight;
  } else if (unit == "in" || unit == "cm" || unit == "mm" || unit == "pt" || unit == "pc") {
    // The product with the dots per inch is formed before the division, or the fraction would be
    // lost early. At 96 dots per inch "12pt" is 12 * 96 / 72 = 16, whereas 96 / 72 first would
    // give 1 and then 12. In the same way "2cm" is 192 / 2.54, cut to 75. Without a device context
    // these units give 0.
    const int64_t p = n * (dc ? GetDeviceCaps(dc, LOGPIXELSY) : 0);
    if (unit == "in")
      result = p;
    else if (unit == "cm")
      result = static_cast<int64_t>(static_cast<double>(p) / 2.54);
    else if (unit == "mm")
      result = static_cast<int64_t>(static_cast<double>(p) / 25.4);
    else if (unit == "pt")
      result = p / 72;
    else
      result = p / 6;
  } else {
    // A number without a known unit is taken as pixels, except that font sizes 1 to 7 are the
    // steps of the HTML font tag. For a font "3" gives 12 and "7" gives 36, but "8" is outside the
    // steps and means 8 pixels.
    result = static_cast<int32_t>(Strtoul32(rest.c_str()));
    static const int htmlSizes[] = {8, 10, 12, 14, 18, 24, 36};
    if (isFontSize && result >= 1 && result <= 7) result = htmlSizes[result - 1];
  }
  return HtmlLimits::ClampLength(result);
}

// Reads a number as an id: a leading sign is skipped, so "+12" and "12" are the same id. The
// fallback serves only an empty text, not one that holds no number.
int CHtmlDrawer::ParseIdNumber(const std::string& value, int fallback) {
  if (value.empty()) return fallback;
  const size_t start = value[0] == '+' || value[0] == '-' ? 1 : 0;
  return static_cast<int32_t>(Strtoul32(value.c_str() + start));
}

// Takes three forms: "#" with exactly six digits in the order red, green, blue; a text that starts
// with a digit, read as a ready COLORREF; or a name from the table. The two numeric forms differ
// in byte order: "#FF0000" is red, and so is "0x0000FF". A short form such as "#F80" gives the
// fallback.
COLORREF CHtmlDrawer::ParseColour(const std::string& value, COLORREF fallback) const {
  if (value.empty()) return fallback;
  if (value[0] == '#') {
    if (value.size() != 7) return fallback;
    // A COLORREF has red in its lowest byte, so the pairs are put in reverse: "#FF8000" becomes
    // "0x0080FF", with red FF, green 80 and blue 00.
    std::string bgr = "0x" + value.substr(5, 2) + value.substr(3, 2) + value.substr(1, 2);
    return Strtoul32(bgr.c_str());
  }
  if (value[0] >= '0' && value[0] <= '9') return Strtoul32(value.c_str());
  return FindColourName(value.c_str(), fallback);
}

// Uses find and not the index operator, so that an unknown name does not add an entry to the
// table. It gives the fallback instead.
COLORREF CHtmlDrawer::FindColourName(const char* name, COLORREF fallback) const {
  auto it = colourTable.find(name ? name : "");
  return it == colourTable.end() ? fallback : it->second;
}

namespace {

// One row of a keyword table. The order of rows matters, because LookupKeyword takes the first row
// as the meaning of an empty value.
struct Keyword {
  const char* word;
  int value;
};

// The value of the keyword; an empty text gives the first row; an unlisted one the fallback.
int LookupKeyword(const std::string& value, const Keyword* rows, size_t count, int fallback) {
  // The table must have at least one row, since the first is read without looking at count.
  if (value.empty()) return rows[0].value;
  for (size_t i = 0; i < count; ++i)
    if (value == rows[i].word) return rows[i].value;
  return fallback;
}

// Takes the row count from the array's type, so that a table can grow without a number to keep in
// step.
template <size_t N>
int LookupKeyword(const std::string& value, const Keyword (&rows)[N], int fallback) {
  return LookupKeyword(value, rows, N, fallback);
}

}  // namespace

int CHtmlDrawer::ParseBkEffect(const std::string& value, int fallback) {
  // An empty value keeps the present effect here, unlike in LookupKeyword, where it would choose
  // the first row.
  if (value.empty()) return fallback;
  static const Keyword rows[] = {{"transparent", BkEffect::Transparent},
                                 {"solid", BkEffect::Solid},
                                 {"hgradient", BkEffect::HGradient},
                                 {"vgradient", BkEffect::VGradient},
                                 {"hcgradient", BkEffect::HCGradient},
                                 {"vcgradient", BkEffect::VCGradient},
                                 {"3hgradient", BkEffect::ThreeHGradient},
                                 {"3vgradient", BkEffect::ThreeVGradient},
                                 {"noise", BkEffect::Noise},
                                 {"diagshade", BkEffect::DiagShade},
                                 {"hshade", BkEffect::HShade},
                                 {"vshade", BkEffect::VShade},
                                 {"hbump", BkEffect::HBump},
                                 {"vbump", BkEffect::VBump},
                                 {"softbump", BkEffect::SoftBump},
                                 {"hardbump", BkEffect::HardBump},
                                 {"metal", BkEffect::Metal}};
  for (const auto& row : rows)
    if (value == row.word) return row.value;
  // A text that is no keyword is read as the effect's number, so "3" selects the effect with value
  // 3. The keywords must be tried first, because "3hgradient" also starts with a digit.
  return ParseLength(value, fallback, false);
}

// "oblique" is treated as italic. An empty value means normal and gives 0; only an unlisted word
// keeps the fallback.
int CHtmlDrawer::ParseFontStyle(const std::string& value, int fallback) {
  static const Keyword rows[] = {{"normal", 0}, {"italic", 1}, {"oblique", 1}};
  return LookupKeyword(value, rows, fallback);
}

// "bolder" and "lighter" are fixed weights here and do not depend on the present weight. Other
// text is read as a number and not limited at this point: "2000" is stored as it is, and
// SelectStyleFont brings it down to 1000.
int CHtmlDrawer::ParseFontWeight(const std::string& value) {
  static const Keyword rows[] = {{"normal", 400}, {"bold", 700}, {"bolder", 900}, {"lighter", 100}};
  if (value.empty()) return 400;
  for (const auto& row : rows)
    if (value == row.word) return row.value;
  return Atoi32(value.c_str());
}

// An empty value means left. A word outside the three rows, "justify" included, leaves the
// alignment at the fallback.
int CHtmlDrawer::ParseHorizontalAlign(const std::string& value, int fallback) {
  static const Keyword rows[] = {{"left", HtmlAlign::Left}, {"center", HtmlAlign::Center}, {"right", HtmlAlign::Right}};
  return LookupKeyword(value, rows, fallback);
}

int CHtmlDrawer::ParseVerticalAlign(const std::string& value, int fallback) {
  // Baseline stands first so that an empty value gives the same alignment as Reset. "middle" and
  // "vcenter" are two words for one value.
  static const Keyword rows[] = {{"baseline", HtmlVAlign::Baseline},
                                 {"middle", HtmlVAlign::Middle},
                                 {"vcenter", HtmlVAlign::Middle},
                                 {"top", HtmlVAlign::Top},
                                 {"bottom", HtmlVAlign::Bottom}};
  return LookupKeyword(value, rows, fallback);
}

int CHtmlDrawer::ParseTextTransform(const std::string& value, int fallback) {
  // "none" must stay the first row, as an empty value has to switch the transform off.
  static const Keyword rows[] = {{"none", HtmlTransform::None},
                                 {"uppercase", HtmlTransform::Upper},
                                 {"lowercase", HtmlTransform::Lower},
                                 {"capitalize", HtmlTransform::Capitalize}};
  return LookupKeyword(value, rows, fallback);
}

int CHtmlDrawer::ParseBorderStyle(const std::string& value, int fallback) {
  static const Keyword rows[] = {{"none", LineStyle::None},
                                 {"solid", LineStyle::Solid},
                                 {"dashed", LineStyle::Dashed},
                                 {"dotted", LineStyle::Dotted},
                                 {"double", LineStyle::Double}};
  return LookupKeyword(value, rows, fallback);
}

// "thin" and "thick" are three and five quarters of the present width, rounded: a width of 4
// becomes 3 or 5. A width of 1 stays 1 both ways, and 0 stays 0.
int CHtmlDrawer::ParseBorderWidth(const std::string& value, int current) {
  if (value == "thin") return MulDiv(75, current, 100);
  if (value == "thick") return MulDiv(125, current, 100);
  if (value == "medium") return current;
  return ParseLength(value, current, false);
}

// Together with SetBorderStyle this keeps width and style in step, whichever is declared first:
// "border-style: dashed" then "border-width: 3" ends as dashed and 3, and so does the reverse
// order. A width of 0 also drops the style, so a later width alone brings back a solid border and
// not the former one.
void CHtmlDrawer::SetBorderWidth(HtmlStyle* target, int width) {
  target->borderWidth = width;
  if (width == 0)
    target->borderStyle = LineStyle::None;
  else if (target->borderStyle == LineStyle::None)
    target->borderStyle = LineStyle::Solid;
}

void CHtmlDrawer::SetBorderStyle(HtmlStyle* target, int borderStyle) {
  target->borderStyle = borderStyle;
  // A visible style needs a width, so 0 becomes 1. With None the width is kept, and a later
  // non-zero width makes the border solid again.
  if (borderStyle != LineStyle::None && target->borderWidth == 0) target->borderWidth = 1;
}

// Words take effect from left to right and add to the flags already set. "none" clears only what
// came before it, so "underline none overline" leaves just the overline. An empty value counts as
// "none".
void CHtmlDrawer::ParseTextDecoration(const std::string& value, HtmlStyle* target) {
  const std::string text = value.empty() ? std::string("none") : value;
  size_t pos = 0;
  while (pos < text.size()) {
    // Spaces and commas both separate words, and a run of them counts as one. If only separators
    // remain, the loop ends.
    size_t start = text.find_first_not_of(" ,", pos);
    if (start == std::string::npos) break;
    size_t end = text.find_first_of(" ,", start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (word == "none")
      target->underline = target->strikeout = target->overline = 0;
    else if (word == "underline")
      target->underline = 1;
    else if (word == "line-through")
      target->strikeout = 1;
    else if (word == "overline")
      target->overline = 1;
    pos = end;
  }
}

// Reads a string of flag letters into the current style. A "-" switches off only the next flag:
// "b-iu" sets bold, clears italic and sets underline.
void CHtmlDrawer::ParseFontFlags(const std::string& value) {
  bool set = true;
  for (char c : value) {
    int on = set ? 1 : 0;
    switch (c) {
      case 'b': style.fontWeight = set ? 700 : 400; break;
      case 'i': style.italic = on; break;
      case 'u': style.underline = on; break;
      case 's': style.strikeout = on; break;
      case 'o': style.overline = on; break;
      // This continue belongs to the loop, not the switch, and so skips the line after the switch
      // that would set the sign back to plus.
      case '-': set = false; continue;
      case '+': set = true; continue;
      default: continue;  // a pending "-" stays in force
    }
    // Reached only after a flag letter was applied: its sign is used up, and the next letter
    // switches on again.
    set = true;
  }
}

// Letters may be combined, as in "gd", and unknown ones are ignored. The "s" counts only if the
// shadow has an offset in at least one direction; whether it is blurred or hard is decided by the
// drawer's setting at the time of parsing.
int CHtmlDrawer::ParseImageStyle(const std::string& value) const {
  int flags = 0;
  for (char c : value) {
    if (c == 'g')
      flags |= CDrawManager::EffectGrey;
    else if (c == 'd')
      flags |= CDrawManager::EffectDarker;
    else if (c == 'l')
      flags |= CDrawManager::EffectLighter;
    else if (c == 's' && (pictureShadowX != 0 || pictureShadowY != 0))
      flags |= pictureShadowBlurred ? CDrawManager::EffectShadowBlurred : CDrawManager::EffectShadowHard;
  }
  return flags;
}

// The hot style is checked as well, so a picture that has a shadow only in its hot state also
// counts.
bool CHtmlDrawer::HasShadowStyle(const HtmlImageInfo& info) {
  const int shadow = CDrawManager::EffectShadowHard | CDrawManager::EffectShadowBlurred;
  return (info.style & shadow) != 0 || (info.hotStyle & shadow) != 0;
}

std::string CHtmlDrawer::ValueOrDefault(const std::string& value, const std::string& fallback) {
  return value.empty() ? fallback : value;
}

bool CHtmlDrawer::EndsWithPercent(const std::string& value) { return !value.empty() && value.back() == '%'; }

// ---- style sheet ----

void CHtmlDrawer::LoadDefaultStyleSheet() { styleRules.LoadDefault(); }

void CHtmlDrawer::LoadStyleSheet(UINT resourceId, const char* moduleName) {
  const std::string text = moduleName ? LoadModuleString(resourceId, moduleName) : LoadResourceString(resourceId);
  // A sheet that cannot be loaded is an empty sheet: no rules, not the defaults.
  styleRules.Parse(text.c_str());
}

void CHtmlDrawer::ParseStyleSheet(const char* sheet) { styleRules.Parse(sheet); }

void CHtmlDrawer::AddStyleRule(const std::string& selector, const std::string& declarations) {
  styleRules.AddRule(selector, declarations);
}

std::string CHtmlDrawer::FindStyleRule(const std::string& selector) const { return styleRules.FindRule(selector); }

// The rule's text is parsed anew on each call, so relative values build on what the target holds:
// "font-size: 150%" takes 16 to 24, and a second application takes 24 to 36.
void CHtmlDrawer::ApplyStyleRule(const std::string& selector, HtmlStyle* target) {
  ApplyDeclarations(FindStyleRule(selector), target);
}

// Applies the declarations in order, each on top of the target's present values, so a later one
// wins over an earlier one. Unknown properties are passed over.
void CHtmlDrawer::ApplyDeclarations(const std::string& declarations, HtmlStyle* s) {
  std::string text = declarations;
  // The parsers compare with lower-case words, so the whole text is lowered, in a copy. Values
  // such as the font family are stored in lower case as a result.
  HtmlText::Lowercase(text);
  int pos = 0;
  while (SkipToNameChar(text, pos, false)) {
    const int start = pos;
    // A name with no separator after it ends the parsing. What was applied before it stays in the
    // target.
    if (!SkipToAnyOf(text, pos, " :")) return;
    const std::string property = text.substr(start, pos - start);
    const std::string value = ValueAfter(text, pos, ':', ";");
    if (property == "font-size") {
      s->fontSize = ParseLength(value, s->fontSize, true);
    } else if (property == "font-family") {
      if (!value.empty()) s->fontFace = value;
    } else if (property == "font-style") {
      s->italic = ParseFontStyle(value, s->italic);
    } else if (property == "font-weight") {
      s->fontWeight = ParseFontWeight(value);
    } else if (property == "text-align") {
      s->horzAlign = ParseHorizontalAlign(value, s->horzAlign);
    } else if (property == "text-transform") {
      s->textTransform = ParseTextTransform(value, s->textTransform);
    } else if (property == "color") {
      s->textColor = ParseColour(value, s->textColor);
    } else if (property == "background-color") {
      // An empty value also means transparent, and bkColor is then kept. In the other branch the
      // mode turns opaque even if the colour is not recognised, and the former bkColor is shown.
      if (value.empty() || value == "transparent") {
        s->bkMode = TRANSPARENT;
      } else {
        s->bkMode = OPAQUE;
        s->bkColor = ParseColour(value, s->bkColor);
      }
    } else if (property == "text-decoration") {
      ParseTextDecoration(value, s);
    } else if (property == "vertical-align") {
      s->vertAlign = ParseVerticalAlign(value, s->vertAlign);
    } else if (property == "border-color") {
      // One declaration sets both edges to the same colour. The light one is the fallback for
      // both.
      s->borderLightColor = s->borderDarkColor = ParseColour(value, s->borderLightColor);
    } else if (property == "border-width" || property == "size") {
      // "size" is a second name for the border width.
      SetBorderWidth(s, ParseBorderWidth(value, s->borderWidth));
    } else if (property == "border-style") {
      SetBorderStyle(s, ParseBorderStyle(value, s->borderStyle));
    } else if (property == "margin") {
      s->margin = ParseLength(value, s->margin, false);
    } else if (property == "padding") {
      s->padding = ParseLength(value, s->padding, false);
    }
  }
}

// ---- style stack and font ----

void CHtmlDrawer::ResetStyle() { style.Reset(); }

// Expects style.name to hold the tag's style name. Opening saves a copy of the style, so it must
// be called before the tag changes anything. Closing restores that copy only if the newest entry
// has the same name: with "bold" and then "italic" saved, closing "bold" returns false and leaves
// both the stack and the look as they are.
bool CHtmlDrawer::PushOrPopStyle(bool close) {
  bool result = true;
  if (!close) {
    styleStack.push_back(style);
  } else if (!styleStack.empty() && styleStack.back().name == style.name) {
    style = styleStack.back();
    styleStack.pop_back();
  } else {
    result = false;
  }
  // The name is cleared on every path, as a restored copy still carries the name it was saved
  // under, which must not be taken for that of the next tag.
  style.name.clear();
  return result;
}

// Makes the device context match the current style, and is needed after a style change before text
// is measured or drawn. The overline is not handled here, since a LOGFONT has no field for it.
void CHtmlDrawer::SelectStyleFont() {
  if (!dc) return;
  // GDI must not be asked to delete a font that is still selected, so the old one goes back into
  // the context first.
  SelectObject(dc, oldFont);
  if (font) DeleteObject(font);
  font = nullptr;
  logFont.lfHeight = HtmlLimits::ClampFontHeight(style.fontSize);
  logFont.lfWeight = std::clamp(style.fontWeight, 0, 1000);
  logFont.lfItalic = style.italic ? 1 : 0;
  logFont.lfUnderline = style.underline ? 1 : 0;
  logFont.lfStrikeOut = style.strikeout ? 1 : 0;
  std::memset(logFont.lfFaceName, 0, sizeof logFont.lfFaceName);
  // Copies at most 31 characters into the zeroed field of 32, so a long face name is cut and still
  // ends with a zero.
  std::strncpy(logFont.lfFaceName, style.fontFace.c_str(), LF_FACESIZE - 1);
  font = CreateFontIndirectA(&logFont);
  // If the font cannot be made, oldFont stays selected and text is drawn with that one.
  if (font) SelectObject(dc, font);
  // Must follow the selection, because the metrics describe the font now in the context and
  // ParseLength uses their height for "em".
  GetTextMetricsA(dc, &textMetrics);
  SetBkMode(dc, style.bkMode);
  SetTextColor(dc, style.textColor);
  SetBkColor(dc, style.bkColor);
}
