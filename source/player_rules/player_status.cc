/*
 * Prints the player's current condition as a series of messages, from being alive or undead
 * through timed effects and afflictions to speed, magic resistance and stealth. show_player_status
 * calls the print helpers in the order the lines appear, and each helper reads the global player
 * record and decides for itself whether it has something to say. The word functions turn a number
 * into a phrase through ascending limits, where the first limit that fits wins, so their order
 * matters.
 */
#include "player_rules/player_status.h"

#include <string>
#include <vector>

#include "foundation/join_strings.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "magic/spells3.h"
#include "player/burden.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/player_resists.h"
#include "player/skills2.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "player_rules/player_conditions.h"

REVISION("$Rev: 10525 $");

// Any nonzero duration counts as running, a negative one too; print_form and the swiftness check
// in print_movement_speed ask for more than zero instead.
static bool running(int dur) { return you.duration[dur] != 0; }

static void print_if_running(int dur, const char* text)
{
    if (running(dur))
        mpr(text);
}

static void print_life()
{
    // The order decides: a semi-undead player is almost alive only when engorged and otherwise
    // falls through to the undead line. Death's door is therefore mentioned only for the living.
    if (you.is_undead == US_SEMI_UNDEAD && you.hunger_state == HUNGER_ENGORGED)
        mpr("You feel almost alive.");
    else if (you.is_undead != US_LIVING)
        mpr("You are undead.");
    else if (running(DUR_DEATHS_DOOR))
        print_duration_line(DUR_DEATHS_DOOR, "You are standing in death's doorway.");
    else
        mpr("You are alive.");
}

static void print_halo()
{
    if (!you.in_halo())
        return;
    const int r = halo_radius();
    if (r > 6)
        mpr("You are illuminated by a large divine halo.");
    else if (r > 3)
        mpr("You are illuminated by a divine halo.");
    else
        mpr("You are illuminated by a small divine halo.");
}

// What a vampire's blood does for it at each hunger state.
static std::vector<std::string> vampire_blood_phrases(int state)
{
    // Each phrase continues the words "you" in the caller's sentence, and the last one carries the
    // full stop because the joining adds none. A full vampire reads "you have a fast metabolism
    // and heal quickly." The default serves every state not listed.
    switch (state)
    {
    case HUNGER_STARVING:
        return {"resist poison", "significantly resist cold", "strongly resist negative energy",
                "resist torment", "do not heal."};
    case HUNGER_NEAR_STARVING:
        return {"resist poison", "significantly resist cold", "strongly resist negative energy",
                "have an extremely slow metabolism", "heal slowly."};
    case HUNGER_VERY_HUNGRY:
        return {"resist poison", "resist cold", "significantly resist negative energy",
                "have a very slow metabolism", "heal slowly."};
    case HUNGER_HUNGRY:
        return {"resist poison", "resist cold", "significantly resist negative energy",
                "have a slow metabolism", "heal slowly."};
    case HUNGER_SATIATED:
        return {"resist negative energy."};
    case HUNGER_FULL:
        return {"have a fast metabolism", "heal quickly."};
    case HUNGER_VERY_FULL:
        return {"have a very fast metabolism", "heal quickly."};
    default:
        return {"have an extremely fast metabolism", "heal extremely quickly."};
    }
}

static void print_vampire_hunger()
{
    if (!species_lives_on_blood(you.species))
        return;
    const std::vector<std::string> phrases = vampire_blood_phrases(you.hunger_state);
    mpr("At your current hunger state you "
        + join_string_list(phrases.begin(), phrases.end(), " and ", ", "));
}

static const char* form_text(int form)
{
    switch (form)
    {
    case TRAN_SPIDER:
        return "You are in spider-form.";
    case TRAN_BLADE_HANDS:
        return "You have blades for hands.";
    case TRAN_STATUE:
        return "You are a statue.";
    case TRAN_ICE_BEAST:
        return "You are an ice creature.";
    case TRAN_DRAGON:
        return "You are in dragon-form.";
    case TRAN_LICH:
        return "You are in lich-form.";
    case TRAN_BAT:
        return you.species == SP_VAMPIRE ? "You are in vampire bat-form." : "You are in bat-form.";
    default:
        return nullptr;
    }
}

