// The time a shot takes by launcher, skill, stats, shield, net and brand,
// the shield's penalty by its kind, the hands and the Shields skill, and the
// warnings a worn shield gives about what is wielded.
#include <gtest/gtest.h>

#include "equip_fixture.h"
#include "item_rules/launch_speed.h"
#include "magic/spl-cast.h"
#include "player/skills2.h"

namespace
{
// The tests write skills, stats and attributes straight into the global player, so a row has to
// set what its result depends on or it would inherit the value of the row before.
class LaunchSpeedTest : public EquipTest
{
protected:
    // Builds a fully identified weapon; brand 0 leaves it plain. The warning table also uses it
    // for the quarterstaff and the long sword.
    static item_record launcher(int sub, int brand = 0)
    {
        return make_item(OBJ_WEAPONS, sub, ISFLAG_IDENT_MASK, brand);
    }
};

TEST_F(LaunchSpeedTest, ShieldPenaltyByShieldHandsAndSkill)
{
    const struct
    {
        int launcher;
        int shield; // -1 none
        int shields_skill;
        // A percentage of the normal time: 100 is no delay, 200 twice as long. The bow pays more
        // than the sling for the same shield, 125 against 105 behind a buckler.
        int penalty;
    } cases[] = {
        {WPN_BOW, -1, 0, 100},
        {WPN_SLING, ARM_BUCKLER, 0, 105},
        {WPN_SLING, ARM_SHIELD, 0, 125},
        {WPN_SLING, ARM_LARGE_SHIELD, 0, 150},
        {WPN_BOW, ARM_BUCKLER, 0, 125},
        {WPN_BOW, ARM_SHIELD, 0, 150},
        {WPN_BOW, ARM_LARGE_SHIELD, 0, 200},
        // 27 Shields halves the excess over 100.
        {WPN_BOW, ARM_LARGE_SHIELD, 27, 150},
        {WPN_SLING, ARM_BUCKLER, 27, 103},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.launcher << " " << c.shield << " " << c.shields_skill);
        // At 27 the sling's excess of 5 loses 5 / 2 = 2 in whole numbers, which gives 103.
        you.skills[SK_SHIELDS] = static_cast<uint8_t>(c.shields_skill);
        // An item is built even for the row without a shield, as a buckler so that the kind is
        // valid; the null pointer passed below is what means no shield.
        const item_record shield = make_item(OBJ_ARMOUR, c.shield < 0 ? ARM_BUCKLER : c.shield);
        EXPECT_EQ(shield_launch_penalty(launcher(c.launcher), c.shield < 0 ? nullptr : &shield),
                  c.penalty);
    }
}

TEST_F(LaunchSpeedTest, LaunchSpeedBySkillStatsShieldNetAndBrand)
{
    const struct
    {
        const char* what;
        int launcher;
        int brand;
        int skill;
        int stats; // Str and Dex
        bool large_shield;
        bool held;
        // Time for one shot, so lower is faster. The speed brand takes it to two thirds, rounded
        // down: 94 x 2 / 3 = 62. The net adds 5 to the untrained bow's 110.
        int speed;
    } cases[] = {
        {"a blowgun untrained", WPN_BLOWGUN, 0, 0, 10, false, false, 100},
        {"a bow untrained", WPN_BOW, 0, 0, 10, false, false, 110},
        // 110 - 4 x 10 x (10 x 2 + 10 x 8) / 250
        {"a bow at skill 10", WPN_BOW, 0, 10, 10, false, false, 94},
        {"a speed bow at skill 10", WPN_BOW, SPWPN_SPEED, 10, 10, false, false, 62},
        // Far below the minimum of 60 for bows; the brand works after it.
        {"a bow mastered", WPN_BOW, 0, 27, 20, false, false, 60},
        {"a speed bow mastered", WPN_BOW, SPWPN_SPEED, 27, 20, false, false, 40},
        {"a crossbow mastered", WPN_CROSSBOW, 0, 27, 20, false, false, 70},
        {"a bow behind a large shield", WPN_BOW, 0, 0, 10, true, false, 220},
        // The shield raises the minimum too: 60 x 200 / 100.
        {"a mastered bow behind a large shield", WPN_BOW, 0, 27, 30, true, false, 120},
        {"a bow in a net", WPN_BOW, 0, 0, 10, false, true, 115},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const item_record bow = launcher(c.launcher, c.brand);
        // The skill index is looked up from the launcher itself. At 27 with stats of 20 the bow's
        // formula gives 110 - 4 x 27 x (20 x 2 + 20 x 8) / 250 = 24, which the minimum raises to
        // 60.
        you.skills[range_skill(bow)] = static_cast<uint8_t>(c.skill);
        you.stat_str = you.stat_dex = static_cast<int8_t>(c.stats);
        you.attribute[ATTR_HELD] = c.held;
        const item_record shield = make_item(OBJ_ARMOUR, ARM_LARGE_SHIELD);
        EXPECT_EQ(launcher_speed(bow, c.large_shield ? &shield : nullptr), c.speed);
        // A row with another launcher may write a different skill, so this one is cleared here.
        you.skills[range_skill(bow)] = 0;
    }
    you.attribute[ATTR_HELD] = 0;
}

