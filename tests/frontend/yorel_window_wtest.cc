// The whole program: started in an empty directory (where only the shipped
// init file, among the data files, is found), it opens its window, reaches
// the main loop and answers keys typed into the window through xdotool (seen in screenshots of the
// message area); closing the window saves the game in progress and ends with status 0. A bad
// argument, the score listing and a display that cannot be opened end the program before any
// window. The program's streams go to "stdout.txt" and "stderr.txt" once its window opens, as when
// it is started without a terminal: in the test's scratch directory, which YOREL_CONSOLE_DIR names.
#include <SDL/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/files.h"
#include "process_end.h"
#include "start_seeds.h"
#include "temp_files.h"
#include "x_refusal.h"

// Xlib's macros (None, Bool, ...) would break the test framework's headers:
// it comes last.
#include <X11/Xlib.h>

extern char** environ;

namespace
{
const std::string program = YOREL_EXECUTABLE;

// Whether the running test started the game (a failed test then tells how
// it ended), and how the game last waited for ended (process_end.h): -1
// while none has. The fixture clears both before each test.
bool game_started = false;
int last_end_status = -1;

// Starts a program with an argument vector (no shell) in a directory, its
// output to a file and its errors to nowhere (or to a file); the pid.
// Variables named in `extra_env` come before the inherited ones; "NAME="
// alone removes one.
pid_t start(const std::vector<std::string>& args, const std::string& out_file,
            const std::vector<std::string>& extra_env = {}, const std::string& dir = "",
            const std::string& err_file = "/dev/null")
{
    if (!args.empty() && args[0] == program)
    {
        game_started = true;
        last_end_status = -1;
    }
    std::vector<std::string> env_text(extra_env);
    for (char** e = environ; *e; ++e)
    {
        const std::string var = *e;
        bool overridden = false;
        for (const std::string& x : extra_env)
            overridden |= var.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!overridden)
            env_text.push_back(var);
    }
    std::vector<char*> env;
    for (const std::string& e : env_text)
        if (e.back() != '=')
            env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // xdotool complains of the window manager Xvfb does not have.
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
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

// Polls a condition until it holds; false when it has not within the
// time, the limit of a failure only.
template <class F> bool wait_for(F condition, int ms = 30000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Waits for the program to end; its exit status, -1 when it did not end by
// exiting (last_end_status says how it ended).
int exit_status(pid_t pid, int ms = 30000)
{
    int status = -1;
    const bool ended = wait_for([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms);
    if (!ended)
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        last_end_status = -1;
        return -1;
    }
    last_end_status = status;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// Pixels of a screenshot whose colour passes a test, in the rows from y0.
template <class F> int count_pixels(SDL_Surface* s, int y0, F test)
{
    SDL_Surface* rgb =
        SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    SDL_BlitSurface(s, nullptr, rgb, nullptr);
    int n = 0;
    SDL_LockSurface(rgb);
    for (int y = std::max(0, y0); y < rgb->h; ++y)
        for (int x = 0; x < rgb->w; ++x)
        {
            const Uint32 p = static_cast<Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + x];
            n += test(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF);
        }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return n;
}

// Runs in a fresh scratch directory of its own, with a "run" directory
// inside it as the program's current directory: no init file lies there or
// one level up.
struct ProgramTest : ::testing::Test
{
    void SetUp() override
    {
        game_started = false;
        last_end_status = -1;
        std::string dir = test_temp_base() + "yorel-window-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir.data()));
        note_suite_temp_path(dir);
        scratch = dir;
        run_dir = scratch + "/run";
        std::filesystem::create_directory(run_dir);
    }
    void TearDown() override
    {
        // A failed test tells how the program last ended and what it said,
        // whatever the test checked: an abort or a crash is named as one.
        if (HasFailure() && game_started)
        {
            int status = -1;
            if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid)
            {
                last_end_status = status;
                pid = -1;
            }
            const std::string how = pid > 0 && last_end_status == -1
                                        ? std::string("was still running when the test ended")
                                        : process_end_text(last_end_status);
            std::printf("the program %s, saying:\n%s\n", how.c_str(), said().c_str());
        }
        if (pid > 0)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!scratch.empty())
            std::filesystem::remove_all(scratch);
        if (HasFailure() && seeds.any())
            std::printf("%s\n", seeds.report().c_str());
    }

