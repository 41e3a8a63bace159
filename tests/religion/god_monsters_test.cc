// The monsters gods send during a turn: placed together when the turn is
// over, in order, with their grouped messages fitted to how many arrived.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "monster_fixture.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "religion/god_monsters.h"
#include "religion/piety.h"
#include "religion/religion.h"

// What the callbacks were told: "index:placed" for each call.
static std::vector<std::string> callback_calls;

static void note_call(const placement_request&, int& index, int placed)
{
    callback_calls.push_back(std::to_string(index != -1) + ":" + std::to_string(placed));
}

class GodMonstersTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        callback_calls.clear();
        you.turn_is_over = true;
    }
    void TearDown() override
    {
        reset_level();
        reset_player();
        MonsterWorldTest::TearDown();
    }

    static placement_request orc_of(god_type god)
    {
        placement_request request;
        request.type = MONS_ORC;
        request.behaviour = BEH_FRIENDLY;
        request.pos = you.pos();
        request.foe = MHITYOU;
        request.god = god;
        request.proximity = PROXIMITY_NEAR_PLAYER;
        return request;
    }

    static int monsters_of(god_type god)
    {
        int n = 0;
        for (int i = 0; i < MAX_MONSTERS; ++i)
            n += menv[i].type != -1 && menv[i].god == god;
        return n;
    }

    // Walls all round, with the given number of free cells next to the
    // player.
    static void wall_in(int free_cells)
    {
        grd.init(DNGN_ROCK_WALL);
        grd(you.pos()) = DNGN_FLOOR;
        for (int i = 0; i < free_cells; ++i)
            grd(you.pos() + coord_def(1 + i, 0)) = DNGN_FLOOR;
    }

    static void queue_servants(int count)
    {
        for (int i = 0; i < count; ++i)
            queue_delayed_monster(orc_of(GOD_DEROVERIDED), note_call);
        queue_delayed_monster_message(" grants you @an@ undead servant@s@!",
                                      "Nothing answers your call.", note_call);
    }

    static bool queue_empty()
    {
        return pending_god_monsters.empty() && pending_god_monster_callbacks.empty()
               && pending_god_messages.after_request.empty()
               && pending_god_messages.success_text.empty()
               && pending_god_messages.failure_text.empty()
               && pending_god_messages.callback.empty();
    }
};

TEST_F(GodMonstersTest, GroupMessagesFitTheNumberThatArrived)
{
    const struct
    {
        int free_cells;
        const char* said;
        int arrived;
    } cases[] = {
        {8, "Deroverided grants you undead servants!\n", 3},
        {1, "Deroverided grants you an undead servant!\n", 1},
        {0, "Nothing answers your call.\n", 0},
    };
    for (const auto& c : cases)
    {
        reset_level();
        grd.init(DNGN_FLOOR);
        if (c.free_cells < 8)
            wall_in(c.free_cells);
        update_player_los();
        stored_texts();
        queue_servants(3);
        process_pending_god_monsters();
        EXPECT_EQ(stored_texts(), c.said) << c.free_cells;
        EXPECT_EQ(monsters_of(GOD_DEROVERIDED), c.arrived) << c.free_cells;
        EXPECT_TRUE(queue_empty());
    }
}

TEST_F(GodMonstersTest, CallbacksSeeTheCountSoFar)
{
    queue_servants(2);
    process_pending_god_monsters();
    // Each request's callback, then the group's after the message.
    const std::vector<std::string> expected = {"1:0", "1:1", "1:2"};
    EXPECT_EQ(callback_calls, expected);
    stored_texts();
}

TEST_F(GodMonstersTest, EachGodAndEachGroupCountsAfresh)
{
    // Two gods in a row, no message between them: the second group's count
    // starts with its own god.
    queue_delayed_monster(orc_of(GOD_MAKHLEB));
    queue_delayed_monster(orc_of(GOD_BEOGH));
    queue_delayed_monster_message(" sends you @a@ warrior@s@.", "");
    // After a message the next group starts anew, even for the same god.
    queue_delayed_monster(orc_of(GOD_BEOGH));
    queue_delayed_monster_message(" sends you @a@ fighter@s@.", "");
    // An empty text says nothing; a text without a leading blank is not
    // given the god's name.
    queue_delayed_monster(orc_of(GOD_BEOGH));
    queue_delayed_monster_message("", "");
    queue_delayed_monster(orc_of(GOD_XOM));
    queue_delayed_monster(orc_of(GOD_XOM));
    queue_delayed_monster_message("Your @a@ friend@s@ arrive.  ", "");
    process_pending_god_monsters();
    EXPECT_EQ(stored_texts(), "Beogh sends you a warrior.\nBeogh sends you a fighter.\n"
                              "Your friends arrive.\n");
    EXPECT_EQ(monsters_of(GOD_BEOGH), 3);
    EXPECT_TRUE(queue_empty());
}

TEST_F(GodMonstersTest, TurnEndPlacesOnlyAFinishedTurn)
{
    queue_delayed_monster(orc_of(GOD_BEOGH));
    you.turn_is_over = false;
    religion_turn_end();
    EXPECT_EQ(pending_god_monsters.size(), 1u);
    EXPECT_EQ(monsters_of(GOD_BEOGH), 0);
    you.turn_is_over = true;
    religion_turn_end();
    EXPECT_TRUE(queue_empty());
    EXPECT_EQ(monsters_of(GOD_BEOGH), 1);
}

using GodMonstersDeathTest = GodMonstersTest;

TEST_F(GodMonstersDeathTest, AssertedMisuse)
{
    EXPECT_DEATH(queue_delayed_monster_message("x", "y"), "size > 0");
    you.turn_is_over = false;
    EXPECT_DEATH(process_pending_god_monsters(), "you.turn_is_over");
    // A god action left open at the turn's end is a fault.
    EXPECT_DEATH(
        {
            yorel_state.enter_god_action(GOD_ZIN);
            religion_turn_end();
        },
        "");
}
