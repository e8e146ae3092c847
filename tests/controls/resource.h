// Ids of the colour control tests.
#define IDD_PICKER_PAGE 200
#define IDD_OTHER_PAGE 201

#define IDC_COMBO_PICKER 2001
#define IDC_PUSH_PICKER 2002
#define IDC_PLAIN_CHECK 2003
#define IDC_OTHER_CHECK 2004
