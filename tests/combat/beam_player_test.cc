// Beams meeting the player: explosions engulf, passing beams are only
// dodged, shields block and reflect (and a reflected bolt kills its firer),
// the death causes that name who is to blame, enchantments resisted and
// applied, and sticky flame burning over turns.
#include <string>

#include <gtest/gtest.h>

#include "beam_effects_fixture.h"
#include "combat/beam.h"
#include "items/identify.h"
#include "monster_rules/ench_changes.h"
#include "player/mutation.h"
#include "player_rules/player_conditions.h"
#include "tutorial_probe.h"

namespace
{
// Brings beams to the player's cell and checks what follows: a dodge, a block, a reflection,
// damage, an enchantment or a recorded death. Most tests take a bolt from incoming() or
// monster_bolt(), change the fields that matter, and call a single step such as player_blocks(),
// affect_player(), hurt_player() or reflect(); only the test where the firer dies runs a whole
// fire(). Outcomes are read from the shared player record, the beam, the messages from texts() and
// the record of the game's end. As the player record lasts through a test, mutations and durations
// set for one check are put back before the next.
class BeamOnPlayer : public BeamEffectsTest
{
protected:
    void TearDown() override
    {
        // The test of enchantments marks this wand as known, which changes the message for a
        // polymorph beam aimed at oneself. Undoing it here works even when a test stops early, and
        // it comes before the base class does its own clearing.
        set_type_id_state(OBJ_WANDS, WAND_POLYMORPH_OTHER, IDSTATE_UNKNOWN, true);
        BeamEffectsTest::TearDown();
    }

    // A bolt that arrives at the player's cell from a cell to the east.
    static beam incoming(beam_type flavour, int num, int size)
    {
        // player_bolt builds the player's own shot. Changing source, killer and attitude turns it
        // into a hostile bolt that is nobody's in particular; tests that need a culprit overwrite
        // the killer afterwards.
        beam b = player_bolt(flavour, you.pos(), num, size);
        b.source = coord_def(44, 35);
        b.killer = KILL_MISC;
        b.firer_attitude = ATT_HOSTILE;
        return b;
    }

    static item_record& wear_shield(int plus, int ego)
    {
        // The caller gets a reference to the worn item itself, so it can check later whether the
        // shield has become identified.
        item_record& shield = equip_item(5, EQ_SHIELD, OBJ_ARMOUR, ARM_SHIELD, plus);
        shield.special = ego;
        return shield;
    }
};
} // namespace

TEST_F(BeamOnPlayer, AnExplosionIsNeverDodgedOrBlockedAndEngulfs)
{
    wear_shield(100, SPARM_NORMAL);
    beam b = incoming(BEAM_FIRE, 1, 1);
    b.is_explosion = true;
    b.in_explosion_phase = true;
    // So poor a to-hit and so strong a shield would stop an ordinary bolt, so only the explosion
    // flags can account for the answer below.
    b.to_hit = 1;
    EXPECT_FALSE(b.player_blocks());
    b.affect_player();
    EXPECT_EQ("The bolt of testing engulfs you!\n", texts().substr(0, 33));
    EXPECT_LT(you.hp, 100);
}

TEST_F(BeamOnPlayer, APassingBeamIsNotBlockedByAShield)
{
    wear_shield(100, SPARM_NORMAL);
    beam lightning = incoming(BEAM_ELECTRICITY, 1, 1);
    lightning.passes_through = true;
    lightning.to_hit = HIT_ALWAYS; // it cannot be dodged, and no shield stops it
    EXPECT_FALSE(lightning.player_blocks());
    EXPECT_EQ(0, you.shield_blocks);
    // A clumsy one is dodged.
    lightning.to_hit = 1;
    // True means that the beam does not land, whether by a dodge or by a block. The block count,
    // still 0, tells the two apart.
    EXPECT_TRUE(lightning.player_blocks());
    EXPECT_EQ("The bolt of testing misses you.\n", texts());
    EXPECT_EQ(0, you.shield_blocks);

    beam bolt = incoming(BEAM_MAGIC, 1, 1);
    // The same to-hit as the dodged lightning, but this bolt does not pass through, so the shield
    // meets it. A block also uses up the bolt's range, which ends its flight.
    bolt.to_hit = 1;
    EXPECT_TRUE(bolt.player_blocks());
    EXPECT_EQ("You block the bolt of testing.\n", texts());
    EXPECT_EQ(1, you.shield_blocks);
    EXPECT_GE(bolt.range_spent, bolt.range);
}

