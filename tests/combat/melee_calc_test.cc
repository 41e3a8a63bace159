// To-hit, damage, armour, resistances, blood and attack delay.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/beam.h"
#include "combat/melee.h"
#include "combat/melee_calc.h"
#include "combat_fixture.h"
#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/transform.h"

namespace
{
class MeleeCalcTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        goblin = &put_fighter(MONS_GOBLIN, coord_def(41, 35));
    }

    // The player's fixed to-hit against the goblin.
    int fixed_to_hit(bool unarmed_allowed = false)
    {
        melee_context attk(&you, goblin, unarmed_allowed);
        return attk.player_to_hit(false);
    }

    monsters* goblin = nullptr;
};
} // namespace

TEST_F(MeleeCalcTest, FixedPlayerToHitAtItsEdges)
{
    // Str 10, Dex 10, bare hands: (10 + 0) / 2 + 15, +2 unarmed, halved.
    EXPECT_EQ(11, fixed_to_hit());

    // Fighting and Unarmed Combat at their maximum add half of 28 each.
    you.skills[SK_FIGHTING] = 27;
    you.skills[SK_UNARMED_COMBAT] = 27;
    EXPECT_EQ((22 + 14 + 14) / 2, fixed_to_hit());
    you.skills.init(0);

    // An invisible player without see-invisible loses 5 before halving.
    you.duration[DUR_INVIS] = 10;
    EXPECT_EQ((22 - 5) / 2, fixed_to_hit());
    you.duration[DUR_INVIS] = 0;

    // Water advantage: 20 in place of 15.
    {
        melee_context attk(&you, goblin, false);
        attk.water_advantage = true;
        EXPECT_EQ((22 + 5) / 2, attk.player_to_hit(false));
    }

    // A starving player loses 3.
    you.hunger_state = HUNGER_STARVING;
    EXPECT_EQ((22 - 3) / 2, fixed_to_hit());
}

TEST_F(MeleeCalcTest, WeaponEnchantmentCountsOnToHit)
{
    item_record& sword = equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_LONG_SWORD, 0);
    const int accuracy = item_property_value(sword, 1);
    const int weight = weapon_type_str_weight(OBJ_WEAPONS, WPN_LONG_SWORD);
    ASSERT_EQ(3, weight);
    // Stat base (10 + 3 x 0 / 10) / 2 = 5, + 15; no skill adds half of 1 = 0.
    EXPECT_EQ((20 + accuracy) / 2, fixed_to_hit());
    sword.plus = -3;
    EXPECT_EQ((20 - 3 + accuracy) / 2, fixed_to_hit());
    sword.plus = 5;
    you.skills[SK_LONG_BLADES] = 27;
    EXPECT_EQ((20 + 5 + accuracy + 14) / 2, fixed_to_hit());
}

TEST_F(MeleeCalcTest, HeavyArmourAndShieldsCostToHit)
{
    const item_record& plate = equip_item(1, EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_PLATE_MAIL);
    const int ev_penalty = item_property_value(plate, 1);
    ASSERT_LT(ev_penalty, 0);
    // Armour 0 against the penalty: half of it, times 5 / 2 with bare hands.
    const int bare = (-ev_penalty / 2) * 5 / 2;
    EXPECT_EQ(bare, player_armour_hit_penalty(false));
    EXPECT_EQ((22 - bare) / 2, fixed_to_hit());
    // Enough Armour skill removes it.
    you.skills[SK_ARMOUR] = 27;
    EXPECT_EQ(0, player_armour_hit_penalty(false));
    you.equip[EQ_BODY_ARMOUR] = -1;

    const struct
    {
        int sub_type;
        int shields;
        int penalty;
    } cases[] = {
        {ARM_BUCKLER, 0, 0},
        {ARM_SHIELD, 0, 1 * 5 / 2},       // 0 < 7 / 2
        {ARM_SHIELD, 3, 0},               // 3 < 3 fails
        {ARM_LARGE_SHIELD, 0, 3 * 5 / 2}, // three rounds of 3 / 2
        {ARM_LARGE_SHIELD, 6, 0},
    };
    for (const auto& c : cases)
    {
        equip_item(2, EQ_SHIELD, OBJ_ARMOUR, c.sub_type);
        you.skills[SK_SHIELDS] = static_cast<unsigned char>(c.shields);
        EXPECT_EQ(c.penalty, player_armour_hit_penalty(false)) << c.sub_type << " " << c.shields;
    }

    // A large shield troubles an ogre once at most.
    you.species = SP_OGRE;
    you.skills[SK_SHIELDS] = 0;
    EXPECT_EQ(1 * 5 / 2, player_armour_hit_penalty(false));
}

