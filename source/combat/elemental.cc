/*
 * Turns a beam's flavour or a splash of acid into harm to the player and to items.
 * player_element_damage returns the damage left after resistance, rather than applying it, and
 * sets off side effects such as poison and drained experience. The two expose functions share
 * element_item_class to find what a flavour threatens, then roll against stacks in the pack or on
 * a floor cell. Acid goes through the armour slots one by one, corroding worn pieces or burning
 * bare ones. Draining cuts experience and its pool, and goes on to lose_level once the total falls
 * below the floor of the current level.
 */
#include "combat/elemental.h"

#include <algorithm>
#include <cstdio>

#include "combat/beam.h"
#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "combat/ouch.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/pack_quantity.h"
#include "items/blood_potions.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart.h"
#include "magic/spells1.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player_rules/experience.h"
#include "player_rules/player_conditions.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10503 $");

// Flavours that end an icy shield in player_element_damage. expose_items_to_element keeps its own
// wider list, which adds teleportation, sticky fire and steam, so a change to one list does not
// reach the other.
static bool flavour_melts_icy_shield(beam_type flavour)
{
    return flavour == BEAM_FIRE || flavour == BEAM_MAGMA || flavour == BEAM_HELLFIRE
           || flavour == BEAM_FRAGMENTS;
}

// A flavour whose resistance follows the common rule: the resistance level
// lowers or raises the damage, with a message each way.
struct resist_row
{
    beam_type flavour;
    // A call through this pointer must pass all three arguments, since default arguments do not
    // carry over to function pointers.
    int (*level)(bool, bool, bool);
    // Handed on as the last argument of resisted_damage; of the rows below, only the poison arrow
    // clears it.
    bool ranged;
    int lowered; // stock message when lowered
    // Null when extra damage should pass without a message; Xom's interest is then not raised
    // either.
    const char* raised;
};

// The search takes the first row that matches and returns, so a flavour listed here never reaches
// the switch in player_element_damage. Side effects for such a flavour have to run before the
// search, as those of the poison arrow do.
static const resist_row resist_rows[] = {
    {BEAM_FIRE, player_res_fire, true, STOCK_YOU_RESIST, "It burns terribly!"},
    {BEAM_COLD, player_res_cold, true, STOCK_YOU_RESIST, "You feel a terrible chill!"},
    {BEAM_ELECTRICITY, player_res_electricity, true, STOCK_YOU_RESIST, nullptr},
    {BEAM_STEAM, player_res_steam_level, true, STOCK_YOU_RESIST, "It scalds you terribly!"},
    {BEAM_MAGMA, player_res_fire, true, STOCK_YOU_PARTIALLY_RESIST, "It burns terribly!"},
    {BEAM_ICE, player_res_cold, true, STOCK_YOU_PARTIALLY_RESIST, "You feel a painful chill!"},
    {BEAM_POISON_ARROW, player_res_poison, false, STOCK_YOU_PARTIALLY_RESIST, nullptr},
};

// Works out the damage first and picks the message by comparing it with the original, so damage
// that comes out unchanged is silent whatever the resistance level was.
static int resist_by_row(const resist_row& row, int damage)
{
    const int result =
        resisted_damage(you, row.flavour, row.level(true, true, true), damage, row.ranged);
    if (result < damage)
        stock_message(row.lowered);
    else if (result > damage && row.raised)
    {
        mpr(row.raised);
        raise_xom_interest(200, 0, false);
    }
    return result;
}

