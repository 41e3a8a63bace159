// Option lines, one per input line, applied to a fresh option set as the
// init-file reader applies them (scripts enabled): the operators, variables
// and aliases, and every key's value parser.
#include <memory>

#include "config/menu_sort_rule.h"
#include "config/option_line.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string text = fuzz::as_string(data, size);
    auto opts = std::make_unique<option_set>();
    set_default_options(*opts);
    fuzz::run_reader(
        [&]
        {
            size_t start = 0;
            while (start <= text.size())
            {
                size_t end = text.find('\n', start);
                if (end == std::string::npos)
                    end = text.size();
                apply_option_line(*opts, text.substr(start, end - start), true);
                start = end + 1;
            }
        });
    // The start-up error list is kept for the whole run of the game.
    yorel_state.startup_errors.clear();
    return 0;
}
