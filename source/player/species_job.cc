#include "player/species_job.h"

#include <cctype>
#include <iterator>

#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "player/player.h"
#include "player/player_words.h"

REVISION("$Rev: 10340 $");

// ---------------------------------------------------------------------------
// The tables.

namespace
{
// What a species is by nature, one bit each; the named queries of the header
// read them.
enum species_trait : unsigned
{
    NO_TRAITS = 0,
    // Body armour, gloves, boots and helmets are not made for its body: it
    // wears robes, caps and cloaks.
    LOOSE_ARMOUR_ONLY = 1 << 0,
    // Big and strong enough to fight and cast behind a large shield as
    // others do behind a shield.
    LARGE_SHIELDS = 1 << 1,
    // Of demonic blood: unholy though living.
    DEMONIC = 1 << 2,
    // Swims in deep water on a tail that takes the place of its legs there.
    SWIMS = 1 << 3,
    // Its flesh rots as a matter of course, now and then, without a cause.
    ROTS = 1 << 4,
    // Turns into a bat at will, a form of its own that lasts as long as it
    // likes.
    BAT_FORM = 1 << 5,
    // Lives on blood, not food: thirsts, drains corpses and drinks blood, and
    // its body follows how much blood it holds.
    LIVES_ON_BLOOD = 1 << 6,
};

// The experience levels from which a species flies by its own power and
// steers its flight; 0 for never.
struct flight_levels
{
    int flies;
    int steers;
};
constexpr flight_levels grounded{0, 0};

struct species_row
{
    const char* code;
    undead_kind undead;
    unsigned traits;
    int claws; // the degree of the claws it is born with, 0..3
    flight_levels flight;
};

struct job_row
{
    const char* code;
    const char* name;
};
} // namespace

