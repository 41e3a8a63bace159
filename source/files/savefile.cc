#include "files/savefile.h"

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/version.h"
#include "frontend/tileflavour.h"
#include "frontend/tilesdl.h"
#include "player/player.h"
#include "view/feature_names.h"
#include "view/los.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10455 $");

std::set<level_id> existing_levels;

void write_saved_game(bool leave_game, const char* farewell)
{
    // Interim: the save files are not written yet; leaving only ends the
    // program with the farewell text.
    if (leave_game)
        end_program(EXIT_ORDINARY, false, "%s", farewell ? farewell : "See you soon!");
}

void read_saved_game()
{
    // Interim: see the header.
}

void enter_level(int, load_mode_type, int, int, int)
{
    // Interim: see the header.
    // A level that is built, not read, gets its wall and floor families
    // first, so that its cells' flavour can be chosen.
    set_level_wall_floor();
    clear_tile_flavour();
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            grd[x][y] = DNGN_ROCK_WALL;
    const coord_def centre(GXM / 2, GYM / 2);
    for (int x = centre.x - 8; x <= centre.x + 8; ++x)
        for (int y = centre.y - 4; y <= centre.y + 4; ++y)
            grd[x][y] = DNGN_FLOOR;
    you.pos() = centre;
    update_player_los();

    // The new level's view and minimap start empty, and no click carries
    // over.
    vezaz_framework.clear_minimap();
    you.last_clicked_grid = coord_def(0, 0);
    vezaz_framework.load_dungeon_view(nullptr, you.pos());
    // The level's own replacement names hold from the moment it is in memory.
    load_feature_short_descs();
}
