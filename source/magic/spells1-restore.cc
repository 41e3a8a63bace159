/*
 * Changes the player's hit points, ailments, stats and durations at once, mostly by writing to the
 * player record directly. Anything that must expire is left as a running duration, with the size
 * of a favour's bonus stored in an attribute beside it. zin_divine_stamina is a ladder that takes
 * the first rung that applies, and its random cures and restorations are repeated until one finds
 * something to mend. The functions that return bool give false when the effect was refused.
 */
#include "magic/spells1-restore.h"

#include <string>

#include "actions/player_rules.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "magic/player_effects.h"
#include "magic/spells1.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player_rules/player_conditions.h"
#include "player_rules/player_losses.h"

REVISION("$Rev: 10620 $");

bool cast_revivification(int power)
{
    if (you.hp == you.hp_max)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    // The loss can reach 11, so the smallest maximum allowed, 21, still leaves 10.
    if (you.hp_max <= 20)
    {
        mpr("You lack the resilience to cast this spell.");
        return false;
    }

    mpr("Your body is healed in an amazingly painful way.");
    int loss = 2;
    // Each of the nine draws costs a point with a chance of 8 in power, so more power makes the
    // spell cheaper: at 16 about half of them hit, at 8 or less they all do.
    for (int draw = 0; draw < 9; ++draw)
        if (x_in_y_chance(8, power))
            ++loss;
    player_dec_max_hp(loss);
    // Follows the loss, so that the player is filled to the lowered maximum and not above it.
    you.hp = you.hp_max;
    you.redraw_hp = true;
    return true;
}

void cast_cure_poison(int power)
{
    if (you.duration[DUR_POISONING] <= 0)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return;
    }
    // Separate statements keep the order of the draws fixed. A power of 10 takes off 2..13.
    const int first = random2(power);
    const int second = random2(3);
    player_reduce_poison(first + second + 2);
}

void cast_purification()
{
    mpr("You feel purified!");
    you.disease = 0;
    you.rotting = 0;
    you.duration[DUR_POISONING] = 0;
    you.duration[DUR_CONF] = 0;
    you.duration[DUR_SLOW] = 0;
    you.duration[DUR_PARALYSIS] = 0;
    you.duration[DUR_PETRIFIED] = 0;
}

void cast_deaths_door(int power)
{
    if (you.is_undead != US_LIVING)
    {
        mpr("You're already dead!");
        return;
    }
    if (you.duration[DUR_DEATHS_DOOR] > 0)
    {
        mpr("Your appeal for an extension has been denied.");
        return;
    }

    mpr("You feel invincible!");
    mpr("You seem to hear sand running through an hourglass...", MSGCH_SOUND);

    you.hp = deaths_door_hp();
    // A player whose maximum is lower than what the door leaves must not end up above it.
    if (you.hp > you.hp_max)
        you.hp = you.hp_max;
    you.redraw_hp = true;

    const int base = random2avg(13, 3);
    int turns = base + random2(power) / 10 + 10;
    // With a power of 100 the sum is 10..31. Anything above 25 is not cut to 25 but drawn afresh
    // as 23..27.
    if (turns > 25)
        turns = random2(5) + 23;
    you.duration[DUR_DEATHS_DOOR] = turns;
}

bool cast_berserk() { return player_go_berserk(true); }

bool clear_duration_if_active(int duration)
{
    // Read before the reset, because cure_one_ailment needs to know whether its draw hit
    // something.
    const bool active = you.duration[duration] > 0;
    you.duration[duration] = 0;
    return active;
}

// The draws cannot all miss while an ailment or a drained stat is there,
// but a bound keeps a state nobody foresaw from hanging the game.
static const int MAX_FAVOUR_DRAWS = 1000;

static bool has_ailment()
{
    // These must be the same six conditions that cure_one_ailment draws from. One listed only here
    // would use up every draw of the loop in zin_divine_stamina and cure nothing.
    return you.disease > 0 || you.rotting != 0 || you.duration[DUR_CONF] > 0
           || you.duration[DUR_PARALYSIS] > 0 || you.duration[DUR_POISONING] > 0
           || you.duration[DUR_PETRIFIED] > 0;
}

// One draw of Zin's cure: true when it found its ailment.
static bool cure_one_ailment()
{
    // A miss changes nothing and the caller draws again, so each ailment present is equally likely
    // to be the one cured.
    switch (random2(6))
    {
    case 0:
        if (you.disease == 0)
            return false;
        you.disease = 0;
        return true;
    case 1:
        if (you.rotting == 0)
            return false;
        you.rotting = 0;
        return true;
    case 2:
        return clear_duration_if_active(DUR_CONF);
    case 3:
        return clear_duration_if_active(DUR_PARALYSIS);
    case 4:
        return clear_duration_if_active(DUR_POISONING);
    default:
        return clear_duration_if_active(DUR_PETRIFIED);
    }
}

bool zin_divine_stamina()
{
    const char* kind = nullptr;
    if (has_ailment())
    {
        // The condition does the work and the body stays empty: the loop ends at the first cure,
        // leaving other ailments in place.
        for (int draw = 0; draw < MAX_FAVOUR_DRAWS && !cure_one_ailment(); ++draw)
        {
        }
        kind = "better";
    }
    else if (you.stat_str < you.stat_str_max || you.stat_int < you.stat_int_max
             || you.stat_dex < you.stat_dex_max)
    {
        // Here -1 picks a stat at random and 0 restores it in full. A stat that is not drained
        // gives false and leads to another draw.
        for (int draw = 0;
             draw < MAX_FAVOUR_DRAWS && !restore_stats_effect(-1, 0, true, MSGCH_PLAIN); ++draw)
        {
        }
        kind = "renewed";
    }
    else if (you.duration[DUR_DIVINE_STAMINA] == 0)
    {
        mpr_printf("%s grants you divine stamina.", god_display_name(you.religion).c_str());
        // The bonus given is kept, so that its end takes back exactly that.
        you.attribute[ATTR_STAMINA_BONUS] = 3;
        // With Invocations 10 this is 25 + 40 = 65; an odd skill rounds down.
        you.duration[DUR_DIVINE_STAMINA] = you.skills[SK_INVOCATIONS] * 5 / 2 + 40;
        for (int stat = STAT_STR; stat <= STAT_DEX; ++stat)
            player_modify_stat(stat, 3, true, "");
        kind = "powerful";
    }
    else
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    mpr_printf("You feel %s.", kind);
    return true;
}

bool divine_vigour()
{
    if (you.duration[DUR_DIVINE_VIGOUR] > 0)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }
    mpr_printf("%s grants you divine vigour.", god_display_name(you.religion).c_str());

    // Both old maxima are read before the bonus is set, so the rise can be measured after the
    // recomputation.
    const int old_hp_max = you.hp_max;
    const int old_mp_max = you.mp_max;
    // The bonus given is kept, so that its end takes back exactly that.
    you.attribute[ATTR_VIGOUR_BONUS] = you.skills[SK_INVOCATIONS] / 6 + 1;
    you.duration[DUR_DIVINE_VIGOUR] = you.skills[SK_INVOCATIONS] * 5 / 2 + 40;

    recompute_max_hp();
    // Adding only the rise keeps the wounds as they were: 40 of 60 becomes 46 of 66 if the maximum
    // grows by 6.
    you.hp += you.hp_max - old_hp_max;
    you.redraw_hp = true;
    recompute_max_mp();
    you.mp += you.mp_max - old_mp_max;
    you.redraw_mp = true;
    return true;
}
