/*
 * Checks the tables that tie command names to numbers and keys to commands in each context, along
 * with rebinding and the assertions that guard table building. The expected bindings are written
 * out a second time as charts, merged into one map per context, and compared with the built-in
 * table in both directions. The lookup tables, user function names and message history are global,
 * so the fixture rebuilds the bindings after each test and empties the history each time it is
 * read. The death tests feed damaged copies of the built-in tables to the builder in child
 * processes.
 */
#include "config/command.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config/macro.h"
#include "foundation/command_type.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "message_fixture.h"

namespace
{
// Bindings made in a test last until TearDown, so within one test the order of the bind calls
// matters.
class CommandTest : public MessageWindowTest
{
protected:
    void SetUp() override
    {
        MessageWindowTest::SetUp();
        // Many messages, read back from the history: no "--more--" waits
        // for a key.
        options.show_more_prompt = false;
    }

    void TearDown() override
    {
        // The default bindings again, without the ones a test made.
        user_function_names.clear();
        // The builder asserts when rows repeat a name, a command or a key, as the death test below
        // shows, so it is given empty tables to fill.
        clear_keymap_tables();
        init_keymap_tables();
    }

    // Every message printed since the last call, as "channel:text" lines.
    static std::string shown_messages()
    {
        // The newest message may still be held back for output, and it has to reach the history
        // before the slots are read.
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all += std::to_string(stored_message(slot).channel) + ":" + std::string(stored_message(slot).text)
                   + "\n";
        // Emptying the history makes the next call report new messages only. A test can then
        // compare with "" to prove that a bind was silent.
        clear_message_history();
        return all;
    }

    // A null name marks the end row, which is not copied. Tests that build tables from this list
    // must append an end row of their own.
    static std::vector<command_name_row> name_rows()
    {
        std::vector<command_name_row> rows;
        for (const command_name_row* row = command_name_table; row->name; ++row)
            rows.push_back(*row);
        return rows;
    }

