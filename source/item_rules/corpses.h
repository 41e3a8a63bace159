// What corpses become: skeletons, chunks of flesh, potions of blood and
// hides; and blood on the floor when a creature bleeds.
// Used by 17 files of actions, combat, dungeon_rules, frontend, levelgen, magic, monster_rules,
// player_rules and religion.
#pragma once

struct item_record;
struct coord_def;

// The blood potions a corpse of the monster type gives: weight / 450 with
// diminishing returns (at most 6), halved for contaminated flesh (the
// corpse effect, -1 for the type's own), at least 1.
int num_blood_potions_from_corpse(int monster_type, int corpse_effect = -1);

// A vampire above experience level 5 can bottle blood from a corpse of
// this monster type: one that has blood and clean or contaminated flesh.
bool can_bottle_blood_from_corpse(int monster_type);

// Blood of the monster type (-1 the player) on the square (inside the map):
// nothing for a creature that cannot bleed; otherwise the square may be
// stained, with chance amount in 20, the neighbours spattered with amount
// / 15 and the creatures that smell blood alerted.
void splash_blood_at(const coord_def& where, int monster_type, int amount, bool spatter,
                     bool smell_alert);

// A whole corpse becomes a skeleton where it lies (nothing for a type that
// leaves none): a draconian's or rat's of the plain kind, its rot counter
// started again.
void turn_corpse_into_skeleton(item_record& corpse);

// What a finished butchering or bottling makes of the corpse (item_rules/corpses.cc).
// The corpse itself becomes chunks of flesh (its blood spilt when fresh), or
// potions of blood timed by its freshness; or it becomes a skeleton and the
// chunks or potions lie beside the player. Two times in three a corpse of a
// hide-leaving type also leaves its hide.
void turn_corpse_into_chunks(item_record& corpse);
void turn_corpse_into_skeleton_and_chunks(item_record& corpse);
void turn_corpse_into_blood_potions(item_record& corpse);
void turn_corpse_into_skeleton_and_blood_potions(item_record& corpse);
// A hide of the corpse's monster type on the player's square, named for a
// unique; none when the level's items are nearly all in use.
void create_hide_from_corpse(const item_record& corpse);
