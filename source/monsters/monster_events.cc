/*
 * Passes two monster notifications on to the implementation held by one shared interface object,
 * which start-up has to install before either function is called.
 */
#include "monsters/monster_events.h"

#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10810 $");

installed_interface<monster_events_interface> monster_events("monster_events");

bool monster_event_message(const monsters& mon, const std::string& text, int channel, int param,
                           name_detail_level desc)
{
    return monster_events->message(mon, text, channel, param, desc);
}

void monster_noticed_in_view(monsters& mon) { monster_events->noticed_in_view(mon); }
