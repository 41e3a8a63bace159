// The builder's phases after the layout: the map that belongs to the place,
// branch entrances and shops, the connectivity verification, the fix-ups of
// water, walls and altars, fog machines, builder monsters, and the map
// colours kept at the end.
#pragma once

#include <vector>

struct fog_machine_data;
struct map_def;

// The map whose place is the current level; on the Dungeon's first level
// outside a tutorial, else a map tagged "entry".
const map_def* choose_place_vault();
// Passes the placement on: a failed map vetoes the level, a placed
// encompassing map without the tag "extra" keeps further maps off it.
bool note_place_vault_result(bool placed, const map_def* map);

// On a Dungeon level: the portals deep in the Dungeon, the Realm of Zot's
// entrance on its last level and the stairs of every branch that starts on
// this level.
void place_branch_entrances(int level_number, int level_type);
// The level's shops (count 0: a drawn number, which alone allows a bazaar
// portal in place of one of them).
void place_level_shops(int level_number, int count);

// The attempt's last check (dgn_stairs.cc): vetoes a level that maps placed
// since `maps_placed_before` split, that has areas without a way out or
// unreachable branch entrances; fixes the staircase counts, gives a dead end
// an escape hatch and numbers the up staircases to carry on the routes from
// above.
void verify_level_connectivity(int maps_placed_before);

// How many cells a fog machine draws for its place before fog placement
// stops.
constexpr int FOG_CELL_DRAWS = 200;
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
// How many 5 x 5 boxes one altar room draws before the round is given up.
constexpr int ALTAR_BOX_TRIES = 5000;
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

// The level's sleeping random monsters (count of them), its uniques, the
// creatures of its lava and water and the Crypt's curse skulls; nothing on
// Pandemonium or Temple levels.
void place_builder_monsters(int level_number, int level_type, int count);
// Places count monsters of types drawn from the list, each with its band;
// the number placed.
int place_list_monsters(const std::vector<int>& types, int level_number, int count);
