// The arena through the real program: short contests on each shipped arena
// level write their results file and end with exit code 0, a bad
// specification writes its error line, and Escape cancels a contest.
#include "whole_game_fixture.h"

namespace
{
std::vector<std::string> result_lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

TEST_F(WholeGameTest, ArenaContestsWriteTheirResults)
{
    struct row
    {
        const char* spec;
        int rounds;
    } rows[] = {
        {"orc v goblin delay:0", 1},
        {"goblin, goblin v kobold t:3 delay:0 arena:small", 3},
        {"goblin v goblin t:2 delay:0 arena:default", 2},
    };
    const std::string path = run_dir + "/arena.result";
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.spec);
        unlink(path.c_str());
        ASSERT_NO_FATAL_FAILURE(start_program(args({"-arena", r.spec})));
        EXPECT_EQ(exit_status(120000), 0) << err();
        const std::vector<std::string> lines = result_lines(path);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], r.spec);
        int a = -1, b = -1, ties = 0;
        ASSERT_GE(sscanf(lines[1].c_str(), "%d-%d-%d", &a, &b, &ties), 2) << lines[1];
        EXPECT_EQ(a + b + ties, r.rounds) << lines[1];
    }

    unlink(path.c_str());
    ASSERT_NO_FATAL_FAILURE(start_program(args({"-arena", "orc v goblin arena:nowhere delay:0"})));
    EXPECT_EQ(exit_status(60000), 0);
    EXPECT_EQ(result_lines(path),
              (std::vector<std::string>{"orc v goblin arena:nowhere delay:0",
                                        "err: No arena maps named \"nowhere\""}));
}

TEST_F(WholeGameTest, EscapeCancelsAnArenaContest)
{
    const std::string spec = "ogre v ogre t:5 delay:400";
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-arena", spec})));
    key("Escape");
    EXPECT_EQ(exit_status(60000), 0) << err();
    // The round under way is not counted.
    EXPECT_EQ(result_lines(run_dir + "/arena.result"),
              (std::vector<std::string>{spec, "0-0"}));
}
