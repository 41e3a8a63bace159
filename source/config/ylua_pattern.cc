// A step-bounded matcher for the Lua 5.1 pattern language and the string
// functions built on it. Its results are those of the stock string library
// on every search that finishes: the same classes (the C locale's ctype
// tests), sets, repetitions, anchors, captures, %b, %f and back-references,
// and the same error messages. The difference is that every step is counted:
// past the budget, or past the nesting limit, the search raises "pattern too
// complex" in place of running for hours or overflowing the C stack.
#include "config/ylua_pattern.h"

#include <algorithm>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <string>

#include "config/ylua.h"
#include "foundation/version.h"

REVISION("$Rev: 10455 $");

static const char PATTERN_ESCAPE = '%';
static const char* const PATTERN_SPECIALS = "^$*+?.([%-";
static const int MAX_CAPTURES = 32;
static const long CAPTURE_UNFINISHED = -1;
static const long CAPTURE_POSITION = -2;

namespace
{
struct capture_slot
{
    const char* start;
    long length;
};
} // namespace

namespace
{
struct match_state
{
    lua_State* ls;
    const char* subject;
    const char* subject_end;
    int level = 0;
    int depth = 0;
    long steps = 0;
    // The steps charged to the watchdog so far, while the search runs.
    long charged_steps = 0;
    long budget = LUA_PATTERN_STEP_BUDGET;
    capture_slot captures[MAX_CAPTURES];
};
} // namespace

[[noreturn]] static void pattern_error(match_state& ms, const char* message)
{
    luaL_error(ms.ls, "%s", message);
    abort(); // not reached: luaL_error does not return
}

static void charge(lua_State* ls, long steps);

// Charges the steps not charged yet: as the search runs, so that a search
// whose charge passes the watchdog's limit is stopped in the middle.
static void charge_pending_steps(match_state& ms)
{
    const long pending = ms.steps - ms.charged_steps;
    ms.charged_steps = ms.steps;
    charge(ms.ls, pending);
}

// Every search charges its steps to the watchdog, whether it finished or
// gave up: a script that retries a costly search is a runaway loop.
[[noreturn]] static void too_complex(match_state& ms)
{
    charge_pending_steps(ms);
    pattern_error(ms, "pattern too complex");
}

static inline void step(match_state& ms)
{
    if (++ms.steps > ms.budget)
        too_complex(ms);
    if (ms.steps - ms.charged_steps >= LUA_PATTERN_CHARGE_STEPS)
        charge_pending_steps(ms);
}

static inline int uchar(char c) { return static_cast<unsigned char>(c); }

// The byte at a position of the subject; the end reads as the terminating
// NUL that Lua strings carry, as the stock library sees it.
static inline int byte_at(const match_state& ms, const char* s)
{
    return s < ms.subject_end ? uchar(*s) : 0;
}

// Where the single-character class starting at p ends.
static const char* class_end(match_state& ms, const char* p)
{
    switch (*p++)
    {
    case PATTERN_ESCAPE:
        if (*p == '\0')
            pattern_error(ms, "malformed pattern (ends with '%')");
        return p + 1;
    case '[':
        if (*p == '^')
            ++p;
        do
        {
            if (*p == '\0')
                pattern_error(ms, "malformed pattern (missing ']')");
            if (*(p++) == PATTERN_ESCAPE && *p != '\0')
                ++p;
        } while (*p != ']');
        return p + 1;
    default:
        return p;
    }
}

static bool match_class(int c, int class_letter)
{
    bool result;
    switch (tolower(class_letter))
    {
    case 'a':
        result = isalpha(c);
        break;
    case 'c':
        result = iscntrl(c);
        break;
    case 'd':
        result = isdigit(c);
        break;
    case 'l':
        result = islower(c);
        break;
    case 'p':
        result = ispunct(c);
        break;
    case 's':
        result = isspace(c);
        break;
    case 'u':
        result = isupper(c);
        break;
    case 'w':
        result = isalnum(c);
        break;
    case 'x':
        result = isxdigit(c);
        break;
    case 'z':
        result = c == 0;
        break;
    default:
        return class_letter == c;
    }
    return isupper(class_letter) ? !result : result;
}

// p is the '[' of a set and set_end its closing ']'.
static bool match_set(int c, const char* p, const char* set_end)
{
    bool wanted = true;
    if (*(p + 1) == '^')
    {
        wanted = false;
        ++p;
    }
    while (++p < set_end)
    {
        if (*p == PATTERN_ESCAPE)
        {
            ++p;
            if (match_class(c, uchar(*p)))
                return wanted;
        }
        else if (*(p + 1) == '-' && p + 2 < set_end)
        {
            p += 2;
            if (uchar(*(p - 2)) <= c && c <= uchar(*p))
                return wanted;
        }
        else if (uchar(*p) == c)
            return wanted;
    }
    return !wanted;
}

