// The call through which the records ask the equipment rules to take the
// weapon out of the hand: a filled entry gets the call and gives its answer
// back, an empty one stops the program naming it, and the start-up fills it.
#include "player/equipment_changes.h"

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

class EquipmentChangesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = equipment_changes;
        heard.clear();
    }
    void TearDown() override { equipment_changes = saved; }

    equipment_change_table saved;
};

TEST_F(EquipmentChangesTest, TheStartUpFillsTheEntry)
{
    EXPECT_NE(equipment_changes.unwield, nullptr);
}

TEST_F(EquipmentChangesTest, AFilledEntryGetsTheCallAndGivesItsAnswer)
{
    equipment_changes.unwield = [](bool show)
    {
        heard += show ? "shown;" : "quiet;";
        return show;
    };
    EXPECT_TRUE(unwield_weapon_effects(true));
    EXPECT_FALSE(unwield_weapon_effects(false));
    EXPECT_EQ(heard, "shown;quiet;");
}

using EquipmentChangesDeathTest = EquipmentChangesTest;

TEST_F(EquipmentChangesDeathTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    equipment_changes = equipment_change_table();
    EXPECT_EXIT(unwield_weapon_effects(true), KilledBySignal(SIGABRT),
                HasSubstr("The equipment change \"unwield\" has no answer."));
}
} // namespace
