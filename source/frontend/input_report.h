// A report of the game's input for programs that drive its window, as the
// whole-game tests do: with the environment variable YOREL_INPUT_REPORT
// naming a file, the game keeps there the number of presses it has read (a
// key other than a modifier alone, or a mouse button), the number of those
// keys' releases, and whether it now waits for the next press with nothing
// left to handle ("12 11 waiting"), is still busy ("12 11 busy"), or, busy
// with what the keys started, has since looked for a waiting press and
// found none ("12 11 polling 3", after its third such look since the last
// press: a press sent now is the next one it finds, never one taken with
// the keys before it). The report is first written,
// "0 0 busy", once the window is open and final.
// A driver that has sent twelve keys waits for "12 12 waiting" instead of
// guessing how long the game takes to answer them; it waits for the
// releases too, so that no key's release is still queued when the next key
// comes (SDL takes a release followed at once by a press of the same key
// for a key held down). Without the variable nothing is written.
#pragma once

// Whether a report is kept (the variable is set and names a file).
bool input_report_wanted();
// The window is open (the first report).
void report_window_open();
// One press read from the window: a key other than a modifier alone, or a
// mouse button pressed.
void report_input_read();
// The release of such a key read from the window.
void report_key_released();
// The game waits for input and has no event left to handle.
void report_input_waiting();
// The game, busy, has looked for a waiting press and found none.
void report_input_polled();
