// The miscast object: its preconditions, blame and kill attribution for each
// kind of source, the cause texts, the severity roll, the effect text with
// its placeholders and channel, the lethality re-roll and its bound; and the
// primitives the school effects are built from, on the player and on a seen
// and an unseen monster.
#include "magic/spl-miscast.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "effect_fixture.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "game_over_catch.h"
#include "items/itemprop.h"
#include "magic/spl-miscast-primitives.h"
#include "miscast_watch.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_conditions.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "player/player_stats.h"
#include "religion/religion.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/los.h"

namespace
{
// A regular expression matching the text literally.
std::string literal(const std::string& text)
{
    // Backslash-escapes regex metacharacters one by one, so "level >= 0 && level <= 3" stays as it
    // is while "count_bits(_school) == 1" becomes "count_bits\(_school\) == 1". Without this the
    // parentheses would form a group and the pattern would no longer match the assertion text that
    // the death tests look for.
    std::string out;
    for (const char c : text)
    {
        if (std::string("()[]{}.*+?^$|\\").find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return out;
}
} // namespace

// Gives each test a neutral player (no god, no penance, no running durations, every stat at 12)
// and two orcs, one in the player's sight and one out of it. Tests read messages through take(),
// which also empties the log, so a forgotten take() leaks earlier text into the next comparison.
class MiscastTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.religion = GOD_NO_GOD;
        you.penance.init(0);
        you.duration.init(0);
        you.contamination = 0;
        you.level_type = LEVEL_DUNGEON;
        you.stat_str = you.stat_str_max = 12;
        you.stat_int = you.stat_int_max = 12;
        you.stat_dex = you.stat_dex_max = 12;
        seen_orc = &sturdy(MONS_ORC, coord_def(42, 35));
        unseen_orc = &sturdy(MONS_ORC, coord_def(70, 35));
        // The sight checks in the tests depend on this refresh. Tests that place further monsters
        // and care about seeing them call it again.
        update_player_los();
        take();
    }
    void TearDown() override
    {
        // A fatal ASSERT leaves the test body at once. If one fails between enter_god_action and
        // leave_god_action, only this call stops the god from still counting as acting in the next
        // test.
        yorel_state.clear_god_acting();
        you.penance.init(0);
        you.contamination = 0;
        you.level_type = LEVEL_DUNGEON;
        SpellEffectTest::TearDown();
    }

    // A harmless miscast to call the primitives on: a level-0 one, its text
    // already shown, ready for another effect.
    static void ready(spell_miscast& m)
    {
        // The constructor itself already runs a miscast, so its messages are drained first. The
        // flag and the texts are then reset, because a set did_msg blocks re-rolls and a leftover
        // text would be shown in place of the one under test.
        take();
        m.did_msg = false;
        m.text_for_all.clear();
        m.text_for_player.clear();
        m.text_for_monster.clear();
        m.text_for_seen_monster.clear();
        m.text_for_unseen_monster.clear();
        m.text_channel = 0;
    }

    monsters* seen_orc = nullptr;
    monsters* unseen_orc = nullptr;
};

using MiscastDeathTest = MiscastTest;

// Each constructor form asserts on its arguments before any effect is run. EXPECT_DEATH evaluates
// the statement in a child process, so the player and the orcs are unchanged for the next line.
TEST_F(MiscastDeathTest, EachFormChecksItsArguments)
{
    EXPECT_DEATH(spell_miscast(&you, NON_MONSTER, SPTYP_FIRE, 5, 20, ""),
                 literal("!_cause.empty()"));
    EXPECT_DEATH(spell_miscast(&you, NON_MONSTER, SPTYP_FIRE | SPTYP_ICE, 2, "x"),
                 literal("count_bits(_school) == 1"));
    EXPECT_DEATH(spell_miscast(&you, NON_MONSTER, SPTYP_HOLY, 2, "x"),
                 literal("_school < SPTYP_HOLY || _school == SPTYP_RANDOM"));
    EXPECT_DEATH(spell_miscast(&you, NON_MONSTER, SPTYP_FIRE, 4, "x"),
                 literal("level >= 0 && level <= 3"));
    EXPECT_DEATH(spell_miscast(&you, NON_MONSTER, static_cast<spell_type>(250), 5, 20),
                 literal("is_valid_spell(_spell)"));
    EXPECT_DEATH(spell_miscast(seen_orc, NON_MONSTER, SPTYP_FIRE, 1, "x", 0, 10),
                 literal("lethality_margin == 0 || target->atype() == ACT_PLAYER"));
    EXPECT_DEATH(spell_miscast(nullptr, NON_MONSTER, SPTYP_FIRE, 1, "x"),
                 literal("target != NULL"));
    EXPECT_DEATH(spell_miscast(&you, 400, SPTYP_FIRE, 1, "x"), "source == ZOT_TRAP_MISCAST");
    // Index 300 passes as a monster index but its slot holds no monster (type -1), whereas 400
    // above is no valid index and must be one of the special source codes.
    EXPECT_DEATH(spell_miscast(&you, 300, SPTYP_FIRE, 1, "x"), literal("mon_source->type != -1"));
    // A monster's own miscast of a spell needs the monster as its target.
    EXPECT_DEATH(spell_miscast(&you, seen_orc->monster_index(), SPELL_MAGIC_MAPPING, 5, 20),
                 literal("act_source == target"));
}

