// Dropping items: part of a stack and the rest, the wielded weapon, worn
// jewellery and armour with the queued actions, curses, deep water and lava,
// a full level, the "=s" stash, altar offerings, and the drop command with
// its menu and the queued multiple drop.
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "config/ylua.h"
#include "foundation/command_type.h"
#include "game/executor.h"
#include "item_consistency.h"
#include "item_rules/drop.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player_move_fixture.h"
#include "religion/religion.h"
#include "test_items.h"
#include "travel/stash.h"

namespace
{
class DropTest : public PlayerMoveTest
{
protected:
    void SetUp() override
    {
        PlayerMoveTest::SetUp();
        empty_player_pack();
        options.easy_unequip = true;
        options.tutorial.events_left = 0;
        you.delay_queue.clear();
        items_for_multidrop.clear();
        stash_tracker = StashRegistry();
        said();
    }
    void TearDown() override
    {
        you.delay_queue.clear();
        items_for_multidrop.clear();
        stash_tracker = StashRegistry();
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.duration[DUR_PRAYER] = 0;
        grd(you.pos()) = DNGN_FLOOR;
        reset_key_buffer();
        key_wait_observer = nullptr;
        empty_player_pack();
        PlayerMoveTest::TearDown();
    }

    std::string said()
    {
        shown.clear();
        mesclr(true);
        return stored_texts();
    }

    // Puts an item into the pack slot.
    static item_record& give(int slot, item_record item, int quantity = 1)
    {
        item.quantity = static_cast<int16_t>(quantity);
        item.pos = ITEM_IN_INVENTORY;
        item.link = static_cast<int16_t>(slot);
        item.slot = index_to_letter(slot);
        you.inv[slot] = item;
        return you.inv[slot];
    }

    static std::vector<int> floor_here()
    {
        std::vector<int> out;
        for (item_stack_iter si(you.pos()); si; ++si)
            out.push_back(si.link());
        return out;
    }

    // The queue as (type, duration, first, second) rows.
    static std::vector<std::vector<int>> queued()
    {
        std::vector<std::vector<int>> rows;
        for (const delay_queue_entry& d : you.delay_queue)
            rows.push_back({d.type, d.duration, d.parm1, d.parm2});
        return rows;
    }
};
} // namespace

TEST_F(DropTest, PartOfAStackThenTheRest)
{
    give(3, make_item(OBJ_MISSILES, MI_DART, ISFLAG_THROWN), 5);
    EXPECT_TRUE(drop_item(3, 2));
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_EQ(you.inv[3].quantity, 3);
    ASSERT_EQ(floor_here().size(), 1u);
    const item_record& floor = mitm[floor_here()[0]];
    EXPECT_EQ(floor.quantity, 2);
    EXPECT_EQ(floor.slot, 'd');
    EXPECT_TRUE(floor.flags & ISFLAG_DROPPED);
    EXPECT_FALSE(floor.flags & ISFLAG_THROWN);
    EXPECT_EQ(said(), "You drop 2 darts.\n");

    EXPECT_TRUE(drop_item(3, -1));
    EXPECT_FALSE(is_valid_item(you.inv[3]));
    ASSERT_EQ(floor_here().size(), 1u);
    EXPECT_EQ(mitm[floor_here()[0]].quantity, 5);
    EXPECT_TRUE(items_consistent());
}

TEST_F(DropTest, TheWieldedWeapon)
{
    give(0, make_item(OBJ_MISSILES, MI_DART), 4);
    you.equip[EQ_WEAPON] = 0;
    EXPECT_TRUE(drop_item(0, 1));
    EXPECT_EQ(you.equip[EQ_WEAPON], 0) << "part of a wielded stack stays wielded";
    EXPECT_TRUE(drop_item(0, 3));
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
    EXPECT_NE(said().find("You are now empty-handed."), std::string::npos);

    give(1, make_item(OBJ_WEAPONS, 1, ISFLAG_CURSED));
    you.equip[EQ_WEAPON] = 1;
    EXPECT_FALSE(drop_item(1, 1));
    EXPECT_EQ(said(), "That object is stuck to you!\n");
    EXPECT_TRUE(is_valid_item(you.inv[1]));

    // A staff is no weapon for that check: letting go of it decides.
    give(2, make_item(OBJ_STAVES, 0, ISFLAG_CURSED));
    you.equip[EQ_WEAPON] = 2;
    drop_item(2, 1);
    EXPECT_EQ(said().find("That object is stuck to you!"), std::string::npos);
}

