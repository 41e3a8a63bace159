// Whole-level passes after the layout and the maps: water around deep
// pools, the wall material of some branches, the gates of Pandemonium, map
// colours of changed cells, items stuck in walls or liquids, altar rooms,
// fog machines, and the level's record of the maps placed on it.
#include "levelgen/dgn_fixups.h"

#include <algorithm>
#include <cstdlib>
#include <lua.hpp>

#include "config/ylua.h"
#include "dungeon_rules/mapmark_lua.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/items.h"
#include "levelgen/dgn_finish.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_support.h"
#include "levelgen/luadgn.h"
#include "levelgen/mapdef.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/mapmark.h"
#include "world/place.h"
#include "world/terrain.h"

REVISION("$Rev: 10452 $");

// Softens the edges of deep pools. Cells change while the scan runs column by column, so one that
// has just turned shallow counts as a shallow neighbour for the cells after it. The outermost
// cells are left out because their neighbour lookups would leave the grid.
void prepare_water(int level_number)
{
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
        {
            if (grd[x][y] != DNGN_DEEP_WATER || !map_mask_allows(coord_def(x, y), MMT_NO_POOL))
                continue;

            // Every neighbour is looked at, and draws, even after the cell
            // has turned shallow.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                {
                    if (dx == 0 && dy == 0)
                        continue;
                    const int near = grd[x + dx][y + dy];
                    if (near == DNGN_SHALLOW_WATER)
                    {
                        if (one_chance_in(level_number + 8))
                            grd[x][y] = DNGN_SHALLOW_WATER;
                    }
                    else if (near >= DNGN_FLOOR)
                    {
                        // On level 5 each such neighbour gives 60 in 100; the figure reaches 0 at
                        // level 20 and is negative beyond it.
                        if (x_in_y_chance(80 - 4 * level_number, 100))
                            grd[x][y] = DNGN_SHALLOW_WATER;
                    }
                }
        }
}

void set_wall_type()
{
    if (!player_in_branch(BRANCH_DIS) && !player_in_branch(BRANCH_VAULTS)
        && !player_in_branch(BRANCH_CRYPT))
    {
        return;
    }

    int wall = DNGN_METAL_WALL; // Dis
    if (player_in_branch(BRANCH_VAULTS))
    {
        const int depth = player_branch_depth();
        if (depth <= 2)
            wall = DNGN_ROCK_WALL;
        else if (depth <= 4)
            wall = DNGN_STONE_WALL;
        else
            wall = DNGN_METAL_WALL;
        // Metal is already chosen at this depth; from depth 7 on, one level in ten gets crystal
        // instead.
        if (depth > 6 && one_chance_in(10))
            wall = DNGN_GREEN_CRYSTAL_WALL;
    }
    else if (player_in_branch(BRANCH_CRYPT))
        wall = DNGN_STONE_WALL;

    replace_area(0, 0, GXM - 1, GYM - 1, DNGN_ROCK_WALL, wall, MMT_NO_WALL, false);
}

// How far from its cell a monster left on a cell it cannot live on is
// moved at most.
static constexpr int HABITAT_SEARCH_RADIUS = 8;

