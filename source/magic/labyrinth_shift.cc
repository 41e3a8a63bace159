/*
 * Rearranges an unseen part of a labyrinth by opening some walls and closing as many corridor
 * cells elsewhere, without cutting any passage off. A random square region yields a list of walls
 * that may be opened. For each one tried, the existing way round it is traced, the wall is opened
 * and one cell on that way is walled up. Items caught in walls are moved out only after all swaps,
 * then item coordinates are repaired and the player gets a message. Seen cells are neither opened
 * nor closed.
 */
#include "magic/labyrinth_shift.h"

#include <string>
#include <vector>

#include "foundation/coord.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/items.h"
#include "levelgen/mon_pathfind.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/terrain.h"

REVISION("$Rev: 10535 $");

// Deep liquid is not solid but still counts as closed, so such a cell is neither wall nor passage
// in the tests below.
bool labyrinth_passable(int feature)
{
    return !grid_is_solid(feature) && !is_deep_liquid_feature(feature);
}

static bool wall_at(int x, int y) { return is_wall_feature(grd[x][y]); }
static bool passable_at(int x, int y) { return labyrinth_passable(grd[x][y]); }

// Looks only at the four direct neighbours, not at the cell itself. That lets swap_wall use it
// both for a wall to open and for a floor cell to close. Corners and junctions fail, as they lack
// two facing walls with two facing openings.
bool wall_between_passages(const coord_def& c)
{
    // The helpers below read the grid without a bounds check, so all four neighbours must be
    // tested first.
    if (!in_bounds(c.x - 1, c.y) || !in_bounds(c.x + 1, c.y) || !in_bounds(c.x, c.y - 1)
        || !in_bounds(c.x, c.y + 1))
    {
        return false;
    }
    const bool walls_we = wall_at(c.x - 1, c.y) && wall_at(c.x + 1, c.y);
    const bool walls_ns = wall_at(c.x, c.y - 1) && wall_at(c.x, c.y + 1);
    const bool open_we = passable_at(c.x - 1, c.y) && passable_at(c.x + 1, c.y);
    const bool open_ns = passable_at(c.x, c.y - 1) && passable_at(c.x, c.y + 1);
    return (walls_we && open_ns) || (open_we && walls_ns);
}

static bool wall_in_bounds(int x, int y) { return in_bounds(x, y) && wall_at(x, y); }

// Meant for cells that already passed wall_between_passages, where a wall on the west implies one
// on the east. For cell (10, 10) in a north-south corridor, walls at (9, 9) and (11, 9) require
// walls at (9, 8) and (11, 8) too. A side without both flanking walls passes.
bool wall_closes_cleanly(const coord_def& c)
{
    const bool vertical = in_bounds(c.x - 1, c.y) && wall_at(c.x - 1, c.y);
    for (int side = -1; side <= 1; side += 2)
    {
        // Walls flanking the cell on one side must go on one step further,
        // or the new wall would leave a two-wide gap.
        if (vertical)
        {
            if (wall_in_bounds(c.x - 1, c.y + side) && wall_in_bounds(c.x + 1, c.y + side)
                && !(wall_in_bounds(c.x - 1, c.y + 2 * side)
                     && wall_in_bounds(c.x + 1, c.y + 2 * side)))
            {
                return false;
            }
        }
        else if (wall_in_bounds(c.x + side, c.y - 1) && wall_in_bounds(c.x + side, c.y + 1)
                 && !(wall_in_bounds(c.x + 2 * side, c.y - 1)
                      && wall_in_bounds(c.x + 2 * side, c.y + 1)))
        {
            return false;
        }
    }
    return true;
}

// Returns a reference, so callers set and clear flags in place.
static uint32_t& cell_flags(const coord_def& c) { return env.remembered_map(c).flags; }

