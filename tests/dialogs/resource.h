// Ids of the test dialogs.
#define IDD_KEYS 100
#define IDD_UNITS 101
#define IDD_CUSTOM 102
#define IDD_NESTED_PAGE 103

#define IDC_LABEL 1000
#define IDC_NAME 1001
#define IDC_GROUP 1002
#define IDC_SMALL 1003
#define IDC_MEDIUM 1004
#define IDC_LARGE 1005
#define IDC_BOLD 1006
#define IDC_APPLY 1007
#define IDC_OFF 1008
#define IDC_PAGE_EDIT 1010
#define IDC_PAGE_CHECK 1011
#define IDC_RECORDER 1020
#define IDC_ORDINAL 1021
// Needs more than 16 bits, so it fits the DWORD item ids of the extended template layout but not
// the old one's WORDs.
#define IDC_BIG 0x12345678
