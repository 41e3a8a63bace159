// The fire-after-tracer rule with sanctuaries and foe ratios, the stab
// tests by state and side, and peacefulness.
#include "monsters/mon_tactics.h"

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "combat/beam_tracer.h"
#include "combat/melee.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_changes.h"
#include "view/view.h"

namespace
{
// Tests decisions that depend on the state of a monster at the moment of the call. For the firing
// rule, a beam is filled in by hand with the tallies a tracer would have gathered, and the archer,
// its target or the map is then changed. The stab tests place a monster, set its behaviour and
// enchantments and ask for the separate judgements and for the category chosen from them.
// Peacefulness is checked by attitude, then with charm, outside and inside the arena.
class MonsterTactics : public MonsterQueryTest
{
protected:
    // A traced bolt of the monster towards a cell, with its tally.
    static beam traced(const monsters& firer, const coord_def& target, int foes, int foe_power,
                       int friends, int friend_power, int ratio)
    {
        beam b;
        b.is_tracer = true;
        // The bolt keeps only the index of its firer, so later changes to the archer affect how
        // the bolt is judged.
        b.firer_index = monster_index(firer);
        b.source = firer.pos();
        b.target = target;
        b.foe_tally.count = foes;
        b.foe_tally.power = foe_power;
        b.friend_tally.count = friends;
        b.friend_tally.power = friend_power;
        b.foe_percent_needed = ratio;
        return b;
    }
};
} // namespace

TEST_F(MonsterTactics, FiringAfterTheTracer)
{
    monsters& archer = put_monster(MONS_ORC, coord_def(45, 35));
    const coord_def beyond(30, 35);

    // Two foes of power 10 against one friend of 10: 20 of 30.
    EXPECT_FALSE(monster_should_fire_beam(traced(archer, beyond, 2, 20, 1, 10, 80)));
    // 60 % of 30 is 18, which the 20 reach; the 80 % above would have needed 24.
    EXPECT_TRUE(monster_should_fire_beam(traced(archer, beyond, 2, 20, 1, 10, 60)));
    // The share is rounded up: 30 x 66 % needs 20, 30 x 67 % needs 21.
    EXPECT_TRUE(monster_should_fire_beam(traced(archer, beyond, 2, 20, 1, 10, 66)));
    EXPECT_FALSE(monster_should_fire_beam(traced(archer, beyond, 2, 20, 1, 10, 67)));
    EXPECT_TRUE(monster_should_fire_beam(traced(archer, beyond, 1, 1, 0, 0, 100)));
    // Without a foe in the path nothing is fired, even though a needed share of 0 would be met.
    EXPECT_FALSE(monster_should_fire_beam(traced(archer, beyond, 0, 0, 0, 0, 0)));

    // A friendly monster never fires at the player's own cell.
    archer.attitude = ATT_FRIENDLY;
    EXPECT_FALSE(monster_should_fire_beam(traced(archer, you.pos(), 3, 30, 0, 0, 0)));
    EXPECT_TRUE(monster_should_fire_beam(traced(archer, beyond, 3, 30, 0, 0, 0)));
    // Nor does a dead one count as the firer.
    archer.hp = 0;
    // The refusal above rests on the firer being friendly. Once the archer is dead it is not
    // looked up as the firer, and the same shot is allowed.
    EXPECT_TRUE(monster_should_fire_beam(traced(archer, you.pos(), 3, 30, 0, 0, 0)));
    // Alive and friendly again, the archer would be refused this target. That way the last check
    // can pass only because of the index NON_MONSTER.
    archer.hp = 10;

    // A firer that is no monster.
    beam anonymous = traced(archer, you.pos(), 1, 5, 0, 0, 0);
    anonymous.firer_index = NON_MONSTER;
    EXPECT_TRUE(monster_should_fire_beam(anonymous));
}

TEST_F(MonsterTactics, NoBoltIsFiredIntoOrOutOfASanctuary)
{
    monsters& archer = put_monster(MONS_ORC, coord_def(45, 35));
    // The bolt is built once and not touched again; the flags of its two ends are read at each
    // call.
    const beam bolt = traced(archer, you.pos(), 1, 10, 0, 0, 0);
    env.remembered_map(you.pos()).flags |= MAP_SANCTUARY_2;
    EXPECT_FALSE(monster_should_fire_beam(bolt));
    // Clears the target so that the next refusal is due to the archer's cell alone. The two ends
    // use different sanctuary flags, so both flags are covered.
    env.remembered_map(you.pos()).flags = 0;
    EXPECT_TRUE(monster_should_fire_beam(bolt));
    env.remembered_map(archer.pos()).flags |= MAP_SANCTUARY_1;
    EXPECT_FALSE(monster_should_fire_beam(bolt));
}

