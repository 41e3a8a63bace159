/*
 * Picks the words that messages use for a monster: its pronouns, the verb form that follows its
 * name, the names of its limbs, and insults drawn from the speech database. Pronouns go from type
 * to gender to a table column. Limb names start from the body shape and are refined by glyph or
 * type; arm_name falls back on hand_name for shapes without arms, and hand_name on foot_name for
 * shapes whose limbs are named as feet. Each limb function can also report whether its word has a
 * plural. For the chaos spawn the words are random, so a caller that needs the same word twice
 * must keep the string.
 */
#include "monsters/mon_body_words.h"

#include <cctype>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monsters/mon-util.h"
#include "monsters/mon_shape.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "textdb/database.h"

REVISION("$Rev: 10494 $");

// ---------------------------------------------------------------------------
// Gender and pronouns

monster_gender_type monster_gender(int type)
{
    if (!species_row(type))
        return GENDER_NEUTER;
    // These kinds are female whether unique or not, so they must be tested before the next check
    // turns every type that is not unique into a neuter.
    if (mons_type_is_mermaid(type) || type == MONS_HARPY || type == MONS_SPHINX)
        return GENDER_FEMALE;
    // The three named types are neuter even if they carry the unique flag; without them here they
    // would reach the switch and come out male.
    if (!mons_type_unique(type) || type == MONS_PLAYER_GHOST || type == MONS_ROYAL_JELLY
        || type == MONS_LERNAEAN_HYDRA)
    {
        return GENDER_NEUTER;
    }
    switch (type)
    {
    case MONS_JESSICA:
    case MONS_PSYCHE:
    case MONS_EROLCHA:
    case MONS_ERICA:
    case MONS_JOSEPHINE:
    case MONS_AGNES:
    case MONS_MAUD:
    case MONS_LOUISE:
    case MONS_FRANCES:
    case MONS_MARGERY:
    case MONS_TIAMAT:
    case MONS_ERESHKIGAL:
    case MONS_ROXANNE:
    case MONS_SONJA:
    case MONS_ILSUIW:
    case MONS_NERGALLE:
        return GENDER_FEMALE;
    // Any unique not listed above is male, so a new female unique has to be added to the list.
    default:
        return GENDER_MALE;
    }
}

// One row per pronoun form; the columns neuter, male, female.
static const char* const pronoun_table[][3] = {
    {"It", "He", "She"},
    {"it", "he", "she"},
    {"Its", "His", "Her"},
    {"its", "his", "her"},
    {"itself", "himself", "herself"},
    {"it", "him", "her"},
};

// A monster that is not visible is always "it", which keeps its gender from showing in the
// message. A form outside the table gives an empty string.
std::string mons_pronoun(int type, int form, bool visible)
{
    if (form < PRONOUN_CAP || form > PRONOUN_OBJECTIVE)
        return "";
    const monster_gender_type gender = visible ? monster_gender(type) : GENDER_NEUTER;
    // The form is the row and the gender the column, so the order of both enums must match the
    // table: the objective form of a female type reads "her" from the last row. The range check
    // above keeps the row index within the table.
    return pronoun_table[form][gender];
}

std::string monsters::pronoun(int form, bool force_visible) const
{
    // force_visible skips the sight check, for text that should show the gender of a monster the
    // player cannot see at the moment.
    return mons_pronoun(type, form, force_visible || you.can_see(this));
}

// ---------------------------------------------------------------------------
// Verbs

std::string monsters::conjugate_verb(const std::string& verb) const
{
    // "!" marks a verb that must stay as written.
    if (!verb.empty() && verb[0] == '!')
        return verb.substr(1);
    // The verb arrives in its plural form, and "are" is irregular, so it is answered before the
    // ending rules.
    if (verb == "are")
        return "is";
    static const char* const take_plain_s[] = {"f", "fe", "y", ""};
    // Verbs with these endings just gain an "s", as "stay" becomes "stays"; the rest borrow the
    // noun rules of pluralise.
    if (ends_with_any(verb, take_plain_s))
        return verb + "s";
    return pluralise(verb);
}

// ---------------------------------------------------------------------------
// Body parts

static bool glyph_is(int type, const char* glyphs)
{
    const int glyph = monster_glyph(type);
    for (const char* g = glyphs; *g; ++g)
        if (glyph == *g)
            return true;
    return false;
}

