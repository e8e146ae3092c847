// AfxOleInit, AfxOleTerm and AfxEnableControlContainer.
#include <afxdisp.h>

namespace {

// These two flags are the only state: the init and enable calls set them, AfxOleTerm clears both,
// and the getters convert them to TRUE or FALSE.
constinit bool g_oleInitialized = false;
constinit bool g_containerEnabled = false;

}  // namespace

BOOL AfxOleInit() {
  g_oleInitialized = true;
  return TRUE;
}

void AfxOleTerm(BOOL) {
  g_oleInitialized = false;
  g_containerEnabled = false;
}

BOOL AfxOleGetInitialized() { return g_oleInitialized ? TRUE : FALSE; }

void AfxEnableControlContainer(COccManager*) { g_containerEnabled = true; }

BOOL AfxOleGetControlContainerEnabled() { return g_containerEnabled ? TRUE : FALSE; }
