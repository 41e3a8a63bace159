// Monster messages and small operations that put monsters somewhere or talk
// about them: the one way the game prints about a monster, the player's swap
// with an ally, a random free cell near a point (blinks, summons), the first
// sighting of a monster, the report of the current target and a jelly
// splitting in two.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "foundation/message_channel.h"
#include "foundation/string_utils.h"
#include "monsters/monster_queries.h" // mimic_display_colour

struct coord_def;
struct monsters;

// Prints the monster's name (in the name form desc) followed by text, which
// begins with a blank, when the player can notice the monster: it sees the
// player's cell and, except on the two spell channels, the player perceives
// it (the arena shows everything). A peaceful monster's plain message goes
// on the friend_action channel. Names come from outside (a bones file, a
// map): the text is printed as it is, never as a format. True when printed.
bool monster_message(const monsters& mon, const std::string& text, int channel = MSGCH_PLAIN,
                     int param = 0, name_detail_level desc = DESC_CAP_THE);

// The player's swap with an ally: the monster moves to loc, the cell the
// player leaves, unless another monster stands there. The player's own move
// is the caller's.
bool monster_swap_with_player(monsters& mon, const coord_def& loc);

// A random free cell within 6 of origin on which a creature may appear:
// never the origin, no wall or other solid feature, no actor; the options
// keep out the neighbours, unseen cells, harmful clouds and sanctuaries. A
// monster may not blink through transparent walls towards the player. True
// with target set on success; after 150 draws false (target then holds the
// last candidate and must not be used).
bool pick_random_nearby_cell(const coord_def& origin, coord_def& target, bool allow_adjacent,
                             bool restrict_to_seen, bool forbid_harmful_clouds,
                             bool forbid_sanctuary);

// The player notices the monster in view: the automatic travel exclusion,
// its in-view flag and, the first time, its seen flag, the tutorial hint and
// the journal note of an interesting monster (a mimic is not recognised).
void monster_first_seen(monsters& mon);

// Before firing: "Current target: ..." when the player still sees the
// target, "You have no current target." when it is out of sight, nothing
// without one; true when there is a target to fire at. While keys are
// replayed nothing is said.
bool print_current_target();

// A jelly with enough hit points splits into two halves on a free
// neighbouring cell; true when it split.
bool monster_split_in_two(monsters& mon);
