// Lua chunks collected line by line: the line correspondence of `add`, the
// empty chunk, running in the user interpreter and errors named by file and
// line, also for names the interpreter shortens.
#include "levelgen/luadgn_chunk.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

#include "config/ylua.h"

TEST(LuaChunk, LinesKeepTheirNumbersAcrossGaps)
{
    map_lua_chunk chunk("ctx");
    EXPECT_TRUE(chunk.empty());
    chunk.add(3, "a = 1");
    chunk.add(3, "b = 2"); // the same line: joined by a blank
    chunk.add(6, "c = 3");
    EXPECT_EQ(" a = 1 b = 2\n\n\n c = 3", chunk.source);
    EXPECT_EQ(3, chunk.first_line);
    EXPECT_EQ(6, chunk.last_line);
    EXPECT_FALSE(chunk.empty());

    chunk.clear();
    EXPECT_EQ("", chunk.source);
    EXPECT_EQ(-1, chunk.first_line);
    EXPECT_EQ("ctx", chunk.context);
    chunk.add(1, " \t");
    EXPECT_TRUE(chunk.empty());
    EXPECT_EQ(E_CHUNK_EMPTY, chunk.run(ylua));
}

TEST(LuaChunk, RunsAndNamesItsErrorsByFileAndLine)
{
    map_lua_chunk chunk("init.txt");
    chunk.set_file("/home/ana/init.txt");
    chunk.add(10, "chunk_test_value = 41 + 1");
    ASSERT_EQ(0, chunk.run(ylua)) << chunk.error;
    lua_State* ls = ylua.lua_state();
    lua_getglobal(ls, "chunk_test_value");
    EXPECT_EQ(42, lua_tonumber(ls, -1));
    lua_pop(ls, 1);
    lua_pushnil(ls);
    lua_setglobal(ls, "chunk_test_value");

    // A runtime error on chunk line 3, which is file line 12.
    chunk.clear();
    chunk.set_file("/home/ana/init.txt");
    chunk.add(10, "local a = 1");
    chunk.add(12, "error('boom')");
    EXPECT_EQ(1, chunk.run(ylua));
    EXPECT_EQ("/home/ana/init.txt:12: boom", chunk.error_text());
    EXPECT_EQ("/home/ana/init.txt:12: boom", chunk.error_text()); // asked twice

    // A syntax error is a failed compile.
    chunk.clear();
    chunk.add(4, "x = = 1");
    EXPECT_NE(0, chunk.run(ylua));
    EXPECT_EQ(0u, chunk.error_text().find("init.txt:4:"));
}

TEST(LuaChunk, LongNamesAreFoundAsTheInterpreterShortensThem)
{
    const std::string long_name = "/tmp/" + std::string(60, 'd') + "/init.txt";
    for (const std::string& context : {long_name, std::string("two\nlines"), "@" + long_name})
    {
        map_lua_chunk chunk(context);
        chunk.set_file("f.txt");
        chunk.add(7, "error('late')");
        EXPECT_EQ(1, chunk.run(ylua));
        EXPECT_EQ("f.txt:7: late", chunk.error_text()) << context;
    }
    // Text that does not name the chunk is left alone.
    map_lua_chunk chunk("mine");
    std::string other = "[string \"other\"]:3: oops";
    EXPECT_FALSE(chunk.translate_errors(other));
    EXPECT_EQ("[string \"other\"]:3: oops", other);
}

TEST(LuaChunk, ATracebackKeepsTheChunksOwnEntries)
{
    map_lua_chunk chunk("dlmain");
    chunk.set_file("a.des");
    chunk.first_line = 10;
    std::string text = "bad thing\nstack traceback:\n\t[C]: in function 'error'\n"
                       "\t[string \"dlmain\"]:3: in function 'f'\n"
                       "\t[string \"dlmain\"]:5: in main chunk\n\t[C]: ?";
    ASSERT_TRUE(chunk.translate_errors(text));
    EXPECT_EQ("a.des:12: bad thing\na.des:14: in main chunk", text);
    EXPECT_EQ("a.des:12", chunk.error_location("[string \"dlmain\"]:3: attempt to call"));
}