    // The program's words before its window opened, and after.
    std::string early_out() const { return file_text(scratch + "/game.out"); }
    std::string out() const { return file_text(scratch + "/stdout.txt"); }
    std::string err() const { return file_text(scratch + "/stderr.txt"); }
    // All the game said on its standard streams, before it moved them to
    // the files (an unknown option, a failed check of its tables) and on
    // its error file after: what a start that ended early is told with. A
    // failing end repeats its error file on the caller's stream: told once.
    std::string said() const
    {
        const std::string early = early_out() + file_text(scratch + "/game.err");
        const std::string late = err();
        return early.find(late) != std::string::npos ? early : early + late;
    }
    // How far the game has read its input (frontend/input_report.h).
    std::string report_path() const { return scratch + "/input.report"; }

    // Starts the program with no init file (YOREL_RC and YOREL_DIR unset).
    // A sanitised build's leak check at exit would report what the X and GL
    // libraries keep to the end; the game's own code is leak-checked by the
    // unit tests.
    // Each start is seeded from the test's name and the start's count
    // (start_seeds.h); `again` repeats a start the X server refused.
    void start_program(const std::vector<std::string>& args,
                       const std::vector<std::string>& extra_env = {}, bool again = false)
    {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> env{"LSAN_OPTIONS=detect_leaks=0",
                                     "YOREL_RC=",
                                     "YOREL_DIR=",
                                     "YOREL_NAME=",
                                     "YOREL_CONSOLE_DIR=" + scratch,
                                     "YOREL_INPUT_REPORT=" + report_path()};
        env.insert(env.end(), extra_env.begin(), extra_env.end());
        for (const std::string& seed : seeds.start_env(again))
            env.push_back(seed);
        unlink(report_path().c_str());
        sent = 0;
        pid = start(argv, scratch + "/game.out", env, run_dir, scratch + "/game.err");
        ASSERT_GT(pid, 0);
    }

    std::string scratch, run_dir;
    pid_t pid = -1;
    unsigned long sent = 0; // the keys sent to the game running now
    start_seeds::counter seeds; // the seeds of this test's starts
};

