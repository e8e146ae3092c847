// Test interface of the clipboard: read and set its text without opening it, and start over.
#pragma once
#include <windows.h>

#include <string>

namespace plat::clipboard {

// The CF_UNICODETEXT text (synthesised from CF_TEXT when only that is held); empty when none.
std::u16string text();
// Empties the clipboard and puts `text` on it as CF_UNICODETEXT, without an owner.
void set_text(const std::u16string& text);
// Empties and closes the clipboard, whoever has it open.
void reset();

}  // namespace plat::clipboard