    // Key 0 ends this table, so 0 can never be a default key.
    static std::vector<default_key_row> key_rows()
    {
        std::vector<default_key_row> rows;
        for (const default_key_row* row = default_key_table; row->key; ++row)
            rows.push_back(*row);
        return rows;
    }
};

// Commands and keys share numbers but not types: a command given where a key
// belongs does not compile.
template <typename K>
constexpr auto looks_up_as_key(int)
    -> decltype(key_to_command(std::declval<K>(), KMC_DEFAULT), true)
{
    // This overload exists only if key_to_command accepts a K, because its return type contains
    // that call. The comma expression makes that type bool, and the body makes no lookup.
    return true;
}
// The fallback when the overload above drops out. An argument of 0 fits int better than an
// ellipsis, so this one is chosen only if the call would not compile.
template <typename K> constexpr bool looks_up_as_key(...) { return false; }
static_assert(looks_up_as_key<int>(0), "keys are looked up");
static_assert(!looks_up_as_key<command_type>(0), "a command is no key");

// Takes lower-case letters only: ctrl('a') is 1 and ctrl('h') is 8.
constexpr int ctrl(char letter) { return letter - 'a' + 1; }

// The bindings every context must have, written from the key charts: each
// direction by the one rule, then the other commands with their keys.
using bindings = std::map<int, command_type>;

// One row holds what a single direction does in the default, targeting and level map contexts, so
// that the key rule is written once in expected_bindings and not eight times in the charts.
struct direction
{
    char letter;
    // The cursor code is also the base for two variants, at +10 and +20.
    int cursor, keypad;
    command_type move, run, open_door, target, target_dir, map_move, map_jump;
};
// The cursor codes run from 130 to 139 without 134 and 137, and the keypad codes from 1001 to 1009
// without 1005. Those three are no directions and appear in the charts below under other commands.
const direction directions[] = {
    {'b', 136, 1001, CMD_MOVE_DOWN_LEFT, CMD_RUN_DOWN_LEFT, CMD_OPEN_DOOR_DOWN_LEFT,
     CMD_TARGET_DOWN_LEFT, CMD_TARGET_DIR_DOWN_LEFT, CMD_MAP_MOVE_DOWN_LEFT,
     CMD_MAP_JUMP_DOWN_LEFT},
    {'h', 132, 1004, CMD_MOVE_LEFT, CMD_RUN_LEFT, CMD_OPEN_DOOR_LEFT, CMD_TARGET_LEFT,
     CMD_TARGET_DIR_LEFT, CMD_MAP_MOVE_LEFT, CMD_MAP_JUMP_LEFT},
    {'j', 131, 1002, CMD_MOVE_DOWN, CMD_RUN_DOWN, CMD_OPEN_DOOR_DOWN, CMD_TARGET_DOWN,
     CMD_TARGET_DIR_DOWN, CMD_MAP_MOVE_DOWN, CMD_MAP_JUMP_DOWN},
    {'k', 130, 1008, CMD_MOVE_UP, CMD_RUN_UP, CMD_OPEN_DOOR_UP, CMD_TARGET_UP, CMD_TARGET_DIR_UP,
     CMD_MAP_MOVE_UP, CMD_MAP_JUMP_UP},
    {'l', 133, 1006, CMD_MOVE_RIGHT, CMD_RUN_RIGHT, CMD_OPEN_DOOR_RIGHT, CMD_TARGET_RIGHT,
     CMD_TARGET_DIR_RIGHT, CMD_MAP_MOVE_RIGHT, CMD_MAP_JUMP_RIGHT},
    {'n', 139, 1003, CMD_MOVE_DOWN_RIGHT, CMD_RUN_DOWN_RIGHT, CMD_OPEN_DOOR_DOWN_RIGHT,
     CMD_TARGET_DOWN_RIGHT, CMD_TARGET_DIR_DOWN_RIGHT, CMD_MAP_MOVE_DOWN_RIGHT,
     CMD_MAP_JUMP_DOWN_RIGHT},
    {'u', 138, 1009, CMD_MOVE_UP_RIGHT, CMD_RUN_UP_RIGHT, CMD_OPEN_DOOR_UP_RIGHT,
     CMD_TARGET_UP_RIGHT, CMD_TARGET_DIR_UP_RIGHT, CMD_MAP_MOVE_UP_RIGHT, CMD_MAP_JUMP_UP_RIGHT},
    {'y', 135, 1007, CMD_MOVE_UP_LEFT, CMD_RUN_UP_LEFT, CMD_OPEN_DOOR_UP_LEFT, CMD_TARGET_UP_LEFT,
     CMD_TARGET_DIR_UP_LEFT, CMD_MAP_MOVE_UP_LEFT, CMD_MAP_JUMP_UP_LEFT},
};

// One chart line: a command with the keys that reach it. A command may have several keys, but a
// key may have one command per context.
struct command_keys
{
    command_type command;
    std::vector<int> keys;
};

// Emplace leaves an existing entry alone and reports false, so a key charted twice in one context
// fails here and is not silently overwritten. Several calls may fill the same map, which also
// catches a clash between the direction rule and a chart.
void add(bindings& into, const std::vector<command_keys>& list)
{
    for (const command_keys& entry : list)
        for (const int key : entry.keys)
            EXPECT_TRUE(into.emplace(key, entry.command).second)
                << "chart lists key " << key << " twice";
}

// Contexts enter the map on first use, so it ends up with three: default, targeting and level map.
// The other contexts have no default keys and must stay absent, since the tests walk what is
// present.
std::map<keymap_context, bindings> expected_bindings()
{
    std::map<keymap_context, bindings> all;
    for (const direction& d : directions)
    {
        const int upper = d.letter - 'a' + 'A';
        // For 'h' with cursor code 132 and keypad code 1004 this gives: 'h', 132 and 1004 move
        // left; 'H' and 142 run left; ctrl('h'), which is 8, and 152 open the door to the left.
        add(all[KMC_DEFAULT], {{d.move, {d.letter, d.cursor, d.keypad}},
                               {d.run, {upper, d.cursor + 10}},
                               {d.open_door, {ctrl(d.letter), d.cursor + 20}}});
        // Neither this context nor the level map has a third variant, so the control letters and
        // the +20 codes of the directions stay free in both.
        add(all[KMC_TARGETING],
            {{d.target, {d.letter, d.cursor, d.keypad}}, {d.target_dir, {upper, d.cursor + 10}}});
        add(all[KMC_LEVELMAP],
            {{d.map_move, {d.letter, d.cursor, d.keypad}}, {d.map_jump, {upper, d.cursor + 10}}});
    }
    // Small numbers here are control letters by the rule of ctrl: 7 is ctrl('g') and 19 is
    // ctrl('s'). The control codes of the eight direction letters are already taken by the door
    // commands. The rest command's 147 and 157 are 137 with the same +10 and +20 as the
    // directions.
    add(all[KMC_DEFAULT], {
                              {CMD_EDIT_PLAYER_TILE, {'-'}},
                              // Keypad 5 reaches the game as Clear (137) and rests.
                              {CMD_REST, {1005, '5', 147, 157, 137}},
                              {CMD_MOVE_NOWHERE, {'.'}},
                              {CMD_USE_ABILITY, {'a'}},
                              {CMD_BUTCHER, {'c'}},
                              {CMD_DROP, {'d'}},
                              {CMD_EAT, {'e'}},
                              {CMD_FIRE, {'f'}},
                              {CMD_PICKUP, {'g', ','}},
                              {CMD_DISPLAY_INVENTORY, {'i'}},
                              {CMD_DISPLAY_SKILLS, {'m'}},
                              {CMD_EXPLORE, {'o'}},
                              {CMD_PRAY, {'p'}},
                              {CMD_QUAFF, {'q'}},
                              {CMD_READ, {'r'}},
                              {CMD_SEARCH, {'s'}},
                              {CMD_SHOUT, {'t'}},
                              {CMD_EVOKE, {'V'}},
                              {CMD_EVOKE_WIELDED, {'v'}},
                              {CMD_WIELD_WEAPON, {'w'}},
                              {CMD_LOOK_AROUND, {'x'}},
                              {CMD_CAST_SPELL, {'z'}},
                              {CMD_FORCE_CAST_SPELL, {'Z'}},
                              {CMD_DISPLAY_MUTATIONS, {'A'}},
                              {CMD_CLOSE_DOOR, {'C'}},
                              {CMD_EXPERIENCE_CHECK, {'E'}},
                              {CMD_THROW_ITEM_NO_QUIVER, {'F'}},
                              {CMD_INTERLEVEL_TRAVEL, {'G', 7}},
                              {CMD_DISPLAY_SPELLS, {'I'}},
                              {CMD_MEMORISE_SPELL, {'M'}},
                              {CMD_OPEN_DOOR, {'O'}},
                              {CMD_WEAR_JEWELLERY, {'P'}},
                              {CMD_QUIVER_ITEM, {'Q'}},
                              {CMD_REMOVE_JEWELLERY, {'R'}},
                              {CMD_SAVE_GAME, {'S'}},
                              {CMD_SAVE_GAME_NOW, {19}},
                              {CMD_REMOVE_ARMOUR, {'T'}},
                              {CMD_WEAR_ARMOUR, {'W'}},
                              {CMD_DISPLAY_MAP, {'X'}},
                              {CMD_GO_UPSTAIRS, {'<'}},
                              {CMD_GO_DOWNSTAIRS, {'>'}},
                              {CMD_DISPLAY_CHARACTER_STATUS, {'@'}},
                              {CMD_RESISTS_SCREEN, {'%'}},
                              {CMD_MAKE_NOTE, {':'}},
                              {CMD_READ_MESSAGES, {'_'}},
                              {CMD_INSPECT_FLOOR, {';'}},
                              {CMD_DISPLAY_RELIGION, {'^'}},
                              {CMD_CHARACTER_DUMP, {'#'}},
                              {CMD_ADJUST_INVENTORY, {'='}},
                              {CMD_DISPLAY_COMMANDS, {'?'}},
                              {CMD_ANNOTATE_LEVEL, {'!'}},
                              {CMD_LIST_GOLD, {'$'}},
                              {CMD_MACRO_ADD, {4, '~'}},
                              {CMD_WIZARD, {'&'}},
                              {CMD_LIST_JEWELLERY, {34}},
                              {CMD_INSCRIBE_ITEM, {'{'}},
                              {CMD_LIST_ARMOUR, {'['}},
                              {CMD_LIST_EQUIPMENT, {']'}},
                              {CMD_CYCLE_QUIVER_FORWARD, {'('}},
                              {CMD_CYCLE_QUIVER_BACKWARD, {')'}},
                              {CMD_LIST_WEAPONS, {'}'}},
                              {CMD_DISPLAY_KNOWN_OBJECTS, {92}},
                              {CMD_WEAPON_SWAP, {'\''}},
                              {CMD_PREV_CMD_AGAIN, {96}},
                              {CMD_REPEAT_CMD, {'0', 134}},
                              {CMD_TOGGLE_AUTOPICKUP, {1}},
                              {CMD_CLEAR_MAP, {3}},
                              {CMD_FORGET_STASH, {5}},
                              {CMD_SEARCH_STASHES, {6}},
                              {CMD_DISPLAY_OVERMAP, {15}},
                              {CMD_REPLAY_MESSAGES, {16}},
                              {CMD_QUIT, {17}},
                              {CMD_REDRAW_SCREEN, {18}},
                              {CMD_TOGGLE_FRIENDLY_PICKUP, {20}},
                              {CMD_FIX_WAYPOINT, {23}},
                              {CMD_FULL_VIEW, {24}},
                              {CMD_SUSPEND_GAME, {26}},
                              {CMD_MOUSE_MOVE, {10001}},
                              {CMD_MOUSE_CLICK, {10008}},
                          });
    // A key may do something else here than in the default context: 6 forgets the map and 5 clears
    // the excludes, while there 6 searches the stashes and 5 forgets one.
    add(all[KMC_LEVELMAP], {
                               {CMD_MAP_HELP, {'?'}},
                               {CMD_MAP_CLEAR_MAP, {3}},
                               {CMD_MAP_FORGET, {6}},
                               {CMD_MAP_ADD_WAYPOINT, {23}},
                               {CMD_MAP_EXCLUDE_AREA, {'e'}},
                               {CMD_MAP_CLEAR_EXCLUDES, {5}},
                               {CMD_MAP_SCROLL_DOWN, {'+', 10007}},
                               {CMD_MAP_SCROLL_UP, {'-', 10006}},
                               {CMD_MAP_FIND_UPSTAIR, {'<'}},
                               {CMD_MAP_FIND_DOWNSTAIR, {'>'}},
                               {CMD_MAP_FIND_YOU, {'@'}},
                               {CMD_MAP_FIND_PORTAL, {9}},
                               {CMD_MAP_FIND_TRAP, {'^'}},
                               {CMD_MAP_FIND_ALTAR, {'_'}},
                               {CMD_MAP_FIND_EXCLUDED, {'E'}},
                               {CMD_MAP_FIND_F, {'F'}},
                               {CMD_MAP_FIND_WAYPOINT, {'W'}},
                               {CMD_MAP_FIND_STASH, {'I', '*', '\''}},
                               {CMD_MAP_FIND_STASH_REVERSE, {'/'}},
                               {CMD_MAP_GOTO_TARGET, {'.', 13, 'S', ',', ';'}},
                               {CMD_MAP_EXIT_MAP, {27}},
                               {CMD_MAP_WIZARD_TELEPORT, {'T'}},
                           });
    // Code 12, ctrl('l'), can toggle the monster list because targeting has no door commands. The
    // upper-case direction letters are taken by the target_dir commands, so no chart line may use
    // them.
    add(all[KMC_TARGETING], {
                                {CMD_TARGET_CANCEL, {27, 'x'}},
                                // Keypad 5 in the window (137) selects too.
                                {CMD_TARGET_SELECT, {32, 13, '5', 1005, 137}},
                                {CMD_TARGET_SELECT_ENDPOINT, {'.'}},
                                {CMD_TARGET_SELECT_FORCE, {'!'}},
                                {CMD_TARGET_SELECT_FORCE_ENDPOINT, {'@'}},
                                {CMD_TARGET_DESCRIBE, {'v'}},
                                {CMD_TARGET_HELP, {'?'}},
                                {CMD_TARGET_SHOW_PROMPT, {16}},
                                {CMD_TARGET_CYCLE_BEAM, {3}},
                                {CMD_TARGET_HIDE_BEAM, {':'}},
                                {CMD_TARGET_FIND_PORTAL, {9}},
                                {CMD_TARGET_FIND_TRAP, {'^'}},
                                {CMD_TARGET_FIND_ALTAR, {'_'}},
                                {CMD_TARGET_FIND_UPSTAIR, {'<'}},
                                {CMD_TARGET_FIND_DOWNSTAIR, {'>'}},
                                {CMD_TARGET_CYCLE_TARGET_MODE, {6}},
                                {CMD_TARGET_TOGGLE_MLIST, {12}},
                                {CMD_TARGET_PREV_TARGET, {'p'}},
                                {CMD_TARGET_MAYBE_PREV_TARGET, {'f', 't'}},
                                {CMD_TARGET_CYCLE_BACK, {'-'}},
                                {CMD_TARGET_CYCLE_FORWARD, {'+', '='}},
                                {CMD_TARGET_OBJ_CYCLE_BACK, {'/', ';'}},
                                {CMD_TARGET_OBJ_CYCLE_FORWARD, {'*', '\''}},
                                {CMD_TARGET_MOUSE_MOVE, {10001}},
                                {CMD_TARGET_MOUSE_SELECT, {10008}},
                                {CMD_TARGET_WIZARD_MAKE_FRIENDLY, {'F'}},
                                {CMD_TARGET_WIZARD_BLESS_MONSTER, {'P'}},
                                {CMD_TARGET_WIZARD_MAKE_SHOUT, {'s'}},
                                {CMD_TARGET_WIZARD_GIVE_ITEM, {'g'}},
                                {CMD_TARGET_WIZARD_MOVE, {'m'}},
                                {CMD_TARGET_WIZARD_PATHFIND, {'w'}},
                                {CMD_TARGET_WIZARD_GAIN_LEVEL, {'G'}},
                                {CMD_TARGET_WIZARD_MISCAST, {'M'}},
                                {CMD_TARGET_WIZARD_MAKE_SUMMONED, {'S'}},
                                {CMD_TARGET_WIZARD_POLYMORPH, {'~'}},
                                {CMD_TARGET_WIZARD_DEBUG_MONSTER, {'D'}},
                            });
    return all;
}
} // namespace

