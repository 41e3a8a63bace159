// A fresh human character of level 1 on a screen wide enough that the
// character texts are not broken, for the tests of the character screens.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/options.h"
#include "foundation/string_utils.h"
#include "frontend/libgui.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "player/player.h"

class CharacterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        reset_player();
        you.species = SP_HUMAN;
        you.job = static_cast<job_type>(0);
        you.experience_level = 1;
        set_screen_size(250, 25);
    }

    // The comma-separated entries of the summary line that starts with the
    // tag ("@:" or "A:").
    static std::vector<std::string> entries_of(const std::string& summary, const std::string& tag)
    {
        const std::string head = "<w>" + tag + "</w> ";
        const size_t start = summary.find(head);
        if (start == std::string::npos)
            return {};
        const size_t from = start + head.size();
        const size_t end = summary.find('\n', from);
        return split_string(", ", summary.substr(from, end == std::string::npos ? end : end - from),
                            false);
    }
};
