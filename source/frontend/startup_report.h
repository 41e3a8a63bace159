// A report of the start-up's first moments for the start-up timer
// (tools/startup_timer): with the environment variable
// YOREL_STARTUP_REPORT_FD naming a descriptor open for writing, the game
// writes there, once each, "picture <ns>" when it has drawn its first
// picture (the first buffer swap: the title screen) and "waiting <ns>" when
// it first waits for a key with nothing queued, each line with the
// monotonic clock's nanoseconds at that moment. The timer reads them after
// the fact, so nothing asks the X server anything while the game starts.
// Without the variable nothing is written.
#pragma once

// The first picture is drawn.
void report_first_picture();
// The game first waits for a key.
void report_first_key_wait();
// The report goes to `fd` from now on (-1: nowhere), each moment once more;
// for tests.
void restart_startup_report(int fd);
