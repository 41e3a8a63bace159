// Reading option files: the search for the init file, the sources of lines,
// the sorting of every line kind with Lua off and on (the chunks compared as
// text, and run), Lua errors, "opt" items, the steps at the end of a read,
// what an included file may be, over-long lines, the nesting of includes,
// the expansion budget of one read and the shipped init file.
#include "config/init_file.h"

#include <climits>
#include <cstdio>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/command_line.h"
#include "config/menu_sort_rule.h"
#include "config/option_line.h"
#include "config/option_patterns.h"
#include "config/option_variables.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "message_fixture.h"
#include "temp_files.h"

namespace
{
void write_file(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, f) << path;
    fputs(text.c_str(), f);
    fclose(f);
}

// Reads the file as the init file and returns the warnings it gave.
std::vector<std::string> read_as_init_file(option_set& opts, const std::string& path)
{
    yorel_state.startup_errors.clear();
    opts.init_file_name = path;
    include_option_file(opts, path, false, false);
    std::vector<std::string> warnings = yorel_state.startup_errors;
    yorel_state.startup_errors.clear();
    return warnings;
}

bool has_warning(const std::vector<std::string>& warnings, const std::string& part)
{
    for (const std::string& w : warnings)
        if (w.find(part) != std::string::npos)
            return true;
    return false;
}

long peak_memory_kib()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

TEST(InitFile, IncludesThatAreNoFileOrAlreadyReadAreSkippedAndReadingGoesOn)
{
    temp_directory dir("yorel-init");
    const std::string main = dir.path + "main.txt";
    const std::string pipe = dir.path + "pipe";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    ASSERT_EQ(0, symlink(main.c_str(), (dir.path + "alias.txt").c_str()));
    // A sparse file of 20 GB of NULs, no disk blocks.
    const std::string giant = dir.path + "giant.txt";
    write_file(giant, "");
    ASSERT_EQ(0, truncate(giant.c_str(), 20LL * 1000 * 1000 * 1000));
    write_file(main, "include = /dev/zero\n"
                     "$after_zero := 1\n"
                     "include = "
                         + pipe
                         + "\n"
                           "$after_pipe := 2\n"
                           "include = "
                         + dir.path
                         + "alias.txt\n"
                           "include = "
                         + dir.path
                         + "./main.txt\n"
                           "$after_self := 3\n"
                           "include = "
                         + dir.path
                         + "\n"
                           "$after_dir := 4\n"
                           "include = "
                         + giant
                         + "\n"
                           "$after_giant := 5\n");

    option_set opts;
    const std::vector<std::string> warnings = read_as_init_file(opts, main);
    EXPECT_TRUE(has_warning(warnings, "Skipping include of \"/dev/zero\": /dev/zero is a "
                                      "character device, not a regular file."));
    EXPECT_TRUE(has_warning(warnings, "Skipping include of \"" + pipe + "\": " + pipe
                                          + " is a FIFO, not a regular file."));
    EXPECT_TRUE(
        has_warning(warnings, "Skipping previously included file: \"" + dir.path + "alias.txt\"."));
    EXPECT_TRUE(has_warning(warnings,
                            "Skipping previously included file: \"" + dir.path + "./main.txt\"."));
    EXPECT_TRUE(has_warning(warnings, "Skipping include of \"" + dir.path + "\": " + dir.path
                                          + " is a directory, not a regular file."));
    EXPECT_TRUE(has_warning(warnings, "Skipping include of \"" + giant + "\": " + giant
                                          + " is larger than 268435456 bytes."));
    EXPECT_EQ(warnings.size(), 6u);
    EXPECT_EQ("1", opts.variables["after_zero"]);
    EXPECT_EQ("2", opts.variables["after_pipe"]);
    EXPECT_EQ("3", opts.variables["after_self"]);
    EXPECT_EQ("4", opts.variables["after_dir"]);
    EXPECT_EQ("5", opts.variables["after_giant"]);
    EXPECT_EQ(0, opts.include_depth);
}

