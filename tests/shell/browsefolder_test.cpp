// The folder browser as a person uses it: opened at a folder by its callback, moved through
// with the keyboard and the mouse, closed with OK, Enter or Esc; the callback's messages, the
// list it hands back and frees through the shell's allocator, and what it looks like.
#include <commctrl.h>
#include <plat/screen.h>
#include <plat/shell.h>
#include <plat/testing.h>

#include <functional>

#include "shell_fixture.h"

namespace {

namespace pt = plat::testing;
using shelltest::FolderTree;

// Feeds made-up input to a SHBrowseForFolderW dialog and checks which path comes back. A test sets
// on_init_ or on_change_, then hands run a list of steps; the call is modal, so the steps are run
// from the idle callback, one per turn, after the dialog has handled the input of the step before.
// Messages reach the static callback, which finds the fixture through its data argument and keeps
// them in heard_. What was recorded is checked once run has returned.
void present(plat::InputKind kind, int x, int y, UINT vk = 0) {
  plat::InputEvent e{};
  e.kind = kind;
  e.button = plat::MouseButton::Left;
  e.x = x;
  e.y = y;
  e.vk = vk;
  e.scan = MapVirtualKeyA(vk, 0);
  pt::present(e);
}
void tap(UINT vk) {
  present(plat::InputKind::KeyDown, 0, 0, vk);
  present(plat::InputKind::KeyUp, 0, 0, vk);
}
void click_at(POINT p) {
  present(plat::InputKind::MouseMove, p.x, p.y);
  present(plat::InputKind::MouseDown, p.x, p.y);
  present(plat::InputKind::MouseUp, p.x, p.y);
}
POINT centre(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct Heard {
  UINT msg;
  std::u16string path;
};

class Browser : public FolderTree {
 protected:
  void SetUp() override {
    FolderTree::SetUp();
    // Taken before any browser opens, so that TearDown can tell whether each list handed out was
    // freed again.
    live_ = plat_shell_live_blocks();
    owner_ = CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr, nullptr,
                             nullptr);
  }
  void TearDown() override {
    pt::set_idle_callback({});
    DestroyWindow(owner_);
    pt::pump();
    EXPECT_EQ(plat_shell_live_blocks(), live_) << "every item id list was freed";
    FolderTree::TearDown();
  }
  static int CALLBACK callback(HWND dlg, UINT msg, LPARAM lp, LPARAM data) {
    auto* self = reinterpret_cast<Browser*>(data);
    if (msg == BFFM_SELCHANGED) {
      self->heard_.push_back({msg, shelltest::path_of(reinterpret_cast<PCIDLIST_ABSOLUTE>(lp))});
      if (self->on_change_) self->on_change_(dlg, self->heard_.back().path);
    } else {
      // Recorded before on_init_ runs: a selection made in there sends BFFM_SELCHANGED at once,
      // and that has to come after BFFM_INITIALIZED in heard_.
      self->heard_.push_back({msg, u""});
      if (msg == BFFM_INITIALIZED && self->on_init_) self->on_init_(dlg);
    }
    return 0;
  }
  // Opens the browser and runs one step per idle turn; the chosen path, or u"" for none.
  std::u16string run(std::vector<std::function<void(HWND)>> steps, PCIDLIST_ABSOLUTE root = nullptr) {
    size_t next = 0;
    pt::set_idle_callback([&] {
      HWND dlg = GetActiveWindow();
      if (next < steps.size()) {
        // The index moves on before the step runs, so an idle turn arriving inside a step cannot
        // start the same step twice.
        steps[next++](dlg);
        return;
      }
      // Without this a browser that ignored the last step would keep the modal call, and so the
      // whole test run, waiting for ever.
      ADD_FAILURE() << "the browser is still open after every step";
      PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
      // One past the end, so the count check after the call fails too.
      next = steps.size() + 1;
    });
    // The "?" shows up in display_ if the browser never writes a name.
    char16_t name[MAX_PATH] = u"?";
    BROWSEINFOW bi{};
    bi.hwndOwner = owner_;
    bi.pidlRoot = root;
    bi.pszDisplayName = name;
    bi.lpszTitle = u"Pick a folder:";
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lpfn = callback;
    bi.lParam = reinterpret_cast<LPARAM>(this);
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&bi);
    pt::set_idle_callback({});
    EXPECT_EQ(next, steps.size()) << "the browser closed before every step ran";
    display_ = name;
    // A cancelled browser gives a null list, so there is nothing to free.
    if (!list) return u"";
    std::u16string path = shelltest::path_of(list);
    // The list now belongs to the caller and goes back through the shell's allocator; its path is
    // read first, as the list is gone after Free.
    IMalloc* malloc = nullptr;
    SHGetMalloc(&malloc);
    malloc->Free(list);
    malloc->Release();
    return path;
  }
  void open_at(const std::string& path) {
    // The path is captured by value because the lambda runs later, inside run. TRUE in wParam says
    // that lParam is a path string and not an item id list.
    on_init_ = [path](HWND dlg) {
      const std::u16string w = shelltest::wide(path);
      SendMessageW(dlg, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(w.c_str()));
    };
  }
  static HWND tree(HWND dlg) { return GetDlgItem(dlg, 0x3741); }
  static HTREEITEM caret(HWND dlg) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree(dlg), TVM_GETNEXTITEM, TVGN_CARET, 0));
  }
  static std::u16string text(HWND dlg, HTREEITEM item) {
    char16_t buf[128] = {};
    TVITEMW it{};
    it.mask = TVIF_TEXT | TVIF_HANDLE;
    it.hItem = item;
    it.pszText = buf;
    it.cchTextMax = 128;
    SendMessageW(tree(dlg), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    return buf;
  }
  // The screen point of an item's label.
  static POINT label_point(HWND dlg, HTREEITEM item) {
    // TVM_GETITEMRECT reads the item's handle from the start of the same rectangle it fills in.
    // TRUE asks for the label alone, in the tree's client coordinates, hence ClientToScreen
    // afterwards.
    RECT r;
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    SendMessageW(tree(dlg), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(tree(dlg), &p);
    return p;
  }
  std::vector<std::u16string> changes() const {
    std::vector<std::u16string> out;
    for (auto& h : heard_)
      if (h.msg == BFFM_SELCHANGED) out.push_back(h.path);
    return out;
  }
  HWND owner_ = nullptr;
  size_t live_ = 0;
  // Grows over every run of a test; a test that opens the browser more than once clears it itself.
  std::vector<Heard> heard_;
  std::function<void(HWND)> on_init_;
  std::function<void(HWND, const std::u16string&)> on_change_;
  std::u16string display_;
};

TEST_F(Browser, TheKeyboardOpensAFolderAndEnterChoosesIt) {
  // The browser starts on the tree's own folder, still closed: Right opens it and Down goes to its
  // first child.
  open_at(dir);
  std::u16string first_child;
  const std::u16string chosen =
      run({[&](HWND dlg) {
             EXPECT_TRUE(IsWindowEnabled(owner_) == FALSE) << "the owner waits";
             EXPECT_EQ(GetFocus(), tree(dlg));
             // The label is the last part of the path, the text after the final slash.
             EXPECT_EQ(text(dlg, caret(dlg)), shelltest::wide(dir.substr(dir.rfind('/') + 1)));
             tap(VK_RIGHT);
             tap(VK_DOWN);
           },
           [&](HWND dlg) {
             first_child = text(dlg, caret(dlg));
             tap(VK_RETURN);
           }});
  EXPECT_EQ(first_child, u"alpha") << "folders in the order of their names, files left out";
  EXPECT_EQ(chosen, shelltest::wide(at("alpha")));
  EXPECT_EQ(display_, u"alpha");
  ASSERT_GE(heard_.size(), 3u);
  EXPECT_EQ(heard_[0].msg, static_cast<UINT>(BFFM_INITIALIZED));
  // Exactly two changes: no report for the root the browser would otherwise start on, and none for
  // opening the folder with Right.
  const std::vector<std::u16string> expected{shelltest::wide(dir), shelltest::wide(at("alpha"))};
  EXPECT_EQ(changes(), expected) << "the selection the callback made, then the person's";
}

TEST_F(Browser, TheMouseChoosesAFolderAndOkTakesIt) {
  open_at(at("alpha"));
  const std::u16string chosen =
      run({[&](HWND dlg) {
             // TVGN_NEXT gives the next sibling, so beta follows alpha although alpha has folders
             // of its own.
             auto beta = reinterpret_cast<HTREEITEM>(
                 SendMessageW(tree(dlg), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(caret(dlg))));
             // A failed ASSERT leaves only this lambda; the next step still clicks OK and the run
             // ends normally.
             ASSERT_EQ(text(dlg, beta), u"beta");
             // Scrolled into view, as the person would.
             SendMessageW(tree(dlg), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(beta));
             click_at(label_point(dlg, beta));
           },
           [&](HWND dlg) { click_at(centre(GetDlgItem(dlg, IDOK))); }});
  EXPECT_EQ(chosen, shelltest::wide(at("beta")));
}

TEST_F(Browser, EscCancelsAndHandsBackNothing) {
  open_at(dir);
  // The empty path stands for the null list of a cancelled call. The owner, disabled while the
  // browser was open, has to be enabled again after it.
  EXPECT_EQ(run({[](HWND) { tap(VK_ESCAPE); }}), u"");
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(Browser, TheCallbackCanRefuseASelection) {
  open_at(at("alpha"));
  // As a caller that takes no links: OK goes off for them.
  on_change_ = [](HWND dlg, const std::u16string& path) {
    // The length is tested first because size() - 8 would wrap for a short path such as "/", and
    // substr would throw. "to-alpha" is 8 characters.
    if (path.size() >= 8 && path.substr(path.size() - 8) == u"to-alpha") EnableWindow(GetDlgItem(dlg, IDOK), FALSE);
  };
  // Starts as true, so the check at the end fails if the second step never ran.
  bool ok_enabled = true;
  const std::u16string chosen = run({[](HWND) {
                                       // alpha stays closed, so Down goes through its siblings.
                                       // Neither .hidden nor the dangling link turns up between
                                       // beta and to-alpha.
                                       tap(VK_DOWN);
                                       tap(VK_DOWN);  // beta, then to-alpha
                                       // Sent while the callback has OK switched off. Had Enter
                                       // closed the browser, the later steps would not run and run
                                       // would report it.
                                       tap(VK_RETURN);
                                     },
                                     [&](HWND dlg) {
                                       ok_enabled = IsWindowEnabled(GetDlgItem(dlg, IDOK));
                                       EXPECT_EQ(text(dlg, caret(dlg)), u"to-alpha");
                                       // Back to beta, a selection the callback has nothing
                                       // against.
                                       tap(VK_UP);
                                     },
                                     [&](HWND dlg) {
                                       EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDOK)))
                                           << "the browser enables it again";
                                       // Now OK is switched off by message instead of through the
                                       // button itself; Enter must be ignored again, which leaves
                                       // Esc to close the browser.
                                       SendMessageW(dlg, BFFM_ENABLEOK, 0, FALSE);
                                       tap(VK_RETURN);
                                     },
                                     [](HWND) { tap(VK_ESCAPE); }});
  EXPECT_FALSE(ok_enabled);
  EXPECT_EQ(chosen, u"") << "Enter did nothing while OK was off";
}

