// The crash report: where its file goes, and what a failed assertion in a
// game leaves in it, block after block; without a writable directory the
// report goes to standard output.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "temp_files.h"
#include "world_fixture.h"
#include "config/command_line.h"
#include "foundation/debug.h"
#include "wizard/crash.h"
#include "world/mapmark.h"

namespace
{
TEST(CrashReportPath, DirectoryAndName)
{
    struct path_case
    {
        const char* morgue_dir;
        const char* base_dir;
        const char* name;
        const char* expected;
    };
    const path_case cases[] = {
        {"/srv/morgue", "/base", "Hero", "/srv/morgue/crash-Hero-12.txt"},
        {"/srv/morgue/", "", "Hero", "/srv/morgue/crash-Hero-12.txt"},
        {"", "/base", "Hero", "/base/crash-Hero-12.txt"},
        {"", "", "Hero", "crash-Hero-12.txt"},
        // Nothing typed into the name leaves the directory.
        {"m", "", "../../etc/x y", "m/crash-__etc_xy-12.txt"},
    };
    for (const path_case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        options.morgue_dir = c.morgue_dir;
        system_environment.yorel_dir = c.base_dir;
        EXPECT_EQ(c.expected, crash_report_path(c.name, 12));
    }
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The files of the directory whose names begin with the prefix.
std::vector<std::string> files_starting(const std::string& dir, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

class CrashReportDeathTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        strcpy(you.your_name, "Crashy");
        // The child of a death test runs the set-up again: the directory
        // must be the same one, found again by its name.
        dir = test_temp_root() + "crash-report/";
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        std::filesystem::create_directories(dir, ignored);
        options.morgue_dir = dir;
    }

    std::string dir;
};

TEST_F(CrashReportDeathTest, FailedAssertionWritesTheBlocksInOrder)
{
    env.markers.add_marker(new map_feature_marker(coord_def(5, 5), DNGN_FLOOR));
    mpr("The last words before the fall.");
    const int broken = 3;
    EXPECT_EXIT(ASSERT(broken == 4), testing::KilledBySignal(SIGABRT),
                "ASSERT\\(broken == 4\\) in 'crash_test\\.cc' at line [0-9]+ failed\\.\nWriting "
                "crash info to .*crash-Crashy-[0-9]+\\.txt\n$");

    const std::vector<std::string> files = files_starting(dir, "crash-Crashy-");
    ASSERT_EQ(1u, files.size());
    const std::string report = read_file(files[0]);
    EXPECT_EQ(0u, report.find("ASSERT(broken == 4) in 'crash_test.cc' at line ")) << report;
    const std::vector<std::string> in_order = {
        "failed.\n\nRevision: ",
        "\nVersion: Dungeon Yorel Emberfold 0.5.1 (yorel-ref)\nVezaz: yes\n\n",
        "\nPlace info:\nyour_level = 0, branch = 0, level_type = 0, type_name = \n\n",
        "Level id: D:1\n",
        "Level id when level was generated: ABSENT\n",
        "dgn_Build_Method = ABSENT\n",
        "Temp vaults:\n",
        "Markers:\n<<<<<<<<<<<<<<<<<<<<<<\n",
        "Marker 0 at (5, 5): ",
        ">>>>>>>>>>>>>>>>>>>>>>\n",
        "\nMessages:\n<<<<<<<<<<<<<<<<<<<<<<\n",
        "The last words before the fall.\n",
        ">>>>>>>>>>>>>>>>>>>>>>\n",
        "Game state:",
        "Player:\n{{{{{{{{{{{\nName:       [Crashy]\n",
        "}}}}}}}}}}}\n\n",
        "ylua stack:\n",
        "dlua stack:\n",
        "Lua persistent data:\n<<<<<<<<<<<<<<<<<<<<<<\nerror (persist_to_string): ",
        ">>>>>>>>>>>>>>>>>>>>>>\n\n",
        "Lua marker contents:\n<<<<<<<<<<<<<<<<<<<<<<\n>>>>>>>>>>>>>>>>>>>>>>\n",
    };
    size_t at = 0;
    for (const std::string& part : in_order)
    {
        const size_t found = report.find(part, at);
        ASSERT_NE(std::string::npos, found) << part << "\n--- in ---\n" << report;
        at = found + part.size();
    }
    // A sound level: the checks added nothing between the player block and
    // the call stacks.
    EXPECT_NE(std::string::npos, report.find("}}}}}}}}}}}\n\nylua stack:\n")) << report;
}

// A file at the report's name that is also another file's (a hard link)
// is replaced by the report, never written through: the other file keeps
// its bytes.
TEST_F(CrashReportDeathTest, AReportNeverWritesThroughASecondName)
{
    const std::string victim = dir + "victim";
    std::ofstream(victim) << "precious";
    // The report is named for the second it is written in.
    const long now = static_cast<long>(time(nullptr));
    for (long when = now; when < now + 30; ++when)
        ASSERT_EQ(0, link(victim.c_str(), crash_report_path("Crashy", when).c_str()));
    EXPECT_EXIT(
        {
            write_crash_report();
            _exit(0);
        },
        testing::ExitedWithCode(0), "Writing crash info to ");
    EXPECT_EQ("precious", read_file(victim));
    int reports = 0;
    for (const std::string& file : files_starting(dir, "crash-Crashy-"))
        reports += read_file(file).find("Revision: ") != std::string::npos;
    EXPECT_EQ(1, reports);
}

TEST_F(CrashReportDeathTest, UnwritableDirectoryReportsToStandardOutput)
{
    options.morgue_dir = "/nonexistent-yorel-dir";
    const std::string out_path = dir + "stdout.txt";
    EXPECT_EXIT(
        {
            if (!freopen(out_path.c_str(), "w", stdout))
                _exit(3);
            write_crash_report();
            fflush(stdout);
            _exit(0);
        },
        testing::ExitedWithCode(0), "");

    const std::string out = read_file(out_path);
    EXPECT_EQ(0u, out.find("\nUnable to open file '/nonexistent-yorel-dir/crash-Crashy-")) << out;
    EXPECT_NE(std::string::npos, out.find("' for writing: No such file or directory\nRevision: "))
        << out;
    EXPECT_NE(std::string::npos, out.find("Player:\n")) << out;
    EXPECT_EQ(std::string::npos, out.find("\nMessages:\n")) << out;
}
} // namespace
