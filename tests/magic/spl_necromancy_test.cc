// Bone Shards from what the player wields (nothing, a fresh corpse, a
// skeleton whose weight strengthens the spray), Sublimation of Blood from a
// chunk, a blood flask or the caster's body with its refusals and its loop
// at low power, and Death Channel's lengthening, its cap and its owner.
#include "magic/spl-necromancy.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "effect_fixture.h"
#include "items/blood_potions.h"
#include "items/itemprop.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/species_type.h"
#include "religion/religion.h"

namespace
{
class NecromancyTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.duration.init(0);
        you.mp = 0;
        you.mp_max = 30;
        saved_species = you.species;
    }
    void TearDown() override
    {
        you.duration.init(0);
        you.equip[EQ_WEAPON] = -1;
        you.species = saved_species;
        you.attribute[ATTR_DIVINE_DEATH_CHANNEL] = 0;
        SpellEffectTest::TearDown();
    }
    species_type saved_species = SP_HUMAN;

    // The item wielded from pack slot 0.
    static item_record& wield(item_class_type cls, int sub, int quantity, int monster_type = 0)
    {
        item_record& item = give(0, cls, sub, quantity);
        item.plus = static_cast<int16_t>(monster_type);
        you.equip[EQ_WEAPON] = 0;
        return item;
    }
    static beam aimed_east()
    {
        beam bolt;
        bolt.source = you.pos();
        bolt.target = you.pos() + coord_def(4, 0);
        bolt.draw_delay_ms = 0;
        bolt.range = 6;
        return bolt;
    }
};

TEST_F(NecromancyTest, BoneShardsNeedAWieldedSkeleton)
{
    beam bolt = aimed_east();
    EXPECT_FALSE(cast_bone_shards(20, bolt));
    EXPECT_EQ("plain:The spell fizzles.\n", take());

    // A fresh corpse only collapses, and is used up.
    wield(OBJ_CORPSES, CORPSE_BODY, 2, MONS_RAT);
    EXPECT_FALSE(cast_bone_shards(20, bolt));
    EXPECT_TRUE(has(take(), "The corpse collapses into a pulpy mess."));
    EXPECT_EQ(1, you.inv[0].quantity);
}

TEST_F(NecromancyTest, AHeavierSkeletonGivesAStrongerSpray)
{
    const int power = 10;
    ASSERT_GT(mons_type_weight(MONS_HILL_GIANT), mons_type_weight(MONS_RAT));
    int strength[2] = {};
    const int types[2] = {MONS_RAT, MONS_HILL_GIANT};
    for (int i = 0; i < 2; ++i)
    {
        wield(OBJ_CORPSES, CORPSE_SKELETON, 2, types[i]);
        beam bolt = aimed_east();
        ASSERT_TRUE(cast_bone_shards(power, bolt));
        EXPECT_EQ("spray of bone shards", bolt.name);
        EXPECT_TRUE(has(take(), "The skeleton explodes into sharp fragments of bone!"));
        EXPECT_EQ(1, you.inv[0].quantity);
        strength[i] = bolt.damage.num * bolt.damage.size;
    }
    EXPECT_GT(strength[1], strength[0]);
}

// An ally in the line of fire and a "no" keep the skeleton whole.
TEST_F(NecromancyTest, DecliningTheLineOfFireKeepsTheSkeleton)
{
    put_filled(MONS_GOBLIN, you.pos() + coord_def(2, 0), ATT_FRIENDLY);
    wield(OBJ_CORPSES, CORPSE_SKELETON, 1, MONS_RAT);
    beam bolt = aimed_east();
    add_key_to_buffer('n');
    EXPECT_FALSE(cast_bone_shards(20, bolt));
    EXPECT_TRUE(bolt.cancelled);
    EXPECT_TRUE(is_valid_item(you.inv[0]));
    EXPECT_EQ(1, you.inv[0].quantity);
    EXPECT_FALSE(has(take(), "explodes"));
}

TEST_F(NecromancyTest, SublimationFromAChunkOrAFlask)
{
    wield(OBJ_FOOD, FOOD_CHUNK, 1, MONS_RAT);
    EXPECT_FALSE(cast_sublimation_of_blood(50));
    std::string said = take();
    EXPECT_TRUE(has(said, "The chunk of flesh you are holding crumbles to dust."));
    EXPECT_TRUE(has(said, "A flood of magical energy pours into your mind!"));
    EXPECT_GE(you.mp, 7);
    EXPECT_LE(you.mp, 13);
    EXPECT_EQ(30, you.mp_max);
    EXPECT_FALSE(is_valid_item(you.inv[0]));

    const struct
    {
        int quantity;
        const char* text;
    } flasks[] = {
        {1, "The blood within the flask you are holding frothes and boils."},
        {3, "The blood within one of your flasks frothes and boils."},
    };
    for (const auto& c : flasks)
    {
        you.mp = 0;
        item_record& blood = wield(OBJ_POTIONS, POT_BLOOD, c.quantity);
        init_blood_potion_timers(blood, -1);
        EXPECT_FALSE(cast_sublimation_of_blood(50));
        EXPECT_TRUE(has(take(), c.text));
        EXPECT_GE(you.mp, 7);
        // The drawn potion spoils into a potion of decay: the flask in
        // hand changes, or one of several leaves for a slot of its own.
        if (c.quantity > 1)
        {
            EXPECT_EQ(POT_BLOOD, you.inv[0].sub_type);
            EXPECT_EQ(c.quantity - 1, you.inv[0].quantity);
            EXPECT_EQ(c.quantity - 1, static_cast<int>(blood_potion_timers(you.inv[0]).size()));
            EXPECT_EQ(POT_DECAY, you.inv[1].sub_type);
            EXPECT_EQ(1, you.inv[1].quantity);
        }
        else
        {
            EXPECT_EQ(POT_DECAY, you.inv[0].sub_type);
            EXPECT_EQ(1, you.inv[0].quantity);
        }
        empty_player_pack();
    }
}

