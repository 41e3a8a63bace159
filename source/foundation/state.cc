#include "foundation/state.h"

run_state yorel_state;

void run_state::add_startup_error(const std::string& error)
{
    startup_errors.push_back(error);
}
