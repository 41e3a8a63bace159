// Markers, listeners and dungeon events from Lua: making, moving, finding
// and removing markers, event names, listeners that hear what they asked
// for, and the refusal of marker and event handles kept past their life.
#include "levelgen/luadgn_markers.h"

#include <gtest/gtest.h>

#include "config/lua_userdata.h"
#include "dungeon_lua_eval.h"
#include "dungeon_rules/mapmark_lua.h"
#include "levelgen/mapdef.h"
#include "luadgn_script_fixture.h"
#include "scripting/lua_yorel.h"
#include "world/mapmark.h"

namespace
{
class MarkerScript : public DungeonScriptTest
{
protected:
    // Puts a marker userdata into the global `name`.
    void give_marker(const char* name, map_marker* marker)
    {
        push_marker_userdata(ls, marker);
        lua_setglobal(ls, name);
    }

    void TearDown() override
    {
        dungeon_lua.lua_execstring("t_marker = nil t_other = nil Listener = nil", "test");
        DungeonScriptTest::TearDown();
    }

    // A Lua marker at (8, 8) whose activation subscribes it to the turn
    // events of the level and to the player's moves onto its cell, and whose
    // event method logs what it hears and keeps the event in t_kept.
    void add_listener_marker()
    {
        ASSERT_EQ("",
                  run("t_log = { }\n"
                      "Listener = { }\n"
                      "function Listener:activate(marker)\n"
                      "  t_marker = marker\n"
                      "  dgn.register_listener(dgn.dgn_event_type('turn'), marker)\n"
                      "  dgn.register_listener(dgn.dgn_event_type('player_move'), marker, 8, 8)\n"
                      "end\n"
                      "function Listener:event(marker, ev)\n"
                      "  local stale = t_kept and pcall(dgnevent.type, t_kept)\n"
                      "  local x, y = ev:pos()\n"
                      "  local dx, dy = ev:dest()\n"
                      "  table.insert(t_log, t_join(dgn.dgn_event_type(ev:type()), x, y, dx,\n"
                      "    dy, ev:ticks(), ev:arg1(), ev:arg2(), stale or false))\n"
                      "  t_kept = ev\n"
                      "end\n"
                      "dgn.register_lua_marker(8, 8, setmetatable({ }, { __index = Listener }))\n"
                      "return ''"));
        env.markers.activate_all_markers();
    }

    std::string log() { return eval("table.concat(t_log, '; ')"); }
};
} // namespace

TEST_F(MarkerScript, MakingMarkersChecksCellAndValue)
{
    expect_cases({
        {"dgn.register_feature_marker(0, 5, 'floor')", out_of_bounds(0, 5)},
        {"dgn.register_feature_marker(5, 5, 'no_such')",
         bad_arg(3, "register_feature_marker", "Invalid dungeon feature")},
        {"dgn.register_lua_marker(79, 5, { })", out_of_bounds(79, 5)},
        {"dgn.register_lua_marker(5, 5, 7)",
         bad_arg(3, "register_lua_marker", "Expected marker table or function")},
        {"dgn.register_lua_marker(5, 5)",
         bad_arg(3, "register_lua_marker", "Expected marker table or function")},
    });
    EXPECT_EQ(0u, env.markers.size());

    expect_cases({
        {"dgn.register_feature_marker(6, 6, 'stone_arch')", ""},
        {"dgn.register_lua_marker(8, 8, props_marker { key = 'table' })", ""},
        {"dgn.register_lua_marker(9, 9, function () return props_marker { key = 'fn' } end)", ""},
    });
    const map_feature_marker* feat =
        dynamic_cast<map_feature_marker*>(env.markers.find_marker(coord_def(6, 6), MARKER_FEATURE));
    ASSERT_TRUE(feat);
    EXPECT_EQ(DNGN_STONE_ARCH, feat->feat);
    ASSERT_TRUE(env.markers.find_marker(coord_def(8, 8), MARKER_LUA));
    EXPECT_EQ("table", env.markers.find_marker(coord_def(8, 8), MARKER_LUA)->property("key"));
    EXPECT_EQ("fn", env.markers.find_marker(coord_def(9, 9), MARKER_LUA)->property("key"));

    // A function that fails still leaves its marker; the failure goes to the
    // error channel.
    testing::internal::CaptureStderr();
    EXPECT_EQ("", eval("dgn.register_lua_marker(10, 10, function () error('boom') end)"));
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStderr().find("lua_marker exec error: "));
    EXPECT_TRUE(env.markers.find_marker(coord_def(10, 10), MARKER_LUA));
}

