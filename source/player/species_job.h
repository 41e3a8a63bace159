// The species and jobs a character is made of: their codes, names and menu
// letters in both menu orders, the lookups by code, name and menu position
// (the option parser, the scores, the dump and the Lua bindings use them),
// the fitness of each job for each species, the undead states, and the
// random draw of a whole character. The new-game screens and the character
// set-up are built on it.
#pragma once

#include <string>

enum job_type
{
    JOB_FIGHTER = 0,
    JOB_WIZARD = 1,
    JOB_PRIEST = 2,
    JOB_THIEF = 3,
    JOB_GLADIATOR = 4,
    JOB_NECROMANCER = 5,
    JOB_PALADIN = 6,
    JOB_ASSASSIN = 7,
    JOB_BERSERKER = 8,
    JOB_HUNTER = 9,
    JOB_CONJURER = 10,
    JOB_ENCHANTER = 11,
    JOB_FIRE_ELEMENTALIST = 12,
    JOB_ICE_ELEMENTALIST = 13,
    JOB_SUMMONER = 14,
    JOB_AIR_ELEMENTALIST = 15,
    JOB_EARTH_ELEMENTALIST = 16,
    JOB_CRUSADER = 17,
    JOB_DEATH_KNIGHT = 18,
    JOB_VENOM_MAGE = 19,
    JOB_CHAOS_KNIGHT = 20,
    JOB_TRANSMUTER = 21,
    JOB_HEALER = 22,
    JOB_REAVER = 23,
    JOB_STALKER = 24,
    JOB_MONK = 25,
    JOB_WARPER = 26,
    JOB_WANDERER = 27,
    JOB_ARTIFICER = 28,
    NUM_JOBS = 29,
    JOB_UNKNOWN = 100 // not chosen yet
};

// How well a choice suits the character: species and job pairs, and the
// starting weapons, books, tools and gods.
enum choice_rating
{
    RATING_UNAVAILABLE = 0, // cannot be taken ("N/A" in the menus)
    RATING_RESTRICTED = 1,  // allowed, shown dark grey, never a good random pick
    RATING_GOOD = 2         // shown light grey
};

// The number of entries of the two menus.
constexpr int NUM_SPECIES_MENU_POSITIONS = 23;
constexpr int NUM_JOB_MENU_POSITIONS = NUM_JOBS;

// Two-letter codes ("Hu", "Dr") and job names. The species must be 1..37,
// the job 0..28.
const char* species_abbreviation(int which_species);
const char* job_abbreviation(int which_job);
const char* job_display_name(int which_job);

// Lookups by text; -1 when nothing matches. Codes compare the first two
// characters without regard to case (the code "Hu" is Human as a species and
// Hunter as a job). A name search takes the first candidate whose name
// begins with the text, else the last one whose name contains it.
int species_by_code(const std::string& code);
int job_by_code(const std::string& code);
int job_by_name(const std::string& name);

// The menus, in the order that "use_old_selection_order" picks at the time
// of each call. A position past the end gives SP_UNKNOWN or JOB_UNKNOWN.
int species_at_menu_position(int position);
int job_at_menu_position(int position);
int species_menu_position_by_code(const std::string& code);
int job_menu_position_by_code(const std::string& code);
// The draconian entry answers to "Draconian".
int species_menu_position_by_name(const std::string& name);
int job_menu_position_by_name(const std::string& name);

// Ids 1..32; for display only one draconian (13) counts.
bool species_is_selectable(int species, bool for_display);
// The value of `you.is_undead` that the species gets.
int undead_state_of_species(int species);
// The undead species (mummies, ghouls and vampires), and with them the
// demonspawn: the unholy ones, whom holy wrath harms and Zin does not take.
bool species_is_undead(int species);
bool species_is_unholy(int species);
// The species whose flesh rots now and then without a cause (the ghouls):
// they count as rotting at all times.
bool species_rots(int species);
// The species that live on blood rather than food (the vampires): they
// thirst where others hunger, drain corpses, bottle and drink blood, bite to
// feed, and their healing, resistances and the cost of their magic follow
// how much blood they hold rather than food.
bool species_lives_on_blood(int species);
// The species that turn into bats by their own power (the vampires): their
// own bat form bites harder, lasts as long as they like and no spell
// lengthens it, their unliving flesh takes it at any fullness, and from
// level 10 cursed armour does not stop it.
bool species_takes_bat_form(int species);
// The species that are undead while thirsty and alive when full of blood
// (the vampires, the one semi-undead species): only above some fullness does
// their flesh bleed, take a change of form or a hardening, or give the blood
// that some spells draw.
bool species_is_alive_when_fed(int species);
// The species that swim in deep water (the merfolk); `swimming` of the
// player is true only for them.
bool species_swims(int species);
// The species whose bodies take no fitted armour: no body armour but robes
// and skins, no gloves, boots or helmets (ogres, trolls, spriggans and the
// draconians).
bool species_wears_robes_only(int species);
// The species that fight and cast behind a large shield with the hindrance
// of a shield (ogres, trolls and the draconians).
bool species_handles_large_shields(int species);
// The degree 0..3 of the claws the species is born with (trolls 3, ghouls
// 1); claws of a mutation count only for the others.
int species_claws_level(int species);
// Whether the species flies by its own power at the experience level (the
// kenku from level 5), and whether it steers that flight as the amulet of
// controlled flight does (the kenku from level 15).
bool species_flies_at(int species, int experience_level);
bool species_steers_flight_at(int species, int experience_level);
choice_rating job_fitness(int species, int job);
// With good_only the pair must rate good, else merely be available.
bool job_fits_species(int species, int job, bool good_only);
// One of the coloured draconians, 13..21.
int roll_draconian_colour();
// Sets `you.species` and `you.job` to a pair drawn with equal chances from
// every allowed (or, with good_only, every good) pair; a draconian gets its
// colour at once.
void pick_random_character(bool good_only);
