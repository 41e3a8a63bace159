/*
 * Turns the character's current condition into one marked-up text by asking `you` and the player
 * queries a long list of small questions. Helpers map numbers to degree words, and list builders
 * push finished phrases in the order they are to be read. The final function joins the phrases,
 * puts the form sentences between the two lists, appends the ability line and breaks the result.
 * No state is kept between calls, so the order of the pushes inside a builder is the order on
 * screen.
 */
#include "menus/status_summary.h"

#include <vector>

#include "foundation/format.h"
#include "foundation/join_strings.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "items/itemprop.h"
#include "magic/abl-show.h"
#include "menus/character_text.h"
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

REVISION("$Rev: 10562 $");

// The formatted entries share one 200-byte field.
static constexpr size_t STATUS_TEXT_SIZE = 200;

// Any value other than zero counts as running, the same test the status lights use.
static bool running(int dur) { return you.duration[dur] != 0; }

// Adds at most one phrase about healing. The cases that stop healing are tested first, because the
// later tests rely on them having been ruled out.
static void add_regeneration(std::vector<std::string>& out)
{
    const bool vampire = species_lives_on_blood(you.species);
    // Disease stops healing only while no regeneration effect runs. A starving vampire and the
    // third degree of slow healing stop it even when the effect is active.
    if ((you.disease != 0 && !running(DUR_REGENERATION))
        || (vampire && you.hunger_state == HUNGER_STARVING)
        || player_mutation_degree(MUT_SLOW_HEALING) == 3)
    {
        out.push_back("non-regenerating");
        return;
    }
    // Ordinary healing is not worth a phrase. A vampire that is not satiated goes on without the
    // effect, since its blood level alone changes the rate.
    if (!running(DUR_REGENERATION) && !(vampire && you.hunger_state != HUNGER_SATIATED))
        return;

    // A sick character reaches this line only with the regeneration effect running, as the first
    // test has returned otherwise; hence the different word.
    std::string text = you.disease != 0 ? "recuperating" : "regenerating";
    if (vampire && you.hunger_state != HUNGER_SATIATED)
    {
        // Starving has already returned, so "slowly" covers the levels between starving and
        // satiated. Above satiated, only the top level is "very quickly". A satiated vampire gets
        // no adverb.
        if (you.hunger_state < HUNGER_SATIATED)
            text += " slowly";
        else if (you.hunger_state == HUNGER_ENGORGED)
            text += " very quickly";
        else
            text += " quickly";
    }
    if (duration_expiring(DUR_REGENERATION))
        text += " (expires)";
    out.push_back(text);
}

// Up to 3 is mildly, 4 and 5 quite, 6 to 10 very, 11 and more extremely. The steps at 5 and 10 are
// also those of the "Pois" light, so "extremely" goes with its red. The caller adds the space
// after the word.
static const char* poison_degree(int turns)
{
    return turns > 10 ? "extremely" : turns > 5 ? "very" : turns > 3 ? "quite" : "mildly";
}

// The words carry their own trailing space, because the middle step (41 to 120) is empty and must
// leave plain "diseased". The limits match those of the "Sick" light.
static const char* disease_degree(int counter)
{
    return counter > 120 ? "badly " : counter > 40 ? "" : "mildly ";
}

// Levels 0 to 4 index the table, and level 2 is an empty word that gives plain "glowing". Anything
// outside that range, negative values included, falls to the strongest wording instead of reading
// past the table.
static const char* glow_degree(int level)
{
    static const char* const words[] = {"very slightly ", "slightly ", "", "moderately ",
                                        "heavily "};
    return level >= 0 && level < 5 ? words[level] : "really heavily ";
}

// Movement cost above 10 is slow however large; 10 says nothing.
static const char* speed_word(int cost)
{
    // The smaller limit has to be tested first: 7 is very quick, while 8 and 9 are quick.
    if (cost < 8)
        return "very quick";
    if (cost < 10)
        return "quick";
    if (cost > 10)
        return "slow";
    // A null return tells the caller to add no entry at all.
    return nullptr;
}

// Each limit is exclusive and the first that fits wins, so the rows must stay in ascending order:
// 29 is "slightly", 30 is "somewhat".
static const char* magic_resistance_word(int mr)
{
    return mr < 10    ? "not"
           : mr < 30  ? "slightly"
           : mr < 60  ? "somewhat"
           : mr < 90  ? "quite"
           : mr < 120 ? "very"
           : mr < 140 ? "extremely"
                      : "incredibly";
}