TEST_F(CommandTest, TheNameTableNumbersItsRowsByTheThreeRuns)
{
    const std::vector<command_name_row> rows = name_rows();
    // The rows are indexed below and again in the death test, and a wrong count would make the run
    // boundaries meaningless, so the test stops here.
    ASSERT_EQ(rows.size(), 202u);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // The first 174 rows run from 1001 to 1174, the next row is 2000 alone, and the remaining
        // 27 run from 2025 to 2051. A row inserted or dropped in the middle shifts every later
        // number and shows up at once.
        const int expected = i < 174    ? 1001 + static_cast<int>(i)
                             : i == 174 ? 2000
                                        : 2025 + static_cast<int>(i - 175);
        EXPECT_EQ(rows[i].command, expected) << rows[i].name;
        // Both ways, and each name is its enumerator's own.
        EXPECT_EQ(command_to_name(rows[i].command), rows[i].name);
        EXPECT_EQ(name_to_command(rows[i].name), rows[i].command);
        // rfind with position 0 can match at the start only, so this tests the prefix.
        EXPECT_EQ(std::string(rows[i].name).rfind("CMD_", 0), 0u) << rows[i].name;
    }
    // The end row, which name_rows leaves out, must carry the value that stands for no command.
    EXPECT_EQ(command_name_table[rows.size()].command, CMD_NO_CMD);

    // Some telling rows, letter for letter.
    const struct
    {
        int command;
        const char* name;
    } named[] = {{1001, "CMD_MOVE_NOWHERE"},
                 {1028, "CMD_REST"},
                 {1029, "CMD_GO_UPSTAIRS"},
                 {1067, "CMD_SEARCH"},
                 {1090, "CMD_WIZARD"},
                 {1102, "CMD_MOUSE_MOVE"},
                 {1107, "CMD_REPEAT_CMD"},
                 {1108, "CMD_MAP_CLEAR_MAP"},
                 {1130, "CMD_MAP_FIND_UPSTAIR"},
                 {1145, "CMD_MAP_EXIT_MAP"},
                 {1146, "CMD_TARGET_DOWN_LEFT"},
                 {1166, "CMD_TARGET_SELECT"},
                 {1174, "CMD_TARGET_CYCLE_BEAM"},
                 {2000, "CMD_TARGET_CYCLE_MLIST"},
                 {2025, "CMD_TARGET_CYCLE_MLIST_END"},
                 {2029, "CMD_TARGET_CANCEL"},
                 {2051, "CMD_TARGET_HELP"}};
    for (const auto& n : named)
        EXPECT_EQ(command_to_name(static_cast<command_type>(n.command)), n.name) << n.command;

    // Commands without a name, and names that are no command's.
    for (const int nameless : {1000, 999, 2001, 2010, 2024, 2052, 2053, 2054, 2055, 3000})
        EXPECT_EQ(command_to_name(static_cast<command_type>(nameless)), "CMD_NO_CMD") << nameless;
    // Names match by exact case and length, so a trailing blank is enough to miss. A miss gives
    // CMD_NO_CMD, and so does the text "CMD_NO_CMD" itself.
    for (const char* text : {"cmd_move_left", "Cmd_Move_Left", "CMD_MOVE_LEFT ", "CMD_NO_CMD", ""})
        EXPECT_EQ(name_to_command(text), CMD_NO_CMD) << text;
    EXPECT_EQ(name_to_command("CMD_MOVE_LEFT"), CMD_MOVE_LEFT);
}

