#include "religion/xom.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/stuff.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

bool xom_mood_is_kind(int) { return coinflip(); }

bool xom_act(bool kind, int severity, int tension)
{
    note_interim_call("xom_act(" + std::to_string(kind) + "," + std::to_string(severity) + ","
                      + std::to_string(tension) + ")");
    return false;
}
