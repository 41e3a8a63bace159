// The pray command: at an altar of another god it leads to joining that
// god; at one's own altar it may bless the weapon and takes the offerings;
// elsewhere it starts or renews the praying state, in which some gods take
// what lies on the floor and Zin feeds the starving.
// Used by game/executor, game/world_turn, religion/piety and wizard/wizard_player.
#pragma once

#include "player/gods.h"

// The pray command; `you.turn_is_over` is set exactly when it took the turn.
void pray();
// "Your prayer is over."; the praying state ends.
void end_prayer();
// A prayer to the god does something at the player's piety: Vediredi's
// protection at its higher kinds, the gods of butchery, Zin while he would
// sustain, Deroverided while he would mirror injury, Rovirav Ezidi and Beogh.
bool prayer_has_effect(god_type god);
