#include "config/command.h"
#include "config/key_sequence.h"

#include <climits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace
{
using keys = key_sequence;

class KeySequenceTest : public testing::Test
{
protected:
    void TearDown() override { clear_macro_maps(); }
};
} // namespace

TEST_F(KeySequenceTest, TheTextFormReadsEveryEscapeAndQuirk)
{
    const struct
    {
        const char* text;
        keys expected;
    } cases[] = {
        {"", {}},
        {"abc", {'a', 'b', 'c'}},
        {"a b", {'a', ' ', 'b'}},
        // Bytes of 128 and above are signed.
        {"\xe9\x80", {-23, -128}},
        // A doubled backslash is one.
        {"a\\\\b", {'a', 92, 'b'}},
        // A stray backslash drops what follows until a backslash or a brace.
        {"a\\qb", {'a'}},
        {"a\\qb\\\\c", {'a', 92}},
        {"a\\q{13}z", {'a', 13, 'z'}},
        {"a\\", {'a'}},
        // Decimal groups, with a sign; what follows the digits is ignored.
        {"\\{13}", {13}},
        {"\\{-10}x", {-10, 'x'}},
        {"\\{+7}", {7}},
        {"\\{32abc}", {32}},
        {"\\{abc}", {0}},
        {"\\{}", {0}},
        {"\\{99999999999}", {INT_MAX}},
        // Hexadecimal and control groups.
        {"\\{x1b}", {27}},
        {"\\{xFF}", {255}},
        {"\\{x}", {0}},
        // A number starts at once: no blank before it, no "0x" after the x.
        {"\\{ 13}", {0}},
        {"\\{x 1b}", {0}},
        {"\\{x0x1b}", {0}},
        {"\\{^A}\\{^a}\\{^[}", {1, 1, 27}},
        {"\\{^}", {-64}},
        // Only the first more group is the pseudo-key; a later one reads as
        // a number.
        {"\\{!more}", {-10}},
        {"\\{!m}a", {-10, 'a'}},
        {"\\{!more}\\{!more}", {-10, 0}},
        {"\\{!m}x\\{!more}", {-10, 'x', 0}},
        {"\\{!mo}", {0}},
        // An unclosed brace drops the rest; the next closing brace ends a
        // group, whatever lies between.
        {"ab\\{13", {'a', 'b'}},
        {"ab\\{13\\{!more}x", {'a', 'b', 13, 'x'}},
        // Braces without a backslash are plain.
        {"{13}", {'{', '1', '3', '}'}},
        // Three equals signs alone are three keys.
        {"===", {'=', '=', '='}},
        {"==a", {'=', '=', 'a'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_key_sequence(c.text), c.expected) << c.text;
}

TEST_F(KeySequenceTest, TheTextFormWritesEveryKindOfCode)
{
    user_function_names = {"first", "second"};
    const struct
    {
        keys sequence;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{'a', 'b'}, "ab"},
        {{13}, "\\{13}"},
        {{32}, "\\{32}"},
        {{0}, "\\{0}"},
        {{33, 126, 127}, "!~\x7f"},
        {{128, 255, 1005}, "\\{128}\\{255}\\{1005}"},
        {{-1, -2, -128}, "\\{-1}\\{-2}\\{-128}"},
        {{92}, "\\\\"},
        {{-10, 'x', -10}, "\\{!more}x\\{!more}"},
        {{'{', '}'}, "{}"},
        // A user-function key first names its function; the rest is not
        // written. Elsewhere it is a number.
        {{-10000}, "===first"},
        {{-10001, 'a', 'b'}, "===second"},
        {{'a', -10000}, "a\\{-10000}"},
        {{-10002}, "\\{-10002}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_sequence_to_text(c.sequence), c.text);
}

TEST_F(KeySequenceTest, TheTextFormReadsBackWhatItWrote)
{
    // Any codes, at most one more pseudo-key, no user-function keys, and no
    // three equals signs at the start.
    std::mt19937 rng(54);
    std::uniform_int_distribution<int> code(-300, 400);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 2000; ++round)
    {
        keys sequence;
        bool more = false;
        const int n = length(rng);
        for (int i = 0; i < n; ++i)
        {
            int key = code(rng);
            if (key == -10 && more)
                key = 'm';
            more = more || key == -10;
            sequence.push_back(key);
        }
        if (sequence.size() >= 3 && sequence[0] == '=' && sequence[1] == '=' && sequence[2] == '=')
            sequence[0] = '+';
        const std::string text = key_sequence_to_text(sequence);
        EXPECT_EQ(parse_key_sequence(text), sequence) << text;
    }

    // Outside those conditions it does not.
    const keys two_mores = {-10, -10};
    EXPECT_EQ(parse_key_sequence(key_sequence_to_text(two_mores)), (keys{-10, 0}));
    const keys equals = {'=', '=', '=', 'f'};
    EXPECT_NE(parse_key_sequence(key_sequence_to_text(equals)), equals);
}

TEST_F(KeySequenceTest, FunctionNamesAreRegisteredReleasedAndReused)
{
    // "===" and a name is one key naming the function, in both readers.
    keys raw;
    append_text_keys("===first", raw);
    EXPECT_EQ(raw, (keys{-10000}));
    EXPECT_EQ(user_function_names, (std::vector<std::string>{"first"}));
    // Every character after the prefix is the name's, escapes included.
    store_macro_entry(macros, {'1'}, raw);
    EXPECT_EQ(parse_key_sequence("===a\\{13}"), (keys{-10001}));
    EXPECT_EQ(user_function_name(-10001), "a\\{13}");

    // The second name was bound to nothing, so the third takes its entry.
    store_macro_entry(keymaps[KMC_MENU], {'2'}, parse_key_sequence("===second"));
    EXPECT_EQ(keymaps[KMC_MENU][{'2'}], (keys{-10001}));
    EXPECT_EQ(user_function_names, (std::vector<std::string>{"first", "second"}));

    // A bound name keeps its entry; with every entry in use a new one goes
    // to the end.
    EXPECT_EQ(parse_key_sequence("===first"), (keys{-10000}));
    store_macro_entry(keymaps[KMC_TARGETING], {'3'}, parse_key_sequence("===third"));
    EXPECT_EQ(user_function_names, (std::vector<std::string>{"first", "second", "third"}));

    // A binding cleared (by an empty action, too) frees its name's entry for
    // the next name; only an action's first key holds a name.
    store_macro_entry(macros, {'1'}, {'x', -10001});
    keys more_raw = {'z'};
    append_text_keys("===fourth", more_raw);
    EXPECT_EQ(more_raw, (keys{'z', -10000}));
    EXPECT_EQ(user_function_names, (std::vector<std::string>{"fourth", "second", "third"}));
    store_macro_entry(keymaps[KMC_TARGETING], {'3'}, {});
    append_text_keys("===fifth", more_raw);
    EXPECT_EQ(user_function_names, (std::vector<std::string>{"fifth", "second", ""}));

    // Any other text is one key per character.
    keys plain;
    append_text_keys("a\\{13}\xff", plain);
    EXPECT_EQ(plain, (keys{'a', '\\', '{', '1', '3', '}', -1}));
    keys equals;
    append_text_keys("===", equals);
    EXPECT_EQ(equals, (keys{'=', '=', '='}));
}

TEST_F(KeySequenceTest, MapsOrderTriggersAndTreatEmptyActionsAsAbsent)
{
    macro_map map;
    store_macro_entry(map, {'b'}, {'1'});
    store_macro_entry(map, {'a', 'b'}, {'2'});
    store_macro_entry(map, {'a'}, {'3'});
    store_macro_entry(map, {-5}, {'4'});
    store_macro_entry(map, {'a'}, {'5'});
    store_macro_entry(map, {'c', 'd', 'e'}, {});

    std::vector<keys> order;
    for (const auto& entry : map)
        order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<keys>{{-5}, {'a'}, {'a', 'b'}, {'b'}, {'c', 'd', 'e'}}));

    // Defining again replaces; an empty action is stored but found absent.
    EXPECT_EQ(*find_macro_action(map, {'a'}), (keys{'5'}));
    EXPECT_EQ(map.count({'c', 'd', 'e'}), 1u);
    EXPECT_EQ(find_macro_action(map, {'c', 'd', 'e'}), nullptr);
    EXPECT_EQ(find_macro_action(map, {'z'}), nullptr);
    EXPECT_EQ(longest_trigger(map), 2u);
    EXPECT_EQ(longest_trigger(macro_map()), 0u);
}
