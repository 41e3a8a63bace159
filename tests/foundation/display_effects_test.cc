// The display effects' interface: a call goes to the answer the front end
// gave; without one the program stops naming the interface, except the
// closing of a window that no front end opened.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/coord.h"
#include "foundation/display_effects.h"
#include "frontend/tilesdl.h"

namespace
{
std::vector<coord_def> overlaid;

class DisplayEffectsTable : public testing::Test
{
protected:
    void TearDown() override { display_effects.install(installed_at_start_up); }

    display_effects_interface* const installed_at_start_up = display_effects.get();
};

struct overlaying_effects : window_display_effects
{
    void add_view_overlay(const coord_def& cell, int) override { overlaid.push_back(cell); }
};
} // namespace

TEST_F(DisplayEffectsTable, ACallGoesToTheFilledEntry)
{
    overlaid.clear();
    overlaying_effects stand_in;
    display_effects.install(&stand_in);
    display_effects->add_view_overlay(coord_def(3, 4), 7);
    EXPECT_EQ(overlaid, (std::vector<coord_def>{coord_def(3, 4)}));
}

// Nothing: the program goes on, the entry stays unfilled, and no answer is
// called (the one installed before, say); filled, the call reaches it.
TEST_F(DisplayEffectsTable, ClosingTheWindowUnfilledDoesNothing)
{
    struct shutting_effects : window_display_effects
    {
        void shut_window() override { ++shut; }
        int shut = 0;
    } stand_in;
    display_effects.install(&stand_in);
    display_effects.install(nullptr);
    shut_display_window();
    EXPECT_FALSE(display_effects.installed());
    EXPECT_EQ(stand_in.shut, 0);
    display_effects.install(&stand_in);
    shut_display_window();
    EXPECT_EQ(stand_in.shut, 1);
}

TEST(DisplayEffectsTableDeathTest, AnUnfilledEntryStopsTheProgramNamingIt)
{
    EXPECT_DEATH(
        {
            display_effects.install(nullptr);
            display_effects->update_minimap_cell(1, 1);
        },
        "display_effects was used before start-up installed it");
}
