// Option variables and aliases, and the search for included option files.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "config/command_line.h"
#include "config/menu_sort_rule.h"
#include "config/option_patterns.h"
#include "config/option_variables.h"
#include "config/options.h"
#include "foundation/state.h"

TEST(OptionDefinitions, VariablesAliasesAndConstants)
{
    option_set opts;
    add_option_definition(opts, "$colour", "red");
    add_option_definition(opts, "$", "lone");
    add_option_definition(opts, "col", "menu_colour");
    EXPECT_EQ(opts.variables["colour"], "red");
    EXPECT_EQ(opts.variables[""], "lone");
    EXPECT_EQ(opts.aliases["col"], "menu_colour");

    opts.constants.insert("hp");
    add_option_definition(opts, "$hp", "50");
    EXPECT_EQ(opts.variables.count("hp"), 0u);
    add_option_definition(opts, "hp", "hit_points"); // no "$": an alias
    EXPECT_EQ(opts.aliases["hp"], "hit_points");

    add_option_definition(opts, "a", "b");
    add_option_definition(opts, "b", "c");
    EXPECT_EQ(resolve_option_alias(opts, "a"), "b"); // no chains
    EXPECT_EQ(resolve_option_alias(opts, "A"), "A"); // case-sensitive
    EXPECT_EQ(resolve_option_alias(opts, "zzz"), "zzz");
}

TEST(ExpandOptionVariables, NamesAndReferences)
{
    option_set opts;
    opts.variables["colour"] = "red";
    opts.variables["ab"] = "y";
    opts.variables["a"] = "x";
    opts.variables["outer"] = "[$inner]";
    opts.variables["inner"] = "in";
    const struct
    {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"$colour and $colour", "red and red"},
        {"$ab", "y"},
        {"$a1", "x1"}, // a digit ends a name
        {"cost $5 and $colour", "cost $5 and red"},
        {"$unknown-name $a", "$unknown-name x"}, // '-' belongs to names
        {"$outer!", "[in]!"},                    // inserted text expands later
        {"ends with $", "ends with $"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expand_option_variables(opts, c.text), c.expanded) << c.text;

    option_set only_a;
    only_a.variables["a"] = "x";
    EXPECT_EQ(expand_option_variables(only_a, "$ab"), "$ab");
}

