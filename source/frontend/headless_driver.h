// Seams for a driver that plays whole games without a window (the soak
// player under tools/soak): the game itself never sets them.
#pragma once

// While set, the framework's initialise() starts headless instead of opening
// the window, so the real start-up runs with the text regions of the tests.
void set_window_suppressed(bool suppressed);
bool window_suppressed();

// While set, an empty headless event queue asks the source for the next key
// code (never 0) instead of stopping the game; the source is called each
// time the game reads a key, so it answers key by key.
using headless_key_source = int (*)();
void set_headless_key_source(headless_key_source source);
