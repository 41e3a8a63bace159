// Damaging beams meeting monsters: the hit roll, the flavours against no,
// partial and full resistance with their messages, poison arrows, misses,
// hits and kills, shields that block and reflect, statues crumbling, and
// monsters inside walls.
#include <string>

#include <gtest/gtest.h>

#include "beam_effects_fixture.h"
#include "combat/beam.h"
#include "combat/beam_monster.h"
#include "foundation/string_utils.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "world/env.h"

namespace
{
// Puts a monster on a known cell, builds a beam with player_bolt, and either asks one rule
// function directly (hit roll, damage after resistance, reach into walls) or fires the whole beam
// and looks at what is left. Results are read from three places: the monster's record, the beam's
// own counters and flags, and texts(), which hands over what was said since it was last called.
// That is why the order of calls matters: a message left unread would turn up in the next
// comparison. Tests that go through a table must also empty the cell between rows, as every row
// uses the same one.
class BeamOnMonsters : public BeamEffectsTest
{
protected:
    const coord_def cell{43, 35};
};

// Sets one resistance and leaves the others as the default constructor makes them. The tables use
// levels from -1, a weakness, up to 3.
monster_resist_def fire(int level)
{
    monster_resist_def r;
    r.fire = static_cast<int16_t>(level);
    return r;
}
monster_resist_def cold(int level)
{
    monster_resist_def r;
    r.cold = static_cast<int16_t>(level);
    return r;
}
monster_resist_def elec(int level)
{
    monster_resist_def r;
    r.elec = static_cast<int16_t>(level);
    return r;
}
monster_resist_def poison(int level)
{
    monster_resist_def r;
    r.poison = static_cast<int16_t>(level);
    return r;
}
monster_resist_def acid(int level)
{
    monster_resist_def r;
    r.acid = static_cast<int16_t>(level);
    return r;
}
monster_resist_def steam(int level)
{
    monster_resist_def r;
    r.steam = static_cast<int16_t>(level);
    return r;
}
} // namespace

TEST_F(BeamOnMonsters, TheHitRoll)
{
    for (int i = 0; i < 200; ++i)
    {
        // Repeated because the roll is random: a rule that only usually hits could pass a single
        // try.
        EXPECT_TRUE(beam_hit_roll(HIT_ALWAYS, 1000));
        EXPECT_TRUE(beam_hit_roll(20, 0)); // random2avg(0, 2) is 0
    }
    int hits = 0;
    // Each hit adds 1. A to-hit of 1 against an evasion of 100 may still land now and then, so the
    // bound allows up to 9 hits in 200 instead of demanding none.
    for (int i = 0; i < 200; ++i)
        hits += beam_hit_roll(1, 100);
    EXPECT_LT(hits, 10);
}

