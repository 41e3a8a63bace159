// The doll tests' player with a save directory of its own for the doll file,
// and the messages stored since the test began.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/files.h"
#include "config/options.h"
#include "doll_fixture.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "temp_files.h"
#include "view/view.h"

class DollFileTest : public DollTest
{
protected:
    void SetUp() override
    {
        DollTest::SetUp();
        saved_save_dir = options.save_dir;
        options.save_dir = dir.path;
        yorel_state.io_inited = true;
        yorel_view.msg_size.y = 5;
        // Wide enough for the editor's longest prompt on one line.
        set_screen_size(200, 25);
        clear_message_history();
        mesclr(true);
        message_mark = next_message_slot();
    }
    void TearDown() override
    {
        options.save_dir = saved_save_dir;
        clear_message_history();
        DollTest::TearDown();
    }

    void write_file(const std::string& text) const
    {
        FILE* f = fopen((dir.path + "dolls.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(text.c_str(), f);
        fclose(f);
    }

    // The messages stored since the test began, each with its channel.
    std::vector<std::pair<int, std::string>> messages()
    {
        flush_pending_message();
        std::vector<int> channels;
        const std::vector<std::string> texts = get_recent_messages(message_mark, false, &channels);
        std::vector<std::pair<int, std::string>> out;
        for (size_t i = 0; i < texts.size(); ++i)
            out.emplace_back(channels[i], texts[i]);
        return out;
    }

    temp_directory dir{"yorel-dolls"};
    std::string saved_save_dir;
    int message_mark = 0;
};