struct GameWindowTest : ProgramTest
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
        ProgramTest::SetUp();
    }

    // Starts the game and waits for its window and for the game to wait
    // for the first key. On a loaded machine the X server may refuse a
    // connection now and then: a game it refused is started again, twice at
    // most. Any other end before the window fails the test, with the game's
    // error stream.
    void start_game(const std::vector<std::string>& args = {})
    {
        bool shown = false;
        bool refused = true;
        for (int attempt = 0; attempt < 3 && !shown && refused; ++attempt)
        {
            ASSERT_NO_FATAL_FAILURE(start_program(args, {}, attempt > 0));
            bool ended = false;
            int status = 0;
            shown = wait_for(
                [&]
                {
                    ended = ended || waitpid(pid, &status, WNOHANG) == pid;
                    if (ended)
                        return true;
                    if (!settled())
                        return false;
                    // The game's window by its process, never by the title
                    // every game shares.
                    window = run({"xdotool", "search", "--pid", std::to_string(pid)}, scratch);
                    return !window.empty();
                },
                60000);
            if (ended)
            {
                pid = -1;
                shown = false;
                refused = x_server_refused(WIFEXITED(status) ? WEXITSTATUS(status) : -1, said());
                ASSERT_TRUE(refused)
                    << "the game ended before its window, "
                    << (WIFEXITED(status) ? "with status " : "by signal ")
                    << (WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)) << ":\n"
                    << said();
            }
        }
        ASSERT_TRUE(shown) << said() << out();
        // Setting the video mode may replace the first window: the game's
        // is the last it made.
        while (!window.empty() && window.back() == '\n')
            window.pop_back();
        window = window.substr(window.rfind('\n') + 1);
        // Keys go to the focused window; without a window manager nobody
        // else gives it the focus.
        run({"xdotool", "windowfocus", "--sync", window}, scratch);
    }

    // Whether the game has read every key sent, and their releases, and
    // waits for the next (frontend/input_report.h).
    bool settled() const
    {
        unsigned long presses = 0, releases = 0;
        char state[16] = "";
        return sscanf(file_text(report_path()).c_str(), "%lu %lu %15s", &presses, &releases,
                      state)
                   == 3
               && presses >= sent && releases >= sent && std::string(state) == "waiting";
    }

    // Types a key and waits for the game to have answered it. The key goes
    // through the X server's test extension to the focused window (the
    // game's, alone on its display), which stamps each event with its time.
    void key(const std::string& name)
    {
        run({"xdotool", "key", name}, scratch);
        ++sent;
        EXPECT_TRUE(wait_for([&] { return settled(); }, 60000)) << name;
    }

    // Light grey text in the lowest three eighths of the window, where the
    // messages are, below the dungeon view: the view's walls and floors are
    // grey too, but the starting room lies above that line.
    int message_pixels()
    {
        const std::string shot = scratch + "/shot.png";
        std::filesystem::remove(shot);
        run({"import", "-window", window, shot}, scratch);
        SDL_Surface* image = IMG_Load(shot.c_str());
        EXPECT_TRUE(image) << IMG_GetError();
        if (!image)
            return -1;
        const int n = count_pixels(image, image->h * 5 / 8,
                                   [](int r, int g, int b) {
                                       return r > 120 && g > 120 && b > 120 && std::abs(r - g) < 30
                                              && std::abs(g - b) < 30;
                                   });
        SDL_FreeSurface(image);
        return n;
    }

    // Past the title picture into a preset character's game: its choices
    // are written when it is made, just before play begins.
    void begin_game()
    {
        key("space");
        ASSERT_TRUE(wait_for([&] { return file_exists(run_dir + "/saves/startns.prf"); }));
        // Play has begun when the game waits for its next key.
        ASSERT_TRUE(wait_for([&] { return settled(); }, 60000));
    }

    // Closes the window; the exit status.
    int close_window()
    {
        send_close_request(std::stoul(window));
        const int status = exit_status(pid);
        pid = -1;
        return status;
    }

    std::string window;
};
} // namespace

TEST_F(GameWindowTest, PlaysKeyByKeyAndSavesOnClose)
{
    // The character is preset, and a Monk's kit has no choice screen, so no
    // new-game screen asks. The key repeat is off: a loaded machine can hold
    // a key's press and release apart for longer than the repeat delay.
    const std::string init = scratch + "/init.txt";
    std::ofstream(init) << "tile_key_repeat_delay = 0\n";
    ASSERT_NO_FATAL_FAILURE(
        start_game({"-rc", init, "-name", "Ana", "-species", "Human", "-job", "Monk"}));
    // The welcome is the first message.
    const int welcome = message_pixels();
    EXPECT_TRUE(dir_exists(run_dir + "/saves/")) << err();
    EXPECT_TRUE(dir_exists(run_dir + "/morgue/"));

    // An unbound key clears the messages and is answered with "Unknown
    // command.", shorter than the welcome; waiting a turn clears them and
    // says nothing.
    key("D");
    const int unknown = message_pixels();
    key("period");
    const int quiet = message_pixels();
    EXPECT_GT(welcome, 0);
    EXPECT_GT(unknown, 0);
    EXPECT_LT(unknown, welcome);
    // On a built level a monster may come into view during the wait; that
    // line is still shorter than the welcome.
    EXPECT_LT(quiet, welcome);
    // The new character's choices are kept for the next game.
    EXPECT_EQ(file_text(run_dir + "/saves/startns.prf"), "name = Ana\nspecies = a\njob = c\n");

    // A game is in progress: the close saves and says goodbye.
    EXPECT_EQ(close_window(), 0);
    EXPECT_NE(err().find("See you soon"), std::string::npos) << err();
}