// Callers that do not care about the plural pass null.
static void set_can_plural(bool* can_plural, bool value)
{
    if (can_plural)
        *can_plural = value;
}

// A word without a plural stays singular even when a plural is asked for; the caller learns this
// from can_plural and can choose its verb to match.
static std::string with_plural(const std::string& word, bool plural, bool can_plural)
{
    return plural && can_plural ? pluralise(word) : word;
}

std::string monsters::hand_name(bool plural, bool* can_plural) const
{
    set_can_plural(can_plural, true);
    bool pluralisable = true;
    const bool chaos = type == MONS_CHAOS_SPAWN;
    std::string word;

    switch (monster_shape(*this))
    {
    case MON_SHAPE_HUMANOID:
    case MON_SHAPE_WINGED_HUMANOID:
    case MON_SHAPE_TAILED_HUMANOID:
    case MON_SHAPE_WINGED_TAILED_HUMANOID:
        // Types shown as T, d or n have claws, and so do demons shown as a digit or '&'. Other
        // humanoid shapes leave the word empty and get "hand" below.
        if (glyph_is(type, "Tdn")
            || (mons_type_holiness(type) == HOLINESS_DEMONIC
                && (std::isdigit(monster_glyph(type)) || monster_glyph(type) == '&')))
        {
            word = "claw";
        }
        break;
    case MON_SHAPE_CENTAUR:
    case MON_SHAPE_NAGA:
        break;
    case MON_SHAPE_QUADRUPED:
    case MON_SHAPE_TAILLESS_QUADRUPED:
    case MON_SHAPE_WINGED_QUADRUPED:
    case MON_SHAPE_ARACHNID:
        // The random draw is made only for a chaos spawn, which gets pincers one time in four;
        // otherwise it takes the foot branch like the other types here.
        if (type == MONS_SCORPION || (chaos && one_chance_in(4)))
            word = "pincer";
        else
            return "front " + foot_name(plural, can_plural);
        break;
    case MON_SHAPE_BAT:
        word = "wing";
        break;
    case MON_SHAPE_SNAKE:
    case MON_SHAPE_FISH:
    case MON_SHAPE_BLOB:
        return foot_name(plural, can_plural);
    case MON_SHAPE_INSECT:
    case MON_SHAPE_WINGED_INSECT:
    case MON_SHAPE_CENTIPEDE:
        word = "antenna";
        break;
    case MON_SHAPE_SNAIL:
        word = "eye-stalk";
        break;
    case MON_SHAPE_PLANT:
        word = "leaf";
        break;
    case MON_SHAPE_FUNGUS:
        word = "body";
        pluralisable = false;
        break;
    case MON_SHAPE_ORB:
        switch (type)
        {
        // These orbs are a single eye, so "pupil" has no plural, unlike the great orb of eyes
        // below.
        case MONS_GIANT_EYEBALL:
        case MONS_EYE_OF_DRAINING:
        case MONS_SHINING_EYE:
        case MONS_EYE_OF_DEVASTATION:
            word = "pupil";
            pluralisable = false;
            break;
        case MONS_GREAT_ORB_OF_EYES:
            word = "pupil";
            break;
        case MONS_GIANT_SPORE:
        case MONS_CHAOS_SPAWN:
            word = "rhizome";
            break;
        default:
            word = "body";
            pluralisable = false;
            break;
        }
        break;
    case MON_SHAPE_MISC:
        if (glyph_is(type, "xX") || chaos)
            word = "tentacle";
        else
        {
            word = "body";
            pluralisable = false;
        }
        break;
    default:
        break;
    }

    // An empty word means no case found anything special. A chaos spawn then tries again half the
    // time, with a newly drawn shape; the repeats end because each one has an even chance of
    // settling for "hand".
    if (word.empty())
    {
        // The chaos spawn's body changes from call to call.
        if (chaos && coinflip())
            return hand_name(plural, can_plural);
        word = "hand";
    }
    set_can_plural(can_plural, pluralisable);
    return with_plural(word, plural, pluralisable);
}

