/*
 * Reads and edits the level under construction directly in grd, with map_mask telling which cells
 * belong to placed maps. The counts, searches and overlap tests change nothing, so a caller can
 * try a spot with them before it draws there. Drawing takes effect at once; only make_box, which
 * tests before it writes, and smear_feature, which undoes its work, leave the grid as it was when
 * they fail. Colours go both to the level and to map_colour_grid, which also remembers the feature
 * under each one.
 */
#include "levelgen/dgn_grid.h"

#include <algorithm>
#include <utility>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_support.h"
#include "levelgen/mapdef.h"
#include "travel/travel_terrain.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/terrain.h"

REVISION("$Rev: 10428 $");

// Null until set_cell_colour first stores a colour, so code that reads it must test it first.
std::unique_ptr<map_colour_cells> map_colour_grid;

bool masked_cell_within(const coord_def& c, int radius, unsigned mask_bits)
{
    // The square reaches radius cells each way, so radius 6 looks at 13 x 13 cells. Cells outside
    // the playable area are skipped, not counted as masked.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
        {
            const coord_def p = c + coord_def(dx, dy);
            if (in_bounds(p) && !map_mask_allows(p, mask_bits))
                return true;
        }
    return false;
}

// Bits are added to those already set, so earlier marks survive. Cells of the rectangle that
// in_map rejects stay unmarked and open to later building.
void mask_placed_map(const vault_placement& place, unsigned mask_bits)
{
    for (int y = place.pos.y + place.size.y - 1; y >= place.pos.y; --y)
        for (int x = place.pos.x + place.size.x - 1; x >= place.pos.x; --x)
            if (place.map.in_map(coord_def(x, y) - place.pos))
                map_mask[x][y] |= mask_bits;
}

int count_feature_in_box(int x1, int y1, int x2, int y2, int feat)
{
    int count = 0;
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y)
            if (grd[x][y] == feat)
                ++count;
    return count;
}

int count_antifeature_in_box(int x1, int y1, int x2, int y2, int feat)
{
    // Whatever does not match is counted by subtraction: a 3 x 3 box with 2 matching cells gives 9
    // - 2 = 7.
    return (x2 - x1) * (y2 - y1) - count_feature_in_box(x1, y1, x2, y2, feat);
}

int count_neighbours(int x, int y, int feat)
{
    // The upper bounds are exclusive, hence + 2 to take in column x + 1 and row y + 1.
    return count_feature_in_box(x - 1, y - 1, x + 2, y + 2, feat);
}

bool feature_in_box(int x1, int y1, int x2, int y2, int feat)
{
    // This makes DNGN_UNSEEN, the default avoid of make_box, mean that nothing is avoided.
    if (feat == DNGN_UNSEEN)
        return false;
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (grd[x][y] == feat)
                return true;
    return false;
}

bool make_box(int x1, int y1, int x2, int y2, int floor, int wall, int avoid)
{
    // Tested before the first write, so a refused box leaves the grid untouched.
    if (feature_in_box(x1, y1, x2, y2, avoid))
        return false;

    if (wall != DNGN_UNSEEN)
    {
        const dungeon_feature_type w = static_cast<dungeon_feature_type>(wall);
        for (int x = x1; x <= x2; ++x)
        {
            grd[x][y1] = w;
            grd[x][y2] = w;
        }
        // The corners were set with the rows above, so the sides run between them.
        for (int y = y1 + 1; y < y2; ++y)
        {
            grd[x1][y] = w;
            grd[x2][y] = w;
        }
    }
    // Only the inside is filled, whether or not walls were drawn: a box from (10, 10) to (14, 13)
    // gets 3 x 2 floor cells.
    if (floor != DNGN_UNSEEN)
    {
        const dungeon_feature_type f = static_cast<dungeon_feature_type>(floor);
        for (int x = x1 + 1; x < x2; ++x)
            for (int y = y1 + 1; y < y2; ++y)
                grd[x][y] = f;
    }
    return true;
}

// Column x2 and row y2 are left alone, unlike in replace_area, and the map mask is not consulted.
void replace_in_box(int x1, int y1, int x2, int y2, int old_feat, int new_feat)
{
    for (int x = x1; x < x2; ++x)
        for (int y = y1; y < y2; ++y)
            if (grd[x][y] == old_feat)
                grd[x][y] = static_cast<dungeon_feature_type>(new_feat);
}

