// The arena through the real program: short contests on each shipped arena
// level write their results file and end with exit code 0, a bad
// specification writes its error line, and Escape cancels a contest.
#include "screen_text.h"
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

// Runs a contest without a window wait and returns its exit code. A start
// the X server refuses ends at once, with code 255 and no results file; it
// is tried again, three times at most, as the fixture does for the window.
int run_contest(WholeGameTest& test, const std::vector<std::string>& args)
{
    const std::string path = test.run_dir + "/arena.result";
    int code = -1;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        unlink(path.c_str());
        test.start_program(args, attempt > 0);
        code = test.exit_status(120000);
        if (code != 255 || file_exists(path))
            break;
    }
    return code;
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
        {"orc v goblin arena_place:Orc:2 delay:0", 1},
    };
    const std::string path = run_dir + "/arena.result";
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.spec);
        EXPECT_EQ(run_contest(*this, args({"-arena", r.spec})), 0) << err();
        const std::vector<std::string> lines = result_lines(path);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], r.spec);
        int a = -1, b = -1, ties = 0;
        ASSERT_GE(sscanf(lines[1].c_str(), "%d-%d-%d", &a, &b, &ties), 2) << lines[1];
        EXPECT_EQ(a + b + ties, r.rounds) << lines[1];
    }

    // A round's set-up error goes into the file; one in the specification
    // itself comes before the file is opened and is only said.
    const std::string bad_map = "orc v goblin arena:nowhere delay:0";
    EXPECT_EQ(run_contest(*this, args({"-arena", bad_map})), 0);
    EXPECT_EQ(result_lines(path),
              (std::vector<std::string>{bad_map, "err: No arena maps named \"nowhere\""}));
    EXPECT_EQ(run_contest(*this, args({"-arena", "orc v goblin arena_place:Lab delay:0"})), 0);
    EXPECT_FALSE(file_exists(path));
    EXPECT_NE(err().find("Can't set arena place to the labyrinth."), std::string::npos) << err();
}

TEST_F(WholeGameTest, EscapeCancelsAnArenaContest)
{
    const std::string spec = "ogre v ogre t:5 delay:400";
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-arena", spec}), false));
    key("Escape");
    EXPECT_EQ(exit_status(60000), 0) << err();
    // The round under way is not counted.
    EXPECT_EQ(result_lines(run_dir + "/arena.result"),
              (std::vector<std::string>{spec, "0-0"}));
}

// With the message dump and the equipment lists on, the file holds each
// placed monster's kit, the turn lines and the result between its rules.
TEST_F(WholeGameTest, ArenaResultsCarryMessagesAndEquipment)
{
    std::ofstream(scratch + "/init.txt")
        << "tile_key_repeat_delay = 0\narena_dump_msgs = true\narena_list_eq = true\n";
    const std::string spec = "orc warrior v goblin delay:0";
    EXPECT_EQ(run_contest(*this, args({"-arena", spec})), 0) << err();
    const std::vector<std::string> lines = result_lines(run_dir + "/arena.result");
    ASSERT_GE(lines.size(), 8u);
    const std::string rule(40, '=');
    EXPECT_EQ(lines[0], spec);
    EXPECT_EQ(lines[1], rule);
    EXPECT_EQ(lines[lines.size() - 2], rule);
    auto has = [&](const std::string& text)
    { return std::find(lines.begin(), lines.end(), text) != lines.end(); };
    EXPECT_TRUE(has("orc warrior:"));
    EXPECT_TRUE(has("---- Turn #0 ----"));
    EXPECT_TRUE(has("An orc warrior enters the arena!"));
    const std::string& last = lines.back();
    EXPECT_TRUE(last == "1-0" || last == "0-1") << last;
    EXPECT_TRUE(has(last == "1-0" ? "---------- Winner: orc warrior! ----------"
                                  : "---------- Winner: goblin! ----------"));
    for (const std::string& line : lines)
        EXPECT_NE(line.rfind("DIAG: ", 0), 0u) << line;
}

namespace
{
// The results file's lines that tell a turn.
size_t turn_lines(const std::vector<std::string>& lines)
{
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("---- Turn #", 0) == 0; });
}
} // namespace