TEST_F(CommandTest, ContextsFollowTheCommandRanges)
{
    // The cases sit on both sides of each boundary. Number 2010 has no name in the table and still
    // belongs to targeting, which shows that the context follows from the number's range and not
    // from a name lookup.
    const struct
    {
        int command;
        keymap_context context;
    } cases[] = {{999, KMC_NONE},       {1000, KMC_NONE},      {1001, KMC_DEFAULT},
                 {1107, KMC_DEFAULT},   {1108, KMC_LEVELMAP},  {1145, KMC_LEVELMAP},
                 {1146, KMC_TARGETING}, {1174, KMC_TARGETING}, {2000, KMC_TARGETING},
                 {2010, KMC_TARGETING}, {2051, KMC_TARGETING}, {2052, KMC_NONE},
                 {2055, KMC_NONE}};
    for (const auto& c : cases)
        EXPECT_EQ(context_for_command(static_cast<command_type>(c.command)), c.context)
            << c.command;
}

TEST_F(CommandTest, EveryContextHasExactlyTheChartedDefaultBindings)
{
    const std::map<keymap_context, bindings> expected = expected_bindings();
    size_t total = 0;
    for (const auto& [context, keys] : expected)
    {
        for (const auto& [key, command] : keys)
            EXPECT_EQ(key_to_command(key, context), command)
                << "context " << context << " key " << key;
        // The sum counts key and context pairs, so 'h' counts three times.
        total += keys.size();
    }
    // Nothing more: the table holds the charted rows only.
    EXPECT_EQ(key_rows().size(), total);
    // The chart gives 56 direction keys and 87 others for the default context, 40 and 30 for the
    // level map, and 40 and 45 for targeting: 143 + 70 + 85 = 298. Adding a default key means
    // changing the chart and this number together.
    EXPECT_EQ(total, 298u);
    // The opposite direction: each row of the table must be found in the chart. A row names no
    // context, so it is derived from the row's command.
    for (const default_key_row& row : key_rows())
    {
        const keymap_context context = context_for_command(row.command);
        // A context missing from the chart would make at() throw on the next line, so the check is
        // an ASSERT.
        ASSERT_TRUE(expected.count(context)) << row.key;
        EXPECT_TRUE(expected.at(context).count(row.key)) << "uncharted key " << row.key;
    }

    // The same key means different things in different contexts, and
    // nothing in the confirm and menu contexts.
    EXPECT_EQ(key_to_command('h', KMC_DEFAULT), CMD_MOVE_LEFT);
    EXPECT_EQ(key_to_command('h', KMC_TARGETING), CMD_TARGET_LEFT);
    EXPECT_EQ(key_to_command('h', KMC_LEVELMAP), CMD_MAP_MOVE_LEFT);
    for (const default_key_row& row : key_rows())
        for (const keymap_context context : {KMC_CONFIRM, KMC_MENU})
            EXPECT_EQ(key_to_command(row.key, context), CMD_NO_CMD) << row.key;
    // Unbound keys, the keypad's number seen as a key and not a command.
    EXPECT_EQ(key_to_command('D', KMC_DEFAULT), CMD_NO_CMD);
    EXPECT_EQ(key_to_command(0, KMC_DEFAULT), CMD_NO_CMD);
    // As a command, 1001 is CMD_MOVE_NOWHERE; as a key it is the keypad's down-left. Code 1005 has
    // default and targeting bindings only, so the level map finds nothing for it.
    EXPECT_EQ(key_to_command(1001, KMC_DEFAULT), CMD_MOVE_DOWN_LEFT);
    EXPECT_EQ(key_to_command(1005, KMC_LEVELMAP), CMD_NO_CMD);
}

