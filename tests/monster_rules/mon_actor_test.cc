// The monster's answers to the actor operations: body weight, weapons for
// each attack, the wield and body tests, evasion and shields by state,
// draining, healing, the temporary bolts and the operations it keeps from
// the actor.
#include <gtest/gtest.h>

#include "combat/beam.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monsters/mon-util.h"
#include "monsters/mon_equip.h"
#include "monsters/mon_resists.h"
#include "monsters/monster_queries.h"
#include "player/player.h"
#include "religion/religion.h"
#include "world/los.h"
#include "world/traps.h"

namespace
{
class MonsterActor : public MonsterQueryTest
{
protected:
    void SetUp() override
    {
        MonsterQueryTest::SetUp();
    }
    void TearDown() override
    {
        MonsterQueryTest::TearDown();
    }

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
    item_record& dagger = give(rak, MSLOT_WEAPON, weapon(WPN_DAGGER));
    dagger.quantity = 2;
    EXPECT_EQ(2 * item_mass(dagger), rak.total_weight());
}

TEST_F(MonsterActor, WeaponChoiceOfADualWielder)
{
    monsters ogre = make_monster(MONS_TWO_HEADED_OGRE);
    ASSERT_TRUE(monster_is_dual_wielder(ogre));
    EXPECT_EQ(nullptr, ogre.weapon(0));
    item_record& first = give(ogre, MSLOT_WEAPON, weapon(WPN_CLUB));
    item_record& second = give(ogre, MSLOT_ALT_WEAPON, weapon(WPN_MACE));
    EXPECT_EQ(&first, ogre.weapon(0));
    EXPECT_EQ(&second, ogre.weapon(1));
    bool saw_first = false, saw_second = false;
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
    give(lich, MSLOT_WEAPON, weapon(WPN_CLUB));
    EXPECT_EQ(nullptr, lich.weapon(0));
    EXPECT_EQ(0x1000, lich.damage_type(0));
}

TEST_F(MonsterActor, WieldRefusalsForCursesAndShields)
{
    monsters orc = make_monster(MONS_ORC);
    const item_record sword = weapon(WPN_LONG_SWORD);
    EXPECT_TRUE(orc.can_wield_item(sword, false, false, false, false));
    EXPECT_FALSE(orc.can_wield_item(armour(ARM_LEATHER_ARMOUR), false, false, false, false));

    give(orc, MSLOT_WEAPON, weapon(WPN_CLUB, SPWPN_NORMAL, ISFLAG_CURSED));
    EXPECT_FALSE(orc.can_wield_item(sword, false, false, false, false));
    EXPECT_TRUE(orc.can_wield_item(sword, true, false, false, false));

    // A dual wielder with one cursed weapon takes a one-handed second one,
    // not a two-handed one.
    monsters ogre = make_monster(MONS_TWO_HEADED_OGRE);
    give(ogre, MSLOT_WEAPON, weapon(WPN_CLUB, SPWPN_NORMAL, ISFLAG_CURSED));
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
    EXPECT_FALSE(
        make_monster(MONS_DANCING_WEAPON).can_wield_item(sword, false, false, false, false));
}

TEST_F(MonsterActor, BodyRefusesSlayingHolyEvilAndChaoticItems)
{
    const monsters orc = make_monster(MONS_ORC);
    EXPECT_FALSE(orc.item_suits_body(weapon(WPN_MACE, SPWPN_ORC_SLAYING), false));
    EXPECT_TRUE(orc.item_suits_body(weapon(WPN_MACE, SPWPN_ORC_SLAYING), true));
    EXPECT_TRUE(orc.item_suits_body(weapon(WPN_MACE, SPWPN_DRAGON_SLAYING), false));

    const monsters lich = make_monster(MONS_LICH);
    EXPECT_FALSE(lich.item_suits_body(weapon(WPN_MACE, SPWPN_HOLY_WRATH), false));

    monsters priest = make_monster(MONS_ORC);
    priest.god = GOD_ZIN;
    EXPECT_FALSE(priest.item_suits_body(weapon(WPN_MACE, SPWPN_DRAINING), false));
    EXPECT_FALSE(priest.item_suits_body(weapon(WPN_MACE, SPWPN_CHAOS), false));
    EXPECT_TRUE(orc.item_suits_body(weapon(WPN_MACE, SPWPN_CHAOS), false));
}

TEST_F(MonsterActor, EvasionAndShieldsByState)
{
    monsters orc = make_monster(MONS_ORC);
    orc.ev = 12;
    orc.behaviour = BEH_SEEK;
    EXPECT_EQ(12, orc.evasion(nullptr));
    add_enchantment(orc, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 100));
    EXPECT_EQ(6, orc.evasion(nullptr));
    orc.behaviour = BEH_SLEEP;
    EXPECT_EQ(0, orc.evasion(nullptr));