static bool single_match(int c, const char* p, const char* class_stop)
{
    switch (*p)
    {
    case '.':
        return true;
    case PATTERN_ESCAPE:
        return match_class(c, uchar(*(p + 1)));
    case '[':
        return match_set(c, p, class_stop - 1);
    default:
        return uchar(*p) == c;
    }
}

static const char* do_match(match_state& ms, const char* s, const char* p);

// Keeps the nesting of do_match within its limit.
namespace
{
struct nesting_guard
{
    explicit nesting_guard(match_state& ms) : ms(ms)
    {
        if (++ms.depth > LUA_PATTERN_MAX_DEPTH)
            too_complex(ms);
    }
    ~nesting_guard() { --ms.depth; }
    nesting_guard(const nesting_guard&) = delete;
    nesting_guard& operator=(const nesting_guard&) = delete;
    match_state& ms;
};
} // namespace

static const char* match_nested(match_state& ms, const char* s, const char* p)
{
    nesting_guard guard(ms);
    return do_match(ms, s, p);
}

static const char* match_balance(match_state& ms, const char* s, const char* p)
{
    if (*p == '\0' || *(p + 1) == '\0')
        pattern_error(ms, "unbalanced pattern");
    if (s >= ms.subject_end || *s != *p)
        return nullptr;
    const char open = *p;
    const char close = *(p + 1);
    int count = 1;
    while (++s < ms.subject_end)
    {
        step(ms);
        if (*s == close)
        {
            if (--count == 0)
                return s + 1;
        }
        else if (*s == open)
            ++count;
    }
    return nullptr;
}

static const char* max_expand(match_state& ms, const char* s, const char* p, const char* class_stop)
{
    long count = 0;
    while (s + count < ms.subject_end && single_match(uchar(s[count]), p, class_stop))
    {
        step(ms);
        ++count;
    }
    for (; count >= 0; --count)
    {
        if (const char* result = match_nested(ms, s + count, class_stop + 1))
            return result;
    }
    return nullptr;
}

static const char* min_expand(match_state& ms, const char* s, const char* p, const char* class_stop)
{
    for (;;)
    {
        if (const char* result = match_nested(ms, s, class_stop + 1))
            return result;
        if (s < ms.subject_end && single_match(uchar(*s), p, class_stop))
            ++s;
        else
            return nullptr;
    }
}

static const char* start_capture(match_state& ms, const char* s, const char* p, long what)
{
    if (ms.level >= MAX_CAPTURES)
        pattern_error(ms, "too many captures");
    ms.captures[ms.level].start = s;
    ms.captures[ms.level].length = what;
    ++ms.level;
    const char* result = match_nested(ms, s, p);
    if (!result)
        --ms.level;
    return result;
}

static int capture_to_close(match_state& ms)
{
    for (int level = ms.level - 1; level >= 0; --level)
        if (ms.captures[level].length == CAPTURE_UNFINISHED)
            return level;
    pattern_error(ms, "invalid pattern capture");
}

static const char* end_capture(match_state& ms, const char* s, const char* p)
{
    const int level = capture_to_close(ms);
    ms.captures[level].length = s - ms.captures[level].start;
    const char* result = match_nested(ms, s, p);
    if (!result)
        ms.captures[level].length = CAPTURE_UNFINISHED;
    return result;
}

static int check_capture(match_state& ms, int letter)
{
    const int index = letter - '1';
    if (index < 0 || index >= ms.level || ms.captures[index].length == CAPTURE_UNFINISHED)
        pattern_error(ms, "invalid capture index");
    return index;
}

static const char* match_capture(match_state& ms, const char* s, int letter)
{
    const capture_slot& slot = ms.captures[check_capture(ms, letter)];
    // A position capture has no text and matches nothing.
    if (slot.length < 0)
        return nullptr;
    const size_t length = static_cast<size_t>(slot.length);
    if (static_cast<size_t>(ms.subject_end - s) >= length && memcmp(slot.start, s, length) == 0)
    {
        ms.steps += static_cast<long>(length / 16);
        return s + length;
    }
    return nullptr;
}

