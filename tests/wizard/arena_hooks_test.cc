// The arena's hooks into the game: the sides' counts and won flags, the
// refusals of types and placements, random uniques and cycling, and the
// cull of dropped items on a full level.
#include "wizard/arena.h"

#include <string>

#include <gtest/gtest.h>

#include "mon_inventory_fixture.h"
#include "combat/beam.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "levelgen/mon_place.h"
#include "levelgen/mon_pick.h"
#include "monsters/arena_events.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "wizard/arena_spec.h"

namespace
{
// Runs the hooks against monsters on the fixture's level. The counts, switches, spawner lists and
// drop turns they work on are global, so both the spec state and the hook state are reset before
// and after each test; otherwise one test's fighters or bans would decide the next one's results.
class ArenaHooksTest : public MonsterItemsTest
{
protected:
    void SetUp() override
    {
        MonsterItemsTest::SetUp();
        arena::reset_spec_state();
        reset_hooks();
        yorel_state.arena = true;
    }
    void TearDown() override
    {
        yorel_state.arena = false;
        arena::reset_spec_state();
        reset_hooks();
        MonsterItemsTest::TearDown();
    }
    // Puts back the hook state that these tests write. A drop turn of 0 stands for an item with no
    // recorded drop, and a cycle position of -1 lies before the first monster type, so the next
    // cycled pick can begin at type 0.
    static void reset_hooks()
    {
        arena::turn_count = 0;
        for (int& t : arena::item_drop_turn)
            t = 0;
        arena::spawners_a.clear();
        arena::spawners_b.clear();
        arena::unique_types.clear();
        arena::cycle_position = -1;
    }
    // A monster on the level, counted by the placement hook.
    static monsters& fighter(int type, const coord_def& where, monster_attitude att)
    {
        monsters& mon = monster_at(type, where, att);
        arena_placed_monster(mon);
        return mon;
    }
};

TEST_F(ArenaHooksTest, PlacementAndDeathKeepTheCountsAndWonFlags)
{
    // One friendly against two hostiles. The first goblin's death leaves the counts at 1 and 1, so
    // nobody has won; the orc's death then takes its side to 0 and the win goes to the hostile
    // side.
    monsters& orc = fighter(MONS_ORC, coord_def(30, 30), ATT_FRIENDLY);
    monsters& goblin = fighter(MONS_GOBLIN, coord_def(32, 30), ATT_HOSTILE);
    fighter(MONS_GOBLIN, coord_def(33, 30), ATT_HOSTILE);
    EXPECT_NE(stored_texts().find(" enters the arena!\n"), std::string::npos);
    EXPECT_EQ(arena::faction_a.alive_count, 1);
    EXPECT_EQ(arena::faction_b.alive_count, 2);

    arena_monster_died(goblin, KILL_MONSTER, orc.monster_index(), false, NON_ITEM);
    EXPECT_FALSE(arena::faction_a.won || arena::faction_b.won);
    arena_monster_died(orc, KILL_MONSTER, goblin.monster_index(), false, -1);
    EXPECT_TRUE(arena::faction_b.won);
    EXPECT_EQ(arena::faction_a.alive_count, 0);

    // A faction that gets a new monster is back in the round.
    fighter(MONS_ORC, coord_def(30, 31), ATT_FRIENDLY);
    EXPECT_FALSE(arena::faction_b.won);

    // Other attitudes count for neither side.
    fighter(MONS_ORC, coord_def(30, 32), ATT_NEUTRAL);
    // The sum is one new orc for the first side plus the surviving goblin for the second; the
    // neutral orc adds nothing.
    EXPECT_EQ(arena::faction_a.alive_count + arena::faction_b.alive_count, 2);
}

TEST_F(ArenaHooksTest, AnExplodingLastMonsterWinsForItsSide)
{
    // The goblin's death already wins the round for the spore's side. The flag is then cleared by
    // hand, so that the second check depends on the spore's own death alone: both sides are now
    // empty, and the win must still go to the side of the spore, not to the goblin named as its
    // killer.
    monsters& spore = fighter(MONS_GIANT_SPORE, coord_def(30, 30), ATT_FRIENDLY);
    monsters& goblin = fighter(MONS_GOBLIN, coord_def(31, 30), ATT_HOSTILE);
    arena_monster_died(goblin, KILL_MONSTER, spore.monster_index(), false, NON_ITEM);
    EXPECT_TRUE(arena::faction_a.won);
    arena::faction_a.won = false;
    arena_monster_died(spore, KILL_MONSTER_MISSILE, goblin.monster_index(), false, NON_ITEM);
    EXPECT_TRUE(arena::faction_a.won);
    EXPECT_FALSE(arena::faction_b.won);
}

TEST_F(ArenaHooksTest, TheLastMonsterDismissedEndsTheProgram)
{
    monsters& orc = fighter(MONS_ORC, coord_def(30, 30), ATT_FRIENDLY);
    orc.flags |= MF_HARD_RESET;
    // The hook ends the process here, so the call runs in a child process of the death test; the
    // test run goes on, and the text is matched against what the child wrote to its error stream.
    EXPECT_EXIT(arena_monster_died(orc, KILL_REMOVED, NON_MONSTER, true, NON_ITEM),
                testing::ExitedWithCode(1), "Last arena monster was dismissed.");
}

TEST_F(ArenaHooksTest, PlacementRefusals)
{
    placement_request summon;
    summon.type = MONS_GOBLIN;
    // A non-zero abj makes this request count as a summons; the plain request further down leaves
    // it unset and so escapes the throttle.
    summon.abj = 3;
    summon.behaviour = BEH_HOSTILE;
    const coord_def cell(30, 30);

    arena::faction_b.alive_count = 1000;
    EXPECT_FALSE(arena_veto_place_monster(summon, true, cell)); // no throttle by default

    arena::summon_throttle = 3;
    struct row
    {
        int count;
        int behaviour;
        // The throttle refuses only above its value: with a limit of 3, a count of 3 passes and 4
        // is refused. A friendly summons passes even beside 4 hostiles, because it is measured
        // against its own side's count, here 0.
        bool refused;
    } rows[] = {{3, BEH_HOSTILE, false}, {4, BEH_HOSTILE, true}, {4, BEH_FRIENDLY, false}};
    for (const row& r : rows)
    {
        arena::faction_a.alive_count = 0;
        arena::faction_b.alive_count = r.count;
        summon.behaviour = r.behaviour;
        EXPECT_EQ(arena_veto_place_monster(summon, true, cell), r.refused) << r.count;
    }
    placement_request plain;
    plain.type = MONS_GOBLIN;
    arena::faction_b.alive_count = 10;
    EXPECT_FALSE(arena_veto_place_monster(plain, true, cell)); // not summoned

    EXPECT_FALSE(arena_veto_place_monster(plain, false, cell));
    // Without bands, only the request whose second argument is false is refused; the same request
    // with true still goes through.
    arena::allow_bands = false;
    EXPECT_TRUE(arena_veto_place_monster(plain, false, cell));
    EXPECT_FALSE(arena_veto_place_monster(plain, true, cell));

    // The glyph is masked to its low byte to index the ban table. A ban holds both for placing a
    // given type and for picking a random one, while the orc, with another glyph, stays allowed.
    arena::banned_glyphs[monster_glyph(MONS_GOBLIN) & 0xFF] = true;
    EXPECT_TRUE(arena_veto_place_monster(plain, true, cell));
    EXPECT_TRUE(arena_veto_random_monster(MONS_GOBLIN));
    EXPECT_FALSE(arena_veto_random_monster(MONS_ORC));
}

TEST_F(ArenaHooksTest, RandomTypeRefusals)
{
    // The type is searched for instead of named, so the test follows the monster table. Inert
    // types are passed over, and the assertion after the loop stops the test before a -1 could be
    // used as a type.
    int immobile = -1;
    for (int t = 0; t < NUM_MONSTER_TYPES && immobile < 0; ++t)
        if (mons_type_is_stationary(t) && !mons_type_flag(t, MSF_INERT))
            immobile = t;
    ASSERT_GE(immobile, 0);
    EXPECT_FALSE(arena_veto_random_monster(immobile));
    arena::allow_immobile = false;
    EXPECT_TRUE(arena_veto_random_monster(immobile));
}

TEST_F(ArenaHooksTest, RandomUniquesAndCycling)
{
    const level_id place{BRANCH_MAIN_DUNGEON, 10, LEVEL_DUNGEON};
    // RANDOM_MONSTER is the hook's answer when it has no type of its own to give, as with both
    // switches off.
    EXPECT_EQ(arena_random_monster(place), RANDOM_MONSTER);

    arena::random_uniques = true;
    EXPECT_EQ(arena_random_monster(place), RANDOM_MONSTER); // none to give
    int unique = -1;
    for (int t = 0; t < NUM_MONSTER_TYPES && unique < 0; ++t)
        if (mons_type_unique(t))
            unique = t;
    ASSERT_GE(unique, 0);
    arena::unique_types = {unique};
    // Marking the unique as already placed shows that the hook offers it regardless and removes
    // the mark. Asking twice shows that a list of one entry is not used up by a pick.
    you.uniques_placed[unique] = true;
    EXPECT_EQ(arena_random_monster(place), unique);
    EXPECT_EQ(arena_random_monster(place), unique);
    EXPECT_FALSE(you.uniques_placed[unique]);

    // Cycling is tried with the uniques switched off, so that the picks come from the cycle alone.
    // It climbs through the type numbers, gives a type whose rarity at this place is not 0, and
    // leaves its position at the type last returned.
    arena::random_uniques = false;
    arena::cycle_random = true;
    const int first = arena_random_monster(place);
    const int second = arena_random_monster(place);
    EXPECT_GT(second, first);
    EXPECT_NE(mons_rarity_for_place(first, place), 0);
    EXPECT_EQ(arena::cycle_position, second);
    arena::cycle_position = NUM_MONSTER_TYPES - 1;
    EXPECT_EQ(arena_random_monster(place), first); // wraps to the start
}

TEST_F(ArenaHooksTest, CullFreesHalfTheFloorOldestDropsFirst)
{
    // Four floor items: two with drop turns, a javelin and a dart unrecorded.
    const int late = on_floor(make_item(OBJ_WEAPONS, WPN_DAGGER), coord_def(10, 10));
    const int early = on_floor(make_item(OBJ_ARMOUR, ARM_ROBE), coord_def(11, 10));
    const int javelin = on_floor(make_item(OBJ_MISSILES, MI_JAVELIN), coord_def(12, 10));
    const int dart = on_floor(make_item(OBJ_MISSILES, MI_DART), coord_def(13, 10));
    // Half of four items is two. The unrecorded dart goes, then the oldest recorded drop, turn 4
    // before turn 9, which reaches the target and spares the dagger. The returned index is a slot
    // that has just been freed.
    arena::item_drop_turn[late] = 9;
    arena::item_drop_turn[early] = 4;
    arena::turn_count = 12;
    // Empties the stored messages, so that the exact comparison below sees the cull's report only.
    stored_texts();

    EXPECT_EQ(arena_cull_items(), dart);
    EXPECT_FALSE(is_valid_item(mitm[dart]));
    EXPECT_FALSE(is_valid_item(mitm[early]));
    EXPECT_TRUE(is_valid_item(mitm[late]));
    EXPECT_TRUE(is_valid_item(mitm[javelin]));
    EXPECT_EQ(arena::item_drop_turn[javelin], 12); // now recorded
    EXPECT_EQ(arena::item_drop_turn[early], 0);
    EXPECT_EQ(stored_texts(), "On turn #12 culled 2 items dropped by monsters, done.\n");

    // Nothing recorded and no missiles: the spare list is culled.
    for (int& t : arena::item_drop_turn)
        t = 0;
    on_floor(make_item(OBJ_ARMOUR, ARM_ROBE), coord_def(20, 10));
    arena::item_drop_turn[late] = arena::item_drop_turn[javelin] = 0;
    // The dagger, the javelin and the new robe are on the floor now; half of 3 rounds down to 1,
    // the number in the second line of the report.
    EXPECT_NE(arena_cull_items(), NON_ITEM);
    EXPECT_EQ(stored_texts(), "On turn #12 culled 0 items dropped by monsters, culling some more.\n"
                              "Culled 1 (probably) ammo items, done.\n");
}
} // namespace

