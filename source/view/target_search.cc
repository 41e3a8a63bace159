/*
 * Finds the next cell the targeting keys stop at. find_target_in_view() converts between map cells
 * and screen positions around spiral_search(), which walks a square spiral about the player and
 * hands the cells that pass the sight filter to a test such as is_monster_target(). A pass that
 * finds nothing calls the search again with the filter from next_cycle_filter(), until that is
 * CYCLE_STOP. Follow-up passes are made without wrap, which bounds their number.
 */
#include "view/target_search.h"

#include <algorithm>
#include <cstdlib>

#include "actions/safety.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player_rules/player_move.h"
#include "travel/stash_update.h"
#include "travel/travel.h"
#include "view/feature_display.h"
#include "view/map_colour.h"
#include "view/targeting.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/rays.h"
#include "world/terrain.h"

REVISION("$Rev: 10484 $");

// --- The spiral ---------------------------------------------------------------

coord_def spiral_step_forward(const coord_def& s, const coord_def& c, int r)
{
    // Rings of growing size are walked up, right, down and left. Around (0, 0) the steps are (-1,
    // 0), (-1, -1), (0, -1), (1, -1), (1, 0), (1, 1), (0, 1), (-1, 1), then (-2, 1) in the next
    // ring.
    const int rx = s.x - c.x;
    const int ry = s.y - c.y;
    // The column just left of the square is walked upwards and out of the search area, not round a
    // further ring.
    if (s.x == c.x - r - 1)
        return s + coord_def(0, -1);
    if (s == c)
        return s + coord_def(-1, 0);
    // The second test handles the top right corner: at (2, -2), |ry + 1| = 1 is below 2, so the
    // walk turns down there.
    if (std::abs(ry) < std::abs(rx) || (rx >= 0 && ry <= 0 && std::abs(ry + 1) < std::abs(rx)))
        return s + coord_def(0, rx > 0 ? 1 : -1);
    return s + coord_def(ry < 0 ? 1 : -1, 0);
}

coord_def spiral_step_back(const coord_def& s, const coord_def& c, int r)
{
    // Trying the neighbours against the forward rule keeps the two directions in step when that
    // rule changes.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def n = s + coord_def(dx, dy);
            if (n != s && spiral_step_forward(n, c, r) == s)
                return n;
        }
    // Nothing leads here (the centre): a step out of the square ends the
    // walk.
    return coord_def(c.x + r + 1, s.y);
}

static bool has_marker(int filter) { return filter & (CYCLE_FLIP_FORWARD | CYCLE_FLIP_BACK); }

int next_cycle_filter(int direction, int filter, bool wrap)
{
    // CYCLE_STOP has the bits of the other filters set, so it must be compared whole before they
    // are looked at.
    if (filter == CYCLE_STOP)
        return CYCLE_STOP;
    if (filter == CYCLE_ANY)
        return wrap ? CYCLE_ANY : CYCLE_STOP;

    const bool in = (filter & CYCLE_IN_SIGHT) || !(filter & (CYCLE_IN_SIGHT | CYCLE_OUT_OF_SIGHT));
    const int flipped = in ? CYCLE_OUT_OF_SIGHT : CYCLE_IN_SIGHT;
    const int markers = filter & (CYCLE_FLIP_FORWARD | CYCLE_FLIP_BACK);
    const bool forward = direction == 1;

    if (!has_marker(filter))
        return wrap ? filter : CYCLE_STOP;
    if (filter & CYCLE_FLIP_FORWARD)
    {
        // A wrapping pass began in mid-spiral, so its half must come round again at the end, which
        // swapping the marker arranges. Going forward, 32 + 1 leads to 64 + 2, then without wrap
        // to 64 + 1, then to CYCLE_STOP.
        if (wrap)
            return CYCLE_FLIP_BACK + flipped;
        // Without wrap, a forward search goes from 32 + 1 to 32 + 2 and then stops; a backward one
        // takes the two halves in the opposite order.
        return forward != in ? CYCLE_STOP : markers + flipped;
    }
    if (wrap)
        return CYCLE_FLIP_FORWARD + flipped;
    return forward == in ? CYCLE_STOP : markers + flipped;
}

