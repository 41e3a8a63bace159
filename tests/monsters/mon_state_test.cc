// Attitude and side with charm, the neutral enchantment and the arena; foes;
// pacification; the enchantment-based states and the actor operations that
// answer through them; transit; the speed repair; and the judgements of the
// monster's turn.
#include "monsters/mon_state.h"

#include <gtest/gtest.h>

#include "monster_rules/mon_behaviour.h"
#include "monsters/mon_tactics.h"
#include "plain_enchantment.h"

#include "files/ghost.h"
#include "magic/spl-util.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "view/view.h"
#include "world/cloud.h"

namespace
{
// Puts a monster into a given state by setting its fields, adding enchantments or changing the
// map, and then checks what the query functions and the matching actor methods answer. Most tests
// run through a table of cases, where the columns hold the input and the expected answers. The
// sweeps take their expectations from the species table instead. The arena flag, the map and the
// player are shared globals, so within a test the order of changes and checks matters.
class MonsterState : public MonsterQueryTest
{
protected:
    // The degree and the source matter to few tests, so they have defaults. The last argument is
    // 100 throughout; a test that checks a duration builds its enchantment itself.
    static void enchant(monsters& mon, int type, int degree = 0, int who = KC_OTHER)
    {
        add_enchantment_without_effect(mon, monster_enchantment(type, degree, who, 100));
    }

    static void mark_sanctuary(const coord_def& c)
    {
        // Sets only the one bit, so other flags of the cell survive.
        env.remembered_map(c).flags |= MAP_SANCTUARY_1;
    }
};
} // namespace

TEST_F(MonsterState, TheAttitudeMatrix)
{
    // The first three columns are the input, the rest the answers. Charm raises a hostile monster
    // from level 0 to 3, and the neutral enchantment raises it to 1 but does not lower a friendly
    // one. Friendly and neutral do not exclude each other: a charmed neutral monster is both.
    const struct
    {
        monster_attitude attitude;
        bool charmed;
        bool neutral_ench;
        bool friendly_attitude;
        bool neutral;
        bool peaceful_attitude;
        int level;
    } cases[] = {
        {ATT_HOSTILE, false, false, false, false, false, 0},
        {ATT_HOSTILE, true, false, true, false, true, 3},
        {ATT_HOSTILE, false, true, false, true, false, 1},
        {ATT_NEUTRAL, false, false, false, true, false, 1},
        {ATT_NEUTRAL, true, false, true, true, true, 3},
        {ATT_GOOD_NEUTRAL, false, false, false, true, true, 2},
        {ATT_FRIENDLY, false, false, true, false, true, 3},
        {ATT_FRIENDLY, false, true, true, true, true, 3},
    };
    // Each row is tried on both sides of the arena switch. The attitude answers must stay the
    // same; only monster_is_friendly and the part of peacefulness that rests on it may change.
    for (const bool arena : {false, true})
    {
        yorel_state.arena = arena;
        for (const auto& c : cases)
        {
            monsters mon = make_monster(MONS_ORC);
            mon.attitude = c.attitude;
            if (c.charmed)
                enchant(mon, ENCH_CHARM);
            if (c.neutral_ench)
                enchant(mon, ENCH_NEUTRAL);
            // The row number comes from the address of the element, so the loop has to bind by
            // reference; a copy would not lie inside the array.
            const int row = static_cast<int>(&c - cases);
            EXPECT_EQ(monster_has_friendly_attitude(mon), c.friendly_attitude) << row;
            // A charmed hostile orc, for example, has a friendly attitude in both passes but
            // counts as friendly only outside the arena.
            EXPECT_EQ(monster_is_friendly(mon), c.friendly_attitude && !arena) << row;
            EXPECT_EQ(monster_is_neutral(mon), c.neutral) << row;
            EXPECT_EQ(monster_peaceful_attitude(mon), c.peaceful_attitude) << row;
            EXPECT_EQ(monster_attitude_level(mon), c.level) << row;
            // The kill credit follows the attitude, in the arena too.
            EXPECT_EQ(mon.kill_category(), c.friendly_attitude ? KC_FRIEND : KC_OTHER) << row;
            // Good neutrality keeps a monster peaceful even in the arena, whereas friendliness, by
            // attitude or by charm, no longer does there.
            EXPECT_EQ(monster_is_peaceful(mon),
                      (c.friendly_attitude && !arena) || c.attitude == ATT_GOOD_NEUTRAL)
                << row;
        }
    }
}

