// The safety check over the monsters in view.
#include <gtest/gtest.h>

#include "actions/safety.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "tile_fixture.h"
#include "travel/travel_exclude.h"
#include "world/los.h"

#include <cmath>

#include "actions/delay.h"
#include "actions/interrupts.h"
#include "config/ylua.h"
#include "foundation/message_history.h"
#include "monsters/monster_queries.h"
#include "travel/travel.h"
#include "world/cloud.h"
#include "world/map_knowledge.h"

// Builds small scenes on a test level and asks whether the player is safe in them. The tests
// change monsters, terrain, clouds, skills or the Lua hook, and compare the verdict before and
// after each change. In check_player_safety the first argument asks for a warning message, the
// second says that the player is moving, the third limits the check to monsters and the fourth is
// a range. Sight is stored, so it has to be worked out again after terrain changes. The last tests
// cover the threat estimate and automatic exclusions.
class SafetyTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
    }
    monsters& monster(int type, const coord_def& where)
    {
        // Each in a slot of its own, so the monster grid never names a
        // slot that has moved elsewhere.
        monsters& mon = put_monster(type, where, next_slot++);
        // Hit points must be above zero, because a monster without them counts as dead and
        // threatens nobody.
        mon.hp = mon.max_hp = 8;
        update_player_los();
        return mon;
    }
    int next_slot = 0;
};

namespace
{
// The pending message is flushed first, or the newest one could be missing. Only the warning
// channel is kept, joined by "|" in slot order; with no warnings the result is empty.
std::string warnings()
{
    flush_pending_message();
    std::string all;
    for (int slot = 0; slot < next_message_slot(); ++slot)
        if (stored_message(slot).channel == MSGCH_WARN)
            all += (all.empty() ? "" : "|") + std::string(stored_message(slot).text);
    return all;
}
} // namespace

TEST_F(SafetyTest, HostileMonstersInSightMakeThePlayerUnsafe)
{
    update_player_los();
    EXPECT_TRUE(check_player_safety(false));

    monsters& goblin = monster(MONS_GOBLIN, you.pos() + coord_def(4, 2));
    EXPECT_FALSE(check_player_safety(false));
    // A range of -1 sets no limit, while the 3 below leaves out this goblin, which stands four
    // columns away.
    EXPECT_FALSE(check_player_safety(false, false, true, -1));
    // Beyond the range asked for.
    EXPECT_TRUE(check_player_safety(false, false, false, 3));

    for (const monster_attitude att : {ATT_FRIENDLY, ATT_GOOD_NEUTRAL})
    {
        goblin.attitude = att;
        EXPECT_TRUE(check_player_safety(false)) << att;
    }
    goblin.attitude = ATT_NEUTRAL; // it may still attack
    EXPECT_FALSE(check_player_safety(false));
    goblin.attitude = ATT_HOSTILE;
    // The goblin stays on the grid with no hit points for the rest of the test, so later verdicts
    // depend only on the monsters added after it.
    goblin.hp = 0; // dead
    EXPECT_TRUE(check_player_safety(false));

    // Plants never threaten; nor does a monster out of sight.
    monster(MONS_FUNGUS, you.pos() + coord_def(1, 0));
    EXPECT_TRUE(check_player_safety(false));
    monster(MONS_GOBLIN, you.pos() + coord_def(0, 3));
    EXPECT_FALSE(check_player_safety(false));
    // Three walls side by side also close the slanting lines past the middle one to the goblin
    // three cells away.
    grd(you.pos() + coord_def(0, 1)) = DNGN_ROCK_WALL;
    grd(you.pos() + coord_def(1, 1)) = DNGN_ROCK_WALL;
    grd(you.pos() + coord_def(-1, 1)) = DNGN_ROCK_WALL;
    // Without this the stored sight would still show the goblin behind the new walls.
    update_player_los();
    EXPECT_TRUE(check_player_safety(false));
}

