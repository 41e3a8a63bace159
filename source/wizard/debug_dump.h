// Debugging texts of the game's records: one-line texts of a cell and a
// monster, the multi-line monster block (to standard error) and the player
// block of the crash report (the level-generation summary is the level
// builder's: levelgen/levgen_info.h). The run-state dump and the crash
// report use them.
#pragma once

#include <cstdio>
#include <string>

struct coord_def;
struct monsters;
struct run_state;

// "(x, y)", with " <OoB>" appended for a cell outside the map.
std::string debug_coord_str(const coord_def& pos);
// "Monster '<full name>' (x, y) [midx = n]", or "Invalid monster index n"
// for a record that is not a slot of the monster array.
std::string debug_mon_str(const monsters* mon);
// Writes the monster's block to standard error; with recurse, also the
// blocks of its foe and of the monster at its target (each once).
void debug_dump_monster(const monsters* mon, bool recurse);
// Writes the player block to the stream (the monster on the player's cell
// goes to standard error). Clears the arena flags of the run state.
void debug_dump_player(FILE* stream);
// Writes the run state to standard error: its flags, the start-up errors,
// the command being redone or repeated with its keys, and the acting gods
// and monsters. The arena flags are lifted while it writes.
void dump_run_state(run_state& state);
