/*
 * Starts or lengthens the player's timed enchantments, including the temporary brand on a wielded
 * weapon. Most spells check for conflicts, choose a message by whether the duration is already
 * running, and pass a random number of turns to one shared helper that adds and caps them. That
 * order matters, since after the addition a fresh start can no longer be told from a renewal. The
 * state shared by all of them is `you`; weapon branding also changes the wielded item and works
 * out its own duration.
 */
#include "magic/spl-self-enchant.h"

#include <algorithm>
#include <string>

#include "dungeon_rules/noise.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "magic/player_effects.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player/transform.h"

REVISION("$Rev: 10645 $");

// The message appears even when the cap leaves no turns to gain. With 45 turns left, 20 more and a
// cap of 50, the result is 50.
void extend_duration(int duration, int amount, int cap, const std::string& message)
{
    if (!message.empty())
        mpr(message);
    int& turns = you.duration[duration];
    turns += amount;
    if (turns > cap)
        turns = cap;
}

void cast_teleport_control(int power)
{
    // At power 30 this adds 10 to 39 turns.
    extend_duration(DUR_CONTROL_TELEPORT, random2(power) + 10, 50, "You feel in control.");
}

void cast_resist_poison(int power)
{
    extend_duration(DUR_RESIST_POISON, random2(power) + 10, 100, "You feel resistant to poison.");
}

void cast_insulation(int power)
{
    extend_duration(DUR_INSULATION, random2(power) + 10, 100, "You feel insulated.");
}

void cast_regeneration(int power, bool divine)
{
    // At power 30 this is two dice of 11 plus 5, so 7 to 27 turns. The + 1 keeps the dice at one
    // side or more when power is below 3.
    extend_duration(DUR_REGENERATION, roll_dice(2, power / 3 + 1) + 5, 100, "Your skin crawls.");
    if (divine)
    {
        mpr("You feel resistant to magic.");
        // Set only for the divine form; an ordinary cast leaves the mark as it stands.
        you.attribute[ATTR_DIVINE_REGENERATION] = 1;
    }
}

void cast_deflection(int power)
{
    extend_duration(DUR_DEFLECT_MISSILES, random2(power) + 15, 100,
                    "You feel very safe from missiles.");
}

void cast_repel_missiles(int power)
{
    extend_duration(DUR_REPEL_MISSILES, roll_dice(2, power) + 8, 100,
                    "You feel protected from missiles.");
}

// Two draws of random2(power) in their order, plus 20: the stone and ice
// armours' amount.
static int two_draws_and_twenty(int power)
{
    const int first = random2(power);
    return first + random2(power) + 20;
}

void cast_ice_armour(int power, bool quiet)
{
    if (!body_armour_fits_skill(false))
    {
        if (!quiet)
            mpr("You are wearing too much armour.");
        return;
    }
    // The counterpart of the test in cast_stone_scales: each armour refuses to start or be renewed
    // while the other, or Stoneskin, is running.
    if (you.duration[DUR_STONEMAIL] || you.duration[DUR_STONESKIN])
    {
        if (!quiet)
            mpr("The spell conflicts with another spell still in effect.");
        return;
    }

    if (you.duration[DUR_ICY_ARMOUR])
        mpr("Your icy armour thickens.");
    else
    {
        if (you.attribute[ATTR_CURRENT_FORM] == TRAN_ICE_BEAST)
            mpr("Your icy body feels more resilient.");
        else
            mpr("A film of ice covers your body!");
        // Only a fresh start asks for the armour class to be redrawn; a renewal changes just the
        // remaining time.
        you.redraw_armour_class = true;
    }
    extend_duration(DUR_ICY_ARMOUR, two_draws_and_twenty(power), 50);
}

void cast_stone_scales(int power)
{
    if (you.duration[DUR_ICY_ARMOUR] || you.duration[DUR_STONESKIN])
    {
        mpr("The spell conflicts with another spell still in effect.");
        return;
    }

    if (you.duration[DUR_STONEMAIL])
        mpr("Your scaly armour looks firmer.");
    else
    {
        if (you.attribute[ATTR_CURRENT_FORM] == TRAN_STATUE)
            mpr("Your stone body feels more resilient.");
        else
            mpr("A set of stone scales covers your body!");
        you.redraw_evasion = true;
        you.redraw_armour_class = true;
    }
    extend_duration(DUR_STONEMAIL, two_draws_and_twenty(power), 100);
    // Comes after the duration is set, so that the burden is worked out with the stone already in
    // place.
    update_burden_state();
}

void cast_swiftness(int power)
{
    if (player_in_water())
    {
        mpr("The water foams!");
        return;
    }
    // Movement time 6 is as quick as a player gets.
    if (!you.duration[DUR_SWIFTNESS] && player_movement_speed() <= 6)
    {
        mpr("You can't move any more quickly.");
        return;
    }
    extend_duration(DUR_SWIFTNESS, random2(power) + 20, 100, "You feel quick.");
}

void levitate_player(int power)
{
    const int first = random2(power);
    const int amount = first + random2(power) + 25;
    // Must be read before the durations change, or a player taking off would already count as
    // airborne and get the wrong message.
    const bool was_airborne = player_airborne();
    // Both durations grow by the same amount, 25 to 63 turns at power 20, but each is capped on
    // its own, so they stay apart if they differed before.
    you.duration[DUR_LEVITATION] = std::min(100, you.duration[DUR_LEVITATION] + amount);
    you.duration[DUR_CONTROLLED_FLIGHT] =
        std::min(100, you.duration[DUR_CONTROLLED_FLIGHT] + amount);
    update_burden_state();

    // The swooping text needs a burden below seven tenths of the limit, compared in whole numbers:
    // with a capacity of 1000, 699 passes and 700 does not. The burden state and the flight kind
    // are read after the new durations are set.
    if (was_airborne)
        mpr("You feel more buoyant.");
    else if (you.species == SP_KENKU && you.flight_kind() == FL_FLY
             && you.burden * 10 < carrying_capacity(BURDEN_OVERLOADED) * 7)
    {
        mpr("You swoop lightly up into the air.");
    }
    else
        mpr("You fly up into the air.");
}