TEST(InitFile, IncludesTogetherHoldToOneFilesBound)
{
    temp_directory dir("yorel-init");
    // Two sparse files of 150 MiB of NULs, each within the bound alone.
    const std::string first = dir.path + "first.txt";
    const std::string second = dir.path + "second.txt";
    for (const std::string& path : {first, second})
    {
        write_file(path, "");
        ASSERT_EQ(0, truncate(path.c_str(), 150LL << 20));
    }
    const std::string main = dir.path + "main.txt";
    write_file(main, "include = " + first + "\ninclude = " + second + "\n$after := yes\n");
    option_set opts;
    const std::vector<std::string> warnings = read_as_init_file(opts, main);
    EXPECT_TRUE(has_warning(warnings, "Skipping include of \"" + second
                                          + "\": the included files would pass 268435456 "
                                            "bytes."));
    EXPECT_FALSE(has_warning(warnings, "Skipping include of \"" + first));
    EXPECT_EQ("yes", opts.variables["after"]);
    // The total is the game's: a later include outside every other (as a
    // script's in play is) shares it, and only the next read of the init
    // file, which starts from the defaults, has its own.
    opts.included_files.clear();
    const std::vector<std::string> in_play = read_as_init_file(opts, second);
    EXPECT_TRUE(has_warning(in_play, "would pass"));
    set_default_options(opts);
    const std::vector<std::string> again = read_as_init_file(opts, first);
    EXPECT_FALSE(has_warning(again, "would pass"));
}

TEST(InitFile, IncludesNestSixteenDeep)
{
    temp_directory dir("yorel-init");
    // level0.txt includes level1.txt, and so on; each sets its own variable.
    for (int i = 0; i < 20; ++i)
        write_file(dir.path + "level" + std::to_string(i) + ".txt",
                   "$level" + std::to_string(i) + " := yes\n" + "include = " + dir.path + "level"
                       + std::to_string(i + 1) + ".txt\n");
    option_set opts;
    const std::vector<std::string> warnings = read_as_init_file(opts, dir.path + "level0.txt");
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ("Skipping include of \"" + dir.path
                  + "level16.txt\": includes nested more than 16 "
                    "deep.",
              warnings[0]);
    EXPECT_EQ(1u, opts.variables.count("level15"));
    EXPECT_EQ(0u, opts.variables.count("level16"));
    EXPECT_EQ(0, opts.include_depth);
}

TEST(InitFile, AnOverLongLineIsSkippedWithoutBeingHeld)
{
    temp_directory dir("yorel-init");
    const std::string path = dir.path + "long.txt";
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, f);
    fputs("$before := 31\n# 200 MB follow\n$huge := ", f);
    const std::string chunk(1024 * 1024, '7');
    for (int i = 0; i < 200; ++i)
        fwrite(chunk.data(), 1, chunk.size(), f);
    fputs("\n$after := 33\n", f);
    // A line just within the bound is read.
    fputs(("$long := " + std::string(MAX_OPTION_LINE - 9, 'x') + "\n").c_str(), f);
    fputs("$last := 34", f);
    fclose(f);

    const long before = peak_memory_kib();
    option_set opts;
    const std::vector<std::string> warnings = read_as_init_file(opts, path);
    EXPECT_EQ(std::vector<std::string>{"Skipping over-long line 3 of \"" + path + "\"."}, warnings);
    EXPECT_LT(peak_memory_kib() - before, 50 * 1024); // far less than the line
    EXPECT_EQ("31", opts.variables["before"]);
    EXPECT_EQ(0u, opts.variables.count("huge"));
    EXPECT_EQ("33", opts.variables["after"]);
    EXPECT_EQ(MAX_OPTION_LINE - 9, opts.variables["long"].size());
    EXPECT_EQ("34", opts.variables["last"]); // the last line needs no line break
    unlink(path.c_str());
}

