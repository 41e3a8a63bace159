// The beams of monster spells: each row's name, flavour, colour, glyph,
// dice, to-hit and flags at a fixed power and hit dice; draconian breath by
// colour; dragon slayers; the fatal paths; and that no monster's spell slot
// reaches a spell without a beam.
#include <gtest/gtest.h>

#include "combat/beam.h"
#include "files/ghost.h"
#include "files/ghost_make.h"
#include "items/itemprop.h"
#include "magic/spl-util.h"
#include "monster_level_fixture.h"
#include "monster_rules/mon_cast.h"
#include "monster_rules/mon_spell_beams.h"
#include "monster_rules/mon_spells.h"
#include "monsters/mon_spellbooks.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "test_items.h"
#include "view/feature_display.h"

namespace
{
// Sets up a level, the spell table and casters with fixed hit dice. Most tests then ask
// monster_spell_bolt() for a beam at a given power and compare its fields, without firing
// anything.
class SpellBeams : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and the spell table is filled on top of it. TearDown() goes
        // the other way round: the pack is emptied before the base class cleans up.
        MonsterLevelTest::SetUp();
        init_spell_table();
    }
    void TearDown() override
    {
        empty_player_pack();
        MonsterLevelTest::TearDown();
    }

    monsters& caster(int type, int hit_dice)
    {
        monsters& mon = put_monster(type, you.pos() + coord_def(4, 0));
        // Overrides the hit dice that come with the type, so that the expected numbers depend on
        // the arguments and not on the monster's own data.
        mon.hit_dice = hit_dice;
        return mon;
    }
};

constexpr int ZAP = '*';
constexpr int MISSILE = '`';
constexpr int BLANK = ' ';
// The value is -2 because -1 is a real expected value in several rows, for to-hit and for effect
// power.
constexpr int ANY = -2; // not checked

// The rows are filled in by position, so a field that is added or moved here must be added or
// moved in each row too. The damage is num dice of the given size: 3 and 19 mean 3d19.
struct row
{
    int spell;
    const char* name;
    int flavour;
    int colour;
    int glyph;
    int num, size;
    int to_hit;
    bool beam, explosion, cloud;
    int effect_power;
};
} // namespace

