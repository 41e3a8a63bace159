// Enchantment beams meeting monsters: every flavour against monsters of each
// holiness with the resisted, unaffected, affected and handled outcomes and
// their messages; the reports of the whole hit; petrification over two
// casts; poison and sticky flame running their course; the mass
// enchantment of the monsters in view; and mimics.
#include <string>

#include <gtest/gtest.h>

#include "beam_effects_fixture.h"
#include "combat/beam.h"
#include "combat/beam_enchant.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/ench_ticks.h"
#include "monster_rules/mon_names.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "world/env.h"

namespace
{
class EnchantMonsters : public BeamEffectsTest
{
protected:
    // Tests with several monsters put the others on the literal cells (43, 36) and (43, 34) around
    // this one, so moving it can make two monsters share a cell.
    const coord_def cell{43, 35};

    static beam enchantment(beam_type flavour, int power, const coord_def& where)
    {
        // The arguments 2 and 4 become the bolt's damage dice. player_bolt leaves effect_power
        // alone, so the strength that the enchantments are tested against has to be set here.
        beam b = player_bolt(flavour, where, 2, 4);
        b.effect_power = power;
        return b;
    }
};

// Powers that no monster here resists, and that an Angel always resists.
constexpr int OVERWHELMING = 1000;
// Zero power also shows which effects skip the resistance check: the Angel resists BEAM_SLOW at
// this power but is still hurried by BEAM_HASTE.
constexpr int FEEBLE = 0;
} // namespace

// Each row calls try_enchant_monster directly, without a flight, so the text compared is what the
// effect prints. Rows that expect an empty text are those where the report is left to the caller,
// which the next test covers through fire().
TEST_F(EnchantMonsters, EveryFlavourAgainstEveryKindOfMonster)
{
    struct enchant_case
    {
        beam_type flavour;
        int type;
        int power;
        // ER_HANDLED differs from ER_UNAFFECTED in who speaks: the effect has already printed its
        // own line, as for the rat's soul, so the caller must not add a second one.
        enchant_result result;
        const char* text; // printed by the effect itself
    };
    const enchant_case cases[] = {
        {BEAM_SLOW, MONS_GOBLIN, OVERWHELMING, ER_AFFECTED, "The goblin seems to slow down.\n"},
        {BEAM_SLOW, MONS_ANGEL, FEEBLE, ER_RESISTED, ""},
        {BEAM_SLOW, MONS_FIRE_VORTEX, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_HASTE, MONS_ANGEL, FEEBLE, ER_AFFECTED, "The Angel seems to speed up.\n"},
        {BEAM_PARALYSIS, MONS_MUMMY, OVERWHELMING, ER_AFFECTED,
         "The mummy suddenly stops moving!\n"},
        {BEAM_CONFUSION, MONS_HELL_HOUND, OVERWHELMING, ER_AFFECTED,
         "The hell hound appears confused.\n"},
        {BEAM_CONFUSION, MONS_ICE_BEAST, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_INVISIBILITY, MONS_GOBLIN, FEEBLE, ER_AFFECTED,
         "The goblin flickers and vanishes!\n"
         "Deactivating autopickup; reactivate with Ctrl+A.\n"},
        {BEAM_ENSLAVE, MONS_GOBLIN, OVERWHELMING, ER_AFFECTED, "The goblin is charmed.\n"},
        {BEAM_POLYMORPH, MONS_MUMMY, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_DEGENERATION, MONS_MUMMY, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_DEGENERATION, MONS_PULSATING_LUMP, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_ENSLAVE_UNDEAD, MONS_MUMMY, OVERWHELMING, ER_AFFECTED, "The mummy is enslaved.\n"},
        {BEAM_ENSLAVE_UNDEAD, MONS_GOBLIN, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_ENSLAVE_SOUL, MONS_GOBLIN, FEEBLE, ER_AFFECTED,
         "The goblin's soul is now ripe for the taking.\n"},
        {BEAM_ENSLAVE_SOUL, MONS_MUMMY, FEEBLE, ER_UNAFFECTED, ""},
        {BEAM_ENSLAVE_SOUL, MONS_RAT, FEEBLE, ER_HANDLED, "The rat is unaffected.\n"},
        {BEAM_PAIN, MONS_GOBLIN, OVERWHELMING, ER_AFFECTED, "The goblin convulses in agony!\n"},
        {BEAM_PAIN, MONS_MUMMY, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_DISPEL_UNDEAD, MONS_MUMMY, FEEBLE, ER_AFFECTED, "The mummy convulses!\n"},
        {BEAM_DISPEL_UNDEAD, MONS_GOBLIN, FEEBLE, ER_UNAFFECTED, ""},
        {BEAM_DISINTEGRATION, MONS_HELL_HOUND, OVERWHELMING, ER_AFFECTED,
         "The hell hound is blasted.\n"},
        {BEAM_ENSLAVE_DEMON, MONS_GOBLIN, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_ENSLAVE_DEMON, MONS_GERYON, OVERWHELMING, ER_RESISTED, ""},
        {BEAM_PETRIFY, MONS_GIANT_SPORE, OVERWHELMING, ER_AFFECTED,
         "The giant spore is moving more slowly.\n"},
        {BEAM_SLEEP, MONS_GOBLIN, OVERWHELMING, ER_AFFECTED, "The goblin looks drowsy...\n"},
        {BEAM_SLEEP, MONS_GIANT_SPORE, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_SLEEP, MONS_ANGEL, OVERWHELMING, ER_UNAFFECTED, ""},
        {BEAM_DIGGING, MONS_GOBLIN, OVERWHELMING, ER_AFFECTED, ""},
    };
    for (const enchant_case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.flavour) + " on " + std::to_string(c.type));
        monsters& mon = put_fighter(c.type, cell);
        mon.hp = mon.max_hp = 100; // the damaging ones never kill
        // A new beam for each row, because effect_noticed is kept on the beam and a true from one
        // row would still be set in the next.
        beam b = enchantment(c.flavour, c.power, cell);
        EXPECT_EQ(c.result, b.try_enchant_monster(mon));
        // texts() also empties the message queue, so each row is compared with its own lines
        // alone.
        EXPECT_EQ(c.text, texts());
        // Noticing needs both a text and ER_AFFECTED. The rat has a text but is ER_HANDLED, and
        // digging on a goblin is ER_AFFECTED without a text, so both rows expect false.
        EXPECT_EQ(*c.text != 0 && c.result == ER_AFFECTED, b.effect_noticed);
        // The next row puts its monster on the same cell, so the grid entry is emptied along with
        // the monster record.
        mgrd(cell) = NON_MONSTER;
        reset_monster(mon);
    }
}

