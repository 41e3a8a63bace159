// The map file parser over small files: the Lua lines it generates and their
// line numbers, the chunks its Lua goes to, the end of every definition
// (file Lua, checks, default depths), and the located message and exit code
// of every error.
#include "levelgen/map_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "config/ylua.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_files.h"
#include "levelgen/map_lexer.h"
#include "levelgen/map_list.h"
#include "levelgen/mapdef.h"
#include "monsters/species.h"
#include "temp_files.h"

namespace
{
// Puts a depth list back into the form a map file writes it in, so that a test can compare it with
// the text of its DEPTH or default-depth line.
std::string describe_depths(const std::vector<depth_range>& depths)
{
    // The last separator is given as a comma too, so two ranges read "D:2-3, Lair" with no "and"
    // between them.
    return joined_text(depths.begin(), depths.end(), ", ", ", ");
}

// The whole error output for a file of the test's scratch folder (a death
// test's child makes its own folder, so the folder is left open).
std::string located(const std::string& file, int line, const std::string& message)
{
    std::string escaped;
    // Only dots are escaped, "e.des" becoming "e\.des", so a file name holding another regular
    // expression character would need more here. The message goes in as it is: callers escape it
    // themselves.
    for (char c : file)
        escaped += c == '.' ? std::string("\\.") : std::string(1, c);
    return "^/[^:]*/" + escaped + ":" + std::to_string(line) + ": " + message + "\n$";
}

// The parser works through globals (yyin, current_des_file, map_list, the registry,
// default_depths), so the fixture empties or saves them around each test. Within one test nothing
// is emptied between calls of parse: maps and names add up, as they do when several files are read
// in a row.
class MapParser : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tables come before any parse because a definition's Lua runs as soon as the
        // definition ends, and some of the test definitions name items and monsters.
        build_item_prop_index();
        init_monster_table();
        init_monster_name_cache();
        init_dungeon_lua();
        // A default-depth line changes this global for good, so TearDown puts it back; otherwise
        // "Orc" from one test would reach the maps of the next.
        saved_defaults = default_depths;
        map_list.clear();
        // A name left over from another test would count as a duplicate, and a duplicate ends the
        // whole program, not just the test.
        map_source_registry.clear();
    }
    void TearDown() override
    {
        map_list.clear();
        map_source_registry.clear();
        current_des_file.clear();
        reset_map_parser();
        reset_map_scanner();
        yyin = nullptr;
        default_depths = saved_defaults;
        dungeon_lua.lua_execstring("dgn_flush_map_environments()", "test");
    }

    // The name is appended directly, so the folder's path has to bring its own trailing slash.
    std::string path_of(const std::string& name) const { return dir.path + name; }

    // Reads the text as the map file `name`, the way the file loader does.
    int parse(const std::string& text, const std::string& name = "test.des")
    {
        const std::string path = path_of(name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before fopen reads it. Binary mode keeps the text exact, including a missing
        // last line feed.
        std::ofstream(path, std::ios::binary) << text;
        current_des_file = path;
        // Each call starts a file afresh but leaves map_list alone. The scanner is not reset here,
        // so a mode left over from an unclosed block would show up in the next parse.
        reset_map_parser();
        yyin = fopen(path.c_str(), "r");
        // The errors tested below exit the process from inside this call, so the lines after it
        // run only for a file that was accepted. That is why those tests wrap parse in
        // EXPECT_EXIT.
        const int result = yyparse();
        fclose(yyin);
        yyin = nullptr;
        return result;
    }

    temp_directory dir;
    std::vector<depth_range> saved_defaults;
};

