// The calls through which the records ask the gods: a filled entry gets the
// deed or the item with its numbers, an empty one stops the program naming
// it, and the start-up fills every entry.
#include "player/god_reactions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "items/item_record.h"

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// What the stand-in answers were handed.
std::string heard;

class GodReactionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = god_reactions;
        heard.clear();
    }
    void TearDown() override { god_reactions = saved; }

    god_reaction_table saved;
};

// SetUp only copies the table, so the entries seen here are those the start-up installed.
TEST_F(GodReactionsTest, TheStartUpFillsEveryEntry)
{
    EXPECT_NE(god_reactions.judge_conduct, nullptr);
    EXPECT_NE(god_reactions.raise_xom_interest, nullptr);
    EXPECT_NE(god_reactions.item_lost, nullptr);
    EXPECT_NE(god_reactions.item_destroyed, nullptr);
}

TEST_F(GodReactionsTest, FilledEntriesGetTheDeedAndTheItem)
{
    god_reactions.judge_conduct =
        [](conduct_type conduct, int level, bool known, const monsters* victim)
    {
        heard += "conduct " + std::to_string(conduct) + " " + std::to_string(level) + " "
                 + (known ? "known" : "unknown") + (victim ? " victim;" : ";");
        // The answer depends on the level so that both results occur: level 1 gives false and
        // level 2 gives true, which shows the value is passed back.
        return level > 1;
    };
    god_reactions.raise_xom_interest = [](int amount, int message_set, bool force_message)
    {
        heard += "xom " + std::to_string(amount) + " " + std::to_string(message_set)
                 + (force_message ? " forced;" : ";");
    };
    god_reactions.item_lost = [](const item_record& item)
    { heard += "lost " + std::to_string(item.quantity) + ";"; };
    god_reactions.item_destroyed = [](const item_record& item, int cause)
    { heard += "destroyed " + std::to_string(item.quantity) + " " + std::to_string(cause) + ";"; };

    item_record rune;
    rune.quantity = 3;
    EXPECT_FALSE(god_judges_conduct(CONDUCT_CARDS, 1, true));
    EXPECT_TRUE(god_judges_conduct(CONDUCT_CARDS, 2, false));
    // The short calls test the defaults: message set 0 and not forced here, and a cause of -1 for
    // the destroyed item below.
    stir_xom_interest(64);
    stir_xom_interest(128, 1, true);
    gods_see_item_lost(rune);
    gods_see_item_destroyed(rune);
    gods_see_item_destroyed(rune, 7);
    // The conduct's number is taken from the enumeration, so the expected text stays right if its
    // values are renumbered.
    EXPECT_EQ(heard, "conduct " + std::to_string(CONDUCT_CARDS) + " 1 known;conduct "
                         + std::to_string(CONDUCT_CARDS)
                         + " 2 unknown;xom 64 0;xom 128 1 forced;lost 3;destroyed 3 -1;destroyed 3 "
                           "7;");
}

using GodReactionsDeathTest = GodReactionsTest;

TEST_F(GodReactionsDeathTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    // A value-initialised table has every entry empty. Each EXPECT_EXIT runs its call in a child
    // process, so one abort does not prevent the next check.
    god_reactions = god_reaction_table();
    item_record item;
    EXPECT_EXIT(god_judges_conduct(CONDUCT_CARDS, 1, true), KilledBySignal(SIGABRT),
                HasSubstr("The gods' reaction \"judge_conduct\" has no answer."));
    EXPECT_EXIT(stir_xom_interest(64), KilledBySignal(SIGABRT),
                HasSubstr("The gods' reaction \"raise_xom_interest\" has no answer."));
    EXPECT_EXIT(gods_see_item_lost(item), KilledBySignal(SIGABRT),
                HasSubstr("The gods' reaction \"item_lost\" has no answer."));
    EXPECT_EXIT(gods_see_item_destroyed(item, 2), KilledBySignal(SIGABRT),
                HasSubstr("The gods' reaction \"item_destroyed\" has no answer."));
}
} // namespace
