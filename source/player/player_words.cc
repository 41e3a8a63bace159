/*
 * Puts the player, species and places into words for messages. Species words come from one switch:
 * species_display_name picks a form from it, and species_by_name finds a species by generating
 * names and comparing, so the two directions can't drift apart. Body words follow one order of
 * precedence, with the current form ahead of mutations and species. The hand words live in
 * your_hand, which hand_name calls and which arm_name reaches for forms that change the body.
 */
#include "player/player_words.h"

#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/species.h"
#include "player/transform.h"
#include "world/branch.h"

REVISION("$Rev: 10470 $");

// The colours of the draconians 13..21, in species order.
static const char* const draconian_colours[] = {"Red",   "White",  "Green",   "Yellow", "Grey",
                                                "Black", "Purple", "Mottled", "Pale"};

// Noun, genus and adjective of each species 1..32 (the draconians aside).
struct species_words
{
    const char* noun;
    const char* genus;
    const char* adjective;
};

// Returns pointers to string literals, so the result may be copied freely. No number fails: the
// draconians share one entry, whose colour species_display_name adds, and a value that is no
// listed species comes out as "Yak".
static species_words words_of(int species)
{
    switch (species)
    {
    case SP_HUMAN:
        return {"Human", "Human", "Human"};
    case SP_HIGH_ELF:
        return {"High Elf", "Elf", "Elven"};
    case SP_DEEP_ELF:
        return {"Deep Elf", "Elf", "Elven"};
    case SP_SLUDGE_ELF:
        return {"Sludge Elf", "Elf", "Elven"};
    case SP_MOUNTAIN_DWARF:
        return {"Mountain Dwarf", "Dwarf", "Dwarven"};
    case SP_DEEP_DWARF:
        return {"Deep Dwarf", "Dwarf", "Dwarven"};
    case SP_HALFLING:
        return {"Halfling", "Halfling", "Halfling"};
    case SP_HILL_ORC:
        return {"Hill Orc", "Orc", "Orcish"};
    case SP_KOBOLD:
        return {"Kobold", "Kobold", "Kobold"};
    case SP_MUMMY:
        return {"Mummy", "Mummy", "Mummy"};
    case SP_NAGA:
        return {"Naga", "Naga", "Naga"};
    case SP_OGRE:
        return {"Ogre", "Ogre", "Ogreish"};
    case SP_TROLL:
        return {"Troll", "Troll", "Trollish"};
    case SP_CENTAUR:
        return {"Centaur", "Centaur", "Centaur"};
    case SP_DEMIGOD:
        return {"Demigod", "Demigod", "Divine"};
    case SP_SPRIGGAN:
        return {"Spriggan", "Spriggan", "Spriggan"};
    case SP_MINOTAUR:
        return {"Minotaur", "Minotaur", "Minotaur"};
    case SP_DEMONSPAWN:
        return {"Demonspawn", "Demonspawn", "Demonic"};
    case SP_GHOUL:
        return {"Ghoul", "Ghoul", "Ghoulish"};
    case SP_KENKU:
        return {"Kenku", "Kenku", "Kenku"};
    case SP_MERFOLK:
        return {"Merfolk", "Merfolk", "Merfolkian"};
    case SP_VAMPIRE:
        return {"Vampire", "Vampire", "Vampiric"};
    default:
        if (species_is_draconian(species))
            return {"Draconian", "Draconian", "Draconian"};
        return {"Yak", "Yak", "Yakish"};
    }
}

// Adjective is tested before genus, so a High Elf with both flags gives "Elven". Both tests come
// before the colour, which therefore only shows in the plain name: species 15 at level 7 takes
// index 15 - 13 = 2 and gives "Green Draconian", at level 6 just "Draconian".
std::string species_display_name(int species, int experience_level, bool genus, bool adjective)
{
    const species_words words = words_of(species);
    if (adjective)
        return words.adjective;
    if (genus)
        return words.genus;
    // A draconian's scales take their colour at level 7.
    if (species_is_coloured_draconian(species) && experience_level >= 7)
        return std::string(draconian_colours[species - SP_RED_DRACONIAN]) + " Draconian";
    return words.noun;
}

// The comparison is exact and case-sensitive and covers the plain names only: "Naga" is found,
// while "naga" and the genus "Elf" fall through to Human. The result alone doesn't tell that
// fallback from a real match on "Human".
int species_by_name(const std::string& name)
{
    if (name.empty())
        return SP_HUMAN;
    // Each species' full name first, then its name at level 1, so that a
    // bare "Draconian" is the first coloured draconian.
    for (int species = SP_HUMAN; species < NUM_SPECIES; ++species)
        if (name == species_display_name(species, 10) || name == species_display_name(species, 1))
            return species;
    return SP_HUMAN;
}

