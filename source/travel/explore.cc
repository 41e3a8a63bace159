// Auto-explore.
#include "travel/explore.h"

#include "foundation/version.h"
#include "items/autopickup.h"
#include "items/item_record.h"
#include "monsters/mon-stuff.h"
#include "monsters/monster.h"
#include "monsters/monsters.h"
#include "travel/stash.h"

REVISION("$Rev: 10590 $");

bool greedy_explore_wants(const StashLevel* level, const coord_def& pos)
{
    if (level && level->needs_visit(pos.x, pos.y))
        return true;
    const monsters* mon = monster_at(pos);
    if (mon && monster_is_hidden_mimic(*mon) && (mon->flags & MF_SEEN))
    {
        item_record shown;
        mimic_item(*mon, shown);
        return item_needs_autopickup(shown);
    }
    return false;
}
