// Monster growth: the thresholds, the level-up, the upgrade rules and the
// change of species.
#include "monsters/mon_growth.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "magic/spl-util.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"

namespace
{
// Checks how a monster grows: the experience threshold of each hit die, the experience it starts
// with, the hit points a level-up adds, the table of upgrades between kinds, and the change of
// species itself. Expected values are mostly recomputed from the rule or read from the species
// rows, so the tests follow the species data. Random gains and branches run over many seeds and
// are held to a range. The helper places a monster in the level and fills it from its row, while
// tests that need no grid work on a loose copy.
class MonsterGrowth : public MonsterQueryTest
{
protected:
    // A monster of the type filled from its row, next to the player.
    static monsters& grown(int type, const coord_def& where = coord_def(41, 35))
    {
        monsters& mon = put_monster(type, where);
        fill_monster_from_species(mon);
        return mon;
    }
};
} // namespace

TEST_F(MonsterGrowth, Thresholds)
{
    EXPECT_EQ(0u, monster_level_thresholds[0]);
    // Each step is the last threshold's 3/5 plus 9, within 22..40000.
    uint32_t expected = 15;
    for (int hd = 1; hd <= MONSTER_MAX_HIT_DICE; ++hd)
    {
        EXPECT_EQ(expected, monster_level_thresholds[hd]) << hd;
        // The same rule in integers, fractions dropped. From 15 it gives 9000 / 500 = 18, raised
        // to 22, so the next threshold is 37; from 37 it gives 15600 / 500 = 31, so 68; from 68 it
        // gives 49, so 117.
        uint32_t step = (expected * 300 + 4500) / 500;
        step = step < 22 ? 22 : step > 40000 ? 40000 : step;
        // From 19 hit dice on the upper limit applies, and the thresholds rise in equal steps of
        // 40000.
        if (hd >= 19)
        {
            EXPECT_EQ(40000u, step) << hd;
        }
        expected += step;
    }
    // These values are written out by hand, so a mistake shared by the table and the formula in
    // the loop would still show.
    const struct
    {
        int hd;
        uint32_t value;
    } known[] = {{1, 15}, {2, 37}, {3, 68}, {4, 117}, {10, 2191}};
    for (const auto& k : known)
        EXPECT_EQ(k.value, monster_level_thresholds[k.hd]) << k.hd;
}

TEST_F(MonsterGrowth, InitialExperience)
{
    monsters& none = grown(MONS_GOBLIN);
    // Hit dice of 0 are raised to 1 before the lookup, so the monster starts with threshold 1,
    // which is 15.
    none.hit_dice = 0;
    monster_init_experience(none);
    EXPECT_EQ(1, none.hit_dice);
    EXPECT_EQ(15u, none.experience);

    monsters& old = grown(MONS_GOBLIN, coord_def(42, 35));
    // Hit dice beyond the table are kept, but the lookup stops at entry 27.
    old.hit_dice = 30;
    monster_init_experience(old);
    EXPECT_EQ(30, old.hit_dice);
    EXPECT_EQ(monster_level_thresholds[27], old.experience);

    old.experience = 5; // already set: kept
    monster_init_experience(old);
    EXPECT_EQ(5u, old.experience);

    monsters dead = make_monster(MONS_GOBLIN);
    // A monster without hit points is passed over, so its experience stays at 0.
    dead.hp = 0;
    monster_init_experience(dead);
    EXPECT_EQ(0u, dead.experience);
}

TEST_F(MonsterGrowth, LevelUpHitPoints)
{
    const struct
    {
        int hd, max_hp, low, high;
    } cases[] = {
        {1, 8, 3, 6},      // max_hp / 4 = 2, plus 0..4, at least 3
        {2, 40, 10, 14},   // new hit dice 3: a quarter
        {3, 40, 5, 9},     // new hit dice 4: an eighth
        {10, 400, 25, 25}, // capped at 25
        {5, 0, 3, 4},      // at least 3
    };
    for (const auto& c : cases)
        for (int seed = 1; seed <= 30; ++seed)
        {
            seed_random(seed);
            monsters mon = make_monster(MONS_GOBLIN);
            mon.hit_dice = c.hd;
            mon.max_hp = c.max_hp;
            mon.hp = 1;
            ASSERT_TRUE(monster_level_up(mon));
            const int gain = mon.max_hp - c.max_hp;
            EXPECT_GE(gain, c.low) << c.hd << "/" << c.max_hp;
            EXPECT_LE(gain, c.high) << c.hd << "/" << c.max_hp;
            // The gain also heals, up to the new maximum. With a maximum of 0 and a gain of 3, the
            // 1 hit point held would become 4 and is cut to 3.
            EXPECT_EQ(std::min(1 + gain, mon.max_hp), mon.hp);
            EXPECT_EQ(c.hd + 1, mon.hit_dice);
        }

    // Hit points stay capped at the new maximum.
    monsters full = make_monster(MONS_GOBLIN);
    full.hit_dice = 5;
    full.hp = full.max_hp = 50;
    monster_level_up(full);
    EXPECT_EQ(full.max_hp, full.hp);

    // Very big monsters gain the die only.
    monsters huge = make_monster(MONS_GOBLIN);
    huge.hit_dice = 5;
    huge.max_hp = huge.hp = 1000;
    // The answer is true although the hit points did not change: it reports the new hit die.
    EXPECT_TRUE(monster_level_up(huge));
    EXPECT_EQ(6, huge.hit_dice);
    EXPECT_EQ(1000, huge.max_hp);
}

