// The dungeon event dispatcher: registration for the level and for cells,
// the copy taken before notifying, vetoes and moving cell records.
#include "world/dgnevent.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{
// A listener that records what it hears and may run an action when it does.
struct recording_listener : public dgn_event_listener
{
    // Event types in the order they arrived, so tests can check the order as well as the count.
    std::vector<dgn_event_type> heard;
    // False refuses the event, which matters to the vetoable dispatch alone.
    bool answer = true;
    std::function<void()> on_event;

    bool notify_dgn_event(const dgn_event& e) override
    {
        // The event is recorded before the action runs, so a listener that removes itself in the
        // action still counts the event it was handling.
        heard.push_back(e.type);
        if (on_event)
            on_event();
        return answer;
    }
};

const coord_def cell(10, 10);
} // namespace

TEST(DgnEvents, KeyNames)
{
    EXPECT_STREQ("none", dgn_event_type_name(0));
    EXPECT_STREQ("turn", dgn_event_type_name(1));
    EXPECT_STREQ("feat_change", dgn_event_type_name(12));
    // The count value lies one past the last name and gives an empty string.
    EXPECT_STREQ("", dgn_event_type_name(NUM_DGN_EVENT_TYPES));
}

TEST(DgnEvents, GlobalRegistrationMergesMasks)
{
    dgn_event_router router;
    recording_listener a;
    router.register_listener(DET_TURN_ELAPSED, &a);
    // Registering the same listener again adds the new kind to its mask instead of making a second
    // entry.
    router.register_listener(DET_PLAYER_IN_LOS, &a);
    // The two kinds are separate bits, 1 and 64, so the merged mask is 65. The leaving event below
    // is outside it and reaches no one.
    EXPECT_EQ(65u, router.global_mask());

    router.dispatch_event(dgn_event(DET_TURN_ELAPSED));
    router.dispatch_event(dgn_event(DET_PLAYER_IN_LOS));
    router.dispatch_event(dgn_event(DET_LEAVING_LEVEL));
    EXPECT_EQ((std::vector<dgn_event_type>{DET_TURN_ELAPSED, DET_PLAYER_IN_LOS}), a.heard);

    // Removing the last listener leaves the mask; the dispatch finds no one.
    router.remove_listener(&a);
    EXPECT_EQ(65u, router.global_mask());
    router.dispatch_event(dgn_event(DET_TURN_ELAPSED));
    EXPECT_EQ(2u, a.heard.size());
}

TEST(DgnEvents, CellListenersHearEveryKindOfTheirCell)
{
    dgn_event_router router;
    recording_listener feat, moves;
    router.register_listener(DET_FEAT_CHANGE, &feat, cell);
    router.register_listener(DET_PLAYER_MOVED, &moves, cell);
    router.register_listener(DET_PLAYER_MOVED, &moves, cell); // once only

    // Both listeners hear this, although the first registered for feature changes. A cell keeps
    // one mask for all its listeners, so a kind that any of them asked for goes to each of them.
    router.notify_cell_event(DET_PLAYER_MOVED, cell);
    router.notify_cell_event(DET_PLAYER_MOVED, coord_def(11, 10));
    // Nobody at this cell asked for turns, so the cell's mask stops the event.
    router.notify_cell_event(DET_TURN_ELAPSED, cell);
    EXPECT_EQ(1u, feat.heard.size());
    EXPECT_EQ(1u, moves.heard.size());

    // A cell position never touches the level-wide list.
    router.register_listener(DET_TURN_ELAPSED, &feat);
    // Removal with a position takes the listener off that cell and leaves its level-wide
    // registration, so the turn event still arrives and brings the count to 2.
    router.remove_listener(&feat, cell);
    router.notify_event(DET_TURN_ELAPSED);
    EXPECT_EQ(2u, feat.heard.size());
    router.notify_cell_event(DET_PLAYER_MOVED, cell);
    EXPECT_EQ(2u, feat.heard.size());
    EXPECT_EQ(2u, moves.heard.size());
}

