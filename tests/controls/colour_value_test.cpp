// The colour value's flags, the named colours and what the picker says about a colour.
#include <cctype>
#include <string>

#include "colour_fixture.h"
#include "controls/NamedColours.h"

using namespace colourtest;

TEST(ColourValue, FlagsSayWhereAColourWasPicked) {
  // At most one answer is true for a value. Automatic is decided before the flag bits, then bit
  // 31, then bit 30, so 0x7F000000 is a web colour because bit 31 is clear and bit 30 is set.
  struct Case {
    COLORREF value;
    bool automatic, system, web;
  } cases[] = {
      {0xFF000000, true, false, false},  // automatic, though bits 30 and 31 are set
      {0x80FEFFFF, false, true, false},  // the system list's old "Automatic" entry
      {0x80000000, false, true, false},  // black from the system list
      {0xC0123456, false, true, false},  // bit 31 wins over bit 30
      {0x40CD0000, false, false, true},  // MediumBlue from the web list
      {0x00FF0000, false, false, false},  // a palette colour
      {0x7F000000, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAutomaticColour(c.value), c.automatic) << std::hex << c.value;
    EXPECT_EQ(IsSystemListColour(c.value), c.system) << std::hex << c.value;
    EXPECT_EQ(IsWebListColour(c.value), c.web) << std::hex << c.value;
  }
}

TEST(NamedColours, TheTableIsAlphabeticalWithItsOwnValues) {
  // A different count ends the test here, before the order and the values are compared.
  ASSERT_EQ(NamedColourCount, 142);
  auto lower = [](LPCSTR s) {
    std::string l(s);
    // The cast keeps a negative char out of tolower, where it would be undefined.
    for (char& ch : l) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return l;
  };
  // Neighbours are compared without case, since capitals sort before small letters in ASCII. The
  // strict comparison also rules out two names that differ only in case.
  for (int i = 1; i < NamedColourCount; ++i)
    EXPECT_LT(lower(NamedColourTable[i - 1].Name), lower(NamedColourTable[i].Name)) << i;
  // The table does not follow CSS throughout: Brown is 880000 here and A52A2A there, so rows must
  // not be replaced with the standard values.
  struct Case {
    LPCSTR name;
    // Plain literals read blue, green, red, whereas RGB takes red first: 0x00CD0000 is blue CD.
    COLORREF colour;
  } cases[] = {
      {"Automatic", 0x00FEFFFF},
      {"BlanchedAlmond", RGB(0xFF, 0xFF, 0xCD)},
      {"Brown", RGB(0x88, 0, 0)},
      {"Navyblue", RGB(0x9F, 0xAF, 0xDF)},
      {"Purple", RGB(0xA0, 0, 0xA0)},
      {"YellowGreen", RGB(0x8B, 0xCD, 0x32)},
      {"AliceBlue", 0x00FFF8F0},
      {"MediumBlue", 0x00CD0000},
      {"LightGoldenRodYellow", RGB(0xFA, 0xFA, 0xD2)},
  };
  for (const Case& c : cases) {
    const NamedColour* row = FindNamedColourByName(c.name);
    // Stops before the next line would dereference a null row.
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(row->Colour, c.colour) << c.name;
  }
  EXPECT_EQ(FindNamedColourByName("aliceblue"), nullptr) << "names are compared exactly";
}

TEST(NamedColours, ValuesAreNamedWithOrWithoutTheirListFlag) {
  // One list flag is ignored in the lookup, but both together match no row, and neither does
  // ColourAutomatic. 0x00FFFF has red and green at FF, hence Yellow.
  struct Case {
    COLORREF value;
    LPCSTR name;  // nullptr: no row
  } cases[] = {
      {RGB(255, 0, 0), "Red"},
      {RGB(255, 0, 0) | ColourFromWebList, "Red"},
      {RGB(255, 0, 0) | ColourFromSystemList, "Red"},
      {0x00FFFF | ColourFromWebList, "Yellow"},
      {0x00FEFFFF | ColourFromSystemList, "Automatic"},
      {RGB(0, 0xFF, 0xFF), "Aqua"},  // the first of the rows with that value
      {RGB(0x12, 0x34, 0x56), nullptr},
      {ColourAutomatic, nullptr},
      {RGB(255, 0, 0) | ColourFromWebList | ColourFromSystemList, nullptr},
  };
  for (const Case& c : cases) {
    const NamedColour* row = FindNamedColourByValue(c.value);
    // EXPECT_STREQ takes two null pointers as equal and a null against a string as different, so a
    // missing row needs no separate check.
    EXPECT_STREQ(row != nullptr ? row->Name : nullptr, c.name) << std::hex << c.value;
  }
}

