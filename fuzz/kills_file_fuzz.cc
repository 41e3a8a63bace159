// The ".kil" side file of a save, read from disk as a restored game reads
// it, then counted, told as the dump's text and written back.
#include <vector>

#include "foundation/tags.h"
#include "fuzz_support.h"
#include "player/player.h"
#include "chronicle/kills.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string path = fuzz::write_scratch_file("fuzz.kil", data, size);
    fuzz::run_reader(
        [&]
        {
            *you.kills = kill_records();
            if (!load_kill_records_file(path))
                return;
            you.kills->total_kills();
            you.kills->kill_info();
            std::vector<unsigned char> bytes;
            tag_writer th(&bytes);
            save_kill_records(th);
        });
    *you.kills = kill_records();
    return 0;
}
