// A whole bones file, read by the arrival rule of a new level: the header
// checked by hand, the ghosts tag, the validation and the placing of the
// ghosts in free monster slots. Whatever it holds, the records left must
// be sound and every placed ghost a player ghost on the map.
#include <cstdio>
#include <cstdlib>

#include "config/options.h"
#include "files/ghost.h"
#include "files/level_files.h"
#include "fuzz_support.h"
#include "monsters/monster_record.h"
#include "player/player.h"
#include "world/env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    reset_level();
    options.save_dir = fuzz::scratch_dir();
    you.your_level = 5;
    const std::string path = bones_file_name();
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    fwrite(data, 1, size, file);
    fclose(file);
    fuzz::run_reader([] { load_bones_ghosts(); });
    if (ghost_records.size() > 10)
        abort();
    for (const ghost_record& g : ghost_records)
        if (!ghost_record_is_sound(g))
            abort();
    for (const monsters& mon : menv)
        if (mon.type != -1 && mon.type != MONS_PLAYER_GHOST)
            abort();
    remove(path.c_str());
    ghost_records.clear();
    reset_level();
    return 0;
}
