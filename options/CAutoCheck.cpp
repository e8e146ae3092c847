#include "options/CAutoCheck.h"

CAutoCheck::CAutoCheck() : MnemonicClick(0) {}

// The dialog manager tells a button it reaches through a label's mnemonic not to take the focus
// as a click, and asks for its codes meanwhile; with Alt held, that is the person's mnemonic.
// One click per mnemonic, however often the codes are asked for.
LRESULT CAutoCheck::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (GetKeyState(VK_MENU) < 0) {
    if (message == BM_SETDONTCLICK) {
      MnemonicClick = static_cast<INT32>(wParam);
    } else if (message == WM_GETDLGCODE && MnemonicClick != 0) {
      MnemonicClick = 0;
      PostMessage(BM_CLICK);
    }
  } else {
    MnemonicClick = 0;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
