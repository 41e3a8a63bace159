/*
 * Gives monsters experience to start from, raises them by one hit die at a time and turns them
 * into stronger species. Gaining a level adds the die and hit points first and then looks for an
 * upgrade rule whose target has exactly the new number of hit dice. A matching rule hands over to
 * the species change, which rebuilds the type's traits but keeps the individual's own differences
 * and wounds.
 */
#include "monsters/mon_growth.h"

#include <algorithm>
#include <array>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/actor.h"

REVISION("$Rev: 10470 $");

// Each step grows with the last threshold, from at least 22 to at most
// 40000 experience.
static constexpr std::array<uint32_t, MONSTER_MAX_HIT_DICE + 1> level_thresholds()
{
    // Entry 0 stays 0 and entry 1 is 15. The next step is (15 * 300 + 4500) / 500 = 18, raised to
    // 22, so entry 2 is 37; then (11100 + 4500) / 500 = 31 makes entry 3 equal to 68.
    std::array<uint32_t, MONSTER_MAX_HIT_DICE + 1> thresholds{};
    thresholds[1] = 15;
    for (int i = 1; i < MONSTER_MAX_HIT_DICE; ++i)
    {
        const uint32_t last = thresholds[i];
        const uint32_t step = std::min(std::max((last * 300 + 4500) / 500, 22u), 40000u);
        thresholds[i + 1] = last + step;
    }
    return thresholds;
}

// Both tables are constants, complete before any code runs.
constexpr std::array<uint32_t, MONSTER_MAX_HIT_DICE + 1> monster_level_thresholds =
    level_thresholds();

// Order matters where a type has two rows: the later one is tried only after the earlier has
// failed its roll.
constexpr monster_upgrade monster_upgrade_rules[NUM_MONSTER_UPGRADES] = {
    {MONS_ORC, MONS_ORC_WARRIOR, 1000, true},
    {MONS_ORC_WARRIOR, MONS_ORC_KNIGHT, 1000, true},
    {MONS_ORC_KNIGHT, MONS_ORC_WARLORD, 1000, true},
    {MONS_ORC_PRIEST, MONS_ORC_HIGH_PRIEST, 1000, true},
    {MONS_ORC_WIZARD, MONS_ORC_SORCERER, 1000, true},
    {MONS_KOBOLD, MONS_BIG_KOBOLD, 1000, true},
    {MONS_UGLY_THING, MONS_VERY_UGLY_THING, 1000, true},
    {MONS_ANT_LARVA, MONS_GIANT_ANT, 1000, true},
    {MONS_KILLER_BEE_LARVA, MONS_KILLER_BEE, 1000, true},
    {MONS_CENTAUR, MONS_CENTAUR_WARRIOR, 1000, true},
    {MONS_YAKTAUR, MONS_YAKTAUR_CAPTAIN, 1000, true},
    {MONS_NAGA, MONS_NAGA_WARRIOR, 1000, true},
    {MONS_NAGA_MAGE, MONS_GREATER_NAGA, 1000, true},
    {MONS_DEEP_ELF_SOLDIER, MONS_DEEP_ELF_FIGHTER, 1000, true},
    {MONS_DEEP_ELF_FIGHTER, MONS_DEEP_ELF_KNIGHT, 1000, true},
    // A mage becomes a summoner half the time, else a conjurer.
    {MONS_DEEP_ELF_MAGE, MONS_DEEP_ELF_SUMMONER, 500, true},
    {MONS_DEEP_ELF_MAGE, MONS_DEEP_ELF_CONJURER, 1000, true},
    {MONS_DEEP_ELF_PRIEST, MONS_DEEP_ELF_HIGH_PRIEST, 1000, true},
    {MONS_DEEP_ELF_SUMMONER, MONS_DEEP_ELF_DEMONOLOGIST, 1000, true},
    {MONS_DEEP_ELF_CONJURER, MONS_DEEP_ELF_SORCERER, 1000, true},
};

void monster_init_experience(monsters& mon)
{
    // Zero stands for "not set yet", so calling this again does not overwrite experience already
    // there.
    if (!mon.alive() || mon.experience != 0)
        return;
    mon.hit_dice = std::max(mon.hit_dice, 1);
    // The cap applies to the index alone and keeps it inside the table; the monster's hit dice are
    // not lowered.
    mon.experience = monster_level_thresholds[std::min(mon.hit_dice, MONSTER_MAX_HIT_DICE)];
}

bool monster_upgrade_species(monsters& mon)
{
    for (const monster_upgrade& rule : monster_upgrade_rules)
    {
        // The hit dice must match exactly, so a monster already past the target's number is not
        // upgraded.
        if (rule.from != mon.type || mons_type_hit_dice(rule.to) != mon.hit_dice)
            continue;
        if (x_in_y_chance(rule.chance, 1000))
        {
            change_monster_species(mon, rule.to, false, rule.adjust_hp);
            // Leaving at the first success limits a call to one change of species, even if the new
            // type has a rule of its own.
            return true;
        }
    }
    return false;
}

bool monster_level_up(monsters& mon)
{
    if (mon.hit_dice >= MONSTER_MAX_HIT_DICE)
        return false;
    ++mon.hit_dice;

    // Very big monsters gain the die but no hit points.
    if (mon.max_hp < 1000)
    {
        // The die has already been added, so the quarter share applies up to the third die. Going
        // from 2 to 3 dice with a maximum of 20 gives a share of 5 and a gain of 5 to 9.
        const int share = mon.hit_dice < 4 ? mon.max_hp / 4 : mon.max_hp / 8;
        const int gain = std::min(std::max(random2(5) + share, 3), 25);
        mon.max_hp += gain;
        mon.hp = std::min(mon.hp + gain, mon.max_hp);
    }

    // This has to follow the increment, because the rules compare against the new number of hit
    // dice.
    monster_upgrade_species(mon);
    return true;
}

void change_monster_species(monsters& mon, int new_type, bool raise_hit_dice, bool adjust_hp)
{
    // The old row must be fetched before the type is overwritten, or the differences below would
    // all be 0.
    const monster_species_def* old_row = species_row(mon.type);
    mon.type = new_type;

    // A scratch record supplies the new species' values without disturbing the items, enchantments
    // and position of the real one.
    monsters fresh;
    fresh.type = new_type;
    fill_monster_from_species(fresh);
    const monster_species_def* new_row = species_row(new_type);

    mon.colour = fresh.colour;
    mon.spells = fresh.spells;
    // Speed restarts from the species' base, so haste or slowness still in force has to be applied
    // again.
    mon.speed = mons_type_speed(new_type);
    if (has_enchantment(mon, ENCH_HASTE))
        mon.speed *= 2;
    else if (has_enchantment(mon, ENCH_SLOW))
        mon.speed /= 2;

    if (old_row && new_row)
    {
        // Adding the difference keeps individual bonuses: with rows of 2 and 4, a monster at 3
        // goes to 5.
        mon.ac += new_row->armour_class - old_row->armour_class;
        mon.ev += new_row->evasion - old_row->evasion;
    }

    if (raise_hit_dice)
        mon.hit_dice = std::max(mon.hit_dice, fresh.hit_dice);

    if (adjust_hp && fresh.max_hp > mon.max_hp)
    {
        // Hit points only ever rise here, and the damage taken stays the same: 10 of 20 with a
        // fresh maximum of 35 becomes 25 of 35.
        const int raise = fresh.max_hp - mon.max_hp;
        mon.max_hp = fresh.max_hp;
        mon.hp = std::min(mon.hp + raise, mon.max_hp);
    }
}
