/*
 * Turns a spell's power into the kind, number, loyalty and lifetime of the creatures to call, then
 * places them one request at a time. The casts fill a request with summon_request and hand it to
 * place_summon, whose -1 means that nothing was placed; ball lightning alters the request and
 * places it itself. A request with PLACE_FORCE_BEHAVIOUR is followed by aura_check on the new
 * monster, whose index is known only then. abjure_monster works the other way and shortens the
 * stay of summoned monsters in sight.
 */
#include "magic/spl-summon.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_create.h"
#include "magic/spells1.h"
#include "magic/stat_loss.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_messages.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/stock_messages.h"
#include "religion/religion.h"
#include "world/env.h"
#include "world/los.h"

REVISION("$Rev: 10531 $");

// A god whose aura hates every kind of a draw must not hold the summoner
// in the loop for ever: after this many discarded draws the spell stops.
static constexpr int MAX_OFFENDING_DRAWS = 1000;

// The power field takes the player's level depth, not the spell's power, which the casts use up in
// their own rolls.
placement_request summon_request(int type, int behaviour, int abj, int summon_type, int flags,
                                 int god)
{
    placement_request request;
    request.type = type;
    request.base_type = MONS_PROGRAM_BUG;
    request.behaviour = behaviour;
    request.abj = abj;
    request.summon_type = summon_type;
    request.pos = you.pos();
    request.foe = MHITYOU;
    request.flags = flags;
    request.god = god;
    request.number = 0;
    request.colour = 0;
    request.power = you.your_level;
    request.proximity = PROXIMITY_ANYWHERE;
    request.level_type = you.level_type;
    request.map_mask = 0;
    return request;
}

int place_summon(const placement_request& request, bool fail_message)
{
    check_placement_request(request);
    return create_monster_near(request, fail_message);
}

// At power 10 the draw is 0 to 9, which gives degrees 2 to 4. The cap of 6 is reached by a draw of
// 16, so from power 17 on.
int summon_abjuration_roll(int power) { return std::min(6, 2 + random2(power) / 4); }

static bool nothing_unless(bool placed)
{
    if (!placed)
        stock_message(STOCK_NOTHING_HAPPENS);
    return placed;
}

static int friendly_if(bool friendly) { return friendly ? BEH_FRIENDLY : BEH_HOSTILE; }

// The aura check of a summon placed with PLACE_FORCE_BEHAVIOUR, run after
// the spell's own message.
static bool aura_check(int index) { return check_aura_enrage(menv[index]); }

// Maps a draw to a kind. The draw lies below the budget left, so the high cases need a strong
// cast: 62 can come up only from power 62, and 73 from power 73.
static int small_mammal_for(int r)
{
    switch (r)
    {
    case 9:
    case 11:
    case 13:
    case 15:
    case 17:
    case 19:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
    case 56:
        return coinflip() ? MONS_QUOKKA : MONS_GREY_RAT;
    case 24:
    case 25:
    case 26:
    case 62:
    case 63:
    case 64:
        return MONS_GREEN_RAT;
    case 37:
    case 73:
    case 74:
        return MONS_ORANGE_RAT;
    default:
        return coinflip() ? MONS_GIANT_BAT : MONS_RAT;
    }
}

bool cast_summon_small_mammals(int power, int god)
{
    const int cap = std::max(1, std::min(5, power / 16));
    int budget = power + 1;
    int asked = 0;
    int discarded = 0;
    bool placed = false;
    while (budget > 0 && asked < cap)
    {
        const int r = random2(budget);
        const int type = small_mammal_for(r);
        // A kind the god would hate is drawn again, at no cost.
        if (mons_type_offends_god(type, nullptr, nullptr, nullptr, nullptr))
        {
            if (++discarded >= MAX_OFFENDING_DRAWS)
                break;
            continue;
        }
        // r is below budget, so the budget never goes under zero. At power 50 a first draw of 30
        // leaves 51 - 31 = 20, and the next draw is at most 19. A failed placement still pays and
        // counts towards cap, which keeps the loop finite on a crowded level.
        budget -= r + 1;
        ++asked;
        if (place_summon(summon_request(type, BEH_FRIENDLY, 3, SPELL_SUMMON_SMALL_MAMMALS, 0, god))
            != -1)
        {
            placed = true;
        }
    }
    return placed;
}

