// What a player can walk to on the levels of a branch, built in order from
// its first level down. The way in is where the game lands a player coming
// down from the branch's entrance (the game's own find_arrival_position):
// the marked return of a branch's first level, and on the Dungeon's first
// level, where a new game begins, its up staircase I. A
// staircase leads both ways (down staircase n of a level and up staircase n
// of the level below), so a route may go down, walk, climb back up into
// another part of the level above and go down again; a hatch down leads
// one way, to the cell its level below lands it on. Doors count, hidden ones
// too (searching finds them), and so do traps; deep water and lava do not.
// The benchmark sweep and its one-game test share it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "files/enter_level.h"
#include "files/savefile.h"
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

// What the walk of a branch found on one of its levels.
struct level_walk_report
{
    std::string place;
    std::vector<unreached_feature> entrances;
    // Down staircases no route reaches (no fault by themselves: a route
    // may go on by another one).
    int down_stairs = 0;
    bool has_rune = false;
    bool rune_reached = false;
};

class branch_walk
{
public:
    // The next level added is the first of its chain.
    void start_branch() { levels.clear(); }

    // Takes the level now in the grid, a LEVEL_DUNGEON level of the branch,
    // as the next one down.
    void add_level(const std::string& place)
    {
        FixedArray<int, GXM, GYM> region;
        region.init(-1);
        walked_level level;
        level.place = place;
        std::vector<coord_def> queue;
        for (int y = 0; y < GYM; ++y)
            for (int x = 0; x < GXM; ++x)
            {
                if (region[x][y] != -1 || !walkable(grd[x][y]))
                    continue;
                const int r = level.regions++;
                queue.assign(1, coord_def(x, y));
                region[x][y] = r;
                for (size_t head = 0; head < queue.size(); ++head)
                    for (int dx = -1; dx <= 1; ++dx)
                        for (int dy = -1; dy <= 1; ++dy)
                        {
                            const coord_def n(queue[head].x + dx, queue[head].y + dy);
                            if (in_bounds(n) && region(n) == -1 && walkable(grd(n)))
                            {
                                region(n) = r;
                                queue.push_back(n);
                            }
                        }
            }

        const bool first = levels.empty();
        if (!first)
            for (const auto& hatch : levels.back().hatches)
            {
                const coord_def landing = find_arrival_position(
                    DNGN_ESCAPE_HATCH_DOWN, hatch.first.x, hatch.first.y, false);
                if (in_bounds(landing) && region(landing) != -1)
                    level.landings.push_back({hatch.second, region(landing)});
            }
        for (int y = 0; y < GYM; ++y)
            for (int x = 0; x < GXM; ++x)
            {
                const int feat = grd[x][y];
                const int r = region[x][y];
                if (r == -1)
                    continue;
                if (feat >= DNGN_STONE_STAIRS_UP_I && feat <= DNGN_STONE_STAIRS_UP_III)
                    level.up[feat - DNGN_STONE_STAIRS_UP_I].push_back(r);
                else if (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_STONE_STAIRS_DOWN_III)
                    level.down[feat - DNGN_STONE_STAIRS_DOWN_I].push_back(r);
                else if (feat == DNGN_ESCAPE_HATCH_DOWN)
                    level.hatches.push_back({coord_def(x, y), r});
                else if (is_branch_entrance_feature(feat) || is_special_area_entrance(feat))
                    level.entrances.push_back({{feat, coord_def(x, y)}, r});
            }
        if (first)
        {
            const int way_in = current_branch().exit_stairs == NUM_FEATURES
                                   ? DNGN_STONE_STAIRS_UP_I
                                   : current_branch().exit_stairs;
            const coord_def in = find_arrival_position(way_in, 0, 0, true);
            if (in_bounds(in) && region(in) != -1)
                level.starts.push_back(region(in));
        }
        for (const item_record& item : mitm)
            if (item.quantity > 0 && item.base_type == OBJ_MISCELLANY
                && item.sub_type == MISC_RUNE_OF_ZOT && in_bounds(item.pos))
            {
                level.has_rune = true;
                level.runes.push_back(region(item.pos));
            }
        levels.push_back(std::move(level));
    }

    // What the routes from the way in reach on every level added since the
    // chain began.
    std::vector<level_walk_report> reports() const
    {
        std::vector<int> first_node(levels.size() + 1, 0);
        for (size_t l = 0; l < levels.size(); ++l)
            first_node[l + 1] = first_node[l] + levels[l].regions;
        std::vector<std::vector<int>> next(first_node.back());
        for (size_t l = 0; l + 1 < levels.size(); ++l)
        {
            const walked_level& above = levels[l];
            const walked_level& below = levels[l + 1];
            for (int n = 0; n < 3; ++n)
                for (const int d : above.down[n])
                    for (const int u : below.up[n])
                    {
                        next[first_node[l] + d].push_back(first_node[l + 1] + u);
                        next[first_node[l + 1] + u].push_back(first_node[l] + d);
                    }
            for (const auto& landing : below.landings)
                next[first_node[l] + landing.first].push_back(first_node[l + 1] + landing.second);
        }
        std::vector<bool> reached(first_node.back(), false);
        std::vector<int> queue;
        if (!levels.empty())
            for (const int r : levels[0].starts)
                if (!reached[r])
                {
                    reached[r] = true;
                    queue.push_back(r);
                }
        for (size_t head = 0; head < queue.size(); ++head)
            for (const int to : next[queue[head]])
                if (!reached[to])
                {
                    reached[to] = true;
                    queue.push_back(to);
                }

        std::vector<level_walk_report> out;
        for (size_t l = 0; l < levels.size(); ++l)
        {
            const walked_level& level = levels[l];
            auto seen = [&](int r) { return r >= 0 && reached[first_node[l] + r]; };
            level_walk_report report;
            report.place = level.place;
            for (int n = 0; n < 3; ++n)
                for (const int d : level.down[n])
                    report.down_stairs += !seen(d);
            for (const auto& e : level.entrances)
                if (!seen(e.second))
                    report.entrances.push_back(e.first);
            report.has_rune = level.has_rune;
            for (const int r : level.runes)
                report.rune_reached = report.rune_reached || seen(r);
            out.push_back(report);
        }
        return out;
    }

