// A report of the game's input for programs that drive its window, as the
// whole-game tests do: with the environment variable YOREL_INPUT_REPORT
// naming a file, the game keeps there the number of key presses and mouse
// clicks it has read and whether it now waits for the next one with nothing
// left to handle ("12 waiting") or is still busy with the last ("12 busy").
// The report is first written, "0 busy", once the window is open and
// final. A driver that has sent twelve presses waits for "12 waiting" instead of
// guessing how long the game takes to answer them. Without the variable
// nothing is written.
#pragma once

// Whether a report is kept (the variable is set and names a file).
bool input_report_wanted();
// The window is open (the first report).
void report_window_open();
// One press read from the window: a key other than a modifier alone, or a
// mouse button pressed.
void report_input_read();
// The game waits for input and has no event left to handle.
void report_input_waiting();