TEST_F(Browser, SelectionByPathReachesHiddenFoldersAndRefusesWhatIsNoFolder) {
  struct Case {
    std::string path;
    bool moves;
  };
  // The path of beta with every '/' turned into '\\'; the case below adds a trailing one as well.
  const std::string win = [&] {
    std::string w = at("beta");
    for (char& c : w)
      if (c == '/') c = '\\';
    return w;
  }();
  // Accepted are a folder the tree does not list, backslashes with a trailing separator, and a
  // ".." that is resolved. Refused are a missing name, a file, a relative path and one far longer
  // than MAX_PATH.
  const Case cases[] = {
      {at(".hidden/deep"), true},
      {win + "\\", true},
      {at("alpha/../beta"), true},
      {at("missing"), false},
      {at("file.txt"), false},
      {"relative/path", false},
      {"/" + std::string(4000, 'x'), false},
  };
  for (const Case& c : cases) {
    heard_.clear();
    BOOL moved = FALSE;
    // Capturing by reference is fine here, since run returns within the same turn of the loop.
    on_init_ = [&](HWND dlg) {
      const std::u16string w = shelltest::wide(c.path);
      moved = static_cast<BOOL>(SendMessageW(dlg, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(w.c_str())));
    };
    const std::u16string chosen = run({[](HWND) { tap(VK_RETURN); }});
    EXPECT_EQ(moved != FALSE, c.moves) << c.path.substr(0, 60);
    if (c.moves) { EXPECT_NE(chosen, u"/") << c.path; }
    // Nothing else selects a folder, so Enter takes the item the browser starts on, the root "/".
    if (!c.moves) { EXPECT_EQ(chosen, u"/") << "the selection stays at the root: " << c.path.substr(0, 60); }
  }
}