// One row per species id. The ten draconians (13..22) share one code; 33..37
// have codes but are never chosen. The names are species_display_name's.
// Columns: code, undead state, traits, claws, flight.
static const species_row species_rows[] = {
    /*  0 none            */ {"XX", US_LIVING, NO_TRAITS, 0, grounded},
    /*  1 Human           */ {"Hu", US_LIVING, NO_TRAITS, 0, grounded},
    /*  2 High Elf        */ {"HE", US_LIVING, NO_TRAITS, 0, grounded},
    /*  3 Deep Elf        */ {"DE", US_LIVING, NO_TRAITS, 0, grounded},
    /*  4 Sludge Elf      */ {"SE", US_LIVING, NO_TRAITS, 0, grounded},
    /*  5 Mountain Dwarf  */ {"MD", US_LIVING, NO_TRAITS, 0, grounded},
    /*  6 Halfling        */ {"Ha", US_LIVING, NO_TRAITS, 0, grounded},
    /*  7 Hill Orc        */ {"HO", US_LIVING, NO_TRAITS, 0, grounded},
    /*  8 Kobold          */ {"Ko", US_LIVING, NO_TRAITS, 0, grounded},
    /*  9 Mummy           */ {"Mu", US_FULLY_UNDEAD, NO_TRAITS, 0, grounded},
    /* 10 Naga            */ {"Na", US_LIVING, NO_TRAITS, 0, grounded},
    /* 11 Ogre            */ {"Og", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 12 Troll           */ {"Tr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 3, grounded},
    /* 13 Red Draconian   */ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 14 White Draconian */ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 15 Green Draconian */ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 16 Yellow Draconian*/ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 17 Grey Draconian  */ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 18 Black Draconian */ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 19 Purple Draconian*/ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 20 Mottled Dracon. */ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 21 Pale Draconian  */ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 22 Draconian       */ {"Dr", US_LIVING, LOOSE_ARMOUR_ONLY | LARGE_SHIELDS, 0, grounded},
    /* 23 Centaur         */ {"Ce", US_LIVING, NO_TRAITS, 0, grounded},
    /* 24 Demigod         */ {"DG", US_LIVING, NO_TRAITS, 0, grounded},
    /* 25 Spriggan        */ {"Sp", US_LIVING, LOOSE_ARMOUR_ONLY, 0, grounded},
    /* 26 Minotaur        */ {"Mi", US_LIVING, NO_TRAITS, 0, grounded},
    /* 27 Demonspawn      */ {"DS", US_LIVING, DEMONIC, 0, grounded},
    /* 28 Ghoul           */ {"Gh", US_HUNGRY_UNDEAD, ROTS, 1, grounded},
    /* 29 Kenku           */ {"Ke", US_LIVING, NO_TRAITS, 0, {5, 15}},
    /* 30 Merfolk         */ {"Mf", US_LIVING, SWIMS, 0, grounded},
    /* 31 Vampire         */ {"Vp", US_SEMI_UNDEAD, BAT_FORM | LIVES_ON_BLOOD, 0, grounded},
    /* 32 Deep Dwarf      */ {"DD", US_LIVING, NO_TRAITS, 0, grounded},
    /* 33 none            */ {"El", US_LIVING, NO_TRAITS, 0, grounded},
    /* 34 none            */ {"HD", US_LIVING, NO_TRAITS, 0, grounded},
    /* 35 none            */ {"OM", US_LIVING, NO_TRAITS, 0, grounded},
    /* 36 none            */ {"GE", US_LIVING, NO_TRAITS, 0, grounded},
    /* 37 none            */ {"Gn", US_LIVING, NO_TRAITS, 0, grounded},
};
static_assert(std::size(species_rows) == NUM_SPECIES, "one row per species id");

static const job_row job_rows[] = {
    {"Fi", "Fighter"},
    {"Wz", "Wizard"},
    {"Pr", "Priest"},
    {"Th", "Thief"},
    {"Gl", "Gladiator"},
    {"Ne", "Necromancer"},
    {"Pa", "Paladin"},
    {"As", "Assassin"},
    {"Be", "Berserker"},
    {"Hu", "Hunter"},
    {"Cj", "Conjurer"},
    {"En", "Enchanter"},
    {"FE", "Fire Elementalist"},
    {"IE", "Ice Elementalist"},
    {"Su", "Summoner"},
    {"AE", "Air Elementalist"},
    {"EE", "Earth Elementalist"},
    {"Cr", "Crusader"},
    {"DK", "Death Knight"},
    {"VM", "Venom Mage"},
    {"CK", "Chaos Knight"},
    {"Tm", "Transmuter"},
    {"He", "Healer"},
    {"Re", "Reaver"},
    {"St", "Stalker"},
    {"Mo", "Monk"},
    {"Wr", "Warper"},
    {"Wn", "Wanderer"},
    {"Ar", "Artificer"},
};
static_assert(std::size(job_rows) == NUM_JOBS, "one row per job id");

// The species of each menu position; the draconian entry is 13.
static const int species_menu_order[] = {
    SP_HUMAN,    SP_HIGH_ELF,   SP_DEEP_ELF, SP_SLUDGE_ELF, SP_MOUNTAIN_DWARF, SP_DEEP_DWARF,
    SP_HILL_ORC, SP_MERFOLK,    SP_HALFLING, SP_KOBOLD,     SP_SPRIGGAN,       SP_NAGA,
    SP_CENTAUR,  SP_OGRE,       SP_TROLL,    SP_MINOTAUR,   SP_KENKU,          SP_RED_DRACONIAN,
    SP_DEMIGOD,  SP_DEMONSPAWN, SP_MUMMY,    SP_GHOUL,      SP_VAMPIRE};
static const int species_old_menu_order[] = {
    SP_HUMAN,         SP_HIGH_ELF, SP_DEEP_ELF, SP_SLUDGE_ELF, SP_MOUNTAIN_DWARF, SP_HALFLING,
    SP_HILL_ORC,      SP_KOBOLD,   SP_MUMMY,    SP_NAGA,       SP_OGRE,           SP_TROLL,
    SP_RED_DRACONIAN, SP_CENTAUR,  SP_DEMIGOD,  SP_SPRIGGAN,   SP_MINOTAUR,       SP_DEMONSPAWN,
    SP_GHOUL,         SP_KENKU,    SP_MERFOLK,  SP_VAMPIRE,    SP_DEEP_DWARF};
static_assert(std::size(species_menu_order) == NUM_SPECIES_MENU_POSITIONS, "species menu size");
static_assert(std::size(species_old_menu_order) == NUM_SPECIES_MENU_POSITIONS, "species menu size");

// The default job order; the old order is the ids ascending.
// clang-format off
static const int job_menu_order[] = {
    JOB_FIGHTER,             JOB_GLADIATOR,           JOB_MONK,                JOB_BERSERKER,
    JOB_PALADIN,             JOB_PRIEST,              JOB_HEALER,              JOB_CHAOS_KNIGHT,
    JOB_DEATH_KNIGHT,        JOB_CRUSADER,            JOB_REAVER,              JOB_WARPER,
    JOB_WIZARD,              JOB_CONJURER,            JOB_ENCHANTER,           JOB_SUMMONER,
    JOB_NECROMANCER,         JOB_TRANSMUTER,          JOB_FIRE_ELEMENTALIST,   JOB_ICE_ELEMENTALIST,
    JOB_AIR_ELEMENTALIST,    JOB_EARTH_ELEMENTALIST,  JOB_VENOM_MAGE,          JOB_STALKER,
    JOB_THIEF,               JOB_ASSASSIN,            JOB_HUNTER,              JOB_ARTIFICER,
    JOB_WANDERER,
};
// clang-format on
static_assert(std::size(job_menu_order) == NUM_JOB_MENU_POSITIONS, "job menu size");

namespace
{
struct fitness_row
{
    int species;
    // The rating of jobs 0..28 in id order, one digit each.
    const char* ratings;
};
} // namespace

// One row per selectable species; row 13 stands for every draconian.
// clang-format off
static const fitness_row job_fitness_rows[] = {
    //                    Fi  Pr  Gl  Pa  Be  Cj  FE  Su  EE  DK  CK  He  St  Wr  Ar
    //                      Wz  Th  Ne  As  Hu  En  IE  AE  Cr  VM  Tm  Re  Mo  Wn
    {SP_HUMAN,           "2 2 2 1 2 2 2 2 2 2 2 2 2 2 1 2 2 2 2 2 2 1 2 1 2 1 1 1 2"},
    {SP_HIGH_ELF,        "2 2 2 1 2 1 2 1 1 2 2 2 2 2 1 2 1 2 2 1 2 1 2 2 1 1 2 1 2"},
    {SP_DEEP_ELF,        "1 2 1 1 1 2 1 1 1 2 2 2 2 2 2 2 2 1 2 2 1 1 1 2 2 1 1 1 2"},
    {SP_SLUDGE_ELF,      "1 2 2 1 2 2 1 2 1 2 2 1 2 2 2 2 2 1 2 2 2 2 2 1 2 2 1 1 2"},
    {SP_MOUNTAIN_DWARF,  "2 1 2 1 2 1 2 1 2 2 2 1 2 1 1 1 2 1 2 1 2 1 2 2 1 1 1 1 2"},
    {SP_HALFLING,        "1 1 1 1 1 1 1 2 1 2 1 2 1 1 1 2 1 2 2 1 2 1 1 1 2 1 1 1 2"},
    {SP_HILL_ORC,        "2 1 2 1 1 2 2 1 2 2 1 1 2 1 1 1 1 1 2 1 2 1 2 1 1 1 1 1 2"},
    {SP_KOBOLD,          "1 1 2 1 1 2 1 2 1 1 2 2 2 2 2 2 2 2 2 2 2 1 2 1 2 1 1 1 2"},
    {SP_MUMMY,           "1 2 2 1 1 2 0 2 1 1 2 1 2 2 2 1 2 1 2 2 2 1 0 1 1 1 1 1 1"},
    {SP_NAGA,            "1 2 1 1 1 2 1 1 1 1 2 1 2 2 2 2 1 1 1 2 1 2 1 1 2 1 2 1 2"},
    {SP_OGRE,            "1 1 1 1 2 2 1 1 2 2 2 1 2 2 2 2 2 1 2 2 2 2 2 1 1 2 1 1 1"},
    {SP_TROLL,           "2 1 1 1 1 1 1 1 2 2 1 1 1 1 1 1 1 1 2 1 2 1 1 1 1 2 1 1 1"},
    {SP_RED_DRACONIAN,   "1 2 2 1 1 2 2 1 1 1 2 1 2 2 1 2 1 2 2 2 2 2 2 1 1 1 1 1 2"},
    {SP_CENTAUR,         "2 1 2 1 1 1 2 1 1 2 1 1 1 1 1 1 1 1 2 1 2 1 2 1 1 2 1 1 1"},
    {SP_DEMIGOD,         "2 2 0 1 2 2 0 2 0 2 2 2 2 2 1 2 2 2 2 2 0 2 0 2 2 1 2 1 2"},
    {SP_SPRIGGAN,        "1 1 1 1 1 1 1 2 1 2 1 2 1 1 1 2 1 1 1 2 1 1 1 1 2 1 2 1 2"},
    {SP_MINOTAUR,        "2 1 2 1 2 1 2 1 2 2 1 1 1 1 1 1 1 1 2 1 2 1 2 1 1 2 1 1 1"},
    {SP_DEMONSPAWN,      "2 2 2 1 2 2 0 2 2 2 2 1 2 2 1 2 2 2 2 2 2 1 0 1 2 1 1 1 2"},
    {SP_GHOUL,           "2 1 1 1 1 1 0 2 1 1 1 1 1 1 1 1 1 1 1 1 2 1 0 1 1 2 1 1 1"},
    {SP_KENKU,           "2 2 1 1 2 2 1 2 2 2 2 1 2 2 2 2 1 1 1 2 1 1 2 1 2 2 1 1 2"},
    {SP_MERFOLK,         "1 1 1 1 2 1 2 2 1 2 1 2 1 2 1 1 1 2 2 2 2 2 1 2 2 2 1 1 2"},
    {SP_VAMPIRE,         "1 2 1 1 2 2 0 2 1 1 1 2 1 1 2 1 1 1 2 1 2 1 0 1 1 2 1 1 2"},
    {SP_DEEP_DWARF,      "1 1 1 1 1 2 2 1 2 1 1 1 1 1 1 1 1 1 2 1 2 1 2 1 1 1 1 1 2"},
};
// clang-format on
static_assert(std::size(job_fitness_rows) == 23, "one fitness row per selectable species");

// Digits sit two characters apart.
constexpr int FITNESS_COLUMN_WIDTH = 2;

// ---------------------------------------------------------------------------
// Codes and names.

const char* species_abbreviation(int which_species)
{
    ASSERT(which_species > 0 && which_species < NUM_SPECIES);
    return species_rows[which_species].code;
}

const char* job_abbreviation(int which_job)
{
    ASSERT(which_job >= 0);
    ASSERT(which_job < NUM_JOBS);
    return job_rows[which_job].code;
}

const char* job_display_name(int which_job)
{
    ASSERT(which_job >= 0);
    ASSERT(which_job < NUM_JOBS);
    return job_rows[which_job].name;
}

// The first two characters of both texts agree, whatever their case.
static bool code_matches(const std::string& text, const char* code)
{
    if (text.size() < 2)
        return false;
    for (int i = 0; i < 2; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i]))
            != std::tolower(static_cast<unsigned char>(code[i])))
            return false;
    return true;
}

