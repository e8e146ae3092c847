// Text scanning, tokens, attributes, table scanning, text preparation and number reading.
#include "fixture.h"
#include "tooltip/HtmlText.h"

namespace {

// The prefix picks the base: 0x for hexadecimal, a leading 0 for octal. So 017 is 15, and 08 stops
// at the 8 and gives 0. Values past 32 bits stick at 0xFFFFFFFF, while -1 wraps to the same
// number.
TEST(HtmlNumbers, StrtoulReadsBaseZeroWithThirtyTwoBitResults) {
  struct Case {
    const char* text;
    DWORD value;
  } cases[] = {
      {"255", 255},
      {"0x1F", 31},
      {"0X1f", 31},
      {"017", 15},
      {"08", 0},
      {"0x", 0},
      {"0xzz99ff", 0},
      {"  42abc", 42},
      {"+7", 7},
      {"-1", 0xFFFFFFFFu},
      {"4294967295", 0xFFFFFFFFu},
      {"4294967296", 0xFFFFFFFFu},
      {"99999999999999999999", 0xFFFFFFFFu},
      {"0xFFFFFFFF", 0xFFFFFFFFu},
      {"0x100000000", 0xFFFFFFFFu},
      {"", 0},
      {"x", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlText::Strtoul32(c.text), c.value) << c.text;
}

// Reading stops at the first character that is no digit, so units such as % or px are ignored.
// Values out of range stick at the nearest limit instead of wrapping.
TEST(HtmlNumbers, AtoiSaturatesAtThirtyTwoBits) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"50%", 50},
               {"-12px", -12},
               {"  +3", 3},
               {"abc", 0},
               {"2147483647", INT32_MAX},
               {"2147483648", INT32_MAX},
               {"-2147483648", INT32_MIN},
               {"-99999999999", INT32_MIN}};
  for (const Case& c : cases) EXPECT_EQ(HtmlText::Atoi32(c.text), c.value) << c.text;
}

TEST(HtmlScan, CharacterSetScans) {
  int pos = 0;
  // Blanks and punctuation are passed over and pos ends on the name's first character.
  EXPECT_TRUE(HtmlScan::SkipToNameChar("  ;x", pos, false));
  EXPECT_EQ(pos, 3);
  pos = 0;
  // With the last argument true a plus sign counts as a start too, so the scan stops at 1 and not
  // at the letter.
  EXPECT_TRUE(HtmlScan::SkipToNameChar(" +a", pos, true));
  EXPECT_EQ(pos, 1);
  pos = 0;
  EXPECT_FALSE(HtmlScan::SkipToNameChar(" \xE9\x80;", pos, false)) << "high bytes are not names";
  EXPECT_EQ(pos, 4);

  pos = 0;
  // The character found is returned with pos left on it; a result of 0 means the end was reached,
  // with pos at the text's length.
  EXPECT_EQ(HtmlScan::SkipToAnyOf("abc;d", pos, ";:"), ';');
  EXPECT_EQ(pos, 3);
  pos = 0;
  EXPECT_EQ(HtmlScan::SkipToAnyOf("abc", pos, ";"), 0);
  EXPECT_EQ(pos, 3);

  pos = 0;
  // The reverse scan: it stops at the first character that is not in the set.
  EXPECT_EQ(HtmlScan::SkipAllOf("  =x", pos, " ="), 'x');
  EXPECT_EQ(pos, 3);
  pos = 1;
  EXPECT_EQ(HtmlScan::SkipAllOf("ab", pos, ""), 'b') << "an empty set returns the character";

  pos = 0;
  // On a match pos moves past the character, from the blanks to 4. On a mismatch, as below, it
  // stays on the character that was found instead.
  EXPECT_TRUE(HtmlScan::ExpectChar("   :v", pos, ':'));
  EXPECT_EQ(pos, 4);
  pos = 0;
  EXPECT_FALSE(HtmlScan::ExpectChar("  v", pos, ':'));
  EXPECT_EQ(pos, 2);

  EXPECT_EQ(HtmlScan::CountChar("a b  c", ' '), 3);
  // Positions outside the text are brought back inside instead of being read.
  pos = 99;
  // 99 is brought back to 3, the end of the text, so the a at the start is not found.
  EXPECT_EQ(HtmlScan::SkipToAnyOf("abc", pos, "a"), 0);
  EXPECT_EQ(pos, 3);
  pos = -5;
  EXPECT_TRUE(HtmlScan::SkipToNameChar("a", pos, false));
  EXPECT_EQ(pos, 0);
}