// During a round the look-around, the message history and the suspend key
// run between turns and the contest goes on after each; every such key
// first writes out what the results file holds so far. "q" cancels.
TEST_F(WholeGameTest, ArenaKeysPauseTheContestAndItGoesOn)
{
    std::ofstream(scratch + "/init.txt") << "tile_key_repeat_delay = 0\narena_dump_msgs = true\n";
    const std::string spec = "ogre v ogre t:3 delay:300";
    const std::string path = run_dir + "/arena.result";
    const screen_text_file screen(run_dir);
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-arena", spec}), false));
    // The contest's turns show in the file only when a key writes it out.
    // The round looks for a key once before each turn (the input report
    // counts the looks since the last key was read), so waiting for that
    // many looks lets that many turns pass, whatever the machine's load.
    const auto turns = [&](unsigned long count)
    {
        EXPECT_TRUE(game_window::wait_for([&] { return polls() >= count; }, 60000))
            << "the contest did not go on for " << count << " turns: " << file_text(report_path());
    };
    turns(5);

    key("x"); // look around, until Escape: the game waits for a key
    const size_t looked = turn_lines(result_lines(path));
    EXPECT_GT(looked, 0u) << "the look-around key did not write out the results";
    const picture looking = screenshot();
    const std::string looking_words = screen.words();
    press("Escape"); // the contest goes on
    turns(5);

    key("ctrl+p"); // the message history, until Escape
    const size_t replayed = turn_lines(result_lines(path));
    EXPECT_GT(replayed, looked) << "no turn between the two keys";
    const picture history = screenshot();
    const std::string history_words = screen.words();
    press("Escape");
    turns(3);
    // Suspend: nothing to do on this platform, but the key writes out the
    // results, taken between turns.
    press("ctrl+z");
    EXPECT_TRUE(
        game_window::wait_for([&] { return turn_lines(result_lines(path)) > replayed; }, 30000))
        << "no turn between the message history and the suspend key";

    key("q");
    EXPECT_EQ(exit_status(60000), 0) << err();
    const std::vector<std::string> lines = result_lines(path);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], spec);
    int a = -1, b = -1, ties = 0;
    ASSERT_GE(sscanf(lines.back().c_str(), "%d-%d-%d", &a, &b, &ties), 2) << lines.back();
    EXPECT_LT(a + b + ties, 3) << "the cancelled round counted";
    ASSERT_GT(looking.w, 0);
    ASSERT_GT(history.w, 0);
    EXPECT_NE(looking.px, history.px) << "the message history did not show";
    // By the words: the look-around's prompt, then the history of the
    // contest's messages and turns.
    EXPECT_NE(looking_words.find("Move the cursor around to observe a square"), std::string::npos)
        << looking_words;
    EXPECT_EQ(history_words.rfind("An ogre enters the arena!", 0), 0u) << history_words;
    EXPECT_NE(history_words.find("---- Turn #1 ----"), std::string::npos) << history_words;
}

// Test spawners on both sides keep the round going while their energy is
// balanced every turn, and every other monster suffers a miscast each turn;
// the contest runs until it is cancelled.
TEST_F(WholeGameTest, ArenaSpawnersAndMiscastsRunUntilCancelled)
{
    std::ofstream(scratch + "/init.txt") << "tile_key_repeat_delay = 0\narena_dump_msgs = true\n";
    const std::string spec = "test spawner, ogre v test spawner, ogre miscasts delay:0";
    const std::string path = run_dir + "/arena.result";
    ASSERT_NO_FATAL_FAILURE(start_game(args({"-arena", spec}), false));
    // The level fills with spawned monsters, each turn slower than the last;
    // the file is read as far as it has been written out.
    game_window::wait_for([&] { return turn_lines(result_lines(path)) > 5; });
    key("Escape");
    EXPECT_EQ(exit_status(60000), 0) << err();
    const std::vector<std::string> lines = result_lines(path);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "0-0");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "A test spawner enters the arena!"), 2);
    EXPECT_GT(turn_lines(lines), 5u);
}

// A side's own monster that the arena's rules refuse cannot be placed:
// the program ends at once with exit code 1 and says where it failed.
TEST_F(WholeGameTest, AnArenaSideThatCannotBePlacedEndsTheProgram)
{
    start_program(args({"-arena", "orc v goblin ban_glyphs:g delay:0"}));
    EXPECT_EQ(exit_status(120000), 1) << err();
    const std::string said = err();
    EXPECT_NE(said.find("Failed to create monster at ("), std::string::npos) << said;
    EXPECT_NE(said.find(") grd: "), std::string::npos) << said;
}