TEST(InitFile, VariablesStopExpandingPastTheBudgetOfARead)
{
    temp_directory dir("yorel-init");
    const std::string path = dir.path + "double.txt";
    // Doubling to 16 KiB, then lines of 32 KiB each: 1 MiB is passed after
    // thirty-two of them.
    std::string text = "$a := " + std::string(16, 'x') + "\n";
    for (int i = 0; i < 10; ++i)
        text += "$a := $a$a\n";
    for (int i = 0; i < 40; ++i)
        text += "$b" + std::string(i + 1, 'b') + " := $a$a\n";
    text += "$after := $a\n"
            "$plain := 41\n";
    write_file(path, text);

    option_set opts;
    std::vector<std::string> warnings = read_as_init_file(opts, path);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("variables are no longer expanded"));
    EXPECT_EQ(16u * 1024, opts.variables["a"].size());
    EXPECT_EQ(32u * 1024, opts.variables["bbbbbbbbbbbbbbbbbbbb"].size());
    EXPECT_EQ("$a", opts.variables["after"]);
    EXPECT_EQ("41", opts.variables["plain"]);
    EXPECT_LE(opts.expanded_bytes, MAX_EXPANSION_PER_READ);

    // The next read has a budget of its own.
    write_file(path, "$c := 1\n$d := $c$c\n");
    warnings = read_as_init_file(opts, path);
    EXPECT_TRUE(has_warning(warnings, "Skipping previously included file"));
    opts.included_files.clear();
    warnings = read_as_init_file(opts, path);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ("11", opts.variables["d"]);
}

// ---------------------------------------------------------------------------
// Sources of lines

TEST(InitLineSources, FilesAndTextsGiveWholeLinesWithoutTheirBreaks)
{
    // A line of 300 characters arrives whole; so does a last line without a
    // break, and a Windows line end loses its carriage return.
    const std::string long_line(300, 'a');
    FILE* f = file_with(std::vector<unsigned char>());
    fputs((long_line + "\nsecond\r\n\nlast").c_str(), f);
    rewind(f);
    FileLineInput file_input(f);
    std::vector<std::string> lines;
    while (!file_input.eof())
    {
        lines.push_back(file_input.getline());
        EXPECT_FALSE(file_input.line_was_skipped());
    }
    EXPECT_EQ((std::vector<std::string>{long_line, "second", "", "last"}), lines);
    EXPECT_EQ("", file_input.getline());
    fclose(f);

    FileLineInput no_file(nullptr);
    EXPECT_TRUE(no_file.eof());

    const std::string text = "one\n\ntwo\n";
    StringLineInput string_input(text);
    lines.clear();
    while (!string_input.eof())
        lines.push_back(string_input.getline());
    EXPECT_EQ((std::vector<std::string>{"one", "", "two"}), lines);
    EXPECT_EQ("", string_input.getline());
}

// ---------------------------------------------------------------------------
// Sorting lines

namespace
{
// The conditional chunk that the lines make.
std::string conditional_text(const std::vector<std::string>& lines, bool run_lua)
{
    option_set opts;
    opts.init_file_name = "init.txt";
    init_line_sorter sorter(opts, run_lua);
    for (const std::string& line : lines)
        sorter.add_line(line);
    return sorter.conditional_chunk().source;
}

// A global of the user interpreter as text ("nil" when unset), then unset.
std::string take_lua_global(const char* name)
{
    lua_State* ls = ylua.lua_state();
    lua_getglobal(ls, name);
    const std::string value = lua_isnil(ls, -1)       ? "nil"
                              : lua_isboolean(ls, -1) ? (lua_toboolean(ls, -1) ? "true" : "false")
                                                      : lua_tostring(ls, -1);
    lua_pop(ls, 1);
    lua_pushnil(ls);
    lua_setglobal(ls, name);
    return value;
}

// The messages on the error channel since the history was cleared.
std::vector<std::string> error_messages()
{
    flush_pending_message();
    std::vector<std::string> found;
    for (int slot = 0; slot < next_message_slot(); ++slot)
        if (stored_message(slot).channel == MSGCH_ERROR)
            found.push_back(std::string(stored_message(slot).text));
    return found;
}

class InitLinesTest : public MessageWindowTest
{
protected:
    void read_text(const std::string& text, bool run_lua)
    {
        options.init_file_name = "test-init.txt";
        StringLineInput input(text);
        read_option_lines(options, input, run_lua, true);
    }
};
} // namespace

