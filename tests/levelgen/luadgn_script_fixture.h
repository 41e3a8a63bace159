// Runs Lua in the dungeon interpreter against a small test level: rock all
// round, floor inside, the player at (20, 20). Results of a script come back
// as one text, several results joined by blanks; an error comes back as
// "error: " and the interpreter's message.
#pragma once

#include <gtest/gtest.h>
#include <initializer_list>
#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "dungeon_lua_eval.h"
#include "levelgen/dgn_grid.h"
#include "levelgen/luadgn.h"
#include "player/player.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/terrain.h"

class DungeonScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        init_dungeon_lua();
        ls = dungeon_lua.lua_state();
        top = lua_gettop(ls);
        reset_level();
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                grd[x][y] = in_bounds(x, y) ? DNGN_FLOOR : DNGN_ROCK_WALL;
        saved_mask = map_mask;
        map_mask.init(0);
        you.position = coord_def(20, 20);
        ASSERT_EQ(0, dungeon_lua.lua_execstring("function t_join(...)\n"
                                                "  local parts = { }\n"
                                                "  for i = 1, select('#', ...) do\n"
                                                "    parts[i] = tostring((select(i, ...)))\n"
                                                "  end\n"
                                                "  return table.concat(parts, ' ')\n"
                                                "end\n",
                                                "fixture"))
            << dungeon_lua.error;
    }

    void TearDown() override
    {
        dungeon_lua.lua_execstring("t_join = nil t_kept = nil t_log = nil", "fixture");
        lua_gc(ls, LUA_GCCOLLECT, 0);
        dungeon_event_dispatcher.clear();
        env.markers.clear();
        map_mask = saved_mask;
        EXPECT_EQ(top, lua_gettop(ls));
        lua_settop(ls, top);
    }

    // Runs "return t_join(<expression>)" and gives the joined results.
    std::string eval(const std::string& expression)
    {
        return run("return t_join(" + expression + ")");
    }

    // Runs a chunk that returns one value; its text, or the error.
    std::string run(const std::string& code) { return dungeon_lua_eval(code); }

    // The error text a failing call gives, with the chunk's position.
    static std::string error_text(const std::string& message)
    {
        return "error: [string \"test\"]:1: " + message;
    }
    static std::string bad_arg(int n, const char* function, const std::string& message)
    {
        return error_text("bad argument #" + std::to_string(n) + " to '" + function + "' ("
                          + message + ")");
    }
    static std::string out_of_bounds(int x, int y)
    {
        return error_text("Point (" + std::to_string(x) + "," + std::to_string(y)
                          + ") is out of bounds");
    }

    struct script_case
    {
        const char* expression;
        std::string result;
    };
    // Evaluates each expression in order and compares its joined results.
    void expect_cases(std::initializer_list<script_case> cases)
    {
        for (const script_case& c : cases)
            EXPECT_EQ(c.result, eval(c.expression)) << c.expression;
    }

    lua_State* ls = nullptr;
    int top = 0;
    map_mask_grid saved_mask;
};
