// Chaos in melee: the brand a chaos weapon strikes with on one blow, the
// chaos effect on the defender, what a chaos kill leaves behind, and the
// spell miscast that chaos may arm for after the blows.
// Interim: chaos effects are still to come. A chaos weapon always strikes
// as chaos itself, the chaos effect does nothing, a chaos kill leaves
// nothing behind, and an armed miscast is dropped unperformed.
#include "combat/melee.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "monsters/monsters.h"

REVISION("$Rev: 10431 $");

int melee_context::random_chaos_brand()
{
    // Interim: see the top of the file.
    return SPWPN_CHAOS;
}

void melee_context::chaos_affects_defender()
{
    // Interim: see the top of the file.
}

void melee_context::chaos_killed_defender(const monsters&)
{
    // Interim: see the top of the file.
}

void melee_context::do_miscast()
{
    // Interim: see the top of the file.
    miscast_level = -1;
    miscast_type = 0;
    miscast_target = nullptr;
}