// The name search over `count` candidates: the first whose lower-case name
// begins with the text wins at once; otherwise the last whose name contains
// it. -1 when none does.
template <class NameOf>
static int search_by_name(const std::string& name, int count, NameOf name_of)
{
    const std::string text = lowercase_string(name.substr(0, 79));
    int found = -1;
    for (int i = 0; i < count; ++i)
    {
        const std::string candidate = lowercase_string(name_of(i));
        const std::string::size_type at = candidate.find(text);
        if (at == std::string::npos)
            continue;
        found = i;
        if (at == 0)
            break;
    }
    return found;
}

int species_by_code(const std::string& code)
{
    for (int species = 1; species < NUM_SPECIES; ++species)
        if (code_matches(code, species_rows[species].code))
            return species;
    return -1;
}

int job_by_code(const std::string& code)
{
    for (int job = 0; job < NUM_JOBS; ++job)
        if (code_matches(code, job_rows[job].code))
            return job;
    return -1;
}

int job_by_name(const std::string& name)
{
    return search_by_name(name, NUM_JOBS, [](int job) { return std::string(job_rows[job].name); });
}

// ---------------------------------------------------------------------------
// Menu positions.

int species_at_menu_position(int position)
{
    if (position < 0 || position >= NUM_SPECIES_MENU_POSITIONS)
        return SP_UNKNOWN;
    return options.use_old_selection_order ? species_old_menu_order[position]
                                           : species_menu_order[position];
}

