// Saving and restoring a character.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "files/save_summary.h"
#include "foundation/coord.h"
#include "world/level_id.h"

// Writes the save family: the side files, then the player file; when
// leaving, also the current level (unless a level change is under way).
// With every level file staged since the last save, they are committed as
// one generation (files/save_family.h). Leaving then ends the program with
// the farewell text or "See you soon, %s!".
void write_saved_game(bool leave_game, const char* farewell);

// How a level is entered.
enum load_mode_type
{
    LOAD_NEW_GAME = 0,
    LOAD_RESTORED_GAME = 1,
    LOAD_ENTER_LEVEL = 2,
    LOAD_VISITOR = 3
};

// Restores the saved character chosen at start-up, named in `you`, and its
// side files; returns only on success.
void read_saved_game();

// The saved characters of the save directory, most experience first and,
// for equal experience, the name that compares greater first. A player file
// that cannot be read is left out.
std::vector<save_summary> list_saved_characters();
// The summary of one player file; an empty name when it cannot be read.
save_summary read_save_summary(const std::string& path);
// Whether a directory entry names a player file ("x.sav", not ".sav",
// "x.SAV" or "x.sav.sav").
bool is_saved_character_file(const std::string& name);
// Makes the level the player record names the current level: stores the
// level being left, reads the destination's level file or builds it, and
// places the player by the feature taken. True when the level was newly
// built, and always for LOAD_NEW_GAME.
bool enter_level(int stair_taken, load_mode_type load_mode, int old_level_type, int old_depth,
                 int old_branch);
// The old depth of an entry with no level to store (the first entry of a new
// or restored game).
constexpr int NO_OLD_DEPTH = -1;
// Saves the game without leaving it; then, when a hang-up was seen, saves
// again and leaves.
void save_game_state();

// The levels of the current game that have a level file; a new game starts
// with none.
extern std::set<level_id> existing_levels;

// With the level loaded for the moment, runs the callback and returns its
// result; with save_and_return the current level is stored first and
// loaded again afterwards, otherwise the visited level stays current.
bool run_on_level(const level_id& level, bool save_and_return, bool (*callback)());
// Runs the callback on the current level and then on every other stored
// dungeon level; true when it returned true on any.
bool run_on_every_level(bool (*callback)());
// Loads a stored level as the current one for a visit.
void load_level_as_visitor(const level_id& level);
// Carries the followers around the player into transit to the level the
// player record names, and sends weak ghosts away.
void gather_followers();
// The feature an arrival by `taken` looks for on the new level, and whether
// the nearest match to the old position is taken.
int arrival_feature(int taken, int old_level_type, bool& nearest);
// The cell of an arrival in Pandemonium from the old position: a random
// floor cell from which a walk leads to an exit or a gate onwards.
coord_def pandemonium_arrival(int x, int y);
// Builds a level that has no level file. Tests may replace it; the default
// runs the level builder for the player's depth and level type.
extern void (*new_level_builder)();
