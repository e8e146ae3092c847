/*
 * Decodes the string tokens of resource scripts to UTF-16 and takes icon, cursor and bitmap files
 * apart. decode_string collects source bytes in a run and converts them together, while
 * read_icon_file reads its fields through le16 and le32. Those two don't check bounds, so sizes
 * have to be compared before each read. Files that fail the checks end in an Error with the
 * script's location, whereas unknown escapes simply stay in the text.
 */
#include "binary.h"

namespace rc {
namespace {

// Returns -1 for anything but a hex digit, which ends the digit loop in decode_string.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint16_t le16(const std::string& d, size_t at) {
  // The casts matter where char is signed: a byte of 0x80 or more would otherwise spread its sign
  // over the upper bits.
  return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | static_cast<uint8_t>(d[at + 1]) << 8);
}

uint32_t le32(const std::string& d, size_t at) { return le16(d, at) | static_cast<uint32_t>(le16(d, at + 2)) << 16; }

}  // namespace

std::u16string decode_string(const Token& token) {
  const std::string& s = token.text;
  std::u16string out;
  std::string run;  // source bytes not yet converted
  auto flush = [&] {
    out += to_utf16(run, token.code_page);
    run.clear();
  };
  // In a wide string an escape is a finished UTF-16 unit, so the bytes before it are converted
  // first to keep the order. In a narrow one it is a byte that joins its neighbours: \xC3\xA9
  // under 65001 becomes a single é.
  auto unit = [&](uint32_t v) {
    if (token.wide) {
      flush();
      out += static_cast<char16_t>(v);
    } else {
      run += static_cast<char>(v);
    }
  };
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {  // the lexer only lets doubled quotes through
      run += '"';
      ++i;
      continue;
    }
    // A backslash at the very end has nothing to escape and is kept.
    if (c != '\\' || i + 1 >= s.size()) {
      run += c;
      continue;
    }
    char e = s[++i];
    switch (e) {
      case 'n': unit('\n'); break;
      case 't': unit('\t'); break;
      case 'r': unit('\r'); break;
      case 'a': unit('\a'); break;
      case 'b': unit('\b'); break;
      case 'f': unit('\f'); break;
      case 'v': unit('\v'); break;
      case '\\':
      case '"':
      case '\'':
      case '?': unit(static_cast<uint8_t>(e)); break;
      case 'x':
      case 'X': {
        // The limit ends the escape even if more hex digits follow: \x414 in a narrow string is
        // "A" and then "4".
        size_t max = token.wide ? 4 : 2, k = 0;
        uint32_t v = 0;
        for (; k < max && i + 1 < s.size() && hex_digit(s[i + 1]) >= 0; ++k)
          v = v * 16 + static_cast<uint32_t>(hex_digit(s[++i]));
        if (k == 0) {
          run += '\\';
          run += e;
        } else {
          unit(v);
        }
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          uint32_t v = static_cast<uint32_t>(e - '0');
          for (int k = 1; k < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++k)
            v = v * 8 + static_cast<uint32_t>(s[++i] - '0');
          // Three octal digits reach 511, so a narrow string keeps the low byte: \777 gives 0xFF.
          unit(token.wide ? v : (v & 0xFF));
        } else {
          // Unknown escapes stay as they are written.
          run += '\\';
          run += e;
        }
    }
  }
  // Converts what is left, which for a narrow string is the whole text.
  flush();
  return out;
}

std::vector<IconImage> read_icon_file(const std::string& d, bool cursor, const std::string& name,
                                      const Location& where) {
  const char* kind = cursor ? "cursor" : "icon";
  auto bad = [&](const std::string& why) {
    return Error(where, "'" + name + "' is not a valid " + kind + " file: " + why);
  };
  if (d.size() < 6 || le16(d, 0) != 0 || le16(d, 2) != (cursor ? 2 : 1)) throw bad("wrong header");
  size_t count = le16(d, 4);
  if (count == 0) throw bad("no images");
  // Each entry takes 16 bytes after the 6 of the header, so two images need at least 38.
  if (d.size() < 6 + count * 16) throw bad("truncated directory");
  std::vector<IconImage> images;
  for (size_t i = 0; i < count; ++i) {
    size_t e = 6 + i * 16;
    uint32_t size = le32(d, e + 8), offset = le32(d, e + 12);
    // Compared by subtraction because offset + size could wrap around in 32 bits; testing the
    // offset first keeps the difference from going below zero.
    if (size == 0 || offset > d.size() || size > d.size() - offset) throw bad("image outside the file");
    IconImage img;
    img.width = static_cast<uint8_t>(d[e]) ? static_cast<uint8_t>(d[e]) : 256;
    img.height = static_cast<uint8_t>(d[e + 1]) ? static_cast<uint8_t>(d[e + 1]) : 256;
    img.colors = static_cast<uint8_t>(d[e + 2]);
    img.bits.assign(d.begin() + offset, d.begin() + offset + size);
    if (cursor) {
      img.hotspot_x = le16(d, e + 4);
      img.hotspot_y = le16(d, e + 6);
    } else {
      img.planes = le16(d, e + 4);
      img.bit_count = le16(d, e + 6);
    }
    // The directory of a cursor holds the hot spot there, and icon files often leave these 0:
    // a DIB image (BITMAPINFOHEADER) says what they are.
    if ((cursor || img.planes == 0 || img.bit_count == 0) && size >= 40 && le32(d, offset) == 40) {
      // A PNG image doesn't start with the header size 40, so it keeps the values set above.
      img.planes = le16(d, offset + 12);
      img.bit_count = le16(d, offset + 14);
    }
    images.push_back(std::move(img));
  }
  return images;
}

std::vector<uint8_t> bitmap_bits(const std::string& d, const std::string& name, const Location& where) {
  // 14 bytes of file header and the 12 of the smallest info header, BITMAPCOREHEADER.
  if (d.size() < 14 + 12 || d[0] != 'B' || d[1] != 'M') throw Error(where, "'" + name + "' is not a valid bitmap file");
  return std::vector<uint8_t>(d.begin() + 14, d.end());
}

}  // namespace rc
