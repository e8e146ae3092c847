/*
 * Fills a list box from a fixed table of names and colours, then answers from the item data alone:
 * the table is not read again once Create has run. The item data holds the bare colour;
 * GetEntryValue adds the web-list flag on the way out and SelectColour takes it off on the way in.
 * A value chosen here can so be handed back later to find its row, though a colour listed under
 * two names comes back as the first of them.
 */
#include "controls/WebColorWnd.h"

#include "controls/ColourValue.h"

namespace {

// Hex is written red first, as web colours are, whereas a COLORREF keeps red in its low byte:
// Tomato, 0xFF6347, is 0x4763FF as a COLORREF. Convert an entry before comparing it with one.
struct WebEntry {
  DWORD Hex;  // 0xRRGGBB
  LPCSTR Name;
};

// In hue order, with the names as the list shows them.
const WebEntry kWebEntries[] = {
    {0x000000, "Black"},
    {0x696969, "DimGray"},
    {0xC8C8C8, "Gray"},
    {0xA9A9A9, "DarkGray"},
    {0xC0C0C0, "Silver"},
    {0xD3D3D3, "LightGray"},
    {0xDCDCDC, "Gainsboro"},
    {0xF5F5F5, "WhiteSmoke"},
    {0xFFFFFF, "White"},
    {0xBC8F8F, "RosyBrown"},
    {0xCD5C5C, "IndianRed"},
    {0xA52A2A, "Brown"},
    {0xB22222, "Firebrick"},
    {0xF08080, "LightCoral"},
    {0x800000, "Maroon"},
    {0x8B0000, "DarkRed"},
    {0xFF0000, "Red"},
    {0xFFFAFA, "Snow"},
    {0xFFE4E1, "MistyRose"},
    {0xFA8072, "Salmon"},
    {0xFF6347, "Tomato"},
    {0xE9967A, "DarkSalmon"},
    {0xFF7F50, "Coral"},
    {0xFF4500, "OrangeRed"},
    {0xFFA07A, "LightSalmon"},
    {0xA0522D, "Sienna"},
    {0xFFF5EE, "SeaShell"},
    {0xD2691E, "Chocolate"},
    {0x8B4513, "SaddleBrown"},
    {0xF4A460, "SandyBrown"},
    {0xFFDAB9, "PeachPuff"},
    {0xCD853F, "Peru"},
    {0xFAF0E6, "Linen"},
    {0xFFE4C4, "Bisque"},
    {0xFF8C00, "DarkOrange"},
    {0xDEB887, "BurlyWood"},
    {0xD2B48C, "Tan"},
    {0xFAEBD7, "AntiqueWhite"},
    {0xFFDEAD, "NavajoWhite"},
    {0xFFEBCD, "BlanchedAlmond"},
    {0xFFEFD5, "PapayaWhip"},
    {0xFFE4B5, "Moccasin"},
    {0xFFA500, "Orange"},
    {0xF5DEB3, "Wheat"},
    {0xFDF5E6, "OldLace"},
    {0xFFFAF0, "FloraWhite"},
    {0xB8860B, "DarkGoldenrod"},
    {0xDAA520, "Goldenrod"},
    {0xFFF8DC, "CornSilk"},
    {0xFFD700, "Gold"},
    {0xF0E68C, "Khaki"},
    {0xFFFACD, "LemonChaffon"},
    {0xEEE8AA, "PaleGoldenrod"},
    {0xBDB76B, "DarkKhaki"},
    {0xF5F5DC, "Beige"},
    {0xFAFAD2, "LightGoldenrod"},
    {0x808000, "Olive"},
    {0xFFFF00, "Yellow"},
    {0xFFFFE0, "LightYellow"},
    {0xFFFFF0, "Ivory"},
    {0x6B8E23, "OliveDrab"},
    {0x9ACD32, "YellowGreen"},
    {0x556B2F, "DarkOliveGreen"},
    {0xADFF2F, "GreenYellow"},
    {0x7FFF00, "Chartreuse"},
    {0x7CFC00, "LawnGreen"},
    {0x8FBC8F, "DarkSeaGreen"},
    {0x228B22, "ForestGreen"},
    {0x32CD32, "LimeGreen"},
    {0x90EE90, "LightGreen"},
    {0x98FB98, "PaleGreen"},
    {0x006400, "DarkGreen"},
    {0x008000, "Green"},
    {0x00FF00, "Lime"},
    {0xF0FFF0, "HoneyDew"},
    {0x2E8B57, "SeaGreen"},
    {0x3CB371, "MediumSeaGreen"},
    {0x00FF7F, "SpringGreen"},
    {0xF5FFFA, "MintCream"},
    {0x00FA9A, "MediumSpringGreen"},
    {0x66CDAA, "MediumAquamarine"},
    {0x7FFFD4, "Aquamarine"},
    {0x40E0D0, "Turquoise"},
    {0x20B2AA, "LightSeaGreen"},
    {0x48D1CC, "MediumTurquoise"},
    {0x2F4F4F, "DarkSlateGray"},
    {0xAFEEEE, "PaleTurquoise"},
    {0x008080, "Teal"},
    {0x008B8B, "DarkCyan"},
    {0x00FFFF, "Aqua"},
    {0x00FFFF, "Cyan"},
    {0xE0FFFF, "LightCyan"},
    {0xF0FFFF, "Azure"},
    {0x00CED1, "DarkTurqoise"},
    {0x5F9EA0, "CadetBlue"},
    {0xB0E0E6, "PowderBlue"},
    {0xADD8E6, "LightBlue"},
    {0x00BFFF, "DeepSkyBlue"},
    {0x87CEEB, "SkyBlue"},
    {0x87CEFA, "LightSkyBlue"},
    {0x4682B4, "SteelBlue"},
    {0xF0F8FF, "AliceBlue"},
    {0x1E90FF, "DodgerBlue"},
    {0x708090, "SlateGray"},
    {0x778899, "LightSlateGray"},
    {0xB0C4DE, "LightSteelBlue"},
    {0x6495ED, "CornflowerBlue"},
    {0x4169E1, "RoyalBlue"},
    {0x191970, "MidnightBlue"},
    {0xE6E6FA, "Lavender"},
    {0x000080, "Navy"},
    {0x00008B, "DarkBlue"},
    {0x0000CD, "MediumBlue"},
    {0x0000FF, "Blue"},
    {0xF8F8FF, "GhostWhite"},
    {0x6A5ACD, "SlateBlue"},
    {0x483D8B, "DarkSlateBlue"},
    {0x0000CD, "MediumBlue"},
    {0x7B68EE, "MediumSlateBlue"},
    {0x9370DB, "MediumPurple"},
    {0x8A2BE2, "BlueVoilet"},
    {0x4B0082, "Indigo"},
    {0x9932CC, "DarkOrchid"},
    {0x9400D3, "DarkViolet"},
    {0xBA55D3, "MediumOrchid"},
    {0xD8BFD8, "Thistle"},
    {0xDDA0DD, "Plum"},
    {0xEE82EE, "Violet"},
    {0xA000A0, "Purple"},
    {0x8B008B, "DarkMagenta"},
    {0xFF00FF, "Magenta"},
    {0xFF00FF, "Fuchsia"},
    {0xDA70D6, "Orchid"},
    {0xC71585, "MeduimVioletRed"},
    {0xFF1493, "DeepPink"},
    {0xFF69B4, "HotPink"},
    {0xFFF0F5, "LavenderBush"},
    {0xDA70D6, "PaleVioletRed"},
    {0xDC143C, "Crimson"},
    {0xFFC0CB, "Pink"},
    {0xFFB6C1, "LightPink"},
};
// The table must hold 141 rows, the number the header states, so adding or removing an entry means
// changing both.
static_assert(sizeof(kWebEntries) / sizeof(kWebEntries[0]) == 141);

}  // namespace

