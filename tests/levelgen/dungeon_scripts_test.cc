// The game's dungeon scripts: the persistent values of dgn_save_data and
// dgn_load_data read back exactly as written, what cannot be kept is left
// out of a whole record and reported, and the portal entrance marker answers the
// stairs code's questions.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/ylua.h"
#include "foundation/tags.h"
#include "levelgen/luadgn.h"
#include "levelgen/luadgn_file.h"

namespace
{
// The tests share one global interpreter, so a change made by one would reach the next. SetUp
// therefore sets aside dgn_persist and the active writer and reader, and TearDown puts them back.
// Comparing the stack height at both ends catches a helper that leaves a value behind.
class DungeonScripts : public testing::Test
{
protected:
    void SetUp() override
    {
        init_dungeon_lua();
        ls = dungeon_lua.lua_state();
        top = lua_gettop(ls);
        previous_writer = set_active_lua_writer(&writer);
        previous_reader = set_active_lua_reader(nullptr);
        run("scripts_test_saved = dgn_persist");
    }
    void TearDown() override
    {
        // The saved table must be put back before its name is cleared, or dgn_persist would end up
        // nil.
        run("dgn_persist = scripts_test_saved scripts_test_saved = nil scripts_test_fn = nil");
        set_active_lua_writer(previous_writer);
        set_active_lua_reader(previous_reader);
        EXPECT_EQ(top, lua_gettop(ls));
    }

    // A failed ASSERT leaves only this helper, so the calling test goes on after a script error.
    void run(const std::string& code)
    {
        ASSERT_EQ(0, dungeon_lua.lua_execstring(code.c_str(), "test", 0)) << dungeon_lua.error;
    }
    std::string text_of(const std::string& code)
    {
        EXPECT_EQ(0, dungeon_lua.lua_execstring(code.c_str(), "test", 1)) << dungeon_lua.error;
        // lua_tostring gives null for nil, booleans and tables, which all read as "(nil)" here, so
        // the callers wrap booleans in tostring. The text is copied before the pop, after which
        // Lua may free it.
        const std::string text = lua_tostring(ls, -1) ? lua_tostring(ls, -1) : "(nil)";
        lua_pop(ls, 1);
        return text;
    }

    // True when the hook ran without error; the error text is kept.
    bool save()
    {
        return dungeon_lua.lua_call_signature("dgn_save_data", "u", &writer);
    }
    // Each load makes a new reader over buf. It outlives the call, so that a test can ask how many
    // bytes were left.
    bool load()
    {
        reader.reset(new tag_reader(&buf));
        set_active_lua_reader(reader.get());
        return dungeon_lua.lua_call_signature("dgn_load_data", "u", reader.get());
    }

