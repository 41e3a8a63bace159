// The interlevel travel prompts: the input's first byte is the depth
// prompt's flags (waypoints, '<' and '>', the current destination, every
// branch), the rest the keys typed at the branch and depth questions,
// followed by Escapes. A destination chosen is shown as the prompts and
// messages show it; the keys are also read as a typed depth for the
// current destination.
#include <algorithm>
#include <string>

#include "fuzz_support.h"
#include "travel/travel.h"
#include "travel/travel_prompts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    if (size < 1)
        return 0;
    const int flags = data[0] & 15;
    const std::string keys(reinterpret_cast<const char*>(data) + 1,
                           std::min<size_t>(size - 1, 200));
    fuzz::run_reader(
        [&]
        {
            fuzz::type_keys(keys);
            const travel_target chosen = prompt_travel_depth(flags);
            fuzz::stop_typing();
            if (chosen.pos.id.depth > 0)
            {
                level_target_text(chosen);
                level_target_text(chosen, true);
                level_target_text(chosen, false, true);
            }
            travel_target typed;
            typed.pos.id.depth = 1;
            parse_travel_depth(keys, typed);
            level_target_text(typed);
        });
    fuzz::stop_typing();
    return 0;
}
