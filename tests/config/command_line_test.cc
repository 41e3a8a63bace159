// The environment variables and the two command-line passes: accepted and
// refused words, what each pass applies, the usage text and the exits.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "config/command_line.h"
#include "config/files.h"
#include "config/menu_sort_rule.h"
#include "config/option_line.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/state.h"
#include "temp_files.h"

namespace
{
// A command line as the program would get it, with a program path first.
struct command_line
{
    // The pointers in argv refer to the strings held here, so this list must be complete before
    // they are taken and must not change afterwards. A copied object would still point into the
    // strings of the first one.
    std::vector<std::string> words;
    std::vector<const char*> argv;

    command_line(std::initializer_list<const char*> args) : words{"/opt/yorel/bin/yorel"}
    {
        words.insert(words.end(), args.begin(), args.end());
        for (const std::string& w : words)
            argv.push_back(w.c_str());
    }
    // True runs the first pass, the one made before the init file is read; false runs the second.
    bool parse(bool rc_only)
    {
        return parse_command_line(static_cast<int>(argv.size()), argv.data(), rc_only);
    }
};

std::string make_temp_dir()
{
    // mkdtemp replaces the six X characters in this buffer with the name it chose, so the string
    // must be writable and holds the real path afterwards. A failure returns an empty path.
    std::string pattern = test_temp_base() + "yorel-cmdline-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return "";
    note_suite_temp_path(pattern);
    return pattern;
}
} // namespace

TEST(ParseCommandLine, NoOptionsChangesOnlyTheProgramDir)
{
    // The stale entry shows that a pass empties the list even when the line has no -rcdir.
    system_environment.rc_dirs.push_back("/stale");
    command_line cl{};
    EXPECT_TRUE(cl.parse(true));
    // The kernel's name of the running program wins over argv[0].
    EXPECT_EQ(system_environment.program_dir, executable_directory());
    EXPECT_NE(system_environment.program_dir, "");
    EXPECT_NE(system_environment.program_dir, "/opt/yorel/bin/");
    EXPECT_TRUE(system_environment.rc_dirs.empty());
    EXPECT_TRUE(system_environment.arguments.empty());
}

TEST(ParseCommandLine, NameAppliesInTheSecondPassOnly)
{
    // Case is ignored and one or two dashes are accepted.
    for (const char* spelling : {"-NAME", "--name", "-name"})
    {
        // The options are global, so the name set by the previous spelling has to go before the
        // first pass can be seen to leave it alone.
        options.name.clear();
        command_line cl{spelling, "Bob"};
        EXPECT_TRUE(cl.parse(true)) << spelling;
        EXPECT_EQ(options.name, "") << spelling;
        EXPECT_TRUE(cl.parse(false)) << spelling;
        EXPECT_EQ(options.name, "Bob") << spelling;
    }
    // A single dash counts as a value here, not as the start of another option.
    command_line dash{"-name", "-"};
    EXPECT_TRUE(dash.parse(false));
    EXPECT_EQ(options.name, "-");
}

TEST(ParseCommandLine, RefusedWordsAndTheirReports)
{
    // An empty error means the line is refused with nothing on stderr, as for a missing value, a
    // repeated option or a value that -plain does not take. "-5" is no count, so it is read as the
    // next option and reported as unknown. Two dashes at most are stripped, which leaves "---name"
    // unknown.
    const struct
    {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"-name"}, ""},
        {{"-name", "Bob", "-name", "Tim"}, ""},
        {{"-help"}, ""},
        {{"-plain", "x"}, ""},
        {{"-rc"}, ""},
        {{"-name", "Bo\tb"}, ""}, // control characters are refused in names
        {{"name", "Bob"}, "Option 'name' is invalid; options must be prefixed with -\n\n"},
        {{"--frobnicate"}, "Unknown option: --frobnicate\n\n"},
        {{"-scores", "-5"}, "Unknown option: -5\n\n"},
        {{"---name", "Bob"}, "Unknown option: ---name\n\n"},
    };
    for (const auto& c : cases)
    {
        std::vector<const char*> argv = {"yorel"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testing::internal::CaptureStderr();
        // These refusals already come in the first pass, even for options such as -name whose
        // value is applied in the second.
        EXPECT_FALSE(parse_command_line(static_cast<int>(argv.size()), argv.data(), true))
            << c.args[0];
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error) << c.args[0];
    }
}

