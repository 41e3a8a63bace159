// The program-wide records that the start-up builds before main and the
// main loop keeps: they are defined together in one file so that they are
// built in one fixed order and destroyed in the reverse order at exit. The
// records themselves are declared by their own modules (ylua, dungeon_lua,
// env, you, system_environment). The foundation's run state, yorel_state,
// is not among them: foundation/state.cc builds it before them all.
#pragma once

#include <string>
#include <vector>

struct key_recorder;

// The error text of the first init-file read, for the new-game welcome.
extern std::string init_file_error_text;
// The main loop's key recorder: the keys of the command being read, for
// command repetition.
extern key_recorder repeat_again_rec;

// The names of the program-wide records in the order they were built, then
// in the order they were destroyed, for the test that checks both orders.
std::vector<std::string>& global_build_log();
// When set, the last record to be destroyed prints the log to standard
// error.
extern bool print_global_build_log_at_exit;