bool spiral_search(const coord_def& start, coord_def& out, int direction, target_cell_test test,
                   bool needs_path, int mode, int range, bool wrap, int filter)
{
    if (filter == CYCLE_STOP)
        return false;

    // A bare marker means the first pass, as later ones carry a sight bit too. The half that holds
    // the start is searched first.
    if (filter == CYCLE_FLIP_FORWARD || filter == CYCLE_FLIP_BACK)
    {
        if (view_in_los_window(start))
        {
            const bool vis = view_cell_in_sight(start);
            // The marker must suit direction and sight, or a half is cut short. Forward from a
            // cell out of sight it becomes 64 + 2, followed by 32 + 1 and 32 + 2; an unchanged 32
            // + 2 would be followed by 64 + 1 and end there.
            if (wrap && ((filter == CYCLE_FLIP_FORWARD) == vis) != (direction == 1))
                filter = filter == CYCLE_FLIP_FORWARD ? CYCLE_FLIP_BACK : CYCLE_FLIP_FORWARD;
            filter += vis ? CYCLE_IN_SIGHT : CYCLE_OUT_OF_SIGHT;
        }
        else if (wrap)
            filter = direction == 1 ? CYCLE_FLIP_BACK + CYCLE_OUT_OF_SIGHT
                                    : CYCLE_FLIP_FORWARD + CYCLE_OUT_OF_SIGHT;
        else
            filter += CYCLE_OUT_OF_SIGHT;
    }

    const coord_def c = map_to_view(you.pos());
    const int r = std::max(yorel_view.view_size.x, yorel_view.view_size.y) - 9;
    // The lower left corner is the last position of the outermost ring: forward passes end there
    // and backward follow-up passes begin there.
    const coord_def corner(c.x - r, c.y + r);
    const int next = next_cycle_filter(direction, filter, wrap);

    coord_def s = start;
    while (s.x >= c.x - r - 1 && s.x <= c.x + r && s.y >= c.y - r - 1 && s.y <= c.y + r)
    {
        if (direction == 1 && s == corner)
        {
            // The player's cell ends every forward pass, whatever the filter.
            if (test(you.pos(), mode, needs_path, range))
            {
                out = c;
                return true;
            }
            return spiral_search(c, out, direction, test, needs_path, mode, range, false, next);
        }
        if (direction == -1 && s == c)
            return spiral_search(corner, out, direction, test, needs_path, mode, range, false,
                                 next);

        // Stepping before testing keeps the search from stopping at once on the cell it starts
        // from.
        s = direction == 1 ? spiral_step_forward(s, c, r) : spiral_step_back(s, c, r);

        const coord_def g = you.pos() + (s - c);
        // The square can reach past the view or the map; such positions are skipped without ending
        // the walk, which may come back inside.
        if (!view_in_map_view(s.x, s.y) || !in_bounds(g))
            continue;
        if (filter & CYCLE_IN_SIGHT)
        {
            if (!map_cell_in_sight(g))
                continue;
        }
        else if ((filter & CYCLE_OUT_OF_SIGHT) && map_cell_in_sight(g))
            continue;

        if (test(g, mode, needs_path, range))
        {
            out = s;
            return true;
        }
    }

    // The start lay outside the square or the walk left it, so the next pass takes over from the
    // spiral's own end.
    return spiral_search(direction == 1 ? c : corner, out, direction, test, needs_path, mode, range,
                         false, next);
}

bool find_target_in_view(const coord_def& from, coord_def& out, int direction,
                         target_cell_test test, bool needs_path, int mode, int range, bool wrap,
                         int filter)
{
    coord_def screen;
    const bool found = spiral_search(map_to_view(from), screen, direction, test, needs_path, mode,
                                     range, wrap, filter);
    // When nothing is found the search has not set screen, so callers must go by the return value.
    out = view_to_map(screen);
    return found;
}

// --- Cell tests -----------------------------------------------------------------

