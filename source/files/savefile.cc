#include "files/savefile.h"

#include <algorithm>
#include <cstdio>

#include "config/options.h"
#include "files/files.h"
#include "files/tag_file.h"

#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/interim_log.h"
#include "foundation/version.h"
#include "frontend/tileflavour.h"
#include "frontend/tilesdl.h"
#include "player/player.h"
#include "view/feature_names.h"
#include "view/los.h"
#include "world/env.h"
#include "world/terrain.h"
#include "game/environment_effects.h"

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
    const std::string path = save_path_for(you.your_name, "", "sav");
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        end_program(EXIT_SAVE_ERROR, true, "Unable to open %s for reading!\n", path.c_str());
    unsigned char major = 0, minor = 0;
    std::string reason;
    if (!check_save_version(file, major, minor, &reason))
    {
        fclose(file);
        end_program(EXIT_SAVE_ERROR, false, "\nSave file is invalid.  %s\n", reason.c_str());
    }
    // Interim: the transit tag has no writer yet, so a player file lacks
    // it; the tags are read one by one without the check for missing tags.
    for (;;)
    {
        tag_read_result result = TAG_READ_OK;
        const int id = read_tag(file, minor, TAGTYPE_PLAYER, &result);
        if (result == TAG_READ_DAMAGED)
        {
            fclose(file);
            end_program(EXIT_SAVE_ERROR, false, "Damaged file: %s", path.c_str());
        }
        if (id == 0)
            break;
    }
    // The tags must have taken the whole file.
    if (!feof(file) && fgetc(file) != EOF)
    {
        fclose(file);
        end_program(EXIT_SAVE_ERROR, false, "\nIncomplete read of \"%s\" - aborting.\n",
                    path.c_str());
    }
    fclose(file);
}

bool is_saved_character_file(const std::string& name)
{
    // The user-id text before the extension is empty on this platform.
    const std::string pattern = ".sav";
    const size_t at = name.find(pattern);
    return at != std::string::npos && at + pattern.size() == name.size()
           && name.size() > pattern.size();
}

save_summary read_save_summary(const std::string& path)
{
    save_summary summary;
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return summary;
    unsigned char major = 0, minor = 0;
    if (check_save_version(file, major, minor, nullptr))
    {
        // The player tag is read into `you`, which is put back afterwards.
        const player kept = you;
        if (read_tags(file, TAGTYPE_PLAYER_NAME, minor, nullptr))
            save_summary_from_player(summary, you);
        you = kept;
    }
    fclose(file);
    return summary;
}

std::vector<save_summary> list_saved_characters()
{
    std::vector<save_summary> saved;
    const std::string dir = options.save_dir.empty() ? "." : options.save_dir;
    for (const std::string& name : list_directory_files(dir))
        if (is_saved_character_file(name))
        {
            save_summary summary = read_save_summary(save_dir_file_name(name));
            if (!summary.name.empty())
                saved.push_back(summary);
        }
    std::sort(saved.begin(), saved.end(),
              [](const save_summary& a, const save_summary& b) { return b < a; });
    return saved;
}

void save_game_state()
{
    // Interim: see the header.
    note_interim_call("save_game_state()");
}

bool enter_level(int stair_taken, load_mode_type load_mode, int, int, int)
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
    if (load_mode == LOAD_ENTER_LEVEL && you.level_type == LEVEL_DUNGEON)
    {
        const coord_def up = centre + coord_def(-3, 0);
        const coord_def down = centre + coord_def(3, 0);
        grd(up) = DNGN_STONE_STAIRS_UP_I;
        grd(down) = DNGN_STONE_STAIRS_DOWN_I;
        const command_type way = grid_stair_direction(stair_taken);
        if (way == CMD_GO_DOWNSTAIRS)
            you.pos() = up;
        else if (way == CMD_GO_UPSTAIRS)
            you.pos() = down;
    }
    update_player_los();

    // The new level's view and minimap start empty, and no click carries
    // over.
    vezaz_framework.clear_minimap();
    you.last_clicked_grid = coord_def(0, 0);
    vezaz_framework.load_dungeon_view(nullptr, you.pos());
    // The level's own replacement names hold from the moment it is in memory.
    load_feature_short_descs();
    // The lava and swamp water that give off smoke and mist each turn.
    rebuild_environment_seeds();
    return true;
}

bool run_on_level(const level_id& level, bool, bool (*callback)())
{
    // Interim: see the header.
    note_interim_call("run_on_level()");
    return level == current_level_id() ? callback() : false;
}
