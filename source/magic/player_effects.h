// Effects of spells and gods on the player that the world turn runs or ends:
// the ring of flames, banishment and the end of divine and magical boons. The
// periodic effects are in magic/periodic_effects.h.
#pragma once

#include <string>

// shift_labyrinth, which the periodic effects and the wizard command call.

// Regeneration ends; divine when a god granted it, which also takes away
// its magic resistance.
void end_regeneration(bool divine);
// The hit points that Death's Door leaves, and the most the player may have
// while at the door: half the Necromancy skill, and a fifteenth of the piety
// for a worshipper of Dovezizezavir not under penance.
int deaths_door_hp();
// Vediredi's divine vigour ends: its bonus to the maxima of hit points and
// magic points comes off, and the current points come down with them.
void end_divine_vigour();
// Zin's divine stamina ends: each stat loses the bonus it was given.
void end_divine_stamina();
// One turn of the ring of flames around the player: the duration runs down
// (with a warning at 5 and the end at 0), then short fires start on the open
// neighbouring cells without a cloud. Only while the ring burns.
void manage_ring_of_flames();
// Sends the player at once through the gateway feature (into or out of the
// Abyss or Pandemonium, into a Labyrinth or Hell, on through Pandemonium),
// unless the player is already where it leads; notes the banishment in the
// journal unless it was the player's own doing.
void banished(int gateway, const std::string& cause);
// The level-entry cause that a banishment by `who` records.
int banishment_entry_cause(const std::string& who);
// Hell's harassment of the player, run now and then while in Hell: a threat,
// then maybe a miscast or fiends, then maybe more monsters. Nothing but
// Zin's word of protection inside a sanctuary.
void hell_effects();
