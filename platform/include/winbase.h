// Kernel services. As in the Windows SDK, the declarations are split by API set.
#pragma once
#include "windef.h"
#include "errhandlingapi.h"
#include "stringapiset.h"
#include "synchapi.h"
#include "sysinfoapi.h"
#include "handleapi.h"
#include "fileapi.h"
#include "libloaderapi.h"
#include "winnls.h"
#include "winmem.h"
