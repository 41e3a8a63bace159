// The program itself compiles the shipped text databases at start-up, before
// it opens its window; a second start finds them fresh and leaves them
// alone. Run without a display, the program ends there: its window cannot
// open.
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "temp_files.h"

namespace fs = std::filesystem;

namespace
{
// The exit status of a start whose window cannot open (-1).
constexpr int NO_WINDOW_STATUS = 255;

// Runs the game in the directory, with no arguments and no display; its
// exit status.
int run_game_in(const std::string& dir)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        unsetenv("DISPLAY");
        char* const argv[] = {const_cast<char*>(YOREL_EXECUTABLE), nullptr};
        execv(YOREL_EXECUTABLE, argv);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

TEST(GameStartup, CompilesTheShippedDatabasesOnce)
{
    const temp_directory temp("yorel-start");
    const std::string dir = temp.path;
    ASSERT_EQ(NO_WINDOW_STATUS, run_game_in(dir));
    // The compiled files lie in the "db" folder of the default save
    // directory, wherever that is below the starting directory.
    std::string db_dir;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.path().filename() == "descriptions.db")
            db_dir = entry.path().parent_path().string();
    ASSERT_NE("", db_dir);
    EXPECT_EQ("db", fs::path(db_dir).filename());
    for (const char* name :
         {"descriptions", "randart", "speak", "shout", "misc", "quotes", "help", "FAQ"})
        EXPECT_TRUE(fs::exists(db_dir + "/" + name + ".db")) << name;

    const std::string help = db_dir + "/help.db";
    const fs::file_time_type built = fs::last_write_time(help);
    ASSERT_EQ(NO_WINDOW_STATUS, run_game_in(dir));
    EXPECT_EQ(built, fs::last_write_time(help));
}
