// The miscast effects of the twelve schools: the harmless texts of every
// school on the player and a seen monster, every school at every severity
// against the player, a seen and an unseen monster, and the special cases
// (surfaces, silence, hands, protection, armour, the no-effect texts).
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "effect_fixture.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "magic/spl-miscast.h"
#include "monster_rules/mon_conditions.h"
#include "monsters/enchantments.h"
#include "player/player_stats.h"
#include "religion/religion.h"
#include "world/branch.h"
#include "world/cloud.h"
#include "world/los.h"
#include "world/terrain.h"

namespace
{
// Splits captured output at its newlines. A final newline adds no empty entry, so \"a\\nb\\n\"
// gives \"a\" and \"b\", and empty input gives an empty vector; a blank line in the middle is
// kept.
std::vector<std::string> lines_of(const std::string& all)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < all.size())
    {
        const size_t end = all.find('\n', start);
        // When no newline is left, end is npos and the length comes out far too large, which
        // substr cuts down to the rest of the string.
        out.push_back(all.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

// An expected line; one ending in '*' matches by its start.
bool matches(const std::string& line, const std::string& expected)
{
    // The emptiness test must come first, since back() on an empty string is undefined. Searching
    // backwards from position 0 can only match at the start, which makes rfind a prefix test.
    if (!expected.empty() && expected.back() == '*')
        return line.rfind(expected.substr(0, expected.size() - 1), 0) == 0;
    return line == expected;
}

// Captured lines carry their message channel in front, so \"plain:\" here and \"sound:\" elsewhere
// check the channel along with the words.
const char* const NOTHING = "plain:Nothing appears to happen.";
} // namespace

// Each test has three possible targets: the player, an orc in view and an orc too far off to be
// seen. A miscast does its work as the spell_miscast object is constructed, so the tests build one
// and then look at the messages and at the target.
class MiscastSchoolTest : public SpellEffectTest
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
        // Three stats of 12 make the total of 36 that later tests compare with to notice a lost
        // point.
        you.stat_str = you.stat_str_max = 12;
        you.stat_int = you.stat_int_max = 12;
        you.stat_dex = you.stat_dex_max = 12;
        // These pointers are set again by every SetUp, so one copied before a call to fresh() must
        // not be used after it.
        seen_orc = &sturdy(MONS_ORC, coord_def(42, 35));
        unseen_orc = &sturdy(MONS_ORC, coord_def(70, 35));
        // The view is worked out once both orcs are in place, and whatever was printed up to then
        // is dropped so that the first take() in a test holds only its own messages.
        update_player_los();
        take();
    }
    void TearDown() override
    {
        yorel_state.clear_god_acting();
        you.penance.init(0);
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.contamination = 0;
        // A miscast can leave the player marked for banishment, and that must not follow into the
        // next run.
        you.banished = false;
        you.banished_by.clear();
        // The sweep over all schools changes the level type, so it is put back here as well as in
        // SetUp.
        you.level_type = LEVEL_DUNGEON;
        SpellEffectTest::TearDown();
    }
    // A fresh level, player and monsters between runs.
    void fresh()
    {
        TearDown();
        SetUp();
    }

    // Every distinct line the school's miscast at the level prints over the
    // seeds.
    std::set<std::string> lines_over_seeds(int who, int school,
                                           int level, int seeds, int rule = NO_EFFECT_DEFAULT)
    {
        // The scene is not rebuilt between seeds. Terrain, species or durations set by the caller
        // therefore hold for the whole run, but so do wounds and enchantments left by earlier
        // seeds.
        std::set<std::string> seen;
        for (int seed = 1; seed <= seeds; ++seed)
        {
            seed_random(static_cast<uint32_t>(seed));
            // The object is a temporary: it is built for its effects and gone at the end of the
            // statement.
            spell_miscast(pick(who), MISC_KNOWN_MISCAST, school, level, "a test", rule);
            for (const std::string& line : lines_of(take()))
                seen.insert(line);
        }
        return seen;
    }
    // 0: the player, 1: the seen orc, 2: the orc out of sight.
    actor* pick(int who)
    {
        // The cast gives the conditional a common type, since a pointer to the player and one to a
        // monster do not convert to each other.
        return who == 0 ? static_cast<actor*>(&you) : who == 1 ? seen_orc : unseen_orc;
    }

    monsters* seen_orc = nullptr;
    monsters* unseen_orc = nullptr;
};

