// Pictures, strings and the link cursor of the renderer.
//
// Module names come from the tip texts: they are opened only as resource data (built-in
// resource bundles), never run as code. File names are opened only as picture files.
#include <afxwin.h>

#include <vector>

#include "tooltip/HtmlDrawer.h"

namespace {

HINSTANCE OwnResources() { return AfxGetResourceHandle(); }

// Resource ids are 16 bits; 0 names nothing.
WORD ResourceId(UINT id) { return static_cast<WORD>(id & 0xFFFF); }

HMODULE OpenBundle(const char* moduleName) {
  if (!moduleName || !*moduleName) return nullptr;
  return LoadLibraryExA(moduleName, nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

}  // namespace

HBITMAP CHtmlDrawer::LoadBitmapResource(UINT id) {
  if (!ResourceId(id)) return nullptr;
  return static_cast<HBITMAP>(LoadImageA(OwnResources(), MAKEINTRESOURCEA(ResourceId(id)), IMAGE_BITMAP, 0, 0, 0));
}

HBITMAP CHtmlDrawer::LoadBitmapFromModule(UINT id, const char* moduleName) {
  if (!ResourceId(id)) return nullptr;
  HMODULE module = OpenBundle(moduleName);
  if (!module) return nullptr;
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(module, MAKEINTRESOURCEA(ResourceId(id)), IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE | LR_CREATEDIBSECTION));
  FreeLibrary(module);
  return bitmap;
}

HBITMAP CHtmlDrawer::LoadBitmapFromFile(const char* path) {
  if (!path || !*path) return nullptr;
  return static_cast<HBITMAP>(
      LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_CREATEDIBSECTION));
}

HICON CHtmlDrawer::LoadIconResource(UINT id, int cx, int cy) {
  if (!ResourceId(id)) return nullptr;
  return static_cast<HICON>(LoadImageA(OwnResources(), MAKEINTRESOURCEA(ResourceId(id)), IMAGE_ICON, cx, cy, 0));
}

HICON CHtmlDrawer::LoadIconFromModule(UINT id, int cx, int cy, const char* moduleName) {
  if (!ResourceId(id)) return nullptr;
  HMODULE module = OpenBundle(moduleName);
  if (!module) return nullptr;
  HICON icon = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(ResourceId(id)), IMAGE_ICON, cx, cy, 0));
  FreeLibrary(module);
  return icon;
}

HICON CHtmlDrawer::LoadIconFromFile(const char* path, int cx, int cy) {
  if (!path || !*path) return nullptr;
  return static_cast<HICON>(LoadImageA(nullptr, path, IMAGE_ICON, cx, cy, LR_LOADFROMFILE));
}

HBITMAP CHtmlDrawer::FileBitmap(const std::string& path) {
  auto found = fileBitmaps.find(path);
  if (found != fileBitmaps.end()) return found->second;
  // A file that cannot be read is not tried again for this text either.
  return fileBitmaps[path] = LoadBitmapFromFile(path.c_str());
}

HICON CHtmlDrawer::FileIcon(const std::string& path, int cx, int cy) {
  const auto key = std::make_tuple(path, cx, cy);
  auto found = fileIcons.find(key);
  if (found != fileIcons.end()) return found->second;
  return fileIcons[key] = LoadIconFromFile(path.c_str(), cx, cy);
}

void CHtmlDrawer::ForgetFilePictures() {
  for (const auto& [path, bitmap] : fileBitmaps)
    if (bitmap) DeleteObject(bitmap);
  for (const auto& [key, icon] : fileIcons)
    if (icon) DestroyIcon(icon);
  fileBitmaps.clear();
  fileIcons.clear();
}

std::string CHtmlDrawer::LoadResourceString(UINT id) {
  if (id == 0) return std::string();
  CString text;
  if (!text.LoadString(id)) return std::string();
  return std::string(static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength()));
}

std::string CHtmlDrawer::LoadModuleString(UINT id, const char* moduleName) {
  HMODULE module = OpenBundle(moduleName);
  if (!module) return std::string();
  std::vector<char> buffer(256);
  int copied = LoadStringA(module, id, buffer.data(), static_cast<int>(buffer.size()));
  // A read that filled the buffer may have cut the string: read again with more room. String
  // resources hold at most 65535 characters, which bounds the loop.
  while (copied >= static_cast<int>(buffer.size()) - 2 && buffer.size() <= 65536 + 256) {
    buffer.resize(buffer.size() + 256);
    copied = LoadStringA(module, id, buffer.data(), static_cast<int>(buffer.size()));
  }
  FreeLibrary(module);
  if (copied <= 0) return std::string();
  return std::string(buffer.data(), static_cast<size_t>(copied));
}

void CHtmlDrawer::LoadHandCursor() {
  if (handCursor) return;
  // The system's shared hand cursor; no other program's file is read for one.
  handCursor = LoadCursorA(nullptr, IDC_HAND);
}