TEST(InitLineSorting, LuaPartsMakeTheConditionalChunkLineForLine)
{
    struct
    {
        std::vector<std::string> lines;
        std::string chunk;
    } cases[] = {
        // One-line conditionals around an option line.
        {{"<if x then>", "show_gold_turns = true", "<end>"},
         " if x then\n yorel.setopt( [[ show_gold_turns = true ]] )\n end"},
        {{"L<if x then>", "  a = 1", "  b = 2", "L<end>"},
         " if x then\n yorel.setopt( [[   a = 1\n   b = 2 ]] )\n end"},
        // A conditional over several lines enters as it stands; ">L" adds
        // nothing, a line ending in its first '>' ends it with its text.
        {{"L<", "if y > 2 then", "  z = 1", ">L"}, " if y > 2 then\n   z = 1"},
        {{"<", "w = 1", "v = 2>"}, " w = 1\n v = 2"},
        // Lua lines, with comments and empty lines keeping the numbering;
        // a Lua line closes the open wrapper on the line before it.
        {{": a = 1", "# note", "", "easy_open = false", "hp_warning = 5", ":b = 2"},
         "  a = 1\n\n\n yorel.setopt( [[ easy_open = false\n hp_warning = 5 ]] )\n b = 2"},
        // Option lines before the first Lua are applied, not wrapped; an
        // empty ":" line still counts as Lua seen.
        {{"easy_open = false", ":", "hp_warning = 5"}, " yorel.setopt( [[ hp_warning = 5"},
        // Blocks go to the block chunk, never to this one.
        {{"{ q = 1 }", "Lua{", "r = 2", "}Lua"}, ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.chunk, conditional_text(c.lines, true)) << c.lines[0];
        EXPECT_EQ("", conditional_text(c.lines, false)) << c.lines[0];
    }
}

TEST_F(InitLinesTest, WithoutLuaOnlyTheOptionLinesCountInFileOrder)
{
    read_text(":hp_warning = 1\n"
              "<if false then>\n"
              "hp_warning = 7\n"
              "<end>\n"
              "{\n"
              "lua_block_ran = true\n"
              "hp_warning = 8\n"
              "}\n"
              "L<\n"
              "mp_warning = 3\n"
              ">L\n"
              "easy_open = false\n",
              false);
    // The line inside the block is Lua, and so is the one inside "L<".
    EXPECT_EQ(7, options.hp_warning);
    EXPECT_EQ(0, options.mp_warning);
    EXPECT_FALSE(options.easy_open);
    EXPECT_EQ("nil", take_lua_global("lua_block_ran"));
    EXPECT_EQ(std::vector<std::string>{}, error_messages());
}

TEST_F(InitLinesTest, WithLuaOptionLinesTakeEffectWhereTheLuaLetsThem)
{
    for (const char* x : {"true", "false"})
    {
        set_default_options(options);
        read_text(std::string(":x_flag = ") + x
                      + "\n"
                        "<if x_flag then>\n"
                        "show_gold_turns = true\n"
                        "<end>\n"
                        "hp_warning = 3\n",
                  true);
        EXPECT_EQ(std::string(x) == "true", options.show_gold_turns) << x;
        EXPECT_EQ(3, options.hp_warning) << x;
        take_lua_global("x_flag");
    }
    // The Lua's order, not the file's: the loop applies the line three
    // times, adding to a list each time.
    set_default_options(options);
    const size_t before = options.note_monsters.size();
    read_text("<for i = 1, 3 do>\nnote_monsters += goblin\n<end>\n", true);
    EXPECT_EQ(before + 3, options.note_monsters.size());
    EXPECT_EQ(std::vector<std::string>{}, error_messages());
}

TEST_F(InitLinesTest, BlocksRunWhenTheyCloseAndOneLineBlocksAtOnce)
{
    read_text("{ block_one = 'one' }\n"
              "Lua{\n"
              "block_two = 0 +\n"
              "#'four' -- a Lua length, not a comment\n"
              "}Lua\n"
              // A "}" inside the text does not end a block on its line.
              "Lua{ block_three = { { 3 } }\n"
              "block_three = block_three[1][1]\n"
              "}\n",
              true);
    EXPECT_EQ("one", take_lua_global("block_one"));
    EXPECT_EQ("4", take_lua_global("block_two"));
    EXPECT_EQ("3", take_lua_global("block_three"));
    EXPECT_EQ(std::vector<std::string>{}, error_messages());

    // The Lua runs in the user interpreter, which has no file or system
    // library.
    read_text("{ sandbox_libraries = type(io) .. ' ' .. type(os) .. ' ' .. type(string) }\n", true);
    EXPECT_EQ("nil nil table", take_lua_global("sandbox_libraries"));

    // A block left open at the end is dropped; an empty one is no error.
    read_text("{}\n{\n}\n{\nblock_four = 4\n", true);
    EXPECT_EQ("nil", take_lua_global("block_four"));
    EXPECT_EQ(std::vector<std::string>{}, error_messages());
}

