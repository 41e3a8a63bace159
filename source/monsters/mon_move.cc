/*
 * Moves monsters on the level and answers the questions of sight, drowning, attitude, energy and
 * sanctuary that surround a move. The direct step and the search for a new home both make sure
 * that no actor holds the target cell, then change the position through the monster's own
 * move_to_pos, which keeps the monster grid in step. The home search tries rings around the player
 * before random cells and leaves the monster alone until a cell is found. The view update reads
 * the old cell from the monster, so it must run before the position changes.
 */
#include "monsters/mon_move.h"

#include "world/display_refresh.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"
#include "world/los.h"
#include "world/rays.h"
#include "world/terrain.h"

REVISION("$Rev: 10491 $");

bool move_monster_to(monsters& mon, const coord_def& where)
{
    // Only occupation is tested here; whether the monster can live on the terrain is for the
    // caller to check first.
    if (actor_on_square(where))
        return false;
    // move_to_pos frees the monster from a net and keeps the grid in step.
    mon.move_to_pos(where);
    return true;
}

bool monster_perceives(const actor& looker, const actor& target)
{
    // Submersion is tested first, so seeing invisible does not help against a submerged target.
    if (target.submerged())
        return false;
    return !target.invisible() || looker.can_see_invisible();
}

bool mons_type_can_pass_feat(int type, dungeon_feature_type feat)
{
    return mons_type_can_pass(type, feat);
}

bool monster_can_pass_feat(const monsters& mon, dungeon_feature_type feat)
{
    return mons_type_can_pass_feat(monster_is_zombified(mon) ? mon.base_monster : mon.type, feat);
}

bool monster_is_patrolling(const monsters& mon) { return mon.patrol_point != coord_def(0, 0); }

monster_attitude monster_effective_attitude(const monsters& mon)
{
    // Charm is tested before the neutral enchantment, so a monster with both counts as friendly.
    if (has_enchantment(mon, ENCH_CHARM))
        return ATT_FRIENDLY;
    if (has_enchantment(mon, ENCH_NEUTRAL))
        return ATT_NEUTRAL;
    return mon.attitude;
}

// --- Finding a home ------------------------------------------------------------

// Rings around the player searched before random cells.
static constexpr int HOME_RING_MAX = 6;
static constexpr int HOME_RANDOM_TRIES = 600;

static bool home_acceptable(const monsters& mon, const coord_def& c)
{
    // The bounds test comes first because rings near the map edge reach outside it, where grd must
    // not be read.
    return in_bounds(c) && !actor_on_square(c) && monster_habitable_grid(mon, grd(c));
}

// Counts the acceptable cells met so far; the k-th becomes the choice with
// one chance in k, so every acceptable cell of a ring is equally likely.
static void consider_home(const monsters& mon, const coord_def& c, int& count, coord_def& choice)
{
    // The count grows only for acceptable cells, as && stops before one_chance_in otherwise. The
    // first is taken with one chance in 1, the second replaces it with one in 2 and the third with
    // one in 3, which leaves each of three cells a third.
    if (home_acceptable(mon, c) && one_chance_in(++count))
        choice = c;
}

static bool home_in_rings(const monsters& mon, coord_def& choice)
{
    const coord_def centre = you.pos();
    for (int r = 1; r <= HOME_RING_MAX; ++r)
    {
        int count = 0;
        for (int i = -r; i <= r; ++i)
        {
            consider_home(mon, centre + coord_def(-r, i), count, choice);
            consider_home(mon, centre + coord_def(r, i), count, choice);
        }
        // The two columns above include the corners, so the rows leave them out; a corner offered
        // twice would be twice as likely. For r = 2 the columns give 10 cells and the rows 6, the
        // 16 cells of the ring.
        for (int i = -r + 1; i <= r - 1; ++i)
        {
            consider_home(mon, centre + coord_def(i, -r), count, choice);
            consider_home(mon, centre + coord_def(i, r), count, choice);
        }
        // The whole ring is weighed before stopping, so a nearer ring wins but no side of it is
        // favoured.
        if (count > 0)
            return true;
    }
    return false;
}