// The bands are above 160, 131 to 160, 111 to 130, and 110 or less. The words end in a space
// because they are put straight before the verb.
TEST_F(LaunchSpeedTest, TheWordsOfTheWarnings)
{
    EXPECT_STREQ(shield_kind_word(make_item(OBJ_ARMOUR, ARM_BUCKLER)), "buckler");
    EXPECT_STREQ(shield_kind_word(make_item(OBJ_ARMOUR, ARM_LARGE_SHIELD)), "shield");
    EXPECT_STREQ(penalty_severity_word(161), "severely ");
    EXPECT_STREQ(penalty_severity_word(160), "significantly ");
    EXPECT_STREQ(penalty_severity_word(131), "significantly ");
    EXPECT_STREQ(penalty_severity_word(130), "");
    EXPECT_STREQ(penalty_severity_word(111), "");
    // Null, unlike the empty word, means the penalty is too small to mention: a sling behind a
    // buckler, at 105, gives no warning.
    EXPECT_EQ(penalty_severity_word(110), nullptr);
}

TEST_F(LaunchSpeedTest, AWornShieldWarnsAboutWhatIsWielded)
{
    const struct
    {
        const char* what;
        item_record wielded;
        int shield; // -1 none
        int shields_skill;
        // The whole text is compared, newline included, and an empty string demands silence. The
        // quarterstaff row is still severe with Shields at 27.
        const char* warning;
    } cases[] = {
        {"no shield", launcher(WPN_BOW), -1, 0, ""},
        {"a sling and a buckler", launcher(WPN_SLING), ARM_BUCKLER, 0, ""},
        {"a bow and a buckler", launcher(WPN_BOW), ARM_BUCKLER, 0,
         "Your buckler slows your rate of fire.\n"},
        {"a bow and a large shield", launcher(WPN_BOW), ARM_LARGE_SHIELD, 0,
         "Your shield severely slows your rate of fire.\n"},
        {"a quarterstaff", launcher(WPN_QUARTERSTAFF), ARM_BUCKLER, 27,
         "Your buckler severely limits your weapon's effectiveness.\n"},
        {"a long sword", launcher(WPN_LONG_SWORD), ARM_LARGE_SHIELD, 0, ""},
        {"a magical staff", make_item(OBJ_STAVES, STAFF_FIRE), ARM_LARGE_SHIELD, 0, ""},
        {"a rod and a large shield", make_item(OBJ_STAVES, ROD_STRIKING), ARM_LARGE_SHIELD, 0,
         "Your shield severely reduces the effectiveness of your rod.\n"},
        // 125 - 12 x 27 / 27 = 113: still above 110.
        {"a rod and a buckler, mastered", make_item(OBJ_STAVES, ROD_STRIKING), ARM_BUCKLER, 27,
         "Your buckler reduces the effectiveness of your rod.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this the weapon and shield of the row before would still be on.
        empty_player_pack();
        you.skills[SK_SHIELDS] = static_cast<uint8_t>(c.shields_skill);
        equip(EQ_WEAPON, 0, c.wielded);
        if (c.shield >= 0)
            equip(EQ_SHIELD, 1, make_item(OBJ_ARMOUR, c.shield));
        warn_shield_penalties();
        EXPECT_EQ(said(), c.warning);
    }
    // The last row leaves Shields at 27, which would lower the 150 expected below.
    you.skills[SK_SHIELDS] = 0;
    empty_player_pack();
    equip(EQ_SHIELD, 1, make_item(OBJ_ARMOUR, ARM_SHIELD));
    EXPECT_EQ(rod_shield_penalty(), 150);
    // Nothing in hand: no warning.
    warn_shield_penalties();
    EXPECT_EQ(said(), "");
}
} // namespace
