// The start-up settings from the environment and the command line: the
// character name, the init file, the base, -rcdir and morgue directories,
// the score listing, the arena and the map-statistics modes. Precedence
// follows the order of reading: environment, first command-line pass, init
// file, second command-line pass.
#pragma once

#include <string>
#include <vector>

struct option_set;

struct environment_settings
{
    std::string player_name;            // YOREL_NAME
    std::string init_file;              // YOREL_RC or -rc
    std::string yorel_dir;              // YOREL_DIR, -dir or the init file's "yorel_dir"
    std::vector<std::string> rc_dirs;   // -rcdir, in command-line order
    std::string morgue_dir;             // -morgue; replaces the morgue directory option
    std::string program_dir;            // the program's own directory, with its separator
    std::string score_file;             // -scorefile
    std::vector<std::string> arguments; // the words after the program path
    std::string arena_teams;            // -arena
};

extern environment_settings system_environment;

// YOREL_NAME, YOREL_DIR and YOREL_RC into their fields; an unset variable
// empties its field. A name holding a control character is refused.
void read_environment();

// One pass over the command line. The first pass (rc_only) applies only what
// locates the init file and the data; the second applies the rest, so the
// command line overrides the init file. False when a word is not acceptable;
// the options before it have taken effect.
bool parse_command_line(int argc, const char* const argv[], bool rc_only);

// Appends an existing directory to the -rcdir list; any other path ends the
// program with exit code 1.
void add_rcdir(environment_settings& env, const std::string& dir);

// Creates the save and morgue directories as needed (the -morgue directory
// replacing the option first), ending the program with exit code 1 when one
// cannot be made; a black "evil" colour becomes magenta.
void check_save_dirs(option_set& opts);

// The usage text, one line each, as shown for a bad command line.
const std::vector<std::string>& command_line_usage();
// The first pass of the start-up: on a bad command line the usage text goes
// to the standard output and the program ends with exit code 1.
void check_command_line(int argc, const char* const argv[]);
