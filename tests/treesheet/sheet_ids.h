// Ids of the tree sheet tests' pages and their controls.
#pragma once
#define IDD_TS_GENERAL 310
#define IDD_TS_FONTS 311
#define IDD_TS_COLORS 312
#define IDD_TS_TABS 313
#define IDD_TS_TOOLS 314
#define IDD_TS_OPTIONS 315

#define IDC_TS_EDIT 320
#define IDC_TS_LIST 321
#define IDC_TS_CHECK 322
#define IDC_TS_LABEL 323
