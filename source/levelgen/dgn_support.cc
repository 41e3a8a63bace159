/*
 * Turns map glyphs into terrain and makes the small random and pass-or-fail decisions of level
 * building. A glyph goes through its map's keyed specification first and falls back on a fixed
 * table, which in turn draws a random altar for 'C'. Many answers rest on random draws, so the
 * same call can give different results. A failure is reported by setting level_vetoed, not by
 * stopping, and control still returns to the caller. The colour routine reads the level's monster
 * list, which has to be filled first.
 */
#include "levelgen/dgn_support.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dungeon.h"
#include "levelgen/mapdef.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/gods.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10428 $");

// The plain meaning of a glyph, without its keyed specification.
static int plain_glyph_feature(int glyph)
{
    // A glyph without an entry reads as floor, while 0 reads as rock wall. 'C' draws anew on each
    // call, so two lookups of one cell need not agree.
    switch (glyph)
    {
    case 'x':
        return DNGN_ROCK_WALL;
    case 'X':
        return DNGN_PERMAROCK_WALL;
    case 'c':
        return DNGN_STONE_WALL;
    case 'v':
        return DNGN_METAL_WALL;
    case 'b':
        return DNGN_GREEN_CRYSTAL_WALL;
    case 'a':
        return DNGN_WAX_WALL;
    case 'm':
        return DNGN_CLEAR_ROCK_WALL;
    case 'n':
        return DNGN_CLEAR_STONE_WALL;
    case 'o':
        return DNGN_CLEAR_PERMAROCK_WALL;
    case '+':
        return DNGN_CLOSED_DOOR;
    case '=':
        return DNGN_SECRET_DOOR;
    case 'w':
        return DNGN_DEEP_WATER;
    case 'W':
        return DNGN_SHALLOW_WATER;
    case 'l':
        return DNGN_LAVA;
    case '>':
        return DNGN_ESCAPE_HATCH_DOWN;
    case '<':
        return DNGN_ESCAPE_HATCH_UP;
    case '}':
        return DNGN_STONE_STAIRS_DOWN_I;
    case ')':
        return DNGN_STONE_STAIRS_DOWN_II;
    case ']':
        return DNGN_STONE_STAIRS_DOWN_III;
    case '{':
        return DNGN_STONE_STAIRS_UP_I;
    case '(':
        return DNGN_STONE_STAIRS_UP_II;
    case '[':
        return DNGN_STONE_STAIRS_UP_III;
    case 'A':
        return DNGN_STONE_ARCH;
    case 'B':
        return DNGN_ALTAR_ZIN;
    case 'C':
        return random_altar_feature();
    case 'F':
    case 'G':
        return DNGN_GRANITE_STATUE;
    case 'I':
        return DNGN_ORCISH_IDOL;
    case 'T':
        return DNGN_FOUNTAIN_BLUE;
    case 'U':
        return DNGN_FOUNTAIN_SPARKLING;
    case 'V':
        return DNGN_PERMADRY_FOUNTAIN;
    case 'Y':
        return DNGN_FOUNTAIN_BLOOD;
    case 0:
        return DNGN_ROCK_WALL;
    default:
        return DNGN_FLOOR;
    }
}

int map_glyph_feature(const map_def* map, const coord_def& c, int glyph)
{
    if (glyph == -1)
        glyph = map ? map->glyph_at(c) : ' ';
    // Blanks leave before the specifications are searched, so one keyed to a blank has no effect
    // here. A call with -1 and no map ends here too.
    if (glyph == ' ')
        return NUM_FEATURES;

    if (map)
        if (const glyph_spec* found = map->find_glyph_spec(glyph))
        {
            // A fixed choice writes its first pick back into the placed
            // copy of the map, so every cell of the glyph agrees.
            const feature_spec f = const_cast<glyph_spec*>(found)->get_feat();
            // The fields are tried in the order feature, glyph, shop, trap, and the first that is
            // not negative decides. With none set the cell becomes floor; the plain table is not
            // consulted.
            if (f.feat >= 0)
                return f.feat;
            // A choice that names a glyph reads as the plain meaning of the
            // glyph looked up, not of the one named.
            if (f.glyph >= 0)
                return plain_glyph_feature(glyph);
            if (f.shop >= 0)
                return DNGN_ENTER_SHOP;
            if (f.trap >= 0)
                return DNGN_UNDISCOVERED_TRAP;
            return DNGN_FLOOR;
        }
    return plain_glyph_feature(glyph);
}

