// The ".lua" side file of a save: the input stands as the file in the save
// directory and is run from its path as a restored game runs it
// (`lua_execfile_at`: source text only, under the user interpreter's cap and
// watchdog). What it defined is then used as the game goes on: the start of
// the game's hooks ("chk_startgame", not a new character), and the next
// save's "c_save" hook writing a side file of its own, which is run in turn
// as the following start would.
//
// A script's globals, the keys it queued and the notes it took are removed
// after each input, so inputs do not leak into each other.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/macro.h"
#include "config/ylua.h"
#include "fuzz_support.h"
#include "chronicle/notes.h"

namespace
{
void check_memory()
{
    if (ylua.memory_in_use > LUA_MEMORY_CAP + 65536)
    {
        fprintf(stderr, "the user interpreter holds %ld bytes, past its cap\n", ylua.memory_in_use);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    fuzz::keep_original_lua_globals();
    const std::string path = fuzz::write_scratch_file("save/Fuzz.lua", data, size);
    const std::string next = fuzz::scratch_dir() + "save/Next.lua";
    remove(next.c_str());
    // A script that reads keys gets none: the prompts are cancelled.
    fuzz::type_keys("");

    fuzz::run_reader(
        [&]
        {
            if (ylua.lua_execfile_at(path) != 0)
                return;
            check_memory();
            ylua.lua_call_hook_list("chk_startgame", "b", false);
            check_memory();
            if (ylua.call_save_hook(next))
            {
                if (FILE* written = fopen(next.c_str(), "rb"))
                {
                    fclose(written);
                    ylua.lua_execfile_at(next);
                    check_memory();
                }
            }
        });
    fuzz::remove_new_lua_globals();
    fuzz::stop_typing();
    reset_key_buffer();
    journal_notes.clear();
    return 0;
}
