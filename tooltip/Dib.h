// CDib: a palette bitmap in one memory block (header, colour table, rows of indices), shown
// through a DIB section. The drawing effects build their patterns in it.
#pragma once
#include <windows.h>

class CDib {
 public:
  CDib();
  virtual ~CDib();
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  void* Allocate(DWORD width, DWORD height, WORD bitCount);
  void Reset();
  BYTE* PixelData() const;
  DWORD RowStride() const { return rowStride; }
  void SetPaletteEntry(BYTE index, BYTE red, BYTE green, BYTE blue);
  void PutPixelIndex(int x, int y, BYTE value);
  void FillIndex(BYTE value);
  void TintPalette(COLORREF colour, UINT percent);
  void PaintAt(HDC target, int x, int y);

  const BITMAPINFOHEADER& Header() const { return header; }

 private:
  BYTE* block = nullptr;
  BITMAPINFOHEADER header{};
  DWORD rowStride = 0;
  WORD paletteEntries = 0;
  HBITMAP section = nullptr;
  HDC memoryDc = nullptr;
  void* sectionBits = nullptr;
};
