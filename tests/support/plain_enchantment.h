// For tests that need a monster to carry a condition without what its start
// effect does (speed, hit points, behaviour): the record is stored and given
// its duration as adding does, and no effect runs.
#pragma once

#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"

inline void add_enchantment_without_effect(monsters& mon, const monster_enchantment& e)
{
    if (has_enchantment(mon, e.type))
    {
        add_enchantment(mon, e);
        return;
    }
    monster_enchantment& stored = mon.enchantments[e.type] = e;
    if (stored.duration == 0)
        stored.set_duration(mon, nullptr);
}