TEST_F(SpellBeams, EveryKindOfRowAtPower120AndHitDice10)
{
    // P = 120, HD = 10.
    const row rows[] = {
        {SPELL_MAGIC_DART, "magic dart", BEAM_MAGIC_MISSILE, LIGHTMAGENTA, ZAP, 3, 5, 1500, false,
         false, false, -1},
        {SPELL_FIREBALL, "fireball", BEAM_FIRE, RED, ZAP, 3, 19, 40, false, true, false, -1},
        {SPELL_BOLT_OF_FIRE, "bolt of fire", BEAM_FIRE, RED, ZAP, 3, 18, 21, true, false, false,
         -1},
        {SPELL_LIGHTNING_BOLT, "bolt of lightning", BEAM_ELECTRICITY, LIGHTCYAN, ZAP, 3, 17, 19,
         true, false, false, -1},
        {SPELL_FREEZING_CLOUD, "freezing blast", BEAM_COLD, WHITE, ZAP, 2, 19, 21, true, false,
         true, -1},
        {SPELL_MEPHITIC_CLOUD, "foul vapour", BEAM_POTION_STINKING_CLOUD, GREEN, ZAP, 1, 0, 18,
         false, true, true, 120},
        {SPELL_VIRADEVS_CRYSTAL_SPEAR, "crystal spear", BEAM_MAGIC_MISSILE, WHITE, MISSILE, 3, 28,
         28, false, false, false, -1},
        {SPELL_STONE_ARROW, "stone arrow", BEAM_MAGIC_MISSILE, LIGHTGREY, MISSILE, 3, 17, 17, false,
         false, false, -1},
        {SPELL_PAIN, "0", BEAM_PAIN, 1000, BLANK, 1, 13, -1, true, false, false, 80},
        {SPELL_SLOW, "0", BEAM_SLOW, 1000, BLANK, 1, 0, -1, true, false, false, -1},
        {SPELL_HASTE, "0", BEAM_HASTE, 1000, BLANK, 1, 0, -1, false, false, false, -1},
        {SPELL_MINOR_HEALING, "0", BEAM_HEALING, 1000, BLANK, 1, 0, 49, false, false, false, -1},
        {SPELL_DISINTEGRATE, "0", BEAM_DISINTEGRATION, 1000, BLANK, 1, 42, -1, true, false, false,
         50},
        {SPELL_SANDBLAST, "rocky blast", BEAM_FRAGMENTS, BROWN, ZAP, 3, 8, 23, false, false, false,
         -1},
        {SPELL_STING, "sting", BEAM_POISON, GREEN, ZAP, 1, 10, 60, false, false, false, -1},
        {SPELL_HELLFIRE, "blast of hellfire", BEAM_HELLFIRE, RED, ZAP, 3, 25, 24, true, true, false,
         -1},
        {SPELL_ACID_SPLASH, "splash of acid", BEAM_ACID, YELLOW, ZAP, 3, 7, 50, false, false, false,
         -1},
        {SPELL_FIRE_BREATH, "blast of flame", BEAM_FIRE, RED, ZAP, 3, 20, 30, true, false, false,
         -1},
        {SPELL_STICKY_FLAME_SPLASH, "sticky flame", BEAM_FIRE, RED, ZAP, 3, 5, 26, false, false,
         false, -1},
        {SPELL_ENERGY_BOLT, "bolt of energy", BEAM_NUKE, YELLOW, ZAP, 3, 20, 19, true, false, false,
         -1},
        {SPELL_ICE_STORM, "great blast of cold", BEAM_ICE, BLUE, ZAP, 10, ANY, 32, false, true,
         false, 120},
        {SPELL_MIASMA, "foul vapour", BEAM_MIASMA, DARKGREY, ZAP, 3, 10, 23, true, false, true, -1},
    };
    // One orc serves for the whole table. Only the spell changes from row to row, so a difference
    // between two rows comes from the spell alone.
    monsters& orc = caster(MONS_ORC, 10);
    for (const row& r : rows)
    {
        // Adds the spell's name to a failure message, since the line number alone would be the
        // same for each row.
        SCOPED_TRACE(spell_name_of(r.spell));
        const beam b = monster_spell_bolt(orc, r.spell, 120);
        EXPECT_EQ(r.name, b.name);
        EXPECT_EQ(r.flavour, b.flavour);
        EXPECT_EQ(r.colour, b.colour);
        EXPECT_EQ(static_cast<unsigned>(r.glyph), b.glyph);
        EXPECT_EQ(r.num, b.damage.num);
        // Ice storm is the one row that leaves its die size open.
        if (r.size != ANY)
        {
            EXPECT_EQ(r.size, b.damage.size);
        }
        EXPECT_EQ(r.to_hit, b.to_hit);
        EXPECT_EQ(r.beam, b.passes_through);
        EXPECT_EQ(r.explosion, b.is_explosion);
        EXPECT_EQ(r.cloud, b.bursts_into_cloud);
        EXPECT_EQ(r.effect_power, b.effect_power);
        // The same for the whole table, so it has no column. Fire storm, tested below, is
        // different: its killer is KILL_MONSTER.
        EXPECT_EQ(KILL_MONSTER_MISSILE, b.killer);
    }
    // Fields that matter for a few spells are checked here one by one instead of widening the
    // table.
    EXPECT_EQ(2, monster_spell_bolt(orc, SPELL_SANDBLAST, 120).range);
    EXPECT_EQ(60, monster_spell_bolt(orc, SPELL_FIREBALL, 120).foe_percent_needed);
    EXPECT_EQ("blast of fiery breath", monster_spell_bolt(orc, SPELL_FIRE_BREATH, 120).cause_text);
    EXPECT_EQ("energy", monster_spell_bolt(orc, SPELL_ENERGY_BOLT, 120).brief_name);
}

