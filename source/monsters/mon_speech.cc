/*
 * Notes each call in the interim log with the monster's index, and leaves the monster unchanged.
 */
#include "monsters/mon_speech.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "monsters/monsters.h"

REVISION("$Rev: 10611 $");

void monster_say(const monsters& mon)
{
    // Interim: see the header.
    note_interim_call("monster_say(" + std::to_string(mon.monster_index()) + ")");
}
