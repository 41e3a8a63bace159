// The score file and the log file: ranking, the 100-entry limit, whole-line
// reading, rewriting through a new file, the lock between processes, and the
// window of nearby scores.
#include "chronicle/hiscores.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "combat/ouch.h"
#include "config/command_line.h"
#include "config/options.h"
#include "foundation/state.h"
#include "player/species_job.h"
#include "player/species_type.h"
#include "temp_files.h"

namespace
{
score_entry scored(int score, const std::string& name)
{
    score_entry e;
    e.score = score;
    e.name = name;
    e.species = SP_HUMAN;
    e.job = JOB_FIGHTER;
    e.xl = 3;
    e.death_kind = DEATH_QUITTING;
    return e;
}

std::vector<std::string> lines_of(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The names and scores of the score file, in order.
std::vector<std::pair<std::string, int>> ranking(const std::string& path)
{
    std::vector<std::pair<std::string, int>> out;
    for (const std::string& line : lines_of(path))
    {
        score_entry e;
        e.parse_line(line);
        out.emplace_back(e.name, e.score);
    }
    return out;
}

struct ScoreFileTest : ::testing::Test
{
    void SetUp() override
    {
        saved_dir = options.save_dir;
        saved_override = system_environment.score_file;
        saved_newest = newest_score_index;
        options.save_dir = dir.path;
        system_environment.score_file.clear();
        newest_score_index = -1;
    }
    void TearDown() override
    {
        options.save_dir = saved_dir;
        system_environment.score_file = saved_override;
        newest_score_index = saved_newest;
    }
    std::string scores() const { return dir.path + "scores"; }
    std::string logfile() const { return dir.path + "logfile"; }

    // A file of `n` entries scored 1000, 990, ...
    void write_file(int n)
    {
        std::ofstream out(scores());
        for (int i = 0; i < n; ++i)
        {
            score_entry e = scored(1000 - 10 * i, "old" + std::to_string(i));
            out << e.line_text() << "\n";
        }
    }

    temp_directory dir{"yorel-scores"};
    std::string saved_dir, saved_override;
    int saved_newest = -1;
};
} // namespace

TEST_F(ScoreFileTest, AMissingFileGetsOneLine)
{
    EXPECT_FALSE(yorel_state.updating_scores);
    add_hiscore_entry(scored(50, "Ann"));
    EXPECT_FALSE(yorel_state.updating_scores);
    EXPECT_EQ(0, newest_score_index);
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"Ann", 50}}), ranking(scores()));
}

TEST_F(ScoreFileTest, EntriesAreRankedNewEqualScoresFirst)
{
    add_hiscore_entry(scored(50, "Ann"));
    add_hiscore_entry(scored(80, "Bo"));
    EXPECT_EQ(0, newest_score_index);
    add_hiscore_entry(scored(10, "Cy"));
    EXPECT_EQ(2, newest_score_index);
    add_hiscore_entry(scored(50, "Di"));
    EXPECT_EQ(1, newest_score_index);
    EXPECT_EQ(
        (std::vector<std::pair<std::string, int>>{{"Bo", 80}, {"Di", 50}, {"Ann", 50}, {"Cy", 10}}),
        ranking(scores()));
}

TEST_F(ScoreFileTest, AFullFileKeepsItsBestHundred)
{
    write_file(100);
    add_hiscore_entry(scored(505, "mid"));
    auto r = ranking(scores());
    ASSERT_EQ(100u, r.size());
    EXPECT_EQ(50, newest_score_index);
    EXPECT_EQ(std::make_pair(std::string("mid"), 505), r[50]);
    EXPECT_EQ(std::make_pair(std::string("old98"), 20), r[99]); // old99 (10) dropped off

    // Ranking 100th replaces the last line.
    add_hiscore_entry(scored(25, "last"));
    r = ranking(scores());
    ASSERT_EQ(100u, r.size());
    EXPECT_EQ(99, newest_score_index);
    EXPECT_EQ(std::make_pair(std::string("last"), 25), r[99]);

    // Lower than all: the file and the newest index stay.
    const std::string before = file_text(scores());
    add_hiscore_entry(scored(1, "low"));
    EXPECT_EQ(before, file_text(scores()));
    EXPECT_EQ(99, newest_score_index);
}

TEST_F(ScoreFileTest, AFileOfMoreThanAHundredLinesIsCut)
{
    write_file(120);
    add_hiscore_entry(scored(2000, "top"));
    EXPECT_EQ(100u, lines_of(scores()).size());
    EXPECT_EQ(0, newest_score_index);
}

