#include "monsters/monster_events.h"

#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"

REVISION("$Rev: 10810 $");

monster_event_table monster_events;

[[noreturn]] static void no_answer(const char* entry)
{
    fatal_internal_error("The monster event \"%s\" has no answer.", entry);
}

void monster_enchantment_started(monsters& mon, const monster_enchantment& e, bool quiet)
{
    if (!monster_events.enchantment_started)
        no_answer("enchantment_started");
    monster_events.enchantment_started(mon, e, quiet);
}

bool monster_enchantment_ended(monsters& mon, int type, bool quiet, bool effect)
{
    if (!monster_events.enchantment_ended)
        no_answer("enchantment_ended");
    return monster_events.enchantment_ended(mon, type, quiet, effect);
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
