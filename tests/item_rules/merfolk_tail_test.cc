// A Merfolk player's tail: already out when standing in water, refused
// where melding the boots would be fatal, and taking the boots and any form
// away when it comes out.
#include <gtest/gtest.h>

#include "equip_fixture.h"
#include "item_rules/merfolk_tail.h"
#include "player/player_queries.h"
#include "world/env.h"
#include "world/terrain.h"

namespace
{
class MerfolkTailTest : public EquipTest
{
protected:
    void SetUp() override
    {
        EquipTest::SetUp();
        you.species = SP_MERFOLK;
        you.stat_str = you.stat_int = you.stat_dex = 10;
        grd(you.pos()) = DNGN_FLOOR;
    }
};

TEST_F(MerfolkTailTest, BootsThatKeepAStatAboveZeroRefuseTheTail)
{
    EXPECT_TRUE(can_use_merfolk_tail(false));

    item_record boots = make_item(OBJ_ARMOUR, ARM_BOOTS, ISFLAG_TYPE_KNOWN);
    boots.special = SPARM_STRENGTH;
    equip(EQ_BOOTS, 3, boots);
    you.stat_str = 3;
    EXPECT_FALSE(can_use_merfolk_tail(true));
    EXPECT_EQ(said(), "");
    EXPECT_FALSE(can_use_merfolk_tail(false));
    EXPECT_NE(said().find("This transformation would result in fatal stat loss!"),
              std::string::npos);

    // Standing in water the tail is out already; flying, the test is asked.
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    EXPECT_TRUE(can_use_merfolk_tail(true));
    you.duration[DUR_LEVITATION] = 20;
    EXPECT_FALSE(can_use_merfolk_tail(true));
    you.duration[DUR_LEVITATION] = 0;
}

TEST_F(MerfolkTailTest, SwimmingEndsTheFormAndMeldsTheBoots)
{
    equip(EQ_BOOTS, 3, make_item(OBJ_ARMOUR, ARM_BOOTS));
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BLADE_HANDS;
    you.duration[DUR_TRANSFORMATION] = 20;
    you.redraw_evasion = false;
    merfolk_start_swimming();
    EXPECT_EQ(you.attribute[ATTR_CURRENT_FORM], TRAN_NONE);
    EXPECT_NE(said().find(" into your body."), std::string::npos);
    EXPECT_EQ(you.equip[EQ_BOOTS], 3); // melded, not taken off
    EXPECT_TRUE(you.redraw_evasion);
}
} // namespace
