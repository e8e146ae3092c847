// CDrawManager: the pixel effects of the tooltips: blending, shadows, image effects, strips,
// styled lines and frames, and the background effects.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "tooltip/Dib.h"

// Background effect numbers of CDrawManager::PaintBackgroundEffect; any other number is solid.
namespace BkEffect {
enum Effect : int {
  Transparent = -1,  // a style without a background
  Solid = 0,
  HGradient = 1,
  VGradient = 2,
  HCGradient = 3,
  VCGradient = 4,
  ThreeHGradient = 5,
  ThreeVGradient = 6,
  Noise = 7,
  DiagShade = 8,
  HShade = 9,
  VShade = 10,
  HBump = 11,
  VBump = 12,
  SoftBump = 13,
  HardBump = 14,
  Metal = 15,
};
}  // namespace BkEffect

// Line style codes of CDrawManager::PaintStyledLine and PaintFrame; the renderer's border
// styles are the same codes. Any other code draws solid.
namespace LineStyle {
enum Style : int { None = 0, Solid = 1, Dashed = 2, Dotted = 3, DashDot = 4, DashDotDot = 5, Double = 6 };
}

class CDrawManager {
 public:
  // Image effect flags.
  enum {
    EffectGrey = 0x0001,
    EffectDarker = 0x0002,
    EffectLighter = 0x0004,
    EffectOneColour = 0x0008,
    EffectShadowHard = 0x0100,
    EffectShadowBlurred = 0x0200,
    EffectInvert = 0x8000,
  };

  CDrawManager() = default;
  virtual ~CDrawManager() = default;
  CDrawManager(const CDrawManager&) = delete;
  CDrawManager& operator=(const CDrawManager&) = delete;

  void BlendCopy(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int percent);
  void BlendCopyPerPixel(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY);
  void PaintBlurredShadow(HDC target, int x, int y, int width, int height, HBITMAP mask, BOOL blurred, int blurX,
                          int blurY);

  // The shadow of one shape at any darkness. A mask of one grey inside a shape on white
  // darkens each pixel by the share of the shape in its blur box, so that share is counted
  // once (MeasureShadowShape, with the shape black on white in a mask of the area's size) and
  // each darkness then costs one pass (PaintShadowShape): the pixels are those
  // PaintBlurredShadow gives with the shape filled in that grey.
  struct ShadowShape {
    int width = 0, height = 0;
    BOOL blurred = FALSE;
    int boxArea = 1;
    std::vector<int32_t> counts;  // shape pixels in each pixel's box (1 or 0 without blur)
  };
  void MeasureShadowShape(HDC like, int width, int height, HBITMAP shape, BOOL blurred, int blurX, int blurY,
                          ShadowShape& out);
  void PaintShadowShape(HDC target, int x, int y, const ShadowShape& shape, BYTE grey);
  void PaintBackgroundEffect(HDC dc, int effect, const RECT* rect, COLORREF colour1, COLORREF colour2, COLORREF colour3,
                             BYTE granularity = 5, BYTE tintPercent = 0);
  void PaintGradientBands(HDC dc, const RECT* rect, COLORREF from, COLORREF to, BOOL horizontal);
  void PaintPatternEffect(const RECT* rect, int effect, BYTE granularity, BYTE tintPercent, COLORREF colour1,
                          COLORREF colour2, COLORREF colour3);
  HBITMAP MakeEffectImage(HBITMAP bitmap, int width, int height, DWORD flags, BOOL useMask, COLORREF maskColour,
                          COLORREF colour);
  void PaintBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, BOOL useMask, COLORREF maskColour,
                   DWORD flags, BOOL shadow, int shadowDx, int shadowDy, int blurX, int blurY, COLORREF shadowColour);
  void PaintIcon(HDC dc, int x, int y, int width, int height, HICON icon, DWORD flags, BOOL shadow, int shadowDx,
                 int shadowDy, int blurX, int blurY, COLORREF shadowColour);
  void PaintStripImage(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int index, int cellWidth,
                       int cellHeight, BOOL useMask, COLORREF maskColour, DWORD flags, BOOL shadow, int shadowDx,
                       int shadowDy, int blurX, int blurY, COLORREF shadowColour);
  void PaintStyledLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int style, int penWidth);
  void PaintFrame(HDC dc, int left, int top, int right, int bottom, COLORREF topLeft, COLORREF bottomRight, int style,
                  int penWidth);
  void PaintFrame(HDC dc, const RECT* rect, COLORREF topLeft, COLORREF bottomRight, int style, int penWidth);
  void TileImage(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                 int sourceHeight);
  SIZE QueryBitmapSize(HBITMAP bitmap);
  SIZE QueryIconSize(HICON icon);
  HICON ResizeIcon(HICON icon, int width, int height);

  static COLORREF ScaleColor(COLORREF colour, double factor);
  static COLORREF BrightenColor(COLORREF colour, double factor);
  static COLORREF ComplementColor(COLORREF colour);
  static COLORREF WeightColors(COLORREF a, double factorA, COLORREF b, double factorB);
  static void BlurMaskLevels(int width, int height, const DWORD* mask, int boxWidth, int boxHeight,
                             std::vector<double>& output);
  static void BoxSums(const std::vector<double>& grid, int rows, int columns, int boxRows, int boxColumns,
                      std::vector<double>& work, std::vector<double>& output);

  BOOL HasAlpha() const { return hasAlpha; }
  CDib& PatternBitmap() { return patternBitmap; }

 private:
  // Draws the shadow the flags ask for; returns where the picture itself goes.
  POINT PlaceShadow(HDC dc, int x, int y, int width, int height, HBITMAP shape, BOOL useMask, COLORREF maskColour,
                    DWORD flags, BOOL shadow, int shadowDx, int shadowDy, int blurX, int blurY, COLORREF shadowColour);

  CDib patternBitmap;
  BOOL hasAlpha = 0;
};