TEST_F(CommandTest, BindingAKeyTakesItFromItsOldCommandInOneContextOnly)
{
    // Error lines as shown_messages formats them start with the channel number and a colon.
    const std::string error = std::to_string(MSGCH_ERROR) + ":";
    // 'h' meant move left until now. The drop command keeps 'd' as well, since binding adds a key
    // to a command and does not move the command.
    bind_command_to_key(CMD_DROP, 'h');
    EXPECT_EQ(shown_messages(), "");
    EXPECT_EQ(key_to_command('h', KMC_DEFAULT), CMD_DROP);
    EXPECT_EQ(key_to_command('d', KMC_DEFAULT), CMD_DROP);
    EXPECT_EQ(key_to_command('h', KMC_TARGETING), CMD_TARGET_LEFT);
    EXPECT_EQ(key_to_command('h', KMC_LEVELMAP), CMD_MAP_MOVE_LEFT);
    // A command goes to its own context, whatever the key had elsewhere.
    bind_command_to_key(CMD_TARGET_CANCEL, 'q');
    EXPECT_EQ(key_to_command('q', KMC_TARGETING), CMD_TARGET_CANCEL);
    EXPECT_EQ(key_to_command('q', KMC_DEFAULT), CMD_QUAFF);
    // 'D' has no default binding, and binding it for the level map must not create one.
    bind_command_to_key(CMD_MAP_HELP, 'D');
    EXPECT_EQ(key_to_command('D', KMC_LEVELMAP), CMD_MAP_HELP);
    EXPECT_EQ(key_to_command('D', KMC_DEFAULT), CMD_NO_CMD);
    EXPECT_EQ(shown_messages(), "");

    // Refusals print their text and change nothing.
    const struct
    {
        // Kept as a plain number so that 2010, which has no name, can stand next to the
        // enumerators. It is cast at the call.
        int command;
        int key;
        std::string shown;
    } refused[] = {
        {CMD_SEARCH, -1, "Cannot bind synthetic keys to a command."},
        {CMD_SEARCH, -2, "Cannot bind synthetic keys to a command."},
        {CMD_SEARCH, -3, "Cannot bind synthetic keys to a command."},
        {CMD_SEARCH, -10, "Cannot bind synthetic keys to a command."},
        {CMD_NO_CMD, 'd', "Cannot bind command #1000 to a key."},
        {2010, 'd', "Cannot bind command #2010 to a key."},
        {CMD_MORE_PROMPTS_OFF, 'd', "Cannot bind command #2052 to a key."},
        {CMD_REPEAT_KEYS_END, 'd', "Cannot bind command #2055 to a key."},
    };
    for (const auto& r : refused)
    {
        bind_command_to_key(static_cast<command_type>(r.command), r.key);
        // Reading the messages also clears them, so each row is compared with its own single line.
        EXPECT_EQ(shown_messages(), error + r.shown + "\n") << r.command << " " << r.key;
        // A refused bind must leave the table as it was: 'd' still drops, and the negative keys
        // still find nothing.
        EXPECT_EQ(key_to_command(r.key, KMC_DEFAULT), r.key == 'd' ? CMD_DROP : CMD_NO_CMD);
    }

    // Key -10000 is a user-function key only while the first user function
    // exists.
    user_function_names = {"my_function"};
    bind_command_to_key(CMD_SEARCH, -10000);
    EXPECT_EQ(shown_messages(), error + "Cannot bind user function keys to a command.\n");
    EXPECT_EQ(key_to_command(-10000, KMC_DEFAULT), CMD_NO_CMD);
    user_function_names.clear();
    bind_command_to_key(CMD_SEARCH, -10000);
    EXPECT_EQ(shown_messages(), "");
    EXPECT_EQ(key_to_command(-10000, KMC_DEFAULT), CMD_SEARCH);
}

