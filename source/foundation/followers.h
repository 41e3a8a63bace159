// Which monsters follow the player through a staircase: marking them before
// the stair action is queued, and clearing the marks after a teleport. Used
// by the stair commands, the world update and the level change.
#pragma once

// Marks with MF_TAKING_STAIRS the monsters that will follow the player
// through the staircase they are about to take: at most 18, found by a flood
// from the player that spreads only through the monsters that follow.
void mark_followers();

// Clears MF_TAKING_STAIRS on every monster slot.
void unmark_followers();
