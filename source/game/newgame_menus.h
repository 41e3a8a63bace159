// The species and job menus of a new character: two text screens, either
// shown first, each greying out or refusing what does not fit the other's
// choice, with random and good random picks of one half or of the whole
// character, the previous game's character, the help screens, the tutorial
// and quitting. Preset letters of the init file choose without a screen.
#pragma once

#include <string>

// True: go on to the job menu. False: the character is decided (drawn at
// random, or a tutorial character was chosen).
bool species_menu();
// True: the character is decided. False: back to the species menu.
bool job_menu();

// Both halves of the previous game's character are known.
bool have_last_choices();
// The previous game's choices become the preset options.
void restore_last_choices();
// The species or job name of a menu letter, "Random" for any other key.
std::string species_name_for_letter(int letter);
std::string job_name_for_letter(int letter);
// What Tab offers: "Random character", "Random Human", "Human Fighter"...
std::string last_choices_description();
