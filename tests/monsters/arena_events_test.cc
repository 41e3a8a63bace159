// The interface through which play tells a running arena what happens: the
// installed answer gets the call with its arguments and gives back its
// answer, and without one the program stops naming the interface.
#include "monsters/arena_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "foundation/coord.h"
#include "foundation/state.h"
#include "levelgen/mon_place.h"
#include "monsters/monster_record.h"
#include "world/env.h"
#include "world/level_id.h"

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// What the stand-in answers were handed.
std::string heard;

class ArenaEventsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = arena_events.get();
        // The string is shared by the whole file, so text left from an earlier test would spoil
        // the exact comparisons below.
        heard.clear();
    }
    void TearDown() override { arena_events.install(saved); }

    arena_events_interface* saved = nullptr;
};

// Every event heard, with its answer.
struct hearing_arena : arena_events_interface
{
    int cull_items() override
    {
        heard += "cull;";
        return 17;
    }
    int random_monster(const level_id& place) override
    {
        heard += "random at depth " + std::to_string(place.depth) + ";";
        return 42;
    }
    bool veto_random_monster(int type) override
    {
        heard += "type " + std::to_string(type) + ";";
        // Vetoing just one type lets a test see both answers: 5 gives true and 6 gives false.
        return type == 5;
    }
    bool veto_place_monster(const placement_request&, bool first_band_member,
                            const coord_def& cell) override
    {
        heard += std::string(first_band_member ? "first" : "follower") + " at "
                 + std::to_string(cell.x) + "," + std::to_string(cell.y) + ";";
        return true;
    }
    void placed_monster(monsters& mon) override
    {
        heard += "placed " + std::to_string(mon.type) + ";";
    }
    void monster_died(const monsters& mon, int killer, int killer_index, bool silent,
                      int corpse) override
    {
        heard += "died " + std::to_string(mon.type) + " " + std::to_string(killer) + " "
                 + std::to_string(killer_index) + (silent ? " silent " : " loud ")
                 + std::to_string(corpse) + ";";
    }
    void view_bounds(coord_def& top_left, coord_def& bottom_right) override
    {
        heard += "bounds;";
        // The second corner lies outside the view: with (20,10) and (23,12) the test below accepts
        // x from 20 to 22 and y from 10 to 11.
        top_left = coord_def(20, 10);
        bottom_right = coord_def(23, 12);
    }
};

TEST_F(ArenaEventsTest, FilledEntriesGetEveryCallAndGiveTheirAnswers)
{
    hearing_arena stand_in;
    arena_events.install(&stand_in);

    level_id place;
    place.depth = 3;
    monsters mon;
    mon.type = 9;
    EXPECT_EQ(arena_cull_items(), 17);
    EXPECT_EQ(arena_random_monster(place), 42);
    EXPECT_TRUE(arena_veto_random_monster(5));
    EXPECT_FALSE(arena_veto_random_monster(6));
    EXPECT_TRUE(arena_veto_place_monster(placement_request(), false, coord_def(4, 8)));
    arena_placed_monster(mon);
    arena_monster_died(mon, 2, 11, true, -1);
    // One string proves the order of the calls and their arguments together. A call that was
    // dropped, doubled or given swapped arguments changes it, for instance if the killer 2 and the
    // index 11 changed places.
    EXPECT_EQ(heard, "cull;random at depth 3;type 5;type 6;follower at 4,8;placed 9;"
                     "died 9 2 11 silent -1;");
}

TEST_F(ArenaEventsTest, ARandomInnerSquareOfTheArenaLiesInItsView)
{
    hearing_arena stand_in;
    arena_events.install(&stand_in);
    yorel_state.arena = true;
    for (int i = 0; i < 50; ++i)
    {
        const coord_def c = random_inner_square();
        EXPECT_TRUE(c.x >= 20 && c.x <= 22 && c.y >= 10 && c.y <= 11) << c.x << "," << c.y;
    }
    // The fixture restores just the interface, so the flag has to be cleared by hand. The draw
    // after it also needs the flag off.
    yorel_state.arena = false;
    // Each question about the bounds adds the same seven characters, so 350 characters mean
    // exactly one question for each of the 50 squares.
    EXPECT_EQ(heard.size(), 50 * std::string("bounds;").size());
    const coord_def c = random_inner_square();
    EXPECT_TRUE(c.x >= 2 && c.x <= GXM - 3 && c.y >= 2 && c.y <= GYM - 3) << "outside the arena";
    EXPECT_EQ(heard.size(), 50 * std::string("bounds;").size()) << "asked only in the arena";
}

using ArenaEventsDeathTest = ArenaEventsTest;

TEST_F(ArenaEventsDeathTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    // With a null pointer installed, each call has to abort with a message. EXPECT_EXIT runs its
    // statement in a child process, so one test can watch several aborts and go on.
    arena_events.install(nullptr);
    monsters mon;
    EXPECT_EXIT(arena_cull_items(), KilledBySignal(SIGABRT),
                HasSubstr("arena_events was used before start-up installed it"));
    EXPECT_EXIT(arena_placed_monster(mon), KilledBySignal(SIGABRT),
                HasSubstr("arena_events was used before start-up installed it"));
    EXPECT_EXIT(arena_veto_random_monster(1), KilledBySignal(SIGABRT),
                HasSubstr("arena_events was used before start-up installed it"));
}

TEST_F(ArenaEventsDeathTest, AnEmptyViewBoundsEntryStopsTheArenasRandomSquare)
{
    arena_events.install(nullptr);
    // The flag is set inside the statement, so it changes in the child process alone and needs no
    // clearing afterwards.
    EXPECT_EXIT(
        {
            yorel_state.arena = true;
            random_inner_square();
        },
        KilledBySignal(SIGABRT), HasSubstr("arena_events was used before start-up installed it"));
}
} // namespace
