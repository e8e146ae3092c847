// The clipboard: one process-wide set of formats, opened by one window at a time. Text is
// held as given and the other text format is synthesised on request: CF_TEXT from
// CF_UNICODETEXT and back through code page 1252.
#include <plat/clipboard.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace plat::clipboard {
namespace {

// Keeps the clipboard in a single object that cb() hands to the whole process, as a list of
// formats with their global memory blocks. Callers open it, then empty, set, get or enumerate,
// then close; text, set_text and reset work without opening. The clipboard owns the blocks it
// holds and frees them when they are replaced or emptied. A missing text format is made on the
// first GetClipboardData and kept as a synthesised entry at the end, until new text or an emptying
// drops it.
struct Entry {
  UINT format;
  HANDLE data;
  bool synthesised;
};

struct Clipboard {
  bool open = false;
  HWND opener = nullptr;
  HWND owner = nullptr;
  std::vector<Entry> entries;  // in the order they were set; synthesised ones at the end
  DWORD sequence = 1;
};

Clipboard& cb() {
  // Allocated once and never destroyed, so it stays usable while other static objects are torn
  // down.
  static auto* c = new Clipboard;
  return *c;
}

Entry* find(UINT format) {
  for (Entry& e : cb().entries)
    if (e.format == format) return &e;
  return nullptr;
}

void free_entry(Entry& e) {
  if (e.data) GlobalFree(e.data);
}

void empty() {
  for (Entry& e : cb().entries) free_entry(e);
  cb().entries.clear();
}

bool is_text(UINT f) { return f == CF_TEXT || f == CF_UNICODETEXT; }

// The text format a missing one can be made from.
UINT source_for(UINT format) {
  if (format == CF_TEXT && find(CF_UNICODETEXT)) return CF_UNICODETEXT;
  if (format == CF_UNICODETEXT && find(CF_TEXT)) return CF_TEXT;
  return 0;
}

HGLOBAL wide_block(const std::u16string& s) {
  // The extra unit holds the terminator, so even an empty string gives a block of two bytes;
  // GlobalLock returns null for one of zero.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(char16_t));
  if (void* p = GlobalLock(h)) {
    std::memcpy(p, s.c_str(), (s.size() + 1) * sizeof(char16_t));
    GlobalUnlock(h);
  }
  return h;
}

// Reads the text of a block up to its terminator or its end, whichever comes first.
std::u16string read_wide(HANDLE h) {
  SIZE_T size = GlobalSize(h);
  auto* p = static_cast<const char16_t*>(GlobalLock(h));
  if (!p) return {};
  size_t n = 0;
  // Counts whole units: a block of 7 bytes gives 3 at most, and the odd byte is never read.
  size_t max = size / sizeof(char16_t);
  while (n < max && p[n]) ++n;
  std::u16string s(p, n);
  GlobalUnlock(h);
  return s;
}

std::string read_narrow(HANDLE h) {
  SIZE_T size = GlobalSize(h);
  auto* p = static_cast<const char*>(GlobalLock(h));
  if (!p) return {};
  size_t n = 0;
  while (n < size && p[n]) ++n;
  std::string s(p, n);
  GlobalUnlock(h);
  return s;
}

std::u16string widen_1252(const std::string& a) {
  // The first call measures and the second converts; passing the length keeps a terminator out of
  // the result.
  int n = MultiByteToWideChar(CP_ACP, 0, a.c_str(), static_cast<int>(a.size()), nullptr, 0);
  std::u16string w(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, a.c_str(), static_cast<int>(a.size()), w.data(), n);
  return w;
}

HANDLE synthesise(UINT format, UINT from) {
  Entry* src = find(from);
  if (!src || !src->data) return nullptr;
  HGLOBAL h = nullptr;
  if (format == CF_TEXT) {
    std::u16string w = read_wide(src->data);
    int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    // One byte more than the text for its terminator, which is already zero because GlobalAlloc
    // clears blocks: "abc" takes 4 bytes.
    h = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(n) + 1);
    if (auto* p = static_cast<char*>(GlobalLock(h))) {
      WideCharToMultiByte(CP_ACP, 0, w.c_str(), static_cast<int>(w.size()), p, n, nullptr, nullptr);
      GlobalUnlock(h);
    }
  } else {
    h = wide_block(widen_1252(read_narrow(src->data)));
  }
  // Kept so that the next request gets the same handle and the clipboard frees it later. The
  // sequence number stays, as the content has not changed.
  cb().entries.push_back({format, h, true});
  return h;
}

