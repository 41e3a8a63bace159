/*
 * Holds a single flag in memory that callers raise, lower and read.
 */
#include "items/autopickup.h"

namespace
{
bool autoinscribe_requested = false;
}

bool autoinscribe_pending()
{
    return autoinscribe_requested;
}

void set_autoinscribe_pending(bool pending)
{
    autoinscribe_requested = pending;
}
