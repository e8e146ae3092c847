// Part of winuser.h.
#pragma once
#include "windef.h"
