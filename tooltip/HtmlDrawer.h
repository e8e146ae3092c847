// CHtmlDrawer: the HTML-subset renderer of the tooltips, with its style sheet, tables and
// pictures. Text is narrow (code page 1252) and is addressed by byte index.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "tooltip/DrawManager.h"

// One state of the renderer's style: the current style, the entries of the style stack and the
// scratch styles of tables and cells.
struct HtmlStyle {
  std::string name;  // style class of the tag whose scope this is; the pairing key of the stack
  int fontSize;
  int fontWeight;
  int italic;
  int underline;
  int strikeout;
  int overline;
  std::string fontFace;
  COLORREF textColor;
  COLORREF bkColor;
  COLORREF borderLightColor;
  COLORREF borderDarkColor;
  COLORREF bkMidColor;
  COLORREF bkEndColor;
  int bkMode;
  int bkEffect;
  std::string bkImage;
  int horzAlign;
  int vertAlign;
  int borderStyle;
  int borderWidth;
  int width;
  int height;
  int textTransform;
  int margin;
  int padding;
  int linkType;
  std::string linkTarget;

  HtmlStyle();
  void Reset();  // every field but width and height to its default
};

struct HtmlLine {
  int width;
  int height;
  int descent;
  int widthPercent;
  int horzAlign;
  int breakCount;
  int justify;
};

struct HtmlLinkArea {
  RECT box;
  int linkType;
  int linkIndex;
  std::string linkTarget;
};

struct HtmlAnimation {
  int frame;
  int frameCount;
  int tick;
  int ticksPerFrame;
};

struct HtmlCellInfo {
  int colspan;
  int rowspan;
  int contentWidth;
  int contentHeight;
  int outerWidth;
  int outerHeight;
  int fixed;
};

struct HtmlTableLayout {
  std::vector<std::vector<HtmlCellInfo>> cells;
  std::vector<int> columnWidths;
  std::vector<int> rowHeights;
  std::vector<int> columnFixed;
};

struct HtmlImageInfo {
  int index = 0;
  int idres = 0;
  int iddll = 0;
  int handle = 0;
  int cx = 0;
  int cy = 0;
  int width = 100;
  int height = 100;
  int speed = 0;
  int style = 0;
  int hotStyle = 0;
  int useMask = 0;
  int widthPercent = 1;
  int heightPercent = 1;
  COLORREF maskColor = 0xFF00FF;
  std::string file;
  std::string srcdll;
};

class CHtmlDrawer {
 public:
  CHtmlDrawer();
  virtual ~CHtmlDrawer();
  CHtmlDrawer(const CHtmlDrawer&) = delete;
  CHtmlDrawer& operator=(const CHtmlDrawer&) = delete;

  void MeasureHtml(HDC dc, const char* html, SIZE* size);
  void RenderHtml(HDC dc, LPCRECT rect);

  void ActivateLinkAt(const POINT* point);
  bool TrackHotLink(const POINT* point);
  bool AdvanceAnimations();

  void SetLinkClickMessage(HWND window, UINT message, LPARAM param);
  void SetHotLinkMessage(HWND window, UINT message, LPARAM param);
  void ConfigurePictureShadow(int offsetX, int offsetY, BYTE darkness, BOOL blurred, int blurX, int blurY);
  CDrawManager* GetDrawManager() { return &drawManager; }

  void LoadStyleSheet(UINT resourceId, const char* moduleName);
  void AddTag(const char* name, int id, const char* styleClass);
  void AddEntity(const char* name, const char* replacement);

 protected:
  struct TagEntry {
    int id;
    std::string styleClass;
  };

  // ---- dialect, style sheet and style stack ----
  void BuildTagTable();
  void BuildEntityTable();
  void BuildColourTable();
  void AddColour(const char* name, COLORREF value);
  void LoadDefaultStyleSheet();
  void ParseStyleSheet(const char* text);
  void AddStyleRule(const std::string& selector, const std::string& declarations);
  std::string FindStyleRule(const std::string& selector) const;
  void ApplyStyleRule(const std::string& selector, HtmlStyle* target);
  void ApplyDeclarations(const std::string& declarations, HtmlStyle* target);
  void ResetStyle();
  bool PushOrPopStyle(bool close);
  void SelectStyleFont();

