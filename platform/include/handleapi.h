// Kernel object handles (files).
#pragma once
#include "windef.h"
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
