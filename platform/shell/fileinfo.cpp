// The paths of item id lists and what the shell tells of a file-system item.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "shell/shell_internal.h"
#include "user/user_internal.h"

namespace plat::shell {
namespace {

// Answers queries about a file-system item given by a path or an item id list. The input becomes
// Names first, and the attributes, display name or path are worked out from those. The exported
// functions pick a template instance whose character type decides how text is written.
bool names_of(const void* what, bool pidl, bool unicode, Names* names) {
  if (!what) return false;
  if (pidl) return id_list_names(static_cast<PCIDLIST_ABSOLUTE>(what), names);
  const std::u16string path =
      unicode ? std::u16string(static_cast<LPCWSTR>(what)) : plat::user::widen(static_cast<LPCSTR>(what));
  return parse_path(path, names);
}

// SFGAO_ attributes of an existing item; false when there is none. A symbolic link counts as a
// shortcut unless it leads to a folder, which the shell shows as the folder it is.
bool attributes_of(const Names& names, DWORD* out) {
  const std::string p = native_path(names);
  struct stat st, lst;
  if (p.empty() || lstat(p.c_str(), &lst) != 0) return false;
  // lstat has shown that the entry itself exists. stat follows links, so it fails for a dangling
  // one, which then counts as a shortcut.
  const bool resolves = stat(p.c_str(), &st) == 0;
  DWORD a = SFGAO_FILESYSTEM | SFGAO_CANCOPY;
  if (resolves && S_ISDIR(st.st_mode)) {
    a |= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR;
    // A count of 2 means no subdirectories where the file system counts them; other values, such
    // as 1, leave it open and count as yes.
    if (st.st_nlink != 2) a |= SFGAO_HASSUBFOLDER;
  } else if (S_ISLNK(lst.st_mode)) {
    a |= SFGAO_LINK;
  }
  if (!names.empty() && names.back()[0] == u'.') a |= SFGAO_HIDDEN;
  if (access(p.c_str(), W_OK) != 0) a |= SFGAO_READONLY;
  *out = a;
  return true;
}

template <class Info, class Char>
DWORD_PTR file_info(const void* what, Info* info, UINT cb, UINT flags, bool unicode) {
  Names names;
  if (!names_of(what, (flags & SHGFI_PIDL) != 0, unicode, &names)) return 0;
  DWORD attributes = 0;
  if (!attributes_of(names, &attributes)) return 0;
  // Without a record large enough to fill, the result still tells that the item exists.
  if (!info || cb < sizeof(Info)) return TRUE;
  if (flags & SHGFI_ATTRIBUTES) info->dwAttributes = attributes;
  if (flags & SHGFI_DISPLAYNAME)
    plat::user::copy_out(display_name(names), info->szDisplayName, MAX_PATH, sizeof(Char) == sizeof(WCHAR));
  return TRUE;
}

template <class Char>
BOOL path_from_list(PCIDLIST_ABSOLUTE list, Char* out) {
  if (!out) return FALSE;
  out[0] = 0;
  Names names;
  if (!id_list_names(list, &names)) return FALSE;
  const std::u16string path = join_path(names);
  const bool unicode = sizeof(Char) == sizeof(WCHAR);
  const size_t length = unicode ? path.size() : plat::user::narrow(path.c_str()).size();
  // MAX_PATH is 260, so 259 characters and the terminator fit, and 260 are refused rather than cut
  // off. The narrow form is measured on its own, since its length can differ.
  if (length >= MAX_PATH) return FALSE;
  plat::user::copy_out(path, out, MAX_PATH, unicode);
  return TRUE;
}

}  // namespace
}  // namespace plat::shell

using namespace plat::shell;

extern "C" {

BOOL WINAPI SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR path) { return path_from_list(pidl, path); }
BOOL WINAPI SHGetPathFromIDListA(PCIDLIST_ABSOLUTE pidl, LPSTR path) { return path_from_list(pidl, path); }

// With SHGFI_PIDL the path argument is really an item id list, which names_of casts back.
DWORD_PTR WINAPI SHGetFileInfoW(LPCWSTR path, DWORD, SHFILEINFOW* info, UINT cb, UINT flags) {
  return file_info<SHFILEINFOW, WCHAR>(path, info, cb, flags, true);
}
DWORD_PTR WINAPI SHGetFileInfoA(LPCSTR path, DWORD, SHFILEINFOA* info, UINT cb, UINT flags) {
  return file_info<SHFILEINFOA, CHAR>(path, info, cb, flags, false);
}

}  // extern "C"
