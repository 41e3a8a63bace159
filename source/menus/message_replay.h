// The full-screen viewer of the message history: the stored lines a page at
// a time, oldest at the top, scrolled up with k, 8, - or < (and the wheel),
// down with j, 2, + or >; any other key leaves it.
#pragma once

void replay_messages();
