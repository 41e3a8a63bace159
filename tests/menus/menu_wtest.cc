// A text menu in a real window under X: its page is drawn in the window's
// text layer, and a key pressed in the window chooses an entry.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl.h"
#include "menus/menu.h"
#include "temp_files.h"

extern char** environ;

namespace
{
// Runs a program with an argument vector to its end; its standard output.
std::string run_program(const std::vector<std::string>& args)
{
    std::string out_file = test_temp_base() + "yorel-menu-wtest-out-XXXXXX";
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

// White pixels in the top rows of a picture.
int count_white(SDL_Surface* s, int rows)
{
    SDL_Surface* rgb =
        SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_BlitSurface(s, nullptr, rgb, nullptr);
    int n = 0;
    SDL_LockSurface(rgb);
    for (int y = 0; y < std::min(rows, rgb->h); ++y)
        for (int x = 0; x < rgb->w; ++x)
        {
            const Uint32 p = static_cast<Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x];
            n += (p & 0xFF) > 150 && ((p >> 8) & 0xFF) > 150 && ((p >> 16) & 0xFF) > 150;
        }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return n;
}
} // namespace

TEST(MenuWindowTest, TextMenuShowsInTheWindowAndAKeyChoosesAnEntry)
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
    ASSERT_TRUE(vezaz_framework.window_open());

    Menu menu(MENU_SINGLE_SELECT);
    menu.set_menu_title(new MenuEntry("Which fruit?", MENU_LEVEL_TITLE));
    for (const char* name : {"apple", "banana", "cherry"})
        menu.menu_add_entry(
            new MenuEntry(name, MENU_LEVEL_ITEM, 1, 'a' + static_cast<int>(menu.entries.size())));

    std::vector<std::string> rows;
    int lit = 0;
    key_wait_observer = [&]
    {
        if (!rows.empty())
            return;
        for (int y = 1; y <= 4; ++y)
            rows.push_back(screen_line_text(y, TEXT_REGION_CRT));
        // The page as the window shows it, in a screenshot: the title's
        // white glyphs light pixels along the top rows.
        vezaz_framework.redraw();
        const std::string shot =
            test_temp_base() + "yorel-menu-wtest-" + std::to_string(getpid()) + ".png";
        std::string window = run_program({"xdotool", "search", "--pid", std::to_string(getpid())});
        window = window.substr(0, window.find('\n'));
        run_program({"import", "-window", window, shot});
        if (SDL_Surface* image = IMG_Load(shot.c_str()))
        {
            lit = count_white(image, 20);
            SDL_FreeSurface(image);
        }
        unlink(shot.c_str());
        // The player presses b in the window.
        vezaz_framework.queue_key('b');
    };
    const std::vector<MenuEntry*> chosen = menu.menu_show();
    key_wait_observer = nullptr;
    vezaz_framework.shutdown();

    EXPECT_EQ(
        std::vector<std::string>({"Which fruit?", " a - apple", " b - banana", " c - cherry"}),
        rows);
    EXPECT_GT(lit, 20);
    ASSERT_EQ(1u, chosen.size());
    EXPECT_EQ("banana", chosen[0]->text);
    EXPECT_EQ('b', menu.last_key);
}
