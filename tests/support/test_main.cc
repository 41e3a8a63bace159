// The main of every test executable: death tests run in a fresh process
// (threadsafe style) so that global game state left by one test never leaks
// into the child of another.
//
// After every test the records most tests write (the options, the
// environment settings, the run state, the player, the level, the view geometry
// and the mouse mode) are put back as they were when the program started, so the tests
// pass as one process in any order. Tests that change other global state
// restore it themselves.
#include <gtest/gtest.h>

#include "config/command_line.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/state.h"
#include "player/player.h"
#include "view/view.h"
#include "world/env.h"

namespace
{
class GlobalRecordRestorer : public testing::EmptyTestEventListener
{
public:
    GlobalRecordRestorer()
        : start_environment(system_environment), start_state(yorel_state), start_player(you),
          start_level(env), start_view(yorel_view), start_mouse_mode(mouse_mode)
    {
    }

    void OnTestEnd(const testing::TestInfo&) override
    {
        // The options record cannot be copied; a fresh one holds the defaults.
        set_default_options(options);
        system_environment = start_environment;
        yorel_state = start_state;
        you = start_player;
        env = start_level;
        yorel_view = start_view;
        mouse_mode = start_mouse_mode;
    }

private:
    const environment_settings start_environment;
    const run_state start_state;
    const player start_player;
    const level_environment start_level;
    const view_geometry start_view;
    const int start_mouse_mode;
};
} // namespace

int main(int argc, char** argv)
{
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new GlobalRecordRestorer);
    return RUN_ALL_TESTS();
}