// The result is glued straight onto "stealthy", so the lowest three end in "un" without a space
// ("very unstealthy") and the others end in a space. From 90 to 119 the prefix is empty.
static const char* stealth_prefix(int stealth)
{
    return stealth < 10    ? "extremely un"
           : stealth < 30  ? "very un"
           : stealth < 60  ? "un"
           : stealth < 90  ? "fairly "
           : stealth < 120 ? ""
           : stealth < 160 ? "quite "
           : stealth < 220 ? "very "
           : stealth < 300 ? "extremely "
           : stealth < 400 ? "extraordinarily "
           : stealth < 520 ? "incredibly "
                           : "uncannily ";
}

// The list behind "@:". Magic resistance and stealth are pushed without a condition, so it is
// never empty and the caller needs no fallback text.
static std::vector<std::string> status_entries()
{
    std::vector<std::string> out;
    auto add_if = [&](bool cond, const char* text)
    {
        if (cond)
            out.push_back(text);
    };
    // A duration's own entry, with its expiry mark.
    auto add_timed = [&](int dur, const char* text)
    {
        if (running(dur))
            out.push_back(with_expiring_mark(dur, text));
    };

    add_if(you.paralysed(), "paralysed");
    add_if(running(DUR_PETRIFIED), "petrified");
    add_if(running(DUR_SLEEP), "sleeping");
    add_if(you.burden_state == BURDEN_BURDENED, "burdened");
    add_if(you.burden_state == BURDEN_OVERLOADED, "overloaded");
    add_if(running(DUR_BREATH_WEAPON), "short of breath");
    add_if(running(DUR_MESMERISED), "mesmerised");
    add_if(running(DUR_LIQUID_FLAMES), "liquid flames");
    add_timed(DUR_ICY_ARMOUR, "icy armour");
    // Deflection hides repulsion when both run, as it does among the status lights.
    if (running(DUR_DEFLECT_MISSILES))
        add_timed(DUR_DEFLECT_MISSILES, "deflect missiles");
    else
        add_timed(DUR_REPEL_MISSILES, "repel missiles");
    add_if(running(DUR_PRAYER), "praying");
    add_regeneration(out);
    add_timed(DUR_STONEMAIL, "stone mail");
    add_if(running(DUR_STONESKIN), "stone skin");
    add_if(running(DUR_TELEPORT), "about to teleport");
    add_timed(DUR_DEATH_CHANNEL, "death channel");
    add_timed(DUR_FORESCRY, "forewarned");
    add_timed(DUR_SILENCE, "silence");
    add_timed(DUR_INVIS, "invisible");
    add_if(you.confused(), "confused");
    add_if(running(DUR_EXHAUSTED), "exhausted");
    add_if(running(DUR_MIGHT), "mighty");
    add_if(running(DUR_DIVINE_VIGOUR), "divinely vigorous");
    add_if(running(DUR_DIVINE_STAMINA), "divinely fortified");
    add_if(running(DUR_BERSERKER), "berserking");
    if (player_airborne())
    {
        // The amulet decides the word, while controlled flight decides the mark: flight under
        // control does not run out, so it is never shown as expiring.
        std::string text =
            player_wearing_amulet(AMU_CONTROLLED_FLIGHT, true) ? "flying" : "levitating";
        if (duration_expiring(DUR_LEVITATION) && !player_controlled_flight())
            text += " (expires)";
        out.push_back(text);
    }
    add_timed(DUR_BARGAIN, "charismatic");
    add_if(running(DUR_SLAYING), "deadly");
    if (running(DUR_SAGE))
    {
        // The label is checked for null because adding a null pointer to a std::string is
        // undefined; without a label the entry is just "studying ".
        const char* skill = skill_label(you.sage_skill);
        out.push_back(
            with_expiring_mark(DUR_SAGE, std::string("studying ") + (skill ? skill : "")));
    }
    add_if(running(DUR_MAGIC_SHIELD), "shielded");
    add_timed(DUR_FIRE_SHIELD, "immune to fire clouds");
    if (running(DUR_POISONING))
        out.push_back(std::string(poison_degree(you.duration[DUR_POISONING])) + " poisoned");
    if (you.disease != 0)
        out.push_back(std::string(disease_degree(you.disease)) + "diseased");
    // Contamination decides whether there is an entry and the glow level only picks the word, so a
    // small amount at level 0 still reads "very slightly glowing".
    if (you.contamination != 0)
        out.push_back(
            bounded_stringf(STATUS_TEXT_SIZE, "%sglowing", glow_degree(player_glow_level())));
    // A species that rots by nature has the entry even when the rotting counter is zero.
    add_if(you.rotting != 0 || species_rots(you.species), "rotting");
    add_timed(DUR_CONFUSING_TOUCH, "confusing touch");
    add_if(running(DUR_SURE_BLADE), "bonded with blade");

    // Multiplying before dividing keeps the precision until the end, and the division then
    // truncates: a factor of 15 with a movement speed of 7 gives 105 / 10 = 10, which adds no
    // word.
    if (const char* word = speed_word(player_speed_factor() * player_movement_speed() / 10))
        out.push_back(word);

    // Slow and haste cancel out, leaving no entry. Swiftness is named only when neither runs, so
    // it stays unmentioned even when the two cancel.
    const bool slowed = running(DUR_SLOW), hasted = running(DUR_HASTE);
    if (slowed && !hasted)
        out.push_back("slowed");
    else if (hasted && !slowed)
        out.push_back(with_expiring_mark(DUR_HASTE, "hasted"));
    else if (!hasted && !slowed && running(DUR_SWIFTNESS))
        out.push_back("swift");

    add_if(you.attribute[ATTR_HELD] != 0, "held");
    out.push_back(bounded_stringf(STATUS_TEXT_SIZE, "%s resistant to magic",
                                  magic_resistance_word(player_magic_resistance())));
    out.push_back(
        bounded_stringf(STATUS_TEXT_SIZE, "%sstealthy", stealth_prefix(player_stealth())));
    return out;
}

