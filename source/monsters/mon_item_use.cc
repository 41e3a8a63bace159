#include "monsters/mon_item_use.h"

#include "foundation/interim_log.h"
#include "foundation/version.h"

REVISION("$Rev: 10540 $");

bool handle_pickup(monsters&)
{
    // Interim: see the header.
    note_interim_call("handle_pickup()");
    return false;
}

namespace monstuff
{
bool _handle_scroll(monsters&)
{
    // Interim: see the header.
    note_interim_call("_handle_scroll()");
    return false;
}

bool _handle_wand(monsters&, beam&)
{
    // Interim: see the header.
    note_interim_call("_handle_wand()");
    return false;
}

bool _handle_throw(monsters&, beam&)
{
    // Interim: see the header.
    note_interim_call("_handle_throw()");
    return false;
}
} // namespace monstuff
