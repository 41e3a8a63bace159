// Placing the player on a square, with what such a move brings: the prompts
// for harmful clouds and known traps, the warning for a trap just noticed,
// deep water and lava, the Merfolk's tail, slow shallow water and repelled
// stairs. Also the burden the pack puts on the player, the questions of what
// the player perceives, sees and can strike, and forgetting the level map.
// Walking, swapping, falling, blinking and level changes move the player
// through move_player_to_square.
#pragma once

#include "foundation/coord.h"

class actor;
struct monsters;

// The burden states; their numbers divide stealth and add to hunger.
enum burden_state_type
{
    BURDEN_UNENCUMBERED = 0,
    BURDEN_BURDENED = 2,
    BURDEN_OVERLOADED = 5
};

// The weight the player carries before passing the state (in tenths of a
// unit): 3500 + 100 per point of strength, 1000 more while airborne; five
// sixths of it unencumbered, eleven twelfths burdened.
int carrying_capacity(int burden_state);
// Sums the pack (and stonemail) into `you.burden`, sets the burden state
// with its message once per change, and returns the new burden.
int update_burden_state();

// Moves the player onto the target. `stepped`: the player walked there;
// `allow_shift`: a fall into liquid may scramble out to a random cell;
// `force`: no cloud or trap prompt; `swapping`: a monster stands there and
// trades places. False when the move was refused (then no time passes).
bool move_player_to_square(const coord_def& target, bool stepped, bool allow_shift, bool force,
                           bool swapping);

// The player stands (not airborne) in water.
bool player_in_water();
// The actor could end a move on the square's feature.
bool actor_habitable_at(const actor& act, const coord_def& square);

// The player notices the monster: it is not hidden by invisibility, and not
// submerged unless it stands in liquid it would perish in.
bool player_can_perceive_monster(const monsters& mon);
// A melee blow can reach the actor: it is not submerged, or it lies in
// shallow water and the player wields a polearm.
bool player_can_strike_actor(const actor& act);
// The monster, of the mermaid genus, holds the player entranced. An empty
// list of mesmerisers ends the entrancement.
bool player_mesmerised_by(const monsters& mon);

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
