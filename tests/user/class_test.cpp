// Window classes: registration rules, class data, atoms and system classes.
#include "msglog.h"
#include "user/wm_internal.h"

namespace {

// Leaves all messages to the default procedure. Its address also serves to recognise the class
// data that is read back.
LRESULT CALLBACK plain(HWND h, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(h, m, wp, lp); }

TEST(Classes, RegistrationRulesAndErrors) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = plain;
  wc.lpszClassName = "RulesClass";
  wc.style = CS_DBLCLKS;
  // Room for exactly one 8-byte value at offset 0, which the class extra byte checks below rely
  // on.
  wc.cbClsExtra = 8;
  wc.cbWndExtra = 4;
  ATOM atom = RegisterClassExA(&wc);
  ASSERT_NE(atom, 0);
  EXPECT_GE(atom, 0xC000);
  // Clears the last error, so the code checked below must come from the second registration.
  SetLastError(0);
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  wc.lpszClassName = "RULESCLASS";  // names ignore case
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  wc.cbSize = 0;
  EXPECT_EQ(RegisterClassExA(&wc), 0);

  // Class names and registered messages share one table.
  EXPECT_EQ(RegisterWindowMessageA("rulesclass"), atom);

  WNDCLASSA info{};
  // The null module matches the zeroed hInstance the class was registered with.
  ASSERT_TRUE(GetClassInfoA(nullptr, "RulesClass", &info));
  EXPECT_EQ(info.lpfnWndProc, plain);
  EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(info.cbClsExtra, 8);
  EXPECT_FALSE(GetClassInfoA(nullptr, "NoSuchClass", &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));

  // An atom can stand in for the class name; MAKEINTATOM packs it into the pointer argument.
  HWND h = CreateWindowExA(0, MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  char name[32];
  // The result counts the characters without the terminator, and the name keeps the case it was
  // registered with.
  EXPECT_EQ(GetClassNameA(h, name, sizeof name), 10);
  EXPECT_STREQ(name, "RulesClass");
  EXPECT_EQ(GetClassLongA(h, GCW_ATOM), atom);
  EXPECT_EQ(GetClassLongPtrA(h, GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS));
  // The call returns the previous value, which is 0 because the extra bytes start out zeroed.
  EXPECT_EQ(SetClassLongPtrA(h, 0, 77), 0u);  // class extra bytes are shared by its windows
  EXPECT_EQ(GetClassLongPtrA(h, 0), 77u);
  EXPECT_EQ(GetClassLongPtrA(h, 4), 0u);  // 8 bytes from 4 do not fit
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  SetClassLongPtrA(h, GCLP_HCURSOR, 0x10005);
  EXPECT_EQ(GetClassLongPtrA(h, GCLP_HCURSOR), 0x10005u);

  // A class cannot be removed while one of its windows exists, so the same call succeeds only
  // after DestroyWindow.
  EXPECT_FALSE(UnregisterClassA("RulesClass", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClassA("rulesclass", nullptr));
  EXPECT_EQ(CreateWindowExA(0, "RulesClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST(Classes, LocalClassesBelongToTheirModuleGlobalOnesToAll) {
  // These handles are made-up numbers that name no loaded module; here they only tell the owners
  // of the classes apart.
  auto mod_a = reinterpret_cast<HINSTANCE>(0x10001);
  auto mod_b = reinterpret_cast<HINSTANCE>(0x10002);
  WNDCLASSA wc{};
  wc.lpfnWndProc = plain;
  wc.hInstance = mod_a;
  wc.lpszClassName = "PerModule";
  ASSERT_TRUE(RegisterClassA(&wc));
  wc.hInstance = mod_b;
  ASSERT_TRUE(RegisterClassA(&wc));  // the same name in another module is another class
  WNDCLASSA info;
  // A third module that registered nothing finds neither of the two local classes.
  EXPECT_FALSE(GetClassInfoA(reinterpret_cast<HINSTANCE>(0x10003), "PerModule", &info));
  wc.lpszClassName = "Everywhere";
  // hInstance is still mod_b, so it is this style alone that lets module 0x10003 find the class
  // below.
  wc.style = CS_GLOBALCLASS;
  ASSERT_TRUE(RegisterClassA(&wc));
  EXPECT_TRUE(GetClassInfoA(reinterpret_cast<HINSTANCE>(0x10003), "Everywhere", &info));
}

TEST(Classes, SystemClassesKeepTheirFixedAtoms) {
  // The dialog class is there from start-up, before any dialog, and only once.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // On success the call yields the class atom rather than a plain TRUE, so the fixed value can be
  // compared directly. It also fills wc for the checks that follow.
  ASSERT_EQ(GetClassInfoExW(reinterpret_cast<HINSTANCE>(0x10009), u"#32770", &wc), 0x8002);
  EXPECT_EQ(wc.cbWndExtra, DLGWINDOWEXTRA);
  EXPECT_EQ(wc.lpfnWndProc, DefDlgProcW);
  // wc still describes the existing dialog class, so this is an attempt to register it twice,
  // which must be refused with 0.
  EXPECT_EQ(plat::user::register_system_class(wc, 0x8002), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  // It is found by its name, its atom and from any module.
  HWND a = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           reinterpret_cast<HINSTANCE>(0x10009), nullptr);
  // The first window was found by name from a module that registered nothing; this one uses the
  // atom and no module. Both must reach the same class, as the atom of a and the name of b
  // confirm.
  HWND b = CreateWindowExA(0, MAKEINTATOM(0x8002), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_EQ(GetClassLongA(a, GCW_ATOM), 0x8002u);
  char name[16];
  GetClassNameA(b, name, sizeof name);
  EXPECT_STREQ(name, "#32770");
  EXPECT_FALSE(UnregisterClassA("#32770", nullptr));
  DestroyWindow(a);
  DestroyWindow(b);
}

}  // namespace