// The text databases are compiled at start-up, once the window is open; a
// second start finds them fresh and leaves them alone.
TEST_F(GameWindowTest, CompilesTheShippedDatabasesOnce)
{
    ASSERT_NO_FATAL_FAILURE(start_game());
    EXPECT_EQ(close_window(), 0);
    const std::string db_dir = run_dir + "/saves/db";
    for (const char* name :
         {"descriptions", "randart", "speak", "shout", "misc", "quotes", "help", "FAQ"})
        EXPECT_TRUE(std::filesystem::exists(db_dir + "/" + name + ".db")) << name;

    const std::string help = db_dir + "/help.db";
    ASSERT_TRUE(std::filesystem::exists(help));
    const std::filesystem::file_time_type built = std::filesystem::last_write_time(help);
    ASSERT_NO_FATAL_FAILURE(start_game());
    EXPECT_EQ(close_window(), 0);
    EXPECT_EQ(built, std::filesystem::last_write_time(help));
}

// A start that ends before the window fails the test with what the game
// said, the words it wrote before it moved its streams to its files among
// them: here the option it did not know.
TEST_F(GameWindowTest, AStartThatEndsEarlyFailsWithWhatTheGameSaid)
{
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        start_game({"--frobnicate"});
    }
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_NE(message.find("the game ended before its window, with status 1"), std::string::npos)
        << message;
    EXPECT_NE(message.find("Unknown option: --frobnicate"), std::string::npos) << message;
}

TEST_F(ProgramTest, ABadArgumentPrintsTheUsageAndEndsWithOne)
{
    ASSERT_NO_FATAL_FAILURE(start_program({"-nonsense"}));
    EXPECT_EQ(exit_status(pid), 1);
    pid = -1;
    const std::string text = early_out();
    EXPECT_EQ(text.rfind("Command line options:\n", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 23);
    EXPECT_NE(text.find("  -arena \"<monster list> v <monster list> arena:<arena map>\"\n"),
              std::string::npos);
    EXPECT_FALSE(dir_exists(run_dir + "/saves/"));
}

TEST_F(ProgramTest, ScoreListingsEndWithZeroBeforeAnyWindow)
{
    const std::vector<std::vector<std::string>> cases = {
        {"-scores"}, {"-tscores", "5"}, {"-vscores"}, {"-scorefile", "scores"}};
    for (const auto& args : cases)
    {
        // No display at all: the listing never needs one.
        ASSERT_NO_FATAL_FAILURE(start_program(args, {"DISPLAY="}));
        EXPECT_EQ(exit_status(pid), 0) << args[0];
        pid = -1;
        EXPECT_NE(early_out().find("No scores."), std::string::npos) << args[0];
        EXPECT_FALSE(dir_exists(run_dir + "/saves/")) << args[0];
    }
}

TEST_F(ProgramTest, ADisplayThatCannotOpenEndsWith255)
{
    ASSERT_NO_FATAL_FAILURE(start_program({}, {"DISPLAY=:9999"}));
    EXPECT_EQ(exit_status(pid), 255);
    pid = -1;
    EXPECT_FALSE(dir_exists(run_dir + "/saves/"));
    // The reason goes where every failure goes.
    EXPECT_NE(err().find("Failed to "), std::string::npos) << out() << err();
}

// An X server with no other client resets itself when its last client
// leaves, and drops whoever connects meanwhile: the game's window library
// opens the display once to try it and again for good, so a game that let
// the server go without a client between the two failed to start now and
// then on such a server (a bare session, a virtual frame buffer without
// -noreset), and otherwise waited out the reset. From the game's first
// connection until it waits at its title, the server's own record of its
// clients never falls to none, and the game comes up.
TEST_F(GameWindowTest, AServerWithNoOtherClientIsNeverLeftWithoutOneWhileTheGameOpensItsWindow)
{
    const std::string server_out = scratch + "/xvfb.out", server_log = scratch + "/xvfb.log";
    // The server writes its display number on its standard output once it
    // accepts connections, and each client's coming and going on its errors.
    const pid_t server = start({"Xvfb", "-displayfd", "1", "-audit", "4", "-screen", "0",
                                "1280x1024x24", "-nolisten", "tcp"},
                               server_out, {}, "", server_log);
    ASSERT_GT(server, 0);
    const auto stop_server = [&]
    {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    };
    std::string display;
    ASSERT_TRUE(wait_for(
        [&]
        {
            display = file_text(server_out);
            return display.find('\n') != std::string::npos;
        }))
        << file_text(server_log);
    display = ":" + display.substr(0, display.find('\n'));

    ASSERT_NO_FATAL_FAILURE(start_program({}, {"DISPLAY=" + display}));
    bool ended = false;
    const bool up = wait_for(
        [&]
        {
            int status = 0;
            ended = ended || waitpid(pid, &status, WNOHANG) == pid;
            return ended || settled();
        },
        60000);
    const std::string log = file_text(server_log);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
    stop_server();
    ASSERT_TRUE(up && !ended) << said();

    // The clients connected, line by line of the record, from the first.
    int connected = 0, least = 1 << 30, lines = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
    {
        if (line.find(" connected from ") != std::string::npos)
            ++connected;
        else if (line.find(" disconnected") != std::string::npos)
            --connected;
        else
            continue;
        ++lines;
        least = std::min(least, connected);
    }
    EXPECT_GE(lines, 2) << log;
    EXPECT_GE(least, 1) << log;
}

// Started from a script (its output not a terminal) where there is no
// display, or one that cannot be opened, the game says why on the error
// stream it was started with as well as in "stderr.txt", and never draws on
// the terminal: no escape sequence (another screen, a hidden cursor, mouse
// reports) reaches any of its streams. A terminal driver the player names
// gives the terminal back: its other screen is left and its cursor shown.
TEST_F(ProgramTest, AStartWithoutADisplayTellsTheCallerAndLeavesTheTerminalAlone)
{
    const struct
    {
        const char* display;
        const char* driver;
        const char* reason;
    } cases[] = {{"DISPLAY=", "SDL_VIDEODRIVER=", "No display: "},
                 {"DISPLAY=:9999", "SDL_VIDEODRIVER=",
                  "Failed to open the display \":9999\" that DISPLAY names: "},
                 {"DISPLAY=", "SDL_VIDEODRIVER=caca", "Failed to "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.display) + " " + c.driver);
        const std::string caller_err = scratch + "/game.err";
        pid = start({program}, scratch + "/game.out",
                    {"LSAN_OPTIONS=detect_leaks=0", "YOREL_RC=", "YOREL_DIR=", "YOREL_NAME=",
                     "YOREL_CONSOLE_DIR=" + scratch, "TERM=xterm", c.driver, c.display},
                    run_dir, caller_err);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(exit_status(pid), 255);
        pid = -1;
        const std::string told = file_text(caller_err);
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        EXPECT_NE(err().find(c.reason), std::string::npos) << err();
        const bool named_driver = std::string(c.driver) != "SDL_VIDEODRIVER=";
        for (const std::string& said : {told, early_out(), out(), err()})
        {
            if (!named_driver)
            {
                EXPECT_EQ(said.find('\033'), std::string::npos) << said;
            }
            // Whatever took the terminal gave it back, last.
            const size_t taken = said.rfind("\033[?1049h"), given = said.rfind("\033[?1049l");
            if (taken != std::string::npos)
            {
                EXPECT_TRUE(given != std::string::npos && given > taken) << said;
            }
            const size_t hidden = said.rfind("\033[?25l"), shown = said.rfind("\033[?25h");
            if (hidden != std::string::npos)
            {
                EXPECT_TRUE(shown != std::string::npos && shown > hidden) << said;
            }
        }
    }
}

