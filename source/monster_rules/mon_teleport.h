// Teleporting monsters: the delayed teleport and its cancelling, the
// instant jump to a random cell of the level with what the player sees of
// it, a mimic's new disguise, and the random cell search that divine
// retribution also uses.
// Used by 9 files of actions, combat, dungeon_rules, files, magic, monster_rules and wizard.
#pragma once

struct monsters;
struct coord_def;

// The effects of arriving on a cell are monster_square_effects
// (mon_potions.h).
// Teleporting (mon_teleport.cc). Not `now`, the delayed teleport: a
// pending one is cancelled (" seems more stable."), else one starts
// (" looks slightly unstable.") and runs out in 20 to 30 turns. `now`:
// the monster vanishes (" disappears!") to a random cell that it can stand
// on (staying put when none is found), out of sanctuaries unless peaceful,
// and shows up where the player sees it (" reappears nearby!", or " appears
// out of thin air!" when it was unseen and interrupted nothing); a mimic
// takes a new disguise. `silent` prints none of these.
void teleport_monster(monsters& mon, bool now = true, bool silent = false);
// A random inner cell without an actor that the monster can stand on, out
// of sanctuaries when asked; false after 1000 tries.
bool random_teleport_cell(const monsters& mon, coord_def& cell, bool avoid_sanctuary);
// The same for a fresh monster of the kind.
bool random_cell_for_kind(int kind, coord_def& cell, bool avoid_sanctuary);
