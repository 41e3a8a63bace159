/*
 * Builds the descriptions of armour and jewellery as strings in which "$" breaks a line. Each
 * describer appends its parts in a fixed order, numbers first, and both take their artefact
 * sentences from artefact_property_text, which walks a table and then adds the properties whose
 * wording needs more than a row. Identification flags and the `verbose` switch decide which parts
 * appear, so moving a sentence or loosening its condition can reveal what the player has not yet
 * learnt. The items are only read, and nothing is kept between calls.
 */
#include "help/describe_armour.h"

#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "items/randart_unrand.h"
#include "player/actor.h"
#include "player/player_queries.h"

REVISION("$Rev: 10425 $");

// Adds to what is already there, so it can complete a sentence in progress. A negative value
// brings its own minus, and zero counts as positive: with `show_plus`, 3 gives "+3", 0 gives "+0"
// and -2 gives "-2".
void append_number(std::string& description, int value, bool show_plus)
{
    if (show_plus && value >= 0)
        description += "+";
    description += std::to_string(value);
}

void append_defence_stats(std::string& description, const item_record& armour)
{
    // The rating is a plain amount and goes without a plus, while the modifier always shows its
    // sign. Values of 5 and -1 give "$Armour rating: 5       Evasion modifier: -1" on a single
    // line.
    description += "$Armour rating: ";
    append_number(description, item_property_value(armour, 0), false);
    description += "       Evasion modifier: ";
    append_number(description, item_property_value(armour, 1), true);
}

// ---------------------------------------------------------------------------
// Artefact properties.

namespace
{
// One property with a fixed sentence. A resistance row holds just the noun, because
// resistance_phrase chooses the front half by value. Metabolism, stealth and mutagenic radiation,
// whose wording also varies, have no row and are written after the table.
struct property_sentence
{
    artefact_prop_type property;
    const char* sentence; // "%d" stands for the value with its sign
    bool resistance;      // the sentence is the word behind a scale phrase
};

// In the order they are written.
const property_sentence artefact_property_sentences[] = {
    {RAP_AC, "It affects your AC (%d).", false},
    {RAP_EVASION, "It affects your evasion (%d).", false},
    {RAP_STRENGTH, "It affects your strength (%d).", false},
    {RAP_INTELLIGENCE, "It affects your intelligence (%d).", false},
    {RAP_DEXTERITY, "It affects your dexterity (%d).", false},
    {RAP_ACCURACY, "It affects your accuracy (%d).", false},
    {RAP_DAMAGE, "It affects your damage-dealing abilities (%d).", false},
    {RAP_FIRE, "fire", true},
    {RAP_COLD, "cold", true},
    {RAP_ELECTRICITY, "It insulates you from electricity.", false},
    {RAP_POISON, "It protects you from poison.", false},
    {RAP_NEGATIVE_ENERGY, "negative energy", true},
    {RAP_MAGIC, "It increases your resistance to enchantments.", false},
    {RAP_MAGICAL_POWER, "It affects your mana capacity (%d).", false},
    {RAP_EYESIGHT, "It enhances your eyesight.", false},
    {RAP_INVISIBLE, "It lets you turn invisible.", false},
    {RAP_LEVITATE, "It lets you levitate.", false},
    {RAP_BLINK, "It lets you blink.", false},
    {RAP_CAN_TELEPORT, "It lets you teleport.", false},
    {RAP_BERSERK, "It lets you go berserk.", false},
    {RAP_MAPPING, "It lets you sense your surroundings.", false},
    {RAP_NOISES, "It makes noises.", false},
    {RAP_PREVENT_SPELLCASTING, "It prevents spellcasting.", false},
    {RAP_CAUSE_TELEPORTATION, "It causes teleportation.", false},
    {RAP_PREVENT_TELEPORTATION, "It prevents most forms of teleportation.", false},
    {RAP_ANGRY, "It makes you angry.", false},
    {RAP_CURSED, "It may recurse itself.", false},
};
// This counts rows and no more. A new property needs both its row and a new number here, and a
// doubled or misplaced row would go unnoticed.
static_assert(sizeof artefact_property_sentences / sizeof artefact_property_sentences[0] == 27,
              "every described property has one row");

// Values from 3 up share the strongest protection, and those from -3 down the last phrase. Zero
// would also fall through to "extremely vulnerable", so it must be kept out beforehand, as the
// `shown` test in artefact_property_text does.
const char* resistance_phrase(int value)
{
    if (value >= 3)
        return "It renders you almost immune to ";
    if (value == 2)
        return "It greatly protects you from ";
    if (value == 1)
        return "It protects you from ";
    if (value == -1)
        return "It makes you vulnerable to ";
    if (value == -2)
        return "It makes you very vulnerable to ";
    return "It makes you extremely vulnerable to ";
}

std::string signed_text(int value)
{
    std::string text;
    append_number(text, value, true);
    return text;
}
} // namespace

