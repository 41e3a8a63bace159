/*
 * Holds the one shared record; a reset overwrites it with the defaults.
 */
#include "player/conduct_turns.h"
#include "foundation/version.h"

REVISION("$Rev: 10811 $");

conduct_message_turns conduct_turns_shown;

void reset_conduct_message_turns() { conduct_turns_shown = conduct_message_turns(); }
