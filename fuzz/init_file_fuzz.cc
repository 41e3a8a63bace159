// A whole init file read from disk as the game reads it, with its includes
// resolved inside the scratch folder: the input is "init.txt" there, beside
// a small option file and a macro file that it may include (and which
// include it back). It is read twice, as at start-up: without its Lua, then
// with its Lua lines, conditionals and blocks run in the user interpreter.
#include <memory>

#include "config/init_file.h"
#include "config/menu_sort_rule.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static const bool neighbours_written = []
    {
        fuzz::write_scratch_file("extra.txt", "$colour = blue\n"
                                              "include = init.txt\n"
                                              "menu_colour += $colour:potion\n"
                                              "alias := something\n"
                                              ": extra_seen = (extra_seen or 0) + 1\n");
        fuzz::write_scratch_file("macro.txt", "include = extra.txt\nautopickup = $?\n");
        return true;
    }();
    (void)neighbours_written;

    const std::string path = fuzz::write_scratch_file("init.txt", data, size);
    for (const bool run_lua : {false, true})
    {
        auto opts = std::make_unique<option_set>();
        set_default_options(*opts);
        fuzz::run_reader([&] { include_option_file(*opts, path, false, run_lua); });
    }
    // The start-up error list is kept for the whole run of the game.
    yorel_state.startup_errors.clear();
    return 0;
}