std::string artefact_property_text(const item_record& item)
{
    artefact_properties_t values;
    artefact_known_props_t known;
    artefact_shown_properties(item, values, known, false);
    // A property is written only when it has a value and the player knows of it. Every sentence
    // below passes this test except an unrandart's own words.
    const auto shown = [&](artefact_prop_type prop) { return values[prop] != 0 && known[prop]; };

    std::string text;
    for (const property_sentence& row : artefact_property_sentences)
    {
        // The curse property has a sentence for positive values only; the other rows are written
        // for either sign.
        if (!shown(row.property) || (row.property == RAP_CURSED && values[row.property] < 0))
            continue;
        const int value = values[row.property];
        text += "$";
        // Fire at 2 gives "$It greatly protects you from fire." and AC at -3 gives "$It affects
        // your AC (-3).". A sentence without "%d" comes through unchanged.
        if (row.resistance)
            text += std::string(resistance_phrase(value)) + row.sentence + ".";
        else
            text += replace_all(row.sentence, "%d", signed_text(value));
    }

    if (shown(RAP_METABOLISM))
    {
        // The lesser sentence keeps its trailing blank.
        text += values[RAP_METABOLISM] > 2 ? "$It greatly speeds your metabolism."
                                           : "$It speeds your metabolism. ";
    }
    if (shown(RAP_STEALTH))
    {
        const int stealth = values[RAP_STEALTH];
        // The limits themselves do not count as "much": 20 gives "more stealthy", 21 "much more
        // stealthy" and -21 "much less stealthy".
        text += std::string("$It makes you ") + (stealth > 20 || stealth < -20 ? "much " : "")
                + (stealth < 0 ? "less" : "more") + " stealthy.";
    }
    if (shown(RAP_MUTAGENIC))
    {
        text += values[RAP_MUTAGENIC] > 3 ? "$It glows with mutagenic radiation."
                                          : "$It emits mutagenic radiation.";
    }

    // An unrandart's own words are shown whether or not it is identified.
    if (is_unrandom_artefact(item))
    {
        const std::string own = unrandart_description(0, item);
        if (!own.empty())
            text += "$$" + own;
    }
    // With nothing to tell, the result is empty, and the callers test for that so as not to leave
    // blank lines behind.
    return text;
}

// ---------------------------------------------------------------------------
// Armour.

