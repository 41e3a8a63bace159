// Teleporting monsters: the delayed teleport and its cancelling, what the
// player sees of an instant one, sanctuaries, a mimic's new disguise, the
// bounded random cell search and the monster grid kept in step.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "config/options.h"
#include "dungeon_rules/nets.h"
#include "items/items.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/mon_teleport.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "test_items.h"
#include "world/map_knowledge.h"

namespace
{
// Far outside the player's sight, and inside the square that far_room opens.
constexpr coord_def far_cell{5, 5};

// Steers a random teleport by leaving floor only where a landing is wanted, and by marking the
// starting cell as sanctuary so that a hostile monster cannot come down there again. The marks,
// items and grids are global and outlive a test, so TearDown wipes them.
class Teleport : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        // Discards whatever the set-up printed; the tests compare the stored text exactly.
        texts();
    }
    void TearDown() override
    {
        // A mark left behind would bar hostile monsters from that cell in later tests.
        for (int x = 0; x < GXM; ++x)
            for (int y = 0; y < GYM; ++y)
                env.remembered_map[x][y].flags &= ~MAP_SANCTUARY_1;
        for (int i = 0; i < MAX_ITEMS; ++i)
            mitm[i].clear();
        // The item grid holds indices into mitm, so it is emptied together with the items;
        // otherwise a cell would still point at a cleared slot.
        igrd.init(NON_ITEM);
        MonsterLevelTest::TearDown();
    }

    // Reading also empties the store, so each call returns only what was printed since the one
    // before.
    static std::string texts() { return stored_texts(); }

    static void sanctuary_at(const coord_def& c) { env.remembered_map(c).flags |= MAP_SANCTUARY_1; }

    // Rock everywhere but the player's cell and the cells given; the view
    // follows.
    static void only_floor(const std::vector<coord_def>& cells)
    {
        grd.init(DNGN_ROCK_WALL);
        grd(you.pos()) = DNGN_FLOOR;
        for (const coord_def& c : cells)
            grd(c) = DNGN_FLOOR;
        // Sight depends on the terrain, so it is worked out again after the last change; with a
        // stale view the messages would be judged by the old walls.
        update_player_los();
    }
    // An open disc around the player, all of it in sight, and more.
    static std::vector<coord_def> in_sight(std::vector<coord_def> more = {})
    {
        // Radius 6 by squared distance: the offset (6, 0) gives 36 and is in, (5, 4) gives 41 and
        // stays rock.
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -6; dy <= 6; ++dy)
                if (dx * dx + dy * dy <= 36)
                    more.push_back(you.pos() + coord_def(dx, dy));
        return more;
    }
    // A room in the far corner, out of sight, and more.
    static std::vector<coord_def> far_room(std::vector<coord_def> more = {})
    {
        // 19 by 19 cells, enough room for the random search to find one within its limited tries.
        for (int x = 2; x <= 20; ++x)
            for (int y = 2; y <= 20; ++y)
                more.push_back(coord_def(x, y));
        return more;
    }
    // Matches the radius of the open disc, so every cell of that disc counts as near.
    static bool near_player(const coord_def& c) { return grid_distance(c, you.pos()) <= 6; }
};

// The first call only adds ENCH_TP with a delay of 20 to 30; the second finds it and removes it
// instead of starting another. The orc never moves, and silence changes the messages but not the
// effect.
TEST_F(Teleport, TwoDelayedTeleportsCancelEachOther)
{
    for (const bool silent : {false, true})
    {
        monsters& orc = put_monster(MONS_ORC, {42, 35});
        teleport_monster(orc, false, silent);
        const monster_enchantment tp = get_enchantment(orc, ENCH_TP);
        EXPECT_EQ(tp.type, ENCH_TP);
        EXPECT_GE(tp.duration, 20);
        EXPECT_LE(tp.duration, 30);
        teleport_monster(orc, false, silent);
        EXPECT_FALSE(has_enchantment(orc, ENCH_TP));
        EXPECT_EQ(orc.pos(), coord_def(42, 35));
        // Read once after both calls, so the text holds the two messages in order.
        EXPECT_EQ(texts(),
                  silent ? "" : "The orc looks slightly unstable.\nThe orc seems more stable.\n");
        reset_monster(orc);
    }
}

