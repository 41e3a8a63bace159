// The bounded pattern functions of the user interpreter, compared with the
// stock string library (a plain Lua state, used here as the reference only)
// on a table of patterns and on many random patterns and subjects.
#include "config/ylua_pattern.h"

#include <cstring>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <random>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "config/ylua.h"

namespace
{
// Defines probe(kind, subject, pattern, extra) in a state: the results of
// one string function, or its error, as one text.
const char* const probe_code = R"(
local function ser(...)
  local t = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    t[#t + 1] = type(v) .. ':' .. tostring(v)
  end
  return table.concat(t, '|')
end
local replacements = {
  '[%0]', '%1<%1>', '%%%', 'x%2', '',
  { a = 'A', ['('] = false, b = 7 },
  function(...) return table.concat({ ... }, ',') end,
  function() return false end,
  function() return {} end,
}
function probe(kind, s, p, extra)
  if kind == 'find' then return ser(pcall(string.find, s, p, extra))
  elseif kind == 'plainfind' then return ser(pcall(string.find, s, p, extra, true))
  elseif kind == 'match' then return ser(pcall(string.match, s, p, extra))
  elseif kind == 'gmatch' then
    return ser(pcall(function()
      local out, n = {}, 0
      for a, b, c in string.gmatch(s, p) do
        n = n + 1
        if n > 100 then break end
        out[#out + 1] = ser(a, b, c)
      end
      return table.concat(out, ';')
    end))
  else
    local r = replacements[(extra or 0) % #replacements + 1]
    return ser(pcall(string.gsub, s, p, r, extra and extra > 20 and 2 or nil))
  end
end
)";

// A plain Lua state that owns nothing of the game's interpreter. It runs the same probe_code as
// ylua does, so a difference between two results comes from the string functions and not from the
// harness.
class stock_reference
{
public:
    stock_reference() : ls(luaL_newstate())
    {
        // These three libraries cover all that probe_code calls: pcall, select, type and tostring
        // from base, the string functions under test, and table.concat. Whatever an opener returns
        // is dropped by asking for 0 results.
        for (lua_CFunction opener : {luaopen_base, luaopen_string, luaopen_table})
        {
            lua_pushcfunction(ls, opener);
            lua_call(ls, 0, 0);
        }
        // The || runs the chunk only if it loaded, and running it is what defines the global
        // probe. Either failure turns the value into 1.
        EXPECT_EQ(0, luaL_loadbuffer(ls, probe_code, strlen(probe_code), "probe")
                         || lua_pcall(ls, 0, 0, 0));
    }
    ~stock_reference() { lua_close(ls); }
    // The destructor closes the state, so a copy would close it a second time.
    stock_reference(const stock_reference&) = delete;
    stock_reference& operator=(const stock_reference&) = delete;

    // An error raised by a string function is caught by pcall inside the Lua code and comes back
    // as ordinary text starting with 'boolean:false'. A failure of lua_pcall here therefore means
    // that the harness itself broke, and the prefix marks it as such.
    std::string probe(const char* kind, const std::string& s, const std::string& p, int extra)
    {
        lua_getglobal(ls, "probe");
        push_arguments(ls, kind, s, p, extra);
        if (lua_pcall(ls, 4, 1, 0) != 0)
            return std::string("harness error: ") + lua_tostring(ls, -1);
        // Copied before the pop: the pointer belongs to Lua, which may free the string once it has
        // left the stack.
        std::string result = lua_tostring(ls, -1);
        lua_pop(ls, 1);
        return result;
    }

    // Both probes push through here, so the two interpreters get the same four arguments in the
    // order probe takes them. Subject and pattern go with their lengths, which keeps zero bytes
    // inside them. An extra of 0 becomes nil: the searches then start at the beginning, and gsub
    // takes the first replacement and has no limit.
    static void push_arguments(lua_State* ls, const char* kind, const std::string& s,
                               const std::string& p, int extra)
    {
        lua_pushstring(ls, kind);
        lua_pushlstring(ls, s.data(), s.size());
        lua_pushlstring(ls, p.data(), p.size());
        if (extra == 0)
            lua_pushnil(ls);
        else
            lua_pushnumber(ls, extra);
    }

private:
    lua_State* ls;
};

// The counterpart of stock_reference::probe in the game's interpreter. The arguments are already
// on the stack when lua_call_function is given the name, and the one result is popped so that
// thousands of calls leave nothing behind.
std::string bounded_probe(const char* kind, const std::string& s, const std::string& p, int extra)
{
    lua_State* ls = ylua.lua_state();
    stock_reference::push_arguments(ls, kind, s, p, extra);
    if (!ylua.lua_call_function("probe", 4, 1))
        return "harness error: " + ylua.error;
    std::string result = lua_tostring(ls, -1);
    lua_pop(ls, 1);
    return result;
}

// The names probe branches on; gsub is its final else, so a misspelt name would silently test
// gsub.
const char* const kinds[] = {"find", "plainfind", "match", "gmatch", "gsub"};

// The fixture is built anew for each test, so each starts with a fresh reference state and with
// gave_up at 0.
class bounded_patterns : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a probe to call.
        ASSERT_EQ(0, ylua.lua_execstring(probe_code, "probe", 0)) << ylua.error;
    }
    // Compares every function on one case; false when they differ.
    bool same_everywhere(const std::string& s, const std::string& p, int extra)
    {
        bool same = true;
        for (const char* kind : kinds)
        {
            // The bounded side runs first, so that a pattern it refuses is never handed to the
            // stock library, which has no such bound and might search for a very long time.
            const std::string ours = bounded_probe(kind, s, p, extra);
            if (ours.find("pattern too complex") != std::string::npos)
            {
                // A refusal is not a difference, so same stays as it is. The count is per
                // function: one case can add up to five.
                ++gave_up;
                continue;
            }
            const std::string theirs = reference.probe(kind, s, p, extra);
            EXPECT_EQ(theirs, ours) << kind << "('" << s << "', '" << p << "', " << extra << ")";
            // The loop goes on after a mismatch, so one case reports every function that differs.
            same = same && theirs == ours;
        }
        return same;
    }

    stock_reference reference;
    int gave_up = 0;
};
} // namespace

