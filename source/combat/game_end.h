// The end of a finished game: the morgue files, the removal of the save set,
// the last screens, and the end of the program.
#pragma once

#include <ctime>
#include <string>

struct score_entry;

// The base name of the morgue files: "morgue-", the character's name made
// safe for a file name, and "-YYYYMMDD-HHMMSS" of the time of death when it
// converts to a local time.
std::string morgue_base_name(const std::string& name, time_t when);

// Deletes every file of the character's save set: the level file of every
// generated level, the four special level files, the side files, the
// commit record and every staged or temporary file of the family.
void delete_save_set(const std::string& name);

// Identifies the pack, writes the dump, deletes the save set, shows the last
// messages, the pack and the farewell screen, and ends the program with exit
// code 0.
[[noreturn]] void finish_game(score_entry& entry);
