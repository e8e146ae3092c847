// Public interface of the options module: what the host includes.
#pragma once
#include <windows.h>
