// The status panel in a real window under X: a character's panel is drawn in
// the status area beside the map, and a screenshot of the window shows its
// yellow title and its green hit point bar there.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "config/options.h"
#include "frontend/libgui.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-text.h"
#include "frontend/tilesdl-layout.h"
#include "frontend/tilesdl.h"
#include "menus/output.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "view/viewport.h"
#include "temp_files.h"

extern char** environ;

namespace
{
// Runs a program with an argument vector to its end; its standard output.
std::string run_program(const std::vector<std::string>& args)
{
    std::string out_file = test_temp_base() + "yorel-panel-wtest-out-XXXXXX";
    const int fd = mkstemp(out_file.data());
    const char* out_name = out_file.c_str();
    if (fd < 0)
        return "";
    close(fd);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_name, O_WRONLY | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    std::string text;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
    {
        waitpid(pid, nullptr, 0);
        std::ifstream in(out_name);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    posix_spawn_file_actions_destroy(&actions);
    unlink(out_name);
    return text;
}

// Pixels of a box of a picture whose colour passes the test.
int count_pixels(SDL_Surface* s, int x0, int y0, int x1, int y1,
                 const std::function<bool(int, int, int)>& test)
{
    SDL_Surface* rgb =
        SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_BlitSurface(s, nullptr, rgb, nullptr);
    int n = 0;
    SDL_LockSurface(rgb);
    for (int y = std::max(0, y0); y < std::min(y1, rgb->h); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, rgb->w); ++x)
        {
            const Uint32 p = static_cast<Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x];
            n += test(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF);
        }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return n;
}
} // namespace

TEST(StatusPanelWindowTest, ACharactersPanelShowsBesideTheMap)
{
    if (!getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    set_default_options(options);
    options.tile_title_screen = false;
    vezaz_framework.m_window_width = 800;
    vezaz_framework.m_window_height = 600;
    // Opening the window sends the streams to files beside the program
    // when they are not a terminal; the test keeps its own.
    const int out = dup(STDOUT_FILENO), err = dup(STDERR_FILENO);
    // The X server may still be starting when the first test runs.
    bool opened = false;
    for (int tries = 0; !opened && tries < 50; ++tries)
    {
        opened = vezaz_framework.initialise();
        if (!opened)
        {
            vezaz_framework.shutdown();
            SDL_Quit();
            SDL_Delay(100);
        }
    }
    fflush(stdout);
    fflush(stderr);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out);
    close(err);
    ASSERT_TRUE(opened);
    // The layout as the game's start lays it out.
    layout_view(yorel_view);
    vezaz_layout();

    reset_player_record(you);
    you.species = SP_HUMAN;
    strcpy(you.your_name, "Aldo");
    strcpy(you.class_name, "Adventurer");
    you.hp_gain_offset = HP_MP_OFFSET_BIAS + 30;
    you.hp = you.hp_max = 30;
    you.mp = you.mp_max = 5;
    you.stat_str = you.stat_str_max = 12;
    you.stat_int = you.stat_int_max = 9;
    you.stat_dex = you.stat_dex_max = 11;
    you.hunger_state = HUNGER_HUNGRY;
    reset_status_panel_state();

    // The full redraw of the panel.
    redraw_status_frame();
    you.redraw_hp = you.redraw_mp = you.redraw_armour_class = you.redraw_evasion = true;
    you.redraw_str = you.redraw_int = you.redraw_dex = you.redraw_experience = true;
    you.redraw_weapon = you.redraw_quiver = true;
    you.redraw_status_bits |= 0x7F7F03;
    redraw_status_panel();
    redraw_place_line();
    redraw_turn_counter();
    EXPECT_TRUE(vezaz_framework.needs_redraw());

    const StatRegion& stat = *vezaz_framework.m_stat_region;
    const DungeonRegion& map = *vezaz_framework.m_dungeon_region;
    EXPECT_EQ(screen_line_text(1, TEXT_REGION_STAT), "Aldo the " + title_of_player());
    EXPECT_EQ(screen_line_text(3, TEXT_REGION_STAT), "Health: 30/30");
    // A tall enough window turns gold and turns on, one row more.
    const int g = options.show_gold_turns ? 1 : 0;
    EXPECT_EQ(screen_line_text(11 + g, TEXT_REGION_STAT), "Hungry");
    EXPECT_EQ(yorel_view.hud_size, coord_def(stat.mx, stat.my));
    // Beside the map, on the game layer.
    EXPECT_GE(stat.px, map.qx);
    EXPECT_LT(stat.py, map.qy);
    EXPECT_EQ(vezaz_framework.m_active_layer, LAYER_NORMAL);

    vezaz_framework.redraw();
    const std::string shot =
        test_temp_base() + "yorel-panel-wtest-" + std::to_string(getpid()) + ".png";
    std::string window = run_program({"xdotool", "search", "--pid", std::to_string(getpid())});
    window = window.substr(0, window.find('\n'));
    run_program({"import", "-window", window, shot});
    int yellow = 0, green = 0, left_of_panel = 0;
    if (SDL_Surface* image = IMG_Load(shot.c_str()))
    {
        const int row_h = (stat.qy - stat.py) / stat.my;
        const auto is_yellow = [](int r, int g, int b) { return r > 150 && g > 150 && b < 100; };
        // The title row.
        yellow = count_pixels(image, stat.px, stat.py, stat.qx, stat.py + row_h, is_yellow);
        left_of_panel = count_pixels(image, 0, stat.py, stat.px, stat.py + row_h, is_yellow);
        // The bar of the third row: lightgreen cells.
        green = count_pixels(image, stat.px, stat.py + 2 * row_h, stat.qx, stat.py + 3 * row_h,
                             [](int r, int g, int b) { return g > 150 && r < 150 && b < 150; });
        SDL_FreeSurface(image);
    }
    unlink(shot.c_str());
    vezaz_framework.shutdown();

    EXPECT_GT(yellow, 20);
    EXPECT_EQ(left_of_panel, 0);
    EXPECT_GT(green, 100);
}
