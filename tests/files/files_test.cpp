// Files: dispositions, reading and writing, the file pointer, sharing, paths and attributes.
#include <io.h>
#include <windows.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X's in place with the name it chose.
    char tmpl[] = "/tmp/ardentix-files-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

  // Gives the path with forward slashes; the tests use it for host calls and the Windows functions
  // alike.
  std::string at(const std::string& name) const { return dir + "/" + name; }
  static void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string get(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::string dir;
};

TEST_F(Files, DispositionsCreateOpenAndTruncateLikeWindows) {
  // exists says whether the file is there beforehand, with the content "old". A null content_after
  // means that no file may exist afterwards.
  struct Case {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;
    const char* content_after;
  } cases[] = {
      {CREATE_NEW, false, true, 0, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, 0, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_EXISTING, true, true, 0, "old"},
      {OPEN_ALWAYS, false, true, 0, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {TRUNCATE_EXISTING, true, true, 0, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Every row has a file of its own, so no row sees what another left. n is raised here, so
    // failure messages count rows from 1 while the names start at f0.
    std::string path = at("f" + std::to_string(n++));
    if (c.exists) put(path, "old");
    // A value that no row expects, so the rows with error 0 prove that a successful CreateFileA
    // resets the last error. OPEN_ALWAYS and CREATE_ALWAYS on an existing file succeed and still
    // report ERROR_ALREADY_EXISTS.
    SetLastError(12345);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    // Read at once, before the calls below can change it.
    DWORD error = GetLastError();
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << n;
    EXPECT_EQ(error, c.error) << n;
    if (h != INVALID_HANDLE_VALUE) { EXPECT_TRUE(CloseHandle(h)); }
    if (c.content_after) {
      EXPECT_EQ(get(path), c.content_after) << n;
    } else {
      EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << n;
    }
  }
  EXPECT_EQ(CreateFileA(at("no/such/dir/f").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  // A missing directory on the way gives a different error from a missing file in an existing
  // directory, which the table expects as ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(CreateFileA(dir.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "a directory";
}

TEST_F(Files, ReadWriteAndTheFilePointer) {
  std::string path = at("rw");
  HANDLE h = CreateFileW(std::u16string(path.begin(), path.end()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);
  // Starts at 7 so that the check for 0 shows GetFileSize really stored the high half.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(h, &high), 11u);
  EXPECT_EQ(high, 0u);

  // Six bytes in, 5 of the 11 remain, so the request for 16 below returns "world" and the one
  // after it 0 bytes. Both count as success; the end of the file shows only in done.
  EXPECT_EQ(SetFilePointer(h, 6, nullptr, FILE_BEGIN), 6u);
  char buf[16] = {};
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &done, nullptr));
  EXPECT_EQ(std::string(buf, done), "world") << "a short read at the end succeeds";
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &done, nullptr));
  EXPECT_EQ(done, 0u) << "at the end of the file";
  // The moves follow on from each other: 11 - 5 = 6, then 6 - 1 = 5. Another 6 back would be -1,
  // before the start of the file, and is refused.
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_CURRENT), 5u);
  EXPECT_EQ(SetFilePointer(h, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  // Moving by 0 from the current position is the way to ask where the pointer is.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 5u) << "a failed move leaves the pointer";
  EXPECT_TRUE(CloseHandle(h));
  // A closed handle must be recognised as invalid, by a second CloseHandle as well as by ReadFile.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(ReadFile(h, buf, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  HANDLE ro = CreateFileA(at("rw").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_FALSE(WriteFile(ro, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(ro);
}

TEST_F(Files, SharingModesDecideWhoMayOpenAndDelete) {
  std::string path = at("shared");
  put(path, "keep");
  HANDLE first = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  // An open has to pass in both directions: the access it wants must be shared by the first
  // holder, and its own share mode must allow the reading that holder already does. The second row
  // fails on the latter, the two writing rows on the former.
  struct Case {
    DWORD access, share, disposition;
    bool opens;
  } cases[] = {
      {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, true},
      {GENERIC_READ, 0, OPEN_EXISTING, false},  // the first holder reads
      {GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, false},  // the first holder shares no writing
      {GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, false},  // and a refused open truncates nothing
  };
  for (const Case& c : cases) {
    HANDLE h = CreateFileA(path.c_str(), c.access, c.share, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.access << " " << c.share;
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
  }
  EXPECT_EQ(get(path), "keep");
  // The first handle shares reading but not deleting, so the file cannot go until that handle is
  // closed. The second delete after that finds nothing.
  EXPECT_FALSE(DeleteFileA(path.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  CloseHandle(first);
  EXPECT_TRUE(DeleteFileA(path.c_str()));
  EXPECT_FALSE(DeleteFileA(path.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, BackslashPathsAnsiNamesDirectoriesAndAttributes) {
  std::string win = dir;
  // Turns the whole host path into backslash form, the leading slash included, and it must still
  // name the same directory.
  for (char& c : win)
    if (c == '/') c = '\\';
  EXPECT_TRUE(CreateDirectoryA((win + "\\sub").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA((win + "\\sub").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Only the last component is created; a missing parent is an error.
  EXPECT_FALSE(CreateDirectoryA((win + "\\none\\sub").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // An ANSI name is Windows-1252: e-acute reaches the file system as UTF-8.
  HANDLE h = CreateFileA((win + "\\sub\\caf\xE9.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_READONLY, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  // Asks the host directly, so the UTF-8 bytes are checked on disk and not through the same name
  // conversion that wrote them.
  EXPECT_EQ(access(at("sub/caf\xC3\xA9.txt").c_str(), F_OK), 0);
  EXPECT_EQ(GetFileAttributesW(u"/no/such/file"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA((win + "\\sub").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  // The read-only attribute given at creation did not stop that handle from being opened for
  // writing; it shows on the finished file.
  EXPECT_EQ(GetFileAttributesA((win + "\\sub\\caf\xE9.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(DeleteFileA((win + "\\sub").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "DeleteFile refuses directories";
}

}  // namespace

// On POSIX a plain open of a FIFO waits until the other end is opened too. Nothing here opens it,
// so an implementation that blocked would never reach the checks. Both directions are tried, since
// each waits for the other.
TEST_F(Files, OnlyRegularFilesOpenSoAFifoCannotHangTheCaller) {
  std::string fifo = at("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (DWORD access : {GENERIC_READ, GENERIC_WRITE}) {
    SetLastError(0);
    HANDLE h =
        CreateFileA(fifo.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
}

TEST_F(Files, TheCurrentDirectoryAndAccessChecks) {
  // getcwd allocates the buffer here, hence the free below. The directory belongs to the whole
  // process and is put back before TearDown deletes the temporary one.
  char* saved = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  char16_t w[512] = {};
  const DWORD n = GetCurrentDirectoryW(512, w);
  // On success the result leaves out the terminator; when the buffer is too small it is the size
  // to allocate, one more.
  EXPECT_EQ(n, dir.size());
  EXPECT_EQ(std::string(w, w + n), dir);
  EXPECT_EQ(GetCurrentDirectoryW(3, w), n + 1) << "too small: the size needed, with the terminator";
  EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), n + 1);
  char a[512] = {};
  EXPECT_EQ(GetCurrentDirectoryA(512, a), n);
  EXPECT_EQ(std::string(a), dir);
  ASSERT_EQ(chdir(saved), 0);
  free(saved);

  put(at("file"), "x");
  chmod(at("file").c_str(), 0400);
  const std::string path = at("file");
  const std::u16string file(path.begin(), path.end());
  // Mode 0 asks whether the file exists, 4 whether it can be read and 2 whether it can be written.
  EXPECT_EQ(_waccess(file.c_str(), 0), 0);
  EXPECT_EQ(_waccess(file.c_str(), 4), 0);
  // Root may write in spite of mode 0400, so the check makes sense only for other users.
  if (geteuid() != 0) { EXPECT_EQ(_waccess(file.c_str(), 2), -1) << "read-only"; }
  EXPECT_EQ(_waccess(u"/no/such/file", 0), -1);
  EXPECT_EQ(_waccess(file.c_str(), 1), -1) << "no such mode";
  EXPECT_EQ(_access((dir + "\\file").c_str(), 0), 0) << "'\\' separates too";
}