TEST(ParseCommandLine, ScoreListings)
{
    // The count is held between 1 and 100: 500 becomes 100, 0 becomes 1, and text that is no
    // number also gives 1. Without a value it is -1. The option word alone picks the format.
    const struct
    {
        std::vector<const char*> args;
        int count;
        int format;
    } cases[] = {
        {{"-scores"}, -1, 1},      {{"-scores", "500"}, 100, 1}, {{"-tscores", "0"}, 1, 0},
        {{"-vscores", "7"}, 7, 2}, {{"-Tscores", "x"}, 1, 0},
    };
    for (const auto& c : cases)
    {
        // Neither starting value appears in the table's results, so a setting that was not written
        // would show.
        options.score_list_count = 0;
        options.score_list_format = -1;
        std::vector<const char*> argv = {"yorel"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const int argc = static_cast<int>(argv.size());
        // The first pass only steps over the count.
        EXPECT_TRUE(parse_command_line(argc, argv.data(), true));
        EXPECT_EQ(options.score_list_count, 0);
        EXPECT_TRUE(parse_command_line(argc, argv.data(), false));
        EXPECT_EQ(options.score_list_count, c.count) << c.args[0];
        EXPECT_EQ(options.score_list_format, c.format) << c.args[0];
    }
}

TEST(ParseCommandLine, SecondPassSettings)
{
    command_line cl{"-plain", "-species", "random", "-job",   "f",    "-scorefile",
                    "sc.txt", "-morgue",  "dumps/", "-macro", "keys/"};
    // The first pass accepts these words but leaves their settings as they were.
    EXPECT_TRUE(cl.parse(true));
    EXPECT_EQ(options.char_set, 1);
    EXPECT_EQ(options.species, 0);
    EXPECT_EQ(system_environment.score_file, "");

    EXPECT_TRUE(cl.parse(false));
    EXPECT_EQ(options.char_set, 0);
    // "random" is stored as '*', while a plain letter such as the job's is stored as itself.
    EXPECT_EQ(options.species, '*');
    EXPECT_EQ(options.job, 'f');
    EXPECT_EQ(system_environment.score_file, "sc.txt");
    EXPECT_EQ(system_environment.morgue_dir, "dumps/");
    EXPECT_EQ(options.macro_dir, "keys/");
}

TEST(ParseCommandLine, BothPassSettingsAndOptionalValues)
{
    // An -arena without teams must switch the arena on and leave this earlier text in place.
    system_environment.arena_teams = "earlier";
    command_line cl{"-dir", "base/", "-rc", "my.rc", "-mapstat", "5", "-arena"};
    EXPECT_TRUE(cl.parse(true));
    EXPECT_EQ(system_environment.yorel_dir, "base/");
    EXPECT_EQ(system_environment.init_file, "my.rc");
    EXPECT_TRUE(yorel_state.map_stat_gen);
    EXPECT_TRUE(yorel_state.arena);
    EXPECT_EQ(system_environment.arena_teams, "earlier");

    // The word after -mapstat starts with a dash, so it is read as an option and not as the value
    // of -mapstat.
    command_line teams{"-mapstat", "-name", "X", "-arena", "orc v elf"};
    EXPECT_TRUE(teams.parse(false));
    EXPECT_EQ(options.name, "X");
    EXPECT_EQ(system_environment.arena_teams, "orc v elf");
    // The words are copied once per run.
    EXPECT_EQ(
        system_environment.arguments,
        (std::vector<std::string>{"-dir", "base/", "-rc", "my.rc", "-mapstat", "5", "-arena"}));
}

TEST(ParseCommandLine, RcDirsRebuiltEachPass)
{
    const std::string a = make_temp_dir(), b = make_temp_dir();
    command_line cl{"-rcdir", a.c_str(), "--rcdir", b.c_str()};
    // The two spellings count as the same option, so a second directory on one line is refused.
    EXPECT_FALSE(cl.parse(true)); // each option once per pass
    command_line one{"-rcdir", a.c_str()};
    EXPECT_TRUE(one.parse(true));
    EXPECT_TRUE(one.parse(false));
    // One entry after two passes shows that the second pass replaced the list and did not add to
    // it.
    EXPECT_EQ(system_environment.rc_dirs, (std::vector<std::string>{a}));
    rmdir(a.c_str());
    rmdir(b.c_str());
}

TEST(ParseCommandLineDeathTest, RcDirThatIsNoDirectoryEndsTheProgram)
{
    // Death tests run the test again in a child: the paths must not vary.
    const std::string file = "rcdir_is_a_file.txt";
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the line is parsed.
    std::ofstream(file) << "x\n";
    command_line cl{"-rcdir", file.c_str()};
    EXPECT_EXIT(cl.parse(true), testing::ExitedWithCode(1), "Cannot find -rcdir \"" + file + "\"");
    unlink(file.c_str());
}

TEST(CheckCommandLineDeathTest, BadLineShowsTheUsageAndExitsWithOne)
{
    const std::string out = "usage_on_bad_command_line.txt";
    command_line cl{"-name"};
    // The statement runs in a child process, so redirecting stdout there leaves the test's own
    // output alone. The usage goes to a file because EXPECT_EXIT matches stderr only. Exit code 3
    // keeps a failed redirection apart from the expected 1.
    EXPECT_EXIT(
        {
            if (!freopen(out.c_str(), "w", stdout))
                exit(3);
            check_command_line(static_cast<int>(cl.argv.size()), cl.argv.data());
        },
        testing::ExitedWithCode(1), "");

    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, command_line_usage());
    // The size must hold before the fixed indexes below are used, hence ASSERT.
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "Command line options:");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[22], "  -arena \"<monster list> v <monster list> arena:<arena map>\"");
    // -mapstat is accepted on the command line but is left out of the usage text.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("mapstat"), std::string::npos);
    unlink(out.c_str());
}

