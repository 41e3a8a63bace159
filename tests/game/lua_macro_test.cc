// A key bound to a Lua function in the macro file runs that function as a
// macro through the main loop, one step a pass, until the function ends.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "test_levels.h"
#include "actions/delay.h"
#include "config/key_sequence.h"
#include "config/macro.h"
#include "config/macro_file.h"
#include "config/ylua.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl.h"
#include "game/main_loop.h"
#include "message_fixture.h"
#include "temp_files.h"
#include "world/env.h"

namespace
{
// Drives the loop through its own services instead of doubles. The Lua state, macro maps and delay
// queue are global, so TearDown empties what a test leaves in them.
class LuaMacroLoopTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        // A "--more--" prompt would wait for a key and could take one meant for the loop.
        options.show_more_prompt = false;
        go_to(BRANCH_MAIN_DUNGEON, 3);
        // Floor from (30, 25) to (49, 44) surrounds the player at (40, 35), so a step east meets
        // no wall.
        for (int x = 30; x < 50; ++x)
            for (int y = 25; y < 45; ++y)
                grd(coord_def(x, y)) = DNGN_FLOOR;
        you.position = coord_def(40, 35);
        restore_main_loop_services();
        reset_key_buffer();
        options.macro_dir = dir.path;
        you.delay_queue.clear();
    }
    void TearDown() override
    {
        you.delay_queue.clear();
        reset_key_buffer();
        clear_macro_maps();
        user_function_names.clear();
        // Keys waiting at the window are separate from the key buffer reset above.
        while (key_waiting())
            get_key();
        ylua.lua_execstring("loop_macro = nil; loop_steps = nil");
    }
    temp_directory dir{"yorel-lua-macro"};
};
} // namespace

TEST_F(LuaMacroLoopTest, ABoundKeyStartsAMacroThatRunsStepByStep)
{
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // loaded.
    std::ofstream(dir.path + "macro.txt", std::ios::binary) << "M:z\nA:===loop_macro\n";
    load_macro_files();
    ASSERT_EQ(0, ylua.lua_execstring("loop_steps = 0\n"
                                     "function loop_macro()\n"
                                     "  for i = 1, 3 do loop_steps = i; coroutine.yield() end\n"
                                     "end"));
    // The key the macro file bound to the function.
    ASSERT_EQ(macros[{'z'}].size(), 1u);
    // The code bound to 'z' goes in directly, so expanding a typed 'z' plays no part here.
    add_key_to_buffer(macros[{'z'}].front());
    main_loop_step();
    EXPECT_EQ(current_delay_type(), DELAY_MACRO);
    EXPECT_EQ(0, ylua.lua_execstring("assert(loop_steps == 1, loop_steps)"));
    // These passes resume the function for i = 2 and i = 3. It is then suspended in its third
    // yield, not finished, so the delay stays queued.
    main_loop_step();
    main_loop_step();
    EXPECT_EQ(0, ylua.lua_execstring("assert(loop_steps == 3, loop_steps)"));
    EXPECT_EQ(current_delay_type(), DELAY_MACRO);
    // The function returns; the loop then reads the next key.
    add_key_to_buffer(27);
    main_loop_step();
    EXPECT_FALSE(delay_queue_nonempty());
}

TEST_F(LuaMacroLoopTest, AMacroSendsKeysAndHasTheLoopRunThemAsACommand)
{
    std::ofstream(dir.path + "macro.txt", std::ios::binary) << "M:z\nA:===step_east\n";
    load_macro_files();
    // The yield hands control back to the loop, which can then read the 'l' sent before it.
    ASSERT_EQ(0, ylua.lua_execstring("function step_east()\n"
                                     "  yorel.sendkeys('l')\n"
                                     "  assert(yorel.process_command())\n"
                                     "  coroutine.yield()\n"
                                     "end"));
    ASSERT_EQ(macros[{'z'}].size(), 1u);
    add_key_to_buffer(macros[{'z'}].front());
    main_loop_step();
    EXPECT_EQ(current_delay_type(), DELAY_MACRO_PROCESS_KEY);
    // The first pass only left the delay waiting for a key; this one reads 'l' and moves x from 40
    // to 41.
    main_loop_step();
    EXPECT_EQ(you.position, coord_def(41, 35));
    // TearDown does not clear this global.
    ylua.lua_execstring("step_east = nil");
}