TEST_F(InitLinesTest, LuaErrorsNameTheFileAndLineAndReadingGoesOn)
{
    read_text("easy_open = false\n"
              "{\n"
              "local a = 1\n"
              "error('in a block')\n"
              "}\n"
              "{ x = = 1 }\n"
              ": error('in a line')\n"
              "hp_warning = 4\n",
              true);
    const std::vector<std::string> errors = error_messages();
    ASSERT_EQ(3u, errors.size());
    EXPECT_EQ("Lua error: test-init.txt:4: in a block", errors[0]);
    EXPECT_EQ(0u, errors[1].find("Lua error: test-init.txt:6:")) << errors[1];
    // The conditional chunk runs at the end: its error comes last, and the
    // option line wrapped before the failing line never ran.
    EXPECT_EQ("Lua error: test-init.txt:7: in a line", errors[2]);
    EXPECT_FALSE(options.easy_open);
    EXPECT_EQ(10, options.hp_warning);

    // The error's text is shown as it is, never read as colour mark-up.
    clear_message_history();
    int from = 0;
    read_text("{ error('<red>x</red>', 0) }\n", true);
    flush_pending_message();
    EXPECT_EQ(get_recent_messages(from, false, nullptr),
              std::vector<std::string>{"Lua error: <red>x</red>"});
}

TEST_F(InitLinesTest, AChunkWhoseBindingsOutrunTheWatchdogIsKilledAndReadingGoesOn)
{
    const int saved_initial = ylua.initial_delay;
    const int saved_max = ylua.max_delay;
    ylua.initial_delay = ylua.max_delay = 1;
    read_text("{\n"
              "local big = string.rep('x', 2^18)\n"
              "for i = 1, 80 do yorel.trim(big) end\n"
              "}\n"
              "hp_warning = 4\n",
              true);
    ylua.initial_delay = saved_initial;
    ylua.max_delay = saved_max;
    const std::vector<std::string> errors = error_messages();
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find(LUA_KILL_MESSAGE)) << errors[0];
    EXPECT_EQ(4, options.hp_warning);
}

TEST_F(InitLinesTest, AHugeLuaChunkIsNotRun)
{
    std::string text = "{\nhuge_block = 1\n";
    const std::string line = "-- " + std::string(1000, 'x') + "\n";
    for (size_t size = 0; size <= MAX_INIT_LUA_CHUNK; size += line.size())
        text += line;
    text += "}\n{ after_huge = 2 }\n";
    read_text(text, true);
    EXPECT_EQ("nil", take_lua_global("huge_block"));
    EXPECT_EQ("2", take_lua_global("after_huge"));
    const std::vector<std::string> errors = error_messages();
    ASSERT_EQ(1u, errors.size());
    EXPECT_NE(std::string::npos, errors[0].find("bytes of Lua in one piece; not run."))
        << errors[0];
}

TEST_F(InitLinesTest, SetoptAndReadOptionsReachTheReaderFromLua)
{
    temp_directory dir("yorel-init");
    write_file(dir.path + "extra.txt", "hp_warning = 6\n: from_extra = 'yes'\n");
    options.init_file_name = dir.path + "init.txt";
    apply_option_line(options, "short := mp_warning", false);
    ASSERT_EQ(0, ylua.lua_execstring("yorel.setopt('short = 9\\neasy_open = false')"));
    EXPECT_EQ(9, options.mp_warning); // the alias was kept
    EXPECT_FALSE(options.easy_open);
    ASSERT_EQ(0, ylua.lua_execstring("yorel.read_options('extra.txt')"));
    EXPECT_EQ(6, options.hp_warning);
    EXPECT_EQ("yes", take_lua_global("from_extra"));
}