TEST(CheckCommandLine, GoodLineReturns)
{
    command_line cl{"-name", "Bob"};
    check_command_line(static_cast<int>(cl.argv.size()), cl.argv.data());
    EXPECT_EQ(options.name, ""); // the first pass leaves the name to the second
}

TEST(ReadEnvironment, VariablesAndUnsetOnes)
{
    setenv("YOREL_NAME", "Envy", 1);
    setenv("YOREL_DIR", "/games/yorel/", 1);
    setenv("YOREL_RC", "env.rc", 1);
    read_environment();
    EXPECT_EQ(system_environment.player_name, "Envy");
    EXPECT_EQ(system_environment.yorel_dir, "/games/yorel/");
    EXPECT_EQ(system_environment.init_file, "env.rc");

    // A variable that is no longer set must clear the value read earlier, and a name with a
    // control character must end up empty in the same way.
    unsetenv("YOREL_DIR");
    setenv("YOREL_NAME", "Bad\x1bname", 1);
    read_environment();
    EXPECT_EQ(system_environment.yorel_dir, "");
    EXPECT_EQ(system_environment.player_name, "");
}

TEST(Precedence, CommandLineOverInitFileOverEnvironment)
{
    // The order below is that of a real start: environment, first pass, init file, second pass.
    // Each later source overwrites what an earlier one set.
    setenv("YOREL_RC", "env.rc", 1);
    read_environment();
    command_line cl{"-rc", "other.rc", "-name", "Bob"};
    ASSERT_TRUE(cl.parse(true));
    EXPECT_EQ(system_environment.init_file, "other.rc");

    // The init file is read between the passes; then the command line wins.
    apply_option_line(options, "name = Fred", false);
    apply_option_line(options, "save_dir = InitSaves/", false);
    ASSERT_TRUE(cl.parse(false));
    EXPECT_EQ(options.name, "Bob");
    // The command line says nothing about the save directory, so the init file's value survives
    // the second pass.
    EXPECT_EQ(options.save_dir, "InitSaves/");
}

TEST(CheckSaveDirs, CreatesBothAndTheMorgueOptionGivesWay)
{
    const std::string base = make_temp_dir();
    option_set opts;
    // Two missing levels and no final slash: the call has to create both levels and append the
    // slash.
    opts.save_dir = base + "/Saves/deep";
    opts.morgue_dir = base + "/unused/";
    system_environment.morgue_dir = base + "/Morgue";
    // The same call also turns a zero here into 5, as checked below.
    opts.evil_colour = 0;
    check_save_dirs(opts);
    EXPECT_EQ(opts.save_dir, base + "/Saves/deep/");
    EXPECT_EQ(opts.morgue_dir, base + "/Morgue/");
    EXPECT_EQ(access(opts.save_dir.c_str(), W_OK), 0);
    EXPECT_EQ(access(opts.morgue_dir.c_str(), W_OK), 0);
    // The morgue directory from the system environment replaced the option before anything was
    // created, so the option's own path must not exist.
    EXPECT_NE(access((base + "/unused").c_str(), F_OK), 0);
    EXPECT_EQ(opts.evil_colour, 5);
    // rmdir removes empty directories only, so the inner ones go before those that hold them.
    rmdir(opts.save_dir.c_str());
    rmdir((base + "/Saves").c_str());
    rmdir(opts.morgue_dir.c_str());
    rmdir(base.c_str());
}

TEST(CheckSaveDirsDeathTest, UncreatableDirectoryEndsTheProgram)
{
    // An ordinary file stands where the parent directory should be, so creating a directory
    // beneath it fails whatever the user's rights are.
    std::ofstream("save_dir_blocker") << "x\n";
    option_set opts;
    opts.save_dir = "save_dir_blocker/saves";
    EXPECT_EXIT(check_save_dirs(opts), testing::ExitedWithCode(1),
                "Save directory \"save_dir_blocker/saves/\" does not exist and I can't create it.");
    unlink("save_dir_blocker");
}
