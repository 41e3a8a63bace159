// Text patterns: regular expressions compiled on demand, search expressions
// built in Lua, pmatch and the pattern userdata of user scripts.
#include "config/textpattern.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include "config/ylua.h"

namespace
{
// The code runs in the shared ylua state, so globals and cached patterns outlive the call. A
// failed ASSERT leaves only this helper, and the calling test goes on.
void run(const char* code) { ASSERT_EQ(0, ylua.lua_execstring(code, "test", 0)) << ylua.error; }
} // namespace

TEST(BasicTextPattern, CompilesOnFirstUseAndMatchesAnywhere)
{
    struct case_t
    {
        const char* pattern;
        bool ignore_case;
        const char* text;
        bool valid;
        bool matches;
    };
    const case_t cases[] = {
        {"potion", false, "a potion of healing", true, true},
        {"Potion", false, "a potion of healing", true, false},
        {"Potion", true, "a potion of healing", true, true},
        {"^healing", false, "a potion of healing", true, false},
        {"heal(ing)?$", false, "a potion of healing", true, true},
        {"", false, "anything", false, false},
        {"(unclosed", false, "(unclosed", false, false},
        {"[z-a]", false, "z", false, false},
    };
    for (const case_t& c : cases)
    {
        const basic_text_pattern pattern(c.pattern, c.ignore_case);
        // matches() comes before valid() so that it has to compile the pattern by itself. An
        // invalid pattern matches nothing, not even its own text, as "(unclosed" shows.
        EXPECT_EQ(c.matches, pattern.matches(c.text)) << c.pattern;
        EXPECT_EQ(c.valid, pattern.valid()) << c.pattern;
    }
}

TEST(BasicTextPattern, CopiesKeepTheirSourceAndItsFailure)
{
    basic_text_pattern original("gold", true);
    ASSERT_TRUE(original.matches("GOLD piece"));
    basic_text_pattern copy(original);
    EXPECT_TRUE(copy.matches("some Gold"));

    basic_text_pattern broken("(");
    EXPECT_FALSE(broken.valid());
    // Assignment replaces the outcome of compiling along with the source: the copy turns invalid
    // with the broken pattern and works again once it takes the original.
    copy = broken;
    EXPECT_FALSE(copy.valid());
    copy = original;
    EXPECT_TRUE(copy.matches("gold"));
}