TEST_F(MarkerScript, FindMarkerPropScansRowByRow)
{
    ASSERT_EQ("", run("dgn.register_lua_marker(30, 5, props_marker { door = 'b' })"
                      "dgn.register_lua_marker(20, 6, props_marker { door = 'a' }) return ''"));
    expect_cases({
        {"dgn.find_marker_prop('door')", "30 5"},
        {"dgn.find_marker_prop('door', '')", "30 5"},
        {"dgn.find_marker_prop('door', 'a')", "20 6"},
        {"dgn.find_marker_prop('door', 'c')", "nil nil"},
        {"select('#', dgn.find_marker_prop('window'))", "2"},
    });
}

TEST_F(MarkerScript, MarkerMethodsAndRemoval)
{
    map_feature_marker* marker = new map_feature_marker(coord_def(6, 6), DNGN_STONE_ARCH);
    env.markers.add_marker(marker);
    give_marker("t_marker", marker);
    expect_cases({
        {"mapmarker.pos(t_marker)", "6 6"},
        {"t_marker:move(7, 9)", ""},
        {"t_marker:pos()", "7 9"},
        {"t_marker:move(0, 0)", ""}, // the border is inside the map
        {"t_marker:move(80, 1)", out_of_bounds(80, 1)},
        {"t_marker:move(1, -1)", out_of_bounds(1, -1)},
        {"mapmarker.pos(42)", bad_arg(1, "pos", "dgn.mapmark expected, got number")},
        {"dgn.remove_marker({})", bad_arg(1, "remove_marker", "dgn.mapmark expected, got table")},
    });
    EXPECT_EQ(marker, env.markers.find_marker(coord_def(0, 0)));

    EXPECT_EQ("", eval("dgn.remove_marker(t_marker)"));
    EXPECT_EQ(0u, env.markers.size());
    // The handle outlives the marker; every use of it is refused.
    for (const char* use : {"t_marker:pos()", "t_marker:move(5, 5)", "dgn.remove_marker(t_marker)",
                            "dgn.register_listener(1, t_marker)", "dgn.remove_listener(t_marker)"})
        EXPECT_EQ(error_text("Marker is not on the level"), eval(use)) << use;
}

TEST_F(MarkerScript, EventTypeNamesAndNumbers)
{
    map_feature_marker* marker = new map_feature_marker(coord_def(6, 6), DNGN_STONE_ARCH);
    env.markers.add_marker(marker);
    give_marker("t_marker", marker);
    expect_cases({
        {"dgn.dgn_event_type('turn', 'feat_change', 'none', 'nonsense')", "1 2048 0 0"},
        {"dgn.dgn_event_type(2048, 6, 0, 4096, 4097)", "feat_change mons_move none none turn"},
        {"dgn.dgn_event_type(true, {}, nil, 'player_los')", "nil nil nil 64"},
        {"select('#', dgn.dgn_event_type(t_marker, 'player_move'))", "1"},
        {"dgn.dgn_event_type(t_marker, 'player_move')", "4"},
        {"select('#', dgn.dgn_event_type())", "0"},
    });
}

