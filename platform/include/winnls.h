// National language support: date and time formats.
#pragma once
#include "windef.h"