    lua_State* ls = nullptr;
    int top = 0;
    std::vector<unsigned char> buf;
    // The writer holds the address of buf, so it has to be declared after it: members are built in
    // order and destroyed in reverse.
    tag_writer writer{&buf};
    std::unique_ptr<tag_reader> reader;
    tag_writer* previous_writer = nullptr;
    tag_reader* previous_reader = nullptr;
};

TEST_F(DungeonScripts, PersistentValuesReadBackExactly)
{
    // The values sit where a careless format would lose something: 2^40 does not fit in 32 bits,
    // 0.1 has no exact binary form, the long string has 80000 bytes, more than a 16-bit length can
    // hold, and '12' must not come back as a number.
    run("function scripts_test_fn() return 1 end\n"
        "dgn_persist = { count = 3, ratio = 0.1, big = 2^40, neg = -7,\n"
        "  numeric_text = '12', empty = '', long = string.rep('ab', 40000),\n"
        "  flag = true, off = false, fn = scripts_test_fn,\n"
        "  nested = { [1] = 'one', [2] = { deep = 'x' }, [true] = 5 } }");
    ASSERT_TRUE(save()) << dungeon_lua.error;
    // The stale key shows that loading replaces the table instead of merging into it.
    run("dgn_persist = { stale = 1 }");
    ASSERT_TRUE(load()) << dungeon_lua.error;

    struct probe
    {
        const char* expression;
        const char* expected;
    };
    const probe probes[] = {
        {"dgn_persist.stale", "(nil)"},
        {"type(dgn_persist.count) .. dgn_persist.count", "number3"},
        {"tostring(dgn_persist.ratio == 0.1)", "true"},
        {"tostring(dgn_persist.big == 2^40)", "true"},
        {"dgn_persist.neg", "-7"},
        {"type(dgn_persist.numeric_text) .. dgn_persist.numeric_text", "string12"},
        {"'[' .. dgn_persist.empty .. ']'", "[]"},
        {"tostring(dgn_persist.long == string.rep('ab', 40000))", "true"},
        {"tostring(dgn_persist.flag) .. tostring(dgn_persist.off)", "truefalse"},
        {"tostring(dgn_persist.fn == scripts_test_fn)", "true"},
        {"dgn_persist.nested[1] .. dgn_persist.nested[2].deep .. dgn_persist.nested[true]",
         "onex5"},
    };
    for (const probe& p : probes)
        EXPECT_EQ(p.expected, text_of(std::string("return ") + p.expression)) << p.expression;
    EXPECT_EQ(0u, reader->remaining()) << "everything written was read";
    EXPECT_FALSE(reader->damaged());
}

// The save record has no length of its own, so what cannot be kept is left
// out of a whole record and then reported.
TEST_F(DungeonScripts, WhatCannotBeKeptIsLeftOutAndReported)
{
    struct refusal
    {
        const char* setup;
        const char* message;
    };
    const refusal refused[] = {
        {"dgn_persist.bad = coroutine.create(function () end)", "cannot keep a thread"},
        {"dgn_persist.bad = dgn_persist", "a table that holds itself"},
        {"dgn_persist[{}] = 1", "a key that is a table"},
        {"dgn_persist.bad = function () end", "a function without a global name"},
    };
    for (const refusal& r : refused)
    {
        // One buffer serves every round, so it is emptied to make load read this round's record
        // and not an earlier one.
        buf.clear();
        run("dgn_persist = { keep = 'kept' }");
        run(r.setup);
        EXPECT_FALSE(save()) << r.setup;
        EXPECT_NE(std::string::npos, dungeon_lua.error.find(r.message)) << dungeon_lua.error;
        run("dgn_persist = nil");
        ASSERT_TRUE(load()) << r.setup << ": " << dungeon_lua.error;
        EXPECT_EQ("kept", text_of("return dgn_persist.keep"));
        // Counting the keys shows that the refused entry left no trace, not even under another
        // key.
        EXPECT_EQ("1", text_of("local n = 0 for _ in pairs(dgn_persist) do n = n + 1 end "
                               "return n"));
        EXPECT_EQ(0u, reader->remaining());
    }

    // A damaged or foreign record leaves the table as it was.
    run("dgn_persist = { keep = 1 }");
    buf = {0, 0, 0, 9};
    EXPECT_FALSE(load());
    EXPECT_EQ("1", text_of("return dgn_persist.keep"));
}

TEST_F(DungeonScripts, PortalEntrancesAnswerTheStairsCode)
{
    // A global is needed because each text_of call runs a chunk of its own, where a local would be
    // gone.
    run("scripts_test_saved_pe = portal_entrance { dst = 'bazaar', dstname = 'Bazaar' }");
    EXPECT_EQ("bazaar", text_of("return scripts_test_saved_pe:property(nil, 'dst')"));
    EXPECT_EQ("Bazaar", text_of("return scripts_test_saved_pe:property(nil, 'dstname')"));
    // An unset property reads as an empty string; a nil would show as "(nil)".
    EXPECT_EQ("", text_of("return scripts_test_saved_pe:property(nil, 'dstext')"));
    EXPECT_EQ("portal_entrance",
              text_of("return dlua_marker_reader_name(scripts_test_saved_pe.read)"));
    // TearDown does not clear this name, so the test does.
    run("scripts_test_saved_pe = nil");

    // Without its destination a portal leads nowhere: the map is refused.
    EXPECT_NE(0, dungeon_lua.lua_execstring("portal_entrance { dstname = 'x' }", "test", 0));
    EXPECT_NE(std::string::npos, dungeon_lua.error.find("needs its destination"));
}
} // namespace