// The harmless level: every line printed belongs to the school's table, on
// the player and on a seen monster, and most of the table shows up.
TEST_F(MiscastSchoolTest, LevelZeroPrintsOnlyTheSchoolsTexts)
{
    const std::string crackle = "plain:The air around you crackles with energy!";
    const std::string crackle_orc = "plain:The air around the orc crackles with energy!";
    const std::string surge = "plain:You feel a strange surge of energy!";
    const std::string energies = "plain:Strange energies run through your body.";
    // The star leaves the end of the line open, so glows with different endings all fall under
    // this one entry.
    const std::string energies_orc = "plain:The orc glows *";
    const std::string tingle = "plain:Your skin tingles.";
    const std::string twitch = "plain:The orc twitches.";
    const struct
    {
        const char* name;
        int school;
        // A roll that prints nothing adds no line and so has no entry, which is why the orc's
        // lists are shorter, down to a single text for divination. The comparison below runs both
        // ways: a text added to, dropped from or reworded in a school must be changed here too.
        std::vector<std::string> player, monster;
    } schools[] = {
        {"conjuration",
         SPTYP_CONJURATION,
         {"plain:Sparks fly from your hands!", crackle, "plain:Wisps of smoke drift from your hands.",
          surge, "plain:You are momentarily dazzled by a flash of light!", energies, tingle,
          "plain:Your skin glows momentarily.", NOTHING, "plain:You smell something strange.",
          "plain:Your hair stands on end."},
         {"plain:Sparks fly from the orc's hands!", crackle_orc,
          "plain:Wisps of smoke drift from the orc's hands.", "plain:The orc emits a flash of light!",
          energies_orc, twitch, "plain:The orc glows momentarily.", NOTHING,
          "plain:You smell something strange."}},
        {"enchantment",
         SPTYP_ENCHANTMENT,
         {"plain:Your hands glow momentarily.", crackle,
          "plain:Multicoloured lights dance before your eyes!", surge,
          "plain:Waves of light ripple over your body.", energies, tingle,
          "plain:Your skin glows momentarily.", NOTHING, "sound:You hear something strange."},
         {"plain:The orc's hands glow momentarily.", crackle_orc,
          "plain:Multicoloured lights dance around the orc!",
          "plain:Waves of light ripple over the orc's body.", energies_orc, twitch,
          "plain:The orc's body glows momentarily.", NOTHING, "sound:You hear something strange."}},
        {"translocation",
         SPTYP_TRANSLOCATION,
         {"plain:Space warps around you.", crackle, "plain:You feel a wrenching sensation.", surge,
          "plain:You spin around.", energies, tingle, "plain:The world appears momentarily distorted!",
          NOTHING, "plain:You feel uncomfortable."},
         {"plain:Space warps around the orc.", crackle_orc,
          "plain:The orc jerks violently for a moment.", "plain:The orc spins around.", energies_orc,
          twitch, "plain:The orc appears momentarily distorted!", NOTHING, "plain:The orc scowls."}},
        {"summoning",
         SPTYP_SUMMONING,
         {"plain:Shadowy shapes form in the air around you, then vanish.",
          "sound:You hear strange voices.", "plain:Your head hurts.", surge, "plain:Your brain hurts!",
          energies, "plain:The world appears momentarily distorted.", "plain:Space warps around you.",
          NOTHING, "sound:Distant voices call out to you!"},
         {"plain:Shadowy shapes form in the air around the orc, then vanish.",
          "sound:You hear strange voices.", energies_orc,
          "plain:The orc appears momentarily distorted.", "plain:Space warps around the orc.", NOTHING,
          "sound:Distant voices call out to the orc!"}},
        {"divination",
         SPTYP_DIVINATION,
         {"plain:Weird images run through your mind.", "sound:You hear strange voices.",
          "plain:Your head hurts.", surge, "plain:Your brain hurts!", energies,
          "plain:Everything looks hazy for a moment.",
          "plain:You seem to have forgotten something, but you can't remember what it was!", NOTHING,
          "plain:You feel uncomfortable."},
         {"plain:The orc looks momentarily confused."}},
        {"necromancy",
         SPTYP_NECROMANCY,
         {"plain:You smell decay.", "sound:You hear strange and distant voices.",
          "plain:Pain shoots through your body.", "plain:Your bones ache.",
          "plain:The world around you seems to dim momentarily.", energies,
          "plain:You shiver with cold.", "plain:You sense a malignant aura.", NOTHING,
          "plain:You feel very uncomfortable."},
         {"plain:You smell decay.", "sound:You hear strange and distant voices.",
          "plain:The orc seems to dim momentarily.", energies_orc, "plain:The orc shivers with cold.",
          NOTHING, "plain:The orc scowls horribly."}},
        {"transmutation",
         SPTYP_TRANSMUTATION,
         {"plain:Your hands glow momentarily.", crackle,
          "plain:Multicoloured lights dance before your eyes!", surge,
          "plain:Waves of light ripple over your body.", energies, tingle,
          "plain:Your skin glows momentarily.", NOTHING, "plain:You smell something strange.",
          "plain:Your hair momentarily turns into snakes!"},
         {"plain:The orc's hands glow momentarily.", crackle_orc,
          "plain:Multicoloured lights dance around the orc!",
          "plain:Waves of light ripple over the orc's body.", energies_orc, twitch,
          "plain:The orc's body glows momentarily.", NOTHING, "plain:You smell something strange."}},
        {"fire",
         SPTYP_FIRE,
         {"plain:Sparks fly from your hands!", "plain:The air around you burns with energy!",
          "plain:Wisps of smoke drift from your hands.", surge, "plain:You smell smoke.",
          "plain:Heat runs through your body.", "plain:You feel uncomfortably hot.",
          "plain:Lukewarm flames ripple over your body.", NOTHING, "sound:You hear a sizzling sound."},
         {"plain:Sparks fly from the orc's hands!", "plain:The air around the orc burns with energy!",
          "plain:Wisps of smoke drift from the orc's hands.", "plain:You smell smoke.",
          "plain:Dim flames ripple over the orc's body.", NOTHING, "sound:You hear a sizzling sound."}},
        {"ice",
         SPTYP_ICE,
         {"plain:You shiver with cold.", "plain:A chill runs through your body.",
          "plain:Wisps of condensation drift from your hands.", surge,
          "plain:Your hands feel numb with cold.", "plain:You feel uncomfortably cold.",
          "plain:Frost covers your body.", NOTHING, "sound:You hear a crackling sound.",
          "plain:Frost spreads across the *"},
         {"plain:The orc shivers with cold.", "plain:Wisps of condensation drift from the orc's hands.",
          "plain:Frost covers the orc's body.", NOTHING, "sound:You hear a crackling sound.",
          "plain:Frost spreads across the *"}},
        {"earth",
         SPTYP_EARTH,
         {"plain:You feel earthy.", "plain:You are showered with tiny particles of grit.",
          "plain:Sand pours from your hands.", "plain:You feel a surge of energy from the ground.",
          "sound:You hear a distant rumble.", "plain:You feel gritty.",
          "plain:You feel momentarily lethargic.", "plain:Motes of dust swirl before your eyes.",
          NOTHING, "plain:Your hands feel warm.", "plain:You momentarily stiffen.",
          "plain:The floor vibrates.", "plain:The floor shifts beneath you alarmingly!"},
         {"plain:The orc is showered with tiny particles of grit.",
          "plain:Sand pours from the orc's hands.", "sound:You hear a distant rumble.",
          "plain:The orc looks momentarily listless.", "plain:Motes of dust swirl around the orc.",
          NOTHING, "plain:The orc momentarily stiffens.", "plain:The floor vibrates.",
          "plain:The floor shifts beneath you alarmingly!"}},
        {"air",
         SPTYP_AIR,
         {"plain:Ouch! You gave yourself an electric shock.", "plain:You feel momentarily weightless.",
          "plain:Wisps of vapour drift from your hands.", surge, "plain:You feel electric!",
          "plain:Sparks of electricity dance between your hands.", "plain:You are blasted with air!",
          "sound:You hear a whooshing sound.", NOTHING, "sound:You hear a crackling sound.",
          "plain:Your hair stands on end."},
         {"plain:The orc bobs in the air for a moment.", "plain:Wisps of vapour drift from the orc's hands.",
          "plain:Sparks of electricity dance between the orc's hands.",
          "plain:The orc is blasted with air!", "sound:You hear a whooshing sound.", NOTHING,
          "sound:You hear a crackling sound."}},
        {"poison",
         SPTYP_POISON,
         {"plain:You feel mildly nauseous.", "plain:You feel slightly ill.",
          "plain:Wisps of poison gas drift from your hands.", surge, "plain:You feel faint for a moment.",
          "plain:You feel sick.", "plain:You feel odd.", "plain:You feel weak for a moment.", NOTHING,
          "sound:You hear a slurping sound."},
         {"plain:Wisps of poison gas drift from the orc's hands.", NOTHING,
          "sound:You hear a slurping sound."}},
    };
    for (const auto& s : schools)
    {
        for (const bool on_player : {true, false})
        {
            SCOPED_TRACE(std::string(s.name) + (on_player ? " on the player" : " on the orc"));
            const std::vector<std::string>& expected = on_player ? s.player : s.monster;
            // 150 seeds have to be enough for the rarest entry to turn up, even in the longest
            // list, the thirteen earth texts on the player.
            const std::set<std::string> shown = lines_over_seeds(
                on_player ? 0 : 1, s.school, 0, 150);
            // Holds entries of the table and not printed lines, so that three different glows of
            // the orc count as the one starred entry they match.
            std::set<std::string> found;
            for (const std::string& line : shown)
            {
                bool known = false;
                // The search goes on after a match, so one line can account for two entries: \"The
                // orc glows momentarily.\" fits its own entry and the starred one.
                for (const std::string& e : expected)
                    if (matches(line, e))
                    {
                        known = true;
                        found.insert(e);
                    }
                // This catches a line outside the table; the size comparison after the loop
                // catches an entry that never came up.
                EXPECT_TRUE(known) << "unexpected: " << line;
            }
            // Every entry of the table comes up over enough seeds.
            EXPECT_EQ(expected.size(), found.size());
        }
    }
}