// A start that fails after the window opened (the save directory cannot be
// made: a plain file stands where it would go) ends with status 1 and says
// why on the error stream it was started with, as well as in "stderr.txt".
TEST_F(GameWindowTest, AFailureAfterTheWindowOpensTellsTheCaller)
{
    std::ofstream(run_dir + "/saves") << "not a directory\n";
    const std::string caller_err = scratch + "/game.err";
    const std::string reason = "does not exist and I can't create it.";
    int code = -1;
    // A start the X server refused ends before its window: it is tried
    // again, twice at most.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        std::vector<std::string> env{"LSAN_OPTIONS=detect_leaks=0", "YOREL_RC=", "YOREL_DIR=",
                                     "YOREL_NAME=", "YOREL_CONSOLE_DIR=" + scratch};
        for (const std::string& seed : seeds.start_env(attempt > 0))
            env.push_back(seed);
        pid = start({program, "-name", "Odo"}, scratch + "/game.out", env, run_dir, caller_err);
        ASSERT_GT(pid, 0);
        code = exit_status(pid, 60000);
        pid = -1;
        if (code != 255)
            break;
    }
    EXPECT_EQ(code, 1) << file_text(caller_err) << err();
    const std::string told = file_text(caller_err);
    EXPECT_NE(told.find("Save directory \""), std::string::npos) << told;
    EXPECT_NE(told.find(reason), std::string::npos) << told;
    EXPECT_NE(err().find(reason), std::string::npos) << err();
}

