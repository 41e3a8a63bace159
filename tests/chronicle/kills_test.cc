// The kill records: keys and modifiers, places, ghosts, the lists' merging,
// sorting and text, the ".kil" file, and the user hook that may write the
// text instead.
#include "chronicle/kills.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "config/ylua.h"
#include "files/ghost.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "monster_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "temp_files.h"

namespace
{
// The tests work on the global state the records themselves use: *you.kills, you.your_level and
// two options. SetUp puts these into a known form, each test records kills through the helpers and
// reads the lists, their text or their saved bytes, and TearDown puts the options back. Later
// fixtures build on this one, so a change to the defaults here moves the expected text of many
// tests.
class KillRecords : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        // The base world has to stand before the lines below touch you.kills and the options.
        MonsterWorldTest::SetUp();
        saved_places = options.dump_kill_places;
        saved_map = options.kill_map;
        // With 1, a row shows its places if it has just one place or is a unique; 0 hides them and
        // 2 shows the full list. EntryTexts has a case for each.
        options.dump_kill_places = 1;
        // Each category maps to itself, so the player's, the pets' and the other kills give
        // separate blocks until a test changes the map.
        for (int i = 0; i < KC_NCATEGORIES; ++i)
            options.kill_map[i] = i;
        *you.kills = kill_records();
    }
    void TearDown() override
    {
        // The options are global and outlive the fixture, so a value left changed would alter the
        // text in tests that run later.
        options.dump_kill_places = saved_places;
        options.kill_map = saved_map;
        *you.kills = kill_records();
        // Loading a damaged file adds a warning here, and DamagedFilesAreSkippedWithAWarning
        // expects to find exactly one.
        yorel_state.startup_errors.clear();
        MonsterWorldTest::TearDown();
    }

    // A monster of the kind, worth a little experience.
    static monsters creature(int type, int hit_dice = 3, int base = MONS_PROGRAM_BUG)
    {
        // The object is filled in by hand and is not placed in the world; record_kill takes it by
        // itself.
        monsters mon;
        mon.type = type;
        // Zombies, skeletons, simulacra and spectral things are counted under this kind and not
        // under their own type, so a test that makes one has to pass it. For other kinds the
        // default stands for no base.
        mon.base_monster = base;
        mon.hit_dice = hit_dice;
        mon.hp = mon.max_hp = 4 * hit_dice;
        return mon;
    }

    // The place of a kill comes from the global level and not from the monster, so the level is
    // set first and stays set afterwards. It counts from 0: level 0 appears in the text as D:1 and
    // level 2 as D:3.
    static void kill_at(kill_records& records, const monsters& mon, int level, int killer = 1,
                        bool pet = false)
    {
        you.your_level = level;
        records.record_kill(mon, killer, pet);
    }

    // Gives -1 for a key with no entry, which keeps it apart from an entry whose count has wrapped
    // to 0. The lookup uses find, so asking for a key does not add it.
    static int count_of(const kill_list& list, int type, int modifier)
    {
        const auto found = list.entries.find(kill_key{type, modifier});
        return found == list.entries.end() ? -1 : found->second.count;
    }

    // Holds the player's options from SetUp to TearDown.
    int saved_places = 1;
    FixedVector<int, 3> saved_map;
};

// Saves the current *you.kills to memory in the file's own format. Besides feeding the loader, the
// bytes serve as a compact way to compare two whole sets of records.
std::vector<unsigned char> saved_bytes()
{
    std::vector<unsigned char> bytes;
    tag_writer th(&bytes);
    save_kill_records(th);
    return bytes;
}
} // namespace

TEST_F(KillRecords, KeysByModifierAndCategory)
{
    kill_records& k = *you.kills;
    // Small and large zombies of an orc share one key, orc with the zombie modifier, so these two
    // kills make a count of 2 and the plain orc below gets an entry of its own.
    kill_at(k, creature(MONS_SMALL_ZOMBIE, 3, MONS_ORC), 0);
    kill_at(k, creature(MONS_LARGE_ZOMBIE, 3, MONS_ORC), 0);
    kill_at(k, creature(MONS_ORC), 0);
    // Killers 3 and 5 go to the player's list just as 1 does, which is why both goblins are looked
    // for in KC_YOU.
    kill_at(k, creature(MONS_SMALL_SKELETON, 3, MONS_GOBLIN), 0, 3);
    kill_at(k, creature(MONS_LARGE_SIMULACRUM, 3, MONS_GOBLIN), 0, 5);
    kill_at(k, creature(MONS_SPECTRAL_THING, 3, MONS_GOBLIN), 0);
    // Mimics of different shapes are folded into MONS_WEAPON_MIMIC, so a gold and a potion mimic
    // count as 2 of one kind.
    kill_at(k, creature(MONS_GOLD_MIMIC), 0);
    kill_at(k, creature(MONS_POTION_MIMIC), 0);
    const kill_list& mine = k.categories[KC_YOU];
    EXPECT_EQ(2, count_of(mine, MONS_ORC, KILL_MOD_ZOMBIE));
    EXPECT_EQ(1, count_of(mine, MONS_ORC, KILL_MOD_NONE));
    EXPECT_EQ(1, count_of(mine, MONS_GOBLIN, KILL_MOD_SKELETON));
    EXPECT_EQ(1, count_of(mine, MONS_GOBLIN, KILL_MOD_SIMULACRUM));
    EXPECT_EQ(1, count_of(mine, MONS_GOBLIN, KILL_MOD_SPECTRE));
    EXPECT_EQ(2, count_of(mine, MONS_WEAPON_MIMIC, KILL_MOD_NONE));

    // Who gets the credit: the player's kinds of kill, the pets', the rest.
    kill_at(k, creature(MONS_ORC), 0, 2, true);
    // Killer 4 without the pet flag belongs to neither the player nor the pets and falls to
    // KC_OTHER.
    kill_at(k, creature(MONS_ORC), 0, 4, false);
    EXPECT_EQ(1, count_of(k.categories[KC_FRIENDLY], MONS_ORC, KILL_MOD_NONE));
    EXPECT_EQ(1, count_of(k.categories[KC_OTHER], MONS_ORC, KILL_MOD_NONE));
    // Without a category the count is summed over the three lists: 1 + 1 + 1. The two orc zombies
    // are left out, since their modifier differs.
    EXPECT_EQ(3, k.num_kills(creature(MONS_ORC)));
    EXPECT_EQ(1, k.num_kills(creature(MONS_ORC), KC_OTHER));
    // The goblins killed so far were a skeleton, a simulacrum and a spectre, and none of them
    // counts as a plain goblin.
    EXPECT_EQ(0, k.num_kills(creature(MONS_GOBLIN)));
    // Eight kills by the player, zombies and mimics included, plus one by a pet and one by
    // another.
    EXPECT_EQ(10, k.total_kills());

    // A shapeshifter counts apart, and its count takes in the plain kind's.
    monsters shifted = creature(MONS_GOBLIN);
    // The enchantment alone marks the shapeshifter; its type is still goblin, so the key differs
    // from a plain goblin's only in the modifier.
    add_enchantment(shifted, monster_enchantment(ENCH_SHIFTER, 0, KC_OTHER, 1000));
    kill_at(k, shifted, 0);
    kill_at(k, creature(MONS_GOBLIN), 0);
    EXPECT_EQ(1, count_of(mine, MONS_GOBLIN, KILL_MOD_SHAPESHIFTER));
    // The sum is one shapeshifter and one plain goblin. It does not work the other way round:
    // asking for the plain goblin below gives 1.
    EXPECT_EQ(2, k.num_kills(shifted));
    EXPECT_EQ(1, k.num_kills(creature(MONS_GOBLIN)));
}