// Every sentence begins with its own line feed, so the result can be appended directly after the
// state list; with no form and no death's door it is empty and leaves no blank line.
static std::string form_sentences()
{
    std::string text;
    const bool vampire_bat =
        species_takes_bat_form(you.species) && you.attribute[ATTR_CURRENT_FORM] == TRAN_BAT;
    // The form attribute gives a sentence only while the transformation lasts.
    if (running(DUR_TRANSFORMATION))
    {
        switch (you.attribute[ATTR_CURRENT_FORM])
        {
        case TRAN_SPIDER:
            text += "\nYou are in spider-form.";
            break;
        case TRAN_BLADE_HANDS:
            text += "\nYou have blades for hands.";
            break;
        case TRAN_STATUE:
            text += "\nYou are a statue.";
            break;
        case TRAN_ICE_BEAST:
            text += "\nYou are an ice creature.";
            break;
        case TRAN_DRAGON:
            text += "\nYou are in dragon-form.";
            break;
        case TRAN_LICH:
            text += "\nYou are in lich-form.";
            break;
        case TRAN_BAT:
            text += "\nYou are in ";
            if (you.species == SP_VAMPIRE)
                text += "vampire ";
            text += "bat-form.";
            break;
        default:
            break;
        }
        // A vampire's bat form lasts as long as it likes.
        if (!vampire_bat && duration_expiring(DUR_TRANSFORMATION))
            text += " (Expiring.)";
    }
    // Independent of the form: both sentences can appear, each on its own line.
    if (running(DUR_DEATHS_DOOR))
        text += "\nYou are standing in death's doorway.";
    return text;
}