TEST_F(MonsterState, AlliesByIndex)
{
    monsters& good = put_monster(MONS_ORC, coord_def(41, 35), ATT_GOOD_NEUTRAL);
    monsters& neutral = put_monster(MONS_ORC, coord_def(42, 35), ATT_NEUTRAL);
    monsters& hostile = put_monster(MONS_ORC, coord_def(43, 35));
    monsters& other = put_monster(MONS_ORC, coord_def(44, 35));
    const int g = monster_index(good), n = monster_index(neutral), h = monster_index(hostile),
              o = monster_index(other);
    // The player is passed as the index MHITYOU. He is allied with the good neutral orc but not
    // with the hostile one, while two hostile orcs are allied with each other.
    EXPECT_TRUE(monsters_allied_by_index(MHITYOU, g));
    EXPECT_FALSE(monsters_allied_by_index(n, h));
    EXPECT_TRUE(monsters_allied_by_index(h, o));
    EXPECT_FALSE(monsters_allied_by_index(MHITYOU, h));
    // MHITNOT, which stands for nobody, counts as allied, both with a hostile monster and with the
    // player.
    EXPECT_TRUE(monsters_allied_by_index(MHITNOT, h));
    EXPECT_TRUE(monsters_allied_by_index(MHITYOU, MHITNOT));
}

TEST_F(MonsterState, FoesAndTheirDistance)
{
    monsters& hunter = put_monster(MONS_ORC, coord_def(44, 38));
    // The test has not set a foe yet: a hostile monster placed by the fixture is already after the
    // player.
    EXPECT_EQ(monster_foe(hunter), &you);
    EXPECT_EQ(monster_foe_distance(hunter), 4);
    EXPECT_FALSE(monster_foe_is_monster(hunter));

    // A friendly monster never fights the player; in the arena it is not
    // friendly, so it does.
    hunter.attitude = ATT_FRIENDLY;
    EXPECT_EQ(monster_foe(hunter), nullptr);
    // 30000 is the distance reported when there is no foe, large enough to fail a range check.
    EXPECT_EQ(monster_foe_distance(hunter), 30000);
    yorel_state.arena = true;
    EXPECT_EQ(monster_foe(hunter), &you);
    yorel_state.arena = false;

    monsters& prey = put_monster(MONS_GOBLIN, coord_def(50, 38));
    // The foe field holds a 16-bit index, not a pointer, so it is looked up anew on each query.
    hunter.foe = static_cast<uint16_t>(monster_index(prey));
    EXPECT_EQ(monster_foe(hunter), &prey);
    // From x 44 to x 50 in the same row makes 6.
    EXPECT_EQ(monster_foe_distance(hunter), 6);
    EXPECT_TRUE(monster_foe_is_monster(hunter));
    // The index still points at the prey, but a monster without hit points is no longer a foe.
    prey.hp = 0;
    EXPECT_EQ(monster_foe(hunter), nullptr);
    hunter.foe = MHITNOT;
    EXPECT_EQ(monster_foe(hunter), nullptr);
    hunter.foe = 400; // no monster at all
    EXPECT_EQ(monster_foe(hunter), nullptr);
}

TEST_F(MonsterState, PacificationIsPaidOnceAndNeverForTheSummoned)
{
    monsters orc = make_monster(MONS_ORC);
    // Set to something other than wandering, so that the change made by the pacification shows.
    orc.behaviour = BEH_SEEK;
    // Near the player: a pacified monster far away leaves the level at once.
    orc.position = you.pos() + coord_def(1, 0);
    const unsigned start = you.experience;
    // Half the monster's value by integer division, plus one: a value of 7 would pay 4. It is
    // worked out before the pacification so that the figure cannot depend on what that changes.
    const unsigned worth = static_cast<unsigned>(monster_exp_value(orc) / 2 + 1);
    monster_pacify(orc);
    EXPECT_EQ(orc.attitude, ATT_NEUTRAL);
    EXPECT_EQ(orc.behaviour, BEH_WANDER);
    EXPECT_TRUE(orc.flags & MF_NO_REWARD);
    EXPECT_TRUE(monster_is_pacified(orc));
    EXPECT_EQ(you.experience, start + worth);
    // The second call finds the monster already pacified and must add nothing.
    monster_pacify(orc);
    EXPECT_EQ(you.experience, start + worth);

    monsters summoned = make_monster(MONS_ORC);
    // A summoned monster still turns neutral, but it gets no pacified flag and pays nothing.
    enchant(summoned, ENCH_ABJ, 3);
    monster_pacify(summoned);
    EXPECT_EQ(summoned.attitude, ATT_NEUTRAL);
    EXPECT_FALSE(summoned.flags & MF_PACIFIED);
    EXPECT_FALSE(monster_is_pacified(summoned));
    EXPECT_EQ(you.experience, start + worth);
}