TEST_F(MapParser, DefinitionChunkLinesFollowTheFile)
{
    EXPECT_EQ(0, parse("NAME: demo\n"
                       "TAGS: a b\n"
                       "ORIENT: north\n"
                       ": x = 1\n"
                       "MAP\n"
                       "xy\n"
                       "ENDMAP\n"
                       "WEIGHT: 5\n"));
    ASSERT_EQ(1u, map_list.size());
    const map_def& map = map_list[0];
    EXPECT_EQ("demo", map.name);
    EXPECT_EQ(path_of("test.des"), map.source_file);
    EXPECT_EQ(1, map.source_line);
    EXPECT_EQ("test.des", map.file);
    EXPECT_EQ(path_of("test.des"), map.main.file);
    EXPECT_EQ(path_of("test.des"), map.veto.file);
    EXPECT_EQ(2, map.main.first_line);
    EXPECT_EQ(" tags(\"a\") tags(\"b\")\n"
              " orient(\"north\")\n"
              "  x = 1\n"
              "\n"
              " map(\"xy\")\n"
              "\n"
              " weight(5)",
              map.main.source);
    // The chunk ran when the definition ended.
    EXPECT_TRUE(map.has_tag("a") && map.has_tag("b"));
    EXPECT_EQ(MAP_NORTH, map.orient);
    EXPECT_EQ(5, map.weight);
    const auto origin = map_source_registry.find("demo");
    ASSERT_NE(map_source_registry.end(), origin);
    EXPECT_EQ(path_of("test.des"), origin->second.file);
    EXPECT_EQ(1, origin->second.line);
}

TEST_F(MapParser, GeneratedLines)
{
    // Each statement follows a NAME line. The CHANCE cases show the scale: a percentage is
    // multiplied by 100, so 40% becomes 4000, while a bare 40 stays 40. A number before the colon
    // becomes the first argument, which is 0 without one.
    const struct
    {
        const char* statement;
        const char* source;
        // The file line of the chunk's first Lua. It is 2 for a statement that fits on the line
        // after NAME, and -1 when the statement generates no Lua at all.
        int line;
    } cases[] = {
        {"DEPTH: D:1-3, Lair\n", " depth(\"D:1-3, Lair\")", 2},
        {"PLACE: D:2\n", " place(\"D:2\")", 2},
        {"ORIENT: float\n", " orient(\"float\")", 2},
        {"WELCOME: say \"hi\" \\o/\n", " welcome(\"say \\\"hi\\\" \\\\o/\")", 2},
        // Without "%" a chance is known only at the next token.
        {"CHANCE: 5\n", " chance(0, 5)", 3},
        {"CHANCE: 5%\n", " chance(0, 500)", 2},
        {"CHANCE: 2 : 40\n", " chance(2, 40)", 3},
        {"CHANCE: 2:40%\n", " chance(2, 4000)", 2},
        {"WEIGHT: 7\n", " weight(7)", 2},
        {"TAGS: a b\n", " tags(\"a\") tags(\"b\")", 2},
        {"TAGS:\n", "", -1},
        {"LFLAGS: no_tele_control\n", " lflags(\"no_tele_control\")", 2},
        {"BFLAGS: not_mappable / !no_magic_map\n", " bflags(\"not_mappable / !no_magic_map\")", 2},
        {"LFLOORCOL: blue\n", " lfloorcol(\"blue\")", 2},
        {"LROCKCOL: red\n", " lrockcol(\"red\")", 2},
        {"SHUFFLE: ab, cd\n", " shuffle(\"ab\") shuffle(\"cd\")", 2},
        {"SUBST: x = y, z=w\n", " subst(\"x = y\") subst(\"z=w\")", 2},
        {"NSUBST: x = 1:y / *:z\n", " nsubst(\"x = 1:y / *:z\")", 2},
        {"COLOUR: x = blue\n", " colour(\"x = blue\")", 2},
        {"ITEM: dagger, long sword\n", " item(\"dagger\") item(\"long sword\")", 2},
        {"ITEM:\n", "", -1},
        {"MONS: rat, orc\n", " mons(\"rat\") mons(\"orc\")", 2},
        {"MONS:\n", "", -1},
        {"KFEAT: a = floor\n", " kfeat(\"a = floor\")", 2},
        {"KMONS: b = rat\n", " kmons(\"b = rat\")", 2},
        {"KITEM: c = dagger\n", " kitem(\"c = dagger\")", 2},
        {"MARKER: P = lua:fog(3)\n", " lua_marker(\"P\", function ()   return fog(3) end)", 2},
        // A row reads back unchanged from its quoted call.
        {"MAP\na\"b\\c\nENDMAP\n", " map(\"a\\\"b\\\\c\")", 3},
        // A statement continued over lines counts on its last line.
        {"TAGS: a \\\n b\n", " tags(\"a\")\n tags(\"b\")", 2},
        {"KFEAT: a = \\\n floor\n", " kfeat(\"a = floor\")", 3},
        // The last line needs no line feed.
        {"WEIGHT: 3", " weight(3)", 2},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        // Every case needs its own name (g1, g2 and so on), since the earlier maps stay loaded and
        // a repeated name would exit.
        const std::string name = "g" + std::to_string(++n);
        parse("NAME: " + name + "\n" + c.statement, name + ".des");
        ASSERT_FALSE(map_list.empty());
        // Shows that the last map is this case's own and not one left by the case before.
        EXPECT_EQ(name, map_list.back().name);
        EXPECT_EQ(c.source, map_list.back().main.source) << c.statement;
        EXPECT_EQ(c.line, map_list.back().main.first_line) << c.statement;
        if (std::string(c.statement).compare(0, 3, "MAP") == 0)
        {
            // The generated call has run by now, so this row has been through quoting and Lua and
            // must equal the characters in the file.
            EXPECT_EQ("a\"b\\c", map_list.back().map.rows().at(0));
        }
    }
}

