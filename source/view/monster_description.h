// The generated texts that describe a monster to the player: the adjective
// of one of its conditions, the sentence of all of them, the weapons it
// wields, its name with attitude and equipment, and the status lines of its
// behaviour and what it is up to. Look mode, the description screens, the
// list of visible things and the messages about monsters coming into view
// use them.
#pragma once

#include <string>

// The weapons a monster wields and its name with attitude and equipment are
// texts of the monster rules, which the messages use too.
#include "monster_rules/mon_names.h"

struct monsters;
struct monster_enchantment;

// The adjective of one condition ("moving slowly", "poisoned"), or the
// empty text for a condition that is not listed or is outweighed by another
// (haste while berserk, slow while paralysed and so on).
std::string enchantment_adjective(const monsters& mon, const monster_enchantment& ench,
                                  bool paralysed);
// "It is moving slowly and poisoned."; empty without a listed condition.
std::string monster_enchantments_sentence(const monsters& mon);
// The lines about the monster's behaviour, attitude, summoning, halo, mind,
// what it watches, its soul and a blocked line of fire, each ending in
// "\n", followed by the condition sentence (which has none).
std::string monster_status_lines(const monsters& mon);
