// The player's one-step restorations: Revivification, Cure Poison,
// Purification and Death's Door with their refusals; Zin's Vitalisation and
// Vediredi's Divine Vigour applied, refused and ended (by the world turn),
// with exactly the bonus given taken back after the skill changed.
#include "magic/spells1-restore.h"

#include <string>

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "foundation/stuff.h"
#include "game/world_turn.h"
#include "magic/player_effects.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "religion/religion.h"

namespace
{
class RestoreTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.skills.init(0);
        you.religion = GOD_NO_GOD;
        you.stat_str = you.stat_str_max = 10;
        you.stat_int = you.stat_int_max = 11;
        you.stat_dex = you.stat_dex_max = 12;
        take();
    }
};

TEST_F(RestoreTest, RevivificationRefusalsAndCost)
{
    // Full HP: nothing happens and nothing is spent.
    EXPECT_FALSE(cast_revivification(100));
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
    EXPECT_EQ(100, you.hp_max);

    you.hp_gain_offset -= 80; // maximum 20
    recompute_max_hp();
    you.hp = 5;
    EXPECT_FALSE(cast_revivification(0));
    EXPECT_EQ("plain:You lack the resilience to cast this spell.\n", take());
    EXPECT_EQ(5, you.hp);
    EXPECT_EQ(20, you.hp_max);

    // At power 8 or less every draw adds one: 21 leaves 10.
    you.hp_gain_offset += 1;
    recompute_max_hp();
    ASSERT_EQ(21, you.hp_max);
    EXPECT_TRUE(cast_revivification(8));
    EXPECT_EQ("plain:Your body is healed in an amazingly painful way.\n", take());
    EXPECT_EQ(10, you.hp_max);
    EXPECT_EQ(10, you.hp);

    // With a high power the loss stays within 2..11.
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        you.hp_gain_offset = 5100;
        recompute_max_hp();
        you.hp = 1;
        ASSERT_TRUE(cast_revivification(200));
        EXPECT_GE(you.hp_max, 89);
        EXPECT_LE(you.hp_max, 98);
        EXPECT_EQ(you.hp_max, you.hp);
    }
}

TEST_F(RestoreTest, CurePoisonAndPurification)
{
    cast_cure_poison(10);
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());

    // power 1: random2(1) is 0, so the poison drops by 2..4.
    you.duration[DUR_POISONING] = 20;
    cast_cure_poison(1);
    EXPECT_GE(you.duration[DUR_POISONING], 16);
    EXPECT_LE(you.duration[DUR_POISONING], 18);
    EXPECT_EQ("recovery:You feel a little better.\n", take());
    you.duration[DUR_POISONING] = 2;
    cast_cure_poison(1);
    EXPECT_EQ(0, you.duration[DUR_POISONING]);
    EXPECT_EQ("recovery:You feel better.\n", take());

    you.disease = 40;
    you.rotting = 3;
    for (int dur : {DUR_POISONING, DUR_CONF, DUR_SLOW, DUR_PARALYSIS, DUR_PETRIFIED})
        you.duration[dur] = 7;
    you.duration[DUR_HASTE] = 7; // not an ailment
    cast_purification();
    EXPECT_EQ("plain:You feel purified!\n", take());
    EXPECT_EQ(0, you.disease);
    EXPECT_EQ(0, you.rotting);
    for (int dur : {DUR_POISONING, DUR_CONF, DUR_SLOW, DUR_PARALYSIS, DUR_PETRIFIED})
        EXPECT_EQ(0, you.duration[dur]) << dur;
    EXPECT_EQ(7, you.duration[DUR_HASTE]);
}