TEST_F(BeamOnMonsters, FlavoursAgainstResistancesOfALord)
{
    struct flavour_case
    {
        beam_type flavour;
        monster_resist_def res;
        // Damage left out of the 30 given to every row. Level 1 of fire halves it to 15 and level
        // -1 adds half for 45, while level 1 of electricity leaves a third, 10. The mixed flavours
        // move less: hellfire goes up to 36, magma to 25 or 35, ice to 26 or 33. A poison arrow
        // still does 18 at level 3, where plain poison does 0.
        int expected;
        const char* text; // after the lord's name; "" for no message
    };
    // Some rows lower the damage without a word, such as electricity, acid and poison at level 1,
    // so an empty text does not mean full damage. The last row gives a plain missile a fire
    // resistance of 3, which must not count against it.
    const flavour_case cases[] = {
        {BEAM_FIRE, fire(0), 30, ""},
        {BEAM_FIRE, fire(1), 15, " resists."},
        {BEAM_FIRE, fire(3), 0, " completely resists."},
        {BEAM_FIRE, fire(-1), 45, " is burned terribly!"},
        {BEAM_STEAM, steam(1), 15, " resists."},
        {BEAM_STEAM, steam(-1), 45, " is scalded terribly!"},
        {BEAM_COLD, cold(0), 30, ""},
        {BEAM_COLD, cold(1), 15, " resists."},
        {BEAM_COLD, cold(3), 0, " completely resists."},
        {BEAM_COLD, cold(-1), 45, " is frozen!"},
        {BEAM_ELECTRICITY, elec(0), 30, ""},
        {BEAM_ELECTRICITY, elec(1), 10, ""},
        {BEAM_ELECTRICITY, elec(3), 0, " completely resists."},
        {BEAM_ACID, acid(1), 15, ""},
        {BEAM_ACID, acid(3), 0, " completely resists."},
        {BEAM_POISON, poison(1), 15, ""},
        {BEAM_POISON, poison(3), 0, " completely resists."},
        {BEAM_POISON_ARROW, poison(1), 24, " partially resists."},
        {BEAM_POISON_ARROW, poison(3), 18, " partially resists."},
        {BEAM_HELLFIRE, fire(0), 30, ""},
        {BEAM_HELLFIRE, fire(1), 15, " partially resists."},
        {BEAM_HELLFIRE, fire(3), 0, " completely resists."},
        {BEAM_HELLFIRE, fire(-1), 36, " is burned terribly!"},
        {BEAM_MAGMA, fire(0), 30, ""},
        {BEAM_MAGMA, fire(1), 25, " partially resists."},
        {BEAM_MAGMA, fire(-1), 35, " is burned terribly!"},
        {BEAM_ICE, cold(0), 30, ""},
        {BEAM_ICE, cold(1), 26, " partially resists."},
        {BEAM_ICE, cold(-1), 33, " is frozen!"},
        {BEAM_MISSILE, fire(3), 30, ""},
    };
    for (const flavour_case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flavour) + " at " + std::to_string(c.res.fire) + "/"
                     + std::to_string(c.res.cold) + "/" + std::to_string(c.res.poison));
        monsters& lord = lord_with(c.res, cell);
        beam b = player_bolt(c.flavour, cell);
        // The same question is asked twice, first silently and then with messages. Both must give
        // the same number, so the result cannot depend on whether anything is printed.
        EXPECT_EQ(c.expected, monster_flavoured_damage(lord, b, 30, false));
        EXPECT_EQ("", texts()); // nothing without messages
        EXPECT_EQ(c.expected, monster_flavoured_damage(lord, b, 30, true));
        // The table holds only the tail of the line, and the name is asked of the monster itself.
        // An empty tail must give an empty string, without even the newline.
        const std::string want =
            *c.text ? monster_name(lord, DESC_CAP_THE) + c.text + "\n" : std::string();
        EXPECT_EQ(want, texts());
        // The map entry and the monster record are cleared separately; both must go before the
        // next row puts a new lord on this cell.
        mgrd(cell) = NON_MONSTER;
        reset_monster(lord);
    }
}

TEST_F(BeamOnMonsters, FlavoursThatHangOnWhatAMonsterIs)
{
    struct kind_case
    {
        beam_type flavour;
        int type;
        // Holy energy shows the whole scale from 30 given: 0 for the angel, 15 for the goblin, 30
        // for the mummy and 45 for the hell hound. The fire vortex is given 0, so its row checks
        // only the message.
        int given, expected;
        const char* text;
    };
    const kind_case cases[] = {
        {BEAM_NEGATIVE_ENERGY, MONS_MUMMY, 30, 0, "The mummy completely resists.\n"},
        {BEAM_MIASMA, MONS_MUMMY, 30, 0, "The mummy completely resists.\n"},
        {BEAM_HOLY_ENERGY, MONS_ANGEL, 30, 0, "The Angel appears unharmed.\n"},
        {BEAM_HOLY_ENERGY, MONS_GOBLIN, 30, 15, "The goblin writhes in agony!\n"},
        {BEAM_HOLY_ENERGY, MONS_MUMMY, 30, 30, "The mummy writhes in agony!\n"},
        {BEAM_HOLY_ENERGY, MONS_HELL_HOUND, 30, 45, "The hell hound writhes in agony!\n"},
        {BEAM_FIRE, MONS_ICE_BEAST, 30, 45, "The ice beast melts!\n"},
        {BEAM_HELLFIRE, MONS_ICE_BEAST, 30, 36, "The ice beast melts!\n"},
        {BEAM_FIRE, MONS_FIRE_VORTEX, 0, 0, "The fire vortex appears unharmed.\n"},
    };
    for (const kind_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        monsters& mon = put_fighter(c.type, cell);
        beam b = player_bolt(c.flavour, cell);
        EXPECT_EQ(c.expected, monster_flavoured_damage(mon, b, c.given, true));
        EXPECT_EQ(c.text, texts());
        mgrd(cell) = NON_MONSTER;
        reset_monster(mon);
    }
}

