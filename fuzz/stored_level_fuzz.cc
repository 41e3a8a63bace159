// A visited level's file as travel reads it to find the way through
// (`load_level_tag_only`): the input stands as the stored level D:1 of the
// character in the save directory. A level whose first tag was taken must
// leave sound records, and is then used as the game uses a level: its
// invariants checked, everything on it named and a few turns played.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/files.h"
#include "dungeon_rules/transit.h"
#include "files/level_files.h"
#include "frontend/tilemcache.h"
#include "fuzz_support.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    snprintf(you.your_name, sizeof you.your_name, "%s", "Fuzz");
    const std::string path =
        level_file_name(you.your_name, 0, BRANCH_MAIN_DUNGEON, LEVEL_DUNGEON, false);
    if (FILE* out = fopen(path.c_str(), "wb"))
    {
        if (size)
            fwrite(data, 1, size, out);
        fclose(out);
    }
    reset_level();
    fuzz::run_reader(
        [&]
        {
            if (!load_level_tag_only(BRANCH_MAIN_DUNGEON, 0))
                return;
            for (int x = 0; x < GXM; ++x)
                for (int y = 0; y < GYM; ++y)
                    if (grd[x][y] >= NUM_REAL_FEATURES || mgrd[x][y] != NON_MONSTER)
                    {
                        fprintf(stderr, "a level taken holds an unsound cell (%d,%d)\n", x, y);
                        abort();
                    }
            fuzz::use_accepted_state(2);
        });
    remove(path.c_str());
    reset_level();
    mcache_destroy_all();
    transit_followers.clear();
    transit_items.clear();
    return 0;
}