TEST_F(MapParser, LuaGoesToTheChunkItsBlockNames)
{
    parse("NAME: blocks\n"
          "prelude{{ p = 1 }}\n"
          "validate {{\n"
          "  return true\n"
          "}}\n"
          "veto{{ return false }}\n"
          "{{ m = 2 }}\n"
          "lua {{\n"
          "  n = 3\n"
          "}}\n");
    const map_def& map = map_list.at(0);
    EXPECT_EQ("  p = 1 ", map.prelude.source);
    EXPECT_EQ(2, map.prelude.first_line);
    EXPECT_EQ("   return true", map.validate.source);
    EXPECT_EQ(4, map.validate.first_line);
    EXPECT_EQ("  return false ", map.veto.source);
    EXPECT_EQ("  m = 2 \n\n   n = 3", map.main.source);
    EXPECT_EQ(7, map.main.first_line);
}

TEST_F(MapParser, FileLuaRunsBeforeTheFirstDefinitionIsChecked)
{
    parse(": file_lua_ran = true\n"
          "NAME: first\n"
          ": assert(file_lua_ran, 'the file Lua came first')\n"
          "default-depth: D:1\n"
          "{{ file_lua_again = 1 }}\n"
          "NAME: second\n");
    ASSERT_EQ(2u, map_list.size());
    EXPECT_FALSE(global_prelude_pending);
    EXPECT_EQ(path_of("test.des"), global_prelude_chunk.file);
    // Later file Lua joins the chunk but does not run again in this file.
    EXPECT_EQ("  file_lua_ran = true\n\n\n\n  file_lua_again = 1 ", global_prelude_chunk.source);
    EXPECT_NE(std::string::npos, map_list[0].main.source.find("assert(file_lua_ran"));
}

TEST_F(MapParser, EmptyFileLuaWaitsForLaterFileLua)
{
    // When "early" ends there is no file Lua to run, so the run stays pending instead of being
    // used up. The line after default-depth can then still run before "late" is checked; otherwise
    // its assert would end the program.
    parse("NAME: early\n"
          "default-depth: D:1\n"
          ": late_file_lua = true\n"
          "NAME: late\n"
          ": assert(late_file_lua)\n");
    EXPECT_EQ(2u, map_list.size());
    EXPECT_FALSE(global_prelude_pending);
}

TEST_F(MapParser, DefaultDepthGoesToDefinitionsWithoutDepth)
{
    // The default is taken when a definition ends, so "plain" gets the first one and "later" the
    // second. "own" keeps its D:5 under either.
    parse("default-depth: D:2-3, Lair\n"
          "NAME: plain\n"
          "NAME: own\n"
          "DEPTH: D:5\n"
          "default-depth: Orc\n"
          "NAME: later\n");
    ASSERT_EQ(3u, map_list.size());
    EXPECT_EQ("D:2-3, Lair", describe_depths(map_list[0].depths));
    EXPECT_EQ("D:5", describe_depths(map_list[1].depths));
    EXPECT_EQ("Orc", describe_depths(map_list[2].depths));
}

