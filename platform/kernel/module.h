// The loader's module records, shared by the loader and the resource functions.
#pragma once
#include <plat/module.h>

#include <string>
#include <utility>
#include <vector>

namespace plat {

struct Module {
  enum class Kind { Process, Code, Bundle, StandIn };
  Kind kind = Kind::Process;
  std::string key;  // lowercase name with extension ("ardentixoptions.dll"); empty for the process
  std::string file;  // what GetModuleFileName reports
  uint32_t handle = 0;
  int refs = 0;
  void* dl = nullptr;  // code modules: the dynamic loader's handle
  std::vector<PDLL_ENTRY> entries;
  std::vector<std::pair<const PLAT_RESOURCE*, size_t>> resources;
  const PLAT_EXPORT* exports = nullptr;  // stand-in modules
};

// The module of a handle, NULL meaning the process module; nullptr for anything else.
Module* module_from_handle(HMODULE h);
// Every module with a record: the process module, then the loaded ones in load order.
std::vector<Module*> modules();

}  // namespace plat
