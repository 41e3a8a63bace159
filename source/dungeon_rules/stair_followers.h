// Which monsters follow the player through a staircase: marking them before
// the stair action is queued, and clearing the marks after a teleport. Used
// by the stair commands, the world update and the level change. Also the
// clearing of the starting view of a new game.
#pragma once

// Marks with MF_TAKING_STAIRS the monsters that will follow the player
// through the staircase they are about to take: at most 18, found by a flood
// from the player that spreads only through the monsters that follow.
void mark_followers();

// Clears MF_TAKING_STAIRS on every monster slot.
void unmark_followers();

// At the start of a new game: the monsters in the player's view are
// dismissed, except scenery (species flag MSF_INERT), so that no character
// starts next to an enemy; in the tutorial the first item of each seen
// square goes too.
void clear_starting_view();
