/*
 * Picks the monsters that will take the stairs with the player, and empties the first view of a
 * new game. The marking works outward from the player in rings: follower_reach sets how far it may
 * go, monster_follows judges each monster met, and only those accepted carry the search further.
 * The result is left as a flag on the monster records, which unmark_followers takes off again.
 * Clearing the view is independent of this and walks the map view cell by cell.
 */
#include "dungeon_rules/stair_followers.h"

#include <vector>

#include "config/options.h"
#include "foundation/FixVec.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "items/items.h"
#include "monster_rules/mon_death.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"
#include "world/los.h"
#include "world/radius_iterator.h"

REVISION("$Rev: 10480 $");

// Limits are squared distances: 2 covers the eight adjacent cells (1 + 1 on a diagonal), while 36
// reaches six cells in a straight line, or (4,4) at 32 but not (5,4) at 41.
static constexpr int MAX_FOLLOWERS = 18;
// A hostile neighbour keeps the player's friends from joining from afar.
static constexpr int REACH_HOSTILE_NEAR = 2;
static constexpr int REACH_CLEAR = 36;
static constexpr int PLAYER_GHOST = 400;

static int follower_reach()
{
    for (radius_iterator ri(you.pos(), 1, true, false, true); ri; ++ri)
    {
        const monsters* mon = monster_at(*ri);
        if (mon && mon->alive() && !monster_is_friendly(*mon))
            return REACH_HOSTILE_NEAR;
    }
    return REACH_CLEAR;
}

static bool monster_follows(const monsters& mon)
{
    // These exclusions apply to friends and foes alike; a monster needs at least 50 energy to come
    // along.
    if (mon.type == PLAYER_GHOST || !mon.alive() || mon.incapacitated()
        || !monster_is_not_mindless(mon) || monster_is_stationary(mon)
        || !monster_habitable_grid(mon, DNGN_FLOOR) || mon.energy <= 49)
    {
        return false;
    }
    // A monster that is not friendly must be actively hunting the player, not merely standing
    // adjacent.
    const bool friendly = monster_is_friendly(mon);
    if (!friendly && !(mon.behaviour == BEH_SEEK && mon.foe == MHITYOU))
        return false;
    if (distance_squared(mon.pos(), you.pos()) <= 2)
        return true;
    // Beyond the adjacent cells only a friendly follower of the god qualifies, and only under
    // these two religions.
    return friendly && (you.religion == GOD_DEROVERIDED || you.religion == GOD_BEOGH)
           && is_god_follower(mon);
}

void mark_followers()
{
    const int reach = follower_reach();
    int budget = MAX_FOLLOWERS;

    FixedArray<bool, GXM, GYM> visited;
    visited.init(false);
    std::vector<coord_def> current{you.pos()}, next;

    while (!current.empty())
    {
        for (const coord_def& q : current)
            for (int x = q.x - 1; x <= q.x + 1; ++x)
                for (int y = q.y - 1; y <= q.y + 1; ++y)
                {
                    const coord_def c(x, y);
                    if (c == q || distance_squared(c, you.pos()) > reach || !in_bounds(c)
                        || visited(c))
                    {
                        continue;
                    }
                    // Marked before the monster is judged, so a cell reached from several
                    // neighbours is tested once and uses the budget once.
                    visited(c) = true;
                    if (c == you.pos())
                        continue;
                    monsters* mon = monster_at(c);
                    if (!mon || !monster_follows(*mon))
                        continue;
                    mon->flags |= MF_TAKING_STAIRS;
                    // The old destination and path are dropped along with the marking.
                    mon->target = coord_def(0, 0);
                    mon->travel_path.clear();
                    mon->travel_target = 0;
                    if (--budget == 0)
                        return;
                    // A rejected monster or an empty cell is not queued, so a gap in the chain
                    // stops the spread there.
                    next.push_back(c);
                }
        current.swap(next);
        next.clear();
    }
}

void unmark_followers()
{
    for (int i = 0; i < MAX_MONSTERS; ++i)
        menv[i].flags &= ~MF_TAKING_STAIRS;
}

void clear_starting_view()
{
    compute_los(env.player_los_grid, grd, you.pos(), false, false, false);

    // Every cell of the map view that the player sees, as a map square.
    const coord_def& first = yorel_view.view_pos;
    const coord_def last = yorel_view.view_pos + yorel_view.view_size;
    for (int vy = first.y; vy < last.y; ++vy)
    {
        for (int vx = first.x; vx < last.x; ++vx)
        {
            if (!view_cell_in_sight(vx, vy))
                continue;
            const coord_def square = view_to_map(coord_def(vx, vy));
            if (!map_bounds(square) || square == you.pos())
                continue;

            // Done before the monster lookup, because a square without a monster ends its pass
            // there.
            if (options.tutorial.event_pending[TEV_ITEM_IN_VIEW])
            {
                const int item = igrd(square);
                if (item != NON_ITEM && is_valid_item(mitm[item]))
                    destroy_item(item);
            }

            monsters* mon = monster_at(square);
            if (!mon)
                continue;
            // A monster with no species row is not treated as inert and is removed.
            const monster_species_def* row = species_row(mon->type);
            if (row && (row->flags & MSF_INERT))
                continue;
            mon->flags |= MF_HARD_RESET;
            monster_death(*mon, KILL_REMOVED, NON_MONSTER, true, true);
        }
    }
}