TEST_F(BeamOnPlayer, AReflectedBoltKillsItsFirer)
{
    item_record& shield = wear_shield(100, SPARM_REFLECTION);
    monsters& orc = put_fighter(MONS_ORC, coord_def(44, 35));
    // With 1 hit point and no evasion, the orc should fall to its own bolt, whose ten one-sided
    // dice always make 10.
    orc.hp = orc.max_hp = 1;
    orc.ev = 0;
    beam b = monster_bolt(orc, BEAM_MAGIC, you.pos(), 10, 1);
    b.to_hit = 1;
    b.fire();
    const std::string said = texts();
    EXPECT_NE(std::string::npos, said.find("Your shield reflects the bolt of testing!")) << said;
    EXPECT_FALSE(orc.alive());
    EXPECT_EQ(1, b.reflection_count);
    // NON_MONSTER stands for the player as the reflector; a monster would be named by its index.
    EXPECT_EQ(NON_MONSTER, b.last_reflector);
    EXPECT_TRUE(shield.flags & ISFLAG_TYPE_KNOWN);
    EXPECT_EQ(100, you.hp);
}

TEST_F(BeamOnPlayer, TheDeathCauseNamesWhoIsToBlame)
{
    monsters& orc = put_fighter(MONS_ORC, coord_def(44, 35));
    monsters& spore = put_fighter(MONS_GIANT_SPORE, coord_def(44, 36));
    struct cause_case
    {
        const char* what;
        killer_type killer;
        int firer;
        // A reflection outranks a bounce: the second row has one of each and must be recorded as
        // DEATH_REFLECT by the orc, while the first has only the bounce and gives DEATH_BOUNCE.
        int bounces, reflections, reflector;
        bool at_feet;
        // For the player's own shot this text decides the cause as well. Without it the plain case
        // is DEATH_TARGETING with nothing in aux; with "a misfire" it becomes DEATH_WILD_MAGIC and
        // the text is passed on.
        const char* cause_text;
        death_cause_type cause;
        int killer_kind; // the monster's kind, or the source when none
        const char* aux;
    };
    const int o = monster_index(orc);
    const int s = monster_index(spore);
    const cause_case cases[] = {
        {"own, bounced", KILL_PLAYER_MISSILE, NON_MONSTER, 1, 0, -1, false, "", DEATH_BOUNCE,
         NON_MONSTER, "bolt of testing"},
        {"own, reflected by the orc", KILL_PLAYER_MISSILE, NON_MONSTER, 1, 1, o, false, "",
         DEATH_REFLECT, MONS_ORC, "bolt of testing"},
        {"own, at the feet", KILL_PLAYER, NON_MONSTER, 0, 0, -1, true, "", DEATH_SELF_AIMED,
         NON_MONSTER, "bolt of testing"},
        {"own, aimed badly", KILL_PLAYER_MISSILE, NON_MONSTER, 0, 0, -1, false, "", DEATH_TARGETING,
         NON_MONSTER, ""},
        {"own, wild", KILL_PLAYER_MISSILE, NON_MONSTER, 0, 0, -1, false, "a misfire",
         DEATH_WILD_MAGIC, NON_MONSTER, "a misfire"},
        {"the orc's", KILL_MONSTER_MISSILE, o, 0, 0, -1, false, "an orcish spell", DEATH_BEAM,
         MONS_ORC, "an orcish spell"},
        {"a spore's blast", KILL_MONSTER, s, 0, 0, -1, false, "a spore", DEATH_SPORE,
         MONS_GIANT_SPORE, "a spore"},
        {"nobody's", KILL_MISC, NON_MONSTER, 0, 0, -1, false, "a trap", DEATH_WILD_MAGIC,
         NON_MONSTER, "a trap"},
    };
    for (const cause_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        you.hp = 1;
        // Without this, the death recorded for the row before could satisfy the checks of a row
        // that killed nobody.
        ended->clear();
        beam b = incoming(BEAM_MAGIC, 1, 1);
        b.killer = c.killer;
        b.firer_index = c.firer;
        b.bounce_count = c.bounces;
        b.reflection_count = c.reflections;
        b.last_reflector = c.reflector;
        b.aimed_at_feet = c.at_feet;
        b.cause_text = c.cause_text;
        // Damage is dealt directly, with no dodge, block or dice in between: 5 points against 1
        // hit point kill in every row.
        b.hurt_player(5);
        ASSERT_TRUE(ended->ended());
        EXPECT_EQ(c.cause, ended->entry.death_kind);
        EXPECT_EQ(c.killer_kind, ended->entry.killer_monster_type);
        EXPECT_EQ(c.aux, ended->entry.kill_aux);
    }
}

