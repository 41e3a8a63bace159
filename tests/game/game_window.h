// The whole game in a process of its own, for window tests: started with an
// argument vector in a scratch directory of its own, its window found and
// focused, keys typed into it with xdotool, and its end waited for.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config/files.h"
#include "process_end.h"
#include "start_seeds.h"
#include "temp_files.h"
#include "x_refusal.h"

extern char** environ;

namespace game_window
{
inline const std::string& program()
{
    static const std::string path = YOREL_EXECUTABLE;
    return path;
}

// Starts a program in a directory, its output to a file and its errors to
// nowhere (or to a file); the pid. Variables in `extra_env` come before the
// inherited ones; "NAME=" alone removes one.
inline pid_t start(const std::vector<std::string>& args, const std::string& out_file,
                   const std::vector<std::string>& extra_env = {}, const std::string& dir = "",
                   const std::string& err_file = "/dev/null")
{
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
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Runs a program to its end, its output to a file and its errors to
// another (as `start`); its wait status (process_end.h tells it), -1 when
// it could not be started.
inline int run_to_end(const std::vector<std::string>& args, const std::string& out_file,
                      const std::vector<std::string>& extra_env = {}, const std::string& dir = "",
                      const std::string& err_file = "/dev/null")
{
    const pid_t pid = start(args, out_file, extra_env, dir, err_file);
    if (pid < 0)
        return -1;
    int status = -1;
    waitpid(pid, &status, 0);
    return status;
}

// Runs a helper program to its end; its standard output.
inline std::string run(const std::vector<std::string>& args, const std::string& scratch)
{
    const std::string out = scratch + "/helper.out";
    const pid_t pid = start(args, out);
    if (pid < 0)
        return "";
    int status = 0;
    waitpid(pid, &status, 0);
    return file_text(out);
}

// One xdotool that reads its commands a line at a time and runs each as it
// comes: a key costs a line written, not a program started (most of a
// key's time when every key started its own). It answers nothing; the
// game's input report says when a key has arrived.
class key_sender
{
public:
    key_sender() = default;
    key_sender(const key_sender&) = delete;
    key_sender& operator=(const key_sender&) = delete;
    ~key_sender() { stop(); }

    // Sends one command line ("key a"); false when no sender could be
    // started or it has gone, the line unsent.
    bool send(const std::string& command)
    {
        if (fd_ < 0 && !begin())
            return false;
        const std::string line = command + "\n";
        size_t done = 0;
        while (done < line.size())
        {
            const ssize_t n = ::send(fd_, line.data() + done, line.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
            {
                stop();
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }

    void stop()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
        if (pid_ > 0)
        {
            // Its input closed, it ends once it has run every line.
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    bool begin()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("xdotool"), const_cast<char*>("-"), nullptr};
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (rc != 0)
        {
            close(ends[0]);
            return false;
        }
        fd_ = ends[0];
        pid_ = pid;
        return true;
    }

    int fd_ = -1;
    pid_t pid_ = -1;
};

// The watch on the directories the game writes in (its report, its screen
// text, its streams, its saves): a condition on what the game wrote is
// looked at again as soon as a file there changes. -1 when the system
// gives no watch.
inline int directory_watch()
{
    static const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return fd;
}

// Adds a directory to the watch (a removed directory leaves it by itself).
inline void watch_directory(const std::string& dir)
{
    if (directory_watch() >= 0)
        inotify_add_watch(directory_watch(), dir.c_str(),
                          IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE);
}

// Waits until a watched directory changes, or at most `ms`; the changes
// seen are taken off the watch. Without a watch it waits `ms`.
inline void wait_for_change(int ms)
{
    pollfd watch = {directory_watch(), POLLIN, 0};
    if (watch.fd < 0 || poll(&watch, 1, ms) <= 0)
        return;
    alignas(inotify_event) char events[4096];
    while (read(watch.fd, events, sizeof events) > 0)
    {
    }
}

// Looks at a condition until it holds; false when it has not within the
// time, the limit of a failure only. Between looks it waits for a change
// in the directories the game writes in, so a condition on the game's
// files is looked at again the moment they change; a condition on the
// window alone (its picture, its being shown) is looked at again within
// 5 ms at the latest.
template <class F> bool wait_for(F condition, int ms = 30000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition())
    {
        const auto now = std::chrono::steady_clock::now();
        if (now > until)
            return condition();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
        wait_for_change(static_cast<int>(std::min<long long>(left, 5)));
    }
    return true;
}
} // namespace game_window

// One game in a fresh scratch directory; its "run" directory is the
// game's current directory, so its saves go to "run/saves/". Its standard
// streams go to "stdout.txt" and "stderr.txt" in the scratch directory
// (YOREL_CONSOLE_DIR), and it reports there how far it has read its input
// (YOREL_INPUT_REPORT, see frontend/input_report.h): every key waits for
// the game to answer it, not for a time. What it says before it moves its
// streams there goes to "game.out" and "game.err". Every start is seeded
// from the test's name and the start's count (tests/support/start_seeds.h);
// a failed test prints its seeds and the command that replays it.
struct GameWindowFixture : ::testing::Test
{
    void SetUp() override
    {
        if (!getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        std::string dir = test_temp_base() + "yorel-newgame-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir.data()));
        note_suite_temp_path(dir);
        scratch = dir;
        run_dir = scratch + "/run";
        std::filesystem::create_directories(run_dir + "/saves");
        for (const std::string& dir : {scratch, run_dir, run_dir + "/saves"})
            game_window::watch_directory(dir);
    }
    void TearDown() override
    {
        // A failed test tells how its last game ended and what the game
        // said, whatever the test itself checked: an abort or a crash is
        // named as one, not only as a status that was not the one expected.
        if (HasFailure() && started)
            std::printf("%s\n", end_report().c_str());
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

    // How the last game started ended, with its error text.
    std::string end_report()
    {
        std::string how;
        if (pid > 0 && ended())
        {
            int status = -1;
            waitpid(pid, &status, 0);
            pid = -1;
            end_status = status;
        }
        if (pid > 0)
            how = "was still running when the test ended";
        else
            how = process_end_text(end_status);
        std::string text = said();
        if (text.size() > 4000)
            text = "..." + text.substr(text.size() - 4000);
        return "the game " + how + (text.empty() ? ", saying nothing" : ", saying:\n" + text);
    }

    std::string out() const { return file_text(scratch + "/stdout.txt"); }
    std::string err() const { return file_text(scratch + "/stderr.txt"); }
    // All the game said on its standard streams, before it moved them to
    // the files (an unknown option, a failed check of its tables) and on
    // its error file after: what a start that ended early is told with. A
    // failing end repeats its error file on the caller's stream: told once.
    std::string said() const
    {
        const std::string early =
            file_text(scratch + "/game.out") + file_text(scratch + "/game.err");
        const std::string late = err();
        return early.find(late) != std::string::npos ? early : early + late;
    }

    // Starts the game without waiting for anything; `again` when it repeats
    // a start the X server refused, with the same seed.
    void start_program(const std::vector<std::string>& args, bool again = false)
    {
        std::vector<std::string> argv{game_window::program()};
        argv.insert(argv.end(), args.begin(), args.end());
        unlink(report_path().c_str());
        unlink((scratch + "/stdout.txt").c_str());
        unlink((scratch + "/stderr.txt").c_str());
        sent = sent_keys = 0;
        unanswered = false;
        started = true;
        end_status = -1;
        std::vector<std::string> env{"LSAN_OPTIONS=detect_leaks=0",
                                     "YOREL_RC=",
                                     "YOREL_DIR=",
                                     "YOREL_NAME=",
                                     "YOREL_CONSOLE_DIR=" + scratch,
                                     "YOREL_INPUT_REPORT=" + report_path()};
        for (const std::string& seed : seeds.start_env(again))
            env.push_back(seed);
        pid = game_window::start(argv, scratch + "/game.out", env, run_dir, scratch + "/game.err");
        ASSERT_GT(pid, 0);
    }

    // Starts the game and waits for its window and, unless the game is
    // started to play on by itself (the arena), for it to wait for the
    // first key. Three times at most when the X server refuses it; any other
    // end before the window fails the test, with the game's error stream.
    void start_game(const std::vector<std::string>& args, bool waits_for_input = true)
    {
        using namespace game_window;
        bool shown = false;
        bool refused = true;
        for (int attempt = 0; attempt < 3 && !shown && refused; ++attempt)
        {
            ASSERT_NO_FATAL_FAILURE(start_program(args, attempt > 0));
            shown = wait_for(
                [&]
                {
                    if (ended())
                        return true;
                    // The first report comes once the window is final.
                    if (!file_exists(report_path()) || (waits_for_input && !input_read()))
                        return false;
                    window = find_window();
                    return !window.empty();
                },
                60000);
            if (ended())
            {
                int status = 0;
                waitpid(pid, &status, 0);
                pid = -1;
                end_status = status;
                shown = false;
                refused = x_server_refused(WIFEXITED(status) ? WEXITSTATUS(status) : -1, said());
                ASSERT_TRUE(refused)
                    << "the game " << process_end_text(status) << " before its window:\n"
                    << said();
            }
        }
        ASSERT_TRUE(shown) << said();
        ASSERT_FALSE(window.empty());
        // Keys go to the focused window; without a window manager nobody
        // else gives it the focus.
        run({"xdotool", "windowfocus", "--sync", window}, scratch);
    }

    // The game's window, found by its process (never by its title, which
    // every game shares): the last one it made, as setting the video mode
    // may replace the first.
    std::string find_window()
    {
        std::string found =
            game_window::run({"xdotool", "search", "--pid", std::to_string(pid)}, scratch);
        while (!found.empty() && found.back() == '\n')
            found.pop_back();
        return found.substr(found.rfind('\n') + 1);
    }

    // xdotool key names: "a", "Return", "Tab", "space", "exclam". Each key
    // waits until the game has read it and every key before it and waits
    // for the next; `press` sends one without waiting, for a game that plays
    // on by itself.
    void key(const std::string& name)
    {
        press(name);
        if (!settle() && !unanswered)
            ADD_FAILURE() << "the game did not answer the key " << name << " (key " << sent
                          << "): " << file_text(report_path());
    }
    // The key goes through the X server's test extension to the window that
    // has the focus (the game's, alone on its display), so that the server
    // stamps each event with its time: keys sent to the window directly
    // all bear the same time, and SDL takes a key sent twice so for one
    // held down, dropping the second.
    void press(const std::string& name)
    {
        // The sender is told no window, as xdotool started for the one key
        // was: its window stack stays empty, so the key goes through the
        // test extension, not to a window directly.
        if (!keys.send("key " + name))
            game_window::run({"xdotool", "key", name}, scratch);
        ++sent;
        ++sent_keys;
        ++keys_in_test;
    }
    void type(const std::string& text)
    {
        for (const char c : text)
            key(std::string(1, c));
    }
    // A click of the left button at a point of the window.
    void click(int x, int y)
    {
        game_window::run({"xdotool", "mousemove", "--window", window, std::to_string(x),
                          std::to_string(y), "click", "1"},
                         scratch);
        ++sent;
        settle();
    }

    // Waits until the game has read every key sent, and their releases, and
    // waits for another (or has ended); false when it has not within the
    // time.
    // Once a key has gone unanswered, none of the keys after it is waited
    // for again: the test fails at once instead of at its time limit.
    bool settle(int ms = 60000)
    {
        if (unanswered)
            return false;
        unanswered = !game_window::wait_for([&] { return ended() || input_read(true); }, ms);
        return !unanswered;
    }

    // Whether the game's report says it has read every press and key
    // release sent; with `waiting`, and waits for another.
    // (`key_polled` asks only for the presses: a game busy with the command
    // it started leaves the last release queued.)
    bool input_read(bool waiting = true) const
    {
        const std::string text = file_text(report_path());
        unsigned long presses = 0, releases = 0;
        char state[16] = "";
        if (sscanf(text.c_str(), "%lu %lu %15s", &presses, &releases, state) != 3)
            return false;
        return presses >= sent && releases >= sent_keys
               && (!waiting || std::string(state) == "waiting");
    }

    // Whether the game has read every press sent and, busy with what they
    // started, has since looked for another press and found none. A key
    // sent before that may still be read with the last one, as the keys
    // typed behind it, and never reach the command's own look for a key.
    bool key_polled() const
    {
        unsigned long presses = 0, releases = 0;
        char state[16] = "";
        return sscanf(file_text(report_path()).c_str(), "%lu %lu %15s", &presses, &releases, state)
                   == 3
               && presses >= sent && std::string(state) == "polling";
    }

    // How many times the busy game has looked for a press and found none
    // since it read the last one sent (0 unless the report says "polling"):
    // a walk looks once before each of its steps.
    unsigned long polls() const
    {
        unsigned long presses = 0, releases = 0, looks = 0;
        char state[16] = "";
        return sscanf(file_text(report_path()).c_str(), "%lu %lu %15s %lu", &presses, &releases,
                      state, &looks)
                           == 4
                       && presses >= sent && std::string(state) == "polling"
                   ? looks
                   : 0;
    }

    // Whether the game has ended, its status left to be collected.
    bool ended() const
    {
        if (pid <= 0)
            return true;
        siginfo_t info{};
        return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    }

    // The exit status once the game has ended, -1 when it did not end by
    // exiting within the time.
    int exit_status(int ms = 30000)
    {
        int status = -1;
        const bool ended =
            game_window::wait_for([&] { return waitpid(pid, &status, WNOHANG) == pid; }, ms);
        if (!ended)
            return -1;
        pid = -1;
        end_status = status;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string report_path() const { return scratch + "/input.report"; }

    // A score listing (`-scores`, `-tscores 3` and the like), run without a
    // window or an init file in the game's directory: what it printed. One
    // that did not end well fails the test, telling how it ended and what
    // it said.
    std::string score_listing(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{game_window::program()};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string out_file = scratch + "/listing.out";
        const std::string err_file = scratch + "/listing.err";
        const int status = game_window::run_to_end(
            argv, out_file, {"DISPLAY=", "YOREL_RC=", "YOREL_DIR=", "YOREL_NAME="}, run_dir,
            err_file);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << args[0] << ": the listing " << process_end_text(status) << ":\n"
            << file_text(err_file);
        return file_text(out_file);
    }

    game_window::key_sender keys; // one xdotool for all the test's keys
    std::string scratch, run_dir, window;
    pid_t pid = -1;
    bool started = false; // a game was started in this test
    int end_status = -1;  // the last game's wait status, -1 while not collected
    // The presses (keys and clicks) and the keys sent to the game running now.
    unsigned long sent = 0, sent_keys = 0;
    unsigned long keys_in_test = 0; // the keys sent to all the test's games
    bool unanswered = false; // a key the game did not answer in time
    start_seeds::counter seeds; // the seeds of this test's starts
};
