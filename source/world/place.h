// Places: where a level lies, as a branch and a depth in it or one of the
// level areas outside the branches, packed into 16 bits for the records that
// remember places (item origins, notes, kills, scores), with the conversions
// between branch depths and absolute depths and the texts naming a place.
#pragma once

#include <cstdint>
#include <string>

struct level_id;

// High byte: the branch, low byte: the depth in it (modulo 256; 0 is the
// branch as a whole). A level area has its kind in the high byte and 255 in
// the low byte.
typedef uint16_t packed_place;

packed_place get_packed_place(int branch, int depth, int level_type);
packed_place current_packed_place();
// -1 for a level area.
int place_branch(packed_place place);
int place_depth(packed_place place);
// 0 (a branch level) unless the place is a level area.
int place_type(packed_place place);

// Absolute depths are 0-based across the whole dungeon; Hell and its four
// branches are numbered after the Dungeon's 27 levels.
int branch_absolute_depth(int branch, int depth);
int subdungeon_depth(int branch, int absolute_depth);
int player_branch_depth();
bool single_level_branch(int branch);

bool level_is_lab_or_vault(int level_type);
bool level_type_is_abyss_or_pan(int level_type);
bool level_type_is_dungeon_or_pan(int level_type);
bool level_type_not_lab_or_abyss(int level_type);

// "Level 3 of the Dungeon" / "D:3"; without the number just the name.
std::string place_name(packed_place place, bool long_name, bool with_number);
std::string short_place_name(packed_place place);
// "on level 3 of the Dungeon", "in the Abyss".
std::string place_name_with_preposition(packed_place place);
std::string current_place_name_with_preposition();
std::string short_level_text(const level_id& id);