TEST_F(Browser, ARootFolderBoundsTheTree) {
  // Must outlive run, which passes on only a pointer to these bytes.
  const std::vector<BYTE> root = shelltest::id_list(names());
  // Starts as TRUE, so a message that went unanswered would fail the check. /tmp lies above the
  // given root and must be refused.
  BOOL outside = TRUE;
  on_init_ = [&](HWND dlg) {
    outside = static_cast<BOOL>(SendMessageW(dlg, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(u"/tmp")));
  };
  std::u16string root_text;
  const std::u16string chosen = run({[&](HWND dlg) {
                                      root_text = text(dlg, caret(dlg));
                                      // No Right is needed first: a browser with a root of its own
                                      // starts with that root already open, so Down lands on
                                      // alpha.
                                      tap(VK_DOWN);
                                      tap(VK_RETURN);
                                    }},
                                    reinterpret_cast<PCIDLIST_ABSOLUTE>(root.data()));
  EXPECT_FALSE(outside);
  EXPECT_EQ(root_text, shelltest::wide(dir.substr(dir.rfind('/') + 1)));
  EXPECT_EQ(chosen, shelltest::wide(at("alpha")));
}

TEST_F(Browser, LooksLikeTheClassicBrowserAndCanBeRearrangedByItsCallback) {
  open_at(at("alpha/one"));
  // The capture copies the function open_at stored before the assignment replaces it, so init
  // still makes the selection and does not call itself.
  on_init_ = [this, init = on_init_](HWND dlg) {
    init(dlg);
    // What a caller that rearranges the dialog relies on.
    EXPECT_TRUE(GetWindowLongW(dlg, GWL_STYLE) & DS_CONTEXTHELP);
    EXPECT_TRUE(GetWindowLongW(dlg, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
    EXPECT_TRUE(FindWindowExW(dlg, nullptr, u"SysTreeView32", nullptr));
    EXPECT_TRUE(GetDlgItem(dlg, IDOK) && GetDlgItem(dlg, IDCANCEL));
  };
  run({[&](HWND dlg) {
    // Pending messages are handled and the screen brought up to date before it is saved and a
    // pixel read; otherwise both could show an older picture.
    pt::pump();
    plat::screen_update();
    RECT r;
    GetWindowRect(dlg, &r);
    plat::screen_save_png("shell-folder-browser.png", &r);
    // The title, and the selected folder's label on the highlight.
    char16_t title[64] = {};
    GetDlgItemTextW(dlg, 0x3742, title, 64);
    EXPECT_EQ(std::u16string(title), u"Pick a folder:");
    POINT p = label_point(dlg, caret(dlg));
    const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT);
    // Four rows above the label's middle, where the highlight and not a letter is expected. The
    // screen keeps 0xRRGGBB while a COLORREF is 0xBBGGRR, so red and blue change places: 0x800000
    // becomes 0x000080. The mask drops the top byte.
    EXPECT_EQ(plat::screen_pixel(p.x, p.y - 4) & 0xFFFFFF,
              static_cast<uint32_t>((GetRValue(hl) << 16) | (GetGValue(hl) << 8) | GetBValue(hl)));
    tap(VK_ESCAPE);
  }});
}

}  // namespace
