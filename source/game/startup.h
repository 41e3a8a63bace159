// The steps of the program's start-up that main runs in its fixed order and
// that tests call on their own: the tables cleared before play, the second
// init-file read, the welcome and greetings, and the start-of-game notes.
#pragma once

#include <string>

#include "foundation/program_end.h"

struct run_state;

// Forgets every item type's identification.
void clear_item_type_ids();
// Empties the level's item and monster records and grids and the remembered
// map, and forgets the placed uniques and the fixed-artefact states.
void clear_level_arrays();
// Reads the init file again with its Lua enabled; the character's name, at
// most 29 characters, is kept whatever the file says.
void reread_init_file_keeping_name();
// "Welcome, Ana the Human Adventurer." ("Welcome back, ..." for a restored
// character).
std::string welcome_text(bool new_character);
// The god's greeting at the start of play; a new Xom worshipper only.
void greet_by_god(bool new_character);
// A new Wanderer who remembers almost no skills wakes up in a daze.
void wanderer_daze_message();
// The journal notes of a new character: who began the quest, wizard mode,
// and the hit and magic points at experience level 1.
void start_of_game_notes();
// The first level of this run: a new character arrives by the first down
// staircase, a restored one where it was saved; a game saved while entering
// a level finishes that entry by the stair it was taken by. There is no
// level being left, so no old level file is written.
void enter_first_level(bool new_character);
// The tutorial's intro prompt of a new tutorial game.
void offer_tutorial_intro();
// Marks the interface as up and lays out the window; when the Unicode glyph
// set is chosen but the console cannot show it, falls back to ASCII with a
// start-up error saying so.
void io_init(run_state& state);
// The way out as foundation/program_end.h asks for it: the game's caches are
// freed, the text databases closed and the caller told; start-up installs it.
class game_program_end : public program_end_interface
{
public:
    void release_caches() override;
    void close_text_databases() override;
    void tell_caller(const char* text) override;
};
