// The dungeon interpreter's file module: the encodings of each kind of
// value, bare and behind a signature, functions by their global name, the
// string limits and the exact error texts.
#include "dungeon_lua_eval.h"
#include "levelgen/luadgn_file.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

#include "config/ylua.h"
#include "foundation/tags.h"
#include "levelgen/luadgn.h"

namespace
{
typedef std::vector<unsigned char> bytes;

// For its lifetime the interpreter's globals are a table of their own, which
// reads the interpreter's through its metatable and is its own `_G`; what is
// stored in it goes with it.
class scratch_globals
{
public:
    explicit scratch_globals(lua_State* state) : ls(state)
    {
        lua_pushvalue(ls, LUA_GLOBALSINDEX);
        saved = luaL_ref(ls, LUA_REGISTRYINDEX);
        lua_newtable(ls);
        lua_newtable(ls);
        lua_rawgeti(ls, LUA_REGISTRYINDEX, saved);
        lua_setfield(ls, -2, "__index");
        lua_setmetatable(ls, -2);
        lua_pushvalue(ls, -1);
        lua_setfield(ls, -2, "_G");
        lua_replace(ls, LUA_GLOBALSINDEX);
    }
    ~scratch_globals()
    {
        lua_rawgeti(ls, LUA_REGISTRYINDEX, saved);
        lua_replace(ls, LUA_GLOBALSINDEX);
        luaL_unref(ls, LUA_REGISTRYINDEX, saved);
    }
    scratch_globals(const scratch_globals&) = delete;
    scratch_globals& operator=(const scratch_globals&) = delete;

private:
    lua_State* ls;
    int saved;
};

class LuaFileModule : public testing::Test
{
protected:
    void SetUp() override
    {
        init_dungeon_lua();
        ls = dungeon_lua.lua_state();
        top = lua_gettop(ls);
        previous_writer = set_active_lua_writer(&writer);
        previous_reader = set_active_lua_reader(nullptr);
    }
    void TearDown() override
    {
        set_active_lua_writer(previous_writer);
        set_active_lua_reader(previous_reader);
        for (const char* name : {"th", "result", "file_test_fn"})
        {
            lua_pushnil(ls);
            lua_setglobal(ls, name);
        }
        EXPECT_EQ(top, lua_gettop(ls));
    }

    // Runs the code with `th` the writer; "" or the error text.
    std::string write(const std::string& code)
    {
        lua_pushlightuserdata(ls, &writer);
        lua_setglobal(ls, "th");
        if (dungeon_lua.lua_execstring(code.c_str(), "w", 0) != 0)
            return dungeon_lua.error;
        return "";
    }

    // Reads back what was written with `th` the reader; `result` then holds
    // the value the code stored, and the text is "" or the error.
    std::string read(const std::string& code)
    {
        reader.reset(new tag_reader(&buf));
        set_active_lua_reader(reader.get());
        lua_pushlightuserdata(ls, reader.get());
        lua_setglobal(ls, "th");
        if (dungeon_lua.lua_execstring(code.c_str(), "r", 0) != 0)
            return dungeon_lua.error;
        return "";
    }

    std::string result_text()
    {
        return read_global("return type(result) .. ':' .. tostring(result)");
    }

    std::string read_global(const char* code)
    {
        EXPECT_EQ(0, dungeon_lua.lua_execstring(code, "g", 1)) << dungeon_lua.error;
        const std::string text = lua_tostring(ls, -1) ? lua_tostring(ls, -1) : "";
        lua_pop(ls, 1);
        return text;
    }

    lua_State* ls = nullptr;
    int top = 0;
    bytes buf;
    tag_writer writer{&buf};
    std::unique_ptr<tag_reader> reader;
    tag_writer* previous_writer = nullptr;
    tag_reader* previous_reader = nullptr;
};
} // namespace