  int ParseLength(const std::string& value, int base, bool isFontSize);
  COLORREF ParseColour(const std::string& value, COLORREF fallback) const;
  COLORREF FindColourName(const char* name, COLORREF fallback) const;
  int ParseBkEffect(const std::string& value, int fallback);
  static int ParseFontStyle(const std::string& value, int fallback);
  static int ParseFontWeight(const std::string& value);
  static int ParseHorizontalAlign(const std::string& value, int fallback);
  static int ParseVerticalAlign(const std::string& value, int fallback);
  static int ParseTextTransform(const std::string& value, int fallback);
  static int ParseBorderStyle(const std::string& value, int fallback);
  int ParseBorderWidth(const std::string& value, int current);
  // A border width of 0 removes the border; a width with no style makes it solid.
  static void SetBorderWidth(HtmlStyle* target, int width);
  // A style with no width makes it 1 pixel wide.
  static void SetBorderStyle(HtmlStyle* target, int borderStyle);
  static void ParseTextDecoration(const std::string& value, HtmlStyle* target);
  void ParseFontFlags(const std::string& value);
  int ParseImageStyle(const std::string& value) const;
  static bool HasShadowStyle(const HtmlImageInfo& info);
  static std::string ValueOrDefault(const std::string& value, const std::string& fallback);
  static bool EndsWithPercent(const std::string& value);

  // ---- scanning (no renderer state) ----
  static bool SkipToNameChar(const std::string& text, int& pos, bool allowOperators);
  static char SkipToAnyOf(const std::string& text, int& pos, const char* set);
  static char SkipAllOf(const std::string& text, int& pos, const char* set);
  static bool ExpectChar(const std::string& text, int& pos, char c);
  static int CountChar(const std::string& text, char c);
  static std::string NextToken(const std::string& text, int& pos, std::string& tagBody);
  static std::string ReadTagBody(const std::string& text, int& pos);
  static std::string SplitTagName(std::string& tag);
  int LookupTag(std::string& name, std::string& styleClass, bool& isClosing) const;
  static std::string NextAttribute(const std::string& attributes, int& pos, std::string& name);
  // Calls visit(name, value) for every attribute of the text, in the order written.
  template <class Visit>
  static void ForEachAttribute(const std::string& attributes, Visit visit) {
    int at = 0;
    std::string name;
    while (at < static_cast<int>(attributes.size())) {
      const int before = at;
      const std::string value = NextAttribute(attributes, at, name);
      if (name.empty()) break;
      visit(name, value);
      if (at <= before) break;
    }
  }
  static std::string ValueAfter(const std::string& text, int& pos, char expected, const char* delimiters);
  static bool FindTag(const std::string& text, int& pos, const char* name);
  static int SkipNestedTable(const std::string& text, int& pos);
  static void SkipCell(const std::string& text, int& pos);
  static void SkipRow(const std::string& text, int& pos);
  SIZE CountTableGrid(const std::string& tableText);
  void PrepareText();
  std::string WrapText(std::string& text, int lineWidth, int& width);

  // ---- resources ----
  HBITMAP LoadBitmapResource(UINT id);
  HBITMAP LoadBitmapFromModule(UINT id, const char* moduleName);
  HBITMAP LoadBitmapFromFile(const char* path);
  HICON LoadIconResource(UINT id, int cx, int cy);
  HICON LoadIconFromModule(UINT id, int cx, int cy, const char* moduleName);
  HICON LoadIconFromFile(const char* path, int cx, int cy);
  std::string LoadResourceString(UINT id);
  std::string LoadModuleString(UINT id, const char* moduleName);
  void LoadHandCursor();

  // ---- links ----
  void AddLinkArea(const RECT* box);
  int HitTestLink(const POINT* point) const;
  void OpenUrl(const char* url, int showCommand);