TEST_F(bounded_patterns, AgreeWithTheStockLibraryOnATable)
{
    struct case_t
    {
        const char* subject;
        const char* pattern;
        int extra;
    };
    // All five functions run on each row, so extra has two uses. For find and match it is the
    // start position: -3 on 'hello world' starts at the ninth character. For gsub it picks one of
    // nine replacements by extra % 9 + 1, and above 20 also limits the count to 2. With 1, '(o)'
    // takes '%1<%1>' and gives 'hello<o> wo<o>rld'; 21 takes the fourth, 'x%2', at most twice.
    // Malformed patterns such as '[a' must fail with the same words on both sides.
    const case_t cases[] = {
        {"hello world", "o w", 0},
        {"hello world", "o", 5},
        {"hello world", "l+", -3},
        {"hello world", "", 0},
        {"hello", "", 10},
        {"hello", "l", 40},
        {"", "", 0},
        {"", "x*", 0},
        {"The Orc, 12 HP!", "%a+", 0},
        {"The Orc, 12 HP!", "%A+", 0},
        {"The Orc, 12 HP!", "%d%d", 0},
        {"The Orc, 12 HP!", "%u%l*", 3},
        {"The Orc, 12 HP!", "%p", 0},
        {"The Orc, 12 HP!", "%s+(%w+)", 0},
        {"\t\n\1x\127", "%c+", 0},
        {"beef cafe 0x1F", "%x+", 0},
        {"beef cafe 0x1F", "%X+", 0},
        {"a.b-c", "%.", 0},
        {"a.b-c", "%-", 0},
        {"a.b-c", "[.-]", 0},
        {"abc-xyz", "[a-c]+", 0},
        {"abc-xyz", "[^a-c]+", 0},
        {"abc-xyz", "[%a-]+", 0},
        {"a]b", "[]]", 0},
        {"a^b", "[%^]", 0},
        {"a^b", "[b^]", 0},
        {"aaa", "a-", 0},
        {"aaab", "a-b", 0},
        {"aaab", "a*", 0},
        {"aaab", "a?a?b", 0},
        {"aaab", "^a", 0},
        {"aaab", "b$", 0},
        {"aaab", "a$b", 0},
        {"x^y", "^^", 0},
        {"key = value", "^(%w+)%s*=%s*(%w+)$", 0},
        {"key = value", "()=()", 0},
        {"abab", "(ab)%1", 0},
        {"abcabc", "(a(b)c)%1", 0},
        {"f(a(b)c) g()", "%b()", 0},
        {"f(a(b c) g", "%b()", 0},
        {"<<a>>b>", "%b<>", 0},
        {"THE (quick) fox", "%f[%a]%a+", 0},
        {"THE (quick) fox", "%f[%A]", 0},
        {"hello", "%f[%z]", 0},
        {"a\0b", "%z", 0},
        {"one two three", "(%w+) (%w+)", 0},
        {"one two three", "%w+", 21},
        {"abc", "(", 0},
        {"abc", ")", 0},
        {"abc", "%", 0},
        {"abc", "[a", 0},
        {"abc", "[a%", 0},
        {"abc", "%b", 0},
        {"abc", "%ba", 0},
        {"abc", "%f", 0},
        {"abc", "%fa", 0},
        {"abc", "%1", 0},
        {"abc", "(a)%2", 0},
        {"abc", "(a%1)", 0},
        {"abc", "%0", 0},
        {"abc", "(()", 0},
        {"abc", "((((((((((((((((((((((((((((((((a))))))))))))))))))))))))))))))))", 0},
        {"abc", "((((((((((((((((((((((((((((((((a)))))))))))))))))))))))))))))))", 0},
        {"hello world", "(o)", 1},
        {"hello world", "(o)", 2},
        {"hello world", "(o)", 3},
        {"hello world", "l", 4},
        {"hello world", "(l)(l)", 5},
        {"hello world", "o", 6},
        {"hello world", "(h)", 7},
        {"hello world", "()ll()", 8},
        {"hello world", "l*", 9},
        {"hello world", "^h", 22},
        {"abc", "%w", 25},
    };
    for (const case_t& c : cases)
        same_everywhere(c.subject, c.pattern, c.extra);
    // A refused search is skipped, not compared, so this makes sure that every row was really
    // checked.
    EXPECT_EQ(0, gave_up);
}

