#include "monster_rules/ench_changes.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "monster_rules/ench_effects.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "world/env.h"

REVISION("$Rev: 10819 $");

bool add_enchantment(monsters& mon, const monster_enchantment& e)
{
    if (e.type == ENCH_NONE)
        return false;
    if (e.type == ENCH_FEAR && (mon.holiness() == MH_NONLIVING || has_enchantment(mon, ENCH_BERS)))
        return false;

    auto it = mon.enchantments.find(e.type);
    const bool is_new = it == mon.enchantments.end();
    if (is_new)
        it = mon.enchantments.emplace(e.type, e).first;
    else
        it->second += e;

    // A caller-given duration stands (or was added by the stacking).
    if (e.duration == 0)
        it->second.set_duration(mon, is_new ? nullptr : &e);

    if (is_new)
        add_enchantment_effect(mon, it->second, false);
    return true;
}

bool monster_lower_enchantment(monsters& mon, const monster_enchantment& e, int amount)
{
    // A reduction scaled down to nothing or below (a high-level god's ally
    // resisting abjuration) leaves the record as it is: lowering never
    // lengthens an enchantment.
    if (amount <= 0)
        return false;
    if (amount >= e.duration)
    {
        delete_enchantment(mon, e.type, false, true);
        return true;
    }
    monster_enchantment lowered = e;
    lowered.duration = e.duration - amount;
    update_enchantment(mon, lowered);
    return false;
}

bool monster_lower_enchantment_levels(monsters& mon, const monster_enchantment& e, int levels)
{
    if (levels <= 0)
        return false;
    if (levels >= e.degree)
    {
        delete_enchantment(mon, e.type, false, true);
        return true;
    }
    monster_enchantment lowered = e;
    lowered.degree = e.degree - levels;
    update_enchantment(mon, lowered);
    return false;
}

bool monster_decay_enchantment(monsters& mon, const monster_enchantment& e, bool decay_degree)
{
    // A net holds a creature for a time of its own speed; everything else
    // wears off in normal turns.
    const int amount = speed_to_duration(e.type == ENCH_HELD ? mon.speed : 10);
    if (monster_lower_enchantment(mon, e, amount))
        return true;
    if (!decay_degree || e.degree <= 1)
        return false;

    // Degree d lasts while the duration stays above (T - 1) / T of its
    // maximum, T being the d-th triangular number.
    const long long t = static_cast<long long>(e.degree) * (e.degree + 1) / 2;
    if (e.duration >= static_cast<long long>(e.max_duration) * (t - 1) / t)
        return false;

    // The dropped degree restarts the measure from the duration as it was
    // passed in, which also stands over this tick's lowering.
    monster_enchantment dropped = e;
    dropped.degree = e.degree - 1;
    dropped.max_duration = e.duration;
    update_enchantment(mon, dropped);
    return false;
}

void mark_monster_summoned(monsters& mon, int abj, bool mark_items, int summon_type)
{
    add_enchantment(mon, monster_enchantment(ENCH_ABJ, abj));
    if (summon_type != 0)
        add_enchantment(mon, monster_enchantment(ENCH_SUMMON, summon_type, KC_OTHER, 2147483647));
    if (!mark_items)
        return;
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
        if (mon.inv[slot] != NON_ITEM)
            mitm[mon.inv[slot]].flags |= ISFLAG_SUMMONED;
}
