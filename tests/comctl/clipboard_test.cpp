// The clipboard: opening rules, formats and their synthesis, owner and sequence number.
#include <cstring>

#include "fixture.h"

namespace {

// Checks the rules for opening the clipboard, the conversion between narrow and wide text, and the
// global memory blocks that carry the data. A block is allocated, filled and handed over between
// OpenClipboard and CloseClipboard, and is then read back by format.
class Clipboard : public ctltest::ClipboardFixture {
 protected:
  // Copies exactly the given bytes, so the size must include the terminator, as sizeof on a
  // character array does. Once SetClipboardData accepts the block, the system owns it and the
  // caller must not free it.
  static HGLOBAL block(const void* data, size_t bytes) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
    std::memcpy(GlobalLock(h), data, bytes);
    GlobalUnlock(h);
    return h;
  }
};

TEST_F(Clipboard, CallsNeedTheClipboardOpen) {
  SetLastError(0);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
  ASSERT_TRUE(OpenClipboard(parent_));
  HWND other = make("Static", "", 0, 0, 0, 1, 1, 5);
  EXPECT_FALSE(OpenClipboard(other));  // held by the parent
  EXPECT_EQ(GetOpenClipboardWindow(), parent_);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(other));
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, TextIsSynthesisedBothWaysInCodePage1252) {
  DWORD seq = GetClipboardSequenceNumber();
  ASSERT_TRUE(OpenClipboard(parent_));
  ASSERT_TRUE(EmptyClipboard());
  // In code page 1252 the two non-ASCII characters become the single bytes E9 and 80.
  const char16_t wide[] = u"caf\u00e9 \u20ac";
  HGLOBAL h = block(wide, sizeof wide);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  EXPECT_GT(GetClipboardSequenceNumber(), seq);
  EXPECT_EQ(GetClipboardOwner(), parent_);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  // One format was put there and the other is synthesised, yet both are counted and enumerated,
  // the real one first.
  EXPECT_EQ(CountClipboardFormats(), 2);
  EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_UNICODETEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), static_cast<UINT>(CF_TEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);
  HANDLE text = GetClipboardData(CF_TEXT);
  ASSERT_TRUE(text);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(text)), "caf\xe9 \x80");
  GlobalUnlock(text);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), h);

  // Narrow text put on the clipboard reads back wide.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  const char narrow[] = "x\x80y";
  SetClipboardData(CF_TEXT, block(narrow, sizeof narrow));
  HANDLE w = GetClipboardData(CF_UNICODETEXT);
  ASSERT_TRUE(w);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(w))), u"x\u20acy");
  GlobalUnlock(w);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(plat::clipboard::text(), u"x\u20acy");
}

TEST_F(Clipboard, GlobalBlocksRefuseStaleHandlesAndCountLocks) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_TRUE(h);
  EXPECT_EQ(GlobalSize(h), 8u);
  EXPECT_TRUE(GlobalLock(h));
  EXPECT_TRUE(GlobalLock(h));
  // Two locks are held. The first unlock leaves one and returns TRUE; the second reaches zero and
  // returns FALSE with NO_ERROR; a third fails with ERROR_NOT_LOCKED.
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // GlobalFree returns null on success and the handle itself on failure, here because the block is
  // already freed.
  EXPECT_EQ(GlobalFree(h), h);
}

}  // namespace
