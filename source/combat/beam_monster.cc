// Beams meeting monsters: the range a hit uses up, the hit hooks, and the
// effect of a beam on the monster it reaches.
#include "combat/beam.h"

#include <algorithm>

#include "foundation/version.h"
#include "monsters/monsters.h"

REVISION("$Rev: 10385 $");

int beam::range_cost_of_hit(actor* victim)
{
    int cost;
    if (!passes_through)
        cost = 1000;
    else if (is_enchantment())
        cost = flavour == BEAM_DIGGING ? 0 : 1000;
    else if (name.find("hellfire") != std::string::npos)
        cost = 0;
    else if (is_explosion || bursts_into_cloud || flavour == BEAM_ACID)
        cost = 1000;
    else if (flavour == BEAM_ELECTRICITY)
        cost = 0;
    else
        cost = 1;

    // A tracer sees what lies behind.
    if (is_tracer && cost == 1000)
        cost = 1;

    if (in_explosion_phase)
        return cost;
    for (beam_range_hook hook : range_hooks)
        if (hook(*this, victim, cost))
            break;
    return cost;
}

bool beam::run_hit_hooks(actor* victim, int dmg, int corpse)
{
    bool result = false;
    for (beam_hit_hook hook : hit_hooks)
        result = hook(*this, victim, dmg, corpse) || result;
    return result;
}

void beam::affect_monster(monsters& mon)
{
    // Interim: what a real beam does to a monster is still to come; a real
    // beam only spends the range of the hit and tells its hit hooks.
    if (!mon.alive())
        return;
    if (is_tracer)
    {
        trace_monster(mon);
        return;
    }
    range_spent += range_cost_of_hit(&mon);
    run_hit_hooks(&mon, 0, -1);
}

bool beam::reaches_monster_in_wall(const monsters&) const
{
    // Interim: only enchantments reach a monster inside a wall; the rules
    // for wall-dwellers and digging are still to come.
    return is_enchantment();
}

bool beam::damage_to_monster(monsters& mon, int& rolled, int& after_armour, int& final_damage,
                             std::vector<std::string>& messages)
{
    // Interim: only the tracer's estimate (average dice less half the
    // armour) and the damage hooks; the to-hit roll, shields and
    // resistances are still to come.
    rolled = damage.num * (damage.size + 1) / 2;
    after_armour = std::max(0, rolled - mon.armour_class() / 2);
    final_damage = after_armour;
    return apply_damage_hooks(&mon, final_damage, messages);
}

enchant_result apply_enchantment_to_monster(beam&, monsters&)
{
    // Interim: see the header.
    return ER_UNAFFECTED;
}

void coat_monster_in_flame(monsters&, int, int)
{
    // Interim: see the header.
}

void alert_mimic(monsters&)
{
    // Interim: see the header.
}
