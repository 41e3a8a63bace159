// A demonspawn's demonic powers: the choice of each power by experience
// level, skills, god and body, granted as innate mutation levels.
#include "player_rules/demonic_powers.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player_rules/mutate.h"
#include "player_rules/player_losses.h"

REVISION("$Rev: 10470 $");

namespace
{
struct power_choice
{
    // NUM_MUTATIONS means that nothing has been chosen; the rolling loop, drop_if_held and the
    // final grant all test for it.
    int mutation = NUM_MUTATIONS;
    int levels = 1;
};

int sk(int skill) { return you.skills[skill]; }

int cf(int a, int b) { return coinflip() ? a : b; }

// The powers of the higher levels (10 and up); a later hit replaces an
// earlier one.
void roll_power_list(power_choice& c)
{
    // Overwrites both fields together, so the order of the entries below is part of the odds: the
    // later a power stands, the less often it is replaced.
    auto set = [&c](int mut, int levels) {
        c.mutation = mut;
        c.levels = levels;
    };
    const god_type god = you.religion;
    // No roll guards this entry. With Conjurations at 4 or less this list always ends with some
    // choice, which only drop_if_held can then take away.
    if (sk(SK_CONJURATIONS) <= 4)
        set(MUT_SMITE, 1);
    if (sk(SK_CONJURATIONS) <= 9 && one_chance_in(4))
        set(MUT_HURL_HELLFIRE, 1);
    if ((god != GOD_MAKHLEB || you.piety < piety_threshold(3)) && sk(SK_SUMMONINGS) <= 4
        && one_chance_in(3))
        set(MUT_SUMMON_DEMONS, 1);
    if (one_chance_in(8))
        set(MUT_MAGIC_RESISTANCE, cf(2, 3));
    if (one_chance_in(12))
        set(MUT_FAST, 1);
    if (one_chance_in(7))
        set(MUT_TELEPORT_AT_WILL, 2);
    if (one_chance_in(10))
        set(MUT_REGENERATION, cf(2, 3));
    if (one_chance_in(12))
        set(MUT_SHOCK_RESISTANCE, 1);
    // Torment resistance and calling torment shut each other out: each is offered only while the
    // other is not held.
    if (!you.mutations[MUT_CALL_TORMENT] && one_chance_in(15))
        set(MUT_TORMENT_RESISTANCE, 1);
    if (one_chance_in(12))
        set(MUT_NEGATIVE_ENERGY_RESISTANCE, random2(3) + 1);
    if (!you.mutations[MUT_TORMENT_RESISTANCE] && one_chance_in(20))
        set(MUT_CALL_TORMENT, 1);
    if (sk(SK_SUMMONINGS) <= 4 && sk(SK_NECROMANCY) <= 4 && one_chance_in(12))
        set(MUT_CONTROL_DEMONS, 1);
    if (god != GOD_VIRUVOR && god != GOD_MAKHLEB && one_chance_in(11))
        set(MUT_DEATH_STRENGTH, 1);
    if (god != GOD_ZOR_UZOD && one_chance_in(11))
        set(MUT_CHANNEL_HELL, 1);
    if (god != GOD_DEROVERIDED && sk(SK_SUMMONINGS) <= 2 && sk(SK_NECROMANCY) <= 2
        && one_chance_in(10))
        set(MUT_RAISE_DEAD, 1);
    // Unarmed combat must be above 5 and must beat, not just equal, the skill that highest_skill
    // returns.
    if (sk(SK_UNARMED_COMBAT) > 5 && sk(SK_UNARMED_COMBAT) > sk(highest_skill(1, 7, -1))
        && one_chance_in(14))
        set(MUT_DRAIN_LIFE, 1);
}

// The powers of every level; a later hit replaces an earlier one.
void roll_general_list(power_choice& c, int xl, int covering)
{
    // As in the other list, a later hit replaces an earlier one, levels included.
    auto set = [&c](int mut, int levels) {
        c.mutation = mut;
        c.levels = levels;
    };
    const god_type god = you.religion;
    // Holding any one of the three frost or flame powers closes both entries that test this.
    const bool no_breath = !you.mutations[MUT_THROW_FROST] && !you.mutations[MUT_THROW_FLAMES]
                           && !you.mutations[MUT_BREATHE_FLAMES];
    // Certain without Conjurations, otherwise 1 in 5; followers of the god named here need a
    // further 1 in 4, which makes 1 in 20 for one with that skill.
    if (no_breath && (sk(SK_CONJURATIONS) == 0 || one_chance_in(5))
        && (god != GOD_MAKHLEB || one_chance_in(4)))
    {
        // The power complements the player's magic: a fire mage may throw frost and an ice mage
        // flames, while someone with both skills gets neither.
        const int fire = sk(SK_FIRE_MAGIC), ice = sk(SK_ICE_MAGIC);
        if (!fire && !ice)
            set(cf(MUT_THROW_FLAMES, MUT_THROW_FROST), 1);
        else if (fire && !ice)
            set(MUT_THROW_FROST, 1);
        else if (ice && !fire)
            set(MUT_THROW_FLAMES, 1);
    }
    if (sk(SK_SUMMONINGS) == 0 && god != GOD_MAKHLEB && one_chance_in(3))
        set(xl >= 10 ? MUT_SUMMON_DEMONS : MUT_SUMMON_MINOR_DEMONS, 1);
    if (one_chance_in(4))
        set(MUT_POISON_RESISTANCE, 1);
    if (one_chance_in(4))
        set(MUT_COLD_RESISTANCE, 1);
    if (one_chance_in(4))
        set(MUT_HEAT_RESISTANCE, 1);
    if (one_chance_in(5))
        set(MUT_ACUTE_VISION, 1);
    if (sk(SK_POISON_MAGIC) == 0 && one_chance_in(7))
        set(MUT_SPIT_POISON, xl >= 10 ? 3 : 1);
    if (one_chance_in(10))
        set(MUT_MAPPING, 3);
    if (one_chance_in(12))
        set(MUT_TELEPORT_CONTROL, 1);
    if (no_breath && sk(SK_FIRE_MAGIC) == 0 && one_chance_in(5))
        set(MUT_BREATHE_FLAMES, 2);
    if (sk(SK_TRANSLOCATIONS) == 0 && one_chance_in(12))
        set(xl <= 9 ? MUT_BLINK : MUT_TELEPORT_AT_WILL, 2);

    // Bare skin (covering 0) always goes on to the scale rolls, covering 1 does so 1 time in 6 and
    // covering 2 only 1 in 11. At 3 there is no room left.
    if (covering <= 2 && one_chance_in(covering * 5 + 1))
    {
        // The scales compete among themselves first, again with the last hit winning, and only the
        // winner is passed to the main choice.
        int candidate = NUM_MUTATIONS, levels = 0;
        if (one_chance_in(10))
            candidate = MUT_TOUGH_SKIN, levels = cf(2, 3);
        if (one_chance_in(24))
            candidate = MUT_GREEN_SCALES, levels = cf(2, 3);
        if (one_chance_in(24))
            candidate = MUT_BLACK_SCALES, levels = cf(2, 3);
        if (one_chance_in(24))
            candidate = MUT_GREY_SCALES, levels = cf(2, 3);
        if (one_chance_in(12))
        {
            const int r = random2(16);
            // Relies on the 16 mutations from MUT_RED_SCALES onwards being numbered without a gap;
            // reordering them would change both the scales given and the level rolls below.
            candidate = MUT_RED_SCALES + r;
            switch (r)
            {
            case 0: case 1: case 4: case 5: case 8: case 10: case 11: case 14: case 15:
                levels = cf(2, 3);
                break;
            default:
                levels = cf(1, 2);
                break;
            }
        }
        if (one_chance_in(30))
            candidate = MUT_BONEY_PLATES, levels = cf(1, 2);
        // Covering and new levels together never exceed 3. At experience level 10 or more, a roll
        // of 3 becomes 4 and is cut to 3 on bare skin, or to 1 at covering 2.
        if (candidate != NUM_MUTATIONS)
            set(candidate, std::min(xl >= 10 ? levels + 1 : levels, 3 - covering));
    }

    if (one_chance_in(25))
        set(MUT_REPULSION_FIELD, cf(2, 3));
    if (xl >= 10 ? one_chance_in(20) : one_chance_in(5))
    {
        // From experience level 5 the horns have 2 or 3 levels; below that they have 1 or 2, with
        // 1 chance in 5 of one more.
        int levels = cf(1, 2);
        if (xl >= 5 || one_chance_in(5))
            ++levels;
        set(MUT_HORNS, levels);
    }
}

// A power the player already has some of is no choice.
void drop_if_held(power_choice& c)
{
    // The sentinel is tested first, so it is never used as an index into the mutations.
    if (c.mutation != NUM_MUTATIONS && you.mutations[c.mutation] > 0)
        c.mutation = NUM_MUTATIONS;
}
} // namespace

