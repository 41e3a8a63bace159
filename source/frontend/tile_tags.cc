// Name tags on the map of the tiles front end.
#include "frontend/tile_tags.h"

#include "config/option_parsers.h"
#include "foundation/version.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "player/kill_records.h"
#include "player/player.h"

REVISION("$Rev: 10493 $");

bool tag_mode_selects(int mode, const monsters& mon)
{
    switch (mode)
    {
    case TAG_MODE_TUTORIAL:
        // The friendly test applies to both halves: a friendly monster gets no label here, even
        // when it is named or none of its kind has been killed.
        return (mons_is_named(mon) || you.kills->num_kills(mon) == 0)
               && !monster_is_friendly(mon);
    case TAG_MODE_NAMED:
        // Unlike the other two modes, this one labels named friends too.
        return mons_is_named(mon);
    case TAG_MODE_ENEMY:
        return mons_is_named(mon) && !monster_is_friendly(mon);
    default:
        return false;
    }
}
