// The range shown while aiming: set for the annotator's lifetime, left alone
// without a limit, the hooks' list, and closing the window mid-aim.
#include <cstdio>

#include <gtest/gtest.h>

#include "view/range_annotator.h"
#include "view_fixture.h"

namespace
{
// Prints the shown range when it is restored: it runs after the hooks
// registered before it.
struct range_reporter : yorel_exit_hook
{
    void restore() override { fprintf(stderr, "range at save %d\n", options.shown_range); }
};
} // namespace

using RangeAnnotatorTest = ViewTest;

TEST_F(RangeAnnotatorTest, SetsTheRangeForItsLifetime)
{
    {
        range_view_annotator annotator(4);
        EXPECT_EQ(options.shown_range, 4);
        EXPECT_TRUE(annotator.active);
        ASSERT_EQ(yorel_state.exit_hooks.size(), 1u);
        EXPECT_EQ(yorel_state.exit_hooks[0], &annotator);
    }
    EXPECT_EQ(options.shown_range, 0);
    EXPECT_TRUE(yorel_state.exit_hooks.empty());

    // Without a limit the range stays as it was and restore does nothing.
    options.shown_range = 3;
    {
        range_view_annotator annotator(-1);
        EXPECT_FALSE(annotator.active);
        annotator.restore();
        EXPECT_EQ(options.shown_range, 3);
    }
    EXPECT_EQ(options.shown_range, 3);
}

TEST_F(RangeAnnotatorTest, DestroyingTheFirstHookLeavesTheSecond)
{
    auto* first = new range_view_annotator(2);
    range_view_annotator second(5);
    delete first;
    ASSERT_EQ(yorel_state.exit_hooks.size(), 1u);
    EXPECT_EQ(yorel_state.exit_hooks[0], &second);
    // The one destroyed cleared the range; the live one still owns its own.
    EXPECT_EQ(options.shown_range, 0);
    EXPECT_TRUE(second.active);
}

TEST_F(RangeAnnotatorTest, ClosingTheWindowWhileAimingClearsTheRangeBeforeTheSave)
{
    EXPECT_EXIT(
        {
            range_view_annotator annotator(4);
            range_reporter reporter;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            vezaz_framework.queue_event(quit);
            yorel_state.need_save = true;
            vezaz_framework.get_key();
        },
        ::testing::ExitedWithCode(0), "range at save 0(.|\n)*See you soon");
}
