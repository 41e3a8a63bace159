// The interface through which the monster record reaches the monster rules:
// the installed answer gets the message about a monster and the noticing of
// one in view with their arguments, start-up installs the rules' answer, and
// asking with nothing installed stops the program naming the interface.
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

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// A stand-in answer that writes down what it was handed.
class heard_events : public monster_events_interface
{
public:
    std::string heard;
    bool message(const monsters& mon, const std::string& text, int channel, int param,
                 name_detail_level desc) override
    {
        heard += std::to_string(mon.type) + text + " " + std::to_string(channel) + " "
                 + std::to_string(param) + " " + std::to_string(desc) + ";";
        return true;
    }
    void noticed_in_view(monsters& mon) override
    {
        heard += "noticed " + std::to_string(mon.type) + ";";
    }
};

using MonsterEventsTest = MonsterQueryTest;

TEST_F(MonsterEventsTest, TheMessageAndTheNoticingPassTheirArguments)
{
    heard_events answer;
    scoped_install<monster_events_interface> installed(monster_events, &answer);
    monsters mon = make_monster(MONS_ORC);
    EXPECT_TRUE(monster_event_message(mon, " looks stronger."));
    monster_noticed_in_view(mon);
    EXPECT_EQ(answer.heard, std::to_string(MONS_ORC) + " looks stronger. "
                                + std::to_string(MSGCH_PLAIN) + " 0 " + std::to_string(DESC_CAP_THE)
                                + ";noticed " + std::to_string(MONS_ORC) + ";");
}

TEST_F(MonsterEventsTest, StartUpInstallsTheMonsterRules)
{
    EXPECT_NE(nullptr, dynamic_cast<monster_rule_events*>(monster_events.get()));
}

using MonsterEventsDeathTest = MonsterEventsTest;

TEST_F(MonsterEventsDeathTest, AskingWithNothingInstalledStopsTheProgramNamingIt)
{
    scoped_install<monster_events_interface> none(monster_events, nullptr);
    monsters mon = make_monster(MONS_ORC);
    EXPECT_EXIT(monster_event_message(mon, " looks stronger."), KilledBySignal(SIGABRT),
                HasSubstr("monster_events was used before start-up installed it"));
}
} // namespace