TEST(HtmlScan, NextTokenSplitsTextAndTags) {
  struct Step {
    std::string text, tag;
  };
  // A doubled opener is a literal < and ends its piece, so "a<<b" comes out as "a<" and then "b".
  // An empty tag in "x<>" leaves its > to be read as text by the next call.
  struct Case {
    const char* input;
    std::vector<Step> steps;
  } cases[] = {
      {"a<<b", {{"a<", ""}, {"b", ""}}},
      {"x<>", {{"x", ""}, {">", ""}}},
      {"hi <b>there</b>", {{"hi ", "b"}, {"there", "/b"}}},
      {"end<", {{"end<", ""}}},
      {"a<b", {{"a", ""}, {"b", ""}}},  // a "<" without ">" is dropped
      {"<font color=red>", {{"", "font color=red"}}},
  };
  for (const Case& c : cases) {
    const std::string text = c.input;
    int pos = 0;
    for (const Step& step : c.steps) {
      // Stops the test if the text runs out before the expected pieces do, as a further call would
      // have nothing to read.
      ASSERT_LT(pos, static_cast<int>(text.size())) << c.input;
      std::string tag;
      EXPECT_EQ(HtmlScan::NextToken(text, pos, tag), step.text) << c.input;
      EXPECT_EQ(tag, step.tag) << c.input;
    }
    EXPECT_EQ(pos, static_cast<int>(text.size())) << c.input;
  }
}

TEST(HtmlScan, SplitTagNameAndAttributes) {
  struct Case {
    const char* body;
    const char* name;
    const char* attributes;
  } cases[] = {{"font color=red", "font", "color=red"},
               {"br=3", "br", "=3"},
               {"hr", "hr", ""},
               {"td   align=center", "td", "align=center"}};
  for (const Case& c : cases) {
    std::string tag = c.body;
    // The tag is cut down to its name in place, and the rest is returned without leading blanks.
    // An equals sign also ends the name but stays with the attributes, as in "br=3".
    EXPECT_EQ(HtmlScan::SplitTagName(tag), c.attributes) << c.body;
    EXPECT_EQ(tag, c.name) << c.body;
  }

  struct Attribute {
    std::string name, value;
  };
  struct List {
    const char* text;
    std::vector<Attribute> attributes;
  } lists[] = {
      {"color=red face='Courier New'", {{"color", "red"}, {"face", "Courier New"}}},
      {"size = 12", {{"size", "12"}}},
      {"bold", {{"bold", ""}}},
      {"face-name=\"a b\" x=1", {{"face-name", "a b"}, {"x", "1"}}},
      {"href=\"unterminated", {{"href", "unterminated"}}},
      {"==", {}},
  };
  for (const List& l : lists) {
    const std::string text = l.text;
    int pos = 0;
    for (const Attribute& a : l.attributes) {
      std::string name;
      EXPECT_EQ(HtmlScan::NextAttribute(text, pos, name), a.value) << l.text;
      EXPECT_EQ(name, a.name) << l.text;
    }
    std::string name;
    // Past the last attribute both name and value are empty. The name is what marks the end, since
    // an attribute such as bold has an empty value too.
    EXPECT_EQ(HtmlScan::NextAttribute(text, pos, name), "") << l.text;
    EXPECT_EQ(name, "") << l.text;
  }
}

TEST(HtmlScan, ValueAfterReadsDeclarationValues) {
  // Blanks before the value are dropped but those after it are kept. Semicolons before the value
  // are skipped, so ":;color:red" gives "color:red", and a quote that is never closed gives
  // nothing.
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {{": red; x", "red"},
               {"  :  red ; x", "red "},
               {":;color:red", "color:red"},
               {":\"Courier\";", "Courier"},
               {":\"open", ""},
               {"red", ""},
               {":", ""}};
  for (const Case& c : cases) {
    int pos = 0;
    EXPECT_EQ(HtmlScan::ValueAfter(c.text, pos, ':', ";"), c.value) << c.text;
  }
}

TEST(HtmlScan, FindTagSkipsEscapedOpeners) {
  int pos = 0;
  EXPECT_TRUE(HtmlScan::FindTag("a<<table b<table>", pos, "table"));
  // The doubled < at 1 and 2 is an escape, so the match is the opener at 10, and pos rests on its
  // <.
  EXPECT_EQ(pos, 10);
  pos = 0;
  EXPECT_TRUE(HtmlScan::FindTag("<track>", pos, "tr")) << "a longer name is found too";
  pos = 0;
  // A closing tag does not match the bare name, and a failed search leaves pos at the end of the
  // text.
  EXPECT_FALSE(HtmlScan::FindTag("</tr>", pos, "tr"));
  EXPECT_EQ(pos, 5);
}