TEST_F(SpellBeams, PowerAndFoeDependentRows)
{
    monsters& orc = caster(MONS_ORC, 5);
    // Power 84 gives 56 below. The same ratio would turn 60 into 40, so the lower limit of 50
    // takes over here.
    EXPECT_EQ(50, monster_spell_bolt(orc, SPELL_PAIN, 60).effect_power) << "at least 50";
    orc.hit_dice = 7;
    EXPECT_EQ(56, monster_spell_bolt(orc, SPELL_PAIN, 84).effect_power);
    EXPECT_EQ(40, monster_spell_bolt(orc, SPELL_DISPEL_UNDEAD, 400).damage.size) << "capped";

    // The foe has to be set before the beam is asked for, because the dice depend on it: 3d20
    // against the player, 5d7 against a monster, at the same power and hit dice.
    orc.foe = MHITYOU;
    beam burst = monster_spell_bolt(orc, SPELL_HELLFIRE_BURST, 84);
    EXPECT_EQ(3, burst.damage.num);
    EXPECT_EQ(20, burst.damage.size);
    EXPECT_EQ(1, burst.ex_size);
    EXPECT_TRUE(burst.cause_text.empty());
    monsters& rat = put_monster(MONS_RAT, orc.pos() + coord_def(2, 2));
    orc.foe = monster_index(rat);
    burst = monster_spell_bolt(orc, SPELL_HELLFIRE_BURST, 84);
    EXPECT_EQ(5, burst.damage.num);
    EXPECT_EQ(7, burst.damage.size);

    const beam storm = monster_spell_bolt(orc, SPELL_FIRE_STORM, 200);
    EXPECT_EQ("great blast of fire", storm.name);
    EXPECT_EQ(BEAM_MAGMA, storm.flavour);
    EXPECT_TRUE(storm.is_explosion);
    EXPECT_EQ(100, storm.effect_power);
    EXPECT_EQ(30, storm.to_hit);
    EXPECT_EQ(KILL_MONSTER, storm.killer);
    // Checked as a range from 40 to 55 and not as one fixed number.
    EXPECT_GE(storm.foe_percent_needed, 40);
    EXPECT_LE(storm.foe_percent_needed, 55);
}

TEST_F(SpellBeams, DraconianBreathFollowsTheColour)
{
    // The first three sizes come from 2 x 10 = 20, of which 65 % is 13. The black draconian's
    // comes from the power instead: 120 / 17 is 7 in whole numbers, and 7 + 10 = 17, the size of
    // the lightning bolt in the table above.
    const struct
    {
        int type;
        const char* name;
        int flavour;
        int size; // HD 10: 2 x HD, cut to 65 % for the three named blasts
        const char* cause;
    } cases[] = {
        {MONS_RED_DRACONIAN, "searing blast", BEAM_FIRE, 13, "blast of searing breath"},
        {MONS_WHITE_DRACONIAN, "chilling blast", BEAM_COLD, 13, "blast of chilling breath"},
        {MONS_PLAYER_GHOST, "blast of negative energy", BEAM_NEGATIVE_ENERGY, 13,
         "blast of draining breath"},
        {MONS_BLACK_DRACONIAN, "bolt of lightning", BEAM_ELECTRICITY, 120 / 17 + 10, ""},
    };
    int row = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The counter goes up before it is used, so the casters stand one below the other, from
        // one to four rows down, and no two share a cell.
        monsters& mon = put_monster(c.type, you.pos() + coord_def(4, ++row));
        mon.hit_dice = 10;
        const beam b = monster_spell_bolt(mon, SPELL_DRACONIAN_BREATH, 120);
        EXPECT_EQ(c.name, b.name);
        EXPECT_EQ(c.flavour, b.flavour);
        EXPECT_EQ(3, b.damage.num);
        EXPECT_EQ(c.size, b.damage.size);
        EXPECT_EQ(c.cause, b.cause_text);
        // The cast's own set-up names the death cause after the beam.
        beam cast;
        // monster_spell_bolt() returns a new beam, while this call fills in the one it is given.
        // The cause differs as well: for the red draconian it is "searing blast" here and "blast
        // of searing breath" above.
        setup_monster_cast(mon, cast, SPELL_DRACONIAN_BREATH);
        EXPECT_EQ(c.name, cast.cause_text);
        EXPECT_EQ(mon.pos(), cast.source);
    }
    // The cloud spells keep their cloud through the cast's set-up.
    beam cloud;
    setup_monster_cast(caster(MONS_ORC, 10), cloud, SPELL_FREEZING_CLOUD);
    EXPECT_TRUE(cloud.bursts_into_cloud);
    EXPECT_EQ("frost",
              monster_spell_bolt(caster(MONS_WHITE_DRACONIAN, 10), SPELL_DRACONIAN_BREATH, 120)
                  .brief_name);
}

