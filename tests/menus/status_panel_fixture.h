// The status panel over the headless framework: a level 1 Human named
// "Aldo" with 40 of 40 hit points, 10 of 10 magic points and no redraw flag
// set, a status area of a chosen size at (1, 1) of its region, and the
// panel's bars and lights as at start. The cells of the status area are read
// back by column and row, as on screen.
#pragma once

#include <cstring>
#include <string>

#include "player_fixture.h"
#include "config/options.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl.h"
#include "menus/output.h"
#include "menus/status_lights.h"
#include "player/player_stats.h"
#include "view/viewport.h"

class StatusPanelTest : public PlayerQueryTest
{
protected:
    void SetUp() override
    {
        PlayerQueryTest::SetUp();
        vezaz_framework.ensure_open();
        yorel_view.hudp = coord_def(1, 1);
        set_panel_size(42, 12);
        reset_status_panel_state();
        empty_player_pack();
        strcpy(you.your_name, "Aldo");
        strcpy(you.class_name, "Adventurer");
        set_hp(40, 40);
        you.mp = you.mp_max = 10;
        you.stat_str = you.stat_str_max = 10;
        you.stat_int = you.stat_int_max = 10;
        you.stat_dex = you.stat_dex_max = 10;
        clear_flags();
        vezaz_framework.m_need_redraw = false;
    }
    void TearDown() override
    {
        reset_status_panel_state();
        PlayerQueryTest::TearDown();
    }

    static void set_panel_size(int width, int height)
    {
        vezaz_framework.m_stat_region->set_grid_size(width, height);
        yorel_view.hud_size = coord_def(width, height);
    }
    // Current and maximum hit points, with some of the maximum lost to rot
    // (the full maximum is max + rotted).
    static void set_hp(int current, int maximum, int rotted = 0)
    {
        you.hp_gain_offset = HP_MP_OFFSET_BIAS + maximum + rotted;
        you.hp_rot_offset = HP_MP_OFFSET_BIAS - rotted;
        you.hp_max = maximum;
        you.hp = current;
    }
    static void clear_flags()
    {
        you.redraw_hp = you.redraw_mp = you.redraw_armour_class = you.redraw_evasion = false;
        you.redraw_str = you.redraw_int = you.redraw_dex = you.redraw_experience = false;
        you.redraw_weapon = you.redraw_quiver = false;
        you.redraw_status_bits = 0;
    }
    static void set_all_flags()
    {
        you.redraw_hp = you.redraw_mp = you.redraw_armour_class = you.redraw_evasion = true;
        you.redraw_str = you.redraw_int = you.redraw_dex = you.redraw_experience = true;
        you.redraw_weapon = you.redraw_quiver = true;
        you.redraw_status_bits |= 0x7F7F03;
    }
    // The full redraw: frame, every flag, the panel, the place and turns.
    static void draw_whole_panel()
    {
        redraw_status_frame();
        set_all_flags();
        redraw_status_panel();
        redraw_place_line();
        redraw_turn_counter();
    }

    // A row of the status area without its trailing blanks.
    static std::string row(int y) { return screen_line_text(y, TEXT_REGION_STAT); }
    // The characters from column x of a row, at most `length` of them.
    static std::string text_at(int x, int y, size_t length = std::string::npos)
    {
        const std::string r = row(y);
        return static_cast<size_t>(x - 1) < r.size() ? r.substr(x - 1, length) : "";
    }
    static int fg(int x, int y) { return screen_cell_colour(x, y, TEXT_REGION_STAT) & 0x0F; }
    static int bg(int x, int y) { return screen_cell_colour(x, y, TEXT_REGION_STAT) >> 4; }
    // Every character and attribute of the status area.
    static std::string snapshot()
    {
        const StatRegion& stat = *vezaz_framework.m_stat_region;
        return std::string(stat.m_chars.begin(), stat.m_chars.end())
               + std::string(stat.m_colours.begin(), stat.m_colours.end());
    }
};