// Adds nothing to the fixture, but gives these tests their own suite name along with its
// application object.
class PickerText : public ColourTest {};

TEST_F(PickerText, TooltipNamesTheColourAndShowsItsComponents) {
  // The rule separates the name from the table, so a colour without a name has neither and its tip
  // is the table alone.
  const char kRule[] = "<br><hr width=\"100%\" color=\"green\">";
  auto table = [](const char* hex, const char* dec) {
    return std::string("<table border=1><tr>") + hex + "</tr><tr>" + dec + "</tr></table>";
  };
  CColourPicker picker;
  // The default comes from a system colour, so the expected cells for it are computed rather than
  // written out.
  const COLORREF def = picker.GetDefaultColor();
  char hexDefault[96], decDefault[96];
  std::snprintf(hexDefault, sizeof hexDefault, "<td>R:%02X</td><td>G:%02X</td><td>B:%02X</td>", GetRValue(def),
                GetGValue(def), GetBValue(def));
  // Decimal components are padded to three digits: 0x12 is shown as 018.
  std::snprintf(decDefault, sizeof decDefault, "<td>R:%03d</td><td>G:%03d</td><td>B:%03d</td>", GetRValue(def),
                GetGValue(def), GetBValue(def));
  // The system list's Automatic has blue FE in its value, yet its tip is expected to show FF for
  // all three components.
  struct Case {
    COLORREF value;
    std::string tip;
    // An unnamed colour is shown as six hex digits with red first, so RGB(0x12, 0x34, 0x56) reads
    // 123456.
    std::string text;  // what the combo look shows
  } cases[] = {
      {ColourAutomatic, std::string("Automatic") + kRule + table(hexDefault, decDefault), "Automatic"},
      {0x00FEFFFF | ColourFromSystemList,
       std::string("Automatic") + kRule +
           table("<td>R:FF</td><td>G:FF</td><td>B:FF</td>", "<td>R:255</td><td>G:255</td><td>B:255</td>"),
       "Automatic"},
      {0x00CD0000 | ColourFromWebList,
       std::string("MediumBlue") + kRule +
           table("<td>R:00</td><td>G:00</td><td>B:CD</td>", "<td>R:000</td><td>G:000</td><td>B:205</td>"),
       "MediumBlue"},
      {RGB(0x12, 0x34, 0x56),
       table("<td>R:12</td><td>G:34</td><td>B:56</td>", "<td>R:018</td><td>G:052</td><td>B:086</td>"), "123456"},
  };
  for (const Case& c : cases) {
    // One picker takes all the values in turn, so text left over from the previous colour would
    // fail the next case.
    picker.SetColor(c.value);
    EXPECT_EQ(std::string(picker.GetColourTooltipText()), c.tip) << std::hex << c.value;
    EXPECT_EQ(std::string(picker.GetColourText()), c.text) << std::hex << c.value;
  }
}

TEST_F(PickerText, ColoursByNameAndTheResolvedDefault) {
  CColourPicker picker;
  EXPECT_EQ(picker.GetColor(), ColourAutomatic);
  EXPECT_EQ(picker.GetDefaultColor(), ::GetSysColor(COLOR_APPWORKSPACE));
  // TRUE replaces the automatic value with the default; FALSE hands it back as it is.
  EXPECT_EQ(picker.GetColorResolved(TRUE), ::GetSysColor(COLOR_APPWORKSPACE));
  EXPECT_EQ(picker.GetColorResolved(FALSE), ColourAutomatic);
  picker.SetColourByName("aliceblue");
  EXPECT_EQ(picker.GetColor(), ColourAutomatic) << "an unknown name changes nothing";
  picker.SetColourByName("AliceBlue");
  EXPECT_EQ(picker.GetColor(), 0x00FFF8F0u);
  // A real colour comes through resolving unchanged.
  EXPECT_EQ(picker.GetColorResolved(TRUE), 0x00FFF8F0u);
}