// A signal that ends the game before there is a game says so; one that ends
// a game in progress saves it first and says so too.
TEST_F(GameWindowTest, ASignalSaysWhyTheGameEnded)
{
    ASSERT_NO_FATAL_FAILURE(start_game({"-name", "Odo"}));
    kill(pid, SIGTERM);
    EXPECT_EQ(exit_status(pid), 0);
    pid = -1;
    EXPECT_NE(err().find("Ended by signal 15"), std::string::npos) << out() << err();
    EXPECT_NE(err().find("before the game began; nothing was saved"), std::string::npos) << err();

    const std::string init = scratch + "/init.txt";
    std::ofstream(init) << "tile_key_repeat_delay = 0\n";
    ASSERT_NO_FATAL_FAILURE(
        start_game({"-rc", init, "-name", "Odo", "-species", "Human", "-job", "Monk"}));
    ASSERT_NO_FATAL_FAILURE(begin_game());
    kill(pid, SIGTERM);
    EXPECT_EQ(exit_status(pid), 0);
    pid = -1;
    EXPECT_NE(err().find("Ended by signal 15 (Terminated); saving the game."), std::string::npos)
        << err();
    EXPECT_TRUE(std::filesystem::exists(run_dir + "/saves/Odo.sav")) << err();
}

// A font option naming a FIFO neither holds up the start (the font is
// refused by name and the fallback font is used) nor keeps a signal from
// ending the game.
TEST_F(GameWindowTest, AFontOptionNamingAFifoNeitherBlocksTheStartNorOutlastsASignal)
{
    const std::string fifo = scratch + "/font.fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string init = scratch + "/init.txt";
    std::ofstream(init) << "tile_key_repeat_delay = 0\ntile_font_crt_file = " << fifo << "\n";
    ASSERT_NO_FATAL_FAILURE(start_game({"-rc", init, "-name", "Odo"}));
    EXPECT_NE(err().find("Could not read font '" + fifo + "': " + fifo
                         + " is a FIFO, not a regular file"),
              std::string::npos)
        << err();
    kill(pid, SIGTERM);
    EXPECT_EQ(exit_status(pid), 0);
    pid = -1;
    EXPECT_NE(err().find("Ended by signal 15"), std::string::npos) << err();
}

// A signal as soon as the program listens for one, most likely before its
// window opens, ends it with a word, on the standard error it was started
// with or in "stderr.txt".
TEST_F(GameWindowTest, ASignalAtTheStartOfStartUpSaysWhy)
{
    const std::string early_err = scratch + "/game.err";
    // Its console streams, once reopened, go to this test's own files.
    pid = start({program, "-name", "Odo"}, scratch + "/game.out",
                {"LSAN_OPTIONS=detect_leaks=0", "YOREL_RC=", "YOREL_DIR=", "YOREL_NAME=",
                 "YOREL_CONSOLE_DIR=" + scratch},
                run_dir, early_err);
    ASSERT_GT(pid, 0);
    // Its caught-signal mask shows when it listens for SIGTERM.
    const std::string status_file = "/proc/" + std::to_string(pid) + "/status";
    const unsigned long long term_bit = 1ull << (SIGTERM - 1);
    bool listening = false;
    for (int tries = 0; tries < 200000 && !listening; ++tries)
    {
        std::ifstream status(status_file);
        std::string line;
        while (std::getline(status, line))
            if (line.compare(0, 7, "SigCgt:") == 0)
                listening = (std::stoull(line.substr(7), nullptr, 16) & term_bit) != 0;
        if (!std::filesystem::exists(status_file))
            break;
    }
    ASSERT_TRUE(listening) << "the game never listened for SIGTERM";
    kill(pid, SIGTERM);
    const int code = exit_status(pid);
    pid = -1;
    EXPECT_TRUE(code == 128 + SIGTERM || code == 0) << code;
    const std::string said = file_text(early_err) + err();
    EXPECT_NE(said.find("Ended by signal 15"), std::string::npos) << said;
    EXPECT_NE(said.find("nothing was saved"), std::string::npos) << said;
}

