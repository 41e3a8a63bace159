/*
 * Puts maps on the level and ties them into it. place_map_at resolves a map, writes its glyphs to
 * the grid, registers its masks and flags, picks exits, records the placement and, if asked, joins
 * it to the level and adds stairs. The order matters: exits are picked from the terrain the glyphs
 * have just laid, and the record is a copy taken once they are final. place_and_link takes the
 * same path but draws its own links, and place_labyrinth_maps repeats that for a series of maps.
 * Grid, map_mask and the sets of used names are state shared with other code.
 */
#include "levelgen/maps.h"

#include "dungeon_rules/terrain_change.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/items.h"
#include "levelgen/dgn_fixups.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_room_layouts.h"
#include "levelgen/dgn_support.h"
#include "levelgen/dgn_zones.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_connect.h"
#include "levelgen/map_glyphs.h"
#include "levelgen/map_list.h"
#include "levelgen/map_place.h"
#include "levelgen/mon_pick.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/mapmark.h"
#include "world/terrain.h"

#include <set>

REVISION("$Rev: 10440 $");

// place_map_at appends here, so after a success the back is the map just placed, which
// place_and_link relies on.
std::deque<vault_placement> placed_maps;
std::deque<vault_placement> temp_placed_maps;
std::map<std::string, std::string> level_type_callbacks;

namespace
{
constexpr int MAX_EXITS = 10;
constexpr int EXIT_WALK_STEPS = 80;
constexpr int STAIR_DRAWS = 10000;
constexpr int LINK_DRAWS = 100;

// place.pos is taken off because in_map counts from the map's own corner. The cells passed in lie
// inside the border, so the neighbours looked up stay within the map's rectangle.
bool open_cell_near_blank(const vault_placement& place, const coord_def& c)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!place.map.in_map(c + coord_def(dx, dy) - place.pos))
                return true;
    return false;
}

// Gathers candidates from the border first and then from inside, where an open cell counts only
// next to a blank, that is, where the map leaves the level's own terrain in place.
void choose_exits(vault_placement& place)
{
    const int left = place.pos.x, top = place.pos.y;
    const int w = place.size.x, h = place.size.y;
    std::vector<coord_def> candidates;
    for (int y = top; y < top + h; ++y)
    {
        if (is_open_or_door(left, y))
            candidates.push_back(coord_def(left, y));
        if (is_open_or_door(left + w - 1, y))
            candidates.push_back(coord_def(left + w - 1, y));
    }
    // The corners were taken with the side columns, so the rows start and end one cell further in.
    for (int x = left + 1; x <= left + w - 2; ++x)
    {
        if (is_open_or_door(x, top))
            candidates.push_back(coord_def(x, top));
        if (is_open_or_door(x, top + h - 1))
            candidates.push_back(coord_def(x, top + h - 1));
    }
    for (int y = top + 1; y <= top + h - 2; ++y)
        for (int x = left + 1; x <= left + w - 2; ++x)
            if (is_open_or_door(x, y) && open_cell_near_blank(place, coord_def(x, y)))
                candidates.push_back(coord_def(x, y));

    const int n = static_cast<int>(candidates.size());
    // Up to 5 candidates all become exits; beyond that the number is n / 8 + 1, at most 10. So 5
    // give 5, 6 give 1, 40 give 6, and 100 would give 13 but are cut to 10.
    const int count = std::min(n <= 5 ? n : n / 8 + 1, MAX_EXITS);
    for (int i = 0; i < count; ++i)
    {
        const int pick = random2(static_cast<int>(candidates.size()));
        place.exits.push_back(candidates[pick]);
        // Removing the pick keeps this entry from being drawn again and shrinks the range of the
        // next draw.
        candidates.erase(candidates.begin() + pick);
    }
}

// Returns at the second open cell found. The neighbours are read without a bounds check, so c must
// not lie on the edge of the grid.
bool two_open_neighbours(const coord_def& c)
{
    int open = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            if (dx == 0 && dy == 0)
                continue;
            if (!grid_is_solid(grd(c + coord_def(dx, dy))) && ++open == 2)
                return true;
        }
    return false;
}

