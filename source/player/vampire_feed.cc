/*
 * Refuses every request with a message, so callers always see that no drink began.
 */
#include "player/vampire_feed.h"

#include "foundation/message.h"
#include "foundation/version.h"

REVISION("$Rev: 10357 $");

bool start_vampire_feeding(int, bool)
{
    // Interim: see the header.
    mpr("You can't drain that yet.");
    return false;
}
