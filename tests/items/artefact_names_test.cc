// Artefact names and appearances: the table names, composed names with the
// random-name database closed and with a small fixture database, their
// stability per seed, and the placeholders.
#include "items/artefact_names.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "config/command_line.h"
#include "config/options.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/randart.h"
#include "items/randart_unrand.h"
#include "player/player.h"
#include "religion/religion.h"
#include "temp_files.h"
#include "test_items.h"
#include "textdb/database.h"

namespace fs = std::filesystem;

namespace
{
// Every test starts with the text databases closed and a fixed player, so a name depends on the
// item and its seed and not on what an earlier test left open. Fixtures built on this one open
// their own database after this set-up.
class ArtefactNames : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        close_text_databases();
        // The placeholders @player_name@ and @player_species@ read these two, which is why the
        // tests can expect "of Tester the Human".
        std::strcpy(you.your_name, "Tester");
        you.species = SP_HUMAN;
    }

    // The seed goes into the item's `special`, the field names_of() later overwrites to walk
    // through seeds. Two items with equal class, type, flags and seed must therefore get equal
    // names.
    static item_record random_artefact(item_class_type cls, int sub, uint32_t seed,
                                       uint32_t flags = 0)
    {
        return make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT | flags, static_cast<int>(seed));
    }
    // A gift carries its giver as the negative god number in `orig_monnum`. The item is taken by
    // value, so the caller's own copy stays without a giver.
    static item_record gift_of(int god, item_record item)
    {
        item.orig_monnum = static_cast<int16_t>(-god);
        return item;
    }
};

// GoogleTest runs suites whose names end in DeathTest before the others, so the child processes
// are started before ordinary tests have run.
class ArtefactNamesDeathTest : public ArtefactNames
{
};

// A data and a save directory of the test's own, with the random-name
// database built from one small source and every other source empty.
class ArtefactNamesWithDatabase : public ArtefactNames
{
protected:
    // Made before SetUp() and removed after TearDown(), so the directory outlives the open
    // databases. The paths below are plain concatenation and rely on `path` ending in a separator.
    temp_directory dir{"yorel-artnames"};

    void SetUp() override
    {
        // The base set-up comes first because it closes the databases; they are opened again
        // below, once the new directories are set and filled.
        ArtefactNames::SetUp();
        const std::string data = dir.path + "data/";
        const std::string save = dir.path + "save/";
        fs::create_directories(save);
        system_environment = environment_settings();
        system_environment.yorel_dir = data;
        options.save_dir = save;
        // Entries are parted by %%%% lines: the key comes first, then its texts, with a blank line
        // between alternatives. "weapon" thus has two texts, "of Dawn" and "of the Long Hall". The
        // odd spelling "Longg" brings its text to exactly 30 characters, the length at which a
        // text is drawn again; correcting it would make 29 and change what the tests check.
        const std::map<std::string, std::string> texts = {
            {"database/randname.txt", "%%%%\nweapon appearance\ngleaming\n"
                                      "%%%%\ngeneral appearance\nodd\n"
                                      "%%%%\nweapon\nof Dawn\n\nof the Long Hall\n"
                                      "%%%%\narmour\nof the Thirty Characters Longg\n\nof Brevity\n"
                                      "%%%%\njewellery\nof the Thirty Characters Longg\n"
                                      "%%%%\nZadaviz weapon\n@player_doom@\n"
                                      "%%%%\nXom weapon\n@player_doom@ blade\n"
                                      "%%%%\ndivine_esteem\nfavour\n"
                                      "%%%%\ndeath_or_doom\nDoom\n"
                                      "%%%%\nkiller_name\nBane\n"
                                      "%%%%\n"},
        };
        // Each listed source gets a file, empty where the map has no text for it, so that opening
        // the databases finds the whole set and no real game text can reach a name.
        for (const text_db& db : text_databases)
            for (const std::string& source : db.source_files)
            {
                fs::create_directories(fs::path(data + source).parent_path());
                const auto it = texts.find(source);
                std::ofstream(data + source, std::ios::binary)
                    << (it == texts.end() ? "" : it->second);
            }
        open_text_databases();
    }
    void TearDown() override { close_text_databases(); }

    // The names of the seeds 1..n.
    static std::set<std::string> names_of(item_record item, int n)
    {
        std::set<std::string> names;
        for (int seed = 1; seed <= n; ++seed)
        {
            item.special = seed;
            names.insert(artefact_name(item, false));
        }
        return names;
    }
};

