// The tutorial's notes under the item screen: how to use an item of its
// class, fitted to the tutorial character, the item's state and the
// player's skills and god. Each note settles the pick-up hint of its class
// (the flag is cleared without counting it down).
#pragma once

#include <string>

struct item_record;

// Writes the note two rows below the cursor; classes without a note (gold,
// orbs) write nothing and settle nothing.
void tutorial_item_note(const item_record& item);
// How to activate the ability an item gives, with the step of equipping it
// first when it is not.
std::string tutorial_ability_text(const item_record& item);
// How targeting works once a missile is fired or a spell cast; `for_spell`
// names the key that repeats a cast.
std::string tutorial_target_text(bool for_spell);
// How to fire the item from the pack.
std::string tutorial_fire_text(const item_record& item);
