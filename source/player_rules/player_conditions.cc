/*
 * Adds to and counts down the player's afflictions: contamination, sickness, rotting, poison,
 * liquid flames, haste, slowness and confusion. All of it works on the global player record,
 * mostly on counters in you.duration. The functions that inflict a condition generally refuse
 * amounts below 1, test resistance, then add to the counter up to a cap and tell the player.
 * Poison, flames, haste and slowness also have a function that wears the counter down and does its
 * damage or announces its end. Haste feeds contamination, and curare feeds poison, damage and
 * slowing.
 */
#include "player_rules/player_conditions.h"

#include <algorithm>

#include "combat/beam.h"
#include "combat/ouch.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/potion.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "magic/spells1.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_resists.h"
#include "religion/conduct.h"
#include "religion/xom.h"

REVISION("$Rev: 10470 $");

constexpr int POISON_CAP = 40;
constexpr int CONFUSION_CAP = 40;
constexpr int SLOW_CAP = 100;
constexpr int LIQUID_FLAMES_CAP = 100;
// Disease and contamination are stored through casts to uint8_t, so their caps must stay at 255 or
// below or the values would wrap.
constexpr int DISEASE_CAP = 210;
// Unlike the caps, this is a threshold for adding more: at 39 a further 10 still goes in and makes
// 49, and only then is more refused.
constexpr int ROTTING_LIMIT = 40;
constexpr int CONTAMINATION_CAP = 250;

static bool wearing_resist_slowing() { return player_wearing_amulet(AMU_RESIST_SLOWING, true); }

// The amulet makes itself known the first time it acts.
static void identify_resist_slowing()
{
    // The check avoids setting the type known again each time the amulet acts.
    if (!type_id_is_known(OBJ_JEWELLERY, AMU_RESIST_SLOWING))
        set_type_id_state(OBJ_JEWELLERY, AMU_RESIST_SLOWING, IDSTATE_KNOWN);
}

// ---------------------------------------------------------------------------
// Contamination.

int player_glow_level()
{
    // The bands are uneven up to 60, and the formula carries on from there: 60 is level 4, 61
    // gives 3 + 2 = 5, 80 gives 6, and the cap of 250 gives 14. Contamination from 1 to 5 is real
    // but does not glow.
    const int c = you.contamination;
    if (c <= 5)
        return 0;
    if (c <= 15)
        return 1;
    if (c <= 25)
        return 2;
    if (c <= 40)
        return 3;
    if (c <= 60)
        return 4;
    return c / 20 + 2;
}

static void describe_glow(int level)
{
    // The level is the index. Entry 0 is reached only by a status report with contamination
    // between 1 and 5, as other callers describe a glow only above level 0.
    static const char* const words[] = {"lightly contaminated", "contaminated", "heavily infused",
                                        "practically glowing"};
    if (level < 4)
        mprf_channel(MSGCH_PLAIN, "You are %s with residual magics%s", words[level],
                     level == 3 ? "!" : ".");
    else if (level == 4)
        mpr("Your entire body has taken on an eerie glow!", MSGCH_PLAIN);
    else
        mpr("You are engulfed in a nimbus of crackling magics!", MSGCH_PLAIN);
}

