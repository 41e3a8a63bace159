// The actor interface: the slot order of its operations, and the behaviours
// that the base gives both kinds of actor.
#include <cstdint>
#include <cstring>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "player/player.h"
#include "world/env.h"

namespace
{
#if defined(__x86_64__)
// Under the Itanium C++ ABI a pointer to a virtual member function holds one
// plus the byte offset of its slot in the table of virtual operations.
template <class F> long vtable_slot(F f)
{
    struct
    {
        uintptr_t ptr;
        ptrdiff_t adj;
    } rep;
    static_assert(sizeof(F) == sizeof(rep), "unexpected member pointer layout");
    std::memcpy(&rep, &f, sizeof(rep));
    return static_cast<long>((rep.ptr - 1) / sizeof(void*));
}
#endif

// A player whose answers to the queries the base behaviours rely on are set
// by the test.
struct test_actor : player
{
    bool levitating = false;
    flight_type flight = FL_NONE;
    bool stuck = false;
    bool sleeping = false;
    bool dazed = false;
    bool netted = false;
    int weight = 100;
    dungeon_feature_type blocking = DNGN_ROCK_WALL;

    bool is_levitating() const override { return levitating; }
    flight_type flight_kind() const override { return flight; }
    bool cannot_move() const override { return stuck; }
    bool asleep() const override { return sleeping; }
    bool confused() const override { return dazed; }
    bool caught() const override { return netted; }
    int total_weight() const override { return weight; }
    bool can_pass_through_feat(dungeon_feature_type feat) const override
    {
        return feat != blocking;
    }
};
} // namespace

// The compile-time check in actor.cc pins the list; this pins that the
// compiler lays the table out in the list's order (overloads included).
TEST(ActorInterface, OperationsOccupyTheirSlots)
{
#if defined(__x86_64__)
    const struct
    {
        int slot;
        const char* name;
        long actual;
    } slots[] = {
#define ACTOR_SLOT_CASE(slot, result, op, signature)                                               \
    {slot, #op, vtable_slot(static_cast<result(actor::*) signature>(&actor::op))},
        ACTOR_OPERATIONS(ACTOR_SLOT_CASE, ACTOR_SLOT_CASE)
#undef ACTOR_SLOT_CASE
    };
    ASSERT_EQ(sizeof(slots) / sizeof(slots[0]), static_cast<size_t>(ACTOR_NUM_SLOTS - 2));
    for (const auto& s : slots)
        EXPECT_EQ(s.actual, s.slot) << s.name;
#else
    GTEST_SKIP() << "slot layout is checked on x86-64 only";
#endif
}

TEST(ActorInterface, AirborneNeedsLevitationOrFreeFlight)
{
    const struct
    {
        bool levitating;
        flight_type flight;
        bool stuck;
        bool airborne;
    } cases[] = {
        {false, FL_NONE, false, false},     {true, FL_NONE, false, true},
        {true, FL_LEVITATE, true, true},    {false, FL_FLY, false, true},
        {false, FL_FLY, true, false}, // a paralysed or petrified flier falls
        {false, FL_LEVITATE, false, false},
    };
    for (const auto& c : cases)
    {
        test_actor a;
        a.levitating = c.levitating;
        a.flight = c.flight;
        a.stuck = c.stuck;
        EXPECT_EQ(a.airborne(), c.airborne) << c.levitating << " " << c.flight << " " << c.stuck;
    }
}

TEST(ActorInterface, AnyOneHindranceIncapacitates)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        test_actor a;
        a.stuck = mask & 1;
        a.sleeping = mask & 2;
        a.dazed = mask & 4;
        a.netted = mask & 8;
        EXPECT_EQ(a.incapacitated(), mask != 0) << mask;
    }
}

TEST(ActorInterface, ShaftsSwallowOnlyGroundedWeight)
{
    // A Dungeon level well below the first two, where shafts may open.
    you.level_type = LEVEL_DUNGEON;
    you.branch = BRANCH_MAIN_DUNGEON;
    you.your_level = 5;
    test_actor a;
    EXPECT_TRUE(a.can_fall_through_shaft());
    a.weight = 0;
    EXPECT_FALSE(a.can_fall_through_shaft());
    a.weight = 100;
    a.flight = FL_FLY;
    EXPECT_FALSE(a.can_fall_through_shaft());
}

TEST(ActorInterface, NoTrapNoSpring)
{
    test_actor a;
    a.pos() = coord_def(10, 10);
    EXPECT_FALSE(a.trigger_trap_here());
    EXPECT_EQ(a.pos(), coord_def(10, 10));
}

TEST(ActorInterface, PassThroughReadsTheFeatureGrid)
{
    test_actor a;
    grd[3][4] = DNGN_ROCK_WALL;
    grd[3][5] = DNGN_FLOOR;
    EXPECT_FALSE(a.can_pass_through(3, 4));
    EXPECT_FALSE(a.can_pass_through(coord_def(3, 4)));
    EXPECT_TRUE(a.can_pass_through(3, 5));
    EXPECT_TRUE(a.can_pass_through(coord_def(3, 5)));
}

TEST(ActorInterfaceDeathTest, PassThroughChecksTheGridBounds)
{
    test_actor a;
    EXPECT_DEATH(a.can_pass_through(GXM, 0), testing::HasSubstr("index < SIZE"));
    EXPECT_DEATH(a.can_pass_through(coord_def(0, GYM)), testing::HasSubstr("index < SIZE"));
    EXPECT_DEATH(a.can_pass_through(-1, 0), testing::HasSubstr("index < SIZE"));
}

TEST(ActorInterface, SlotSubtypeLooksAtTheWornItem)
{
    test_actor a;
    EXPECT_FALSE(a.slot_item_is_subtype(EQ_SHIELD, 0)); // nothing worn
    a.inv[4].base_type = OBJ_ARMOUR;
    a.inv[4].sub_type = 13;
    a.inv[4].quantity = 1;
    a.equip[EQ_SHIELD] = 4;
    EXPECT_TRUE(a.slot_item_is_subtype(EQ_SHIELD, 13));
    EXPECT_FALSE(a.slot_item_is_subtype(EQ_SHIELD, 14));
    EXPECT_FALSE(a.slot_item_is_subtype(EQ_HELMET, 13));
}

TEST(ActorInterface, ThePlayerAnswersAsThePlayer)
{
    test_actor a;
    actor& base = a;
    EXPECT_EQ(base.atype(), ACT_PLAYER);
    EXPECT_EQ(base.monster_index(), MHITYOU);
    EXPECT_EQ(base.monster_type(), -1);
}
