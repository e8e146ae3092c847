// Ids of the test pages.
#define IDD_PAGE_ONE 200
#define IDD_PAGE_TWO 201
#define IDD_PAGE_THREE 202
#define IDD_PAGE_BIG 203
#define IDC_FIELD 1100
#define IDC_CHECK 1101
