// Value parsers, style sheets, declarations and the style stack.
#include "fixture.h"

namespace {

// Checks how the drawer turns text into style: single values first, then whole sheets and
// declarations, and last the stack that opening and closing tags use. Sheets are split into rules
// kept by selector; FindStyleRule hands back a rule's text and ApplyDeclarations writes it into an
// HtmlStyle, which has to be Reset first. The fixture begins a pass on the surface before each
// test, so lengths can be measured against a device context. The final test takes the tips' own
// sheet along that whole path.
class HtmlDialect : public ::testing::Test {
 protected:
  void SetUp() override { drawer.BeginPass(surface.dc(), true); }
  Surface surface;
  Probe drawer;
};

TEST_F(HtmlDialect, LengthsAtNinetySixDpi) {
  SIZE x{};
  // The height of "x" in the surface's own font, so the ex row holds whatever font that is.
  GetTextExtentPoint32A(surface.dc(), "x", 1, &x);
  // With fontSize set, a bare number up to 7 is a size step ("3" is 12, "7" is 36) and an empty
  // value gives the base. A sign does not count from the base: on 16, "+1" is 8 and "-2" is 10.
  // Units go by 96 dots per inch and round down: 12pt is 12 * 96 / 72 = 16, 1cm is 96 / 2.54 =
  // 37.8 and so 37. Numbers follow C, with 0x10 as 16 and 010 as 8, and 4294967295 wraps to -1.
  struct Case {
    const char* value;
    int base;
    bool fontSize;
    int expected;
  } cases[] = {
      {"", 16, true, 16},
      {"12", 16, true, 12},
      {"3", 16, true, 12},
      {"+1", 16, true, 8},
      {"-2", 16, true, 10},
      {"7", 0, true, 36},
      {"3", 0, false, 3},
      {"50%", 16, true, 8},
      {"150%", 10, false, 15},
      {"12pt", 0, true, 16},
      {"1cm", 0, false, 37},
      {"1in", 0, false, 96},
      {"10mm", 0, false, 37},
      {"1pc", 0, false, 16},
      {"20px", 0, false, 20},
      {"2em", 0, false, 2 * drawer.textMetrics.tmHeight},
      {"3ex", 0, false, 3 * x.cy},
      {"0x10", 0, false, 16},
      {"010", 0, false, 8},
      {"4294967295", 0, false, -1},
      // Out of range sizes are held at a million pixels instead of overflowing.
      {"2000000000in", 0, false, 1 << 20},
      {"99999999999pt", 0, false, 1 << 20},
      {"2147483647%", 16, false, 1 << 20},
  };
  for (const Case& c : cases) EXPECT_EQ(drawer.ParseLength(c.value, c.base, c.fontSize), c.expected) << c.value;
}

TEST_F(HtmlDialect, Colours) {
  // No row expects this colour by right, so getting it means that the value was refused.
  const COLORREF fallback = 0x123456;
  // "#" needs six digits, read as red, green, blue. A plain number is taken as a COLORREF, with
  // red in the low byte, so 255 is pure red. Names must match exactly: capitals, a trailing space
  // or the other spelling of grey give the fallback.
  struct Case {
    const char* value;
    COLORREF expected;
  } cases[] = {
      {"", fallback},
      {"#fff", fallback},
      {"#ff9900", RGB(0xFF, 0x99, 0x00)},
      {"#FF9900", RGB(0xFF, 0x99, 0x00)},
      {"255", RGB(255, 0, 0)},
      {"0x00FF00", RGB(0, 0xFF, 0)},
      {"orange", RGB(0xFF, 0xA5, 0x00)},
      {"Orange", fallback},
      {"darkseagreen", RGB(0x8F, 0xBC, 0x8B)},
      {"lightgrey", RGB(0xD3, 0xD3, 0xD3)},
      {"lightgray", fallback},
      {"grey", fallback},
      {"gray", RGB(0x80, 0x80, 0x80)},
      {"buttonface", GetSysColor(COLOR_BTNFACE)},
      {"infobackground", GetSysColor(COLOR_INFOBK)},
      {"red ", fallback},
  };
  for (const Case& c : cases) EXPECT_EQ(drawer.ParseColour(c.value, fallback), c.expected) << c.value;
}

TEST_F(HtmlDialect, Keywords) {
  EXPECT_EQ(drawer.ParseFontWeight(""), 400);
  EXPECT_EQ(drawer.ParseFontWeight("bolder"), 900);
  EXPECT_EQ(drawer.ParseFontWeight("600"), 600);
  // An unknown word gives 0, unlike an empty value, which gives the normal 400.
  EXPECT_EQ(drawer.ParseFontWeight("heavy"), 0);
  // The second argument is the present effect, kept when the value is empty.
  EXPECT_EQ(drawer.ParseBkEffect("", 4), 4);
  EXPECT_EQ(drawer.ParseBkEffect("metal", 4), 15);
  EXPECT_EQ(drawer.ParseBkEffect("transparent", 4), -1);
  EXPECT_EQ(drawer.ParseBkEffect("9", 4), 9);
  // thin and thick go by the present width, here 8, while a length replaces it.
  EXPECT_EQ(drawer.ParseBorderWidth("thin", 8), 6);
  EXPECT_EQ(drawer.ParseBorderWidth("thick", 8), 10);
  EXPECT_EQ(drawer.ParseBorderWidth("medium", 8), 8);
  EXPECT_EQ(drawer.ParseBorderWidth("3px", 8), 3);
}

TEST_F(HtmlDialect, DecorationsAndFontFlags) {
  // The flags are set anew from each value: an empty one clears them, "none" also cancels the
  // words before it, and unknown words such as "blink" are passed over.
  struct Case {
    const char* value;
    int initial;  // all three flags before
    int underline, strikeout, overline;
  } cases[] = {{"underline, overline", 0, 1, 0, 1},
               {"", 1, 0, 0, 0},
               {"underline none", 1, 0, 0, 0},
               {"line-through blink", 0, 0, 1, 0}};
  for (const Case& c : cases) {
    HtmlStyle s;
    s.Reset();
    s.underline = s.strikeout = s.overline = c.initial;
    Probe::ParseTextDecoration(c.value, &s);
    EXPECT_EQ(s.underline, c.underline) << c.value;
    EXPECT_EQ(s.strikeout, c.strikeout) << c.value;
    EXPECT_EQ(s.overline, c.overline) << c.value;
  }

  drawer.style.italic = 1;
  // "+" switches the next letter on and "-" switches it off, so bold comes on and the italic set
  // above goes.
  drawer.ParseFontFlags("+b-i");
  EXPECT_EQ(drawer.style.fontWeight, 700);
  EXPECT_EQ(drawer.style.italic, 0);
  // The "-" waits through "x" and "?" for the "b" and is used up there; the "u" after it has no
  // sign and switches underline on.
  drawer.ParseFontFlags("-x?b u");  // a pending "-" survives other characters
  EXPECT_EQ(drawer.style.fontWeight, 400);
  EXPECT_EQ(drawer.style.underline, 1);
}

TEST_F(HtmlDialect, ImageStyleLettersFollowThePictureShadow) {
  EXPECT_EQ(drawer.ParseImageStyle("gdl"), 7);
  EXPECT_EQ(drawer.ParseImageStyle("s"), 0x200) << "default shadow is blurred";
  // The same letter now gives another flag: what "s" means is looked up in the shadow settings
  // when it is parsed.
  drawer.ConfigurePictureShadow(3, 0, 50, FALSE, 1, 1);
  EXPECT_EQ(drawer.ParseImageStyle("s"), 0x100);
  drawer.ConfigurePictureShadow(0, 0, 0, FALSE, 0, 0);
  EXPECT_EQ(drawer.ParseImageStyle("s"), 0) << "the option pages switch shadows off";
}

TEST_F(HtmlDialect, StyleSheetParsing) {
  // Selectors are stored in lower case, lose a leading "#" but keep a leading ".", and end at the
  // first space, so "h1, h2" is stored under "h1,". A rule with nothing between its braces is left
  // out.
  struct Case {
    const char* sheet;
    std::map<std::string, std::string> rules;
  } cases[] = {
      {"P {color:red}", {{"p", "color:red"}}},
      {"a {} b {x:1}", {{"b", "x:1"}}},
      {"a {x:1} b {y:2", {{"a", "x:1"}}},  // an unterminated rule is dropped
      {"a {x:1} A {y:2}", {{"a", "y:2"}}},  // a later rule replaces the earlier one
      {"#x {c:1} a:hover {d:2} .cpp-comment {e:3}", {{"x", "c:1"}, {"a:hover", "d:2"}, {".cpp-comment", "e:3"}}},
      {"h1, h2 {f:1}", {{"h1,", "f:1"}}},
      {"lonely", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    drawer.ParseStyleSheet(c.sheet);
    // Compares the whole map, so rules left over from the row before would show.
    EXPECT_EQ(drawer.StyleSheet().AllRules(), c.rules) << c.sheet;
  }
  drawer.ParseStyleSheet(nullptr);
  EXPECT_EQ(drawer.StyleSheet().AllRules().size(), 17u) << "a null sheet installs the defaults";
  // The lookup ignores the case of the name, while the rule's text keeps its own.
  EXPECT_EQ(drawer.FindStyleRule("PRE"), "font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb");
}

TEST_F(HtmlDialect, DeclarationsAreLowercasedAndApplied) {
  // Each check gets a style that was Reset and then given only this row's declarations. "Orange"
  // works here, though ParseColour refuses it, because the text is lowercased first. In "color:
  // red ;" the space before the semicolon stays in the value, so no colour name matches and the
  // text is black.
  struct Case {
    const char* declarations;
    void (*check)(const HtmlStyle&);
  } cases[] = {
      {"color: Orange", [](const HtmlStyle& s) { EXPECT_EQ(s.textColor, RGB(0xFF, 0xA5, 0)); }},
      {"color: red ;", [](const HtmlStyle& s) { EXPECT_EQ(s.textColor, 0x000000u); }},
      {"font-weight ;", [](const HtmlStyle& s) { EXPECT_EQ(s.fontWeight, 400); }},
      {"font-weight:;color:red",
       [](const HtmlStyle& s) {
         // Not the 400 that an empty weight gives: with nothing between the colon and the
         // semicolon the value is not read as empty, and the colour after it is not applied
         // either.
         EXPECT_EQ(s.fontWeight, 0);
         EXPECT_EQ(s.textColor, 0x000000u);
       }},
      {"font-family:\"Courier New\"; font-size:12pt",
       [](const HtmlStyle& s) {
         // The quotes are taken off and the name is in lower case like the rest.
         EXPECT_EQ(s.fontFace, "courier new");
         EXPECT_EQ(s.fontSize, 16);
       }},
      {"background-color: transparent", [](const HtmlStyle& s) { EXPECT_EQ(s.bkMode, TRANSPARENT); }},
      {"background-color: #000000",
       [](const HtmlStyle& s) {
         // Naming a colour also makes the background opaque, so black, whose value is 0, differs
         // from having no background.
         EXPECT_EQ(s.bkMode, OPAQUE);
         EXPECT_EQ(s.bkColor, 0u);
       }},
      {"border-style: dashed",
       [](const HtmlStyle& s) {
         EXPECT_EQ(s.borderStyle, 2);
         // A style alone is enough for a visible border; in the next row a width of 0 takes the
         // style away again.
         EXPECT_EQ(s.borderWidth, 1);
       }},
      {"border-style: dashed; border-width: 0", [](const HtmlStyle& s) { EXPECT_EQ(s.borderStyle, 0); }},
      {"text-decoration: underline overline; vertical-align: middle; margin: 5; padding: 3",
       [](const HtmlStyle& s) {
         EXPECT_EQ(s.underline, 1);
         EXPECT_EQ(s.overline, 1);
         EXPECT_EQ(s.vertAlign, 1);
         EXPECT_EQ(s.margin, 5);
         EXPECT_EQ(s.padding, 3);
       }},
      {"color:", [](const HtmlStyle& s) { EXPECT_EQ(s.textColor, 0x000000u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declarations);
    HtmlStyle s;
    // Needed before each row, as declarations only change the fields they name.
    s.Reset();
    drawer.ApplyDeclarations(c.declarations, &s);
    c.check(s);
  }
}

TEST_F(HtmlDialect, StyleStackPairsByClass) {
  drawer.style.name = "bold";
  drawer.style.fontWeight = 400;
  // false is an opening tag: the style is saved under its name, and the current one goes on
  // without a name.
  EXPECT_TRUE(drawer.PushOrPopStyle(false));
  EXPECT_EQ(drawer.style.name, "");
  // Stands for a change made inside the tag, which the matching close has to undo.
  drawer.style.fontWeight = 800;

  drawer.style.name = "italic";
  // "bold" is on top of the stack, so nothing is popped and the weight stays 800; the name is
  // cleared all the same.
  EXPECT_FALSE(drawer.PushOrPopStyle(true)) << "a closing tag of another class";
  EXPECT_EQ(drawer.style.fontWeight, 800);
  EXPECT_EQ(drawer.style.name, "");

  drawer.style.name = "bold";
  EXPECT_TRUE(drawer.PushOrPopStyle(true));
  // Back from 800 to the weight saved by the push.
  EXPECT_EQ(drawer.style.fontWeight, 400);
  EXPECT_TRUE(drawer.styleStack.empty());
  drawer.style.name = "bold";
  EXPECT_FALSE(drawer.PushOrPopStyle(true)) << "nothing left to pop";
}

TEST_F(HtmlDialect, LoadingASheetReplacesEveryRule) {
  // The drawer starts with default rules; without this check an empty sheet at the end would prove
  // nothing.
  ASSERT_FALSE(drawer.FindStyleRule("h1").empty());
  drawer.LoadStyleSheet(0xFFF0, "NoSuchBundle.dll");
  EXPECT_TRUE(drawer.StyleSheet().AllRules().empty()) << "a sheet that does not load leaves no rules";
}

}  // namespace

namespace {

// The tips' own style sheet, string 146 of the module.
TEST(TipStyleSheet, ParsesToTheRulesMeant) {
  Probe drawer;
  drawer.LoadStyleSheet(146, nullptr);
  // Stops here if the string is missing, before the long comparison below.
  ASSERT_FALSE(drawer.StyleSheet().AllRules().empty()) << "string 146 of the module's table";
  // The text as written in the sheet, with its capitals; lower case comes only with
  // ApplyDeclarations.
  const std::map<std::string, std::string> expected = {
      {"body", "font-size: 10pt; font-family: Tahoma; color: black"},
      {"a:link", "color: #0000ff; text-decoration: none"},
      {"a:hover", "color: #0000ff; text-decoration: underline"},
      {"hr", "border-width: 1px"},
      {"table", "margin: 3"},
      {"code", "font-family: Courier New; color: #800000"},
      {".note", "color: #626262; font-style: italic"},
  };
  EXPECT_EQ(drawer.StyleSheet().AllRules(), expected);

  Surface surface;
  // The rules were parsed without a pass; it is begun now, before the point size has to become
  // pixels.
  drawer.BeginPass(surface.dc(), true);
  HtmlStyle body;
  body.Reset();
  drawer.ApplyDeclarations(drawer.FindStyleRule("body"), &body);
  // 10 * 96 / 72 is 13.3, rounded down.
  EXPECT_EQ(body.fontSize, 13) << "10pt at 96 dots per inch";
  EXPECT_EQ(body.fontFace, "tahoma");
  HtmlStyle hover;
  hover.Reset();
  drawer.ApplyDeclarations(drawer.FindStyleRule("a:hover"), &hover);
  // Written as #0000ff in the sheet, with blue last, as in RGB.
  EXPECT_EQ(hover.textColor, RGB(0, 0, 255));
  EXPECT_EQ(hover.underline, 1);
  HtmlStyle rule;
  rule.Reset();
  drawer.ApplyDeclarations(drawer.FindStyleRule("hr"), &rule);
  EXPECT_EQ(rule.borderWidth, 1);
}

}  // namespace