static void print_form()
{
    if (you.duration[DUR_TRANSFORMATION] <= 0)
        return;
    const int form = you.attribute[ATTR_CURRENT_FORM];
    // A form that has no words gets no line, rather than a bare prefix.
    const char* text = form_text(form);
    if (!text)
        return;
    // A vampire's bat form lasts as long as it likes.
    const bool vampire_bat = species_takes_bat_form(you.species) && form == TRAN_BAT;
    // The bat form of such a species never gets the prefix, however little of the duration is
    // left.
    const bool expiring = !vampire_bat && duration_expiring(DUR_TRANSFORMATION);
    mpr(std::string(expiring ? "Expiring: " : "") + text);
}

static void print_burden()
{
    // The flight line is reached only when neither heavier burden state applies, so a burdened
    // Kenku reads about the burden alone.
    if (you.burden_state == BURDEN_BURDENED)
        mpr("You are burdened.");
    else if (you.burden_state == BURDEN_OVERLOADED)
        mpr("You are overloaded with stuff.");
    else if (you.species == SP_KENKU && you.flight_kind() == FL_FLY)
    {
        if (player_light_enough_to_fly_fast())
            mpr("Your small burden allows quick flight.");
        else
            mpr("Your heavy burden is slowing your flight.");
    }
}

static void print_first_timed_effects()
{
    // The text is built before the call, so the skill label is looked up even when the duration is
    // not running.
    print_duration_line(DUR_SAGE,
                        std::string("You are studying ") + skill_label(you.sage_skill) + ".");
    print_duration_line(DUR_BARGAIN, "You get a bargain in shops.");
    print_if_running(DUR_BREATH_WEAPON, "You are short of breath.");
    print_if_running(DUR_LIQUID_FLAMES, "You are covered in liquid flames.");
    print_duration_line(DUR_FIRE_SHIELD, "You are surrounded by a ring of flames.");
    print_duration_line(DUR_FIRE_SHIELD, "You are immune to clouds of flame.");
    print_duration_line(DUR_ICY_ARMOUR, "You are protected by an icy armour.");
    print_duration_line(DUR_REPEL_MISSILES, "You are protected from missiles.");
    print_duration_line(DUR_DEFLECT_MISSILES, "You deflect missiles.");
    print_if_running(DUR_PRAYER, "You are praying.");
}

static void print_healing()
{
    // Sickness takes over the whole report: regeneration then only changes the wording, and the
    // early return keeps the plain line away. Without sickness, regeneration goes unmentioned for
    // a starving blood drinker or at the third level of slow healing, since neither benefits from
    // it.
    if (you.disease != 0)
    {
        if (!running(DUR_REGENERATION))
            mpr("You are sick.");
        else
            print_duration_line(DUR_REGENERATION, "recuperating from your illness");
        return;
    }
    const bool blocked =
        (species_lives_on_blood(you.species) && you.hunger_state == HUNGER_STARVING)
        || player_mutation_degree(MUT_SLOW_HEALING) == 3;
    if (!blocked)
        print_duration_line(DUR_REGENERATION, "regenerating");
}

static void print_more_timed_effects()
{
    print_duration_line(DUR_SWIFTNESS, "You can move swiftly.");
    print_duration_line(DUR_INSULATION, "You are insulated.");
    print_duration_line(DUR_STONEMAIL, "You are covered in scales of stone.");
    print_if_running(DUR_CONTROLLED_FLIGHT, "You can control your flight.");
    print_if_running(DUR_TELEPORT, "You are about to teleport.");
    print_duration_line(DUR_CONTROL_TELEPORT, "You can control teleportation.");
    print_duration_line(DUR_DEATH_CHANNEL, "You are channeling the dead.");
    print_duration_line(DUR_FORESCRY, "You are forewarned.");
    print_duration_line(DUR_SILENCE, "You radiate silence.");
    print_if_running(DUR_STONESKIN, "Your skin is tough as stone.");
    print_if_running(DUR_SEE_INVISIBLE, "You can see invisible.");
    print_duration_line(DUR_INVIS, "You are invisible.");
}