TEST_F(ScoreFileTest, AnOverlongLineIsSkippedWhole)
{
    {
        std::ofstream out(scores());
        out << scored(90, "Ann").line_text() << "\n"
            << "name=" << std::string(MAX_SCORE_LINE_LENGTH + 10, 'x') << ":sc=70\n"
            << scored(60, "Bo").line_text() << "\n";
    }
    add_hiscore_entry(scored(80, "Cy"));
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{{"Ann", 90}, {"Cy", 80}, {"Bo", 60}}),
              ranking(scores()));

    // A line at the bound is read whole, not split into a second entry.
    FILE* f = file_with({});
    const std::string at_bound(MAX_SCORE_LINE_LENGTH, 'y');
    fprintf(f, "%s\nlast", at_bound.c_str());
    rewind(f);
    std::string line;
    ASSERT_TRUE(read_score_line(f, line, "test"));
    EXPECT_EQ(at_bound, line);
    ASSERT_TRUE(read_score_line(f, line, "test"));
    EXPECT_EQ("last", line);
    EXPECT_FALSE(read_score_line(f, line, "test"));
    fclose(f);
}

TEST_F(ScoreFileTest, AnOldFormatFileIsLeftAndTheLogStillWritten)
{
    {
        std::ofstream out(scores());
        out << ":old:format:line\n";
    }
    const std::string before = file_text(scores());
    add_hiscore_entry(scored(80, "Cy"));
    add_logfile_entry(scored(80, "Cy"));
    EXPECT_EQ(before, file_text(scores()));
    EXPECT_EQ(-1, newest_score_index);
    EXPECT_EQ(1u, lines_of(logfile()).size());
}

TEST_F(ScoreFileTest, TheLogKeepsEveryLineInOrder)
{
    score_entry a = scored(10, "Ann");
    add_logfile_entry(a);
    add_logfile_entry(scored(90, "Bo"));
    const auto lines = lines_of(logfile());
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(a.line_text(), lines[0]);
    EXPECT_NE(std::string::npos, lines[1].find("name=Bo"));
}

TEST_F(ScoreFileTest, AFailedWriteLeavesTheOldFiles)
{
    write_file(3);
    add_logfile_entry(scored(10, "Ann"));
    const std::string old_scores = file_text(scores());
    const std::string old_log = file_text(logfile());

    // The child may write no file larger than the old ones, so both
    // rewrites fail part-way.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = old_log.size() + 1;
        struct rlimit r = {limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        score_update_lock lock;
        add_hiscore_entry(scored(995, "new"));
        add_logfile_entry(scored(995, "new"));
        _exit(newest_score_index == -1 ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(old_scores, file_text(scores()));
    EXPECT_EQ(old_log, file_text(logfile()));
    // No half-written file is left beside them.
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(dir.path))
        files += f.path().filename() != "scores.lock";
    EXPECT_EQ(2, files);

    // Where the directory cannot be written (not for root), likewise.
    if (geteuid() != 0)
    {
        std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read
                                                   | std::filesystem::perms::owner_exec);
        add_hiscore_entry(scored(995, "new"));
        std::filesystem::permissions(dir.path, std::filesystem::perms::owner_all);
        EXPECT_EQ(old_scores, file_text(scores()));
    }
}

TEST_F(ScoreFileTest, TwoProcessesAddingAtOnceBothLand)
{
    constexpr int per_child = 15;
    pid_t children[2];
    for (int c = 0; c < 2; ++c)
    {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0)
        {
            for (int i = 0; i < per_child; ++i)
            {
                score_update_lock lock;
                const score_entry e = scored(100 * c + i, "p" + std::to_string(c));
                add_hiscore_entry(e);
                add_logfile_entry(e);
            }
            _exit(0);
        }
    }
    for (const pid_t child : children)
        waitpid(child, nullptr, 0);
    const auto r = ranking(scores());
    EXPECT_EQ(2u * per_child, r.size());
    EXPECT_TRUE(std::is_sorted(r.begin(), r.end(),
                               [](const auto& a, const auto& b) { return a.second > b.second; }));
    EXPECT_EQ(2u * per_child, lines_of(logfile()).size());
}

