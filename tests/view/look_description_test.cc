// What a cell shows as the mouse-over text and the hover description, and
// the look messages of a cell on their channels.
#include <gtest/gtest.h>

#include <cstring>

#include "foundation/string_utils.h"
#include "foundation/view_geometry.h"
#include "help/describe.h"
#include "help/describe_print.h"
#include "items/item_queries.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monster_rules/mon-stuff.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "tile_fixture.h"
#include "view/look_description.h"
#include "view_fixture.h"
#include "world/cloud.h"
#include "world/feature_names.h"
#include "world/los.h"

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

TEST_F(CellTextTest, DescriptionRecords)
{
    const coord_def me = you.pos();
    {
        description_parts record;
        cell_description_info(me + coord_def(1, 0), record, true);
        // The name, then the description (none without the databases).
        EXPECT_EQ(record.body.str(), "Floor.$$");
    }
    {
        // The equipment and status title only when examining monsters.
        monsters& goblin = put_monster(MONS_GOBLIN, me + coord_def(0, 1));
        goblin.hp = 5;
        goblin.max_hp = 10;
        description_parts examined, plain;
        cell_description_info(goblin.pos(), examined, true);
        cell_description_info(goblin.pos(), plain, false);
        // The name, the wounds and the status lines make the title.
        EXPECT_EQ(examined.title, "A goblin.\nIt is moderately wounded.\n");
        // Without examining, the monster's own description names it.
        EXPECT_EQ(plain.title, "A goblin");
        EXPECT_TRUE(plain.body.str().empty());
    }
    {
        // Out of sight: nothing.
        description_parts record;
        cell_description_info(coord_def(10, 10), record, true);
        EXPECT_TRUE(record.body.str().empty());
        EXPECT_TRUE(record.title.empty());
    }
}

// An identified book under the pointer (examining) shows the short form,
// as the hover text does; looking without examining shows the whole text.
TEST_F(CellTextTest, ExaminingABookGivesItsShortForm)
{
    const coord_def cell = you.pos() + coord_def(2, 1);
    item_record& book = mitm[0];
    book.clear();
    book.base_type = OBJ_BOOKS;
    book.sub_type = 0;
    book.quantity = 1;
    book.flags |= ISFLAG_TYPE_KNOWN;
    book.pos = cell;
    igrd(cell) = 0;
    ASSERT_TRUE(item_has_spell_list(book));

    description_parts examined, plain, terse, whole;
    cell_description_info(cell, examined, true);
    cell_description_info(cell, plain, false);
    write_item_description(book, terse, true);
    write_item_description(book, whole, false);
    EXPECT_EQ(examined.body.str(), terse.body.str());
    EXPECT_EQ(plain.body.str(), whole.body.str());
    EXPECT_NE(examined.body.str(), plain.body.str());
    igrd(cell) = NON_ITEM;
    book.clear();
}

class LookMessagesTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        std::strcpy(you.your_name, "Tess");
        me = you.pos();
    }
    // The message window's lines joined by "|", after the look messages of
    // a cell; with a channel, every other channel is muted.
    static std::string look(const coord_def& cell, bool in_range = true, int only = -1)
    {
        update_player_los();
        const auto saved = options.channel;
        if (only >= 0)
            for (int ch = 0; ch < NUM_MESSAGE_CHANNELS; ++ch)
                if (ch != only)
                    options.channel[ch] = MSGCOL_MUTED;
        mesclr(true);
        print_cell_look_messages(cell, in_range);
        flush_pending_message();
        options.channel = saved;
        std::string all;
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
        {
            const std::string text = message_window_line(line);
            if (!text.empty())
                all += (all.empty() ? "" : "|") + text;
        }
        mesclr(true);
        take_messages();
        return all;
    }
    coord_def me; // the player's cell, set up with the level
};

TEST_F(LookMessagesTest, CellsOutOfViewAndThePlayersOwn)
{
    const coord_def remembered(10, 10), unknown(12, 10);
    grd(remembered) = DNGN_ROCK_WALL;
    env.remembered_map(remembered).knowledge = MAP_SEEN_FLAG;
    EXPECT_EQ(look(unknown, true, MSGCH_EXAMINE_FILTER), "You can't see that place.");
    EXPECT_EQ(look(remembered, true, MSGCH_EXAMINE_FILTER),
              "You can't see that place.|[A rock wall.]");
    EXPECT_EQ(look(coord_def(-1, 3)), "You can't see that place.");
    // The floor is told when nothing else is.
    EXPECT_EQ(look(me, true, MSGCH_EXAMINE_FILTER), "You.|Floor.");
}

