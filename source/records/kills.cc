#include "records/kills.h"

#include <lua.hpp>

#include "foundation/version.h"

REVISION("$Rev: 10455 $");

void open_kills_module(lua_State* ls)
{
    // Interim: the kill records are not built yet; the module is an empty
    // table so that scripts can test for its functions.
    static const luaL_Reg no_functions[] = {{nullptr, nullptr}};
    luaL_register(ls, "kills", no_functions);
    lua_pop(ls, 1);
}
