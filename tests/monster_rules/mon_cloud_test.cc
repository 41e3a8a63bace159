// Monsters standing in clouds at their turn: the messages, the damage
// scaled by speed, the immune kinds, poison and waking, miasma's toll on
// maximum hit points, the debugging cloud, and kills credited to the owner.
#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "combat_fixture.h"
#include "kill_counts.h"
#include "monster_rules/mon_cloud.h"
#include "monsters/enchantments.h"
#include "monsters/mon_resists.h"
#include "monsters/monster_queries.h"
#include "chronicle/kills.h"
#include "world/cloud.h"
#include "world/env.h"

namespace
{
// The tests share one path: in_cloud() builds a fresh level with one monster in one cloud,
// monster_in_cloud() plays a turn, and the result is read from the monster's fields and from
// stored_texts(). They rely on stored_texts() emptying what it returns, so each read holds only
// the text since the last one. Kills change the player's global records, which is why the fixture
// copies them before a test and puts them back after it.
class MonsterInCloud : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // you.kills may be null; an empty record is kept then, and TearDown writes nothing back.
        saved_kills = you.kills ? *you.kills : kill_records();
    }
    void TearDown() override
    {
        if (you.kills)
            *you.kills = saved_kills;
        CombatTest::TearDown();
    }

    // A tough monster of the type standing in a fresh cloud of the kind.
    static monsters& in_cloud(int type, cloud_type cloud, int speed = 10,
                              kill_category whose = KC_OTHER)
    {
        // TheDebuggingCloudIsReported expects this cell in its text as (42,35), so the two must
        // change together.
        const coord_def cell(42, 35);
        // The level starts over on each call. A reference from an earlier call is therefore not
        // used after the next one.
        reset_level();
        grd.init(DNGN_FLOOR);
        monsters& mon = put_fighter(type, cell);
        mon.speed = speed;
        // 500 hit points outlast the turns played here, and damage_over() subtracts from the same
        // number. Zero armour keeps the armour roll from hiding cloud damage.
        mon.hp = mon.max_hp = 500;
        mon.ac = 0;
        // The killer type is derived from the owner's category, so the two cannot disagree when a
        // kill is credited.
        place_cloud(cloud, cell, 30, whose, killer_type_for_whose(whose));
        update_player_los();
        // Drops whatever the setup printed, so that the next read begins with the cloud's own
        // message.
        stored_texts();
        return mon;
    }

    // The total damage taken over many turns in the cloud.
    static int damage_over(int type, cloud_type cloud, int speed, int turns)
    {
        // Seeding before the setup gives every call the same sequence of draws. Without it the
        // exact match between speed 10 and speed 0 would fail by chance.
        seed_random(5);
        monsters& mon = in_cloud(type, cloud, speed);
        for (int i = 0; i < turns; ++i)
            monster_in_cloud(mon);
        stored_texts();
        // Holds only while in_cloud() starts the monster at 500.
        return 500 - mon.hp;
    }

    kill_records saved_kills;
};
} // namespace

TEST_F(MonsterInCloud, EachCloudAnnouncesItselfAndHurts)
{
    struct cloud_case
    {
        cloud_type cloud;
        const char* message;
    };
    const cloud_case cases[] = {
        {CLOUD_FIRE, "The goblin is engulfed in flames!"},
        {CLOUD_STINK, "The goblin is engulfed in noxious gasses!"},
        {CLOUD_COLD, "The goblin is engulfed in freezing vapours!"},
        {CLOUD_POISON, "The goblin is engulfed in a cloud of poison!"},
        {CLOUD_STEAM, "The goblin is engulfed in steam!"},
        {CLOUD_MIASMA, "The goblin is engulfed in a dark miasma!"},
    };
    for (const cloud_case& c : cases)
    {
        SCOPED_TRACE(c.message);
        monsters& mon = in_cloud(MONS_GOBLIN, c.cloud);
        int before = mon.hp;
        bool hurt = false;
        // Damage is rolled, so a single turn may do none; one loss within 20 turns is enough.
        for (int i = 0; i < 20; ++i)
        {
            monster_in_cloud(mon);
            // Only the start is compared, since other lines may follow in the same turn. The
            // length is the message plus one for its newline, and a shorter text fails the
            // comparison instead of throwing.
            EXPECT_EQ(std::string(c.message) + "\n", stored_texts().substr(0, std::string(c.message).size() + 1));
            hurt = hurt || mon.hp < before;
            before = mon.hp;
        }
        EXPECT_TRUE(hurt);
    }

    // Smoke does nothing.
    monsters& mon = in_cloud(MONS_GOBLIN, CLOUD_GREY_SMOKE);
    monster_in_cloud(mon);
    EXPECT_EQ(500, mon.hp);
    EXPECT_EQ("", stored_texts());
}