TEST_F(LuaFileModule, BodiesAndSignatures)
{
    struct encoding_case
    {
        const char* value;
        bytes bare;
        bytes with_signature;
        const char* read_back; // through file.unmarshall_meta
    };
    const encoding_case cases[] = {
        {"42", {0, 0, 0, 42}, {1, 0, 0, 0, 42}, "number:42"},
        {"'42'", {0, 0, 0, 42}, {1, 0, 0, 0, 42}, "number:42"},
        {"2.7", {0, 0, 0, 3}, {1, 0, 0, 0, 3}, "number:3"},
        {"-1", {0xff, 0xff, 0xff, 0xff}, {1, 0xff, 0xff, 0xff, 0xff}, "number:-1"},
        {"1e300", {0x7f, 0xff, 0xff, 0xff}, {1, 0x7f, 0xff, 0xff, 0xff}, "number:2147483647"},
        {"0/0", {0, 0, 0, 0}, {1, 0, 0, 0, 0}, "number:0"},
        {"true", {1}, {5, 1}, "boolean:true"},
        {"false", {0}, {5, 0}, "boolean:false"},
        {"'ab'", {0, 2, 'a', 'b'}, {2, 0, 2, 'a', 'b'}, "string:ab"},
        {"nil", {}, {4}, "nil:nil"},
        {"file_test_fn",
         {0, 12, 'f', 'i', 'l', 'e', '_', 't', 'e', 's', 't', '_', 'f', 'n'},
         {3, 0, 12, 'f', 'i', 'l', 'e', '_', 't', 'e', 's', 't', '_', 'f', 'n'},
         "function:"},
        {"function () end", {0, 0}, {3, 0, 0}, "nil:nil"},
        {"print", {0, 0}, {3, 0, 0}, "nil:nil"},
        {"{}", {}, {}, nullptr},
    };
    for (const encoding_case& c : cases)
    {
        ASSERT_EQ(0, dungeon_lua.lua_execstring("function file_test_fn() return 'ran' end", "f"));
        buf.clear();
        EXPECT_EQ("", write(std::string("file.marshall(th, ") + c.value + ")")) << c.value;
        EXPECT_EQ(c.bare, buf) << c.value;
        buf.clear();
        const std::string error = write(std::string("file.marshall_meta(th, ") + c.value + ")");
        EXPECT_EQ(c.with_signature, buf) << c.value;
        if (!c.read_back)
        {
            EXPECT_EQ("[string \"w\"]:1: Cannot marshall table", error);
            continue;
        }
        EXPECT_EQ("", error) << c.value;
        EXPECT_EQ("", read("result = file.unmarshall_meta(th)")) << c.value;
        EXPECT_EQ(c.read_back, result_text().substr(0, std::string(c.read_back).size())) << c.value;
    }
    // A named function reads back as the same function.
    buf.clear();
    write("file.marshall_meta(th, file_test_fn)");
    read("result = file.unmarshall_meta(th)");
    EXPECT_EQ("true ran",
              read_global("return tostring(result == file_test_fn) .. ' ' .. result()"));
}

TEST_F(LuaFileModule, StringLimitsKeepTheReaderInStep)
{
    ASSERT_EQ("", write("file.marshall(th, string.rep('x', 1200)); file.marshall(th, 7)"));
    ASSERT_EQ("", read("result = file.unmarshall_string(th) .. '|' .. "
                       "file.unmarshall_number(th)"));
    EXPECT_EQ(std::string(999, 'x') + "|7", read_global("return result"));

    // Past the 16-bit length the string is cut to 32767 bytes.
    buf.clear();
    ASSERT_EQ("", write("file.marshall(th, string.rep('y', 40000))"));
    EXPECT_EQ(2u + 32767u, buf.size());
    EXPECT_EQ(0x7f, buf[0]);
    EXPECT_EQ(0xff, buf[1]);
}

TEST_F(LuaFileModule, NamesThatAreNotGameFunctionsReadAsNil)
{
    tag_writer out(&buf);
    for (const char* name : {"no_such_function", "print", "string", ""})
    {
        buf.clear();
        marshall_string16(out, name);
        ASSERT_EQ("", read("result = file.unmarshall_fn(th)"));
        EXPECT_EQ("nil:nil", result_text()) << name;
    }
}

