// The colour value of the colour options: a COLORREF (0x00BBGGRR) whose top bits say where the
// colour was picked.
#pragma once
#include <windows.h>

enum : COLORREF {
  ColourAutomatic = 0xFF000000,  // exactly this value: the control's default colour
  ColourFromWebList = 0x40000000,
  ColourFromSystemList = 0x80000000,
  ColourRgbMask = 0x00FFFFFF,
};

inline bool IsAutomaticColour(COLORREF value) { return value == ColourAutomatic; }
// The automatic value has bit 31 set too; it is no colour of the system list.
inline bool IsSystemListColour(COLORREF value) {
  return (value & ColourFromSystemList) != 0 && !IsAutomaticColour(value);
}
inline bool IsWebListColour(COLORREF value) {
  return (value & ColourFromWebList) != 0 && (value & ColourFromSystemList) == 0;
}

// The COLORREF of a colour written as 0xRRGGBB.
constexpr COLORREF ColourFromHex(DWORD rrggbb) {
  return ((rrggbb >> 16) & 0xFF) | (rrggbb & 0xFF00) | ((rrggbb & 0xFF) << 16);
}
