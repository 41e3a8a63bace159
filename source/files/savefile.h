// Saving and restoring a character.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "player/save_summary.h"
#include "travel/travel.h"

// Writes every save file; when leaving, also the level, and ends the program
// with the farewell text or "See you soon, %s!".
void write_saved_game(bool leave_game, const char* farewell);

// How a level is entered.
enum load_mode_type
{
    LOAD_NEW_GAME = 0,
    LOAD_RESTORED_GAME = 1,
    LOAD_ENTER_LEVEL = 2
};

// Restores the saved character chosen at start-up, named in `you`; returns
// only on success.
// Interim: only the player file is read, without the check for missing
// tags; the side files (stashes, Lua data, kills, travel cache, notes,
// tutorial, messages) are still to come.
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
// Enters the player's current level: reads its level file or generates it;
// true when the level was newly built.
// Interim: level files and level generation are still to come. Every entry
// builds a bare level, rock all round one lit room of floor, with the player
// in its middle. A dungeon level entered by a level change also gets a
// staircase up west of the middle and one down east of it, and the player
// arrives on the one that leads back (the middle for other stairs).
bool enter_level(int stair_taken, load_mode_type load_mode, int old_level_type, int old_depth,
                 int old_branch);
// Saves the game without leaving it.
// Interim: the save files are not written yet; the call is only noted in
// the interim call log.
void save_game_state();

// The levels of the current game that have a level file; a new game starts
// with none.
extern std::set<level_id> existing_levels;

// With the level loaded for the moment, runs the callback and returns its
// result; with save_and_return the current level is stored first and
// restored afterwards.
// Interim: visiting another level needs the level files, still to come: the
// callback runs only for the current level; for any other, false.
bool run_on_level(const level_id& level, bool save_and_return, bool (*callback)());
