// One option line taken apart and applied: operators, definitions, case,
// dispatch, includes, and the script hook and named options of the
// catch-all.
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "config/menu_sort_rule.h"
#include "config/option_line.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/state.h"

TEST(OptionLine, TakingALineApart)
{
    option_set opts;
    apply_option_line(opts, "random_pick", true); // no '=': ignored
    EXPECT_FALSE(opts.random_pick);
    EXPECT_TRUE(opts.named_options.empty());

    apply_option_line(opts, "  Random_Pick\t=   Yes  \r\n", false);
    EXPECT_TRUE(opts.random_pick);

    apply_option_line(opts, "good_random.extra = no", false); // the sub-key is ignored
    EXPECT_FALSE(opts.good_random);

    apply_option_line(opts, "name = Mixed Case", false);
    EXPECT_EQ(opts.name, "Mixed Case");
    apply_option_line(opts, "name = Bad\x01Name", false); // control characters refused
    EXPECT_EQ(opts.name, "Mixed Case");

    // Paths keep their case.
    apply_option_line(opts, "save_dir = C:\\Games", false);
    EXPECT_EQ(opts.save_dir, "C:\\Games");
    apply_option_line(opts, "morgue_dir = Dumps/Here", false);
    EXPECT_EQ(opts.morgue_dir, "Dumps/Here");

    // Every operator reaches the keys; most ignore it.
    apply_option_line(opts, "note_monsters -= orc", false);
    apply_option_line(opts, "note_monsters += Ogre, troll", false);
    ASSERT_EQ(opts.note_monsters.size(), 3u);
    EXPECT_EQ(opts.note_monsters[1].tostring(), "Ogre");

    apply_option_line(opts, "interrupt_rest += keypress", false);
    EXPECT_TRUE(opts.activity_interrupts[DELAY_REST][AI_KEYPRESS]);
    apply_option_line(opts, "interrupt_rest -= keypress, full_hp", false);
    EXPECT_FALSE(opts.activity_interrupts[DELAY_REST][AI_KEYPRESS]);
    EXPECT_FALSE(opts.activity_interrupts[DELAY_REST][AI_FULL_HP]);
    EXPECT_TRUE(opts.activity_interrupts[DELAY_REST][AI_FULL_MP]);
}

TEST(OptionLine, WhichValuesKeepTheirCase)
{
    for (const char* key :
         {"name", "species", "job", "include", "menu_colour", "option", "cset_ascii", "cset",
          "tile_font_crt_file", "font", "save_dir", "morgue_dir"})
        EXPECT_TRUE(option_value_keeps_case(key)) << key;
    for (const char* key : {"race", "class", "random_pick", "colour", "Name"})
        EXPECT_FALSE(option_value_keeps_case(key)) << key;
}

TEST(OptionLine, VariablesAndAliases)
{
    option_set opts;
    apply_option_line(opts, "$dir := Saves", false);
    apply_option_line(opts, "save_dir = $dir/x", false);
    EXPECT_EQ(opts.save_dir, "Saves/x");
    EXPECT_EQ(opts.variables["dir"], "Saves");

    // The whole key part, sub-key and all, is looked up as written.
    apply_option_line(opts, "a.b := random_pick", false);
    apply_option_line(opts, "a.b = yes", false);
    EXPECT_TRUE(opts.random_pick);
    apply_option_line(opts, "pick := good_random", false);
    apply_option_line(opts, "Pick = no", false); // not mapped: aliases match case
    EXPECT_TRUE(opts.good_random);
    apply_option_line(opts, "pick = no", false);
    EXPECT_FALSE(opts.good_random);

    // Only the last character is an operator.
    apply_option_line(opts, "x +:= 1", false);
    EXPECT_EQ(opts.aliases["x +"], "1");

    // The key part is never expanded.
    apply_option_line(opts, "$k := random_pick", false);
    apply_option_line(opts, "$k = no", true);
    EXPECT_TRUE(opts.random_pick);
    EXPECT_EQ(opts.named_options["$k"], "no");
}