TEST_F(MonsterGrowth, TheUpgradeTable)
{
    // Rows are compared by position because their order matters: the deep elf mage has two, and
    // the 500 in 1000 chance of a summoner must be tried before the sure row for the conjurer.
    const int rows[NUM_MONSTER_UPGRADES][3] = {
        {MONS_ORC, MONS_ORC_WARRIOR, 1000},
        {MONS_ORC_WARRIOR, MONS_ORC_KNIGHT, 1000},
        {MONS_ORC_KNIGHT, MONS_ORC_WARLORD, 1000},
        {MONS_ORC_PRIEST, MONS_ORC_HIGH_PRIEST, 1000},
        {MONS_ORC_WIZARD, MONS_ORC_SORCERER, 1000},
        {MONS_KOBOLD, MONS_BIG_KOBOLD, 1000},
        {MONS_UGLY_THING, MONS_VERY_UGLY_THING, 1000},
        {MONS_ANT_LARVA, MONS_GIANT_ANT, 1000},
        {MONS_KILLER_BEE_LARVA, MONS_KILLER_BEE, 1000},
        {MONS_CENTAUR, MONS_CENTAUR_WARRIOR, 1000},
        {MONS_YAKTAUR, MONS_YAKTAUR_CAPTAIN, 1000},
        {MONS_NAGA, MONS_NAGA_WARRIOR, 1000},
        {MONS_NAGA_MAGE, MONS_GREATER_NAGA, 1000},
        {MONS_DEEP_ELF_SOLDIER, MONS_DEEP_ELF_FIGHTER, 1000},
        {MONS_DEEP_ELF_FIGHTER, MONS_DEEP_ELF_KNIGHT, 1000},
        {MONS_DEEP_ELF_MAGE, MONS_DEEP_ELF_SUMMONER, 500},
        {MONS_DEEP_ELF_MAGE, MONS_DEEP_ELF_CONJURER, 1000},
        {MONS_DEEP_ELF_PRIEST, MONS_DEEP_ELF_HIGH_PRIEST, 1000},
        {MONS_DEEP_ELF_SUMMONER, MONS_DEEP_ELF_DEMONOLOGIST, 1000},
        {MONS_DEEP_ELF_CONJURER, MONS_DEEP_ELF_SORCERER, 1000},
    };
    for (int i = 0; i < NUM_MONSTER_UPGRADES; ++i)
    {
        const monster_upgrade& rule = monster_upgrade_rules[i];
        EXPECT_EQ(rows[i][0], rule.from) << i;
        EXPECT_EQ(rows[i][1], rule.to) << i;
        EXPECT_EQ(rows[i][2], rule.chance) << i;
        EXPECT_TRUE(rule.adjust_hp) << i;
    }

    // A sure rule applies only at the new kind's hit dice.
    monsters kobold = make_monster(MONS_KOBOLD);
    // One die short first, then exactly the right number, so both sides of the condition are seen
    // with a rule whose chance is certain.
    kobold.hit_dice = mons_type_hit_dice(MONS_BIG_KOBOLD) - 1;
    EXPECT_FALSE(monster_upgrade_species(kobold));
    EXPECT_EQ(MONS_KOBOLD, kobold.type);
    ++kobold.hit_dice;
    EXPECT_TRUE(monster_upgrade_species(kobold));
    EXPECT_EQ(MONS_BIG_KOBOLD, kobold.type);
}

