// The Lua values that carry a level map's monster and item lists: each owns
// a heap copy that its finaliser frees.
#include <lua.hpp>

#include <gtest/gtest.h>

#include "config/ylua.h"
#include "levelgen/item_spec.h"
#include "levelgen/luadgn.h"
#include "levelgen/mons_spec.h"

namespace
{

TEST(MapListUserdata, ListsCarryTheirMetatablesAndAreFreed)
{
    init_dungeon_lua();
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);

    item_list** items = new_item_list_userdata(ls, "yoreldgn.item_list");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(*items, nullptr);
    *items = new item_list();
    ASSERT_EQ((*items)->add_item("gold"), "");
    EXPECT_EQ(luaL_checkudata(ls, -1, "yoreldgn.item_list"), static_cast<void*>(items));
    // The finaliser frees the copy and forgets it, so a second run is safe.
    lua_pushcfunction(ls, item_list_gc);
    lua_pushvalue(ls, -2);
    lua_call(ls, 1, 0);
    EXPECT_EQ(*items, nullptr);

    mons_list** mons = new_monster_list_userdata(ls, "yoreldgn.monster_list");
    *mons = new mons_list();
    EXPECT_EQ(luaL_checkudata(ls, -1, "yoreldgn.monster_list"), static_cast<void*>(mons));
    lua_getmetatable(ls, -1);
    lua_getfield(ls, -1, "__gc");
    EXPECT_EQ(lua_tocfunction(ls, -1), monster_list_gc);
    lua_settop(ls, top);
    // The collector frees both values (a leak here shows in the sanitizer
    // build).
    lua_gc(ls, LUA_GCCOLLECT, 0);
    EXPECT_EQ(lua_gettop(ls), top);
}

} // namespace