// A made-up word after the base name: "ring of Word" or "ring "Word"".
bool is_made_up_name(const std::string& name, const std::string& base)
{
    // Each word needs a capital and at least one small letter: "ring of Abc Def" fits, "ring of
    // the Hall" does not. A database text such as "of Dawn" fits too, so tests that must tell the
    // two apart compare the exact text first. `base` enters the pattern unescaped and must hold no
    // regex characters.
    const std::regex form("^" + base
                          + "( of [A-Z][a-z]+( [A-Z][a-z]+)*| \"[A-Z][a-z]+( [A-Z][a-z]+)*\")$");
    return std::regex_match(name, form);
}
} // namespace

// The word is the one the database keys are built from, as in "weapon appearance" or "jewellery".
// Of the classes tried, jewellery is the one asked both ways: the name key is shared, while the
// appearance splits into ring and amulet.
TEST_F(ArtefactNames, KindWords)
{
    const struct
    {
        item_record item;
        bool appearance;
        const char* word;
    } cases[] = {
        {make_item(OBJ_WEAPONS, WPN_MACE), false, "weapon"},
        {make_item(OBJ_ARMOUR, ARM_ROBE), true, "armour"},
        {make_item(OBJ_JEWELLERY, RING_ICE), false, "jewellery"},
        {make_item(OBJ_JEWELLERY, RING_ICE), true, "ring"},
        {make_item(OBJ_JEWELLERY, AMU_RAGE), true, "amulet"},
        {make_item(OBJ_BOOKS, 46), false, "book"},
        {make_item(OBJ_POTIONS, 1), false, "artefact"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(artefact_kind_word(c.item, c.appearance), c.word);
}

TEST_F(ArtefactNames, TableNamesOfFixedArtefactsAndUnrandarts)
{
    // A fixed artefact is recognised by its `special` (here 181) with no artefact flag set.
    // Whether its type is known decides between appearance and name; asking for the appearance
    // does not bring it back once the type is known.
    item_record singing = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 181);
    EXPECT_EQ(artefact_name(singing, false), "golden long sword");
    EXPECT_EQ(artefact_name(singing, true), "golden long sword");
    singing.flags |= ISFLAG_TYPE_KNOWN;
    EXPECT_EQ(artefact_name(singing, true), "Singing Sword");

    // No table row belongs to 200, so both the unknown and the known form fall back to the
    // placeholder row's texts.
    item_record unknown_fixed = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, 200);
    EXPECT_EQ(artefact_name(unknown_fixed, false), "buggy fixedart");
    unknown_fixed.flags |= ISFLAG_TYPE_KNOWN;
    EXPECT_EQ(artefact_name(unknown_fixed, false), "Unnamed Artefact");

    // An unrandart is matched to its row by its colour along with its class and type, so the test
    // copies the row's colour. Changing it below is enough to lose the match.
    const unrandart_entry& row = unrandart_table[2];
    item_record shadows = make_item(OBJ_JEWELLERY, row.sub_type, ISFLAG_UNRANDOM_ARTEFACT);
    shadows.colour = static_cast<uint8_t>(row.colour);
    EXPECT_EQ(artefact_name(shadows, false), "black ring");
    shadows.flags |= ISFLAG_TYPE_KNOWN;
    EXPECT_EQ(artefact_name(shadows, true), "ring of Shadows");
    shadows.colour = WHITE; // no row matches: the placeholder's name
    EXPECT_EQ(artefact_name(shadows, false), "Dum");
}

// Sixty seeds are tried so that both ways of naming come up: the made-up word and the database
// lookup that finds nothing.
TEST_F(ArtefactNames, WithoutTheDatabase)
{
    for (int seed = 1; seed <= 60; ++seed)
    {
        // Adds the seed to the message of a failure inside this pass of the loop.
        SCOPED_TRACE(seed);
        const item_record ring = random_artefact(OBJ_JEWELLERY, RING_ICE, seed);
        const std::string name = artefact_name(ring, false);
        // A ring goes to the database one time in five; then, with none
        // open, its name is a placeholder of its own.
        EXPECT_TRUE(is_made_up_name(name, "ring") || name == "ring of Bugginess") << name;
        EXPECT_EQ(artefact_name(ring, true), "non-descript ring");

        const std::string sword =
            artefact_name(random_artefact(OBJ_WEAPONS, WPN_LONG_SWORD, seed), false);
        EXPECT_TRUE(is_made_up_name(sword, "long sword") || sword == "long sword of Bugginess")
            << sword;
    }
    EXPECT_EQ(artefact_name(random_artefact(OBJ_JEWELLERY, AMU_RAGE, 5), true),
              "non-descript amulet");
}

