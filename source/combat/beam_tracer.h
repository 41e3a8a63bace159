// Tracers and aiming: the dry run of a beam that counts the creatures it
// would harm or help, the player's prompts and a monster's tallies, and the
// small operations that set or turn a beam's course.
// Used by 12 files of combat, item_rules, magic and monster_rules.
#pragma once

#include "foundation/coord.h"

class actor;
struct beam;

// The player's tracer of a zap; true when the zap may go ahead. A range
// of 0 keeps the beam's own.
bool player_tracer(int zap, int power, beam& bolt, int range);
// A monster's tracer; afterwards the tallies hold the answer.
void monster_tracer(actor& firer, beam& bolt, bool explode_only);
// A monster fires after its tracer when the tracer met a foe, neither the
// player nor the beam's source stands in a sanctuary, and its foes make up
// enough of the power met (the beam's foe percentage). A friendly monster
// never fires at the player's own cell.
bool monster_should_fire_beam(const beam& tracer);
// The chain-lightning jump can reach from one cell to the other.
bool chain_target_in_reach(const coord_def& from, const coord_def& to);
