#include "scripting/lua_yorel.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <lua.hpp>
#include <string>
#include <vector>

#include "actions/delay.h"
#include "config/console_input.h"
#include "config/init_file.h"
#include "config/macro.h"
#include "config/options.h"
#include "config/textpattern.h"
#include "config/ylua.h"
#include "files/savefile.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_channel.h"
#include "foundation/pattern.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "monster_rules/mon_death.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "chronicle/kills.h"
#include "chronicle/kills_lua.h"
#include "chronicle/notes.h"
#include "scripting/lua_player_modules.h"
#include "scripting/lua_player_modules_item.h"
#include "scripting/lua_player_modules_you.h"

REVISION("$Rev: 10455 $");

// Runs the option reader on argument 1 when it converts to a string; a C++
// exception never crosses the Lua frame: it becomes a Lua error.
template <typename F> static int with_text_argument(lua_State* ls, F&& read)
{
    if (!lua_isstring(ls, 1))
        return 0;
    size_t length = 0;
    const char* text = lua_tolstring(ls, 1, &length);
    std::string failure;
    try
    {
        read(std::string(text, length));
        return 0;
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    lua_pushlstring(ls, failure.data(), failure.size());
    return lua_error(ls);
}

// setopt(text): the text's lines as option lines, their Lua run, the
// aliases already defined kept. The bytes of the files an `include` line
// reads are charged once they are read, as read_options charges them.
static int yorel_setopt(lua_State* ls)
{
    const uintmax_t before = options.included_bytes;
    with_text_argument(ls, [](const std::string& text) { setopt_line(text, true, false); });
    charge_lua_bytes(ls, static_cast<size_t>(options.included_bytes - before));
    return 0;
}

// read_options(name): an options file, found as an include of the init
// file is, with its Lua run. The bytes of the files read are charged once
// they are read.
static int yorel_read_options(lua_State* ls)
{
    const uintmax_t before = options.included_bytes;
    with_text_argument(ls, [](const std::string& name)
                       { include_option_file(options, name, true, true); });
    charge_lua_bytes(ls, static_cast<size_t>(options.included_bytes - before));
    return 0;
}

// A script's number as an int, held to the int range (NaN counts as
// INT_MIN), so that a range check refuses huge values instead of wrapping.
static int checked_int_of(double n)
{
    if (std::isnan(n) || n <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (n >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(n);
}

static int checked_int(lua_State* ls, int arg) { return checked_int_of(luaL_checknumber(ls, arg)); }

// --- Messages -----------------------------------------------------------------

// The channel of argument `arg`: a number as it is, a text by its exact name
// (-1 for none), otherwise 0; anything outside the channels is the plain one.
static int channel_argument(lua_State* ls, int arg)
{
    int channel = MSGCH_PLAIN;
    if (lua_type(ls, arg) == LUA_TNUMBER)
        channel = checked_int_of(lua_tonumber(ls, arg));
    else if (lua_isstring(ls, arg))
        channel = channel_from_name(lua_tostring(ls, arg));
    if (channel < 0 || channel >= NUM_MESSAGE_CHANNELS)
        channel = MSGCH_PLAIN;
    return channel;
}

static std::string string_argument(lua_State* ls, int arg)
{
    size_t length = 0;
    const char* text = luaL_checklstring(ls, arg, &length);
    return std::string(text, length);
}

static int yorel_mpr(lua_State* ls)
{
    if (!yorel_state.io_inited)
        return 0;
    const std::string text = string_argument(ls, 1);
    mpr(text, channel_argument(ls, 2), 0);
    return 0;
}

static int yorel_formatted_mpr(lua_State* ls)
{
    if (!yorel_state.io_inited)
        return 0;
    const std::string text = string_argument(ls, 1);
    formatted_mpr(parse_formatted_text(text, true, nullptr, 7), channel_argument(ls, 2), 0);
    return 0;
}

static int yorel_mesclr(lua_State*)
{
    mesclr(false);
    return 0;
}

// --- Random numbers -----------------------------------------------------------

static int yorel_random2(lua_State* ls)
{
    lua_pushnumber(ls, random2(checked_int(ls, 1)));
    return 1;
}

static int yorel_one_chance_in(lua_State* ls)
{
    lua_pushboolean(ls, one_chance_in(checked_int(ls, 1)));
    return 1;
}

// The work of `rolls` draws, charged to the watchdog before they are made; a
// count below one is refused (the averages divide by it).
static int checked_rolls(lua_State* ls, int arg, int rolls)
{
    luaL_argcheck(ls, rolls >= 1, arg, "at least one roll expected");
    charge_lua_instructions(ls, rolls);
    return rolls;
}

static int yorel_random2avg(lua_State* ls)
{
    const int max = checked_int(ls, 1);
    const int rolls = checked_rolls(ls, 2, checked_int(ls, 2));
    lua_pushnumber(ls, random2avg(max, rolls));
    return 1;
}

static int yorel_coinflip(lua_State* ls)
{
    lua_pushboolean(ls, coinflip());
    return 1;
}

static int yorel_roll_dice(lua_State* ls)
{
    if (lua_gettop(ls) == 1)
    {
        lua_pushnumber(ls, roll_dice(1, checked_int(ls, 1)));
        return 1;
    }
    const int count = checked_int(ls, 1);
    const int sides = checked_int(ls, 2);
    if (count > 0)
        charge_lua_instructions(ls, count);
    lua_pushnumber(ls, roll_dice(count, sides));
    return 1;
}

static int yorel_random_range(lua_State* ls)
{
    const int low = checked_int(ls, 1);
    const int high = checked_int(ls, 2);
    luaL_argcheck(ls, low <= high, 2, "not below the low end");
    // The range's size must fit an int for the draw.
    luaL_argcheck(ls, static_cast<long long>(high) - low < INT_MAX, 2, "range too large");
    const int rolls = checked_rolls(ls, 3, lua_isnoneornil(ls, 3) ? 1 : checked_int(ls, 3));
    lua_pushnumber(ls, random_range(low, high, rolls));
    return 1;
}

// A weighted choice of one key: a pair weighs its value as a number (1 for
// nil, 0 for a value that is no number), in Lua's traversal order.
static int yorel_random_element(lua_State* ls)
{
    if (lua_gettop(ls) == 0)
    {
        lua_pushnil(ls);
        return 1;
    }
    lua_settop(ls, 1);
    luaL_checktype(ls, 1, LUA_TTABLE);
    lua_pushnil(ls); // 2: the choice
    lua_pushnil(ls); // 3: the traversal key
    int total = 0;
    while (lua_next(ls, 1))
    {
        // 3: key, 4: value
        charge_lua_instructions(ls, 1);
        int weight = 1;
        if (!lua_isnil(ls, 4))
            weight = lua_isnumber(ls, 4) ? checked_int_of(lua_tonumber(ls, 4)) : 0;
        lua_pop(ls, 1);
        bool take = false;
        if (total <= 0)
        {
            take = true;
            total = weight;
        }
        else
        {
            total = weight > 0 && total > INT_MAX - weight ? INT_MAX : total + weight;
            take = x_in_y_chance(weight, total);
        }
        if (take)
        {
            lua_pushvalue(ls, 3);
            lua_replace(ls, 2);
        }
    }
    lua_settop(ls, 2);
    return 1;
}

static int yorel_redraw_screen(lua_State*)
{
    redraw_screen();
    return 0;
}

// --- Keyboard input and prompts -------------------------------------------------

constexpr int LUA_LINE_BUFFER = 500;

static int yorel_input_line(lua_State* ls)
{
    std::string line;
    get_input_line(line, LUA_LINE_BUFFER);
    lua_pushlstring(ls, line.data(), line.size());
    return 1;
}

static int yorel_c_input_line(lua_State* ls)
{
    std::string line;
    line_reader reader(line, LUA_LINE_BUFFER, screen_columns());
    // A cancelled line answers nil.
    if (reader.read_line(true) != 0)
    {
        lua_pushnil(ls);
        return 1;
    }
    const std::string text = reader.get_text();
    lua_pushlstring(ls, text.data(), text.size());
    return 1;
}

static int yorel_getch(lua_State* ls)
{
    lua_pushnumber(ls, getch_default());
    return 1;
}

// Argument `arg` as a default key: its first character when it converts to
// a text, else none.
static int default_key_argument(lua_State* ls, int arg)
{
    if (!lua_isstring(ls, arg))
        return 0;
    const char* text = lua_tostring(ls, arg);
    return static_cast<unsigned char>(text[0]);
}

static bool truth_or(lua_State* ls, int arg, bool absent)
{
    return lua_isnone(ls, arg) ? absent : lua_toboolean(ls, arg) != 0;
}

// Shows the text cursor while a question is asked and puts it back after.
struct cursor_shown
{
    bool was = cursor_enabled();
    cursor_shown() { set_cursor_enabled(true); }
    ~cursor_shown() { set_cursor_enabled(was); }
    cursor_shown(const cursor_shown&) = delete;
    cursor_shown& operator=(const cursor_shown&) = delete;
};

static int yorel_yesno(lua_State* ls)
{
    const std::string prompt = string_argument(ls, 1);
    const bool safe = lua_toboolean(ls, 2) != 0;
    const int default_key = default_key_argument(ls, 3);
    const bool clear_after = truth_or(ls, 4, true);
    const bool interrupt = truth_or(ls, 5, true);
    const bool no_prompt = truth_or(ls, 6, false);
    bool answer = false;
    {
        cursor_shown cursor;
        answer = yesno(prompt.c_str(), safe, default_key, clear_after, interrupt, no_prompt);
    }
    lua_pushboolean(ls, answer);
    return 1;
}

static int yorel_yesnoquit(lua_State* ls)
{
    const std::string prompt = string_argument(ls, 1);
    const bool safe = lua_toboolean(ls, 2) != 0;
    const int default_key = default_key_argument(ls, 3);
    const bool allow_all = truth_or(ls, 4, false);
    const bool clear_after = truth_or(ls, 5, true);
    int answer = 0;
    {
        cursor_shown cursor;
        answer = yesnoquit(prompt.c_str(), safe, default_key, allow_all, clear_after, 'Y', 'Y');
    }
    lua_pushnumber(ls, answer);
    return 1;
}

static int yorel_kbhit(lua_State* ls)
{
    lua_pushnumber(ls, key_waiting() ? 1 : 0);
    return 1;
}

static int yorel_flush_input(lua_State*)
{
    flush_input_buffer(FLUSH_LUA);
    return 0;
}

// The most keys the key buffer may hold after a script's sendkeys.
static constexpr int MAX_SCRIPT_KEYS = 64 * 1024;

// Raises an error when `count` more keys would pass the bound.
static void check_key_room(lua_State* ls, size_t count)
{
    const size_t held = static_cast<size_t>(std::max(0, key_buffer_size()));
    if (held > MAX_SCRIPT_KEYS || count > MAX_SCRIPT_KEYS - held)
        luaL_error(ls, "yorel.sendkeys: the key buffer would pass %d keys", MAX_SCRIPT_KEYS);
}

// Keys of one value: each character of a text, a number as a key code, the
// elements of a table from 1 to the first nil; anything else is skipped.
// Every value visited and every key is charged to the watchdog, so that a
// table holding itself ends with the kill.
static void send_keys_of(lua_State* ls, int index, int depth)
{
    get_lua_owner(ls).charge_watchdog(ls, 1);
    if (lua_type(ls, index) == LUA_TNUMBER)
    {
        check_key_room(ls, 1);
        add_key_to_buffer(checked_int_of(lua_tonumber(ls, index)));
    }
    else if (lua_type(ls, index) == LUA_TSTRING)
    {
        size_t length = 0;
        const char* text = lua_tolstring(ls, index, &length);
        get_lua_owner(ls).charge_watchdog(
            ls, static_cast<long>(length / LUA_SAVE_FILE_BYTES_PER_INSTRUCTION));
        check_key_room(ls, length);
        for (size_t i = 0; i < length; ++i)
            add_key_to_buffer(static_cast<unsigned char>(text[i]));
    }
    else if (lua_istable(ls, index) && depth < 16)
    {
        luaL_checkstack(ls, 2, "sendkeys");
        for (int i = 1;; ++i)
        {
            lua_rawgeti(ls, index, i);
            if (lua_isnil(ls, -1))
            {
                lua_pop(ls, 1);
                break;
            }
            send_keys_of(ls, lua_gettop(ls), depth + 1);
            lua_pop(ls, 1);
        }
    }
}

static int yorel_sendkeys(lua_State* ls)
{
    const int top = lua_gettop(ls);
    for (int i = 1; i <= top; ++i)
        send_keys_of(ls, i, 0);
    return 0;
}

static int yorel_process_command(lua_State* ls)
{
    if (delay_queue_nonempty() && current_delay_type() != DELAY_MACRO)
    {
        lua_pushboolean(ls, false);
        return 1;
    }
    if (!delay_queue_nonempty())
        queue_delay(DELAY_MACRO, 1, 0, 0);
    queue_delay(DELAY_MACRO_PROCESS_KEY, 1, 0, 0);
    lua_pushboolean(ls, true);
    return 1;
}

static int yorel_playsound(lua_State* ls)
{
    const std::string name = string_argument(ls, 1);
    play_sound(name.c_str());
    return 0;
}

static int yorel_runmacro(lua_State* ls)
{
    const std::string name = string_argument(ls, 1);
    step_lua_macro(name);
    return 0;
}

// Stores the function for key use; no key is bound by it.
static int yorel_bindkey(lua_State* ls)
{
    if (lua_gettop(ls) != 2 || !lua_isstring(ls, 1) || !lua_isfunction(ls, 2))
        return 0;
    lua_pushvalue(ls, 2);
    get_lua_owner(ls).bind_key_to_lua();
    if (lua_gettop(ls) != 2)
    {
        fputs("Stack top has changed!\n", stderr);
        lua_settop(ls, 2);
    }
    return 0;
}

static int yorel_msgch_num(lua_State* ls)
{
    const int channel = channel_from_name(string_argument(ls, 1));
    if (channel == -1)
        return 0;
    lua_pushnumber(ls, channel);
    return 1;
}

static int yorel_msgch_name(lua_State* ls)
{
    const std::string name = channel_to_name(checked_int(ls, 1));
    lua_pushlstring(ls, name.data(), name.size());
    return 1;
}

// The longest note a script may add.
static constexpr size_t MAX_SCRIPT_NOTE_LENGTH = 4096;

static int yorel_take_note(lua_State* ls)
{
    const std::string text = string_argument(ls, 1);
    get_lua_owner(ls).charge_watchdog(
        ls, static_cast<long>(text.size() / LUA_SAVE_FILE_BYTES_PER_INSTRUCTION) + 1);
    if (text.size() > MAX_SCRIPT_NOTE_LENGTH)
        return luaL_error(ls, "yorel.take_note: a note may hold at most %d bytes",
                          static_cast<int>(MAX_SCRIPT_NOTE_LENGTH));
    record_journal_note(make_journal_note(NOTE_MESSAGE, 0, 0, text, ""));
    return 0;
}

// --- Text functions -------------------------------------------------------------

static int yorel_trim(lua_State* ls)
{
    std::string text = string_argument(ls, 1);
    trim_string(text);
    lua_pushlstring(ls, text.data(), text.size());
    return 1;
}

// Instructions charged for each piece a split makes: a piece is a C++ text
// and a Lua one, some forty bytes held and a few hundred nanoseconds of
// work, whatever the bytes of the text it comes from.
static constexpr long SPLIT_PIECE_INSTRUCTIONS = 32;

static int yorel_split(lua_State* ls)
{
    // Both checks, and the charge for the pieces, come before any C++ object
    // exists: a Lua error unwinds without running destructors.
    size_t length = 0;
    size_t separator_length = 0;
    const char* whole = luaL_checklstring(ls, 1, &length);
    const char* sep = luaL_checklstring(ls, 2, &separator_length);
    long piece_count = 1;
    const char* at = whole;
    while (separator_length > 0)
    {
        const size_t left = length - static_cast<size_t>(at - whole);
        at = static_cast<const char*>(memmem(at, left, sep, separator_length));
        if (!at)
            break;
        ++piece_count;
        at += separator_length;
    }
    charge_lua_instructions(ls, piece_count * SPLIT_PIECE_INSTRUCTIONS);
    const std::string text = string_argument(ls, 1);
    const std::string separator = string_argument(ls, 2);
    const std::vector<std::string> pieces = split_string(separator, text, true, false);
    lua_createtable(ls, static_cast<int>(pieces.size()), 0);
    int index = 0;
    for (const std::string& piece : pieces)
    {
        lua_pushlstring(ls, piece.data(), piece.size());
        lua_rawseti(ls, -2, ++index);
    }
    return 1;
}

static int yorel_grammar(lua_State* ls)
{
    const std::string text = string_argument(ls, 1);
    const name_detail_level level =
        lua_isstring(ls, 2) ? description_type_by_name(lua_tostring(ls, 2)) : DESC_PLAIN;
    std::string result;
    if (level == DESC_EMPTY)
        result.clear();
    else if (!text.empty() && isupper(static_cast<unsigned char>(text[0])))
        result = text; // a proper name keeps its form
    else
        result = apply_description(level, text);
    lua_pushlstring(ls, result.data(), result.size());
    return 1;
}

static int yorel_article_a(lua_State* ls)
{
    const std::string text = string_argument(ls, 1);
    const bool lower = !(lua_isboolean(ls, 2) && !lua_toboolean(ls, 2));
    const std::string result = article_a(text, lower);
    lua_pushlstring(ls, result.data(), result.size());
    return 1;
}

static int yorel_game_started(lua_State* ls)
{
    lua_pushboolean(ls, yorel_state.need_save);
    return 1;
}

// Calls the function with the other arguments in protected mode; a failure
// is raised again, with a trace when a script's `debug.traceback` exists.
// The user interpreter never calls that global: a script may define it, and
// a replacement that returned a text of its own would turn the watchdog's
// kill into an ordinary error that the next pcall swallows. The kill is
// raised again unchanged in either interpreter.
static int yorel_err_trace(lua_State* ls)
{
    const int arguments = lua_gettop(ls) - 1;
    luaL_checkany(ls, 1);
    if (lua_pcall(ls, arguments, LUA_MULTRET, 0) == 0)
        return lua_gettop(ls);
    const char* message = lua_isstring(ls, -1) ? lua_tostring(ls, -1) : nullptr;
    if ((message && strstr(message, LUA_KILL_MESSAGE)) || lua_is_managed_vm(ls))
        return lua_error(ls);
    lua_getglobal(ls, "debug");
    if (lua_istable(ls, -1))
    {
        lua_getfield(ls, -1, "traceback");
        if (lua_isfunction(ls, -1))
        {
            lua_pushvalue(ls, -3);
            lua_pushnumber(ls, 2);
            lua_call(ls, 2, 1);
            return lua_error(ls);
        }
        lua_pop(ls, 1);
    }
    lua_pop(ls, 1);
    return lua_error(ls);
}

void open_yorel_module(lua_State* ls)
{
    static const luaL_Reg yorel_functions[] = {{"mpr", yorel_mpr},
                                               {"formatted_mpr", yorel_formatted_mpr},
                                               {"mesclr", yorel_mesclr},
                                               {"random2", yorel_random2},
                                               {"one_chance_in", yorel_one_chance_in},
                                               {"random2avg", yorel_random2avg},
                                               {"coinflip", yorel_coinflip},
                                               {"roll_dice", yorel_roll_dice},
                                               {"random_range", yorel_random_range},
                                               {"random_element", yorel_random_element},
                                               {"redraw_screen", yorel_redraw_screen},
                                               {"input_line", yorel_input_line},
                                               {"c_input_line", yorel_c_input_line},
                                               {"getch", yorel_getch},
                                               {"yesno", yorel_yesno},
                                               {"yesnoquit", yorel_yesnoquit},
                                               {"kbhit", yorel_kbhit},
                                               {"flush_input", yorel_flush_input},
                                               {"sendkeys", yorel_sendkeys},
                                               {"process_command", yorel_process_command},
                                               {"playsound", yorel_playsound},
                                               {"runmacro", yorel_runmacro},
                                               {"bindkey", yorel_bindkey},
                                               {"setopt", yorel_setopt},
                                               {"read_options", yorel_read_options},
                                               {"msgch_num", yorel_msgch_num},
                                               {"msgch_name", yorel_msgch_name},
                                               {"take_note", yorel_take_note},
                                               {"regex", lua_regex},
                                               {"message_filter", lua_message_filter},
                                               {"trim", yorel_trim},
                                               {"split", yorel_split},
                                               {"grammar", yorel_grammar},
                                               {"article_a", yorel_article_a},
                                               {"game_started", yorel_game_started},
                                               {"err_trace", yorel_err_trace},
                                               {nullptr, nullptr}};
    static_assert(sizeof(yorel_functions) / sizeof(yorel_functions[0]) == 37,
                  "yorel has 36 functions");
    register_charged_functions(ls, "yorel", yorel_functions);
    lua_pop(ls, 1);
    register_pattern_metatables(ls);
}

// --- The options object -----------------------------------------------------------

struct boolean_option_field
{
    const char* key;
    bool option_set::*field;
};

static const boolean_option_field boolean_option_fields[] = {
    {"easy_open", &option_set::easy_open},
    {"colour_map", &option_set::colour_map},
    {"clean_map", &option_set::clean_map},
    {"show_uncursed", &option_set::show_uncursed},
    {"easy_armour", &option_set::easy_unequip},
    {"easy_unequip", &option_set::easy_unequip},
    {"easy_butcher", &option_set::easy_butcher},
    {"always_confirm_butcher", &option_set::always_confirm_butcher},
    {"default_target", &option_set::default_target},
    {"autopickup_no_burden", &option_set::autopickup_no_burden},
    {"note_skill_max", &option_set::note_skill_max},
    {"delay_message_clear", &option_set::delay_message_clear},
    {"no_dark_brand", &option_set::no_dark_brand},
    {"auto_list", &option_set::auto_list},
    {"pickup_thrown", &option_set::pickup_thrown},
    {"pickup_dropped", &option_set::pickup_dropped},
    {"show_waypoints", &option_set::show_waypoints},
    {"item_colour", &option_set::item_colour},
    {"target_zero_exp", &option_set::target_zero_exp},
    {"target_wrap", &option_set::target_wrap},
    {"easy_exit_menu", &option_set::easy_exit_menu},
    {"dos_use_background_intensity", &option_set::dos_use_background_intensity},
    {"menu_colour_prefix_class", &option_set::menu_colour_prefix_class},
};

static bool* boolean_option(const char* key)
{
    for (const boolean_option_field& entry : boolean_option_fields)
        if (!strcmp(entry.key, key))
            return &(options.*entry.field);
    return nullptr;
}

static int options_index(lua_State* ls)
{
    const char* key = luaL_checkstring(ls, 2);
    // A boolean answers from its field first: the option parser also keeps
    // the text of many keys it applied among the named options, and a text
    // such as "false" would read as true in Lua.
    if (const bool* field = boolean_option(key))
    {
        lua_pushboolean(ls, *field);
        return 1;
    }
    const auto named = options.named_options.find(key);
    if (named != options.named_options.end())
    {
        lua_pushlstring(ls, named->second.data(), named->second.size());
        return 1;
    }
    return 0;
}

static int options_newindex(lua_State* ls)
{
    const char* key = luaL_checkstring(ls, 2);
    bool* field = boolean_option(key);
    if (field && lua_isboolean(ls, 3))
        *field = lua_toboolean(ls, 3) != 0;
    return 0;
}

void open_options_object(lua_State* ls)
{
    static const char* const metatable = "ylua_metatable_optaccess";
    *static_cast<int*>(lua_newuserdata(ls, sizeof(int))) = 42;
    luaL_newmetatable(ls, metatable);
    push_charged_function(ls, options_index);
    lua_setfield(ls, -2, "__index");
    push_charged_function(ls, options_newindex);
    lua_setfield(ls, -2, "__newindex");
    lua_pushstring(ls, metatable);
    lua_setfield(ls, -2, "__metatable");
    lua_setmetatable(ls, -2);
    lua_setglobal(ls, "options");
}

// --- The mons module and the monster accessor ----------------------------------------

static const char* const behaviour_names[NUM_BEHAVIOURS] = {"sleep",    "wander", "seek", "flee",
                                                            "cornered", "panic",  "lurk"};

// The behaviour number of a name; NUM_BEHAVIOURS (7) for no such behaviour.
static int behaviour_by_name(const char* name)
{
    for (int i = 0; i < NUM_BEHAVIOURS; ++i)
        if (!strcmp(behaviour_names[i], name))
            return i;
    return NUM_BEHAVIOURS;
}

static int mons_behaviour(lua_State* ls)
{
    if (lua_type(ls, 1) == LUA_TNUMBER)
    {
        lua_pushvalue(ls, 1);
        return 1;
    }
    if (lua_type(ls, 1) == LUA_TSTRING)
    {
        const int behaviour = behaviour_by_name(lua_tostring(ls, 1));
        if (behaviour == NUM_BEHAVIOURS)
            return 0;
        lua_pushnumber(ls, behaviour);
        return 1;
    }
    return 0;
}

static const char* const monster_item_use_names[] = {"nothing", "eats_items", "open_doors",
                                                     "starting_equipment", "weapons_armour"};

static monster_accessor* checked_accessor(lua_State* ls)
{
    return static_cast<monster_accessor*>(luaL_checkudata(ls, 1, "monster.monsaccess"));
}

static monsters* accessor_monster(const monster_accessor* accessor)
{
    return const_cast<monsters*>(accessor->monster);
}

static int monster_dismiss(lua_State* ls)
{
    forbid_in_user_script(ls);
    auto* accessor = static_cast<monster_accessor*>(lua_touserdata(ls, lua_upvalueindex(1)));
    monsters* mon = accessor ? accessor_monster(accessor) : nullptr;
    if (mon && mon->alive())
    {
        mon->flags |= MF_HARD_RESET;
        monster_death(*mon, KILL_REMOVED, NON_MONSTER, false);
    }
    return 0;
}

static int monster_accessor_index(lua_State* ls)
{
    monster_accessor* accessor = checked_accessor(ls);
    const monsters* mon = accessor->monster;
    if (!mon || accessor->turn_stamp != you.num_turns)
        return 0;
    const char* key = luaL_checkstring(ls, 2);
    if (!strcmp(key, "name"))
    {
        const std::string name = monster_type_name(mon->type, DESC_PLAIN);
        lua_pushlstring(ls, name.data(), name.size());
    }
    else if (!strcmp(key, "x"))
        lua_pushnumber(ls, mon->position.x - you.position.x);
    else if (!strcmp(key, "y"))
        lua_pushnumber(ls, mon->position.y - you.position.y);
    else if (!strcmp(key, "hd"))
        lua_pushnumber(ls, mon->hit_dice);
    else if (!strcmp(key, "muse"))
    {
        const monster_species_def* row = species_row(mon->type);
        if (!row)
            return 0;
        const int use = row->item_use;
        if (use < 0 || use > ITEM_USE_ANY)
            return 0;
        lua_pushstring(ls, monster_item_use_names[use]);
    }
    else if (!strcmp(key, "dismiss"))
    {
        lua_pushvalue(ls, 1);
        lua_pushcclosure(ls, monster_dismiss, 1);
    }
    else if (!strcmp(key, "experience"))
    {
        forbid_in_user_script(ls);
        lua_pushnumber(ls, monster_exp_value(*mon));
    }
    else
        return 0;
    return 1;
}

static int monster_accessor_newindex(lua_State* ls)
{
    forbid_in_user_script(ls);
    monster_accessor* accessor = checked_accessor(ls);
    monsters* mon = accessor_monster(accessor);
    if (!mon)
        return 0;
    const char* key = luaL_checkstring(ls, 2);
    if (strcmp(key, "beh"))
        return 0;
    int behaviour = NUM_BEHAVIOURS;
    if (lua_type(ls, 3) == LUA_TNUMBER)
        behaviour = checked_int_of(lua_tonumber(ls, 3));
    else if (lua_type(ls, 3) == LUA_TSTRING)
        behaviour = behaviour_by_name(lua_tostring(ls, 3));
    // Only a real behaviour is taken: other numbers would leave the
    // monster in a state no code handles.
    if (behaviour >= 0 && behaviour < NUM_BEHAVIOURS)
        mon->behaviour = static_cast<monster_behaviour>(behaviour);
    return 0;
}

void open_mons_module(lua_State* ls)
{
    static const luaL_Reg mons_functions[] = {{"behaviour", mons_behaviour}, {nullptr, nullptr}};
    register_charged_functions(ls, "mons", mons_functions);
    lua_pop(ls, 1);
    register_lua_metatable(ls, "monster.monsaccess");
    luaL_getmetatable(ls, "monster.monsaccess");
    push_charged_function(ls, monster_accessor_index);
    lua_setfield(ls, -2, "__index");
    push_charged_function(ls, monster_accessor_newindex);
    lua_setfield(ls, -2, "__newindex");
    lua_pop(ls, 1);
}

void game_lua_modules::open_game_modules(lua_State* ls)
{
    open_kills_module(ls);
    open_you_module(ls);
    open_item_module(ls);
    open_food_module(ls);
    open_yorel_module(ls);
    open_file_module(ls);
    open_options_object(ls);
    open_mons_module(ls);
}

void game_lua_modules::save_game_on_panic() { write_saved_game(true, nullptr); }