// Here the beam goes through fire(), so the text is the sum of what the effect printed and what
// the hit added. Comparing it whole proves there is exactly one line: the hit speaks for the
// vortex and the Angel and stays quiet for the goblin.
TEST_F(EnchantMonsters, TheHitReportsWhatTheEffectDidNot)
{
    struct report_case
    {
        beam_type flavour;
        int type;
        int power;
        const char* text;
        int foes_hurt;
    };
    const report_case cases[] = {
        {BEAM_SLOW, MONS_FIRE_VORTEX, OVERWHELMING, "The fire vortex is unaffected.\n", 0},
        {BEAM_SLOW, MONS_ANGEL, FEEBLE, "The Angel resists.\n", 0},
        {BEAM_SLOW, MONS_GOBLIN, OVERWHELMING, "The goblin seems to slow down.\n", 1},
    };
    for (const report_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        monsters& mon = put_fighter(c.type, cell);
        beam b = enchantment(c.flavour, c.power, cell);
        b.fire();
        EXPECT_EQ(c.text, texts());
        EXPECT_EQ(c.foes_hurt, b.foe_tally.hurt);
        // message_shown belongs to the hit's own report. It is true for the vortex and the Angel,
        // and false for the goblin, whose line came from the effect.
        EXPECT_EQ(*c.text && c.foes_hurt == 0, b.message_shown);
        mgrd(cell) = NON_MONSTER;
        reset_monster(mon);
    }
}

TEST_F(EnchantMonsters, ARepulsedSlaveAndAnInjuredSoulAreHandled)
{
    // The god is the only reason for the refusal: the table above has the same flavour and power
    // enslave a mummy. The god stays set for the goblin's soul below as well.
    you.religion = GOD_SHINING_ONE;
    monsters& mummy = put_fighter(MONS_MUMMY, cell);
    beam undead = enchantment(BEAM_ENSLAVE_UNDEAD, OVERWHELMING, cell);
    EXPECT_EQ(ER_HANDLED, apply_enchantment_to_monster(undead, mummy));
    EXPECT_EQ("The mummy is repulsed!\n", texts());
    EXPECT_NE(ATT_FRIENDLY, mummy.attitude);

    monsters& gob = put_fighter(MONS_GOBLIN, coord_def(43, 36));
    // 10 of 40 hit points is a quarter of full health. A goblin at 100 of 100 loses its soul to
    // the same beam in the table above, so the wound alone changes the result.
    gob.max_hp = 40;
    gob.hp = 10;
    beam soul = enchantment(BEAM_ENSLAVE_SOUL, FEEBLE, gob.pos());
    EXPECT_EQ(ER_HANDLED, apply_enchantment_to_monster(soul, gob));
    EXPECT_EQ("The goblin's soul is too badly injured.\n", texts());
}

