// Code-page conversion comes from the platform's own kernel code, compiled into the tool.
#include <windows.h>

#include "binary.h"

namespace rc {

std::u16string to_utf16(const std::string& bytes, int code_page) {
  if (bytes.empty()) return {};
  UINT cp = code_page == 65001 ? CP_UTF8 : 1252;
  int n = MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string out(n > 0 ? static_cast<size_t>(n) : 0, u'\0');
  if (n > 0) MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

}  // namespace rc