    monsters plain = make_monster(MONS_ORC);
    plain.behaviour = BEH_SEEK;
    EXPECT_EQ(-100, plain.shield_bonus());
    give(plain, MSLOT_SHIELD, armour(ARM_SHIELD));
    EXPECT_GE(plain.shield_bonus(), 0);
    plain.behaviour = BEH_SLEEP;
    EXPECT_EQ(0, plain.shield_bonus());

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
    orc.experience = 77;
    EXPECT_TRUE(orc.drain_experience(nullptr, true, 30));
    EXPECT_EQ(4, orc.hit_dice); // chance 30 in 15: always
    EXPECT_EQ(0u, orc.experience);
    EXPECT_LE(orc.max_hp, 98);
    EXPECT_LE(orc.hp, orc.max_hp);

    // A strong drain on a frail monster either kills it through the damage
    // or leaves it a hit point: never a record with none still on the map.
    for (int i = 0; i < 20; ++i)
    {
        monsters& kobold = put_monster(MONS_KOBOLD, coord_def(12, 10));
        kobold.hp = kobold.max_hp = 20;
        kobold.hit_dice = 3;
        kobold.drain_experience(nullptr, false, 40);
        if (kobold.type != -1)
        {
            EXPECT_GE(kobold.max_hp, 1) << i;
            EXPECT_GE(kobold.hp, 1) << i;
        }
        mgrd(coord_def(12, 10)) = NON_MONSTER;
        kobold = monsters();
    }

    monsters hurt = make_monster(MONS_ORC);
    hurt.hp = 10;
    hurt.max_hp = 12;
    hurt.heal(5, true);
    EXPECT_EQ(15, hurt.hp);
    EXPECT_EQ(17, hurt.max_hp);
    hurt.heal(100, false);
    EXPECT_EQ(17, hurt.hp);

    monster_scale_hp(hurt, 1, 100);
    EXPECT_EQ(1, hurt.max_hp);
    EXPECT_EQ(1, hurt.hp);
}

TEST_F(MonsterActor, BoltsPoisonAndBehaviourDelegate)
{
    // Strengths beyond any magic resistance: the enchantments always take.
    monsters orc = make_monster(MONS_ORC);
    orc.paralyse(&you, 1000);
    orc.slow_down(nullptr, 1000);
    orc.confuse(nullptr, 1000);
    orc.petrify(nullptr, 1000);
    monsters phantom = make_monster(MONS_PHANTOM);
    phantom.petrify(nullptr, 1000); // incorporeal: no bolt
    orc.poison(nullptr, 0);         // nothing
    orc.poison(&you, 1);
    EXPECT_TRUE(has_enchantment(orc, ENCH_PARALYSIS));
    EXPECT_TRUE(has_enchantment(orc, ENCH_SLOW));
    EXPECT_TRUE(has_enchantment(orc, ENCH_CONF));
    // Already paralysed: stone at once, without the stiffening stage.
    EXPECT_TRUE(has_enchantment(orc, ENCH_PETRIFIED));
    EXPECT_FALSE(has_enchantment(orc, ENCH_PETRIFYING));
    EXPECT_FALSE(has_enchantment(phantom, ENCH_PETRIFIED));
    const monster_enchantment poison = get_enchantment(orc, ENCH_POIS);
    EXPECT_EQ(1, poison.degree); // at least 1
    EXPECT_EQ(KC_YOU, poison.who);

    orc.blink(false); // off the map: nowhere to blink to
    EXPECT_EQ(coord_def(), orc.pos());
    EXPECT_FALSE(orc.polymorph()); // a copy outside the level is never changed
    EXPECT_EQ(MONS_ORC, orc.type);
}