// Every school at every severity against each kind of target: the run ends,
// the unseen monster's miscast shows none of the seen texts, and something
// happens to the target over the seeds (a seen monster's text counts).
TEST_F(MiscastSchoolTest, EverySchoolAtEveryLevelReachesEachTarget)
{
    const int schools[] = {SPTYP_CONJURATION, SPTYP_ENCHANTMENT, SPTYP_FIRE,     SPTYP_ICE,
                           SPTYP_TRANSMUTATION, SPTYP_NECROMANCY, SPTYP_SUMMONING, SPTYP_DIVINATION,
                           SPTYP_TRANSLOCATION, SPTYP_POISON,     SPTYP_EARTH,     SPTYP_AIR};
    for (const int school : schools)
        for (int level = 0; level <= 3; ++level)
            for (const int who : {0, 1, 2})
            {
                SCOPED_TRACE("school " + std::to_string(school) + " level "
                             + std::to_string(level) + " target " + std::to_string(who));
                // Counts the seeds that left some trace. One of the twelve is enough, since many
                // single rolls do nothing that can be seen.
                int touched = 0;
                for (uint32_t seed = 1; seed <= 12; ++seed)
                {
                    // The checks below compare with starting values, so wounds, summoned monsters
                    // and clouds of the last seed have to go first. The level type must be set
                    // after this call, because SetUp puts it back to the dungeon, and seeding last
                    // keeps the rebuild from using up rolls.
                    fresh();
                    // Banishment only distorts here, so the level stays.
                    you.level_type = LEVEL_ABYSS;
                    seed_random(seed);
                    // Picked after the rebuild, when the pointers are current. For the player as
                    // target this falls to the unseen orc, which is then left out of the checks.
                    monsters* orc = who == 1 ? seen_orc : unseen_orc;
                    actor* target = who == 0 ? static_cast<actor*>(&you) : orc;
                    // A type of -1 marks an empty slot, so this counts the monsters present. A
                    // different count afterwards reveals a summoning even when the target itself
                    // is untouched.
                    int monsters_before = 0;
                    for (const monsters& m : menv)
                        monsters_before += m.type != -1;
                    const bool was_conf = who != 0 && has_enchantment(*orc, ENCH_CONF);
                    spell_miscast(target, MISC_KNOWN_MISCAST, school, level, "a test");
                    const std::string shown = take();
                    if (who == 2)
                    {
                        // Both spellings are searched for, in the middle of a sentence and at its
                        // start. Other output is allowed, since some effects speak to the player
                        // whatever the target.
                        EXPECT_EQ(std::string::npos, shown.find("the orc")) << shown;
                        EXPECT_EQ(std::string::npos, shown.find("The orc")) << shown;
                    }
                    int monsters_after = 0;
                    for (const monsters& m : menv)
                        monsters_after += m.type != -1;
                    // The starting values are 100 hit points and a stat total of 36 for the
                    // player, and 1000 hit points for an orc; a single point of strength lost
                    // gives 35 and counts. Text counts for the player and the seen orc only,
                    // because lines printed for the unseen one may be about the player.
                    const bool changed =
                        who == 0 ? you.hp < 100 || you.duration[DUR_CONF] || you.duration[DUR_SLOW]
                                       || you.duration[DUR_PARALYSIS] || you.rotting
                                       || you.stat_str + you.stat_int + you.stat_dex < 36
                                       || you.contamination || !shown.empty()
                                 : !orc->alive() || orc->hp < 1000 || orc->type != MONS_ORC
                                       || !orc->enchantments.empty() || was_conf
                                       || (who == 1 && !shown.empty());
                    // The whole condition is one truth value, so a seed adds at most 1 however
                    // many traces it leaves. A cloud on the target's cell counts as well.
                    touched += changed || monsters_after != monsters_before
                               || env.cgrid(target->pos()) != NO_CLOUD;
                }
                // Out of sight, the first level's texts alone leave no trace.
                if (who == 0 || (who == 1 && level > 0) || level > 1)
                {
                    // The player is held to this at levels 0 to 3, the seen orc at 1 to 3 and the
                    // unseen orc at 2 and 3. The remaining combinations still run for the checks
                    // on the text.
                    EXPECT_GT(touched, 0);
                }
            }
}

