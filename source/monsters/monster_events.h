// What the monster record asks of the monster rules: the message about a
// monster that an item it wields or a change of its kind makes, and the
// player's noticing a monster that speaks in view. The record holds the
// state; who perceives what and the multi-turn actions stopped are decided
// by the rules, which lie above it and answer the interface (start-up
// installs the answer: foundation/installed_interface.h).
#pragma once

#include <string>

#include "foundation/installed_interface.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h" // name_detail_level

struct monsters;

class monster_events_interface
{
public:
    // Prints the monster's name and the text (which begins with a blank)
    // when the player can notice the monster; true when printed.
    virtual bool message(const monsters& mon, const std::string& text, int channel, int param,
                         name_detail_level desc) = 0;
    // The player notices the monster in view.
    virtual void noticed_in_view(monsters& mon) = 0;

protected:
    ~monster_events_interface() = default;
};

extern installed_interface<monster_events_interface> monster_events;

// The calls through the interface.
bool monster_event_message(const monsters& mon, const std::string& text, int channel = MSGCH_PLAIN,
                           int param = 0, name_detail_level desc = DESC_CAP_THE);
void monster_noticed_in_view(monsters& mon);
