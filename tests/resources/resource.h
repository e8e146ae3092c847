// Ids of the test scripts.
#define IDS_BASE 300
#define IDS_ESCAPES (IDS_BASE + 1)
#define IDS_LONG 302
#define IDD_ALL 200
#define IDC_NAME 1001
#define IDI_TWO 10
#define IDC_STATIC -1
