// Small helpers shared by the font tests.
#pragma once
#include <string>

#include "gdi/font/text_layout.h"

inline LOGFONTW make_logfont(LONG height, const char16_t* face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  // Stops one short of LF_FACESIZE, so the zero from lf{} remains as terminator and longer names
  // are cut.
  for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i) lf.lfFaceName[i] = face[i];
  return lf;
}

inline std::string to_narrow(const std::u16string& s) {
  std::string out;
  // Lossy: anything outside ASCII turns into '?', so two different strings can print alike.
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

inline int width_of(const plat::font::TextFont& tf, const std::u16string& s) {
  return plat::font::run_width(*tf.real, s.data(), static_cast<int>(s.size()), plat::font::Spacing{});
}