IMPLEMENT_DYNAMIC(CWebColorWnd, CColourListBox)

BOOL CWebColorWnd::Create(int x, int y, CWnd* pParent, UINT nID) {
  if (!CColourListBox::Create(x, y, pParent, nID)) return FALSE;
  for (const WebEntry& entry : kWebEntries) {
    // The returned index, not a counter, says where the colour belongs, so name and colour stay
    // together wherever the list puts the row. A negative index means the row was not added.
    const int index = AddString(entry.Name);
    if (index < 0) return FALSE;
    // Stored converted and without the flag, the form in which SelectColour compares it and
    // GetSwatchColour returns it.
    SetItemData(index, ColourFromHex(entry.Hex));
  }
  return TRUE;
}

COLORREF CWebColorWnd::GetEntryValue(int nIndex) const {
  return static_cast<COLORREF>(GetItemData(nIndex)) | ColourFromWebList;
}

COLORREF CWebColorWnd::GetSwatchColour(int nIndex) const { return static_cast<COLORREF>(GetItemData(nIndex)); }

void CWebColorWnd::SelectColour(COLORREF colour) {
  // Only this list's flag is removed. A plain colour that never had it can match too, but a value
  // with other bits left above the 24 colour bits equals no row.
  const COLORREF rgb = colour & ~static_cast<COLORREF>(ColourFromWebList);
  int found = -1;
  // The search stops at the first match: the colour of Cyan selects Aqua, which stands just before
  // it, and that of Fuchsia selects Magenta. An empty list leaves found at -1.
  for (int i = 0; i < GetCount() && found < 0; ++i)
    if (static_cast<COLORREF>(GetItemData(i)) == rgb) found = i;
  // An index of -1 clears the selection, so an unknown colour does not leave the previous row
  // marked.
  SetCurSel(found);
}