int job_at_menu_position(int position)
{
    if (position < 0 || position >= NUM_JOB_MENU_POSITIONS)
        return JOB_UNKNOWN;
    return options.use_old_selection_order ? position : job_menu_order[position];
}

int species_menu_position_by_code(const std::string& code)
{
    for (int pos = 0; pos < NUM_SPECIES_MENU_POSITIONS; ++pos)
        if (code_matches(code, species_rows[species_at_menu_position(pos)].code))
            return pos;
    return -1;
}

int job_menu_position_by_code(const std::string& code)
{
    for (int pos = 0; pos < NUM_JOB_MENU_POSITIONS; ++pos)
        if (code_matches(code, job_rows[job_at_menu_position(pos)].code))
            return pos;
    return -1;
}

int species_menu_position_by_name(const std::string& name)
{
    return search_by_name(name, NUM_SPECIES_MENU_POSITIONS,
                          [](int pos)
                          { return species_display_name(species_at_menu_position(pos), 1); });
}

int job_menu_position_by_name(const std::string& name)
{
    return search_by_name(name, NUM_JOB_MENU_POSITIONS,
                          [](int pos)
                          { return std::string(job_rows[job_at_menu_position(pos)].name); });
}

// ---------------------------------------------------------------------------
// Rules.

bool species_is_selectable(int species, bool for_display)
{
    if (species < SP_HUMAN || species > SP_DEEP_DWARF)
        return false;
    return !(for_display && species > SP_RED_DRACONIAN && species <= SP_DRACONIAN);
}

