// CHtmlDrawer: the HTML-subset renderer of the tooltips, with its style sheet, tables and
// pictures. Text is narrow (code page 1252) and is addressed by byte index.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tooltip/DrawManager.h"
#include "tooltip/HtmlCodes.h"
#include "tooltip/HtmlScan.h"
#include "tooltip/HtmlStyleSheet.h"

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

// What a pass advances as it walks the text. The draw pass must advance it exactly as the
// measure pass did, so that it reads the measured records back in their order; every pass
// starts from a fresh one.
struct HtmlPassState {
  int lineIndex = 0;  // the current line record
  int tableCounter = -1;  // the table being processed
  int linkCounter = -1;  // the link tag last opened
  int animationCounter = -1;  // the animated strip last drawn
  int tableDepth = 0;  // nesting of tables
  int lineRemainingWidth = 0;  // draw pass: width still to be drawn on the current line
  int lineRemainingBreaks = 0;
  bool lineFromRecord = false;  // draw pass: the current line has a measured record
  // Something took room on the current line. Both passes decide it from the measured widths,
  // so that they close the same lines.
  bool lineMoved = false;
};

class CHtmlDrawer {
 public:
  // The hot link index and the wParam of the hot-link message when no link is under the mouse.
  static constexpr int kNoHotLink = -2;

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

  // The style sheet: from a string resource (of the named module, else of the program), from
  // a text (a null text installs the default sheet), or the default sheet.
  void LoadStyleSheet(UINT resourceId, const char* moduleName);
  void ParseStyleSheet(const char* text);
  void LoadDefaultStyleSheet();
  void AddStyleRule(const std::string& selector, const std::string& declarations);
  std::string FindStyleRule(const std::string& selector) const;
  void AddTag(const char* name, int id, const char* styleClass);
  void AddEntity(const char* name, const char* replacement);

  // What the last passes left: the records of the last measure pass, the link areas of the
  // draw passes since, the prepared text and the style sheet.
  const std::string& PreparedText() const { return html; }
  const std::vector<HtmlLine>& LineRecords() const { return lines; }
  const std::vector<HtmlTableLayout>& TableRecords() const { return tableLayouts; }
  const std::vector<HtmlLinkArea>& LinkAreas() const { return linkAreas; }
  const std::vector<HtmlAnimation>& Animations() const { return animations; }
  const HtmlPassState& PassState() const { return pass; }
  const HtmlStyleSheet& StyleSheet() const { return styleRules; }

  // Value parsers that need no pass.
  static int ParseFontStyle(const std::string& value, int fallback);
  static int ParseFontWeight(const std::string& value);
  static int ParseHorizontalAlign(const std::string& value, int fallback);
  static int ParseVerticalAlign(const std::string& value, int fallback);
  static int ParseTextTransform(const std::string& value, int fallback);
  static int ParseBorderStyle(const std::string& value, int fallback);
  // A border width of 0 removes the border; a width with no style makes it solid.
  static void SetBorderWidth(HtmlStyle* target, int width);
  // A style with no width makes it 1 pixel wide.
  static void SetBorderStyle(HtmlStyle* target, int borderStyle);
  static void ParseTextDecoration(const std::string& value, HtmlStyle* target);
  static std::string ValueOrDefault(const std::string& value, const std::string& fallback);
  static bool EndsWithPercent(const std::string& value);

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
  void ApplyStyleRule(const std::string& selector, HtmlStyle* target);
  void ApplyDeclarations(const std::string& declarations, HtmlStyle* target);
  void ResetStyle();
  bool PushOrPopStyle(bool close);
  void SelectStyleFont();

  int ParseLength(const std::string& value, int base, bool isFontSize);
  // Resource ids and handles are numbers, not lengths: read whole (strtoul with base 0, a
  // leading sign dropped as lengths drop it), never bounded like a length.
  static int ParseIdNumber(const std::string& value, int fallback);
  COLORREF ParseColour(const std::string& value, COLORREF fallback) const;
  COLORREF FindColourName(const char* name, COLORREF fallback) const;
  int ParseBkEffect(const std::string& value, int fallback);
  int ParseBorderWidth(const std::string& value, int current);
  void ParseFontFlags(const std::string& value);
  int ParseImageStyle(const std::string& value) const;
  static bool HasShadowStyle(const HtmlImageInfo& info);

  // ---- scanning with the renderer's tables ----
  int LookupTag(std::string& name, std::string& styleClass, bool& isClosing) const;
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
  // Picture files are read once per text: the passes over one text draw them again and again.
  // The pictures stay the renderer's; the next text lets them go.
  HBITMAP FileBitmap(const std::string& path);
  HICON FileIcon(const std::string& path, int cx, int cy);
  void ForgetFilePictures();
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
  int hotLinkIndex = kNoHotLink;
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
  HtmlStyleSheet styleRules;
  std::map<std::string, std::string> entityTable;
  std::map<std::string, TagEntry> tagTable;

  HtmlPassState pass;
  std::map<std::string, HBITMAP> fileBitmaps;
  std::map<std::tuple<std::string, int, int>, HICON> fileIcons;
};