// The lock file is opened without following a link (a link to a missing
// file made that file), and a lock another game keeps is waited on for a
// bounded time only: the death goes on without the score entry, and says
// why.
TEST_F(ScoreFileTest, TheScoreLockFollowsNoLinkAndWaitsABoundedTime)
{
    write_file(1);
    const std::string old_scores = file_text(scores());
    const std::string victim = dir.path + "victim";
    std::filesystem::create_symlink(victim, scores() + ".lock");
    testing::internal::CaptureStderr();
    add_hiscore_entry(scored(995, "new"));
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStderr().find("scores.lock is a symbolic link"));
    EXPECT_FALSE(std::filesystem::exists(victim));
    EXPECT_EQ(old_scores, file_text(scores()));
    std::filesystem::remove(scores() + ".lock");

    // Another game's lock, held by a descriptor of its own.
    const int other = open((scores() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(0, flock(other, LOCK_EX));
    const int kept_wait = score_lock_wait_ms;
    score_lock_wait_ms = 200;
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    add_hiscore_entry(scored(995, "new"));
    add_logfile_entry(scored(995, "new"));
    const auto waited = std::chrono::steady_clock::now() - start;
    const std::string said = testing::internal::GetCapturedStderr();
    score_lock_wait_ms = kept_wait;
    close(other);
    EXPECT_NE(std::string::npos, said.find("held the score lock")) << said;
    // The score gave up only once it had polled for its whole wait: the
    // order of its sleeps, which no machine makes shorter.
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_EQ(old_scores, file_text(scores()));
    EXPECT_FALSE(std::filesystem::exists(logfile()));
    // Let go of, the lock is taken again at once.
    add_hiscore_entry(scored(995, "new"));
    EXPECT_NE(old_scores, file_text(scores()));
}

// A FIFO, a device or a giant file in place of the score file or the log
// file is refused at once, naming it, and left as it was: before, the FIFO
// blocked the death for ever and /dev/zero spun.
TEST_F(ScoreFileTest, SpecialOrGiantFilesAreRefusedByName)
{
    const std::string fifo = dir.path + "fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string giant = dir.path + "giant";
    std::ofstream(giant).close();
    ASSERT_EQ(0, truncate(giant.c_str(), 1LL << 36));
    const struct
    {
        std::string path;
        std::string why;
    } rows[] = {
        {fifo, fifo + " is a FIFO, not a regular file"},
        {"/dev/zero", "/dev/zero is a character device, not a regular file"},
        {giant, giant + " is larger than 16777216 bytes"},
    };
    for (const auto& row : rows)
    {
        system_environment.score_file = row.path;
        testing::internal::CaptureStderr();
        add_hiscore_entry(scored(50, "Ann"));
        EXPECT_EQ("failed to open score file for writing: " + row.why + "\n",
                  testing::internal::GetCapturedStderr());
        EXPECT_EQ(-1, newest_score_index);

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        list_scores(0, 0);
        EXPECT_EQ(row.why + "\n", testing::internal::GetCapturedStderr());
        EXPECT_EQ("No scores.\n", testing::internal::GetCapturedStdout());
    }
    system_environment.score_file.clear();

    ASSERT_EQ(0, mkfifo(logfile().c_str(), 0600));
    testing::internal::CaptureStderr();
    add_logfile_entry(scored(50, "Ann"));
    EXPECT_EQ("Entry not added - failure opening logfile for appending.: " + logfile()
                  + " is a FIFO, not a regular file\n",
              testing::internal::GetCapturedStderr());
    struct stat st;
    ASSERT_EQ(0, lstat(logfile().c_str(), &st));
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Control characters in a shared score file never reach the terminal: the
// listings print them as '?'.
TEST_F(ScoreFileTest, ListingsPrintControlCharactersAsQuestionMarks)
{
    {
        std::ofstream out(scores());
        out << scored(90, "Ann\x1b]2;owned\x07\x1b[31m").line_text() << "\n";
    }
    for (const int form : {-1, 0, 1, 2})
    {
        testing::internal::CaptureStdout();
        list_scores(0, form);
        const std::string shown = testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::string::npos, shown.find('\x1b')) << form;
        EXPECT_EQ(std::string::npos, shown.find('\x07')) << form;
        EXPECT_NE(std::string::npos, shown.find("Ann?]2;own")) << form << shown;
        if (form != 0)
        {
            EXPECT_NE(std::string::npos, shown.find("Ann?]2;owned??[31m")) << form << shown;
        }
    }

    const struct
    {
        const char* text;
        const char* shown;
    } rows[] = {
        {"plain\nlines", "plain\nlines"},
        {"tab\there\r", "tab?here?"},
        {"del\x7f", "del?"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x89", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x89"},
        {"csi\xc2\x9b"
         "31m",
         "csi??31m"}, // U+009B, a C1 control
        {"raw\x9b"
         "31m",
         "raw?31m"},                // a bare 8-bit CSI
        {"cut\xe2\x82", "cut??"},   // a sequence cut short
        {"long\xc0\xaf", "long??"}, // an overlong '/'
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.shown, printable_score_text(row.text)) << row.text;
}

TEST(NearbyScores, TheWindowAroundTheNewestEntry)
{
    const struct
    {
        int count, entries, newest, first, last;
    } cases[] = {
        {10, 100, 50, 40, 50}, // the newest itself may be left out
        {20, 100, 50, 40, 60},  {10, 100, 3, 0, 10}, {12, 5, 2, 0, 5}, {10, 100, 97, 87, 97},
        {20, 100, 95, 80, 100}, {0, 100, 50, 0, 0},  {5, 0, -1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::make_pair(c.first, c.last), nearby_score_range(c.count, c.entries, c.newest))
            << c.count << " " << c.entries << " " << c.newest;
}
