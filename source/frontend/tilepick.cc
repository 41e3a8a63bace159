/*
 * Turns map features into background tiles and then into the words that are drawn. Work goes in
 * two passes: feature_tile picks a flagless base tile from the feature and, for some kinds, from
 * what the map holds at the cell; finish_view_cell later swaps in the cell's flavour and adds the
 * marks, and finish_view_vezaz runs it over a whole window. The second pass recognises the plain
 * floor, wall, door and lava tiles that the first one hands out, so it expects raw words.
 * Separately, armour_look and apply_cosmetic_variant choose an item's picture among the variants
 * of its tile.
 */
#include "frontend/tilepick.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "items/item_record.h"
#include "items/randart.h"
#include "magic/spells3.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "tiledefs/tiledef-dngn.h"
#include "tiledefs/tiledef-main.h"
#include "tiledefs/tilewords.h"
#include "travel/travel_exclude.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10447 $");

// The atlas keeps these runs in the order of their features.
static_assert(TILE_DNGN_TRAP_NEEDLE - TILE_DNGN_TRAP_DART == TRAP_NEEDLE - TRAP_DART,
              "trap tiles follow the trap kinds");
// These checks compare the two ends of a run, and the offset arithmetic in _trap_tile and
// feature_tile rests on them.
static_assert(TILE_DNGN_ALTAR_BEOGH - TILE_DNGN_ALTAR_ZIN == LAST_ALTAR_FEATURE - DNGN_ALTAR_ZIN,
              "altar tiles follow the altar features");
// feature_tile reaches the disturbance tile by adding one to either water tile.
static_assert(TILE_DNGN_SHALLOW_WATER_DISTURBANCE == TILE_DNGN_SHALLOW_WATER + 1
                  && TILE_DNGN_SHALLOW_WATER_MURKY_DISTURBANCE == TILE_DNGN_SHALLOW_WATER_MURKY + 1,
              "a disturbance tile follows its water tile");
// _finished_tile adds 0 to 3 to a door tile, so the last gate tile has to sit exactly three places
// on.
static_assert(TILE_DNGN_GATE_CLOSED_RIGHT == TILE_DNGN_CLOSED_DOOR + 3
                  && TILE_DNGN_GATE_OPEN_RIGHT == TILE_DNGN_OPEN_DOOR + 3,
              "the three gate tiles follow each door tile");

// Level maps colour water green to make it murky.
static bool _murky_water_at(int x, int y)
{
    // Indexes the level array directly, so callers test map_bounds first.
    const int colour = env.grid_colours[x][y];
    return colour == GREEN || colour == LIGHTGREEN;
}

// Relies on the map's trap record rather than the feature, which tells only mechanical, magical
// and natural apart. A mechanical kind becomes an offset into the trap run, TRAP_DART giving
// offset 0; a kind outside that run, other than a shaft, gets the error tile.
static int _trap_tile(const coord_def& pos)
{
    const trap_type kind = trap_kind_on_square(pos);
    if (kind >= TRAP_DART && kind <= TRAP_NEEDLE)
        return TILE_DNGN_TRAP_DART + (kind - TRAP_DART);
    if (kind == TRAP_SHAFT)
        return TILE_DNGN_TRAP_SHAFT;
    return TILE_DNGN_ERROR;
}

static int _shop_tile(const coord_def& pos)
{
    // The feature says only that a shop is here; its kind comes from the shop record. A cell
    // without a record, or a kind with no case below, draws as the error tile.
    const shop_record* shop = shop_at_square(pos);
    if (!shop)
        return TILE_DNGN_ERROR;
    switch (shop->type)
    {
    case SHOP_WEAPON:
    case SHOP_WEAPON_ANTIQUE:
        return TILE_SHOP_WEAPONS;
    case SHOP_ARMOUR:
    case SHOP_ARMOUR_ANTIQUE:
        return TILE_SHOP_ARMOUR;
    case SHOP_GENERAL_ANTIQUE:
    case SHOP_GENERAL:
        return TILE_SHOP_GENERAL;
    case SHOP_JEWELLERY:
        return TILE_SHOP_JEWELLERY;
    case SHOP_WAND:
        return TILE_SHOP_WANDS;
    case SHOP_BOOK:
        return TILE_SHOP_BOOKS;
    case SHOP_FOOD:
        return TILE_SHOP_FOOD;
    case SHOP_DISTILLERY:
        return TILE_SHOP_POTIONS;
    case SHOP_SCROLL:
        return TILE_SHOP_SCROLLS;
    default:
        return TILE_DNGN_ERROR;
    }
}

