// The monster's answers to the actor operations: body weight, weapons for
// each attack, the wield and body tests, evasion and shields by state,
// draining, healing, the temporary bolts and the operations it keeps from
// the actor.
#include <gtest/gtest.h>

#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "monster_query_fixture.h"
#include "monsters/mon_equip.h"
#include "monsters/monster.h"
#include "player/player.h"
#include "religion/religion.h"

namespace
{
// The fixture wraps the shared monster query set-up and empties two call logs around each test, so
// a test can count logged entries from zero and index them in call order.
class MonsterActor : public MonsterQueryTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so anything it might log is wiped by the two clears below
        // and cannot shift the indices a test checks.
        MonsterQueryTest::SetUp();
        beam_effect_calls.clear();
        monster_behaviour_calls.clear();
    }
    void TearDown() override
    {
        // The logs are emptied before the base tears down, the reverse of the set-up order, so no
        // entry of this test is left for the next one.
        beam_effect_calls.clear();
        monster_behaviour_calls.clear();
        MonsterQueryTest::TearDown();
    }

    // Mind the argument order: brand comes before flags here, but make_item takes flags before
    // brand. A cursed club is weapon(WPN_CLUB, SPWPN_NORMAL, ISFLAG_CURSED); the brand has to be
    // spelled out to reach the flags.
    static item_record weapon(int sub, int brand = SPWPN_NORMAL, uint32_t flags = 0)
    {
        return make_item(OBJ_WEAPONS, sub, flags, brand);
    }
};
} // namespace

TEST_F(MonsterActor, BodyWeightFromCorpseSizeAndType)
{
    // A small skeleton weighs half its base's corpse.
    monsters skel = make_monster(MONS_SMALL_SKELETON, MONS_ORC);
    EXPECT_EQ(mons_type_weight(MONS_ORC) / 2, skel.body_weight());

    // The weights are kept as sums to show the rule behind them. They work in whole numbers from
    // left to right: 1300 * 2 / 3 is 2600 / 3 = 866, whereas dividing 2 by 3 first would give 0.
    struct Case
    {
        int type;
        int weight;
    } cases[] = {
        {MONS_RAKSHASA, 0},          // listed as weightless
        {MONS_ORC, 600},             // its corpse weight
        {MONS_IRON_GOLEM, 1300 * 3}, // large, iron triples it
        {MONS_WOOD_GOLEM, 1300 * 2 / 3},
        {MONS_SHADOW_IMP, 300 / 3},  // little, shadows a third
        {MONS_LICH, 550 / 2},        // medium, glyph 'L' halves
        {MONS_PHANTOM, 0},           // incorporeal
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.weight, make_monster(c.type).body_weight()) << c.type;

    // Its items alone make up a weightless body's total.
    monsters rak = make_monster(MONS_RAKSHASA);
    // give returns a reference to the item the monster now holds, so raising the quantity
    // afterwards changes what total_weight counts. Two daggers must weigh twice one dagger's mass,
    // with nothing added for the body.
    item_record& dagger = give(rak, MSLOT_WEAPON, weapon(WPN_DAGGER));
    dagger.quantity = 2;
    EXPECT_EQ(2 * item_mass(dagger), rak.total_weight());
}

TEST_F(MonsterActor, WeaponChoiceOfADualWielder)
{
    monsters ogre = make_monster(MONS_TWO_HEADED_OGRE);
    ASSERT_TRUE(monster_is_dual_wielder(ogre));
    // With empty hands the answer is a null pointer, so callers have to test for it before they
    // use the weapon.
    EXPECT_EQ(nullptr, ogre.weapon(0));
    item_record& first = give(ogre, MSLOT_WEAPON, weapon(WPN_CLUB));
    item_record& second = give(ogre, MSLOT_ALT_WEAPON, weapon(WPN_MACE));
    // Addresses are compared, not item contents: the monster must hand back the very item in its
    // slot, not a copy.
    EXPECT_EQ(&first, ogre.weapon(0));
    EXPECT_EQ(&second, ogre.weapon(1));
    bool saw_first = false, saw_second = false;
    // An attack number of -1 leaves the choice to the monster, and both weapons must turn up
    // within 100 calls. If the choice is even, missing one of them has a chance of 2 in 2^100, so
    // the loop does not fail by bad luck.
    for (int i = 0; i < 100; ++i)
    {
        const item_record* w = ogre.weapon(-1);
        saw_first |= w == &first;
        saw_second |= w == &second;
    }
    EXPECT_TRUE(saw_first && saw_second);

    // An ordinary monster always uses slot 0.
    monsters orc = make_monster(MONS_ORC);
    item_record& own = give(orc, MSLOT_WEAPON, weapon(WPN_CLUB));
    give(orc, MSLOT_ALT_WEAPON, weapon(WPN_MACE));
    EXPECT_EQ(&own, orc.weapon(-1));
    EXPECT_EQ(nullptr, orc.weapon(1)); // its second attack is no hit

    // Not a hit attack: no weapon.
    monsters lich = make_monster(MONS_LICH);
    // The lich does hold a club, so the null below comes from the kind of attack it makes and not
    // from an empty slot.
    give(lich, MSLOT_WEAPON, weapon(WPN_CLUB));
    EXPECT_EQ(nullptr, lich.weapon(0));
    EXPECT_EQ(0x1000, lich.damage_type(0));
}