TEST_F(bounded_patterns, AgreeWithTheStockLibraryOnRandomCases)
{
    // Joined at random, these give valid and broken patterns alike, and neighbours can change each
    // other's meaning: '%' before '.-' reads as a literal dot with a lazy repeat.
    const std::vector<std::string> pieces = {
        "a",      "b",      "c",    "1",    " ",     "(",      ")",     ".",     "%a",
        "%d",     "%s",     "%w",   "%A",   "%p",    "%x",     "%l",    "%u",    "%c",
        "%S",     "%z",     "[ab]", "[^a]", "[a-c]", "[%d%s]", "[]",    "[^]",   "[a-]",
        "*",      "+",      "-",    "?",    "()",    "^",      "$",     "%b()",  "%bab",
        "%f[%w]", "%f[%W]", "%1",   "%2",   "%%",    "%.",     "[%a-]", "%",     "[",
        "]",      "a*",     "b+",   ".-",   "%d?",   "(a)",    "(.)",   "(%w+)", "[^%s]*"};
    // The explicit length keeps the final zero byte, which a plain C string would lose. The letter
    // a is listed twice and so is drawn twice as often as any other character.
    const std::string letters("aab(c)1 .%-\n\0", 13);
    // The seed is fixed, and the engine's sequence is set by the C++ standard. Taking a plain
    // remainder, not a library distribution, keeps the cases the same on every platform, so a
    // failure can be repeated.
    std::mt19937 random(20261227);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };

    int differing = 0;
    for (int round = 0; round < 10000; ++round)
    {
        std::string pattern;
        // Zero to six pieces, so the empty pattern comes up too; the subject below has zero to
        // twelve characters.
        for (size_t n = pick(7); n > 0; --n)
            pattern += pieces[pick(pieces.size())];
        std::string subject;
        for (size_t n = pick(13); n > 0; --n)
            subject += letters[pick(letters.size())];
        // The range is -8 to 21. The cast comes before the subtraction because an unsigned value
        // would wrap instead of going negative. Lua's % is never negative for a positive divisor,
        // so -8 still picks a replacement: -8 % 9 is 1, the second one.
        const int extra = static_cast<int>(pick(30)) - 8;
        if (!same_everywhere(subject, pattern, extra))
            ++differing;
        // Stops at the eleventh differing case, since one broken rule could otherwise fill the log
        // with thousands.
        if (differing > 10)
            break;
    }
    EXPECT_EQ(0, differing);
    // Up to 50,000 probes run here, five for each case. A bound so tight that it refused many of
    // them would otherwise pass unnoticed, as refusals are not compared.
    EXPECT_LT(gave_up, 20);
}

