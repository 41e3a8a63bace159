// The sixth level of the Slime Pits, the royal jelly's home, stored in a
// save folder of the test's own with a stone wall standing: the walls a
// royal jelly's death clears. A removal that the game took for the jelly's
// death would rewrite the file with the wall's colour gone.
#pragma once

#include <cstdio>
#include <string>

#include "config/files.h"
#include "config/options.h"
#include "files/level_files.h"
#include "files/savefile.h"
#include "player/player.h"
#include "temp_files.h"
#include "world/env.h"
#include "world/level_id.h"

class stored_slime_level
{
public:
    stored_slime_level()
    {
        saved_dir = options.save_dir;
        saved_name = you.your_name;
        options.save_dir = dir.path;
        snprintf(you.your_name, sizeof you.your_name, "%s", "Jel");
        lid.branch = BRANCH_SLIME_PITS;
        lid.depth = 6;
        lid.level_type = LEVEL_DUNGEON;
        const feature_grid kept = grd;
        grd(coord_def(30, 30)) = DNGN_STONE_WALL;
        write_level_file(lid.absolute_depth(), LEVEL_DUNGEON, BRANCH_SLIME_PITS);
        grd = kept;
        existing_levels.insert(lid);
        path = level_file_name(you.your_name, lid.absolute_depth(), BRANCH_SLIME_PITS,
                               LEVEL_DUNGEON, false);
        stored = file_text(path);
    }
    ~stored_slime_level()
    {
        existing_levels.erase(lid);
        options.save_dir = saved_dir;
        snprintf(you.your_name, sizeof you.your_name, "%s", saved_name.c_str());
    }
    stored_slime_level(const stored_slime_level&) = delete;
    stored_slime_level& operator=(const stored_slime_level&) = delete;

    // The stored level is as it was written: its stone wall stands.
    bool walls_stand() const { return !stored.empty() && file_text(path) == stored; }

private:
    temp_directory dir{"yorel-slime"};
    std::string saved_dir;
    std::string saved_name;
    level_id lid;
    std::string path;
    std::string stored;
};
