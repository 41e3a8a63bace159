// A player file in the save directory as the name screen finds it: the list
// of saved characters reads its summary (or leaves it out), and each summary
// becomes its menu line. Reading a summary must leave the player record as
// it was.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/options.h"
#include "files/savefile.h"
#include "fuzz_support.h"
#include "player/player.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    options.save_dir = fuzz::scratch_dir();
    fuzz::write_scratch_file("fuzz.sav", data, size);
    snprintf(you.your_name, sizeof(you.your_name), "%s", "Keeper");
    const uint32_t experience = you.experience;

    std::vector<save_summary> saved;
    fuzz::run_reader([&] { saved = list_saved_characters(); });
    for (const save_summary& summary : saved)
        if (save_game_summary(summary).empty())
            abort();
    if (strcmp(you.your_name, "Keeper") != 0 || you.experience != experience)
    {
        fprintf(stderr, "reading a summary changed the player record\n");
        abort();
    }
    return 0;
}