// Pushes what the species brings at the current experience level. These phrases open the "A:"
// list, ahead of anything a mutation adds.
static void add_species_abilities(std::vector<std::string>& out)
{
    const int xl = you.experience_level;
    const bool grown = xl >= 7; // a draconian's breath comes at level 7
    switch (you.species)
    {
    case SP_MUMMY:
        out.push_back("in touch with death");
        break;
    case SP_NAGA:
        // The mutation replaces the naga's spit with the breath, so only one of the two is pushed
        // here.
        out.push_back(player_mutation_degree(MUT_BREATHE_POISON) == 0 ? "spit poison"
                                                                      : "breathe poison");
        break;
    case SP_RED_DRACONIAN:
        if (grown)
            out.push_back("breathe fire");
        break;
    case SP_WHITE_DRACONIAN:
        if (grown)
            out.push_back("breathe frost");
        break;
    case SP_GREEN_DRACONIAN:
        if (grown)
            out.push_back("breathe poison");
        break;
    case SP_YELLOW_DRACONIAN:
        if (grown)
        {
            out.push_back("spit acid");
            out.push_back("acid resistance");
        }
        break;
    case SP_GREY_DRACONIAN:
        if (grown)
            out.push_back("spiky tail");
        break;
    case SP_BLACK_DRACONIAN:
        if (grown)
            out.push_back("breathe lightning");
        break;
    case SP_PURPLE_DRACONIAN:
        if (grown)
            out.push_back("breathe power");
        break;
    case SP_MOTTLED_DRACONIAN:
        if (grown)
            out.push_back("breathe sticky flames");
        break;
    case SP_PALE_DRACONIAN:
        if (grown)
            out.push_back("breathe steam");
        break;
    case SP_KENKU:
        // Nothing below level 5, "able to fly" from 5 to 14, and the continuous form from 15.
        if (xl >= 5)
            out.push_back(xl >= 15 ? "able to fly continuously" : "able to fly");
        break;
    case SP_MERFOLK:
        out.push_back("change form in water");
        break;
    case SP_VAMPIRE:
        // Needs both level 13 and a blood level under satiated, so the phrase comes and goes as
        // the vampire feeds.
        if (xl >= 13 && you.hunger_state < HUNGER_SATIATED)
            out.push_back("in touch with death");
        break;
    default:
        break;
    }
}

namespace
{
// The text a mutation adds to the "A:" line; "%d" takes the level (or ten
// times it for the percentages).
struct mutation_text
{
    int mutation;
    // Used as a printf format with one int argument: at most one "%d", and a literal percent sign
    // must be doubled. Texts without "%d" simply ignore the argument.
    const char* text;
    // Set where the text holds only at the full degree; at 1 or 2 the mutation still counts in the
    // sums.
    bool only_at_level_3 = false;
    bool percent = false;
};

// Looked up by mutation, so the order of the rows does not affect the output. A mutation without a
// row, such as most scales, shows up only through the sums.
const mutation_text mutation_texts[] = {
    {MUT_REPULSION_FIELD, "repel missiles", true},
    {MUT_POISON_RESISTANCE, "poison resistance"},
    {MUT_CARNIVOROUS, "carnivore %d"},
    {MUT_HERBIVOROUS, "herbivore %d"},
    {MUT_HEAT_RESISTANCE, "fire resistance %d"},
    {MUT_COLD_RESISTANCE, "cold resistance %d"},
    {MUT_SHOCK_RESISTANCE, "electricity resistance"},
    {MUT_REGENERATION, "regeneration %d"},
    {MUT_SLOW_HEALING, "slow healing %d"},
    {MUT_FAST_METABOLISM, "fast metabolism %d"},
    {MUT_SLOW_METABOLISM, "slow metabolism %d"},
    {MUT_TELEPORT_CONTROL, "teleport control"},
    {MUT_TELEPORT, "teleportitis %d"},
    {MUT_MAGIC_RESISTANCE, "magic resistance %d"},
    {MUT_FAST, "speed %d"},
    {MUT_ACUTE_VISION, "see invisible"},
    {MUT_DEFORMED, "deformed body %d"},
    {MUT_TELEPORT_AT_WILL, "teleport at will %d"},
    {MUT_SPIT_POISON, "spit poison %d"},
    {MUT_MAPPING, "sense surroundings %d"},
    {MUT_BREATHE_FLAMES, "breathe flames %d"},
    {MUT_BLINK, "blink"},
    {MUT_HORNS, "horns %d"},
    {MUT_BEAK, "beak"},
    {MUT_SCREAM, "screaming %d"},
    {MUT_CLARITY, "clarity"},
    {MUT_BERSERK, "berserk %d"},
    {MUT_DETERIORATION, "deterioration %d"},
    {MUT_BLURRY_VISION, "blurry vision %d"},
    {MUT_MUTATION_RESISTANCE, "mutation resistance %d"},
    {MUT_FRAIL, "-%d%% hp", false, true},
    {MUT_ROBUST, "+%d%% hp", false, true},
    {MUT_TORMENT_RESISTANCE, "torment resistance"},
    {MUT_NEGATIVE_ENERGY_RESISTANCE, "life protection %d"},
    {MUT_SUMMON_MINOR_DEMONS, "summon minor demons"},
    {MUT_SUMMON_DEMONS, "summon demons"},
    {MUT_HURL_HELLFIRE, "hurl hellfire"},
    {MUT_CALL_TORMENT, "call torment"},
    {MUT_RAISE_DEAD, "raise dead"},
    {MUT_CONTROL_DEMONS, "control demons"},
    {MUT_DEATH_STRENGTH, "draw strength from death and destruction"},
    {MUT_CHANNEL_HELL, "channel magical energy from Hell"},
    {MUT_DRAIN_LIFE, "drain life"},
    {MUT_THROW_FLAMES, "throw flames of Gehenna"},
    {MUT_THROW_FROST, "throw frost of Cocytus"},
    {MUT_SMITE, "invoke powers of Tartarus"},
    {MUT_CLAWS, "claws %d"},
    {MUT_FANGS, "sharp teeth %d"},
    {MUT_HOOVES, "hooves"},
    {MUT_TALONS, "talons"},
    {MUT_BREATHE_POISON, "breathe poison"},
    {MUT_STINGER, "stinger %d"},
    {MUT_BIG_WINGS, "large and strong wings"},
    {MUT_SAPROVOROUS, "saprovore %d"},
    {MUT_GOURMAND, "gourmand"},
    {MUT_SHAGGY_FUR, "shaggy fur", true},
    {MUT_HIGH_MP, "+%d%% mp", false, true},
    {MUT_LOW_MP, "-%d%% mp", false, true},
};

// What the mutations add to armour class, evasion and the three stats.
struct mutation_sums
{
    // Totals over all mutations, gathered during the loop and printed once after it, so that
    // opposing effects are netted.
    int ac = 0, ev = 0, str = 0, intel = 0, dex = 0;
};
} // namespace

