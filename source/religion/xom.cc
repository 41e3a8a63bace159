#include "religion/xom.h"

#include <cctype>
#include <string>

#include "foundation/interim_log.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "religion/religion.h"

REVISION("$Rev: 10470 $");

bool xom_mood_is_kind(int) { return coinflip(); }

bool xom_act(bool kind, int severity, int tension)
{
    note_interim_call("xom_act(" + std::to_string(kind) + "," + std::to_string(severity) + ","
                      + std::to_string(tension) + ")");
    return false;
}

std::string describe_xom_favour(bool capitalise)
{
    // The mood is the piety and the interest the gift timeout.
    const int mood = you.piety;
    std::string text = you.religion != GOD_XOM ? "a very buggy toy of Xom."
                       : you.gift_timeout == 0 ? "a BORING thing."
                       : mood > 180            ? "Xom's teddy bear."
                       : mood > 150            ? "a beloved toy of Xom."
                       : mood > 120            ? "a favourite toy of Xom."
                       : mood > 80             ? "a toy of Xom."
                       : mood > 50             ? "a plaything of Xom."
                       : mood > 20             ? "a special plaything of Xom."
                                               : "a very special plaything of Xom.";
    if (capitalise)
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}