bool bond_with_weapon(int power)
{
    const item_record* wielded = you.weapon(0);
    if (!wielded)
    {
        mpr("You aren't wielding a weapon!");
        return false;
    }
    // The skill decides, not the item class, so whatever is wielded must be a weapon trained by
    // short blades.
    if (weapon_skill(wielded->base_type, wielded->sub_type) != SK_SHORT_BLADES)
    {
        mpr("You cannot bond with this weapon.");
        return false;
    }

    // At the cap of 25 neither message is printed, yet the spell still counts as a success. At
    // power 50 a cast adds 8 to 12 turns.
    const int bond = you.duration[DUR_SURE_BLADE];
    if (bond == 0)
        mpr("You become one with your weapon.");
    else if (bond < 25)
        mpr("Your bond becomes stronger.");
    extend_duration(DUR_SURE_BLADE, random2(power) / 10 + 8, 25);
    return true;
}

void cast_confusing_touch(int power)
{
    // The text is built before the turns are added, so a first cast says "red" and a renewal
    // "brighter".
    mpr("Your " + your_hand(true) + " begin to glow "
        + (you.duration[DUR_CONFUSING_TOUCH] ? "brighter" : "red") + ".");
    extend_duration(DUR_CONFUSING_TOUCH, random2(power) / 5 + 5, 50);
}

void cast_ring_of_flames(int power)
{
    // At power 50 this adds 5 + (0 to 9) + 5, so 10 to 19 turns. The duration must be running
    // before the ring is managed below.
    extend_duration(DUR_FIRE_SHIELD, power / 10 + random2(power) / 5 + 5, 50,
                    "The air around you leaps into flame!");
    manage_ring_of_flames();
}

// All refusals come before the first change, so a false answer leaves the item, the duration and
// the messages untouched. The brand is written to the item only at a fresh start; a renewal adds
// time.
bool brand_weapon(int brand, int power)
{
    item_record* weapon = you.weapon(0);
    if (!weapon || weapon->base_type != OBJ_WEAPONS || is_range_weapon(*weapon)
        || is_artefact(*weapon))
    {
        return false;
    }
    // With no temporary brand running the weapon must be unbranded, so a permanent brand is never
    // overwritten. With one running it must match the request: asking for freezing while flaming
    // runs is refused.
    const bool running = you.duration[DUR_WEAPON_BRAND] > 0;
    if (weapon_brand_of(*weapon) != (running ? brand : SPWPN_NORMAL))
        return false;

    // Only the damage type is kept from the modifier bits; the cases below use it to refuse
    // weapons of the wrong kind, such as venom on a crushing one.
    const int verb = get_damage_modifier_bits(*weapon) & DAMV_MASK;
    std::string text;
    int base = 0;
    switch (brand)
    {
    case SPWPN_FLAMING:
        text = " bursts into flame!";
        base = 7;
        break;
    case SPWPN_FREEZING:
        text = " glows blue.";
        base = 7;
        break;
    case SPWPN_VENOM:
        if (verb == DAMV_CRUSHING)
            return false;
        text = " starts dripping with poison.";
        base = 15;
        break;
    case SPWPN_DRAINING:
        text = " crackles with unholy energy.";
        base = 12;
        break;
    case SPWPN_VORPAL:
        if (verb != DAMV_SLICING)
            return false;
        text = " glows silver and looks extremely sharp.";
        base = 10;
        break;
    case SPWPN_PAIN:
        text = " shrieks in agony.";
        base = 8;
        break;
    case SPWPN_DISTORTION:
        text = std::string(" seems to ")
               + choose_among_strings("twist", "bend", "vibrate", "flex", "wobble", "twang",
                                      nullptr);
        text += coinflip() ? " oddly." : " strangely.";
        base = 5;
        // Replaces the caster's power in the duration roll below, so distortion adds 5 + 2 to 4,
        // that is 7 to 9 turns, however strong the cast.
        power = 2;
        break;
    case BRAND_CRUSHING_VORPAL:
        if (verb != DAMV_CRUSHING)
            return false;
        text = " glows silver and feels heavier.";
        base = 7;
        // The request number is swapped for the real brand before it is stored on the item.
        brand = SPWPN_VORPAL;
        break;
    default:
        break;
    }

    // Taken before the brand is set, so the message names the weapon as it was until now.
    const std::string name = item_name(*weapon, DESC_CAP_YOUR);
    if (!running)
    {
        set_item_ego_type(*weapon, OBJ_WEAPONS, brand);
        you.redraw_weapon = true;
    }
    // Pain shrieks, and makes its noise below, on every successful cast; the other brands only
    // flash when renewed.
    if (!running || brand == SPWPN_PAIN)
        mpr_literal(format_whole("%s%s", name.c_str(), text.c_str()), MSGCH_PLAIN);
    else
        mpr_literal(format_whole("%s flashes.", name.c_str()), MSGCH_PLAIN);
    if (brand == SPWPN_PAIN)
        make_noise(15, you.pos());

    // For flaming at power 10 this adds 7 + 2 to 20, so 9 to 27 turns, with the sum held to 50.
    you.duration[DUR_WEAPON_BRAND] =
        std::min(50, you.duration[DUR_WEAPON_BRAND] + base + roll_dice(2, power));
    return true;
}
