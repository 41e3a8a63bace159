// The whole game in a process of its own, for window tests: started with an
// argument vector in a scratch directory of its own, its window found and
// focused, keys typed into it with xdotool, and its end waited for.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "files/files.h"
#include "temp_files.h"

extern char** environ;

namespace game_window
{
inline const std::string& program()
{
    static const std::string path = YOREL_EXECUTABLE;
    return path;
}

// Starts a program in a directory, its output to a file and its errors to
// nowhere; the pid. Variables in `extra_env` come before the inherited
// ones; "NAME=" alone removes one.
inline pid_t start(const std::vector<std::string>& args, const std::string& out_file,
                   const std::vector<std::string>& extra_env = {}, const std::string& dir = "")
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
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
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
} // namespace game_window

// One game in a fresh scratch directory; its "run" directory is the
// game's current directory, so its saves go to "run/saves/".
struct GameWindowFixture : ::testing::Test
{
    void SetUp() override
    {
        if (!getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        char dir[] = "/tmp/yorel-newgame-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir));
        scratch = dir;
        run_dir = scratch + "/run";
        std::filesystem::create_directories(run_dir + "/saves");
        const std::string program_dir = get_parent_directory(game_window::program());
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
        return file_text(get_parent_directory(game_window::program()) + "stdout.txt");
    }
    std::string err() const
    {
        return file_text(get_parent_directory(game_window::program()) + "stderr.txt");
    }

    // Starts the game without waiting for anything.
    void start_program(const std::vector<std::string>& args)
    {
        std::vector<std::string> argv{game_window::program()};
        argv.insert(argv.end(), args.begin(), args.end());
        pid = game_window::start(
            argv, scratch + "/game.out",
            {"LSAN_OPTIONS=detect_leaks=0", "YOREL_RC=", "YOREL_DIR=", "YOREL_NAME="}, run_dir);
        ASSERT_GT(pid, 0);
    }

    // Starts the game and waits for its window, three times at most when the
    // X server refuses it.
    void start_game(const std::vector<std::string>& args)
    {
        using namespace game_window;
        bool shown = false;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt)
        {
            ASSERT_NO_FATAL_FAILURE(start_program(args));
            bool ended = false;
            shown = wait_for(
                [&]
                {
                    int status = 0;
                    ended = ended || waitpid(pid, &status, WNOHANG) == pid;
                    if (ended)
                        return true;
                    window =
                        run({"xdotool", "search", "--name", "^Dungeon Yorel Emberfold"}, scratch);
                    return !window.empty();
                });
            if (ended)
            {
                pid = -1;
                shown = false;
            }
        }
        ASSERT_TRUE(shown) << file_text(scratch + "/game.out");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        window = run({"xdotool", "search", "--name", "^Dungeon Yorel Emberfold"}, scratch);
        ASSERT_FALSE(window.empty());
        window = window.substr(0, window.find('\n'));
        run({"xdotool", "windowfocus", "--sync", window}, scratch);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    // xdotool key names: "a", "Return", "Tab", "space", "exclam".
    void key(const std::string& name)
    {
        game_window::run({"xdotool", "key", "--window", window, name}, scratch);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    void type(const std::string& text)
    {
        for (const char c : text)
            key(std::string(1, c));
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
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string scratch, run_dir, window;
    pid_t pid = -1;
};
