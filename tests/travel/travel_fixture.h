// A level for the travel tests: solid rock with a small map drawn from
// text rows, every drawn square remembered as seen unless marked unknown,
// the rest of the map remembered rock, a fresh player on an ordinary
// Dungeon level, default options (so the start contents of the travel
// terrain table), no exclusions and no trap-crossing hook.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message_history.h"
#include "monsters/species.h"
#include "player/player.h"
#include "tile_fixture.h"
#include "travel/travel.h"
#include "travel/travel_exclude.h"
#include "travel/travel_pathfind.h"
#include "travel/travel_terrain.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/traps.h"

class TravelTest : public TileLevelTest
{
protected:
    static constexpr std::pair<char, dungeon_feature_type> glyph_features[] = {
        {'#', DNGN_ROCK_WALL}, {'~', DNGN_SHALLOW_WATER},      {'w', DNGN_DEEP_WATER},
        {'l', DNGN_LAVA},      {'+', DNGN_CLOSED_DOOR},        {'^', DNGN_TRAP_MECHANICAL},
        {'_', DNGN_ALTAR_ZIN}, {'>', DNGN_STONE_STAIRS_DOWN_I}};

    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
        reset_player();
        you.move_to_pos(coord_def(40, 35));
        set_default_options(options);
        travel_exclusions.clear();
        forget_trap_index();
        set_trap_hook("");
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
            {
                grd[x][y] = DNGN_ROCK_WALL;
                remember(coord_def(x, y));
            }
    }
    void TearDown() override
    {
        set_trap_hook("");
        travel_exclusions.clear();
        forget_trap_index();
        set_default_options(options);
        reset_player();
        TileLevelTest::TearDown();
    }

    // Rows of the map from `origin` down: '#' rock, '.' floor, '~' shallow
    // water, 'w' deep water, 'l' lava, '+' closed door, '^' a known dart
    // trap, '_' Zin's altar, '>' stairs down, '?' floor never seen, '@'
    // floor with the player on it.
    void draw(const std::vector<std::string>& rows, const coord_def& origin = coord_def(10, 10))
    {
        int traps = 0;
        for (size_t dy = 0; dy < rows.size(); ++dy)
            for (size_t dx = 0; dx < rows[dy].size(); ++dx)
            {
                const coord_def c = origin + coord_def(static_cast<int>(dx), static_cast<int>(dy));
                const char glyph = rows[dy][dx];
                dungeon_feature_type feat = DNGN_FLOOR;
                for (const auto& key : glyph_features)
                    if (key.first == glyph)
                        feat = key.second;
                if (glyph == '@')
                    you.move_to_pos(c);
                grd(c) = feat;
                if (feat == DNGN_TRAP_MECHANICAL)
                {
                    env.trap[traps].pos = c;
                    env.trap[traps].type = TRAP_DART;
                    ++traps;
                }
                if (glyph == '?')
                    env.remembered_map(c) = remembered_cell();
                else
                    remember(c);
            }
        forget_trap_index();
    }

    static void remember(const coord_def& c)
    {
        env.remembered_map(c).object = static_cast<short>(grd(c));
        env.remembered_map(c).knowledge = MAP_SEEN_FLAG;
    }

    // Defines "ch_cross_trap" with the body, or removes it when empty.
    static void set_trap_hook(const std::string& body)
    {
        if (body.empty())
            ylua.lua_execstring("ch_cross_trap = nil", "test");
        else
            ylua.lua_execstring(("function ch_cross_trap(name) " + body + " end").c_str(), "test");
    }

    // The player's next step towards the target, (0, 0) for none.
    static coord_def next_step(const coord_def& target)
    {
        travel_pathfind path;
        path.set_endpoints(you.pos(), target);
        return path.pathfind(-1);
    }

    // A plain flood from the square; the distance grid holds its result.
    static void flood_from(const coord_def& c, std::vector<coord_def>* features = nullptr)
    {
        travel_pathfind path;
        path.set_flood_origin(c, false);
        path.set_features(features);
        path.pathfind(0);
    }
};
