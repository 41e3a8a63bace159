// The window's option keys: clamped and minimum-checked numbers with their
// start-up reports, fonts, and the full-screen and title switches.
#include "config/option_keys.h"

#include <gtest/gtest.h>

#include "config/option_line.h"
#include "config/options.h"
#include "foundation/state.h"

TEST(WindowOptionKeys, NumbersKeepToTheirLimits)
{
    const struct
    {
        const char* line;
        int option_set::*field;
        int value;
        const char* report; // "" for none
    } cases[] = {
        {"view_max_width = 5", &option_set::view_max_width, 17, ""},
        {"view_max_width = 99", &option_set::view_max_width, 81, ""},
        {"view_max_height = 99", &option_set::view_max_height, 71, ""},
        {"view_max_height = 25", &option_set::view_max_height, 25, ""},
        {"msg_max_height = 3", &option_set::msg_max_height, 6, "Bad msg_max_height: 3 < 6"},
        {"tile_update_rate = 10", &option_set::tile_update_rate, 50,
         "Bad tile_update_rate: 10 < 50"},
        {"tile_font_msg_size = 0", &option_set::tile_font_msg_size, 1,
         "Bad tile_font_msg_size: 0 < 1"},
        {"tile_window_width = -5", &option_set::tile_window_width, 0,
         "Bad tile_window_width: -5 < 0"},
        {"tile_tooltip_ms = 0", &option_set::tile_tooltip_ms, 0, ""},
        {"tile_key_repeat_delay = 120", &option_set::tile_key_repeat_delay, 120, ""},
        {"tile_map_pixels = 2", &option_set::tile_map_pixels, 2, ""},
    };
    for (const auto& c : cases)
    {
        option_set opts;
        yorel_state.startup_errors.clear();
        apply_option_line(opts, c.line, false);
        EXPECT_EQ(opts.*c.field, c.value) << c.line;
        if (*c.report)
            EXPECT_EQ(yorel_state.startup_errors, std::vector<std::string>{c.report}) << c.line;
        else
            EXPECT_TRUE(yorel_state.startup_errors.empty()) << c.line;
    }
}

TEST(WindowOptionKeys, FontsAndSwitches)
{
    option_set opts;
    apply_option_line(opts, "tile_font_crt_file = MyFont.TTF", false);
    EXPECT_EQ(opts.tile_font_crt_file, "MyFont.TTF");
    apply_option_line(opts, "tile_full_screen = false", false);
    EXPECT_EQ(opts.tile_full_screen, 0);
    apply_option_line(opts, "tile_full_screen = true", false);
    EXPECT_EQ(opts.tile_full_screen, 1);
    apply_option_line(opts, "tile_title_screen = no", false);
    EXPECT_FALSE(opts.tile_title_screen);
    apply_option_line(opts, "delay_message_clear = yes", false);
    EXPECT_TRUE(opts.delay_message_clear);
    // Known keys are not kept among the named options.
    EXPECT_TRUE(opts.named_options.empty());
}