// Ranges of features are settled by predicates first and single features by the switch after them.
// Monsters, traps, shops and colours are read at the time of the call, so the same feature can
// give different tiles from one update to the next.
int feature_tile(dungeon_feature_type feat, int x, int y)
{
    const int object = feat;
    ASSERT(object < NUM_REAL_FEATURES);
    const coord_def pos(x, y);

    // These three tests must stay ahead of the switch: it has no cases for branch stairs and
    // altars, which would end in its default as error tiles. Zot alone among the branch entrances
    // has a picture of its own.
    if (is_branch_stair_down_feature(feat))
        return feat == DNGN_ENTER_ZOT ? TILE_DNGN_ENTER_ZOT : TILE_DNGN_ENTER;
    if (is_branch_stair_up_feature(feat))
        return TILE_DNGN_RETURN;
    // The altar's distance from the first altar is also its distance in the atlas: the altar two
    // features after DNGN_ALTAR_ZIN draws two tiles after TILE_DNGN_ALTAR_ZIN.
    if (is_altar_feature(feat))
        return TILE_DNGN_ALTAR_ZIN + (feat - DNGN_ALTAR_ZIN);

    switch (feat)
    {
    case DNGN_UNSEEN:
        return TILE_DNGN_UNSEEN;
    case DNGN_CLOSED_DOOR:
        return TILE_DNGN_CLOSED_DOOR;
    case DNGN_SECRET_DOOR:
        // Drawn as the wall it hides in; adjacent_wall_feature never gives
        // a secret door back.
        return feature_tile(adjacent_wall_feature(pos), x, y);
    case DNGN_WAX_WALL:
        return TILE_DNGN_WAX_WALL;
    case DNGN_METAL_WALL:
        return TILE_DNGN_METAL_WALL;
    case DNGN_GREEN_CRYSTAL_WALL:
        return TILE_DNGN_GREEN_CRYSTAL_WALL;
    case DNGN_ROCK_WALL:
    case DNGN_PERMAROCK_WALL:
    case DNGN_FLOOR_SPECIAL:
        // A placeholder rather than a final picture: _finished_tile replaces it with the wall of
        // the cell's flavour.
        return TILE_WALL_NORMAL;
    case DNGN_STONE_WALL:
        return TILE_DNGN_STONE_WALL;
    case DNGN_CLEAR_ROCK_WALL:
    case DNGN_CLEAR_STONE_WALL:
    case DNGN_CLEAR_PERMAROCK_WALL:
        return TILE_DNGN_TRANSPARENT_WALL;
    case DNGN_ORCISH_IDOL:
        return TILE_DNGN_ORCISH_IDOL;
    case DNGN_GRANITE_STATUE:
        return TILE_DNGN_GRANITE_STATUE;
    case DNGN_LAVA:
        return TILE_DNGN_LAVA;
    case DNGN_DEEP_WATER:
        // The bounds test comes first and short-circuits, so the colour array is not read for a
        // cell off the map, which counts as clear water.
        return map_bounds(x, y) && _murky_water_at(x, y) ? TILE_DNGN_DEEP_WATER_MURKY
                                                         : TILE_DNGN_DEEP_WATER;
    case DNGN_SHALLOW_WATER:
    {
        int tile = map_bounds(x, y) && _murky_water_at(x, y) ? TILE_DNGN_SHALLOW_WATER_MURKY
                                                             : TILE_DNGN_SHALLOW_WATER;
        // A submerged monster is not named here, but the ripple over it shows that something is
        // there. Deep water gets no such test.
        const monsters* mon = monster_at(pos);
        if (mon && mons_is_submerged(*mon))
            ++tile; // the disturbance tile
        return tile;
    }
    case DNGN_FLOOR:
    case DNGN_UNDISCOVERED_TRAP:
        // An undiscovered trap shares the floor's placeholder, so the finished cell gives no hint
        // of it.
        return TILE_FLOOR_NORMAL;
    case DNGN_EXIT_HELL:
    case DNGN_EXIT_ABYSS:
        return TILE_DNGN_EXIT_ABYSS;
    case DNGN_ENTER_HELL:
        return TILE_DNGN_ENTER_HELL;
    case DNGN_OPEN_DOOR:
        return TILE_DNGN_OPEN_DOOR;
    case DNGN_TRAP_MECHANICAL:
    case DNGN_TRAP_MAGICAL:
    case DNGN_TRAP_NATURAL:
        return _trap_tile(pos);
    case DNGN_ENTER_SHOP:
        return _shop_tile(pos);
    case DNGN_ENTER_LABYRINTH:
        return TILE_DNGN_ENTER_LABYRINTH;
    case DNGN_STONE_STAIRS_DOWN_I:
    case DNGN_STONE_STAIRS_DOWN_II:
    case DNGN_STONE_STAIRS_DOWN_III:
        return TILE_DNGN_STONE_STAIRS_DOWN;
    case DNGN_ESCAPE_HATCH_DOWN:
        return TILE_DNGN_ESCAPE_HATCH_DOWN;
    case DNGN_STONE_STAIRS_UP_I:
    case DNGN_STONE_STAIRS_UP_II:
    case DNGN_STONE_STAIRS_UP_III:
        return TILE_DNGN_STONE_STAIRS_UP;
    case DNGN_ESCAPE_HATCH_UP:
        return TILE_DNGN_ESCAPE_HATCH_UP;
    case DNGN_ENTER_DIS:
        return TILE_DNGN_ENTER_DIS;
    case DNGN_ENTER_GEHENNA:
        return TILE_DNGN_ENTER_GEHENNA;
    case DNGN_ENTER_COCYTUS:
        return TILE_DNGN_ENTER_COCYTUS;
    case DNGN_ENTER_TARTARUS:
        return TILE_DNGN_ENTER_TARTARUS;
    case DNGN_ENTER_ABYSS:
        return TILE_DNGN_ENTER_ABYSS;
    case DNGN_STONE_ARCH:
        return TILE_DNGN_STONE_ARCH;
    case DNGN_ENTER_PANDEMONIUM:
        return TILE_DNGN_ENTER_PANDEMONIUM;
    case DNGN_EXIT_PANDEMONIUM:
        return TILE_DNGN_EXIT_PANDEMONIUM;
    case DNGN_TRANSIT_PANDEMONIUM:
        return TILE_DNGN_TRANSIT_PANDEMONIUM;
    case DNGN_ENTER_PORTAL_VAULT:
    case DNGN_EXIT_PORTAL_VAULT:
        return TILE_DNGN_PORTAL;
    case DNGN_FOUNTAIN_BLUE:
        return TILE_DNGN_BLUE_FOUNTAIN;
    case DNGN_FOUNTAIN_SPARKLING:
        return TILE_DNGN_SPARKLING_FOUNTAIN;
    case DNGN_FOUNTAIN_BLOOD:
        return TILE_DNGN_BLOOD_FOUNTAIN;
    case DNGN_DRY_FOUNTAIN_BLUE:
    case DNGN_DRY_FOUNTAIN_SPARKLING:
    case DNGN_DRY_FOUNTAIN_BLOOD:
    case DNGN_PERMADRY_FOUNTAIN:
        return TILE_DNGN_DRY_FOUNTAIN;
    case DNGN_ABANDONED_SHOP:
        return TILE_DNGN_ABANDONED_SHOP;
    default:
        // Unused numbers, stuck water, the reserved entrances and returns
        // and the reserved floor.
        return TILE_DNGN_ERROR;
    }
}

