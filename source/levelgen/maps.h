// Placing level maps on the level under construction: the list of maps
// placed so far, the placement operations the builder and the dungeon
// scripts call, writing a placed map's glyphs and demands into the level,
// and the callbacks of level types.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "foundation/coord.h"
#include "levelgen/mapdef.h"

// The maps placed on the current level in placing order, and the trial
// placements of the dungeon scripts. Double-ended queues, so that a record
// handed to a level script keeps its address while later maps are added.
extern std::deque<vault_placement> placed_maps;
extern std::deque<vault_placement> temp_placed_maps;

// A level type tag to the name of the dungeon Lua function run for it.
extern std::map<std::string, std::string> level_type_callbacks;

// Empties both lists and clears every cell of the map mask.
void clear_placed_maps();

// Resolves, positions and writes the map, chooses its exits, joins it to
// the level (unless dont_connect) and adds missing stairs. A position
// outside the level lets the map's orientation choose. False, the level
// unchanged, when the map found no place.
bool place_map_at(int level_number, const map_def* map, int rune_subst, bool dont_connect,
                  bool check_collision, bool no_exits, const coord_def& where = coord_def(-1, -1));
// Places without building rooms around the map, then digs from each exit to
// some floor cell of the level.
bool place_and_link(int level_number, const map_def* map, int rune_subst, bool clobber,
                    bool no_exits, const coord_def& where = coord_def(-1, -1));
// The Labyrinth's maps tagged "lab", each at most once, until one fails.
void place_labyrinth_maps(int level_number);

// Writes every non-blank glyph of the placed map into the level and moves
// its markers, colours and tiles in.
void apply_map_glyphs(vault_placement& place);
void reapply_map_at(vault_placement& place, const coord_def& where);
// Records the map's uniqueness (when asked), mask bits, flags, random
// monster list and level colours and tiles.
void register_placed_map(vault_placement& place, bool register_uniqueness);
// The welcome messages of every placed map, in placing order.
void show_placed_map_welcomes();
void register_level_type_callback(const std::string& level_type_tag,
                                  const std::string& callback_name);