TEST(HtmlScan, TableSkippingEndsInsideTheText) {
  // Nested tables are counted, so the skip ends at the closing tag that balances the first opener:
  // in the second case 42, not the inner one at 24. With two openers and one closing tag it runs
  // to the end, 22.
  struct Case {
    const char* text;
    int start;
    int end;  // expected position: the "<" of the closing tag, or the end
  } tables[] = {
      {"<table><tr><td>x</td></tr></table>", 0, 26},
      {"<table><tr><td><table>in</table></td></tr></table>z", 0, 42},
      {"x<table>", 1, 8},  // no closing tag: runs to the end, never before its start
      {"<table>", 0, 7},
      {"<table><table></table>", 0, 22},
  };
  for (const Case& c : tables) {
    int pos = c.start;
    EXPECT_EQ(HtmlScan::SkipNestedTable(c.text, pos), c.end) << c.text;
    // The end is both returned and stored in pos, and the two must agree.
    EXPECT_EQ(pos, c.end) << c.text;
  }

  // A cell ends at its own closing tag: in the second case the inner </td> is passed over together
  // with its table, and the scan stops at 39.
  struct Skip {
    const char* text;
    int end;
  } cells[] = {
      {"<td>a</td>", 5}, {"<td><table><tr><td>i</td></tr></table>b</td>", 39}, {"<td>no end", 10}, {"<td><table>", 11}};
  for (const Skip& c : cells) {
    int pos = 0;
    HtmlScan::SkipCell(c.text, pos);
    EXPECT_EQ(pos, c.end) << c.text;
  }
  // Only a closing tag ends a row. A further <tr> does not, so the fourth text is skipped whole,
  // to 18.
  Skip rows[] = {{"<tr><td>a</td></tr>", 14},
                 {"<tr><td><table><tr><td>i</td></tr></table></td></tr>", 47},
                 {"<tr><td>missing end", 19},
                 {"<tr><td>a</td><tr>", 18},
                 {"<tr", 3}};
  for (const Skip& c : rows) {
    int pos = 0;
    HtmlScan::SkipRow(c.text, pos);
    EXPECT_EQ(pos, c.end) << c.text;
  }
}

// From here on HtmlText in this namespace means the fixture and hides the number readers of the
// same name, so tests that call those have to stand above it.
class HtmlText : public ::testing::Test {
 protected:
  Probe drawer;
};

TEST_F(HtmlText, PrepareReplacesEntitiesOnceInByteOrder) {
  // &amp; is replaced before &lt;, so the & it leaves in "&amp;lt;" forms a new entity that is
  // replaced in turn. The text made by one replacement is not searched again for the same entity.
  // &lt; becomes a doubled <, which the tokenizer reads as a literal one.
  struct Case {
    const char* input;
    const char* output;
  } cases[] = {
      {"a\r\nb", "a<br>b"},         {"a\tb\n", "a<t>b<br>"},    {"&amp;lt;", "<<"},
      {"&amp;amp;lt;", "&amp;lt;"}, {"&lt;b&gt;", "<<b>"},      {"&copy;&euro;&trade;&bull;", "\xA9\x88\x99\x95"},
      {"&nbsp;&quot;", " \""},      {"&unknown;", "&unknown;"},
  };
  for (const Case& c : cases) {
    // The source is set directly and the preparation step run alone, so no measuring is involved.
    drawer.html = c.input;
    drawer.PrepareText();
    EXPECT_EQ(drawer.PreparedText(), c.output) << c.input;
  }
}

TEST_F(HtmlText, LookupTagIsExactAndStripsTheSlash) {
  // Matching is case-sensitive, so "B" gets id 0 like any unknown name. Different tags can share a
  // style class: bottom and middle have their own ids but both give vcenter.
  struct Case {
    const char* name;
    int id;
    const char* styleClass;
    bool closing;
  } cases[] = {{"b", 1, "bold", false},
               {"/em", 2, "italic", true},
               {"B", 0, "", false},
               {"bottom", 16, "vcenter", false},
               {"/middle", 15, "vcenter", true},
               {"h3", 21, "h3", false},
               {"a", 23, "link", false},
               {"\n", 7, "", false},
               {"table", 0, "", false}};
  for (const Case& c : cases) {
    // Both outputs start with wrong values, so the checks pass only if the lookup writes them
    // every time, including for unknown names.
    std::string name = c.name, styleClass = "junk";
    bool closing = !c.closing;
    EXPECT_EQ(drawer.LookupTag(name, styleClass, closing), c.id) << c.name;
    EXPECT_EQ(styleClass, c.styleClass) << c.name;
    EXPECT_EQ(closing, c.closing) << c.name;
  }
}

}  // namespace
