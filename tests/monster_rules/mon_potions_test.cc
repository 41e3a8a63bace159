// Which potions a monster wants and what drinking them does, and what
// happens to a monster arriving on a cell: hiding places lost and
// bloodstains licked up.
#include "monster_rules/mon_potions.h"

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "items/itemprop.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "player/player.h"
#include "world/feature_names.h"
#include "world/los.h"
#include "world/map_knowledge.h"

namespace
{
// The tests mark bloodstains in the remembered map, which is global, so the fixture copies it
// before each test and puts it back afterwards.
class MonPotions : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the copy holds the map as the base set
        // it up, and the base cleans up with that same map in place.
        MonsterLevelTest::SetUp();
        saved_map = env.remembered_map;
    }
    void TearDown() override
    {
        env.remembered_map = saved_map;
        MonsterLevelTest::TearDown();
    }

    // Puts down an orc with the given hit points out of a fixed maximum of 20, so that half health
    // is 10. Tests that need two at once pass a second cell.
    static monsters& orc(int hp, const coord_def& where = coord_def(42, 35))
    {
        monsters& mon = put_monster(MONS_ORC, where);
        mon.max_hp = 20;
        mon.hp = hp;
        mon.hit_dice = 5;
        mon.speed = 10;
        // Done after placing the orc, so that sight is current when the messages name it.
        update_player_los();
        return mon;
    }

    // The type is taken from the global itself, so the copy keeps matching if the map's type
    // changes.
    decltype(env.remembered_map) saved_map;
};
} // namespace

TEST_F(MonPotions, WhoWantsWhichPotion)
{
    struct row
    {
        int hp, potion, ench;
        bool wanted;
    };
    // With a maximum of 20, the rows at 10 and 11 mark the edge: half health is enough to want
    // healing, one point more is not. Rot or confusion makes an unhurt orc want POT_HEALING, but
    // poison does not make one at 11 want POT_HEAL_WOUNDS. Haste and invisibility are not wanted
    // twice.
    for (const row& r : {row{10, POT_HEALING, ENCH_NONE, true}, row{11, POT_HEALING, ENCH_NONE, false},
                         row{20, POT_HEALING, ENCH_ROT, true}, row{20, POT_HEALING, ENCH_CONF, true},
                         row{10, POT_HEAL_WOUNDS, ENCH_NONE, true},
                         row{11, POT_HEAL_WOUNDS, ENCH_POIS, false},
                         row{10, POT_BLOOD, ENCH_NONE, true}, row{20, POT_SPEED, ENCH_NONE, true},
                         row{20, POT_SPEED, ENCH_HASTE, false},
                         row{20, POT_INVISIBILITY, ENCH_NONE, true},
                         row{20, POT_INVISIBILITY, ENCH_INV, false},
                         row{1, POT_MUTATION, ENCH_NONE, false}})
    {
        monsters& mon = orc(r.hp);
        if (r.ench != ENCH_NONE)
            mon.enchantments[r.ench] = monster_enchantment(r.ench, 1, KC_OTHER, 100);
        EXPECT_EQ(monster_should_drink_potion(mon, r.potion), r.wanted)
            << r.hp << " " << r.potion << " " << r.ench;
        // Each row puts its orc on the same default cell, so the previous one is wiped first.
        reset_monster(mon);
    }

    // A friend does not vanish from a player who could not see it again.
    monsters& friend_mon = orc(20);
    // The table has an unenchanted orc at 20 hit points wanting this same potion. The attitude set
    // here turns the answer round.
    friend_mon.attitude = ATT_FRIENDLY;
    EXPECT_FALSE(monster_should_drink_potion(friend_mon, POT_INVISIBILITY));
}

TEST_F(MonPotions, HealingCuresAndNamesThePotion)
{
    monsters& mon = orc(5);
    add_enchantment(mon, monster_enchantment(ENCH_POIS, 1, KC_OTHER, 100));
    add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 100));
    // Drops what adding the enchantments printed, since the text below is compared whole.
    stored_texts();
    EXPECT_EQ(monster_drink_potion(mon, POT_HEALING), 4);
    // From 5 hit points the bounds allow a gain of 5 to 11. The top, 16, stays under the maximum
    // of 20, so the cap cannot distort the result.
    EXPECT_GE(mon.hp, 10);
    EXPECT_LE(mon.hp, 16);
    EXPECT_EQ(stored_texts(), "The orc drinks a potion.\nThe orc is healed!\n"
                              "The orc looks more healthy.\nThe orc seems less confused.\n");
    EXPECT_TRUE(mon.enchantments.empty());

    monsters& well = orc(20, coord_def(43, 35));
    // With nothing to heal or cure the same potion gives 1 instead of 4, and the hit points stay
    // at their maximum.
    EXPECT_EQ(monster_drink_potion(well, POT_HEALING), 1);
    EXPECT_EQ(well.hp, 20);
    stored_texts();
}