TEST_F(EnchantMonsters, AgonyHalvesButNeverKills)
{
    monsters& gob = put_fighter(MONS_GOBLIN, cell);
    beam agony = enchantment(BEAM_PAIN, OVERWHELMING, cell);
    // The name chooses the halving, not the flavour: BEAM_PAIN under the fixture's usual name
    // makes a goblin convulse instead.
    agony.name = "agony";
    gob.hp = 9;
    apply_enchantment_to_monster(agony, gob);
    // 9 halves to 4, as the odd point is lost. At 1 the same halving would give 0, so the second
    // cast checks that the result stops at 1.
    EXPECT_EQ(4, gob.hp);
    gob.hp = 1;
    apply_enchantment_to_monster(agony, gob);
    EXPECT_EQ(1, gob.hp);
    EXPECT_TRUE(gob.alive());
}

TEST_F(EnchantMonsters, PetrificationTakesTwoCastsAndRunsItsCourse)
{
    monsters& gob = put_fighter(MONS_GOBLIN, cell);
    beam b = enchantment(BEAM_PETRIFY, OVERWHELMING, cell);
    b.petrify_monster(gob);
    EXPECT_TRUE(has_enchantment(gob, ENCH_PETRIFIED));
    EXPECT_TRUE(has_enchantment(gob, ENCH_PETRIFYING));
    EXPECT_EQ("The goblin is moving more slowly.\n", texts());
    // The second cast finds ENCH_PETRIFYING still there and finishes the change: the stiffening
    // goes and the other message is printed. Any tick between the casts could end the stiffening
    // first, so none is run here.
    b.petrify_monster(gob);
    EXPECT_FALSE(has_enchantment(gob, ENCH_PETRIFYING));
    EXPECT_EQ("The goblin stops moving altogether!\n", texts());

    // Left alone, the stiffening wears off before the stone does.
    monsters& orc = put_fighter(MONS_ORC, coord_def(43, 36));
    b.petrify_monster(orc);
    bool stiffening_ended_first = false;
    // The limit of 500 turns keeps the loop finite if the petrification does not end.
    for (int turn = 0; turn < 500 && has_enchantment(orc, ENCH_PETRIFIED); ++turn)
    {
        tick_all_enchantments(orc);
        // This needs a turn on which the stone is left without the stiffening. If both ended on
        // the same tick, the flag would stay false and the test would fail.
        if (!has_enchantment(orc, ENCH_PETRIFYING) && has_enchantment(orc, ENCH_PETRIFIED))
            stiffening_ended_first = true;
    }
    EXPECT_TRUE(stiffening_ended_first);
}

TEST_F(EnchantMonsters, PoisonAndStickyFlameRunTheirCourse)
{
    monsters& gob = put_fighter(MONS_GOBLIN, cell);
    // Enough hit points to live through the poison and the flame together, so the loop below ends
    // because the enchantments ran out and not because the goblin died.
    gob.hp = gob.max_hp = 200;
    // Level 0 adds nothing and returns false, so the goblin is still unpoisoned for the next call,
    // which expects the first-time message.
    EXPECT_FALSE(poison_monster(gob, KC_YOU, 0, false, true));
    // The Shining One takes twice the poisoning's level as penance.
    you.religion = GOD_SHINING_ONE;
    you.piety = 100;
    you.penance.init(0);
    EXPECT_TRUE(poison_monster(gob, KC_YOU, 1, false, true));
    // Only the start of the text is checked, since lines about the god may follow the poisoning.
    EXPECT_EQ(0u, texts().find("The goblin is poisoned.\n"));
    EXPECT_GE(you.penance[GOD_SHINING_ONE], 10);
    EXPECT_LE(you.penance[GOD_SHINING_ONE], 14);
    // Without a god the second poisoning prints its one line and nothing else, so the text can be
    // compared whole.
    you.religion = GOD_NO_GOD;
    you.penance.init(0);
    EXPECT_TRUE(poison_monster(gob, KC_YOU, 2, false, true));
    EXPECT_EQ("The goblin looks even sicker.\n", texts());

    EXPECT_TRUE(coat_monster_in_flame(gob, KC_YOU, 2, true));
    EXPECT_EQ("The goblin is covered in liquid flames!\n", texts());

    for (int turn = 0;
         turn < 500 && (has_enchantment(gob, ENCH_POIS) || has_enchantment(gob, ENCH_FIRE)); ++turn)
    {
        tick_all_enchantments(gob);
    }
    EXPECT_FALSE(has_enchantment(gob, ENCH_POIS));
    EXPECT_FALSE(has_enchantment(gob, ENCH_FIRE));
    // Both enchantments being gone is not enough: the lost hit points show that the ticks did harm
    // on the way.
    EXPECT_LT(gob.hp, 200);
    // Drops whatever the ticks printed, or the check for an empty text below would see it.
    take_messages();

    // Resistance keeps poison off unless forced; sticky flame has no force.
    monsters& lump = put_fighter(MONS_PULSATING_LUMP, coord_def(43, 36));
    EXPECT_FALSE(poison_monster(lump, KC_OTHER, 3, false, true));
    // The last two arguments are force and verbose. Forcing gets past the resistance that stopped
    // the same level 3 a line earlier, and with verbose off it does so silently.
    EXPECT_TRUE(poison_monster(lump, KC_OTHER, 3, true, false));
    EXPECT_EQ("", texts()); // not verbose
    monsters& spore = put_fighter(MONS_PLAYER_GHOST, coord_def(43, 34));
    EXPECT_FALSE(coat_monster_in_flame(spore, KC_OTHER, 3, true));
}

