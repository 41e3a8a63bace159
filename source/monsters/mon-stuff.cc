/*
 * Works out how hurt a monster looks, which item a mimic displays and how a monster gets out of a
 * net. monster_wound_text decides whether wounds are shown at all, then lets monster_wound_level
 * choose the words. A mimic's item is computed again at each call instead of being stored here, so
 * it has to come out the same for the same cell; the random generator is therefore saved, seeded
 * from the cell and restored around the work.
 */
#include "monsters/mon-stuff.h"

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_state.h"
#include "monsters/monsters.h"
#include "player/actor.h"
#include "world/env.h"
#include "world/nets.h"

REVISION("$Rev: 10462 $");

// Chooses the wording only: undead, nonliving and plant monsters are "damaged" or "destroyed", the
// others "wounded" or "dead".
static bool _type_is_lifeless(const monsters& mon)
{
    const holiness_kind h = mon.holiness();
    return h == MH_UNDEAD || h == MH_NONLIVING || h == MH_PLANT;
}

void monster_wound_level(const monsters& mon, std::string& text, int& level)
{
    const int h = mon.hp;
    const int m = mon.max_hp;
    const bool lifeless = _type_is_lifeless(mon);
    // Tested from worst to lightest, since each limit includes the ones before it. The divisions
    // round down: with a maximum of 20, up to 3 hit points is level 5, up to 5 is 4, 6 is 3, up to
    // 15 is 2, up to 19 is 1.
    if (h <= m / 6)
    {
        // This phrase is already complete, so the return skips the closing "damaged" or "wounded".
        text += lifeless ? "almost destroyed" : "almost dead";
        level = 5;
        return;
    }
    if (h <= m / 4)
        text += "severely ", level = 4;
    else if (h <= m / 3)
        text += "heavily ", level = 3;
    else if (h <= m * 3 / 4)
        text += "moderately ", level = 2;
    else if (h < m)
        text += "lightly ", level = 1;
    else
        text += "not ", level = 0;
    text += lifeless ? "damaged" : "wounded";
}

