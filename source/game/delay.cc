#include "game/delay.h"

#include "foundation/state.h"

offered_interrupt last_interrupt;

bool interrupt_delays(activity_interrupt_type kind, const activity_interrupt_data& data)
{
    // Interim: see the header.
    last_interrupt.kind = kind;
    last_interrupt.text = data.context;
    ++last_interrupt.count;
    return interrupt_cmd_repeat(kind, data);
}
