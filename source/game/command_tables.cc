// The built-in command tables: every command's name, and the keys each
// command has by default in its context.
// No header of its own: the two tables are declared in config/command.h, whose
// key map set-up reads them by default.
#include <iterator>

#include "config/command.h"
#include "foundation/command_list.h"
#include "foundation/command_type.h"
#include "foundation/version.h"

REVISION("$Rev: 10470 $");

#define YOREL_COMMAND_NAME_ROW(name) {name, #name},

// clang-format off
const command_name_row command_name_table[] = {
    YOREL_MAIN_COMMANDS(YOREL_COMMAND_NAME_ROW)
    {CMD_TARGET_CYCLE_MLIST, "CMD_TARGET_CYCLE_MLIST"},
    {CMD_TARGET_CYCLE_MLIST_END, "CMD_TARGET_CYCLE_MLIST_END"},
    YOREL_MLIST_COMMANDS(YOREL_COMMAND_NAME_ROW)
    {CMD_NO_CMD, nullptr},
};
// clang-format on

#undef YOREL_COMMAND_NAME_ROW

static_assert(std::size(command_name_table) == 202 + 1, "one name row per named command");

// Key codes of the window's key loop.
namespace
{
constexpr int ctrl(char letter) { return letter - 'a' + 1; }
constexpr int upper(char letter) { return letter - 'a' + 'A'; }
constexpr int KEY_TAB = 9;
constexpr int KEY_RETURN = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
// The cursor block; Shift adds 10 and Ctrl 20 to each.
constexpr int KEY_UP = 130;
constexpr int KEY_DOWN = 131;
constexpr int KEY_LEFT = 132;
constexpr int KEY_RIGHT = 133;
constexpr int KEY_INSERT = 134;
constexpr int KEY_HOME = 135;
constexpr int KEY_END = 136;
constexpr int KEY_CLEAR = 137; // also what keypad 5 gives in the window
constexpr int KEY_PAGE_UP = 138;
constexpr int KEY_PAGE_DOWN = 139;
constexpr int SHIFTED = 10;
constexpr int CTRLED = 20;
// The keypad, laid out as its digits.
constexpr int KEYPAD_DOWN_LEFT = 1001;
constexpr int KEYPAD_DOWN = 1002;
constexpr int KEYPAD_DOWN_RIGHT = 1003;
constexpr int KEYPAD_LEFT = 1004;
constexpr int KEYPAD_CENTRE = 1005;
constexpr int KEYPAD_RIGHT = 1006;
constexpr int KEYPAD_UP_LEFT = 1007;
constexpr int KEYPAD_UP = 1008;
constexpr int KEYPAD_UP_RIGHT = 1009;
// The mouse codes.
constexpr int MOUSE_MOVE_CODE = 10001;
constexpr int MOUSE_SCROLL_UP_CODE = 10006;
constexpr int MOUSE_SCROLL_DOWN_CODE = 10007;
constexpr int MOUSE_CLICK_CODE = 10008;
} // namespace