static void print_disablements()
{
    if (you.confused())
        mpr("You are confused.");
    print_if_running(DUR_MESMERISED, "You are mesmerised.");
    print_if_running(DUR_PARALYSIS, "You are paralysed.");
    print_if_running(DUR_PETRIFIED, "You are petrified.");
    print_if_running(DUR_SLEEP, "You are asleep.");
    print_if_running(DUR_EXHAUSTED, "You are exhausted.");
}

static void print_speed_and_strength()
{
    // Both effects together need their own line, so that case is tested first. The last branch is
    // also taken when neither runs and leaves it to print_duration_line whether a line appears.
    if (running(DUR_SLOW) && running(DUR_HASTE))
        mpr("You are under both slowing and hasting effects.");
    else if (running(DUR_SLOW))
        mpr("Your actions are slowed.");
    else
        print_duration_line(DUR_HASTE, "Your actions are hasted.");

    print_if_running(DUR_MIGHT, "You are mighty.");
    print_if_running(DUR_DIVINE_VIGOUR, "You are divinely vigorous.");
    print_if_running(DUR_DIVINE_STAMINA, "You are divinely fortified.");
    print_if_running(DUR_BERSERKER, "You are possessed by a berserker rage.");
}

static void print_hovering()
{
    if (!player_airborne())
        return;
    // The warning is for players whose levitation is about to end and who cannot control their
    // flight; with control the same sentence stays an ordinary message.
    if (duration_expiring(DUR_LEVITATION) && !player_controlled_flight())
        mprf_channel(MSGCH_WARN, "%sYou are hovering above the floor.", "Expiring: ");
    else
        mprf_channel(MSGCH_PLAIN, "%sYou are hovering above the floor.", "");
}

static void print_afflictions()
{
    if (you.attribute[ATTR_HELD])
        mpr("You are held in a net.");

    if (running(DUR_POISONING))
    {
        // Checked from the highest limit down: 1 to 3 is mild, 4 and 5 quite, 6 to 10 very, and 11
        // or more extreme.
        const int p = you.duration[DUR_POISONING];
        mpr_printf("You are %s poisoned.", p > 10  ? "extremely"
                                           : p > 5 ? "very"
                                           : p > 3 ? "quite"
                                                   : "mildly");
    }

    if (you.disease != 0)
    {
        // From 41 to 120 the word is left out, giving plain "diseased"; print_healing may have
        // mentioned the same sickness earlier in other words.
        const int d = you.disease;
        mpr_printf("You are %sdiseased.", d > 120 ? "badly " : d > 40 ? "" : "mildly ");
    }

    // A species that rots by nature gets this line even with a counter of 0, and then reads
    // "faster than usual". Others need a nonzero counter, and at 1 to 4 read just "Your flesh is
    // rotting." From 5 up the wording is the same for both.
    if (you.rotting != 0 || species_rots(you.species))
    {
        ASSERT(you.rotting > 0 || species_rots(you.species));
        const int r = you.rotting;
        const char* how = r > 15                      ? " before your eyes"
                          : r > 8                     ? " away quickly"
                          : r > 4                     ? " badly"
                          : species_rots(you.species) ? " faster than usual"
                                                      : "";
        mpr_printf("Your flesh is rotting%s.", how);
    }

    // Reports the contamination level, changing nothing.
    magic_contamination(0, false, true);

    if (running(DUR_CONFUSING_TOUCH))
    {
        // The touch is soft up to 20 and bright up to 40. The article is part of the first and
        // last phrases only, because "glowing bright red" needs none.
        const int c = you.duration[DUR_CONFUSING_TOUCH];
        mpr_printf("Your hands are glowing %s red.", c > 40   ? "an extremely bright"
                                                     : c > 20 ? "bright"
                                                              : "a soft");
    }

    if (running(DUR_SURE_BLADE))
    {
        const int s = you.duration[DUR_SURE_BLADE];
        mpr_printf("You have a %sbond with your blade.", s > 15 ? "strong " : s > 5 ? "" : "weak ");
    }
}