TEST_F(Teleport, WhatThePlayerSeesOfAnInstantTeleport)
{
    // A hostile monster never lands back in a sanctuary: the one it stands
    // in keeps it from staying.
    const struct
    {
        const char* name;
        coord_def from;
        bool to_far_room; // else to a cell near the player
        bool lurking, silent;
        const char* said;
    } cases[] = {
        {"seen, lands out of sight", {41, 35}, true, false, false, "The orc disappears!\n"},
        {"seen, lands in sight",
         {41, 35},
         false,
         false,
         false,
         "The orc disappears!\nThe orc reappears nearby!\n"},
        {"unseen, lands in sight", far_cell, false, false, false,
         "The orc appears out of thin air!\n"},
        {"lurking, lands in sight",
         {41, 35},
         false,
         true,
         false,
         "The orc disappears!\nThe orc appears out of thin air!\n"},
        {"silent", {41, 35}, false, false, true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The starting cell is added to the floor in every case, since far_cell lies outside the
        // disc and would otherwise be rock under the orc.
        only_floor(c.to_far_room ? far_room({c.from}) : in_sight({c.from}));
        sanctuary_at(c.from);
        monsters& orc = put_monster(MONS_ORC, c.from);
        // The player sees a lurking orc vanish, yet its return is told as that of a newcomer:
        // "appears out of thin air" in place of "reappears nearby".
        if (c.lurking)
            orc.behaviour = BEH_LURK;
        // Noted before the move, to check that the grid entry travels with the monster: the old
        // cell must be empty and the new one must hold this same index.
        const int index = orc.monster_index();
        teleport_monster(orc, true, c.silent);

        EXPECT_NE(orc.pos(), c.from);
        EXPECT_TRUE(c.to_far_room ? !near_player(orc.pos()) : near_player(orc.pos()));
        EXPECT_EQ(mgrd(c.from), NON_MONSTER);
        EXPECT_EQ(mgrd(orc.pos()), index);
        EXPECT_EQ(texts(), c.said);
        env.remembered_map(c.from).flags &= ~MAP_SANCTUARY_1;
        reset_monster(orc);
    }
}

TEST_F(Teleport, AnArrivalThatInterruptsTheRestIsNotAnnounced)
{
    // The options are global and TearDown does not restore them, so the old value is put back at
    // the end. The checks in between do not stop the test, so that line is always reached.
    const bool saved = options.activity_interrupts[DELAY_REST][AI_SEE_MONSTER];
    options.activity_interrupts[DELAY_REST][AI_SEE_MONSTER] = true;
    you.delay_queue.clear();
    // The rest is the only entry in the queue, so a queue found empty after the teleport proves
    // that the arrival interrupted it.
    you.delay_queue.push_back({DELAY_REST, 50, 0, 0, true});
    only_floor(in_sight({far_cell}));
    sanctuary_at(far_cell);
    monsters& orc = put_monster(MONS_ORC, far_cell);
    teleport_monster(orc, true);
    EXPECT_TRUE(near_player(orc.pos()));
    // The interrupted rest announces the monster in its own words.
    EXPECT_EQ(texts().find("appears out of thin air!"), std::string::npos);
    EXPECT_FALSE(delay_queue_nonempty());
    you.delay_queue.clear();
    options.activity_interrupts[DELAY_REST][AI_SEE_MONSTER] = saved;
}

// Leaves three rows free of sanctuary. In 20 seeded runs a hostile orc must land in those rows
// each time, while the other attitudes should land in the sanctuary more than 10 times, as it
// covers nearly the whole map.
TEST_F(Teleport, OnlyPeacefulMonstersMayLandInASanctuary)
{
    // Everything but a strip around the player is sanctuary.
    for (int x = 1; x < GXM - 1; ++x)
        for (int y = 1; y < GYM - 1; ++y)
            if (std::abs(y - you.pos().y) > 1)
                sanctuary_at(coord_def(x, y));
    for (const monster_attitude att : {ATT_HOSTILE, ATT_GOOD_NEUTRAL, ATT_FRIENDLY})
    {
        SCOPED_TRACE(att);
        int in_sanctuary = 0;
        for (int seed = 1; seed <= 20; ++seed)
        {
            seed_random(seed);
            monsters& mon = put_monster(MONS_ORC, {42, 35}, att);
            teleport_monster(mon, true, true);
            in_sanctuary += cell_in_sanctuary(mon.pos());
            reset_monster(mon);
        }
        if (att == ATT_HOSTILE)
            EXPECT_EQ(in_sanctuary, 0);
        else
            EXPECT_GT(in_sanctuary, 10);
    }
}

// Each seed is played twice, landing in sight and out of sight. The new disguise is random, so
// over the 30 seeds both outcomes, staying gold and changing kind, must turn up at least once.
TEST_F(Teleport, AMimicTakesANewDisguiseAndIsKnownOnlyWhereItLandsInSight)
{
    bool changed_kind = false, kept_gold = false;
    for (int seed = 1; seed <= 30; ++seed)
    {
        for (const bool to_far_room : {false, true})
        {
            SCOPED_TRACE(testing::Message() << seed << (to_far_room ? " far" : " near"));
            const coord_def from(41, 35);
            only_floor(to_far_room ? far_room({from}) : in_sight());
            sanctuary_at(from);
            monsters& mimic = put_monster(MONS_GOLD_MIMIC, from);
            // The mimic starts with the opposite of the expected state: revealed when it goes far,
            // where the flag must be cleared, and unrevealed when it stays near, where the flag
            // must be set.
            if (to_far_room)
                mimic.flags |= MF_MIMIC_REVEALED;
            // Seeded after placement, so random draws made while creating the mimic do not shift
            // those of the teleport.
            seed_random(seed);
            teleport_monster(mimic, true);

            ASSERT_TRUE(mons_is_mimic(mimic.type));
            // The colour has to be renewed along with the type, or the mimic would keep the look
            // of its old disguise.
            EXPECT_EQ(mimic.colour, mimic_display_colour(mimic));
            EXPECT_EQ((mimic.flags & MF_MIMIC_REVEALED) != 0, !to_far_room);
            const std::string said = texts();
            if (!to_far_room)
            {
                // Only a gold mimic that stays gold is recognised.
                const bool gold = mimic.type == MONS_GOLD_MIMIC;
                (gold ? kept_gold : changed_kind) = true;
                EXPECT_EQ(said.find("reappears nearby!") != std::string::npos, gold) << said;
            }
            env.remembered_map(from).flags &= ~MAP_SANCTUARY_1;
            reset_monster(mimic);
        }
    }
    EXPECT_TRUE(changed_kind);
    EXPECT_TRUE(kept_gold);
}

TEST_F(Teleport, ANettedMonsterLeavesItsNetBehind)
{
    only_floor(far_room({{41, 35}}));
    sanctuary_at({41, 35});
    monsters& orc = put_monster(MONS_ORC, {41, 35});
    // Being netted has three parts, all set by hand here: the net lying on the cell, its mark as
    // holding, and ENCH_HELD on the orc. After the teleport the item remains, but the enchantment
    // and the holding mark must be gone.
    EXPECT_TRUE(move_item_to_cell(make_item(OBJ_MISSILES, MI_THROWING_NET), {41, 35}));
    set_net_holding_at({41, 35});
    add_enchantment(orc, monster_enchantment(ENCH_HELD, 0, KC_OTHER, 100));
    teleport_monster(orc, true);
    EXPECT_NE(orc.pos(), coord_def(41, 35));
    EXPECT_FALSE(has_enchantment(orc, ENCH_HELD));
    EXPECT_NE(igrd(coord_def(41, 35)), NON_ITEM);
    EXPECT_EQ(get_trapping_net({41, 35}, true), NON_ITEM);
}

TEST_F(Teleport, TheRandomCellSearchGivesUpOnALevelWithNoRoom)
{
    // This orc is never placed on the level; it only tells the search what kind of monster needs a
    // cell.
    monsters orc;
    orc.type = MONS_ORC;
    coord_def cell;
    // Nothing but rock and the player's own cell.
    only_floor({});
    EXPECT_FALSE(random_teleport_cell(orc, cell, false));
    // One free cell, in a sanctuary.
    only_floor({{60, 60}});
    sanctuary_at({60, 60});
    seed_random(3);
    // The last argument tells the search to refuse sanctuary cells, which here rules out the only
    // free one.
    EXPECT_FALSE(random_teleport_cell(orc, cell, true));
    int found = 0;
    // The number of tries per search is limited, so a single search can miss the one free cell on
    // the map. Up to 40 seeds are tried, stopping at the first hit, which leaves that cell in the
    // variable.
    for (int seed = 1; seed <= 40 && !found; ++seed)
    {
        seed_random(seed);
        found += random_teleport_cell(orc, cell, false);
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(cell, coord_def(60, 60));
    // A monster on the cell takes it.
    put_monster(MONS_GOBLIN, {60, 60});
    EXPECT_FALSE(random_teleport_cell(orc, cell, false));
}

// This search takes a kind instead of a monster. The level is split into deep water and floor, so
// the terrain of the result shows whether the kind was respected: the fish must get water, the orc
// must not.
TEST_F(Teleport, ACellForAKindIsOneThatKindCanLiveOn)
{
    // Deep water in the top rows, floor below.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < 20; ++y)
            grd(coord_def(x, y)) = DNGN_DEEP_WATER;
    const struct
    {
        int kind;
        bool water;
    } cases[] = {{MONS_BIG_FISH, true}, {MONS_ORC, false}};
    for (const auto& c : cases)
        for (int seed = 1; seed <= 5; ++seed)
        {
            seed_random(seed);
            coord_def cell;
            // Stops the test on failure, because the cell is used to index the grid on the next
            // line.
            ASSERT_TRUE(random_cell_for_kind(c.kind, cell, false));
            EXPECT_EQ(grd(cell) == DNGN_DEEP_WATER, c.water) << c.kind;
            // The result must also keep clear of the map's edge: x from 2 to 77 and y from 2 to
            // 67.
            EXPECT_TRUE(cell.x >= 2 && cell.x <= 77 && cell.y >= 2 && cell.y <= 67);
        }
}
} // namespace