TEST_F(SafetyTest, CloudsSanctuariesAndTheRefusals)
{
    yorel_state.io_inited = true;
    set_default_options(options);
    clear_message_history();
    update_player_los();
    const int cloud = 3;
    // A cloud needs both a record and its number in the grid. Clearing only the grid cell further
    // down is therefore enough to take it away.
    env.cloud[cloud].type = CLOUD_FIRE;
    env.cloud[cloud].pos = you.pos();
    cgrid(you.pos()) = cloud;
    EXPECT_FALSE(check_player_safety(true));
    EXPECT_EQ(warnings(), "You're standing in a cloud of " + cloud_type_name(CLOUD_FIRE) + "!");
    EXPECT_TRUE(check_player_safety(true, false, true)) << "just monsters";
    cgrid(you.pos()) = NO_CLOUD;

    clear_message_history();
    monster(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    EXPECT_FALSE(check_player_safety(true));
    EXPECT_EQ(warnings(), "Not with a goblin in view!");
    monster(MONS_GOBLIN, you.pos() + coord_def(-2, 0));
    // A single monster is named, while two give the general wording. The history is not cleared in
    // between, so the first warning is still there in front of the second.
    EXPECT_FALSE(check_player_safety(true));
    EXPECT_EQ(warnings(), "Not with a goblin in view!|Not with these monsters around!");

    // A lasting sanctuary is safe whatever is in view.
    env.remembered_map(you.pos()).flags |= MAP_SANCTUARY_1;
    // The limit lies between the two values: with 5 turns left the sanctuary protects, with 4 the
    // goblins count again.
    env.sanctuary_time = 5;
    EXPECT_TRUE(check_player_safety(false));
    env.sanctuary_time = 4;
    EXPECT_FALSE(check_player_safety(false));
}

TEST_F(SafetyTest, MonstersThatCannotReachThePlayer)
{
    // A goblin boxed in by clear walls: seen, but it cannot come.
    const coord_def at = you.pos() + coord_def(4, 0);
    // The eight cells around the goblin are walled and the centre is left out. This comes before
    // the placing, which works out the sight with the walls already there.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                grd(at + coord_def(dx, dy)) = DNGN_CLEAR_ROCK_WALL;
    monsters& goblin = monster(MONS_GOBLIN, at);
    goblin.behaviour = BEH_SEEK;
    ASSERT_TRUE(player_sees_cell(at));
    EXPECT_TRUE(check_player_safety(false));
    EXPECT_EQ(goblin.travel_target, 6) << "the failed search is remembered";
    goblin.behaviour = BEH_SLEEP;
    EXPECT_FALSE(check_player_safety(false)) << "asleep: no search, it counts";
    goblin.behaviour = BEH_SEEK;

    // Pacified monsters count only next to the player; stealthy players
    // are safe from monsters beyond two cells.
    goblin.travel_target = 1;
    EXPECT_FALSE(check_player_safety(false));
    const int stealth = you.skills[SK_STEALTH];
    // The goblin is four cells away, beyond the two cells within which it would count even for a
    // stealthy player.
    you.skills[SK_STEALTH] = 28;
    EXPECT_TRUE(check_player_safety(false));
    you.skills[SK_STEALTH] = static_cast<unsigned char>(stealth);
}

TEST_F(SafetyTest, TheUserHookHasTheLastWord)
{
    ylua.lua_state();
    monster(MONS_GOBLIN, you.pos() + coord_def(1, 0));
    // The hook notes its arguments in a Lua table and returns true, against the built-in verdict
    // on a goblin next to the player.
    ASSERT_EQ(0, ylua.lua_execstring("safe_calls = {}\n"
                                     "function ch_mon_is_safe(mon, verdict, moving, dist)\n"
                                     "  table.insert(safe_calls, tostring(verdict) .. ','\n"
                                     "    .. tostring(moving) .. ',' .. dist)\n"
                                     "  return true\n"
                                     "end"));
    EXPECT_TRUE(check_player_safety(false, true));
    // Expected is the built-in verdict, the moving flag and the distance: "false,true,1". The Lua
    // assert turns a mismatch into an error, and so into a result other than 0.
    EXPECT_EQ(0, ylua.lua_execstring("assert(safe_calls[1] == 'false,true,1', safe_calls[1])"));
    ASSERT_EQ(0, ylua.lua_execstring("function ch_mon_is_safe() error('broken') end"));
    EXPECT_FALSE(check_player_safety(false)) << "a failing hook counts as none";
    // Both globals are removed, since the Lua state is shared and a hook left behind would go on
    // deciding verdicts.
    ylua.lua_execstring("ch_mon_is_safe = nil; safe_calls = nil");
}

TEST_F(SafetyTest, ThreatWeighsTheMonstersThatSeeThePlayer)
{
    const uint32_t experience = you.experience;
    you.experience = 0;
    // Set to true beforehand, so that finding it false proves that the call wrote to it.
    bool unseen = true;
    EXPECT_FALSE(monsters_threaten_player(&unseen)) << "nobody sees the player";
    EXPECT_FALSE(unseen);

    monsters& goblin = monster(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    goblin.hit_dice = 4;
    // The floor of 2 keeps the value below its cube. With 2 the goblin must threaten at 2
    // experience and no longer at 8; with 1 both checks would use the same number and contradict
    // each other.
    const int value = std::max(2, monster_exp_value(goblin));
    EXPECT_TRUE(monsters_threaten_player());
    you.experience = static_cast<uint32_t>(value);
    EXPECT_TRUE(monsters_threaten_player()) << "the strongest alone outclasses";
    you.experience = static_cast<uint32_t>(value) * value * value;
    EXPECT_FALSE(monsters_threaten_player());
    goblin.attitude = ATT_FRIENDLY;
    // At no experience the hostile goblin was a threat, so only its attitude can explain the new
    // answer.
    you.experience = 0;
    EXPECT_FALSE(monsters_threaten_player()) << "friends never threaten";
    you.experience = experience;
}

TEST_F(SafetyTest, AutomaticExclusionsFollowTheOption)
{
    options.auto_exclude.clear();
    options.auto_exclude.emplace_back("goblin");
    monsters& goblin = monster(MONS_GOBLIN, you.pos() + coord_def(3, 0));
    goblin.behaviour = BEH_SEEK;
    EXPECT_FALSE(monster_wants_auto_exclusion(goblin, false)) << "awake";
    goblin.behaviour = BEH_SLEEP;
    EXPECT_TRUE(monster_wants_auto_exclusion(goblin, false));
    add_auto_exclusion(goblin);
    EXPECT_TRUE(is_exclude_root(goblin.pos()));
    // Adding twice must not work as a switch, which would take the exclusion off again. The single
    // drop below must then be enough to remove it.
    add_auto_exclusion(goblin);
    EXPECT_TRUE(is_exclude_root(goblin.pos())) << "once only";
    drop_auto_exclusion(goblin, false);
    EXPECT_FALSE(is_exclude_root(goblin.pos()));
    // The options are global, so the pattern is taken out again for the tests that follow.
    options.auto_exclude.clear();
}
