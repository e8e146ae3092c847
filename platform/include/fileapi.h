// Files: thin layer over the C++ library.
#pragma once
#include "windef.h"