TEST(InitFile, OptItemsAndTheStepsAtTheEndOfARead)
{
    option_set opts;
    apply_option_line(opts, "opt = autopickup_no_burden, !easy_open, hp_warning:25", false);
    EXPECT_TRUE(opts.autopickup_no_burden);
    EXPECT_FALSE(opts.easy_open);
    EXPECT_EQ(25, opts.hp_warning);

    struct
    {
        const char* text;
        int colour;
    } cases[] = {{"$evil := red\n", 4},
                 {"", -1},
                 {"$evil := 4\n", -1},
                 {"$evil := fire\n", 32},
                 {"$evil := pink\n", -1}};
    for (const auto& c : cases)
    {
        set_default_options(opts);
        const std::string text = c.text;
        StringLineInput input(text);
        read_option_lines(opts, input, false, true);
        EXPECT_EQ(c.colour, opts.evil_colour) << c.text;
        EXPECT_EQ(1u, opts.variables.count("evil")); // looked up, so entered
    }

    // The stop-with-prompt conditions are stop conditions too.
    set_default_options(options);
    options.explore_stop = 0;
    const std::string text = "explore_stop_prompt = altars\n";
    StringLineInput input(text);
    read_option_lines(options, input, false, true);
    EXPECT_EQ(0x40, options.explore_stop);
}

// ---------------------------------------------------------------------------
// Finding the init file

namespace
{
// A scratch tree: two "-rcdir" directories, a yorel directory and a "run"
// directory that is the current directory, with ".." above it.
class InitSearchTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        ASSERT_TRUE(getcwd(saved_cwd, sizeof saved_cwd));
        for (const char* sub : {"rc1", "rc2", "base", "run"})
            ASSERT_EQ(0, mkdir((dir.path + sub).c_str(), 0755));
        ASSERT_EQ(0, chdir((dir.path + "run").c_str()));
        system_environment.init_file.clear();
        system_environment.rc_dirs = {dir.path + "rc1", dir.path + "rc2/"};
        system_environment.yorel_dir = dir.path + "base";
        yorel_state.startup_errors.clear();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, chdir(saved_cwd));
        MessageWindowTest::TearDown();
    }

    // Writes a file that tells which it was.
    void place(const std::string& path)
    {
        write_file(path, "$from := " + path + "\n");
        placed.push_back(path);
    }

    temp_directory dir{"yorel-search"};
    char saved_cwd[PATH_MAX];
    std::vector<std::string> placed;
};
} // namespace

TEST_F(InitSearchTest, TheFirstOfTheSearchOrderIsReadThenTheShippedFile)
{
    // In the order of the search; each is removed in turn, so the next one
    // is found.
    const std::vector<std::pair<std::string, std::string>> order = {
        {dir.path + "rc1/.yorelrc", dir.path + "rc1/.yorelrc"},
        {dir.path + "rc1/init.txt", dir.path + "rc1/init.txt"},
        {dir.path + "rc2/.yorelrc", dir.path + "rc2/.yorelrc"},
        {dir.path + "rc2/init.txt", dir.path + "rc2/init.txt"},
        {dir.path + "base/init.txt", dir.path + "base/init.txt"},
        {dir.path + "run/init.txt", "init.txt"},
        {dir.path + "init.txt", "../init.txt"},
    };
    for (const auto& entry : order)
        place(entry.first);
    for (const auto& entry : order)
    {
        EXPECT_EQ("", load_init_file(false));
        EXPECT_EQ(entry.second, options.init_file_name);
        EXPECT_EQ(entry.first, options.variables["from"]);
        unlink(entry.first.c_str());
    }
    // Last the data directories, where the shipped file lies.
    EXPECT_EQ("", load_init_file(false));
    EXPECT_NE(std::string::npos, options.init_file_name.find("settings/init.txt"))
        << options.init_file_name;

    // A named file wins, and one that cannot be read says so; a directory
    // or a pipe is not read either.
    place(dir.path + "rc1/init.txt");
    const std::string fifo = dir.path + "fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    for (const std::string& bad : {dir.path + "missing.txt", dir.path + "base", fifo})
    {
        system_environment.init_file = bad;
        EXPECT_EQ("(\"" + bad + "\" is not readable)", load_init_file(false));
    }
    EXPECT_EQ(0u, options.variables.count("from")); // the defaults, nothing read
}

