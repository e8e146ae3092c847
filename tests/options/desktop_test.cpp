// The options sheet on a real desktop: the stand-in host under Xvfb with the SDL presenter on
// its X11 driver, worked by xdotool with real X input events. A person opens the sheet, clicks
// the "Listboxes" tree item, ticks a box off, presses OK, and the host prints the change.
//
// Where to click comes from the same sheet run headless in this process first: the screen, the
// fonts and the host window's place are the same, so the sheet is laid out the same.
#include <fcntl.h>
#include <plat/registry.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <commctrl.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "options_driver.h"
#include "resources/resource.h"

extern char** environ;

namespace opttest {
namespace {

POINT CentreOnScreen(HWND hWnd) {
  RECT rc{};
  GetWindowRect(hWnd, &rc);
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// A child process with its standard output (and error) on a pipe.
struct Child {
  pid_t pid = -1;
  int out = -1;
};

Child Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int extraFd = -1) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  Child child;
  if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  child.out = pipeFds[0];
  return child;
}

// Reads until `until` appears in what was read, the pipe closes, or `ms` pass without output.
bool ReadUntil(int fd, std::string* text, const std::string& until, int ms) {
  while (until.empty() || text->find(until) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return until.empty();
    text->append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Runs a command to its end; its output.
std::string RunCommand(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  Child child = Spawn(args, env);
  std::string text;
  if (child.pid < 0) return text;
  ReadUntil(child.out, &text, "", 30000);
  close(child.out);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return text;
}

class OptionsDesktop : public ::testing::Test, protected HostSession {
 protected:
  void SetUp() override { plat::registry_reset(); }
  void TearDown() override {
    for (pid_t pid : {hostPid, xvfbPid})
      if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
      }
  }
  pid_t hostPid = -1, xvfbPid = -1;
};

TEST_F(OptionsDesktop, APersonTicksABoxOffUnderXvfbAndTheHostPrintsTheChange) {
  // Where the tree item, the box and OK are, from the same sheet run headless.
  HMODULE module = LoadLibraryA("ArdentixOptions.dll");
  ASSERT_NE(module, nullptr);
  auto show = reinterpret_cast<ShowOptionsFn>(GetProcAddress(module, "ShowOptionsW"));
  POINT item{}, box{}, ok{};
  HostSession::Run(show, {Look([&] {
                            HWND tree = GetDlgItem(Sheet(), 0x7EEE);
                            for (HTREEITEM h = TreeView_GetRoot(tree); h; h = TreeView_GetNextSibling(tree, h)) {
                              char text[64] = {};
                              TVITEMA tvi{};
                              tvi.mask = TVIF_TEXT;
                              tvi.hItem = h;
                              tvi.pszText = text;
                              tvi.cchTextMax = sizeof text;
                              SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tvi));
                              if (std::string(text) != "Listboxes") continue;
                              RECT rc{};
                              TreeView_GetItemRect(tree, h, &rc, TRUE);
                              MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&rc), 2);
                              item = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
                            }
                            ok = CentreOnScreen(GetDlgItem(Sheet(), IDOK));
                          }),
                          ShowPage("Listboxes"),
                          Look([&] { box = CentreOnScreen(PageControl(IDC_BOLD_NON_INHERITED)); }), PressCancel()});
  FreeLibrary(module);
  ASSERT_TRUE(item.x > 0 && box.x > 0 && ok.x > 0);

  // The desktop.
  int displayPipe[2];
  ASSERT_EQ(pipe(displayPipe), 0);
  std::vector<std::string> env = {"PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin")};
  Child xvfb =
      Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1400x1100x24", "-nolisten", "tcp"}, env, displayPipe[1]);
  close(displayPipe[1]);
  xvfbPid = xvfb.pid;
  ASSERT_GT(xvfbPid, 0) << "Xvfb (Debian's xvfb) is missing";
  std::string number;
  ASSERT_TRUE(ReadUntil(displayPipe[0], &number, "\n", 20000)) << "Xvfb gave no display";
  close(displayPipe[0]);
  const std::string display = "DISPLAY=:" + number.substr(0, number.find('\n'));

  // The host in real time on it, with a registry and settings of its own.
  const std::string folder = std::string(ARDENTIX_DESKTOP_DIR);
  mkdir(folder.c_str(), 0755);
  unlink((folder + "/host.hive").c_str());
  unlink((folder + "/settings.bin").c_str());
  std::vector<std::string> hostEnv = env;
  for (const std::string& e : {display, std::string("ARDENTIX_PRESENTER=sdl"), std::string("SDL_VIDEODRIVER=x11"),
                               "ARDENTIX_HIVE=" + folder + "/host.hive", "HOME=" + folder})
    hostEnv.push_back(e);
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    if (const char* v = getenv(name)) hostEnv.push_back(std::string(name) + "=" + v);
  Child hostProcess = Spawn({ARDENTIX_HOST, "--settings", folder + "/settings.bin"}, hostEnv);
  hostPid = hostProcess.pid;
  ASSERT_GT(hostPid, 0);
  std::string output;
  ASSERT_TRUE(ReadUntil(hostProcess.out, &output, "NotifySheetWindow", 30000)) << output;

  // A person's mouse, through the X server.
  std::vector<std::string> xEnv = {env[0], display};
  std::string window = RunCommand({"timeout", "20", "xdotool", "search", "--sync", "--name", "^Ardentix$"}, xEnv);
  window = window.substr(0, window.find('\n'));
  ASSERT_FALSE(window.empty()) << "no desktop window (is xdotool installed?)";
  for (POINT p : {item, box, ok})
    RunCommand({"xdotool", "mousemove", "--window", window, std::to_string(p.x), std::to_string(p.y), "click", "1"},
               xEnv);

  EXPECT_TRUE(ReadUntil(hostProcess.out, &output, "", 30000)) << output;
  close(hostProcess.out);
  int status = -1;
  waitpid(hostPid, &status, 0);
  hostPid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("changed: BoldNonInherited 1 -> 0\n"), std::string::npos) << output;
}

}  // namespace
}  // namespace opttest