TEST_F(KillRecords, PlacesExperienceAndWrapping)
{
    // A list by itself, outside you.kills, still takes the place of each kill from you.your_level.
    kill_list list;
    for (int level = 0; level < 7; ++level)
    {
        you.your_level = level;
        // The hit dice rise from 3 to 9 with the level, so the orcs differ in worth and it can be
        // told which one the entry kept.
        list.record_kill(creature(MONS_ORC, 3 + level));
        list.record_kill(creature(MONS_BORIS));
    }
    // An eighth orc, back on a level the entry already holds: the count goes up and the places
    // stay as they are.
    you.your_level = 0;
    list.record_kill(creature(MONS_ORC));
    const kill_entry& orcs = list.entries.at(kill_key{MONS_ORC, 0});
    EXPECT_EQ(8, orcs.count);
    EXPECT_EQ(5u, orcs.places.size()); // no sixth place, no repeat
    // The limit of five holds for ordinary kinds only; a unique keeps all seven levels.
    EXPECT_EQ(7u, list.entries.at(kill_key{MONS_BORIS, 0}).places.size());
    // The first kill's worth stays.
    ASSERT_NE(monster_exp_value(creature(MONS_ORC, 3)), monster_exp_value(creature(MONS_ORC, 9)));
    // This means something only because the worths of the first and last orc differ, which the
    // assertion above makes sure of.
    EXPECT_EQ(monster_exp_value(creature(MONS_ORC, 3)), orcs.exp);

    // A count at 65535 wraps to 0, and the next kill starts the entry anew.
    kill_list full;
    // The count is set directly, because reaching the top of its 16 bits would otherwise take
    // 65535 kills.
    full.entries[kill_key{MONS_RAT, 0}].count = 65535;
    full.entries[kill_key{MONS_RAT, 0}].exp = 999;
    full.record_kill(creature(MONS_RAT));
    // The entry remains in the list with a count of 0. That 0 is also what marks an entry as new,
    // so the next kill sets its worth afresh and replaces the 999.
    EXPECT_EQ(0, full.entries.at(kill_key{MONS_RAT, 0}).count);
    EXPECT_EQ(0, full.num_kills(creature(MONS_RAT)));
    full.record_kill(creature(MONS_RAT));
    EXPECT_EQ(monster_exp_value(creature(MONS_RAT)), full.entries.at(kill_key{MONS_RAT, 0}).exp);
}

TEST_F(KillRecords, GhostsAreRecordedByName)
{
    monsters ghost = creature(MONS_PLAYER_GHOST);
    ghost_record record;
    record.name = "Grel";
    // The name comes from the ghost record attached here, not from the monster's type.
    monster_set_ghost(ghost, record);
    you.your_level = 2;
    kill_records& k = *you.kills;
    k.record_kill(ghost, 1, false);
    ASSERT_EQ(1u, k.categories[KC_YOU].ghosts.size());
    // The reference points into the vector, so no further ghost may be recorded while g is in use.
    const kill_ghost& g = k.categories[KC_YOU].ghosts[0];
    EXPECT_EQ(0u, g.ghost_name.find("The ghost of ")) << g.ghost_name;
    EXPECT_EQ(monster_exp_value(ghost), g.exp);
    EXPECT_EQ(current_packed_place(), g.place);
    // A ghost goes to the ghosts vector alone and makes no keyed entry, yet it still counts in
    // total_kills.
    EXPECT_TRUE(k.categories[KC_YOU].entries.empty());
    EXPECT_EQ(1, k.total_kills());

    // A ghost carries a single place, shown in brackets unless the option is 0.
    EXPECT_EQ(g.ghost_name + " (D:3)", g.info());
    options.dump_kill_places = 0;
    EXPECT_EQ(g.ghost_name, g.info());
}

