#include "game/newgame.h"

#include <cstdio>

#include "config/command_line.h"
#include "config/options.h"
#include "foundation/version.h"
#include "frontend/tilesdl.h"
#include "levelgen/level_connectivity.h"
#include "player/player.h"

REVISION("$Rev: 10340 $");

// Interim: no species or job lists exist yet.
int species_position_by_abbrev(const std::string&) { return -1; }

int species_position_by_name(const std::string&) { return -1; }

int job_position_by_abbrev(const std::string&) { return -1; }

int job_position_by_name(const std::string&) { return -1; }

bool choose_new_or_saved_character()
{
    // Interim: see the header.
    if (options.tile_title_screen)
        vezaz_framework.show_title();
    std::string name = options.name.empty() ? system_environment.player_name : options.name;
    if (name.empty())
        name = "Adventurer";
    snprintf(you.your_name, sizeof(you.your_name), "%s", name.c_str());
    snprintf(you.class_name, sizeof(you.class_name), "%s", "Adventurer");
    you.species = SP_HUMAN;
    you.experience_level = 1;
    // The maximum as the formula gives it, so the panel shows no lost points.
    you.hp_gain_offset = HP_MP_OFFSET_BIAS + 12;
    you.hp = you.hp_max = 12;
    you.mp = you.mp_max = 0;
    you.stat_str = you.stat_str_max = 10;
    you.stat_int = you.stat_int_max = 10;
    you.stat_dex = you.stat_dex_max = 10;
    // Everything the status panel shows is new.
    you.redraw_hp = you.redraw_mp = you.redraw_armour_class = you.redraw_evasion = true;
    you.redraw_str = you.redraw_int = you.redraw_dex = you.redraw_experience = true;
    you.redraw_weapon = you.redraw_quiver = true;
    // Every branch starts with default stair connectivity for its levels.
    resize_level_connectivity();
    return true;
}

void init_item_descriptions()
{
    // Interim: see the header.
}