TEST_F(MiscastDeathTest, AnUnknownSchoolAndADeepRunEndTheProgram)
{
    // The constructor rejects SPTYP_HOLY, so the school is overwritten after a valid construction
    // to reach the check inside do_miscast.
    EXPECT_DEATH(
        {
            spell_miscast m(&you, NON_MONSTER, SPTYP_FIRE, 0, "x");
            m.school = SPTYP_HOLY;
            m.do_miscast();
        },
        "Invalid miscast spell discipline.");
    // Allowed depths run from 0 to MAX_RECURSE - 1, so MAX_RECURSE itself is the first value that
    // do_miscast refuses.
    EXPECT_DEATH(
        {
            spell_miscast m(&you, NON_MONSTER, SPTYP_FIRE, 0, "x");
            m.recursion_depth = MAX_RECURSE;
            m.do_miscast();
        },
        literal("recursion_depth >= 0 && recursion_depth < MAX_RECURSE"));
    // Nothing is called after the depth is set: it is the destructor that asserts the depth is
    // back at 0 when m leaves the block. Any test that changes recursion_depth by hand must
    // therefore restore it.
    EXPECT_DEATH(
        {
            spell_miscast m(&you, NON_MONSTER, SPTYP_FIRE, 0, "x");
            m.recursion_depth = 1;
        },
        literal("recursion_depth == 0"));
}

TEST_F(MiscastDeathTest, OnlyThePlayerHasAHairWord)
{
    bool plural = false;
    EXPECT_DEATH(spell_miscast::hair_word(seen_orc, plural),
                 literal("target->atype() == ACT_PLAYER"));
}

TEST_F(MiscastTest, BlameAndKillAttributionFollowTheSource)
{
    monsters& friend_orc = sturdy(MONS_ORC, coord_def(43, 36));
    friend_orc.attitude = ATT_FRIENDLY;
    monsters& confused = sturdy(MONS_ORC, coord_def(38, 35));
    // KC_YOU marks the player as the one who caused the confusion. That is what moves the kill
    // type in the two rows for this orc from 4 or 6 to 5.
    add_enchantment(confused, monster_enchantment(ENCH_CONF, 1, KC_YOU, 100));
    update_player_los();
    const int seen = seen_orc->monster_index();

    // A self source resolves to its target: NON_MONSTER for the player, the monster's own index
    // for an orc. Traps, gods and misc sources keep their special code as the blamed index and,
    // having no actor of their own, use the target as act_source. In these rows kc is 0 only when
    // the player is the source, 1 for a friendly monster and 2 otherwise.
    const struct
    {
        const char* what;
        actor* target;
        int source;
        int kc, kt, blamed;
        bool source_visible;
        actor* act_source;
    } cases[] = {
        {"the player's own", &you, NON_MONSTER, 0, 3, NON_MONSTER, true, &you},
        {"self, known", &you, SELF_KNOWN_MISCAST, 0, 3, NON_MONSTER, true, &you},
        {"self, unknown", &you, SELF_UNKNOWN_MISCAST, 0, 3, NON_MONSTER, false, &you},
        {"a monster's self", seen_orc, SELF_KNOWN_MISCAST, 2, 4, seen, true, seen_orc},
        {"a Zot trap, seen", seen_orc, ZOT_TRAP_MISCAST, 2, 6, ZOT_TRAP_MISCAST, true, seen_orc},
        {"a Zot trap, unseen", unseen_orc, ZOT_TRAP_MISCAST, 2, 6, ZOT_TRAP_MISCAST, false,
         unseen_orc},
        {"a Zot trap, confused", &confused, ZOT_TRAP_MISCAST, 2, 5, ZOT_TRAP_MISCAST, true,
         &confused},
        {"known misc", &you, MISC_KNOWN_MISCAST, 2, 6, MISC_KNOWN_MISCAST, true, &you},
        {"unknown misc", &you, MISC_UNKNOWN_MISCAST, 2, 6, MISC_UNKNOWN_MISCAST, false, &you},
        {"a god", &you, -GOD_XOM, 2, 6, -GOD_XOM, true, &you},
        {"a hostile monster", &you, seen, 2, 4, seen, true, seen_orc},
        {"an unseen monster", &you, unseen_orc->monster_index(), 2, 4, unseen_orc->monster_index(),
         false, unseen_orc},
        {"a friendly monster", seen_orc, friend_orc.monster_index(), 1, 4,
         friend_orc.monster_index(), true, &friend_orc},
        {"a monster the player confused", &you, confused.monster_index(), 2, 5,
         confused.monster_index(), true, &confused},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        spell_miscast m(c.target, c.source, SPTYP_FIRE, 0, "a test");
        EXPECT_EQ(c.kc, m.kc);
        EXPECT_EQ(c.kt, m.kt);
        EXPECT_EQ(c.blamed, m.blamed_index);
        EXPECT_EQ(c.source_visible, m.source_visible);
        EXPECT_EQ(c.act_source, m.act_source);
        // The beam must carry the same blame as the miscast, since explosions do their damage
        // through the beam rather than through the miscast's own fields.
        EXPECT_EQ(c.blamed, m.beam.firer_index);
        EXPECT_EQ(c.kt, static_cast<int>(m.beam.killer));
        EXPECT_TRUE(m.beam.is_explosion);
        EXPECT_EQ(0, m.recursion_depth);
    }
    EXPECT_FALSE(spell_miscast(unseen_orc, NON_MONSTER, SPTYP_FIRE, 0, "x").target_visible);
    EXPECT_TRUE(spell_miscast(&you, NON_MONSTER, SPTYP_FIRE, 0, "x").target_visible);
}

