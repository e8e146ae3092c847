// Arbitrary bytes as a style sheet, as declarations and as every kind of value.
#include "harness.h"

// Feeds one input to the renderer's parsers as rules, bare declarations, single values and finally
// a whole text. Most results are dropped, so an input fails through a crash, a FUZZ_CHECK or the
// five-second bound, which is tested on return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TimeBound bound(5.0);
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzDrawer& drawer = ValueDrawer();

  // Passed as a C string, so the parser sees only what precedes the first zero byte; the later
  // calls pass the whole std::string.
  drawer.ParseStyleSheet(text.c_str());
  for (const auto& [selector, declarations] : drawer.StyleSheet().AllRules()) {
    FUZZ_CHECK(!declarations.empty());
    HtmlStyle s;
    s.Reset();
    drawer.ApplyDeclarations(declarations, &s);
  }
  HtmlStyle s;
  s.Reset();
  drawer.ApplyDeclarations(text, &s);
  FUZZ_CHECK(s.fontSize >= -(1 << 20) && s.fontSize <= (1 << 20));
  FUZZ_CHECK(s.borderStyle == 0 || s.borderWidth != 0);

  drawer.ParseLength(text, 16, true);
  drawer.ParseLength(text, -7, false);
  drawer.ParseColour(text, 0x123456);
  drawer.ParseBkEffect(text, -1);
  drawer.ParseBorderWidth(text, 3);
  drawer.ParseImageStyle(text);
  // The drawer outlives this call, so its style is reset to keep one input's flags from reaching
  // the next.
  drawer.style.Reset();
  drawer.ParseFontFlags(text);
  HtmlStyle decoration;
  decoration.Reset();
  FuzzDrawer::ParseTextDecoration(text, &decoration);

  drawer.html = text;
  drawer.PrepareText();
  return 0;
}
