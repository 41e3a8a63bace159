// The wizard commands on monsters, driven through their keys with typed
// answers: creation by number and by name, the spawn rate, dismissal and
// the list.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "files/ghost.h"
#include "item_rules/makeitem.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "wizard/wizard_monsters.h"
#include "wizard_fixture.h"
#include "world/env.h"

namespace
{
// The fixture adds to the base one what creation by name needs, and two helpers that search the
// whole monster table, since the commands under test choose the table slot and the cell
// themselves.
class WizardMonstersTest : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        // The base set-up comes first and the name cache second, before a test types or reads a
        // monster name.
        init_monster_name_cache();
    }

    // A type of -1 counts every live monster. The scan covers the whole table because live entries
    // need not be next to each other.
    static int live_count(int type = -1)
    {
        int count = 0;
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].alive() && (type == -1 || menv[i].type == type))
                ++count;
        return count;
    }
    // Two cells are allowed on each axis, a square of 5 by 5 around the player: an offset of (2,
    // -2) counts, one of (3, 0) does not.
    static bool beside_player(int type)
    {
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].alive() && menv[i].type == type
                && std::abs(menv[i].pos().x - you.pos().x) <= 2
                && std::abs(menv[i].pos().y - you.pos().y) <= 2)
                return true;
        return false;
    }
};

TEST_F(WizardMonstersTest, ByNumberTakesSpeciesRowsAndRequestCodesOnly)
{
    const struct
    {
        std::string line;
        bool created;
    } cases[] = {
        {"6\r", true},
        {std::to_string(NUM_MONSTERS - 1) + "\r",
         species_row(NUM_MONSTERS - 1)->type == NUM_MONSTERS - 1},
        {std::to_string(NUM_MONSTERS) + "\r", false},
        {"999\r", false},
        {"\r", false},
        {"-3\r", false},
        {"1000\r", true},
        {"2500\r", true},
        {"1001\r", true},
    };
    for (const auto& c : cases)
    {
        // Monsters made by earlier cases stay on the level, so each case is measured against a
        // fresh count and must add exactly one or none.
        const int before = live_count();
        // Reading the messages also empties them, so the text checked below belongs to this case
        // alone.
        said();
        dispatch('m', c.line);
        const std::string text = said();
        EXPECT_EQ(live_count(), before + (c.created ? 1 : 0)) << c.line;
        EXPECT_EQ(has(text, "Okay, then."), !c.created) << c.line << text;
        EXPECT_FALSE(you.turn_is_over);
    }
    // A number in the species range whose row is missing is refused too
    // (the look-up gives such a number the program bug's row).
    int rowless = -1;
    // The loop stops at the first number whose row carries another type, which is how a missing
    // row shows itself.
    for (int n = 0; n < NUM_MONSTERS && rowless == -1; ++n)
        if (species_row(n)->type != n)
            rowless = n;
    // Without such a number the rest of the test would have nothing to try, so it stops here.
    ASSERT_NE(rowless, -1) << "every monster number has a species row";
    const int before = live_count();
    dispatch('m', std::to_string(rowless) + "\r");
    EXPECT_EQ(live_count(), before) << rowless;
    const std::string text = said();
    EXPECT_TRUE(has(text, "Okay, then.")) << rowless << text;
    EXPECT_FALSE(has(text, "INVALID MONSTER")) << text;
}

TEST_F(WizardMonstersTest, ByNameParsesRetriesAPartialNameAndReportsErrors)
{
    dispatch('M', "ogre\r");
    EXPECT_TRUE(beside_player(MONS_OGRE));
    // Not a monster text, but the start of a species name.
    said();
    // "gobli" is no full name, so it only works through the second look-up, which takes the
    // beginning of "goblin".
    dispatch('M', "gobli\r");
    EXPECT_TRUE(beside_player(MONS_GOBLIN)) << said();
    // Two characters are not looked up: the parser's error is shown.
    const int before = live_count();
    dispatch('M', "qx\r");
    EXPECT_NE(said(), "");
    EXPECT_EQ(live_count(), before);
    // Nothing found by the partial lookup either: nothing is made.
    dispatch('M', "zzzqqqzzz\r");
    EXPECT_NE(said(), "");
    EXPECT_EQ(live_count(), before);
    // A failed look-up must not end in the fallback row being placed as a monster.
    EXPECT_EQ(live_count(MONS_PROGRAM_BUG), 0);
    dispatch('M', "\r");
    EXPECT_TRUE(has(said(), "Okay, then."));
}

TEST_F(WizardMonstersTest, AUniqueAlreadyMetCanBeMadeAgain)
{
    // The flag says that this unique has been placed before; the command must create him in spite
    // of it.
    you.uniques_placed[MONS_SIGMUND] = true;
    dispatch('M', "Sigmund\r");
    EXPECT_EQ(live_count(MONS_SIGMUND), 1) << said();
}

TEST_F(WizardMonstersTest, APlayerGhostAsksForSpeciesAndJob)
{
    const struct
    {
        const char* answers;
        int species;
        int job;
        const char* note;
    } cases[] = {
        {"Hu\rFi\r", SP_HUMAN, 0, nullptr},
        {"Nobody\rFi\r", SP_HUMAN, 0, "No such species, making it Human."},
        {"Hu\rxyzzy\r", SP_HUMAN, 0, "No such job, making it a Fighter."},
    };
    for (const auto& c : cases)
    {
        // With the records emptied, a size of 1 and the index 0 below can only mean the ghost of
        // this case.
        ghost_records.clear();
        said();
        dispatch('M', std::string("player ghost\r") + c.answers);
        const std::string text = said();
        ASSERT_EQ(ghost_records.size(), 1u) << text;
        // Name and level are the same in each case because the typed answers decide species and
        // job alone.
        EXPECT_EQ(ghost_records[0].name, "John Doe");
        EXPECT_EQ(ghost_records[0].experience_level, 7);
        EXPECT_EQ(ghost_records[0].species, c.species);
        EXPECT_EQ(ghost_records[0].job, c.job);
        if (c.note)
        {
            EXPECT_TRUE(has(text, c.note)) << text;
        }
    }
}