// Runs in three stages: side effects that must precede the table, the table of common flavours,
// then a switch for those with rules of their own. A flavour found in neither comes back with its
// damage unchanged.
int player_element_damage(int damage, beam_type flavour)
{
    if (flavour_melts_icy_shield(flavour) && you.duration[DUR_CONDENSATION_SHIELD] > 0)
        end_icy_shield();

    if (flavour == BEAM_POISON_ARROW)
    {
        // A poison arrow poisons even a resistant player, with 2 rather than 4 as the base amount;
        // among those who resist, only the undead escape it.
        if (player_res_poison() <= 0)
            player_poison(4 + random2(3), true);
        else if (!you.is_undead)
            player_poison(2 + random2(3), true);
    }

    for (const resist_row& row : resist_rows)
        if (row.flavour == flavour)
            return resist_by_row(row, damage);

    switch (flavour)
    {
    case BEAM_POISON:
    {
        // Only a player without resistance is poisoned, but the damage goes through
        // resisted_damage at any level.
        const int res = player_res_poison();
        if (res <= 0)
            player_poison(coinflip() ? 2 : 1, false);
        damage = resisted_damage(you, flavour, res, damage, true);
        if (res > 0)
            stock_message(STOCK_YOU_RESIST);
        break;
    }
    case BEAM_NEGATIVE_ENERGY:
    {
        const int r = player_res_negative_energy();
        // The god's protection replaces ordinary resistance instead of adding to it, and needs
        // more piety the higher the resistance: over 50 at level 1, over 100 at level 2. With
        // piety 100 and no resistance, 30 damage loses 100 * 30 / 150 = 20 and leaves 10.
        // Otherwise each level takes off a third, so 30 at level 1 leaves 20.
        if (you.religion == GOD_SHINING_ONE && you.piety > 50 * r)
            damage -= std::min(you.piety * damage / 150, damage);
        else if (r > 0)
            damage -= r * damage / 3;
        // Draining happens even when the damage has been cut to nothing, because drain_experience
        // makes its own check of resistance. It also gives the resistance message, which is why
        // none is printed here.
        drain_experience(true);
        break;
    }
    case BEAM_ACID:
        if (player_res_acid())
        {
            stock_message(STOCK_YOU_RESIST);
            damage = damage * player_acid_damage_percent() / 100;
        }
        break;
    case BEAM_MIASMA:
        // Resistance is all or nothing here: level 1 gives one chance in three to escape the
        // damage entirely, and level 3 is certain to.
        if (x_in_y_chance(player_res_negative_energy(), 3))
        {
            stock_message(STOCK_YOU_RESIST);
            damage = 0;
        }
        break;
    case BEAM_HOLY_ENERGY:
    {
        // Level 0 already halves the damage, -1 leaves it whole, and -2 or lower makes it half as
        // much again, so 10 becomes 5, 10 or 15.
        const int res = you.res_holy_energy(nullptr);
        if (res >= 1)
            damage = 0;
        else if (res == 0)
            damage /= 2;
        else if (res <= -2)
            damage = damage * 3 / 2;
        // Tests the result and not the level, so a single point halved to 0 by integer division
        // also counts as resisted.
        if (damage == 0)
            stock_message(STOCK_YOU_RESIST);
        break;
    }
    default:
        break;
    }
    return damage;
}

int element_item_class(beam_type flavour)
{
    switch (flavour)
    {
    case BEAM_FIRE:
    case BEAM_HELLFIRE:
    case BEAM_STICKY_FIRE:
    case BEAM_MAGMA:
        return OBJ_SCROLLS;
    case BEAM_COLD:
    case BEAM_FRAGMENTS:
        return OBJ_POTIONS;
    case BEAM_SPORES:
    case BEAM_STEAL_FOOD:
        return OBJ_FOOD;
    default:
        return OBJ_UNASSIGNED;
    }
}

// The validity test comes first because the pack loop passes in empty slots as well. Corpses count
// as food here, so element_item_class need not name them.
static bool item_threatened(const item_record& item, int target_class)
{
    return is_valid_item(item)
           && (item.base_type == target_class
               || (target_class == OBJ_FOOD && item.base_type == OBJ_CORPSES));
}