TEST_F(MonsterActor, WieldRefusalsForCursesAndShields)
{
    monsters orc = make_monster(MONS_ORC);
    const item_record sword = weapon(WPN_LONG_SWORD);
    // This is the control case: an orc with empty hands takes the sword, so the refusal after the
    // cursed club is given is due to the club. In this test only the first and third flags are
    // ever set: the first passes over a curse, the third over a shield.
    EXPECT_TRUE(orc.can_wield_item(sword, false, false, false, false));
    EXPECT_FALSE(orc.can_wield_item(armour(ARM_LEATHER_ARMOUR), false, false, false, false));

    give(orc, MSLOT_WEAPON, weapon(WPN_CLUB, SPWPN_NORMAL, ISFLAG_CURSED));
    EXPECT_FALSE(orc.can_wield_item(sword, false, false, false, false));
    EXPECT_TRUE(orc.can_wield_item(sword, true, false, false, false));

    // A dual wielder with one cursed weapon takes a one-handed second one,
    // not a two-handed one.
    monsters ogre = make_monster(MONS_TWO_HEADED_OGRE);
    give(ogre, MSLOT_WEAPON, weapon(WPN_CLUB, SPWPN_NORMAL, ISFLAG_CURSED));
    // The ogre's other hand is still free beside the cursed club, so a mace fits. The great sword
    // below needs both hands and would have to displace the club.
    EXPECT_TRUE(ogre.can_wield_item(weapon(WPN_MACE), false, false, false, false));
    EXPECT_FALSE(ogre.can_wield_item(weapon(WPN_GREAT_SWORD), false, false, false, false));

    // A shield refuses a two-handed weapon unless ignored.
    monsters knight = make_monster(MONS_ORC);
    give(knight, MSLOT_SHIELD, armour(ARM_SHIELD));
    EXPECT_FALSE(knight.can_wield_item(weapon(WPN_GREAT_SWORD), false, false, false, false));
    EXPECT_TRUE(knight.can_wield_item(weapon(WPN_GREAT_SWORD), false, false, true, false));

    // Summoned items only for the summoned; nothing for a dancing weapon.
    const item_record summoned = weapon(WPN_MACE, SPWPN_NORMAL, ISFLAG_SUMMONED);
    EXPECT_FALSE(make_monster(MONS_ORC).can_wield_item(summoned, false, false, false, false));
    // The same sword was accepted by the orc at the top, so here the refusal comes from the
    // monster and not from the item.
    EXPECT_FALSE(
        make_monster(MONS_DANCING_WEAPON).can_wield_item(sword, false, false, false, false));
}

