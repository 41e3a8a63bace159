// What the monster record asks of the monster rules: the message about a
// monster that an item it wields or a change of its kind makes, and the
// player's noticing a monster that speaks in view. The record holds the
// state; who perceives what and the multi-turn actions stopped are decided
// by the rules, which lie above it and fill the table at start-up.
#pragma once

#include <string>

#include "foundation/message_channel.h"
#include "foundation/string_utils.h" // name_detail_level

struct monsters;

// The answers. Every program that runs monsters fills all of them before the
// first monster acts (install_monster_events of monster_rules/ench_effects.h);
// an empty entry is an internal error, as the record cannot stand in for a
// rule.
struct monster_event_table
{
    // Prints the monster's name and the text (which begins with a blank)
    // when the player can notice the monster; true when printed.
    bool (*message)(const monsters& mon, const std::string& text, int channel, int param,
                    name_detail_level desc) = nullptr;
    // The player notices the monster in view.
    void (*noticed_in_view)(monsters& mon) = nullptr;
};

extern monster_event_table monster_events;

// The calls through the table, each stopping the program naming its entry
// when the entry is empty.
bool monster_event_message(const monsters& mon, const std::string& text, int channel = MSGCH_PLAIN,
                           int param = 0, name_detail_level desc = DESC_CAP_THE);
void monster_noticed_in_view(monsters& mon);