TEST_F(MiscastTest, DeathCursesAreIndirectAndCreditTheKillerOfTheMummy)
{
    monsters& mummy = sturdy(MONS_MUMMY, coord_def(60, 40)); // out of sight
    const int index = mummy.monster_index();
    // Only a cause that contains "death curse" is rewritten. A leading "a" or "an" turns into "an
    // indirect", while "the" is kept and "indirect" goes after it. The last row mentions a mummy
    // but no death curse, so it stays as given.
    const struct
    {
        const char* cause;
        const char* becomes;
    } causes[] = {
        {"a mummy death curse", "an indirect mummy death curse"},
        {"an ancient death curse", "an indirect ancient death curse"},
        {"the death curse of ages", "the indirect death curse of ages"},
        {"a mummy's grudge", "a mummy's grudge"},
    };
    for (const auto& c : causes)
    {
        spell_miscast m(&you, index, SPTYP_NECROMANCY, 0, c.cause);
        EXPECT_EQ(c.becomes, m.cause_text);
        EXPECT_EQ(c.becomes, m.beam.cause_text);
    }
    // A death curse is known whenever its target is seen, even from a mummy
    // out of sight; a plain cause is not.
    EXPECT_TRUE(
        spell_miscast(&you, index, SPTYP_NECROMANCY, 0, "a mummy death curse").source_visible);
    EXPECT_FALSE(spell_miscast(&you, index, SPTYP_NECROMANCY, 0, "a grudge").source_visible);
    // Cursing a monster the player confused credits the player.
    add_enchantment(*seen_orc, monster_enchantment(ENCH_CONF, 1, KC_YOU, 100));
    // For a death curse the target's confusion decides the credit, and here the cursed orc is the
    // one the player confused. The mummy is not confused, so the same call with a plain cause
    // falls back to an ordinary monster kill.
    EXPECT_EQ(KILL_PLAYER_OTHER,
              spell_miscast(seen_orc, index, SPTYP_NECROMANCY, 0, "a mummy death curse").kt);
    // Without the curse it is the source's confusion that counts.
    EXPECT_EQ(KILL_MONSTER_MISSILE, spell_miscast(seen_orc, index, SPTYP_NECROMANCY, 0, "x").kt);
}

// With no cause given, the spell form builds one from the source: "your miscasting" plus the
// spell's name for the player, and the monster's name, or "something" when it is out of sight, for
// a monster. An explicit cause replaces the default completely.
TEST_F(MiscastTest, TheSpellFormFillsTheDefaultCause)
{
    EXPECT_EQ("your miscasting Magic Mapping",
              spell_miscast(&you, NON_MONSTER, SPELL_MAGIC_MAPPING, 5, 20).cause_text);
    EXPECT_EQ(
        "orc's spell miscasting",
        spell_miscast(seen_orc, seen_orc->monster_index(), SPELL_MAGIC_MAPPING, 5, 20).cause_text);
    EXPECT_EQ("something's spell miscasting",
              spell_miscast(unseen_orc, unseen_orc->monster_index(), SPELL_MAGIC_MAPPING, 5, 20)
                  .cause_text);
    EXPECT_EQ(
        "a given cause",
        spell_miscast(&you, NON_MONSTER, SPELL_MAGIC_MAPPING, 5, 20, "a given cause").cause_text);
}

TEST_F(MiscastTest, SeverityFollowsPowerAndFailure)
{
    // The shares of nothing are squares because two independent draws must both come out as
    // nothing: for power 1 and failure 10 that is 17/40 * 17/40, about 0.18, and for 0/0 it is
    // 39/40 * 39/40, about 0.95. In the 9/90 row levels 0 to 2 get 1/32 each and level 3 collects
    // the other 29/32, as the highest level takes all the larger rolls.
    const struct
    {
        int pow, fail;
        double nothing; // expected share of nothing-happens
        std::map<int, double> levels;
    } cases[] = {
        {5, 20, 0.0, {{0, 1 / 3.0}, {1, 1 / 3.0}, {2, 1 / 3.0}}},
        {1, 10, (17 / 40.0) * (17 / 40.0), {{0, 1 - (17 / 40.0) * (17 / 40.0)}}},
        {9, 90, 0.0, {{0, 1 / 32.0}, {1, 1 / 32.0}, {2, 1 / 32.0}, {3, 29 / 32.0}}},
        {0, 0, 39 / 40.0 * 39 / 40.0, {{0, 1 - 39 / 40.0 * 39 / 40.0}}},
    };
    const int runs = 8000;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.pow) + "/" + std::to_string(c.fail));
        // Seeding per case keeps the counts repeatable and independent of the order of the rows.
        // With 8000 runs a share of 1/3 has a standard deviation of about 0.005, so the tolerance
        // of 0.02 leaves almost four of them.
        seed_random(17);
        std::map<int, int> got;
        for (int i = 0; i < runs; ++i)
            ++got[miscast_severity(c.pow, c.fail)];
        // miscast_severity reports "nothing happens" as -1. Indexing the map adds a zero entry for
        // a result that never came up, so an absent level compares as a share of 0.
        EXPECT_NEAR(got[-1] / double(runs), c.nothing, 0.02);
        for (int lvl = 0; lvl <= 3; ++lvl)
        {
            // A level missing from the row is expected never to occur, not left unchecked.
            const auto want = c.levels.find(lvl);
            EXPECT_NEAR(got[lvl] / double(runs), want == c.levels.end() ? 0.0 : want->second, 0.02)
                << lvl;
        }
    }
}