TEST_F(RestoreTest, DeathsDoorHitPointsAndLength)
{
    struct
    {
        int necromancy;
        god_type god;
        int piety, penance;
        int hp;
    } cases[] = {
        {0, GOD_NO_GOD, 0, 0, 0},
        {9, GOD_NO_GOD, 0, 0, 4},
        {9, GOD_DOVEZIZEZAVIR, 100, 0, 4 + 6},
        {9, GOD_DOVEZIZEZAVIR, 100, 5, 4}, // under penance
        {9, GOD_ZIN, 100, 0, 4},
    };
    for (const auto& c : cases)
    {
        you.skills[SK_NECROMANCY] = static_cast<uint8_t>(c.necromancy);
        you.religion = c.god;
        you.piety = static_cast<uint8_t>(c.piety);
        you.penance[c.god] = static_cast<unsigned char>(c.penance);
        you.duration[DUR_DEATHS_DOOR] = 0;
        you.hp = 77;
        EXPECT_EQ(c.hp, deaths_door_hp());
        cast_deaths_door(0);
        EXPECT_EQ(c.hp, you.hp);
        EXPECT_EQ("plain:You feel invincible!\nsound:You seem to hear sand running through an "
                  "hourglass...\n",
                  take());
        you.penance[c.god] = 0;
    }

    // The door's hit points never pass the maximum.
    you.skills[SK_NECROMANCY] = 27;
    you.hp_gain_offset = 5005;
    recompute_max_hp();
    you.duration[DUR_DEATHS_DOOR] = 0;
    cast_deaths_door(0);
    EXPECT_EQ(5, you.hp);
    take();

    // Refusals: a second appeal, an undead caster.
    you.hp = 3;
    const int left = you.duration[DUR_DEATHS_DOOR];
    cast_deaths_door(100);
    EXPECT_EQ("plain:Your appeal for an extension has been denied.\n", take());
    EXPECT_EQ(left, you.duration[DUR_DEATHS_DOOR]);
    EXPECT_EQ(3, you.hp);
    you.duration[DUR_DEATHS_DOOR] = 0;
    you.is_undead = US_FULLY_UNDEAD;
    cast_deaths_door(100);
    EXPECT_EQ("plain:You're already dead!\n", take());
    EXPECT_EQ(0, you.duration[DUR_DEATHS_DOOR]);
    you.is_undead = US_LIVING;

    // 10..25 turns, or 23..27 in place of a longer one.
    int longest = 0, shortest = 100;
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        seed_random(seed);
        you.duration[DUR_DEATHS_DOOR] = 0;
        cast_deaths_door(200);
        shortest = std::min(shortest, you.duration[DUR_DEATHS_DOOR]);
        longest = std::max(longest, you.duration[DUR_DEATHS_DOOR]);
    }
    EXPECT_GE(shortest, 10);
    EXPECT_LE(longest, 27);
    EXPECT_GT(longest, 25);
    take();
}

TEST_F(RestoreTest, WorldTurnHoldsTheDoorAtItsHitPoints)
{
    you.skills[SK_NECROMANCY] = 10; // the door leaves 5
    cast_deaths_door(0);
    ASSERT_EQ(5, you.hp);
    take();
    world_turn();
    EXPECT_GT(you.duration[DUR_DEATHS_DOOR], 0);

    // Healed past the door's hit points, the player is on his own again.
    you.hp = 6;
    world_turn();
    EXPECT_TRUE(has(take(), "duration:Your life is in your own hands once again.\n"));
    EXPECT_EQ(0, you.duration[DUR_DEATHS_DOOR]);
    EXPECT_EQ(99, you.hp_max);
}

TEST_F(RestoreTest, ZinCuresOneAilmentAtATime)
{
    you.religion = GOD_ZIN;
    you.disease = 5;
    you.duration[DUR_CONF] = 5;
    you.duration[DUR_POISONING] = 5;
    const auto ailments = [] {
        return (you.disease > 0) + (you.duration[DUR_CONF] > 0) + (you.duration[DUR_POISONING] > 0);
    };
    you.stat_str = 5; // waits until no ailment is left
    for (int left = 2; left >= 0; --left)
    {
        EXPECT_TRUE(zin_divine_stamina());
        EXPECT_EQ("plain:You feel better.\n", take());
        EXPECT_EQ(left, ailments());
        EXPECT_EQ(5, you.stat_str);
    }

    // Then one drained stat comes back whole per use, silently but for the
    // kind word.
    you.stat_dex = 3;
    EXPECT_TRUE(zin_divine_stamina());
    EXPECT_EQ("plain:You feel renewed.\n", take());
    EXPECT_TRUE((you.stat_str == 10) != (you.stat_dex == 12));
    EXPECT_TRUE(zin_divine_stamina());
    EXPECT_EQ(10, you.stat_str);
    EXPECT_EQ(12, you.stat_dex);
    EXPECT_EQ(0, you.duration[DUR_DIVINE_STAMINA]);
}

