// Feeds arbitrary bytes to the picture parsers as a bitmap, an icon and a cursor file, and
// draws whatever they accept.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "gdi/icon_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HDC dc = [] {
    HDC d = CreateCompatibleDC(nullptr);
    SelectObject(d, CreateBitmap(48, 48, 1, 32, nullptr));
    return d;
  }();
  for (UINT flags : {0u, static_cast<UINT>(LR_CREATEDIBSECTION)}) {
    HANDLE b = plat::gdi::image_from_file_bytes(data, size, IMAGE_BITMAP, 0, flags);
    if (b) {
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, b);
      StretchBlt(dc, 0, 0, 48, 48, mem, 0, 0, 64, 64, SRCCOPY);
      SelectObject(mem, old);
      DeleteDC(mem);
      DeleteObject(b);
    }
  }
  for (UINT type : {static_cast<UINT>(IMAGE_ICON), static_cast<UINT>(IMAGE_CURSOR)}) {
    HICON i = static_cast<HICON>(plat::gdi::image_from_file_bytes(data, size, type, 32, 0));
    if (i) {
      DrawIconEx(dc, 0, 0, i, 40, 40, 0, nullptr, DI_NORMAL);
      DestroyIcon(i);
    }
  }
  return 0;
}