using CommandDeathTest = CommandTest;

// GoogleTest runs suites whose names end in DeathTest before the others, which is why the fixture
// has a second name here.
TEST_F(CommandDeathTest, BrokenBuiltInTablesFailAnAssertion)
{
    const std::vector<command_name_row> names = name_rows();
    const std::vector<default_key_row> keys = key_rows();
    // The copies come without their end rows, and the builder walks until it meets one. Each table
    // passed to it therefore gets one of these appended.
    const command_name_row name_end = {CMD_NO_CMD, nullptr};
    const default_key_row key_end = {0, CMD_NO_CMD};

    // The rows are taken by value, so the caller's list keeps its size and can be used again. The
    // generic parameters serve both row types.
    const auto with_end = [](auto rows, auto end)
    {
        rows.push_back(end);
        return rows;
    };
    // The tables are cleared first, so a failed assertion comes from the rows passed in and not
    // from a clash with the bindings that SetUp left.
    const auto build =
        [](const std::vector<command_name_row>& n, const std::vector<default_key_row>& k)
    {
        clear_keymap_tables();
        init_keymap_tables(n.data(), k.data());
    };

    // Each list has exactly one defect: a command that belongs to no context, a name used twice, a
    // command used twice, or 129 rows where the builder asks for at least 130.
    std::vector<command_name_row> unbindable = names;
    unbindable[3].command = CMD_MORE_PROMPTS_ON;
    std::vector<command_name_row> same_name = names;
    same_name[3].name = same_name[2].name;
    std::vector<command_name_row> same_command = names;
    same_command[3].command = same_command[2].command;
    std::vector<command_name_row> short_names(names.begin(), names.begin() + 129);
    // The build runs in a child process, so this process keeps its tables. The pattern names
    // command.cc but accepts whatever line the assertion stands on.
    for (const auto* broken : {&unbindable, &same_name, &same_command, &short_names})
        EXPECT_DEATH(build(with_end(*broken, name_end), with_end(keys, key_end)),
                     "ASSERT\\(.*\\) in 'command.cc' at line [0-9]+ failed");

    std::vector<default_key_row> unbindable_key = keys;
    unbindable_key[0].command = CMD_NOTHING_TO_DO;
    std::vector<default_key_row> twice = keys;
    // 'h' already moves left in the default context and dropping belongs to the same one, so this
    // is a true duplicate. The same key under a targeting command would not be, as the default
    // table itself shows.
    twice.push_back({'h', CMD_DROP});
    std::vector<default_key_row> short_keys(keys.begin(), keys.begin() + 129);
    // The name table is intact here, so the failure has to come from the key rows.
    for (const auto* broken : {&unbindable_key, &twice, &short_keys})
        EXPECT_DEATH(build(with_end(names, name_end), with_end(*broken, key_end)),
                     "ASSERT\\(.*\\) in 'command.cc' at line [0-9]+ failed");

    // Exactly 130 rows of each are enough; the walk stops at the end row.
    std::vector<command_name_row> few_names(names.begin(), names.begin() + 130);
    // These lists are prefixes of the full tables and one row longer than the short ones above,
    // which places the limit between 129 and 130.
    std::vector<default_key_row> few_keys(keys.begin(), keys.begin() + 130);
    // This build runs in the test's own process and replaces the full tables with the short ones
    // until TearDown restores them.
    build(with_end(few_names, name_end), with_end(few_keys, key_end));
    EXPECT_EQ(name_to_command(names[129].name), names[129].command);
    // Row 129 is the last one loaded and row 130 the first left out, so this name, known to the
    // full table, must now be unknown. It also shows that the clearing removed the earlier names.
    EXPECT_EQ(name_to_command(names[130].name), CMD_NO_CMD);

    // KMC_NONE is an answer of context_for_command for commands without a context. It is not a
    // table to search, and a lookup with it stops the program instead of returning CMD_NO_CMD.
    EXPECT_DEATH(key_to_command('h', KMC_NONE), "context < KMC_CONTEXT_COUNT");
}
