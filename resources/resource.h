// Resource ids of the options module (string 57344, the application name, is the class
// library's AFX_IDS_APP_TITLE).
#pragma once
