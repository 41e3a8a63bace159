#include "levelgen/mon_pick.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/monster_type.h"

REVISION("$Rev: 10496 $");

namespace
{
// The kind drawn when the roll is at least `from` (rows from the top down).
struct demon_step
{
    int from;
    monster_type type;
};
} // namespace

template <int N> static int demon_by_roll(const demon_step (&steps)[N], int roll)
{
    for (const demon_step& step : steps)
        if (roll >= step.from)
            return step.type;
    return MONS_PROGRAM_BUG;
}

int random_demon_of_class(int demon_class)
{
    // clang-format off
    static const demon_step lesser[] = {
        {50, MONS_IMP}, {41, MONS_WHITE_IMP}, {32, MONS_LEMURE}, {23, MONS_UFETUBUS},
        {14, MONS_MANES}, {5, MONS_MIDGE}, {0, MONS_SHADOW_IMP},
    };
    static const demon_step common[] = {
        {3368, MONS_NEQOXEC}, {2788, MONS_ORANGE_DEMON}, {2208, MONS_HELLWING},
        {1628, MONS_SMOKE_DEMON}, {1048, MONS_YNOXINUL}, {890, MONS_RED_DEVIL},
        {811, MONS_HELLION}, {732, MONS_ROTTING_DEVIL}, {653, MONS_TORMENTOR},
        {574, MONS_REAPER}, {495, MONS_SOUL_EATER}, {416, MONS_HAIRY_DEVIL},
        {337, MONS_ICE_DEVIL}, {258, MONS_BLUE_DEVIL}, {179, MONS_BEAST},
        {100, MONS_IRON_DEVIL}, {50, MONS_SUN_DEMON}, {0, MONS_SHADOW_IMP},
    };
    static const demon_step greater[] = {
        {869, MONS_CACODEMON}, {738, MONS_BALRUG}, {607, MONS_BLUE_DEATH},
        {476, MONS_GREEN_DEATH}, {345, MONS_EXECUTIONER}, {245, MONS_FIEND},
        {155, MONS_ICE_FIEND}, {74, MONS_SHADOW_FIEND}, {0, MONS_PIT_FIEND},
    };
    // clang-format on

    if (demon_class == DEMON_RANDOM)
        demon_class = random2(3);

    switch (demon_class)
    {
    case DEMON_LESSER:
        return demon_by_roll(lesser, random2(60));
    case DEMON_COMMON:
        return demon_by_roll(common, random2(3948));
    case DEMON_GREATER:
        return demon_by_roll(greater, random2(1000));
    default:
        return MONS_PROGRAM_BUG;
    }
}
