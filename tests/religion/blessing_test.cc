// The Shining One's and Beogh's blessings of their worshippers' followers:
// the rare blessings, better equipment, the common blessings, the refusals
// of forced calls, and Beogh's reinforcements when he finds nobody.
#include <string>

#include <gtest/gtest.h>

#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "religion/followers.h"
#include "religion/god_monsters.h"
#include "religion/religion.h"
#include "world/env.h"
#include "worship_fixture.h"

class BlessingTest : public WorshipTest
{
protected:
    static bool any_friend(const monsters& mon) { return mon.attitude == ATT_FRIENDLY; }

    monsters& follower(int type)
    {
        monsters& mon = put_filled(type, you.pos() + coord_def(1, 0), ATT_FRIENDLY);
        take_messages();
        return mon;
    }
    // Gives the monster a plain long sword in its weapon slot.
    static item_record& arm(monsters& mon)
    {
        const int index = 400;
        mitm[index] = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
        mitm[index].quantity = 1;
        mon.inv[MSLOT_WEAPON] = index;
        return mitm[index];
    }
};

TEST_F(BlessingTest, OnlyBeoghLooksForAFollowerAndUnforcedRefusalsAreSilent)
{
    monsters& hostile = put_filled(MONS_ORC, you.pos() + coord_def(2, 0));
    take_messages();
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_FALSE(bless_follower(nullptr, GOD_SHINING_ONE, any_friend));
        EXPECT_FALSE(bless_follower(&hostile, GOD_SHINING_ONE, any_friend));
    }
    EXPECT_EQ(take_messages(), "");

    // With nobody to bless, Beogh sometimes queues reinforcements instead.
    worship(GOD_BEOGH, 100);
    int reinforced = 0;
    for (int i = 0; i < 200; ++i)
        reinforced += bless_follower(nullptr, GOD_BEOGH, any_friend);
    EXPECT_GT(reinforced, 0);
    EXPECT_LT(reinforced, 60);
    EXPECT_GE(pending_god_monsters.size(), static_cast<size_t>(reinforced));
    for (const placement_request& request : pending_god_monsters)
    {
        EXPECT_EQ(request.god, GOD_BEOGH);
        EXPECT_EQ(request.behaviour, BEH_FRIENDLY);
    }
    you.turn_is_over = true;
    process_pending_god_monsters();
    EXPECT_NE(take_messages().find("Beogh blesses you with reinforcements."), std::string::npos);
}

TEST_F(BlessingTest, RareBlessingsMakeAPriestAndAHolyWeapon)
{
    monsters& orc = follower(MONS_ORC);
    EXPECT_TRUE(bless_follower(&orc, GOD_BEOGH, any_friend, true));
    EXPECT_EQ(orc.type, MONS_ORC_PRIEST);
    EXPECT_NE(take_messages().find(" with priesthood."), std::string::npos);

    int holy = 0;
    for (int i = 0; i < 30 && holy == 0; ++i)
    {
        monsters& knight = follower(MONS_ORC_KNIGHT);
        item_record& sword = arm(knight);
        bless_follower(&knight, GOD_SHINING_ONE, any_friend, true);
        const std::string said = take_messages();
        if (said.find("with holy attack power.") != std::string::npos)
        {
            ++holy;
            EXPECT_EQ(weapon_brand_of(sword), SPWPN_HOLY_WRATH);
            EXPECT_EQ(sword.colour, YELLOW);
        }
        reset_level();
    }
    EXPECT_EQ(holy, 1);
}

TEST_F(BlessingTest, CommonBlessingsAndTheirRefusals)
{
    // A summoned follower with nothing to enchant gets more time.
    monsters& angel = follower(MONS_ORC_WARRIOR);
    add_enchantment(angel, monster_enchantment(ENCH_ABJ, 2, KC_OTHER, 100));
    EXPECT_TRUE(bless_follower(&angel, GOD_SHINING_ONE, any_friend, true));
    const std::string said = take_messages();
    EXPECT_NE(said.find("Couldn't enchant monster's"), std::string::npos) << said;
    EXPECT_NE(said.find("with more time in this world."), std::string::npos) << said;
    EXPECT_GE(get_enchantment(angel, ENCH_ABJ).duration, 600);
    reset_level();

    // A poisoned one under Beogh gets balms or healing; a well one nothing.
    monsters& warrior = follower(MONS_ORC_WARRIOR);
    warrior.hp = warrior.max_hp;
    EXPECT_FALSE(bless_follower(&warrior, GOD_BEOGH, any_friend, true));
    const std::string refused = take_messages();
    EXPECT_NE(refused.find("Couldn't promote monster to priesthood."), std::string::npos) << refused;
    EXPECT_NE(refused.find("Couldn't heal monster."), std::string::npos) << refused;
    EXPECT_EQ(refused.find("blesses"), std::string::npos) << refused;

    warrior.hp = 1;
    EXPECT_TRUE(bless_follower(&warrior, GOD_BEOGH, any_friend, true));
    EXPECT_GT(warrior.hp, 1);
    EXPECT_NE(take_messages().find(" with healing."), std::string::npos);
}

// A follower's weapon enchanted by a blessing may come to look it, as a
// newly made enchanted weapon may: over many blessings some swords glow or
// bear runes.
TEST_F(BlessingTest, AnEnchantedWeaponMayTakeALook)
{
    int enchanted = 0, looked = 0;
    for (int i = 0; i < 80 && looked == 0; ++i)
    {
        monsters& knight = follower(MONS_ORC_KNIGHT);
        item_record& sword = arm(knight);
        bless_follower(&knight, GOD_BEOGH, any_friend, true);
        if (take_messages().find("with extra attack power.") != std::string::npos)
        {
            ++enchanted;
            looked += (sword.flags & ISFLAG_COSMETIC_MASK) != 0;
        }
        reset_level();
    }
    EXPECT_GT(enchanted, 0);
    EXPECT_GT(looked, 0);
}