int undead_state_of_species(int species)
{
    if (species < 0 || species >= NUM_SPECIES)
        return US_LIVING;
    return species_rows[species].undead;
}

static const species_row& row_of(int species)
{
    return species_rows[species >= 0 && species < NUM_SPECIES ? species : 0];
}

bool species_is_undead(int species) { return row_of(species).undead != US_LIVING; }

bool species_is_unholy(int species)
{
    return species_is_undead(species) || (row_of(species).traits & DEMONIC);
}

bool species_rots(int species) { return row_of(species).traits & ROTS; }

bool species_swims(int species) { return row_of(species).traits & SWIMS; }

bool species_lives_on_blood(int species) { return row_of(species).traits & LIVES_ON_BLOOD; }

bool species_takes_bat_form(int species) { return row_of(species).traits & BAT_FORM; }

bool species_is_alive_when_fed(int species) { return row_of(species).undead == US_SEMI_UNDEAD; }

bool species_wears_robes_only(int species) { return row_of(species).traits & LOOSE_ARMOUR_ONLY; }

bool species_handles_large_shields(int species) { return row_of(species).traits & LARGE_SHIELDS; }

int species_claws_level(int species) { return row_of(species).claws; }

bool species_flies_at(int species, int experience_level)
{
    const int from = row_of(species).flight.flies;
    return from > 0 && experience_level >= from;
}

bool species_steers_flight_at(int species, int experience_level)
{
    const int from = row_of(species).flight.steers;
    return from > 0 && experience_level >= from;
}

choice_rating job_fitness(int species, int job)
{
    if (job < 0 || job >= NUM_JOBS)
        return RATING_UNAVAILABLE;
    for (const fitness_row& row : job_fitness_rows)
        if (row.species == species)
            return static_cast<choice_rating>(row.ratings[job * FITNESS_COLUMN_WIDTH] - '0');
    // A species without a row of its own.
    return job == JOB_THIEF || job == JOB_WANDERER ? RATING_RESTRICTED : RATING_GOOD;
}

bool job_fits_species(int species, int job, bool good_only)
{
    const choice_rating rating = job_fitness(species, job);
    return good_only ? rating == RATING_GOOD : rating != RATING_UNAVAILABLE;
}

int roll_draconian_colour() { return SP_RED_DRACONIAN + random2(9); }

void pick_random_character(bool good_only)
{
    int species = SP_UNKNOWN;
    int job = JOB_UNKNOWN;
    int seen = 0;
    for (int sp = 1; sp < NUM_SPECIES; ++sp)
    {
        if (!species_is_selectable(sp, true))
            continue;
        for (int jb = 0; jb < NUM_JOBS; ++jb)
        {
            if (!job_fits_species(sp, jb, good_only))
                continue;
            // Each candidate replaces the pick with one chance in the count
            // so far, so every candidate is equally likely.
            if (one_chance_in(++seen))
            {
                species = sp;
                job = jb;
            }
        }
    }
    ASSERT(species != SP_UNKNOWN && job != JOB_UNKNOWN);

    you.job = static_cast<job_type>(job);
    if (species == SP_RED_DRACONIAN)
        species = roll_draconian_colour();
    you.species = static_cast<species_type>(species);
}