static const char* do_match(match_state& ms, const char* s, const char* p)
{
    for (;;)
    {
        step(ms);
        switch (*p)
        {
        case '(':
            if (*(p + 1) == ')')
                return start_capture(ms, s, p + 2, CAPTURE_POSITION);
            return start_capture(ms, s, p + 1, CAPTURE_UNFINISHED);
        case ')':
            return end_capture(ms, s, p + 1);
        case '\0':
            return s;
        case '$':
            if (*(p + 1) == '\0')
                return s == ms.subject_end ? s : nullptr;
            break;
        case PATTERN_ESCAPE:
            if (*(p + 1) == 'b')
            {
                s = match_balance(ms, s, p + 2);
                if (!s)
                    return nullptr;
                p += 4;
                continue;
            }
            if (*(p + 1) == 'f')
            {
                p += 2;
                if (*p != '[')
                    pattern_error(ms, "missing '[' after '%f' in pattern");
                const char* stop = class_end(ms, p);
                const int previous = s == ms.subject ? 0 : uchar(*(s - 1));
                if (match_set(previous, p, stop - 1) || !match_set(byte_at(ms, s), p, stop - 1))
                    return nullptr;
                p = stop;
                continue;
            }
            if (isdigit(uchar(*(p + 1))))
            {
                s = match_capture(ms, s, uchar(*(p + 1)));
                if (!s)
                    return nullptr;
                p += 2;
                continue;
            }
            break;
        default:
            break;
        }

        // A single-character class, possibly repeated.
        const char* stop = class_end(ms, p);
        const bool matched = s < ms.subject_end && single_match(uchar(*s), p, stop);
        switch (*stop)
        {
        case '?':
            if (matched)
                if (const char* result = match_nested(ms, s + 1, stop + 1))
                    return result;
            p = stop + 1;
            continue;
        case '*':
            return max_expand(ms, s, p, stop);
        case '+':
            return matched ? max_expand(ms, s + 1, p, stop) : nullptr;
        case '-':
            return min_expand(ms, s, p, stop);
        default:
            if (!matched)
                return nullptr;
            ++s;
            p = stop;
            continue;
        }
    }
}

// ---------------------------------------------------------------------------
// Captures onto the Lua stack

static void push_one_capture(match_state& ms, int index, const char* s, const char* e)
{
    if (index >= ms.level)
    {
        if (index != 0)
            pattern_error(ms, "invalid capture index");
        lua_pushlstring(ms.ls, s, static_cast<size_t>(e - s));
        return;
    }
    const capture_slot& slot = ms.captures[index];
    if (slot.length == CAPTURE_UNFINISHED)
        pattern_error(ms, "unfinished capture");
    if (slot.length == CAPTURE_POSITION)
        lua_pushinteger(ms.ls, slot.start - ms.subject + 1);
    else
        lua_pushlstring(ms.ls, slot.start, static_cast<size_t>(slot.length));
}

static int push_captures(match_state& ms, const char* s, const char* e)
{
    const int count = ms.level == 0 && s ? 1 : ms.level;
    luaL_checkstack(ms.ls, count, "too many captures");
    for (int i = 0; i < count; ++i)
        push_one_capture(ms, i, s, e);
    return count;
}

static void charge(lua_State* ls, long steps)
{
    const long instructions = steps / LUA_PATTERN_STEPS_PER_INSTRUCTION;
    if (instructions > 0)
        get_lua_owner(ls).charge_watchdog(ls, instructions);
}

// An integer argument without the undefined conversion of NaN and of
// numbers outside the range.
static long integer_argument(lua_State* ls, int index, long fallback)
{
    if (lua_isnoneornil(ls, index))
        return fallback;
    const lua_Number n = luaL_checknumber(ls, index);
    if (std::isnan(n))
        return 0;
    if (n >= 9.0e15)
        return 9000000000000000L;
    if (n <= -9.0e15)
        return -9000000000000000L;
    return static_cast<long>(n);
}

static long relative_position(long position, size_t length)
{
    return position >= 0 ? position : static_cast<long>(length) + position + 1;
}

static void init_state(match_state& ms, lua_State* ls, const char* subject, size_t length)
{
    ms.ls = ls;
    ms.subject = subject;
    ms.subject_end = subject + length;
    ms.level = 0;
    ms.depth = 0;
    ms.steps = 0;
    ms.charged_steps = 0;
    ms.budget = LUA_PATTERN_STEP_BUDGET + LUA_PATTERN_STEPS_PER_BYTE * static_cast<long>(length);
}

// Runs a search, charging its steps to the watchdog as it goes and the
// rest once it is done (a search that gives up charges them before raising
// its error).
template <typename Body> int charged_search(lua_State*, match_state& ms, Body body)
{
    const int results = body();
    charge_pending_steps(ms);
    return results;
}

