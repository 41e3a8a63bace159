// Carrying out the step a monster chose: hiding trapdoor spiders, berserk
// noise, blind confused steps, opening and eating doors, water creatures
// heading home, detours round a blocked step, burrowing, and the step turned
// into an attack, a fight, a swap with an ally or a plain move, with the
// clouds that fire and rot creatures leave behind.
// Used by monster_rules/mon_turn.
#pragma once

struct coord_def;
struct monsters;

// Carries out monstuff::chosen_move: the result of the attack on the player,
// true after a fight, an opened door or waiting for the player on stairs,
// the step's result when it moved; false otherwise.
bool monster_do_move(monsters& mon);
// Opens every closed or secret door cell connected to the cell, with the
// messages of what the player sees or hears; costs one move.
void monster_open_door(monsters& mon, const coord_def& door);