TEST_F(DropTest, WornJewelleryAndArmourAreTakenOffFirst)
{
    give(4, make_item(OBJ_JEWELLERY, RING_PROTECTION));
    you.equip[EQ_LEFT_RING] = 4;
    give(5, make_item(OBJ_ARMOUR, ARM_CLOAK));
    you.equip[EQ_CLOAK] = 5;

    options.easy_unequip = false;
    EXPECT_FALSE(drop_item(4, 1));
    EXPECT_FALSE(drop_item(5, 1));
    EXPECT_EQ(said(), "You will have to take that off first.\n"
                      "You will have to take that off first.\n");
    EXPECT_TRUE(you.delay_queue.empty());

    options.easy_unequip = true;
    EXPECT_FALSE(drop_item(4, 1));
    EXPECT_EQ(you.equip[EQ_LEFT_RING], -1);
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_DROP_ITEM, 1, 4, 1}}));
    you.delay_queue.clear();

    you.turn_is_over = false;
    EXPECT_FALSE(drop_item(5, 1));
    EXPECT_FALSE(you.turn_is_over) << "the taking off spends the turns";
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_ARMOUR_OFF, 1, 5, 0},
                                                       {DELAY_DROP_ITEM, 1, 5, 1}}));
    EXPECT_TRUE(floor_here().empty());

    // Armour inscribed against taking off, and the player says no.
    you.delay_queue.clear();
    you.inv[5].inscription = "!T";
    keys("n");
    EXPECT_FALSE(drop_item(5, 1));
    EXPECT_TRUE(you.delay_queue.empty());
}

TEST_F(DropTest, DeepLiquidsSwallowTheItem)
{
    const struct
    {
        dungeon_feature_type feat;
        bool silenced;
        const char* sound;
    } cases[] = {
        {DNGN_DEEP_WATER, false, "You hear a splash.\n"},
        {DNGN_LAVA, false, "You hear a sizzling splash.\n"},
        {DNGN_DEEP_WATER, true, ""},
    };
    for (const auto& c : cases)
    {
        grd(you.pos()) = c.feat;
        you.duration[DUR_SILENCE] = c.silenced ? 10 : 0;
        give(0, make_item(OBJ_WEAPONS, 1));
        EXPECT_TRUE(drop_item(0, 1));
        EXPECT_TRUE(floor_here().empty());
        EXPECT_FALSE(is_valid_item(you.inv[0]));
        const std::string text = said();
        EXPECT_EQ(text.find("You drop "), 0u);
        EXPECT_EQ(text.substr(text.find('\n') + 1), c.sound);
    }
    you.duration[DUR_SILENCE] = 0;
    grd(you.pos()) = DNGN_FLOOR;
}

TEST_F(DropTest, AFullLevelRefusesTheDrop)
{
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        mitm[i] = make_item(OBJ_FOOD, FOOD_CHUNK);
        mitm[i].pos = coord_def(1 + i % 78, 1 + i / 78);
        mitm[i].link = static_cast<int16_t>(igrd(mitm[i].pos));
        igrd(mitm[i].pos) = i;
    }
    give(0, make_item(OBJ_WEAPONS, 1));
    you.turn_is_over = false;
    EXPECT_FALSE(drop_item(0, 1));
    EXPECT_TRUE(is_valid_item(you.inv[0]));
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_NE(said().find("Too many items on this level, not dropping the item."),
              std::string::npos);
    EXPECT_TRUE(items_consistent());
}

TEST_F(DropTest, StashInscriptionAndAltarOfferings)
{
    item_record marked = make_item(OBJ_WEAPONS, 1);
    marked.inscription = "=s";
    give(0, marked);
    EXPECT_TRUE(drop_item(0, 1));
    // The pile underfoot is remembered whole, whatever the tracking level.
    const std::vector<item_record> remembered = stash_items_at(-1, -1);
    ASSERT_EQ(remembered.size(), 1u);
    EXPECT_EQ(remembered[0].inscription, "=s");

    // Rovirav Ezidi takes every item but a deck; dropped on his altar while
    // praying, the pile underfoot is offered, the remembered stash with it.
    grd(you.pos()) = DNGN_ALTAR_ROVIRAV_EZIDI;
    you.religion = GOD_ROVIRAV_EZIDI;
    you.piety = 50;
    you.gift_timeout = 200; // no deck given back onto the altar
    give(1, make_item(OBJ_WEAPONS, 2));
    EXPECT_TRUE(drop_item(1, 1, true));
    EXPECT_EQ(floor_here().size(), 2u) << "not while not praying";
    you.duration[DUR_PRAYER] = 5;
    give(1, make_item(OBJ_WEAPONS, 2));
    EXPECT_TRUE(drop_item(1, 1, false));
    EXPECT_EQ(floor_here().size(), 3u) << "not without try_offer";
    give(1, make_item(OBJ_WEAPONS, 2));
    said();
    EXPECT_TRUE(drop_item(1, 1, true));
    EXPECT_TRUE(floor_here().empty());
    const std::string told = said();
    EXPECT_NE(told.find("The club {=s} disappears"), std::string::npos) << told;
    EXPECT_NE(told.find("A symbol of Destruction coalesces before you, then vanishes."),
              std::string::npos)
        << told;
    EXPECT_TRUE(stash_items_at(-1, -1).empty());
    EXPECT_TRUE(items_consistent());
    grd(you.pos()) = DNGN_ALTAR_SHINING_ONE; // another god's altar
    give(1, make_item(OBJ_WEAPONS, 2));
    EXPECT_TRUE(drop_item(1, 1, true));
    EXPECT_EQ(floor_here().size(), 1u);
}

