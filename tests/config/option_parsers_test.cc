// The shared option value parsers: their word lists, what they build and what
// they report.
#include <gtest/gtest.h>

#include <climits>

#include "config/option_parsers.h"
#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/state.h"

// Checks the shared parsers that turn option text into values, from single words and numbers up to
// lists, interrupt rows and menu sort rules. Tests that change options build their own option_set,
// which starts from the built-in defaults, and later calls work on what earlier ones left in it.
// Unusable text shows as a fallback value, a line on stderr or an entry in
// yorel_state.startup_errors. That list is global, so the tests that compare it clear it first.
TEST(ReadBoolOption, WordsElseTheDefault)
{
    // Each recognised word is paired with the opposite default, so a parser that ignored the word
    // would fail; "maybe" is unknown and gives the default back.
    EXPECT_TRUE(read_bool_option("yes", false));
    EXPECT_TRUE(read_bool_option("1", false));
    EXPECT_TRUE(read_bool_option("maybe", true));
    EXPECT_FALSE(read_bool_option("0", true));
    EXPECT_FALSE(read_bool_option("no", true));
    EXPECT_FALSE(read_bool_option("Yes", false)); // exact comparison
}

// True words give 0, false words -1, text with the prefix gives the number behind it, and other
// text gives the default, here 7.
TEST(ReadBoolOrNumber, PrefixWinsOverTheWords)
{
    EXPECT_EQ(read_bool_or_number("true", 7, "auto:"), 0);
    EXPECT_EQ(read_bool_or_number("yes", 7, "auto:"), 0);
    EXPECT_EQ(read_bool_or_number("no", 7, "auto:"), -1);
    EXPECT_EQ(read_bool_or_number("auto:3", 7, "auto:"), 3);
    EXPECT_EQ(read_bool_or_number("auto:", 7, "auto:"), 0);
    EXPECT_EQ(read_bool_or_number("sometimes", 7, "auto:"), 7);
    EXPECT_EQ(read_bool_or_number("true", 7, "tr"), 0); // "tr" + "ue" reads as 0
}

TEST(ReadOptionInt, ReadsLikeAtoiAndClamps)
{
    EXPECT_EQ(read_option_int("  42abc"), 42);
    EXPECT_EQ(read_option_int("-7"), -7);
    EXPECT_EQ(read_option_int("x"), 0);
    // Twenty nines overflow a 64-bit integer too, so reading into a wider type first is not
    // enough: that conversion has to stop at its limits as well.
    EXPECT_EQ(read_option_int("99999999999999999999"), INT_MAX);
    EXPECT_EQ(read_option_int("-99999999999999999999"), INT_MIN);
}

