// Holy word and torment on the player and on monsters of each holiness,
// with the death texts a fatal holy word records; vitrification with and
// without walls in range.
#include "magic/holy_word_torment.h"

#include <string>

#include <gtest/gtest.h>

#include "game_over_catch.h"
#include "effect_fixture.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "religion/religion.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"

// Applies torment, holy word and vitrification to a small known scene and compares exact hit
// points, messages and grid cells. Each test starts from a living Human without a god, since
// species, religion and piety decide how much the player suffers. Monsters come from sturdy with
// 1000 hit points, so a loss can be read off directly. The area functions return how many victims
// were affected, or for vitrification whether a cell changed. Tests that place monsters refresh
// the line of sight and drain old messages before acting.
class HolyWordTormentTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.species = SP_HUMAN;
        you.is_undead = US_LIVING;
        update_player_los();
        take();
    }
    void TearDown() override
    {
        // Drops any god action still open when a test stops early, so that it cannot colour the
        // deaths of later tests.
        yorel_state.clear_god_acting();
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.species = SP_HUMAN;
        you.is_undead = US_LIVING;
        SpellEffectTest::TearDown();
    }
};

TEST_F(HolyWordTormentTest, TormentOnThePlayerTakesHalfLessResistance)
{
    // The loss is half the hit points less one, and each level of resistance takes 5 off the 50
    // percent: from 100, 50 - 1 = 49, 45 - 1 = 44 and 35 - 1 = 34. With 3 hit points half rounds
    // down to 1, less one is 0, and the harmless message appears instead.
    const struct
    {
        int hp, tso_piety, lost;
        const char* said;
    } cases[] = {
        {100, 0, 49, "plain:Your body is wracked with pain!\n"},
        {100, 50, 44, "plain:Your body is wracked with pain!\n"},  // rN 1
        {100, 150, 34, "plain:Your body is wracked with pain!\n"}, // rN 3
        {1, 0, 0, "plain:You feel a surge of unholy energy.\n"},
        {3, 0, 0, "plain:You feel a surge of unholy energy.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.tso_piety));
        // Resistance is raised through the god's piety. The last row has none, so the check after
        // the loop runs without resistance again.
        you.religion = c.tso_piety ? GOD_SHINING_ONE : GOD_NO_GOD;
        you.piety = c.tso_piety;
        you.hp = c.hp;
        // The return value tells whether hit points were lost, not whether torment was tried.
        EXPECT_EQ(c.lost != 0, torment_player(0, TORMENT_SCROLL));
        EXPECT_EQ(c.hp - c.lost, you.hp);
        EXPECT_EQ(c.said, take());
    }
    // The cell callback reaches the player at the centre.
    you.hp = 100;
    EXPECT_EQ(1, torment_monster(you.pos(), 0, TORMENT_GENERIC, nullptr));
    EXPECT_EQ(51, you.hp);
}

TEST_F(HolyWordTormentTest, TormentHalvesTheLivingAndSparesTheRest)
{
    monsters& orc = sturdy(MONS_ORC, coord_def(42, 35));
    monsters& zombie = sturdy(MONS_SMALL_ZOMBIE, coord_def(38, 35));
    monsters& imp = sturdy(MONS_IMP, coord_def(40, 37));
    monsters& far = sturdy(MONS_ORC, coord_def(49, 35)); // beyond the radius of 8
    monsters& weak = sturdy(MONS_ORC, coord_def(40, 33));
    weak.hp = 3;
    update_player_los();
    you.hp = 100;
    take();

    // The player, the orc; not the undead, the demon, the far orc or the
    // orc of 3 hit points (which loses 0).
    EXPECT_EQ(2, torment_area(TORMENT_SPELL, you.pos()));
    // 1000 / 2 - 1 = 499 lost.
    EXPECT_EQ(501, orc.hp);
    EXPECT_EQ(1000, zombie.hp);
    EXPECT_EQ(1000, imp.hp);
    EXPECT_EQ(1000, far.hp);
    EXPECT_EQ(3, weak.hp);
    EXPECT_EQ(51, you.hp);
    const std::string said = take();
    EXPECT_TRUE(has(said, "The orc convulses!")) << said;
    EXPECT_TRUE(has(said, "Your body is wracked with pain!")) << said;

    // With an attacker the victim is told of it and turns on it.
    orc.foe = MHITNOT;
    EXPECT_EQ(1, torment_monster(orc.pos(), 0, TORMENT_GENERIC, &you));
    // The second torment works from what is left: 501 / 2 rounds down to 250, less one is 249, and
    // 501 - 249 = 252.
    EXPECT_EQ(252, orc.hp);
}

TEST_F(HolyWordTormentTest, HolyWordHarmsOnlyTheUnholy)
{
    monsters& orc = sturdy(MONS_ORC, coord_def(42, 35));
    monsters& zombie = sturdy(MONS_SMALL_ZOMBIE, coord_def(38, 35));
    monsters& imp = sturdy(MONS_IMP, coord_def(40, 37));
    // A known starting energy, so that the slowing shows as an exact loss of 20 further down.
    zombie.energy = imp.energy = 80;
    update_player_los();
    you.hp = 100;
    take();

    seed_random(4);
    // Only the zombie and the imp count; the orc and the living player stand in the area but are
    // not affected.
    EXPECT_EQ(2, holy_word_area(60, HOLY_WORD_SCROLL, you.pos(), false, &you));
    EXPECT_EQ(1000, orc.hp);
    EXPECT_EQ(100, you.hp); // a living player is spared
    for (monsters* mon : {&zombie, &imp})
    {
        const int lost = 1000 - mon->hp;
        EXPECT_GE(lost, 2);
        // Integer division makes the second part at most 19, so the upper bound is 49.
        EXPECT_LE(lost, 30 + 59 / 3);
        EXPECT_TRUE(has_enchantment(*mon, ENCH_FEAR));
        EXPECT_EQ(60, mon->energy);
    }
    const std::string said = take();
    // Position 0 also checks the order: the word is spoken before any victim's message.
    EXPECT_EQ(0u, said.find("plain:You speak a Word of immense power!\n")) << said;
    EXPECT_TRUE(has(said, "The imp convulses!")) << said;

    // Silent, nothing is spoken.
    holy_word_area(60, HOLY_WORD_ZIN, you.pos(), true, nullptr);
    EXPECT_FALSE(has(take(), "Word of immense power"));

    // An unholy speaker loses half its hit points less one and is neither
    // frightened nor slowed.
    monsters& speaker = sturdy(MONS_WRAITH, coord_def(43, 36));
    speaker.energy = 80;
    // The speaker is passed both as the source index and as the attacker, and its own cell is the
    // target, which selects the milder treatment of a speaker.
    EXPECT_EQ(1, holy_word_monster(speaker.pos(), 60, speaker.monster_index(), &speaker));
    EXPECT_EQ(501, speaker.hp);
    EXPECT_FALSE(has_enchantment(speaker, ENCH_FEAR));
    EXPECT_EQ(80, speaker.energy);
}

TEST_F(HolyWordTormentTest, HolyWordOnAnUnholyPlayer)
{
    you.species = SP_DEMONSPAWN;
    you.hp = 100;
    // Spoken by the player: half the hit points less one.
    EXPECT_TRUE(holy_word_player(100, HOLY_WORD_SCROLL, &you));
    EXPECT_EQ(51, you.hp);
    EXPECT_EQ("plain:You are blasted by holy energy!\n", take());

    // Fatal blows record the source's death texts.
    const struct
    {
        int caster;
        bool god_acting;
        int kind;
        const char* aux;
    } cases[] = {
        {HOLY_WORD_SCROLL, false, DEATH_SOMETHING, "scroll of holy word"},
        {HOLY_WORD_ZIN, false, DEATH_SOMETHING, "Zin's holy word"},
        {HOLY_WORD_TSO, true, DEATH_DIVINE_WRATH, "the Shining One's holy word"},
        {-9, false, DEATH_SOMETHING, "holy word"},
        {7, false, DEATH_MON, "holy word"},
    };
    monsters& priest = sturdy(MONS_ORC, coord_def(44, 35));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.aux);
        const int caster = c.caster == 7 ? priest.monster_index() : c.caster;
        // The god must be acting while the blow falls, because that is what turns the recorded
        // kind into divine wrath.
        if (c.god_acting)
            yorel_state.enter_god_action(GOD_SHINING_ONE, false);
        game_over_catch caught;
        // One hit point makes the blow fatal. No attacker is passed, so the speaker's rule of half
        // less one, which would take nothing from 1 hit point, does not apply.
        you.hp = 1;
        holy_word_monster(you.pos(), 100, caster, nullptr);
        if (c.god_acting)
            yorel_state.leave_god_action(GOD_SHINING_ONE);
        // The entry means something only if the game did end, so a failure stops the test here.
        // The god action has been left by then.
        ASSERT_TRUE(caught.ended());
        EXPECT_EQ(c.kind, caught.entry.death_kind);
        EXPECT_EQ(c.aux, caught.entry.kill_aux);
        you.hp = you.hp_max = 100;
    }
}

