// The table through which the player records deal damage: a filled entry
// gets the damage with its cause as given; an empty entry stops the program
// naming it rather than let hit points go without warnings or a death.
#include "player/death_cause.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>

using testing::HasSubstr;
using testing::KilledBySignal;

namespace
{
// What the stand-in answer was handed.
std::string heard;

class PlayerDamageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = player_damage;
        heard.clear();
    }
    void TearDown() override { player_damage = saved; }

    player_damage_table saved;
};

TEST_F(PlayerDamageTest, AFilledEntryGetsTheDamageAndItsCause)
{
    player_damage.damage =
        [](int damage, int source, death_cause_type type, const std::string& aux, bool see_source)
    {
        heard += std::to_string(damage) + " " + std::to_string(source) + " " + death_kind_name(type)
                 + " [" + aux + "] " + (see_source ? "seen" : "unseen") + ";";
    };
    deal_player_damage(4, DEATH_SOURCE_NON_MONSTER, DEATH_SOMETHING, "a draining ring", true);
    deal_player_damage(INSTANT_DEATH, DEATH_SOURCE_NON_MONSTER, DEATH_WEAKNESS, "", false);
    EXPECT_EQ(heard, "4 351 something [a draining ring] seen;-9999 351 weakness [] unseen;");
}

using PlayerDamageDeathTest = PlayerDamageTest;

TEST_F(PlayerDamageDeathTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    player_damage = player_damage_table();
    EXPECT_EXIT(deal_player_damage(3, DEATH_SOURCE_NON_MONSTER, DEATH_SOMETHING, "", true),
                KilledBySignal(SIGABRT),
                HasSubstr("The player damage's entry \"damage\" has no answer."));
}
} // namespace