void magic_contamination(int change, bool controlled, bool status_only)
{
    if (status_only && you.contamination == 0)
        return;

    // The level is taken before and after the change, because the messages and conducts below
    // depend on crossing a band, not on the amount.
    const int old_level = player_glow_level();
    // The sum is made as an int and clamped before the cast, so 240 + 30 becomes 250 and 3 - 10
    // becomes 0 without wrapping.
    you.contamination =
        static_cast<uint8_t>(std::clamp(you.contamination + change, 0, CONTAMINATION_CAP));
    const int new_level = player_glow_level();

    // A status report stops here without hints or conducts, but change has already been added by
    // now, so a pure report must pass 0.
    if (status_only || (new_level > 0 && old_level == 0))
    {
        describe_glow(new_level);
        if (status_only)
            return;
    }
    else if (new_level != old_level)
    {
        if (change <= 0)
            mpr("You feel less contaminated with magical energies.", MSGCH_RECOVERY);
        else
        {
            mpr("You feel more contaminated with magical energies.", MSGCH_WARN);
            // Xom's interest follows the new level and not the amount: reaching level 3 gives 96.
            raise_xom_interest(new_level * 32, 0, false);
        }
    }

    if (you.contamination > 0)
        tutorial_hint(TEV_CONTAMINATION_GLOW);

    if (you.religion == GOD_ZIN)
    {
        // Starting to glow counts however it came about. Once glowing, only a controlled increase
        // counts, and it weighs more the stronger the glow: at level 3 it is passed as 4.
        if (old_level <= 0 && new_level > 0)
            apply_god_conduct(CONDUCT_CAUSE_GLOWING, 0, false);
        else if (controlled && change > 0 && old_level > 0)
            apply_god_conduct(CONDUCT_CAUSE_GLOWING, new_level + 1, true);
    }
}

// ---------------------------------------------------------------------------
// Sickness and rotting.

bool player_sicken(int amount)
{
    ASSERT(!yorel_state.arena);
    // Any form of undeath refuses sickness, even a well-fed semi-undead body that can still rot.
    if (amount < 1 || you.is_undead != US_LIVING)
        return false;

    mpr("You feel ill.", MSGCH_PLAIN);
    // Disease 200 with 30 more stops at 210; true is returned even when the cap leaves nothing to
    // add.
    you.disease = static_cast<uint8_t>(std::min(you.disease + amount, DISEASE_CAP));
    tutorial_hint(TEV_SICK);
    return true;
}