TEST_F(MapParser, FilesThatHoldNothingOrEndOpen)
{
    EXPECT_EQ(0, parse("# only comments\n\n   # and blanks\n\n"));
    EXPECT_TRUE(map_list.empty());
    EXPECT_TRUE(global_prelude_chunk.empty());
    EXPECT_TRUE(global_prelude_pending);

    // A map or Lua block still open at the end is accepted, and the next
    // file starts in the default mode.
    parse("NAME: open_map\nMAP\nxy", "a.des");
    parse("NAME: open_lua\n{{\nopen_lua_ran = 1\n", "b.des");
    parse("NAME: after\nTAGS: fresh\n", "c.des");
    ASSERT_EQ(3u, map_list.size());
    EXPECT_EQ("xy", map_list[0].map.rows().at(0));
    EXPECT_TRUE(map_list[2].has_tag("fresh"));

    // A nameless definition is no error of its own.
    parse("NAME:\n", "d.des");
    EXPECT_EQ("", map_list.back().name);
}

// ---------------------------------------------------------------------------
// Errors end the program with the file, the line and the message.

struct error_case
{
    const char* text;
    int line;
    // A regular expression, so a literal dollar sign, bracket or full stop has to be escaped.
    const char* message;
};

using MapParserDeathTest = MapParser;

TEST_F(MapParserDeathTest, SyntaxErrorsNameTheTokens)
{
    const error_case cases[] = {
        {"KFEAT: a\n", 1, "syntax error, unexpected KFEAT, expecting \\$end"},
        {"prelude{{ x }}\n", 1, "syntax error, unexpected PRELUDE, expecting \\$end"},
        {"x\n", 1, "syntax error, unexpected CHARACTER, expecting \\$end"},
        {"default-depth: D:1\nMAP\nx\nENDMAP\n", 3,
         "syntax error, unexpected MAP_LINE, expecting \\$end"},
        {"NAME: a\nWEIGHT: 5 6\n", 2, "syntax error, unexpected INTEGER, expecting \\$end"},
        {"NAME: a\nTAGS: b, c\n", 2, "syntax error, unexpected COMMA, expecting \\$end"},
        {"NAME: a\nCHANCE: 5%%\n", 2, "syntax error, unexpected PERC, expecting \\$end"},
        {"NAME: a\nSUBST:\nNAME: b\n", 3, "syntax error, unexpected NAME, expecting ITEM_INFO"},
        {"NAME: a\nSUBST: a=b,\n", 3, "syntax error, unexpected \\$end, expecting ITEM_INFO"},
        {"NAME: a\nSHUFFLE: ab, \nMAP\n", 4,
         "syntax error, unexpected \\$end, expecting ITEM_INFO"},
        {"NAME: a\nMONS: rat,\nNAME: b\n", 3,
         "syntax error, unexpected NAME, expecting MONSTER_NAME"},
        {"NAME: a\nCHANCE: x\n", 2, "syntax error, unexpected CHARACTER, expecting INTEGER"},
        {"NAME: a\nCHANCE: 2:\n", 3, "syntax error, unexpected \\$end, expecting INTEGER"},
        {"NAME: a\nWEIGHT:\nTAGS: t\n", 3, "syntax error, unexpected TAGS, expecting INTEGER"},
        // A continued argument that runs into a map block never ends.
        {"NAME: \\\nMAP\nab\nENDMAP\n", 3, "syntax error, unexpected MAP_LINE, expecting STRING"},
    };
    for (const error_case& c : cases)
    {
        // The parse runs in a child process, so nothing it loads reaches the parent and every case
        // can use the name "a" again.
        EXPECT_EXIT(parse(c.text, "e.des"), testing::ExitedWithCode(1),
                    located("e.des", c.line, c.message))
            << c.text;
    }
}