TEST_F(KillRecords, EntryTexts)
{
    const packed_place d1 = get_packed_place(BRANCH_MAIN_DUNGEON, 1, 0);
    const packed_place d2 = get_packed_place(BRANCH_MAIN_DUNGEON, 2, 0);
    // Builds an entry from its count and places alone; the worth plays no part in describe.
    auto entry = [](int count, std::vector<packed_place> places)
    {
        kill_entry e;
        e.count = static_cast<uint16_t>(count);
        e.places = places;
        return e;
    };
    // Orcs on two places show the option's three values: 1 gives "3 orcs" and 2 adds "(D:1 D:2)",
    // while a single place is shown with 1 already. Boris shows his two places with 1 because he
    // is unique. A unique also takes no article or plural and is counted in words: twice, thrice,
    // then "7 times". An empty place list leaves no brackets.
    const struct
    {
        kill_key key;
        int count;
        std::vector<packed_place> places;
        int option;
        const char* text;
    } cases[] = {
        {{MONS_ORC, 0}, 1, {d1}, 1, "an orc (D:1)"},
        {{MONS_ORC, 0}, 3, {d1, d2}, 1, "3 orcs"},
        {{MONS_ORC, 0}, 3, {d1, d2}, 2, "3 orcs (D:1 D:2)"},
        {{MONS_ORC, 0}, 1, {d1}, 0, "an orc"},
        {{MONS_GOBLIN, KILL_MOD_ZOMBIE}, 2, {d1}, 1, "2 goblin zombies (D:1)"},
        {{MONS_GOBLIN, KILL_MOD_SPECTRE}, 1, {d1}, 0, "a spectral goblin"},
        {{MONS_GOBLIN, KILL_MOD_SHAPESHIFTER}, 1, {d1}, 0, "a goblin (shapeshifter)"},
        {{MONS_SHAPESHIFTER, KILL_MOD_SHAPESHIFTER}, 1, {d1}, 0, "a shapeshifter"},
        {{MONS_BORIS, 0}, 1, {d1}, 0, "Boris"},
        {{MONS_BORIS, 0}, 2, {d1, d2}, 1, "Boris (twice) (D:1 D:2)"},
        {{MONS_BORIS, 0}, 3, {d1}, 0, "Boris (thrice)"},
        {{MONS_BORIS, 0}, 7, {d1}, 0, "Boris (7 times)"},
        {{MONS_PANDEMONIUM_LORD, 0}, 1, {}, 1, "a demon lord"},
        {{MONS_LARGE_ABOMINATION, 0}, 1, {}, 1, "a large large abomination"},
    };
    for (const auto& c : cases)
    {
        options.dump_kill_places = c.option;
        EXPECT_EQ(c.text, entry(c.count, c.places).describe(c.key)) << c.text;
    }
}

TEST_F(KillRecords, RowsSortByWorthThenName)
{
    kill_list list;
    // Rat, orc and ghost are all worth 10, so only the name can order them, while Boris with 500
    // has to come first.
    list.entries[kill_key{MONS_RAT, 0}] = kill_entry{1, 10, {}};
    list.entries[kill_key{MONS_ORC, 0}] = kill_entry{2, 10, {}};
    list.entries[kill_key{MONS_BORIS, 0}] = kill_entry{1, 500, {}};
    list.ghosts.push_back(kill_ghost{"The ghost of Grel", 10, 0});
    std::vector<kill_export> rows;
    // The result is the number of kills, 1 + 2 + 1 and the ghost, not the number of rows, which is
    // 4.
    EXPECT_EQ(5, list.export_kills(rows));
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ("Boris", rows[0].base_name);
    EXPECT_EQ("", rows[1].base_name); // the ghost: empty name first
    // A ghost has no monster kind in its row, and -1 says so.
    EXPECT_EQ(-1, rows[1].monnum);
    EXPECT_EQ("orc", rows[2].base_name);
    EXPECT_EQ("rat", rows[3].base_name);
    EXPECT_EQ(2, rows[2].nkills);
}

TEST_F(KillRecords, DefaultTextGroupsAndTotals)
{
    // With no kills there is no heading and no total, just an empty string.
    EXPECT_EQ("", you.kills->kill_info());

    kill_records& k = *you.kills;
    kill_at(k, creature(MONS_ORC), 0);
    // A single block gets no grand total, and the player's heading names no category.
    EXPECT_EQ("Vanquished Creatures\n  an orc (D:1)\n1 creature vanquished.\n", k.kill_info());

    kill_at(k, creature(MONS_ORC), 1, 2, true);
    kill_at(k, creature(MONS_RAT), 0, 4);
    kill_at(k, creature(MONS_RAT), 0, 4);
    // Blocks are set apart by an empty line, and from the second block on a grand total follows: 1
    // + 1 + 2 = 4.
    EXPECT_EQ("Vanquished Creatures\n  an orc (D:1)\n1 creature vanquished.\n"
              "\nVanquished Creatures (collateral kills)\n  an orc (D:2)\n1 creature vanquished.\n"
              "\nVanquished Creatures (others)\n  2 rats (D:1)\n2 creatures vanquished.\n"
              "\nGrand Total: 4 creatures vanquished\n",
              k.kill_info());

    // The pets' kills counted as the player's: the places merge, and with
    // the others' list empty there is one block and no grand total.
    k.categories[KC_OTHER] = kill_list();
    // The map is applied when the text is made, so kills recorded earlier move to the player's
    // block as well.
    options.kill_map[KC_FRIENDLY] = KC_YOU;
    // Two orcs on two places would show no places with 1, and the merged places could not be seen.
    options.dump_kill_places = 2;
    EXPECT_EQ("Vanquished Creatures\n  2 orcs (D:1 D:2)\n2 creatures vanquished.\n", k.kill_info());
    // The lists themselves stay apart.
    EXPECT_EQ(1, count_of(k.categories[KC_FRIENDLY], MONS_ORC, 0));
}

