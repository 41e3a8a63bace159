// The map that belongs to the place, the first of the builder's phases after
// the layout, and what its placement means for the maps after it; the level
// builder (dungeon.cc) calls them. The other phases each have a header of
// their own name: branch entrances and shops (dgn_entrances.h), the
// connectivity check (dgn_stairs.h), the fix-ups of water, walls and altars,
// fog machines and map colours (dgn_fixups.h), builder monsters
// (dgn_population.h).
#pragma once

struct map_def;

// The map whose place is the current level; on the Dungeon's first level
// outside a tutorial, else a map tagged "entry".
const map_def* choose_place_vault();
// Passes the placement on: a failed map vetoes the level, a placed
// encompassing map without the tag "extra" keeps further maps off it.
bool note_place_vault_result(bool placed, const map_def* map);
