// Files over POSIX descriptors. Windows' sharing modes are enforced among the handles this
// process holds (the only opener the platform knows), and errno becomes Windows' codes.
#include <io.h>
#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/kernel_internal.h"

namespace {

// One open handle's state. It owns fd, and dev and ino identify the file whatever path or link was
// used to reach it. share holds what this opener lets others do.
struct File {
  int fd = -1;
  bool can_read = false;
  bool can_write = false;
  DWORD share = 0;
  dev_t dev = 0;
  ino_t ino = 0;
};

// Holds each File from a successful create_file until CloseHandle. The vector is never destroyed,
// so code running during static destruction can still close handles.
std::vector<File*>& open_files() {
  static auto* files = new std::vector<File*>;
  return *files;
}

// Windows text to a native path: UTF-8, with '\' as a separator too.
std::string native_path(LPCWSTR name) {
  std::u16string w(name);
  for (char16_t& c : w)
    if (c == u'\\') c = u'/';
  // A zero length is an error for WideCharToMultiByte, so empty text is answered here. Callers
  // treat the empty result as a path that cannot be found.
  if (w.empty()) return {};
  // The first call measures and the second fills. The explicit length means no terminator is
  // counted in n.
  int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// One UTF-16 unit per byte is room enough. Units left over stay zero, and callers pass c_str(), so
// the text ends at the first of them.
std::u16string widen(LPCSTR s) {
  std::u16string out(strlen(s), u'\0');
  if (!out.empty())
    MultiByteToWideChar(CP_ACP, 0, s, static_cast<int>(out.size()), out.data(), static_cast<int>(out.size()));
  return out;
}

// A name without a slash lies in the current directory, which is taken to exist. For "/x" the part
// before the slash is empty, so the root is tested instead.
bool parent_exists(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return true;
  struct stat st;
  return stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// err is a copy because parent_exists calls stat, which can change errno. ENOENT alone does not
// say whether the file or its folder is absent, while Windows has a code for each.
DWORD error_of(int err, const std::string& path) {
  switch (err) {
    case ENOENT: return parent_exists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_GEN_FAILURE;
  }
}

// Returns false so that BOOL functions can return it directly. Functions with another failure
// value put that after a comma.
bool fail(DWORD code) {
  SetLastError(code);
  return false;
}

// Every holder of the file must share what the new opener wants, and the new opener must
// share what every holder has.
bool sharing_allows(const struct stat& st, bool read, bool write, DWORD share) {
  for (const File* f : open_files()) {
    // Comparing device and inode catches the same file opened through a different spelling or a
    // link.
    if (f->dev != st.st_dev || f->ino != st.st_ino) continue;
    // If a reader holds the file with FILE_SHARE_READ only, a new writer fails this test. A new
    // reader passes it, but fails the next one if it does not offer FILE_SHARE_READ itself.
    if ((read && !(f->share & FILE_SHARE_READ)) || (write && !(f->share & FILE_SHARE_WRITE))) return false;
    if ((f->can_read && !(share & FILE_SHARE_READ)) || (f->can_write && !(share & FILE_SHARE_WRITE))) return false;
  }
  return true;
}

// Gives nullptr for stale handles and for handles of another kind, so callers must test the result
// before touching the descriptor.
File* file_of(HANDLE h) { return plat::handle_object<File>(h, plat::ObjKind::File); }

// Returns the length without the terminator on success, the needed size with it when the buffer is
// missing or too small, and 0 on failure. For "/tmp", a size of 4 returns 5 and writes nothing,
// while a size of 5 writes the text and returns 4.
DWORD current_directory(DWORD size, LPWSTR buf) {
  std::string native(256, '\0');
  while (!getcwd(native.data(), native.size())) {
    // The buffer doubles only while getcwd says it is too short, and growth stops once it has
    // passed 1 MiB.
    if (errno != ERANGE || native.size() > (1u << 20)) return fail(ERROR_GEN_FAILURE), 0;
    native.resize(native.size() * 2);
  }
  native.resize(strlen(native.c_str()));
  const int n = MultiByteToWideChar(CP_UTF8, 0, native.data(), static_cast<int>(native.size()), nullptr, 0);
  if (!buf || size <= static_cast<DWORD>(n)) return static_cast<DWORD>(n) + 1;
  MultiByteToWideChar(CP_UTF8, 0, native.data(), static_cast<int>(native.size()), buf, n);
  buf[n] = u'\0';
  return static_cast<DWORD>(n);
}

// Opens first without truncating, then checks the file type and sharing, then truncates, and only
// at the end creates the handle. Each failure after the open must close fd, since nothing owns it
// yet.
HANDLE create_file(LPCWSTR name, DWORD access, DWORD share, DWORD disposition, DWORD attributes) {
  if (!name) return fail(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE;
  std::string path = native_path(name);
  if (path.empty()) return fail(ERROR_PATH_NOT_FOUND), INVALID_HANDLE_VALUE;
  if (disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING)
    return fail(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE;
  // Access with neither kind of bit still opens the file, read-only, but both flags stay false.
  // Such a handle can be asked for its size, while transfer refuses reads and writes, and it makes
  // no demands on others' sharing.
  bool read = access & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA);
  bool write = access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA);
  if (disposition == TRUNCATE_EXISTING && !write) return fail(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE;

  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  if (disposition == CREATE_NEW) flags |= O_CREAT | O_EXCL;
  if (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) flags |= O_CREAT;
  struct stat st;
  // Must be known before open, because O_CREAT makes the file exist either way. Truncation and the
  // final last-error value depend on it.
  bool existed = stat(path.c_str(), &st) == 0;
  if (existed && !S_ISREG(st.st_mode)) return fail(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
  // Truncation waits until sharing has been checked, so a refused open changes nothing.
  mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  // Only regular files are files here: a FIFO or device would block or behave unlike a file
  // (O_NONBLOCK keeps the open itself from waiting on a FIFO).
  int fd = open(path.c_str(), flags | O_NONBLOCK, mode);
  if (fd < 0) return fail(error_of(errno, path)), INVALID_HANDLE_VALUE;
  // Checks the descriptor itself, since the path may have changed after the first stat. It also
  // fills st for a file just created, whose device and inode are needed below.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return fail(ERROR_ACCESS_DENIED), INVALID_HANDLE_VALUE;
  }
  // The flag was for the open only; reads and writes should run in the normal blocking mode.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (!sharing_allows(st, read, write, share)) {
    close(fd);
    if (!existed) unlink(path.c_str());
    return fail(ERROR_SHARING_VIOLATION), INVALID_HANDLE_VALUE;
  }
  bool truncate = existed && (disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING);
  if (truncate && ftruncate(fd, 0) != 0) {
    // close can change errno, so the code is worked out first.
    DWORD code = error_of(errno, path);
    close(fd);
    return fail(code), INVALID_HANDLE_VALUE;
  }
  auto* f = new File{fd, read, write, share, st.st_dev, st.st_ino};
  uint32_t h = plat::handle_new(plat::ObjKind::File, f);
  if (!h) {
    close(fd);
    delete f;
    return fail(ERROR_TOO_MANY_OPEN_FILES), INVALID_HANDLE_VALUE;
  }
  // Added after the sharing check, so the new opener is never compared with itself. From here
  // CloseHandle is responsible for fd and f.
  open_files().push_back(f);
  // Windows reports an existing file this way even though the call succeeds.
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS) ? ERROR_ALREADY_EXISTS
                                                                                       : ERROR_SUCCESS);
  return plat::make_handle<HANDLE>(h);
}

// Uses lstat, so a symbolic link is itself examined and removed, and its target stays. Every
// handle open on the same file must have been opened with FILE_SHARE_DELETE.
BOOL delete_file(LPCWSTR name) {
  if (!name) return fail(ERROR_INVALID_PARAMETER);
  std::string path = native_path(name);
  struct stat st;
  if (path.empty() || lstat(path.c_str(), &st) != 0)
    return fail(path.empty() ? ERROR_PATH_NOT_FOUND : error_of(errno, path));
  if (S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
  for (const File* f : open_files())
    if (f->dev == st.st_dev && f->ino == st.st_ino && !(f->share & FILE_SHARE_DELETE))
      return fail(ERROR_SHARING_VIOLATION);
  // Handles still open keep working, because the system keeps an unlinked file's data until its
  // last descriptor closes.
  if (unlink(path.c_str()) != 0) return fail(error_of(errno, path));
  return TRUE;
}

// Follows links. A directory reports only the directory attribute; for anything else the owner's
// write bit decides, so a file created with mode 0444 reads back as read-only.
DWORD file_attributes(LPCWSTR name) {
  if (!name) return fail(ERROR_INVALID_PARAMETER), INVALID_FILE_ATTRIBUTES;
  std::string path = native_path(name);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0)
    return fail(path.empty() ? ERROR_PATH_NOT_FOUND : error_of(errno, path)), INVALID_FILE_ATTRIBUTES;
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return (st.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

BOOL create_directory(LPCWSTR name) {
  if (!name) return fail(ERROR_INVALID_PARAMETER);
  std::string path = native_path(name);
  // Trailing slashes are removed next, because parent_exists cuts at the last one: "a/b/" would
  // make it test "a/b" instead of "a".
  if (path.empty()) return fail(ERROR_PATH_NOT_FOUND);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (mkdir(path.c_str(), 0777) == 0) return TRUE;
  // error_of turns EEXIST into the code for files, while creating a directory reports a different
  // one.
  return fail(errno == EEXIST ? ERROR_ALREADY_EXISTS : error_of(errno, path));
}

// Runs one read or write on the handle, at the OVERLAPPED offset when one is given.
template <class Op>
BOOL transfer(HANDLE h, bool want_write, DWORD n, LPDWORD done, LPOVERLAPPED ov, Op op) {
  // Cleared before any check, so every failure leaves a count of zero, even when some bytes had
  // already moved.
  if (done) *done = 0;
  File* f = file_of(h);
  if (!f) return fail(ERROR_INVALID_HANDLE);
  if (want_write ? !f->can_write : !f->can_read) return fail(ERROR_ACCESS_DENIED);
  // The seek moves the handle's own position, so a later call without OVERLAPPED continues from
  // where this one ends. OffsetHigh 1 with Offset 0 means byte 4294967296.
  if (ov && lseek(f->fd, static_cast<off_t>(uint64_t(ov->OffsetHigh) << 32 | ov->Offset), SEEK_SET) < 0)
    return fail(ERROR_INVALID_PARAMETER);
  DWORD total = 0;
  // read and write may handle fewer bytes than asked, so op is called with the running offset and
  // the remainder until all are done. A signal just repeats the call, and n == 0 succeeds without
  // calling op.
  while (total < n) {
    ssize_t got = op(f->fd, total, n - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(errno == ENOSPC ? ERROR_DISK_FULL : want_write ? ERROR_WRITE_FAULT : ERROR_READ_FAULT);
    if (got == 0) break;  // end of file: a read succeeds with fewer bytes
    total += static_cast<DWORD>(got);
  }
  if (done) *done = total;
  return TRUE;
}

}  // namespace

extern "C" {

// The security attributes and template handle are ignored. Of the flags, create_file looks only at
// FILE_ATTRIBUTE_READONLY.
HANDLE WINAPI CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD disposition,
                          DWORD flags, HANDLE) {
  return create_file(name, access, share, disposition, flags);
}

HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD disposition, DWORD flags,
                          HANDLE) {
  if (!name) return fail(ERROR_INVALID_PARAMETER), INVALID_HANDLE_VALUE;
  return create_file(widen(name).c_str(), access, share, disposition, flags);
}

BOOL WINAPI ReadFile(HANDLE h, LPVOID buf, DWORD n, LPDWORD done, LPOVERLAPPED ov) {
  // A null buffer is acceptable only when there is nothing to transfer.
  if (!buf && n) return fail(ERROR_INVALID_PARAMETER);
  return transfer(h, false, n, done, ov,
                  [buf](int fd, DWORD at, DWORD count) { return read(fd, static_cast<char*>(buf) + at, count); });
}

BOOL WINAPI WriteFile(HANDLE h, LPCVOID buf, DWORD n, LPDWORD done, LPOVERLAPPED ov) {
  if (!buf && n) return fail(ERROR_INVALID_PARAMETER);
  return transfer(h, true, n, done, ov, [buf](int fd, DWORD at, DWORD count) {
    return write(fd, static_cast<const char*>(buf) + at, count);
  });
}

// Accepts file handles only. The File leaves the list before it is deleted, because sharing_allows
// and delete_file follow every pointer in it; freeing the slot makes later uses of the handle fail
// in file_of.
BOOL WINAPI CloseHandle(HANDLE h) {
  File* f = file_of(h);
  if (!f) return fail(ERROR_INVALID_HANDLE);
  auto& files = open_files();
  std::erase(files, f);
  close(f->fd);
  delete f;
  plat::handle_free(plat::handle_value(h));
  return TRUE;
}

DWORD WINAPI GetFileSize(HANDLE h, LPDWORD high) {
  File* f = file_of(h);
  struct stat st;
  if (!f || fstat(f->fd, &st) != 0) return fail(ERROR_INVALID_HANDLE), INVALID_FILE_SIZE;
  // The size is split in two: 5 GiB is 0x140000000, so high receives 1 and the result is
  // 0x40000000.
  uint64_t size = static_cast<uint64_t>(st.st_size);
  if (high) *high = static_cast<DWORD>(size >> 32);
  // A size whose low part looks like the failure value is told apart by the last error.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

DWORD WINAPI SetFilePointer(HANDLE h, LONG distance, PLONG high, DWORD method) {
  File* f = file_of(h);
  if (!f) return fail(ERROR_INVALID_HANDLE), INVALID_SET_FILE_POINTER;
  // The three methods are numbered from 0 to FILE_END, so one comparison covers them.
  if (method > FILE_END) return fail(ERROR_INVALID_PARAMETER), INVALID_SET_FILE_POINTER;
  // With high, the two halves form one signed 64-bit distance: -1 and -10 together mean -10.
  // Without it, distance is sign-extended by itself.
  int64_t move = high ? static_cast<int64_t>(uint64_t(uint32_t(*high)) << 32 | uint32_t(distance)) : distance;
  int64_t base = 0;
  if (method == FILE_CURRENT) base = lseek(f->fd, 0, SEEK_CUR);
  if (method == FILE_END) {
    struct stat st;
    fstat(f->fd, &st);
    base = st.st_size;
  }
  int64_t pos = base + move;
  if (pos < 0) return fail(ERROR_NEGATIVE_SEEK), INVALID_SET_FILE_POINTER;
  // Without high the position must fit the result, and 0xFFFFFFFF is excluded because it is the
  // failure value.
  if (!high && pos > 0xFFFFFFFELL) return fail(ERROR_INVALID_PARAMETER), INVALID_SET_FILE_POINTER;
  if (lseek(f->fd, static_cast<off_t>(pos), SEEK_SET) < 0)
    return fail(ERROR_INVALID_PARAMETER), INVALID_SET_FILE_POINTER;
  if (high) *high = static_cast<LONG>(pos >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(pos);
}

DWORD WINAPI GetCurrentDirectoryW(DWORD size, LPWSTR buf) { return current_directory(size, buf); }
DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buf) {
  std::u16string w(MAX_PATH, u'\0');
  for (;;) {
    // A result at least as large as the buffer is the size needed, terminator included, so the
    // loop grows the buffer and asks again. A smaller result is the length of the finished text.
    DWORD n = current_directory(static_cast<DWORD>(w.size()), w.data());
    if (!n) return 0;
    if (n < w.size()) {
      w.resize(n);
      break;
    }
    w.resize(n);
  }
  // The caller's size is compared with the byte count in the ANSI code page, which can differ from
  // the number of UTF-16 units.
  int need = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  if (!buf || size <= static_cast<DWORD>(need)) return static_cast<DWORD>(need) + 1;
  WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), buf, need, nullptr, nullptr);
  buf[need] = '\0';
  return static_cast<DWORD>(need);
}

int _waccess(const WCHAR* path, int mode) {
  // Only bits 2 (write) and 4 (read) are accepted, so mode 6 asks for both and mode 1 is refused.
  // These two functions report through errno, not the last error.
  if (!path || (mode & ~6)) {
    errno = EINVAL;
    return -1;
  }
  const int how = mode == 0 ? F_OK : ((mode & 2) ? W_OK : 0) | ((mode & 4) ? R_OK : 0);
  return access(native_path(path).c_str(), how) == 0 ? 0 : -1;
}
int _access(const char* path, int mode) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return _waccess(widen(path).c_str(), mode);
}

BOOL WINAPI DeleteFileW(LPCWSTR name) { return delete_file(name); }
// Null is tested before widen, which measures the text with strlen.
BOOL WINAPI DeleteFileA(LPCSTR name) { return name ? delete_file(widen(name).c_str()) : fail(ERROR_INVALID_PARAMETER); }
DWORD WINAPI GetFileAttributesW(LPCWSTR name) { return file_attributes(name); }
DWORD WINAPI GetFileAttributesA(LPCSTR name) {
  return name ? file_attributes(widen(name).c_str()) : (fail(ERROR_INVALID_PARAMETER), INVALID_FILE_ATTRIBUTES);
}
BOOL WINAPI CreateDirectoryW(LPCWSTR name, LPSECURITY_ATTRIBUTES) { return create_directory(name); }
BOOL WINAPI CreateDirectoryA(LPCSTR name, LPSECURITY_ATTRIBUTES) {
  return name ? create_directory(widen(name).c_str()) : fail(ERROR_INVALID_PARAMETER);
}

}  // extern "C"