TEST_F(MiscastSchoolTest, FrostNeedsASurfaceAndNamesIt)
{
    const std::set<std::string> on_floor =
        lines_over_seeds(0, SPTYP_ICE, 0, 120);
    bool floor_text = false;
    // Only the start is compared, because the name of the surface follows it.
    for (const std::string& line : on_floor)
        floor_text |= line.rfind("plain:Frost spreads across the ", 0) == 0;
    EXPECT_TRUE(floor_text);

    // The cell stays water for the whole run below, as lines_over_seeds does not rebuild the
    // level.
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    bool water_text = false;
    for (const std::string& line :
         lines_over_seeds(0, SPTYP_ICE, 0, 120))
    {
        EXPECT_EQ(std::string::npos, line.find("Frost spreads")) << line;
        if (line.rfind("plain:A thin layer of ice forms on ", 0) == 0)
        {
            water_text = true;
            // The surface's name can bring its own article, and a second one in front of it would
            // read \"on the the\".
            EXPECT_EQ(std::string::npos, line.find("on the the")) << line;
        }
    }
    EXPECT_TRUE(water_text);

    // A wall is neither floor nor water, so both surface texts must stay away.
    grd(you.pos()) = DNGN_ROCK_WALL;
    for (const std::string& line :
         lines_over_seeds(0, SPTYP_ICE, 0, 120))
    {
        EXPECT_EQ(std::string::npos, line.find("Frost spreads")) << line;
        EXPECT_EQ(std::string::npos, line.find("thin layer of ice forms")) << line;
    }
    grd(you.pos()) = DNGN_FLOOR;
}

