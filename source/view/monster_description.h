// The generated texts that describe a monster to the player: the adjective
// of one of its conditions, the sentence of all of them, the weapons it
// wields, its name with attitude and equipment, and the status lines of its
// behaviour and what it is up to. Look mode, the description screens, the
// list of visible things and the messages about monsters coming into view
// use them.
#pragma once

#include <string>

#include "foundation/string_utils.h" // name_detail_level

struct monsters;
struct monster_enchantment;

// The adjective of one condition ("moving slowly", "poisoned"), or the
// empty text for a condition that is not listed or is outweighed by another
// (haste while berserk, slow while paralysed and so on).
std::string enchantment_adjective(const monsters& mon, const monster_enchantment& ench,
                                  bool paralysed);
// "It is moving slowly and poisoned."; empty without a listed condition.
std::string monster_enchantments_sentence(const monsters& mon);
// " wielding a dagger" (two identical weapons of a two-weapon wielder are
// counted in words: " wielding two daggers"); empty without a weapon.
std::string monster_weapon_text(const monsters& mon);
// The monster's name at the level (DESC_EMPTY leaves it out), with
// with_attitude its "(friendly, summoned)" note, its weapons, and with full
// its armour, shield and, for a friendly monster, its quiver and carried
// weapon. The text is plain: callers that embed it in mark-up escape it.
std::string monster_equipment_text(const monsters& mon, bool full, name_detail_level level,
                                   bool with_attitude);
// The lines about the monster's behaviour, attitude, summoning, halo, mind,
// what it watches, its soul and a blocked line of fire, each ending in
// "\n", followed by the condition sentence (which has none).
std::string monster_status_lines(const monsters& mon);