bool player_rot_flesh(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return false;

    if (you.is_unliving())
    {
        mpr("You feel terrible.", MSGCH_PLAIN);
        return false;
    }

    // At or above the limit nothing is added or said, yet the result is still true: it tells that
    // the body can rot, not that it got worse.
    if (you.rotting < ROTTING_LIMIT)
    {
        mprf_channel(MSGCH_WARN, "You feel your flesh %s away!",
                     you.rotting > 0 ? "rotting" : "start to rot");
        you.rotting += amount;
        tutorial_hint(TEV_ROTTING);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Poison and curare.

bool player_poison(int amount, bool force)
{
    ASSERT(!yorel_state.arena);
    // force skips only the resistance; an amount below 1 is refused either way.
    if (amount <= 0 || (!force && player_res_poison() > 0))
        return false;

    const int old = you.duration[DUR_POISONING];
    you.duration[DUR_POISONING] = std::min(old + amount, POISON_CAP);
    // At the cap nothing is gained and nothing is said, but the call still returns true. From 35,
    // an amount of 10 gives 40 and a message.
    if (you.duration[DUR_POISONING] > old)
    {
        mprf_channel(MSGCH_WARN, "You are %spoisoned.", old > 0 ? "more " : "");
        tutorial_hint(TEV_POISONED);
    }
    return true;
}

void player_reduce_poison(int amount)
{
    if (amount <= 0)
        return;

    const int old = you.duration[DUR_POISONING];
    you.duration[DUR_POISONING] = std::max(old - amount, 0);
    if (you.duration[DUR_POISONING] < old)
        mprf_channel(MSGCH_RECOVERY, "You feel %sbetter.",
                     you.duration[DUR_POISONING] > 0 ? "a little " : "");
}

void player_poison_tick()
{
    const int poison = you.duration[DUR_POISONING];
    // The chance to hurt is poison in 5: 2 gives 40%, and 5 or more always hurts.
    if (poison <= 0 || !x_in_y_chance(poison, 5))
        return;

    int damage = 1;
    const char* adverb = "";
    int channel = MSGCH_PLAIN;
    // The tiers are tried from worst to mildest. At poison 20, 12 of the 20 rolls reach 8, so 60%
    // take 5 to 14 damage; the rest split evenly between 2 or 3 damage and the plain 1.
    if (poison > 10 && random2(poison) >= 8)
    {
        damage = random2(10) + 5;
        adverb = "extremely ";
        channel = MSGCH_DANGER;
    }
    else if (poison > 5 && coinflip())
    {
        damage = coinflip() ? 3 : 2;
        adverb = "very ";
        channel = MSGCH_WARN;
    }

    // The old value is kept because the message should appear only if hit points really fell.
    const int old_hp = you.hp;
    damage_player(damage, DEATH_SOURCE_NON_MONSTER, DEATH_POIS, "", true);
    if (you.hp < old_hp)
        mprf_channel(channel, "You feel %ssick.", adverb);

    // Near death the poison is more likely to wane.
    if ((you.hp == 1 && one_chance_in(3)) || one_chance_in(8))
        player_reduce_poison(1);
}

bool player_hit_by_curare(int source, int amount)
{
    ASSERT(!yorel_state.arena);
    // The poison goes in before the breathing test, so a body that does not breathe can still be
    // poisoned although it skips the choking and the slowing.
    player_poison(amount, false);

    // Only a breathing body chokes.
    if (player_res_rotting_level())
        return false;

    // Two dice give 2 to 12; poison resistance halves that to 1 to 6 but does not prevent it.
    int apnoea = roll_dice(2, 6);
    if (player_res_poison() > 0)
        apnoea /= 2;
    if (apnoea > 0)
    {
        mpr("You have difficulty breathing.", MSGCH_PLAIN);
        damage_player(apnoea, source, DEATH_CURARE, "curare-induced apnoea", true);
    }
    // The slowing lasts longer with a stronger dose: an amount of 6 gives 2 to 11.
    apply_potion(POT_SLOWING, random2(amount + 4) + 2, false, true);
    return apnoea > 0;
}

// ---------------------------------------------------------------------------
// Liquid flames.

bool player_cover_in_liquid_flames(int amount, bool quiet)
{
    ASSERT(!yorel_state.arena);
    if (player_res_sticky_flame_level() > 0 || amount <= 0)
        return false;

    const int old = you.duration[DUR_LIQUID_FLAMES];
    you.duration[DUR_LIQUID_FLAMES] = std::min(old + amount, LIQUID_FLAMES_CAP);
    if (you.duration[DUR_LIQUID_FLAMES] > old && !quiet)
        mpr("You are covered in liquid flames!", MSGCH_WARN);
    return true;
}

void player_burn_liquid_flames()
{
    int& flames = you.duration[DUR_LIQUID_FLAMES];
    if (flames <= 0)
        return;
    // The last point goes out without burning, so flames set to 1 never do damage.
    if (flames == 1)
    {
        flames = 0;
        return;
    }

    flames--;
    mpr("You are covered in liquid flames!", MSGCH_WARN);
    expose_items_to_element(BEAM_STICKY_FIRE, 12);

    const int res = player_res_fire();
    // The damage is kept in tenths until the end so that it scales with the time taken. A roll of
    // 5 over time 10 makes 50, which is 5 points; resistance 1 divides by 2 and leaves 2,
    // resistance 2 divides by 5 and leaves 1.
    int damage = (random2avg(9, 2) + 1) * you.time_taken;
    if (res >= 1)
        damage /= res * res + 1;
    damage_player(damage / 10, DEATH_SOURCE_NON_MONSTER, DEATH_BURNING);

    // A body that fears fire burns twice.
    if (res < 0)
        damage_player(you.time_taken * (random2avg(9, 2) + 1) / 10, DEATH_SOURCE_NON_MONSTER,
                      DEATH_BURNING);

    // This is reached only when the flames burned this time; the final point returns earlier and
    // leaves the shield alone.
    if (you.duration[DUR_CONDENSATION_SHIELD] > 0)
        end_icy_shield();
}

// ---------------------------------------------------------------------------
// Haste and slowness.

void player_haste(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return;

    const bool amulet = wearing_resist_slowing();
    if (amulet)
    {
        mpr("Your amulet glows brightly.", MSGCH_PLAIN);
        identify_resist_slowing();
    }

    // From 70, an amount of 30 gives 80 without the amulet and 100 with it.
    const int cap = amulet ? 100 : 80;
    const int haste = you.duration[DUR_HASTE];
    if (haste == 0)
        mpr("You feel yourself speed up.", MSGCH_PLAIN);
    else if (haste > cap)
        mpr("You already have as much speed as you can handle.", MSGCH_PLAIN);
    else
    {
        mpr("You feel as though your hastened speed will last longer.", MSGCH_PLAIN);
        // Only prolonging haste contaminates; the first dose, and one taken when above the cap, do
        // not.
        magic_contamination(1, true, false);
    }

    // A value above the cap (the amulet taken off) is cut down to it.
    you.duration[DUR_HASTE] = std::min(haste + amount, cap);
    // The conduct is reported at a level of 4 to 7 for every dose, even one that added no time.
    apply_god_conduct(CONDUCT_STIMULANT, 4 + random2(4), true);
}

void player_haste_tick()
{
    int& haste = you.duration[DUR_HASTE];
    // The counter ends at 1 rather than 0, so that the end is announced once and a value of 0
    // stays silent.
    if (haste <= 1)
    {
        if (haste == 1)
        {
            mpr("You feel yourself slow down.", MSGCH_DURATION);
            haste = 0;
        }
        return;
    }

    // The amulet of resist slowing makes haste last about twice as long.
    if (!wearing_resist_slowing() || coinflip())
        haste--;
    if (haste == 6)
    {
        mpr("Your extra speed is starting to run out.", MSGCH_DURATION);
        // Half the time one more point is lost, so the warning leaves either 6 or 5.
        if (coinflip())
            haste--;
    }
}

bool player_slow(int amount)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return false;

    // The amulet blocks slowness outright, but it does not remove slowness already there;
    // player_slow_tick speeds that up.
    if (wearing_resist_slowing())
    {
        mpr("You feel momentarily lethargic.", MSGCH_PLAIN);
        identify_resist_slowing();
        return false;
    }

    const int slow = you.duration[DUR_SLOW];
    // At the cap the result is still true, since the slowing was not resisted.
    if (slow >= SLOW_CAP)
        mpr("You already are as slow as you could be.", MSGCH_PLAIN);
    else
    {
        mpr(slow > 0 ? "You feel as though you will be slow longer."
                     : "You feel yourself slow down.",
            MSGCH_PLAIN);
        you.duration[DUR_SLOW] = std::min(slow + amount, SLOW_CAP);
        tutorial_hint(TEV_STATUS_EFFECT);
    }
    return true;
}

void player_slow_tick()
{
    int& slow = you.duration[DUR_SLOW];
    if (slow <= 1)
    {
        if (slow == 1)
        {
            mpr("You feel yourself speed up.", MSGCH_DURATION);
            slow = 0;
        }
        return;
    }
    // With the amulet on, slowness wears off five times as fast. The floor of 1 matters: from 4 it
    // goes to 1 and not below, so the next call takes the branch above and announces the end.
    slow = wearing_resist_slowing() ? std::max(slow - 5, 1) : slow - 1;
}

// ---------------------------------------------------------------------------
// Confusion.

bool player_confuse(int amount, bool resistable)
{
    ASSERT(!yorel_state.arena);
    if (amount <= 0)
        return false;

    // Clarity helps only against resistable confusion; a caller passing false gets past it.
    if (resistable && player_wearing_amulet(AMU_CLARITY, true))
    {
        mpr("You feel momentarily confused.", MSGCH_PLAIN);
        return false;
    }

    const int old = you.duration[DUR_CONF];
    you.duration[DUR_CONF] = std::min(old + amount, CONFUSION_CAP);
    // What was really gained after the cap: 35 with 10 more gives 40 and an increase of 5. At the
    // cap it is 0, and the waking, message and Xom's interest are all skipped.
    const int increase = you.duration[DUR_CONF] - old;
    if (increase > 0)
    {
        // A sleeping player is certain to wake, as 501 in 50 cannot fail.
        you.maybe_wake_up(500);
        mprf_channel(MSGCH_WARN, "You are %sconfused.", old > 0 ? "more " : "");
        tutorial_hint(TEV_STATUS_EFFECT);
        raise_xom_interest(increase, 0, false);
    }
    return true;
}
