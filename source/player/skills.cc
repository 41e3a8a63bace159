#include "player/skills.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 9087 $");

int skill_cost_needed(int level)
{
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