// A monster on a cell in sight within the player's halo is lit, unless it
// is scenery (fungi, plants) or a mimic still taken for an item.
static bool _halo_lights_cell(const coord_def& pos)
{
    // Both tests are needed: a cell inside the halo but out of the player's sight stays unlit, so
    // the light does not betray a monster there.
    if (!inside_halo(pos) || !player_sees_cell(pos))
        return false;
    const monsters* mon = monster_at(pos);
    if (!mon || !mon->alive() || mons_type_flag(mon->type, MSF_INERT))
        return false;
    // Lighting an unrevealed mimic would tell it apart from a real item, since an item alone does
    // not light its cell.
    return !mons_is_mimic(mon->type) || (mon->flags & MF_MIMIC_REVEALED);
}

// The drawn tile of a background tile t on a cell with the given flavour.
// The flavour's floor and wall are taken whole, so that a floor tile a level
// script stored draws as itself.
static int _finished_tile(int t, const tile_flavour& flv)
{
    // Masking leaves 0 to 255, so the remainder and the door offset below cannot be negative.
    const int special = flv.special & 0xFF;
    // In these two branches stone walls look like the level's own walls. This must come before the
    // general case at the end, which would keep the stone tile and merely vary it.
    if ((you.branch == BRANCH_CRYPT || you.branch == BRANCH_TOMB) && t == TILE_DNGN_STONE_WALL)
        return flv.wall;
    if (t == TILE_FLOOR_NORMAL)
        return flv.floor;
    if (t == TILE_WALL_NORMAL)
        return flv.wall;
    // Here the special value is a position and not a random choice: 0 keeps the single door, 1 to
    // 3 pick the gate tiles after it, and larger values are held at 3 so the result stays within
    // the run.
    if (t == TILE_DNGN_CLOSED_DOOR || t == TILE_DNGN_OPEN_DOOR)
        return t + std::min(special, 3);
    // Drawn afresh at each call instead of from the flavour, which is what makes lava change
    // between updates while other tiles hold still.
    if (t == TILE_DNGN_LAVA)
        return TILE_DNGN_LAVA + random2(dngn_tile_variant_count(TILE_DNGN_LAVA));
    if (t >= TILE_DNGN_MAX)
        return t;
    // The stored value keeps a cell's variant the same on each pass: with 4 variants a special of
    // 10 gives 10 % 4 = 2, the third picture. A tile with one variant gets offset 0.
    return t + special % dngn_tile_variant_count(t);
}

