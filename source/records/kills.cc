#include "records/kills.h"

#include <lua.hpp>

#include "foundation/version.h"
#include "monsters/monsters.h"

REVISION("$Rev: 10455 $");

void open_kills_module(lua_State* ls)
{
    // Interim: the kill records are not built yet; the module is an empty
    // table so that scripts can test for its functions.
    static const luaL_Reg no_functions[] = {{nullptr, nullptr}};
    luaL_register(ls, "kills", no_functions);
    lua_pop(ls, 1);
}

int kill_records::num_kills(const monsters& mon) const
{
    // Interim: see the header.
    int total = 0;
    for (const kill_list& list : categories)
    {
        const auto found = list.kills.find(mon.type);
        if (found != list.kills.end())
            total += found->second;
    }
    return total;
}

std::string possessive_form(const std::string& name)
{
    if (name.empty())
        return name;
    return name + (name.back() == 's' ? "'" : "'s");
}

std::string fix_possessives(const std::string& text)
{
    if (text.empty())
        return text;
    return replace_all(text, "s's", "s'");
}

void save_kill_records(tag_writer&)
{
    // Interim: see the header.
}

void load_kill_records(tag_reader&)
{
    // Interim: see the header.
}

void kill_records::record_kill(const monsters& mon, int killer, bool pet_kill)
{
    // Interim: see the header.
    const bool by_player = killer == 1 || killer == 3 || killer == 5;
    const int category = by_player ? KC_YOU : pet_kill ? KC_FRIENDLY : KC_OTHER;
    ++categories[category].kills[mon.type];
}