void replace_area(const coord_def& p1, const coord_def& p2, int old_feat, int new_feat,
                  unsigned mask_bits, bool update)
{
    // Every corner must lie in the grid: the iterator itself does not check.
    ASSERT(map_bounds(p1) && map_bounds(p2));
    const dungeon_feature_type nf = static_cast<dungeon_feature_type>(new_feat);
    // Plain loops over the box (corners in either order): several passes
    // over the whole grid run on every build attempt.
    const int x1 = std::min(p1.x, p2.x), x2 = std::max(p1.x, p2.x);
    const int y1 = std::min(p1.y, p2.y), y2 = std::max(p1.y, p2.y);
    for (int x = x1; x <= x2; ++x)
    {
        auto& column = grd[x];
        const auto& mask_column = map_mask[x];
        for (int y = y1; y <= y2; ++y)
        {
            // With mask_bits 0 the mask is ignored and cells of placed maps are replaced too.
            if (column[y] != old_feat || (mask_bits && (mask_column[y] & mask_bits)))
                continue;
            column[y] = nf;
            const coord_def c(x, y);
            // Cells the player has seen get the new feature in the remembered map and tile as
            // well, which would otherwise still show the old one.
            if (update && cell_seen(c))
            {
                set_map_cell_object(c, new_feat);
                env.tile_bg_memory(c) = new_feat;
            }
        }
    }
}

void replace_area(int x1, int y1, int x2, int y2, int old_feat, int new_feat, unsigned mask_bits,
                  bool update)
{
    replace_area(coord_def(x1, y1), coord_def(x2, y2), old_feat, new_feat, mask_bits, update);
}

// Placed maps are included, as no mask is given, and the player's remembered map is not updated.
void replace_feature_everywhere(int old_feat, int new_feat)
{
    ASSERT(old_feat != new_feat);
    replace_area(0, 0, GXM - 1, GYM - 1, old_feat, new_feat, 0, false);
}

void set_cell_colour(const coord_def& c, int colour)
{
    if (!colour)
        return;
    env.grid_colours(c) = static_cast<uint16_t>(colour);
    if (!map_colour_grid)
        map_colour_grid.reset(new map_colour_cells());
    map_colour_cell& cell = (*map_colour_grid)(c);
    // The feature is taken as it is now, so a map must put down its feature before it colours the
    // cell; otherwise the cell would later look changed.
    cell.feat = grd(c);
    cell.colour = colour;
}

bool join_the_dots(const coord_def& from, const coord_def& to, unsigned mask_bits, bool early_exit)
{
    // A start or goal off the grid has no cell to carve from or to.
    if (!map_bounds(from) || !map_bounds(to))
        return false;
    if (from == to)
        return true;

    coord_def at = from;
    int steps = 0;
    while (true)
    {
        ++steps;
        const int feat = grd(at);
        // The start is exempt, or a corridor that begins on open floor would end at once.
        if (early_exit && at != from && is_traversable(feat))
            return true;

        // Placed maps are never carved, whatever bits the call gives.
        if (map_mask_allows(at, MMT_VAULT) && !is_traversable(feat))
            grd(at) = DNGN_FLOOR;

        // Each step brings the walk one cell closer, so in an 80 x 70 grid it needs at most 79 +
        // 69 = 148 steps and stays far below this cap.
        if (steps > 10000)
            return false;

        // x is closed first, and y moves once x matches or the mask blocks the sideways step: (10,
        // 10) to (13, 12) turns at (13, 10). No step leads away from the goal, so a blocked walk
        // ends instead of going round.
        if (at.x < to.x && map_mask_allows(coord_def(at.x + 1, at.y), mask_bits))
            ++at.x;
        else if (at.x > to.x && map_mask_allows(coord_def(at.x - 1, at.y), mask_bits))
            --at.x;
        else if (at.y > to.y && map_mask_allows(coord_def(at.x, at.y - 1), mask_bits))
            --at.y;
        else if (at.y < to.y && map_mask_allows(coord_def(at.x, at.y + 1), mask_bits))
            ++at.y;
        else
            break;

        if (at == to || !in_bounds(at))
            break;
    }

    // The loop breaks on reaching the goal before the carving at its top can open it, so the last
    // cell is opened here.
    if (in_bounds(at) && map_mask_allows(at, mask_bits))
        grd(at) = DNGN_FLOOR;
    return at == to;
}