TEST_F(DropTest, CommandDropsOneAtOnceAndQueuesSeveral)
{
    drop();
    EXPECT_EQ(said(), "You aren't carrying anything.\n");

    give(0, make_item(OBJ_WEAPONS, 1));
    give(2, make_item(OBJ_MISSILES, MI_DART), 6);
    give(4, make_item(OBJ_JEWELLERY, RING_PROTECTION));
    you.equip[EQ_LEFT_RING] = 4;

    keys("\x1b");
    drop();
    EXPECT_NE(seen().find("Okay, then."), std::string::npos);

    // One choice is dropped at once; the menu's title carries the load.
    keys("2c\r");
    std::string title;
    key_wait_observer = [&title] { title = screen_line_text(1, TEXT_REGION_CRT); };
    drop();
    key_wait_observer = nullptr;
    EXPECT_EQ(title.rfind("[Multidrop] (Inv: ", 0), 0u) << title;
    EXPECT_NE(title.find(" Drop what?"), std::string::npos) << title;
    EXPECT_EQ(you.inv[2].quantity, 4);
    EXPECT_TRUE(items_for_multidrop.empty());
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_NE(seen().find("You drop 2 darts."), std::string::npos);

    // Several are queued, the worn ring last.
    keys("eac\r");
    drop();
    ASSERT_EQ(items_for_multidrop.size(), 3u);
    EXPECT_EQ(items_for_multidrop[0].slot, 0);
    EXPECT_EQ(items_for_multidrop[1].slot, 2);
    EXPECT_EQ(items_for_multidrop[2].slot, 4);
    EXPECT_EQ(queued(), (std::vector<std::vector<int>>{{DELAY_MULTIDROP, 3, 0, 0}}));

    // The list is the next menu's preselection; an inscription refused
    // leaves nothing to drop.
    you.delay_queue.clear();
    you.inv[0].inscription = "!d";
    keys("ce\rn");
    drop();
    EXPECT_NE(seen().find("Okay, then."), std::string::npos);
    EXPECT_TRUE(you.delay_queue.empty());
}

TEST_F(DropTest, AQueuedMultidropOffersThePileOnceWithItsLastItem)
{
    // The game always has its interpreter; without one each message would
    // interrupt the queued drop.
    ylua.lua_state();
    grd(you.pos()) = DNGN_ALTAR_ROVIRAV_EZIDI;
    you.religion = GOD_ROVIRAV_EZIDI;
    you.piety = 50;
    you.gift_timeout = 200; // no deck given back onto the altar
    you.duration[DUR_PRAYER] = 50;
    give(0, make_item(OBJ_WEAPONS, 1));
    give(1, make_item(OBJ_WEAPONS, 2));
    give(2, make_item(OBJ_WEAPONS, 3));
    keys("abc\r");
    drop();
    ASSERT_EQ(items_for_multidrop.size(), 3u);
    std::vector<int> offers; // items on the altar after each turn
    while (!you.delay_queue.empty() && offers.size() < 10)
    {
        run_delay_turn();
        offers.push_back(static_cast<int>(floor_here().size()));
    }
    // The pile grows until the last drop, which offers it all.
    EXPECT_EQ(offers, (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(inv_count(), 0);
}

TEST_F(DropTest, CommandReachesTheDrop)
{
    give(0, make_item(OBJ_WEAPONS, 1));
    keys("a\r");
    execute_command(CMD_DROP);
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_EQ(floor_here().size(), 1u);
}
