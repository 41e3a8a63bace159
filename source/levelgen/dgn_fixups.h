// Whole-level passes after the layout and the maps: water around deep
// pools, the wall material of some branches, the gates of Pandemonium, map
// colours of changed cells, items stuck in walls or liquids, altar rooms,
// fog machines, and the level's record of the maps placed on it.
// Used by levelgen/dgn_labyrinth, levelgen/dungeon, levelgen/map_on_level and levelgen/maps.
#pragma once

#include <string>

struct fog_machine_data;
struct vault_placement;

// How many cells a fog machine draws for its place before fog placement
// stops.
constexpr int FOG_CELL_DRAWS = 200;
// How many 5 x 5 boxes one altar room draws before the round is given up.
constexpr int ALTAR_BOX_TRIES = 5000;

// The branch's fog machines, each on a random cell that is not a wall; bad
// fog data stops placement with a diagnostic message.
void place_fog_machines(int level_number);
// A fog machine of the kind, making clouds of the kind, as a marker at the
// cell: the dungeon scripts' maker for the kind builds it; a failing maker
// is reported and nothing is placed.
void place_fog_machine(int fm_type, int cl_type, int x, int y, int size, int power);
void place_fog_machine(const fog_machine_data& data, int x, int y);
// The wall material of Dis, the Vaults (by depth) and the Crypt replaces
// rock outside maps that forbid wall fix-ups.
void set_wall_type();
// Monsters that the later passes (the wall material, altars, water) left on
// cells they cannot live on move to the nearest free cell they can, within
// a few cells; those with none are removed with what they carry.
void rehome_uninhabitable_monsters();

// Altar rooms by the branch's altar chance, each next one five times rarer;
// only on ordinary levels from absolute depth 4.
void place_altars();
// Items on the floor outside the playable area or inside walls, statues,
// lava or deep water are destroyed (stacks are linked afterwards).
void remove_misplaced_items();
// Deep water beside shallow water or floor-like cells may turn shallow,
// less often the deeper the level; maps tagged "no_pool_fixup" keep theirs.
void prepare_water(int level_number);
// Up stairs become floor or, rarely, exit gates; down stairs, hatches down
// and the Labyrinth entrance become transit gates.
void fixup_pandemonium_stairs();

// Colours that maps gave to cells whose feature has changed since are
// dropped (a trap laid on a coloured floor keeps it); then the map colour
// grid is released.
void apply_map_colours();

// Records the placed map in the level's property table under the key, as
// "<name> [<n>]" with its position, size and counts.
void note_placed_map(const std::string& key, const vault_placement& place);
