// The whole-level room plans: a ring or a cross from a layout map, random
// rooms, a city of blocks, a web of tunnels or a big octagon map, with the
// caves and stairs a plan asks for afterwards.
#include "levelgen/dgn_plans.h"

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/dgn_caves.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/dgn_room_layouts.h"
#include "levelgen/dgn_support.h"
#include "levelgen/dungeon.h"
#include "levelgen/map_list.h"
#include "levelgen/maps.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10452 $");

// What a plan leaves for plan_main to add.
enum plan_needs
{
    PLAN_NEEDS_NOTHING = 0,
    PLAN_NEEDS_CAVES = 1,
    PLAN_NEEDS_STAIRS = 2,
    PLAN_NEEDS_BOTH = 3,
};

// A whole-level map the plan cannot do without; a placement that fails
// vetoes the level.
static void place_layout_map(int level_number, const char* name)
{
    const map_def* vault = needed_map(find_map_by_name(name), make_stringf("named \"%s\"", name));
    if (vault)
        require_vault_placed(place_map_at(level_number, vault, -1, false, false, false), false);
}

// Corridors dug between random pairs of cells, often widened by a cave pass.
static void plan_tunnels()
{
    const int tunnels = random2(20) + 5;
    for (int i = 0; i < tunnels; ++i)
    {
        const int ax = random2(60) + 10;
        const int ay = random2(50) + 10;
        const int bx = random2(60) + 10;
        const int by = random2(50) + 10;
        join_the_dots(coord_def(bx, by), coord_def(ax, ay), MMT_VAULT, false);
    }
    if (!one_chance_in(4))
        spotty_level(true, 100, coinflip());
}

// The two cells south of the octagon's centre; an Abyss gate there is
// known to be reachable.
static void maybe_place_abyss_gate(int level_number)
{
    const bool allowed = (player_in_branch(BRANCH_MAIN_DUNGEON) && level_number > 20)
                         || you.level_type == LEVEL_PANDEMONIUM;
    if (allowed && coinflip())
    {
        grd[40][36] = DNGN_ENTER_ABYSS;
        grd[41][36] = DNGN_ENTER_ABYSS;
    }
}

void plan_main(int level_number, int force_plan)
{
    dgn_Build_Method +=
        make_stringf(" plan_main [%d%s]", level_number, force_plan ? " force_plan" : "");
    dgn_Layout_Type = "rooms";

    // Drawn whether or not the level ends up using it.
    const int special_wall = one_chance_in(3) ? DNGN_METAL_WALL : DNGN_STONE_WALL;
    const int plan = force_plan ? force_plan : random2(12) + 1;

    int needs = PLAN_NEEDS_NOTHING;
    switch (plan)
    {
    case 1:
        dgn_Build_Method += make_stringf(" plan_1 [%d]", level_number);
        dgn_Layout_Type = "open";
        place_layout_map(level_number, "layout_forbidden_donut");
        break;
    case 2:
        dgn_Build_Method += " plan_2";
        dgn_Layout_Type = "cross";
        place_layout_map(level_number, "layout_cross");
        break;
    case 4:
        needs = plan_4(0, 0, 0, 0, 281);
        break;
    case 5:
        if (one_chance_in(9))
        {
            dgn_Build_Method += " plan_5";
            dgn_Layout_Type = "misc";
            plan_tunnels();
            needs = PLAN_NEEDS_STAIRS;
        }
        else
            needs = plan_3();
        break;
    case 6:
        dgn_Build_Method += make_stringf(" plan_6 [%d]", level_number);
        dgn_Layout_Type = "open";
        place_layout_map(level_number, "layout_big_octagon");
        maybe_place_abyss_gate(level_number);
        break;
    default: // 3 and 7 to 12
        needs = plan_3();
        break;
    }

    if (needs == PLAN_NEEDS_CAVES || needs == PLAN_NEEDS_BOTH)
        spotty_level(true, 0, coinflip());

    if (needs == PLAN_NEEDS_STAIRS || needs == PLAN_NEEDS_BOTH)
    {
        const int pairs = coinflip() ? 4 : 3;
        for (int i = 0; i < pairs; ++i)
        {
            place_entry_feature(DNGN_STONE_STAIRS_DOWN_I + i, "", 0, false);
            place_entry_feature(DNGN_STONE_STAIRS_UP_I + i, "", 0, false);
        }
    }

    if (one_chance_in(20))
        replace_area(0, 0, GXM - 1, GYM - 1, DNGN_ROCK_WALL, special_wall, 0);
}