namespace
{
TEST_F(ArenaHooksTest, RecountRepairsTheBookKeepingAndBalancingSkipsAnEmptySide)
{
    monsters& a = fighter(MONS_TEST_SPAWNER, coord_def(30, 30), ATT_FRIENDLY);
    monsters& b = fighter(MONS_TEST_SPAWNER, coord_def(34, 30), ATT_HOSTILE);
    fighter(MONS_GOBLIN, coord_def(35, 30), ATT_HOSTILE);
    ASSERT_EQ(arena::spawners_a.size(), 1u);
    ASSERT_EQ(arena::spawners_b.size(), 1u);
    // Both spawners start with equal energy, and each is scaled by the other side's count over its
    // own, here 1 friendly against 2 hostiles, so the outnumbered side spawns faster.
    a.energy = b.energy = 60;
    arena::balance_spawners();
    EXPECT_EQ(a.energy, 120); // 60 x 2 / 1
    EXPECT_EQ(b.energy, 30);  // 60 x 1 / 2

    // A count of 0 would be the divisor for this side, so balancing must leave the energy at 120.
    arena::faction_a.alive_count = 0;
    arena::balance_spawners();
    EXPECT_EQ(a.energy, 120);

    // The recount finds the friendly spawner and no winner to declare; each
    // report waits at a "--more--" for its key.
    const bool kept_more = options.show_more_prompt;
    // With the prompts on, each report takes one queued key; an empty key buffer afterwards proves
    // that it really waited.
    options.show_more_prompt = true;
    skip_more_prompts = false;
    stored_texts();
    add_key_to_buffer(' ');
    arena::recount_factions();
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(arena::faction_a.alive_count, 1);
    EXPECT_EQ(stored_texts(), "Book-keeping error in faction member count.\n");
    EXPECT_FALSE(arena::faction_a.won || arena::faction_b.won);

    // Takes the spawner out of the living without calling the death hook, so the stored count of 1
    // is stale. The other side's -1 brings a report of its own before the mismatch, hence two
    // keys.
    a.hp = 0;
    a.type = -1;
    arena::faction_b.alive_count = -1;
    add_key_to_buffer(' ');
    add_key_to_buffer(' ');
    arena::recount_factions();
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(stored_texts(), "Book-keeping says faction_b has negative active members.\n"
                              "Book-keeping error in faction member count.\n");
    // The fixture does not restore this option, so the test does it itself before its last checks.
    options.show_more_prompt = kept_more;
    EXPECT_TRUE(arena::faction_b.won);
    EXPECT_FALSE(arena::faction_a.won);
}
} // namespace