TEST_F(MonsterActor, BodyRefusesSlayingHolyEvilAndChaoticItems)
{
    const monsters orc = make_monster(MONS_ORC);
    // A slaying brand is refused just by the kind it slays: the orc turns down orc slaying but
    // takes dragon slaying. Setting the last argument lifts the refusal for the same mace.
    EXPECT_FALSE(orc.item_suits_body(weapon(WPN_MACE, SPWPN_ORC_SLAYING), false));
    EXPECT_TRUE(orc.item_suits_body(weapon(WPN_MACE, SPWPN_ORC_SLAYING), true));
    EXPECT_TRUE(orc.item_suits_body(weapon(WPN_MACE, SPWPN_DRAGON_SLAYING), false));

    const monsters lich = make_monster(MONS_LICH);
    EXPECT_FALSE(lich.item_suits_body(weapon(WPN_MACE, SPWPN_HOLY_WRATH), false));

    monsters priest = make_monster(MONS_ORC);
    // The god alone sets this orc apart from the first one. The last check gives the godless orc
    // the same chaos mace to show that the refusal hangs on the god and not on the species.
    priest.god = GOD_ZIN;
    EXPECT_FALSE(priest.item_suits_body(weapon(WPN_MACE, SPWPN_DRAINING), false));
    EXPECT_FALSE(priest.item_suits_body(weapon(WPN_MACE, SPWPN_CHAOS), false));
    EXPECT_TRUE(orc.item_suits_body(weapon(WPN_MACE, SPWPN_CHAOS), false));
}

TEST_F(MonsterActor, EvasionAndShieldsByState)
{
    monsters orc = make_monster(MONS_ORC);
    orc.ev = 12;
    // The monster must be awake first, because a sleeper's evasion is 0 whatever ev holds.
    orc.behaviour = BEH_SEEK;
    EXPECT_EQ(12, orc.evasion(nullptr));
    add_enchantment(orc, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 100));
    // Confusion halves evasion, 12 / 2 = 6. The enchantment is still there when the orc falls
    // asleep below, and sleep wins with 0.
    EXPECT_EQ(6, orc.evasion(nullptr));
    orc.behaviour = BEH_SLEEP;
    EXPECT_EQ(0, orc.evasion(nullptr));

    monsters plain = make_monster(MONS_ORC);
    plain.behaviour = BEH_SEEK;
    // Having no shield gives -100, which stays distinct from a shield that is no help at the
    // moment: the sleeper below still carries one and gets 0.
    EXPECT_EQ(-100, plain.shield_bonus());
    give(plain, MSLOT_SHIELD, armour(ARM_SHIELD));
    EXPECT_GE(plain.shield_bonus(), 0);
    plain.behaviour = BEH_SLEEP;
    EXPECT_EQ(0, plain.shield_bonus());

    // The count is zeroed by hand so that exactly two blocks lie behind the penalty of 16.
    plain.shield_blocks = 0;
    plain.shield_block_succeeded();
    plain.shield_block_succeeded();
    EXPECT_EQ(16, plain.shield_block_penalty());
    plain.hit_dice = 6;
    EXPECT_EQ(19, plain.shield_bypass(1000));
}

TEST_F(MonsterActor, DrainingAndHealing)
{
    monsters& orc = put_monster(MONS_ORC, coord_def(10, 10));
    orc.hp = orc.max_hp = 100;
    orc.hit_dice = 5;
    // A starting value other than 0 lets the check below show that losing a level also wipes the
    // stored experience.
    orc.experience = 77;
    EXPECT_TRUE(orc.drain_experience(nullptr, true, 30));
    EXPECT_EQ(4, orc.hit_dice); // chance 30 in 15: always
    EXPECT_EQ(0u, orc.experience);
    // The test sets a bound, not an exact loss: at least 2 of the 100 points must go. Current hit
    // points may then not stay above the lowered maximum.
    EXPECT_LE(orc.max_hp, 98);
    EXPECT_LE(orc.hp, orc.max_hp);

    monsters hurt = make_monster(MONS_ORC);
    hurt.hp = 10;
    hurt.max_hp = 12;
    // With the flag set, healing past the maximum raises it by the full amount healed: 10 + 5 = 15
    // is over 12, so the maximum becomes 12 + 5 = 17, not just 15. Without the flag, healing stops
    // at the maximum.
    hurt.heal(5, true);
    EXPECT_EQ(15, hurt.hp);
    EXPECT_EQ(17, hurt.max_hp);
    hurt.heal(100, false);
    EXPECT_EQ(17, hurt.hp);

    // Scaling 17 by 1 / 100 gives 0 in whole numbers, yet both values must stay at 1, so scaling
    // cannot leave a monster with no hit points.
    monster_scale_hp(hurt, 1, 100);
    EXPECT_EQ(1, hurt.max_hp);
    EXPECT_EQ(1, hurt.hp);
}

