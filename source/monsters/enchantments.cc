#include "monsters/enchantments.h"

#include <algorithm>

#include "foundation/version.h"
#include "monsters/monsters.h"

REVISION("$Rev: 10490 $");

bool has_enchantment(const monsters& mon, int type) { return mon.enchantments.count(type) > 0; }

monster_enchantment get_enchantment(const monsters& mon, int type)
{
    const auto it = mon.enchantments.find(type);
    return it == mon.enchantments.end() ? monster_enchantment() : it->second;
}

bool add_enchantment(monsters& mon, const monster_enchantment& e)
{
    // Interim: see the header.
    if (e.type == ENCH_NONE)
        return false;
    const auto it = mon.enchantments.find(e.type);
    if (it == mon.enchantments.end())
    {
        mon.enchantments[e.type] = e;
        return true;
    }
    monster_enchantment& held = it->second;
    held.degree += e.degree;
    held.duration += e.duration;
    held.who = std::min(held.who, e.who);
    return true;
}

bool delete_enchantment(monsters& mon, int type, bool, bool)
{
    // Interim: see the header.
    return mon.enchantments.erase(type) > 0;
}
