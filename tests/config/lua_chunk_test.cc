// Lua chunks collected line by line: the line correspondence of `add`, the
// empty chunk, compiling and running, errors named by file and line (also
// for names the interpreter shortens), the cache record and its refusal of
// compiled code.
#include "config/lua_chunk.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>
#include <vector>

#include "config/ylua.h"
#include "foundation/tags.h"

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
    const std::string long_name = "/home/" + std::string(60, 'd') + "/init.txt";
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

TEST(LuaChunk, AddPutsGapsAndRepeatsOnTheirLines)
{
    map_lua_chunk chunk("dlmain");
    chunk.add(5, "a");
    chunk.add(7, "b");
    EXPECT_EQ(" a\n\n b", chunk.source);
    EXPECT_EQ(5, chunk.first_line);
    EXPECT_EQ(7, chunk.last_line);
    chunk.add(7, "c");
    EXPECT_EQ(" a\n\n b c", chunk.source);
    // A lower number joins the current line.
    chunk.add(2, "d");
    EXPECT_EQ(" a\n\n b c d", chunk.source);
    EXPECT_EQ(2, chunk.last_line);
}

TEST(LuaChunk, EmptyChunksCompileToTheEmptyResult)
{
    map_lua_chunk chunk("dlmain");
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);
    chunk.error = "kept";
    EXPECT_EQ(E_CHUNK_EMPTY, chunk.compile(dungeon_lua));
    EXPECT_EQ(E_CHUNK_EMPTY, chunk.run(dungeon_lua));
    EXPECT_EQ(0, chunk.run_if_present(dungeon_lua));
    EXPECT_EQ("kept", chunk.error); // an empty compile leaves the error alone
    EXPECT_EQ(top, lua_gettop(ls));

    std::vector<unsigned char> buf;
    tag_writer out(&buf);
    chunk.add(3, " \t\r");
    chunk.write(out);
    EXPECT_EQ(std::vector<unsigned char>{0}, buf);
}

TEST(LuaChunk, CompileLeavesOneFunctionAndKeepsTheSource)
{
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);
    map_lua_chunk chunk("dlmain");
    chunk.add(1, "return 6 * 7");
    ASSERT_EQ(0, chunk.compile(dungeon_lua)) << chunk.error;
    EXPECT_EQ(top + 1, lua_gettop(ls));
    ASSERT_TRUE(lua_isfunction(ls, -1));
    lua_call(ls, 0, 1);
    EXPECT_EQ(42, lua_tonumber(ls, -1));
    lua_settop(ls, top);
    EXPECT_EQ(" return 6 * 7", chunk.source);
    EXPECT_FALSE(chunk.compiled().empty());

    // Later compiles load the compiled form; adding a line drops it.
    ASSERT_EQ(0, chunk.compile(dungeon_lua));
    lua_settop(ls, top);
    chunk.add(2, "-- more");
    EXPECT_TRUE(chunk.compiled().empty());

    // A load error keeps the source and reports nothing pushed.
    map_lua_chunk bad("dlmain");
    bad.add(4, "if then");
    EXPECT_NE(0, bad.compile(dungeon_lua));
    EXPECT_EQ(top, lua_gettop(ls));
    EXPECT_EQ(" if then", bad.source);
    EXPECT_EQ(0u, bad.error_text().find("dlmain:4:")) << bad.error;
}

TEST(LuaChunk, RoundTripsThroughItsSourceRecord)
{
    map_lua_chunk chunk("dlmain");
    chunk.set_file("maps/a.des");
    chunk.add(12, "chunk_round_trip = 1");
    chunk.add(14, "error('second')");
    ASSERT_EQ(0, chunk.compile(dungeon_lua));
    lua_pop(dungeon_lua.lua_state(), 1);

    std::vector<unsigned char> buf;
    tag_writer out(&buf);
    chunk.write(out);
    EXPECT_EQ(1, buf[0]); // compiled chunks are still written as source

    map_lua_chunk back("dlprelude");
    tag_reader in(&buf);
    ASSERT_TRUE(back.read(in));
    EXPECT_TRUE(in.at_end());
    // A record read comes from the map cache, in the save folder: the
    // chunk is known for that by its name, and read again it stays so.
    EXPECT_TRUE(back.from_save_folder());
    EXPECT_FALSE(chunk.from_save_folder());
    EXPECT_TRUE(map_lua_chunk::is_save_folder_chunk_name(back.context.c_str()));
    EXPECT_NE(std::string::npos, back.context.find("dlprelude"));
    const std::string marked = back.context;
    back.mark_from_save_folder();
    EXPECT_EQ(marked, back.context);
    EXPECT_EQ(chunk.source, back.source);
    EXPECT_EQ("maps/a.des", back.file);
    EXPECT_EQ(12, back.first_line);
    EXPECT_EQ(-1, back.last_line);
    EXPECT_TRUE(back.compiled().empty());
    EXPECT_EQ(1, back.run(dungeon_lua));
    EXPECT_EQ("maps/a.des:14: second", back.error_text());
    lua_pushnil(dungeon_lua.lua_state());
    lua_setglobal(dungeon_lua.lua_state(), "chunk_round_trip");

    std::vector<unsigned char> empty_record{0};
    tag_reader empty_in(&empty_record);
    ASSERT_TRUE(back.read(empty_in));
    EXPECT_TRUE(back.empty());
    EXPECT_EQ("", back.file);
}

