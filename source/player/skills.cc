/*
 * Derives two things from the player's skill points: the cost level that their sum reaches, and
 * the rank of each skill among those of equal level. Both results go into the player record `you`,
 * so they go stale when points or levels change until the matching function runs again.
 */
#include "player/skills.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "foundation/version.h"
#include "player/player.h"
#include "player/skills2.h"

REVISION("$Rev: 9087 $");

int skill_cost_needed(int level)
{
    static const int points[] = {0, 0, 2450, 2550, 2750, 3100, 3500, 4100, 5000, 6400, 8100, 11200};
    if (level < 1)
        return 0;
    if (level < static_cast<int>(std::size(points)))
        return points[level];
    // Continues the table in even steps of 4000: level 11 is 11200 in the table, level 12 gives
    // 15200.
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

// Progress into the skill's level in thousandths of the way to the next.
static int skill_progress(int sk)
{
    const long long apt = aptitude_of(sk, you.species);
    const int level = you.skills[sk];
    const long long base = skill_exp_needed(level) * apt / 100;
    const long long next = skill_exp_needed(level + 1) * apt / 100;
    // Also keeps the division below from dividing by zero.
    if (next <= base)
        return 0;
    const long long into = std::clamp<long long>(you.skill_points[sk] - base, 0, next - base);
    // With aptitude 150, level 1 runs from 300 to 450 points, so 375 points give 500.
    return static_cast<int>(into * 1000 / (next - base));
}

void compute_skill_order()
{
    int progress[NUM_SKILLS];
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
        progress[sk] = skill_progress(sk);
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
    {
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
