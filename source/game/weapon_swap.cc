/*
 * Notes a swap request and its four arguments in a log, and reports that nothing was wielded.
 */
#include "game/weapon_swap.h"

#include <string>

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

bool handle_interrupted_swap(bool swap_if_safe, bool force_unsafe, bool transform,
                             const char* question)
{
    // A null question is logged as empty text.
    note_interim_call("handle_interrupted_swap(" + std::to_string(swap_if_safe) + ","
                      + std::to_string(force_unsafe) + "," + std::to_string(transform) + ","
                      + (question ? question : "") + ")");
    return false;
}