// The neighbour check of a target wall: opening it must not make a dead
// stub of the corridor that runs beside it.
static bool target_neighbours_fit(int x, int y)
{
    const bool west_east = in_bounds(x - 1, y) && wall_at(x - 1, y);
    for (int j = -1; j <= 1; j += 2)
    {
        if (west_east)
        {
            // If the passage runs straight on for a second cell, this side is fine whatever lies
            // beside it.
            if (!in_bounds(x, y + 2 * j) || passable_at(x, y + 2 * j))
                continue;
            // Otherwise a side arm must be at least two cells long. With the wall at (10, 10),
            // (10, 8) blocked, (11, 9) open and (12, 9) blocked, the wall is refused.
            for (int k = -1; k <= 1; k += 2)
                if (in_bounds(x + 2 * k, y + j) && passable_at(x + k, y + j)
                    && !passable_at(x + 2 * k, y + j))
                {
                    return false;
                }
        }
        else
        {
            if (!in_bounds(x + 2 * j, y) || passable_at(x + 2 * j, y))
                continue;
            for (int k = -1; k <= 1; k += 2)
                if (in_bounds(x + j, y + 2 * k) && passable_at(x + j, y + k)
                    && !passable_at(x + j, y + 2 * k))
                {
                    return false;
                }
        }
    }
    return true;
}

namespace
{
// Both corners are included, so a region of size 12 spans 13 cells each way.
struct shift_region
{
    coord_def low, high;
    bool contains(const coord_def& c) const
    {
        return c.x >= low.x && c.x <= high.x && c.y >= low.y && c.y <= high.y;
    }
};
} // namespace

// The region is filled in along with the returned list and always matches it, because both are
// renewed on every try.
static std::vector<coord_def> choose_targets(shift_region& region)
{
    // Rolled once and kept for all ten tries; only the position changes.
    const int size = random_range(12, 24);
    std::vector<coord_def> targets;
    for (int tries = 10; tries > 0; --tries)
    {
        targets.clear();
        const int x1 = random_range(4, 76 - size);
        const int y1 = random_range(4, 66 - size);
        region.low = coord_def(x1, y1);
        region.high = coord_def(x1 + size, y1 + size);

        int seen = 0;
        for (int y = y1; y <= y1 + size; ++y)
            for (int x = x1; x <= x1 + size; ++x)
                seen += cell_seen(coord_def(x, y));
        // For size 12 the limit is 144 / 6 = 24 seen cells. The last try, with tries at 1, skips
        // this test, so there is always one region that gets scanned.
        if (tries >= 2 && seen > size * size / 6)
            continue;

        for (int y = y1; y <= y1 + size; ++y)
            for (int x = x1; x <= x1 + size; ++x)
            {
                const coord_def c(x, y);
                if (!cell_seen(c) && is_wall_feature(grd(c)) && !(cell_flags(c) & MAP_VAULT_FLAG)
                    && wall_between_passages(c) && target_neighbours_fit(x, y))
                {
                    targets.push_back(c);
                }
            }
        // Fewer than eight targets cause another draw, but the last try's list is returned however
        // short, even empty.
        if (targets.size() >= 8)
            break;
    }
    return targets;
}

// The k-th fitting neighbour replaces the choice with one chance in k.
template <typename Fits> static coord_def pick_neighbour(const coord_def& c, Fits fits)
{
    // The value (0, 0) means that no neighbour fitted, and move_blood relies on it. The first fit
    // is taken for certain and later ones replace it with falling odds, so of three each ends up
    // chosen with chance 1/3. Neighbours are not bounds-checked here, so the centre must lie away
    // from the map's edge.
    coord_def chosen(0, 0);
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const coord_def n = c + coord_def(dx, dy);
            if ((dx || dy) && fits(n) && one_chance_in(++count))
                chosen = n;
        }
    return chosen;
}

static void move_blood(const coord_def& from, const coord_def& to)
{
    // The source keeps its blood when there is nowhere to put it or the destination is bloody
    // already.
    if (to == coord_def(0, 0) || cell_is_bloody(to))
        return;
    cell_flags(to) |= MAP_BLOODY_FLAG;
    cell_flags(from) &= ~MAP_BLOODY_FLAG;
}

static bool plain_wall_kind(int feat)
{
    return feat == DNGN_ROCK_WALL || feat == DNGN_STONE_WALL || feat == DNGN_METAL_WALL;
}

