/*
 * Turns pooled experience into skill points, one randomised pass at a time. practise_skill prices
 * each pass from the skill's level and the character's cost level, adds the points and takes the
 * cost from the pool; once the points pass the aptitude-scaled threshold it raises the level and
 * lets skill_level_raised refresh what hangs on it. All the state lives in `you`. Training moves
 * the total and the cost level there step by step, so calc_total_skill_points has to set them
 * again after the points change in some other way.
 */
#include "player_rules/skills.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "magic/spl-cast.h"
#include "player/aptitudes.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "chronicle/notes.h"

REVISION("$Rev: 9087 $");

int skill_cost_needed(int level)
{
    // Indexed by level, with entry 0 as filler. The formula past the table joins it without a
    // jump: it would also give 11200 at level 11, then 15200 at level 12.
    static const int points[] = {0, 0, 2450, 2550, 2750, 3100, 3500, 4100, 5000, 6400, 8100, 11200};
    if (level < 1)
        return 0;
    if (level < static_cast<int>(std::size(points)))
        return points[level];
    return 4000 * level - 32800;
}

void calc_total_skill_points()
{
    // Summed wide: the points come from saved files too.
    long long sum = 0;
    for (int sk = 0; sk <= SK_EVOCATIONS; ++sk)
        sum += you.skill_points[sk];
    const int total = static_cast<int>(std::min<long long>(sum, INT_MAX));
    you.total_skill_points = total;

    int level = 1;
    while (level < MAX_SKILL_LEVEL && skill_cost_needed(level + 1) <= total)
        ++level;
    you.skill_cost_level = level;
}

// Skills that help each other: a skill below either of a pair trains faster.
static const int related_skill_pairs[][2] = {
    {SK_SHORT_BLADES, SK_LONG_BLADES}, {SK_AXES, SK_POLEARMS},   {SK_POLEARMS, SK_STAVES},
    {SK_AXES, SK_MACES_FLAILS},        {SK_SLINGS, SK_THROWING},
};

// The experience one pass of training costs at the skill's level and the
// cost level reached, before magic skills are cheapened and before a short
// pool.
static int practice_cost(int level, int cost_level)
{
    // Level 12 at cost level 12 works out as 13, then 13 * 5 / 3 = 21, then 21 + 8 + 5 + 2 = 36,
    // then 36 * 7 / 5 = 50, and last 50 + 1 + 2 + 3 = 56. Each division rounds down, so the order
    // of the steps affects the price.
    int cost = level + 1;
    if (level > 9)
        cost = cost * (level - 7) / 3;
    const int steps[] = {4, 7, 10, 13, 16};
    for (int step : steps)
        if (cost_level > step)
            cost += cost_level - step;
    if (cost_level > 10)
        cost = cost * (cost_level - 5) / 5;
    const int level_steps[][2] = {{7, 1}, {9, 2}, {11, 3}, {13, 4}, {15, 5}};
    for (const auto& step : level_steps)
        if (level > step[0])
            cost += step[1];
    return std::min(cost, 250);
}

// The magic rules that may make a pass of a magic skill gain nothing: the
// four elements hold each other back, and a school below several others is
// hard to pick up.
static bool magic_pass_fails(int skill)
{
    const int level = you.skills[skill];
    if (skill >= SK_FIRE_MAGIC && skill <= SK_EARTH_MAGIC)
    {
        bool below_element = false;
        for (int sk = SK_FIRE_MAGIC; sk <= SK_EARTH_MAGIC; ++sk)
            below_element = below_element || level < you.skills[sk];
        if (below_element && one_chance_in(3))
            return true;

        // A skill is never below itself, so this tests only the partner: fire with ice, air with
        // earth. Being below the partner also sets below_element, so both rolls apply and about 7
        // passes in 9 fail.
        const int pair_first = skill <= SK_ICE_MAGIC ? SK_FIRE_MAGIC : SK_AIR_MAGIC;
        if ((level < you.skills[pair_first] || level < you.skills[pair_first + 1])
            && !one_chance_in(3))
            return true;
    }

    // The count starts at 1 for the skill's own place. Three higher schools make it 4 and the
    // chance of failure one in 6; a fourth makes that one in 5.
    int count = 1;
    for (int sk = SK_CONJURATIONS; sk <= SK_DIVINATIONS; ++sk)
        if (you.skills[sk] > level)
            ++count;
    return count > 3 && one_chance_in(10 - count);
}

