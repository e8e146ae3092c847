// A check box that ticks itself when the mnemonic of the label before it is used, as a click on
// the label's text does.
#pragma once
#include <afxwin.h>

class CAutoCheck : public CButton {
 public:
  CAutoCheck();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Set while the dialog manager brings the focus here by the label's mnemonic.
  INT32 MnemonicClick;
};