TEST_F(RestoreTest, ZinStaminaGivenRefusedAndTakenBackExactly)
{
    you.religion = GOD_ZIN;
    you.skills[SK_INVOCATIONS] = 8;
    EXPECT_TRUE(zin_divine_stamina());
    EXPECT_EQ("plain:Zin grants you divine stamina.\nplain:You feel powerful.\n", take());
    EXPECT_EQ(3, you.attribute[ATTR_STAMINA_BONUS]);
    EXPECT_EQ(8 * 5 / 2 + 40, you.duration[DUR_DIVINE_STAMINA]);
    EXPECT_EQ(13, you.stat_str);
    EXPECT_EQ(14, you.stat_int);
    EXPECT_EQ(15, you.stat_dex);
    EXPECT_EQ(15, you.stat_dex_max);

    EXPECT_FALSE(zin_divine_stamina());
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
    EXPECT_EQ(13, you.stat_str);

    // The world turn ends it; the skill since gained changes nothing.
    you.skills[SK_INVOCATIONS] = 27;
    you.duration[DUR_DIVINE_STAMINA] = 1;
    world_turn();
    EXPECT_TRUE(has(take(), "duration:Your divine stamina fades away.\n"));
    EXPECT_EQ(10, you.stat_str);
    EXPECT_EQ(11, you.stat_int);
    EXPECT_EQ(12, you.stat_dex);
    EXPECT_EQ(12, you.stat_dex_max);
    EXPECT_EQ(0, you.attribute[ATTR_STAMINA_BONUS]);
    EXPECT_EQ(0, you.duration[DUR_DIVINE_STAMINA]);
}

TEST_F(RestoreTest, DivineVigourGivenRefusedAndTakenBackExactly)
{
    you.religion = GOD_VEDIREDI;
    you.skills[SK_INVOCATIONS] = 12; // bonus 3: 13/10 of the maxima
    you.experience_level = 10;
    // Spellcasting sets the magic, so the Invocations gained later do not.
    you.skills[SK_SPELLCASTING] = 27;
    recompute_max_mp();
    you.mp = 2;
    const int mp_max = you.mp_max;
    ASSERT_GT(mp_max, 10);

    EXPECT_TRUE(divine_vigour());
    EXPECT_EQ("plain:Vediredi grants you divine vigour.\n", take());
    EXPECT_EQ(3, you.attribute[ATTR_VIGOUR_BONUS]);
    EXPECT_EQ(12 * 5 / 2 + 40, you.duration[DUR_DIVINE_VIGOUR]);
    // Full HP stays full: the heal is the rise of the maximum.
    EXPECT_EQ(130, you.hp_max);
    EXPECT_EQ(130, you.hp);
    EXPECT_EQ(2 + you.mp_max - mp_max, you.mp);

    EXPECT_FALSE(divine_vigour());
    EXPECT_EQ("plain:Nothing appears to happen.\n", take());
    EXPECT_EQ(130, you.hp_max);

    you.skills[SK_INVOCATIONS] = 27;
    you.duration[DUR_DIVINE_VIGOUR] = 1;
    world_turn();
    EXPECT_TRUE(has(take(), "duration:Your divine vigour fades away.\n"));
    EXPECT_EQ(0, you.attribute[ATTR_VIGOUR_BONUS]);
    EXPECT_EQ(0, you.duration[DUR_DIVINE_VIGOUR]);
    EXPECT_EQ(100, you.hp_max);
    EXPECT_EQ(100, you.hp);
    EXPECT_EQ(mp_max, you.mp_max);
    EXPECT_LE(you.mp, you.mp_max);
}

TEST_F(RestoreTest, ClearDurationSaysWhetherItRan)
{
    you.duration[DUR_SLOW] = 4;
    EXPECT_TRUE(clear_duration_if_active(DUR_SLOW));
    EXPECT_EQ(0, you.duration[DUR_SLOW]);
    EXPECT_FALSE(clear_duration_if_active(DUR_SLOW));
    you.duration[DUR_SLOW] = -2;
    EXPECT_FALSE(clear_duration_if_active(DUR_SLOW));
    EXPECT_EQ(0, you.duration[DUR_SLOW]);
}
} // namespace
