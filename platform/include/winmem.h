// Global and local memory (used by the clipboard).
#pragma once
#include "windef.h"
