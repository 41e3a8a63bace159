#include "game/delay_completion.h"

#include "foundation/version.h"
#include "game/delay.h"
#include "game/stairs.h"
#include "items/drop.h"
#include "player/eating.h"

REVISION("$Rev: 10447 $");

bool apply_delay_completion(const delay_queue_entry& entry)
{
    // Interim: see the header.
    switch (entry.type)
    {
    case DELAY_EAT:
        finish_eating_messages(entry.parm1, entry.parm2);
        break;
    case DELAY_DROP_ITEM:
        drop_item(entry.parm1, entry.parm2);
        break;
    case DELAY_ASCENDING_STAIRS:
        go_upstairs(0, 0);
        break;
    case DELAY_DESCENDING_STAIRS:
        go_downstairs(entry.parm1, 0, 0);
        break;
    default:
        break;
    }
    return true;
}

void handle_interrupted_swap(bool, bool, bool)
{
    // Interim: see the header.
}
