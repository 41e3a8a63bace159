// Examining and inscribing from the keyboard: neither takes time, an empty
// pack has nothing to inscribe, and a cancelled choice says so.
#include <gtest/gtest.h>

#include "equip_fixture.h"
#include "help/describe.h"
#include "help/describe_item_screen.h"

namespace
{
class ExamineInscribeTest : public EquipTest
{
};

TEST_F(ExamineInscribeTest, AnEmptyPackHasNothingToInscribe)
{
    inscribe_item();
    EXPECT_NE(said().find("You don't have anything to inscribe."), std::string::npos);
}

TEST_F(ExamineInscribeTest, ExaminingShowsTheItemAndTakesNoTime)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    keys("a\x1b");
    examine_object();
    EXPECT_FALSE(you.turn_is_over);
    EXPECT_EQ(key_buffer_size(), 0u);

    keys("\x1b");
    examine_object();
    EXPECT_NE(seen().find("Okay, then."), std::string::npos);
    EXPECT_FALSE(you.turn_is_over);
}

TEST_F(ExamineInscribeTest, AnInscriptionIsStoredAsTyped)
{
    give(0, make_item(OBJ_WEAPONS, WPN_DAGGER));
    keys("a%s<b>\r");
    inscribe_item();
    EXPECT_EQ(you.inv[0].inscription, "%s<b>");
    EXPECT_FALSE(you.turn_is_over);
}
} // namespace