static int find_or_match(lua_State* ls, bool find)
{
    size_t subject_length = 0;
    size_t pattern_length = 0;
    const char* subject = luaL_checklstring(ls, 1, &subject_length);
    const char* pattern = luaL_checklstring(ls, 2, &pattern_length);
    long start = relative_position(integer_argument(ls, 3, 1), subject_length) - 1;
    if (start < 0)
        start = 0;
    else if (static_cast<size_t>(start) > subject_length)
        start = static_cast<long>(subject_length);

    if (find && (lua_toboolean(ls, 4) || strpbrk(pattern, PATTERN_SPECIALS) == nullptr))
    {
        const char* found =
            pattern_length == 0
                ? subject + start
                : static_cast<const char*>(
                    memmem(subject + start, subject_length - start, pattern, pattern_length));
        if (found)
        {
            lua_pushinteger(ls, found - subject + 1);
            lua_pushinteger(ls, static_cast<lua_Integer>(found - subject + pattern_length));
            return 2;
        }
        lua_pushnil(ls);
        return 1;
    }

    match_state ms;
    init_state(ms, ls, subject, subject_length);
    return charged_search(ls, ms,
                          [&]() -> int
                          {
                              const char* p = pattern;
                              const bool anchored = *p == '^';
                              if (anchored)
                                  ++p;
                              const char* s = subject + start;
                              do
                              {
                                  step(ms);
                                  ms.level = 0;
                                  if (const char* end = match_nested(ms, s, p))
                                  {
                                      if (!find)
                                          return push_captures(ms, s, end);
                                      lua_pushinteger(ls, s - subject + 1);
                                      lua_pushinteger(ls, end - subject);
                                      return push_captures(ms, nullptr, nullptr) + 2;
                                  }
                              } while (s++ < ms.subject_end && !anchored);
                              lua_pushnil(ls);
                              return 1;
                          });
}

static int bounded_find(lua_State* ls) { return find_or_match(ls, true); }

static int bounded_match(lua_State* ls) { return find_or_match(ls, false); }

static int gmatch_step(lua_State* ls)
{
    size_t subject_length = 0;
    const char* subject = lua_tolstring(ls, lua_upvalueindex(1), &subject_length);
    const char* pattern = lua_tostring(ls, lua_upvalueindex(2));
    const lua_Integer resume = lua_tointeger(ls, lua_upvalueindex(3));
    match_state ms;
    init_state(ms, ls, subject, subject_length);
    return charged_search(ls, ms,
                          [&]() -> int
                          {
                              for (const char* s = subject + resume; s <= ms.subject_end; ++s)
                              {
                                  step(ms);
                                  ms.level = 0;
                                  if (const char* end = match_nested(ms, s, pattern))
                                  {
                                      // An empty match moves on by one.
                                      lua_Integer next = end - subject;
                                      if (end == s)
                                          ++next;
                                      lua_pushinteger(ls, next);
                                      lua_replace(ls, lua_upvalueindex(3));
                                      return push_captures(ms, s, end);
                                  }
                              }
                              return 0;
                          });
}

static int bounded_gmatch(lua_State* ls)
{
    luaL_checkstring(ls, 1);
    luaL_checkstring(ls, 2);
    lua_settop(ls, 2);
    lua_pushinteger(ls, 0);
    lua_pushcclosure(ls, gmatch_step, 3);
    return 1;
}

static void add_string_replacement(match_state& ms, luaL_Buffer& buffer, const char* s,
                                   const char* e)
{
    size_t length = 0;
    const char* text = lua_tolstring(ms.ls, 3, &length);
    for (size_t i = 0; i < length; ++i)
    {
        if (text[i] != PATTERN_ESCAPE)
        {
            luaL_addchar(&buffer, text[i]);
            continue;
        }
        ++i;
        // A final '%' is followed by the string's terminating NUL.
        const char next = i < length ? text[i] : '\0';
        if (!isdigit(uchar(next)))
            luaL_addchar(&buffer, next);
        else if (next == '0')
            luaL_addlstring(&buffer, s, static_cast<size_t>(e - s));
        else
        {
            push_one_capture(ms, next - '1', s, e);
            luaL_addvalue(&buffer);
        }
    }
}