TEST_F(BeamOnMonsters, NegativeEnergyDrainsALivingMonsterAndIsNoticed)
{
    monsters& gob = put_fighter(MONS_GOBLIN, cell);
    // Draining lowers the maximum, so it starts from a known 50 that the check below can compare
    // with. The 10 points of damage themselves come back unchanged.
    gob.hp = gob.max_hp = 50;
    beam b = player_bolt(BEAM_NEGATIVE_ENERGY, cell);
    // Zin takes the necromancy's level as penance.
    you.religion = GOD_ZIN;
    you.piety = 100;
    // Cleared first, so that the 2 found afterwards comes from this one call.
    you.penance.init(0);
    EXPECT_EQ(10, monster_flavoured_damage(gob, b, 10, true));
    EXPECT_TRUE(b.effect_noticed);
    EXPECT_LT(gob.max_hp, 50);
    EXPECT_EQ(2, you.penance[GOD_ZIN]);
    // The player record is shared between tests, so the god and the penance are put back.
    you.religion = GOD_NO_GOD;
    you.penance.init(0);
}

TEST_F(BeamOnMonsters, PoisonArrowsPoisonByHowMuchWasResisted)
{
    // Unresisted: four levels.
    monsters& gob = put_fighter(MONS_GOBLIN, cell);
    beam b = player_bolt(BEAM_POISON_ARROW, cell);
    // The returned damage is dropped, because the poison is a side effect on the monster. The same
    // beam serves all three monsters: the function is called directly, so where the beam was aimed
    // does not matter.
    monster_flavoured_damage(gob, b, 20, true);
    EXPECT_EQ(4, get_enchantment(gob, ENCH_POIS).degree);
    EXPECT_EQ(KC_YOU, get_enchantment(gob, ENCH_POIS).who);

    // A natural monster that partly resisted still gets two forced levels.
    monsters& lump = put_fighter(MONS_PULSATING_LUMP, coord_def(43, 36));
    monster_flavoured_damage(lump, b, 20, true);
    EXPECT_EQ(2, get_enchantment(lump, ENCH_POIS).degree);

    // Any other resisting monster gets none.
    monsters& lord = lord_with(poison(1), coord_def(43, 34));
    monster_flavoured_damage(lord, b, 20, true);
    EXPECT_FALSE(has_enchantment(lord, ENCH_POIS));
}

TEST_F(BeamOnMonsters, AMissAHitAndAKill)
{
    monsters& gob = put_fighter(MONS_GOBLIN, cell);
    gob.hp = gob.max_hp = 10;
    // With a to-hit of 1 against this evasion the bolt is expected to miss, and the unchanged 10
    // hit points confirm it.
    gob.ev = 1000;
    beam miss = player_bolt(BEAM_MISSILE, cell, 1, 1);
    miss.to_hit = 1;
    miss.fire();
    EXPECT_EQ("The bolt of testing misses the goblin.\n", texts());
    EXPECT_EQ(10, gob.hp);

    gob.ev = 0;
    gob.ac = 0;
    gob.hp = gob.max_hp = 30;
    // One die of 1 to 5 against no armour takes 30 hit points down to somewhere from 25 to 29,
    // which the two bounds below enclose.
    beam hit = player_bolt(BEAM_FIRE, cell, 1, 5);
    hit.fire();
    // The line is 37 characters long with its newline. Only that much is compared, so further
    // messages may follow it.
    EXPECT_EQ("The bolt of testing hits the goblin.\n", texts().substr(0, 37));
    EXPECT_GE(gob.hp, 25);
    EXPECT_LT(gob.hp, 30);
    EXPECT_GE(hit.range_spent, hit.range); // a bolt that stops spends the rest
    EXPECT_EQ(1, hit.foe_tally.hurt);

    gob.hp = 1;
    // Ten dice of one side always make 10, so a monster with 1 hit point cannot survive by a lucky
    // roll.
    beam kill = player_bolt(BEAM_MAGIC, cell, 10, 1);
    kill.fire();
    EXPECT_FALSE(gob.alive());
    const std::string said = texts();
    EXPECT_NE(std::string::npos, said.find("The bolt of testing hits the goblin."));
}

