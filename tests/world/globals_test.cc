// The program-wide records are built in their fixed order before main and
// destroyed in the reverse order at exit. The run state is the foundation's
// (foundation/state.cc), built before them and destroyed after them, so it
// has no place in their order.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "foundation/coord.h"
#include "world/globals.h"

namespace
{
const char* const build_order[] = {"revision",
                                   "ylua",
                                   "dungeon_lua",
                                   "env",
                                   "you",
                                   "system_environment",
                                   "init_file_error_text",
                                   "repeat_again_rec"};

TEST(ProgramWideRecords, AreBuiltInTheirOrder)
{
    std::vector<std::string> expected;
    for (const char* name : build_order)
        expected.push_back(std::string("built ") + name);
    const std::vector<std::string>& log = global_build_log();
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + expected.size()), expected);
}

TEST(ProgramWideRecordsDeathTest, AreDestroyedInTheReverseOrderAtExit)
{
    std::string destroyed;
    for (int i = static_cast<int>(std::size(build_order)) - 1; i >= 0; --i)
        destroyed += std::string("destroyed ") + build_order[i] + "\n";
    EXPECT_EXIT(
        {
            print_global_build_log_at_exit = true;
            exit(0);
        },
        ::testing::ExitedWithCode(0), "built repeat_again_rec\n" + destroyed + "$");
}

TEST(CompassDirections, RunClockwiseFromNorth)
{
    const coord_def expected[8] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                   {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(compass_directions[i], expected[i]) << i;
}
} // namespace