// Each iteration adds one cell beside an existing cell of the feature, so the box needs a seed:
// without one the first iteration uses up its draws and the smear fails.
bool smear_feature(int iterations, bool boxy, int feat, int x1, int y1, int x2, int y2)
{
    static const coord_def straight[4] = {coord_def(0, -1), coord_def(0, 1), coord_def(-1, 0),
                                          coord_def(1, 0)};
    static const coord_def diagonal[4] = {coord_def(-1, -1), coord_def(1, -1), coord_def(-1, 1),
                                          coord_def(1, 1)};
    const dungeon_feature_type f = static_cast<dungeon_feature_type>(feat);
    // The cells changed so far with their old features, so that a smear that
    // runs out of draws can leave the grid as it found it.
    std::vector<std::pair<coord_def, dungeon_feature_type>> changed;

    for (int i = 0; i < iterations; ++i)
    {
        bool placed = false;
        for (int draw = 0; draw < SMEAR_DRAW_LIMIT && !placed; ++draw)
        {
            // Draws keep one cell inside the box edge, so the neighbours read below never lie
            // outside the box.
            const int x = random_range(x1 + 1, x2 - 1);
            const int y = random_range(y1 + 1, y2 - 1);
            const coord_def c(x, y);
            if (grd(c) == f)
                continue;

            bool next_to = false;
            for (const coord_def& d : straight)
                if (grd(c + d) == f)
                    next_to = true;
            // A boxy smear grows only from straight neighbours; otherwise touching at a corner is
            // enough.
            if (!next_to && !boxy)
                for (const coord_def& d : diagonal)
                    if (grd(c + d) == f)
                        next_to = true;
            if (!next_to)
                continue;

            changed.emplace_back(c, grd(c));
            grd(c) = f;
            placed = true;
        }
        if (!placed)
        {
            for (auto it = changed.rbegin(); it != changed.rend(); ++it)
                grd(it->first) = it->second;
            return false;
        }
    }
    return true;
}

bool region_overlaps(const grid_region& a, const grid_region& b)
{
    const auto within = [](int v, int low, int size) { return v >= low && v <= low + size - 1; };
    const bool x_ok = within(a.x, b.x, b.width) || within(a.x + a.width - 1, b.x, b.width);
    const bool y_ok = within(a.y, b.y, b.height) || within(a.y + a.height - 1, b.y, b.height);
    return x_ok && y_ok;
}

bool overlaps_any_region(const grid_region& r, const std::vector<grid_region>& list)
{
    for (const grid_region& other : list)
        if (region_overlaps(r, other))
            return true;
    return false;
}

// An empty region covers nothing. The marks are indexed unchecked, so the region must lie inside
// the grid.
bool covers_marked_cell(const grid_region& r, const map_mask_grid& marks)
{
    for (int x = r.x; x < r.x + r.width; ++x)
        for (int y = r.y; y < r.y + r.height; ++y)
            if (marks[x][y])
                return true;
    return false;
}

bool overlaps_marked_region(const grid_region& r, const std::vector<grid_region>& list,
                            const map_mask_grid& marks)
{
    return overlaps_any_region(r, list) || covers_marked_cell(r, marks);
}

coord_def find_feature_marker(int feat)
{
    // The type is compared before the cast, as only a MARKER_FEATURE marker may be read as a
    // map_feature_marker.
    for (const map_marker* mark : env.markers.get_all_markers(MARKER_ANY))
        if (mark->type == MARKER_FEATURE
            && static_cast<const map_feature_marker*>(mark)->feat == feat)
            return mark->pos;
    return coord_def(0, 0);
}

// A shut door passes even where it counts as solid.
bool is_open_or_door(int x, int y)
{
    return !grid_is_solid_xy(x, y) || grid_is_shut_door(grd[x][y]);
}

// Water would overwrite the feature, so the exit from Hell and everything from shops to portal
// vault exits is refused, as are cells holding a monster or an item.
bool is_free_for_water(int x, int y)
{
    const int feat = grd[x][y];
    if (feat == DNGN_EXIT_HELL || (feat >= DNGN_ENTER_SHOP && feat <= DNGN_EXIT_PORTAL_VAULT))
        return false;
    if (mgrd[x][y] != NON_MONSTER)
        return false;
    return igrd[x][y] == NON_ITEM;
}

// Each start is the exit moved by its exit direction, so a corridor begins beside the exit and not
// on it. Starts keep the order of the exits.
std::vector<coord_def> vault_exit_starts(const vault_placement& place,
                                         const std::vector<coord_def>& exits)
{
    std::vector<coord_def> starts;
    for (const coord_def& e : exits)
        starts.push_back(e + vault_exit_direction(place, e));
    return starts;
}

bool connectable_cell(const coord_def& c)
{
    const int feat = grd(c);
    return is_traversable(feat) || is_trap_feature(feat) || feat == DNGN_SECRET_DOOR;
}
