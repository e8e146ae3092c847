// Dialog item helpers: numbers, texts and check states by control id.
#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

// Checks the helpers that reach a control through its dialog and id, for whole numbers, texts and
// check states. Each test gets a fresh IDD_KEYS dialog, writes to a control with one helper and
// reads the result back with another. The id 4242 stands for a control the dialog does not have,
// and the calls on it must report failure or an empty result.
class DialogItems : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dlg_ = open(IDD_KEYS);
    ASSERT_NE(dlg_, nullptr);
  }
  HWND dlg_ = nullptr;
};

TEST_F(DialogItems, GetDlgItemIntReadsWholeNumbersOnly) {
  struct Case {
    const char16_t* text;
    bool is_signed;
    bool ok;
    UINT value;
  };
  // Rows sit on both sides of each limit: signed reading takes 2147483647 and refuses 2147483648,
  // unsigned takes 4294967295 and refuses 4294967296. A refused text gives 0, so only the ok flag
  // tells it from a real zero.
  const Case cases[] = {
      {u"123", true, true, 123},
      {u"  -45  ", true, true, static_cast<UINT>(-45)},
      {u"-45", false, false, 0},  // no sign without bSigned
      {u"2147483647", true, true, 2147483647u},
      {u"2147483648", true, false, 0},
      {u"2147483648", false, true, 2147483648u},
      {u"-2147483648", true, true, 0x80000000u},
      {u"-2147483649", true, false, 0},
      {u"4294967295", false, true, 4294967295u},
      {u"4294967296", false, false, 0},
      {u"99999999999999999999", false, false, 0},
      {u"12abc", true, false, 0},
      {u"1 2", true, false, 0},
      {u"", true, false, 0},
      {u"-", true, false, 0},
      {u"+5", true, false, 0},
      {u"007", false, true, 7},
  };
  for (const Case& c : cases) {
    SetDlgItemTextW(dlg_, IDC_NAME, c.text);
    // Starts non-zero, so a row that must be refused passes only if the call really writes FALSE.
    BOOL ok = 2;
    UINT v = GetDlgItemInt(dlg_, IDC_NAME, &ok, c.is_signed);
    // Narrows unit by unit for the failure message, which works because the texts are all ASCII.
    std::string text(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    EXPECT_EQ(ok != FALSE, c.ok) << '"' << text << "\" signed " << c.is_signed;
    EXPECT_EQ(v, c.value) << '"' << text << "\" signed " << c.is_signed;
  }
  BOOL ok = TRUE;
  EXPECT_EQ(GetDlgItemInt(dlg_, 4242, &ok, TRUE), 0u);
  EXPECT_FALSE(ok) << "a missing control translates nothing";
}

TEST_F(DialogItems, SetDlgItemIntWritesSignedOrUnsigned) {
  char text[16];
  SetDlgItemInt(dlg_, IDC_NAME, static_cast<UINT>(-5), TRUE);
  GetDlgItemTextA(dlg_, IDC_NAME, text, sizeof text);
  EXPECT_STREQ(text, "-5");
  // The same bits without the sign: 4294967296 - 5 = 4294967291.
  SetDlgItemInt(dlg_, IDC_NAME, static_cast<UINT>(-5), FALSE);
  GetDlgItemTextA(dlg_, IDC_NAME, text, sizeof text);
  EXPECT_STREQ(text, "4294967291");
  EXPECT_FALSE(SetDlgItemInt(dlg_, 4242, 1, TRUE));
}

TEST_F(DialogItems, TextsByIdAreCutToTheBuffer) {
  ASSERT_TRUE(SetDlgItemTextA(dlg_, IDC_NAME, "caf\xe9 au lait"));
  char small[5];
  // Five bytes hold four characters and the terminator; the returned count leaves the terminator
  // out.
  EXPECT_EQ(GetDlgItemTextA(dlg_, IDC_NAME, small, 5), 4u);
  EXPECT_STREQ(small, "caf\xe9");
  char16_t wide[32];
  EXPECT_EQ(GetDlgItemTextW(dlg_, IDC_NAME, wide, 32), 12u);
  EXPECT_EQ(std::u16string(wide), u"caf\u00e9 au lait");
  // Filled beforehand to show that the failing call empties the buffer instead of leaving it as it
  // was.
  char missing[4] = "xyz";
  EXPECT_EQ(GetDlgItemTextA(dlg_, 4242, missing, 4), 0u);
  EXPECT_STREQ(missing, "");
  EXPECT_EQ(SendDlgItemMessageW(dlg_, 4242, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessageA(dlg_, IDC_NAME, WM_GETTEXTLENGTH, 0, 0), 12);
}

TEST_F(DialogItems, CheckStatesByIdAndRadioRanges) {
  EXPECT_TRUE(CheckDlgButton(dlg_, IDC_BOLD, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dlg_, IDC_BOLD), static_cast<UINT>(BST_CHECKED));
  EXPECT_FALSE(CheckDlgButton(dlg_, 4242, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dlg_, 4242), 0u);

  EXPECT_TRUE(CheckRadioButton(dlg_, IDC_SMALL, IDC_LARGE, IDC_MEDIUM));
  for (int id : {IDC_SMALL, IDC_MEDIUM, IDC_LARGE})
    EXPECT_EQ(IsDlgButtonChecked(dlg_, id), id == IDC_MEDIUM ? 1u : 0u) << id;
  CheckRadioButton(dlg_, IDC_SMALL, IDC_MEDIUM, IDC_SMALL);  // LARGE is outside the range
  CheckDlgButton(dlg_, IDC_LARGE, BST_CHECKED);
  // Only ids from the first to the last argument are cleared, so LARGE, checked by hand just
  // before, must survive this call.
  CheckRadioButton(dlg_, IDC_SMALL, IDC_MEDIUM, IDC_SMALL);
  EXPECT_EQ(IsDlgButtonChecked(dlg_, IDC_LARGE), 1u);
  EXPECT_EQ(IsDlgButtonChecked(dlg_, IDC_BOLD), 1u);
  EXPECT_TRUE(commands().empty()) << "setting check states notifies nobody";
}

}  // namespace