bool monster_disturbs_water(const monsters* mon)
{
    if (!mon)
        return false;
    const coord_def pos = mon->pos();
    return grd(pos) == DNGN_SHALLOW_WATER && player_sees_cell(pos)
           && !player_can_perceive_monster(*mon) && monster_flight_kind(*mon, true) == 0;
}

bool line_of_fire_blocked(const coord_def& cell, int* feature)
{
    los_ray ray;
    ray.ray_index = -1;
    find_ray(you.pos(), cell, true, ray, 0, true, false);
    // The line always reaches the cell within a few steps of the distance;
    // the bound only guards against a line that misses it.
    for (int steps = 0; steps < 4 * (LOS_RADIUS + 1) * 2; ++steps)
    {
        ray_advance_with_target(ray, cell);
        const coord_def here = ray_cell(ray);
        // The target is checked before its feature, so a wall in the target cell itself does not
        // block the line.
        if (here == cell)
            return false;
        // This comes before the grid is read; a line that leaves the map counts as unblocked.
        if (!map_bounds(here))
            return false;
        const int feat = grd(here);
        if (feat <= 31)
        {
            if (feature)
                *feature = feat;
            return true;
        }
    }
    return false;
}

// A mimic still passing for an item or feature.
static bool hidden_mimic(const monsters& mon)
{
    return mons_is_mimic(mon.type) && !(mon.flags & MF_MIMIC_REVEALED);
}

bool is_monster_target(const coord_def& cell, int mode, bool needs_path, int range)
{
    // The player's own cell holds no monster to test, so it is accepted ahead of the range and
    // monster checks.
    if ((mode == TARG_ANY || mode == TARG_FRIEND) && cell == you.pos())
        return true;
    if (!in_target_range(cell, range))
        return false;

    const monsters* mon = monster_at(cell);
    if (!mon || !map_cell_in_sight(cell) || (needs_path && !player_sees_cell_no_trans(cell)))
        return false;

    // Scenery that gives no experience is passed over, as in the monster
    // list, unless the player asks for it.
    if (mons_type_flag(mon->type, MSF_INERT) && !options.target_zero_exp)
        return false;
    if (hidden_mimic(*mon))
        return false;
    // An unperceived monster can still count through the water it disturbs, but not when looking
    // for friends.
    const bool counts = player_can_perceive_monster(*mon)
                        || (mode != TARG_FRIEND && monster_disturbs_water(mon)
                            && check_player_safety(false, false, true, range));
    if (!counts)
        return false;

    if (needs_path && line_of_fire_blocked(mon->pos(), nullptr))
        return false;

    switch (mode)
    {
    case TARG_ANY:
        return true;
    case TARG_HOSTILE:
        // TARG_HOSTILE wants attitude level 0 exactly, while TARG_ENEMY takes whatever is not
        // friendly.
        return monster_attitude_level(*mon) == 0;
    case TARG_FRIEND:
        return monster_is_friendly(*mon);
    default:
        ASSERT(mode == TARG_ENEMY);
        return !monster_is_friendly(*mon);
    }
}

bool is_object_target(const coord_def& cell, int, bool, int)
{
    // A disguised mimic the player perceives counts as an object here, just as is_monster_target()
    // passes it over.
    const monsters* mon = monster_at(cell);
    const bool mimic = mon && player_can_perceive_monster(*mon) && hidden_mimic(*mon);
    if (igrd(cell) == NON_ITEM && !mimic)
        return false;
    if (map_cell_in_sight(cell))
        return true;
    // igrd() tells what really lies there, so out of sight the stash record is needed as well, or
    // cycling would give away items the player does not know of.
    return options.target_oos && cell_seen(cell) && (stash_known_at(cell.x, cell.y) || mimic);
}

bool is_feature_target(const coord_def& cell, int mode, bool, int)
{
    // Out of sight, a cell must have been seen before, so that the search does not reveal
    // unexplored features.
    if (!map_cell_in_sight(cell) && !(options.target_oos && cell_seen(cell)))
        return false;
    return cell_matches_map_key(mode, cell);
}