static void add_replacement(match_state& ms, luaL_Buffer& buffer, const char* s, const char* e)
{
    lua_State* ls = ms.ls;
    switch (lua_type(ls, 3))
    {
    case LUA_TNUMBER:
    case LUA_TSTRING:
        add_string_replacement(ms, buffer, s, e);
        return;
    case LUA_TFUNCTION:
    {
        // Each call and each lookup is charged as it happens, as a call of
        // its own: a C function or a C __index behind it does work that the
        // search's steps do not count.
        charge_pending_steps(ms);
        charge_lua_instructions(ls, 1);
        lua_pushvalue(ls, 3);
        const int count = push_captures(ms, s, e);
        lua_call(ls, count, 1);
        break;
    }
    case LUA_TTABLE:
        charge_pending_steps(ms);
        charge_lua_instructions(ls, 1);
        push_one_capture(ms, 0, s, e);
        lua_gettable(ls, 3);
        break;
    default:
        break;
    }
    if (!lua_toboolean(ls, -1))
    {
        lua_pop(ls, 1);
        lua_pushlstring(ls, s, static_cast<size_t>(e - s));
    }
    else if (!lua_isstring(ls, -1))
        luaL_error(ls, "invalid replacement value (a %s)", luaL_typename(ls, -1));
    luaL_addvalue(&buffer);
}

static int bounded_gsub(lua_State* ls)
{
    size_t subject_length = 0;
    const char* subject = luaL_checklstring(ls, 1, &subject_length);
    const char* pattern = luaL_checkstring(ls, 2);
    const int replacement_type = lua_type(ls, 3);
    const long most = integer_argument(ls, 4, static_cast<long>(subject_length) + 1);
    luaL_argcheck(ls,
                  replacement_type == LUA_TNUMBER || replacement_type == LUA_TSTRING
                      || replacement_type == LUA_TFUNCTION || replacement_type == LUA_TTABLE,
                  3, "string/function/table expected");

    match_state ms;
    init_state(ms, ls, subject, subject_length);
    return charged_search(ls, ms,
                          [&]() -> int
                          {
                              const char* p = pattern;
                              const bool anchored = *p == '^';
                              if (anchored)
                                  ++p;
                              luaL_Buffer buffer;
                              luaL_buffinit(ls, &buffer);
                              const char* s = subject;
                              long count = 0;
                              while (count < most)
                              {
                                  step(ms);
                                  ms.level = 0;
                                  const char* end = match_nested(ms, s, p);
                                  if (end)
                                  {
                                      ++count;
                                      add_replacement(ms, buffer, s, end);
                                  }
                                  if (end && end > s)
                                      s = end;
                                  else if (s < ms.subject_end)
                                      luaL_addchar(&buffer, *s++);
                                  else
                                      break;
                                  if (anchored)
                                      break;
                              }
                              luaL_addlstring(&buffer, s, static_cast<size_t>(ms.subject_end - s));
                              luaL_pushresult(&buffer);
                              lua_pushinteger(ls, count);
                              return 2;
                          });
}

// string.rep: the size of the result is known before it is built, so one
// past the interpreter's memory cap is refused at once, and repeating an empty string
// takes no time.
static int bounded_rep(lua_State* ls)
{
    size_t length = 0;
    const char* text = luaL_checklstring(ls, 1, &length);
    const long times = integer_argument(ls, 2, 0);
    if (times <= 0 || length == 0)
    {
        lua_pushliteral(ls, "");
        return 1;
    }
    const long cap = get_lua_owner(ls).memory_cap;
    if (static_cast<unsigned long>(times) > static_cast<unsigned long>(cap) / length)
        return luaL_error(ls, "string.rep: result too large");
    // Built whole outside Lua (it is no larger than the cap) and copied in
    // once, so the interpreter holds it only once.
    // The copies double: each append copies what is built so far (or the
    // part of it still wanted), so a long result takes a few large copies
    // rather than one small one a repeat.
    const size_t total = length * static_cast<size_t>(times);
    std::string result;
    result.reserve(total);
    result.append(text, length);
    while (result.size() < total)
        result.append(result, 0, std::min(result.size(), total - result.size()));
    // Building the copy is work the instruction count cannot see: charge it
    // like pattern steps, a byte a step, so a loop of large repeats is
    // stopped as any runaway loop is.
    charge(ls, static_cast<long>(result.size()));
    lua_pushlstring(ls, result.data(), result.size());
    return 1;
}

void install_bounded_string_functions(lua_State* ls)
{
    static const luaL_Reg functions[] = {{"find", bounded_find},     {"match", bounded_match},
                                         {"gmatch", bounded_gmatch}, {"gsub", bounded_gsub},
                                         {"rep", bounded_rep},       {nullptr, nullptr}};
    lua_getglobal(ls, LUA_STRLIBNAME);
    if (lua_istable(ls, -1))
        luaL_register(ls, nullptr, functions);
    lua_pop(ls, 1);
}