TEST_F(MarkerScript, ListenersHearWhatTheyAskedFor)
{
    add_listener_marker();
    EXPECT_EQ("userdata", eval("type(t_marker)"));
    EXPECT_TRUE(dungeon_event_dispatcher.has_cell_listeners(coord_def(8, 8)));

    dungeon_event_dispatcher.dispatch_event(dgn_event(DET_TURN_ELAPSED, coord_def(), 10));
    dungeon_event_dispatcher.dispatch_event(dgn_event(DET_MONSTER_MOVED)); // not asked for
    dungeon_event_dispatcher.dispatch_cell_event(
        dgn_event(DET_PLAYER_MOVED, coord_def(8, 8), 7, coord_def(9, 9), 3, 4), coord_def(8, 8));
    dungeon_event_dispatcher.dispatch_cell_event(dgn_event(DET_PLAYER_MOVED, coord_def(9, 8)),
                                                 coord_def(9, 8));
    // The event of the first call is refused in the second.
    EXPECT_EQ("turn 0 0 0 0 10 0 0 false; player_move 8 8 9 9 7 3 4 false", log());
    EXPECT_EQ(error_text("Event used outside its notification"), eval("t_kept:type()"));
    EXPECT_EQ(error_text("Event used outside its notification"), eval("dgnevent.pos(t_kept)"));

    // Removing from the cell keeps the level's registration, and the other
    // way round.
    EXPECT_EQ("", eval("dgn.remove_listener(t_marker, 8, 8)"));
    EXPECT_EQ("", run("t_log = { } return ''"));
    dungeon_event_dispatcher.dispatch_cell_event(dgn_event(DET_PLAYER_MOVED, coord_def(8, 8)),
                                                 coord_def(8, 8));
    dungeon_event_dispatcher.dispatch_event(dgn_event(DET_TURN_ELAPSED));
    EXPECT_EQ("turn 0 0 0 0 0 0 0 false", log());
    EXPECT_EQ("", eval("dgn.remove_listener(t_marker)"));
    EXPECT_EQ("", run("t_log = { } return ''"));
    dungeon_event_dispatcher.dispatch_event(dgn_event(DET_TURN_ELAPSED));
    EXPECT_EQ("", log());

    // Three arguments register on the whole level, whatever the third is.
    EXPECT_EQ("", eval("dgn.register_listener(4, t_marker, 8)"));
    dungeon_event_dispatcher.dispatch_cell_event(dgn_event(DET_PLAYER_MOVED, coord_def(8, 8)),
                                                 coord_def(8, 8));
    EXPECT_EQ("", log());
    dungeon_event_dispatcher.dispatch_event(dgn_event(DET_PLAYER_MOVED, coord_def(2, 3)));
    EXPECT_EQ("player_move 2 3 0 0 0 0 0 false", log());
}

TEST_F(MarkerScript, FeatureMarkersRegisterNoListener)
{
    map_feature_marker* marker = new map_feature_marker(coord_def(6, 6), DNGN_STONE_ARCH);
    env.markers.add_marker(marker);
    give_marker("t_other", marker);
    EXPECT_EQ("", run("dgn.register_listener(1, t_other) dgn.register_listener(4, t_other, 6, 6)"
                      "return ''"));
    EXPECT_EQ(0u, dungeon_event_dispatcher.global_mask());
    EXPECT_FALSE(dungeon_event_dispatcher.has_cell_listeners(coord_def(6, 6)));
    EXPECT_EQ("", run("dgn.remove_listener(t_other) dgn.remove_listener(t_other, 6, 6) return ''"));
}

TEST_F(MarkerScript, AListenerThatRemovesItsOwnMarker)
{
    ASSERT_EQ("", run("t_log = { }\n"
                      "local m = { }\n"
                      "function m:activate(marker) dgn.register_listener(1, marker) end\n"
                      "function m:event(marker, ev)\n"
                      "  dgn.remove_marker(marker)\n"
                      "  local ok, err = pcall(mapmarker.pos, marker)\n"
                      "  table.insert(t_log, tostring(ok) .. ' ' .. err)\n"
                      "  table.insert(t_log, tostring(ev:type()))\n"
                      "end\n"
                      "dgn.register_lua_marker(8, 8, m)\n"
                      "dgn.register_lua_marker(9, 8, m)\n"
                      "return ''"));
    env.markers.activate_all_markers();
    dungeon_event_dispatcher.dispatch_event(dgn_event(DET_TURN_ELAPSED));
    dungeon_event_dispatcher.dispatch_event(dgn_event(DET_TURN_ELAPSED));
    // Each marker heard one event, could not use its handle once removed,
    // and was never called again.
    EXPECT_EQ("false Marker is not on the level; 1; false Marker is not on the level; 1", log());
    EXPECT_EQ(0u, env.markers.size());
}

