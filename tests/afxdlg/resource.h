// Ids of the class library's dialog tests.
#define IDD_DATA 100
#define IDD_PAGE1 101
#define IDD_PAGE2 102
#define IDD_PAGE3 103
#define IDD_CONTROLS 104

#define IDC_NUMBER 1001
#define IDC_TEXT 1002
#define IDC_CHECK 1003
#define IDC_TRISTATE 1004
#define IDC_PAGE_EDIT 1010
#define IDC_PAGE_CHECK 1011
#define IDC_DRAWN 1020
#define IDC_LIST 1021
#define IDC_COMBO 1022
// Continues the dialog ids after IDD_CONTROLS although it stands among the control ids, so 105 is
// taken when a new dialog needs a number.
#define IDD_CHOICES 105
#define IDC_RADIO_A 1030
#define IDC_RADIO_B 1031
#define IDC_RADIO_C 1032
#define IDC_AFTER_GROUP 1033
#define IDC_CHOICE_COMBO 1034
#define IDC_NAME 1035
