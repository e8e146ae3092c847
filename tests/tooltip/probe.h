// A renderer whose internals the renderer's tests and fuzz targets reach.
#pragma once
#include <windows.h>

#include "tooltip/HtmlDrawer.h"

struct Probe : CHtmlDrawer {
  using CHtmlDrawer::AddStyleRule;
  using CHtmlDrawer::AdvanceTab;
  using CHtmlDrawer::animationCounter;
  using CHtmlDrawer::animations;
  using CHtmlDrawer::ApplyDeclarations;
  using CHtmlDrawer::CountChar;
  using CHtmlDrawer::CountTableGrid;
  using CHtmlDrawer::dc;
  using CHtmlDrawer::DispatchTag;
  using CHtmlDrawer::DrawBackgroundPicture;
  using CHtmlDrawer::drawRect;
  using CHtmlDrawer::ExpectChar;
  using CHtmlDrawer::FindColourName;
  using CHtmlDrawer::FindStyleRule;
  using CHtmlDrawer::FindTag;
  using CHtmlDrawer::HitTestLink;
  using CHtmlDrawer::hotLinkIndex;
  using CHtmlDrawer::html;
  using CHtmlDrawer::lineIndex;
  using CHtmlDrawer::lines;
  using CHtmlDrawer::linkAreas;
  using CHtmlDrawer::LoadBitmapFromModule;
  using CHtmlDrawer::LoadModuleString;
  using CHtmlDrawer::LoadResourceString;
  using CHtmlDrawer::LookupTag;
  using CHtmlDrawer::maxWidth;
  using CHtmlDrawer::measuring;
  using CHtmlDrawer::NextAttribute;
  using CHtmlDrawer::NextToken;
  using CHtmlDrawer::oldFont;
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
  using CHtmlDrawer::pictureShadowColor;
  using CHtmlDrawer::pictureShadowDarkness;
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
  using CHtmlDrawer::style;
  using CHtmlDrawer::styleRules;
  using CHtmlDrawer::styleStack;
  using CHtmlDrawer::tableCounter;
  using CHtmlDrawer::tableLayouts;
  using CHtmlDrawer::textMetrics;
  using CHtmlDrawer::ValueAfter;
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