TEST_F(MeleeCalcTest, BareHandedPenaltyIsMultipliedByTwoOrThree)
{
    // Rolled, a bare-handed penalty is doubled or tripled on a coin flip, so
    // every non-zero penalty is a multiple of 2 or 3 and both happen.
    equip_item(2, EQ_SHIELD, OBJ_ARMOUR, ARM_LARGE_SHIELD);
    bool doubled = false, tripled = false;
    for (int i = 0; i < 400; ++i)
    {
        const int p = player_armour_hit_penalty(true);
        EXPECT_TRUE(p % 2 == 0 || p % 3 == 0) << p;
        doubled |= p == 2 || p == 4;
        tripled |= p == 3 || p == 9;
    }
    EXPECT_TRUE(doubled);
    EXPECT_TRUE(tripled);
}

TEST_F(MeleeCalcTest, MonsterToHit)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(39, 35));
    orc.hit_dice = 10;
    const bool skilled = mons_type_flag(MONS_ORC, MSF_SKILLED_FIGHTER);
    const int base = 10 * (skilled ? 25 : 15) / 10 + 18;
    {
        melee_context attk(&orc, &you, false);
        EXPECT_EQ(base, attk.mons_to_hit());
        attk.water_advantage = true;
        EXPECT_EQ(base + 5, attk.mons_to_hit());
    }
    add_enchantment(orc, monster_enchantment(ENCH_CONF, 1));
    {
        melee_context attk(&orc, &you, false);
        EXPECT_EQ(base - 5, attk.mons_to_hit());
    }
    // Against an invisible player that it cannot see: 65 %.
    you.duration[DUR_INVIS] = 10;
    {
        melee_context attk(&orc, &you, false);
        EXPECT_EQ((base - 5) * 65 / 100, attk.mons_to_hit());
    }
}

TEST_F(MeleeCalcTest, MonsterHitRoll)
{
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(melee_hit_roll(HIT_ALWAYS, 1000));
    // No to-hit against huge evasion: only the coin flip of one blow in 20.
    int hits = 0;
    for (int i = 0; i < 4000; ++i)
        hits += melee_hit_roll(0, 1000);
    EXPECT_GT(hits, 50);
    EXPECT_LT(hits, 150);
}

TEST_F(MeleeCalcTest, PlayerHitRollAgainstTheHelpless)
{
    melee_context attk(&you, goblin, false);
    attk.to_hit = -100;
    goblin->ev = 50;
    int hits = 0;
    for (int i = 0; i < 2000; ++i)
        hits += attk.player_hit_roll();
    EXPECT_LT(hits, 200); // one in 20 only

    // Asleep: misses only on one chance in (Stabbing + 10).
    goblin->behaviour = BEH_SLEEP;
    you.skills[SK_STABBING] = 10;
    int misses = 0;
    for (int i = 0; i < 2000; ++i)
        misses += !attk.player_hit_roll();
    EXPECT_GT(misses, 40);
    EXPECT_LT(misses, 160);
}

TEST_F(MeleeCalcTest, StabCategories)
{
    const struct
    {
        const char* state;
        int enchantment;
        monster_behaviour behaviour;
        int foe;
        int category;
    } cases[] = {
        {"plain", ENCH_NONE, BEH_SEEK, MHITYOU, STAB_NONE},
        {"distracted", ENCH_NONE, BEH_SEEK, MHITNOT, STAB_DISTRACTED},
        {"confused", ENCH_CONF, BEH_SEEK, MHITYOU, STAB_CONFUSED},
        {"confused and fleeing", ENCH_CONF, BEH_FLEE, MHITYOU, STAB_FLEEING},
        {"netted", ENCH_HELD, BEH_FLEE, MHITYOU, STAB_HELD_IN_NET},
        {"petrifying", ENCH_PETRIFYING, BEH_SEEK, MHITYOU, STAB_PETRIFYING},
        {"petrified", ENCH_PETRIFIED, BEH_SEEK, MHITYOU, STAB_PETRIFIED},
        {"paralysed", ENCH_PARALYSIS, BEH_SEEK, MHITYOU, STAB_PARALYSED},
        {"asleep and paralysed", ENCH_PARALYSIS, BEH_SLEEP, MHITYOU, STAB_ASLEEP},
    };
    for (const auto& c : cases)
    {
        monsters& mon = put_fighter(MONS_GOBLIN, coord_def(42, 36));
        if (c.enchantment != ENCH_NONE)
            add_enchantment(mon, monster_enchantment(c.enchantment, 1));
        mon.behaviour = c.behaviour;
        mon.foe = static_cast<uint16_t>(c.foe);
        EXPECT_EQ(c.category, stab_category(&you, mon)) << c.state;
        reset_monster(mon);
    }

    // The player unseen by the defender.
    you.duration[DUR_INVIS] = 10;
    EXPECT_EQ(STAB_INVISIBLE, stab_category(&you, *goblin));
    you.duration[DUR_INVIS] = 0;
    // Without an attacker there is no distraction.
    goblin->foe = MHITNOT;
    EXPECT_EQ(STAB_NONE, stab_category(nullptr, *goblin));
    // An invisible defender that the player cannot see cannot be stabbed.
    add_enchantment(*goblin, monster_enchantment(ENCH_INV, 1));
    goblin->behaviour = BEH_SLEEP;
    EXPECT_EQ(STAB_NONE, stab_category(&you, *goblin));
}

