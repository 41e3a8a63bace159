// What clouds do to the player standing in them: messages, damage and its
// scaling with the action time, resistances and shields, and the estimates
// other code asks for.
#include <gtest/gtest.h>

#include "dungeon_rules/cloud_effects.h"
#include "tutorial_probe.h"
#include "world/cloud.h"
#include "world_fixture.h"

namespace
{
class CloudEffects : public WorldTest
{
protected:
    // Places a cloud on the player and lets it act once; returns the
    // damage dealt.
    int engulf(cloud_type type, int decay = 60)
    {
        delete_cloud_here();
        place_cloud_by_whose(type, you.pos(), decay / 10, KC_OTHER, 0);
        const int before = you.hp;
        affect_player_by_cloud();
        return before - you.hp;
    }

    // Total damage over many turns in a cloud, from a fixed seed.
    int total_damage(cloud_type type, int time_taken)
    {
        seed_random(99);
        you.time_taken = time_taken;
        int total = 0;
        for (int i = 0; i < 400; ++i)
        {
            you.hp = you.hp_max = 10000;
            you.duration[DUR_CONF] = 0;
            total += engulf(type);
        }
        stored_texts();
        return total;
    }

    static void delete_cloud_here()
    {
        if (cgrid(you.pos()) != NO_CLOUD)
            delete_cloud(cgrid(you.pos()));
    }
};
} // namespace

TEST_F(CloudEffects, MessagesAndEffectsByKind)
{
    EXPECT_EQ(0, engulf(CLOUD_MIST));
    EXPECT_EQ(0, engulf(CLOUD_CHAOS));
    EXPECT_EQ("", stored_texts());

    for (cloud_type smoke :
         {CLOUD_BLACK_SMOKE, CLOUD_GREY_SMOKE, CLOUD_BLUE_SMOKE, CLOUD_PURP_SMOKE})
    {
        EXPECT_EQ(0, engulf(smoke));
        EXPECT_EQ("You are engulfed in a cloud of smoke!\n", stored_texts());
    }

    const int poison = engulf(CLOUD_POISON);
    EXPECT_GE(poison, 0);
    EXPECT_LE(poison, 9);
    EXPECT_EQ(1, you.duration[DUR_POISONING]);
    EXPECT_EQ("You are engulfed in poison gas!\nYou are poisoned.\n", stored_texts());

    // Experience level 1 always chokes.
    engulf(CLOUD_STINK);
    EXPECT_TRUE(you.duration[DUR_CONF] == 2 || you.duration[DUR_CONF] == 3);
    EXPECT_EQ("You are engulfed in noxious fumes!\nYou choke on the stench!\nYou are confused.\n",
              stored_texts());

    const int flame = engulf(CLOUD_FIRE);
    EXPECT_GE(flame, 10);
    EXPECT_LE(flame, 32);
    EXPECT_EQ("You are engulfed in roaring flames!\n", stored_texts());

    const int cold = engulf(CLOUD_COLD);
    EXPECT_GE(cold, 10);
    EXPECT_LE(cold, 32);
    EXPECT_EQ("You are engulfed in freezing vapours!\n", stored_texts());

    const int steam = engulf(CLOUD_STEAM);
    EXPECT_LE(steam, 15); // random2avg(16, 2)
    EXPECT_EQ("You are engulfed in a cloud of scalding steam!\n", stored_texts());

    you.duration[DUR_POISONING] = 0;
    const int miasma = engulf(CLOUD_MIASMA);
    EXPECT_LE(miasma, 11);
    EXPECT_EQ(1, you.duration[DUR_POISONING]);
    EXPECT_GE(you.duration[DUR_SLOW], 10);
    EXPECT_GE(you.hp_max, 99);
    const std::string texts = stored_texts();
    EXPECT_EQ(0u, texts.find("You are engulfed in a dark miasma.\nYou are poisoned.\n"));
    EXPECT_NE(std::string::npos, texts.find("You feel yourself slow down."));
}

TEST_F(CloudEffects, ResistancesAndShields)
{
    you.duration[DUR_RESIST_POISON] = 10;
    EXPECT_EQ(0, engulf(CLOUD_POISON));
    EXPECT_EQ(0, you.duration[DUR_POISONING]);
    EXPECT_EQ(0, engulf(CLOUD_STINK));
    EXPECT_EQ(0, you.duration[DUR_CONF]);
    EXPECT_EQ("You are engulfed in poison gas!\nYou are engulfed in noxious fumes!\n",
              stored_texts());

    you.duration[DUR_RESIST_FIRE] = 10;
    for (int i = 0; i < 50; ++i)
    {
        you.hp = you.hp_max;
        const int dam = engulf(CLOUD_FIRE);
        EXPECT_GE(dam, 5); // half of 10..32
        EXPECT_LE(dam, 16);
    }
    EXPECT_EQ(0u, stored_texts().find("You are engulfed in roaring flames!\nYou resist.\n"));
    {
        // "You resist." is the stock message, with the tutorial's hint.
        tutorial_probe tutorial;
        engulf(CLOUD_FIRE);
        EXPECT_TRUE(tutorial.given(TEV_RESISTED));
        EXPECT_EQ("You are engulfed in roaring flames!\nYou resist.\n", stored_texts());
    }

    // The fire shield keeps flames off without a word, but a condensation
    // shield still evaporates.
    you.duration[DUR_FIRE_SHIELD] = 10;
    you.duration[DUR_CONDENSATION_SHIELD] = 10;
    EXPECT_EQ(0, engulf(CLOUD_FIRE));
    EXPECT_EQ(0, you.duration[DUR_CONDENSATION_SHIELD]);
    EXPECT_EQ("Your icy shield evaporates.\n", stored_texts());
}