// One direction's seventeen rows: every direction has a letter, a cursor key
// and a keypad key. Moving, targeting and the level map's cursor take all
// three; running, targeting in a direction and the level map's jump take the
// upper-case letter and Shift with the cursor key; opening a door takes Ctrl
// with the letter or the cursor key.
#define YOREL_DIRECTION_ROWS(DIR, letter, cursor, keypad)                                          \
    {letter, CMD_MOVE_##DIR}, {cursor, CMD_MOVE_##DIR}, {keypad, CMD_MOVE_##DIR},                  \
        {upper(letter), CMD_RUN_##DIR}, {cursor + SHIFTED, CMD_RUN_##DIR},                         \
        {ctrl(letter), CMD_OPEN_DOOR_##DIR}, {cursor + CTRLED, CMD_OPEN_DOOR_##DIR},               \
        {letter, CMD_TARGET_##DIR}, {cursor, CMD_TARGET_##DIR}, {keypad, CMD_TARGET_##DIR},        \
        {upper(letter), CMD_TARGET_DIR_##DIR}, {cursor + SHIFTED, CMD_TARGET_DIR_##DIR},           \
        {letter, CMD_MAP_MOVE_##DIR}, {cursor, CMD_MAP_MOVE_##DIR}, {keypad, CMD_MAP_MOVE_##DIR},  \
        {upper(letter), CMD_MAP_JUMP_##DIR}, {cursor + SHIFTED, CMD_MAP_JUMP_##DIR},

// clang-format off
const default_key_row default_key_table[] = {
    // key, command
    YOREL_DIRECTION_ROWS(DOWN_LEFT, 'b', KEY_END, KEYPAD_DOWN_LEFT)
    YOREL_DIRECTION_ROWS(LEFT, 'h', KEY_LEFT, KEYPAD_LEFT)
    YOREL_DIRECTION_ROWS(DOWN, 'j', KEY_DOWN, KEYPAD_DOWN)
    YOREL_DIRECTION_ROWS(UP, 'k', KEY_UP, KEYPAD_UP)
    YOREL_DIRECTION_ROWS(RIGHT, 'l', KEY_RIGHT, KEYPAD_RIGHT)
    YOREL_DIRECTION_ROWS(DOWN_RIGHT, 'n', KEY_PAGE_DOWN, KEYPAD_DOWN_RIGHT)
    YOREL_DIRECTION_ROWS(UP_RIGHT, 'u', KEY_PAGE_UP, KEYPAD_UP_RIGHT)
    YOREL_DIRECTION_ROWS(UP_LEFT, 'y', KEY_HOME, KEYPAD_UP_LEFT)

    // The main game.
    {'-', CMD_EDIT_PLAYER_TILE},
    // Keypad 5 reaches the game as Clear, so it rests as the keypad's
    // centre does.
    {KEYPAD_CENTRE, CMD_REST},
    {KEY_CLEAR, CMD_REST},
    {'5', CMD_REST},
    {KEY_CLEAR + SHIFTED, CMD_REST},
    {KEY_CLEAR + CTRLED, CMD_REST},
    {'.', CMD_MOVE_NOWHERE},
    {'a', CMD_USE_ABILITY},
    {'c', CMD_BUTCHER},
    {'d', CMD_DROP},
    {'e', CMD_EAT},
    {'f', CMD_FIRE},
    {'g', CMD_PICKUP},
    {',', CMD_PICKUP},
    {'i', CMD_DISPLAY_INVENTORY},
    {'m', CMD_DISPLAY_SKILLS},
    {'o', CMD_EXPLORE},
    {'p', CMD_PRAY},
    {'q', CMD_QUAFF},
    {'r', CMD_READ},
    {'s', CMD_SEARCH},
    {'t', CMD_SHOUT},
    {'V', CMD_EVOKE},
    {'v', CMD_EVOKE_WIELDED},
    {'w', CMD_WIELD_WEAPON},
    {'x', CMD_LOOK_AROUND},
    {'z', CMD_CAST_SPELL},
    {'Z', CMD_FORCE_CAST_SPELL},
    {'A', CMD_DISPLAY_MUTATIONS},
    {'C', CMD_CLOSE_DOOR},
    {'E', CMD_EXPERIENCE_CHECK},
    {'F', CMD_THROW_ITEM_NO_QUIVER},
    {'G', CMD_INTERLEVEL_TRAVEL},
    {ctrl('g'), CMD_INTERLEVEL_TRAVEL},
    {'I', CMD_DISPLAY_SPELLS},
    {'M', CMD_MEMORISE_SPELL},
    {'O', CMD_OPEN_DOOR},
    {'P', CMD_WEAR_JEWELLERY},
    {'Q', CMD_QUIVER_ITEM},
    {'R', CMD_REMOVE_JEWELLERY},
    {'S', CMD_SAVE_GAME},
    {ctrl('s'), CMD_SAVE_GAME_NOW},
    {'T', CMD_REMOVE_ARMOUR},
    {'W', CMD_WEAR_ARMOUR},
    {'X', CMD_DISPLAY_MAP},
    {'<', CMD_GO_UPSTAIRS},
    {'>', CMD_GO_DOWNSTAIRS},
    {'@', CMD_DISPLAY_CHARACTER_STATUS},
    {'%', CMD_RESISTS_SCREEN},
    {':', CMD_MAKE_NOTE},
    {'_', CMD_READ_MESSAGES},
    {';', CMD_INSPECT_FLOOR},
    {'^', CMD_DISPLAY_RELIGION},
    {'#', CMD_CHARACTER_DUMP},
    {'=', CMD_ADJUST_INVENTORY},
    {'?', CMD_DISPLAY_COMMANDS},
    {'!', CMD_ANNOTATE_LEVEL},
    {'$', CMD_LIST_GOLD},
    {ctrl('d'), CMD_MACRO_ADD},
    {'~', CMD_MACRO_ADD},
    {'&', CMD_WIZARD},
    {'"', CMD_LIST_JEWELLERY},
    {'{', CMD_INSCRIBE_ITEM},
    {'[', CMD_LIST_ARMOUR},
    {']', CMD_LIST_EQUIPMENT},
    {'(', CMD_CYCLE_QUIVER_FORWARD},
    {')', CMD_CYCLE_QUIVER_BACKWARD},
    {'}', CMD_LIST_WEAPONS},
    {'\\', CMD_DISPLAY_KNOWN_OBJECTS},
    {'\'', CMD_WEAPON_SWAP},
    {'`', CMD_PREV_CMD_AGAIN},
    {'0', CMD_REPEAT_CMD},
    {KEY_INSERT, CMD_REPEAT_CMD},
    {ctrl('a'), CMD_TOGGLE_AUTOPICKUP},
    {ctrl('c'), CMD_CLEAR_MAP},
    {ctrl('e'), CMD_FORGET_STASH},
    {ctrl('f'), CMD_SEARCH_STASHES},
    {ctrl('o'), CMD_DISPLAY_OVERMAP},
    {ctrl('p'), CMD_REPLAY_MESSAGES},
    {ctrl('q'), CMD_QUIT},
    {ctrl('r'), CMD_REDRAW_SCREEN},
    {ctrl('t'), CMD_TOGGLE_FRIENDLY_PICKUP},
    {ctrl('w'), CMD_FIX_WAYPOINT},
    {ctrl('x'), CMD_FULL_VIEW},
    {ctrl('z'), CMD_SUSPEND_GAME},
    {MOUSE_MOVE_CODE, CMD_MOUSE_MOVE},
    {MOUSE_CLICK_CODE, CMD_MOUSE_CLICK},

    // The level map.
    {'?', CMD_MAP_HELP},
    {ctrl('c'), CMD_MAP_CLEAR_MAP},
    {ctrl('f'), CMD_MAP_FORGET},
    {ctrl('w'), CMD_MAP_ADD_WAYPOINT},
    {'e', CMD_MAP_EXCLUDE_AREA},
    {ctrl('e'), CMD_MAP_CLEAR_EXCLUDES},
    {'+', CMD_MAP_SCROLL_DOWN},
    {MOUSE_SCROLL_DOWN_CODE, CMD_MAP_SCROLL_DOWN},
    {'-', CMD_MAP_SCROLL_UP},
    {MOUSE_SCROLL_UP_CODE, CMD_MAP_SCROLL_UP},
    {'<', CMD_MAP_FIND_UPSTAIR},
    {'>', CMD_MAP_FIND_DOWNSTAIR},
    {'@', CMD_MAP_FIND_YOU},
    {KEY_TAB, CMD_MAP_FIND_PORTAL},
    {'^', CMD_MAP_FIND_TRAP},
    {'_', CMD_MAP_FIND_ALTAR},
    {'E', CMD_MAP_FIND_EXCLUDED},
    {'F', CMD_MAP_FIND_F},
    {'W', CMD_MAP_FIND_WAYPOINT},
    {'I', CMD_MAP_FIND_STASH},
    {'*', CMD_MAP_FIND_STASH},
    {'\'', CMD_MAP_FIND_STASH},
    {'/', CMD_MAP_FIND_STASH_REVERSE},
    {'.', CMD_MAP_GOTO_TARGET},
    {KEY_RETURN, CMD_MAP_GOTO_TARGET},
    {'S', CMD_MAP_GOTO_TARGET},
    {',', CMD_MAP_GOTO_TARGET},
    {';', CMD_MAP_GOTO_TARGET},
    {KEY_ESCAPE, CMD_MAP_EXIT_MAP},
    {'T', CMD_MAP_WIZARD_TELEPORT},

    // Targeting.
    {KEY_ESCAPE, CMD_TARGET_CANCEL},
    {'x', CMD_TARGET_CANCEL},
    {KEY_SPACE, CMD_TARGET_SELECT},
    {KEY_RETURN, CMD_TARGET_SELECT},
    {'5', CMD_TARGET_SELECT},
    {KEYPAD_CENTRE, CMD_TARGET_SELECT},
    {KEY_CLEAR, CMD_TARGET_SELECT}, // keypad 5 in the window
    {'.', CMD_TARGET_SELECT_ENDPOINT},
    {'!', CMD_TARGET_SELECT_FORCE},
    {'@', CMD_TARGET_SELECT_FORCE_ENDPOINT},
    {'v', CMD_TARGET_DESCRIBE},
    {'?', CMD_TARGET_HELP},
    {ctrl('p'), CMD_TARGET_SHOW_PROMPT},
    {ctrl('c'), CMD_TARGET_CYCLE_BEAM},
    {':', CMD_TARGET_HIDE_BEAM},
    {KEY_TAB, CMD_TARGET_FIND_PORTAL},
    {'^', CMD_TARGET_FIND_TRAP},
    {'_', CMD_TARGET_FIND_ALTAR},
    {'<', CMD_TARGET_FIND_UPSTAIR},
    {'>', CMD_TARGET_FIND_DOWNSTAIR},
    {ctrl('f'), CMD_TARGET_CYCLE_TARGET_MODE},
    {ctrl('l'), CMD_TARGET_TOGGLE_MLIST},
    {'p', CMD_TARGET_PREV_TARGET},
    {'f', CMD_TARGET_MAYBE_PREV_TARGET},
    {'t', CMD_TARGET_MAYBE_PREV_TARGET},
    {'-', CMD_TARGET_CYCLE_BACK},
    {'+', CMD_TARGET_CYCLE_FORWARD},
    {'=', CMD_TARGET_CYCLE_FORWARD},
    {'/', CMD_TARGET_OBJ_CYCLE_BACK},
    {';', CMD_TARGET_OBJ_CYCLE_BACK},
    {'*', CMD_TARGET_OBJ_CYCLE_FORWARD},
    {'\'', CMD_TARGET_OBJ_CYCLE_FORWARD},
    {MOUSE_MOVE_CODE, CMD_TARGET_MOUSE_MOVE},
    {MOUSE_CLICK_CODE, CMD_TARGET_MOUSE_SELECT},
    {'F', CMD_TARGET_WIZARD_MAKE_FRIENDLY},
    {'P', CMD_TARGET_WIZARD_BLESS_MONSTER},
    {'s', CMD_TARGET_WIZARD_MAKE_SHOUT},
    {'g', CMD_TARGET_WIZARD_GIVE_ITEM},
    {'m', CMD_TARGET_WIZARD_MOVE},
    {'w', CMD_TARGET_WIZARD_PATHFIND},
    {'G', CMD_TARGET_WIZARD_GAIN_LEVEL},
    {'M', CMD_TARGET_WIZARD_MISCAST},
    {'S', CMD_TARGET_WIZARD_MAKE_SUMMONED},
    {'~', CMD_TARGET_WIZARD_POLYMORPH},
    {'D', CMD_TARGET_WIZARD_DEBUG_MONSTER},

    {0, CMD_NO_CMD},
};
// clang-format on

#undef YOREL_DIRECTION_ROWS

// The 297 rows of the bindings above, and keypad 5's Clear in targeting.
static_assert(std::size(default_key_table) == 298 + 1, "the default bindings lost or gained a row");
