// The yorel executable: the start-up sequence and the main loop.
#include <cstdio>
#include <string>

#include "config/command_line.h"
#include "config/init_file.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/version.h"
#include "frontend/libgui.h"
#include "frontend/tilesdl.h"
#include "help/database.h"
#include "view/view.h"
#include "world/branch.h"

REVISION("$Rev: 10452 $");

// Interim: stands in for character creation and the main loop, which are
// still to come. It asks for a name on the text screen, then shows every key
// read in the message area (and on the standard output) until the window is
// closed, which saves and leaves like a game in progress.
static void run_key_echo()
{
    clear_screen();
    set_text_colour(WHITE);
    text_printf("%s %s\n\n", GAME_LONG_NAME, GAME_VERSION_TEXT);
    set_text_colour(LIGHTGREY);
    text_printf("What is your name? ");
    std::string name;
    read_line_input(name, 30);
    printf("name: %s\n", name.c_str());
    fflush(stdout);

    yorel_state.need_save = true;
    clear_message_window();
    goto_region_xy(1, 1, TEXT_REGION_STAT);
    set_text_colour(YELLOW);
    text_printf("%s", name.c_str());
    write_message_line(0, LIGHTGREY, "Keys pressed show here; close the window to leave.", 0, true);
    for (int line = 1;; line = line < yorel_view.msg_size.y - 1 ? line + 1 : line)
    {
        const int key = get_key();
        char text[40];
        snprintf(text, sizeof(text), "key %d", key);
        write_message_line(line, LIGHTGREEN, text, 0, true);
        printf("%s\n", text);
        fflush(stdout);
    }
}

int main(int argc, char** argv)
{
    platform_startup_hook();

    // The branch rows are indexed by their ids everywhere.
    check_branch_table_order();

    read_environment();
    check_command_line(argc, argv);
    // Interim: only the plain option lines of an init file given with -rc;
    // the init-file search and the second command-line pass are still to
    // come.
    if (!system_environment.init_file.empty())
        include_option_file(options, system_environment.init_file, false, false);

    // The save and morgue directories exist (or are made) before anything is
    // read from or written to them; the program ends when one cannot be.
    check_save_dirs(options);

    // Compiles every text database whose sources are newer than its compiled
    // file, and opens all eight; end_program closes them again.
    open_text_databases();

    if (!vezaz_framework.initialise())
        end_program(-1, false);

    yorel_state.io_init();
    printf("window %dx%d view %dx%d messages %dx%d status %dx%d\n", vezaz_framework.m_window_width,
           vezaz_framework.m_window_height, yorel_view.view_size.x, yorel_view.view_size.y,
           yorel_view.msg_size.x, yorel_view.msg_size.y, yorel_view.hud_size.x,
           yorel_view.hud_size.y);
    fflush(stdout);

    if (options.tile_title_screen)
        vezaz_framework.show_title();

    run_key_echo();
}
