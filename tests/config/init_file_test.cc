// Reading option files: what an included file may be, over-long lines, the
// nesting of includes and the expansion budget of one read.
#include "config/init_file.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "config/option_variables.h"
#include "config/options.h"
#include "foundation/state.h"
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
                           "$after_dir := 4\n");

    option_set opts;
    const std::vector<std::string> warnings = read_as_init_file(opts, main);
    EXPECT_TRUE(has_warning(warnings, "Skipping include of \"/dev/zero\": not a regular file."));
    EXPECT_TRUE(has_warning(warnings, "Skipping include of \"" + pipe + "\": not a regular file."));
    EXPECT_TRUE(
        has_warning(warnings, "Skipping previously included file: \"" + dir.path + "alias.txt\"."));
    EXPECT_TRUE(has_warning(warnings,
                            "Skipping previously included file: \"" + dir.path + "./main.txt\"."));
    EXPECT_TRUE(
        has_warning(warnings, "Skipping include of \"" + dir.path + "\": not a regular file."));
    EXPECT_EQ(warnings.size(), 5u);
    EXPECT_EQ("1", opts.variables["after_zero"]);
    EXPECT_EQ("2", opts.variables["after_pipe"]);
    EXPECT_EQ("3", opts.variables["after_self"]);
    EXPECT_EQ("4", opts.variables["after_dir"]);
    EXPECT_EQ(0, opts.include_depth);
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
