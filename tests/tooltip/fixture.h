// Shared fixture of the renderer's tests: a memory DC over a 32-bit DIB section and a
// renderer whose internals the tests may reach.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tooltip/HtmlDrawer.h"

struct Probe : CHtmlDrawer {
  using CHtmlDrawer::AddStyleRule;
  using CHtmlDrawer::AdvanceTab;
  using CHtmlDrawer::ApplyDeclarations;
  using CHtmlDrawer::CountChar;
  using CHtmlDrawer::CountTableGrid;
  using CHtmlDrawer::DispatchTag;
  using CHtmlDrawer::ExpectChar;
  using CHtmlDrawer::FindColourName;
  using CHtmlDrawer::FindStyleRule;
  using CHtmlDrawer::FindTag;
  using CHtmlDrawer::HitTestLink;
  using CHtmlDrawer::LookupTag;
  using CHtmlDrawer::NextAttribute;
  using CHtmlDrawer::NextToken;
  using CHtmlDrawer::ParseBkEffect;
  using CHtmlDrawer::ParseBorderWidth;
  using CHtmlDrawer::ParseColour;
  using CHtmlDrawer::ParseFontFlags;
  using CHtmlDrawer::ParseFontWeight;
  using CHtmlDrawer::ParseImageAttributes;
  using CHtmlDrawer::ParseImageStyle;
  using CHtmlDrawer::ParseLength;
  using CHtmlDrawer::ParseStyleSheet;
  using CHtmlDrawer::ParseTableAttributes;
  using CHtmlDrawer::ParseTextDecoration;
  using CHtmlDrawer::PrepareText;
  using CHtmlDrawer::PushOrPopStyle;
  using CHtmlDrawer::ReadTagBody;
  using CHtmlDrawer::SkipAllOf;
  using CHtmlDrawer::SkipCell;
  using CHtmlDrawer::SkipNestedTable;
  using CHtmlDrawer::SkipRow;
  using CHtmlDrawer::SkipToAnyOf;
  using CHtmlDrawer::SkipToNameChar;
  using CHtmlDrawer::SplitTagName;
  using CHtmlDrawer::ValueAfter;
  using CHtmlDrawer::WrapText;
  using CHtmlDrawer::animations;
  using CHtmlDrawer::dc;
  using CHtmlDrawer::drawRect;
  using CHtmlDrawer::hotLinkIndex;
  using CHtmlDrawer::html;
  using CHtmlDrawer::lineIndex;
  using CHtmlDrawer::lines;
  using CHtmlDrawer::linkAreas;
  using CHtmlDrawer::maxWidth;
  using CHtmlDrawer::oldFont;
  using CHtmlDrawer::measuring;
  using CHtmlDrawer::pictureShadowColor;
  using CHtmlDrawer::pictureShadowDarkness;
  using CHtmlDrawer::style;
  using CHtmlDrawer::styleRules;
  using CHtmlDrawer::styleStack;
  using CHtmlDrawer::tableLayouts;
  using CHtmlDrawer::textMetrics;

  // Puts the renderer in the state a pass starts from, without running one.
  void BeginPass(HDC target, bool measure) {
    dc = target;
    measuring = measure ? 1 : 0;
    style.Reset();
    styleStack.clear();
    drawRect = RECT{0, 0, 0, 0};
    oldFont = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
    GetTextMetricsA(dc, &textMetrics);
  }
};

// A white 32-bit surface selected into a memory DC.
class Surface {
 public:
  Surface(int width = 400, int height = 300) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<DWORD*>(bits);
    old_ = SelectObject(dc_, bitmap_);
    Fill(0xFFFFFF);
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return dc_; }
  DWORD pixel(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
  void set(int x, int y, DWORD v) { bits_[y * width_ + x] = v; }
  void Fill(DWORD v) {
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = v;
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  DWORD* bits_ = nullptr;
};