TEST_F(MonsterTactics, StabTestsByStateAndSide)
{
    // Sleep and paralysis make a monster helpless; confusion, flight, a net and petrification,
    // partial or complete, only distract it. A sleeping friend is neither, and nor are the
    // sleeping mimic and the plant.
    const struct
    {
        int type;
        monster_attitude attitude;
        monster_behaviour behaviour;
        int enchantment;
        bool helpless, distracted;
    } cases[] = {
        {MONS_ORC, ATT_HOSTILE, BEH_SEEK, ENCH_NONE, false, false},
        {MONS_ORC, ATT_HOSTILE, BEH_SLEEP, ENCH_NONE, true, false},
        {MONS_ORC, ATT_FRIENDLY, BEH_SLEEP, ENCH_NONE, false, false},
        {MONS_ORC, ATT_HOSTILE, BEH_SEEK, ENCH_CHARM, false, false},
        {MONS_ORC, ATT_NEUTRAL, BEH_SLEEP, ENCH_NONE, true, false},
        {MONS_ORC, ATT_HOSTILE, BEH_SEEK, ENCH_PARALYSIS, true, false},
        {MONS_ORC, ATT_HOSTILE, BEH_SEEK, ENCH_CONF, false, true},
        {MONS_ORC, ATT_HOSTILE, BEH_FLEE, ENCH_NONE, false, true},
        {MONS_ORC, ATT_HOSTILE, BEH_SEEK, ENCH_HELD, false, true},
        {MONS_ORC, ATT_HOSTILE, BEH_SEEK, ENCH_PETRIFYING, false, true},
        {MONS_ORC, ATT_HOSTILE, BEH_SEEK, ENCH_PETRIFIED, false, true},
        {MONS_GOLD_MIMIC, ATT_HOSTILE, BEH_SLEEP, ENCH_NONE, false, false},
        {MONS_OKLOB_PLANT, ATT_HOSTILE, BEH_SLEEP, ENCH_NONE, false, false},
    };
    for (const auto& c : cases)
    {
        monsters& mon = put_monster(c.type, coord_def(42, 35), c.attitude);
        mon.behaviour = c.behaviour;
        if (c.enchantment != ENCH_NONE)
            add_enchantment(mon, monster_enchantment(c.enchantment, 0, KC_OTHER, 100));
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(monster_stab_helpless(mon), c.helpless) << row;
        EXPECT_EQ(monster_stab_distracted(mon), c.distracted) << row;
        // Each row uses the same cell, so the monster has to go before the next one is placed.
        reset_monster(mon);
    }

    // Busy with another foe: distracted, unless it moves erratically anyway.
    monsters& busy = put_monster(MONS_ORC, coord_def(42, 35));
    // 0 is the index of a monster, not the player.
    busy.foe = 0;
    EXPECT_TRUE(monster_stab_distracted(busy));
    EXPECT_EQ(stab_category(&you, busy), STAB_DISTRACTED);
    // Without an attacker there is no stab, however distracted the target is.
    EXPECT_EQ(stab_category(nullptr, busy), STAB_NONE);
    for (const monster_species_def& row : monster_species_table)
        if (row.flags & MSF_ERRATIC_FLIGHT)
        {
            // Only the type changes and the foe stays, so the different answer is due to the
            // erratic flight. One such species is enough.
            busy.type = row.type;
            EXPECT_FALSE(monster_stab_distracted(busy)) << row.type;
            break;
        }
}

// The states pile up on one monster, so each check has several candidates. Flight beats confusion,
// paralysis beats both, and sleep beats paralysis, which is still in force at the end.
TEST_F(MonsterTactics, TheLaterStabCategoryWins)
{
    monsters& mon = put_monster(MONS_ORC, coord_def(42, 35));
    mon.behaviour = BEH_FLEE;
    add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_YOU, 100));
    EXPECT_EQ(stab_category(&you, mon), STAB_FLEEING);
    add_enchantment(mon, monster_enchantment(ENCH_PARALYSIS, 0, KC_YOU, 100));
    EXPECT_EQ(stab_category(&you, mon), STAB_PARALYSED);
    mon.behaviour = BEH_SLEEP;
    EXPECT_EQ(stab_category(&you, mon), STAB_ASLEEP);
}

TEST_F(MonsterTactics, Peacefulness)
{
    // Plain neutrality is not peaceful; it takes good neutrality or friendliness. The first pair
    // fixes the element type for the others.
    for (const auto& [attitude, peaceful] : {std::pair{ATT_HOSTILE, false},
                                             {ATT_NEUTRAL, false},
                                             {ATT_GOOD_NEUTRAL, true},
                                             {ATT_FRIENDLY, true}})
    {
        monsters mon = make_monster(MONS_ORC);
        mon.attitude = attitude;
        EXPECT_EQ(monster_is_peaceful(mon), peaceful) << attitude;
    }
    monsters charmed = make_monster(MONS_ORC);
    add_enchantment(charmed, monster_enchantment(ENCH_CHARM, 0, KC_YOU, 100));
    EXPECT_TRUE(monster_is_peaceful(charmed));
    // The charm is still there, but in the arena it no longer makes the monster peaceful.
    yorel_state.arena = true;
    EXPECT_FALSE(monster_is_peaceful(charmed));
}