TEST_F(MonsterState, WhatCountsAsSummoned)
{
    // The kind decides whether a monster with a time limit counts as summoned. Clones, animated
    // things and the listed spells from the fire storm on do not, although they carry the same two
    // enchantments.
    const struct
    {
        int kind;
        bool summoned;
    } cases[] = {
        {0, true},
        {MON_SUMM_CHAOS, true},
        {SPELL_SUMMON_SMALL_MAMMALS, true},
        {MON_SUMM_CLONE, false},
        {MON_SUMM_ANIMATE, false},
        {SPELL_FIRE_STORM, false},
        {SPELL_ANIMATE_DEAD, false},
        {SPELL_ANIMATE_SKELETON, false},
        {SPELL_TUKIMAS_DANCE, false},
    };
    for (const auto& c : cases)
    {
        monsters mon = make_monster(MONS_ORC);
        add_enchantment(mon, monster_enchantment(ENCH_ABJ, 2, KC_OTHER, 70));
        // The kind travels in the degree of ENCH_SUMMON. Its duration is the largest int, far from
        // the 70 above, so the duration checked below can only be that of ENCH_ABJ.
        add_enchantment(mon, monster_enchantment(ENCH_SUMMON, c.kind, KC_OTHER, 2147483647));
        // Both start at values that differ from the first row's answers, so an output left
        // unwritten would show.
        int duration = 0, kind = 1;
        EXPECT_EQ(monster_is_summoned(mon, &duration, &kind), c.summoned) << c.kind;
        // The actor method accepts null for both outputs when only the answer is wanted.
        EXPECT_EQ(mon.is_summoned(nullptr, nullptr), c.summoned) << c.kind;
        // The outputs are filled in even where the answer is false, as for a clone.
        EXPECT_EQ(duration, 70);
        EXPECT_EQ(kind, c.kind);
    }
    const monsters plain = make_monster(MONS_ORC);
    int duration = 0, kind = 1;
    EXPECT_FALSE(monster_is_summoned(plain, &duration, &kind));
    // Without the enchantments the duration is -1 and the kind 0, so a kind of 0 alone does not
    // tell a summoned monster from a plain one.
    EXPECT_EQ(duration, -1);
    EXPECT_EQ(kind, 0);
}

TEST_F(MonsterState, StatesFromEnchantments)
{
    // Paralysis stops acting and moving. Full petrification does the same but is not reported as
    // paralysis, and being held counts only as caught.
    const struct
    {
        std::vector<int> enchantments;
        bool paralysed, cannot_act, cannot_move, caught;
    } cases[] = {
        {{}, false, false, false, false},
        {{ENCH_PARALYSIS}, true, true, true, false},
        {{ENCH_PETRIFIED}, false, true, true, false},
        {{ENCH_PETRIFYING}, false, false, true, false},
        // Still turning to stone: it can act but not move.
        {{ENCH_PETRIFYING, ENCH_PETRIFIED}, false, false, true, false},
        {{ENCH_HELD}, false, false, false, true},
    };
    for (const auto& c : cases)
    {
        monsters mon = make_monster(MONS_ORC);
        for (int type : c.enchantments)
            enchant(mon, type);
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(monster_is_paralysed(mon), c.paralysed) << row;
        EXPECT_EQ(mon.paralysed(), c.paralysed) << row;
        EXPECT_EQ(monster_cannot_act(mon), c.cannot_act) << row;
        EXPECT_EQ(mon.cannot_act(), c.cannot_act) << row;
        EXPECT_EQ(monster_cannot_move(mon), c.cannot_move) << row;
        EXPECT_EQ(mon.cannot_move(), c.cannot_move) << row;
        EXPECT_EQ(monster_is_netted(mon), c.caught) << row;
        EXPECT_EQ(mon.caught(), c.caught) << row;
        // Being held is enough to incapacitate a monster, even though cannot_move stays false for
        // it.
        EXPECT_EQ(mon.incapacitated(), c.cannot_move || c.caught) << row;
    }

    monsters sleeper = make_monster(MONS_ORC);
    // Sleep incapacitates as well, without any enchantment.
    sleeper.behaviour = BEH_SLEEP;
    EXPECT_TRUE(sleeper.asleep());
    EXPECT_TRUE(sleeper.incapacitated());
}