TEST(ExpandOptionVariables, SelfReferenceStopsAfterTheRounds)
{
    option_set opts;
    opts.variables["v"] = "$v.";
    // Each round adds one '.', and the rounds end at 100.
    EXPECT_EQ(expand_option_variables(opts, "$v"), "$v" + std::string(100, '.'));
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

TEST(ExpandOptionVariables, DoublingReferenceHitsTheCap)
{
    option_set opts;
    opts.variables["v"] = "$v$v";
    const std::string out = expand_option_variables(opts, "$v");
    EXPECT_LE(out.size(), MAX_EXPANDED_OPTION_TEXT);
    EXPECT_GT(out.size(), MAX_EXPANDED_OPTION_TEXT / 4); // it did grow before stopping
    ASSERT_EQ(yorel_state.startup_errors.size(), 1u);
    EXPECT_NE(yorel_state.startup_errors[0].find("64 KiB"), std::string::npos);
}

TEST(ExpandOptionVariables, OneHugeValueIsRefusedWhole)
{
    option_set opts;
    opts.variables["big"] = std::string(MAX_EXPANDED_OPTION_TEXT, 'x');
    EXPECT_EQ(expand_option_variables(opts, "a$big"), "a$big");
    EXPECT_EQ(yorel_state.startup_errors.size(), 1u);
}

namespace
{
// A directory tree of option files for the include search.
struct include_tree
{
    // Each test has its own tree: tests may run at the same time.
    std::string root;

    explicit include_tree(const std::string& name) : root(name)
    {
        mkdir(root.c_str(), 0755);
        for (const char* d : {"/rc", "/rc2", "/other"})
            mkdir((root + d).c_str(), 0755);
        for (const char* f : {"/rc/extra.txt", "/rc2/extra.txt", "/rc2/only2.txt",
                              "/other/extra.txt", "/other/main.txt"})
            std::ofstream(root + f) << "# options\n";
    }
    ~include_tree()
    {
        for (const char* f : {"/rc/extra.txt", "/rc2/extra.txt", "/rc2/only2.txt",
                              "/other/extra.txt", "/other/main.txt"})
            unlink((root + f).c_str());
        for (const char* d : {"/rc", "/rc2", "/other", ""})
            rmdir((root + d).c_str());
    }
};
} // namespace

TEST(FindIncludeFile, SearchOrder)
{
    const include_tree t("include_tree_search");
    const std::vector<std::string> dirs = {t.root + "/rc", t.root + "/rc2/"};

    // Beside the including file first, then the directories in order.
    EXPECT_EQ(find_include_file(t.root + "/other/main.txt", "extra.txt", dirs),
              t.root + "/other/extra.txt");
    EXPECT_EQ(find_include_file("", "extra.txt", dirs), t.root + "/rc/extra.txt");
    EXPECT_EQ(find_include_file(t.root + "/other/main.txt", "only2.txt", dirs),
              t.root + "/rc2/only2.txt");
    EXPECT_EQ(find_include_file("", "nowhere.txt", dirs), "");

    // An absolute name is taken or refused as it is.
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    const std::string absolute = std::string(cwd) + "/" + t.root + "/rc2/only2.txt";
    EXPECT_EQ(find_include_file("", absolute, dirs), absolute);
    EXPECT_EQ(find_include_file("", std::string(cwd) + "/only2.txt", dirs), "");

    // A name that cannot be a file is refused with its reason.
    std::string problem;
    EXPECT_EQ(find_include_file("", "", dirs, &problem), "");
    EXPECT_EQ(problem, "Empty file name.");
    problem.clear();
    EXPECT_EQ(find_include_file("", "extra.txt", dirs, &problem), t.root + "/rc/extra.txt");
    EXPECT_EQ(problem, "");
}

TEST(FindIncludeFile, NameWithNulByteNamesNoFile)
{
    // The system would open "extra.txt"; the name is another text each time,
    // so an init file could include itself without end.
    const include_tree t("include_tree_nul");
    const std::vector<std::string> dirs = {t.root + "/rc"};
    EXPECT_EQ(find_include_file(t.root + "/other/main.txt", std::string("extra.txt\0x", 11), dirs),
              "");
    EXPECT_EQ(find_include_file("", std::string("extra.txt\0", 10), dirs), "");
}

TEST(ResolveIncludeFile, ReportsBeforeAndAfterTheGameStarts)
{
    const include_tree t("include_tree_resolve");
    option_set opts;
    system_environment.rc_dirs = {t.root + "/rc"};
    opts.init_file_name = t.root + "/other/main.txt";
    EXPECT_EQ(opts.resolve_include_file("extra.txt", ""), t.root + "/other/extra.txt");
    opts.init_file_name.clear();
    EXPECT_EQ(opts.resolve_include_file("extra.txt", ""), t.root + "/rc/extra.txt");
    EXPECT_TRUE(yorel_state.startup_errors.empty());

    EXPECT_EQ(opts.resolve_include_file("/no/such/file.txt", ""), "");
    EXPECT_EQ(opts.resolve_include_file("", "macro "), "");
    EXPECT_EQ(yorel_state.startup_errors,
              (std::vector<std::string>{"Cannot find file \"/no/such/file.txt\".",
                                        "Cannot include macro file: Empty file name."}));

    // Once a game is under way the warning is a message on the error channel.
    yorel_state.need_save = true;
    testing::internal::CaptureStderr();
    opts.resolve_include_file("gone.txt", "macro ");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: Cannot find macro file \"gone.txt\".\n");
    EXPECT_EQ(yorel_state.startup_errors.size(), 2u);
}
