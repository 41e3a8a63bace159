// What a player can walk to on the levels of a branch, built in order from
// its first level down: the way in is every way up of the first level; on a
// deeper level it is the up staircases whose down staircase of the level
// above was reached, and the cells the reached hatches of the level above
// land on. Doors count, hidden ones too (searching finds them), and so do
// traps; deep water and lava do not. The benchmark sweep and its one-game
// test share it.
#pragma once

#include <string>
#include <vector>

#include "foundation/FixVec.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "levelgen/dgn_zones.h"
#include "levelgen/dungeon.h"
#include "levelgen/level_connectivity.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/place.h"
#include "world/terrain.h"

struct unreached_feature
{
    int feat;
    coord_def pos;
};

struct level_walk_report
{
    std::vector<unreached_feature> entrances;
    // Down staircases no walk reaches (no fault by themselves: a route
    // from above may continue by another one).
    int down_stairs = 0;
    bool has_rune = false;
    bool rune_reached = false;
};

class branch_walk
{
public:
    // The next level walked is the first of its branch.
    void start_branch()
    {
        first = true;
        hatches.clear();
    }

    // Walks the level now in the grid, a LEVEL_DUNGEON level of the branch.
    level_walk_report walk_level()
    {
        reached.init(false);
        queue.clear();
        for (int y = 0; y < GYM; ++y)
            for (int x = 0; x < GXM; ++x)
            {
                const int feat = grd[x][y];
                const bool up_stair = feat >= DNGN_STONE_STAIRS_UP_I
                                      && feat <= DNGN_STONE_STAIRS_UP_III;
                if (first ? is_up_exit_feature(feat)
                          : up_stair && fed[feat - DNGN_STONE_STAIRS_UP_I])
                {
                    visit(coord_def(x, y));
                }
            }
        if (!first)
            for (const coord_def& hatch : hatches)
            {
                const coord_def landing =
                    find_arrival_position(DNGN_ESCAPE_HATCH_DOWN, hatch.x, hatch.y, false);
                if (in_bounds(landing))
                    visit(landing);
            }
        for (size_t head = 0; head < queue.size(); ++head)
        {
            const coord_def c = queue[head];
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                {
                    const coord_def n(c.x + dx, c.y + dy);
                    if (in_bounds(n) && !reached(n) && walkable(grd(n)))
                        visit(n);
                }
        }

        level_walk_report report;
        fed[0] = fed[1] = fed[2] = false;
        hatches.clear();
        for (int y = 0; y < GYM; ++y)
            for (int x = 0; x < GXM; ++x)
            {
                const int feat = grd[x][y];
                const bool seen = reached[x][y];
                if (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_STONE_STAIRS_DOWN_III)
                {
                    if (seen)
                        fed[feat - DNGN_STONE_STAIRS_DOWN_I] = true;
                    else
                        ++report.down_stairs;
                }
                else if (feat == DNGN_ESCAPE_HATCH_DOWN && seen)
                    hatches.push_back(coord_def(x, y));
                else if ((is_branch_entrance_feature(feat) || is_special_area_entrance(feat))
                         && !seen)
                {
                    report.entrances.push_back({feat, coord_def(x, y)});
                }
            }
        for (const item_record& item : mitm)
            if (item.quantity > 0 && item.base_type == OBJ_MISCELLANY
                && item.sub_type == MISC_RUNE_OF_ZOT && in_bounds(item.pos))
            {
                report.has_rune = true;
                report.rune_reached = report.rune_reached || reached(item.pos);
            }
        first = false;
        return report;
    }

    static bool walkable(int feat)
    {
        if (feat == DNGN_CLOSED_DOOR || feat == DNGN_SECRET_DOOR || is_trap_feature(feat, true))
            return true;
        return !grid_is_solid(feat) && !is_deep_liquid_feature(feat);
    }

private:
    void visit(const coord_def& c)
    {
        reached(c) = true;
        queue.push_back(c);
    }

    bool first = true;
    bool fed[3] = {true, true, true};
    std::vector<coord_def> hatches;
    FixedArray<bool, GXM, GYM> reached;
    std::vector<coord_def> queue;
};