TEST_F(MonsterState, ConfusionByNatureAndByThePlayer)
{
    int natural = MONS_PROGRAM_BUG;
    // There is no break, so the last species that is always confused is used.
    for (const monster_species_def& row : monster_species_table)
        if (row.flags & MSF_ALWAYS_CONFUSED)
            natural = row.type;
    // Stops here if the table has no such species, since the checks below would then be about the
    // wrong monster.
    ASSERT_NE(natural, MONS_PROGRAM_BUG);

    monsters bat = make_monster(natural);
    enchant(bat, ENCH_CONF, 0, KC_YOU);
    // A naturally confused monster is not reported as confused unless the second argument asks for
    // it, even with the enchantment on top. Nor does the player get credit for its confusion.
    EXPECT_FALSE(monster_is_confused(bat));
    EXPECT_TRUE(monster_is_confused(bat, true));
    EXPECT_FALSE(bat.confused());
    EXPECT_FALSE(monster_confused_by_player(bat));

    monsters orc = make_monster(MONS_ORC);
    enchant(orc, ENCH_CONF, 0, KC_FRIEND);
    EXPECT_TRUE(orc.confused());
    EXPECT_FALSE(monster_confused_by_player(orc));
    // The orc was already confused by a friend. Once the player confuses it too, the confusion
    // counts as his.
    enchant(orc, ENCH_CONF, 0, KC_YOU);
    EXPECT_TRUE(monster_confused_by_player(orc));
}

TEST_F(MonsterState, ShapeshiftersAndChaos)
{
    monsters orc = make_monster(MONS_ORC);
    EXPECT_FALSE(monster_is_shapeshifter(orc));
    EXPECT_FALSE(monster_is_chaotic(orc));
    monsters shifter = make_monster(MONS_ORC);
    enchant(shifter, ENCH_GLOSHIFTER);
    EXPECT_TRUE(monster_is_shapeshifter(shifter));
    EXPECT_TRUE(monster_is_chaotic(shifter));
    monsters caster = make_monster(MONS_ORC);
    // The spell sits in slot 3, so a check of the first slot alone would miss it.
    caster.spells[3] = SPELL_POLYMORPH_OTHER;
    EXPECT_TRUE(monster_is_chaotic(caster));

    // Every type with an attack of mutation, rot or chaos is chaotic.
    int chaotic_types = 0;
    for (const monster_species_def& row : monster_species_table)
    {
        if (mons_class_is_zombified(row.type))
            continue;
        // One matching attack in any slot is enough, and the break below counts a type once even
        // if it has several.
        for (const monster_attack_def& attack : row.attacks)
            if (attack.flavour == AF_MUTATE || attack.flavour == AF_CHAOS)
            {
                EXPECT_TRUE(monster_is_chaotic(make_monster(row.type))) << row.type;
                ++chaotic_types;
                break;
            }
    }
    // Guards against a sweep that passes because it found nothing to check.
    EXPECT_GT(chaotic_types, 0);
}

TEST_F(MonsterState, SubmergedBySpellOrByDeepWater)
{
    const coord_def pool(45, 30);
    // The deep water alone submerges the orc; it gets no enchantment. The cell is changed before
    // the orc is put there.
    grd(pool) = DNGN_DEEP_WATER;

    monsters& orc = put_monster(MONS_ORC, pool);
    EXPECT_TRUE(mons_is_submerged(orc));
    EXPECT_TRUE(orc.submerged());
    // Floundering is not known yet, so the answer is the submersion.
    EXPECT_TRUE(orc.fumbles_in_water(true));

    monsters& fish = put_monster(MONS_BIG_FISH, pool + coord_def(1, 0));
    // The big fish in the same deep water is not submerged by the terrain. It takes the
    // enchantment below to put it under.
    grd(fish.pos()) = DNGN_DEEP_WATER;
    EXPECT_FALSE(mons_is_submerged(fish));
    enchant(fish, ENCH_SUBMERGED);
    EXPECT_TRUE(mons_is_submerged(fish));

    // The control case: the same kind of orc on a cell left as it was.
    monsters& dry = put_monster(MONS_ORC, coord_def(50, 30));
    EXPECT_FALSE(mons_is_submerged(dry));
    EXPECT_FALSE(dry.fumbles_in_water(true));
}

