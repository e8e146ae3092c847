// Modules and resources: LoadLibrary of the project's own modules, resource lookups.
#pragma once
#include "windef.h"
