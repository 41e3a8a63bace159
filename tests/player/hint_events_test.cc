// The table through which play tells the tutorial what happened: a filled
// entry gets the call with its arguments, an empty one is passed over
// outside the tutorial and stops the program inside it.
#include "player/hint_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "config/options.h"
#include "foundation/format.h"
#include "items/item_record.h"
#include "monsters/monsters.h"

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
        saved = hint_events;
        heard.clear();
    }
    void TearDown() override { hint_events = saved; }

    hint_event_table saved;
};

TEST_F(HintEventsTest, FilledEntriesGetEveryCallWithItsArguments)
{
    hint_events.hint = [](tutorial_event event, const coord_def& cell)
    {
        heard += "hint " + std::to_string(event) + " at " + std::to_string(cell.x) + ","
                 + std::to_string(cell.y) + ";";
    };
    hint_events.monster_first_seen = [](const monsters& mon)
    { heard += "monster " + std::to_string(mon.type) + ";"; };
    hint_events.item_first_seen = [](const item_record& item)
    { heard += "item " + std::to_string(item.base_type) + ";"; };
    hint_events.item_picked_up = [](int item_class)
    { heard += "pickup " + std::to_string(item_class) + ";"; };
    hint_events.corpse_seen = [](bool safe) { heard += safe ? "corpse safe;" : "corpse unsafe;"; };
    hint_events.skill_gained = [](int skill) { heard += "skill " + std::to_string(skill) + ";"; };
    hint_events.tutorial_completed = [] { heard += "completed;"; };
    hint_events.character_died = [] { heard += "died;"; };
    hint_events.ability_menu_note = []
    {
        heard += "note;";
        formatted_text note;
        formatted_text_add_text(note, "the note");
        return note;
    };

    monsters mon;
    mon.type = 7;
    item_record item;
    item.base_type = OBJ_WANDS;
    tutorial_hint(TEV_LOW_HP, coord_def(3, 5));
    tutorial_hint(TEV_HUNGRY);
    tutorial_monster_first_seen(mon);
    tutorial_item_first_seen(item);
    tutorial_first_pickup(9);
    tutorial_corpse_hint(false);
    tutorial_new_skill(12);
    tutorial_completed();
    tutorial_death();
    const formatted_text note = tutorial_ability_menu_note();

    EXPECT_EQ(heard, "hint 61 at 3,5;hint 55 at 0,0;monster 7;item 3;pickup 9;corpse unsafe;"
                     "skill 12;completed;died;note;");
    EXPECT_EQ(formatted_plain_text(note), "the note");
}

TEST_F(HintEventsTest, EmptyEntriesAreHarmlessOutsideTheTutorial)
{
    hint_events = hint_event_table();
    options.tutorial.events_left = 0;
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
    EXPECT_EQ(formatted_plain_text(tutorial_ability_menu_note()), "");
    EXPECT_EQ(options.tutorial.events_left, 0);
    EXPECT_TRUE(options.tutorial.event_pending[TEV_LOW_HP]);
}

using HintEventsDeathTest = HintEventsTest;

TEST_F(HintEventsDeathTest, AnEmptyEntryWhileTheTutorialRunsStopsTheProgramNamingIt)
{
    hint_events = hint_event_table();
    options.tutorial.events_left = TUTORIAL_EVENTS;
    EXPECT_EXIT(tutorial_hint(TEV_LOW_HP), KilledBySignal(SIGABRT),
                HasSubstr("The tutorial's hint event \"hint\" has no answer."));
    EXPECT_EXIT(tutorial_death(), KilledBySignal(SIGABRT), HasSubstr("\"character_died\""));
    EXPECT_EXIT(tutorial_ability_menu_note(), KilledBySignal(SIGABRT),
                HasSubstr("\"ability_menu_note\""));
}
} // namespace
