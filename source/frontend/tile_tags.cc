// Name tags on the map of the tiles front end.
#include "frontend/tile_tags.h"

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "records/kills.h"

REVISION("$Rev: 10493 $");

static const char* const tag_mode_names[TAG_MODE_MAX] = {"none", "tutorial", "named", "enemy"};

int tag_mode_from_name(const std::string& name)
{
    const std::string word = lowercase_string(name);
    for (int mode = 0; mode < TAG_MODE_MAX; ++mode)
        if (word == tag_mode_names[mode])
            return mode;
    return TAG_MODE_ENEMY;
}

std::string tag_mode_name(int mode)
{
    return mode >= 0 && mode < TAG_MODE_MAX ? tag_mode_names[mode] : "";
}

bool tag_mode_selects(int mode, const monsters& mon)
{
    switch (mode)
    {
    case TAG_MODE_TUTORIAL:
        return (mons_is_named(mon) || you.kills->num_kills(mon) == 0)
               && !monster_is_friendly(mon);
    case TAG_MODE_NAMED:
        return mons_is_named(mon);
    case TAG_MODE_ENEMY:
        return mons_is_named(mon) && !monster_is_friendly(mon);
    default:
        return false;
    }
}