TEST_F(InitSearchTest, IncludesAreReadOnceWithLuaAndTheirAliasesPutBack)
{
    const std::string init = dir.path + "rc1/init.txt";
    write_file(dir.path + "rc1/extra.txt", "inner := hp_warning\n"
                                           "inner = 12\n"
                                           ": included_runs = (included_runs or 0) + 1\n");
    write_file(init, "include = extra.txt\n"
                     "include = extra.txt\n"
                     "include = ./init.txt\n"
                     "inner = 99\n");
    for (const bool run_lua : {false, true})
    {
        mesclr(true);
        clear_message_history();
        yorel_state.startup_errors.clear();
        EXPECT_EQ("", load_init_file(run_lua));
        EXPECT_EQ(12, options.hp_warning);
        EXPECT_EQ(0u, options.aliases.count("inner"));
        EXPECT_EQ(init, options.init_file_name);
        EXPECT_EQ((std::vector<std::string>{"Skipping previously included file: \"extra.txt\".",
                                            "Skipping previously included file: \"./init.txt\"."}),
                  yorel_state.startup_errors);
        EXPECT_EQ(run_lua ? "1" : "nil", take_lua_global("included_runs"));
        EXPECT_EQ(std::vector<std::string>{}, error_messages());
    }
}

TEST_F(InitSearchTest, HostileIncludesEndWithWarningsAlsoWithLua)
{
    const std::string main = dir.path + "rc1/init.txt";
    const std::string pipe = dir.path + "pipe";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    ASSERT_EQ(0, symlink(main.c_str(), (dir.path + "alias.txt").c_str()));
    write_file(main, ": hostile_seen = 1\n"
                     "include = /dev/zero\n"
                     "include = "
                         + pipe
                         + "\n"
                           "include = "
                         + dir.path
                         + "alias.txt\n"
                           "{ hostile_block = 2 }\n"
                           "hp_warning = 21\n");
    for (const bool run_lua : {false, true})
    {
        yorel_state.startup_errors.clear();
        EXPECT_EQ("", load_init_file(run_lua));
        EXPECT_EQ(3u, yorel_state.startup_errors.size());
        EXPECT_EQ(21, options.hp_warning);
        EXPECT_EQ(run_lua ? "1" : "nil", take_lua_global("hostile_seen"));
        EXPECT_EQ(run_lua ? "2" : "nil", take_lua_global("hostile_block"));
    }
}

TEST_F(InitSearchTest, AnOverLongLineInsideABlockIsSkippedAndTheBlockStillRuns)
{
    system_environment.init_file = dir.path + "long.txt";
    write_file(system_environment.init_file,
               "{\nlong_block = 1\n-- " + std::string(MAX_OPTION_LINE + 10, 'z')
                   + "\nlong_block = long_block + 1\n}\nhp_warning = 17\n");
    EXPECT_EQ("", load_init_file(true));
    EXPECT_EQ((std::vector<std::string>{"Skipping over-long line 3 of \""
                                        + system_environment.init_file + "\"."}),
              yorel_state.startup_errors);
    EXPECT_EQ("2", take_lua_global("long_block"));
    EXPECT_EQ(17, options.hp_warning);
}

TEST_F(InitSearchTest, TheShippedInitFileIsAllCommentsAndReadsCleanly)
{
    const std::string shipped = std::string(YOREL_TEST_SOURCE_DIR) + "/../settings/init.txt";
    FILE* f = fopen(shipped.c_str(), "r");
    ASSERT_NE(nullptr, f) << shipped;
    FileLineInput lines(f);
    int count = 0;
    while (!lines.eof())
    {
        const std::string line = trimmed_string(lines.getline());
        ++count;
        EXPECT_TRUE(line.empty() || line[0] == '#') << "line " << count << ": " << line;
    }
    fclose(f);
    EXPECT_GT(count, 50);

    system_environment.init_file = shipped;
    for (const bool run_lua : {false, true})
    {
        EXPECT_EQ("", load_init_file(run_lua));
        EXPECT_TRUE(yorel_state.startup_errors.empty());
        EXPECT_EQ(std::vector<std::string>{}, error_messages());
        EXPECT_TRUE(options.named_options.empty());
        EXPECT_TRUE(options.aliases.empty());
    }
}
