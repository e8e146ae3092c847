// The stand-in host as a whole: its window, registry keys and settings block, one call of the
// module's ShowOptionsW, and the report afterwards.
#pragma once
#include <stdio.h>

#include "host/HostOptions.h"

// Runs the host with its options, reporting on `out`. The exit code: 0 when the sheet ran,
// 1 when the module or the settings block could not be used.
int RunHost(HostOptions options, FILE* out);