TEST_F(KillRecords, MergeTakesCountsAndPlaces)
{
    kill_list a, b;
    // The small place numbers stand in for packed places; merging only compares and copies them.
    a.entries[kill_key{MONS_ORC, 0}] = kill_entry{2, 10, {1, 2, 3}};
    b.entries[kill_key{MONS_ORC, 0}] = kill_entry{3, 99, {3, 4, 5, 6}};
    b.entries[kill_key{MONS_BORIS, 0}] = kill_entry{1, 50, {1, 2, 3, 4, 5, 6}};
    a.entries[kill_key{MONS_BORIS, 0}] = kill_entry{1, 50, {7}};
    b.ghosts.push_back(kill_ghost{"The ghost of X", 1, 1});
    // For the orcs the counts add up, 2 + 3, and the first list's worth of 10 stays. Place 3 is
    // already there, 4 and 5 fill the five slots, and 6 is dropped. Boris has no such limit and
    // ends with 1 + 6 places. The ghost is simply added.
    a.merge(b);
    const kill_entry& orcs = a.entries.at(kill_key{MONS_ORC, 0});
    EXPECT_EQ(5, orcs.count);
    EXPECT_EQ(10, orcs.exp);
    EXPECT_EQ((kill_places{1, 2, 3, 4, 5}), orcs.places);
    EXPECT_EQ(7u, a.entries.at(kill_key{MONS_BORIS, 0}).places.size());
    EXPECT_EQ(1u, a.ghosts.size());
}

TEST(Possessives, Forms)
{
    // Only a small s at the end takes the bare apostrophe, so "S" becomes "S's". An empty name
    // stays empty and does not turn into a lone "'s".
    const struct
    {
        const char* name;
        const char* possessive;
    } names[] = {{"", ""}, {"Grel", "Grel's"}, {"Vess", "Vess'"}, {"s", "s'"}, {"S", "S's"}};
    for (const auto& c : names)
        EXPECT_EQ(c.possessive, possessive_form(c.name)) << c.name;

    // Each "s's" in the text is shortened, not just the first. "Grel's" has no s before the
    // apostrophe and stays.
    const struct
    {
        const char* text;
        const char* fixed;
    } texts[] = {{"", ""},
                 {"Vess's axe", "Vess' axe"},
                 {"the goblins's and the orcs's", "the goblins' and the orcs'"},
                 {"Grel's", "Grel's"},
                 {"ss's", "ss'"}};
    for (const auto& c : texts)
        EXPECT_EQ(c.fixed, fix_possessives(c.text)) << c.text;
}

TEST(KillCategories, Names)
{
    EXPECT_STREQ("you", kill_category_name(KC_YOU));
    EXPECT_STREQ("collateral kills", kill_category_name(KC_FRIENDLY));
    EXPECT_STREQ("others", kill_category_name(KC_OTHER));
    // One past the last category and below the first give a null pointer, which callers have to
    // test before printing.
    EXPECT_EQ(nullptr, kill_category_name(3));
    EXPECT_EQ(nullptr, kill_category_name(-1));
}

// ---------------------------------------------------------------------------
// The ".kil" file.

class KillsFile : public KillRecords
{
protected:
    // Adds to whatever *you.kills holds and clears nothing first. The data covers what the format
    // has to carry: an entry with two places, a modifier, entries in all three lists, and a ghost
    // with a negative worth.
    void fill()
    {
        kill_records& k = *you.kills;
        kill_at(k, creature(MONS_ORC), 0);
        kill_at(k, creature(MONS_ORC), 3);
        kill_at(k, creature(MONS_SMALL_ZOMBIE, 3, MONS_GOBLIN), 1);
        kill_at(k, creature(MONS_RAT), 0, 2, true);
        kill_at(k, creature(MONS_BORIS), 4, 4);
        k.categories[KC_OTHER].ghosts.push_back(kill_ghost{"The ghost of Grel", -5, 0x0102});
    }
};

TEST_F(KillsFile, RoundTripsByteForByte)
{
    fill();
    // A full copy, taken before the records are emptied, to compare with what is loaded.
    const kill_records before = *you.kills;
    const std::vector<unsigned char> bytes = saved_bytes();
    ASSERT_GE(bytes.size(), 2u);
    // The file opens with two version bytes, major 4 and minor 1.
    EXPECT_EQ(4, bytes[0]);
    EXPECT_EQ(1, bytes[1]);

    *you.kills = kill_records();
    tag_reader th(&bytes);
    load_kill_records(th);
    EXPECT_FALSE(th.damaged());
    // Saving the loaded records must give the same bytes again, which would show any field that
    // the reader drops or the order changes.
    EXPECT_EQ(bytes, saved_bytes());
    for (int c = 0; c < KC_NCATEGORIES; ++c)
    {
        EXPECT_EQ(before.categories[c].entries, you.kills->categories[c].entries) << c;
        EXPECT_EQ(before.categories[c].ghosts, you.kills->categories[c].ghosts) << c;
    }
    EXPECT_EQ(-5, you.kills->categories[KC_OTHER].ghosts[0].exp); // sign-extended

    // The layout: the player's list first, its entries in key order.
    EXPECT_EQ(0, bytes[2]);
    // Bytes 2 to 5 are the number of entries, highest byte first.
    EXPECT_EQ(0, bytes[3]);
    EXPECT_EQ(0, bytes[4]);
    EXPECT_EQ(2, bytes[5]); // the orc and the goblin zombie
    // Each entry opens with its class in two bytes, here 6 and 7, again with the high byte first.
    EXPECT_EQ(0, bytes[6]);
    EXPECT_EQ(MONS_GOBLIN, bytes[7]); // the goblin zombie's key sorts first
}