dungeon_feature_type random_altar_feature()
{
    if (player_in_branch(BRANCH_SLIME_PITS) || player_in_branch(BRANCH_ECUMENICAL_TEMPLE)
        || you.level_type == LEVEL_LABYRINTH)
        return DNGN_FLOOR;

    // Past this block the level type is known to be LEVEL_DUNGEON, so you.branch can decide. One
    // call in five on such a level still takes the common draw.
    if (you.level_type != LEVEL_DUNGEON || one_chance_in(5))
    {
        // One draw over the common altars, in god order.
        int common[NUM_GODS];
        int count = 0;
        // God 0 is skipped, so at most NUM_GODS - 1 entries are written. At least one god must
        // pass ALTAR_DRAW_COMMON, as the draw below needs a count above 0.
        for (int god = 1; god < NUM_GODS; ++god)
            if (god_altar_drawn(god, ALTAR_DRAW_COMMON))
                common[count++] = god;
        return altar_for_god(common[random2(count)]);
    }

    switch (you.branch)
    {
    case BRANCH_ORCISH_MINES:
    {
        static const dungeon_feature_type mines[5] = {DNGN_ALTAR_VIRUVOR, DNGN_ALTAR_MAKHLEB,
                                                      DNGN_ALTAR_ZADAVIZ, DNGN_ALTAR_VEZU,
                                                      DNGN_ALTAR_XOM};
        // Rolls 0 to 4 pick one listed altar each, 1 in 10 apiece; 5 to 9 give DNGN_ALTAR_BEOGH,
        // half of the draws.
        const int r = random2(10);
        return r < 5 ? mines[r] : DNGN_ALTAR_BEOGH;
    }
    case BRANCH_ELVEN_HALLS:
    {
        static const dungeon_feature_type elves[4] = {DNGN_ALTAR_VIRUVOR, DNGN_ALTAR_ZOR_UZOD,
                                                      DNGN_ALTAR_XOM, DNGN_ALTAR_MAKHLEB};
        return elves[random2(4)];
    }
    case BRANCH_VAULTS:
    {
        // A repeated entry doubles the weight: DNGN_ALTAR_ZADAVIZ and DNGN_ALTAR_ZIN come up 2
        // times in 7, the others 1 in 7.
        static const dungeon_feature_type vaults[7] = {
            DNGN_ALTAR_VEDIREDI, DNGN_ALTAR_ZOR_UZOD, DNGN_ALTAR_SHINING_ONE, DNGN_ALTAR_ZADAVIZ,
            DNGN_ALTAR_ZADAVIZ,  DNGN_ALTAR_ZIN,      DNGN_ALTAR_ZIN};
        return vaults[random2(7)];
    }
    case BRANCH_HALL_OF_BLADES:
        return DNGN_ALTAR_ZADAVIZ;
    case BRANCH_CRYPT:
        return coinflip() ? DNGN_ALTAR_DOVEZIZEZAVIR : DNGN_ALTAR_DEROVERIDED;
    case BRANCH_TOMB:
        return DNGN_ALTAR_DOVEZIZEZAVIR;
    default:
    {
        // Draws again until a god passes ALTAR_DRAW_BRANCH, which leaves the passing gods equally
        // likely. The loop ends only if at least one can pass.
        int god;
        do
            god = 1 + random2(NUM_GODS - 1);
        while (!god_altar_drawn(god, ALTAR_DRAW_BRANCH));
        return altar_for_god(god);
    }
    }
}

