// The options record and the start-up settings from the environment and the
// command line.
#pragma once

#include <string>

// Interim: only the directories that the file layer uses; the option keys,
// their parsers and defaults are still to come.
struct option_set
{
    std::string save_dir;   // where the save family, level and bones files go
    std::string morgue_dir; // where character dumps and morgue files go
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

// Creates the save and morgue directories when missing; a directory that
// cannot be made ends the program with exit code 1.
void check_save_dirs(option_set& opts);
