// Making a new character: species, job, stats and starting equipment.
#pragma once

#include <string>

// Interim: only "not chosen yet"; the jobs and character creation are still
// to come.
enum job_type
{
    JOB_UNKNOWN = 100
};

// The two-letter codes of a species 1..37 ("Hu", "HE", ...) and a job 0..28
// ("Fi", "Wz", ...); any other number fails an assertion.
// Interim: the codes alone; the species and job tables they belong to are
// still to come. Until new characters get a job, JOB_UNKNOWN gives "" (the
// front end's tooltip names the player's job).
std::string species_abbreviation(int which_species);
std::string job_abbreviation(int which_job);

// Positions in the species and job selection menus, -1 when none.
// Interim: the species and job lists are still to come, so no text names a
// menu position yet.
int species_position_by_abbrev(const std::string& abbrev);
int species_position_by_name(const std::string& name);
int job_position_by_abbrev(const std::string& abbrev);
int job_position_by_name(const std::string& name);

// Starts a new character, or chooses a saved one; true for a new character.
// Interim: the title waits for a key when "tile_title_screen" is set;
// then the new-game screens, name entry and the species and job menus
// are still to come. A new Human adventurer is made, named by the "name"
// option (the command line's "-name" or YOREL_NAME), else "Adventurer";
// saved characters are not offered.
bool choose_new_or_saved_character();
// Rolls the random appearances of unidentified items.
// Interim: the item appearances are still to come; nothing is rolled.
void init_item_descriptions();