TEST_F(LuaFileModule, ErrorTexts)
{
    struct error_case
    {
        const char* code;
        const char* error;
        size_t bytes_read;
    };
    buf = {1, 0, 0, 0, 9, 1, 0, 0, 0, 9};
    static const error_case read_cases[] = {
        {"file.unmarshall_number(th, 1)", "[string \"r\"]:1: Need reader as one argument", 0},
        {"file.unmarshall_string()", "[string \"r\"]:1: Need reader as one argument", 0},
        {"file.unmarshall_fn(th, th)", "[string \"r\"]:1: Need reader as one argument", 0},
        // The signature byte is gone before the count is checked.
        {"file.unmarshall_meta(th, 1)", "[string \"r\"]:1: Need reader as one argument", 1},
        {"file.unmarshall_number({})", "[string \"r\"]:1: Expected reader at arg 1", 0},
        {"file.unmarshall_number(1)", "[string \"r\"]:1: Expected reader at arg 1", 0},
    };
    for (const error_case& c : read_cases)
    {
        EXPECT_EQ(c.error, read(c.code)) << c.code;
        EXPECT_EQ(buf.size() - c.bytes_read, reader->remaining()) << c.code;
    }
    buf = {9};
    EXPECT_EQ("[string \"r\"]:1: Unexpected type signature.", read("file.unmarshall_meta(th)"));
    buf.clear();
    EXPECT_EQ("[string \"r\"]:1: Unexpected type signature.", read("file.unmarshall_meta(th)"));

    static const error_case write_cases[] = {
        {"file.marshall(th)", "[string \"w\"]:1: Need two arguments: tag header and value", 0},
        {"file.marshall_meta(th, 1, 2)",
         "[string \"w\"]:1: Need two arguments: tag header and value", 0},
        {"file.marshall_meta(th, coroutine.create(function () end))",
         "[string \"w\"]:1: Cannot marshall thread", 0},
        {"file.marshall(1, 2)", "[string \"w\"]:1: Expected writer at arg 1", 0},
    };
    for (const error_case& c : write_cases)
    {
        buf.clear();
        EXPECT_EQ(c.error, write(c.code)) << c.code;
        EXPECT_TRUE(buf.empty()) << c.code;
    }

    // A handle kept past its call is refused.
    tag_writer* mine = set_active_lua_writer(nullptr);
    EXPECT_EQ("[string \"w\"]:1: Expected writer at arg 1", write("file.marshall(th, 1)"));
    set_active_lua_writer(mine);
}

// Writing a function looks for the global that holds it; each global visited
// is charged, so many globals and an unnamed function pass a short limit.
// The interpreter lives for the whole test run, and a table keeps the size
// it grew to when its entries are removed: the many globals stand in a
// globals table of the test's own, dropped at the end, so the interpreter's
// memory is what it was. The clock is off throughout: filling the globals
// takes well under a second, but a loaded machine may take longer than the
// clock allows.
TEST_F(LuaFileModule, TheSearchForAFunctionsNameIsCharged)
{
    lua_gc(ls, LUA_GCCOLLECT, 0);
    const long before = dungeon_lua.memory_in_use;
    {
        const clock_off no_clock;
        const scratch_globals scratch(ls);
        ASSERT_EQ("", write("for i = 1, 200000 do _G['file_test_g' .. i] = i end"));
        const short_instruction_limit limit(100000);
        EXPECT_TRUE(killed(write("file.marshall(th, function () end)")));
    }
    // The interpreter's table of strings, grown for the names, halves at
    // each full collection.
    for (int i = 0; i < 10; ++i)
        lua_gc(ls, LUA_GCCOLLECT, 0);
    EXPECT_LT(dungeon_lua.memory_in_use - before, 64 * 1024);
}