// Walks straight out from the exit, turning rock into floor and passing over other features
// unchanged. It ends on open ground, before the outer two rows or columns of the grid, or after 80
// steps.
void dig_out_from_exit(const vault_placement& place, const coord_def& exit)
{
    const coord_def dir = vault_exit_direction(place, exit);
    coord_def c = exit;
    for (int step = 0; step < EXIT_WALK_STEPS; ++step)
    {
        c += dir;
        if (c.x < 2 || c.x > GXM - 3 || c.y < 2 || c.y > GYM - 3)
            break;
        // The cell just left is often open itself, so a second open neighbour is asked for as the
        // sign of other open ground. The first step is exempt, because the exit and the cells
        // around it could already satisfy the test.
        if (grd(c) == DNGN_ROCK_WALL)
            grd(c) = DNGN_FLOOR;
        else if (grd(c) == DNGN_FLOOR && step > 0 && two_open_neighbours(c))
            break;
    }
}

void join_to_level(const vault_placement& place, bool layout)
{
    const int left = place.pos.x, top = place.pos.y;
    // Tested before the layout tag, so a map with both tags still gets plan_4. Its exits are not
    // dug out.
    if (place.map.has_tag("dis"))
    {
        plan_4(left, top, left + place.size.x - 1, top + place.size.y - 1, DNGN_METAL_WALL);
        return;
    }
    if (layout)
        return;

    const std::vector<grid_region> regions{grid_region(left, top, place.size.x, place.size.y)};
    // The draw from 15 to 90 becomes one from 25 to 100 for a floating map.
    const int rooms = random_range(15, 90);
    connect_placed_map(regions, vault_exit_starts(place, place.exits),
                       place.orient == MAP_FLOAT ? rooms + 10 : rooms);
    // Done for each exit in turn, whatever connect_placed_map has already achieved.
    for (const coord_def& exit : place.exits)
        dig_out_from_exit(place, exit);
}

// The far edges are exclusive: with pos.x 10 and size.x 5, columns 10 to 14 are inside and 15 is
// outside.
bool outside_map(const vault_placement& place, const coord_def& c)
{
    return c.x < place.pos.x || c.x >= place.pos.x + place.size.x || c.y < place.pos.y
           || c.y >= place.pos.y + place.size.y;
}

void add_missing_stairs(const vault_placement& place, bool layout)
{
    // Indexed by feature value, with DNGN_STONE_STAIRS_UP_I + 5 as the last slot. A feature that
    // is_stair_or_hatch_feature accepts must not lie beyond it.
    bool present[DNGN_STONE_STAIRS_UP_I + 6] = {};
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const int f = grd[x][y];
            if (is_stair_or_hatch_feature(f))
                present[f] = true;
        }

    // Overrides what the scan found. The first range counts as present, so none of it is added;
    // the second counts as absent, so those of it that the loop below reaches are added even if
    // the grid has one already.
    if (player_in_branch(BRANCH_DIS))
    {
        for (int f = DNGN_STONE_STAIRS_DOWN_I; f <= DNGN_STONE_STAIRS_UP_I; ++f)
            present[f] = true;
        for (int f = DNGN_STONE_STAIRS_UP_III; f <= DNGN_STONE_STAIRS_UP_I + 5; ++f)
            present[f] = false;
    }

    // The coin is thrown at each test of the condition but matters only when i is 3: the pairs for
    // 0, 1 and 2 are always handled, the fourth half of the time.
    for (int i = 0; i < (coinflip() ? 4 : 3); ++i)
        for (int feat : {DNGN_STONE_STAIRS_DOWN_I + i, DNGN_STONE_STAIRS_UP_I + i})
        {
            if (present[feat])
                continue;
            // If 10000 draws find no fitting cell, the stair goes where the player stands.
            coord_def spot = you.pos();
            for (int draw = 0; draw < STAIR_DRAWS; ++draw)
            {
                coord_def c;
                c.x = random_range(1, GXM - 2);
                c.y = random_range(1, GYM - 2);
                // A layout's own floor may take stairs, while other maps keep them out of their
                // rectangle. Since only plain floor is accepted, a drawn cell never replaces an
                // earlier stair.
                if (grd(c) == DNGN_FLOOR && (layout || outside_map(place, c)))
                {
                    spot = c;
                    break;
                }
            }
            grd(spot) = static_cast<dungeon_feature_type>(feat);
        }
}