// The stat that scales the first gains of a skill: -1 when none does
// (Invocations, Evocations and the numbers that name no skill).
static int level_zero_stat(int skill)
{
    if (skill <= SK_STAVES || skill == SK_ARMOUR)
        return you.stat_str;
    if (skill >= SK_SLINGS && skill <= SK_UNARMED_COMBAT)
        return you.stat_dex;
    if (skill >= SK_SPELLCASTING && skill <= SK_POISON_MAGIC)
        return you.stat_int;
    return -1;
}

// A skill reached its next level: the note, the message and what depends on
// the level.
static void skill_level_raised(int skill, int best_before)
{
    const int level = you.skills[skill];
    record_journal_note(make_journal_note(NOTE_SKILL_LEVEL, skill, level, "", ""));

    const char* name = skill_label(skill);
    if (level == MAX_SKILL_LEVEL)
        mprf_channel(MSGCH_INTRINSIC_GAIN, "You have mastered %s!", name);
    else if (level == 1)
    {
        mprf_channel(MSGCH_INTRINSIC_GAIN, "You have gained %s skill!", name);
        tutorial_new_skill(skill);
    }
    else
        mprf_channel(MSGCH_INTRINSIC_GAIN, "Your %s skill increases to level %d!", name, level);
    tutorial_hint(TEV_SKILL_RAISED);

    // It ranks last among the skills of its new level.
    int order = 0;
    for (int sk = 0; sk <= SK_EVOCATIONS; ++sk)
        if (sk != skill && you.skills[sk] >= level)
            ++order;
    you.skill_order[skill] = static_cast<unsigned char>(order);

    if (skill == SK_FIGHTING)
        recompute_max_hp();
    if (skill == SK_SPELLCASTING || skill == SK_INVOCATIONS)
        recompute_max_mp();

    if (skill == SK_ARMOUR || skill == SK_DODGING)
        you.redraw_evasion = true;
    if (skill == SK_ARMOUR || skill == SK_SHIELDS || skill == SK_ICE_MAGIC
        || skill == SK_EARTH_MAGIC || you.duration[DUR_TRANSFORMATION] > 0)
        you.redraw_armour_class = true;

    if (skill == SK_SPELLCASTING && level == 1
        && highest_skill(SK_SPELLCASTING, SK_POISON_MAGIC, 99) == SK_SPELLCASTING)
        mpr("You're starting to get the hang of this magic thing.");

    const int best = highest_skill(0, SK_EVOCATIONS, 99);
    if (best != best_before || best == skill)
        redraw_title_line(you.your_name, title_of_player());

    const int slot = wielded_weapon_slot();
    if (slot >= 0 && you.inv[slot].base_type == OBJ_STAVES && !item_is_rod(you.inv[slot]))
        identify_staff_by_casting(you.inv[slot], SPELL_NO_SPELL);
}