TEST_F(MonsterActor, SimpleAnswersAndKeptOperations)
{
    monsters orc = make_monster(MONS_ORC);
    orc.hit_dice = 7;
    EXPECT_EQ(MONS_ORC, orc.monster_type());
    EXPECT_EQ(NON_MONSTER, orc.monster_index()); // outside menv
    EXPECT_EQ(ACT_MONSTER, orc.atype());
    EXPECT_EQ(7, orc.get_experience_level());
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
    EXPECT_EQ(&sh, orc.slot_item(EQ_SHIELD));
    EXPECT_EQ(nullptr, orc.slot_item(EQ_CLOAK));
}

// Every operation of the actor in slot order, asked of a goblin of the level
// through the actor interface: the monster's answer, or the neighbour it
// hands the work to.
TEST_F(MonsterActor, EveryActorSlotInOrder)
{
    monsters& gob = put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    gob.hit_dice = 3;
    gob.hp = gob.max_hp = 10;
    gob.ac = 2;
    gob.ev = 9;
    const int index = monster_index(gob);
    item_record& dagger = give(gob, MSLOT_WEAPON, weapon(WPN_DAGGER));
    update_player_los();
    actor& a = gob;
    const actor& c = gob;

    // 2..8: who it is.
    EXPECT_EQ(MONS_GOBLIN, a.monster_type());
    EXPECT_EQ(index, a.monster_index());
    EXPECT_EQ(ACT_MONSTER, a.atype());
    EXPECT_EQ(KC_OTHER, a.kill_category());
    EXPECT_EQ(GOD_NO_GOD, a.worshipped_god());
    EXPECT_TRUE(a.alive());
    EXPECT_FALSE(a.is_summoned(nullptr, nullptr));
    // 9..11: the position, with the grid.
    const coord_def there = you.pos() + coord_def(3, 0);
    a.move_to_pos(there);
    EXPECT_EQ(index, mgrd(there));
    EXPECT_EQ(NON_MONSTER, mgrd(you.pos() + coord_def(2, 0)));
    EXPECT_EQ(there, a.pos());
    EXPECT_EQ(there, c.pos());
    // 12..16: water and body.
    EXPECT_FALSE(c.swimming());
    EXPECT_FALSE(c.submerged());
    EXPECT_FALSE(c.floundering());
    EXPECT_FALSE(c.is_serpentine());
    EXPECT_EQ(3, c.get_experience_level());
    // 17..20: passing and standing.
    EXPECT_FALSE(c.can_pass_through_feat(DNGN_ROCK_WALL));
    EXPECT_TRUE(c.can_pass_through(there.x + 1, there.y));
    EXPECT_TRUE(c.can_pass_through(there + coord_def(1, 0)));
    EXPECT_FALSE(c.can_stand_on_feat(DNGN_DEEP_WATER));
    EXPECT_TRUE(c.can_stand_on_feat(DNGN_FLOOR));
    // 21..23: size and weight.
    EXPECT_EQ(SIZE_SMALL, c.body_size(PSIZE_BODY, false));
    EXPECT_EQ(400, c.body_weight());
    EXPECT_EQ(400 + item_mass(dagger), c.total_weight());
    // 24..31: weapons and equipment.
    EXPECT_EQ(get_damage_type(dagger) | get_damage_modifier_bits(dagger), a.damage_type(0));
    EXPECT_EQ(SPWPN_NORMAL, a.damage_brand(0));
    EXPECT_EQ(&dagger, a.weapon(0));
    EXPECT_EQ(nullptr, a.shield());
    EXPECT_EQ(&dagger, a.slot_item(EQ_WEAPON));
    EXPECT_TRUE(a.slot_item_is_subtype(EQ_WEAPON, WPN_DAGGER));
    EXPECT_TRUE(c.can_wield_item(weapon(WPN_DAGGER), false, false, false, false));
    EXPECT_TRUE(c.item_suits_body(dagger, false));
    // 32..34: hunger is the actor's; energy is paid by the action's cost.
    EXPECT_EQ(HUNGER_ENGORGED, c.hunger_level());
    a.change_nutrition(100, true);
    a.lose_energy(0, 1, 1);
    EXPECT_EQ(80 - mons_energy_cost(gob, 0), gob.energy);
    // 35..40: words.
    EXPECT_EQ("The goblin", c.name(DESC_CAP_THE, false));
    EXPECT_EQ("It", c.pronoun(0, false));
    EXPECT_EQ("hands", c.hand_name(true, nullptr));
    EXPECT_EQ("foot", c.foot_name(false, nullptr));
    EXPECT_EQ("arm", c.arm_name(false, nullptr));
    EXPECT_FALSE(c.conjugate_verb("hit").empty());
    // 41..54: states and senses.
    EXPECT_FALSE(a.fumbles_in_water(true));
    EXPECT_FALSE(c.has_top_species_flag());
    a.react_to_attack(&you);
    EXPECT_TRUE(c.can_go_berserk());
    EXPECT_FALSE(c.can_see_invisible());
    EXPECT_FALSE(c.invisible());
    EXPECT_TRUE(c.visible_to(&you));
    EXPECT_TRUE(c.can_see(&you));
    EXPECT_FALSE(c.is_ice_bodied());
    EXPECT_FALSE(c.in_special_type_list());
    a.go_berserk(false);
    EXPECT_TRUE(has_enchantment(gob, ENCH_BERS));
    // The rage ends at once, so that the rest of the slots see a calm goblin.
    delete_enchantment(gob, ENCH_BERS, true);
    delete_enchantment(gob, ENCH_HASTE, true);
    EXPECT_TRUE(c.can_mutate());
    EXPECT_TRUE(c.can_safely_mutate());
    EXPECT_TRUE(c.can_bleed());
    // 55..69: effects, handed on where their owners do the work.
    // polymorph() hands on to polymorph_monster (its own tests).
    EXPECT_TRUE(a.rot(nullptr, 1, 0, true));
    EXPECT_TRUE(has_enchantment(gob, ENCH_ROT));
    a.hurt(nullptr, 3, BEAM_MISSILE, false);
    EXPECT_EQ(7, c.hit_points());
    a.heal(2, false);
    EXPECT_EQ(9, c.hit_points());
    a.blink(false);
    a.poison(&you, 4);
    EXPECT_TRUE(a.sicken(10));
    a.paralyse(&you, 1000);
    a.petrify(&you, 1000);
    a.slow_down(&you, 1000);
    a.confuse(&you, 1000);
    a.expose_to_element(BEAM_COLD, 10); // warm-blooded: nothing
    EXPECT_EQ(2, get_enchantment(gob, ENCH_POIS).degree);
    for (int ench : {ENCH_PARALYSIS, ENCH_PETRIFIED, ENCH_SLOW, ENCH_CONF})
        EXPECT_TRUE(has_enchantment(gob, ench)) << ench;
    // Paralysed and petrified things do not stay in the way of the rest.
    for (int ench : {ENCH_PARALYSIS, ENCH_PETRIFIED, ENCH_SLOW, ENCH_CONF})
        delete_enchantment(gob, ench, true);
    const coord_def before_teleport = a.pos();
    a.teleport(true, false);
    EXPECT_NE(before_teleport, a.pos());
    EXPECT_EQ(index, mgrd(a.pos()));
    // 70..75: stats, sleep and skills.
    a.drain_stat(0, 1, nullptr);
    a.put_to_sleep();
    EXPECT_TRUE(c.asleep());
    gob.behaviour = BEH_SEEK;
    a.maybe_wake_up(10);
    EXPECT_TRUE(c.armour_fits_skill(0));
    EXPECT_EQ(1, c.skill(SK_NECROMANCY, false));
    a.exercise(SK_FIGHTING, 10);
    // 76..84: hit points, armour and shields.
    EXPECT_EQ(10, c.max_hit_points());
    EXPECT_FALSE(c.is_large_build());
    EXPECT_EQ(2, c.armour_class());
    EXPECT_EQ(9, c.evasion(nullptr));
    EXPECT_EQ(-100, c.shield_bonus());
    EXPECT_EQ(0, c.shield_block_penalty());
    EXPECT_EQ(17, c.shield_bypass(0));
    a.shield_block_succeeded();
    EXPECT_EQ(4, c.shield_block_penalty());
    // 85..97: kind, holiness and resistances.
    EXPECT_EQ(mons_species(MONS_GOBLIN), c.monster_species());
    EXPECT_EQ(MH_NATURAL, c.holiness());
    EXPECT_EQ(monster_res_fire(gob), c.res_fire());
    EXPECT_EQ(monster_res_steam(gob), c.res_steam());
    EXPECT_EQ(monster_res_cold(gob), c.res_cold());
    EXPECT_EQ(monster_res_elec(gob), c.res_elec());
    EXPECT_EQ(monster_res_rotting(gob), c.res_rotting());
    EXPECT_EQ(monster_res_poison(gob), c.res_poison());
    EXPECT_EQ(monster_res_sticky_flame(gob), c.res_sticky_flame());
    EXPECT_EQ(0, c.res_holy_energy(&you));
    EXPECT_EQ(monster_res_negative_energy(gob), c.res_negative_energy());
    EXPECT_FALSE(c.is_unliving());
    EXPECT_FALSE(c.res_torment());
    // 98..108: flight and conditions.
    EXPECT_EQ(FL_NONE, c.flight_kind());
    EXPECT_FALSE(c.is_levitating());
    EXPECT_FALSE(c.airborne());
    EXPECT_FALSE(c.paralysed());
    EXPECT_FALSE(c.cannot_move());
    EXPECT_FALSE(c.cannot_act());
    EXPECT_FALSE(c.confused());
    EXPECT_FALSE(c.caught());
    EXPECT_FALSE(c.asleep());
    EXPECT_FALSE(c.backlit(true));
    EXPECT_FALSE(c.in_halo());
    // 109..117: traps, gods, sight and shafts.
    EXPECT_FALSE(a.trigger_trap_here());
    a.god_conduct(CONDUCT_NECROMANCY, 1);
    EXPECT_FALSE(c.incapacitated());
    EXPECT_EQ(0, c.warding());
    EXPECT_EQ(player_sees_cell(c.pos()), c.visible_to_you());
    EXPECT_FALSE(c.has_spell(SPELL_MAGIC_DART));
    EXPECT_FALSE(c.can_fall_through_shaft()); // the first level has no shafts
    EXPECT_TRUE(c.shaft_destination() == shaft_destination_at(c.pos()));
    EXPECT_FALSE(a.fall_through_shaft());
    EXPECT_TRUE(a.alive());

    // Banishment is a death the behaviour code carries out.
    a.banish("test");
    EXPECT_FALSE(gob.alive());
    stored_texts();
}