// The plain "You resist." of a resisted enchantment is the stock message,
// which offers the tutorial's hint on resisting.
TEST_F(BeamOnPlayer, AResistedEnchantmentOffersTheTutorialsHintOnResisting)
{
    tutorial_probe tutorial;
    you.mutations[MUT_MAGIC_RESISTANCE] = 3;
    beam slow = incoming(BEAM_SLOW, 0, 0);
    // No power against three levels of magic resistance, so that the enchantment is turned away.
    slow.effect_power = 0;
    slow.affect_player();
    you.mutations[MUT_MAGIC_RESISTANCE] = 0;
    EXPECT_EQ("You resist.\n", texts());
    EXPECT_TRUE(tutorial.given(TEV_RESISTED));
}

TEST_F(BeamOnPlayer, EnchantmentsOnThePlayer)
{
    // A strong mind turns a feeble enchantment away, and says who tried.
    you.mutations[MUT_MAGIC_RESISTANCE] = 3;
    you.attribute[ATTR_DIVINE_REGENERATION] = 1;
    beam slow = incoming(BEAM_SLOW, 0, 0);
    slow.effect_power = 0;
    slow.affect_player();
    EXPECT_EQ("You resist.\n", texts());
    EXPECT_EQ(0, you.duration[DUR_SLOW]);
    monsters& ghost = put_fighter(MONS_GOBLIN, coord_def(44, 35));
    add_enchantment(ghost, monster_enchantment(ENCH_INV, 0, KC_OTHER, 100));
    // The firer is invisible, so the message has to say "Something" and not name the goblin.
    slow = monster_bolt(ghost, BEAM_SLOW, you.pos());
    slow.effect_power = 0;
    slow.affect_player();
    // An unseen attacker also pauses automatic pick-up.
    EXPECT_NE(std::string::npos, texts().find("Something tries to affect you, but you resist.\n"));
    you.mutations[MUT_MAGIC_RESISTANCE] = 0;
    you.attribute[ATTR_DIVINE_REGENERATION] = 0;

    struct player_case
    {
        beam_type flavour;
        killer_type killer;
        const char* text;
        // Whether the beam's effect was noticed. Of these rows only the slowing, which really
        // takes hold, sets it.
        bool noticed;
    };
    const player_case cases[] = {
        {BEAM_DEGENERATION, KILL_MISC, "Software bugs nibble your toes!\n", false},
        {BEAM_POLYMORPH, KILL_PLAYER_MISSILE, "Nothing appears to happen.\n", false},
        {BEAM_BANISHMENT, KILL_PLAYER_MISSILE,
         "This spell isn't strong enough to banish yourself.\n", false},
        {BEAM_SLOW, KILL_MISC, "", true},
    };
    for (const player_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        beam b = incoming(c.flavour, 1, 1);
        b.killer = c.killer;
        // High power, and the resistance was removed above, so that the rows test the effects and
        // not the resisting.
        b.effect_power = 1000;
        b.affect_player();
        const std::string said = texts();
        // Only the start of the output is compared. The empty text of the slowing row therefore
        // matches anything, and that row rests on the noticed flag and on the duration checked
        // after the loop.
        EXPECT_EQ(c.text, said.substr(0, std::string(c.text).size()));
        EXPECT_EQ(c.noticed, b.effect_noticed);
    }
    EXPECT_GT(you.duration[DUR_SLOW], 0);

    // The same beam as in the table, but now that the wand is known the player is told why nothing
    // happens.
    set_type_id_state(OBJ_WANDS, WAND_POLYMORPH_OTHER, IDSTATE_KNOWN, true);
    beam poly = incoming(BEAM_POLYMORPH, 0, 0);
    poly.killer = KILL_PLAYER_MISSILE;
    poly.affect_player();
    EXPECT_EQ("This is polymorph other only!\n", texts());

    // A monster's banishment sends the player away in its name.
    monsters& orc = put_fighter(MONS_ORC, coord_def(44, 36));
    beam banish = monster_bolt(orc, BEAM_BANISHMENT, you.pos());
    banish.effect_power = 1000;
    banish.affect_player();
    EXPECT_TRUE(you.banished);
    EXPECT_EQ("orc", you.banished_by);
    EXPECT_TRUE(banish.effect_noticed);
}

