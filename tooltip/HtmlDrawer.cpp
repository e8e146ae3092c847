// The renderer as an object: construction, the measure entry, link areas and animation steps.
#include "tooltip/HtmlDrawer.h"

#include <shellapi.h>

#include <cstring>

CHtmlDrawer::CHtmlDrawer() {
  measuring = 1;
  BuildTagTable();
  BuildEntityTable();
  BuildColourTable();
  LoadHandCursor();
  maxWidth = 0;
  pictureShadowX = pictureShadowY = 4;
  pictureShadowBlurX = pictureShadowBlurY = 7;
  pictureShadowDarkness = 50;
  pictureShadowBlurred = 1;
  pictureShadowColor = RGB(128, 128, 128);
  tabSize = 32;
  style.Reset();
  LoadDefaultStyleSheet();
}

CHtmlDrawer::~CHtmlDrawer() {
  // The hand cursor is the system's shared one: it is let go, never destroyed, so that it
  // outlives every renderer.
  handCursor = nullptr;
  if (font) DeleteObject(font);
  ForgetFilePictures();
}

void CHtmlDrawer::MeasureHtml(HDC target, const char* text, SIZE* size) {
  dc = target;
  if (dc) SetTextJustification(dc, 0, 0);
  ForgetFilePictures();
  html = text ? text : "";
  PrepareText();
  SIZE result{0, 0};
  if (!html.empty() && dc) {
    measuring = 1;
    tableLayouts.clear();
    RECT rect{0, 0, maxWidth, 0};
    RunLayoutPass(&result, rect);
    if (result.cx == 0 && result.cy == 0) html.clear();
    if (maxWidth != 0 && result.cx > maxWidth) result.cx = maxWidth;
    result.cx += 1;
    result.cy += 1;
  } else {
    // Without a device context nothing can be measured: a later draw draws nothing.
    html.clear();
    lines.clear();
    tableLayouts.clear();
    animations.clear();
    linkAreas.clear();
  }
  if (size) *size = result;
}

void CHtmlDrawer::RenderHtml(HDC target, LPCRECT rect) {
  if (html.empty() || !target || !rect) return;
  dc = target;
  measuring = 0;
  SIZE size{0, 0};
  RunLayoutPass(&size, *rect);
}

void CHtmlDrawer::SetLinkClickMessage(HWND window, UINT message, LPARAM param) {
  linkClickWindow = window;
  linkClickMessage = window ? message : 0;
  linkClickParam = window ? param : 0;
}

void CHtmlDrawer::SetHotLinkMessage(HWND window, UINT message, LPARAM param) {
  hotLinkWindow = window;
  hotLinkMessage = window ? message : 0;
  hotLinkParam = window ? param : 0;
}

void CHtmlDrawer::ConfigurePictureShadow(int offsetX, int offsetY, BYTE darkness, BOOL blurred, int blurX, int blurY) {
  pictureShadowX = offsetX;
  pictureShadowY = offsetY;
  pictureShadowDarkness = darkness > 100 ? 100 : darkness;
  pictureShadowBlurred = blurred ? 1 : 0;
  pictureShadowBlurX = blurX;
  pictureShadowBlurY = blurY;
  const BYTE grey = static_cast<BYTE>(MulDiv(255, 100 - pictureShadowDarkness, 100));
  pictureShadowColor = RGB(grey, grey, grey);
}

void CHtmlDrawer::AddLinkArea(const RECT* box) {
  if (style.linkType == HtmlLinkKind::None || !box) return;
  linkAreas.push_back(HtmlLinkArea{*box, style.linkType, pass.linkCounter, style.linkTarget});
}

int CHtmlDrawer::HitTestLink(const POINT* point) const {
  if (!point) return -1;
  for (size_t i = 0; i < linkAreas.size(); ++i) {
    const RECT& r = linkAreas[i].box;
    if (point->x >= r.left && point->x <= r.right && point->y >= r.top && point->y <= r.bottom)
      return static_cast<int>(i);
  }
  return -1;
}

void CHtmlDrawer::ActivateLinkAt(const POINT* point) {
  const int hit = HitTestLink(point);
  if (hit < 0) return;
  // The area may go away while a handler runs: work on copies.
  const HtmlLinkArea area = linkAreas[static_cast<size_t>(hit)];
  if (area.linkTarget.empty()) return;
  if (area.linkType == HtmlLinkKind::Url) {
    OpenUrl(area.linkTarget.c_str(), SW_SHOW);
  } else if (area.linkType == HtmlLinkKind::Message && linkClickWindow && linkClickMessage) {
    SendMessageA(linkClickWindow, linkClickMessage, reinterpret_cast<WPARAM>(area.linkTarget.c_str()), linkClickParam);
  }
}

namespace {

// Only web addresses are handed to the shell: a tip's text never names a program or a file
// to be opened.
bool IsWebAddress(const char* url) {
  auto starts = [url](const char* prefix) {
    size_t n = std::strlen(prefix);
    for (size_t i = 0; i < n; ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (c != prefix[i]) return false;
    }
    return url[n] != 0;
  };
  if (!(starts("http://") || starts("https://"))) return false;
  // Spaces, controls, quotes and angle brackets never stand in an address; a tab or line
  // break inside a link's text has become a tag by the time the link is clicked.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(url); *p; ++p)
    if (*p <= ' ' || *p == 0x7F || *p == '"' || *p == '<' || *p == '>') return false;
  return true;
}

}  // namespace

void CHtmlDrawer::OpenUrl(const char* url, int showCommand) {
  if (!url || !IsWebAddress(url)) return;
  handCursor = nullptr;
  LoadHandCursor();
  ShellExecuteA(nullptr, "open", url, nullptr, nullptr, showCommand);
}

bool CHtmlDrawer::TrackHotLink(const POINT* point) {
  const int hit = HitTestLink(point);
  if (hit < 0) {
    if (hotLinkIndex != kNoHotLink) {
      hotLinkIndex = kNoHotLink;
      if (hotLinkWindow && hotLinkMessage)
        SendMessageA(hotLinkWindow, hotLinkMessage, static_cast<WPARAM>(kNoHotLink), hotLinkParam);
    }
    return false;
  }
  const HtmlLinkArea area = linkAreas[static_cast<size_t>(hit)];
  if (area.linkIndex != hotLinkIndex) {
    hotLinkIndex = area.linkIndex;
    if (hotLinkWindow && hotLinkMessage)
      SendMessageA(hotLinkWindow, hotLinkMessage, static_cast<WPARAM>(area.linkIndex), hotLinkParam);
  }
  if (!area.linkTarget.empty() && handCursor) {
    SetCursor(handCursor);
    return true;
  }
  return false;
}

bool CHtmlDrawer::AdvanceAnimations() {
  bool changed = false;
  for (HtmlAnimation& a : animations) {
    if (a.frameCount <= 0) continue;
    if (++a.tick >= a.ticksPerFrame) {
      a.tick = 0;
      if (++a.frame >= a.frameCount) a.frame = 0;
      changed = true;
    }
  }
  return changed;
}