TEST_F(MeleeCalcTest, StabQualityAndDaggerBonus)
{
    goblin->behaviour = BEH_SLEEP;
    melee_context attk(&you, goblin, false);
    attk.player_check_stab();
    EXPECT_TRUE(attk.stab_tried); // asleep: no roll needed
    EXPECT_EQ(1, attk.stab_quality);

    equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_DAGGER);
    melee_context dagger(&you, goblin, false);
    dagger.stab_quality = 1;
    // Stabbing 0, Dex 10: 10 x 1 / 5 = 2, below the first step.
    EXPECT_EQ(2, dagger.stab_damage_bonus(0));
    // Dex 30, Stabbing 9: a raw 60 becomes 27; then x 19 / 10 and x 21 / 12.
    you.stat_dex = 30;
    you.skills[SK_STABBING] = 9;
    EXPECT_EQ(27 * 19 / 10 * 21 / 12, dagger.stab_damage_bonus(0));
    // A raw 200 (Dex 100, Stabbing 9) is capped at 30.
    you.stat_dex = 100;
    EXPECT_EQ(30 * 19 / 10 * 21 / 12, dagger.stab_damage_bonus(0));

    // Long blades and other skills by the quality.
    equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_LONG_SWORD);
    melee_context sword(&you, goblin, false);
    sword.stab_quality = 2;
    EXPECT_EQ(100 * (9 / 3 + 10) / 10 * (9 / 2 + 12) / 12, sword.stab_damage_bonus(100));
}

TEST_F(MeleeCalcTest, DamageStagesAtTheirEdges)
{
    melee_context attk(&you, goblin, false);
    // A starving vampire keeps full damage; a starving Human loses 0..4.
    you.hunger_state = HUNGER_STARVING;
    you.species = SP_VAMPIRE;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(20, attk.player_condition_damage_modifier(20));
    you.species = SP_HUMAN;
    int lowest = 20;
    for (int i = 0; i < 200; ++i)
    {
        const int d = attk.player_condition_damage_modifier(20);
        EXPECT_GE(d, 16);
        EXPECT_LE(d, 20);
        lowest = std::min(lowest, d);
    }
    EXPECT_EQ(16, lowest);

    // A damage plus of -3 always takes at least 1; a plus of 0 adds nothing.
    equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_LONG_SWORD, 0, -3);
    melee_context armed(&you, goblin, false);
    for (int i = 0; i < 100; ++i)
    {
        const int d = armed.weapon_damage_modifiers(10);
        EXPECT_LE(d, 9);
        EXPECT_GE(d, 7);
    }
    you.inv[0].plus2 = 0;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(10, armed.weapon_damage_modifiers(10));
}