TEST_F(MonsterState, InvisibilityAndBacklight)
{
    monsters orc = make_monster(MONS_ORC);
    enchant(orc, ENCH_INV);
    EXPECT_TRUE(orc.invisible());
    EXPECT_FALSE(orc.backlit(true));
    enchant(orc, ENCH_BACKLIT);
    EXPECT_TRUE(orc.backlit(false));
    // The enchantment of invisibility is still there, but the backlight cancels it.
    EXPECT_FALSE(orc.invisible());
}

TEST_F(MonsterState, ReadinessForRage)
{
    // This distance is still close enough to rage; the orc at x 44 at the end of the test is not.
    monsters& orc = put_monster(MONS_ORC, coord_def(42, 35));
    EXPECT_TRUE(orc.can_go_berserk());
    EXPECT_TRUE(monster_ready_to_berserk(orc, true));
    orc.spells[0] = SPELL_BERSERKER_RAGE;
    EXPECT_TRUE(monster_ready_to_berserk(orc, true));
    // With the second argument true, a spell other than the rage itself holds the monster back.
    // With false, the same spells do not matter.
    orc.spells[1] = SPELL_BLINK;
    EXPECT_FALSE(monster_ready_to_berserk(orc, true));
    EXPECT_TRUE(monster_ready_to_berserk(orc, false));

    for (int type : {ENCH_FATIGUE, ENCH_BERS})
    {
        monsters tired = make_monster(MONS_ORC);
        enchant(tired, type);
        EXPECT_FALSE(tired.can_go_berserk()) << type;
    }
    // Refused because of what the golem is, with no enchantment involved.
    EXPECT_FALSE(make_monster(MONS_IRON_GOLEM).can_go_berserk());
    // Passing false already sets the spell check aside, so the refusal comes from the enchantment
    // alone.
    for (int type : {ENCH_HASTE, ENCH_TP})
    {
        monsters& near = put_monster(MONS_ORC, coord_def(41, 36));
        enchant(near, type);
        EXPECT_FALSE(monster_ready_to_berserk(near, false)) << type;
    }
    monsters& far = put_monster(MONS_ORC, coord_def(44, 35));
    EXPECT_FALSE(monster_ready_to_berserk(far, false));
}

TEST_F(MonsterState, HolyEnergy)
{
    monsters orc = make_monster(MONS_ORC);
    orc.foe = MHITYOU;
    // A hostile orc that is awake and fights the player is an ordinary target and gets 0. Turning
    // it neutral raises the answer to 1.
    EXPECT_EQ(orc.res_holy_energy(&you), 0);
    orc.attitude = ATT_NEUTRAL;
    EXPECT_EQ(orc.res_holy_energy(&you), 1);
    // A sleeping orc would be stabbed: attacking it is unchivalric.
    // (Only a monster the player sees counts as open to a stab.)
    update_player_los();
    monsters sleeper = make_monster(MONS_ORC);
    sleeper.position = you.pos() + coord_def(1, 0);
    sleeper.foe = MHITYOU;
    sleeper.behaviour = BEH_SLEEP;
    EXPECT_EQ(sleeper.res_holy_energy(&you), 1);

    // Evil by nature first, then undead or demonic.
    for (const monster_species_def& row : monster_species_table)
    {
        // Zombified classes and the program bug are left out of the sweep.
        if (row.type == MONS_PROGRAM_BUG || mons_class_is_zombified(row.type))
            continue;
        const monsters mon = make_monster(row.type);
        // The order matters: an undead or demonic row that also has the evil flag must give -1,
        // not -2. Rows with none of these are not checked.
        if (row.flags & MSF_EVIL_NATURE)
        {
            // No attacker is passed, so the answer has to come from the monster's nature alone.
            EXPECT_EQ(mon.res_holy_energy(nullptr), -1) << row.type;
        }
        else if (row.holiness == HOLINESS_UNDEAD || row.holiness == HOLINESS_DEMONIC)
        {
            EXPECT_EQ(mon.res_holy_energy(nullptr), -2) << row.type;
        }
    }
}