TEST_F(KillsFile, OldVersionRestoresOnlyThePlayersList)
{
    fill();
    std::vector<unsigned char> bytes = saved_bytes();
    const kill_records before = *you.kills;
    // Minor version 0 is the older form, with the player's list alone. The bytes after that list
    // are left unread, and this is not taken for damage.
    bytes[1] = 0;
    *you.kills = kill_records();
    // A kill in the others' list, to show that loading the old form leaves the lists it does not
    // carry untouched.
    kill_at(*you.kills, creature(MONS_JACKAL), 0, 4);
    tag_reader th(&bytes);
    load_kill_records(th);
    EXPECT_FALSE(th.damaged());
    EXPECT_EQ(before.categories[KC_YOU].entries, you.kills->categories[KC_YOU].entries);
    EXPECT_TRUE(you.kills->categories[KC_FRIENDLY].empty());
    EXPECT_EQ(1, count_of(you.kills->categories[KC_OTHER], MONS_JACKAL, 0)); // as it was

    // An unknown version reads nothing and changes nothing, silently.
    for (const int minor : {2, 255})
    {
        bytes[1] = static_cast<unsigned char>(minor);
        // The copy is taken anew in each round, so it holds exactly what was there before the
        // load.
        kill_records kept = *you.kills;
        tag_reader again(&bytes);
        load_kill_records(again);
        EXPECT_EQ(kept.categories[KC_YOU].entries, you.kills->categories[KC_YOU].entries);
        EXPECT_EQ(kept.categories[KC_OTHER].entries, you.kills->categories[KC_OTHER].entries);
    }
}

