// The item commands of presses on the inventory panel: who may eat or drink
// from the floor, letting go of a wielded thing that is no weapon, and
// evoking what can be evoked.
#include <gtest/gtest.h>

#include "actions/delay.h"
#include "config/options.h"
#include "inventory_fixture.h"
#include "item_rules/tile_item_use.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/food.h"

namespace
{
class TileItemUseTest : public InventoryTest
{
protected:
    void SetUp() override
    {
        InventoryTest::SetUp();
        init_monster_table();
        // Which weapons cut comes from the item property tables.
        build_item_prop_index();
        options.show_more_prompt = false;
        you.nutrition = 2000;
        you.hunger_state = HUNGER_VERY_HUNGRY;
        // Letting go of an item checks that no stat would fall to 0.
        you.stat_str = you.stat_int = you.stat_dex = 10;
    }
};

TEST_F(TileItemUseTest, EatingFromTheFloorByWhoTheEaterIs)
{
    item_record corpse = make(OBJ_CORPSES, CORPSE_BODY);
    corpse.plus = MONS_GOBLIN;
    corpse.special = 200;
    const struct
    {
        const char* what;
        species_type species;
        undead_kind undead;
        item_record item;
        bool eaten;
    } cases[] = {
        {"bread for a human", SP_HUMAN, US_LIVING, make(OBJ_FOOD, FOOD_BREAD_RATION, 2), true},
        {"bread for a mummy", SP_MUMMY, US_FULLY_UNDEAD, make(OBJ_FOOD, FOOD_BREAD_RATION, 2),
         false},
        {"bread for a vampire", SP_VAMPIRE, US_SEMI_UNDEAD, make(OBJ_FOOD, FOOD_BREAD_RATION, 2),
         false},
        {"a corpse for a human", SP_HUMAN, US_LIVING, corpse, false},
        {"a potion for a human", SP_HUMAN, US_LIVING, make(OBJ_POTIONS, 1, 2), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        you.species = c.species;
        you.is_undead = c.undead;
        you.turn_is_over = false;
        put_on_floor({{20, c.item}});
        const int before = mitm[20].quantity;
        tile_eat_floor_item(20);
        EXPECT_EQ(mitm[20].quantity < before, c.eaten);
        EXPECT_EQ(you.turn_is_over, c.eaten);
    }
}

TEST_F(TileItemUseTest, ButcheringIgnoresAnythingButAFreshCorpse)
{
    put_on_floor({{20, make(OBJ_FOOD, FOOD_BREAD_RATION)}});
    tile_butcher_floor_item(20);
    EXPECT_EQ(mitm[20].quantity, 1);
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(TileItemUseTest, AWieldedArmourPieceIsLetGoOf)
{
    put_in_pack(3, make(OBJ_ARMOUR, ARM_ROBE));
    you.equip[EQ_WEAPON] = 3;
    tile_use_item(3);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);

    put_in_pack(4, make(OBJ_POTIONS, 1));
    you.equip[EQ_WEAPON] = 4;
    tile_wield_or_throw_item(4);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
}

TEST_F(TileItemUseTest, AnEvocableItemIsEvokedAndAWieldedPlainOneLetGoOf)
{
    // A crystal ball of fixation is evoked from the pack.
    put_in_pack(5, make(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_FIXATION));
    you.turn_is_over = false;
    tile_use_item(5);
    EXPECT_TRUE(you.turn_is_over);
    EXPECT_GT(you.duration[DUR_PARALYSIS], 0);
    you.duration[DUR_PARALYSIS] = you.duration[DUR_SLOW] = 0;

    // A plain wielded sword cannot be evoked: it is let go of.
    put_in_pack(6, make(OBJ_WEAPONS, WPN_LONG_SWORD));
    you.inv[6].flags |= ISFLAG_TYPE_KNOWN;
    you.equip[EQ_WEAPON] = 6;
    tile_use_item(6);
    EXPECT_EQ(you.equip[EQ_WEAPON], -1);
}
} // namespace

namespace
{
TEST_F(TileItemUseTest, EachClassOfPackItemReachesItsCommand)
{
    // Drinking and reading use the item up; the ring goes on a hand; the
    // robe is queued to be put on.
    put_in_pack(8, make(OBJ_POTIONS, POT_WATER, 2));
    tile_use_item(8);
    EXPECT_EQ(you.inv[8].quantity, 1);

    put_in_pack(9, make(OBJ_SCROLLS, SCR_NOISE, 2));
    tile_use_item(9);
    EXPECT_EQ(you.inv[9].quantity, 1);

    put_in_pack(10, make(OBJ_JEWELLERY, RING_PROTECTION));
    tile_use_item(10);
    EXPECT_TRUE(you.equip[EQ_LEFT_RING] == 10 || you.equip[EQ_RIGHT_RING] == 10);
    // Clicked again, it comes off.
    tile_use_item(10);
    EXPECT_TRUE(you.equip[EQ_LEFT_RING] != 10 && you.equip[EQ_RIGHT_RING] != 10);

    put_in_pack(11, make(OBJ_ARMOUR, ARM_ROBE));
    you.delay_queue.clear();
    tile_use_item(11);
    ASSERT_FALSE(you.delay_queue.empty());
    EXPECT_EQ(you.delay_queue.front().type, DELAY_ARMOUR_ON);
    you.delay_queue.clear();
}

TEST_F(TileItemUseTest, AFreshFloorCorpseIsButchered)
{
    item_record corpse = make(OBJ_CORPSES, CORPSE_BODY);
    corpse.plus = MONS_GOBLIN;
    corpse.special = 200;
    put_on_floor({{20, corpse}});
    // A dagger in hand cuts it.
    put_in_pack(0, make(OBJ_WEAPONS, WPN_DAGGER));
    you.equip[EQ_WEAPON] = 0;
    you.delay_queue.clear();
    tile_butcher_floor_item(20);
    ASSERT_FALSE(you.delay_queue.empty());
    EXPECT_EQ(you.delay_queue.back().parm1, 20);
    you.delay_queue.clear();

    // A rotten one is left alone.
    mitm[20].special = 50;
    tile_butcher_floor_item(20);
    EXPECT_TRUE(you.delay_queue.empty());
}
} // namespace