TEST_F(MonsterState, EnergyCosts)
{
    monsters orc = make_monster(MONS_ORC);
    orc.energy = 100;
    orc.lose_energy(0, 1, 1);
    // The full cost of action 0 is 10 for an orc. The second argument divides it, so 2 costs 5 in
    // the next step.
    EXPECT_EQ(orc.energy, 90);
    orc.lose_energy(0, 2, 1); // half a move, rounded up
    EXPECT_EQ(orc.energy, 85);
    enchant(orc, ENCH_PETRIFYING);
    orc.lose_energy(0, 1, 1);
    // While it turns to stone the orc pays half as much again, 15 instead of 10: 85 goes down to
    // 70.
    EXPECT_EQ(orc.energy, 70);
    monsters nobody;
    // 10 is also the answer for a default-constructed monster and for the action number 9.
    EXPECT_EQ(mons_energy_cost(nobody, 0), 10);
    EXPECT_EQ(mons_energy_cost(orc, 9), 10);
}

TEST_F(MonsterState, WhoIsKeptInTransit)
{
    int unique = MONS_PROGRAM_BUG;
    // Again the first unique in the table serves as the example.
    for (const monster_species_def& row : monster_species_table)
        if ((row.flags & MSF_UNIQUE) && unique == MONS_PROGRAM_BUG)
            unique = row.type;
    monsters boss = make_monster(unique);
    EXPECT_TRUE(monster_kept_in_transit(boss));
    // The time limit outweighs being unique: the same boss is no longer kept.
    enchant(boss, ENCH_ABJ, 2);
    EXPECT_FALSE(monster_kept_in_transit(boss));

    monsters banished = make_monster(MONS_GOBLIN);
    banished.flags |= MF_BANISHED;
    EXPECT_TRUE(monster_kept_in_transit(banished));

    // Hit dice above 32 always pass the roll, 8 never does.
    monsters strong = make_monster(MONS_ORC);
    strong.hit_dice = 33;
    monsters weak = make_monster(MONS_ORC);
    weak.hit_dice = 8;
    // It has the same 33 hit dice as the strong orc, so only its being a zombie can explain the
    // refusal.
    monsters mindless = make_monster(MONS_LARGE_ZOMBIE, MONS_ORC);
    mindless.hit_dice = 33;
    // The decision involves a roll, so it is repeated; a small chance of the wrong answer would
    // hardly survive 50 tries.
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_TRUE(monster_kept_in_transit(strong));
        EXPECT_FALSE(monster_kept_in_transit(weak));
        EXPECT_FALSE(monster_kept_in_transit(mindless));
    }
    // In the Abyss even the orc that passed each roll above is not kept.
    you.level_type = LEVEL_ABYSS;
    EXPECT_FALSE(monster_kept_in_transit(strong));
}

TEST_F(MonsterState, TheSpeedRepair)
{
    // Read from the species, so the expected speeds follow if the orc's own speed is changed.
    const int normal = mons_type_speed(MONS_ORC);
    // Speed 130 and energy 200 are left alone, while 140 and 201 are corrected. Too much energy is
    // set to 140 and negative energy to 0. The repaired speed takes haste and slowness into
    // account: twice the normal speed or half of it.
    const struct
    {
        int speed;
        int haste_or_slow;
        int energy;
        int speed_after;
        int energy_after;
    } cases[] = {
        {140, ENCH_NONE, 250, normal, 140},     {130, ENCH_NONE, 200, 130, 200},
        {-5, ENCH_NONE, -3, normal, 0},         {140, ENCH_HASTE, 10, 2 * normal, 10},
        {140, ENCH_SLOW, 201, normal / 2, 140},
    };
    for (const auto& c : cases)
    {
        monsters mon = make_monster(MONS_ORC);
        mon.speed = c.speed;
        mon.energy = c.energy;
        if (c.haste_or_slow != ENCH_NONE)
            enchant(mon, c.haste_or_slow);
        monster_fix_speed(mon);
        EXPECT_EQ(mon.speed, c.speed_after) << c.speed;
        EXPECT_EQ(mon.energy, c.energy_after) << c.energy;
    }
}

