// A monster's Smiting and Brain Feed against a monster and the player; the
// cleansing flame and the immolation built from their sources, and each
// exploding once around a cell.
#include "magic/smiting.h"

#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "effect_fixture.h"
#include "foundation/stuff.h"
#include "game_over_catch.h"
#include "magic/spl-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "religion/religion.h"
#include "view/feature_display.h"
#include "xom_probe.h"

namespace
{
// Casts Smiting and Brain Feed through smite_target() at a rat and at the player, compares the
// beams built by cleansing_flame_beam() and immolation_beam() with a table of sources, and sets
// off one immolation among monsters. Random results are handled by seeding: damage is collected
// over many seeds, and Brain Feed's roll is read ahead from a saved generator state. SetUp() fixes
// intelligence at 12 and empties the messages, so that whole-string comparisons see only the text
// of the test itself.
class SmitingTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.stat_int = you.stat_int_max = 12;
        take();
    }
};

TEST_F(SmitingTest, SmitingAMonsterAndThePlayer)
{
    monsters& caster = sturdy(MONS_ORC, coord_def(45, 35));
    // Both start beyond any expected damage, so the first victim sets them.
    int least = 1000, most = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        seed_random(seed);
        monsters& victim = sturdy(MONS_RAT, coord_def(41, 35));
        // A new beam for each seed shows that smite_target() itself fills in the name, flavour and
        // cause.
        beam bolt;
        smite_target(caster, SPELL_SMITING, bolt, &victim);
        EXPECT_EQ("smiting", bolt.name);
        EXPECT_EQ(BEAM_MISSILE, bolt.flavour);
        EXPECT_EQ("by divine providence", bolt.cause_text);
        least = std::min(least, 1000 - victim.hp);
        most = std::max(most, 1000 - victim.hp);
        // The cell is freed while the victim still knows its position; wiping the record first
        // would lose pos() and leave the grid pointing at an empty slot.
        mgrd(victim.pos()) = NON_MONSTER;
        victim = monsters();
    }
    // Exact ends, not just limits: the sixty seeds must produce both the lowest damage, 7, and the
    // highest, 17.
    EXPECT_EQ(7, least);
    EXPECT_EQ(17, most);
    EXPECT_TRUE(has(take(), "plain:The rat is smitten.\n"));

    // The player killed by it dies of a beam, by divine providence.
    game_over_catch caught;
    // With one hit point left any damage is fatal, so this part needs no seed.
    you.hp = 1;
    beam bolt;
    smite_target(caster, SPELL_SMITING, bolt, &you);
    EXPECT_TRUE(has(take(), "plain:Something smites you!\n"));
    ASSERT_TRUE(caught.ended());
    EXPECT_EQ(DEATH_BEAM, caught.entry.death_kind);
    EXPECT_EQ("by divine providence", caught.entry.kill_aux);
}

TEST_F(SmitingTest, BrainFeed)
{
    monsters& caster = sturdy(MONS_ORC, coord_def(45, 35));
    monsters& victim = sturdy(MONS_RAT, coord_def(41, 35));
    beam bolt;
    smite_target(caster, SPELL_BRAIN_FEED, bolt, &victim);
    // Brain Feed does nothing to a monster, not even a message.
    EXPECT_EQ(1000, victim.hp);
    EXPECT_EQ("", take());

    int fed = 0, tried = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        seed_random(seed);
        // Draws the one-in-three roll early and then puts the generator back, so that
        // smite_target() draws the same number. This holds only while that roll is the first one
        // the spell makes.
        save_rng_state();
        const bool chance = one_chance_in(3);
        restore_rng_state();
        const int before = you.stat_int;
        smite_target(caster, SPELL_BRAIN_FEED, bolt, &you);
        const std::string said = take();
        if (chance)
        {
            ++fed;
            EXPECT_EQ(before - 1, you.stat_int);
            EXPECT_TRUE(has(said, "plain:Something feeds on your intellect!\n")) << said;
        }
        else
        {
            ++tried;
            EXPECT_EQ(before, you.stat_int);
            EXPECT_EQ("plain:Something tries to feed on your intellect!\n", said);
        }
        // Undoes the loss, so that successes do not add up over the thirty seeds.
        you.stat_int = you.stat_int_max = 12;
    }
    // Guards against a loop that happened to take only one of the two branches.
    EXPECT_GT(fed, 0);
    EXPECT_GT(tried, 0);

    // A fed-upon intellect amuses Xom.
    EXPECT_XOM_AMOUNT(50,
                      [&]
                      {
                          you.stat_int = you.stat_int_max = 12;
                          smite_target(caster, SPELL_BRAIN_FEED, bolt, &you);
                      });
    take();
}

