// What a cell shows as the mouse-over text and the hover description.
#include <gtest/gtest.h>

#include <cstring>

#include "../frontend/tile_fixture.h"
#include "help/describe.h"
#include "items/itemname.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "view/directn.h"
#include "view/los.h"

class CellTextTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
        std::strcpy(you.your_name, "Tess");
        update_player_los();
    }
};

TEST_F(CellTextTest, TerseDescriptions)
{
    const coord_def me = you.pos();
    const coord_def gold = me + coord_def(2, 0);
    mitm[0].base_type = OBJ_GOLD;
    mitm[0].quantity = 7;
    igrd(gold) = 0;
    monsters& goblin = put_monster(MONS_GOBLIN, me + coord_def(0, 2));
    goblin.hp = 5;
    grd(me + coord_def(-2, 0)) = DNGN_LAVA;
    // Out of sight: one cell remembered as seen, one never seen.
    const coord_def remembered(10, 10), unknown(12, 10);
    grd(remembered) = DNGN_ROCK_WALL;
    env.remembered_map(remembered).knowledge = MAP_SEEN_FLAG;

    EXPECT_EQ(terse_cell_description(me), "Tess");
    EXPECT_EQ(terse_cell_description(me + coord_def(1, 1)), "floor");
    EXPECT_EQ(terse_cell_description(me + coord_def(-2, 0)), "some lava");
    EXPECT_EQ(terse_cell_description(gold), item_name(mitm[0], DESC_PLAIN));
    EXPECT_EQ(terse_cell_description(goblin.pos()), goblin.name(DESC_PLAIN, true));
    EXPECT_EQ(terse_cell_description(remembered), "[rock wall]");
    EXPECT_EQ(terse_cell_description(unknown), "[unseen terrain]");
    EXPECT_EQ(terse_cell_description(coord_def(-1, 5)), "[unseen terrain]");
    EXPECT_EQ(terse_cell_description(coord_def(80, 5)), "[unseen terrain]");
}

TEST_F(CellTextTest, DescriptionRecordsAndTheDescribeScreen)
{
    const coord_def me = you.pos();
    {
        description_record record;
        cell_description_info(me + coord_def(1, 0), record, true);
        EXPECT_EQ(record.body.str(), "Floor.");
    }
    {
        // A monster's title only when examining monsters.
        monsters& goblin = put_monster(MONS_GOBLIN, me + coord_def(0, 1));
        goblin.hp = 5;
        description_record examined, plain;
        cell_description_info(goblin.pos(), examined, true);
        cell_description_info(goblin.pos(), plain, false);
        EXPECT_EQ(examined.title, goblin.name(DESC_CAP_A, false) + ".");
        EXPECT_TRUE(plain.title.empty());
        EXPECT_TRUE(plain.body.str().empty());
    }
    {
        // Out of sight: nothing.
        description_record record;
        cell_description_info(coord_def(10, 10), record, true);
        EXPECT_TRUE(record.body.str().empty());
        EXPECT_TRUE(record.title.empty());
    }

    const describe_cell_call before = last_described_cell;
    describe_cell(me + coord_def(3, 3));
    EXPECT_EQ(last_described_cell.count, before.count + 1);
    EXPECT_EQ(last_described_cell.cell, me + coord_def(3, 3));
}
