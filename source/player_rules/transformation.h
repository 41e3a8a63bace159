// Changing the player into a form and back: taking equipment off the body
// (melding or falling away) and putting it back, the stats, hit points and
// messages of each form, and the refusals. Spells, potions, gods, cards and
// the world turn call them.
#pragma once

#include <set>

#include "player/actor.h"

// Takes the items of the slots off the body: the weapon always falls away,
// the rest melds (stays in its slot, effects off) when `meld`, else falls
// away. With chaos_interest the chaos god notices each item that fell.
void remove_equipment(const std::set<equipment_type>& slots, bool meld, bool chaos_interest);
void remove_one_equip(equipment_type eq, bool meld, bool chaos_interest);

// Puts melded items back into use; armour the body no longer fits (horns,
// hooves, claws, a two-hander beside a shield) is pushed off instead.
void unmeld_equipment(const std::set<equipment_type>& slots);
void unmeld_one_equip(equipment_type eq);

// Changes the player into the form (1..7) or lengthens the current one.
// `force`: no refusal messages, no confirmations; `just_check`: only test,
// changing nothing. True when the change happened (or would), or when the
// attempt has used the turn.
bool transform_player(int power, int form, bool force = false, bool just_check = false);
// Returns the player to the normal form.
void untransform(bool skip_wield = false);
// A refused change: false, unless the turn was already used (an old form
// ended), then "The spell fizzles." and true.
bool abort_or_fizzle(bool just_check);
// "You have a feeling this form won't last long." when little time is left.
void warn_short_transformation();
