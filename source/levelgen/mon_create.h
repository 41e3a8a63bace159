// Monster placement: the four entry points through which every monster of
// the game comes onto the level (the level builder, summons, arrivals,
// wandering monsters, the arena, wizard commands), each adding one layer to
// the next, and the checks that follow creation (a god's aura enraging a
// peaceful monster, monsters worth a note).
#pragma once

#include "levelgen/mon_place.h"

struct monsters;

// Monsters a band brings at most, its leader included.
constexpr int MAX_BAND_SIZE = 20;
// A leader at this slot or above brings no band.
constexpr int BAND_SLOT_LIMIT = 320;

// For summons and other effects near a point: finds a free cell near the
// requested one (keeping god gifts out of harmful clouds) and places the
// request there; "You see a puff of smoke." when asked and nothing could be
// created where the player can see. The new monster's index, or -1.
int create_monster_near(placement_request request, bool fail_message);
// Enforces the level's monster limits, turns random requests into Orb-run
// demons, decides power and band permission, and applies the creation-only
// attitudes and the aura check. The index, or -1.
int place_monster_request(placement_request request);
// Resolves a random type, chooses the band and the leader's cell, announces
// arrivals by stairs and places the band around the leader. The leader's
// index, or -1.
int place_monster_with_band(placement_request request, bool force_position);
// Takes one free slot, finds a cell near the wanted one and fills the
// record. The index, or -1.
int place_single_monster(placement_request request, bool first_band_member, bool force_position);

// The player's god hates the peaceful monster: it turns hostile, and the
// player is told when the monster is in view. True when it was enraged.
bool check_aura_enrage(monsters& mon);
// Marks a unique, out-of-depth, rare or noted monster as interesting.
void mark_interesting_monster(monsters& mon, int behaviour);

// The Orb run's demon in place of a random monster.
int orb_run_demon();
