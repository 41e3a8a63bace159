/*
 * Decides where a monster may stand and draws free cells for new ones. A type is turned into a
 * primary and a secondary habitat feature, which are matched against the grid with the primary
 * tried first. Two searches build on that: a scan of a radius, and a flood that has to travel
 * through suitable terrain. Both hold one candidate at a time instead of a list, and both test
 * terrain and actors, while sanctuaries and traps are weighed in valid_monster_location. Rules on
 * submerging, divine dislike and tracking range sit beside them.
 */
#include "levelgen/mon_place.h"

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_place_flood.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/env.h"
#include "world/los.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10512 $");

void check_placement_request(const placement_request& request)
{
    const int mt = request.type;
    const int summon_type = request.summon_type;
    const int abj = request.abj;
    // A summon type of 0 passes with any duration; a nonzero one needs a duration from 1 to 6
    // unless the type is ball lightning.
    ASSERT(summon_type == 0 || (abj >= 1 && abj <= 6) || mt == MONS_BALL_LIGHTNING);
}

int habitat_feature_primary(int type)
{
    if (type == RANDOM_MONSTER)
        return DNGN_FLOOR;
    return habitat_preferred_feature(mons_type_primary_habitat(type));
}

int habitat_feature_secondary(int type)
{
    if (type == RANDOM_MONSTER)
        return DNGN_FLOOR;
    return habitat_preferred_feature(mons_type_secondary_habitat(type));
}

bool monster_can_submerge(const monsters& mon, int feature)
{
    // The spider is tested before its habitat and hides in plain floor, but not where its own
    // square holds a trap. On any other feature it falls through to the habitat rule.
    if (mon.type == MONS_TRAPDOOR_SPIDER && feature == DNGN_FLOOR)
        return !trap_on_square(mon.pos());

    switch (mons_type_primary_habitat(mon.type))
    {
    case HABITAT_WATER:
        return is_watery_feature(feature);
    case HABITAT_LAVA:
        return feature == DNGN_LAVA;
    default:
        return false;
    }
}

bool can_place_on_trap(int type, int trap)
{
    if (trap == TRAP_TELEPORT)
        return false;
    if (trap == TRAP_SHAFT)
    {
        // A random request has no species yet whose flags or size could be looked up, so it is
        // refused on a shaft. Otherwise flyers, floaters and tiny bodies pass.
        if (type == RANDOM_MONSTER)
            return false;
        const monster_species_def* row = species_row(type);
        return mons_type_flag(type, MSF_FLYING) || mons_type_flag(type, MSF_FLOATING)
               || (row && row->body_size == BODY_TINY);
    }
    return true;
}

bool draconian_colour_clash(int type, int base)
{
    return draconian_colour_incompatible(type, base);
}

// The type whose habitat decides where the request's monster may stand: a
// zombie stands where its body did.
static int request_habitat_type(const placement_request& request)
{
    return mons_class_is_zombified(request.type) ? request.base_type : request.type;
}

bool valid_monster_location(const placement_request& request, const coord_def& cell)
{
    const int htype = request_habitat_type(request);
    if (!in_bounds(cell) || actor_on_square(cell))
        return false;

    const int feat = grd(cell);
    const int primary = habitat_feature_primary(htype);
    const int secondary = habitat_feature_secondary(htype);
    // When both habitats give the same feature the second comparison is skipped, since it could
    // only fail again.
    if (!feature_compatible(primary, feat)
        && (secondary == primary || !feature_compatible(secondary, feat)))
    {
        return false;
    }

    if (!request.friendly() && cell_in_sanctuary(cell))
        return false;

    const trap_record* trap = trap_on_square(cell);
    // The trap rule uses the request's own type, unlike the terrain test above: a zombie is
    // matched to terrain by its body but to a shaft by its zombie type.
    return !trap || can_place_on_trap(request.type, trap->type);
}

bool valid_location_at_request(const placement_request& request)
{
    return valid_monster_location(request, request.pos);
}

bool monster_offends_god(const monsters& mon, bool* evil, bool* holy, bool* chaotic, bool* magical)
{
    const int g = you.religion;
    // All four reasons are worked out before anything is returned, so each non-null out is written
    // even when it is false, and several can be true at once.
    const bool is_evil = god_is_good(g) && monster_is_evil(mon);
    const bool is_holy = god_is_evil(g) && mons_is_holy(mon);
    const bool is_chaotic = g == GOD_ZIN && monster_is_chaotic(mon);
    const bool is_magical = g == GOD_VEZU && monster_is_spellcaster(mon);
    if (evil)
        *evil = is_evil;
    if (holy)
        *holy = is_holy;
    if (chaotic)
        *chaotic = is_chaotic;
    if (magical)
        *magical = is_magical;
    return is_evil || is_holy || is_chaotic || is_magical;
}

bool mons_type_offends_god(int type, bool* evil, bool* holy, bool* chaotic, bool* magical)
{
    // The god test needs a whole monster, so a temporary one is filled from the species. The type
    // must be set first, because the fill reads it.
    monsters temp;
    temp.type = type;
    fill_monster_from_species(temp);
    return monster_offends_god(temp, evil, holy, chaotic, magical);
}