TEST(ParseChoices, RandomLettersAndUnknownNames)
{
    EXPECT_EQ(parse_species_choice("random"), '*');
    EXPECT_EQ(parse_species_choice("q"), 'q'); // a letter is taken as it is
    EXPECT_EQ(parse_job_choice("Z"), 'Z');

    testing::internal::CaptureStderr();
    EXPECT_EQ(parse_species_choice("Xy"), 0);
    EXPECT_EQ(parse_job_choice("nosuchjob"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unknown species choice: Xy\nUnknown job choice: nosuchjob\n");
}

// The name is passed by reference and changed, so each case needs a string variable. Empty and
// unknown names both give 0.
TEST(GodFromName, LowerCasesInPlace)
{
    std::string empty;
    EXPECT_EQ(god_from_name(empty), 0);
    std::string random = "RANDOM";
    EXPECT_EQ(god_from_name(random), 100);
    EXPECT_EQ(random, "random");
    std::string zin = "Zin";
    EXPECT_EQ(god_from_name(zin), 1);
    std::string two_words = "the shining one";
    EXPECT_EQ(god_from_name(two_words), 2);
    std::string beogh = "beogh";
    EXPECT_EQ(god_from_name(beogh), 14);
    std::string unknown = "nobody";
    EXPECT_EQ(god_from_name(unknown), 0);
}

TEST(KillMap, CategoriesOnly)
{
    option_set opts;
    EXPECT_EQ(kill_category_from_name("friend"), 1);
    EXPECT_EQ(kill_category_from_name("You"), -1);
    // Both names must be known. "friend" to "you" writes 0 into entry 1, while the unknown target
    // "nobody" leaves entry 2 at its default of 2.
    set_kill_map_entry(opts, "friend", "you");
    set_kill_map_entry(opts, "other", "nobody");
    EXPECT_EQ(opts.kill_map[1], 0);
    EXPECT_EQ(opts.kill_map[2], 2);
}

// The result is the OR of the bits of the known words: 0x421 is 0x001, 0x020 and 0x400 for the
// three words of the first row. Unknown, empty or wrongly cased words add nothing.
TEST(ParseStopConditions, WordBits)
{
    option_set opts;
    const struct
    {
        const char* text;
        int bits;
    } cases[] = {
        {"items, shop, runes", 0x421},
        {"item,pickup,greedy pickup,greedy_items,stair,shops,altars", 0x07f},
        {"greedy_pickup", 0x004},
        {"glowing, glowing_item, glowing_items", 0x100},
        {"artefact, artifacts", 0x200},
        {"rune", 0x400},
        {"nonsense, , Items", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_stop_conditions(opts, c.text), c.bits) << c.text;
}

// Commas separate the entries, and slashes join alternatives into one entry by OR. The eight words
// of the third group set eight bits, 0x37e; the gap at 0x080 is the club, which the next call adds
// alone.
TEST(FireOrder, GroupsOfWords)
{
    option_set opts;
    set_fire_order(opts,
                   "launcher, return, javelin / dart / stone / rock / spear / net / "
                   "handaxe / dagger",
                   false);
    EXPECT_EQ(opts.fire_order, (std::vector<int>{0x001, 0x400, 0x37e}));

    // With the last argument true the entries go behind the existing ones, and repeats are kept:
    // 0x400 appears twice.
    set_fire_order(opts, "hand axe/axe, club, returning, inscribed", true);
    EXPECT_EQ(opts.fire_order, (std::vector<int>{0x001, 0x400, 0x37e, 0x040, 0x080, 0x400, 0x800}));

    // A group of unknown words adds nothing; without add the list empties.
    set_fire_order(opts, "bolt, dart", false);
    EXPECT_EQ(opts.fire_order, (std::vector<int>{0x002}));
    set_fire_order(opts, "bolt / arrow", false);
    EXPECT_TRUE(opts.fire_order.empty());
}

TEST(DumpOrder, AddKeepsEmptyPiecesRemoveTakesOneEach)
{
    option_set opts;
    opts.dump_order.clear();
    change_dump_order(opts, "header,,stats, kills,", true);
    EXPECT_EQ(opts.dump_order, (std::vector<std::string>{"header", "", "stats", "kills"}));
    change_dump_order(opts, "stats", true);
    // The list holds "stats" twice by now. Once both are gone, a further removal finds nothing and
    // changes nothing, as does "missing".
    change_dump_order(opts, "stats, stats, stats, missing", false);
    EXPECT_EQ(opts.dump_order, (std::vector<std::string>{"header", "", "kills"}));
    change_dump_order(opts, "", true);
    EXPECT_EQ(opts.dump_order.size(), 3u);
}

// The last two arguments choose the mode: add switches more interrupts on, remove switches the
// named ones off, and with neither the row is rebuilt from the list. "interrupt_run" inside a list
// stands for the row of that other delay.
TEST(DelayInterrupts, CopyAddRemoveAndForceStays)
{
    option_set opts;
    yorel_state.startup_errors.clear();
    auto& travel = opts.activity_interrupts[DELAY_TRAVEL];

    set_delay_interrupts(opts, "travel", "interrupt_run, hp_loss", false, false);
    for (int k = 0; k < NUM_AINTERRUPTS; ++k)
        EXPECT_EQ(travel[k], bool(opts.activity_interrupts[DELAY_RUN][k])) << k;

    set_delay_interrupts(opts, "travel", "keypress", true, false);
    EXPECT_TRUE(travel[AI_KEYPRESS]);
    EXPECT_TRUE(travel[AI_HP_LOSS]);

    set_delay_interrupts(opts, "travel", "force, keypress, message", false, true);
    EXPECT_TRUE(travel[AI_FORCE_INTERRUPT]);
    EXPECT_FALSE(travel[AI_KEYPRESS]);
    EXPECT_FALSE(travel[AI_MESSAGE]);
    EXPECT_TRUE(travel[AI_HP_LOSS]);

    set_delay_interrupts(opts, "armor_on", "statue", false, false);
    EXPECT_TRUE(opts.activity_interrupts[DELAY_ARMOUR_ON][AI_STATUE]);
    EXPECT_FALSE(opts.activity_interrupts[DELAY_ARMOUR_ON][AI_HP_LOSS]);
    EXPECT_TRUE(yorel_state.startup_errors.empty());
}

// An unknown delay has no row to write to, so its whole line is dropped. An unknown interrupt
// costs only its own word: "hungry" still applies after two failures are reported.
TEST(DelayInterrupts, UnknownNamesAreReportedAndTheRestApplies)
{
    option_set opts;
    yorel_state.startup_errors.clear();
    set_delay_interrupts(opts, "napping", "hp_loss", false, false);
    set_delay_interrupts(opts, "eat", "hungry, sneeze, interrupt_nap", false, false);
    EXPECT_EQ(yorel_state.startup_errors,
              (std::vector<std::string>{"Unknown delay: napping\n",
                                        "Delay interrupt name \"sneeze\" not recognised.\n",
                                        "Unknown delay: nap\n"}));
    std::vector<int> eat;
    for (int k = 0; k < NUM_AINTERRUPTS; ++k)
        if (opts.activity_interrupts[DELAY_EAT][k])
            eat.push_back(k);
    // The force switch is on although the list never named it, because rebuilding a row sets it.
    EXPECT_EQ(eat, (std::vector<int>{AI_FORCE_INTERRUPT, AI_HUNGRY}));
}

// The names of a rule's keys, found back through the key table.
static std::vector<std::string> key_names(const menu_sort_rule& rule)
{
    // The lookup runs backwards by trying each name, so a key whose name is missing here is
    // silently left out of the result. A new sort key needs an entry.
    static const char* const names[] = {"basename", "qualname", "fullname", "curse",      "glowing",
                                        "ego",      "art",      "equipped", "identified", "charged",
                                        "qty",      "slot",     "freshness"};
    std::vector<std::string> found;
    for (const sort_key& k : rule.keys)
        for (const char* name : names)
            if (sort_key_named(name) == k.kind)
                found.push_back(name);
    return found;
}

// The text holds menu, threshold and keys, split by colons. "true" gives threshold 0, "false"
// gives -1 and "auto:5" gives 5; a missing menu gives -1. A blank before "auto" changes the
// reading: "pickup: auto:12" ends with -1 and the single key "fullname".
TEST(MenuSortRules, TypeThresholdAndKeys)
{
    const struct
    {
        const char* text;
        int mtype;
        int sort;
        std::vector<std::string> keys;
    } cases[] = {
        {"inv: true : equipped, qty", 0, 0, {"equipped", "qty"}},
        {"inv:auto:5:basename", 0, 5, {"basename"}},
        {"inv: auto:5: basename", 0, -1, {"fullname"}},
        {"drop:false", 1, -1, {"equipped", "basename", "qualname", "curse", "qty"}},
        {"pickup: auto:12", 2, -1, {"fullname"}},
        {"any:>qty", -1, -1, {"equipped", "basename", "qualname", "curse", "qty"}},
        {"true", -1, 0, {"equipped", "basename", "qualname", "curse", "qty"}},
    };
    for (const auto& c : cases)
    {
        const menu_sort_rule rule = read_menu_sort_rule(c.text);
        EXPECT_EQ(rule.menu_kind, c.mtype) << c.text;
        EXPECT_EQ(rule.min_items, c.sort) << c.text;
        EXPECT_EQ(key_names(rule), c.keys) << c.text;
    }
    const menu_sort_rule reversed = read_menu_sort_rule("inv:true:>qty, <basename");
    EXPECT_EQ(key_names(reversed), (std::vector<std::string>{"qty", "basename"}));
    // key_names leaves out kinds it cannot name, so the real count is checked before the two keys
    // are indexed.
    ASSERT_EQ(reversed.keys.size(), 2u);
    EXPECT_TRUE(reversed.keys[0].reverse);
    EXPECT_FALSE(reversed.keys[1].reverse);
}

TEST(MenuSortRules, SameTypeReplacesAnyTypeClears)
{
    option_set opts;
    ASSERT_EQ(opts.sort_menus.size(), 1u); // the default pickup rule
    add_menu_sort_rule(opts, "inv: true");
    add_menu_sort_rule(opts, "pickup:auto:3: qty");
    ASSERT_EQ(opts.sort_menus.size(), 2u);
    EXPECT_EQ(opts.sort_menus[0].menu_kind, 2);
    EXPECT_EQ(opts.sort_menus[0].min_items, 3);
    EXPECT_EQ(key_names(opts.sort_menus[0]), std::vector<std::string>{"qty"});

    add_menu_sort_rule(opts, "");
    EXPECT_EQ(opts.sort_menus.size(), 2u);
    // A rule without a menu has kind -1, matches every menu and clears the rules before it.
    add_menu_sort_rule(opts, "true");
    ASSERT_EQ(opts.sort_menus.size(), 1u);
    EXPECT_EQ(opts.sort_menus[0].menu_kind, -1);
    EXPECT_TRUE(opts.sort_menus[0].matches(1));
    EXPECT_FALSE(read_menu_sort_rule("inv:true").matches(1));
}

// Static because record_piece is a plain function with no object to keep its pieces in. Nothing
// here empties the list, so it serves a single test.
static std::vector<std::string> listed;
static void record_piece(option_set&, const std::string& piece) { listed.push_back(piece); }

TEST(ApplyOptionList, TrimmedNonEmptyPiecesInOrder)
{
    option_set opts;
    apply_option_list(opts, " a ;;\tb c ; ", ";", record_piece);
    EXPECT_EQ(listed, (std::vector<std::string>{"a", "b c"}));
}

TEST(NamedOptionGetters, TypedReadsWithDefaults)
{
    option_set opts;
    opts.named_options["col"] = " LightRed ";
    opts.named_options["flag"] = "yes";
    opts.named_options["num"] = "12 apples";
    opts.named_options["word"] = "apples";

    EXPECT_EQ(named_option_string(opts, "word", "x"), "apples");
    EXPECT_EQ(named_option_string(opts, "absent", "x"), "x");
    EXPECT_EQ(named_option_string(opts, "absent"), "");
    EXPECT_EQ(named_option_colour(opts, "col", -1), 12);
    EXPECT_EQ(named_option_colour(opts, "word", 3), 3);
    EXPECT_TRUE(named_option_bool(opts, "flag", false));
    EXPECT_TRUE(named_option_bool(opts, "word", true));
    // The two number readers differ on text without digits: named_option_int gives the default 5
    // for "apples", while named_option_atoi gives 0 and keeps its default for absent names.
    EXPECT_EQ(named_option_int(opts, "num", 5), 12);
    EXPECT_EQ(named_option_int(opts, "word", 5), 5);
    EXPECT_EQ(named_option_atoi(opts, "word", 5), 0);
    EXPECT_EQ(named_option_atoi(opts, "absent", 5), 5);
}