// Runs after mask_placed_map, so a key can take from single cells a flag that the tags gave the
// whole map.
void apply_keyed_masks(const vault_placement& place)
{
    for (int y = place.pos.y + place.size.y - 1; y >= place.pos.y; --y)
        for (int x = place.pos.x + place.size.x - 1; x >= place.pos.x; --x)
        {
            const coord_def rel = coord_def(x, y) - place.pos;
            const int glyph = place.map.glyph_at(rel);
            if (glyph == ' ')
                continue;
            if (const glyph_spec* spec = place.map.find_glyph_spec(glyph))
            {
                // Setting comes before unsetting, so a flag named in both ends up cleared.
                map_mask[x][y] |= spec->mask.flags_set;
                map_mask[x][y] &= ~spec->mask.flags_unset;
            }
        }
}

bool starts_with(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares as unequal, so no length check is needed.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The two name sets are independent: a map tagged both allow_dup and luniq is entered for the
// level but not in the player's set.
void register_uniqueness(const map_def& map)
{
    if (!map.has_tag("allow_dup"))
        you.used_unique_map_names.insert(map.name);
    if (map.has_tag("luniq"))
        level_unique_map_names.insert(map.name);

    // A tag that begins with luniq_ does not begin with uniq_, so the order of the two tests does
    // not matter.
    for (const std::string& tag : split_string(" ", map.tags))
    {
        if (starts_with(tag, "uniq_"))
            you.used_unique_map_tags.insert(tag);
        else if (starts_with(tag, "luniq_"))
            level_unique_map_tags.insert(tag);
    }
}
} // namespace

// map_mask is reset with the lists, since it carries the marks of the maps they held.
void clear_placed_maps()
{
    placed_maps.clear();
    temp_placed_maps.clear();
    map_mask.init(0);
}

void apply_map_glyphs(vault_placement& place)
{
    if (place.size.x == 0 && place.size.y == 0)
        return;

    for (int y = place.pos.y; y < place.pos.y + place.size.y; ++y)
        for (int x = place.pos.x; x < place.pos.x + place.size.x; ++x)
        {
            const coord_def c(x, y);
            const int glyph = place.map.glyph_at(c - place.pos);
            // A blank leaves the level's terrain, items and flags at this cell untouched.
            if (glyph == ' ')
                continue;

            const dungeon_feature_type old_feat = grd(c);
            interpret_map_glyph(place, glyph, c, false);
            // On a level already in play the change has to go through terrain_changed_at. The
            // glyph's feature is read, the old one put back, and the change then made from old to
            // new. Markers of any kind at the cell are removed last.
            if (!generating_level)
            {
                link_items();
                const dungeon_feature_type new_feat = grd(c);
                grd(c) = old_feat;
                terrain_changed_at(c, new_feat, true, true, false);
                env.markers.remove_markers_at(c, MARKER_ANY);
            }
            env.remembered_map(c).flags |= MAP_VAULT_FLAG;
        }
    place.map.map.apply_overlays(place.pos);
}

// Writes the glyphs at the new place only. The old area stays as it is, and neither the masks nor
// the exits are redone.
void reapply_map_at(vault_placement& place, const coord_def& where)
{
    place.pos = where;
    apply_map_glyphs(place);
}

void register_placed_map(vault_placement& place, bool register_uniqueness_sets)
{
    const map_def& map = place.map;
    if (register_uniqueness_sets)
        register_uniqueness(map);

    // A map tagged only no_item_gen gets MMT_VAULT, MMT_NO_DOOR, MMT_NO_ITEM and MMT_OPAQUE. A
    // layout lacks the first two, so its cells are not closed to code that avoids vaults.
    unsigned mask = 0;
    if (!map.has_tag("layout"))
        mask |= MMT_VAULT | MMT_NO_DOOR;
    if (map.has_tag("no_monster_gen"))
        mask |= MMT_NO_MONS;
    if (map.has_tag("no_item_gen"))
        mask |= MMT_NO_ITEM;
    if (map.has_tag("no_pool_fixup"))
        mask |= MMT_NO_POOL;
    if (map.has_tag("no_wall_fixup"))
        mask |= MMT_NO_WALL;
    if (!map.has_tag("transparent"))
        mask |= MMT_OPAQUE;
    mask_placed_map(place, mask);
    apply_keyed_masks(place);

    set_branch_flags(map.branch_flags.flags_set, true, NUM_BRANCHES);
    unset_branch_flags(map.branch_flags.flags_unset, true, NUM_BRANCHES);
    set_level_flags(map.level_flags.flags_set, true);
    unset_level_flags(map.level_flags.flags_unset, true);

    if (!map.random_mons.empty())
    {
        ASSERT(you.level_type == LEVEL_PORTAL_VAULT);
        set_vault_monster_list(map.random_mons);
    }

    // Zero, the value reinit leaves, means not set, and the level keeps its own colour or tile.
    if (map.floor_colour)
        env.floor_colour = map.floor_colour;
    if (map.rock_colour)
        env.rock_colour = map.rock_colour;
    if (map.rock_tile)
        env.tile_default_flavour.wall = static_cast<uint16_t>(map.rock_tile);
    if (map.floor_tile)
        env.tile_default_flavour.floor = static_cast<uint16_t>(map.floor_tile);
}

