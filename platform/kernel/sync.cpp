/*
 * Backs Windows critical sections with a heap-allocated std::recursive_mutex kept in Impl, and
 * derives thread and process numbers from the host. A section must be initialized before it is
 * entered, and each successful enter needs one leave on the same thread. Owner and counts change
 * only under the mutex once the section is initialized.
 */
#include <windows.h>
#include <unistd.h>

#include <mutex>
#include <thread>

extern "C" void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  *cs = CRITICAL_SECTION{};
  cs->Impl = new std::recursive_mutex;
  // Counts from -1: the first enter makes it 0, a nested one 1.
  cs->LockCount = -1;
}

extern "C" BOOL WINAPI InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spin) {
  InitializeCriticalSection(cs);
  cs->SpinCount = spin;
  return TRUE;
}

extern "C" void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  delete static_cast<std::recursive_mutex*>(cs->Impl);
  cs->Impl = nullptr;
}

extern "C" void WINAPI EnterCriticalSection(LPCRITICAL_SECTION cs) {
  static_cast<std::recursive_mutex*>(cs->Impl)->lock();
  if (cs->RecursionCount++ == 0)
    cs->OwningThread = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(GetCurrentThreadId()));
  ++cs->LockCount;
}

extern "C" BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (!static_cast<std::recursive_mutex*>(cs->Impl)->try_lock()) return FALSE;
  if (cs->RecursionCount++ == 0)
    cs->OwningThread = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(GetCurrentThreadId()));
  ++cs->LockCount;
  return TRUE;
}

extern "C" void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  // The fields are restored before the unlock, because another thread may take the section right
  // after it.
  --cs->LockCount;
  if (--cs->RecursionCount == 0) cs->OwningThread = nullptr;
  static_cast<std::recursive_mutex*>(cs->Impl)->unlock();
}

extern "C" DWORD WINAPI GetCurrentThreadId(void) {
  return static_cast<DWORD>(std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0x7FFFFFFF) | 1;
}

extern "C" DWORD WINAPI GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }

extern "C" HANDLE WINAPI GetCurrentProcess(void) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }
