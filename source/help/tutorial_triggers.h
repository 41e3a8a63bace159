// The tutorial's own triggers: the game calls them at fixed moments (a view
// redraw, an input cycle with low hit or magic points, a game restored) and
// they raise the matching one-time hints. The hints of an item or a monster
// seen, an item picked up, a skill gained and a corpse left, which play
// raises through the hint events, are the tutorial's answers
// (tutorial_hints, help/tutorial.h) defined beside them in
// tutorial_triggers.cc; the first item and the first monster print their own
// texts, with the dispatcher's bookkeeping.
// Used by game/main_loop, main.cc and view/view.
#pragma once

#include "foundation/coord.h"

// The one-time hints of a cell the player sees: at most one on its feature
// (hatch, branch entrance, way down, altar, trap, door, shop, portal, tested
// in that order) and one on the items lying there (on stairs, on a trap, a
// heap), as the brand options show them. The view redraw hands it every
// seen cell while the tutorial has events left.
void tutorial_cell_hints(const coord_def& cell);

// A restored tutorial game: the welcome-back hint, and the tips on finding
// items, travel and auto-explore set again.
void tutorial_game_restored();
// Called when hit or magic points are below half with no threat in view:
// the one-time hints on resting, poison and unseen attackers, then a
// reminder to rest that comes back after 50 quiet turns.
void tutorial_rest_reminder();