// Returns true only if at least one unit was destroyed. The icy shield ends before any other test,
// so it goes even when chance is 0 or the flavour threatens no items, as with steam.
bool expose_items_to_element(beam_type flavour, int chance)
{
    switch (flavour)
    {
    case BEAM_FIRE:
    case BEAM_MAGMA:
    case BEAM_HELLFIRE:
    case BEAM_FRAGMENTS:
    case BEAM_TELEPORTATION:
    case BEAM_STICKY_FIRE:
    case BEAM_STEAM:
        if (you.duration[DUR_CONDENSATION_SHIELD] > 0)
            end_icy_shield();
        break;
    default:
        break;
    }

    const int target_class = element_item_class(flavour);
    if (chance <= 0 || target_class == OBJ_UNASSIGNED)
        return false;

    int destroyed = 0;
    for (int i = 0; i < ENDOFPACK; ++i)
    {
        if (!item_threatened(you.inv[i], target_class))
            continue;
        // Conservation is rolled once for the whole stack, sparing it nine times in ten; if that
        // fails, every unit rolled for is at full risk. Stolen food gets no such protection.
        if (flavour != BEAM_STEAL_FOOD && player_has_conservation() && !one_chance_in(10))
            continue;

        // The bound is the stack's current size, which shrinks as units go.
        for (int j = 0; j < you.inv[i].quantity; ++j)
        {
            // Because the bound shrinks, a large stack is not wiped out at once: with chance 100,
            // a stack of 5 loses units at j = 0, 1 and 2, and the loop stops at j = 3 with 2 left.
            if (!x_in_y_chance(chance, 100))
                continue;
            ++destroyed;
            // The wielded item can be a stack of scrolls, potions or food, so its loss has to show
            // in the weapon display.
            if (i == you.equip[EQ_WEAPON])
                you.redraw_weapon = true;
            // The oldest potion goes, with its timer.
            if (is_blood_potion(you.inv[i]) && you.inv[i].quantity > 1)
                check_blood_potion_timers(you.inv[i]);
            if (reduce_inventory_quantity(i, 1))
                break;
        }
    }

    if (!destroyed)
        return false;
    // Theft counts as a loss but leaves quietly, since the food message below speaks of spores.
    if (flavour == BEAM_STEAL_FOOD)
        return true;

    const bool many = destroyed > 1;
    switch (target_class)
    {
    case OBJ_FOOD:
        mpr("Some of your food is covered with spores!");
        break;
    case OBJ_SCROLLS:
        mpr_printf("%s you are carrying %s fire!", many ? "Some of the scrolls" : "A scroll",
                   many ? "catch" : "catches");
        break;
    case OBJ_POTIONS:
        mpr_printf("%s you are carrying %s and %s!", many ? "Some of the potions" : "A potion",
                   many ? "freeze" : "freezes", many ? "shatter" : "shatters");
        break;
    default:
        mpr_printf("%s you are carrying %s destroyed!", many ? "Some items" : "An item",
                   many ? "were" : "was");
        break;
    }
    raise_xom_interest(many ? 32 : 16, 0, false);
    return true;
}

// Unlike the pack version, this rolls once per stack and takes at most one unit from it.
// Conservation plays no part, and messages appear only if the player sees the cell, though Xom's
// interest rises either way.
bool expose_floor_items_to_element(beam_type flavour, const coord_def& where, int chance)
{
    const int target_class = element_item_class(flavour);
    if (target_class == OBJ_UNASSIGNED)
        return false;

    int destroyed = 0;
    for (int i = igrd(where); i != NON_ITEM;)
    {
        // The link is read before the stack is reduced, because an item whose last unit goes may
        // no longer be part of the cell's list.
        const int next = mitm[i].link;
        if (item_threatened(mitm[i], target_class) && x_in_y_chance(chance, 100))
        {
            ++destroyed;
            if (is_blood_potion(mitm[i]) && mitm[i].quantity > 1)
                check_blood_potion_timers(mitm[i]);
            dec_floor_item_quantity(i, 1);
        }
        i = next;
    }

    if (!destroyed)
        return false;
    if (flavour == BEAM_STEAL_FOOD)
        return true;

    const bool many = destroyed > 1;
    if (player_sees_cell(where))
    {
        switch (target_class)
        {
        case OBJ_FOOD:
            mpr_printf("You see %s of spores.", many ? "some clouds" : "a cloud");
            break;
        case OBJ_SCROLLS:
            mpr_printf("You see %s of smoke.", many ? "some puffs" : "a puff");
            break;
        case OBJ_POTIONS:
            mpr_printf("You see %s shatter.", many ? "some glass" : "glass");
            break;
        default:
            mpr_printf("%s on the floor %s destroyed!", many ? "Some items" : "An item",
                       many ? "were" : "was");
            break;
        }
    }
    raise_xom_interest(many ? 32 : 16, 0, false);
    return true;
}

