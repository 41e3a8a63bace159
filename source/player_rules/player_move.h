// Placing the player on a square, with what such a move brings: the prompts
// for harmful clouds and known traps, the warning for a trap just noticed,
// deep water and lava, the Merfolk's tail, slow shallow water and repelled
// stairs. Also the questions of what the player perceives and can strike,
// and forgetting the level map (the burden of the pack is player/burden.h).
// Walking, swapping, falling, blinking and level changes move the player
// through move_player_to_square.
#pragma once

#include "foundation/coord.h"
#include "items/item_record.h"
#include "player/actor.h"

class actor;
struct monsters;

// Moves the player onto the target. `stepped`: the player walked there;
// `allow_shift`: a fall into liquid may scramble out to a random cell;
// `force`: no cloud or trap prompt; `swapping`: a monster stands there and
// trades places. False when the move was refused (then no time passes).
bool move_player_to_square(const coord_def& target, bool stepped, bool allow_shift, bool force,
                           bool swapping);

// The actor could end a move on the square's feature.
bool actor_habitable_at(const actor& act, const coord_def& square);

// The player notices the monster: it is not hidden by invisibility, and not
// submerged unless it stands in liquid it would perish in.
bool player_can_perceive_monster(const monsters& mon);
// A melee blow can reach the actor: it is not submerged, or it lies in
// shallow water and the player wields a polearm.
bool player_can_strike_actor(const actor& act);

// Forgets the remembered map of every square the player does not see now:
// with ask, after "Really forget level map?" and all of them; otherwise each
// with the chance in a hundred, and in a labyrinth every square beyond 25
// (40 for a Minotaur) whatever the chance.
void forget_level_map(int chance_percent, bool ask);

// The player's own position operations. player_set_position stores the
// square (not in arena mode) and, when it changed, forgets the last step,
// tells the listeners of the square that the player moved and forgets the
// liquids counted in sight.
void player_set_position(const coord_def& c);
// The Abyss shifts around the player: the view moves with the player.
void player_shift_with_view(const coord_def& c);
void clear_last_step();
// Sleep ends: "You wake up.".
void player_wake_up();
