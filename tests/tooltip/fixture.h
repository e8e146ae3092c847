// Shared fixture of the renderer's tests: a memory DC over a 32-bit DIB section and a
// renderer whose internals the tests may reach.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/tooltip/probe.h"
#include "tests/tooltip/surface.h"