TEST(BoundedPatterns, PathologicalSearchesGiveUpInTime)
{
    const int saved_initial = ylua.initial_delay;
    const int saved_max = ylua.max_delay;
    ylua.initial_delay = ylua.max_delay = 1;
    // With the clock off, what stops each search is its own bound: the
    // steps it charges or the nesting it refuses.
    const long clock_limit = ylua.run_time_limit_ms;
    ylua.run_time_limit_ms = 0;
    // The backtracking and quadratic patterns end in something the subject lacks, so every partial
    // match fails and another is tried. Forty 'a*' can share up to 40 letters in about 10^23 ways,
    // and '.-b' over 200,000 letters takes about 2 * 10^10 steps. In the last script pcall
    // swallows each refusal, so only the watchdog can end the loop.
    const char* const scripts[] = {
        // Exponential backtracking.
        "string.find(string.rep('a', 40), string.rep('a*', 40) .. 'b')",
        "string.match(string.rep('a', 40), string.rep('a-', 40) .. 'b')",
        "for w in string.gmatch(string.rep('a', 40), string.rep('a?', 40) .. 'b') do end",
        "string.gsub(string.rep('a', 40), string.rep('.-', 30) .. '$x', '')",
        // Quadratic over a long subject.
        "string.find(string.rep('a', 200000), '.-b')",
        // Nesting that would overflow the C stack.
        "string.find(string.rep('a', 10000), string.rep('a?', 5000))",
        "string.find(string.rep('a', 300), string.rep('(', 31) .. string.rep('a?', 300))",
        // A search repeated under pcall: its work reaches the watchdog.
        "while true do pcall(string.find, string.rep('a', 24), string.rep('a*', 24) .. 'b') end",
    };
    for (const char* script : scripts)
    {
        EXPECT_NE(0, ylua.lua_execstring(script, "hostile", 0)) << script;
        // Either ending will do: the search gives up by itself, or the work it charged brings the
        // watchdog's kill first.
        EXPECT_TRUE(ylua.error.find("pattern too complex") != std::string::npos
                    || ylua.error.find(LUA_KILL_MESSAGE) != std::string::npos)
            << script << ": " << ylua.error;
    }
    // Ordinary searches over a long subject stay within the budget.
    EXPECT_EQ(0, ylua.lua_execstring("local s = string.rep('word ', 50000)\n"
                                     "local _, n = s:gsub('%w+', '%0')\n"
                                     "assert(n == 50000)\n"
                                     "assert(select(2, s:gsub('%s', '')) == 50000)",
                                     "ordinary", 0))
        << ylua.error;
    // Other tests use the same ylua. The checks above are EXPECTs, which do not return early, so a
    // failed one still reaches these lines.
    ylua.initial_delay = saved_initial;
    ylua.max_delay = saved_max;
    ylua.run_time_limit_ms = clock_limit;
}

// A result past the cap is refused before any of it is built, and an empty
// text repeated any number of times builds nothing: the bytes allocated
// tell it, not the time taken.
TEST(BoundedPatterns, RepRefusesResultsPastTheCap)
{
    // The accepted 2^19 bytes here and the refused 2^21 + 2 bytes below bracket the cap. Negative,
    // zero and NaN counts give the empty string, not an error.
    EXPECT_EQ(0, ylua.lua_execstring("assert(string.rep('', 1e15) == '')\n"
                                     "assert(string.rep('ab', 3) == 'ababab')\n"
                                     "assert(string.rep('ab', -1) == '' and ('x'):rep(0) == '')\n"
                                     "assert(#string.rep('x', 2^19) == 2^19)\n"
                                     "assert(string.rep('x', 0/0) == '')",
                                     "rep", 0))
        << ylua.error;
    // What counts is the length of the result, not the number of repeats: 1e15 copies of nothing
    // are fine, while 2^20 + 1 copies of two bytes are refused. The 1e300 fits no integer type, so
    // the size has to be judged before any conversion.
    const struct
    {
        const char* script;
        bool refused;
    } bombs[] = {
        {"string.rep('x', 1e12)", true},
        {"string.rep('xy', 2^20 + 1)", true},
        {"string.rep(string.rep('x', 1000), 1e300)", true},
        {"string.rep('', 1e15)", false},
    };
    for (const auto& bomb : bombs)
    {
        int status = 0;
        size_t allocated = 0;
        {
            // The counter covers only the script's run. Its total is read before the expectations,
            // whose messages allocate memory of their own.
            allocation_count count;
            status = ylua.lua_execstring(bomb.script, "rep", 0);
            allocated = count.bytes();
        }
        // Leaves room for loading the script and for the 1000-byte inner string, yet the smallest
        // refused result, 2,097,154 bytes, would far exceed it.
        EXPECT_LT(allocated, 64u * 1024) << bomb.script;
        if (!bomb.refused)
        {
            EXPECT_EQ(0, status) << bomb.script << ": " << ylua.error;
            continue;
        }
        EXPECT_NE(0, status) << bomb.script;
        // The status alone could also come from a watchdog kill or from memory running out; the
        // text shows that it was the refusal.
        EXPECT_NE(std::string::npos, ylua.error.find("result too large")) << ylua.error;
    }
}