TEST_F(KillsFile, DamagedFilesAreSkippedWithAWarning)
{
    fill();
    const std::vector<unsigned char> good = saved_bytes();
    temp_directory dir;
    const std::string path = dir.path + "x.kil";
    // Opening the stream empties the old file, and it is closed when the lambda returns, so the
    // loader finds the bytes complete on disk.
    auto write = [&](const std::vector<unsigned char>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    };

    write(good);
    *you.kills = kill_records();
    EXPECT_TRUE(load_kill_records_file(path));
    EXPECT_EQ(good, saved_bytes());
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    std::vector<std::vector<unsigned char>> damaged;
    // The cuts fall before the versions, between them, inside the entry count, inside the first
    // entry's kill count and just before the file's last byte.
    for (const size_t cut : {size_t{0}, size_t{1}, size_t{4}, size_t{11}, good.size() - 1})
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    std::vector<unsigned char> huge_count = good;
    huge_count[2] = 0x7f; // two billion entries
    damaged.push_back(huge_count);
    std::vector<unsigned char> huge_places = good;
    // The high byte of a two-byte count at 14 and 15: one place turns into 0x7f01, or 32513, far
    // more than the bytes that follow.
    huge_places[14] = 0x7f; // the first entry's place count
    damaged.push_back(huge_places);
    std::vector<unsigned char> huge_name(good);
    // The ghost name's length sits after the last list's two entries.
    const size_t name_at = good.size() - 4 - 17 - 4;
    // Counted back from the end: 4 bytes for the ghost's worth and place, 17 for the letters of
    // "The ghost of Grel" and 4 for the length itself. Setting its highest byte makes the name
    // longer than the file.
    huge_name[name_at] = 0x40;
    damaged.push_back(huge_name);
    // A class the game does not know, which would have no name at the next
    // dump: past the last monster, far past it and below the first.
    for (const int unknown : {static_cast<int>(NUM_MONSTERS), 0x7f00, -2})
    {
        std::vector<unsigned char> unknown_class = good;
        // The class is stored as a signed 16-bit number, so -2 is written as 0xff 0xfe and read
        // back as -2.
        unknown_class[6] = static_cast<unsigned char>((unknown >> 8) & 0xff);
        unknown_class[7] = static_cast<unsigned char>(unknown & 0xff);
        damaged.push_back(unknown_class);
    }

    for (size_t i = 0; i < damaged.size(); ++i)
    {
        write(damaged[i]);
        // The lists are filled before each load, so finding them empty afterwards shows that
        // damage clears them and leaves neither old records nor half-read ones.
        fill();
        yorel_state.startup_errors.clear();
        EXPECT_FALSE(load_kill_records_file(path)) << i;
        EXPECT_TRUE(you.kills->empty()) << i;
        // One warning per file, however much is wrong in it, and it names the path.
        ASSERT_EQ(1u, yorel_state.startup_errors.size()) << i;
        EXPECT_NE(std::string::npos, yorel_state.startup_errors[0].find(path));
    }

    // A missing file is no damage and changes nothing.
    fill();
    yorel_state.startup_errors.clear();
    // Here true means only that nothing was damaged; the filled records are still there because
    // nothing was read.
    EXPECT_TRUE(load_kill_records_file(dir.path + "none.kil"));
    EXPECT_FALSE(you.kills->empty());
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

// A unique kind keeps every place it was killed on, more than one block of
// the writer holds; each is written in order and read back.
TEST_F(KillsFile, AUniqueKillsPlacesAreAllWrittenInOrder)
{
    for (int level = 0; level < 40; ++level)
        kill_at(*you.kills, creature(MONS_BORIS), level);
    const std::vector<packed_place> places =
        you.kills->categories[KC_YOU].entries.begin()->second.places.to_vector();
    // The checks below rely on 40 different places, one for each level.
    ASSERT_EQ(places.size(), 40u);
    const std::vector<unsigned char> bytes = saved_bytes();
    // Versions, one entry: class, modifier, count, experience, 40 places.
    ASSERT_GE(bytes.size(), 16u + 80u);
    // The place count follows 2 version bytes, 4 of entry count and 8 for class, modifier, count
    // and worth, so it sits at 14 and the places start at 16.
    EXPECT_EQ((bytes[14] << 8) | bytes[15], 40);
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ((bytes[16 + 2 * i] << 8) | bytes[17 + 2 * i], places[i]) << i;

    *you.kills = kill_records();
    tag_reader th(&bytes);
    load_kill_records(th);
    EXPECT_FALSE(th.damaged());
    EXPECT_EQ(you.kills->categories[KC_YOU].entries.begin()->second.places, places);
}

// Bytes in memory take each entry's numbers and places whole; a file, and
// an entry cut short, read them one by one. Both must give the same lists
// and find the same damage.
TEST_F(KillsFile, BytesInMemoryAndAFileReadTheSameRecords)
{
    fill();
    // Gives the orcs a third place, and the jackal below adds another key, so entries of different
    // length follow one another.
    kill_at(*you.kills, creature(MONS_ORC), 7);
    kill_at(*you.kills, creature(MONS_JACKAL), 2);
    const std::vector<unsigned char> good = saved_bytes();

    // The records are kept as saved bytes, so one comparison covers keys, counts, worths, places
    // and ghosts, also for a load that stopped at damage.
    struct outcome
    {
        bool damaged;
        std::vector<unsigned char> records;
    };
    const auto read_from = [](tag_reader& th)
    {
        *you.kills = kill_records();
        // The records are emptied before this, so nothing from the earlier reading can make the
        // two outcomes agree.
        load_kill_records(th);
        return outcome{th.damaged(), saved_bytes()};
    };
    const auto compare = [&](const std::vector<unsigned char>& bytes, const std::string& what)
    {
        tag_reader in_memory(&bytes);
        const outcome a = read_from(in_memory);
        // The same bytes again behind a FILE, which compare closes itself once the reader is done
        // with it.
        FILE* f = file_with(bytes);
        tag_reader from_file(f);
        const outcome b = read_from(from_file);
        fclose(f);
        EXPECT_EQ(a.damaged, b.damaged) << what;
        EXPECT_EQ(a.records, b.records) << what;
        return a;
    };

    EXPECT_EQ(compare(good, "whole").records, good);
    // Starts at 2, with both versions whole and the first entry count absent. The format has no
    // spare bytes at its end, so each shorter length is damage.
    for (size_t cut = 2; cut < good.size(); ++cut)
        EXPECT_TRUE(compare(std::vector<unsigned char>(good.begin(), good.begin() + cut),
                            "cut " + std::to_string(cut))
                        .damaged);
    // A changed byte anywhere: classes out of range, counts that do not fit,
    // negative counts, places.
    for (size_t at = 2; at < good.size(); ++at)
        for (const unsigned char value : {0x00, 0x01, 0x7f, 0x80, 0xff})
        {
            std::vector<unsigned char> bad = good;
            bad[at] = value;
            // Only agreement is checked here. Many changed bytes, such as those of a place, still
            // make a readable file, so damage cannot be expected each time.
            compare(bad, "byte " + std::to_string(at) + " = " + std::to_string(value));
        }
}

// A key of a class the game does not know (only a damaged file could give
// one) is named by a fixed text, never looked up.
TEST_F(KillsFile, AnUnknownClassHasAFixedDescription)
{
    kill_key key;
    for (const int unknown : {static_cast<int>(NUM_MONSTERS), 0x7f00, -2})
    {
        key.monster_class = unknown;
        key.modifier = KILL_MOD_NONE;
        EXPECT_EQ("unknown monster", key.description()) << unknown;
        // The modifier is still added to the fixed text; only the name of the kind is replaced.
        key.modifier = KILL_MOD_ZOMBIE;
        EXPECT_EQ("unknown monster zombie", key.description()) << unknown;
    }
    key.monster_class = MONS_ORC;
    key.modifier = KILL_MOD_NONE;
    EXPECT_EQ("orc", key.description());
}

TEST_F(KillsFile, NegativeCountsReadNone)
{
    // The versions, then three lists of 6 bytes each, 4 for the entry count and 2 for the ghost
    // count: 20 bytes in all.
    std::vector<unsigned char> bytes = {4, 1};
    for (int list = 0; list < 3; ++list)
    {
        bytes.insert(bytes.end(), {0xff, 0xff, 0xff, 0xff}); // -1 entries
        bytes.insert(bytes.end(), {0xff, 0xfe});             // -2 ghosts
    }
    // Filled first, so the empty result shows that a list read with no entries replaces the old
    // one.
    fill();
    tag_reader th(&bytes);
    load_kill_records(th);
    EXPECT_FALSE(th.damaged());
    EXPECT_TRUE(you.kills->empty());
}

// ---------------------------------------------------------------------------
// The user hook.

class KillHook : public KillRecords
{
protected:
    void TearDown() override
    {
        // The interpreter is shared between tests, and a hook left in it would go on writing the
        // kill text for them.
        run("c_kill_list = nil; kept_row = nil");
        KillRecords::TearDown();
    }
    // The assertion ends only this function, not the test that called it, so a script that fails
    // marks the test as failed and the test runs on.
    static void run(const char* code)
    {
        ASSERT_EQ(0, ylua.lua_execstring(code, "test")) << ylua.error;
    }
};

TEST_F(KillHook, WritesTheBlocksInstead)
{
    kill_records& k = *you.kills;
    kill_at(k, creature(MONS_ORC), 0);
    kill_at(k, creature(MONS_ORC), 0);
    kill_at(k, creature(MONS_RAT), 0, 4);
    // The hook runs once for each block and once more with nil rows for the grand total. The label
    // is nil for the player's block, and sep is false for the first block and true after it.
    // kills.rawwrite ends its text with a new line, while kills.write puts out a row's usual
    // description.
    run("function c_kill_list(rows, label, sep)\n"
        "  if rows == nil then kills.rawwrite('total:' .. label) return end\n"
        "  kills.rawwrite(tostring(label) .. ' ' .. tostring(sep) .. ' ' .. #rows)\n"
        "  for i, r in ipairs(rows) do kills.write(r) kills.rawwrite(kills.nkills(r) .. "
        "' ' .. kills.base_name(r) .. ' ' .. kills.modifier(r) .. '|' .. kills.summary(rows))"
        " end\n"
        "end");
    const int count = ylua.hook_instruction_count;
    EXPECT_EQ("nil false 1\n2 orcs (D:1)\n2 orc |2 creatures vanquished.\n"
              "others true 1\na rat (D:1)\n1 rat |1 creature vanquished.\n"
              "total:Grand Total: 3 creatures vanquished\n",
              k.kill_info());
    // The hook's instruction count must be back at its old value after the text is made, or
    // scripts run later would be counted differently.
    EXPECT_EQ(count, ylua.hook_instruction_count);
}

TEST_F(KillHook, AnErrorLeavesItsTextAndTheDefaultBlock)
{
    kill_at(*you.kills, creature(MONS_ORC), 0);
    // Fails only when it is given rows, so the error comes from the block itself and not from a
    // call for the total.
    run("function c_kill_list(rows) if rows then error('no kills today') end end");
    const int count = ylua.hook_instruction_count;
    const std::string text = you.kills->kill_info();
    EXPECT_EQ(count, ylua.hook_instruction_count);
    // The error goes into the text in place of the hook's output, and the usual block follows, so
    // the player still gets the list of kills.
    EXPECT_EQ(0u, text.find("Lua error:\n")) << text;
    EXPECT_NE(std::string::npos, text.find("no kills today\n\nVanquished Creatures\n  an orc"));
}

TEST_F(KillHook, RowsAndTheTextAreValidOnlyDuringTheCall)
{
    kill_at(*you.kills, creature(MONS_ORC), 0);
    // Keeps a row in a Lua global, where it outlives the call that the row belongs to.
    run("function c_kill_list(rows) if rows then kept_row = rows[1] end end");
    // The hook ran without error and wrote nothing, and that counts as its answer: the default
    // block is not added.
    EXPECT_EQ("", you.kills->kill_info());

    // After the call the row is refused and nothing reaches the old text.
    EXPECT_NE(0, ylua.lua_execstring("return kills.nkills(kept_row)", "test"));
    EXPECT_NE(std::string::npos, ylua.error.find("not valid")) << ylua.error;
    EXPECT_NE(0, ylua.lua_execstring("kills.write(kept_row)", "test"));
    // A late rawwrite is no Lua error, so run succeeds and the message on stderr is the only sign.
    testing::internal::CaptureStderr();
    run("kills.rawwrite('late')");
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStderr().find("Can't find kill string?"));

    // A row kept from one call is refused in the next.
    kill_at(*you.kills, creature(MONS_RAT), 0, 4);
    // The first call has a nil label and only keeps its row. The second has the label "others" and
    // writes the kept row, which is refused, so the others' block falls back to the default text.
    run("function c_kill_list(rows, label)\n"
        "  if rows and label then kills.write(kept_row) end\n"
        "  if rows then kept_row = rows[1] end\n"
        "end");
    const std::string text = you.kills->kill_info();
    EXPECT_NE(std::string::npos, text.find("Lua error:")) << text;
    EXPECT_NE(std::string::npos, text.find("Vanquished Creatures (others)\n  a rat")) << text;

    // Argument rules: a wrong type is an argument error; a null entry gives
    // no value.
    EXPECT_NE(0, ylua.lua_execstring("return kills.nkills('x')", "test"));
    EXPECT_NE(std::string::npos, ylua.error.find("Unexpected argument type")) << ylua.error;
}

