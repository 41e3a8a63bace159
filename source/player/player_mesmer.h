// Mesmerisation and going berserk. A singing monster of the mermaid genus
// may hold the player entranced: `you.mesmerisers` lists the monsters that
// do, beside the timed condition DUR_MESMERISED, and these routines keep the
// two in step as monsters move, die, change or fall silent. The berserk
// checks refuse a rage the player's state forbids and ask before raging
// with something other than a melee weapon in hand.
#pragma once

struct monsters;

// Once per turn: drops the mesmerisers that are dead, of another kind,
// submerged or behind walls; the trance ends when none is left.
void check_mesmerisers();
// The monster changed (moved, died, polymorphed, was entombed): unless it
// still sings to the player in plain view (or force), it stops mesmerising.
void update_mesmeriser(const monsters& mon, bool force);

// Whether the player may go berserk now; with verbose the refusal is said.
bool player_can_go_berserk(bool verbose);
// Asked before an ability, potion or spell sends the player berserk while
// wielding something other than a melee weapon or staff; false when the
// player declines.
bool confirm_berserk_weapon();

// The monster, of the mermaid genus, holds the player entranced. An empty
// list of mesmerisers ends the entrancement.
bool player_mesmerised_by(const monsters& mon);