TEST_F(MapParserDeathTest, StatementErrors)
{
    const error_case cases[] = {
        {"NAME: a\nx\n", 2, "Unexpected character sequence\\."},
        // Reported after the blank row's line feed.
        {"NAME: a\nMAP\nab\n\ncd\nENDMAP\n", 5, "Unexpected character sequence\\."},
        {"NAME: a\nMARKER: PQ = x\n", 2, "selector 'PQ' must be <= 1 characters in 'PQ = x'"},
        {"NAME: a\nMARKER: P\n", 2, "malformed declaration - must use = or :"},
        {"NAME: a\nMARKER: P =\n", 2, "no substitute defined in 'P ='"},
        {"default-depth: Q:1\n", 1, "Bad default-depth: Q:1 \\(Unknown branch: 'Q'\\)"},
        // A statement's argument error names the statement.
        {"NAME: a\nCHANCE: 5:20000\nTAGS: x\n", 3,
         "bad argument #2 to 'chance' \\(Chance must be in the range \\[0,10000\\]\\)"},
        {"NAME: a\nLFLOORCOL: black\n", 2,
         "bad argument #2 to 'lfloorcol' \\(Can't set floor to black\\.\\)"},
        {"NAME: a\n: weight()\n", 2,
         "bad argument #2 to 'weight' \\(number expected, got no value\\)"},
        // A check that fails names the line of the token that ended the
        // definition, or the line after the last.
        {"NAME: wide\nORIENT: north\nMAP\n"
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"
         "ENDMAP\n\nNAME: next\n",
         7, "Map is too big: 81x1 - max 80x70"},
        {"NAME: wide\nORIENT: north\nMAP\n"
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"
         "ENDMAP\n\n",
         7, "Map is too big: 81x1 - max 80x70"},
    };
    for (const error_case& c : cases)
    {
        EXPECT_EXIT(parse(c.text, "e.des"), testing::ExitedWithCode(1),
                    located("e.des", c.line, c.message))
            << c.text;
    }
}

// Lua errors already name the file and line: they are written as they are.
TEST_F(MapParserDeathTest, LuaErrorsKeepTheirPosition)
{
    const error_case cases[] = {
        {"\n: error('file lua broke')\nNAME: a\n", 2, "file lua broke"},
        {"NAME: a\n\n: error('map lua broke')\n", 3, "map lua broke"},
    };
    for (const error_case& c : cases)
    {
        // Looser than located: anything may stand between the position and the text, and the end
        // is left open. The line must be that of the error call itself, even though the chunk runs
        // only when the definition ends.
        EXPECT_EXIT(parse(c.text, "e.des"), testing::ExitedWithCode(1),
                    "^/[^:]*/e\\.des:" + std::to_string(c.line) + ": .*" + c.message)
            << c.text;
    }
}

TEST_F(MapParserDeathTest, DuplicateNamesAcrossTheReading)
{
    // Runs outside EXPECT_EXIT because it has to succeed and leave "twice" loaded for the child to
    // collide with.
    parse("NAME: twice\n", "first.des");
    EXPECT_EXIT(
        parse("\n\nNAME: twice\n", "second.des"), testing::ExitedWithCode(1),
        located("second.des", 3, "Map named 'twice' already loaded at /[^:]*/first\\.des:1"));
    EXPECT_EXIT(parse("NAME: once\nNAME: once\n", "third.des"), testing::ExitedWithCode(1),
                located("third.des", 2, "Map named 'once' already loaded at /[^:]*/third\\.des:1"));
}

// The parse stack holds two states per entry of a SUBST or MONS list and
// gives out at 10000.
TEST_F(MapParserDeathTest, LongRightRecursiveListsExhaustTheStack)
{
    auto subst_list = [](int entries)
    {
        std::string text = "NAME: long" + std::to_string(entries) + "\nSUBST: ";
        // The comma goes before every entry but the first, since a trailing one would be a syntax
        // error of its own.
        for (int i = 0; i < entries; ++i)
            text += i ? ", x=y" : "x=y";
        return text + "\n";
    };
    // At two states an entry, 4997 entries take 9994 and 4998 take 9996, so the few states below
    // the list decide which one fits. A grammar change that alters the depth around the list moves
    // this limit.
    parse(subst_list(4997));
    EXPECT_EQ(1u, map_list.size());
    EXPECT_EXIT(parse(subst_list(4998), "e.des"), testing::ExitedWithCode(1),
                located("e.des", 2, "memory exhausted"));
}
} // namespace