TEST_F(MonsterState, EscapeAndLowHitPointSpells)
{
    monsters& mon = put_monster(MONS_ORC, coord_def(41, 35)); // next to the player
    EXPECT_TRUE(monster_escape_spell_ready(mon, SPELL_TELEPORT_SELF));
    EXPECT_TRUE(monster_escape_spell_ready(mon, SPELL_BLINK));
    EXPECT_FALSE(monster_escape_spell_ready(mon, SPELL_MAGIC_DART));

    // The distance to the player matters. Blinking suits a monster next to him but not one farther
    // off, and summoning the other way round. A sanctuary rules out the two spells aimed at the
    // other side but leaves healing and the monster's own escape.
    const struct
    {
        int spell;
        bool adjacent_plain, adjacent_sanctuary, far_plain;
    } cases[] = {
        {SPELL_NO_SPELL, false, false, false},     {SPELL_TELEPORT_SELF, true, true, true},
        {SPELL_TELEPORT_OTHER, true, false, true}, {SPELL_MINOR_HEALING, true, true, true},
        {SPELL_MAJOR_HEALING, true, true, true},   {SPELL_BLINK, true, true, false},
        {SPELL_BLINK_OTHER, true, false, false},   {SPELL_SUMMON_SMALL_MAMMALS, false, false, true},
        {SPELL_MAGIC_DART, false, false, false},
    };
    monsters& far = put_monster(MONS_ORC, coord_def(45, 35));
    for (const auto& c : cases)
    {
        EXPECT_EQ(monster_spell_suits_low_hp(mon, c.spell), c.adjacent_plain) << c.spell;
        EXPECT_EQ(monster_spell_suits_low_hp(far, c.spell), c.far_plain) << c.spell;
    }
    // The mark must come after the loop above, which expects no sanctuary. Only the adjacent orc
    // is tried again.
    mark_sanctuary(you.pos());
    for (const auto& c : cases)
        EXPECT_EQ(monster_spell_suits_low_hp(mon, c.spell), c.adjacent_sanctuary) << c.spell;

    // With ENCH_TP already on the monster, casting the teleport again is neither ready nor
    // suitable.
    enchant(mon, ENCH_TP);
    EXPECT_FALSE(monster_escape_spell_ready(mon, SPELL_TELEPORT_SELF));
    EXPECT_FALSE(monster_spell_suits_low_hp(mon, SPELL_TELEPORT_SELF));
}

TEST_F(MonsterState, StayingSubmerged)
{
    monsters& eel = put_monster(MONS_ELECTRICAL_EEL, coord_def(45, 30));
    // A cell holds the index of its cloud, and 0 is a valid index; only NO_CLOUD means clear air.
    // A cloud overhead keeps the eel under.
    env.cgrid(eel.pos()) = 0;
    EXPECT_TRUE(monster_prefers_submerged(eel));
    env.cgrid(eel.pos()) = NO_CLOUD;

    monsters& spider = put_monster(MONS_TRAPDOOR_SPIDER, coord_def(45, 31));
    // Without a foe the spider has no reason to come up. The foe must be cleared by hand, since a
    // placed monster starts out after the player.
    spider.foe = MHITNOT;
    EXPECT_TRUE(monster_prefers_submerged(spider));

    // A monster that burst forth shouting never goes back under by chance.
    monsters& shouter = put_monster(MONS_BIG_FISH, coord_def(45, 32));
    // The judgement depends on this exact wording.
    shouter.seen_context = "bursts forth shouting";
    monsters& fish = put_monster(MONS_BIG_FISH, coord_def(46, 32));
    int dived = 0;
    // At one in 4, about 100 of the 400 tries should dive, with a standard deviation near 9. The
    // limits of 50 and 160 lie more than five deviations away, so an unlucky run will not fail the
    // test.
    for (int i = 0; i < 400; ++i)
    {
        EXPECT_FALSE(monster_prefers_submerged(shouter));
        dived += monster_prefers_submerged(fish);
    }
    // One chance in 4 with its foe, the player, six cells away.
    EXPECT_GT(dived, 50);
    EXPECT_LT(dived, 160);
}
