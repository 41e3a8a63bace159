#include "foundation/state.h"

#include <algorithm>

run_state yorel_state;

void run_state::add_startup_error(const std::string& error)
{
    startup_errors.push_back(error);
}

yorel_exit_hook::yorel_exit_hook()
{
    yorel_state.exit_hooks.push_back(this);
}

yorel_exit_hook::~yorel_exit_hook()
{
    std::vector<yorel_exit_hook*>& hooks = yorel_state.exit_hooks;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), this), hooks.end());
}