int random_list_monster(int tier)
{
    static const std::vector<int> tiers[7] = {
        {MONS_TERENCE, MONS_JESSICA, MONS_IJYB, MONS_SIGMUND},
        {MONS_IJYB, MONS_SIGMUND, MONS_BLORK_THE_ORC, MONS_EDMUND, MONS_PRINCE_RIBBIT},
        {MONS_BLORK_THE_ORC, MONS_EDMUND, MONS_PSYCHE, MONS_EROLCHA, MONS_PRINCE_RIBBIT},
        {MONS_PSYCHE, MONS_EROLCHA, MONS_DONALD, MONS_URUG, MONS_MICHAEL, MONS_EUSTACHIO,
         MONS_SONJA, MONS_JOSEPH, MONS_ERICA, MONS_JOSEPHINE, MONS_HAROLD, MONS_NORBERT,
         MONS_JOZEF},
        {MONS_URUG, MONS_MICHAEL, MONS_EUSTACHIO, MONS_SONJA, MONS_SNORG, MONS_ERICA,
         MONS_JOSEPHINE, MONS_HAROLD, MONS_ROXANNE, MONS_RUPERT, MONS_NORBERT, MONS_JOZEF,
         MONS_AZRAEL, MONS_NESSOS, MONS_AGNES, MONS_MAUD, MONS_LOUISE, MONS_NERGALLE},
        {MONS_SNORG, MONS_LOUISE, MONS_FRANCIS, MONS_FRANCES, MONS_RUPERT, MONS_WAYNE, MONS_DUANE,
         MONS_NORRIS, MONS_AZRAEL, MONS_NESSOS, MONS_NERGALLE, MONS_ROXANNE, MONS_VUROV_IDUV},
        {MONS_FRANCIS, MONS_FRANCES, MONS_WAYNE, MONS_DUANE, MONS_XTAHUA, MONS_NORRIS,
         MONS_FREDERICK, MONS_MARGERY, MONS_BORIS, MONS_VUROV_IDUV},
    };
    // Tiers outside 0 to 6 are clamped: -2 reads list 0 and 9 reads list 6. No list may be empty,
    // since its first entry is read unchecked.
    const std::vector<int>& list = tiers[tier < 0 ? 0 : tier > 6 ? 6 : tier];
    // An equal choice among the tier's types, as choose_among draws it.
    int chosen = list[0];
    int seen = 1;
    // The entry at index i replaces the choice with chance 1 in i + 1. With three entries the
    // second wins 1 in 2, then the third 1 in 3, which leaves each with 1/3.
    for (size_t i = 1; i < list.size(); ++i)
        if (one_chance_in(++seen))
            chosen = list[i];
    return chosen;
}

bool require_vault_placed(bool placed, bool stop_further_maps)
{
    if (!placed)
        level_vetoed = true;
    else if (stop_further_maps)
        can_create_vault = false;
    return placed;
}

const map_def* needed_map(const map_def* map, const std::string& what)
{
    // The null map is still returned after the veto, so the caller must test the result before
    // using it.
    if (!map)
    {
        mprf_channel(MSGCH_ERROR, "No map %s is left to build this level.", what.c_str());
        level_vetoed = true;
    }
    return map;
}

void set_demon_realm_colours()
{
    // Leaves colour alone and gives false when the entry names no real monster type, so the
    // defaults below apply only then. A monster colour of 0 comes out as 7.
    const auto demon_colour = [](int entry, int& colour)
    {
        const int type = env.level_monster_types[entry];
        if (type >= 0 && type < NUM_MONSTERS && type != MONS_PROGRAM_BUG)
        {
            colour = colour_or_lightgrey(monster_colour(type));
            return true;
        }
        return false;
    };
    int floor = env.floor_colour, rock = env.rock_colour;
    // The default replaces only a colour still at 0; one already set on the level survives a
    // missing monster.
    if (!demon_colour(9, floor) && floor == 0)
        floor = 7;
    if (!demon_colour(8, rock) && rock == 0)
        rock = 6;
    env.floor_colour = static_cast<uint8_t>(floor);
    env.rock_colour = static_cast<uint8_t>(rock);
}

coord_def random_point_in_region(const grid_region& region)
{
    const int x = region.x + random2(region.width);
    const int y = region.y + random2(region.height);
    return coord_def(x, y);
}

