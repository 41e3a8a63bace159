/*
 * Formats each door call with its arguments, so open_door(-1, 0, true) is noted as
 * "open_door(-1,0,1)", and does nothing beyond that note.
 */
#include "game/doors.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10522 $");

void open_door(int dx, int dy, bool check_confusion)
{
    note_interim_call("open_door(" + std::to_string(dx) + "," + std::to_string(dy) + ","
                      + std::to_string(check_confusion) + ")");
}

void close_door(int dx, int dy)
{
    note_interim_call("close_door(" + std::to_string(dx) + "," + std::to_string(dy) + ")");
}