std::string player_name_for_description(name_detail_level level)
{
    switch (level)
    {
    case DESC_CAP_THE:
    case DESC_CAP_A:
        return "You";
    case DESC_CAP_YOUR:
        return "Your";
    case DESC_NOCAP_YOUR:
    case DESC_NOCAP_ITS:
        return "your";
    case DESC_EMPTY:
        return "";
    default:
        return "you";
    }
}

std::string player::name(name_detail_level detail, bool) const
{
    return player_name_for_description(detail);
}

std::string player::pronoun(int pronoun_kind, bool) const
{
    switch (pronoun_kind)
    {
    case 1:
    case 5:
        return "you";
    case 2:
        return "Your";
    case 3:
        return "your";
    case 4:
        return "yourself";
    default:
        return "You";
    }
}

std::string your_hand(bool plural)
{
    std::string word;
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_SPIDER:
        word = "front leg";
        break;
    case TRAN_BLADE_HANDS:
        word = "scythe-like blade";
        break;
    case TRAN_ICE_BEAST:
        word = "hand";
        break;
    case TRAN_DRAGON:
    case TRAN_BAT:
        word = "foreclaw";
        break;
    // Forms that keep the player's own hands end here, as does no form at all. An unlisted form is
    // reported but still gets the claw or hand word, so the caller has something to print.
    default:
        if (you.attribute[ATTR_CURRENT_FORM] != TRAN_NONE
            && you.attribute[ATTR_CURRENT_FORM] != TRAN_STATUE
            && you.attribute[ATTR_CURRENT_FORM] != TRAN_LICH)
            mpr("ERROR: unknown transformation in your_hand() (spells4)", MSGCH_ERROR);
        word = player_has_usable_claws(you, false) ? "claw" : "hand";
        break;
    }
    return plural ? word + "s" : word;
}

// English verbs keep their base form after "you", so a verb passed in that form, such as "hit", is
// already right.
std::string player::conjugate_verb(const std::string& verb) const { return verb; }

std::string player::hand_name(bool plural, bool* can_plural) const
{
    if (can_plural)
        *can_plural = true;
    return your_hand(plural);
}

std::string player::arm_name(bool plural, bool* can_plural) const
{
    // For a changed body the hand word stands in for the arm. hand_name also fills can_plural, so
    // this return can come before the null check below.
    if (form_changes_body())
        return hand_name(plural, can_plural);
    if (can_plural)
        *can_plural = true;

    std::string word = "arm";
    if (species_is_draconian(species) || species == SP_NAGA)
        word = "scaled arm";
    else if (species == SP_KENKU)
        word = "feathered arm";
    else if (species == SP_MUMMY)
        word = "bandage wrapped arm";
    return plural ? pluralise(word) : word;
}

// Leaves word empty where nothing special applies, so ordinary feet and the body-changing forms
// other than the spider share the ending below. Hooves win over talons, and both over the species;
// a merfolk has a tail only while swimming.
std::string player::foot_name(bool plural, bool* can_plural) const
{
    bool pluralisable = true;
    std::string word;
    if (attribute[ATTR_CURRENT_FORM] == TRAN_SPIDER)
        word = "hind leg";
    else if (!form_changes_body())
    {
        if (player_mutation_degree(MUT_HOOVES))
            word = "hoof";
        else if (player_mutation_degree(MUT_TALONS))
            word = "talon";
        else if (species == SP_NAGA)
        {
            word = "underbelly";
            pluralisable = false;
        }
        else if (species == SP_MERFOLK && swimming())
        {
            word = "tail";
            pluralisable = false;
        }
    }
    // Set before either return, so the caller learns it on both paths. A naga asked for the plural
    // still gets "underbelly", with false here.
    if (can_plural)
        *can_plural = pluralisable;
    if (word.empty())
        return plural ? "feet" : "foot";
    return plural && pluralisable ? pluralise(word) : word;
}

std::string player_shout_verb()
{
    switch (you.attribute[ATTR_CURRENT_FORM])
    {
    case TRAN_SPIDER:
        return "hiss";
    case TRAN_DRAGON:
        return "roar";
    case TRAN_BAT:
        return "squeak";
    default:
        break;
    }
    // Reached only when the form has no cry of its own. Degrees 0 and 1 shout, 2 yells and 3 or
    // more screams.
    const int scream = player_mutation_degree(MUT_SCREAM);
    if (scream < 2)
        return "shout";
    return scream == 2 ? "yell" : "scream";
}

std::string level_area_name(const level_id& id)
{
    switch (id.level_type)
    {
    case LEVEL_DUNGEON:
        // The range test must precede the table lookup; a branch number outside it gets the same
        // "Bug" as an unknown level type.
        if (id.branch >= 0 && id.branch < NUM_BRANCHES)
            return branches[id.branch].short_name;
        return "Bug";
    case LEVEL_LABYRINTH:
        return "Labyrinth";
    case LEVEL_ABYSS:
        return "Abyss";
    case LEVEL_PANDEMONIUM:
        return "Pandemonium";
    case LEVEL_PORTAL_VAULT:
        return "Portal Chamber";
    default:
        return "Bug";
    }
}
