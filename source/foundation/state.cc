#include "foundation/state.h"

run_state yorel_state;

void run_state::add_startup_error(const std::string& error)
{
    startup_errors.push_back(error);
}

bool is_repeating_cmd()
{
    // Interim: see the header.
    return false;
}

void stop_cmd_repetition(const std::string&)
{
    // Interim: see the header.
}
