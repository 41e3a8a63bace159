/*
 * Records each call by name instead of building any status lines.
 */
#include "player/player_status.h"

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10525 $");

void show_player_status() { note_interim_call("show_player_status()"); }
