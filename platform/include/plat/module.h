// Module registration: how a module of ours tells the loader its start-up entry and resources,
// and the test interface for in-process stand-in modules.
//
// A module's static initializers and start-up run while LoadLibrary loads it; what they
// register here belongs to that module. Registrations made while no load is in progress (static
// initializers of the program itself, or of libraries linked into it) belong to the process
// module, the one GetModuleHandle(NULL) returns.
#pragma once
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

// One compiled resource. A type or name is either a string (type_name/name, compared without
// regard to case) or, when that pointer is null, the number in type_id/id.
typedef struct PLAT_RESOURCE {
  const WCHAR* type_name;
  const WCHAR* name;
  WORD type_id;
  WORD id;
  WORD language;
  DWORD size;
  const void* data;
} PLAT_RESOURCE;

// The DllMain-style entry of the module being loaded: called with DLL_PROCESS_ATTACH after the
// module's static initializers (a FALSE result refuses the load) and with DLL_PROCESS_DETACH
// before its static destructors, at the last FreeLibrary or at process exit (lpvReserved is then
// non-null). Returns the module's handle. Entries of the process module run only through
// plat_process_module_attach/detach.
HMODULE plat_module_register_entry(PDLL_ENTRY entry);

// Adds a table of resources (static data that outlives the module) to the module being loaded.
// Returns the module's handle.
HMODULE plat_module_register_resources(const PLAT_RESOURCE* table, size_t count);

// Registers a resource-only module under a name such as "Tips.dll". LoadLibrary(Ex) of that name
// (with or without LOAD_LIBRARY_AS_DATAFILE) gives a module with these resources and no code.
void plat_module_register_bundle(const char* name, const PLAT_RESOURCE* table, size_t count);

// Runs the process module's registered entries (a program or test that links a module's code
// directly plays the loader's part this way). Attach stops at, and returns, the first FALSE.
BOOL plat_process_module_attach(void);
void plat_process_module_detach(void);

// Test interface: an in-process module with named exports, found by LoadLibrary and
// GetProcAddress until it is removed. The table (ending with a null name) must outlive the
// installation. Installing a name again replaces the table.
typedef struct PLAT_EXPORT {
  const char* name;
  FARPROC proc;
} PLAT_EXPORT;
void plat_module_install(const char* name, const PLAT_EXPORT* exports);
void plat_module_remove(const char* name);

#ifdef __cplusplus
}
#endif
