// The conversion of a speed into the time units of one action.
#include "actions/player_rules.h"

#include <gtest/gtest.h>

#include "foundation/stuff.h"

TEST(SpeedToDuration, ClampsAndRoundsAtRandom)
{
    save_rng_state();
    seed_random(7);
    for (const auto& [speed, duration] :
         {std::pair{0, 10}, {-4, 10}, {10, 10}, {100, 1}, {250, 1}, {1, 100}, {20, 5}})
        EXPECT_EQ(speed_to_duration(speed), duration) << speed;

    // 100 / 30 is 3 with 10 left over: 4 a third of the time.
    int fours = 0;
    for (int i = 0; i < 3000; ++i)
    {
        const int d = speed_to_duration(30);
        ASSERT_TRUE(d == 3 || d == 4);
        fours += d == 4;
    }
    EXPECT_GT(fours, 850);
    EXPECT_LT(fours, 1150);
    restore_rng_state();
}

#include "monsters/monster_record.h"
#include "player/player_stats.h"
#include "player/player_words.h"
#include "player/transform.h"
#include "world/radius_iterator.h"
#include "world/traps.h"
#include "world_fixture.h"

namespace
{
class PlayerRulesTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        options.tutorial.events_left = 0;
        you.skills.init(0);
    }
    void TearDown() override
    {
        clear_message_history();
        WorldTest::TearDown();
    }

    // How many of `trials` single searches find a secret door at the offset
    // from the player; the door is put back after each find.
    static int door_finds(const coord_def& offset, int skill, int trials)
    {
        you.skills[SK_TRAPS_DOORS] = static_cast<unsigned char>(skill);
        const coord_def cell = you.pos() + offset;
        int found = 0;
        for (int i = 0; i < trials; ++i)
        {
            grd(cell) = DNGN_SECRET_DOOR;
            // A find redraws the view, which works out the sight anew.
            update_player_los();
            search_for_hidden_features(false);
            found += grd(cell) != DNGN_SECRET_DOOR;
        }
        grd(cell) = DNGN_FLOOR;
        return found;
    }
};

TEST_F(PlayerRulesTest, SearchReachGrowsWithSkillAndFindsAreRarerFarAway)
{
    update_player_los();
    // No skill: only the adjacent cells, at 1 in 17.
    const int near = door_finds(coord_def(1, 0), 0, 3400);
    EXPECT_GT(near, 140);
    EXPECT_LT(near, 260);
    EXPECT_EQ(door_finds(coord_def(2, 0), 0, 300), 0);
    // Skill 9 reaches 5 cells, not 6.
    EXPECT_GT(door_finds(coord_def(5, 0), 9, 300), 0);
    EXPECT_EQ(door_finds(coord_def(6, 0), 20, 300), 0);
    // Skill 18 next to the player: (18 + 1) / 17, a certain find.
    EXPECT_EQ(door_finds(coord_def(0, 1), 18, 20), 20);
    EXPECT_NE(stored_texts().find("You found a secret door!"), std::string::npos);
}

TEST_F(PlayerRulesTest, FoundSecretDoorsAndTraps)
{
    // A door in an opaque wall is closed; one in a clear wall opens.
    const coord_def door = you.pos() + coord_def(1, 0);
    for (const auto& [wall, result] :
         {std::pair{DNGN_ROCK_WALL, DNGN_CLOSED_DOOR}, {DNGN_CLEAR_ROCK_WALL, DNGN_OPEN_DOOR}})
    {
        grd(door) = DNGN_SECRET_DOOR;
        grd(door + coord_def(0, 1)) = wall;
        grd(door + coord_def(0, -1)) = wall;
        open_found_secret_door(door);
        EXPECT_EQ(grd(door), result);
    }
    grd(door + coord_def(0, 1)) = grd(door + coord_def(0, -1)) = DNGN_FLOOR;
    grd(door) = DNGN_FLOOR;
    update_player_los();

    // A hidden trap feature without a trap record becomes floor quietly.
    you.skills[SK_TRAPS_DOORS] = 18;
    const coord_def cell = you.pos() + coord_def(-1, 0);
    grd(cell) = DNGN_UNDISCOVERED_TRAP;
    search_for_hidden_features(true);
    EXPECT_EQ(grd(cell), DNGN_FLOOR);
    EXPECT_EQ(stored_texts(), "");

    // With its record the trap is revealed.
    env.trap[0].type = TRAP_DART;
    env.trap[0].pos = cell;
    grd(cell) = DNGN_UNDISCOVERED_TRAP;
    search_for_hidden_features(true);
    EXPECT_NE(grd(cell), DNGN_UNDISCOVERED_TRAP);
    EXPECT_EQ(stored_texts(), "You found a trap!\n");
}

TEST_F(PlayerRulesTest, GoingBerserk)
{
    you.hp = 40;
    you.hp_max = 100;
    const int strength = you.stat_str;
    ASSERT_TRUE(player_go_berserk(true));
    EXPECT_EQ(stored_texts(), "A red film seems to cover your vision as you go berserk!\n"
                              "You feel yourself moving faster!\nYou feel mighty!\n"
                              "You feel yourself speed up.\n");
    const int rage = you.duration[DUR_BERSERKER];
    EXPECT_GE(rage, 20);
    EXPECT_LE(rage, 38);
    EXPECT_EQ(you.duration[DUR_MIGHT], rage);
    EXPECT_EQ(you.stat_str, strength + 5);
    EXPECT_GT(you.duration[DUR_HASTE], 0);
    EXPECT_EQ(you.hp, std::min(80, you.hp_max));
    EXPECT_EQ(you.berserk_penalty, 0);

    // Under might already: no more strength, but might lasts longer.
    you.duration[DUR_BERSERKER] = 0;
    you.duration[DUR_MIGHT] = 10;
    you.duration[DUR_EXHAUSTED] = 0;
    you.duration[DUR_HASTE] = 0;
    ASSERT_TRUE(player_go_berserk(false));
    EXPECT_EQ(you.stat_str, strength + 5);
    EXPECT_EQ(you.duration[DUR_MIGHT], 10 + you.duration[DUR_BERSERKER]);
}

TEST_F(PlayerRulesTest, YourHandAndFreeAdjacentFloor)
{
    you.attribute[ATTR_CURRENT_FORM] = TRAN_SPIDER;
    EXPECT_EQ(your_hand(true), "front legs");
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    EXPECT_EQ(your_hand(false), "foreclaw");
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;

    const coord_def centre(20, 20);
    for (radius_iterator ri(centre, 1, true, false, true); ri; ++ri)
        grd(*ri) = DNGN_ROCK_WALL;
    EXPECT_EQ(random_free_adjacent_floor(centre), coord_def(-1, -1));
    grd(centre + coord_def(1, 1)) = DNGN_FLOOR;
    grd(centre + coord_def(-1, 0)) = DNGN_FLOOR;
    int first = 0;
    for (int i = 0; i < 400; ++i)
    {
        const coord_def c = random_free_adjacent_floor(centre);
        ASSERT_TRUE(c == centre + coord_def(1, 1) || c == centre + coord_def(-1, 0));
        first += c == centre + coord_def(1, 1);
    }
    EXPECT_GT(first, 140);
    EXPECT_LT(first, 260);
}
} // namespace