TEST_F(MarkerScript, EventsNestAndARawEventBlockIsRefused)
{
    // A listener on the turn event that raises a cell event of its own: the
    // inner call has its event, and the outer event is usable again after.
    ASSERT_EQ("",
              run("t_log = { }\n"
                  "local outer = { }\n"
                  "function outer:activate(marker) dgn.register_listener(1, marker) end\n"
                  "function outer:event(marker, ev)\n"
                  "  t_raise_inner()\n"
                  "  table.insert(t_log, 'outer ' .. ev:type())\n"
                  "end\n"
                  "local inner = { }\n"
                  "function inner:activate(marker) dgn.register_listener(2048, marker, 9, 9) end\n"
                  "function inner:event(marker, ev)\n"
                  "  table.insert(t_log, 'inner ' .. ev:type())\n"
                  "  t_kept = ev\n"
                  "end\n"
                  "dgn.register_lua_marker(8, 8, outer)\n"
                  "dgn.register_lua_marker(9, 9, inner)\n"
                  "return ''"));
    lua_register(ls, "t_raise_inner",
                 [](lua_State*) -> int
                 {
                     dungeon_event_dispatcher.dispatch_cell_event(
                         dgn_event(DET_FEAT_CHANGE, coord_def(9, 9)), coord_def(9, 9));
                     return 0;
                 });
    env.markers.activate_all_markers();
    dungeon_event_dispatcher.dispatch_event(dgn_event(DET_TURN_ELAPSED));
    EXPECT_EQ("inner 2048; outer 1", log());
    EXPECT_EQ(error_text("Event used outside its notification"), eval("t_kept:arg1()"));

    // An event userdata whose block holds no event handle (the calls by
    // signature make one of an int) is refused, not read.
    push_dgn_event_userdata(ls, 5);
    lua_setglobal(ls, "t_kept");
    EXPECT_EQ(error_text("Event used outside its notification"), eval("dgnevent.type(t_kept)"));
    EXPECT_EQ(bad_arg(1, "type", "dgn.devent expected, got number"), eval("dgnevent.type(3)"));
    lua_pushnil(ls);
    lua_setglobal(ls, "t_raise_inner");
}

// A collector runs with the watchdog's hook switched off: the level
// builder's scripts can make no userdata of their own and see none of the
// game's metatables, so no collector of theirs ever runs. The modules whose
// functions are a userdata's methods are tables of their own.
TEST_F(MarkerScript, NoScriptCanFitACollectorToAUserdata)
{
    map_feature_marker* marker = new map_feature_marker(coord_def(6, 6), DNGN_STONE_ARCH);
    env.markers.add_marker(marker);
    give_marker("t_marker", marker);
    map_def map;
    push_mapdef_userdata(ls, &map);
    lua_setglobal(ls, "t_other");
    expect_cases({
        {"type(newproxy)", "nil"},
        {"type(getmetatable(t_marker))", "string"},
        {"type(getmetatable(t_other))", "string"},
        {"type(getmetatable(yorel.regex('a')))", "string"},
        {"type(getmetatable(yorel.message_filter('a')))", "string"},
        {"type(getmetatable(options))", "string"},
        {"rawget(mapmarker, '__index'), rawget(dgnevent, '__index')", "nil nil"},
        {"t_marker:pos()", "6 6"},
    });
}

// A marker handle is looked up among all the level's markers, and a search
// by property asks each of them: each marker visited is charged.
TEST_F(MarkerScript, LookingMarkersUpIsChargedForEveryMarker)
{
    map_feature_marker* marker = new map_feature_marker(coord_def(6, 6), DNGN_STONE_ARCH);
    env.markers.add_marker(marker);
    give_marker("t_marker", marker);
    for (int i = 0; i < 20000; ++i)
        env.markers.add_marker(
            new map_feature_marker(coord_def(1 + i % 70, 1 + i / 70 % 60), DNGN_FLOOR));
    const short_instruction_limit limit(100000);
    for (const char* code : {"for i = 1, 10 do t_marker:pos() end",
                             "for i = 1, 10 do dgn.find_marker_prop('door') end",
                             "for i = 1, 10 do dgn.num_matching_markers('door') end"})
        EXPECT_TRUE(killed(run(code))) << code;
    EXPECT_EQ("", run("t_marker:pos() return ''"));
}