TEST_F(MiscastTest, ARollOfNothingTellsThePlayerWhateverTheRule)
{
    seed_random(5);
    int nothing = 0;
    for (int i = 0; i < 200; ++i)
    {
        // Power 0 and failure 0 give nothing in about 95% of runs, or some 190 of 200, well above
        // the bound of 170. NO_EFFECT_NEVER shows that the rule governs effects without a text and
        // not this roll.
        spell_miscast(&you, NON_MONSTER, SPTYP_FIRE, 0, 0, "x", NO_EFFECT_NEVER);
        nothing += take() == "plain:Nothing appears to happen.\n";
    }
    EXPECT_GT(nothing, 170);
    // A monster's nothing is silent.
    spell_miscast(seen_orc, NON_MONSTER, SPTYP_FIRE, 0, 0, "x", NO_EFFECT_ALWAYS);
    spell_miscast(seen_orc, NON_MONSTER, SPTYP_FIRE, 0, 0, "x", NO_EFFECT_ALWAYS);
    const std::string said = take();
    EXPECT_FALSE(has(said, "Nothing appears")) << said;
}

TEST_F(MiscastTest, ASpellMiscastsInEachOfItsSchools)
{
    // The counts below assume exactly these three schools, so a change to the spell's schools
    // stops the test here instead of showing up as odd shares.
    ASSERT_EQ(SPTYP_CONJURATION | SPTYP_FIRE | SPTYP_EARTH, spell_schools_of(SPELL_BOLT_OF_MAGMA));
    seed_random(3);
    int conjuration = 0, fire = 0, earth = 0;
    const int runs = 900;
    for (int i = 0; i < runs; ++i)
    {
        // At power 9 and failure 90 the severity roll never gives nothing, so every run picks a
        // school and the three counters must add up to the number of runs.
        spell_miscast m(&you, NON_MONSTER, SPELL_BOLT_OF_MAGMA, 9, 90);
        take();
        // Most of these runs are of level 3 and may hurt, so hit points are refilled each time to
        // keep losses from adding up over 900 miscasts.
        you.hp = 100;
        conjuration += m.run_school == SPTYP_CONJURATION;
        fire += m.run_school == SPTYP_FIRE;
        earth += m.run_school == SPTYP_EARTH;
    }
    EXPECT_EQ(runs, conjuration + fire + earth);
    // Each school expects 300 of the 900 runs with a standard deviation of about 14, so 60 leaves
    // room for chance but not for a skewed choice.
    for (const int n : {conjuration, fire, earth})
        EXPECT_NEAR(n, runs / 3, 60);
}

TEST_F(MiscastTest, ARandomSchoolComesFromAllTwelve)
{
    miscast_watch watch;
    seed_random(9);
    std::map<int, int> words;
    // A real banishment would mark the player as banished, while in the Abyss banish_or_distort
    // only prints a text, so 1200 runs can follow one another.
    you.level_type = LEVEL_ABYSS; // banishment only distorts
    for (int i = 0; i < 1200; ++i)
    {
        spell_miscast m(&you, ZOT_TRAP_MISCAST, SPTYP_RANDOM, 0, "a Zot trap");
        take();
        // run_school holds the concrete school chosen for the run, not SPTYP_RANDOM. With 1200
        // runs over twelve schools each is expected about 100 times.
        ++words[m.run_school];
    }
    EXPECT_EQ(12u, words.size());
    for (const auto& w : words)
        EXPECT_NEAR(w.second, 100, 40) << w.first;
    // One recorded call per construction shows that a random school leads to a single run and is
    // not rolled again.
    EXPECT_EQ(1200u, watch.calls().size());
}