TEST_F(MonPotions, BloodFeedsOnlyVampires)
{
    monsters& mon = orc(3);
    EXPECT_EQ(monster_drink_potion(mon, POT_BLOOD), 1);
    EXPECT_EQ(mon.hp, 3);
    EXPECT_EQ(stored_texts(), "The orc drinks a potion.\n");

    monsters& vampire = orc(3, coord_def(43, 35));
    vampire.type = MONS_VAMPIRE;
    // Raised from 20 to leave ample room for the healing: from 3 hit points the check below asks
    // for a gain of at least 10.
    vampire.max_hp = 100;
    EXPECT_EQ(monster_drink_potion(vampire, POT_COAGULATED_BLOOD), 1);
    EXPECT_GE(vampire.hp, 13);
    // A potion that no monster in the table wants can still be drunk, and gives the same result as
    // one without visible effect.
    EXPECT_EQ(monster_drink_potion(vampire, POT_MUTATION), 1);
    stored_texts();
}

TEST_F(MonPotions, AJellyLicksUpBloodAndSaysSoOnlyWhenUnseen)
{
    const coord_def cell(42, 35);
    env.remembered_map(cell).flags |= MAP_BLOODY_FLAG;
    monsters& jelly = put_monster(MONS_JELLY, cell);
    jelly.hp = jelly.max_hp = 20;
    update_player_los();
    stored_texts();
    monster_square_effects(jelly, coord_def(43, 35));
    EXPECT_FALSE(cell_is_bloody(cell));
    EXPECT_EQ(stored_texts(), "");

    env.remembered_map(cell).flags |= MAP_BLOODY_FLAG;
    jelly.enchantments[ENCH_INV] = monster_enchantment(ENCH_INV, 0, KC_OTHER, 100);
    // The message is expected only from an unseen jelly, so the test stops here if the enchantment
    // did not hide it.
    ASSERT_FALSE(jelly.visible_to(&you));
    // Now the second argument is the jelly's own cell, where before it was the neighbouring one.
    // The stain goes in both cases.
    monster_square_effects(jelly, cell);
    EXPECT_FALSE(cell_is_bloody(cell));
    // The feature's name is built by the same kind of call the game offers, so the expected text
    // does not depend on how the floor is worded.
    EXPECT_EQ(stored_texts(), "The bloodstain on "
                                  + describe_feature_at(cell, false, DESC_NOCAP_THE, false, false)
                                  + " disappears!\n");

    // An orc leaves the stain alone.
    env.remembered_map(cell).flags |= MAP_BLOODY_FLAG;
    // Frees the cell for the orc that takes the jelly's place.
    reset_monster(jelly);
    monsters& mon = orc(20, cell);
    monster_square_effects(mon, coord_def(43, 35));
    EXPECT_TRUE(cell_is_bloody(cell));
}

TEST_F(MonPotions, AMonsterKilledOnArrivalLeavesTheBloodAlone)
{
    // Lava kills the orc as it arrives on the bloodied cell.
    const coord_def cell(42, 35);
    grd(cell) = DNGN_LAVA;
    env.remembered_map(cell).flags |= MAP_BLOODY_FLAG;
    monsters& mon = orc(20, cell);
    monster_square_effects(mon, coord_def(43, 35));
    EXPECT_FALSE(mon.alive());
    EXPECT_TRUE(cell_is_bloody(cell));
    env.remembered_map(cell).flags &= ~MAP_BLOODY_FLAG;
    // The fixture's own TearDown restores the remembered map but not the terrain, so the lava is
    // turned back into floor here.
    grd(cell) = DNGN_FLOOR;
    stored_texts();
}

TEST_F(MonPotions, AMovingTrapdoorSpiderComesUp)
{
    monsters& spider = put_monster(MONS_TRAPDOOR_SPIDER, coord_def(44, 35));
    spider.hp = spider.max_hp = 20;
    spider.enchantments[ENCH_SUBMERGED] = monster_enchantment(ENCH_SUBMERGED);
    update_player_los();
    // The second argument differs from the spider's cell, which makes this a move from (45,35) to
    // (44,35) rather than a monster staying put.
    monster_square_effects(spider, coord_def(45, 35));
    EXPECT_FALSE(has_enchantment(spider, ENCH_SUBMERGED));
    stored_texts();
}
