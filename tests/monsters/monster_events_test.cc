// The table through which the monster record reaches the monster rules: the
// record calls a filled entry when a new enchantment starts and when one is
// used up, the table is filled with the rules at start-up, and an empty entry
// stops the program naming it.
#include "monsters/monster_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "foundation/string_utils.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_messages.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/enchantments.h"

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// What the stand-in answers were handed.
std::string heard;

class MonsterEventsTest : public MonsterQueryTest
{
protected:
    void SetUp() override
    {
        MonsterQueryTest::SetUp();
        saved = monster_events;
        heard.clear();
    }
    void TearDown() override
    {
        monster_events = saved;
        MonsterQueryTest::TearDown();
    }

    monster_event_table saved;
};

TEST_F(MonsterEventsTest, TheRecordCallsTheStartOnlyForANewRecordAndTheEndWhenUsedUp)
{
    monster_events.enchantment_started = [](monsters&, const monster_enchantment& e, bool quiet)
    { heard += "start " + std::to_string(e.type) + (quiet ? " quiet;" : ";"); };
    monster_events.enchantment_ended = [](monsters& mon, int type, bool quiet, bool effect)
    {
        heard +=
            "end " + std::to_string(type) + (quiet ? " quiet" : "") + (effect ? ";" : " bare;");
        mon.enchantments.erase(type);
        return true;
    };

    monsters mon = make_monster(MONS_ORC);
    mon.speed = 10;
    ASSERT_TRUE(add_enchantment(mon, monster_enchantment(ENCH_SLOW, 1, KC_OTHER, 50)));
    // Stacking onto the held record starts nothing.
    ASSERT_TRUE(add_enchantment(mon, monster_enchantment(ENCH_SLOW, 1, KC_OTHER, 20)));
    EXPECT_EQ(heard, "start 1;");

    const monster_enchantment held = get_enchantment(mon, ENCH_SLOW);
    EXPECT_FALSE(monster_lower_enchantment(mon, held, held.duration - 1));
    EXPECT_EQ(heard, "start 1;");
    EXPECT_TRUE(monster_lower_enchantment(mon, get_enchantment(mon, ENCH_SLOW), 1));
    EXPECT_EQ(heard, "start 1;end 1;");
    EXPECT_FALSE(has_enchantment(mon, ENCH_SLOW));
}

TEST_F(MonsterEventsTest, TheMessageAndTheNoticingPassTheirArguments)
{
    monster_events.message = [](const monsters& mon, const std::string& text, int channel,
                                int param, name_detail_level desc)
    {
        heard += std::to_string(mon.type) + text + " " + std::to_string(channel) + " "
                 + std::to_string(param) + " " + std::to_string(desc) + ";";
        return true;
    };
    monster_events.noticed_in_view = [](monsters& mon)
    { heard += "noticed " + std::to_string(mon.type) + ";"; };

    monsters mon = make_monster(MONS_ORC);
    EXPECT_TRUE(monster_event_message(mon, " looks stronger."));
    monster_noticed_in_view(mon);
    EXPECT_EQ(heard, std::to_string(MONS_ORC) + " looks stronger. " + std::to_string(MSGCH_PLAIN)
                         + " 0 " + std::to_string(DESC_CAP_THE) + ";noticed "
                         + std::to_string(MONS_ORC) + ";");
}

TEST_F(MonsterEventsTest, StartUpFillsEveryEntryWithTheMonsterRules)
{
    monster_events = monster_event_table();
    install_monster_events();
    EXPECT_EQ(monster_events.enchantment_started, &add_enchantment_effect);
    EXPECT_EQ(monster_events.enchantment_ended, &delete_enchantment);
    EXPECT_EQ(monster_events.message, &monster_message);
    EXPECT_EQ(monster_events.noticed_in_view, &notice_monster_in_view);
}

using MonsterEventsDeathTest = MonsterEventsTest;

TEST_F(MonsterEventsDeathTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    monster_events = monster_event_table();
    monsters mon = make_monster(MONS_ORC);
    EXPECT_EXIT(add_enchantment(mon, monster_enchantment(ENCH_SLOW, 1, KC_OTHER, 50)),
                KilledBySignal(SIGABRT),
                HasSubstr("The monster event \"enchantment_started\" has no answer."));
    EXPECT_EXIT(monster_event_message(mon, " looks stronger."), KilledBySignal(SIGABRT),
                HasSubstr("\"message\""));
}
} // namespace
