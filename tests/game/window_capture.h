// The pixels of a window read straight from the X server (XGetImage), for
// the window tests' screenshots: no helper program and no picture file on
// the way. Kept apart from the fixtures, whose headers Xlib's macros would
// break.
#pragma once

#include <cstdint>
#include <vector>

// The window's pixels as 0xFFRRGGBB, row by row; false when the window
// cannot be read (gone, or not on the display).
bool capture_window(unsigned long window, int& w, int& h, std::vector<uint32_t>& px);
