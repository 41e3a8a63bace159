// The wizard command tests' fixture: the combat test level in wizard mode,
// with typed answers queued for the prompts and the printed texts read back.
#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "frontend/headless_driver.h"
#include "player/player.h"
#include "temp_files.h"
#include "wizard/wizard.h"

class WizardTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        you.wizard = true;
        you.turn_is_over = false;
        options.show_gold_turns = false;
        dump = test_tmpfile();
        set_msg_dump_file(dump);
    }

    void TearDown() override
    {
        set_msg_dump_file(nullptr);
        std::fclose(dump);
        yorel_state.reset_cmd_repeat();
        // Answers a command did not ask for must not reach the next test.
        pending_keys().clear();
        set_headless_key_source(nullptr);
        CombatTest::TearDown();
    }

    // Keys (and lines, ended with '\r') for the prompts to come, handed
    // over one at a time as a player types them: a prompt that reads keys
    // in bursts leaves the next prompt's line alone.
    static std::string& pending_keys()
    {
        static std::string keys;
        return keys;
    }
    static int next_typed_key()
    {
        std::string& keys = pending_keys();
        // Out of answers: one Escape, then the game's own stop for a read
        // that the test gave nothing for.
        if (keys.empty())
        {
            set_headless_key_source(nullptr);
            return 27;
        }
        const int key = static_cast<unsigned char>(keys.front());
        keys.erase(0, 1);
        return key;
    }
    static void typed(const std::string& text)
    {
        pending_keys() += text;
        set_headless_key_source(next_typed_key);
    }

    static void dispatch(int key, const std::string& answers = "")
    {
        typed(answers);
        wizard_command_dispatch(key, false);
    }

    // Every text printed since the last call, whatever its channel, one a
    // line.
    std::string said()
    {
        flush_pending_message();
        std::fflush(dump);
        std::string all;
        std::fseek(dump, mark, SEEK_SET);
        char buf[512];
        while (std::fgets(buf, sizeof(buf), dump))
            all += buf;
        mark = std::ftell(dump);
        return all;
    }

    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    FILE* dump = nullptr;
    long mark = 0;
};