TEST_F(MonsterGrowth, TheDeepElfMagesTwoBranches)
{
    const int summoner_hd = mons_type_hit_dice(MONS_DEEP_ELF_SUMMONER);
    const int conjurer_hd = mons_type_hit_dice(MONS_DEEP_ELF_CONJURER);
    const int runs = 400;
    // At the summoner's hit dice: a summoner half the time; otherwise a
    // conjurer only when the conjurer's hit dice are the same.
    int summoners = 0, conjurers = 0, unchanged = 0;
    for (int seed = 1; seed <= runs; ++seed)
    {
        seed_random(seed);
        monsters mage = make_monster(MONS_DEEP_ELF_MAGE);
        mage.hit_dice = summoner_hd;
        monster_upgrade_species(mage);
        summoners += mage.type == MONS_DEEP_ELF_SUMMONER;
        conjurers += mage.type == MONS_DEEP_ELF_CONJURER;
        unchanged += mage.type == MONS_DEEP_ELF_MAGE;
    }
    // Half of 400 runs is 200; the bounds are 160 and 240.
    EXPECT_GT(summoners, runs * 4 / 10);
    EXPECT_LT(summoners, runs * 6 / 10);
    // A run that misses the summoner goes on to the conjurer's row. That row is sure when its hit
    // dice match, so no mage is left over; when they differ it cannot apply, and all the rest stay
    // mages.
    if (summoner_hd == conjurer_hd)
    {
        EXPECT_EQ(runs - summoners, conjurers);
    }
    else
    {
        EXPECT_EQ(runs - summoners, unchanged);
    }

    // At the conjurer's own hit dice the summoner's row cannot match, so the sure row must apply
    // for every seed.
    if (summoner_hd != conjurer_hd)
        for (int seed = 1; seed <= 50; ++seed)
        {
            seed_random(seed);
            monsters mage = make_monster(MONS_DEEP_ELF_MAGE);
            mage.hit_dice = conjurer_hd;
            EXPECT_TRUE(monster_upgrade_species(mage));
            EXPECT_EQ(MONS_DEEP_ELF_CONJURER, mage.type);
        }
}

TEST_F(MonsterGrowth, AChangeOfSpeciesKeepsTheMonstersOwnState)
{
    monsters& orc = grown(MONS_ORC);
    const int index = monster_index(orc);
    orc.given_name = "Grub";
    orc.flags = MF_SEEN | MF_INTERESTING;
    orc.attitude = ATT_FRIENDLY;
    orc.experience = 77;
    orc.hit_dice = 2;
    orc.max_hp = 5;
    orc.hp = 3;
    orc.ac = 10; // the row's 0 plus its own 10
    orc.ev = 20;
    orc.inv[MSLOT_WEAPON] = 17;
    add_enchantment(orc, monster_enchantment(ENCH_HASTE, 0, KC_OTHER, 100));

    const monster_species_def& old_row = *species_row(MONS_ORC);
    const monster_species_def& new_row = *species_row(MONS_ORC_SORCERER);
    // The third argument asks for hit dice and hit points to be raised; the kobold further down
    // passes false and keeps both.
    change_monster_species(orc, MONS_ORC_SORCERER, true, true);

    EXPECT_EQ(MONS_ORC_SORCERER, orc.type);
    EXPECT_EQ("Grub", orc.given_name);
    EXPECT_EQ(coord_def(41, 35), orc.pos());
    EXPECT_EQ(index, mgrd(coord_def(41, 35)));
    EXPECT_EQ(MF_SEEN | MF_INTERESTING, orc.flags);
    EXPECT_EQ(ATT_FRIENDLY, orc.attitude);
    EXPECT_EQ(77u, orc.experience);
    EXPECT_EQ(17, orc.inv[MSLOT_WEAPON]);
    EXPECT_TRUE(has_enchantment(orc, ENCH_HASTE));
    // Only the gap between the two rows is added, so what the monster had beyond its old row
    // survives. Going from a row of 0 to one of 5 would turn its 10 into 15.
    EXPECT_EQ(10 + new_row.armour_class - old_row.armour_class, orc.ac);
    EXPECT_EQ(20 + new_row.evasion - old_row.evasion, orc.ev);
    // Speed starts again from the new kind's own and the haste is applied on top, so the speed
    // before the change plays no part.
    EXPECT_EQ(2 * mons_type_speed(MONS_ORC_SORCERER), orc.speed); // hasted
    EXPECT_EQ(new_row.colour, orc.colour);
    // Its spells are the new kind's book.
    EXPECT_EQ(SPELL_BOLT_OF_FIRE, orc.spells[0]);
    EXPECT_EQ(mons_type_hit_dice(MONS_ORC_SORCERER), orc.hit_dice);
    // The new kind's far greater hit points: the maximum rises, and the
    // current hit points by as much.
    EXPECT_GT(orc.max_hp, 5);
    // The monster stays as far below its maximum as it was, 2 points: a new maximum of 30 would
    // leave it at 28.
    EXPECT_EQ(3 + orc.max_hp - 5, orc.hp);

    // Without raising: hit dice and hit points stay; slowed halves speed.
    monsters& slow = grown(MONS_KOBOLD, coord_def(42, 35));
    slow.hit_dice = 1;
    slow.max_hp = slow.hp = 500;
    add_enchantment(slow, monster_enchantment(ENCH_SLOW, 0, KC_OTHER, 100));
    change_monster_species(slow, MONS_BIG_KOBOLD, false, true);
    EXPECT_EQ(1, slow.hit_dice);
    EXPECT_EQ(500, slow.max_hp);
    EXPECT_EQ(500, slow.hp);
    EXPECT_EQ(mons_type_speed(MONS_BIG_KOBOLD) / 2, slow.speed);
}