int practise_skill(int skill, int count)
{
    int total_gain = 0;
    for (; count > 0 && you.exp_pool > 0; --count)
    {
        const int level = you.skills[skill];
        if (level >= MAX_SKILL_LEVEL)
            break;
        // A skill not marked for training loses about three passes in four. They use up the count
        // but take nothing from the pool.
        if (!you.skill_training[skill] && !one_chance_in(4))
            continue;

        const int best_before = highest_skill(0, SK_EVOCATIONS, 99);
        int base_gain = 10;
        int bonus = 0;

        if (skill <= SK_THROWING)
            for (const auto& pair : related_skill_pairs)
                if ((skill == pair[0] || skill == pair[1])
                    && (level < you.skills[pair[0]] || level < you.skills[pair[1]]))
                    bonus += random2(30);
        if (skill == SK_STEALTH)
            bonus += random2(30);

        const int cost_level = you.skill_cost_level;
        int cost = practice_cost(level, cost_level);
        // The discount fades from half price below cost level 5 to none at 15: at cost level 9, a
        // cost of 40 becomes 40 * 14 / 20 = 28.
        if (skill >= SK_SPELLCASTING)
        {
            if (cost_level < 5)
                cost /= 2;
            else if (cost_level < 15)
                cost = cost * (cost_level + 5) / 20;
            // A failed magic pass leaves before the pool is touched, so it uses up only one of the
            // count.
            if (magic_pass_fails(skill))
                continue;
        }

        // A short pool buys part of a pass.
        if (you.exp_pool < cost)
        {
            // With 7 in the pool and a cost of 20, the base gain is 3. With 1 in the pool it is 0
            // and the bonus goes too, so the pass ends without a charge. A cost halved down to 0
            // cannot reach this division, because the pool is above zero.
            const int fraction = you.exp_pool * 10 / cost;
            base_gain = fraction;
            cost = you.exp_pool;
            if (fraction == 0)
                bonus = 0;
        }

        cost -= random2(5);
        if (cost < 1)
            cost = base_gain > 0 || bonus > 0 ? 1 : 0;

        int gain = base_gain + bonus;
        if (level == 0)
        {
            // The stat counts in tenths with 5 as its floor: 20 doubles a gain of 10, while 3
            // halves it. Rounding can turn a gain of 1 into 0, and the next test drops that pass
            // at no cost.
            const int stat = level_zero_stat(skill);
            if (stat >= 0)
                gain = gain * std::max(stat, 5) / 10;
        }
        if (gain <= 0)
            continue;

        you.skill_points[skill] += gain;
        you.total_skill_points += gain;
        you.exp_pool -= cost;
        if (you.skill_cost_level < MAX_SKILL_LEVEL
            && you.total_skill_points >= skill_cost_needed(you.skill_cost_level + 1))
            ++you.skill_cost_level;
        you.exp_pool = std::max(you.exp_pool, 0);
        you.redraw_experience = true;

        // The aptitude is a percentage, and a higher one means slower progress: a threshold of 200
        // at aptitude 150 becomes 300. Exactly 300 points are not yet enough.
        const unsigned needed = static_cast<unsigned>(skill_exp_needed(level + 1))
                                * static_cast<unsigned>(aptitude_of(skill, you.species)) / 100u;
        if (static_cast<unsigned>(you.skill_points[skill]) > needed)
        {
            you.skills[skill] = static_cast<unsigned char>(level + 1);
            skill_level_raised(skill, best_before);
        }
        total_gain += gain;
    }
    return total_gain;
}

// Progress into the skill's level in thousandths of the way to the next.
static int skill_progress(int sk)
{
    const long long apt = aptitude_of(sk, you.species);
    const int level = you.skills[sk];
    const long long base = skill_exp_needed(level) * apt / 100;
    const long long next = skill_exp_needed(level + 1) * apt / 100;
    if (next <= base)
        return 0;
    // The clamp keeps the result within 0..1000 even when the points lie outside the level's band.
    // In a band from 200 to 300, 225 points give 250.
    const long long into = std::clamp<long long>(you.skill_points[sk] - base, 0, next - base);
    return static_cast<int>(into * 1000 / (next - base));
}

void compute_skill_order()
{
    int progress[NUM_SKILLS];
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
        progress[sk] = skill_progress(sk);
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
    {
        // Skills of one level get distinct ranks, since the lower number wins a tie: progress of
        // 400, 700 and 400 gives ranks 1, 0 and 2.
        int ahead = 0;
        for (int other = 0; other < NUM_SKILLS; ++other)
        {
            if (other == sk || you.skills[other] != you.skills[sk])
                continue;
            if (progress[other] > progress[sk] || (progress[other] == progress[sk] && other < sk))
                ++ahead;
        }
        you.skill_order[sk] = static_cast<unsigned char>(ahead);
    }
}
