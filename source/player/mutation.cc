#include "player/mutation.h"

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/interim_log.h"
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

void show_mutation_screen() { note_interim_call("show_mutation_screen()"); }