const char* movement_speed_word(int cost)
{
    // The cost is the time a move takes, so lower is faster: 8 and 9 are quick, only 10 is
    // average, and 13 or more is very slow.
    return cost <= 7    ? "very quick"
           : cost <= 9  ? "quick"
           : cost == 10 ? "average"
           : cost <= 12 ? "slow"
                        : "very slow";
}

const char* magic_resistance_word(int m)
{
    return m <= 9     ? "not"
           : m <= 29  ? "slightly"
           : m <= 59  ? "somewhat"
           : m <= 89  ? "quite"
           : m <= 119 ? "very"
           : m <= 139 ? "extremely"
                      : "incredibly";
}

const char* stealth_word(int s)
{
    // The result is a prefix put directly before "stealthy", so it must bring its own trailing
    // space or end in "un". A value of 20 gives "very unstealthy", and 90 to 119 gives the bare
    // word.
    return s <= 9     ? "extremely un"
           : s <= 29  ? "very un"
           : s <= 59  ? "un"
           : s <= 89  ? "fairly "
           : s <= 119 ? ""
           : s <= 159 ? "quite "
           : s <= 219 ? "very "
           : s <= 299 ? "extremely "
           : s <= 399 ? "extraordinarily "
           : s <= 519 ? "incredibly "
                      : "uncannily ";
}

static void print_movement_speed()
{
    // Both factors are multiplied before the division by 10, which rounds down: 10 and 8 give a
    // cost of 8, "quick".
    const int cost = player_speed_factor() * player_movement_speed() / 10;
    const char* speed = movement_speed_word(cost);

    const bool swimming = you.swimming();
    const bool in_water = player_in_water();
    // Swimming is tested before wading because a swimmer is in water too, and flying before
    // levitating because a flyer is also airborne.
    const char* kind = swimming                      ? "swimming"
                       : in_water                    ? "wading"
                       : you.flight_kind() == FL_FLY ? "flying"
                       : player_airborne()           ? "levitating"
                                                     : "movement";

    const bool swift = you.duration[DUR_SWIFTNESS] > 0;
    const char* qualifier = !in_water  ? (swift ? "aided by the wind" : "")
                            : swimming ? ""
                                       : "uncertain and ";
    // The connector joins the wind to a speed that fits it or contradicts it: with swiftness on
    // land a cost of 8 reads "aided by the wind and quick", a cost of 10 "aided by the wind, but
    // still average". In water swiftness is not mentioned, and "uncertain and " already brings its
    // own joining word.
    const char* connector = (in_water || !swift) ? "" : cost > 9 ? ", but still " : " and ";
    mpr_printf("Your %s speed is %s%s%s.", kind, qualifier, connector, speed);
}

void show_player_status()
{
    // The sequence of calls is the sequence of the lines on screen, so moving a call reorders the
    // report. The last two lines are printed whatever the player's state.
    print_life();
    print_halo();
    print_vampire_hunger();
    print_form();
    print_burden();
    print_first_timed_effects();
    print_healing();
    print_more_timed_effects();
    print_disablements();
    print_speed_and_strength();
    print_hovering();
    print_afflictions();
    print_movement_speed();
    mpr_printf("You are %s resistant to magic.", magic_resistance_word(player_magic_resistance()));
    mpr_printf("You feel %sstealthy.", stealth_word(player_stealth()));
}
