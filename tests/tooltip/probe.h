// A renderer whose internals the renderer's tests and fuzz targets reach: the state a test
// sets up, and the steps of a pass that a test drives one at a time.
#pragma once
#include <windows.h>

#include "tooltip/HtmlDrawer.h"

struct Probe : CHtmlDrawer {
  // State a test sets up.
  using CHtmlDrawer::animations;
  using CHtmlDrawer::dc;
  using CHtmlDrawer::hotLinkIndex;
  using CHtmlDrawer::html;
  using CHtmlDrawer::linkAreas;
  using CHtmlDrawer::maxWidth;
  using CHtmlDrawer::pictureShadowColor;
  using CHtmlDrawer::pictureShadowDarkness;
  using CHtmlDrawer::style;
  using CHtmlDrawer::styleStack;
  using CHtmlDrawer::textMetrics;

  // Steps of a pass.
  using CHtmlDrawer::AdvanceTab;
  using CHtmlDrawer::ApplyDeclarations;
  using CHtmlDrawer::CountTableGrid;
  using CHtmlDrawer::DispatchTag;
  using CHtmlDrawer::DrawBackgroundPicture;
  using CHtmlDrawer::HitTestLink;
  using CHtmlDrawer::LoadBitmapFromModule;
  using CHtmlDrawer::LoadModuleString;
  using CHtmlDrawer::LookupTag;
  using CHtmlDrawer::ParseBkEffect;
  using CHtmlDrawer::ParseBorderWidth;
  using CHtmlDrawer::ParseColour;
  using CHtmlDrawer::ParseFontFlags;
  using CHtmlDrawer::ParseImageAttributes;
  using CHtmlDrawer::ParseImageStyle;
  using CHtmlDrawer::ParseLength;
  using CHtmlDrawer::ParseTableAttributes;
  using CHtmlDrawer::PrepareText;
  using CHtmlDrawer::PushOrPopStyle;
  using CHtmlDrawer::WrapText;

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