TEST_F(SpellBeams, ADragonSlayerInTheFoesHandsSpoilsTheAim)
{
    monsters& dragon = caster(MONS_DRAGON, 12);
    // Measured before the sword is in hand, to give the number that the later ones are compared
    // with.
    EXPECT_EQ(30, monster_spell_bolt(dragon, SPELL_FIRE_BREATH, 144).to_hit);
    empty_player_pack();
    you.inv[0] = make_item(OBJ_WEAPONS, WPN_LONG_SWORD, 0, SPWPN_DRAGON_SLAYING);
    // The equipment slot holds an index into the pack, so 0 means the sword just placed in
    // you.inv[0].
    you.equip[EQ_WEAPON] = 0;
    EXPECT_EQ(22, monster_spell_bolt(dragon, SPELL_FIRE_BREATH, 144).to_hit);
    // The player still wields the sword, so only the kind of caster can account for the unspoiled
    // 30.
    monsters& orc = caster(MONS_ORC, 12);
    EXPECT_EQ(30, monster_spell_bolt(orc, SPELL_FIRE_BREATH, 144).to_hit) << "not a dragon";
}

TEST_F(SpellBeams, SpellsWithoutABeamEndTheProgram)
{
    // EXPECT_DEATH runs its statement in a child process, so the test goes on after each one.
    // Three failures are told apart by their messages: a known spell without a beam, a number that
    // is no valid spell, and draconian breath from a monster that has none.
    monsters& orc = caster(MONS_ORC, 3);
    EXPECT_DEATH(monster_spell_bolt(orc, SPELL_AIRSTRIKE, 36),
                 "Unknown monster spell 'Airstrike' cast by orc");
    EXPECT_DEATH(monster_spell_bolt(orc, 170, 36), "Invalid spell #170 cast by orc");
    EXPECT_DEATH(monster_spell_bolt(orc, SPELL_DRACONIAN_BREATH, 36),
                 "Invalid monster using draconian breath spell");
}

TEST_F(SpellBeams, NoMonsterSpellSlotReachesASpellWithoutABeam)
{
    // Every spell of every monster spellbook, and those of ghosts and
    // demon lords, is prepared as a cast would prepare it; a spell without
    // a beam (Airstrike among them) would end the child process.
    EXPECT_EXIT(
        {
            monsters& mon = caster(MONS_ORC, 10);
            const auto prepare = [&](int spell)
            {
                // Marks an empty slot in a book, which is nothing to cast.
                if (spell == SPELL_NO_SPELL)
                    return;
                // A new beam for each spell, so that nothing set by one cast can hide what the
                // next leaves out. The target is filled in before the set-up, as an input to it.
                beam b;
                b.target = you.pos();
                setup_monster_cast(mon, b, spell);
            };
            for (const monster_spellbook& book : monster_spellbook_table)
                for (int spell : book.spells)
                    prepare(spell);
            // Every spell a ghost or demon lord may hold: the bones and
            // level readers accept no other.
            for (int spell = 0; spell < NUM_SPELLS; ++spell)
                if (ghost_may_cast(spell))
                    prepare(spell);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
