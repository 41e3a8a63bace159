// Option lines applied the way the init file applies them, with every
// destination of their reports readable: the start-up error list, the
// standard error stream and the messages of the error channel.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/menu_sort_rule.h"
#include "config/option_line.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "message_fixture.h"

// Starts each test with no start-up errors, no script hook and an empty
// message history, and puts the errors and the hook back afterwards.
class OptionKeysTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        saved_errors = yorel_state.startup_errors;
        yorel_state.startup_errors.clear();
        ASSERT_EQ(0, ylua.lua_execstring("saved_option_hook = c_process_lua_option\n"
                                         "c_process_lua_option = nil"));
    }
    void TearDown() override
    {
        yorel_state.startup_errors = saved_errors;
        ylua.lua_execstring("c_process_lua_option = saved_option_hook\n"
                            "saved_option_hook = nil");
    }

    // Applies the line; what it wrote to the standard error stream is kept
    // in `err`.
    void apply(option_set& opts, const std::string& line, bool runscript = false)
    {
        testing::internal::CaptureStderr();
        apply_option_line(opts, line, runscript);
        err = testing::internal::GetCapturedStderr();
    }

    // The messages shown since the last call, "channel:text" each, one a
    // line.
    static std::string shown_messages()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += std::to_string(stored_message(slot).channel) + ":" + std::string(stored_message(slot).text)
                   + "\n";
        clear_message_history();
        return all;
    }

    std::vector<std::string> saved_errors;
    std::string err;
};