TEST_F(BeamOnPlayer, PainAndBacklight)
{
    you.mutations[MUT_TORMENT_RESISTANCE] = 1;
    beam pain = incoming(BEAM_PAIN, 5, 5);
    // High power in both calls, so the torment resistance is the only thing that changes between
    // them.
    pain.effect_power = 1000;
    pain.affect_player();
    EXPECT_EQ("You are unaffected.\n", texts());
    EXPECT_EQ(100, you.hp);
    you.mutations[MUT_TORMENT_RESISTANCE] = 0;
    pain.affect_player();
    EXPECT_EQ("Pain shoots through your body!\n", texts().substr(0, 31));
    EXPECT_LT(you.hp, 100);
    // The beam fills in this text itself while it acts, ready for the record if the pain should
    // kill.
    EXPECT_EQ("by nerve-wracking pain", pain.cause_text);

    you.duration[DUR_BACKLIGHT] = 240;
    beam light = incoming(BEAM_BACKLIGHT, 0, 0);
    light.effect_power = 1000;
    light.affect_player();
    EXPECT_EQ("You glow brighter.\n", texts());
    // A fresh light below gives at least 15, and 240 plus 15 would already be 255. The exact 250
    // is thus a ceiling on the duration.
    EXPECT_EQ(250, you.duration[DUR_BACKLIGHT]);
    you.duration[DUR_BACKLIGHT] = 0;
    light.affect_player();
    EXPECT_EQ("You are outlined in light.\n", texts());
    EXPECT_GE(you.duration[DUR_BACKLIGHT], 15);
    EXPECT_LE(you.duration[DUR_BACKLIGHT], 35);
}

TEST_F(BeamOnPlayer, StickyFlameBurnsOverTurns)
{
    // Enough hit points to outlast the burning, as a death would cut the test short.
    you.hp = you.hp_max = 500;
    you.duration[DUR_PARALYSIS] = 5;
    beam flame = incoming(BEAM_FIRE, 1, 1);
    // The flavour is plain fire; it is the name that makes the flame stick.
    flame.name = "sticky flame";
    flame.harms_items = false;
    flame.affect_player();
    EXPECT_GT(you.duration[DUR_LIQUID_FLAMES], 0);
    const int hp_after_hit = you.hp;
    // The limit of 200 turns keeps the test from hanging if the flames never go out.
    for (int turn = 0; turn < 200 && you.duration[DUR_LIQUID_FLAMES] > 0; ++turn)
    {
        player_burn_liquid_flames();
        // The test counts the turns down itself. Burning may already have put the flames out, and
        // without this check the duration would drop below zero.
        if (you.duration[DUR_LIQUID_FLAMES] > 0)
            --you.duration[DUR_LIQUID_FLAMES];
    }
    EXPECT_EQ(0, you.duration[DUR_LIQUID_FLAMES]);
    EXPECT_LT(you.hp, hp_after_hit);
}

TEST_F(BeamOnPlayer, AReflectionWhereNobodyStandsIsReportedAndGoesOn)
{
    beam b = incoming(BEAM_MAGIC, 1, 1);
    b.target = coord_def(42, 33);
    b.target_is_position = true; // the beam stands on the empty target cell
    b.reflect();
    // Here -1 means nobody at all, which differs from the NON_MONSTER that marks the player.
    EXPECT_EQ(-1, b.last_reflector);
    EXPECT_EQ(1, b.reflection_count);
    EXPECT_EQ(coord_def(42, 33), b.source);
    EXPECT_EQ(coord_def(44, 35), b.target); // back where it came from
    // The message window may wrap the long line; the words are what count.
    std::string said = take_channel(MSGCH_DIAGNOSTICS);
    // Stops one short of the end, so the closing newline survives. Writing i + 1 on the left also
    // keeps an empty string from wrapping round to a huge bound.
    for (size_t i = 0; i + 1 < said.size(); ++i)
        if (said[i] == '\n')
            said[i] = ' ';
    EXPECT_EQ("Bolt reflected by neither player nor monster (bolt = bolt of testing, item = "
              "none)\n",
              said);
}

TEST_F(BeamOnPlayer, ArmourHeavierThanLightIsPractisedWhateverTheSkill)
{
    // Ring mail is not light armour: Armour skill that offsets its evasion
    // penalty does not make it light, so fragments still train the skill.
    equip_item(6, EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_RING_MAIL);
    you.skills[SK_ARMOUR] = 6;
    you.skill_points[SK_ARMOUR] = 1000;
    you.exp_pool = 100000;
    // Practice comes by chance, so fragments are thrown until the points rise, at most 300 times.
    for (int i = 0; i < 300 && you.skill_points[SK_ARMOUR] == 1000; ++i)
    {
        // Refilled on each round, so that the damage cannot add up to a death before the skill is
        // trained.
        you.hp = you.hp_max = 1000;
        beam b = incoming(BEAM_FRAGMENTS, 1, 1);
        b.to_hit = 1000;
        b.affect_player();
    }
    EXPECT_GT(you.skill_points[SK_ARMOUR], 1000);
    // Throws away the messages of all those hits, as their wording is not tested here.
    texts();
}
