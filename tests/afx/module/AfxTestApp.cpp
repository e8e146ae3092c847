// A module built on the class library: its application object starts and stops with it, and a
// static object of its own uses the library's handle maps while it is loaded and unloaded.
#include <afxwin.h>

#include <dlfcn.h>

#include <string>

namespace {

void Report(const std::string& event) {
  using LogFn = void (*)(const char*);
  auto fn = reinterpret_cast<LogFn>(dlsym(RTLD_DEFAULT, "afxtest_log"));
  if (fn) fn(event.c_str());
}

#ifdef AFXTEST_REFUSE
constexpr bool kRefuse = true;
#else
constexpr bool kRefuse = false;
#endif

struct UsesMaps {
  CBrush brush;
  UsesMaps() : brush(RGB(1, 2, 3)) { Report(CGdiObject::FromHandle(brush.m_hObject) == &brush ? "maps" : "no maps"); }
  ~UsesMaps() { Report(CGdiObject::FromHandle(brush.m_hObject) == &brush ? "maps at unload" : "no maps at unload"); }
};

class CTestModuleApp : public CWinApp {
 public:
  CTestModuleApp() { Report("construct"); }
  ~CTestModuleApp() override { Report("destruct"); }
  BOOL InitInstance() override {
    const bool handles = m_hInstance != nullptr && AfxGetInstanceHandle() == m_hInstance &&
                         AfxGetResourceHandle() == m_hInstance && AfxGetApp() == this;
    Report(std::string("init:") + m_pszAppName + (handles ? "" : " (wrong handles)"));
    return !kRefuse;
  }
  int ExitInstance() override {
    Report("exit");
    return CWinApp::ExitInstance();
  }
};

UsesMaps g_usesMaps;
CTestModuleApp theApp;

}  // namespace