bool cast_summon_scorpions(int power, int god)
{
    const int first = random2(power) / 10;
    const int second = random2(power) / 10;
    const int count = diminishing_value(1 + first + second, 2, 2, 6, 8);
    bool placed = false;
    for (int i = 0; i < count; ++i)
    {
        // Rolled afresh for each scorpion, so one cast can bring friends and foes together; at
        // power 40 the hostile share is 4 in 40.
        const int behaviour = friendly_if(random2(power) >= 4);
        if (place_summon(
                summon_request(MONS_SCORPION, behaviour, 3, SPELL_SUMMON_SCORPIONS, 0, god))
            != -1)
        {
            placed = true;
        }
    }
    return nothing_unless(placed);
}

bool cast_summon_swarm(int power, int god, bool force_hostile, bool permanent)
{
    // Repeated entries are the weights: a killer bee or a giant ant has 3 chances in 14, the
    // others one each. The draw's literal 14 must match the length.
    static const int insects[14] = {
        MONS_KILLER_BEE,  MONS_KILLER_BEE,     MONS_KILLER_BEE,   MONS_SCORPION,
        MONS_WORM,        MONS_GIANT_MOSQUITO, MONS_GIANT_BEETLE, MONS_GIANT_BLOWFLY,
        MONS_WOLF_SPIDER, MONS_BUTTERFLY,      MONS_YELLOW_WASP,  MONS_GIANT_ANT,
        MONS_GIANT_ANT,   MONS_GIANT_ANT,
    };
    const int abj = permanent ? 0 : summon_abjuration_roll(power);
    const int summon_type = permanent ? 0 : SPELL_SUMMON_SWARM;
    const int tens = random2(power) / 10;
    const int quarters = random2(power) / 25;
    const int count = diminishing_value(2 + tens + quarters, 2, 2, 6, 8);
    bool placed = false;
    for (int i = 0; i < count; ++i)
    {
        const int type = insects[random2(14)];
        const bool friendly = !force_hostile && random2(power) > 7;
        if (place_summon(summon_request(type, friendly_if(friendly), abj, summon_type, 0, god))
            != -1)
        {
            placed = true;
        }
    }
    return nothing_unless(placed);
}

bool cast_summon_horrible_things(int power, int god)
{
    if (one_chance_in(3) && !reduce_stat(STAT_INT, 1, true, "summoning horrible things", true))
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }

    const int first = random2(power) / 10;
    const int second = random2(power) / 10;
    int n = diminishing_value(2 + first + second, 2, 2, 6, -1);
    int big = 0;
    // Each monstrosity is traded for two abominations, at one chance in three per trade. Testing n
    // > 2 leaves at least one abomination: 5 becomes 3 and then 1, while 3 allows a single trade.
    while (n > 2 && big < 2)
    {
        if (!one_chance_in(3))
            break;
        ++big;
        n -= 2;
    }
    n = std::min(n, 8);
    big = std::min(big, 8);

    bool placed = false;
    const auto summon = [&](int type)
    {
        const int index = place_summon(summon_request(
            type, BEH_FRIENDLY, 6, SPELL_SUMMON_HORRIBLE_THINGS, PLACE_FORCE_BEHAVIOUR, god));
        if (index == -1)
            return;
        placed = true;
        aura_check(index);
    };
    for (int i = 0; i < big; ++i)
        summon(MONS_TENTACLED_MONSTROSITY);
    for (int i = 0; i < n; ++i)
        summon(MONS_LARGE_ABOMINATION);
    return nothing_unless(placed);
}

