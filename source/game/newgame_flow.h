// The start of a game: the welcome text, the name screen with the list of
// saved characters, going on with a saved character, and the loop that
// makes a new one (species and job, the two questions, the kit and the way
// back from a kit screen). Program start-up calls
// choose_new_or_saved_character once.
#pragma once

#include <cstddef>

#include "files/save_summary.h"

struct run_state;

// One saved character as the name screen lists it.
using saved_character_info = save_summary;

// True for a new character set up in `you`; false when the saved game of
// the character named in `you` is to be restored. Ends the program when the
// player quits, or for an impossible preset pair of species and job.
bool choose_new_or_saved_character();
// Shows the run state's start-up errors on a screen of their own, under a
// warning title, until the player leaves it.
void show_startup_errors(const run_state& state);
// Shows the start-up errors from index `first` on, when there are any and
// "suppress_startup_errors" is off: the problems met while a saved game was
// read come after the new-game screens showed the list, so they get their
// own screen. The list itself keeps every entry.
void show_startup_errors_since(size_t first);
// The banner, the legal notice and which init file was read.
void show_welcome_screen();
// Runs the name screen until the name in `you` is acceptable; with
// blank_allowed the name may stay empty (it is asked for again after the
// species and job). Escape at the prompt ends the program.
void ask_player_name(bool blank_allowed);
