// The interface through which play tells the tutorial what happened: the
// installed answer gets the call with its arguments; without one the call is
// passed over outside the tutorial and stops the program inside it.
#include "player/hint_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "config/options.h"
#include "foundation/format.h"
#include "items/item_record.h"
#include "monsters/monster_record.h"

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// What the stand-in answers were handed.
std::string heard;

class HintEventsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = hint_events.get();
        heard.clear();
    }
    void TearDown() override { hint_events.install(saved); }

    hint_events_interface* saved = nullptr;
};

// Every event heard with its arguments.
struct hearing_hints : hint_events_interface
{
    // Every override writes its name and arguments ended by a semicolon, so one string shows which
    // calls arrived, with what, and in which order.
    void hint(tutorial_event event, const coord_def& cell) override
    {
        heard += "hint " + std::to_string(event) + " at " + std::to_string(cell.x) + ","
                 + std::to_string(cell.y) + ";";
    }
    void monster_first_seen(const monsters& mon) override
    {
        heard += "monster " + std::to_string(mon.type) + ";";
    }
    void item_first_seen(const item_record& item) override
    {
        heard += "item " + std::to_string(item.base_type) + ";";
    }
    void item_picked_up(int item_class) override
    {
        heard += "pickup " + std::to_string(item_class) + ";";
    }
    void corpse_seen(bool safe) override { heard += safe ? "corpse safe;" : "corpse unsafe;"; }
    void skill_gained(int skill) override { heard += "skill " + std::to_string(skill) + ";"; }
    void tutorial_completed() override { heard += "completed;"; }
    void character_died() override { heard += "died;"; }
    formatted_text ability_menu_note() override
    {
        heard += "note;";
        // A note with text in it is returned, so that a result passed back can be told from the
        // empty one given when no answer is installed.
        formatted_text note;
        formatted_text_add_text(note, "the note");
        return note;
    }
};

TEST_F(HintEventsTest, FilledEntriesGetEveryCallWithItsArguments)
{
    hearing_hints stand_in;
    hint_events.install(&stand_in);

    monsters mon;
    mon.type = 7;
    item_record item;
    item.base_type = OBJ_WANDS;
    tutorial_hint(TEV_LOW_HP, coord_def(3, 5));
    // Without a cell the event is reported at 0,0, as the second entry of the expected text shows.
    tutorial_hint(TEV_HUNGRY);
    tutorial_monster_first_seen(mon);
    tutorial_item_first_seen(item);
    tutorial_first_pickup(9);
    tutorial_corpse_hint(false);
    tutorial_new_skill(12);
    tutorial_completed();
    tutorial_death();
    const formatted_text note = tutorial_ability_menu_note();

    // The numbers are written out, so the text depends on the enumerations: 61 and 55 are the two
    // events and 3 is OBJ_WANDS. Renumbering any of them means changing this line.
    EXPECT_EQ(heard, "hint 61 at 3,5;hint 55 at 0,0;monster 7;item 3;pickup 9;corpse unsafe;"
                     "skill 12;completed;died;note;");
    EXPECT_EQ(formatted_plain_text(note), "the note");
}

TEST_F(HintEventsTest, EmptyEntriesAreHarmlessOutsideTheTutorial)
{
    hint_events.install(nullptr);
    // No events left means that the tutorial is not running, which is what allows the calls below
    // to be passed over.
    options.tutorial.events_left = 0;
    // One event is left pending on purpose. If the hint for it were handled in spite of the zero
    // count, the flag would not survive to the last check.
    options.tutorial.event_pending[TEV_LOW_HP] = true;

    monsters mon;
    item_record item;
    tutorial_hint(TEV_LOW_HP);
    tutorial_monster_first_seen(mon);
    tutorial_item_first_seen(item);
    tutorial_first_pickup(0);
    tutorial_corpse_hint(true);
    tutorial_new_skill(0);
    tutorial_completed();
    tutorial_death();
    // The one call with a result still has to return something, and gives an empty text.
    EXPECT_EQ(formatted_plain_text(tutorial_ability_menu_note()), "");
    EXPECT_EQ(options.tutorial.events_left, 0);
    EXPECT_TRUE(options.tutorial.event_pending[TEV_LOW_HP]);
}

using HintEventsDeathTest = HintEventsTest;

TEST_F(HintEventsDeathTest, AnEmptyEntryWhileTheTutorialRunsStopsTheProgramNamingIt)
{
    hint_events.install(nullptr);
    // A count above zero marks the tutorial as running, and the same missing answer now aborts.
    // The three calls cover an event with a cell, a plain report and one that returns a value,
    // each in its own child process.
    options.tutorial.events_left = TUTORIAL_EVENTS;
    EXPECT_EXIT(tutorial_hint(TEV_LOW_HP), KilledBySignal(SIGABRT),
                HasSubstr("hint_events was used before start-up installed it"));
    EXPECT_EXIT(tutorial_death(), KilledBySignal(SIGABRT),
                HasSubstr("hint_events was used before start-up installed it"));
    EXPECT_EXIT(tutorial_ability_menu_note(), KilledBySignal(SIGABRT),
                HasSubstr("hint_events was used before start-up installed it"));
}
} // namespace