bool monster_find_home(monsters& mon, bool near_player)
{
    coord_def choice;
    bool found = near_player && home_in_rings(mon, choice);
    // Skipped when a ring already gave a cell; otherwise the first acceptable random cell ends it.
    for (int tries = 0; !found && tries < HOME_RANDOM_TRIES; ++tries)
    {
        const coord_def c = random_inner_square();
        if (home_acceptable(mon, c))
        {
            choice = c;
            found = true;
        }
    }
    if (!found)
        return false;
    // move_to_pos clears the old cell while it names this monster and enters
    // a record of menv at the new one.
    mon.move_to_pos(choice);
    return true;
}

// --- Water -----------------------------------------------------------------------

bool monster_can_drown(const monsters& mon)
{
    const int habitat = monster_habitat_kind(mon);
    if (habitat == HABITAT_WATER || habitat == HABITAT_LAVA)
        return false;
    if (!monster_res_rotting(mon))
        return true;
    // Undead and demons that still breathe.
    const int genus = mons_genus(mon.type);
    return genus == MONS_MUMMY || genus == MONS_GHOUL || genus == MONS_VAMPIRE
           || monster_holiness(mon) == HOLINESS_DEMONIC;
}

// --- Sight -----------------------------------------------------------------------

bool monster_can_see_cell(const actor& viewer, const coord_def& cell, bool solid_walls_block)
{
    // With a radius of 8, an offset of (8, 0) gives 64 and passes, while (8, 1) gives 65 and is
    // out of sight.
    if (distance_squared(viewer.pos(), cell) > LOS_RADIUS * LOS_RADIUS)
        return false;
    const int highest = solid_walls_block ? DNGN_MAXWALL : DNGN_MAXOPAQUE;
    return count_features_between(viewer.pos(), cell, 0, highest, true, true) == 0;
}

bool monster_sees_actor(const monsters& mon, const actor& target)
{
    return monster_can_see_cell(mon, target.pos(), false) && monster_perceives(mon, target);
}

bool monster_sight_reaches_player(const monsters& mon)
{
    return sees_target_index(mon, MHITYOU);
}

void view_update_monster_move(const monsters& mon, const coord_def& new_cell)
{
    const coord_def old_cell = mon.pos();
    const bool sees_old = in_bounds(old_cell) && player_sees_cell(old_cell);
    const bool sees_new = in_bounds(new_cell) && player_sees_cell(new_cell);
    if (!sees_old && !sees_new)
        return;
    // A pending full redraw already covers both cells, so nothing is left to update one by one.
    if (flush_deferred_redraw())
        return;
    if (sees_old)
        update_view_cell(old_cell);
    if (sees_new)
        update_view_cell(new_cell);
    set_need_redraw();
}

// --- Energy ----------------------------------------------------------------------

static constexpr int ACTION_ENERGY = 80;
static constexpr int PICKUP_ENERGY_FLOOR = 26;
static constexpr int ENERGY_KIND_PICKUP = 7;

bool monster_has_action_energy(const monsters& mon) { return mon.energy >= ACTION_ENERGY; }

void monster_lose_pickup_energy(monsters& mon)
{
    if (mon.energy < PICKUP_ENERGY_FLOOR)
        return;
    // Multiplying before dividing keeps the fraction until the end: 50 percent at speed 7 costs
    // 350 / 100 = 3. A cost that would use up all the energy is waived altogether, so energy never
    // reaches 0 here.
    const int cost = mons_energy_cost(mon, ENERGY_KIND_PICKUP) * mon.speed / 100;
    if (cost < mon.energy)
        mon.energy -= cost;
}

// --- Sanctuary -------------------------------------------------------------------

bool monster_respects_sanctuary(const monsters& mon)
{
    if (monster_is_peaceful(mon))
        return false;
    // Plants that stay in place do respect a sanctuary; only the moving ones ignore it.
    return monster_holiness(mon) != HOLINESS_PLANT || monster_is_stationary(mon);
}

bool monster_fleeing_sanctuary(const monsters& mon)
{
    const coord_def centre = env.sanctuary_pos;
    // A centre outside the map means that the level has no sanctuary. The flag alone is not
    // enough: a monster that has turned peaceful no longer flees, even with the flag still set.
    const bool exists = centre.x >= 1 && centre.x < GXM && centre.y >= 1 && centre.y < GYM;
    return exists && (mon.flags & MF_FLEEING_SANCTUARY) && monster_respects_sanctuary(mon);
}