TEST_F(MonsterInCloud, DamageScalesWithSpeed)
{
    for (const cloud_type cloud : {CLOUD_FIRE, CLOUD_COLD, CLOUD_MIASMA})
    {
        SCOPED_TRACE(cloud);
        const int normal = damage_over(MONS_GOBLIN, cloud, 10, 40);
        const int fast = damage_over(MONS_GOBLIN, cloud, 20, 40);
        const int still = damage_over(MONS_GOBLIN, cloud, 0, 40);
        // Speed 0 counts as 10 for the cloud's own damage. Miasma also
        // poisons, and the poison's duration draws by the true speed, which
        // moves the later damage rolls; so only fire and cold match exactly.
        if (cloud != CLOUD_MIASMA)
        {
            EXPECT_EQ(normal, still);
        }
        // Double speed means twice as many turns, so each should cost about half. The bounds leave
        // room for rounding and rolls: if the normal total is 300, the fast one must lie between
        // 101 and 199.
        EXPECT_GT(fast, normal / 3);
        EXPECT_LT(fast, normal * 2 / 3);
    }
}

TEST_F(MonsterInCloud, ImmuneKinds)
{
    // Fire creatures in flames: nothing at all.
    for (const int type : {MONS_EFREET, MONS_FIRE_VORTEX, MONS_FIRE_ELEMENTAL})
    {
        monsters& mon = in_cloud(type, CLOUD_FIRE);
        monster_in_cloud(mon);
        EXPECT_EQ(500, mon.hp);
        EXPECT_EQ("", stored_texts());
    }

    // Poison resistance: told, but neither confused nor harmed.
    monsters& undead = in_cloud(MONS_MUMMY, CLOUD_STINK);
    // Checks the premise first; a mummy without resistance would make the expectations below
    // meaningless.
    ASSERT_GT(monster_res_poison(undead), 0);
    for (const cloud_type cloud : {CLOUD_STINK, CLOUD_POISON})
    {
        // The old cloud has to go before the next is placed on the same cell; cgrid() gives its
        // index.
        delete_cloud(cgrid(undead.pos()));
        place_cloud(cloud, undead.pos(), 30, KC_OTHER, KILL_MISC);
        for (int i = 0; i < 10; ++i)
            monster_in_cloud(undead);
        EXPECT_EQ(500, undead.hp);
        EXPECT_FALSE(has_enchantment(undead, ENCH_POIS));
        // The tail " is engulfed in " is common to both messages, so one search serves either
        // cloud.
        EXPECT_NE(std::string::npos, stored_texts().find(" is engulfed in "));
    }

    // Miasma spares what is not natural.
    ASSERT_TRUE(monster_immune_to_miasma(undead));
    delete_cloud(cgrid(undead.pos()));
    place_cloud(CLOUD_MIASMA, undead.pos(), 30, KC_OTHER, KILL_MISC);
    monster_in_cloud(undead);
    EXPECT_EQ(500, undead.hp);
    EXPECT_NE(std::string::npos, stored_texts().find("dark miasma"));
}

TEST_F(MonsterInCloud, PoisonWakesEvenWithoutDamageAndFireOnlyWhenItHurts)
{
    monsters& sleeper = in_cloud(MONS_GOBLIN, CLOUD_POISON);
    sleeper.ac = 1000; // damage rolls are irrelevant to poison
    sleeper.behaviour = BEH_SLEEP;
    monster_in_cloud(sleeper);
    EXPECT_NE(BEH_SLEEP, sleeper.behaviour);
    ASSERT_TRUE(has_enchantment(sleeper, ENCH_POIS));
    // A single turn in the cloud gives exactly one degree of poison.
    EXPECT_EQ(1, get_enchantment(sleeper, ENCH_POIS).degree);
    stored_texts();

    monsters& armoured = in_cloud(MONS_GOBLIN, CLOUD_FIRE);
    armoured.ac = 1000; // the armour roll swallows the damage
    armoured.behaviour = BEH_SLEEP;
    monster_in_cloud(armoured);
    EXPECT_EQ(500, armoured.hp);
    // With no damage done the sleeper stays asleep, unlike the poisoned one above, which woke with
    // its armour just as high.
    EXPECT_EQ(BEH_SLEEP, armoured.behaviour);
    stored_texts();
}