TEST_F(MeleeCalcTest, ArmourReductions)
{
    // The player's blow may be driven below zero by armour; the chain
    // returns 0.
    goblin->ac = 40;
    melee_context attk(&you, goblin, false);
    bool negative = false;
    for (int i = 0; i < 100; ++i)
        negative |= attk.defender_armour_reduction(1) < 0;
    EXPECT_TRUE(negative);
    for (int i = 0; i < 100; ++i)
    {
        attk.damage_range = 4;
        attk.player_calc_damage();
        EXPECT_GE(attk.damage_done, 0);
    }

    // Without a stab the armour takes 0 to all of its AC from the blow,
    // every amount of it in reach: the blow ranges over d - AC to d.
    for (const int ac : {1, 4, 12, 40})
    {
        goblin->ac = ac;
        melee_context blow(&you, goblin, false);
        blow.stab_quality = 0;
        int least = 1000, most = -1000;
        for (int i = 0; i < 3000; ++i)
        {
            const int d = blow.defender_armour_reduction(100);
            least = std::min(least, d);
            most = std::max(most, d);
        }
        EXPECT_EQ(least, 100 - ac) << "AC " << ac;
        EXPECT_EQ(most, 100) << "AC " << ac;
    }

    // However large the player's armour, a monster's blow is never below 0.
    monsters& orc = put_fighter(MONS_ORC, coord_def(39, 35));
    equip_item(1, EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_PLATE_MAIL, 60);
    melee_context blow(&orc, &you, false);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(0, blow.mons_defender_armour_reduction(3, 10));
}

TEST_F(MeleeCalcTest, MonsterDamageRange)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(39, 35));
    orc.ac = 0;
    you.equip.init(-1);
    melee_context attk(&orc, &you, false);
    const monster_attack_def attack = mons_attack_spec(orc, 0);
    ASSERT_GT(attack.damage, 0);
    int most = 0;
    for (int i = 0; i < 300; ++i)
    {
        const int d = attk.mons_calc_damage(attack);
        EXPECT_GE(d, 0);
        EXPECT_LE(d, attack.damage);
        most = std::max(most, d);
    }
    EXPECT_GT(most, attack.damage / 2);
    // A sleeping defender takes five halves.
    goblin->behaviour = BEH_SLEEP;
    goblin->ac = 0;
    melee_context sleeper(&orc, goblin, false);
    for (int i = 0; i < 100; ++i)
        EXPECT_LE(sleeper.mons_calc_damage(attack), attack.damage * 5 / 2);
}

TEST_F(MeleeCalcTest, ResistedDamageByLevel)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(39, 35));
    const struct
    {
        bool monster;
        beam_type flavour;
        int level;
        bool ranged;
        int damage;
    } cases[] = {
        {false, BEAM_FIRE, 0, true, 100},       {false, BEAM_FIRE, 1, true, 50},
        {false, BEAM_FIRE, 2, true, 20},        {false, BEAM_FIRE, 3, true, 10},
        {false, BEAM_ELECTRICITY, 3, true, 9}, // 100 / 11
        {false, BEAM_MIASMA, 1, true, 33},      {false, BEAM_FIRE, -1, true, 150},
        {false, BEAM_FIRE, -1, false, 200},     {true, BEAM_FIRE, 0, false, 100},
        {true, BEAM_FIRE, 1, false, 50},        {true, BEAM_ELECTRICITY, 1, true, 33},
        {true, BEAM_FIRE, 2, true, 20},         {true, BEAM_FIRE, 3, true, 0},
        {true, BEAM_MAGMA, 3, true, 65},         // 35 % resistible
        {true, BEAM_ICE, 3, true, 75},          // 25 %
        {true, BEAM_POISON_ARROW, 3, true, 60}, // 40 %
        {false, BEAM_MAGMA, 1, true, 65 + 17},   {true, BEAM_COLD, -1, false, 200},
    };
    for (const auto& c : cases)
    {
        const actor& who = c.monster ? static_cast<const actor&>(orc) : you;
        EXPECT_EQ(c.damage, resisted_damage(who, c.flavour, c.level, 100, c.ranged))
            << c.monster << " " << c.flavour << " " << c.level;
    }
    EXPECT_EQ(0, resisted_damage(you, BEAM_FIRE, 1, 0, true));
}

TEST_F(MeleeCalcTest, BloodByDamageKind)
{
    const int factors[][2] = {{0x1000, 2}, {0x2000, 10}, {0x3000, 5}, {0x4000, 17}, {0x5000, 4},
                              {0x6000, 8}, {0x7000, 24}, {0x0000, 0}, {0x8000, 0}};
    for (const auto& f : factors)
        EXPECT_EQ(20 * f[1] / 10, blood_from_damage(20, f[0])) << f[0];
}

