// The named colours of the colour picker: the names it shows for colour values.
#pragma once
#include <windows.h>

struct NamedColour {
  COLORREF Colour;
  LPCSTR Name;
};

// Alphabetical; NamedColourCount rows.
extern const NamedColour NamedColourTable[];
extern const int NamedColourCount;

// The first row whose colour is the value, or is the value without its web-list or
// system-list flag; NULL when none is.
const NamedColour* FindNamedColourByValue(COLORREF value);
// The first row of exactly this name (case-sensitive); NULL when none has it.
const NamedColour* FindNamedColourByName(LPCSTR name);