// A second game of the same character started while the first is saving
// and ending either comes up (with the saved game or a new one) or says why
// it could not; it never ends without a word.
TEST_F(GameWindowTest, ASecondStartWhileTheFirstSavesAndEndsComesUpOrSaysWhy)
{
    const std::string init = scratch + "/init.txt";
    std::ofstream(init) << "tile_key_repeat_delay = 0\n";
    const std::vector<std::string> args{"-rc",      init,    "-name", "Odo",
                                        "-species", "Human", "-job",  "Monk"};
    ASSERT_NO_FATAL_FAILURE(start_game(args));
    const pid_t first = pid;
    ASSERT_NO_FATAL_FAILURE(begin_game());
    // Sent without waiting for an answer: the game saves and ends on it.
    run({"xdotool", "key", "ctrl+s"}, scratch);
    // At once, while the first is still saving and ending.
    ASSERT_NO_FATAL_FAILURE(start_program(args));
    const pid_t second = pid;
    EXPECT_EQ(exit_status(first), 0);

    // The second comes up waiting for its first key at the title, or ends.
    bool ended = false;
    int status = 0;
    const bool shown = wait_for(
        [&]
        {
            ended = ended || waitpid(second, &status, WNOHANG) == second;
            if (ended)
                return true;
            if (!settled())
                return false;
            const std::string found =
                run({"xdotool", "search", "--pid", std::to_string(second)}, scratch);
            window = found.substr(0, found.find('\n'));
            return !window.empty();
        },
        60000);
    ASSERT_TRUE(shown) << "neither a window nor an end";
    if (ended)
    {
        pid = -1;
        // The first game's farewell aside, the second said why it ended.
        std::string said = err();
        const size_t farewell = said.find("See you soon");
        if (farewell != std::string::npos)
            said.erase(farewell, said.find('\n', farewell) + 1 - farewell);
        EXPECT_FALSE(said.empty() && early_out().empty()) << "the second game ended silently";
        return;
    }
    // It came up; a signal ends it and says so, and the first's save stays.
    kill(second, SIGTERM);
    EXPECT_EQ(exit_status(second), 0);
    pid = -1;
    EXPECT_NE(err().find("Ended by signal 15"), std::string::npos) << err();
    EXPECT_TRUE(std::filesystem::exists(run_dir + "/saves/Odo.sav")) << err();
}

// The game starts with the init file it ships, read without and then with
// its Lua, and plays on to its save. (That the file sets nothing and reports
// nothing is checked where the reader is tested.)
TEST_F(GameWindowTest, StartsWithTheShippedInitFile)
{
    const std::string shipped = std::string(YOREL_TEST_SOURCE_DIR) + "/../settings/init.txt";
    ASSERT_TRUE(file_exists(shipped));
    ASSERT_NO_FATAL_FAILURE(
        start_game({"-rc", shipped, "-name", "Ana", "-species", "Human", "-job", "Monk"}));
    key("period");
    message_pixels(); // waits for the turn to be drawn
    EXPECT_EQ(close_window(), 0);
    EXPECT_NE(err().find("See you soon"), std::string::npos) << err();
}

// The regions are laid out for the window's first size: a window made
// smaller from outside (as a window manager may) takes that size back.
TEST_F(GameWindowTest, AResizedWindowTakesItsSizeBack)
{
    ASSERT_NO_FATAL_FAILURE(start_game({"-name", "Ana", "-species", "Human", "-job", "Monk"}));
    Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    const Window id = std::stoul(window);
    auto size = [&]
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, id, &attributes);
        return std::make_pair(attributes.width, attributes.height);
    };
    const auto first = size();
    ASSERT_GT(first.first, 400);
    XResizeWindow(display, id, first.first - 200, first.second - 100);
    XSync(display, False);
    EXPECT_TRUE(wait_for([&] { return size() == first; }, 10000))
        << size().first << "x" << size().second;
    XCloseDisplay(display);
    EXPECT_EQ(close_window(), 0);
}
