// The player's step commands: walking, swapping places with allies and
// attacking by moving, with nets, confusion, mesmerisers and easy-open; and
// three services of the same rules for other subsystems: swapping the player
// with a monster, the question before attacking a monster that should be
// spared, and climbing out of deep water.
#pragma once

struct coord_def;
struct monsters;

// The berserk penalty is applied after the command only when this is set;
// the executor sets it for every command, player movement may clear it;
// the main loop reads it.
extern bool berserk_penalty_due;

// One step by the offset (each -1, 0 or 1). The effect is in `you`: its
// turn_is_over says whether time passed.
void move_player(int dx, int dy);

// The player and the living monster trade places (a card or a god's whim),
// with the nets of either side following the swap.
void swap_places_with_monster(monsters& mon);

// Before the player attacks the monster in melee, or fires a beam at
// `beam_target` that may reach it: asks whether to go on when the monster
// is a friend, peaceful, neutral or holy under a good god, helpless under
// the Shining One, or when a sanctuary is involved. True when the player
// declines, that is, when the attack must stop.
bool confirm_attack_on_monster(const monsters& mon, bool beam_attack, const coord_def& beam_target);

// Whether the player, fallen into deep water, climbs out: never in statue
// form, else by a draw against the weight carried.
bool can_scramble_out();