TEST_F(KillHook, TheModuleReadsTheRows)
{
    kill_list& mine = you.kills->categories[KC_YOU];
    // The worths fall from 50 to 5, which fixes the order of the rows and so the lines of the
    // expected text.
    mine.entries[kill_key{MONS_ORC, KILL_MOD_SKELETON}] = kill_entry{1, 50, {1}};
    mine.entries[kill_key{MONS_DRAGON, KILL_MOD_ZOMBIE}] = kill_entry{1, 40, {1}};
    mine.entries[kill_key{MONS_GOBLIN, KILL_MOD_SPECTRE}] = kill_entry{1, 30, {1}};
    mine.entries[kill_key{MONS_ANGEL, KILL_MOD_SHAPESHIFTER}] = kill_entry{1, 20, {1}};
    mine.entries[kill_key{MONS_BORIS, KILL_MOD_NONE}] = kill_entry{2, 10, {1, 2}};
    mine.ghosts.push_back(kill_ghost{"The ghost of Grel", 5, 1});
    run("function c_kill_list(rows)\n"
        "  if not rows then return end\n"
        "  for _, r in ipairs(rows) do\n"
        "    kills.rawwrite(kills.symbol(r) .. ' ' .. kills.holiness(r) .. ' [' .. "
        "kills.modifier(r) .. '] ' .. tostring(kills.isghost(r)) .. ' ' .. "
        "tostring(kills.ispandemon(r)) .. ' ' .. tostring(kills.isunique(r)) .. ' ' .. "
        "kills.monnum(r) .. ' ' .. #kills.places(r))\n"
        "  end\n"
        "  kills.rawwrite(kills.summary({}) .. '|' .. kills.place_name(65536 + 1) .. '|' .. "
        "kills.place_name(1))\n"
        "end");
    // An undead modifier decides the symbol and the holiness: z for the orc, Z for the larger
    // dragon, W for the spectre. A shapeshifter keeps those of the kind it was killed as. The
    // ghost shows p, undead and -1. The last line has an empty summary for no rows, then 65537 and
    // 1 as the same place, since only the low 16 bits count.
    const std::string expected =
        "z undead [skeleton] false false false " + std::to_string(MONS_ORC) + " 1\n"
        + "Z undead [zombie] false false false " + std::to_string(MONS_DRAGON) + " 1\n"
        + "W undead [spectre] false false false " + std::to_string(MONS_GOBLIN) + " 1\n"
        + std::string(1, static_cast<char>(monster_glyph(MONS_ANGEL))) + " holy [shapeshifter] "
        + "false false false " + std::to_string(MONS_ANGEL) + " 1\n"
        + std::string(1, static_cast<char>(monster_glyph(MONS_BORIS))) + " "
        + (mons_type_holiness(MONS_BORIS) == 2 ? "undead" : "?") + " [] false false true "
        + std::to_string(MONS_BORIS) + " 2\n" + "p undead [] true false false -1 1\n"
        + "|D:1|D:1\n";
    EXPECT_EQ(expected, you.kills->kill_info());
}

