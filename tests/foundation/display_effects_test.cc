// The display effects' table: a call goes to the entry the front end
// filled; an entry nobody filled stops the program naming it, except the
// closing of a window that no front end opened.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/coord.h"
#include "foundation/display_effects.h"

namespace
{
std::vector<coord_def> overlaid;

class DisplayEffectsTable : public testing::Test
{
protected:
    void TearDown() override { display_effects = filled_at_start_up; }

    const display_effects_table filled_at_start_up = display_effects;
};
} // namespace

TEST_F(DisplayEffectsTable, ACallGoesToTheFilledEntry)
{
    overlaid.clear();
    display_effects.add_view_overlay = [](const coord_def& cell, int) { overlaid.push_back(cell); };
    display_effects.add_view_overlay(coord_def(3, 4), 7);
    EXPECT_EQ(overlaid, (std::vector<coord_def>{coord_def(3, 4)}));
}

TEST_F(DisplayEffectsTable, ClosingTheWindowUnfilledDoesNothing)
{
    display_effects = unfilled_display_effects();
    display_effects.shut_window();
}

TEST(DisplayEffectsTableDeathTest, AnUnfilledEntryStopsTheProgramNamingIt)
{
    EXPECT_DEATH(
        {
            display_effects = unfilled_display_effects();
            display_effects.update_minimap_cell(1, 1);
        },
        "display effects: update_minimap_cell called before the front end filled the table");
}
