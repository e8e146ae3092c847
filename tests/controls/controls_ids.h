// Ids of the controls tests' dialog.
#pragma once
#define IDD_CT_HOST 9100
#define IDC_CT_LIST 9101
#define IDC_CT_EDIT 9102
#define IDC_CT_BUTTON 9103
#define IDC_CT_CHECKBUTTON 9104
#define IDC_CT_FRAME 9105
#define IDC_CT_TITLE 9106
#define IDC_CT_TEXT 9107
#define IDC_CT_LAST 9108