  // ---- layout and drawing ----
  void RunLayoutPass(SIZE* size, RECT rect);
  void DrawTextBlock(SIZE* size, const std::string& text, RECT rect);
  int StartLine(int x);
  int LineStart(int x);
  void NewLine(POINT& position, int count, SIZE& blockSize);
  void AdvanceTab(int& x, int count);
  int PlaceTextY(int lineTop, int textHeight);
  int PlacePictureY(int lineTop, int pictureHeight);
  // Positions of a block: x is the pen, y the top of the current line.
  void DrawTextRun(std::string text, POINT& pos, SIZE& blockSize);
  void DispatchTag(std::string& tagName, const std::string& attributes, POINT& pos, SIZE& blockSize);
  void DrawRule(const std::string& attributes, POINT& pos);
  void DrawResourceString(const std::string& attributes, POINT& pos);
  int ReadTagCount(const std::string& attributes);

  // ---- tables ----
  void DrawTable(SIZE* size, const std::string& tableText, RECT rect);
  void DrawTableRow(const std::string& rowText, RECT inner, HtmlTableLayout& layout, int row);
  void DrawTableCell(const std::string& cellText, RECT cellRect, HtmlCellInfo& info);
  static std::string FirstTagAttributes(const std::string& text, int& end);
  SIZE ParseTableAttributes(const std::string& attributes, HtmlStyle* target, bool isTable);
  void SizeTable(HtmlTableLayout& layout);

  // ---- pictures ----
  void ParseImageAttributes(const std::string& attributes, HtmlImageInfo& info);
  void DrawBackgroundPicture(HDC target, int x, int y, int width, int height, const std::string& picture);
  void DrawPicture(int tagId, const std::string& attributes, POINT& pos, SIZE& blockSize);
  bool PlacePicture(POINT& pos, SIZE& blockSize, int boxWidth, int placeHeight, int& y);
  HBITMAP LoadPictureBitmap(const HtmlImageInfo& info, bool& owned);
  int PictureStyle(const HtmlImageInfo& info) const;

  // ---- fields ----
  std::vector<HtmlTableLayout> tableLayouts;
  int tableCounter = -1;
  HWND hotLinkWindow = nullptr;
  UINT hotLinkMessage = 0;
  LPARAM hotLinkParam = 0;
  HWND linkClickWindow = nullptr;
  UINT linkClickMessage = 0;
  LPARAM linkClickParam = 0;
  HtmlStyle style;
  HtmlLine line{};
  CDrawManager drawManager;
  HCURSOR handCursor = nullptr;
  HFONT oldFont = nullptr;
  int oldBkMode = 0;
  COLORREF oldTextColor = 0;
  COLORREF oldBkColor = 0;
  RECT drawRect{};
  HDC dc = nullptr;
  std::string html;
  int measuring = 1;
  int tabSize = 32;
  int maxWidth = 0;
  int lineIndex = 0;
  int hotLinkIndex = -2;
  int linkCounter = -1;
  int animationCounter = -1;
  int pictureShadowBlurred = 1;
  int pictureShadowX = 4;
  int pictureShadowY = 4;
  int pictureShadowBlurX = 7;
  int pictureShadowBlurY = 7;
  BYTE pictureShadowDarkness = 50;
  COLORREF pictureShadowColor = 0x808080;
  TEXTMETRICA textMetrics{};
  LOGFONTA logFont{};
  HFONT font = nullptr;
  std::vector<HtmlLine> lines;
  std::vector<HtmlStyle> styleStack;
  std::vector<HtmlLinkArea> linkAreas;
  std::vector<HtmlAnimation> animations;
  std::map<std::string, COLORREF> colourTable;
  std::map<std::string, std::string> styleRules;
  std::map<std::string, std::string> entityTable;
  std::map<std::string, TagEntry> tagTable;

  // Pass-local state the two passes must advance identically.
  int lineRemainingWidth = 0;  // draw pass: width still to be drawn on the current line
  int lineRemainingBreaks = 0;
  bool lineFromRecord = false;  // draw pass: the current line has a measured record
  // Something took room on the current line. Both passes decide it from the measured widths,
  // so that they close the same lines.
  bool lineMoved = false;
  int tableDepth = 0;  // nesting of tables in the running pass
};
