// Words for the player: species names and their reverse lookup, the
// second-person name and pronouns, body words by species, mutation and form,
// the shout verb and the names of level areas.
#include "player/player_words.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "player/transform.h"
#include "player_fixture.h"
#include "travel/travel.h"

namespace
{

// Each species is asked with all four settings of the two flags: neither gives the full noun, the
// third argument the genus, the fourth the adjective. For SP_HILL_ORC that is Hill Orc, Orc and
// Orcish. Ids that have no name of their own, such as 0, 33 and SP_UNKNOWN, must still give a
// word, Yak or Yakish.
TEST(SpeciesNames, EveryFormOfEverySpecies)
{
    struct
    {
        // A plain int, so that the raw ids 0 and 33 can stand beside the SP_ constants.
        int species;
        const char* noun;
        const char* genus;
        const char* adjective;
    } cases[] = {
        {SP_HUMAN, "Human", "Human", "Human"},
        {SP_HIGH_ELF, "High Elf", "Elf", "Elven"},
        {SP_DEEP_ELF, "Deep Elf", "Elf", "Elven"},
        {SP_SLUDGE_ELF, "Sludge Elf", "Elf", "Elven"},
        {SP_MOUNTAIN_DWARF, "Mountain Dwarf", "Dwarf", "Dwarven"},
        {SP_HALFLING, "Halfling", "Halfling", "Halfling"},
        {SP_HILL_ORC, "Hill Orc", "Orc", "Orcish"},
        {SP_KOBOLD, "Kobold", "Kobold", "Kobold"},
        {SP_MUMMY, "Mummy", "Mummy", "Mummy"},
        {SP_NAGA, "Naga", "Naga", "Naga"},
        {SP_OGRE, "Ogre", "Ogre", "Ogreish"},
        {SP_TROLL, "Troll", "Troll", "Trollish"},
        {SP_RED_DRACONIAN, "Red Draconian", "Draconian", "Draconian"},
        {SP_WHITE_DRACONIAN, "White Draconian", "Draconian", "Draconian"},
        {SP_GREEN_DRACONIAN, "Green Draconian", "Draconian", "Draconian"},
        {SP_YELLOW_DRACONIAN, "Yellow Draconian", "Draconian", "Draconian"},
        {SP_GREY_DRACONIAN, "Grey Draconian", "Draconian", "Draconian"},
        {SP_BLACK_DRACONIAN, "Black Draconian", "Draconian", "Draconian"},
        {SP_PURPLE_DRACONIAN, "Purple Draconian", "Draconian", "Draconian"},
        {SP_MOTTLED_DRACONIAN, "Mottled Draconian", "Draconian", "Draconian"},
        {SP_PALE_DRACONIAN, "Pale Draconian", "Draconian", "Draconian"},
        {SP_DRACONIAN, "Draconian", "Draconian", "Draconian"},
        {SP_CENTAUR, "Centaur", "Centaur", "Centaur"},
        {SP_DEMIGOD, "Demigod", "Demigod", "Divine"},
        {SP_SPRIGGAN, "Spriggan", "Spriggan", "Spriggan"},
        {SP_MINOTAUR, "Minotaur", "Minotaur", "Minotaur"},
        {SP_DEMONSPAWN, "Demonspawn", "Demonspawn", "Demonic"},
        {SP_GHOUL, "Ghoul", "Ghoul", "Ghoulish"},
        {SP_KENKU, "Kenku", "Kenku", "Kenku"},
        {SP_MERFOLK, "Merfolk", "Merfolk", "Merfolkian"},
        {SP_VAMPIRE, "Vampire", "Vampire", "Vampiric"},
        {SP_DEEP_DWARF, "Deep Dwarf", "Dwarf", "Dwarven"},
        {0, "Yak", "Yak", "Yakish"},
        {33, "Yak", "Yak", "Yakish"},
        {SP_UNKNOWN, "Yak", "Yak", "Yakish"},
    };
    for (const auto& c : cases)
    {
        // Level 10 lies above the level where draconians show their colour; at level 6 or below
        // the coloured rows would give only "Draconian" here.
        EXPECT_EQ(c.noun, species_display_name(c.species, 10, false, false)) << c.species;
        EXPECT_EQ(c.genus, species_display_name(c.species, 10, true, false)) << c.species;
        EXPECT_EQ(c.adjective, species_display_name(c.species, 10, false, true)) << c.species;
        // The adjective wins over the genus.
        EXPECT_EQ(c.adjective, species_display_name(c.species, 10, true, true)) << c.species;
    }
}

// Colour needs both level 7 or more and the plain noun form. Level 6 and 7 pin the two sides of
// the limit for the noun.
TEST(SpeciesNames, DraconiansShowTheirColourFromLevelSeven)
{
    EXPECT_EQ("Draconian", species_display_name(SP_RED_DRACONIAN, 6));
    EXPECT_EQ("Red Draconian", species_display_name(SP_RED_DRACONIAN, 7));
    EXPECT_EQ("Draconian", species_display_name(SP_RED_DRACONIAN, 1, false, true));
    // Even at level 27 the genus carries no colour, and SP_DRACONIAN below has none to show.
    EXPECT_EQ("Draconian", species_display_name(SP_PALE_DRACONIAN, 27, true));
    EXPECT_EQ("Draconian", species_display_name(SP_DRACONIAN, 27));
}

// The lookup wants the exact full noun: a different case, a trailing space, a genus or an
// adjective all miss. A miss gives SP_HUMAN, the same answer as a true match on "Human", so the
// result alone can't tell a caller that the name was unknown.
TEST(SpeciesNames, ReverseLookup)
{
    struct
    {
        const char* name;
        int species;
    } cases[] = {
        {"", SP_HUMAN},
        {"Hill Orc", SP_HILL_ORC},
        {"Orc", SP_HUMAN},      // genus names are not names of a species
        {"hill orc", SP_HUMAN}, // the case must match
        {"Draconian", SP_RED_DRACONIAN},
        {"Grey Draconian", SP_GREY_DRACONIAN},
        {"Deep Dwarf", SP_DEEP_DWARF},
        {"Vampire", SP_VAMPIRE},
        {"Vampire ", SP_HUMAN},
        {"Elven", SP_HUMAN},
        {"Yak", 33}, // the first id without a name of its own
        {"Gnome", SP_HUMAN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.species, species_by_name(c.name)) << '"' << c.name << '"';
    // Every named species finds itself, the plain draconian aside.
    for (int species = SP_HUMAN; species <= SP_DEEP_DWARF; ++species)
    {
        // The name "Draconian" looks up as SP_RED_DRACONIAN, as the row above expects, so
        // SP_DRACONIAN can't come back as itself.
        if (species != SP_DRACONIAN)
        {
            // The level has to be 7 or more here too: with the colours hidden, the coloured
            // draconians would share one name and could not each find their own id.
            EXPECT_EQ(species, species_by_name(species_display_name(species, 10)));
        }
    }
}

TEST(PlayerWords, NamesAndPronouns)
{
    // Indexed directly by description level, so the order of the words must follow the enum from
    // DESC_CAP_THE to DESC_EMPTY. A level added in between needs its word at the same place.
    const char* const names[] = {"You",  "you", "You", "you", "Your", "your", "you",
                                 "your", "you", "you", "you", "you",  "you",  ""};
    // The counter is an int because an enum has no built-in increment, hence the cast back for the
    // call.
    for (int level = DESC_CAP_THE; level <= DESC_EMPTY; ++level)
        EXPECT_EQ(names[level], you.name(static_cast<name_detail_level>(level), false)) << level;
    EXPECT_EQ("You", player_name_for_description(DESC_CAP_A));

    // Indexed by pronoun kind, 0 to 5; kind 4, for example, is "yourself".
    const char* const pronouns[] = {"You", "you", "Your", "your", "yourself", "you"};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(pronouns[kind], you.pronoun(kind, true)) << kind;
    // Kinds just outside the table, 6 and -1, fall back to "You".
    EXPECT_EQ("You", you.pronoun(6, false));
    EXPECT_EQ("You", you.pronoun(-1, false));
    // The player is addressed in the second person, so the verb stays "hit" and does not become
    // "hits".
    EXPECT_EQ("hit", you.conjugate_verb("hit"));
}

class PlayerBodyWords : public PlayerQueryTest
{
protected:
    // Pairs the word with the flag that the name call hands back through its pointer, so one
    // helper call can be checked for both.
    struct words
    {
        std::string text;
        bool can_plural;
    };
    static words hand(bool plural)
    {
        // Starts as false, so a true seen by a test must have been written by the call.
        bool can = false;
        const std::string text = you.hand_name(plural, &can);
        return {text, can};
    }
    static words arm(bool plural)
    {
        bool can = false;
        const std::string text = you.arm_name(plural, &can);
        return {text, can};
    }
    static words foot(bool plural)
    {
        bool can = false;
        const std::string text = you.foot_name(plural, &can);
        return {text, can};
    }
};

// Claws show for trolls and ghouls with bare hands, and statue and lich forms keep them. Forms
// such as ice beast or dragon replace them with a word of their own, whatever the species.
TEST_F(PlayerBodyWords, HandsByForm)
{
    struct
    {
        species_type species;
        int form;
        bool gloves;
        const char* hand;
    } cases[] = {
        {SP_HUMAN, TRAN_NONE, false, "hand"},
        {SP_TROLL, TRAN_NONE, false, "claw"},
        {SP_TROLL, TRAN_NONE, true, "hand"}, // gloves cover the claws
        {SP_GHOUL, TRAN_STATUE, false, "claw"},
        {SP_TROLL, TRAN_LICH, false, "claw"},
        {SP_HUMAN, TRAN_SPIDER, false, "front leg"},
        {SP_HUMAN, TRAN_BLADE_HANDS, false, "scythe-like blade"},
        {SP_TROLL, TRAN_ICE_BEAST, false, "hand"},
        {SP_HUMAN, TRAN_DRAGON, false, "foreclaw"},
        {SP_HUMAN, TRAN_BAT, false, "foreclaw"},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        set_form(c.form);
        // Worn gloves are a slot number and -1 means none. It is written for each row; otherwise
        // the gloves of the third row would still be on when the ghoul is expected to show claws.
        you.equip[EQ_GLOVES] = c.gloves ? 3 : -1;
        EXPECT_EQ(c.hand, hand(false).text) << c.species << " form " << c.form;
        EXPECT_EQ(std::string(c.hand) + "s", hand(true).text);
        EXPECT_TRUE(hand(true).can_plural);
    }
}

// The species adjective goes with the arm only while the form leaves the body its own shape. A
// naga with blade hands still has a "scaled arm", though the hand word for that form is a blade.
TEST_F(PlayerBodyWords, ArmsBySpeciesAndForm)
{
    struct
    {
        species_type species;
        int form;
        const char* arm;
        const char* arms;
    } cases[] = {
        {SP_HUMAN, TRAN_NONE, "arm", "arms"},
        {SP_GREY_DRACONIAN, TRAN_NONE, "scaled arm", "scaled arms"},
        {SP_DRACONIAN, TRAN_NONE, "scaled arm", "scaled arms"},
        {SP_NAGA, TRAN_BLADE_HANDS, "scaled arm", "scaled arms"},
        {SP_KENKU, TRAN_NONE, "feathered arm", "feathered arms"},
        {SP_MUMMY, TRAN_LICH, "bandage wrapped arm", "bandage wrapped arms"},
        // A changed body has no arms but what it holds with.
        {SP_KENKU, TRAN_SPIDER, "front leg", "front legs"},
        {SP_HUMAN, TRAN_STATUE, "hand", "hands"},
        {SP_HUMAN, TRAN_DRAGON, "foreclaw", "foreclaws"},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        set_form(c.form);
        EXPECT_EQ(c.arm, arm(false).text) << c.species << " form " << c.form;
        EXPECT_EQ(c.arms, arm(true).text) << c.species << " form " << c.form;
        EXPECT_TRUE(arm(true).can_plural);
    }
}

// Form, species, mutation and terrain all have a say. Hooves survive blade hands but not the
// dragon form, a naga loses its underbelly as a statue, and a merfolk has a tail only in water.
TEST_F(PlayerBodyWords, FeetBySpeciesMutationAndForm)
{
    struct
    {
        species_type species;
        // -1 means no mutation.
        int mutation;
        int form;
        dungeon_feature_type underfoot;
        const char* foot;
        const char* feet;
        // False where the word has no separate plural; foot and feet are then the same, as with
        // "underbelly".
        bool can_plural;
    } cases[] = {
        {SP_HUMAN, -1, TRAN_NONE, DNGN_FLOOR, "foot", "feet", true},
        {SP_HUMAN, MUT_HOOVES, TRAN_NONE, DNGN_FLOOR, "hoof", "hooves", true},
        {SP_HUMAN, MUT_TALONS, TRAN_NONE, DNGN_FLOOR, "talon", "talons", true},
        {SP_HUMAN, MUT_HOOVES, TRAN_BLADE_HANDS, DNGN_FLOOR, "hoof", "hooves", true},
        {SP_HUMAN, MUT_HOOVES, TRAN_DRAGON, DNGN_FLOOR, "foot", "feet", true},
        {SP_NAGA, -1, TRAN_NONE, DNGN_FLOOR, "underbelly", "underbelly", false},
        {SP_NAGA, -1, TRAN_STATUE, DNGN_FLOOR, "foot", "feet", true},
        {SP_MERFOLK, -1, TRAN_NONE, DNGN_SHALLOW_WATER, "tail", "tail", false},
        {SP_MERFOLK, -1, TRAN_NONE, DNGN_FLOOR, "foot", "feet", true},
        {SP_HUMAN, -1, TRAN_SPIDER, DNGN_FLOOR, "hind leg", "hind legs", true},
        {SP_NAGA, -1, TRAN_SPIDER, DNGN_FLOOR, "hind leg", "hind legs", true},
        {SP_HUMAN, -1, TRAN_BAT, DNGN_FLOOR, "foot", "feet", true},
    };
    // The state of the last row, a human in bat form on floor, is also what the call after the
    // loop runs on, so its "feet" depends on the row order.
    for (const auto& c : cases)
    {
        you.species = c.species;
        // Clears the mutation of the row before; without it the hooves of the second row would
        // still be there when the third expects talons.
        you.mutations.init(0);
        if (c.mutation >= 0)
            you.mutations[c.mutation] = 1;
        set_form(c.form);
        // Set for every row, so the shallow water of the first merfolk row is gone when the next
        // one expects a foot.
        grd(you.pos()) = c.underfoot;
        EXPECT_EQ(c.foot, foot(false).text) << c.species << " " << c.mutation << " " << c.form;
        EXPECT_EQ(c.feet, foot(true).text) << c.species << " " << c.mutation << " " << c.form;
        EXPECT_EQ(c.can_plural, foot(true).can_plural) << c.species;
    }
    // The pointer for can_plural may be left out.
    EXPECT_EQ("feet", you.foot_name(true, nullptr));
}

// The scream mutation picks the verb only in forms without a cry of their own: levels 0 and 1
// shout, 2 yells, 3 screams. A spider at level 3 still hisses and a bat at level 2 still squeaks.
TEST_F(PlayerBodyWords, ShoutVerbs)
{
    struct
    {
        int form;
        int scream;
        const char* verb;
    } cases[] = {
        {TRAN_NONE, 0, "shout"},  {TRAN_NONE, 1, "shout"}, {TRAN_NONE, 2, "yell"},
        {TRAN_NONE, 3, "scream"}, {TRAN_LICH, 2, "yell"},  {TRAN_SPIDER, 3, "hiss"},
        {TRAN_DRAGON, 0, "roar"}, {TRAN_BAT, 2, "squeak"}, {TRAN_STATUE, 0, "shout"},
    };
    for (const auto& c : cases)
    {
        set_form(c.form);
        you.mutations[MUT_SCREAM] = c.scream;
        EXPECT_EQ(c.verb, player_shout_verb()) << c.form << " " << c.scream;
    }
}

// The branch counts only for LEVEL_DUNGEON: a labyrinth with BRANCH_LAIR is still "Labyrinth", and
// the abyss accepts branch -1. A level type outside the known kinds, or NUM_BRANCHES as the branch
// of a dungeon level, gives "Bug".
TEST(LevelAreaNames, ByKindAndBranch)
{
    struct
    {
        int level_type;
        int branch;
        const char* name;
    } cases[] = {
        {LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, "Dungeon"},
        {LEVEL_DUNGEON, BRANCH_ORCISH_MINES, "Orcish Mines"},
        {LEVEL_DUNGEON, BRANCH_ECUMENICAL_TEMPLE, "Temple"},
        {LEVEL_LABYRINTH, BRANCH_LAIR, "Labyrinth"},
        {LEVEL_ABYSS, -1, "Abyss"},
        {LEVEL_PANDEMONIUM, 0, "Pandemonium"},
        {LEVEL_PORTAL_VAULT, 0, "Portal Chamber"},
        {5, 0, "Bug"},
        {-1, 0, "Bug"},
        {LEVEL_DUNGEON, NUM_BRANCHES, "Bug"},
    };
    for (const auto& c : cases)
    {
        level_id id;
        id.level_type = c.level_type;
        id.branch = c.branch;
        id.depth = 1;
        EXPECT_EQ(c.name, level_area_name(id)) << c.level_type << "/" << c.branch;
    }
}

} // namespace