// What the sweep of whole games met: the levels built and failed, and the
// ways no walk reaches, apart for the branches whose levels may lie in
// islands (branch flag BFLAG_ISLANDED).
struct sweep_counts
{
    int games = 0;
    int levels = 0;
    int failed = 0;
    int entrances = 0;
    int unreached_entrances = 0;
    int island_unreached_entrances = 0;
    int runes = 0;
    int unreached_runes = 0;
    int island_unreached_runes = 0;
    int unreached_down_stairs = 0;
    // "Lair:4 enter_swamp (12, 40)" and the like, the first few.
    std::vector<std::string> examples;
};

// One whole game from the seed: every level of every branch from its first
// level down, the used maps carrying over as in play, then a Labyrinth, an
// Abyss, a bazaar and eight Pandemonium levels. The game starts from the
// state of a new game (the player's record, the artefacts made, the
// connectivity records), so that it depends on its seed alone and not on
// the games swept before it.
inline void sweep_game(uint32_t seed, sweep_counts& counts)
{
    reset_player();
    for (int row = 0; row < NO_UNRANDARTS; ++row)
        set_unrandart_exist(row, false);
    resize_level_connectivity();
    seed_random(seed);
    ++counts.games;
    const auto note = [&](const std::string& what)
    {
        if (counts.examples.size() < 20)
            counts.examples.push_back(make_stringf("seed %u ", seed) + what);
    };
    branch_walk walk;
    for (int branch = 0; branch < NUM_BRANCHES; ++branch)
    {
        walk.start_branch();
        const bool islanded = (branches[branch].branch_flags & BFLAG_ISLANDED) != 0;
        for (int depth = 1; depth <= branches[branch].depth; ++depth)
        {
            you.branch = static_cast<branch_type>(branch);
            you.level_type = LEVEL_DUNGEON;
            you.your_level = branch_absolute_depth(branch, depth);
            ++counts.levels;
            const std::string place =
                make_stringf("%s:%d", branches[branch].abbreviation, depth);
            if (!generate_level(you.your_level, LEVEL_DUNGEON))
            {
                ++counts.failed;
                note(place + " failed");
                walk.start_branch();
                continue;
            }
            const level_walk_report report = walk.walk_level();
            counts.unreached_down_stairs += report.down_stairs;
            for (int y = 0; y < GYM; ++y)
                for (int x = 0; x < GXM; ++x)
                    counts.entrances += is_branch_entrance_feature(grd[x][y])
                                        || is_special_area_entrance(grd[x][y]);
            for (const unreached_feature& e : report.entrances)
            {
                ++(islanded ? counts.island_unreached_entrances : counts.unreached_entrances);
                if (!islanded)
                    note(make_stringf("%s %s (%d, %d)", place.c_str(), feature_key_name(e.feat),
                                      e.pos.x, e.pos.y));
            }
            if (report.has_rune)
            {
                ++counts.runes;
                if (!report.rune_reached)
                {
                    ++(islanded ? counts.island_unreached_runes : counts.unreached_runes);
                    if (!islanded)
                        note(place + " rune");
                }
            }
        }
    }
    struct special_kind
    {
        int level_type;
        const char* tag;
        int levels;
    };
    const special_kind specials[] = {{LEVEL_LABYRINTH, "", 1},
                                     {LEVEL_ABYSS, "", 1},
                                     {LEVEL_PORTAL_VAULT, "bazaar", 1},
                                     {LEVEL_PANDEMONIUM, "", 8}};
    for (const special_kind& kind : specials)
        for (int i = 0; i < kind.levels; ++i)
        {
            you.branch = BRANCH_MAIN_DUNGEON;
            you.level_type = static_cast<level_kind_type>(kind.level_type);
            you.level_type_tag = kind.tag;
            you.your_level = branch_absolute_depth(BRANCH_MAIN_DUNGEON, 15);
            ++counts.levels;
            if (!generate_level(you.your_level, kind.level_type))
            {
                ++counts.failed;
                note(make_stringf("level type %d failed", kind.level_type));
            }
        }
    you.level_type = LEVEL_DUNGEON;
    you.level_type_tag.clear();
}