static const char* armour_ego_sentence(int ego)
{
    // Indexed directly by the ego's number, so the order must follow the enumeration. The
    // assertion below catches a missing or surplus sentence, but not two that have changed places.
    static const char* const sentences[] = {
        nullptr,
        "It allows its wearer to run at a great speed.",
        "It protects its wearer from heat and fire.",
        "It protects its wearer from cold.",
        "It protects its wearer from poison.",
        "It allows its wearer to see invisible things.",
        "When activated it hides its wearer from the sight of others, but also increases their "
        "metabolic rate by a large amount.",
        "It increases the physical power of its wearer (+3 to strength).",
        "It increases the dexterity of its wearer (+3 to dexterity).",
        "It makes you more clever (+3 to intelligence).",
        "It is very cumbersome (-2 to EV, slows movement).",
        "It can be activated to allow its wearer to float above the ground and remain so "
        "indefinitely.",
        "It increases its wearer's resistance to enchantments.",
        "It protects its wearer from harm (+3 to AC).",
        "It enhances the stealth of its wearer.",
        "It protects its wearer from the effects of both cold and heat.",
        "It protects its wearer from the effects of negative energy.",
        "It greatly increases the power of its wearer's magical spells, but is only intended for "
        "those who have very little left to learn.",
        "It protects its wearer's possessions from damage and destruction.",
        "It reflects blocked things back in the direction they came from.",
    };
    static_assert(sizeof sentences / sizeof sentences[0] == SPARM_REFLECTION + 1,
                  "one sentence for every armour ego");
    // Entry 0 is a null pointer, from which no std::string may be built. The lower bound holds it
    // back, and a number outside the table gives an empty text instead of a read past its end.
    return ego >= 1 && ego <= SPARM_REFLECTION ? sentences[ego] : "";
}

// The paragraph of an armour's racial make; empty for a plain one.
static std::string armour_racial_text(const item_record& armour)
{
    const uint32_t race = get_item_race_flags(armour);
    std::string text;
    const char* people = nullptr;
    if (race == ISFLAG_DWARVEN)
    {
        text = "$$It is well-crafted and very durable.";
        people = "dwarves";
    }
    else if (race == ISFLAG_ELVEN)
    {
        text = "$$It is well-crafted and unobstructive";
        if (armour.sub_type == ARM_CLOAK || armour.sub_type == ARM_BOOTS)
            text += ", and helps its wearer avoid being noticed";
        // The full stop waits until here because cloaks and boots extend the sentence first.
        text += ".";
        people = "elves";
    }
    else if (race == ISFLAG_ORCISH)
    {
        // Orcish make has no sentence on its quality, so this break and the one before "It fits"
        // together form the blank line: "$$It fits orcs well.". The dwarven text reads "$$It is
        // well-crafted and very durable.$It fits dwarves well.".
        text = "$";
        people = "orcs";
    }
    else
        return "";
    return text + "$It fits " + people + " well.";
}

std::string armour_description(const item_record& armour, bool verbose)
{
    std::string description;
    const bool type_known = type_is_identified(armour);

    if (verbose && armour.sub_type != ARM_BUCKLER && armour.sub_type != ARM_SHIELD
        && armour.sub_type != ARM_LARGE_SHIELD)
    {
        append_defence_stats(description, armour);
    }

    const int ego = get_armour_ego_type(armour);
    // The ego is named only once the type is identified. The short form leaves it out even then.
    if (ego != SPARM_NORMAL && type_known && verbose)
        description += std::string("$$") + armour_ego_sentence(ego);

    if (is_random_artefact(armour))
    {
        const std::string properties = artefact_property_text(armour);
        if (!properties.empty())
            description += "$$" + properties;
        // On an unidentified piece this line would itself give away that it is an artefact, so it
        // waits for the type to be known.
        if (!has_ident_flags(armour, ISFLAG_PROPERTIES_KNOWN) && type_known)
            description += "$This armour may have some hidden properties.";
    }
    else
        description += armour_racial_text(armour);

    if (verbose && get_armour_slot(armour) == EQ_BODY_ARMOUR)
    {
        description += is_light_armour(armour)
                           ? "$$This is a light armour. Wearing it will exercise Dodging and "
                             "Stealth."
                           : "$$This is a heavy armour. Wearing it will exercise Armour.";
    }

    // The question is whether the artefact is known as one. An unrecognised artefact still gets
    // the ordinary line on enchantment, since its absence would betray it.
    if (!is_known_artefact(armour))
    {
        const int max_enchant = armour_max_enchant(armour);
        if (armour_is_hide(armour, false))
            description += "$Enchanting it will turn it into a suit of magical armour.";
        else if (armour.plus >= max_enchant && has_ident_flags(armour, ISFLAG_PLUSES_KNOWN))
            description += "$It is maximally enchanted.";
        else
        {
            description += "$It can be maximally enchanted to +";
            append_number(description, max_enchant, false);
            description += ".";
        }
    }
    return description;
}

