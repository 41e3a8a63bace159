// Ignite Poison turning each kind of poison into fire: the venom brand, the
// pack's poisoned ammunition and potions, the player's own poison, clouds,
// floor potions and creatures in view; and the cell placer of cloud blobs.
#include "magic/spl-ignite.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "effect_fixture.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/species_type.h"
#include "player/transform.h"

namespace
{
// Sets up one kind of poison at a time, casts, and checks that it has turned into fire or damage
// while harmless neighbours of the same sort are untouched. The single cast works through the
// pack, the wielded weapon, the player's body, clouds, floor items and creatures, so each test
// keeps the other sources out of the way. Two tests call helpers directly, ignite_potion_square
// and area_cloud_square, to pin down their return values and cloud lifetimes. Cloud decay is
// counted in tenths of a turn, so 10 means one turn.
class IgniteTest : public SpellEffectTest
{
protected:
    // The grid holds an index into env.cloud, so a cloud is found by its cell whatever slot it was
    // given.
    static const cloud_record& cloud_at(const coord_def& cell)
    {
        EXPECT_NE(NO_CLOUD, cgrid(cell));
        return env.cloud[cgrid(cell)];
    }
};

TEST_F(IgniteTest, PackPoisonBurnsAtThePlayersFeet)
{
    give(0, OBJ_POTIONS, POT_STRONG_POISON, 3);
    give(1, OBJ_MISSILES, MI_DART, 10, SPMSL_POISONED);
    // Same kind as the poisoned darts but without the brand, so the brand and not the item type
    // decides what burns.
    give(2, OBJ_MISSILES, MI_DART, 4); // plain darts stay
    give(3, OBJ_POTIONS, POT_HEALING, 2);
    cast_ignite_poison(20);
    const std::string said = take();
    EXPECT_TRUE(has(said, "plain:Some ammunition you are carrying burns!\n")) << said;
    EXPECT_TRUE(has(said, "plain:Some potions you are carrying explode!\n")) << said;
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    EXPECT_FALSE(is_valid_item(you.inv[1]));
    EXPECT_EQ(4, you.inv[2].quantity);
    EXPECT_EQ(2, you.inv[3].quantity);
    // Total 70: four draws of random2(18), plus 1 turn.
    const cloud_record& fire = cloud_at(you.pos());
    EXPECT_EQ(CLOUD_FIRE, fire.type);
    EXPECT_EQ(KC_YOU, fire.whose);
    // Four draws of 0 plus 1 turn give 10, and four draws of 17 plus 1 turn give 69 turns, or 690.
    EXPECT_GE(fire.decay, 10);
    EXPECT_LE(fire.decay, 690);
}

TEST_F(IgniteTest, OnePotionAndAWieldedStack)
{
    give(0, OBJ_POTIONS, POT_POISON, 1);
    give(1, OBJ_MISSILES, MI_DART, 6, SPMSL_POISONED);
    // The burning stack is also the wielded item, so the cast has to empty the weapon slot as well
    // as the pack slot.
    you.equip[EQ_WEAPON] = 1;
    cast_ignite_poison(20);
    const std::string said = take();
    EXPECT_TRUE(has(said, "plain:A potion you are carrying explodes!\n")) << said;
    EXPECT_TRUE(has(said, "plain:You are now empty-handed.\n")) << said;
    // Position in the text shows the order: the potion explodes before the loss of the wielded
    // stack is reported.
    EXPECT_LT(said.find("explodes!"), said.find("empty-handed")) << said;
    EXPECT_EQ(-1, you.equip[EQ_WEAPON]);
    EXPECT_FALSE(is_valid_item(you.inv[1]));
}

TEST_F(IgniteTest, NothingPoisonousLeavesThePackAlone)
{
    give(0, OBJ_MISSILES, MI_DART, 4);
    cast_ignite_poison(20);
    // An exact match on empty text: with nothing to burn, the cast does not print even a general
    // message.
    EXPECT_EQ("", take());
    EXPECT_EQ(NO_CLOUD, cgrid(you.pos()));
    EXPECT_EQ(100, you.hp);
}

TEST_F(IgniteTest, VenomBrandBecomesFlame)
{
    give(0, OBJ_WEAPONS, WPN_LONG_SWORD, 1, SPWPN_VENOM);
    you.equip[EQ_WEAPON] = 0;
    // A running duration is what marks the brand as the spell's own and lets it turn into flame.
    you.duration[DUR_WEAPON_BRAND] = 10;
    cast_ignite_poison(20);
    EXPECT_EQ(SPWPN_FLAMING, weapon_brand_of(you.inv[0]));
    EXPECT_EQ(16, you.duration[DUR_WEAPON_BRAND]);
    EXPECT_TRUE(has(take(), " bursts into flame!\n"));

    // The lengthened brand stops at 80; a brand not from the spell stays.
    you.inv[0].special = SPWPN_VENOM;
    // The gain depends on what is left: 10 turns gained 6, while 60 would gain at least 20 and is
    // held at 80. The brand is set back to venom first, because the previous cast had changed it
    // to flame.
    you.duration[DUR_WEAPON_BRAND] = 60;
    cast_ignite_poison(20);
    EXPECT_EQ(80, you.duration[DUR_WEAPON_BRAND]);
    you.inv[0].special = SPWPN_VENOM;
    // With no turns running, the venom belongs to the weapon itself and must survive the cast.
    you.duration[DUR_WEAPON_BRAND] = 0;
    cast_ignite_poison(20);
    EXPECT_EQ(SPWPN_VENOM, weapon_brand_of(you.inv[0]));
}

TEST_F(IgniteTest, ThePlayersOwnPoisonBurns)
{
    // For the naga the dice are 3d8, so 3 to 24, and fire resistance cuts that to a third, 1 to 8.
    // The ice beast form triples 2d6 to 6 to 36. A row with a null message expects neither damage
    // nor text.
    struct
    {
        species_type species;
        int form, poisoning, resist_fire;
        int least, most;
        const char* message;
    } cases[] = {
        // 3d(21 / 7 + 5) for a poisonous body.
        {SP_NAGA, TRAN_NONE, 0, 0, 3, 24, "The poison in your system burns!"},
        {SP_NAGA, TRAN_NONE, 0, 1, 1, 8, "You feel like your blood is boiling!"},
        {SP_NAGA, TRAN_DRAGON, 0, 0, 0, 0, nullptr},
        {SP_HUMAN, TRAN_NONE, 0, 0, 0, 0, nullptr},
        // The poison in the blood: 2d6, thrice in a body weak to fire.
        {SP_HUMAN, TRAN_NONE, 2, 0, 2, 12, "The poison in your system burns!"},
        {SP_HUMAN, TRAN_ICE_BEAST, 2, 0, 6, 36, "The poison in your system burns terribly!"},
    };
    for (const auto& c : cases)
        for (int round = 0; round < 8; ++round)
        {
            // Each round starts on a fresh level with its floor laid again and full hit points, so
            // the loss measured below belongs to one cast.
            reset_level();
            grd.init(DNGN_FLOOR);
            you.hp = you.hp_max = 100;
            you.species = c.species;
            you.attribute[ATTR_CURRENT_FORM] = c.form;
            you.duration[DUR_POISONING] = c.poisoning;
            you.duration[DUR_RESIST_FIRE] = c.resist_fire;
            cast_ignite_poison(21);
            const int lost = 100 - you.hp;
            EXPECT_GE(lost, c.least) << c.species << " form " << c.form;
            EXPECT_LE(lost, c.most) << c.species << " form " << c.form;
            const std::string said = take();
            if (c.message)
            {
                EXPECT_TRUE(has(said, c.message)) << said;
            }
            else
            {
                EXPECT_EQ("", said);
            }
            // The message must appear exactly in the rows that began poisoned. It compares with
            // the row's own value, as the cast has already set the player's duration to 0.
            EXPECT_EQ(c.poisoning > 0, has(said, "You feel that the poison has left your system."))
                << said;
            EXPECT_EQ(0, you.duration[DUR_POISONING]);
        }
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.duration[DUR_RESIST_FIRE] = 0;
}

TEST_F(IgniteTest, CloudsInViewTurnToFire)
{
    // Stinking clouds lose half their time, 50 becoming 25, while the poison cloud keeps its 10.
    // Half of 1 would round down to 0, so that cloud is held at 1.
    put_cloud(0, CLOUD_STINK, coord_def(41, 35), 50);
    put_cloud(1, CLOUD_POISON, coord_def(42, 35), 10);
    put_cloud(2, CLOUD_STINK, coord_def(43, 35), 1);
    put_cloud(3, CLOUD_STEAM, coord_def(44, 35), 40);
    put_cloud(4, CLOUD_POISON, coord_def(40, 45), 40); // out of reach
    // Gives one cloud a different owner, so the final check can show that changing its type does
    // not hand it to the caster.
    env.cloud[1].set_whose(KC_OTHER);
    cast_ignite_poison(20);
    struct
    {
        int slot;
        cloud_type type;
        int decay;
    } expected[] = {
        {0, CLOUD_FIRE, 25},  {1, CLOUD_FIRE, 10},   {2, CLOUD_FIRE, 1},
        {3, CLOUD_STEAM, 40}, {4, CLOUD_POISON, 40},
    };
    for (const auto& e : expected)
    {
        EXPECT_EQ(e.type, env.cloud[e.slot].type) << e.slot;
        EXPECT_EQ(e.decay, env.cloud[e.slot].decay) << e.slot;
    }
    EXPECT_EQ(KC_OTHER, env.cloud[1].whose); // the owner stays
}

TEST_F(IgniteTest, FloorPotionsBurstIntoFire)
{
    put_floor_item(0, OBJ_POTIONS, POT_STRONG_POISON, 0, coord_def(42, 35));
    mitm[0].quantity = 5; // per stack, whatever the quantity
    put_floor_item(1, OBJ_POTIONS, POT_HEALING, 0, coord_def(43, 35));
    // Returns the power put into the fire, here 40 for one stack at power 20. The cloud then lasts
    // 40 + 3 to 40 + 30 turns, which is 430 to 700 in decay.
    EXPECT_EQ(40, ignite_potion_square(coord_def(42, 35), 20, 0, nullptr));
    EXPECT_EQ(NON_ITEM, igrd(coord_def(42, 35)));
    const cloud_record& fire = cloud_at(coord_def(42, 35));
    EXPECT_EQ(CLOUD_FIRE, fire.type);
    EXPECT_GE(fire.decay, 430); // 40 + 3d10 turns
    EXPECT_LE(fire.decay, 700);
    // A harmless potion contributes 0 and stays on its cell: igrd still gives 1, its index in
    // mitm, and no cloud appears.
    EXPECT_EQ(0, ignite_potion_square(coord_def(43, 35), 20, 0, nullptr));
    EXPECT_EQ(1, igrd(coord_def(43, 35)));
    EXPECT_EQ(NO_CLOUD, cgrid(coord_def(43, 35)));
}

TEST_F(IgniteTest, PoisonousAndPoisonedCreaturesBurn)
{
    monsters& bee = sturdy(MONS_KILLER_BEE, coord_def(42, 35));
    monsters& orc = sturdy(MONS_ORC, coord_def(40, 37));
    monsters& sick = sturdy(MONS_ORC, coord_def(38, 35));
    // Set by hand so that any notice taken of the cast would show: an orc that is not burnt must
    // neither wake to a target nor change what it was doing.
    orc.behaviour = BEH_WANDER;
    orc.foe = MHITNOT;
    add_enchantment(sick, monster_enchantment(ENCH_POIS, 2, KC_OTHER, 50));

    // Power 14 gives seven-sided dice. The bee, poisonous by nature, takes three of them for 3 to
    // 21, and the orc with poison of degree 2 takes two for 2 to 14.
    cast_ignite_poison(14); // dice of 7
    EXPECT_LE(bee.hp, 1000 - 3);
    EXPECT_GE(bee.hp, 1000 - 21);
    EXPECT_EQ(1000, orc.hp); // neither poisoned nor poisonous
    EXPECT_EQ(BEH_WANDER, orc.behaviour);
    EXPECT_EQ(MHITNOT, orc.foe);
    EXPECT_LE(sick.hp, 1000 - 2);
    EXPECT_GE(sick.hp, 1000 - 14);
    // The poison is used up by burning, so a second cast would find nothing in this orc.
    EXPECT_FALSE(has_enchantment(sick, ENCH_POIS));
}

TEST_F(IgniteTest, AreaCloudSquareLastsThreeQuarterDraws)
{
    // Both start outside the possible range, so the first cloud replaces them and the checks
    // cannot pass on the starting values.
    int lowest = 1000, highest = -1;
    for (int i = 0; i < 200; ++i)
    {
        // Clears the cloud of the previous round, so that every call places a new one on an empty
        // cell.
        reset_level();
        grd.init(DNGN_FLOOR);
        EXPECT_EQ(1, area_cloud_square(coord_def(42, 35), 11, -1, CLOUD_COLD, KC_YOU, 0));
        const cloud_record& cold = cloud_at(coord_def(42, 35));
        lowest = std::min(lowest, cold.decay);
        highest = std::max(highest, cold.decay);
        EXPECT_EQ(CLOUD_COLD, cold.type);
        // The last argument was 0, so the killer is worked out from the owner. The call at the end
        // names a killer, and that one is kept instead.
        EXPECT_EQ(killer_type_for_whose(KC_YOU), cold.killer);
    }
    // Each extreme needs three equal draws out of two values, a chance of 1 in 8, so 200 rounds
    // are ample to meet both.
    EXPECT_EQ(30, lowest);  // 3 turns
    EXPECT_EQ(60, highest); // three draws of random2(2), plus 3 turns
    reset_level();
    grd.init(DNGN_FLOOR);
    area_cloud_square(coord_def(42, 35), 3, -1, CLOUD_POISON, KC_OTHER, KILL_MONSTER_MISSILE);
    EXPECT_EQ(30, cloud_at(coord_def(42, 35)).decay); // power below 4: no draws count
    EXPECT_EQ(KILL_MONSTER_MISSILE, cloud_at(coord_def(42, 35)).killer);
}
} // namespace
