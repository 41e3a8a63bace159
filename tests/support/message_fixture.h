// A message window ready for output: the display exists, the window is a
// few lines high on an 80-column screen, the history is empty and the player
// is a fresh record (not silenced, no god).
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "player/player.h"
#include "view/view.h"

class MessageWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        set_default_options(options);
        options.tutorial.events_left = 0;
        reset_player();
        yorel_state.io_inited = true;
        yorel_state.arena = false;
        yorel_view.msg_size.y = 5;
        set_screen_size(80, 25);
        clear_message_history();
        mesclr(true);
    }

    // The window's lines joined by "|", trailing empty lines left out.
    static std::string window_text()
    {
        std::string all;
        int used = 0;
        for (int line = 0; line < yorel_view.msg_size.y; ++line)
            if (!message_window_line(line).empty())
                used = line + 1;
        for (int line = 0; line < used; ++line)
            all += (line ? "|" : "") + message_window_line(line);
        return all;
    }
};
