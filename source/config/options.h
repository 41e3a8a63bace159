// The options record: every setting the init file, the command line and the
// option keys fill, read everywhere in the game; and the start-up settings
// from the environment and the command line.
#pragma once

#include <string>
#include <vector>

#include "monsters/species.h"

// Interim: only the members that the file layer and the monster display table
// read; the option keys, their parsers and defaults are still to come.
struct option_set
{
    std::string save_dir;   // where the save family, level and bones files go
    std::string morgue_dir; // where character dumps and morgue files go

    // "mon_glyph" overrides in the order given: {type, glyph or 0, colour or 0}.
    std::vector<monster_display_entry> mon_glyph_override;

    // Interim: item naming and menu colouring read these two; their keys and
    // the Lua options table are still to come.
    bool show_uncursed = true;            // "uncursed " on items known uncursed
    bool menu_colour_prefix_class = true; // the class word among the prefix words
};

extern option_set options;

// Interim: only the directories; the character name, init file, rc
// directories, score file, arguments and arena text are still to come.
struct system_env
{
    std::string yorel_dir;   // from YOREL_DIR or "-dir": the data directory
    std::string morgue_dir;  // from "-morgue": replaces the morgue option
    std::string program_dir; // the program path up to its last separator
};

extern system_env system_environment;

// Appends one monster glyph override.
void push_mon_glyph(option_set& opts, const monster_display_entry& entry);

// Creates the save and morgue directories when missing; a directory that
// cannot be made ends the program with exit code 1.
void check_save_dirs(option_set& opts);
