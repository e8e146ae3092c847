// ShellExecute and ShellExecuteEx: the only thing the shell opens is an http or https address,
// for the user's browser. Accepted requests are recorded (tests read them through plat/shell.h); anything
// else (programs, files, other schemes, other verbs, parameters) is refused.
#include <plat/screen.h>
#include <plat/shell.h>
#include <shellapi.h>
#include <spawn.h>
#include <sys/wait.h>
#include <windows.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string>& Requests() {
  static std::vector<std::string> requests;
  return requests;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= text.size()) return false;
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsWebAddress(const std::string& url) {
  size_t scheme = 0;
  if (StartsWithNoCase(url, "http://"))
    scheme = 7;
  else if (StartsWithNoCase(url, "https://"))
    scheme = 8;
  else
    return false;
  if (url.size() <= scheme) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == '"' || c == 0x7F) return false;
  return true;
}

HINSTANCE Result(UINT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

// With a real desktop shown, the address goes to the desktop's browser: as one argument of
// xdg-open, never through a shell, so nothing in it can become a command.
void HandToDesktop(const std::string& url) {
  if (plat::screen_presenter() != plat::PresenterKind::Sdl) return;
  static std::vector<pid_t> openers;
  std::erase_if(openers, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) openers.push_back(pid);
}

HINSTANCE Open(const std::string& operation, const std::string& file, bool hasParameters) {
  if (!operation.empty() && operation != "open") {
    SetLastError(ERROR_NO_ASSOCIATION);
    return Result(SE_ERR_NOASSOC);
  }
  if (hasParameters || !IsWebAddress(file)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return Result(SE_ERR_ACCESSDENIED);
  }
  Requests().push_back(file);
  HandToDesktop(file);
  return Result(42);
}

std::string Narrow(LPCWSTR text) {
  if (!text) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

}  // namespace

extern "C" HINSTANCE WINAPI ShellExecuteA(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR, INT) {
  if (!lpFile) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return Result(SE_ERR_FNF);
  }
  return Open(lpOperation ? lpOperation : "", lpFile, lpParameters && *lpParameters);
}

extern "C" HINSTANCE WINAPI ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR,
                                          INT) {
  if (!lpFile) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return Result(SE_ERR_FNF);
  }
  return Open(Narrow(lpOperation), Narrow(lpFile), lpParameters && *lpParameters);
}

namespace {

// The record's extras that would pick another handler than the browser (a class, an item id
// list, a hot key) are refused like the other requests the shell does not open.
constexpr ULONG kHandlerMasks = SEE_MASK_CLASSNAME | SEE_MASK_CLASSKEY | SEE_MASK_IDLIST | SEE_MASK_INVOKEIDLIST |
                                SEE_MASK_HOTKEY | SEE_MASK_DOENVSUBST;

template <class Info>
BOOL OpenEx(Info* info, std::string verb, std::string file, bool hasParameters) {
  if (!info || info->cbSize != sizeof(Info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->hInstApp = nullptr;
  if (info->fMask & SEE_MASK_NOCLOSEPROCESS) info->hProcess = nullptr;
  HINSTANCE r;
  if (info->fMask & kHandlerMasks) {
    SetLastError(ERROR_ACCESS_DENIED);
    r = Result(SE_ERR_ACCESSDENIED);
  } else if (!info->lpFile) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    r = Result(SE_ERR_FNF);
  } else {
    r = Open(verb, file, hasParameters);
  }
  info->hInstApp = r;
  return reinterpret_cast<UINT_PTR>(r) > 32;
}

}  // namespace

extern "C" BOOL WINAPI ShellExecuteExA(SHELLEXECUTEINFOA* info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return OpenEx(info, info->lpVerb ? info->lpVerb : "", info->lpFile ? info->lpFile : "",
                info->lpParameters && *info->lpParameters);
}

extern "C" BOOL WINAPI ShellExecuteExW(SHELLEXECUTEINFOW* info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return OpenEx(info, Narrow(info->lpVerb), Narrow(info->lpFile), info->lpParameters && *info->lpParameters);
}

extern "C" size_t plat_shell_request_count(void) { return Requests().size(); }

extern "C" const char* plat_shell_request(size_t index) {
  return index < Requests().size() ? Requests()[index].c_str() : nullptr;
}

extern "C" void plat_shell_clear_requests(void) { Requests().clear(); }
