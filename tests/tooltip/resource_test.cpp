// Strings, bitmaps and style sheets from a named module: only built-in resource bundles
// answer, ids are 16 bits, long strings come back whole, and every module is let go again.
#include <plat/module.h>

#include "fixture.h"
#include "kernel/kernel_internal.h"

namespace {

// A string block (ids 0 to 15) holding id 5, and a 2 x 2 24-bit bitmap as id 0x92.
struct Bundle {
  // The entries in table point into these two vectors, so neither may change size after
  // construction, and the bundle must outlive its use as a module.
  std::vector<WCHAR> strings;
  std::vector<BYTE> bitmap;
  PLAT_RESOURCE table[2];

  explicit Bundle(const std::string& text) {
    // A string block is sixteen counted strings in a row, each a length word followed by its
    // characters without a terminator. An unused id is a single zero.
    for (int id = 0; id < 16; ++id) {
      if (id != 5) {
        strings.push_back(0);
        continue;
      }
      strings.push_back(static_cast<WCHAR>(text.size()));
      // Going through unsigned char keeps a byte such as 0xE9 at 0x00E9 instead of extending its
      // sign.
      for (char c : text) strings.push_back(static_cast<WCHAR>(static_cast<unsigned char>(c)));
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 2;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const BYTE* h = reinterpret_cast<const BYTE*>(&header);
    bitmap.assign(h, h + sizeof header);
    // A bitmap resource starts at the info header, without a file header: 40 + 16 = 56 bytes in
    // all.
    bitmap.resize(bitmap.size() + 2 * 8, 0x40);  // two rows of 6 bytes padded to 8
    // Type 6 is a string table. Block n holds ids (n - 1) * 16 onward, so block 1 covers 0 to 15.
    table[0] = PLAT_RESOURCE{nullptr, nullptr, 6, 1, 0, static_cast<DWORD>(strings.size() * 2), strings.data()};
    table[1] = PLAT_RESOURCE{nullptr, nullptr, 2, 0x92, 0, static_cast<DWORD>(bitmap.size()), bitmap.data()};
  }
};

class HtmlResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string sheet = "body {font-size:12px}";
    // Padding with spaces gives a string longer than 255 characters whose style rules stay the
    // same.
    sheet.resize(300, ' ');
    bundle = new Bundle(sheet);
    plat_module_register_bundle("TipTest.dll", bundle->table, 2);
  }
  Probe drawer;
  static Bundle* bundle;
};
Bundle* HtmlResources::bundle = nullptr;

TEST_F(HtmlResources, LongStringsComeBackWhole) {
  const size_t modules = plat::handle_count(plat::ObjKind::Module);
  EXPECT_EQ(drawer.LoadModuleString(5, "TipTest.dll").size(), 300u);
  // Id 6 lies in the block with length zero, so it reads as empty, just like a missing module.
  EXPECT_EQ(drawer.LoadModuleString(6, "TipTest.dll"), "");
  EXPECT_EQ(drawer.LoadModuleString(5, nullptr), "");
  EXPECT_EQ(drawer.LoadModuleString(5, "Missing.dll"), "");
  EXPECT_EQ(plat::handle_count(plat::ObjKind::Module), modules) << "every module is freed";

  drawer.LoadStyleSheet(5, "TipTest.dll");
  EXPECT_EQ(drawer.StyleSheet().AllRules(), (std::map<std::string, std::string>{{"body", "font-size:12px"}}));
}

TEST_F(HtmlResources, BitmapIdsAreSixteenBits) {
  // 0x10092 is cut to 16 bits, leaving 0x92, the id of the bitmap in the bundle.
  HBITMAP masked = drawer.LoadBitmapFromModule(0x10092, "TipTest.dll");
  ASSERT_NE(masked, nullptr);
  EXPECT_EQ(drawer.GetDrawManager()->QueryBitmapSize(masked).cx, 2);
  DeleteObject(masked);
  EXPECT_EQ(drawer.LoadBitmapFromModule(0x92, nullptr), nullptr) << "no module name, no module";
  // The low 16 bits of 0x10000 are 0.
  EXPECT_EQ(drawer.LoadBitmapFromModule(0x10000, "TipTest.dll"), nullptr) << "id 0 names nothing";

  Surface surface;
  SIZE size{};
  drawer.MeasureHtml(surface.dc(), "<bmp iddll=0x92 srcdll=TipTest.dll>", &size);
  // The 2 x 2 bitmap measures 3 because a measured size is one more than its box.
  EXPECT_EQ(size.cx, 3);
  EXPECT_EQ(size.cy, 3);
}

TEST_F(HtmlResources, CodeModulesAreNeverLoadedForText) {
  // Counting module handles before and after shows that the refused names leave no module open.
  const size_t modules = plat::handle_count(plat::ObjKind::Module);
  for (const char* name : {"libwinplat.so", "ArdentixOptions.so", "/lib/x86_64-linux-gnu/libc.so.6"}) {
    EXPECT_EQ(drawer.LoadModuleString(1, name), "") << name;
    EXPECT_EQ(drawer.LoadBitmapFromModule(1, name), nullptr) << name;
  }
  EXPECT_EQ(plat::handle_count(plat::ObjKind::Module), modules);
}

}  // namespace