TEST_F(LookMessagesTest, ItemsGoldStacksAndBlood)
{
    const coord_def cell = me + coord_def(2, 0);
    item_record& potion = put_floor_item(0, OBJ_POTIONS, POT_HEALING, LIGHTRED, cell);
    const std::string seen = "You see " + item_name(potion, DESC_NOCAP_A) + " here.";
    EXPECT_EQ(look(cell), seen);
    EXPECT_EQ(look(cell, true, MSGCH_FLOOR_ITEMS), seen);

    env.remembered_map(cell).flags |= MAP_BLOODY_FLAG;
    EXPECT_EQ(look(cell, true, MSGCH_EXAMINE_FILTER), "Floor, spattered with blood.");
    env.remembered_map(cell).flags &= ~MAP_BLOODY_FLAG;

    put_floor_item(1, OBJ_GOLD, 0, YELLOW, cell, 0).quantity = 12;
    EXPECT_EQ(look(cell, true, MSGCH_FLOOR_ITEMS),
              "A pile of gold coins.|There is something else lying underneath.");
}

TEST_F(LookMessagesTest, MonstersInAndOutOfRange)
{
    monsters& orc = put_filled(MONS_ORC, me + coord_def(3, 0));
    orc.hp = orc.max_hp;
    EXPECT_EQ(look(orc.pos(), true, MSGCH_PLAIN), "An orc.");
    EXPECT_EQ(look(orc.pos()), "An orc.");
    EXPECT_EQ(look(orc.pos(), false), "An orc.|It is out of range.");
    EXPECT_EQ(look(orc.pos(), false, MSGCH_EXAMINE_FILTER), "It is out of range.");
    // The status lines go on "examine", without an empty last line.
    orc.behaviour = BEH_FLEE;
    EXPECT_EQ(look(orc.pos(), true, MSGCH_EXAMINE), "It is retreating.");
    // On water the terrain is still told.
    grd(orc.pos()) = DNGN_SHALLOW_WATER;
    EXPECT_EQ(look(orc.pos()), "An orc.|It is retreating.|Some shallow water.");
}

TEST_F(LookMessagesTest, HiddenAndKnownMimics)
{
    const coord_def cell = me + coord_def(0, 2);
    monsters& mimic = put_filled(MONS_POTION_MIMIC, cell);
    put_floor_item(0, OBJ_GOLD, 0, YELLOW, cell).quantity = 3;
    item_record shown;
    mimic_item(mimic, shown);
    const std::string disguise = "You see " + item_name(shown, DESC_NOCAP_A) + " here.";
    EXPECT_EQ(look(cell, true, MSGCH_PLAIN), disguise);
    EXPECT_EQ(look(cell, true, MSGCH_FLOOR_ITEMS), "There is something else lying underneath.");
    EXPECT_EQ(terse_cell_description(cell), item_name(shown, DESC_PLAIN));

    mimic.flags |= MF_MIMIC_REVEALED;
    const std::string known = look(cell, true, MSGCH_PLAIN);
    EXPECT_NE(known, disguise);
    EXPECT_EQ(known.back(), '.') << known;
    EXPECT_EQ(look(cell, true, MSGCH_FLOOR_ITEMS), "There is something else lying underneath.");
}

TEST_F(LookMessagesTest, CloudsHideThePlainFloor)
{
    const coord_def cell = me + coord_def(-2, -2);
    put_cloud(0, CLOUD_FIRE, cell, 100);
    EXPECT_EQ(look(cell), "There is a cloud of " + cloud_type_name(CLOUD_FIRE) + " here.");
    EXPECT_EQ(look(cell, true, MSGCH_EXAMINE),
              "There is a cloud of " + cloud_type_name(CLOUD_FIRE) + " here.");
}

TEST_F(LookMessagesTest, TutorialHints)
{
    options.tutorial.events_left = 10;
    const coord_def stairs = me + coord_def(1, 1);
    grd(stairs) = DNGN_STONE_STAIRS_DOWN_I;
    const std::string hint = look(stairs, true, MSGCH_PLAIN);
    EXPECT_EQ(hint, describe_feature_at(stairs, false, DESC_CAP_A, true, false)
                        + " (Right-click for more information.)");
    // A plain cell gets no hint.
    EXPECT_EQ(look(me + coord_def(1, 0)), "Floor.");
}

TEST_F(LookMessagesTest, OutsideNamesStayText)
{
    // A monster's given name with a '<' is shown as it is.
    monsters& orc = put_filled(MONS_ORC, me + coord_def(1, 0));
    orc.hp = orc.max_hp;
    orc.given_name = "Gr<um";
    orc.flags |= MF_NAME_REPLACES_KIND;
    EXPECT_EQ(look(orc.pos(), true, MSGCH_PLAIN), "Gr<um.");
    // So is an inscription inside an item's name.
    item_record& potion =
        put_floor_item(0, OBJ_POTIONS, POT_HEALING, LIGHTRED, me + coord_def(0, 1));
    potion.inscription = "<b>";
    EXPECT_EQ(look(potion.pos), "You see " + item_name(potion, DESC_NOCAP_A) + " here.");
}