// Naming draws random numbers from the item's seed, but must leave the game's own sequence where
// it was.
TEST_F(ArtefactNames, StablePerSeedAndTheSequenceGoesOn)
{
    const item_record ring = random_artefact(OBJ_JEWELLERY, RING_ICE, 31337);
    seed_random(77);
    // Notes the first number after seed 77, then seeds again. If naming used up even one number of
    // the game's sequence, the draw after it would differ from this one.
    const uint32_t next = random_u32();
    seed_random(77);
    const std::string name = artefact_name(ring, false);
    const std::string appearance = artefact_name(ring, true);
    EXPECT_EQ(random_u32(), next);
    EXPECT_EQ(artefact_name(ring, false), name);
    EXPECT_EQ(artefact_name(ring, true), appearance);
    // A saved generator state left on the stack would show here as a depth above 0.
    EXPECT_EQ(saved_rng_state_depth(), 0);

    std::set<std::string> names;
    for (int seed = 1; seed <= 20; ++seed)
        names.insert(artefact_name(random_artefact(OBJ_JEWELLERY, RING_ICE, seed), false));
    // Not all 20 need differ: seeds that go to the closed database share the one placeholder name.
    EXPECT_GT(names.size(), 15u);
}

// Texts stored on the item win over generated ones, and the known type chooses which of the two is
// given.
TEST_F(ArtefactNames, StoredNamesComeFirst)
{
    item_record sword = random_artefact(OBJ_WEAPONS, WPN_MACE, 99);
    // Nothing stored: the true name, whether or not the type is known.
    EXPECT_EQ(stored_artefact_name(sword), artefact_name(sword, false));

    artefact_set_name(sword, "Mace of Tests");
    artefact_set_appearance(sword, "dented mace");
    EXPECT_EQ(stored_artefact_name(sword), "dented mace");
    sword.flags |= ISFLAG_TYPE_KNOWN;
    EXPECT_EQ(stored_artefact_name(sword), "Mace of Tests");
    // Searched for within the full name, as item_name() may put other words around the stored one.
    EXPECT_NE(item_name(sword, DESC_PLAIN).find("Mace of Tests"), std::string::npos);

    // A fixed artefact without its texts is named from its row.
    EXPECT_EQ(stored_artefact_name(make_item(OBJ_WEAPONS, WPN_DAGGER, ISFLAG_TYPE_KNOWN, 190)),
              "Vampire's Tooth");
}

