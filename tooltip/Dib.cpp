// CDib: header, colour table and pixel rows in one block; drawn through a DIB section.
#include "tooltip/Dib.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
// Larger blocks than this are refused, as a failed allocation would be.
constexpr uint64_t kMaxImageBytes = uint64_t{1} << 28;
}  // namespace

CDib::CDib() = default;

CDib::~CDib() { Reset(); }

// Builds the header and reserves the block, returning nullptr for a refused size or failed
// allocation. Rows are padded to four bytes: 5 pixels at 8 bits need (40 + 31) / 32 * 4 = 8 bytes.
// The colour table and pixels are not initialised, so the caller must fill them.
void* CDib::Allocate(DWORD width, DWORD height, WORD bitCount) {
  // Also drops the cached section, which was made for the old size and colours.
  Reset();
  const uint64_t stride = ((uint64_t{bitCount} * width + 31) / 32) * 4;
  const uint64_t image = stride * height;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = static_cast<LONG>(width);
  header.biHeight = static_cast<LONG>(height);
  header.biPlanes = 1;
  header.biBitCount = bitCount;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(image);
  rowStride = static_cast<DWORD>(stride);
  paletteEntries = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
  if (image > kMaxImageBytes || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return nullptr;
  const size_t total = sizeof(BITMAPINFOHEADER) + 4u * paletteEntries + static_cast<size_t>(image);
  block = new (std::nothrow) BYTE[total];
  if (!block) return nullptr;
  std::memcpy(block, &header, sizeof header);
  return block;
}

// Row stride and palette size keep their old values; the drawing and pixel methods test block
// before they use them.
void CDib::Reset() {
  if (memoryDc) DeleteDC(memoryDc);
  if (section) DeleteObject(section);
  delete[] block;
  memoryDc = nullptr;
  section = nullptr;
  sectionBits = nullptr;
  block = nullptr;
  header = BITMAPINFOHEADER{};
}

BYTE* CDib::PixelData() const { return block ? block + sizeof(BITMAPINFOHEADER) + 4u * paletteEntries : nullptr; }

// The table stores blue, green, red and a zero byte, the reverse of the parameters.
void CDib::SetPaletteEntry(BYTE index, BYTE red, BYTE green, BYTE blue) {
  if (!block || paletteEntries == 0 || index >= paletteEntries) return;
  BYTE* entry = block + sizeof(BITMAPINFOHEADER) + 4u * index;
  entry[0] = blue;
  entry[1] = green;
  entry[2] = red;
  entry[3] = 0;
}

void CDib::PutPixelIndex(int x, int y, BYTE value) {
  if (!block || paletteEntries == 0) return;
  if (x < 0 || y < 0 || x >= header.biWidth || y >= header.biHeight) return;
  // One byte per pixel; below 8 bits per pixel a row has fewer bytes than pixels.
  if (static_cast<DWORD>(x) >= rowStride) return;
  // y counts from the top while rows are stored bottom first: at height 10, y = 0 is stored row 9.
  PixelData()[static_cast<size_t>(header.biHeight - 1 - y) * rowStride + static_cast<size_t>(x)] = value;
}

void CDib::FillIndex(BYTE value) {
  if (block) std::memset(PixelData(), value, header.biSizeImage);
}

void CDib::TintPalette(COLORREF colour, UINT percent) {
  if (!block || paletteEntries == 0) return;
  // The cap keeps 100 - p from wrapping below zero. An entry of 100 tinted 25 percent towards 200
  // becomes 125.
  const UINT p = std::min(percent, 100u);
  const UINT tint[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  for (UINT i = 0; i < paletteEntries; ++i) {
    BYTE* entry = block + sizeof(BITMAPINFOHEADER) + 4u * i;
    for (int c = 0; c < 3; ++c) entry[c] = static_cast<BYTE>((entry[c] * (100 - p) + tint[c] * p) / 100);
  }
}

void CDib::PaintAt(HDC target, int x, int y) {
  if (!block) return;
  // The section is made once and takes its colour table then, so palette changes must come before
  // the first paint after Allocate. The pixels are copied again at each paint.
  if (!section) {
    section =
        CreateDIBSection(target, reinterpret_cast<const BITMAPINFO*>(block), DIB_RGB_COLORS, &sectionBits, nullptr, 0);
    if (!section) return;
    if (!sectionBits) {
      DeleteObject(section);
      section = nullptr;
      return;
    }
  }
  std::memcpy(sectionBits, PixelData(), header.biSizeImage);
  if (!memoryDc) {
    memoryDc = CreateCompatibleDC(target);
    if (!memoryDc) return;
  }
  HGDIOBJ previous = SelectObject(memoryDc, section);
  BitBlt(target, x, y, header.biWidth, header.biHeight, memoryDc, 0, 0, SRCCOPY);
  // The section must leave the context before Reset can delete it.
  SelectObject(memoryDc, previous);
}
