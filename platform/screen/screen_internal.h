// The screen's state, shared by its sources and reachable from the platform's own tests.
#pragma once
#include "screen/compose.h"

#include <plat/screen.h>

#include <vector>

namespace plat::screen {

// Replaces the layers (topmost first) and marks what changed as dirty.
void set_layers(std::vector<Layer> top_first);
// Marks part of a layer (layer coordinates, NULL = all) as dirty.
void layer_painted(uint32_t id, const RECT* rect);
// Areas waiting for composition (screen coordinates); for tests of incremental updates.
const std::vector<RECT>& pending_dirty();
// The screen's pixel storage, not brought up to date.
uint32_t* raw_pixels();

inline uint32_t pixel_from_colorref(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

}  // namespace plat::screen