// Sums the burns of all bare slots and deals them as one hit, so armour is corroded before any
// damage is taken.
void acid_damage_player(int strength, bool corrode_items)
{
    // Armour melded into the current form neither shields nor corrodes.
    const bool wearing_cloak = equipped_item_effective(EQ_CLOAK);
    int damage = 0;
    for (int slot = EQ_CLOAK; slot <= EQ_BODY_ARMOUR; ++slot)
    {
        if (equipped_item_effective(slot))
        {
            // A worn piece blocks the burn from its slot whether or not it corrodes. At strength 4
            // it is attacked with 5 chances in 20.
            if (corrode_items && x_in_y_chance(strength + 1, 20))
                corrode_armour(you.equip[slot]);
        }
        else if (!wearing_cloak || coinflip())
            damage += roll_dice(1, strength);
    }

    if (!damage)
        return;
    // Integer division can bring a small burn down to 0, in which case the player is neither hurt
    // nor told.
    const int scaled = damage * player_acid_damage_percent() / 100;
    if (scaled <= 0)
        return;
    mpr("The acid burns!");
    if (scaled < damage)
        stock_message(STOCK_YOU_RESIST);
    damage_player(scaled, DEATH_SOURCE_NON_MONSTER, DEATH_ACID, "", true);
}

// Takes at most one point of enchantment per call. Artefacts are immune, and the amulet stops nine
// attempts in ten without a message.
void corrode_armour(int pack_slot)
{
    item_record& item = you.inv[pack_slot];
    if (is_artefact(item))
        return;
    if (player_wearing_amulet(AMU_RESIST_CORROSION) && !one_chance_in(10))
        return;

    if (item.base_type != OBJ_WEAPONS && item.base_type != OBJ_MISSILES
        && item.base_type != OBJ_ARMOUR)
    {
        return;
    }
    // A reference, so the decrement at the end changes the item itself. Weapons corrode in plus2,
    // missiles and armour in plus.
    int16_t& enchantment = item.base_type == OBJ_WEAPONS ? item.plus2 : item.plus;
    if (enchantment < -5)
        return;

    bool resists = false;
    const bool hardy = (item.flags & ISFLAG_RACIAL_MASK) == ISFLAG_DWARVEN
                       || (item.base_type == OBJ_ARMOUR && item.sub_type == ARM_CRYSTAL_PLATE_MAIL);
    if (hardy && !one_chance_in(5))
        resists = true;
    else
    {
        // The size of the enchantment protects whatever its sign: the chance to resist is 6% at 0,
        // 18% at 1, 34% at 2, 58% at 3 and 98% at 4, and certain from 5 up. Hardy items reach this
        // roll only one time in five.
        const int a = std::abs(static_cast<int>(enchantment));
        resists = a >= 5 || x_in_y_chance((4 << a) + 8 * a + 2, 100);
    }

    if (resists)
    {
        mpr_literal(item_name(item, DESC_CAP_YOUR) + " resists.");
        return;
    }

    mpr_literal("The acid corrodes " + item_name(item, DESC_NOCAP_YOUR) + "!");
    raise_xom_interest(64, 0, false);
    --enchantment;
    if (item.base_type == OBJ_ARMOUR)
        you.redraw_armour_class = true;
    if (pack_slot == you.equip[EQ_WEAPON])
        you.redraw_weapon = true;
}