int monster_tracking_range(const monsters& mon)
{
    int range = 0;
    switch (monster_intelligence(mon))
    {
    case 0:
        range = 2;
        break;
    case 1:
        range = 4;
        break;
    case 2:
        range = 5;
        break;
    case 3:
        range = 8;
        break;
    default:
        // Returning here skips the bonuses below. Adding them to 0 would turn "no limit" into a
        // short range.
        return 0;
    }
    // The bonuses exclude each other, and being native wins. Intelligence 3 in its own branch
    // gives 8 + 3 = 11; intelligence 1 with a nose for blood elsewhere gives 4 + 1 = 5.
    if (monster_is_native_to_branch(mon, you.branch))
        range += 3;
    else if (mons_type_flag(mon.type, MSF_SMELLS_BLOOD))
        range += 1;
    return range;
}

bool find_spot_near(const coord_def& centre, int wanted, int radius, bool allow_centre,
                    coord_def& out)
{
    // Judged by position alone: any search centred on the player's square is limited to cells in
    // view, whoever asked for it.
    const bool players_summoning = centre == you.pos();
    int count = 0;
    for (radius_iterator ri(centre, radius, true, false, !allow_centre); ri; ++ri)
    {
        const coord_def cell = *ri;
        if (actor_on_square(cell))
            continue;
        if (players_summoning && !player_sees_cell_no_trans(cell))
            continue;
        const int feat = grd(cell);
        if (feat == wanted || feature_compatible(wanted, feat))
        {
            // The nth suitable cell replaces the choice with chance 1/n, so the first is always
            // taken. Of three cells, the first survives with chance 1/2 * 2/3 = 1/3, the same as
            // the others. With no suitable cell, out is left untouched.
            ++count;
            if (one_chance_in(count))
                out = cell;
        }
    }
    return count > 0;
}

bool pick_free_cell_around(const coord_def& centre, int feature, int radius, bool allow_centre,
                           coord_def& out)
{
    return find_spot_near(centre, feature, radius, allow_centre, out);
}

coord_def find_spot_for_type_near(int type, const coord_def& centre)
{
    // Wandering monsters are as undecided as random ones, so they share the floor habitat instead
    // of a species lookup.
    if (type == WANDERING_MONSTER)
        type = RANDOM_MONSTER;
    coord_def result(-1, -1);
    coord_def found;
    const int primary = habitat_feature_primary(type);
    const int secondary = habitat_feature_secondary(type);
    if (find_spot_near(centre, primary, 2, true, found))
        result = found;
    // The out-of-bounds start value of result doubles as the sign that the primary search failed;
    // the secondary habitat is tried only then.
    if (secondary != primary && !in_bounds(result)
        && find_spot_near(centre, secondary, 2, true, found))
    {
        result = found;
    }
    return result;
}

newmons_square_find::newmons_square_find(int wanted_feature, const coord_def& start, int max_dist)
    : feat_wanted(wanted_feature), start_pos(start), max_distance(max_dist)
{
}

newmons_square_find::~newmons_square_find() = default;

coord_def newmons_square_find::find()
{
    set_flood_origin(start_pos, false);
    pathfind(-2);
    return item_square;
}

bool newmons_square_find::path_step(const coord_def&, const coord_def& next)
{
    // A best distance of 0 means nothing has been found yet. If the first free cell lies at
    // distance 3, others at 3 still compete, and the first call at distance 4 returns true to end
    // the search.
    if (best_distance && best_distance < flood_distance)
        return true;
    // The flood offers every neighbour; the start and squares already
    // reached are not candidates.
    if (!in_bounds(next) || next == start || distances(next) != 0)
        return false;
    // A maximum of 0 or less sets no limit.
    if (max_distance > 0 && flood_distance > max_distance)
        return false;
    if (!feature_compatible(feat_wanted, grd(next)))
        return false;
    // Each free cell met takes over the choice with chance 1 in nfound, so the first is always
    // accepted.
    if (!actor_on_square(next) && one_chance_in(++nfound))
    {
        item_square = next;
        item_dist = flood_distance;
        best_distance = flood_distance;
        return false;
    }
    // Occupied cells of the right terrain are added too, so the flood passes through monsters to
    // reach free cells behind them.
    add_to_frontier(next);
    return false;
}

coord_def find_contiguous_spot(int type, const coord_def& start, int max_distance)
{
    const int primary = habitat_feature_primary(type);
    const int secondary = habitat_feature_secondary(type);
    coord_def cell = newmons_square_find(primary, start, max_distance).find();
    // The second flood is a new object because the best distance and the count belong to one
    // search and must start from zero.
    if (secondary != primary && !in_bounds(cell))
        cell = newmons_square_find(secondary, start, max_distance).find();
    // A failed flood reports (0, 0), which is out of bounds; callers get (-1, -1) instead.
    return in_bounds(cell) ? cell : coord_def(-1, -1);
}