// A closed cell takes the wall of a neighbour: rock, stone and metal on the
// west (or north) are always copied, other kinds only one time in three.
static dungeon_feature_type new_wall_for(const coord_def& p, bool verbose)
{
    const int west = grd[p.x - 1][p.y];
    // When the copy is refused, the opposite neighbour's wall is used. It is known to be a wall
    // because the cell passed wall_between_passages before being chosen.
    if (is_wall_feature(west))
        return static_cast<dungeon_feature_type>(
            plain_wall_kind(west) || one_chance_in(3) ? west : grd[p.x + 1][p.y]);
    const int north = grd[p.x][p.y - 1];
    if (is_wall_feature(north))
        return static_cast<dungeon_feature_type>(
            plain_wall_kind(north) || one_chance_in(3) ? north : grd[p.x][p.y + 1]);
    if (verbose)
        mprf_channel(MSGCH_DIAGNOSTICS, "No adjacent walls at pos (%d, %d)?", p.x, p.y);
    return DNGN_STONE_WALL;
}

template <typename T> static void shuffle_with_rng(std::vector<T>& list)
{
    // Swaps element i with a random one from 0 to i, which makes every order equally likely; lists
    // of fewer than two draw no random number.
    for (size_t i = 1; i < list.size(); ++i)
        std::swap(list[i], list[random2(static_cast<int>(i) + 1)]);
}

static void swap_wall(const coord_def& c, const shift_region& region, bool verbose)
{
    // Tested again because earlier swaps in the same shift may have changed this wall's
    // surroundings.
    if (!is_wall_feature(grd(c)) || !wall_between_passages(c))
        return;
    const bool west_east =
        labyrinth_passable(grd[c.x - 1][c.y]) && labyrinth_passable(grd[c.x + 1][c.y]);
    const coord_def a = west_east ? coord_def(c.x - 1, c.y) : coord_def(c.x, c.y - 1);
    const coord_def b = west_east ? coord_def(c.x + 1, c.y) : coord_def(c.x, c.y + 1);

    // The search must run while c is still a wall, so that the path found is a way round it.
    // Opening c then closes a loop, and walling up one cell of that path breaks the loop again
    // without separating anything.
    monster_pathfind mp;
    if (!mp.search_between(a, b, false, verbose))
    {
        if (verbose)
            mpr("Something went badly wrong - no path found!", MSGCH_DIAGNOSTICS);
        return;
    }
    const std::vector<coord_def> path = mp.trace_path();
    const dungeon_feature_type old_feat = grd(c);
    // Opened before candidates are judged, so that their neighbour tests see the new layout; it is
    // put back when none qualifies.
    grd(c) = DNGN_FLOOR;

    std::vector<coord_def> candidates;
    // The distance test excludes cells directly beside c, since closing one would block the new
    // opening: for c at (20, 20), (19, 20) is out but (19, 21) is allowed. Items do not rule a
    // cell out, as they are moved afterwards.
    for (const coord_def& q : path)
        if (region.contains(q) && grd(q) == DNGN_FLOOR && !cell_seen(q) && mgrd(q) == NON_MONSTER
            && std::abs(q.x - c.x) + std::abs(q.y - c.y) > 1 && wall_between_passages(q)
            && wall_closes_cleanly(q))
        {
            candidates.push_back(q);
        }
    if (candidates.empty())
    {
        grd(c) = old_feat;
        return;
    }

    const coord_def p = candidates[random_range(0, static_cast<int>(candidates.size()) - 1)];
    if (verbose)
        mprf_channel(MSGCH_DIAGNOSTICS, "Switch %d (%d, %d) with %d (%d, %d).", old_feat, c.x, c.y,
                     grd(p), p.x, p.y);
    // Marks both ends of the swap; shift_labyrinth clears the old marks first, so they show the
    // latest shift only.
    cell_flags(c) |= MAP_WIZARD_MARK;
    cell_flags(p) |= MAP_WIZARD_MARK;

    // Blood on the former wall stays on the new floor three times in four, else it passes to a
    // neighbouring wall. The closed cell below does the reverse, passing its blood to a passable
    // neighbour.
    if (cell_is_bloody(c))
    {
        if (one_chance_in(4))
            move_blood(
                c, pick_neighbour(c, [](const coord_def& n) { return is_wall_feature(grd(n)); }));
    }
    else if (one_chance_in(500))
        cell_flags(c) |= MAP_BLOODY_FLAG;

    grd(p) = new_wall_for(p, verbose);

    if (cell_is_bloody(p))
    {
        if (one_chance_in(4))
            move_blood(p, pick_neighbour(p, [](const coord_def& n)
                                         { return labyrinth_passable(grd(n)); }));
    }
    else if (one_chance_in(100))
        cell_flags(p) |= MAP_BLOODY_FLAG;
}

