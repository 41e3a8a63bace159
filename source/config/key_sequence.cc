#include "config/key_sequence.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "config/command.h"
#include "foundation/version.h"

REVISION("$Rev: 10388 $");

macro_map keymaps[KMC_CONTEXT_COUNT];
macro_map macros;
std::vector<std::string> user_function_names;

// A text of this prefix and a name binds the Lua function of that name.
static const std::string USER_FUNCTION_PREFIX = "===";

// ---------------------------------------------------------------------------
// User-function keys

// The user-function index a key names, or -1; the entry need not exist.
static long long user_function_index(int key)
{
    return key <= FIRST_USER_FUNCTION_KEY ? static_cast<long long>(FIRST_USER_FUNCTION_KEY) - key
                                          : -1;
}

bool is_user_function_key(int key)
{
    const long long index = user_function_index(key);
    return index >= 0 && index < static_cast<long long>(user_function_names.size());
}

std::string user_function_name(int key)
{
    return is_user_function_key(key) ? user_function_names[user_function_index(key)] : "";
}

int sequence_user_function_index(const key_sequence& keys)
{
    if (keys.empty() || !is_user_function_key(keys.front()))
        return -1;
    return static_cast<int>(user_function_index(keys.front()));
}

// Empties every name that no action of a keymap or of the macros starts
// with, so its slot can be taken again.
static void release_unused_user_functions()
{
    std::set<long long> used;
    auto note_actions = [&used](const macro_map& map)
    {
        for (const auto& entry : map)
            if (!entry.second.empty())
                used.insert(user_function_index(entry.second.front()));
    };
    for (const macro_map& map : keymaps)
        note_actions(map);
    note_actions(macros);

    for (size_t i = user_function_names.size(); i-- > 0;)
        if (!used.count(static_cast<long long>(i)))
            user_function_names[i].clear();
}

// The index of the name: its own entry, else the first free one, else a new
// one at the end.
static int register_user_function(const std::string& name)
{
    release_unused_user_functions();
    for (size_t i = 0; i < user_function_names.size(); ++i)
        if (user_function_names[i] == name)
            return static_cast<int>(i);
    for (size_t i = 0; i < user_function_names.size(); ++i)
    {
        if (user_function_names[i].empty())
        {
            user_function_names[i] = name;
            return static_cast<int>(i);
        }
    }
    user_function_names.push_back(name);
    return static_cast<int>(user_function_names.size() - 1);
}

// ---------------------------------------------------------------------------
// The text form

static bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

static int signed_char_code(char c) { return static_cast<signed char>(c); }

static int clamp_to_int(long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The number a group begins with in the base, with an optional sign; 0
// without digits. The number starts at once: a blank before it, or a "0x"
// inside a hexadecimal group, is no part of it (strtol would take both).
static int group_number(const std::string& digits, int base)
{
    size_t start = 0;
    if (start < digits.size() && (digits[start] == '+' || digits[start] == '-'))
        ++start;
    size_t end = start;
    while (end < digits.size()
           && (base == 16 ? isxdigit(static_cast<unsigned char>(digits[end]))
                          : isdigit(static_cast<unsigned char>(digits[end]))))
        ++end;
    if (end == start)
        return 0;
    return clamp_to_int(strtol(digits.substr(0, end).c_str(), nullptr, base));
}

// The key of the text between a pair of braces. more_seen is set by the
// first more group; a later one is read as a number.
static int brace_group_key(const std::string& group, bool& more_seen)
{
    if (!more_seen && (group == "!more" || group == "!m"))
    {
        more_seen = true;
        return MORE_PSEUDO_KEY;
    }
    if (!group.empty() && group[0] == 'x')
        return group_number(group.substr(1), 16);
    if (!group.empty() && group[0] == '^')
    {
        // A lone caret takes the end of the text as its character.
        int c = group.size() > 1 ? signed_char_code(group[1]) : 0;
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        return c - 64;
    }
    return group_number(group, 10);
}

key_sequence parse_key_sequence(const std::string& text)
{
    key_sequence keys;
    if (starts_with(text, USER_FUNCTION_PREFIX))
    {
        append_text_keys(text, keys);
        return keys;
    }

    enum
    {
        PLAIN,
        ESCAPED
    } state = PLAIN;
    bool more_seen = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (state == PLAIN)
        {
            if (c == '\\')
                state = ESCAPED;
            else
                keys.push_back(signed_char_code(c));
            continue;
        }

        if (c == '\\')
        {
            keys.push_back('\\');
            state = PLAIN;
        }
        else if (c == '{')
        {
            const size_t close = text.find('}', i + 1);
            if (close == std::string::npos)
                break;
            keys.push_back(brace_group_key(text.substr(i + 1, close - i - 1), more_seen));
            i = close;
            state = PLAIN;
        }
        // Any other character is dropped, and the next is read as if it
        // followed the backslash too.
    }
    return keys;
}

std::string key_sequence_to_text(const key_sequence& keys)
{
    const int function = sequence_user_function_index(keys);
    if (function != -1)
        return USER_FUNCTION_PREFIX + user_function_names[function];

    std::string text;
    for (const int key : keys)
    {
        if (key == MORE_PSEUDO_KEY)
            text += "\\{!more}";
        else if (key <= 32 || key >= 128)
        {
            char buf[24];
            snprintf(buf, sizeof(buf), "\\{%d}", key);
            text += buf;
        }
        else if (key == '\\')
            text += "\\\\";
        else
            text += static_cast<char>(key);
    }
    return text;
}

void append_text_keys(const std::string& text, key_sequence& keys)
{
    if (text.size() > USER_FUNCTION_PREFIX.size() && starts_with(text, USER_FUNCTION_PREFIX))
    {
        const int index = register_user_function(text.substr(USER_FUNCTION_PREFIX.size()));
        keys.push_back(FIRST_USER_FUNCTION_KEY - index);
        return;
    }
    for (const char c : text)
        keys.push_back(signed_char_code(c));
}

// ---------------------------------------------------------------------------
// The maps

void store_macro_entry(macro_map& map, const key_sequence& trigger, const key_sequence& action)
{
    map[trigger] = action;
}

const key_sequence* find_macro_action(const macro_map& map, const key_sequence& trigger)
{
    const auto it = map.find(trigger);
    if (it == map.end() || it->second.empty())
        return nullptr;
    return &it->second;
}

size_t longest_trigger(const macro_map& map)
{
    size_t longest = 0;
    for (const auto& entry : map)
        if (!entry.second.empty() && entry.first.size() > longest)
            longest = entry.first.size();
    return longest;
}

void clear_macro_maps()
{
    for (macro_map& map : keymaps)
        map.clear();
    macros.clear();
    user_function_names.clear();
}
