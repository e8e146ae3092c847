// GetVersionEx: the system reports the version that Windows tells an application that names
// no system in a manifest.
#include <windows.h>

#include <cstring>

namespace {

constexpr DWORD kMajor = 6, kMinor = 2, kBuild = 9200;

template <class Info, class InfoEx>
BOOL fill_version(Info* info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD size = info->dwOSVersionInfoSize;
  if (size != sizeof(Info) && size != sizeof(InfoEx)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memset(info, 0, size);
  info->dwOSVersionInfoSize = size;
  info->dwMajorVersion = kMajor;
  info->dwMinorVersion = kMinor;
  info->dwBuildNumber = kBuild;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  if (size == sizeof(InfoEx)) reinterpret_cast<InfoEx*>(info)->wProductType = 1;  // a workstation
  return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI GetVersionExA(LPOSVERSIONINFOA lpVersionInformation) {
  return fill_version<OSVERSIONINFOA, OSVERSIONINFOEXA>(lpVersionInformation);
}

BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation) {
  return fill_version<OSVERSIONINFOW, OSVERSIONINFOEXW>(lpVersionInformation);
}

}  // extern "C"