TEST_F(ArtefactNames, Placeholders)
{
    // Without a giver, so that the god placeholders must choose a god themselves; gift_of() adds
    // one on a copy where needed.
    const item_record plain = random_artefact(OBJ_WEAPONS, WPN_MACE, 4);
    EXPECT_EQ(replace_artefact_name_placeholders("of @player_name@ the @player_species@", plain),
              "of Tester the Human");
    // A possessive after an s loses its second s, also in text that holds no placeholder.
    EXPECT_EQ(replace_artefact_name_placeholders("Glass's Edge", plain), "Glass' Edge");
    // Xom by his short name or by one of his titles.
    const std::string xom = replace_artefact_name_placeholders("of @xom_name@", plain);
    EXPECT_EQ(xom.rfind("of ", 0), 0u) << xom;
    EXPECT_NE(xom.find("Xom"), std::string::npos) << xom;
    // With no database the lookups add nothing.
    EXPECT_EQ(replace_artefact_name_placeholders("@player_death@", plain), "Tester");
    // The possessive and its space are added even though the looked-up word is empty, which leaves
    // the space at the end.
    EXPECT_EQ(replace_artefact_name_placeholders("@player_doom@", plain), "Tester's ");
    // A god's gift is named for the god as a whole.
    EXPECT_EQ(replace_artefact_name_placeholders("of @player_doom@ and more",
                                                 gift_of(GOD_ZADAVIZ, plain)),
              "of Zadaviz's ");
    EXPECT_EQ(replace_artefact_name_placeholders("of @god_name@", gift_of(GOD_VEZU, plain)),
              "of Vezu");

    // Without a giver, a god who would accept the item.
    std::set<std::string> gods;
    // The god is drawn anew on each call, so a set of 60 draws shows the range of the choice.
    for (int n = 0; n < 60; ++n)
        gods.insert(replace_artefact_name_placeholders("@god_name@", plain));
    EXPECT_GT(gods.size(), 3u);
    for (const std::string& god : gods)
        EXPECT_NE(god.find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(gods.count("Viruvor"), 0u); // never gives weapons

    // A branch name replaces the placeholder unless the drawn one is empty.
    for (int n = 0; n < 40; ++n)
    {
        const std::string text = replace_artefact_name_placeholders("of @branch_name@", plain);
        // Either the placeholder was left whole, because an empty name was drawn, or no part of it
        // remains. An empty name must not leave a bare "of ".
        EXPECT_TRUE(text == "of @branch_name@" || text.find('@') == std::string::npos) << text;
        EXPECT_NE(text, "of ");
    }
}

// The sword finds its own "weapon appearance" key. The fixture has no such key for rings, so the
// ring falls back to "general appearance" and becomes "odd ring".
TEST_F(ArtefactNamesWithDatabase, AppearancesAndNamesFromTheDatabase)
{
    const item_record sword = random_artefact(OBJ_WEAPONS, WPN_LONG_SWORD, 12);
    EXPECT_EQ(artefact_name(sword, true), "gleaming long sword");
    EXPECT_EQ(artefact_name(random_artefact(OBJ_JEWELLERY, RING_ICE, 3), true), "odd ring");

    // Each seed gives its name again, database draws and all.
    for (int seed = 1; seed <= 40; ++seed)
    {
        item_record again = sword;
        again.special = seed;
        EXPECT_EQ(artefact_name(again, false), artefact_name(again, false)) << seed;
    }
    bool from_database = false;
    for (const std::string& name : names_of(sword, 40))
    {
        // These two are compared before the made-up form because "long sword of Dawn" would fit
        // that form as well and the database draw would go unnoticed.
        if (name == "long sword of Dawn" || name == "long sword of the Long Hall")
            from_database = true;
        else
            EXPECT_TRUE(is_made_up_name(name, "long sword")) << name;
    }
    EXPECT_TRUE(from_database);

    // A text of 30 characters is drawn again while a shorter one may come.
    for (const std::string& name : names_of(random_artefact(OBJ_ARMOUR, ARM_ROBE, 0), 40))
        EXPECT_TRUE(name == "robe of Brevity" || is_made_up_name(name, "robe")) << name;
    // With none shorter, the last one drawn stands.
    std::set<std::string> rings = names_of(random_artefact(OBJ_JEWELLERY, RING_ICE, 0), 60);
    EXPECT_EQ(rings.count("ring of the Thirty Characters Longg"), 1u);
}

// A gift's key is the god's name before the kind word, as in "Zadaviz weapon". That text is
// "@player_doom@", which becomes "Zadaviz's " plus the divine_esteem word "favour".
TEST_F(ArtefactNamesWithDatabase, GiftsUseTheirGodsKeys)
{
    const item_record zadaviz =
        gift_of(GOD_ZADAVIZ, random_artefact(OBJ_WEAPONS, WPN_LONG_SWORD, 0));
    const std::set<std::string> names = names_of(zadaviz, 40);
    EXPECT_EQ(names.count("long sword of Zadaviz's favour"), 1u);
    // "of the Long Hall" from the plain weapon key matches neither form, so a gift that fell back
    // to that key would fail here.
    for (const std::string& name : names)
        EXPECT_TRUE(name == "long sword of Zadaviz's favour" || is_made_up_name(name, "long sword"))
            << name;

    // Xom's gifts are the exception: the placeholder names the player, "Tester's Doom", and the
    // text after it is kept. The text has no "of", so it follows the base name after a plain
    // space.
    const std::set<std::string> xom =
        names_of(gift_of(GOD_XOM, random_artefact(OBJ_WEAPONS, WPN_LONG_SWORD, 0)), 40);
    EXPECT_EQ(xom.count("long sword Tester's Doom blade"), 1u);

    // The appearance key has no god in it.
    EXPECT_EQ(artefact_name(zadaviz, true), "gleaming long sword");
}

// Each statement runs in a child process, so nothing it does reaches the items here. The pattern
// is a regex matched against the child's error output, hence the escaped brackets and bars; it
// repeats the failed condition down to its spacing.
TEST_F(ArtefactNamesDeathTest, OnlyArtefactsOfTheFourClasses)
{
    EXPECT_DEATH(artefact_name(make_item(OBJ_WEAPONS, WPN_MACE), false), "is_artefact\\(item\\)");
    // The flag makes the potion pass as an artefact, so it is the later check on the class that
    // stops it.
    EXPECT_DEATH(artefact_name(make_item(OBJ_POTIONS, 1, ISFLAG_RANDOM_ARTEFACT), false),
                 "item.base_type == OBJ_WEAPONS \\|\\|");
    EXPECT_DEATH(stored_artefact_name(make_item(OBJ_WEAPONS, WPN_MACE)), "is_artefact\\( item \\)");
    item_record sword = make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_RANDOM_ARTEFACT);
    EXPECT_DEATH(artefact_set_name(sword, ""), "!name.empty\\(\\)");
    EXPECT_DEATH(artefact_set_appearance(sword, ""), "!appear.empty\\(\\)");
    // A fixed artefact by its `special` of 184, not a random one. The name given is not empty, so
    // the check on the kind of artefact is what fails.
    item_record fixed = make_item(OBJ_WEAPONS, WPN_MACE, 0, 184);
    EXPECT_DEATH(artefact_set_name(fixed, "x"), "is_random_artefact\\( item \\)");
}