TEST_F(MiscastSchoolTest, SomeTextsReachThePlayerWhateverTheTarget)
{
    // The out-of-sight orc's Ice level 1 still chills the player.
    const std::set<std::string> cold =
        lines_over_seeds(2, SPTYP_ICE, 1, 40);
    // The set keeps a line once however often it was printed, so a count of 1 means that it came
    // up at least once.
    EXPECT_EQ(1u, cold.count("plain:You feel extremely cold."));

    // In silence the wind whips, on the player and on a monster.
    you.duration[DUR_SILENCE] = 10;
    for (const int who : {0, 1})
    {
        const std::set<std::string> wind = lines_over_seeds(who, SPTYP_AIR, 1, 40);
        bool whips = false;
        for (const std::string& line : wind)
        {
            EXPECT_EQ(std::string::npos, line.find("howls")) << line;
            // One roll among several prints this text, so a single appearance over the forty seeds
            // is enough.
            whips |= line.find("The wind whips around") != std::string::npos;
        }
        EXPECT_TRUE(whips);
    }
}

TEST_F(MiscastSchoolTest, HandsAndHairShapeTheTexts)
{
    // A single hand named by the caller: sparks dance over it.
    bool over = false;
    for (uint32_t seed = 1; seed <= 80; ++seed)
    {
        seed_random(seed);
        // The last two arguments name the hand and say that it has no plural. With just one,
        // sparks cannot dance between hands, so the text has to change its preposition as well as
        // its noun.
        spell_miscast(&you, MISC_KNOWN_MISCAST, SPTYP_AIR, 0, "a test", NO_EFFECT_DEFAULT, 0,
                      "tentacle", false);
        const std::string shown = take();
        EXPECT_EQ(std::string::npos, shown.find("dance between")) << shown;
        over |= has(shown, "plain:Sparks of electricity dance over your tentacle.\n");
    }
    EXPECT_TRUE(over);

    // A mummy's bandages stand on end; a hairless ghoul never reads it.
    you.species = SP_MUMMY;
    EXPECT_EQ(1u, lines_over_seeds(0, SPTYP_CONJURATION, 0, 150)
                      .count("plain:Your bandages stand on end."));
    you.species = SP_GHOUL;
    for (const std::string& line :
         lines_over_seeds(0, SPTYP_CONJURATION, 0, 150))
        EXPECT_EQ(std::string::npos, line.find("on end")) << line;
    // This fixture's own TearDown does not touch the species, so the test puts it back itself.
    you.species = SP_HUMAN;
}

