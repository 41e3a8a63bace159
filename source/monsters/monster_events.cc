#include "monsters/monster_events.h"

#include "foundation/debug.h"
#include "foundation/version.h"

REVISION("$Rev: 10810 $");

monster_event_table monster_events;

[[noreturn]] static void no_answer(const char* entry)
{
    fatal_internal_error("The monster event \"%s\" has no answer.", entry);
}

bool monster_event_message(const monsters& mon, const std::string& text, int channel, int param,
                           name_detail_level desc)
{
    if (!monster_events.message)
        no_answer("message");
    return monster_events.message(mon, text, channel, param, desc);
}

void monster_noticed_in_view(monsters& mon)
{
    if (!monster_events.noticed_in_view)
        no_answer("noticed_in_view");
    monster_events.noticed_in_view(mon);
}