TEST_F(NecromancyTest, SublimationOfTheBodyRefuses)
{
    you.duration[DUR_DEATHS_DOOR] = 5;
    EXPECT_FALSE(cast_sublimation_of_blood(50));
    EXPECT_EQ("plain:A conflicting enchantment prevents the spell from coming into effect.\n",
              take());
    you.duration[DUR_DEATHS_DOOR] = 0;

    you.hp = 2; // needs 3
    EXPECT_FALSE(cast_sublimation_of_blood(50));
    EXPECT_EQ("plain:Your attempt to draw power from your own body fails.\n", take());
    you.hp = 100;

    you.species = SP_VAMPIRE;
    you.hunger_state = HUNGER_SATIATED;
    EXPECT_FALSE(cast_sublimation_of_blood(50));
    EXPECT_EQ("plain:You don't have enough blood to draw power from your own body.\n", take());

    // Full magic: the words, and nothing else.
    you.species = saved_species;
    you.mp = you.mp_max;
    EXPECT_FALSE(cast_sublimation_of_blood(50));
    EXPECT_EQ("plain:You draw magical energy from your own body!\n", take());
    EXPECT_EQ(100, you.hp);
}

TEST_F(NecromancyTest, SublimationAtLowPowerStopsAfterOnePoint)
{
    // At power 6 every chance succeeds: one point, three extra hit points.
    EXPECT_TRUE(cast_sublimation_of_blood(6));
    EXPECT_EQ(1, you.mp);
    EXPECT_EQ(96, you.hp);

    // The extra losses never take the last hit point.
    you.mp = 0;
    you.hp = 3;
    EXPECT_TRUE(cast_sublimation_of_blood(6));
    EXPECT_EQ(1, you.mp);
    EXPECT_EQ(1, you.hp);

    // At high power the body goes on converting.
    int most = 0;
    for (int round = 0; round < 20; ++round)
    {
        you.mp = 0;
        you.hp = 100;
        EXPECT_TRUE(cast_sublimation_of_blood(200));
        // Each point of magic costs at least one hit point.
        EXPECT_LE(you.mp, 100 - you.hp);
        EXPECT_GE(you.hp, 1);
        most = std::max(most, you.mp);
    }
    EXPECT_GT(most, 1);
}

TEST_F(NecromancyTest, DeathChannelLengthensToItsCap)
{
    const struct
    {
        int before, power, least, most;
        bool works;
    } cases[] = {
        {0, 0, 15, 15, true},     // random2(1) is 0
        {0, 60, 15, 35, true},    // 15 + random2(21)
        {29, 200, 44, 100, true}, // still under 30
        {90, 200, 100, 100, false}, {30, 200, 30, 30, false},
    };
    for (const auto& c : cases)
        for (int round = 0; round < 20; ++round)
        {
            you.duration[DUR_DEATH_CHANNEL] = c.before;
            if (c.before >= 30)
            {
                EXPECT_FALSE(cast_death_channel(c.power, GOD_NO_GOD));
                EXPECT_EQ("plain:Nothing appears to happen.\n", take());
                EXPECT_EQ(c.before, you.duration[DUR_DEATH_CHANNEL]);
                continue;
            }
            EXPECT_TRUE(cast_death_channel(c.power, GOD_NO_GOD));
            EXPECT_EQ("plain:Malign forces permeate your being, awaiting release.\n", take());
            EXPECT_GE(you.duration[DUR_DEATH_CHANNEL], c.least) << c.before;
            EXPECT_LE(you.duration[DUR_DEATH_CHANNEL], c.most) << c.before;
        }
}

TEST_F(NecromancyTest, DeathChannelRemembersTheActingGod)
{
    you.attribute[ATTR_DIVINE_DEATH_CHANNEL] = GOD_DOVEZIZEZAVIR;
    EXPECT_TRUE(cast_death_channel(10, GOD_NO_GOD));
    EXPECT_EQ(GOD_DOVEZIZEZAVIR, you.attribute[ATTR_DIVINE_DEATH_CHANNEL]);
    you.duration[DUR_DEATH_CHANNEL] = 0;
    EXPECT_TRUE(cast_death_channel(10, GOD_BEOGH));
    EXPECT_EQ(GOD_BEOGH, you.attribute[ATTR_DIVINE_DEATH_CHANNEL]);
}
} // namespace