bool require_open() {
  if (cb().open) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

}  // namespace

std::u16string text() {
  if (Entry* e = find(CF_UNICODETEXT); e && e->data) return read_wide(e->data);
  if (Entry* e = find(CF_TEXT); e && e->data) return widen_1252(read_narrow(e->data));
  return {};
}

void set_text(const std::u16string& t) {
  empty();
  cb().owner = nullptr;
  cb().entries.push_back({CF_UNICODETEXT, wide_block(t), false});
  ++cb().sequence;
}

void reset() {
  empty();
  cb().open = false;
  cb().opener = nullptr;
  cb().owner = nullptr;
  ++cb().sequence;
}

}  // namespace plat::clipboard

using namespace plat::clipboard;

extern "C" {

BOOL WINAPI OpenClipboard(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Clipboard& c = cb();
  if (c.open) {
    // Opening again for the same window succeeds but is not counted: one CloseClipboard ends it.
    if (c.opener == hwnd) return TRUE;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  c.open = true;
  c.opener = hwnd;
  return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
  if (!require_open()) return FALSE;
  cb().open = false;
  cb().opener = nullptr;
  return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
  if (!require_open()) return FALSE;
  empty();
  // Ownership passes to the window that opened the clipboard, or to none when it was opened with
  // null.
  cb().owner = cb().opener;
  ++cb().sequence;
  return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
  if (!require_open()) return nullptr;
  if (!format) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto& list = cb().entries;
  // New data replaces the format and any text synthesised from the old data.
  for (auto it = list.begin(); it != list.end();) {
    // Setting CF_UNICODETEXT drops a CF_TEXT made from the old text, while a CF_TEXT the caller
    // set itself stays.
    if (it->format == format || (it->synthesised && is_text(format) && is_text(it->format))) {
      // Setting the same handle again must not free the block that is about to be stored.
      if (it->data != data) free_entry(*it);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  // Keeps synthesised entries last: with CF_UNICODETEXT and a synthesised CF_TEXT held, a new
  // bitmap goes between them.
  auto first_synth = std::find_if(list.begin(), list.end(), [](const Entry& e) { return e.synthesised; });
  list.insert(first_synth, Entry{format, data, false});
  ++cb().sequence;
  return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
  if (!require_open()) return nullptr;
  if (Entry* e = find(format)) return e->data;
  if (UINT from = source_for(format)) return synthesise(format, from);
  return nullptr;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) { return find(format) != nullptr || source_for(format) != 0; }

// The formats held, then the text format that can be synthesised.
static std::vector<UINT> all_formats() {
  std::vector<UINT> out;
  for (const Entry& e : cb().entries)
    if (std::find(out.begin(), out.end(), e.format) == out.end()) out.push_back(e.format);
  // A text format not yet synthesised is listed where its entry would go, so asking for it midway
  // does not change the enumeration order.
  for (UINT f : {static_cast<UINT>(CF_TEXT), static_cast<UINT>(CF_UNICODETEXT)})
    if (std::find(out.begin(), out.end(), f) == out.end() && source_for(f)) out.push_back(f);
  return out;
}

UINT WINAPI EnumClipboardFormats(UINT format) {
  if (!require_open()) return 0;
  std::vector<UINT> all = all_formats();
  // Clearing the error lets a caller tell the end of the list from a failure, as both return 0.
  SetLastError(NO_ERROR);
  if (!format) return all.empty() ? 0 : all[0];
  auto it = std::find(all.begin(), all.end(), format);
  if (it == all.end() || ++it == all.end()) return 0;
  return *it;
}

int WINAPI CountClipboardFormats(void) { return static_cast<int>(all_formats().size()); }

HWND WINAPI GetClipboardOwner(void) { return IsWindow(cb().owner) ? cb().owner : nullptr; }

HWND WINAPI GetOpenClipboardWindow(void) { return cb().open && IsWindow(cb().opener) ? cb().opener : nullptr; }

DWORD WINAPI GetClipboardSequenceNumber(void) { return cb().sequence; }

}  // extern "C"