TEST_F(MeleeCalcTest, BloodFromRealWeaponsDamageTypes)
{
    // A wielded weapon's whole damage type carries its kind bits beside the
    // wound kind; only the wound kind sets the blood.
    const int cases[][2] = {{WPN_LONG_SWORD, 20}, {WPN_MACE, 4}, {WPN_SPEAR, 10},
                            {WPN_WAR_AXE, 34},    {WPN_WHIP, 8}, {WPN_DAGGER, 16}};
    for (const auto& c : cases)
    {
        equip_item(0, EQ_WEAPON, OBJ_WEAPONS, c[0]);
        EXPECT_EQ(c[1], blood_from_damage(20, you.damage_type(-1))) << c[0];
    }
    you.equip[EQ_WEAPON] = -1;
}

TEST_F(MeleeCalcTest, AttackDelayFloors)
{
    // A quarterstaff at Staves 20: 12 - 10 = 2, raised to its floor of 6.
    item_record& staff = equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_QUARTERSTAFF);
    ASSERT_EQ(12, item_property_value(staff, 2));
    you.skills[SK_STAVES] = 20;
    {
        melee_context attk(&you, goblin, false);
        EXPECT_EQ(6, attk.player_weapon_delay());
        EXPECT_EQ(6, attk.delay_floor);
        you.time_taken = 10;
        attk.player_apply_attack_delay();
        EXPECT_EQ(6, attk.attack_delay);
        EXPECT_EQ(6, you.time_taken);
    }

    // Short blades floor at 5 at most; the speed brand halves.
    item_record& dagger = equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_DAGGER);
    you.skills[SK_SHORT_BLADES] = 27;
    {
        melee_context attk(&you, goblin, false);
        const int speed = item_property_value(dagger, 2);
        EXPECT_EQ(std::max(3, std::min(5, speed / 2)), attk.player_weapon_delay());
        attk.brand = SPWPN_SPEED;
        EXPECT_EQ((std::max(3, std::min(5, speed / 2)) + 1) / 2, attk.player_weapon_delay());
    }
    you.equip[EQ_WEAPON] = -1;

    // Bare hands: 10 when burdened, else down to 5 with skill.
    you.skills[SK_UNARMED_COMBAT] = 27;
    melee_context fists(&you, goblin, false);
    EXPECT_EQ(5, fists.player_unarmed_delay());
    EXPECT_EQ(5, fists.delay_floor);
    you.burden_state = 1;
    EXPECT_EQ(10, fists.player_unarmed_delay());
    you.burden_state = 0;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    EXPECT_EQ(5, fists.player_unarmed_delay());
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;

    // The delay is at least 3 and the time taken at least 2.
    fists.armour_hit_penalty = 0;
    you.time_taken = 2;
    fists.player_apply_attack_delay();
    EXPECT_GE(fists.attack_delay, 3);
    EXPECT_EQ(2, you.time_taken);
}

TEST_F(MeleeCalcTest, StrengthWeights)
{
    const struct
    {
        int sub_type;
        int weight;
    } cases[] = {
        {WPN_WHIP, 2},       {WPN_DEMON_WHIP, 2}, {WPN_QUICK_BLADE, 1}, {WPN_DAGGER, 2},
        {WPN_LONG_SWORD, 3}, {WPN_BATTLEAXE, 8},  {WPN_GIANT_CLUB, 9},  {WPN_GREAT_MACE, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.weight, weapon_type_str_weight(OBJ_WEAPONS, c.sub_type)) << c.sub_type;

    you.stat_str = 20;
    you.stat_dex = 10;
    EXPECT_EQ(10 * (4 - 5) / 10, weapon_stat_preference(-1));
    EXPECT_EQ(10 * (8 - 5) / 10, weapon_stat_preference(WPN_BATTLEAXE));
}

TEST_F(MeleeCalcTest, MonsterAttackVerbs)
{
    monster_attack_def bite;
    bite.type = 2;
    monster_attack_def hit;
    hit.type = ATK_HIT;
    melee_context attk(goblin, &you, false);
    EXPECT_EQ("bite", attk.mons_attack_verb(bite));
    EXPECT_EQ("hit", attk.mons_attack_verb(hit));

    monsters& klown = put_fighter(MONS_KILLER_KLOWN, coord_def(39, 36));
    melee_context klown_attk(&klown, &you, false);
    EXPECT_EQ("bite", klown_attk.mons_attack_verb(bite));
    bool unusual = false;
    for (int i = 0; i < 100; ++i)
    {
        const std::string verb = klown_attk.mons_attack_verb(hit);
        bool listed = false;
        for (const char* v : klown_hit_verbs)
            listed |= verb == v;
        EXPECT_TRUE(listed) << verb;
        unusual |= verb != "hit";
    }
    EXPECT_TRUE(unusual);
}
