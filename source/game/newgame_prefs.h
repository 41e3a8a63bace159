// The new-game preferences file: the choices of the last new character
// (name, species, job and the job's starting choices), kept in the save
// directory as option lines so that character creation can offer them
// again. Read at start-up into the last-game fields of `options`; written
// after a new character is made.
#pragma once

#include <string>

// The word the file holds for each choice; the empty text where the choice
// writes no line. Every word reads back, through the option of the same
// name, to the value that wrote it.
std::string newgame_weapon_word(int weapon);
std::string newgame_chaos_knight_word(int god);
std::string newgame_death_knight_word(int choice);
std::string newgame_priest_word(int god);
std::string newgame_book_word(int book);
std::string newgame_wand_word(int wand);

// The file's text from the last-game fields and the character's name. With
// the random pick set, the species and job become '*' in `options` first.
std::string newgame_options_text();

// Reads the file into the last-game fields of `options`; only its own keys
// ("name", "species", "job", "weapon", "chaos_knight", "death_knight",
// "priest", "book", "wand") are read, every other line is dropped. Nothing
// happens when the file does not open.
void read_newgame_options();
// Writes the file, replacing the old one through a temporary file; nothing
// happens, and nothing is said, when it cannot be written.
void write_newgame_options();
// With "remember_name" on: the file's choices are read and written back
// under the name of the character being played.
void save_newgame_options();