// Rolls until a power survives drop_if_held, then grants it; if none is found or the grant fails,
// each of the three stats rises by 1.
void grant_demonic_power()
{
    const int covering = body_covering_level();
    const int xl = you.experience_level;
    // Counted before the outcome is known, so the stat gains below use up a power as well.
    ++you.attribute[ATTR_DEMONIC_POWER_COUNT];
    mpr("Your demonic ancestry asserts itself...", MSGCH_INTRINSIC_GAIN);

    power_choice c;
    // The limit ends the search for a player who already holds everything the lists can offer.
    for (int attempt = 0; c.mutation == NUM_MUTATIONS && attempt < 5000; ++attempt)
    {
        if (xl >= 10)
        {
            roll_power_list(c);
            drop_if_held(c);
        }
        // From level 10 the first attempt uses the higher list alone. At level 12, if that roll
        // gives only a held power, the second attempt tries the higher list again and turns to the
        // general one when it is still empty. Up to level 9 only the general list is used.
        if (xl <= 9 || (attempt > 0 && c.mutation == NUM_MUTATIONS))
        {
            roll_general_list(c, xl, covering);
            drop_if_held(c);
        }
    }

    if (c.mutation != NUM_MUTATIONS && grant_innate_mutation(c.mutation, c.levels))
        return;

    // No power fits: the ancestry shows as a little of everything instead.
    player_modify_stat(STAT_STR, 1, true, "demonspawn mutation", true);
    player_modify_stat(STAT_INT, 1, true, "demonspawn mutation", true);
    player_modify_stat(STAT_DEX, 1, true, "demonspawn mutation", true);
    mpr("You feel much better now.", MSGCH_INTRINSIC_GAIN);
}