TEST_F(MiscastSchoolTest, ProtectedFollowersAndDirectNoEffectTexts)
{
    // Enough piety always protects from Necromancy.
    you.religion = GOD_DOVEZIZEZAVIR;
    you.piety = 160;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        spell_miscast(&you, MISC_KNOWN_MISCAST, SPTYP_NECROMANCY, 3, "a test");
        // The comparison is exact, so the protection must print this one line and nothing else,
        // for each of the twenty seeds and at the highest severity the tests use.
        EXPECT_EQ(std::string(NOTHING) + "\n", take());
        EXPECT_EQ(100, you.hp);
    }
    // Not while under penance.
    you.penance[GOD_DOVEZIZEZAVIR] = 10;
    // Penance takes away the certainty of protection but does not make every roll harmful, so one
    // seed with any other output is enough.
    bool harmed = false;
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        spell_miscast(&you, MISC_KNOWN_MISCAST, SPTYP_NECROMANCY, 3, "a test");
        harmed |= take() != std::string(NOTHING) + "\n";
    }
    EXPECT_TRUE(harmed);
    you.penance.init(0);
    you.religion = GOD_NO_GOD;

    // Divination prints at once: its roll of nothing speaks under any rule.
    EXPECT_EQ(1u, lines_over_seeds(0, SPTYP_DIVINATION, 0, 60,
                                   NO_EFFECT_NEVER)
                      .count(NOTHING));
    // A player resisting poison is told nothing happens instead of losing a
    // stat, whatever the rule.
    you.mutations[MUT_POISON_RESISTANCE] = 1;
    // The unprotected miscasts above may have cost stat points, and the check in the loop needs
    // the full 36 to start from.
    you.stat_str = you.stat_int = you.stat_dex = 12;
    bool told = false;
    for (uint32_t seed = 1; seed <= 60; ++seed)
    {
        seed_random(seed);
        spell_miscast(&you, MISC_KNOWN_MISCAST, SPTYP_POISON, 2, "a test", NO_EFFECT_NEVER);
        // Severity 2 has other results besides the stat loss, so the line has to show up only once
        // over the seeds, while the total must hold after every one of them.
        told |= has(take(), std::string(NOTHING) + "\n");
        EXPECT_EQ(36, you.stat_str + you.stat_int + you.stat_dex);
    }
    EXPECT_TRUE(told);
    you.mutations[MUT_POISON_RESISTANCE] = 0;
}