TEST_F(BeamOnMonsters, AnInvisibleMonsterIsHitAsSomething)
{
    monsters& gob = put_fighter(MONS_GOBLIN, cell);
    gob.ac = 0;
    // Far more than the single point of damage, so no death message can join the one line compared
    // below.
    gob.hp = gob.max_hp = 100;
    add_enchantment(gob, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    beam b = player_bolt(BEAM_MAGIC, cell, 1, 1);
    b.fire();
    EXPECT_EQ("The bolt of testing hits something.\n", texts());
}

TEST_F(BeamOnMonsters, AMonstersShieldBlocksOrReflects)
{
    monsters& orc = put_fighter(MONS_ORC, cell);
    orc.hp = orc.max_hp = 10;
    orc.ev = 0; // a bolt of to-hit 1 hits, and then meets the shield
    give_shield(orc, 100, SPARM_NORMAL);
    // The dice would do from 3 to 9 damage, so hit points still at 10 show that nothing got past
    // the shield.
    beam blocked = player_bolt(BEAM_MAGIC, cell, 3, 3);
    blocked.to_hit = 1;
    blocked.fire();
    EXPECT_EQ("The orc blocks the bolt of testing.\n", texts());
    EXPECT_EQ(10, orc.hp);
    EXPECT_EQ(1, orc.shield_blocks);

    // A reflecting shield sends the player's bolt back: it kills the player,
    // and the death names the orc.
    item_record& shield = give_shield(orc, 100, SPARM_REFLECTION);
    you.hp = 1;
    you.duration[DUR_PARALYSIS] = 5; // no dodging
    beam back = player_bolt(BEAM_MAGIC, cell, 10, 1);
    back.to_hit = 1;
    back.fire();
    const std::string said = texts();
    EXPECT_NE(std::string::npos, said.find("The orc reflects the bolt of testing off its shield!"))
        << said;
    EXPECT_NE(std::string::npos, said.find("The bolt of testing hits you!")) << said;
    EXPECT_EQ(1, back.reflection_count);
    // The player fired the bolt, yet the death below is put down to the orc. The beam has to
    // remember who turned it round for that to work.
    EXPECT_EQ(monster_index(orc), back.last_reflector);
    EXPECT_TRUE(shield.flags & ISFLAG_TYPE_KNOWN);
    // Stops the test here if the game did not end, since the entry read below means something only
    // after a death.
    ASSERT_TRUE(ended->ended());
    EXPECT_EQ(DEATH_REFLECT, ended->entry.death_kind);
    EXPECT_EQ(MONS_ORC, ended->entry.killer_monster_type);
    EXPECT_EQ("bolt of testing", ended->entry.kill_aux);
}

TEST_F(BeamOnMonsters, DisintegrationCrumblesAStatueAndEndsTheBeam)
{
    monsters& statue = put_fighter(MONS_SILVER_STATUE, cell);
    // Aimed three cells past the statue, so the length of the path tells whether the beam stopped
    // there or flew on. The dice can roll only 1, as the crumbling and not the damage is what
    // should destroy the statue.
    beam b = player_bolt(BEAM_DISINTEGRATION, coord_def(46, 35), 1, 1);
    b.fire();
    EXPECT_EQ("The statue screams as its substance crumbles away!\n", texts().substr(0, 51));
    EXPECT_FALSE(statue.alive());
    EXPECT_TRUE(b.effect_noticed);
    EXPECT_EQ(3u, b.path.size());
}

TEST_F(BeamOnMonsters, WhatReachesAMonsterInsideAWall)
{
    monsters& gob = put_fighter(MONS_GOBLIN, cell);
    beam b = player_bolt(BEAM_FIRE, cell);
    EXPECT_TRUE(b.reaches_monster_in_wall(gob));
    // The beam is changed step by step and keeps this flag below. As an explosion, fire no longer
    // reaches the goblin, but slowing still does, so flavour and explosion are judged together.
    b.is_explosion = true;
    EXPECT_FALSE(b.reaches_monster_in_wall(gob));
    b.flavour = BEAM_SLOW;
    EXPECT_TRUE(b.reaches_monster_in_wall(gob));

    monsters& dweller = put_fighter(MONS_ROCK_WORM, coord_def(43, 36));
    beam spark = player_bolt(BEAM_ELECTRICITY, dweller.pos());
    // The wall is set after the worm is placed, which leaves the monster standing inside it. Only
    // the terrain changes between the two checks: electricity is stopped by rock and passes into
    // metal.
    grd(dweller.pos()) = DNGN_ROCK_WALL;
    EXPECT_FALSE(spark.reaches_monster_in_wall(dweller));
    grd(dweller.pos()) = DNGN_METAL_WALL;
    EXPECT_TRUE(spark.reaches_monster_in_wall(dweller));
    // The same metal wall stops a missile, so it is the flavour that opens it to the spark.
    beam arrow = player_bolt(BEAM_MISSILE, dweller.pos());
    EXPECT_FALSE(arrow.reaches_monster_in_wall(dweller));
}