TEST_F(SmitingTest, ExplosionsBuiltFromTheirSources)
{
    monsters& orc = sturdy(MONS_ORC, coord_def(45, 35));
    const coord_def at = you.pos();
    // The source in `caster` decides who gets the blame, not the attacker alone: with
    // EFFECT_SOURCE_MISC the killer is KILL_MISC even though &you is passed. A plain 3 stands for
    // a monster source, where killer and firer index follow the orc.
    struct
    {
        bool cleansing;
        int pow, caster;
        bool known;
        actor* attacker;
        const char* cause;
        killer_type killer;
        int firer;
        bool harms_items;
    } cases[] = {
        {true, 30, CLEANSING_FLAME_ABILITY, true, &you, "cleansing flame", KILL_PLAYER, NON_MONSTER,
         true},
        {true, 41, CLEANSING_FLAME_SHINING_ONE, true, nullptr, "the Shining One's cleansing flame",
         KILL_MISC, NON_MONSTER, true},
        {true, 10, EFFECT_SOURCE_MISC, true, &you, "cleansing flame", KILL_MISC, NON_MONSTER, true},
        {true, 10, 3, true, &orc, "cleansing flame", KILL_MONSTER, orc.monster_index(), true},
        {false, 10, IMMOLATION_SCROLL, false, &you, "scroll of immolation", KILL_PLAYER,
         NON_MONSTER, false},
        {false, 15, IMMOLATION_TOME, false, &you, "an exploding Tome of Destruction", KILL_PLAYER,
         NON_MONSTER, true},
        {false, 10, IMMOLATION_BRAND, true, &you, "a fiery explosion", KILL_PLAYER, NON_MONSTER,
         true},
        {false, 10, EFFECT_SOURCE_MISC, true, &you, "immolation", KILL_MISC, NON_MONSTER, true},
        {false, 10, 3, true, &orc, "immolation", KILL_MONSTER, orc.monster_index(), true},
    };
    for (const auto& c : cases)
    {
        // Only the immolation takes `known`; the cleansing flame has no such argument, so its rows
        // all expect true.
        const beam b = c.cleansing ? cleansing_flame_beam(c.pow, c.caster, at, c.attacker)
                                   : immolation_beam(c.pow, c.caster, at, c.known, c.attacker);
        SCOPED_TRACE(c.cause);
        EXPECT_EQ(static_cast<unsigned>(display_char_glyph(DCHAR_FIRED_BURST)), b.glyph);
        EXPECT_EQ(c.cleansing ? YELLOW : RED, b.colour);
        EXPECT_EQ(c.cleansing ? BEAM_HOLY_ENERGY : BEAM_FIRE, b.flavour);
        EXPECT_EQ(at, b.target);
        // The power becomes the size of the dice and the kind their number: flame at power 30 is
        // 2d30, immolation at power 10 is 3d10.
        EXPECT_EQ(c.cleansing ? 2 : 3, b.damage.num);
        EXPECT_EQ(c.pow, b.damage.size);
        EXPECT_EQ(2, b.ex_size);
        EXPECT_TRUE(b.is_explosion);
        EXPECT_EQ(c.cleansing ? "golden flame" : "fiery explosion", b.name);
        EXPECT_EQ(c.cause, b.cause_text);
        EXPECT_EQ(c.killer, b.killer);
        EXPECT_EQ(c.firer, b.firer_index);
        EXPECT_EQ(c.harms_items, b.harms_items);
        EXPECT_EQ(c.known, b.known_effect);
    }
}

TEST_F(SmitingTest, AnImmolationBurnsAroundItsCentre)
{
    // With the centre at x 40, this orc at distance 2 stands on the very edge of the blast and the
    // other, at distance 4, outside it.
    monsters& near = sturdy(MONS_ORC, coord_def(42, 35));
    monsters& far = sturdy(MONS_ORC, coord_def(44, 35));
    immolation(10, IMMOLATION_SCROLL, coord_def(40, 35), true, &you);
    EXPECT_LT(near.hp, 1000);
    EXPECT_EQ(1000, far.hp); // beyond the radius of 2
    // Being the attacker is no protection: the player is burnt by the explosion credited to him.
    EXPECT_LT(you.hp, 100);
}
} // namespace