bool cast_summon_wraiths(int power, int god)
{
    const int kind = random2(25);
    const int type = kind > 8   ? MONS_WRAITH
                     : kind < 4 ? MONS_SPECTRAL_WARRIOR
                                : MONS_FREEZING_WRAITH;
    const bool friendly = random2(power) > 5;
    const int index = place_summon(summon_request(
        type, friendly_if(friendly), 5, SPELL_SUMMON_WRAITHS, PLACE_FORCE_BEHAVIOUR, god));
    if (index != -1)
    {
        // The check comes before the message here, because a friend enraged by the aura has to be
        // announced as hostile.
        const bool enraged = aura_check(index);
        mpr(friendly && !enraged ? "An insubstantial figure forms in the air."
                                 : "You sense a hostile presence.");
    }
    else
        stock_message(STOCK_NOTHING_HAPPENS);

    // The undead take their toll of the living caster, unless his god
    // shields him.
    const bool shielded = you.religion == GOD_DOVEZIZEZAVIR && !you.penance[GOD_DOVEZIZEZAVIR]
                          && you.piety >= piety_threshold(3) && x_in_y_chance(you.piety, 200);
    // Reached whether or not a creature was placed, so a failed cast can sicken too, by 25 to 74.
    // The last condition of the shield is a roll: piety 150 holds 3 times in 4.
    if (!shielded)
        you.sicken(25 + random2(50));
    return index != -1;
}

bool cast_summon_ice_beast(int power, int god)
{
    const int abj = summon_abjuration_roll(power);
    if (place_summon(
            summon_request(MONS_ICE_BEAST, BEH_FRIENDLY, abj, SPELL_SUMMON_ICE_BEAST, 0, god))
        == -1)
    {
        return nothing_unless(false);
    }
    mpr("A chill wind blows around you.");
    return true;
}

bool cast_call_imp(int power, int god)
{
    // The second roll is made only when the first fails, so the shares are 7 in 21 white, 2 in 21
    // shadow and 12 in 21 plain imps.
    const int type = one_chance_in(3)   ? MONS_WHITE_IMP
                     : one_chance_in(7) ? MONS_SHADOW_IMP
                                        : MONS_IMP;
    const int abj = summon_abjuration_roll(power);
    const int index = place_summon(
        summon_request(type, BEH_FRIENDLY, abj, SPELL_CALL_IMP, PLACE_FORCE_BEHAVIOUR, god));
    if (index == -1)
        return nothing_unless(false);
    mpr(type == MONS_WHITE_IMP    ? "A beastly little devil appears in a puff of frigid air."
        : type == MONS_SHADOW_IMP ? "A shadowy apparition takes form in the air."
                                  : "A beastly little devil appears in a puff of flame.");
    aura_check(index);
    return true;
}

bool cast_shadow_creatures(int god)
{
    mpr("Wisps of shadow whirl around you...");
    // The final false silences place_summon's own failure report, since this spell prints a line
    // of its own for that case.
    const int index =
        place_summon(summon_request(RANDOM_MONSTER, BEH_FRIENDLY, 2, SPELL_SHADOW_CREATURES,
                                    PLACE_FORCE_BEHAVIOUR, god),
                     false);
    if (index == -1)
    {
        mpr("The shadows disperse without effect.");
        return false;
    }
    aura_check(index);
    return true;
}

