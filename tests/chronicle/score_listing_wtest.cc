// Score-listing mode of the whole program: "-scores", "-tscores",
// "-vscores" with and without counts and "-scorefile" (also "-" for
// standard input) print the listing and end before any window opens.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combat/ouch.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "process_end.h"
#include "chronicle/score_entry.h"
#include "temp_files.h"

extern char** environ;

namespace
{
struct ScoreListingTest : ::testing::Test
{
    void SetUp() override
    {
        std::filesystem::create_directories(dir.path + "saves");
        std::ofstream out(dir.path + "saves/scores");
        for (int i = 0; i < 5; ++i)
        {
            score_entry e;
            e.score = 500 - 100 * i;
            e.name = "Rank" + std::to_string(i + 1);
            e.species = SP_HUMAN;
            e.job = JOB_FIGHTER;
            e.xl = 4;
            e.depth = 2;
            e.hp = 0;
            e.death_kind = DEATH_STARVATION;
            e.play_seconds = 90;
            e.turns = 300;
            out << e.line_text() << "\n";
        }
    }

    // A failed test tells how the last listing ended and what it said on
    // its error stream: an abort is named as one, not as a wrong status.
    void TearDown() override
    {
        if (HasFailure() && ran)
            std::printf("the listing %s, saying:\n%s\n", process_end_text(end_status).c_str(),
                        file_text(dir.path + "listing.err").c_str());
    }

    // Runs the program in the scratch directory, standard input from `input`
    // when given; its exit status, with its output in `out` (-1 when it was
    // ended by a signal: end_status has its wait status).
    int run(const std::vector<std::string>& args, const std::string& input = "/dev/null")
    {
        std::vector<std::string> words{YOREL_EXECUTABLE};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        std::vector<std::string> env_text{"LSAN_OPTIONS=detect_leaks=0"};
        for (char** e = environ; *e; ++e)
        {
            const std::string var = *e;
            if (var.rfind("DISPLAY=", 0) != 0 && var.rfind("YOREL_", 0) != 0
                && var.rfind("LSAN_OPTIONS=", 0) != 0)
                env_text.push_back(var);
        }
        std::vector<char*> env;
        for (std::string& e : env_text)
            env.push_back(e.data());
        env.push_back(nullptr);

        const std::string out_file = dir.path + "listing.out";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.path.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir.path + "listing.err").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        ran = true;
        end_status = status;
        out = file_text(out_file);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    size_t lines_starting(const std::string& prefix) const
    {
        size_t n = 0;
        for (size_t at = 0; at < out.size();)
        {
            n += out.compare(at, prefix.size(), prefix) == 0;
            const size_t end = out.find('\n', at);
            at = end == std::string::npos ? out.size() : end + 1;
        }
        return n;
    }

    temp_directory dir{"yorel-listing"};
    std::string out;
    bool ran = false;     // a listing ran in this test
    int end_status = -1;  // its wait status
};
} // namespace

TEST_F(ScoreListingTest, ListingsInEachFormWithAndWithoutCounts)
{
    const struct
    {
        std::vector<std::string> args;
        size_t entries;
        const char* marker; // a text of the form, once per entry
    } cases[] = {
        {{"-scores"}, 5, "Starved to death"},       {{"-scores", "2"}, 2, "Starved to death"},
        {{"-scores", "0"}, 1, "Starved to death"},  {{"-scores", "500"}, 5, "Starved to death"},
        {{"-tscores"}, 5, " starved to death (D:"}, {{"-tscores", "3"}, 3, " starved to death (D:"},
        {{"-vscores", "1"}, 1, "The game lasted "}, {{"-vscores"}, 5, "The game lasted "},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(0, run(c.args)) << c.args[0];
        size_t numbered = 0;
        for (size_t i = 1; i <= 5; ++i)
        {
            char number[8];
            snprintf(number, sizeof number, "%3zu.", i);
            numbered += lines_starting(number);
        }
        EXPECT_EQ(c.entries, numbered) << c.args[0] << "\n" << out;
        size_t markers = 0;
        for (size_t at = out.find(c.marker); at != std::string::npos;
             at = out.find(c.marker, at + 1))
            ++markers;
        EXPECT_EQ(c.entries, markers) << c.args[0] << "\n" << out;
        EXPECT_EQ(0u, out.rfind("  1.", 0)) << out;
        EXPECT_NE(std::string::npos, out.find("Rank1")) << out;
    }
    // The one-line listing is one line per entry, best first.
    ASSERT_EQ(0, run({"-tscores"}));
    EXPECT_EQ(5, std::count(out.begin(), out.end(), '\n')) << out;
    EXPECT_LT(out.find("Rank1"), out.find("Rank5"));
}

TEST_F(ScoreListingTest, AScoreFileAloneListsScoreLines)
{
    ASSERT_EQ(0, run({"-scorefile", "saves/scores"}));
    EXPECT_EQ(5u, lines_starting("v=")) << out;

    // "-" reads standard input.
    ASSERT_EQ(0, run({"-scorefile", "-"}, dir.path + "saves/scores"));
    EXPECT_EQ(5u, lines_starting("v=")) << out;
    ASSERT_EQ(0, run({"-scorefile", "-", "-tscores", "2"}, dir.path + "saves/scores"));
    EXPECT_EQ(1u, lines_starting("  2.")) << out;
    EXPECT_EQ(0u, lines_starting("  3.")) << out;

    ASSERT_EQ(0, run({"-scorefile", "missing"}));
    EXPECT_EQ("No scores.\n", out);
}

TEST_F(ScoreListingTest, AnOldFormatFileEndsTheListingWithOne)
{
    {
        std::ofstream old(dir.path + "saves/scores");
        old << ":1234:old\n";
    }
    EXPECT_EQ(1, run({"-scores"}));
}