TEST_F(EnchantMonsters, TheMassEnchantmentReportsOverEveryMonsterInView)
{
    monsters& gob = put_fighter(MONS_GOBLIN, coord_def(43, 35));
    monsters& orc = put_fighter(MONS_ORC, coord_def(44, 35));
    monsters& angel = put_fighter(MONS_ANGEL, coord_def(45, 35));
    monsters& vortex = put_fighter(MONS_FIRE_VORTEX, coord_def(40, 33));
    put_fighter(MONS_GOBLIN, coord_def(40, 5)); // out of sight
    // Sight is worked out again once everyone is placed, because the mass enchantment picks its
    // targets by what is in view.
    update_player_los();

    // Starting at -1 tells a count that was written as 0 from one that was not written at all.
    int affected = -1, attempted = -1;
    EXPECT_TRUE(enchant_visible_monsters(ENCH_FEAR, OVERWHELMING, MHITYOU, &affected, &attempted));
    // Four of the five monsters count as attempted. The goblin at (40, 5) is out of sight, so it
    // is neither counted nor reported.
    EXPECT_EQ(4, attempted);
    EXPECT_EQ(2, affected);
    EXPECT_EQ("The goblin looks frightened!\n"
              "The orc looks frightened!\n"
              "The Angel is unaffected.\n"
              "The fire vortex is unaffected.\n",
              texts());
    // MHITYOU as the source is recorded as KC_YOU, so what follows from the fear is credited to
    // the player.
    EXPECT_EQ(KC_YOU, get_enchantment(gob, ENCH_FEAR).who);
    EXPECT_TRUE(has_enchantment(orc, ENCH_FEAR));
    EXPECT_FALSE(has_enchantment(angel, ENCH_FEAR));

    // A mass charm ignores the living entirely; nothing shown is nothing.
    EXPECT_FALSE(
        enchant_visible_monsters(ENCH_CHARM, OVERWHELMING, MHITYOU, &affected, &attempted));
    // The count is written even when the call returns false, so it is 0 here and not the 2 left
    // from the fear.
    EXPECT_EQ(0, affected);
    EXPECT_EQ("Nothing appears to happen.\n", texts());

    // Confusion skips what cannot be confused without a word.
    EXPECT_TRUE(enchant_visible_monsters(ENCH_CONF, OVERWHELMING, MHITYOU, &affected, nullptr));
    EXPECT_FALSE(has_enchantment(vortex, ENCH_CONF));
    EXPECT_EQ(std::string::npos, texts().find("vortex"));
}

TEST_F(EnchantMonsters, AMimicHitByAnEnchantmentGivesItselfAway)
{
    monsters& mimic = put_fighter(MONS_GOLD_MIMIC, cell);
    // The pending teleport is what makes the position below predictable: alert_mimic leaves the
    // mimic where it stands, while the revealed flag is set regardless.
    add_enchantment(mimic, monster_enchantment(ENCH_TP, 0, KC_OTHER, 100));
    alert_mimic(mimic);
    EXPECT_EQ(cell, mimic.pos()); // a teleport already pending: it waits
    EXPECT_TRUE(mimic.flags & MF_MIMIC_REVEALED);
}
