// The view tests' level for spells that ask for a target: keys queued for
// the targeting prompts, and what the player was shown read back, the
// prompt lines (which the history does not keep) as well as the stored
// messages.
#pragma once

#include <string>

#include "config/macro.h"
#include "foundation/view_geometry.h"
#include "view_fixture.h"

class SpellTargetTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        reset_key_buffer();
        options.flush[FLUSH_ON_FAILURE] = false;
        // The cursor starts on the player, not on the nearest monster.
        saved_default_target = options.default_target;
        options.default_target = false;
        you.prev_targ = MHITNOT;
        you.prev_grd_targ = coord_def(0, 0);
        shown.clear();
    }
    void TearDown() override
    {
        key_wait_observer = nullptr;
        reset_key_buffer();
        options.default_target = saved_default_target;
        you.prev_targ = MHITNOT;
        you.prev_grd_targ = coord_def(0, 0);
        ViewTest::TearDown();
    }

    // Keys for the next prompts; the window is read each time a key is about
    // to be taken.
    void keys(const std::string& typed)
    {
        for (const char key : typed)
            add_key_to_buffer(static_cast<unsigned char>(key));
        key_wait_observer = [this] { shown += window_lines(); };
    }

    // What the window showed while keys were read and shows now, then the
    // stored messages; all of it emptied.
    std::string seen()
    {
        flush_pending_message();
        std::string all = shown + window_lines();
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += std::string(stored_message(slot).text) + "\n";
        clear_message_history();
        shown.clear();
        mesclr(true);
        return all;
    }

    static bool has(const std::string& all, const std::string& text)
    {
        return all.find(text) != std::string::npos;
    }

    std::string shown;

private:
    bool saved_default_target = false;

    static std::string window_lines()
    {
        std::string lines;
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            if (!message_window_line(line).empty())
                lines += message_window_line(line) + "\n";
        return lines;
    }
};
