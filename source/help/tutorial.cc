#include "help/tutorial.h"

#include "config/console_input.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "foundation/interim_log.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/libgui.h"
#include "game/species_job.h"
#include "items/itemprop.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "view/target_search.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/terrain.h"
#include "player/player.h"
#include "player/player_words.h"

REVISION("$Rev: 10470 $");

tutorial_hint_call last_tutorial_hint;

void tutorial_hint(int event, const coord_def&)
{
    // Interim: see the header.
    ++last_tutorial_hint.count;
    last_tutorial_hint.event = event;
}

void tutorial_corpse_hint(bool safe_to_eat)
{
    // Interim: see the header.
    note_interim_call(std::string("tutorial_corpse_hint(") + (safe_to_eat ? "1" : "0") + ")");
}

void tutorial_monster_first_seen(const monsters&)
{
    // Interim: see the header.
    ++last_tutorial_hint.first_monster_hints;
}

void tutorial_cell_hints(const coord_def&)
{
    // Interim: see the header.
}

bool tutorial_monster_notable(const monsters& mon)
{
    // Interim: see the header.
    return mons_type_flag(mon.type, MSF_UNIQUE) || mon.type == MONS_PLAYER_GHOST;
}

bool tutorial_cell_notable(int x, int y)
{
    const coord_def cell(x, y);
    if (!in_bounds(cell))
        return false;
    if (cloud_type_at(cell) != CLOUD_NONE || monster_disturbs_water(monster_at(cell)))
        return true;
    const int feat = grd(cell);
    return feat == DNGN_ORCISH_IDOL || feat == DNGN_GRANITE_STATUE
           || (feat >= DNGN_TRAP_MECHANICAL && feat <= DNGN_TRAP_NATURAL)
           || (feat >= DNGN_STONE_STAIRS_DOWN_I && feat <= DNGN_ESCAPE_HATCH_UP)
           || (feat >= DNGN_ENTER_ORCISH_MINES && feat <= DNGN_ENTER_SHOALS)
           || feat == DNGN_ENTER_PORTAL_VAULT || (feat >= DNGN_ALTAR_ZIN && feat <= DNGN_ALTAR_BEOGH);
}

void tutorial_first_item_hint(int item_class)
{
    // Interim: see the header.
    ++last_tutorial_hint.first_item_hints;
    last_tutorial_hint.first_item_class = item_class;
}

void tutorial_first_skill_hint(int skill)
{
    // Interim: see the header.
    ++last_tutorial_hint.first_skill_hints;
    last_tutorial_hint.first_skill = skill;
}

void tutorial_finished()
{
    // Interim: see the header.
    ++last_tutorial_hint.finished;
}

void tutorial_skills_screen_help()
{
    // Interim: see the header.
    ++last_tutorial_hint.skills_screen_help;
}

void tutorial_skills_describe_help()
{
    // Interim: see the header.
    ++last_tutorial_hint.skills_describe_help;
}

// Interim: see the header for these five.
void tutorial_override_options() {}

void reveal_nearby_secret_doors() {}

void tutorial_welcome() {}

void tutorial_game_restored() {}

void tutorial_rest_reminder() {}

// ---------------------------------------------------------------------------
// Choosing a tutorial character.

namespace
{
struct tutorial_character
{
    int species;
    int job;
    const char* description;
};

const tutorial_character tutorial_characters[] = {
    {SP_MINOTAUR, JOB_BERSERKER, "(Melee oriented character with divine support)"},
    {SP_DEEP_ELF, JOB_CONJURER, "(Magic oriented character)"},
    {SP_CENTAUR, JOB_HUNTER, "(Ranged fighter)"},
};
constexpr int NUM_TUTORIAL_KINDS = 3;
} // namespace

static void show_tutorial_markup(const std::string& text)
{
    formatted_display(parse_formatted_text(text, true, nullptr, LIGHTGREY));
    set_text_colour(LIGHTGREY);
}

static void print_tutorial_choices(int type)
{
    const tutorial_character& c = tutorial_characters[type];
    text_printf("%c - %s %s %s\n", 'a' + type, species_display_name(c.species, 1).c_str(),
                job_display_name(c.job), c.description);
}

bool choose_tutorial()
{
    clear_screen();
    goto_region_xy(1, 1, TEXT_REGION_KEEP);
    show_tutorial_markup(
        "<white>You must be new here indeed!</white>\n\n<cyan>You can be:</cyan>\n\n");
    for (int type = 0; type < NUM_TUTORIAL_KINDS; ++type)
        print_tutorial_choices(type);
    show_tutorial_markup("\n<brown>SPACE - Back to job selection; Bksp - Back to species "
                         "selection; X - Quit\n* - Random tutorial</brown>\n");

    int kind = -1;
    while (kind < 0)
    {
        // No keymap; keys read ahead into the key buffer come first.
        int key = getch_with_keymap(KMC_NONE, cio_getch);
        if (key == '*' || key == '+' || key == '!' || key == '#')
            key = 'a' + random2(NUM_TUTORIAL_KINDS);
        if (key >= 'a' && key < 'a' + NUM_TUTORIAL_KINDS)
            kind = key - 'a';
        else if (key == ' ' || key == 8 || key == 27)
        {
            options.species = 0;
            options.job = 0;
            you.species = SP_UNKNOWN;
            you.job = JOB_UNKNOWN;
            return false;
        }
        else if (key == 'X')
        {
            text_printf("\nGoodbye!");
            end_program(EXIT_ORDINARY, false);
        }
    }

    you.species = static_cast<species_type>(tutorial_characters[kind].species);
    you.job = static_cast<job_type>(tutorial_characters[kind].job);

    // Interim: see the header.
    tutorial_state& tut = options.tutorial;
    tut.tutorial_kind = kind;
    tut.events_left = 80;
    for (int event = 0; event < TUTORIAL_EVENT_SLOTS; ++event)
        tut.event_pending[event] = true;

    options.random_pick = false;
    if (options.book == 0 || options.book == 3)
        options.book = 4;
    options.weapon = WPN_HAND_AXE;
    return true;
}

void tutorial_death()
{
    // Interim: see the header.
    note_interim_call("tutorial_death()");
}

void write_tutorial_chunk(tag_writer&)
{
    // Interim: see the header.
}

void read_tutorial_chunk(tag_reader&)
{
    // Interim: see the header.
}
