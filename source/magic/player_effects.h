// Effects of spells and gods on the player that the world turn runs or
// ends: sensing creatures, the periodic effects, the ring of flames,
// banishment and the end of divine and magical boons.
#pragma once

#include <string>

// Senses the creatures within the range. Interim: nothing is sensed yet.
void sense_creatures(int range, bool quiet);
// Regeneration ends; divine when a god granted it, which also takes away
// its magic resistance.
void end_regeneration(bool divine);
// The most hit points a player at death's door may have.
// Interim: the god's and the spell's cap are still to come; the cap is 1.
int deaths_door_hp_cap();
// The divine boons to hit points and magic points end.
// Interim: the boons' bonus is cleared and the maxima recomputed.
void end_divine_vigour();
void end_divine_stamina();
// The periodic effects of the last `time_delta` units of game time
// (mutations, contamination, wielded artefacts, ...).
// Interim: only the ageing of blood potions in the pack and on the level
// is done; the other effects are still to come, and the call is noted.
void periodic_player_effects(int time_delta);
// One turn of the ring of flames around the player: the duration runs down
// (with a warning at 5 and the end at 0), then short fires start on the open
// neighbouring cells without a cloud. Only while the ring burns.
void manage_ring_of_flames();
// Sends the player to the level behind the gateway feature.
// Interim: the Abyss is still to come; the call is only noted.
void banished(int gateway, const std::string& cause);