// Channel -1 accepts every channel. An empty pattern accepts every text here, unlike in
// basic_text_pattern where it is invalid, but a broken one still matches nothing.
TEST(ChannelFilter, ChannelAndPattern)
{
    struct case_t
    {
        const char* pattern;
        int channel;
        const char* text;
        int on_channel;
        bool matches;
    };
    const case_t cases[] = {
        {"", 5, "whatever", 5, true},
        {"", 5, "whatever", 6, false},
        {"", -1, "whatever", 28, true},
        {"hits", -1, "The orc hits you", 0, true},
        {"Hits", -1, "The orc hits you", 0, false},
        {"hits", 3, "The orc hits you", 0, false},
        {"(", -1, "(", 0, false},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(c.matches, channel_filter(c.pattern, c.channel).matches(c.text, c.on_channel))
            << c.pattern << " on " << c.on_channel;
}

TEST(SearchExpression, OperatorsBecomeLua)
{
    // Each literal is trimmed and becomes one pmatch call, where false asks for a match that
    // ignores case. With plain brackets "[ab]" would be written [[[ab]]], and Lua would end the
    // string at the first "]]", leaving "[ab" and a stray bracket; the "=" level prevents that.
    const std::pair<const char*, const char*> cases[] = {
        {"foo && bar", " pmatch([[foo]], text, false)  and  pmatch([[bar]], text, false) "},
        {"foo&&!!bar", " pmatch([[foo]], text, false)  and  not  pmatch([[bar]], text, false) "},
        {"<<a || b>> && c", " (  pmatch([[a]], text, false)  or  pmatch([[b]], text, false)  )  "
                            "and  pmatch([[c]], text, false) "},
        {"a == b", " pmatch([[a]], text, false)  ==  pmatch([[b]], text, false) "},
        {"a ^^ b", " pmatch([[a]], text, false)  ~=  pmatch([[b]], text, false) "},
        // A literal that ends in ']' takes a bracket level of its own.
        {"[ab]&&c", " pmatch([=[[ab]]=], text, false)  and  pmatch([[c]], text, false) "},
        // Text after a final ">>" is dropped.
        {"<<a>> tail", " (  pmatch([[a]], text, false)  ) "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, search_expression_to_lua(c.first)) << c.first;
}

// One doubled operator anywhere is enough, even a closing ">>" without its opening; single "&",
// "|" and "=" stay ordinary pattern text.
TEST(SearchExpression, WhichTextsUseOperators)
{
    const std::pair<const char*, bool> cases[] = {
        {"plain words", false}, {"a<<b", true}, {"a>>", true},    {"!!a", true},
        {"x==y", true},         {"a^^b", true}, {"a && b", true}, {"a||b", true},
        {"a & b | c", false},   {"a=b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, uses_pattern_operators(c.first)) << c.first;
}

TEST(SearchExpression, SearchTextsChooseTheirKind)
{
    const auto plain = make_search_pattern("Potion");
    EXPECT_EQ(nullptr, dynamic_cast<lua_text_pattern*>(plain.get()));
    EXPECT_TRUE(plain->matches("a potion"));
    // "==" counts as an operator even inside a regular expression.
    const auto joined = make_search_pattern("a{1}==b");
    EXPECT_NE(nullptr, dynamic_cast<lua_text_pattern*>(joined.get()));
    // "==" compares two match results, not texts. "neither" contains no "a" and no "b", and false
    // == false is true; "only a" gives true == false.
    EXPECT_TRUE(joined->matches("neither"));
    EXPECT_FALSE(joined->matches("only a"));
}

// Words are matched regardless of case and anywhere in the text, so "curse" is found in "cursed".
// With "ring == cursed" the text "a wand" matches because both sides fail.
TEST(LuaTextPattern, MatchesThroughItsGeneratedFunction)
{
    struct case_t
    {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const case_t cases[] = {
        {"potion && healing", "a Potion of Healing", true},
        {"potion && !!healing", "a potion of healing", false},
        {"potion && !!healing", "a potion of speed", true},
        {"<<scroll || potion>> && curse", "a cursed scroll", true},
        {"<<scroll || potion>> && curse", "a cursed ring", false},
        {"ring == cursed", "a ring", false},
        {"ring == cursed", "a wand", true},
        {"ring ^^ cursed", "a cursed wand", true},
        {"[ab]x && y", "bx y", true},
        {"a]] || b", "b", false},
        {"[[a || b", "b", false},
    };
    for (const case_t& c : cases)
    {
        const lua_text_pattern pattern(c.pattern);
        EXPECT_EQ(c.matches, pattern.matches(c.text)) << c.pattern << " / " << c.text;
    }
}

TEST(LuaTextPattern, FunctionsAreNamedAfreshAndRemovedWithTheirPattern)
{
    lua_State* ls = ylua.lua_state();
    std::string name;
    {
        const lua_text_pattern first("a && b");
        const lua_text_pattern second("a && b");
        // Equal patterns still need separate names, since each pattern removes its own global
        // function when it is destroyed and would otherwise take the other's with it.
        EXPECT_NE(first.function_name(), second.function_name());
        EXPECT_EQ(0u, first.function_name().find("__ch_stash_search_"));
        // valid() has to come before the lookup, because the function is generated on first use.
        ASSERT_TRUE(first.valid());
        name = first.function_name();
        lua_getglobal(ls, name.c_str());
        EXPECT_TRUE(lua_isfunction(ls, -1));
        lua_pop(ls, 1);
    }
    lua_getglobal(ls, name.c_str());
    EXPECT_TRUE(lua_isnil(ls, -1));
    // The Lua state is shared with other tests, so each value pushed for a check is popped again.
    lua_pop(ls, 1);
}

// The ">>" closes a group that was never opened, so the generated code has a stray bracket and Lua
// refuses it. The failure is remembered: later calls keep answering false.
TEST(LuaTextPattern, TextThatIsNoLuaIsInvalidForGood)
{
    const lua_text_pattern pattern("a >> b");
    EXPECT_FALSE(pattern.valid());
    EXPECT_NE("", ylua.error);
    EXPECT_FALSE(pattern.matches("a b"));
    EXPECT_FALSE(pattern.valid());
}

TEST(Pmatch, CaseAndTheCache)
{
    // pmatch respects case unless its third argument is false. The cache finds patterns by their
    // text alone, so the second call with "Orc" still respects case; "Troll" is a fresh word for
    // that reason. Missing or wrongly typed arguments raise a Lua error.
    run("assert(pmatch('Orc', 'an orc') == false)\n"
        "assert(pmatch('Troll', 'a troll', false) == true)\n"
        // The cached pattern keeps the case mode of the call that stored it.
        "assert(pmatch('Orc', 'an orc', false) == false)\n"
        "assert(pmatch('', '') == false and pmatch('', 'x', false) == false)\n"
        "assert(pmatch('(', '(') == false)\n"
        "assert(not pcall(pmatch, 'a'))\n"
        "assert(not pcall(pmatch, {}, 'a'))");
    run("for i = 1, 200 do pmatch('p' .. i, 'x') end");
    EXPECT_LE(pmatch_cache_size(), 101u);
    std::string last;
    // Fills the cache to exactly 101 entries from whatever the loop above left, using names not
    // stored yet. The last command is kept so that it can be repeated; if the cache was full
    // already, it stays empty and the repeat runs no code.
    for (int i = 0; pmatch_cache_size() < 101 && i < 300; ++i)
        run((last = "pmatch('q" + std::to_string(i) + "', 'x')").c_str());
    ASSERT_EQ(101u, pmatch_cache_size());
    // A pattern already cached changes nothing; a new one empties the cache
    // before it is stored.
    run(last.c_str());
    EXPECT_EQ(101u, pmatch_cache_size());
    run("pmatch('one more', 'x')");
    EXPECT_EQ(1u, pmatch_cache_size());
}

TEST(LuaPatternUserdata, RegexAndMessageFilter)
{
    // The text is the last argument for a regex, so extra ones before it are ignored. A message
    // filter needs text and channel, and a filter made without a channel listens to all of them.
    // Objects of the wrong kind raise an error.
    run("local r = yorel.regex('^The')\n"
        "assert(r:matches('The orc') and not r:matches('the orc'))\n"
        "assert(r.matches(r, 'ignored', 'The last argument counts'))\n"
        "assert(not pcall(r.matches, {}, 'x'))\n"
        "assert(not pcall(yorel.regex, nil))\n"
        "local f = yorel.message_filter('', 5)\n"
        "assert(f:matches('anything', 5) and not f:matches('anything', 6))\n"
        "local any = yorel.message_filter('hits')\n"
        "assert(any:matches('it hits', 27) and not any:matches('it misses', 27))\n"
        "assert(not yorel.message_filter('(', -1):matches('(', 0))\n"
        "assert(not pcall(f.matches, f, 'no channel'))\n"
        "assert(not pcall(r.matches, f, 'wrong kind'))\n"
        // The metatable and its collector stay out of a user script's reach.
        "assert(getmetatable(r) == 'yorel.regex')\n"
        "assert(r.__gc == nil and r.__index == nil)\n"
        "collectgarbage()");
    // A collector called by hand (no script can reach it; the test hands it
    // over from the registry) leaves nothing to free twice.
    lua_State* ls = dungeon_lua.lua_state();
    // Leaves the stack as it was: the metatable and its field are pushed, setglobal takes the
    // field and the pop takes the metatable.
    luaL_getmetatable(ls, "yorel.regex");
    lua_getfield(ls, -1, "__gc");
    lua_setglobal(ls, "t_gc");
    lua_pop(ls, 1);
    // The first gc(r) frees the pattern and leaves the object empty, so the second finds nothing
    // to free and matches() answers false. Lua runs the collector once more when it drops r
    // itself. The filter is refused because it is another kind of object.
    ASSERT_EQ(0, dungeon_lua.lua_execstring("local r = yorel.regex('^The')\n"
                                            "local f = yorel.message_filter('', 5)\n"
                                            "assert(getmetatable(r) == 'yorel.regex')\n"
                                            "local gc = t_gc t_gc = nil\n"
                                            "gc(r) gc(r)\n"
                                            "assert(r:matches('The orc') == false)\n"
                                            "assert(not pcall(gc, f))\n"
                                            "collectgarbage()",
                                            "test", 0))
        << dungeon_lua.error;
}