TEST_F(CloudEffects, DamageScalesWithTheActionTime)
{
    // Fire, cold and poison scale once with the action time, fumes and
    // steam twice.
    struct
    {
        cloud_type type;
        double low, high; // the hasted share of a normal turn's damage
    } cases[] = {
        {CLOUD_FIRE, 0.4, 0.6},
        {CLOUD_POISON, 0.35, 0.6},
        {CLOUD_STEAM, 0.15, 0.32},
    };
    for (const auto& c : cases)
    {
        const int normal = total_damage(c.type, 10);
        const int hasted = total_damage(c.type, 5);
        ASSERT_GT(normal, 0) << c.type;
        EXPECT_GE(hasted, normal * c.low) << c.type;
        EXPECT_LE(hasted, normal * c.high) << c.type;
    }
    // Fumes at T = 5: random2(3) * 5 / 10 is at most 1, and 5 * 1 / 10 is 0.
    EXPECT_EQ(0, total_damage(CLOUD_STINK, 5));
    EXPECT_GT(total_damage(CLOUD_STINK, 10), 0);
}

TEST_F(CloudEffects, DamagingKindsAndEstimates)
{
    struct
    {
        cloud_type type;
        bool damaging;
        int estimate; // at power 6, normal speed
    } kinds[] = {
        {CLOUD_FIRE, true, 32},  {CLOUD_COLD, true, 32},   {CLOUD_STINK, true, 2},
        {CLOUD_POISON, true, 9}, {CLOUD_STEAM, true, 15},  {CLOUD_MIASMA, true, 11},
        {CLOUD_CHAOS, true, 0},  {CLOUD_MIST, false, 0},   {CLOUD_GREY_SMOKE, false, 0},
        {CLOUD_NONE, false, 0},  {CLOUD_RANDOM, false, 0},
    };
    for (const auto& k : kinds)
    {
        EXPECT_EQ(k.damaging, is_damaging_cloud(k.type, true)) << k.type;
        EXPECT_EQ(k.estimate, max_player_cloud_damage(k.type, 6)) << k.type;
    }
    EXPECT_EQ(0, max_player_cloud_damage(CLOUD_STEAM, 0));

    you.duration[DUR_HASTE] = 5;
    EXPECT_EQ(16, max_player_cloud_damage(CLOUD_FIRE, 0));
    EXPECT_EQ(7, max_player_cloud_damage(CLOUD_STEAM, 6));
    you.duration[DUR_HASTE] = 0;
    you.duration[DUR_SLOW] = 5;
    EXPECT_EQ(64, max_player_cloud_damage(CLOUD_COLD, 0));
    you.duration[DUR_SLOW] = 0;

    // Temporary protections count only when asked to.
    you.duration[DUR_FIRE_SHIELD] = 5;
    you.duration[DUR_RESIST_POISON] = 5;
    EXPECT_FALSE(is_damaging_cloud(CLOUD_FIRE, true));
    EXPECT_TRUE(is_damaging_cloud(CLOUD_FIRE, false));
    EXPECT_FALSE(is_damaging_cloud(CLOUD_POISON, true));
    EXPECT_TRUE(is_damaging_cloud(CLOUD_STINK, false));
    EXPECT_EQ(0, max_player_cloud_damage(CLOUD_FIRE, 0));
    EXPECT_EQ(0, max_player_cloud_damage(CLOUD_POISON, 0));
    you.duration[DUR_FIRE_SHIELD] = 0;
    you.duration[DUR_RESIST_FIRE] = 5;
    EXPECT_EQ(16, max_player_cloud_damage(CLOUD_FIRE, 0));
    EXPECT_EQ(15, max_player_cloud_damage(CLOUD_STEAM, 6)); // divided by 1/2 + 1

    const int decays[][2] = {{0, 3}, {10, 3}, {30, 8}, {60, 16}, {100, 16}, {-5, 3}};
    for (const auto& d : decays)
        EXPECT_EQ(d[1], steam_cloud_damage(d[0])) << d[0];
}

TEST_F(CloudEffects, NegativeSteamPowerFails)
{
    EXPECT_DEATH(max_player_cloud_damage(CLOUD_STEAM, -1), "power >= 0");
}
