// A user script run in the user-script interpreter, as init-file Lua and
// the ".lua" side file run. An error is a correct outcome; a crash, a
// sanitizer report, a run past the watchdog or memory past the cap is not.
// The globals a script adds, and a metatable it sets on them, are removed
// afterwards, so inputs do not leak into each other.
#include <cstdlib>

#include "config/ylua.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    fuzz::keep_original_lua_globals();

    const std::string text = fuzz::as_string(data, size);
    fuzz::run_reader(
        [&]
        {
            ylua.lua_execstring(text.c_str(), "fuzz");
            if (ylua.memory_in_use > LUA_MEMORY_CAP + 65536)
                std::abort();
        });
    fuzz::remove_new_lua_globals();
    return 0;
}
