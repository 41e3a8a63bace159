// The whole program in a real window under X: it opens at the size its init
// file asks for and lays its regions out for it, shows the title until a
// key, reads a name and keys typed into the window through xdotool, draws
// the text it writes (seen in a screenshot), and closing the window takes
// the save-and-leave path. The program's streams go to "stdout.txt" and
// "stderr.txt" beside it, as when it is started without a terminal.
#include <SDL/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/files.h"
#include "temp_files.h"

// Xlib's macros (None, Bool, ...) would break the test framework's headers:
// it comes last.
#include <X11/Xlib.h>

extern char** environ;

namespace
{
const std::string program = YOREL_EXECUTABLE;
const std::string program_dir = get_parent_directory(program);

// Starts a program with an argument vector (no shell), its output to a
// file and its errors to nowhere; the pid.
pid_t start(const std::vector<std::string>& args, const std::string& out_file,
            const std::vector<std::string>& extra_env = {})
{
    std::vector<std::string> env_text(extra_env);
    for (char** e = environ; *e; ++e)
        env_text.push_back(*e);
    std::vector<char*> env;
    for (const std::string& e : env_text)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // xdotool complains of the window manager Xvfb does not have.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Runs a helper program to its end; its standard output.
std::string run(const std::vector<std::string>& args, const std::string& scratch)
{
    const std::string out = scratch + "/helper.out";
    const pid_t pid = start(args, out);
    if (pid < 0)
        return "";
    int status = 0;
    waitpid(pid, &status, 0);
    return file_text(out);
}

template <class F> bool wait_for(F condition, int ms = 30000)
{
    for (int waited = 0; waited < ms; waited += 50)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// What a window manager sends when the user closes a window.
void send_close_request(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

struct layout_line
{
    int w = 0, h = 0, view_w = 0, view_h = 0, msg_w = 0, msg_h = 0, stat_w = 0, stat_h = 0;
};

// Pixels of a screenshot whose colour passes a test, in a box.
template <class F> int count_pixels(SDL_Surface* s, int x0, int y0, int x1, int y1, F test)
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

struct GameWindowTest : ::testing::Test
{
    void SetUp() override
    {
        if (!getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        // The X server may still be starting when the first test runs.
        ASSERT_TRUE(wait_for(
            []
            {
                Display* display = XOpenDisplay(nullptr);
                if (display)
                    XCloseDisplay(display);
                return display != nullptr;
            }))
            << "the X server does not answer";
        char dir[] = "/tmp/yorel-window-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        scratch = dir;
        unlink((program_dir + "stdout.txt").c_str());
        unlink((program_dir + "stderr.txt").c_str());
    }
    void TearDown() override
    {
        if (pid > 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!scratch.empty())
            std::filesystem::remove_all(scratch);
    }

    std::string out() const
    {
        return file_text(program_dir + "stdout.txt");
    }

    // Starts the game with these init-file lines and waits for its window.
    void start_game(const std::string& rc_lines)
    {
        const std::string rc = scratch + "/init.txt";
        // The start-up makes the save and morgue directories: they go in
        // the scratch directory.
        std::ofstream(rc) << rc_lines << "save_dir = " << scratch << "/saves\n"
                          << "morgue_dir = " << scratch << "/morgue\n";
        // A sanitised build's leak check at exit would report what the X and
        // GL libraries keep to the end, through stacks too short to tell
        // them apart; the game's own code is leak-checked by the unit tests.
        // The window is looked for once the game has laid it out: setting
        // the video mode may replace the first window that bore the caption.
        // On a loaded machine the X server may refuse a connection now and
        // then; a game that ends before its window is started again, twice
        // at most.
        bool laid_out = false;
        for (int attempt = 0; attempt < 3 && !laid_out; ++attempt)
        {
            pid = start({program, "-rc", rc}, scratch + "/game.out",
                        {"LSAN_OPTIONS=detect_leaks=0"});
            ASSERT_GT(pid, 0);
            bool ended = false;
            laid_out = wait_for(
                [&]
                {
                    int status = 0;
                    ended = ended || waitpid(pid, &status, WNOHANG) == pid;
                    return ended || out().find("window ") != std::string::npos;
                });
            if (ended)
            {
                pid = -1;
                laid_out = false;
            }
        }
        ASSERT_TRUE(laid_out) << out() << file_text(program_dir + "stderr.txt")
                              << file_text(scratch + "/game.out");
        ASSERT_TRUE(wait_for(
            [&]
            {
                window = run({"xdotool", "search", "--name", "^Dungeon Yorel Emberfold"}, scratch);
                return !window.empty();
            }))
            << "no window";
        window = window.substr(0, window.find('\n'));
        // Keys go to the focused window; without a window manager nobody
        // else gives it the focus.
        run({"xdotool", "windowfocus", "--sync", window}, scratch);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    layout_line layout() const
    {
        layout_line l;
        const std::string text = out();
        sscanf(text.c_str() + text.find("window "),
               "window %dx%d view %dx%d messages %dx%d status %dx%d", &l.w, &l.h, &l.view_w,
               &l.view_h, &l.msg_w, &l.msg_h, &l.stat_w, &l.stat_h);
        return l;
    }

    void type(const std::string& text)
    {
        run({"xdotool", "type", "--window", window, "--delay", "20", text}, scratch);
    }
    void key(const std::string& name)
    {
        run({"xdotool", "key", "--window", window, name}, scratch);
    }
    bool output_has(const std::string& text)
    {
        return wait_for([&] { return out().find(text) != std::string::npos; });
    }

    // Closes the window; the exit status.
    int close_window()
    {
        send_close_request(std::stoul(window));
        int status = -1;
        const bool ended = wait_for([&] { return waitpid(pid, &status, WNOHANG) == pid; });
        pid = -1;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string scratch, window;
    pid_t pid = -1;
};
} // namespace

TEST_F(GameWindowTest, LaysOutReadsKeysDrawsTextAndSavesOnClose)
{
    ASSERT_NO_FATAL_FAILURE(start_game("tile_window_width = 1024\ntile_window_height = 768\n"
                                       "tile_title_screen = false\n"));
    const layout_line big = layout();
    EXPECT_EQ(big.w, 1024);
    EXPECT_EQ(big.h, 768);
    EXPECT_EQ(big.view_w % 2, 1);
    EXPECT_GE(big.view_w, 17);
    EXPECT_LE(big.stat_w, 50);
    EXPECT_GT(big.msg_h, 7);
    EXPECT_TRUE(dir_exists(scratch + "/saves/"));
    EXPECT_TRUE(dir_exists(scratch + "/morgue/"));

    type("Ana");
    key("Return");
    ASSERT_TRUE(output_has("name: Ana\n"))
        << out() << file_text(program_dir + "stderr.txt") << " window " << window;
    key("x");
    key("Up");
    key("shift+Up");
    key("ctrl+Up");
    key("F1");
    ASSERT_TRUE(output_has("key 150\nkey 282\n")) << out();
    EXPECT_NE(out().find("key 120\nkey 130\nkey 140\n"), std::string::npos) << out();

    // A screenshot of the window: the typed name in yellow in the status
    // area beside the view, the echoed keys in light green in the message
    // area below it.
    const std::string shot = scratch + "/shot.png";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run({"import", "-window", window, shot}, scratch);
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_TRUE(image) << IMG_GetError();
    EXPECT_EQ(image->w, 1024);
    EXPECT_EQ(image->h, 768);
    const int view_px = big.view_w * 32 + 8;
    const int yellow =
        count_pixels(image, view_px, 0, 1024, 40,
                     [](int r, int g, int b) { return r > 200 && g > 200 && b < 100; });
    const int green =
        count_pixels(image, 0, big.view_h * 32 + 8, view_px, 768,
                     [](int r, int g, int b) { return g > 200 && r < 150 && b < 150; });
    SDL_FreeSurface(image);
    EXPECT_GT(yellow, 20);
    EXPECT_GT(green, 100);

    // A game is in progress: the close saves and says goodbye.
    EXPECT_EQ(close_window(), 0);
    EXPECT_NE(file_text(program_dir + "stderr.txt").find("See you soon"), std::string::npos);
}

TEST_F(GameWindowTest, ASmallerWindowShowsTheTitleAndOverlaysTheMessages)
{
    ASSERT_NO_FATAL_FAILURE(start_game("tile_window_width = 800\ntile_window_height = 600\n"));
    const layout_line small = layout();
    EXPECT_EQ(small.w, 800);
    EXPECT_EQ(small.h, 600);
    EXPECT_EQ(small.view_w, 17);
    EXPECT_EQ(small.view_h, 17);
    // 17 rows of the view leave no room for 7 message lines below it.
    EXPECT_EQ(small.msg_h, 7);

    // The title waits for a key, which the name prompt never sees.
    key("space");
    type("Bo");
    key("Return");
    ASSERT_TRUE(output_has("name: Bo\n")) << out();

    EXPECT_EQ(close_window(), 0);
}
