// Steps of the pages with colour pickers: choosing a colour in a picker's chooser with the
// mouse, the page objects behind the windows, and pictures of a page.
#pragma once
#include "controls/ColorChooser.h"
#include "controls/ColourPicker.h"
#include "options/CColourOptionPage.h"
#include "options_driver.h"

namespace opttest {

// The picker of a control of the current page (NULL when it is none).
CColourPicker* PickerOf(UINT id);
CColourOptionPage* CurrentColourPage();
// Opens the picker's chooser with a click, then clicks a palette cell (row * 8 + column).
Step ChooseCell(UINT picker, int cell);
// Opens the chooser and rests the mouse on a palette cell, which the picker previews.
Step PreviewCell(UINT picker, int cell);
// Opens the chooser, shows a tab and clicks an entry of its list.
Step ChooseEntry(UINT picker, int tab, int index);
// The mouse rests on a control of the current page until a tip shows.
Step HoverOver(UINT id);
// Writes a picture of the sheet to options-snapshots/<name>.png.
Step SavePicture(const char* name);

}  // namespace opttest