// The nearest free cell the monster can live on, ring by ring in a fixed
// order (no random draws); (-1, -1) when none lies within the radius.
static coord_def nearest_habitable_cell(const monsters& mon)
{
    const coord_def at = mon.pos();
    for (int r = 1; r <= HABITAT_SEARCH_RADIUS; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
            {
                // Only the rim of the square is new, the inside having been tried at smaller
                // radii: for a radius of 2 that is 16 of the 25 cells.
                if (std::max(std::abs(dx), std::abs(dy)) != r)
                    continue;
                const coord_def c = at + coord_def(dx, dy);
                if (in_bounds(c) && mgrd(c) == NON_MONSTER && monster_habitable_grid(mon, grd(c)))
                    return c;
            }
    return coord_def(-1, -1);
}

// Moves monsters off terrain they cannot live on, or removes them with everything they carry when
// no cell within the radius will do.
void rehome_uninhabitable_monsters()
{
    for (monsters& mon : menv)
    {
        // Slots of type -1 and monsters off the map are dropped before their position is used to
        // read the terrain.
        if (mon.type == -1 || !in_bounds(mon.pos()) || monster_habitable_grid(mon, grd(mon.pos())))
            continue;
        const coord_def to = nearest_habitable_cell(mon);
        if (in_bounds(to))
        {
            mon.move_to_pos(to);
            continue;
        }
        // Slots are emptied as their items go, so that monster_cleanup finds no index of a
        // destroyed item.
        for (short& item : mon.inv)
            if (item != NON_ITEM)
            {
                destroy_item(item, true);
                item = NON_ITEM;
            }
        monster_cleanup(mon);
    }
}

void fixup_pandemonium_stairs()
{
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
        {
            // The original feature is kept because both tests must judge it and not what the first
            // one has just written. Ways up mostly vanish, 1 in 50 becoming an exit; both ranges
            // depend on the numbering of the features.
            const int feat = grd[x][y];
            if (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_ESCAPE_HATCH_UP)
                grd[x][y] = one_chance_in(50) ? DNGN_EXIT_PANDEMONIUM : DNGN_FLOOR;
            if (feat >= DNGN_ENTER_LABYRINTH && feat <= DNGN_ESCAPE_HATCH_DOWN)
                grd[x][y] = DNGN_TRANSIT_PANDEMONIUM;
        }
}

// Takes the colour off cells whose feature has changed since the map recorded it, and leaves the
// others coloured.
void apply_map_colours()
{
    if (!map_colour_grid)
        return;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
        {
            const map_colour_cell& cell = (*map_colour_grid)[x][y];
            if (!cell.colour || cell.feat == grd[x][y])
                continue;
            // A trap laid on a coloured floor keeps the floor's colour.
            if (grd[x][y] == DNGN_UNDISCOVERED_TRAP && cell.feat == DNGN_FLOOR)
                continue;
            env.grid_colours[x][y] = 0;
        }
    // With the record dropped, a further call returns at once until a new grid is made.
    map_colour_grid.reset();
}

void remove_misplaced_items()
{
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        item_record& item = mitm[i];
        // A column of 0 counts as not lying on the map, which also skips slots cleared below; a
        // place out of bounds with another column is cleared too.
        if (!is_valid_item(item) || item.pos.x == 0 || item.held_by_monster())
            continue;
        // Walls, statues, lava and deep water are numbered below shallow
        // water.
        if (in_bounds(item.pos) && grd(item.pos) >= DNGN_SHALLOW_WATER)
            continue;
        item.base_type = OBJ_UNASSIGNED;
        item.quantity = 0;
        item.pos = coord_def(0, 0);
    }
}

// The 5 x 5 box at (x0, y0) takes an altar room when it holds only floor,
// rock and doors, some floor, and no monster.
static bool altar_box_fits(int x0, int y0)
{
    const int x1 = x0 + 5, y1 = y0 + 5;
    const int floor = count_feature_in_box(x0, y0, x1, y1, DNGN_FLOOR);
    const int known = floor + count_feature_in_box(x0, y0, x1, y1, DNGN_ROCK_WALL)
                      + count_feature_in_box(x0, y0, x1, y1, DNGN_CLOSED_DOOR)
                      + count_feature_in_box(x0, y0, x1, y1, DNGN_SECRET_DOOR);
    // The box has 25 cells, so a total of 24 or less means that at least one is something else,
    // such as water or a staircase.
    if (known <= 24 || floor == 0)
        return false;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (mgrd[x][y] != NON_MONSTER)
                return false;
    return true;
}

void place_altars()
{
    if (you.your_level < 4 || you.level_type != LEVEL_DUNGEON)
        return;

    int chance = current_branch().altar_chance;
    // Each pass divides the chance by 5, whether or not a room was built: 20 gives a first room at
    // 20 in 100, a second at 4, and then 0 ends the loop.
    while (chance != 0 && random2(100) < chance)
    {
        for (int tries = 0; tries < ALTAR_BOX_TRIES; ++tries)
        {
            const int x0 = random2(55) + 13;
            const int y0 = random2(45) + 13;
            if (!altar_box_fits(x0, y0))
                continue;
            for (int x = x0; x < x0 + 5; ++x)
                for (int y = y0; y < y0 + 5; ++y)
                    grd[x][y] = DNGN_FLOOR;
            grd[x0 + 2][y0 + 2] = random_altar_feature();
            break;
        }
        chance /= 5;
    }
}

