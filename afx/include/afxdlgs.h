// The class library's standard dialog classes (property sheets and pages, common dialogs).
#pragma once
#include "afxwin.h"