TEST_F(MiscastSchoolTest, ExplosionsCarryTheirBeam)
{
    // Indexed by colour number. The ASSERT before the increment lets through only 3, 6 and 11,
    // which also keeps the index inside the array.
    int colours[16] = {};
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        fresh();
        seed_random(seed);
        // The object has a name here so that its beam can still be read after the constructor has
        // set off the explosion.
        spell_miscast m(seen_orc, MISC_KNOWN_MISCAST, SPTYP_EARTH, 3, "a test");
        EXPECT_EQ(BEAM_FRAGMENTS, m.beam.flavour);
        EXPECT_EQ("explosion", m.beam.name);
        // The damage is three dice of fifteen sides, so 3 to 45 before armour.
        EXPECT_EQ(3, m.beam.damage.num);
        EXPECT_EQ(15, m.beam.damage.size);
        ASSERT_TRUE(m.beam.colour == 3 || m.beam.colour == 6 || m.beam.colour == 11);
        ++colours[m.beam.colour];
        // The orc is rebuilt with 1000 hit points for each seed, so this demands a wound from
        // every single explosion.
        EXPECT_LT(seen_orc->hp, 1000);
    }
    // Cyan in 16 of 25, brown in 4, light cyan in 5.
    EXPECT_GT(colours[3], colours[11]);
    // Over 200 seeds the shares above come to about 128 cyan, 32 brown and 40 light cyan. Cyan
    // against light cyan is a wide gap that chance will hardly close, while brown and light cyan
    // lie so close that they are not compared with each other.
    EXPECT_GT(colours[6], 0);
    EXPECT_GT(colours[11], 0);
}

TEST_F(MiscastSchoolTest, HeavyArmourTakesTheFallingRocksWithoutHealing)
{
    // Armour this heavy can take off more than the rocks deal. If the difference were allowed to
    // fall below zero, subtracting it would raise the orc's hit points.
    seen_orc->ac = 200;
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        seed_random(seed);
        // Reset for each seed, so that one gain cannot hide behind the losses of earlier runs.
        seen_orc->hp = 1000;
        spell_miscast(seen_orc, MISC_KNOWN_MISCAST, SPTYP_EARTH, 2, "a test");
        // Equality is allowed, because armour may stop the whole blow.
        EXPECT_LE(seen_orc->hp, 1000);
        EXPECT_TRUE(seen_orc->alive());
    }
}

TEST_F(MiscastSchoolTest, ASummonWithNoRoomShowsNoSummoningText)
{
    // Rock everywhere but the player's own cell: nothing can appear.
    grd.init(DNGN_ROCK_WALL);
    // The player's own cell must be floor again, as the fill above covers it too. The orcs keep
    // their places inside the rock.
    grd(you.pos()) = DNGN_FLOOR;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        seed_random(seed);
        spell_miscast(&you, MISC_KNOWN_MISCAST, SPTYP_SUMMONING, 1, "a test");
        const std::string shown = take();
        // Both lines announce an arrival, so neither may be printed when no monster could be
        // placed.
        EXPECT_FALSE(has(shown, "Space twists in upon itself!")) << shown;
        EXPECT_FALSE(has(shown, "Something appears in a flash of light!")) << shown;
    }
    int others = 0;
    for (const monsters& m : menv)
        others += m.type != -1;
    // The two are the orcs from SetUp. The level is not rebuilt between seeds, so one monster
    // slipping in during any of the forty runs would most likely still be here and make it three.
    EXPECT_EQ(2, others);
}