    static bool walkable(int feat)
    {
        if (feat == DNGN_CLOSED_DOOR || feat == DNGN_SECRET_DOOR || is_trap_feature(feat, true))
            return true;
        return !grid_is_solid(feat) && !is_deep_liquid_feature(feat);
    }

private:
    // A level as the walk keeps it once its grid is gone: the regions a
    // walker can cross, numbered from 0, and which region holds what.
    struct walked_level
    {
        std::string place;
        int regions = 0;
        std::vector<int> up[3], down[3];
        // The regions of the first level arrived in from above.
        std::vector<int> starts;
        // Hatches down: position and region.
        std::vector<std::pair<coord_def, int>> hatches;
        // Hatches of the level above: its region, and the region here
        // they land in.
        std::vector<std::pair<int, int>> landings;
        std::vector<std::pair<unreached_feature, int>> entrances;
        bool has_rune = false;
        std::vector<int> runes;
    };

    std::vector<walked_level> levels;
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
    // Pandemonium levels with floor from which no walk leads to an exit or
    // a gate onwards, and arrivals tried on them that land on such floor.
    int walled_pandemonium_levels = 0;
    int walled_in_arrivals = 0;
    // "Lair:4 enter_swamp (12, 40)" and the like, the first few.
    std::vector<std::string> examples;
};

// The Pandemonium level in the grid: whether floor lies walled in from every
// way out, and whether an arrival from any of a few old positions lands
// there. The arrivals draw on a saved generator, so that the game goes on
// as if none were tried.
template <typename Note> void count_pandemonium_arrivals(sweep_counts& counts, const Note& note)
{
    FixedArray<bool, GXM, GYM> leads_on;
    leads_on.init(false);
    std::vector<coord_def> queue;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
            if (grd[x][y] == DNGN_EXIT_PANDEMONIUM || grd[x][y] == DNGN_TRANSIT_PANDEMONIUM)
            {
                leads_on[x][y] = true;
                queue.emplace_back(x, y);
            }
    for (size_t head = 0; head < queue.size(); ++head)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
            {
                const coord_def n(queue[head].x + dx, queue[head].y + dy);
                if (in_bounds(n) && !leads_on(n) && branch_walk::walkable(grd(n)))
                {
                    leads_on(n) = true;
                    queue.push_back(n);
                }
            }
    bool walled = false;
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
            walled = walled || (grd[x][y] == DNGN_FLOOR && !leads_on[x][y]);
    if (!walled)
        return;
    ++counts.walled_pandemonium_levels;
    save_rng_state();
    for (int x = 5; x < GXM; x += 10)
        for (int y = 5; y < GYM; y += 10)
        {
            const coord_def at = pandemonium_arrival(x, y);
            if (!in_bounds(at) || !leads_on(at))
            {
                ++counts.walled_in_arrivals;
                note(make_stringf("Pandemonium arrival walled in at (%d, %d)", at.x, at.y));
            }
        }
    restore_rng_state();
}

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
    // The counts of a chain of levels, once its last level is in.
    const auto count_walk = [&](const branch_walk& walk, bool islanded)
    {
        for (const level_walk_report& report : walk.reports())
        {
            counts.unreached_down_stairs += report.down_stairs;
            for (const unreached_feature& e : report.entrances)
            {
                ++(islanded ? counts.island_unreached_entrances : counts.unreached_entrances);
                if (!islanded)
                    note(make_stringf("%s %s (%d, %d)", report.place.c_str(),
                                      feature_key_name(e.feat), e.pos.x, e.pos.y));
            }
            if (report.has_rune)
            {
                ++counts.runes;
                if (!report.rune_reached)
                {
                    ++(islanded ? counts.island_unreached_runes : counts.unreached_runes);
                    if (!islanded)
                        note(report.place + " rune");
                }
            }
        }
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
                count_walk(walk, islanded);
                walk.start_branch();
                continue;
            }
            walk.add_level(place);
            for (int y = 0; y < GYM; ++y)
                for (int x = 0; x < GXM; ++x)
                    counts.entrances += is_branch_entrance_feature(grd[x][y])
                                        || is_special_area_entrance(grd[x][y]);
        }
        count_walk(walk, islanded);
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
            else if (kind.level_type == LEVEL_PANDEMONIUM)
                count_pandemonium_arrivals(counts, note);
        }
    you.level_type = LEVEL_DUNGEON;
    you.level_type_tag.clear();
}