// ---------------------------------------------------------------------------
// Jewellery.

static void append_stat_line(std::string& description, const char* prefix, int value)
{
    // The prefix has to end in an opening bracket, which is closed here: "$It affects your AC ("
    // with 4 becomes "$It affects your AC (+4).".
    description += prefix;
    append_number(description, value, true);
    description += ").";
}

// The numbers are written without asking whether they are known, so the caller must have checked
// that and ruled out amulets. A ring kind not listed here adds nothing.
static void append_jewellery_stats(std::string& description, const item_record& jewellery)
{
    switch (jewellery.sub_type)
    {
    case RING_PROTECTION:
        append_stat_line(description, "$It affects your AC (", jewellery.plus);
        break;
    case RING_STRENGTH:
        append_stat_line(description, "$It affects your strength (", jewellery.plus);
        break;
    case RING_SLAYING:
        // jewellery_description lets a ring with both numbers at zero come this far only if it is
        // an artefact.
        if (jewellery.plus == 0 && jewellery.plus2 == 0)
        {
            description +=
                "This buggy ring affects neither your accuracy nor your damage-dealing abilities.";
            break;
        }
        // Accuracy and damage are independent, and a zero gets no line: 0 and 5 give the damage
        // sentence alone.
        if (jewellery.plus != 0)
            append_stat_line(description, "$It affects your accuracy (", jewellery.plus);
        if (jewellery.plus2 != 0)
            append_stat_line(description, "$It affects your damage-dealing abilities (",
                             jewellery.plus2);
        break;
    case RING_EVASION:
        append_stat_line(description, "$It affects your evasion (", jewellery.plus);
        break;
    case RING_DEXTERITY:
        append_stat_line(description, "$It affects your dexterity (", jewellery.plus);
        break;
    case RING_INTELLIGENCE:
        append_stat_line(description, "$It affects your intelligence (", jewellery.plus);
        break;
    default:
        break;
    }
}

std::string jewellery_description(const item_record& jewellery, bool verbose)
{
    std::string description;
    const bool artefact = is_random_artefact(jewellery);
    const bool slaying = !jewellery_is_amulet(jewellery) && jewellery.sub_type == RING_SLAYING;

    // An ordinary ring at 0 gets no line, but an artefact ring of protection shows even "+0".
    // `plus2` can open this block only for slaying, the one kind that writes it. Artefacts show
    // their numbers in the short form too.
    if ((verbose || artefact) && has_ident_flags(jewellery, ISFLAG_PLUSES_KNOWN)
        && (jewellery.plus != 0 || (slaying && jewellery.plus2 != 0) || artefact))
    {
        if (!jewellery_is_amulet(jewellery))
            append_jewellery_stats(description, jewellery);
    }

    if (artefact)
    {
        const std::string properties = artefact_property_text(jewellery);
        // Each property sentence already begins with "$", so one more makes a blank line.
        if (!properties.empty())
            description += "$" + properties;
        // Unlike weapons and armour, this does not wait for the type.
        if (!has_ident_flags(jewellery, ISFLAG_PROPERTIES_KNOWN))
        {
            description += std::string("$This ")
                           + (jewellery_is_amulet(jewellery) ? "amulet" : "ring")
                           + " may have hidden properties.";
        }
    }
    return description;
}

// For an artefact known as such the properties flag alone decides, and `check_egos` plays no part.
// Any other item needs `check_egos` and an identified type. Jewellery then counts as known
// whatever its kind, armour is judged by its ego, and the remaining item classes give false.
bool item_properties_known(const item_record& item, bool check_egos)
{
    if (is_known_artefact(item))
        return has_ident_flags(item, ISFLAG_PROPERTIES_KNOWN);
    if (!check_egos || !type_is_identified(item))
        return false;
    if (item.base_type == OBJ_ARMOUR)
    {
        const int ego = get_armour_ego_type(item);
        return ego >= SPARM_RUNNING && ego < SPARM_REFLECTION;
    }
    return item.base_type == OBJ_JEWELLERY;
}
