// What the monster record asks of the monster rules: the start effect of an
// enchantment it adds and the end of one it wears out, the message about a
// monster that an item it wields or a change of its kind makes, and the
// player's noticing a monster that speaks in view. The record holds the
// state; what these do (speed, attitude, surfacing, who perceives what, the
// multi-turn actions stopped) is decided by the rules, which lie above it
// and fill the table at start-up.
#pragma once

#include <string>

#include "foundation/message_channel.h"
#include "foundation/string_utils.h" // name_detail_level

struct monsters;
struct monster_enchantment;

// The answers. Every program that runs monsters fills all of them before the
// first monster acts (install_monster_events of monster_rules/ench_effects.h);
// an empty entry is an internal error, as the record cannot stand in for a
// rule.
struct monster_event_table
{
    // The start effect of an enchantment record just added.
    void (*enchantment_started)(monsters& mon, const monster_enchantment& e, bool quiet) = nullptr;
    // Removes the record of the type, with its end effect when `effect` is
    // set; true when there was one (coming up from under the surface may be
    // refused, and then the record stays).
    bool (*enchantment_ended)(monsters& mon, int type, bool quiet, bool effect) = nullptr;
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
void monster_enchantment_started(monsters& mon, const monster_enchantment& e, bool quiet);
bool monster_enchantment_ended(monsters& mon, int type, bool quiet, bool effect);
bool monster_event_message(const monsters& mon, const std::string& text, int channel = MSGCH_PLAIN,
                           int param = 0, name_detail_level desc = DESC_CAP_THE);
void monster_noticed_in_view(monsters& mon);