// Returns true if experience was lost or the fatal damage was dealt, and false if resistance,
// protection or rounding left nothing to take.
bool drain_experience(bool announce_full)
{
    const int r = player_res_negative_energy();
    if (r >= 3)
    {
        if (announce_full)
            stock_message(STOCK_YOU_RESIST);
        return false;
    }

    // Draining is fatal only with no experience left. A level 1 character who still has some drops
    // to 0 first, so the next drain that gets through is the deadly one.
    if (you.experience == 0)
    {
        damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_DRAINING, "", true);
        return true;
    }
    if (you.experience_level == 1)
    {
        you.experience = 0;
        return true;
    }

    // The span is the width of the current level, since experience_for_level(level + 1) is that
    // level's floor. A span of 200 with a roll of 5 gives 200 * 15 / 100 = 30.
    const unsigned span = experience_for_level(you.experience_level + 2)
                          - experience_for_level(you.experience_level + 1);
    unsigned amount = span * (10 + random2(11)) / 100;
    // A negative pool counts as empty, which keeps the cast to unsigned from turning it into a
    // huge number.
    unsigned pool_loss = std::min(amount, static_cast<unsigned>(std::max(0, you.exp_pool)));

    if (you.religion == GOD_SHINING_ONE && you.piety > 50 * r)
    {
        const unsigned piety = you.piety;
        // Capped at the amount so that the unsigned subtraction cannot wrap. At piety 120 a loss
        // of 100 shrinks by 80 to 20; from piety 150 up, nothing is lost.
        const unsigned cut = std::min(piety * amount / 150, amount);
        const unsigned pool_cut = std::min(piety * pool_loss / 150, pool_loss);
        amount -= cut;
        pool_loss -= pool_cut;
        if (cut || pool_cut)
            god_message(" protects your life force!", GOD_SHINING_ONE);
    }
    else if (r > 0)
    {
        stock_message(STOCK_YOU_PARTIALLY_RESIST);
        amount -= r * amount / 3;
        pool_loss -= r * pool_loss / 3;
    }

    if (amount == 0)
        return false;

    mpr("You feel drained.");
    raise_xom_interest(20, 0, false);
    you.experience = amount >= you.experience ? 0 : you.experience - amount;
    you.exp_pool = static_cast<int>(pool_loss) >= you.exp_pool
                       ? 0
                       : you.exp_pool - static_cast<int>(pool_loss);
    you.redraw_experience = true;

    // Goes by the total after the loss. lose_level then sets the experience afresh, so one drain
    // costs at most one level.
    if (you.experience < experience_for_level(you.experience_level + 1))
        lose_level();
    return true;
}

// Lowers the player by one level, or deals fatal damage at level 1, where there is no lower level
// to fall to.
void lose_level()
{
    if (you.experience_level == 1)
    {
        damage_player(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_DRAINING, "", true);
        return;
    }

    // Must come before the level changes, as it uses the old level's floor: falling from level 5
    // leaves one point less than experience_for_level(6), the very top of level 4.
    you.experience = experience_for_level(you.experience_level + 1) - 1;
    --you.experience_level;

    mprf_channel(MSGCH_WARN, "You are now level %d!", you.experience_level);

    damage_player(4, DEATH_SOURCE_NON_MONSTER, DEATH_DRAINING, "", true);

    player_dec_max_hp(4);
    player_dec_mp(1);
    player_dec_max_mp(1);
    recompute_max_hp();
    recompute_max_mp();

    char buf[80];
    // Built after the maxima are recomputed, so the journal records the reduced values.
    snprintf(buf, sizeof(buf), "HP: %d/%d MP: %d/%d", you.hp, you.hp_max, you.mp, you.mp_max);
    record_journal_note(make_journal_note(NOTE_XP_LEVEL, you.experience_level, 0, buf, ""), false);

    redraw_title_line(you.your_name, title_of_player());
    you.redraw_experience = true;
    raise_xom_interest(255, 0, false);
}
