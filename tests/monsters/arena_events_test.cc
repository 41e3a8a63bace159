// The table through which play tells a running arena what happens: a filled
// entry gets the call with its arguments and gives back its answer, an empty
// one stops the program naming it.
#include "monsters/arena_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "foundation/coord.h"
#include "foundation/state.h"
#include "levelgen/mon_place.h"
#include "monsters/monsters.h"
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
        saved = arena_events;
        heard.clear();
    }
    void TearDown() override { arena_events = saved; }

    arena_event_table saved;
};

TEST_F(ArenaEventsTest, FilledEntriesGetEveryCallAndGiveTheirAnswers)
{
    arena_events.cull_items = []
    {
        heard += "cull;";
        return 17;
    };
    arena_events.random_monster = [](const level_id& place)
    {
        heard += "random at depth " + std::to_string(place.depth) + ";";
        return 42;
    };
    arena_events.veto_random_monster = [](int type)
    {
        heard += "type " + std::to_string(type) + ";";
        return type == 5;
    };
    arena_events.veto_place_monster =
        [](const placement_request&, bool first_band_member, const coord_def& cell)
    {
        heard += std::string(first_band_member ? "first" : "follower") + " at "
                 + std::to_string(cell.x) + "," + std::to_string(cell.y) + ";";
        return true;
    };
    arena_events.placed_monster = [](monsters& mon)
    { heard += "placed " + std::to_string(mon.type) + ";"; };
    arena_events.monster_died =
        [](const monsters& mon, int killer, int killer_index, bool silent, int corpse)
    {
        heard += "died " + std::to_string(mon.type) + " " + std::to_string(killer) + " "
                 + std::to_string(killer_index) + (silent ? " silent " : " loud ")
                 + std::to_string(corpse) + ";";
    };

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
    EXPECT_EQ(heard, "cull;random at depth 3;type 5;type 6;follower at 4,8;placed 9;"
                     "died 9 2 11 silent -1;");
}

TEST_F(ArenaEventsTest, ARandomInnerSquareOfTheArenaLiesInItsView)
{
    arena_events.view_bounds = [](coord_def& top_left, coord_def& bottom_right)
    {
        heard += "bounds;";
        top_left = coord_def(20, 10);
        bottom_right = coord_def(23, 12);
    };
    yorel_state.arena = true;
    for (int i = 0; i < 50; ++i)
    {
        const coord_def c = random_inner_square();
        EXPECT_TRUE(c.x >= 20 && c.x <= 22 && c.y >= 10 && c.y <= 11) << c.x << "," << c.y;
    }
    yorel_state.arena = false;
    EXPECT_EQ(heard.size(), 50 * std::string("bounds;").size());
    const coord_def c = random_inner_square();
    EXPECT_TRUE(c.x >= 2 && c.x <= GXM - 3 && c.y >= 2 && c.y <= GYM - 3) << "outside the arena";
    EXPECT_EQ(heard.size(), 50 * std::string("bounds;").size()) << "asked only in the arena";
}

using ArenaEventsDeathTest = ArenaEventsTest;

TEST_F(ArenaEventsDeathTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    arena_events = arena_event_table();
    monsters mon;
    EXPECT_EXIT(arena_cull_items(), KilledBySignal(SIGABRT),
                HasSubstr("The arena's event \"cull_items\" has no answer."));
    EXPECT_EXIT(arena_placed_monster(mon), KilledBySignal(SIGABRT),
                HasSubstr("\"placed_monster\""));
    EXPECT_EXIT(arena_veto_random_monster(1), KilledBySignal(SIGABRT),
                HasSubstr("\"veto_random_monster\""));
}

TEST_F(ArenaEventsDeathTest, AnEmptyViewBoundsEntryStopsTheArenasRandomSquare)
{
    arena_events = arena_event_table();
    EXPECT_EXIT(
        {
            yorel_state.arena = true;
            random_inner_square();
        },
        KilledBySignal(SIGABRT), HasSubstr("The arena's event \"view_bounds\" has no answer."));
}
} // namespace