TEST_F(MiscastTest, PlaceholdersFillTheHandsAndTheMonster)
{
    // An empty hand word falls back to "hand". @hands@ takes its number from the plural flag and
    // @hand_conj@ gives the verb its ending to match: "sword" with false becomes "sword feels",
    // with true "swords feel". @hand@ stays singular whatever the flag says. A null target selects
    // the seen orc.
    const struct
    {
        actor* target;
        std::string hand;
        bool plural;
        const char* text;
        const char* shown;
    } cases[] = {
        {&you, "", true, "Your @hands@ feel@hand_conj@ numb with cold.",
         "plain:Your hands feel numb with cold.\n"},
        {&you, "", true, "Your @hand@ tingles.", "plain:Your hand tingles.\n"},
        {&you, "sword", false, "Your @hands@ feel@hand_conj@ numb.",
         "plain:Your sword feels numb.\n"},
        {&you, "sword", true, "Your @hands@ feel@hand_conj@ numb.",
         "plain:Your swords feel numb.\n"},
        {&you, "sword", true, "Your @hand@ hums.", "plain:Your sword hums.\n"},
        {nullptr, "", true, "@The_monster@ looks at @the_monster@.",
         "plain:The orc looks at the orc.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        actor* target = c.target ? c.target : seen_orc;
        spell_miscast m(target, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x", NO_EFFECT_DEFAULT, 0,
                        c.hand, c.plural);
        ready(m);
        (target == &you ? m.text_for_player : m.text_for_seen_monster) = c.text;
        m.show_message(false);
        EXPECT_EQ(c.shown, take());
        EXPECT_TRUE(m.did_msg);
    }
}

// Texts are chosen by rank: text_for_all beats text_for_monster, which beats the seen and unseen
// variants. A monster target never shows the player's text.
TEST_F(MiscastTest, TheRightTextReachesTheRightChannel)
{
    spell_miscast m(seen_orc, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
    ready(m);
    m.text_for_player = "player";
    m.text_for_seen_monster = "seen";
    m.text_for_unseen_monster = "unseen";
    m.text_channel = MISCAST_SOUND_CHANNEL;
    m.show_message(false);
    EXPECT_EQ("sound:seen\n", take());

    // Besides emptying the texts, ready() sets the channel back to 0, which is why the following
    // messages arrive as "plain" and no longer as "sound".
    ready(m);
    m.text_for_monster = "any monster";
    m.text_for_seen_monster = "seen";
    m.show_message(false);
    EXPECT_EQ("plain:any monster\n", take());

    ready(m);
    m.text_for_all = "everyone";
    m.text_for_monster = "any monster";
    m.show_message(false);
    EXPECT_EQ("plain:everyone\n", take());

    // Out of the player's line of sight nothing shows and the text stays
    // unshown.
    spell_miscast far(unseen_orc, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x", NO_EFFECT_ALWAYS);
    ready(far);
    far.text_for_all = "everyone";
    // Even NO_EFFECT_ALWAYS prints nothing for a target out of sight. did_msg stays false, so a
    // later step of the same run may still re-roll or show its text.
    far.show_message(false);
    EXPECT_EQ("", take());
    EXPECT_FALSE(far.did_msg);
}

TEST_F(MiscastTest, AnEmptyTextFollowsTheNoEffectRule)
{
    // With all texts empty, show_message decides whether to say that nothing happens. The default
    // rule speaks only for a known source; ALWAYS and NEVER override that either way, and the
    // suppress argument silences even ALWAYS.
    const struct
    {
        int source, rule;
        bool suppress, says;
    } cases[] = {
        {MISC_KNOWN_MISCAST, NO_EFFECT_DEFAULT, false, true},
        {MISC_UNKNOWN_MISCAST, NO_EFFECT_DEFAULT, false, false},
        {SELF_UNKNOWN_MISCAST, NO_EFFECT_DEFAULT, false, false},
        {MISC_UNKNOWN_MISCAST, NO_EFFECT_ALWAYS, false, true},
        {MISC_KNOWN_MISCAST, NO_EFFECT_NEVER, false, false},
        {MISC_KNOWN_MISCAST, NO_EFFECT_ALWAYS, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.source) + "/" + std::to_string(c.rule));
        spell_miscast m(&you, c.source, SPTYP_FIRE, 0, "x", c.rule);
        ready(m);
        m.show_message(c.suppress);
        EXPECT_EQ(c.says ? "plain:Nothing appears to happen.\n" : "", take());
    }
}

TEST_F(MiscastTest, TheLethalityMarginRerollsOnlyBeforeAText)
{
    // The margin is the number of hit points that damage has to leave. From 30, a hit of 9 leaves
    // 21 and passes a margin of 20, while a hit of 15 leaves 15 and does not.
    you.hp = 30;
    spell_miscast m(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x", NO_EFFECT_DEFAULT, 20);
    ready(m);
    EXPECT_FALSE(m.reroll_if_lethal(9)); // 21 left
    EXPECT_EQ("", take());
    // True means that a replacement miscast has already been run inside the call, so the caller
    // must drop its own damage and text. The depth is back at 0 afterwards, although the
    // replacement ran one level deeper.
    EXPECT_TRUE(m.reroll_if_lethal(15)); // 15 left: a fresh run
    EXPECT_NE("", take()); // the fresh run's text, or that nothing happens
    EXPECT_EQ(0, m.recursion_depth);

    // Once the run's text was shown, the damage goes through.
    m.did_msg = true;
    // Only 1 hit point would be left, yet no re-roll happens: the player has already read what
    // happened, and a second effect would contradict it.
    EXPECT_FALSE(m.reroll_if_lethal(29));
    // At the bound no further run starts.
    m.did_msg = false;
    // The bound ends a chain of re-rolls that all turn out lethal. Past it the damage is allowed
    // through instead of recursing further.
    m.recursion_depth = MAX_RECURSE;
    EXPECT_FALSE(m.reroll_if_lethal(29));
    // The destructor asserts a depth of 0, so leaving MAX_RECURSE here would abort the test when m
    // goes out of scope.
    m.recursion_depth = 0;
    // Without a margin nothing is ever re-rolled.
    spell_miscast free(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
    ready(free);
    EXPECT_FALSE(free.reroll_if_lethal(1000));
}

TEST_F(MiscastTest, ADeadTargetMakesARunDoNothing)
{
    spell_miscast m(seen_orc, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
    take();
    // The orc is killed by hand after construction, as hit points of 0 and type -1 mark an empty
    // slot. do_miscast must notice this before it touches the target, because an earlier effect
    // may have killed it.
    seen_orc->hp = 0;
    seen_orc->type = -1;
    m.do_miscast();
    EXPECT_EQ("", take());
    EXPECT_EQ(0, m.recursion_depth);
}

// ---------------------------------------------------------------------------
// The primitives.

TEST_F(MiscastTest, HurtTargetOnMonstersSeenAndUnseen)
{
    for (monsters* mon : {seen_orc, unseen_orc})
    {
        spell_miscast m(mon, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
        ready(m);
        m.text_for_seen_monster = "@The_monster@ is hurt.";
        m.text_for_unseen_monster = "Something is hurt.";
        EXPECT_TRUE(m.hurt_target(10, BEAM_NONE));
        // The orcs start with 1000 hit points, so 10 damage of no flavour leaves exactly 990. The
        // damage is the same in and out of sight; only the message depends on the player seeing
        // the orc.
        EXPECT_EQ(990, mon->hp);
        EXPECT_EQ(mon == seen_orc ? "plain:The orc is hurt.\n" : "", take());
    }
    // A kill is credited by the kill type and the blamed index.
    seen_orc->hp = 5;
    spell_miscast m(seen_orc, NON_MONSTER, SPTYP_FIRE, 0, "x");
    ready(m);
    EXPECT_TRUE(m.hurt_target(50, BEAM_NONE));
    EXPECT_FALSE(seen_orc->alive());
}

TEST_F(MiscastTest, HurtTargetKillsThePlayerByTheSourcesMethod)
{
    const int ORC = 1000; // stands for the seen orc's index
    // The same missing source, NON_MONSTER, counts as wild magic in the spell form but as
    // "something" in the school form, since only the former knows of a spell. Xom has a death kind
    // of his own until the player is under his penance, when it becomes divine wrath; Zin's is
    // wrath even without penance.
    const struct
    {
        int source;
        bool spell_form;
        int penance_xom;
        int kind;
    } cases[] = {
        {NON_MONSTER, true, 0, DEATH_WILD_MAGIC},        {NON_MONSTER, false, 0, DEATH_SOMETHING},
        {ZOT_TRAP_MISCAST, false, 0, DEATH_TRAP},        {ORC, false, 0, DEATH_MON},
        {MISC_KNOWN_MISCAST, false, 0, DEATH_SOMETHING}, {-GOD_XOM, false, 0, DEATH_XOM},
        {-GOD_XOM, false, 10, DEATH_DIVINE_WRATH},       {-GOD_ZIN, false, 0, DEATH_DIVINE_WRATH},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.source);
        you.hp = you.hp_max = 100;
        you.penance[GOD_XOM] = static_cast<unsigned char>(c.penance_xom);
        const int source = c.source == ORC ? seen_orc->monster_index() : c.source;
        // Catches the end of the game so that the loop can go on and read the recorded entry. It
        // has to exist before the lethal hit and is made anew for each row, so no row sees the
        // death of the one before.
        game_over_catch caught;
        if (c.spell_form)
        {
            spell_miscast m(&you, source, SPELL_MAGIC_MAPPING, 0, 0, "the cause");
            ready(m);
            // Hit points drop to 5 only after the constructor's own miscast is over, so the death
            // examined below can come only from hurt_target.
            you.hp = 5;
            m.hurt_target(50, BEAM_NONE);
        }
        else
        {
            spell_miscast m(&you, source, SPTYP_FIRE, 0, "the cause");
            ready(m);
            you.hp = 5;
            m.hurt_target(50, BEAM_NONE);
        }
        ASSERT_TRUE(caught.ended());
        EXPECT_EQ(c.kind, caught.entry.death_kind);
        EXPECT_EQ("the cause", caught.entry.kill_aux);
    }
    you.penance.init(0);
}

TEST_F(MiscastTest, HurtTargetOnThePlayerHonoursTheMargin)
{
    you.hp = 30;
    spell_miscast m(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x", NO_EFFECT_DEFAULT, 20);
    ready(m);
    m.text_for_player = "Ouch.";
    // False tells the caller that the damage was not dealt: 15 from 30 would go under the margin
    // of 20, so a fresh run took its place and hit points stay at 30.
    EXPECT_FALSE(m.hurt_target(15, BEAM_NONE));
    EXPECT_EQ(30, you.hp);
    // The fresh run may have printed a text of its own, so the test looks only for the dropped
    // "Ouch." instead of expecting an empty log.
    const std::string said = take();
    EXPECT_FALSE(has(said, "Ouch.")) << said;
    ready(m);
    m.text_for_player = "Ouch.";
    EXPECT_TRUE(m.hurt_target(9, BEAM_NONE));
    EXPECT_EQ(21, you.hp);
    EXPECT_TRUE(has(take(), "plain:Ouch.\n"));
}

TEST_F(MiscastTest, ExplodeBeamAndMakeCloud)
{
    spell_miscast m(seen_orc, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
    ready(m);
    m.text_for_seen_monster = "@The_monster@ explodes.";
    // explode_beam needs a named beam and asserts on an empty name, so name, flavour and damage
    // are filled in by the caller first. The attribution was already set by the constructor.
    m.beam.name = "explosion";
    m.beam.flavour = BEAM_MISSILE;
    m.beam.damage = dice_def(3, 10);
    EXPECT_TRUE(m.explode_beam());
    // Three dice of ten sides roll between 3 and 30, so only the fact of a loss is checked and not
    // its size.
    EXPECT_LT(seen_orc->hp, 1000);
    EXPECT_TRUE(has(take(), "plain:The orc explodes.\n"));

    ready(m);
    m.beam.name.clear();
    EXPECT_DEATH(m.explode_beam(), literal("!beam.name.empty()"));

    spell_miscast far(unseen_orc, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
    ready(far);
    far.text_for_unseen_monster = "Smoke.";
    EXPECT_TRUE(far.make_cloud(CLOUD_BLACK_SMOKE, 20, 4, -1));
    EXPECT_EQ("", take());
    // The cloud lands on the target's own square even though the player can neither see it nor
    // read its text.
    EXPECT_NE(NO_CLOUD, env.cgrid(unseen_orc->pos()));
}

TEST_F(MiscastTest, StatLossWithAndWithoutAMargin)
{
    // Strength 8 under Might and intelligence 3 are no candidates for a loss
    // of 3: dexterity goes.
    you.hp = 50;
    you.stat_str = you.stat_str_max = 8;
    you.duration[DUR_MIGHT] = 10;
    you.stat_int = you.stat_int_max = 3;
    you.stat_dex = you.stat_dex_max = 10;
    {
        spell_miscast m(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x", NO_EFFECT_DEFAULT, 5);
        ready(m);
        // With a margin, STAT_ANY picks only among stats that would survive the loss. Intelligence
        // 3 - 3 would reach 0, and dexterity 10 - 3 = 7 is the one left, so the outcome is certain
        // despite the random choice.
        EXPECT_TRUE(m.stat_loss(STAT_ANY, 3));
        EXPECT_EQ(7, you.stat_dex);
        EXPECT_EQ(8, you.stat_str);
        EXPECT_EQ(3, you.stat_int);
    }
    you.duration[DUR_MIGHT] = 0;

    // Intelligence 5 losing 5 re-rolls; 6 loses it.
    you.stat_int = you.stat_int_max = 5;
    {
        spell_miscast m(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x", NO_EFFECT_DEFAULT, 5);
        ready(m);
        // A margin also guards stats: 5 - 5 = 0 would be fatal, so the run is replaced and nothing
        // is lost. In the next block 6 - 5 = 1 is still above zero and the loss is applied.
        EXPECT_FALSE(m.stat_loss(STAT_INT, 5));
        EXPECT_EQ(5, you.stat_int);
    }
    you.stat_int = you.stat_int_max = 6;
    {
        spell_miscast m(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x", NO_EFFECT_DEFAULT, 5);
        ready(m);
        EXPECT_TRUE(m.stat_loss(STAT_INT, 5));
        EXPECT_EQ(1, you.stat_int);
    }
    // Without a margin the loss goes through even to zero.
    you.stat_dex = you.stat_dex_max = 2;
    // Dexterity 2 losing 5 ends the game, which this object intercepts so that the test can check
    // the return value and carry on.
    game_over_catch caught;
    spell_miscast m(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
    ready(m);
    EXPECT_TRUE(m.stat_loss(STAT_DEX, 5));
    EXPECT_TRUE(caught.ended());
    you.hp = 50;
    spell_miscast margin(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x", NO_EFFECT_DEFAULT, 5);
    EXPECT_DEATH(margin.stat_loss(7, 1), "Invalid stat type.");
}

// On a monster a potion effect is translated into an enchantment: levitation becomes a backlight,
// confusion and slowing their namesakes. The enchantment is credited to the miscast's source, here
// the player. A potion without a translation, such as healing, trips an assertion.
TEST_F(MiscastTest, PotionEffectsOnMonsters)
{
    spell_miscast m(seen_orc, NON_MONSTER, SPTYP_FIRE, 0, "x");
    m.apply_potion_effect(POT_LEVITATION, 20);
    EXPECT_EQ(KC_YOU, get_enchantment(*seen_orc, ENCH_BACKLIT).who);
    m.apply_potion_effect(POT_CONFUSION, 20);
    EXPECT_TRUE(has_enchantment(*seen_orc, ENCH_CONF));
    m.apply_potion_effect(POT_SLOWING, 20);
    EXPECT_TRUE(has_enchantment(*seen_orc, ENCH_SLOW));
    EXPECT_DEATH(m.apply_potion_effect(POT_HEALING, 20), literal("false"));
}

TEST_F(MiscastTest, SummonsMirrorTheTargetsAttitude)
{
    auto summoned = []() -> monsters*
    {
        // Returns the first rat found, so each block has to remove its own before the next one
        // summons, or it would examine the wrong monster.
        for (monsters& mon : menv)
            if (mon.type == MONS_RAT)
                return &mon;
        return nullptr;
    };
    auto summon_kind = [](monsters& mon)
    {
        int dur = 0, kind = 0;
        mon.is_summoned(&dur, &kind);
        return kind;
    };
    auto remove = [](monsters* mon)
    {
        // The grid entry is cleared before the slot is reset, because pos() is still needed to
        // find the square. In the other order the grid would go on pointing at an emptied slot.
        mgrd(mon->pos()) = NON_MONSTER;
        *mon = monsters();
    };

    // Against a hostile monster a permanent summon is friendly for 6.
    {
        spell_miscast m(seen_orc, NON_MONSTER, SPTYP_FIRE, 0, "x");
        ASSERT_TRUE(m.summon_near_target(MONS_RAT, 0, true));
        monsters* rat = summoned();
        ASSERT_NE(nullptr, rat);
        // The summon is meant to fight the target, so against a hostile orc it sides with the
        // player and takes the orc as its foe.
        EXPECT_EQ(ATT_FRIENDLY, rat->attitude);
        EXPECT_EQ(seen_orc->monster_index(), rat->foe);
        EXPECT_EQ(MON_SUMM_MISCAST, summon_kind(*rat));
        remove(rat);
    }
    // A Zot trap's summon stays hostile.
    {
        spell_miscast m(seen_orc, ZOT_TRAP_MISCAST, SPTYP_FIRE, 0, "x");
        ASSERT_TRUE(m.summon_near_target(MONS_RAT, 3, false));
        monsters* rat = summoned();
        ASSERT_NE(nullptr, rat);
        EXPECT_EQ(ATT_HOSTILE, rat->attitude);
        EXPECT_EQ(MON_SUMM_ZOT, summon_kind(*rat));
        remove(rat);
    }
    // A god under penance acting: hostile, and the god's wrath.
    {
        you.penance[GOD_MAKHLEB] = 20;
        // Both parts matter: penance makes the god hostile to the player, and the god action makes
        // the summon his deed. Together they keep the rat hostile and mark it as wrath instead of
        // as an ordinary miscast.
        yorel_state.enter_god_action(GOD_MAKHLEB, true);
        spell_miscast m(seen_orc, -GOD_MAKHLEB, SPTYP_FIRE, 0, "x");
        ASSERT_TRUE(m.summon_near_target(MONS_RAT, 3, false));
        yorel_state.leave_god_action(GOD_MAKHLEB);
        monsters* rat = summoned();
        ASSERT_NE(nullptr, rat);
        EXPECT_EQ(ATT_HOSTILE, rat->attitude);
        EXPECT_EQ(MON_SUMM_WRATH, summon_kind(*rat));
        remove(rat);
    }
}

TEST_F(MiscastTest, BanishmentIsADistortionInTheAbyss)
{
    you.level_type = LEVEL_ABYSS;
    // A null entry means the player. The orcs differ only in visibility: the same distortion is
    // reported for the seen one and passes silently for the other.
    const struct
    {
        monsters** mon;
        const char* shown;
    } cases[] = {
        {nullptr, "plain:The world appears momentarily distorted.\n"},
        {&seen_orc, "plain:The orc wobbles for a moment.\n"},
        {&unseen_orc, ""},
    };
    for (const auto& c : cases)
    {
        actor* target = c.mon ? static_cast<actor*>(*c.mon) : &you;
        spell_miscast m(target, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
        ready(m);
        m.banish_or_distort();
        EXPECT_EQ(c.shown, take());
    }
    EXPECT_FALSE(you.banished);

    you.level_type = LEVEL_DUNGEON;
    spell_miscast m(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "a strange cause");
    ready(m);
    m.banish_or_distort();
    // Outside the Abyss the player is marked as banished and the miscast's cause is kept as the
    // reason, with no distortion in its place.
    EXPECT_TRUE(you.banished);
    EXPECT_EQ("a strange cause", you.banished_by);
    // The fixture's own SetUp and TearDown do not touch these two fields, so they are reset here.
    you.banished = false;
    you.banished_by.clear();
}

TEST_F(MiscastTest, SoundHairAndGlowTexts)
{
    spell_miscast m(seen_orc, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
    EXPECT_TRUE(m.sound_reaches_player());

    const struct
    {
        species_type species;
        bool hair;
        const char* word;
        bool plural;
    } kinds[] = {
        {SP_HUMAN, true, "hair", false},          {SP_MUMMY, true, "bandages", true},
        {SP_GHOUL, false, "hair", false},         {SP_KENKU, false, "hair", false},
        {SP_RED_DRACONIAN, false, "hair", false},
    };
    const species_type kept = you.species;
    for (const auto& k : kinds)
    {
        you.species = k.species;
        EXPECT_EQ(k.hair, spell_miscast::player_has_hair(&you)) << k.species;
        // Starts with the opposite of the expected value, so the check fails if hair_word leaves
        // its output argument unwritten.
        bool plural = !k.plural;
        // The word is returned even for species without hair, so it says nothing about whether
        // there is any: ghouls yield "hair" although player_has_hair is false for them.
        EXPECT_EQ(k.word, spell_miscast::hair_word(&you, plural));
        EXPECT_EQ(k.plural, plural);
    }
    you.species = kept;
    EXPECT_FALSE(spell_miscast::player_has_hair(seen_orc));

    spell_miscast sword(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x", NO_EFFECT_DEFAULT, 0, "sword",
                        false);
    // The glow texts keep @hands@ for show_message to fill in later, but the verb is settled at
    // once from the plural flag: "glows" for a single sword, "glow" for the default pair of hands.
    sword.set_glow_texts();
    EXPECT_EQ("Your @hands@ glows momentarily.", sword.text_for_player);
    EXPECT_EQ("@The_monster@'s @hands@ glows momentarily.", sword.text_for_seen_monster);
    spell_miscast hands(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
    hands.set_glow_texts();
    EXPECT_EQ("Your @hands@ glow momentarily.", hands.text_for_player);
}

TEST_F(MiscastTest, SaturationNeverPassesTheContaminationCap)
{
    spell_miscast m(&you, MISC_KNOWN_MISCAST, SPTYP_FIRE, 0, "x");
    take();
    // Starting 5 below the cap of 250, repeated saturation must stop exactly there. The direct
    // call below clamps too: 10 + 1000 also ends at 250.
    you.contamination = 245;
    for (int i = 0; i < 20; ++i)
        m.saturate_with_energies();
    EXPECT_EQ(250, you.contamination);
    EXPECT_TRUE(has(take(), "plain:You feel saturated with unharnessed energies!\n"));
    you.contamination = 10;
    add_contamination_saturating(1000);
    EXPECT_EQ(250, you.contamination);
}

TEST_F(MiscastTest, XomsOwnMiscastsLeaveHisInterestAlone)
{
    you.religion = GOD_XOM;
    you.piety = 100;
    you.gift_timeout = 10;
    // The miscasts run while Xom counts as acting, as they do when he causes them himself. The
    // gift timeout must still be 10 after five severe ones, so he is not entertained by his own
    // mischief.
    yorel_state.enter_god_action(GOD_XOM, false);
    for (int i = 0; i < 5; ++i)
        spell_miscast(&you, -GOD_XOM, SPTYP_RANDOM, 3, "the mischief of Xom");
    yorel_state.leave_god_action(GOD_XOM);
    EXPECT_EQ(10, you.gift_timeout);
    // Piety and the gift timeout are not reset by this fixture's SetUp or TearDown, so the test
    // puts them back itself.
    you.religion = GOD_NO_GOD;
    you.piety = 0;
    you.gift_timeout = 0;
}