TEST_F(MonsterInCloud, MiasmaTakesMaximumHitPointsDownToFour)
{
    monsters& weak = in_cloud(MONS_GOBLIN, CLOUD_MIASMA);
    // Set after in_cloud(), which would overwrite it with 500. The monster starts at the floor, so
    // no turn may lower its maximum further.
    weak.hp = weak.max_hp = 4;
    weak.speed = 1000; // hardly any damage
    for (int i = 0; i < 30 && weak.alive(); ++i)
        monster_in_cloud(weak);
    EXPECT_EQ(4, weak.max_hp);

    monsters& five = in_cloud(MONS_GOBLIN, CLOUD_MIASMA);
    // One above the floor: the maximum must drop from 5 to 4 and then stay there for the rest of
    // the 30 turns.
    five.max_hp = 5;
    five.speed = 1000;
    for (int i = 0; i < 30; ++i)
        monster_in_cloud(five);
    EXPECT_EQ(4, five.max_hp);
    stored_texts();
}

TEST_F(MonsterInCloud, DeathIsCreditedToTheCloudsOwner)
{
    const int before = plain_kills(saved_kills.categories[KC_FRIENDLY], MONS_GOBLIN);
    monsters& mon = in_cloud(MONS_GOBLIN, CLOUD_FIRE, 10, KC_FRIENDLY);
    // With one hit point left, the first turn that does damage kills.
    mon.hp = 1;
    // Death frees the slot but the reference still points at it, so the type turning to
    // MONS_NO_MONSTER is the sign to stop.
    for (int i = 0; i < 10 && mon.type != MONS_NO_MONSTER; ++i)
        monster_in_cloud(mon);
    EXPECT_EQ(MONS_NO_MONSTER, mon.type);
    ASSERT_NE(you.kills, nullptr);
    EXPECT_EQ(before + 1, plain_kills(you.kills->categories[KC_FRIENDLY], MONS_GOBLIN));
    stored_texts();

    // The baseline is read from the live records this time, which the assertion above has shown to
    // exist.
    const int mine = plain_kills(you.kills->categories[KC_YOU], MONS_GOBLIN);
    monsters& other = in_cloud(MONS_GOBLIN, CLOUD_COLD, 10, KC_YOU);
    other.hp = 1;
    for (int i = 0; i < 10 && other.type != MONS_NO_MONSTER; ++i)
        monster_in_cloud(other);
    EXPECT_EQ(MONS_NO_MONSTER, other.type);
    EXPECT_EQ(mine + 1, plain_kills(you.kills->categories[KC_YOU], MONS_GOBLIN));
    stored_texts();
}

TEST_F(MonsterInCloud, TheDebuggingCloudIsReported)
{
    monsters& mon = in_cloud(MONS_GOBLIN, CLOUD_FIRE);
    // The cloud is placed as ordinary fire and its type changed afterwards, so that the cell
    // already has a valid cloud index.
    env.cloud[cgrid(mon.pos())].type = CLOUD_DEBUGGING;
    monster_in_cloud(mon);
    EXPECT_EQ(500, mon.hp);
    EXPECT_EQ("Monster goblin stepped on a nonexistent cloud at (42,35)\n", stored_texts());

    // Out of view, the report still names the monster.
    const coord_def home = you.pos();
    you.move_to_pos(coord_def(10, 10));
    update_player_los();
    // Proves the monster is really out of view; otherwise the second report would only repeat the
    // first case.
    ASSERT_FALSE(you.can_see(&mon));
    monster_in_cloud(mon);
    EXPECT_EQ("Monster goblin stepped on a nonexistent cloud at (42,35)\n", stored_texts());
    you.move_to_pos(home);
    update_player_los();
}