bool cast_call_canine_familiar(int power, int god)
{
    // Below 10 it is a jackal, from 10 to 14 a hound, and from 15 on the remainder by 7 decides:
    // 15 % 7 = 1 gives a war dog. The first draw that can bring a wolf or warg is 21, so that
    // needs power 22.
    const int c = random2(power);
    int type = MONS_JACKAL;
    if (c < 10)
        type = MONS_JACKAL;
    else if (c < 15)
        type = MONS_HOUND;
    else
    {
        switch (c % 7)
        {
        case 0:
        {
            const bool warg = you.species == SP_HILL_ORC ? one_chance_in(3) : one_chance_in(6);
            type = warg ? MONS_WARG : MONS_WOLF;
            break;
        }
        case 1:
        case 2:
            type = MONS_WAR_DOG;
            break;
        case 3:
        case 4:
            type = MONS_HOUND;
            break;
        default:
            type = MONS_JACKAL;
            break;
        }
    }
    const int abj = summon_abjuration_roll(power);
    const bool friendly = random2(power) > 3;
    if (place_summon(
            summon_request(type, friendly_if(friendly), abj, SPELL_CALL_CANINE_FAMILIAR, 0, god))
        == -1)
    {
        return nothing_unless(false);
    }
    mpr("A canine appears!");
    if (!friendly)
        mpr("It doesn't look very happy.");
    return true;
}

bool cast_summon_dragon(int power, int god)
{
    const bool friendly = random2(power) >= 6;
    if (place_summon(
            summon_request(MONS_DRAGON, friendly_if(friendly), 3, SPELL_SUMMON_DRAGON, 0, god))
        == -1)
    {
        return nothing_unless(false);
    }
    mpr("A dragon appears.");
    if (!friendly)
        mpr("It doesn't look very happy.");
    return true;
}

bool cast_summon_butterflies(int power, int god)
{
    // At least fifteen, however weak the cast: max, not min.
    const int three = random2(3);
    // The floor gives way only at high power. With three at its most, 2, the sum passes 15 from a
    // draw of 100, as 4 + 2 + 10 = 16, so below power 101 the count is exactly 15.
    const int count = std::max(15, 4 + three + random2(power) / 10);
    bool placed = false;
    for (int i = 0; i < count; ++i)
    {
        if (place_summon(
                summon_request(MONS_BUTTERFLY, BEH_FRIENDLY, 3, SPELL_SUMMON_BUTTERFLIES, 0, god))
            != -1)
        {
            placed = true;
        }
    }
    return nothing_unless(placed);
}

// A cell in view within squared distance 5 of the player for one ball, or
// the player's own cell after ten tries.
static coord_def ball_lightning_cell()
{
    for (int tries = 0; tries < 10; ++tries)
    {
        coord_def cell;
        // cell is used only once the pick has succeeded, so the distance is tested second. An
        // offset of (2, 1) has squared distance 5 and passes; (2, 2) has 8 and is drawn again.
        if (pick_random_nearby_cell(you.pos(), cell, true, true, false, false)
            && distance_squared(cell, you.pos()) <= 5)
        {
            return cell;
        }
    }
    return you.pos();
}

bool cast_conjure_ball_lightning(int power, int god)
{
    const int count = std::min(8, 3 + random2(2 + power / 50));
    bool placed = false;
    for (int i = 0; i < count; ++i)
    {
        // The abjuration degree is 0; the ball gets ENCH_SHORT_LIVED after placement instead.
        placement_request request = summon_request(MONS_BALL_LIGHTNING, BEH_FRIENDLY, 0,
                                                   SPELL_CONJURE_BALL_LIGHTNING, 0, god);
        // Each ball gets its own cell and starts without the player as its foe. The invariant
        // check has to follow these changes, and is made here because place_summon, which would
        // have made it, is bypassed.
        request.pos = ball_lightning_cell();
        request.foe = MHITNOT;
        check_placement_request(request);
        const int index = place_monster_request(request);
        if (index == -1)
            continue;
        placed = true;
        add_enchantment(menv[index], monster_enchantment(ENCH_SHORT_LIVED, 0, KC_OTHER, 0));
    }
    if (placed)
        mpr("You create some ball lightning!");
    return nothing_unless(placed);
}

