#include "monsters/mon_speech.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "monsters/mon-stuff.h"
#include "monsters/monsters.h"

REVISION("$Rev: 10561 $");

bool monster_say(monsters& mon)
{
    // Interim: see the header.
    note_interim_call("monster_say(" + std::to_string(monster_index(&mon)) + ")");
    return false;
}
