// Resource ids of the options module (string 57344, the application name, is the class
// library's AFX_IDS_APP_TITLE).
#pragma once

// Icons
#define IDI_PRODUCT_LOGO 1076  // the logo in every option tip
#define IDI_SHEET_SMALL 1227  // the option sheet's small icon
