// What the window tests ask of the X server itself: the pixels of a window
// read straight from it (XGetImage), for the screenshots, with no helper
// program and no picture file on the way; and the request to close a window
// that a window manager sends. Kept apart from the fixtures, whose headers
// Xlib's macros would break.
#pragma once

#include <cstdint>
#include <vector>

// The window's pixels as 0xFFRRGGBB, row by row; false when the window
// cannot be read (gone, or not on the display).
bool capture_window(unsigned long window, int& w, int& h, std::vector<uint32_t>& px);

// Asks the window to close as a window manager does (WM_DELETE_WINDOW);
// false when the display cannot be opened.
bool ask_window_to_close(unsigned long window);