bool cast_summon_ugly_thing(int power, int god)
{
    // The chance of the very ugly kind rises with power: 1 in 6 below power 12, 1 in 3 at 36,
    // certain from 60. max keeps the divisor at 1 when the difference reaches 0 at power 72.
    const int type =
        one_chance_in(std::max(1, 6 - power / 12)) ? MONS_VERY_UGLY_THING : MONS_UGLY_THING;
    const int abj = summon_abjuration_roll(power);
    const bool friendly = random2(power) >= 4;
    if (place_summon(
            summon_request(type, friendly_if(friendly), abj, SPELL_SUMMON_UGLY_THING, 0, god))
        == -1)
    {
        return nothing_unless(false);
    }
    mpr(type == MONS_VERY_UGLY_THING ? "A very ugly thing appears." : "An ugly thing appears.");
    if (!friendly)
        mpr("It doesn't look very happy.");
    return true;
}

bool summon_animals(int power)
{
    static const int animals[16] = {
        MONS_BUMBLEBEE,    MONS_WAR_DOG,       MONS_SHEEP,       MONS_YAK,
        MONS_HOG,          MONS_SOLDIER_ANT,   MONS_WOLF,        MONS_GRIZZLY_BEAR,
        MONS_POLAR_BEAR,   MONS_BLACK_BEAR,    MONS_GIANT_SNAIL, MONS_BORING_BEETLE,
        MONS_GILA_MONSTER, MONS_KOMODO_DRAGON, MONS_SPINY_FROG,  MONS_HOUND,
    };
    const bool mixed = coinflip();
    int budget = power + 1;
    int kind = -1;
    int asked = 0;
    bool placed = false;
    while (budget >= 0 && asked < 8)
    {
        if (mixed || kind == -1)
            kind = animals[random2(16)];
        // Hit dice set the price, so a kind with 5 costs 15. At power 30 the budget then runs 31,
        // 16, 1, and a third such beast is refused since 15 >= 2. The limit is twice the budget,
        // so a beast may overspend: with 20 left, 36 passes and 42 does not.
        const int cost = 3 * mons_type_hit_dice(kind);
        // Past the first two, a beast too dear for what is left ends the pack.
        if (asked >= 2 && cost >= 2 * budget)
            break;
        // This may go below zero, which ends the loop at its next test; a failed placement pays
        // too.
        budget -= cost;
        const bool friendly = random2(power) >= 5;
        ++asked;
        if (place_summon(summon_request(kind, friendly_if(friendly), 4, 0, 0, GOD_NO_GOD)) != -1)
            placed = true;
    }
    return placed;
}

void abjure_monster(int power)
{
    mpr("Send 'em back where they came from!");
    for (monsters& mon : menv)
    {
        int remaining = 0;
        if (mon.type == -1 || !sees_target_index(you, mon.monster_index())
            || monster_is_peaceful(mon) || !mon.is_summoned(&remaining, nullptr))
        {
            continue;
        }
        int reduction = std::max(40, random_percent_variation(power * 12, 60, 30, 2));
        bool shielded = false;
        if (is_gift_of_god(mon, GOD_SHINING_ONE))
        {
            // More hit dice mean a smaller loss: a reduction of 600 against 10 hit dice becomes 20
            // * 600 / 45 = 266.
            reduction = (30 - mon.hit_dice) * reduction / 45;
            if (reduction < remaining)
            {
                god_message(" protects a fellow warrior from your evil magic!", GOD_SHINING_ONE);
                shielded = true;
            }
        }
        else if (is_gift_of_god(mon, GOD_VEZU))
        {
            // The cut is made after the floor of 40, so a gift can lose less than that: 40 * 8 /
            // 15 = 21.
            reduction = reduction * 8 / 15;
            if (reduction < remaining)
            {
                god_message(" shields an ally from your puny magic!", GOD_VEZU);
                shielded = true;
            }
        }
        const monster_enchantment abj = get_enchantment(mon, ENCH_ABJ);
        // The lowering stands first in the test so that it runs for shielded monsters as well;
        // shielded only holds back the shudder, since the god's message has already been printed.
        if (!monster_lower_enchantment(mon, abj, reduction) && !shielded)
            monster_message(mon, " shudders.");
    }
}
