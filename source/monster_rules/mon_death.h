// The end of a monster on the level: death by every kind of killer, with the
// gods' rescues, the kinds that act as they die, messages, conducts and kill
// rewards, banishment, corpse, experience and dropped items; the deaths that
// a monster's cell deals; a pacified monster leaving by its nearest exit.
// Every removal of a monster from play goes through monster_death.
#pragma once

#include <vector>

#include "foundation/coord.h"
#include "world/beam_flavours.h"

struct monsters;
namespace monstuff
{
struct level_exit;
}

// The monster dies or is removed, as the kill type says (killer_type of
// world/beam_flavours.h): 1, 3 and 5 are the player's kinds, 2 and 4 a monster's
// (killer_index names it), 7 banishes and 8 removes without a death.
// `silent` suppresses the messages and the gods' rescue; `no_side_effects`
// suppresses explosions, death clouds, last words and summon-vanishing
// effects. Afterwards the record is cleared unless a god saved it. The
// corpse's item index, or -1 (no corpse, saved, or an invalid record).
int monster_death(monsters& mon, int killer, int killer_index, bool silent = false,
                  bool no_side_effects = false);

// After the monster was moved or placed: kills it when it cannot survive the
// lava or deep water of its cell. old_pos is where it came from. True when
// it died.
bool monster_terrain_death(monsters& mon, const coord_def& old_pos, int killer, int killer_index);

// A pacified monster that reached its exit leaves the level (announced when
// seen) with its items; any other monster stays.
void monster_leaves_level(monsters& mon);

// A monster that is gone from the game for good, dead or departed, frees
// the unique that may be made again (Boris) for a later level.
void forget_departed_unique(const monsters& mon);

// The index in `exits` of the exit the monster walks to, or -1: the nearest
// reachable one, ties to the later of the row-by-row scan; an undiscovered
// trap counts only for a native of the branch. With rebuild, or an empty
// list, the list is first filled with the level's exit cells.
int nearest_level_exit(const monsters& mon, std::vector<monstuff::level_exit>& exits, bool rebuild);
