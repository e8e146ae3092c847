// Inside the shell: file-system paths as lists of names, and item id lists made of them. An
// item id list names a folder below the file system's root "/" by one item per name, each
// holding the name's UTF-16 units; the empty list is the root itself.
#pragma once
#include <shlobj.h>
#include <windows.h>

#include <string>
#include <vector>

namespace plat::shell {

using Names = std::vector<std::u16string>;

// The names of an absolute path ('/' or '\' separated, "." dropped, ".." going up); false for
// a relative path, an empty one, or one that climbs above the root.
bool parse_path(const std::u16string& path, Names* out);
// "/" and the names joined with '/'.
std::u16string join_path(const Names& names);
// The same path as the C library names it (UTF-8); empty when a name has no UTF-8 form.
std::string native_path(const Names& names);
// A name as the shell shows it: the last name, "/" for the root.
std::u16string display_name(const Names& names);

// A new list (from the task allocator), or nullptr when memory or a name's size runs out.
PIDLIST_ABSOLUTE make_id_list(const Names& names);
// The names of a list; false for a list whose items are no names of ours (empty, ".", "..",
// holding a separator or a zero).
bool id_list_names(PCIDLIST_ABSOLUTE list, Names* out);

// A directory's subdirectories as the browser lists them: names that are folders (links
// followed), without the hidden ones (starting with '.'), in the order of the names ignoring
// case. `has_subfolders[i]` tells whether folder i may hold folders of its own.
void list_folders(const Names& dir, Names* names, std::vector<bool>* has_subfolders);
bool is_folder(const Names& names);

}  // namespace plat::shell