TEST(LuaChunk, CompiledRecordsAreRefused)
{
    // A hand-made kind-2 record: the dump of a real function, a file name and
    // a first line.
    lua_State* ls = dungeon_lua.lua_state();
    ASSERT_EQ(0, luaL_loadstring(ls, "chunk_refused = true"));
    const map_lua_chunk made = map_lua_chunk::from_stack_function(ls);
    lua_pop(ls, 1);
    ASSERT_FALSE(made.compiled().empty());

    std::vector<unsigned char> buf;
    tag_writer out(&buf);
    marshall_byte(out, 2);
    marshall_string(out, made.compiled());
    marshall_string(out, "evil.des");
    marshall_long(out, 3);
    map_lua_chunk chunk("dlmain");
    chunk.add(1, "x = 1");
    tag_reader in(&buf);
    EXPECT_FALSE(chunk.read(in));
    EXPECT_TRUE(chunk.empty());
    EXPECT_EQ("", chunk.file);
    EXPECT_FALSE(chunk.error.empty());
    EXPECT_EQ(E_CHUNK_EMPTY, chunk.compile(dungeon_lua));

    // An unknown kind is a damaged record.
    std::vector<unsigned char> odd{7, 0, 0};
    tag_reader odd_in(&odd);
    EXPECT_FALSE(chunk.read(odd_in));
    EXPECT_TRUE(odd_in.damaged());

    // A truncated source record reads as nothing.
    std::vector<unsigned char> cut{1, 0, 0, 0, 9, 'x'};
    tag_reader cut_in(&cut);
    chunk.read(cut_in);
    EXPECT_TRUE(cut_in.damaged());
}

TEST(LuaChunk, FunctionsDumpedFromTheStack)
{
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);
    ASSERT_EQ(0, luaL_loadstring(ls, "return 5"));
    map_lua_chunk chunk = map_lua_chunk::from_stack_function(ls);
    EXPECT_EQ(top + 1, lua_gettop(ls));
    lua_settop(ls, top);
    EXPECT_EQ("", chunk.context);
    ASSERT_EQ(0, chunk.compile(dungeon_lua)) << chunk.error;
    lua_call(ls, 0, 1);
    EXPECT_EQ(5, lua_tonumber(ls, -1));
    lua_settop(ls, top);

    lua_getglobal(ls, "print");
    map_lua_chunk host = map_lua_chunk::from_stack_function(ls);
    lua_settop(ls, top);
    EXPECT_EQ("Unknown error compiling chunk", host.error);
    EXPECT_TRUE(host.compiled().empty());

    lua_pushstring(ls, "not a function");
    EXPECT_EQ("not a function", map_lua_chunk::from_stack_function(ls).error);
    lua_settop(ls, top);
}

TEST(LuaChunk, TranslationCases)
{
    struct translation_case
    {
        const char* file;
        int first_line;
        const char* context;
        const char* message;
        bool recognised;
        const char* result;
    };
    static const translation_case cases[] = {
        // The message names the chunk at its start.
        {"a.des", 10, "dlmain", "[string \"dlmain\"]:3: attempt to call a nil value", true,
         "a.des:12: attempt to call a nil value"},
        // No file name: the context stands for it.
        {"", 40, "dlveto", "[string \"dlveto\"]:1: bad", true, "dlveto:40: bad"},
        // Another chunk's context, and no marker at all.
        {"a.des", 10, "dlmain", "[string \"dlveto\"]:3: oops", false,
         "[string \"dlveto\"]:3: oops"},
        {"a.des", 10, "dlmain", "plain words", false, "plain words"},
        // A message with no number after the marker keeps its tail.
        {"a.des", 10, "dlmain", "[string \"dlmain\"]:x", true, "a.des:x"},
        // A traceback: the first entry naming the chunk gives the location.
        {"b.des", 1, "dlmain",
         "boom\nstack traceback:\n\t[C]: in function 'error'\n"
         "\t[string \"dlmain\"]:2: in function 'f'\n\t[string \"dlmain\"]:4: in main chunk\n"
         "\t[string \"dlmain\"]:6: outermost\n",
         true, "b.des:2: boom\nb.des:4: in main chunk"},
        // A traceback that never names the chunk keeps its first line.
        {"b.des", 1, "dlmain",
         "x [string \"dlmain\"]:1: boom\nstack traceback:\n\t[C]: ?\n\t[C]: ?", true,
         "x [string \"dlmain\"]:1: boom"},
    };
    for (const translation_case& c : cases)
    {
        map_lua_chunk chunk(c.context);
        chunk.set_file(c.file);
        chunk.first_line = c.first_line;
        std::string text = c.message;
        EXPECT_EQ(c.recognised, chunk.translate_errors(text)) << c.message;
        EXPECT_EQ(c.result, text) << c.message;
    }

    map_lua_chunk chunk("dlmain");
    chunk.set_file("a.des");
    chunk.first_line = 10;
    EXPECT_EQ("a.des:12", chunk.error_location("[string \"dlmain\"]:3: attempt"));
    EXPECT_EQ("pre a.des:12: attempt",
              chunk.translate_error_line("pre [string \"dlmain\"]:3: attempt", false));
    // A line number past the int range does not overflow.
    EXPECT_EQ("a.des:2147483656: x",
              chunk.translate_error_line("[string \"dlmain\"]:99999999999999: x", false));
}
