// The renderer and the tooltip load their pictures and strings from the module's resources;
// in the tests the module's resources are the program's own.
#include <afxwin.h>

namespace {

const bool kResourcesAreTheProgram = [] {
  AfxSetResourceHandle(::GetModuleHandleA(nullptr));
  return true;
}();

}  // namespace