// Null means the mutation has no phrase of its own.
static const mutation_text* find_mutation_text(int mutation)
{
    for (const mutation_text& row : mutation_texts)
        if (row.mutation == mutation)
            return &row;
    return nullptr;
}

// Adds one mutation's share to the totals. The formulas are meant for degrees from 1 up: at 0 some
// would yield values such as 2 * 0 - 1 = -1, which is why the caller skips absent mutations first.
static void add_mutation_sums(int mutation, int level, mutation_sums& s)
{
    const int L = level;
    switch (mutation)
    {
    case MUT_TOUGH_SKIN:
    case MUT_GREY_SCALES:
    case MUT_SHAGGY_FUR:
    case MUT_BLUE_SCALES:
    case MUT_SPECKLED_SCALES:
    case MUT_IRIDESCENT_SCALES:
    case MUT_PATTERNED_SCALES:
        s.ac += L;
        break;
    case MUT_STRONG:
        s.str += L;
        break;
    case MUT_CLEVER:
        s.intel += L;
        break;
    case MUT_AGILE:
        s.dex += L;
        break;
    case MUT_GREEN_SCALES:
    case MUT_NACREOUS_SCALES:
    case MUT_BLACK2_SCALES:
    case MUT_WHITE_SCALES:
        // Armour 1, 3, 5 for degrees 1 to 3.
        s.ac += 2 * L - 1;
        break;
    case MUT_BLACK_SCALES:
        s.ac += 3 * L;
        s.dex -= L;
        break;
    case MUT_BONEY_PLATES:
        s.ac += L + 1;
        s.dex -= L;
        break;
    case MUT_REPULSION_FIELD:
        // The one source of evasion here, giving 1, 3, 5.
        s.ev += 2 * L - 1;
        break;
    case MUT_WEAK:
        s.str -= L;
        break;
    case MUT_DOPEY:
        s.intel -= L;
        break;
    case MUT_CLUMSY:
        s.dex -= L;
        break;
    case MUT_STRONG_STIFF:
        s.str += L;
        s.dex -= L;
        break;
    case MUT_FLEXIBLE_WEAK:
        s.str -= L;
        s.dex += L;
        break;
    case MUT_RED_SCALES:
        // Armour 1, 2, 4: the extra point comes only at degree 3.
        s.ac += L + (L == 3 ? 1 : 0);
        break;
    case MUT_GREY2_SCALES:
        // Armour 2, 4, 6 against dexterity -1, -1, -2.
        s.ac += 2 * L;
        s.dex -= L == 3 ? 2 : 1;
        break;
    case MUT_METALLIC_SCALES:
        // Armour 3, 7, 10; degree 1 is a special case because 3 * L + 1 would give 4. Dexterity
        // falls by 2, 3, 4.
        s.ac += L == 1 ? 3 : 3 * L + 1;
        s.dex -= L + 1;
        break;
    case MUT_YELLOW_SCALES:
        // Armour 2, 4, 6; the first degree costs no dexterity, the next two cost 1 and 2.
        s.ac += 2 * L;
        s.dex -= L - 1;
        break;
    case MUT_BROWN_SCALES:
        // Armour 2, 4, 5.
        s.ac += L == 3 ? 5 : 2 * L;
        break;
    case MUT_PURPLE_SCALES:
        s.ac += 2 * L;
        break;
    case MUT_ORANGE_SCALES:
        // Armour 1, 3, 4.
        s.ac += L + (L >= 2 ? 1 : 0);
        break;
    case MUT_INDIGO_SCALES:
        // Armour 2, 3, 5.
        s.ac += L == 1 ? 2 : 2 * L - 1;
        break;
    case MUT_RED2_SCALES:
        // Armour 2, 5, 7 with dexterity 0, -1, -2.
        s.ac += 2 * L + (L >= 2 ? 1 : 0);
        s.dex -= L - 1;
        break;
    default:
        break;
    }
}

