// The class paragraphs of weapons and missiles in the item description
// (fixed-artefact and brand sentences, category, hands and strength,
// racial makes and enchantment limits) and the two stat lines that the
// describe-anything pages use too. All texts are in the description
// mark-up ("$" a line break).
#pragma once

#include <string>

struct item_record;

// verbose: the full form of the item screen; false for the short forms.
std::string weapon_description(const item_record& weapon, bool verbose);
std::string missile_description(const item_record& missile);
// "$Damage rating: " with the weapon's base damage, then its base to-hit
// with its sign and ten times its base speed as a percentage.
void append_attack_stats(std::string& description, const item_record& weapon);
// The note that ammunition may break on impact.
void append_ammo_loss_note(std::string& description);