TEST(OptionLine, CatchAllWithoutAHook)
{
    option_set opts;
    apply_option_line(opts, "Foo = Bar", false);
    EXPECT_TRUE(opts.named_options.empty()); // scripts off: dropped

    apply_option_line(opts, "Foo = Bar", true);
    apply_option_line(opts, "opt=a=b", true);
    apply_option_line(opts, "= value", true);
    apply_option_line(opts, "note_monsters ^= orc", true);
    apply_option_line(opts, "good_random = no", true);       // taken, and also kept
    apply_option_line(opts, "menu_colour_shops = no", true); // last group: ends the line
    apply_option_line(opts, "col := menu_colour", true);
    apply_option_line(opts, "col = lightred:potion", true);
    apply_option_line(opts, "Col = lightred:potion", true);

    EXPECT_FALSE(opts.good_random);
    EXPECT_FALSE(opts.menu_colour_shops);
    const std::map<std::string, std::string> expected = {
        {"foo", "Bar"},        {"opt", "a=b"},
        {"", "value"},         {"note_monsters ^", "orc"},
        {"good_random", "no"}, {"col", "lightred:potion"}};
    EXPECT_EQ(opts.named_options, expected);
}

TEST(OptionLine, TheScriptHookClaimsOrFails)
{
    // The hook is a global of the shared interpreter: later option lines of
    // other tests must not reach it.
    struct hook_remover
    {
        ~hook_remover()
        {
            ylua.lua_execstring("c_process_lua_option = nil; seen = nil; seen_text = nil");
        }
    } remove_hook;
    ASSERT_TRUE(
        0
        == ylua.lua_execstring("seen = {}\n"
                               "function c_process_lua_option(key, value)\n"
                               "  seen[#seen + 1] = key .. '=' .. value\n"
                               "  if key == 'boom' then error('hook failed') end\n"
                               "  return key == 'mine'\n"
                               "end\n"
                               "function seen_text() return table.concat(seen, ';') end\n"));
    option_set opts;
    apply_option_line(opts, "Mine = Claimed", true);
    apply_option_line(opts, "theirs = Kept", true);
    apply_option_line(opts, "menu_colour_shops = no", true); // never reaches the hook
    apply_option_line(opts, "random_pick = yes", false);     // scripts off
    // A failing hook keeps the line and leaves its error for the report.
    apply_option_line(opts, "boom = x", true);
    EXPECT_NE(ylua.error.find("hook failed"), std::string::npos) << ylua.error;

    EXPECT_EQ(opts.named_options,
              (std::map<std::string, std::string>{{"theirs", "Kept"}, {"boom", "x"}}));
    ASSERT_TRUE(0
                == ylua.lua_execstring("if seen_text() ~= 'mine=Claimed;theirs=Kept;boom=x' then "
                                       "error(seen_text()) end"))
        << ylua.error;
    // The hook would see every later test's unknown option lines.
    ylua.lua_execstring("c_process_lua_option = nil; seen = nil; seen_text = nil");
}

namespace
{
void write_file(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
} // namespace

TEST(OptionLine, IncludeReadsTheFileThenReachesTheHook)
{
    mkdir("inc_dir", 0755);
    write_file("inc_dir/main.txt", "include = Extra.txt\n");
    write_file("inc_dir/Extra.txt", "# a comment\n"
                                    "short := random_pick\n"
                                    "short = yes\n"
                                    "$from_extra := 1\n"
                                    "include = Extra.txt\n");

    option_set opts;
    opts.init_file_name = "inc_dir/main.txt";
    apply_option_line(opts, "short := good_random", false);
    apply_option_line(opts, "include = Extra.txt", true);

    EXPECT_TRUE(opts.random_pick);
    EXPECT_EQ(opts.aliases["short"], "good_random"); // the file's aliases are dropped
    EXPECT_EQ(opts.variables["from_extra"], "1");    // its variables stay
    EXPECT_EQ(opts.init_file_name, "inc_dir/main.txt");
    // Included files are known by their canonical paths.
    char canonical[PATH_MAX];
    ASSERT_TRUE(realpath("inc_dir/Extra.txt", canonical));
    EXPECT_EQ(opts.included_files, (std::set<std::string>{canonical}));
    EXPECT_EQ(opts.named_options["include"], "Extra.txt");
    // The warning names the file as the include line did.
    EXPECT_EQ(yorel_state.startup_errors,
              (std::vector<std::string>{"Skipping previously included file: \"Extra.txt\"."}));

    apply_option_line(opts, "include = missing.txt", false);
    EXPECT_EQ(yorel_state.startup_errors.back(), "Cannot find file \"missing.txt\".");

    unlink("inc_dir/main.txt");
    unlink("inc_dir/Extra.txt");
    rmdir("inc_dir");
}