std::string monsters::foot_name(bool plural, bool* can_plural) const
{
    // This first write matters for the plain "foot" and "feet" answer near the end, which returns
    // before the second one.
    set_can_plural(can_plural, true);
    bool pluralisable = true;
    const bool chaos = type == MONS_CHAOS_SPAWN;
    std::string word;

    switch (monster_shape(*this))
    {
    case MON_SHAPE_HUMANOID:
    case MON_SHAPE_WINGED_HUMANOID:
    case MON_SHAPE_TAILED_HUMANOID:
    case MON_SHAPE_WINGED_TAILED_HUMANOID:
        if (type == MONS_MINOTAUR)
            word = "hoof";
        else if (swimming() && (type == MONS_MERFOLK || mons_type_is_mermaid(type)))
        {
            word = "tail";
            pluralisable = false;
        }
        break;
    case MON_SHAPE_CENTAUR:
        word = "hoof";
        break;
    case MON_SHAPE_NAGA:
    case MON_SHAPE_SNAIL:
    case MON_SHAPE_ORB:
        word = "underside";
        pluralisable = false;
        break;
    case MON_SHAPE_QUADRUPED:
    case MON_SHAPE_TAILLESS_QUADRUPED:
    case MON_SHAPE_WINGED_QUADRUPED:
        // The chaos spawn is handled first, so its glyph plays no part. The others go by glyph,
        // except the yaks, which are named by type; a quadruped matching none of the tests keeps
        // an empty word and gets "foot".
        if (chaos)
        {
            static const char* const chaos_feet[] = {"paw", "talon", "hoof"};
            word = chaos_feet[random2(3)];
        }
        else if (glyph_is(type, "h"))
            word = "paw";
        else if (glyph_is(type, "lD"))
            word = "talon";
        else if (type == MONS_YAK || type == MONS_DEATH_YAK)
            word = "hoof";
        else if (glyph_is(type, "H"))
            word = (type == MONS_MANTICORE || type == MONS_SPHINX) ? "paw" : "talon";
        break;
    case MON_SHAPE_BAT:
        word = "claw";
        break;
    case MON_SHAPE_SNAKE:
    case MON_SHAPE_FISH:
        word = "tail";
        pluralisable = false;
        break;
    case MON_SHAPE_INSECT:
    case MON_SHAPE_WINGED_INSECT:
    case MON_SHAPE_ARACHNID:
    case MON_SHAPE_CENTIPEDE:
        word = "leg";
        break;
    case MON_SHAPE_PLANT:
        word = "root";
        break;
    case MON_SHAPE_FUNGUS:
        word = "stem";
        pluralisable = false;
        break;
    case MON_SHAPE_BLOB:
        word = "pseudopod";
        break;
    case MON_SHAPE_MISC:
        if (glyph_is(type, "xX") || chaos)
            word = "tentacle";
        else
        {
            word = "underside";
            pluralisable = false;
        }
        break;
    default:
        break;
    }

    if (word.empty())
    {
        if (chaos && coinflip())
            return foot_name(plural, can_plural);
        // "feet" is irregular, so it is written out here and bypasses pluralise.
        return plural ? "feet" : "foot";
    }
    set_can_plural(can_plural, pluralisable);
    return with_plural(word, plural, pluralisable);
}

std::string monsters::arm_name(bool plural, bool* can_plural) const
{
    // Relies on the enum placing every shape with arms at or before MON_SHAPE_NAGA; a new armed
    // shape added after it would be given a hand word. For a chaos spawn hand_name draws the shape
    // again, so it may differ from the one tested here.
    if (monster_shape(*this) > MON_SHAPE_NAGA)
        return hand_name(plural, can_plural);
    set_can_plural(can_plural, true);

    std::string word = "arm";
    // The genus is used, not the type, so every kind of draconian or naga shares the scaled arm.
    switch (mons_genus(type))
    {
    case MONS_LICH:
    case MONS_SKELETAL_WARRIOR:
        word = "bony arm";
        break;
    case MONS_MUMMY:
        word = "bandaged wrapped arm";
        break;
    case MONS_NAGA:
    case MONS_DRACONIAN:
        word = "scaled arm";
        break;
    default:
        break;
    }
    return plural ? pluralise(word) : word;
}

// ---------------------------------------------------------------------------
// Insults

std::string monster_insult(const std::string& word, const std::string& slot)
{
    std::string text;
    if (!word.empty())
    {
        // The word and slot form one lowercase key: "Orc" and "noun" look up "insult orc noun".
        std::string key = "insult " + word + " " + slot;
        text = lookup_speech_string(lowercase(key));
    }
    // The general insult serves both an empty word and a word without an entry. If this lookup
    // finds nothing either, the result is empty, so callers must be ready for that.
    if (text.empty())
        text = lookup_speech_string("insult general " + slot);
    return text;
}
