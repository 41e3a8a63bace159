// The "-arena" argument: read into the switches and both factions, each
// faction's slots picked, and read a second time as every round does. A
// refusal is a thrown text; a text taken must leave two factions.
#include <cstdlib>
#include <string>

#include "config/command_line.h"
#include "fuzz_support.h"
#include "wizard/arena_spec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    arena::reset_spec_state();
    system_environment.arena_teams = fuzz::as_string(data, size);
    fuzz::run_reader(
        [&]
        {
            try
            {
                parse_arena_spec();
            }
            catch (const std::string&)
            {
                return;
            }
            if (arena::faction_a.description.empty() || arena::faction_b.description.empty())
                abort();
            for (arena_faction* side : {&arena::faction_a, &arena::faction_b})
                for (int i = 0; i < side->member_specs.size(); ++i)
                    side->member_specs.get_monster(i);
            parse_arena_spec();
        });
    system_environment.arena_teams.clear();
    arena::reset_spec_state();
    return 0;
}