coord_def random_point_on_region_edge(const grid_region& region)
{
    // Weights the sides by length: a region 30 wide and 10 high gets a top or bottom cell in 30 of
    // 40 draws. Corners can come from either branch.
    if (x_in_y_chance(region.width, region.width + region.height))
    {
        const int x = region.x + random2(region.width);
        const int y = coinflip() ? region.y : region.y + region.height - 1;
        return coord_def(x, y);
    }
    const int x = coinflip() ? region.x : region.x + region.width - 1;
    const int y = region.y + random2(region.height);
    return coord_def(x, y);
}

int step_away_sign(int value, int low, int high)
{
    if (value < low)
        return 1;
    if (value > high)
        return -1;
    return coinflip() ? 1 : -1;
}

coord_def vault_exit_direction(const vault_placement& place, const coord_def& c)
{
    const int left = place.pos.x, right = place.pos.x + place.size.x - 1;
    const int top = place.pos.y, bottom = place.pos.y + place.size.y - 1;
    bool on_vertical = c.x == left || c.x == right;
    bool on_horizontal = c.y == top || c.y == bottom;
    // A corner touches two sides; dropping one at random keeps the step orthogonal and lets it
    // leave either way.
    if (on_vertical && on_horizontal)
    {
        if (coinflip())
            on_vertical = false;
        else
            on_horizontal = false;
    }

    if (on_vertical)
    {
        // In a map one column wide the cell is on the left and the right side at once, so the side
        // tells nothing. Below 4 the step goes right, above 76 left, and between them it is
        // random.
        if (place.size.x == 1)
            return coord_def(step_away_sign(c.x, 4, 76), 0);
        return coord_def(c.x == left ? -1 : 1, 0);
    }
    if (on_horizontal)
    {
        if (place.size.y == 1)
            return coord_def(0, step_away_sign(c.y, 4, 66));
        return coord_def(0, c.y == top ? -1 : 1);
    }

    // Reached by cells away from the box's border. The first neighbour that in_map refuses, tried
    // in the order up, left, right, down, gives the way out; with none the result is (0, 0), no
    // step.
    static const coord_def steps[4] = {coord_def(0, -1), coord_def(-1, 0), coord_def(1, 0),
                                       coord_def(0, 1)};
    for (const coord_def& step : steps)
    {
        const coord_def rel = c + step - place.pos;
        if (!place.map.in_map(rel))
            return step;
    }
    return coord_def(0, 0);
}

void mark_connected_area(int margin, int x, int y, area_marks& marks)
{
    const int x_low = margin, x_high = GXM - 1 - margin;
    const int y_low = margin, y_high = GYM - 1 - margin;
    // Cells already marked act as walls, so barriers have to be in marks beforehand. A start on
    // such a cell or outside the box changes nothing.
    if (x < x_low || x > x_high || y < y_low || y > y_high || marks[x][y])
        return;
    // Cells are marked as they are pushed, so each enters the stack at most
    // once and a fixed stack of the map's size always suffices.
    static_assert(GXM * GYM <= 65536, "a cell index fits 16 bits");
    uint16_t stack[GXM * GYM];
    int top = 0;
    marks[x][y] = 1;
    stack[top++] = static_cast<uint16_t>(x * GYM + y);
    while (top > 0)
    {
        // Undoes x * GYM + y. The second read takes the popped slot, still intact because nothing
        // has been pushed since.
        const int cx = stack[--top] / GYM;
        const int cy = stack[top] % GYM;
        for (int nx = std::max(cx - 1, x_low); nx <= std::min(cx + 1, x_high); ++nx)
            for (int ny = std::max(cy - 1, y_low); ny <= std::min(cy + 1, y_high); ++ny)
                if (!marks[nx][ny])
                {
                    marks[nx][ny] = 1;
                    stack[top++] = static_cast<uint16_t>(nx * GYM + ny);
                }
    }
}

bool is_critical_feature(int feat)
{
    return feat == DNGN_ENTER_SHOP || feat == DNGN_ENTER_LABYRINTH
           || feat == DNGN_ENTER_PORTAL_VAULT;
}

bool is_stone_wall(int feat) { return feat == DNGN_STONE_WALL; }

int colour_or_lightgrey(int colour) { return colour ? colour : 7; }

void dgn_no_cell_action(const coord_def&) {}
