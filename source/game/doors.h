// Opening and closing doors and gates, for the door commands and for
// walking into a closed door.
#pragma once

// Opens the door at the offset from the player; (0, 0) finds the door or
// asks for its direction. `check_confusion`: a confused player may stumble.
// Interim: doors are still to come; the call is only noted in the interim
// call log.
void open_door(int dx, int dy, bool check_confusion = true);
// Closes the door at the offset; (0, 0) finds the door or asks.
// Interim: the call is only noted in the interim call log.
void close_door(int dx, int dy);