TEST_F(HolyWordTormentTest, VitrificationClearsRockWallsInRange)
{
    const coord_def p = you.pos();
    // Range is compared as squared distance: the cells two steps away along an axis give 4 and are
    // just inside radius 2. Metal has no clear form in this table and stays as it is.
    const struct
    {
        coord_def at;
        int feature, becomes;
    } cells[] = {
        {p + coord_def(2, 0), DNGN_ROCK_WALL, DNGN_CLEAR_ROCK_WALL},
        {p + coord_def(0, 2), DNGN_STONE_WALL, DNGN_CLEAR_STONE_WALL},
        {p + coord_def(-2, 0), DNGN_PERMAROCK_WALL, DNGN_CLEAR_PERMAROCK_WALL},
        {p + coord_def(0, -2), DNGN_METAL_WALL, DNGN_METAL_WALL},
        {p + coord_def(1, 1), DNGN_CLEAR_ROCK_WALL, DNGN_CLEAR_ROCK_WALL},
        {p + coord_def(2, 2), DNGN_ROCK_WALL, DNGN_ROCK_WALL}, // 8 > 2 * 2
    };
    for (const auto& c : cells)
        grd(c.at) = static_cast<dungeon_feature_type>(c.feature);

    // Radius 1 reaches squared distance 1 only, and the nearest wall, at (1, 1), has 2.
    EXPECT_FALSE(vitrify_area(1));
    EXPECT_EQ(DNGN_ROCK_WALL, grd(p + coord_def(2, 0)));
    EXPECT_TRUE(vitrify_area(2));
    for (const auto& c : cells)
        EXPECT_EQ(c.becomes, grd(c.at)) << c.at.x << "," << c.at.y;
    // Nothing left to change.
    grd(p + coord_def(2, 2)) = DNGN_FLOOR;
    // What remains in range is already clear or is metal, so the result must be false although
    // walls are still there.
    EXPECT_FALSE(vitrify_area(2));
    EXPECT_EQ("", take());
    for (const auto& c : cells)
        grd(c.at) = DNGN_FLOOR;
}

using HolyWordTormentDeathTest = HolyWordTormentTest;

// The alias gives this test a suite name ending in DeathTest, which GoogleTest runs ahead of the
// ordinary suites.
TEST_F(HolyWordTormentDeathTest, ArenaFightsNeverTormentThePlayer)
{
    // The statement runs in a child process, so setting the arena flag there does not reach the
    // tests that follow. The second argument is a pattern looked for in the child's error output,
    // here the text of the failed assertion.
    EXPECT_DEATH(
        {
            yorel_state.arena = true;
            torment_player(0, TORMENT_GENERIC);
        },
        "!yorel_state.arena");
}