// Items left inside a new wall move, as one stack, to a random passable
// neighbour, ahead of whatever lies there already.
static void move_buried_items(const shift_region& region, bool verbose)
{
    for (int y = region.low.y; y <= region.high.y; ++y)
        for (int x = region.low.x; x <= region.high.x; ++x)
        {
            const coord_def c(x, y);
            if (!is_wall_feature(grd(c)) || igrd(c) == NON_ITEM)
                continue;
            if (verbose)
                mprf_channel(MSGCH_DIAGNOSTICS, "Need to move around some items at pos (%d, %d)...",
                             x, y);
            // Taking the first fitting offset of a shuffled list gives each fitting neighbour the
            // same chance. If none fits, the stack stays where it is.
            std::vector<coord_def> offsets = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                              {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
            shuffle_with_rng(offsets);
            for (const coord_def& off : offsets)
            {
                const coord_def dest = c + off;
                if (!in_bounds(dest) || !labyrinth_passable(grd(dest)))
                    continue;
                int last = NON_ITEM;
                // Walks to the end of the stack, updating positions on the way. The stack is known
                // not to be empty, so last ends as a valid index.
                for (int i = igrd(c); i != NON_ITEM; i = mitm[i].link)
                {
                    mitm[i].pos = dest;
                    last = i;
                }
                // The tail must be linked before the destination's head is overwritten, or the
                // items there would be lost. A stack 5, 7 moved onto 3 becomes 5, 7, 3.
                mitm[last].link = igrd(dest);
                igrd(dest) = igrd(c);
                igrd(c) = NON_ITEM;
                if (verbose)
                    mprf_channel(MSGCH_DIAGNOSTICS, "Moved items over to (%d, %d)", dest.x, dest.y);
                break;
            }
        }
}

void shift_labyrinth(bool verbose)
{
    shift_region region;
    std::vector<coord_def> targets = choose_targets(region);
    // Without targets nothing changes and no sound is given.
    if (targets.empty())
    {
        if (verbose)
            mpr("No unexplored wall grids found!");
        return;
    }
    if (verbose)
    {
        mprf_channel(MSGCH_DIAGNOSTICS, "Changing labyrinth from (%d, %d) to (%d, %d)",
                     region.low.x, region.low.y, region.high.x, region.high.y);
        mpr("Here's the list of targets: ", MSGCH_DIAGNOSTICS);
        std::string line;
        for (const coord_def& t : targets)
        {
            char cell[32];
            snprintf(cell, sizeof cell, "(%d, %d)  ", t.x, t.y);
            line += cell;
        }
        mpr(line, MSGCH_DIAGNOSTICS);
        mprf_channel(MSGCH_DIAGNOSTICS, "-> #targets = %d", static_cast<int>(targets.size()));
    }

    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            env.remembered_map[x][y].flags &= ~MAP_WIZARD_MARK;

    const int n = static_cast<int>(targets.size());
    // An upper limit, since a swap may give up. With 8 targets it is 8, with 20 it is 12 to 20,
    // with 60 it is 12 to 45. The shuffle below makes the ones used a random selection.
    const int swaps = random_range(std::min(n, 12), std::min(n, 45));
    shuffle_with_rng(targets);
    for (int i = 0; i < swaps; ++i)
        swap_wall(targets[i], region, verbose);

    // Done after the last swap, because a later swap could otherwise wall up a cell that items had
    // just been moved to.
    move_buried_items(region, verbose);
    fix_item_coordinates();

    static const char* const sounds[] = {
        "You hear an odd grinding sound!", "You hear the creaking of ancient gears!",
        "The floor suddenly vibrates beneath you!", "You feel a sudden draft!"};
    // In silence only the last two lines can be drawn, the vibration and the draft, which need no
    // hearing.
    const int which = square_silenced(you.pos()) ? random2(2) + 2 : random2(4);
    mpr(sounds[which]);
}