// The list behind "A:": species abilities, two special cases, the mutations in numeric order, then
// the net sums. It can be empty.
static std::vector<std::string> mutation_entries()
{
    std::vector<std::string> out;
    add_species_abilities(out);
    if (species_wears_robes_only(you.species))
        out.push_back("unfitting armour");
    if (beogh_grants_water_walking())
        out.push_back("water walking");

    mutation_sums sums;
    for (int mutation = 0; mutation < NUM_MUTATIONS; ++mutation)
    {
        // The degree in effect, which can be lower than the stored one. A mutation whose effect is
        // down to 0 is left out entirely, not greyed.
        const int level = player_mutation_degree(mutation);
        if (level == 0)
            continue;
        // Has to come before the row check, whose `continue` would otherwise drop the sums of
        // mutations without a phrase. Shaggy fur at degree 2 adds 2 to AC yet prints no text.
        add_mutation_sums(mutation, level, sums);
        const mutation_text* row = find_mutation_text(mutation);
        if (!row || (row->only_at_level_3 && level != 3))
            continue;
        // Percentages go in steps of ten: a frail character at degree 2 gets "-20% hp".
        std::string text =
            bounded_stringf(STATUS_TEXT_SIZE, row->text, row->percent ? 10 * level : level);
        // Grey marks a mutation working below its stored degree. The tags go on after formatting,
        // so the length bound cannot cut off the closing one.
        if (level < you.mutations[mutation])
            text = "<darkgrey>" + text + "</darkgrey>";
        out.push_back(text);
    }

    // Only the plus needs adding, as "%d" writes the minus itself.
    auto sign = [](int v) { return v > 0 ? "+" : ""; };
    if (sums.ac != 0)
        out.push_back(bounded_stringf(STATUS_TEXT_SIZE, "AC %s%d", sign(sums.ac), sums.ac));
    // A fixed plus is enough: the only contribution to evasion is positive.
    if (sums.ev != 0)
        out.push_back(bounded_stringf(STATUS_TEXT_SIZE, "EV +%d", sums.ev));
    // Equal gains and losses vanish: strong 2 with weak 2 sums to 0 and leaves no entry.
    if (sums.str != 0)
        out.push_back(bounded_stringf(STATUS_TEXT_SIZE, "Str %s%d", sign(sums.str), sums.str));
    if (sums.intel != 0)
        out.push_back(bounded_stringf(STATUS_TEXT_SIZE, "Int %s%d", sign(sums.intel), sums.intel));
    if (sums.dex != 0)
        out.push_back(bounded_stringf(STATUS_TEXT_SIZE, "Dex %s%d", sign(sums.dex), sums.dex));
    return out;
}

std::string status_mutation_summary()
{
    const std::vector<std::string> states = status_entries();
    // Both separators are the same comma, so the last state is not set apart from the rest.
    std::string text = "<w>@:</w> " + join_string_list(states.begin(), states.end(), ", ", ", ");
    text += form_sentences();

    text += "\n<w>A:</w> ";
    const std::vector<std::string> traits = mutation_entries();
    if (traits.empty())
        text += "no striking features";
    else
        text += join_string_list(traits.begin(), traits.end(), ", ", ", ");

    text += ability_overview_line();
    // Comes last because it works on the whole text in place, once the label, the lists and the
    // ability line are all there to be measured against the screen width.
    linebreak_tagged_string(text, screen_columns());
    return text;
}