// Calls a Lua maker named after the machine type and turns the table it returns into a marker at
// (x, y). A failed call, a result that is no table and a marker that does not initialise each
// print a message and place nothing.
void place_fog_machine(int fm_type, int cl_type, int x, int y, int size, int power)
{
    ASSERT(fm_type >= FM_GEYSER && fm_type < NUM_FOG_MACHINE_TYPES);
    ASSERT(cl_type > CLOUD_NONE && (cl_type < CLOUD_RANDOM || cl_type == CLOUD_DEBUGGING));
    ASSERT(size >= 1);
    ASSERT(power >= 1);

    // The machine is made by calling the support scripts' maker with its
    // arguments as Lua values; no script text is put together here.
    const std::string maker = std::string("fog_machine_") + fog_machine_type_word(fm_type);
    const std::string cloud_name = cloud_type_name(static_cast<cloud_type>(cl_type));
    // The marker text the machine stands for, as failures name it.
    const std::string marker_text = make_stringf("lua_mapless:%s(\"%s\", %d, %d)", maker.c_str(),
                                                 cloud_name.c_str(), size, power);
    init_dungeon_lua();
    lua_State* ls = dungeon_lua.lua_state();
    // Each way out below restores this height, so nothing is left on the shared Lua stack.
    const int top = lua_gettop(ls);
    // The push order is the maker's argument order, and the 3 in the call must match the number of
    // pushes.
    lua_pushstring(ls, cloud_name.c_str());
    lua_pushinteger(ls, size);
    lua_pushinteger(ls, power);
    if (!dungeon_lua.lua_call_function(maker.c_str(), 3, 1))
    {
        if (!dungeon_lua.error.empty())
            mpr(make_stringf("Error while making fog machine: %s", dungeon_lua.error.c_str()),
                MSGCH_ERROR);
        else
            mpr(make_stringf("Unable to parse fog machine from '%s'", marker_text.c_str()),
                MSGCH_DIAGNOSTICS);
        lua_settop(ls, top);
        return;
    }

    map_lua_marker* marker = nullptr;
    if (lua_istable(ls, -1))
    {
        // The table has to be taken before the stack is cut back, since it is reached through its
        // stack position.
        lua_datum machine(dungeon_lua, -1, true);
        marker = new map_lua_marker(machine);
    }
    lua_settop(ls, top);
    if (!marker || !marker->initialised())
    {
        // The marker is still owned here, and deleting a null one does nothing.
        delete marker;
        mpr(make_stringf("Unable to parse fog machine from '%s'", marker_text.c_str()),
            MSGCH_DIAGNOSTICS);
        return;
    }
    marker->pos = coord_def(x, y);
    env.markers.add_marker(marker);
}

void place_fog_machine(const fog_machine_data& data, int x, int y)
{
    place_fog_machine(data.fm_type, data.cl_type, x, y, data.size, data.power);
}

void place_fog_machines(int level_number)
{
    const level_id place = current_level_id();
    const int num_fogs = num_fogs_for_place(level_number, place);
    ASSERT(num_fogs >= 0);

    for (int i = 0; i < num_fogs; ++i)
    {
        const fog_machine_data data = random_fog_for_place(level_number, place);
        // One bad draw ends the whole pass; machines placed earlier stay.
        if (!valid_fog_machine_data(data))
        {
            mpr("Invalid fog machine data, bailing.", MSGCH_DIAGNOSTICS);
            return;
        }

        int x = 0, y = 0;
        bool found = false;
        for (int draw = 0; draw < FOG_CELL_DRAWS && !found; ++draw)
        {
            x = random2(GXM);
            y = random2(GYM);
            found = grd[x][y] > DNGN_MAXWALL;
        }
        // When even this many draws find no cell above the wall numbers, the remaining machines
        // are given up too.
        if (!found)
            return;

        place_fog_machine(data, x, y);
    }
}

void note_placed_map(const std::string& key, const vault_placement& place)
{
    StoreHashTable& table = env.properties[key].get_table();
    // The number keeps repeated maps apart, as it is part of the key: the same map placed first
    // and third gets «[1]» and «[3]» after its name. The cast reads the count as an unsigned byte,
    // so 128 and more stay positive.
    const int n = static_cast<unsigned char>(table.size()) + 1;
    const std::string entry = make_stringf("%s [%d]", place.map.name.c_str(), n);
    table[entry] =
        make_stringf("(%d,%d) (%d,%d) orient: %d lev: %d alt: %d rune: %d subst: %d", place.pos.x,
                     place.pos.y, place.size.x, place.size.y, place.orient, place.level_number,
                     place.altar_count, place.num_runes, place.rune_subst);
}
