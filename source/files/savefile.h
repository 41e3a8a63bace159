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
// The old depth of an entry with no level to store (the first entry of a new
// or restored game).
constexpr int NO_OLD_DEPTH = -1;
// Saves the game without leaving it; then, when a hang-up was seen, saves
// again and leaves.
void save_game_state();

// The levels of the current game that have a level file; a new game starts
// with none.
extern std::set<level_id> existing_levels;