// The sets overlap: MONS_TROLL is in both 0 and 1, so belonging to one says nothing about another.
bool monster_type_in_kind_set(int type, int set)
{
    switch (set)
    {
    case 0:
        switch (type)
        {
        case MONS_DRAGON:
        case MONS_TROLL:
        case MONS_YAK:
        case MONS_ICE_DRAGON:
        case MONS_STEAM_DRAGON:
        case MONS_MOTTLED_DRAGON:
        case MONS_STORM_DRAGON:
        case MONS_GOLDEN_DRAGON:
        case MONS_SHEEP:
        case MONS_SWAMP_DRAGON:
            return true;
        default:
            return false;
        }
    case 1:
        switch (type)
        {
        case MONS_IMP:
        case MONS_TROLL:
        case MONS_SLIME_CREATURE:
        case MONS_HYDRA:
        case MONS_ROCK_TROLL:
        case MONS_IRON_TROLL:
        case MONS_DEEP_TROLL:
        case MONS_LEMURE:
        case MONS_HELLWING:
        case MONS_CACODEMON:
        case MONS_SNORG:
        case MONS_KILLER_KLOWN:
        case MONS_LERNAEAN_HYDRA:
        case MONS_DISSOLUTION:
            return true;
        default:
            return false;
        }
    case 2:
        switch (type)
        {
        case MONS_SMALL_ZOMBIE:
        case MONS_LARGE_ZOMBIE:
        case MONS_SMALL_SKELETON:
        case MONS_LARGE_SKELETON:
        case MONS_SMALL_SIMULACRUM:
        case MONS_LARGE_SIMULACRUM:
        case MONS_RAKSHASA:
        case MONS_RAKSHASA_FAKE:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

void mimic_item(const monsters& mimic, item_record& item)
{
    ASSERT(mons_is_mimic(mimic.type));

    item.clear();
    item.base_type = OBJ_UNASSIGNED;
    item.quantity = 1;
    item.pos = mimic.pos();
    item.link = NON_ITEM;

    const int x = mimic.pos().x;
    const int y = mimic.pos().y;
    // For cell (10, 20) the seed is 1270 + 5380 = 6650 and prop is 50, so a weapon mimic there
    // gets sub_type 2170 % 47 = 8 and a runed look.
    const int seed = x * 127 + y * 269;
    save_rng_state();
    seed_random(seed);
    const int prop = seed % 100;

    switch (mimic.type)
    {
    case MONS_WEAPON_MIMIC:
        item.base_type = OBJ_WEAPONS;
        item.sub_type = (x * 59 + y * 79) % 47;
        // The bands are read in order and 95 to 99 matches none of them, which leaves a plain
        // weapon.
        if (prop < 20)
            make_item_artefact(item);
        else if (prop < 50)
            item.flags |= GLOWING_APPEARANCE;
        else if (prop < 80)
            item.flags |= RUNED_APPEARANCE;
        else if (prop < 85)
            item.flags |= ISFLAG_ORCISH;
        else if (prop < 90)
            item.flags |= ISFLAG_DWARVEN;
        else if (prop < 95)
            item.flags |= ISFLAG_ELVEN;
        break;
    case MONS_ARMOUR_MIMIC:
        item.base_type = OBJ_ARMOUR;
        item.sub_type = (x * 59 + y * 79) % 37;
        if (prop < 20)
            make_item_artefact(item);
        else if (prop < 40)
            item.flags |= GLOWING_APPEARANCE;
        else if (prop < 60)
            item.flags |= RUNED_APPEARANCE;
        else if (prop < 80)
            item.flags |= SHINY_APPEARANCE;
        else if (prop < 85)
            item.flags |= ISFLAG_ORCISH;
        else if (prop < 90)
            item.flags |= ISFLAG_DWARVEN;
        else if (prop < 95)
            item.flags |= ISFLAG_ELVEN;
        break;
    case MONS_SCROLL_MIMIC:
        item.base_type = OBJ_SCROLLS;
        item.sub_type = seed % 25;
        break;
    case MONS_POTION_MIMIC:
        item.base_type = OBJ_POTIONS;
        item.sub_type = seed % 27;
        break;
    default:
        item.base_type = OBJ_GOLD;
        // Gives 5 to 34 pieces; the seed 6650 gives 20 + 5 = 25.
        item.quantity = seed % 30 + 5;
        break;
    }
    // Called once type and flags are set and while the fixed seed is still in force, so that any
    // random choice in it repeats too.
    item_colour(item);
    // Each path after save_rng_state must arrive here; an early return would leave the game
    // running on the seeded sequence.
    restore_rng_state();
}

void monster_release_net(monsters& mon)
{
    if (!monster_is_netted(mon))
        return;
    const int net = get_trapping_net(mon.pos(), true);
    if (net != NON_ITEM)
        remove_item_stationary(mitm[net]);
    // The record goes even when no net was found at the cell, so the monster does not stay held by
    // nothing.
    delete_enchantment(mon, ENCH_HELD, true);
}

int weapon_damage_rating(const item_record& weapon)
{
    return item_property_value(weapon, 0) + weapon.plus2;
}

std::string summoned_item_vanish_verb(const monsters*, const item_record& item)
{
    // Interim: see the header.
    ASSERT(item.flags & ISFLAG_SUMMONED);
    return item.quantity > 1 ? "disappear in a puff of smoke" : "disappears in a puff of smoke";
}

std::string monster_wound_text(const monsters& mon)
{
    // Unhurt monsters leave here, so the "not wounded" words cannot appear in the result; level is
    // needed for the call below but not used.
    if (!mon.alive() || mon.hp >= mon.max_hp || monster_type_in_kind_set(mon.type, 2))
        return "";
    std::string words;
    int level = 0;
    monster_wound_level(mon, words, level);
    return " is " + words + ".";
}
