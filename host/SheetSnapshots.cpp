// Page-by-page pictures of the options sheet.
#include "host/SheetSnapshots.h"

#include <plat/screen.h>
#include <commctrl.h>
#include <prsht.h>

namespace {

// Steps to wait for the sheet before giving up.
constexpr int kMaxWait = 600;

// A caption as a file name: letters and digits, every other run of characters one "_".
std::string FileStem(const std::u16string& caption) {
  std::string out;
  for (char16_t c : caption) {
    bool keep = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    if (keep)
      out += static_cast<char>(c);
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "page" : out;
}

std::u16string TextOf(HWND hwnd) {
  char16_t buf[256] = {};
  GetWindowTextW(hwnd, buf, 256);
  return buf;
}

}  // namespace

bool SheetSnapshots::Save(const std::u16string& caption) {
  RECT r;
  GetWindowRect(sheet_, &r);
  char number[16];
  snprintf(number, sizeof number, "%02d-", static_cast<int>(files_.size()) + 1);
  std::string path = folder_ + "/" + number + FileStem(caption) + ".png";
  if (!plat::screen_save_png(path.c_str(), &r)) {
    fprintf(out_, "snapshot: cannot write %s\n", path.c_str());
    return false;
  }
  fprintf(out_, "snapshot: %s\n", path.c_str());
  files_.push_back(path);
  return true;
}

void SheetSnapshots::Close() { PropSheet_PressButton(sheet_, PSBTN_CANCEL); }

bool SheetSnapshots::Step() {
  if (!sheet_ || !IsWindow(sheet_) || !IsWindowVisible(sheet_)) {
    if (++waited_ < kMaxWait) return true;
    fprintf(out_, "snapshot: the module showed no sheet\n");
    return false;
  }
  if (page_ < 0) {
    page_ = 0;
    if (PropSheet_SetCurSel(sheet_, nullptr, 0)) return true;
    // Not a property sheet: one picture of the whole window.
    Save(TextOf(sheet_));
    Close();
    return false;
  }
  HWND page = PropSheet_GetCurrentPageHwnd(sheet_);
  if (!Save(page ? TextOf(page) : TextOf(sheet_))) {
    Close();
    return false;
  }
  ++page_;
  if (PropSheet_SetCurSel(sheet_, nullptr, page_)) return true;
  Close();
  return false;
}