bool place_map_at(int level_number, const map_def* map, int rune_subst, bool dont_connect,
                  bool check_collision, bool no_exits, const coord_def& where)
{
    // Counted before the map goes on the grid; a count that is not zero is kept and not taken
    // again.
    if (check_vault_connectivity && dgn_zones == 0)
        dgn_zones = count_disconnected_zones(false);

    vault_placement place;
    place.level_number = level_number;
    place.rune_subst = rune_subst;
    // A position off the map leaves pos at (-1, -1), its default, so the caller has asked for no
    // particular cell.
    if (map_bounds(where))
        place.pos = where;

    if (resolve_and_place_map(place, map, check_collision) == -1)
        return false;

    apply_map_glyphs(place);
    register_placed_map(place, true);

    // Exits that the placement already has are kept. An encompassing map gets none here, and a
    // minivault only with the mini_float tag.
    if (place.exits.empty() && place.orient != MAP_ENCOMPASS
        && (!place.map.is_minivault() || place.map.has_tag("mini_float")))
    {
        choose_exits(place);
    }
    // Also drops exits that were there before choose_exits, and must come before the record is
    // copied.
    if (no_exits)
        place.exits.clear();

    placed_maps.push_back(place);
    note_placed_map("level_vaults_key", place);

    const bool layout = place.map.has_tag("layout");
    // An encompassing map that is no layout is finished here, without joining or added stairs, as
    // is one whose caller does the connecting.
    if ((place.orient == MAP_ENCOMPASS && !layout) || dont_connect)
        return true;

    join_to_level(place, layout);
    add_missing_stairs(place, layout);
    return true;
}

// Has place_map_at skip the joining and draws a path from each exit to a random floor cell
// instead. With clobber set, the collision check is off.
bool place_and_link(int level_number, const map_def* map, int rune_subst, bool clobber,
                    bool no_exits, const coord_def& where)
{
    if (!place_map_at(level_number, map, rune_subst, true, !clobber, no_exits, where))
        return false;

    const vault_placement& place = placed_maps.back();
    for (const coord_def& start : vault_exit_starts(place, place.exits))
    {
        // An exit on a map that touches the level's edge leads off the grid.
        if (!in_bounds(start))
            continue;
        // An exit for which 100 draws find no floor outside a vault stays unlinked, and the
        // placement still counts as a success.
        for (int draw = 0; draw < LINK_DRAWS; ++draw)
        {
            coord_def c;
            c.x = random_range(2, GXM - 3);
            c.y = random_range(2, GYM - 3);
            if (map_mask_allows(c, MMT_VAULT) && grd(c) == DNGN_FLOOR)
            {
                join_the_dots(start, c, MMT_VAULT, true);
                break;
            }
        }
    }
    return true;
}

void place_labyrinth_maps(int level_number)
{
    std::set<const map_def*> used;
    while (const map_def* map = random_map_for_tag("lab", false))
    {
        // A map drawn a second time ends the series, so the loop stops even if the choice keeps
        // offering the same maps.
        if (!used.insert(map).second)
            break;
        if (!place_and_link(level_number, map, -1, false, false))
            break;
    }
}

void show_placed_map_welcomes()
{
    for (const vault_placement& place : placed_maps)
        for (const std::string& text : place.map.welcome_messages)
            mpr(text, MSGCH_PLAIN);
}

void register_level_type_callback(const std::string& level_type_tag,
                                  const std::string& callback_name)
{
    ASSERT(!level_type_tag.empty());
    ASSERT(!callback_name.empty());
    // A second registration for the same tag replaces the first.
    level_type_callbacks[level_type_tag] = callback_name;
}
