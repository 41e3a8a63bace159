#include "player/mutation.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 10480 $");

bool mutate(int which, bool fail_message, bool, bool)
{
    // Interim: see the header.
    if (which >= NUM_MUTATIONS || which < 0)
        which = random2(NUM_MUTATIONS);
    if (you.mutations[which] >= 3)
    {
        if (fail_message)
            mpr("You feel odd for a moment.", MSGCH_MUTATION);
        return false;
    }
    ++you.mutations[which];
    mpr("You mutate.", MSGCH_MUTATION);
    return true;
}

bool give_random_bad_mutation(bool fail_message, bool force, bool)
{
    return mutate(MUT_RANDOM_BAD, fail_message, force); // Interim: see the header.
}

bool grant_innate_mutation(int which, int levels)
{
    // Interim: see the header.
    int gained = 0;
    for (int i = 0; i < levels; ++i)
        if (mutate(which, false, true))
            ++gained;
    you.innate_levels[which] = static_cast<unsigned char>(
        std::min<int>(you.innate_levels[which] + gained, you.mutations[which]));
    return gained > 0;
}

int demonic_power_calls = 0;

void grant_demonic_power()
{
    // Interim: see the header.
    ++demonic_power_calls;
    ++you.attribute[ATTR_DEMONIC_POWER_COUNT];
    mpr("Your demonic ancestry asserts itself...", MSGCH_INTRINSIC_GAIN);
}