// Pass each word through once. A number that has already been finished is no longer the
// placeholder or base tile, so a second pass could take it for another tile and shift it again.
void finish_view_cell(uint32_t& bg, const coord_def& pos)
{
    const tile_flavour none;
    // Cells off the map do occur, as the window can reach past the level's edge; they use a
    // default flavour, because the level's array has no entry for them.
    const bool on_map = map_bounds(pos);
    const tile_flavour& flv = on_map ? env.tile_flavours(pos) : none;
    bg = tile_word_with_number(bg, _finished_tile(tile_word_number(bg), flv));

    // The centre of an exclusion gets the centre mark in place of the ordinary one, not both.
    if (is_excluded(pos))
        bg |= is_exclude_root(pos) ? BG_EXCLUSION_CENTRE : BG_EXCLUDED;
    if (!on_map)
        return;
    // The halo takes precedence: a bloody cell that is lit shows no blood. Sanctuary is
    // independent and can join either.
    if (_halo_lights_cell(pos))
        bg |= BG_HALO;
    else if (cell_is_bloody(pos))
        bg |= BG_BLOOD;
    if (cell_in_sanctuary(pos))
        bg |= BG_SANCTUARY;
}

// The array must hold width times height pairs, row by row. The centre is converted back to a
// corner by taking off view_half: with a half of 8 and centre_x 20, column 0 is map column 12 and
// column 16 is map column 28.
void finish_view_vezaz(tile_word_pair* cells, int centre_x, int centre_y)
{
    const int width = yorel_view.view_size.x;
    const int height = yorel_view.view_size.y;
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            finish_view_cell(cells[i * width + j].bg,
                             coord_def(centre_x + j - yorel_view.view_half.x,
                                       centre_y + i - yorel_view.view_half.y));
}

// ---------------------------------------------------------------------------
// Cosmetic variants: the item tiles and the paper doll pick the picture of an
// item's look among the variants of its base tile.

// Rows: the number of variants of the base tile; columns: the cosmetic index.
static const int cosmetic_variants[5][5] = {
    {0, 0, 0, 0, 0}, {0, 1, 1, 1, 1}, {0, 1, 1, 1, 2}, {0, 1, 1, 2, 3}, {0, 1, 2, 3, 4},
};

int armour_look(const item_record& item)
{
    switch (item.flags & ISFLAG_COSMETIC_MASK)
    {
    case SHINY_APPEARANCE:
        return 1;
    case RUNED_APPEARANCE:
        return 2;
    case GLOWING_APPEARANCE:
        return 3;
    default:
        // Artefacts are asked about only when no look flag is set, so a glowing random artefact
        // gives 3 and not 4.
        return is_random_artefact(item) ? 4 : 0;
    }
}

int apply_cosmetic_variant(const item_record& item, int base_tile)
{
    // The row is the variant count less one, so the base tile must have one to five variants. The
    // offset in a row never exceeds its own number, which keeps the result among the tile's
    // variants. With three variants the row is 2: shiny, runed and glowing share offset 1 and an
    // unflagged random artefact takes 2. With one variant each look gives the base tile.
    const int idx = main_tile_variant_count(base_tile) - 1;
    ASSERT(idx < 5);
    return base_tile + cosmetic_variants[idx][armour_look(item)];
}
