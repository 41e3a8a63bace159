// Wearing and taking off armour: whether a piece fits the body, and the
// commands that take off what is in the way and queue the multi-turn
// actions that put a piece on or take it off; and what the armour egos stop
// doing when a piece comes off.
// Armour goes on and comes off only through the queued actions
// DELAY_ARMOUR_ON and DELAY_ARMOUR_OFF.
// Used by 8 files of actions, game, item_rules, player_rules and scripting.
#pragma once

struct item_record;

// The wear command; slot -1 asks.
void wear_command(int slot);
// Queues putting the armour on, taking off what is in the way first (a
// cloak over body armour comes back on after it); true when queued.
bool wear_armour(int slot, bool quiet);
// Queues taking the armour off; true when queued.
bool takeoff_armour(int slot);
// can_wear_armour, the query of whether the body can wear the armour, is the
// player record's (player/player_equip.h).
// Turns to put the item on or take it off.
int armour_equip_delay(const item_record& item);
// The pack slot is held by one of the equipment slots other than the weapon.
bool item_is_worn(int slot);
// The front queued action takes the worn cloak off.
bool cloak_removal_queued();
// Asks for a piece of armour (the worn ones for 'T' unless equip_unequip
// is on); true when one was chosen.
bool prompt_armour_slot(const char* prompt, int& slot, int operation);
// What the armour's ego (and artefact properties) stop doing as it comes
// off.
void unwear_armour_effects(int slot);
// The effects of the armour in the pack slot coming into use.
void armour_wear_effects(int slot);
