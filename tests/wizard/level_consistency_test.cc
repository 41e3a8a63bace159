// The level scans: a sound level with a floor stack, a carried item, a pack
// item, a monster and a cloud has no problems, and each kind of corruption
// the soak looks for is named.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "items/item_record.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "wizard/level_consistency.h"
#include "world/cloud.h"
#include "world_fixture.h"

namespace
{
// Builds one small, sound level and damages it in known ways to pin down what the consistency scan
// reports. SetUp writes the item, monster and cloud tables together with the grids that index
// them, so that records and grids agree; the tests then change one side and read the scan's lines
// back, mostly through problems(). The data lives in global tables, so a test that tries several
// corruptions has to run SetUp again before each one.
class LevelConsistencyTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // A floor stack of two at (10, 10): item 0 then item 1.
        make_item(0, coord_def(10, 10), 1);
        make_item(1, coord_def(10, 10), NON_ITEM);
        // The cell's grid entry names the head of the stack: 0 leads to 1, whose link NON_ITEM
        // ends the chain.
        igrd[10][10] = 0;
        // A goblin at (12, 10) carrying item 2.
        menv[0].type = MONS_GOBLIN;
        menv[0].hp = menv[0].max_hp = 5;
        menv[0].position = coord_def(12, 10);
        mgrd[12][10] = 0;
        make_item(2, ITEM_IN_MONSTER, NON_ITEM);
        // Set after make_item, which writes pos and link itself. Holder and item must name each
        // other: slot 0 of monster 0 holds 2, and item 2 names monster 0.
        mitm[2].set_holding_monster(0);
        menv[0].inv[0] = 2;
        // A pack item.
        you.inv[3].base_type = OBJ_WEAPONS;
        you.inv[3].quantity = 1;
        you.inv[3].pos = ITEM_IN_INVENTORY;
        // A pack item's link is its own slot number, so slot 3 needs 3.
        you.inv[3].link = 3;
        // A cloud at (20, 20).
        env.cloud[4].type = CLOUD_FIRE;
        env.cloud[4].pos = coord_def(20, 20);
        cgrid[20][20] = 4;
    }

    // Leaves the cell's igrd entry alone: a floor item belongs to a chain only once the caller has
    // set the head or another item links to it.
    static void make_item(int idx, coord_def pos, int link)
    {
        mitm[idx].base_type = OBJ_WEAPONS;
        mitm[idx].quantity = 1;
        mitm[idx].pos = pos;
        mitm[idx].link = static_cast<int16_t>(link);
    }

    // One string serves both uses: a sound level compares equal to the empty string, and a damaged
    // one is searched for a message.
    static std::string problems()
    {
        std::string all;
        for (const std::string& line : level_consistency_problems())
            all += line + "\n";
        return all;
    }
};

TEST_F(LevelConsistencyTest, SoundLevelHasNoProblems) { EXPECT_EQ("", problems()); }

TEST_F(LevelConsistencyTest, EachCorruptionIsNamed)
{
    struct corruption
    {
        const char* what;
        std::function<void()> apply;
        // A std::string rather than a plain pointer, since one of the texts is put together at run
        // time from NUM_FEATURES.
        std::string expected;
    };
    // Setting item 1's link to 0 makes the chain run 0, 1, 0, so item 0 is met twice. Cutting item
    // 0's link instead leaves item 1 at (10, 10) with no way to reach it from the grid.
    const corruption cases[] = {
        {"chain loops", [] { mitm[1].link = 0; }, "item 0 is linked twice"},
        {"chain index out of range", [] { mitm[1].link = 600; }, "holds index 600"},
        {"empty item in a chain", [] { mitm[1].quantity = 0; }, "holds the empty item 1"},
        {"item elsewhere than its chain", [] { mitm[1].pos = coord_def(11, 10); },
         "item 1 in the chain at (10, 10) says it is at (11, 10)"},
        {"floor item outside every chain", [] { mitm[0].link = NON_ITEM; },
         "item 1 at (10, 10) is not in its cell's chain"},
        {"monster slot names another's item", [] { menv[0].inv[1] = 0; },
         "monster 0 slot 1 holds item 0, which is not held by it"},
        {"held item not in its holder's slots", [] { menv[0].inv[0] = NON_ITEM; },
         "item 2 is held by monster 0, which does not carry it"},
        {"pack item with a wrong link", [] { you.inv[3].link = 5; },
         "pack item 3 says it is at (-1, -1) with link 5"},
        {"monster missing from the grid", [] { mgrd[12][10] = NON_MONSTER; },
         "monster 0 at (12, 10) is not in the monster grid"},
        {"grid names a free slot", [] { mgrd[30][30] = 7; },
         "monster grid at (30, 30) names the free slot 7"},
        {"grid names a monster elsewhere", [] { mgrd[13][10] = 0; },
         "names monster 0, which is at (12, 10)"},
        {"monster off the map", [] { menv[0].position = coord_def(0, 0); },
         "monster 0 (type 6) is outside the map"},
        {"feature out of range", [] { grd[5][5] = static_cast<dungeon_feature_type>(NUM_FEATURES); },
         "feature " + std::to_string(NUM_FEATURES) + " at (5, 5)"},
        {"cloud grid names a free cloud", [] { cgrid[21][20] = 9; },
         "cloud grid at (21, 20) names cloud 9"},
        {"player off the map", [] { you.position = coord_def(0, 0); },
         "the player is outside the map"},
        {"monster in the player's cell", [] { mgrd[40][35] = 0; },
         "monster 0 stands in the player's cell"},
    };
    for (const corruption& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Repeated so that each case starts from the sound level and not from the damage of the
        // case before.
        SetUp();
        c.apply();
        // Searched, not compared whole, as one change can break several rules: with mgrd[40][35] =
        // 0, monster 0 is also named by a cell other than its own (12, 10).
        EXPECT_NE(std::string::npos, problems().find(c.expected)) << problems();
    }
}

TEST_F(LevelConsistencyTest, OnlyASubmergedMonsterMayLieInThePlayersCell)
{
    // A fish in the deep water under the player, submerged: a player who
    // can cross the water steps over it. (Its species row says the water
    // is its home.)
    init_monster_table();
    grd(you.pos()) = DNGN_DEEP_WATER;
    // Slot 1, as the goblin has slot 0. Record and grid agree on the cell, which leaves sharing it
    // with the player as the one thing to object to.
    menv[1].type = MONS_GIANT_GOLDFISH;
    menv[1].hp = menv[1].max_hp = 5;
    menv[1].position = you.pos();
    menv[1].enchantments[ENCH_SUBMERGED] = monster_enchantment(ENCH_SUBMERGED);
    mgrd(you.pos()) = 1;
    EXPECT_EQ("", problems());
    // Come up, it stands where the player does.
    menv[1].enchantments.erase(ENCH_SUBMERGED);
    EXPECT_NE(std::string::npos, problems().find("monster 1 stands in the player's cell"))
        << problems();
}

TEST_F(LevelConsistencyTest, TheListStopsAtItsLimit)
{
    // x runs from 1 to 29, so 29 cells name the free slot 7, well past the limit of 5.
    for (int x = 1; x < 30; ++x)
        mgrd[x][40] = 7;
    EXPECT_EQ(5u, level_consistency_problems(5).size());
}
} // namespace