TEST_F(MonsterActor, BoltsPoisonAndBehaviourDelegate)
{
    monsters orc = make_monster(MONS_ORC);
    // The order of these calls fixes the indices checked below. Seven calls leave five entries,
    // since the phantom's petrify and the poison of amount 0 log nothing.
    orc.paralyse(&you, 40);
    orc.slow_down(nullptr, 20);
    orc.confuse(nullptr, 10);
    orc.petrify(nullptr, 30);
    monsters phantom = make_monster(MONS_PHANTOM);
    phantom.petrify(nullptr, 30); // incorporeal: no bolt
    orc.poison(nullptr, 0);       // nothing
    orc.poison(&you, 1);
    // A wrong count has to stop the test here, because the lines below index the log and would
    // read past its end.
    ASSERT_EQ(5u, beam_effect_calls.size());
    EXPECT_EQ(BEAM_PARALYSIS, beam_effect_calls[0].flavour);
    EXPECT_EQ(&you, beam_effect_calls[0].agent);
    EXPECT_EQ(40, beam_effect_calls[0].strength);
    EXPECT_EQ(BEAM_SLOW, beam_effect_calls[1].flavour);
    EXPECT_EQ(BEAM_CONFUSION, beam_effect_calls[2].flavour);
    EXPECT_EQ(BEAM_PETRIFY, beam_effect_calls[3].flavour);
    EXPECT_EQ(BEAM_POISON, beam_effect_calls[4].flavour);
    EXPECT_EQ(1, beam_effect_calls[4].strength); // at least 1
    // The killer category is not passed in; it follows from the agent, here the player.
    EXPECT_EQ(KC_YOU, beam_effect_calls[4].category);

    orc.blink(false);
    EXPECT_FALSE(orc.polymorph()); // the stand-in never changes it
    ASSERT_EQ(2u, monster_behaviour_calls.size());
    EXPECT_EQ("blink", monster_behaviour_calls[0].operation);
    EXPECT_EQ("polymorph", monster_behaviour_calls[1].operation);
    // polymorph was called without an argument, so the 1000 is supplied on the monster's side.
    EXPECT_EQ(1000, monster_behaviour_calls[1].value);
}

TEST_F(MonsterActor, SimpleAnswersAndKeptOperations)
{
    monsters orc = make_monster(MONS_ORC);
    orc.hit_dice = 7;
    EXPECT_EQ(MONS_ORC, orc.monster_type());
    EXPECT_EQ(NON_MONSTER, orc.monster_index()); // outside menv
    EXPECT_EQ(ACT_MONSTER, orc.atype());
    EXPECT_EQ(7, orc.get_experience_level());
    // Seven hit dice give the orc 2, less than the 7 / 2 = 3 that the rate for the undead, noted
    // below, would give it.
    EXPECT_EQ(2, orc.skill(SK_NECROMANCY, false));
    EXPECT_EQ(0, orc.skill(SK_FIGHTING, false));
    EXPECT_EQ(1, make_monster(MONS_LICH).skill(SK_NECROMANCY, false)); // undead: hit dice / 2
    EXPECT_TRUE(orc.can_mutate());
    EXPECT_TRUE(orc.can_bleed());
    EXPECT_FALSE(orc.is_unliving());
    EXPECT_TRUE(make_monster(MONS_LICH).res_torment());
    EXPECT_FALSE(make_monster(MONS_LICH).can_mutate());
    EXPECT_TRUE(make_monster(MONS_ICE_BEAST).is_ice_bodied());
    EXPECT_TRUE(make_monster(MONS_SALAMANDER).in_special_type_list());
    EXPECT_TRUE(make_monster(MONS_NAGA).is_serpentine());
    EXPECT_TRUE(make_monster(MONS_OGRE).is_large_build());
    EXPECT_FALSE(orc.is_large_build());

    // Kept from the actor: hunger, warding, skill fit.
    EXPECT_EQ(7, orc.hunger_level());
    EXPECT_EQ(0, orc.warding());
    EXPECT_TRUE(orc.armour_fits_skill(0));

    // Equipment slots map onto inventory slots.
    item_record& sh = give(orc, MSLOT_SHIELD, armour(ARM_SHIELD));
    EXPECT_EQ(&sh, orc.shield());
    // The shield must be the same object by both routes, so a change made through one is seen
    // through the other.
    EXPECT_EQ(&sh, orc.slot_item(EQ_SHIELD));
    EXPECT_EQ(nullptr, orc.slot_item(EQ_CLOAK));
}
