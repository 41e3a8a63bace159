#include "game/newgame.h"

#include <cstdio>

#include "config/command_line.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/version.h"
#include "frontend/tilesdl.h"
#include "player/player.h"

REVISION("$Rev: 10340 $");

// Interim: the codes of the species and job tables, which are still to come.
static const char* const species_codes[] = {
    "XX", "Hu", "HE", "DE", "SE", "MD", "Ha", "HO", "Ko", "Mu", "Na", "Og", "Tr",
    "Dr", "Dr", "Dr", "Dr", "Dr", "Dr", "Dr", "Dr", "Dr", "Dr", "Ce", "DG", "Sp",
    "Mi", "DS", "Gh", "Ke", "Mf", "Vp", "DD", "El", "HD", "OM", "GE", "Gn"};
static_assert(sizeof(species_codes) / sizeof(species_codes[0]) == NUM_SPECIES,
              "one code a species");
static const char* const job_codes[] = {"Fi", "Wz", "Pr", "Th", "Gl", "Ne", "Pa", "As", "Be", "Hu",
                                        "Cj", "En", "FE", "IE", "Su", "AE", "EE", "Cr", "DK", "VM",
                                        "CK", "Tm", "He", "Re", "St", "Mo", "Wr", "Wn", "Ar"};
static constexpr int NUM_JOB_CODES = sizeof(job_codes) / sizeof(job_codes[0]);

std::string species_abbreviation(int which_species)
{
    ASSERT(which_species > 0 && which_species < NUM_SPECIES);
    return species_codes[which_species];
}

std::string job_abbreviation(int which_job)
{
    // Interim: a new character gets no job yet, so "none chosen" has no code.
    if (which_job == JOB_UNKNOWN)
        return "";
    ASSERT(which_job >= 0 && which_job < NUM_JOB_CODES);
    return job_codes[which_job];
}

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
    return true;
}

void init_item_descriptions()
{
    // Interim: see the header.
}