TEST(DgnEvents, ListenersChangingRegistrationsDuringADispatch)
{
    dgn_event_router router;
    recording_listener first, second, late;
    // The first listener removes itself and adds another in the middle of the walk. That would
    // disturb a walk over the live list, so the dispatch works from a copy.
    first.on_event = [&]
    {
        router.remove_listener(&first);
        router.register_listener(DET_TURN_ELAPSED, &late);
    };
    router.register_listener(DET_TURN_ELAPSED, &first);
    router.register_listener(DET_TURN_ELAPSED, &second);

    router.notify_event(DET_TURN_ELAPSED);
    EXPECT_EQ(1u, first.heard.size());
    // The second listener must not be skipped when the one before it leaves the list.
    EXPECT_EQ(1u, second.heard.size());
    EXPECT_TRUE(late.heard.empty()); // changes count from the next event

    router.notify_event(DET_TURN_ELAPSED);
    EXPECT_EQ(1u, first.heard.size());
    EXPECT_EQ(2u, second.heard.size());
    EXPECT_EQ(1u, late.heard.size());
}

TEST(DgnEvents, ForgottenListenerIsNotNotifiedLaterInTheSameDispatch)
{
    dgn_event_router router;
    recording_listener first, doomed;
    // Forgetting is stronger than removing. The copy being walked still holds the listener, so the
    // dispatch has to check before each call; otherwise a listener destroyed by an earlier one
    // would still be called.
    first.on_event = [&] { router.forget_listener(&doomed); };
    router.register_listener(DET_TURN_ELAPSED, &first);
    router.register_listener(DET_TURN_ELAPSED, &doomed);
    router.register_listener(DET_FEAT_CHANGE, &doomed, cell);
    router.notify_event(DET_TURN_ELAPSED);
    // Forgetting also covers cells, without the caller naming the position.
    router.notify_cell_event(DET_FEAT_CHANGE, cell);
    EXPECT_TRUE(doomed.heard.empty());
}

TEST(DgnEvents, VetoableDispatchStopsAtTheFirstRefusal)
{
    dgn_event_router router;
    // With no listener there is no one to refuse, so the event is allowed.
    EXPECT_TRUE(router.notify_cell_event_vetoable(DET_PLAYER_CLIMBS, cell));

    recording_listener refuses, after;
    refuses.answer = false;
    // Listeners are asked in the order they registered, so the refusing one must come first for
    // the other to go unasked.
    router.register_listener(DET_PLAYER_CLIMBS, &refuses, cell);
    router.register_listener(DET_PLAYER_CLIMBS, &after, cell);
    EXPECT_FALSE(router.notify_cell_event_vetoable(DET_PLAYER_CLIMBS, cell));
    EXPECT_TRUE(after.heard.empty());

    // The plain dispatch ignores answers.
    router.notify_cell_event(DET_PLAYER_CLIMBS, cell);
    EXPECT_EQ(1u, after.heard.size());
}

TEST(DgnEvents, MovingAndClearingCellRecords)
{
    dgn_event_router router;
    recording_listener a, b;
    const coord_def other(20, 20);
    router.register_listener(DET_FEAT_CHANGE, &a, cell);
    router.register_listener(DET_FEAT_CHANGE, &b, other);

    // The record moves as a whole: nothing stays at the old cell, and the listeners already at the
    // new one are dropped, not merged.
    router.move_cell_listeners(cell, other);
    EXPECT_FALSE(router.has_cell_listeners(cell));
    router.notify_cell_event(DET_FEAT_CHANGE, other);
    EXPECT_EQ(1u, a.heard.size());
    EXPECT_TRUE(b.heard.empty()); // the record at the destination was replaced

    router.remove_cell_listeners(other);
    EXPECT_FALSE(router.has_cell_listeners(other));

    router.register_listener(DET_TURN_ELAPSED, &a);
    router.register_listener(DET_FEAT_CHANGE, &a, cell);
    router.clear();
    // Unlike removing the last listener, clearing also resets the level-wide mask.
    EXPECT_EQ(0u, router.global_mask());
    EXPECT_FALSE(router.has_cell_listeners(cell));
}

TEST(DgnEvents, EventFieldsOfTheNotifyForms)
{
    dgn_event_router router;
    struct : public dgn_event_listener
    {
        // Starts as DET_NONE, so a notification that never arrived would fail the check of the
        // type.
        dgn_event last = dgn_event(DET_NONE);
        bool notify_dgn_event(const dgn_event& e) override
        {
            last = e;
            return true;
        }
    } listener;
    router.register_listener(DET_FEAT_CHANGE, &listener, cell);
    router.notify_cell_event(DET_FEAT_CHANGE, cell);
    EXPECT_EQ(DET_FEAT_CHANGE, listener.last.type);
    EXPECT_EQ(cell, listener.last.place);
    // The short form takes no destination or arguments, and listeners see zeros for them.
    EXPECT_EQ(coord_def(0, 0), listener.last.dest);
    EXPECT_EQ(0, listener.last.arg1);
}
