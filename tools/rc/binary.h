// Little-endian resource layouts and the texts and image files they are built from.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rc.h"
#include "user/dialog_template.h"

namespace rc {

using Writer = plat::user::dlg::ResourceWriter;

// Bytes in a code page (1252 or 65001) to UTF-16.
std::u16string to_utf16(const std::string& bytes, int code_page);

// A string token's text with the escapes resource scripts use: \n \t \r \a \b \f \v \\ \" \'
// \?, octal \ooo, hex \xhh (\xhhhh in L"" strings) and "" for a quote. Narrow strings are
// converted from the code page in effect; escapes in them are bytes of that code page.
std::u16string decode_string(const Token& token);

struct IconImage {
  uint16_t width = 0, height = 0;  // in pixels, 256 for a 0 in the file
  uint8_t colors = 0;
  uint16_t planes = 0, bit_count = 0;
  uint16_t hotspot_x = 0, hotspot_y = 0;  // cursors
  std::vector<uint8_t> bits;  // the image as stored in the file (DIB or PNG)
};

// The images of an .ico or .cur file; errors name the script's location.
std::vector<IconImage> read_icon_file(const std::string& data, bool cursor, const std::string& name,
                                      const Location& where);

// A .bmp file without its BITMAPFILEHEADER, as RT_BITMAP holds it.
std::vector<uint8_t> bitmap_bits(const std::string& data, const std::string& name, const Location& where);

}  // namespace rc