TEST_F(WizardMonstersTest, TheSpawnRateChangesAndABurstKeepsIt)
{
    env.spawn_rate = 50;
    // The rate must survive a change to zero, a change to something that is no number, an unknown
    // letter and a burst of zero.
    for (const char* answers : {"c0\r", "cabc\r", "q", "s0\r"})
    {
        dispatch('R', answers);
        EXPECT_TRUE(has(said(), "Okay, then.")) << answers;
        EXPECT_EQ(env.spawn_rate, 50) << answers;
    }
    dispatch('R', "c10\r");
    EXPECT_EQ(env.spawn_rate, 10);

    dispatch('R', "s3\r");
    EXPECT_EQ(env.spawn_rate, 10);
    // Up to three monsters were asked for, and fewer are accepted as long as one arrives.
    EXPECT_GE(live_count(), 1);
    EXPECT_LE(live_count(), 3);

    // Rats fill the level up to 300, in rows of 78 cells: i = 77 gives (78, 1), i = 78 gives (1,
    // 2) and i = 299 gives (66, 4).
    for (int i = live_count(); i < 300; ++i)
        put_monster(MONS_RAT, coord_def(1 + i % 78, 1 + i / 78));
    said();
    // No number is typed, since the full level is reported before one is needed.
    dispatch('R', "s");
    EXPECT_TRUE(has(said(), "Level already filled with monsters, get rid of some of them first."));
}

TEST_F(WizardMonstersTest, DismissalFollowsTheCaseSensitivePatternAndKeepItem)
{
    // Each call rebuilds the same scene: one goblin, one orc with nothing and one orc carrying
    // gold.
    const auto fill = [this]() {
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != -1)
                reset_monster(menv[i]);
        put_fighter(MONS_GOBLIN, coord_def(42, 35));
        put_fighter(MONS_ORC, coord_def(44, 35));
        // The carrier's cell starts without the items earlier cases left.
        igrd[46][35] = NON_ITEM;
        monsters& orc = put_fighter(MONS_ORC, coord_def(46, 35));
        const int item = get_item_slot();
        mitm[item] = item_record();
        mitm[item].base_type = OBJ_GOLD;
        mitm[item].quantity = 5;
        // A carried item names its holder in two fields: the position (-2, -2) and a link counted
        // from NON_ITEM + 1. For monster 2 the link is NON_ITEM + 3, and the orc's inventory
        // points back at the item.
        mitm[item].pos = coord_def(-2, -2);
        mitm[item].link = static_cast<short>(NON_ITEM + 1 + monster_index(orc));
        orc.inv[0] = static_cast<short>(item);
    };
    const struct
    {
        const char* line;
        int goblins_left;
        int orcs_left;
        // False covers two outcomes: the item went with its carrier ("orc"), or the carrier is
        // still there holding it ("Orc").
        bool item_on_floor;
    } cases[] = {
        {"\r", 0, 0, false},   {"keepitem\r", 0, 0, true}, {"keepitem orc\r", 1, 0, true},
        {"Orc\r", 1, 2, false}, {"(\r", 1, 2, false},        {"orc\r", 1, 0, false},
    };
    for (const auto& c : cases)
    {
        fill();
        dispatch('G', c.line);
        EXPECT_EQ(live_count(MONS_GOBLIN), c.goblins_left) << c.line;
        EXPECT_EQ(live_count(MONS_ORC), c.orcs_left) << c.line;
        EXPECT_EQ(igrd[46][35] != NON_ITEM, c.item_on_floor) << c.line;
    }
    fill();
    // Escape keeps all three monsters, while the empty line in the table above dismisses everyone.
    dispatch('G', "\x1b");
    EXPECT_EQ(live_count(), 3);
    EXPECT_TRUE(has(said(), "Okay, then."));
}

TEST_F(WizardMonstersTest, TheListGroupsByGlyphAndCountsExperience)
{
    said();
    dispatch('"');
    EXPECT_EQ(said(), "Monsters: .\n0 monsters, 0 total exp value\n");

    put_fighter(MONS_RAT, coord_def(42, 35));
    put_fighter(MONS_GOBLIN, coord_def(44, 35));
    monsters& second = put_fighter(MONS_GOBLIN, coord_def(46, 35));
    const int value = monster_exp_value(second);
    // menv[0] is the rat, the first monster put on the empty level; the goblin's value counts
    // twice.
    const int total = 2 * value + monster_exp_value(menv[0]);
    dispatch('"');
    const std::string listed = said();
    // The goblins come first although the rat was placed before them, and a single monster is
    // listed without a number.
    EXPECT_EQ(listed, "Monsters: 2 goblins, and rat.\n3 monsters, " + std::to_string(total)
                          + " total exp value\n");

    // An abjuration mark takes the second goblin out of the adjusted sum. Were a goblin worth 3
    // and the rat 1, the total would be 7 and the adjusted value 4.
    second.enchantments[ENCH_ABJ] = monster_enchantment();
    second.enchantments[ENCH_ABJ].type = ENCH_ABJ;
    dispatch('"');
    EXPECT_TRUE(has(said(), "(" + std::to_string(total - value) + " adjusted)"));
}
} // namespace