// Both interpreters carry the sixteen functions; the dungeon interpreter
// has no dump text to write to.
TEST_F(KillHook, BothInterpretersHaveTheModule)
{
    // Counts by type, so a value in the table that is not a function does not disturb the number.
    // The second argument of assert puts the count found into the error.
    const char* count = "local n = 0 for k, v in pairs(kills) do "
                        "if type(v) == 'function' then n = n + 1 end end "
                        "assert(n == 16, n)";
    run(count);
    ASSERT_EQ(0, dungeon_lua.lua_execstring(count, "test", 0)) << dungeon_lua.error;
    testing::internal::CaptureStderr();
    // With no text to write to, the call itself still succeeds and only the message on stderr
    // tells of it.
    ASSERT_EQ(0, dungeon_lua.lua_execstring("kills.rawwrite('x')", "test", 0)) << dungeon_lua.error;
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStderr().find("Can't find kill string?"));
    EXPECT_NE(0, dungeon_lua.lua_execstring("kills.write(3)", "test", 0)) << "a number is no entry";
}

// The places live in the entry up to the kept number and in a block of their
// own past it: every way of filling, copying and moving a list gives the
// same places on both sides of that line.
TEST(KillPlaces, ListsKeepTheirPlacesAcrossTheInlineLimit)
{
    // Empty, one, exactly the limit, the first size past it, and far past it.
    for (size_t count : {size_t{0}, size_t{1}, MAX_KILL_PLACES, MAX_KILL_PLACES + 1, size_t{40}})
    {
        std::vector<packed_place> want;
        kill_places pushed;
        for (size_t i = 0; i < count; ++i)
        {
            // Values start at 100 so that they cannot be mistaken for the 0 to 11 written by the
            // overwrite checks below.
            want.push_back(static_cast<packed_place>(100 + i));
            pushed.push_back(want.back());
        }
        EXPECT_EQ(want, pushed.to_vector()) << count;
        EXPECT_EQ(kill_places(want), pushed) << count;

        kill_places copied = pushed;
        EXPECT_EQ(want, copied.to_vector()) << count;
        kill_places moved = std::move(copied);
        EXPECT_EQ(want, moved.to_vector()) << count;
        // The list promises to be empty after a move. It must have let go of its block, or two
        // lists would share it.
        EXPECT_TRUE(copied.empty()) << count;
        copied.push_back(7); // a moved-from list is usable again
        EXPECT_EQ((std::vector<packed_place>{7}), copied.to_vector()) << count;

        // Overwritten with a shorter and a longer list than it holds.
        for (size_t other : {size_t{2}, size_t{12}})
        {
            kill_places list = pushed;
            // Sets the new size and hands back a pointer to the slots, which the caller then
            // fills; here each one is written before it is read.
            packed_place* at = list.overwrite(other);
            for (size_t i = 0; i < other; ++i)
                at[i] = static_cast<packed_place>(i);
            ASSERT_EQ(other, list.size()) << count;
            for (size_t i = 0; i < other; ++i)
                EXPECT_EQ(i, list[i]) << count << " " << other;
        }
    }
}

// Keys out of order and a key written twice read as the map of the keys in
// order, each with the last entry written for it.
TEST_F(KillsFile, KeysOutOfOrderOrTwiceReadInOrderWithTheLastEntry)
{
    // Writes the fields in the order the file has them: class, modifier, count, worth, number of
    // places, places.
    const auto write_entry = [](tag_writer& th, int monster_class, int count)
    {
        marshall_short(th, monster_class);
        marshall_short(th, KILL_MOD_NONE);
        marshall_short(th, count);
        marshall_short(th, 10);
        marshall_short(th, 1);
        marshall_short(th, count); // the place tells the entries apart
    };
    // A key written twice is replaced and not added up: rats with 1 and then 3 read as 3, not 4.
    // In the last case orc and rat both come back with their later counts, and the jackal, written
    // last, moves to the front.
    const struct
    {
        std::vector<std::pair<int, int>> written; // class, count
        std::vector<std::pair<int, int>> read;
    } cases[] = {
        {{{MONS_ORC, 2}, {MONS_RAT, 1}}, {{MONS_ORC, 2}, {MONS_RAT, 1}}},
        {{{MONS_RAT, 1}, {MONS_ORC, 2}}, {{MONS_ORC, 2}, {MONS_RAT, 1}}},
        {{{MONS_RAT, 1}, {MONS_RAT, 3}}, {{MONS_RAT, 3}}},
        {{{MONS_ORC, 2}, {MONS_RAT, 1}, {MONS_ORC, 4}, {MONS_RAT, 5}, {MONS_JACKAL, 6}},
         {{MONS_JACKAL, 6}, {MONS_ORC, 4}, {MONS_RAT, 5}}},
    };
    for (const auto& c : cases)
    {
        std::vector<unsigned char> bytes;
        tag_writer th(&bytes);
        // A single list has no version bytes; these belong to the whole file.
        marshall_long(th, static_cast<int32_t>(c.written.size()));
        for (const auto& [monster_class, count] : c.written)
            write_entry(th, monster_class, count);
        marshall_short(th, 0); // no ghosts

        // A plain map serves as the model: assigning to a key again replaces the entry, and
        // walking it gives key order.
        std::map<kill_key, kill_entry> want;
        for (const auto& [monster_class, count] : c.written)
            want[kill_key{monster_class, KILL_MOD_NONE}] =
                kill_entry{static_cast<uint16_t>(count), 10, {static_cast<packed_place>(count)}};

        tag_reader in(&bytes);
        kill_list list;
        ASSERT_TRUE(list.load(in));
        using entries = std::vector<std::pair<kill_key, kill_entry>>;
        // Taken by iteration, so the comparison covers the order in which the list gives its
        // entries as well as their content.
        const entries got(list.entries.begin(), list.entries.end());
        EXPECT_EQ(entries(want.begin(), want.end()), got);
        // The table written by hand is checked too, so the test does not rest only on the ordering
        // of kill_key, which the model map shares.
        ASSERT_EQ(c.read.size(), got.size());
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_EQ(c.read[i].first, got[i].first.monster_class) << i;
            EXPECT_EQ(c.read[i].second, got[i].second.count) << i;
        }
    }
}
