// The map file scanner: the token streams of small files in every mode,
// the token texts, the characters it copies out, and its line count.
#include "levelgen/map_lexer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "temp_files.h"
#include "levelgen/map_parser.h"

namespace
{
class MapLexer : public testing::Test
{
protected:
    void TearDown() override
    {
        reset_map_scanner();
        yyin = nullptr;
        yylineno = 1;
    }

    // Scans the text as a whole file. Every token is its name, followed by
    // its text or number in brackets when it carries one, and with
    // `lines` by "@" and the line count after it.
    std::string scan(const std::string& text, bool lines = false)
    {
        FILE* f = file_with(std::vector<unsigned char>(text.begin(), text.end()));
        yyin = f;
        yylineno = 1;
        reset_map_scanner();
        std::string out;
        for (int guard = 0; guard < 1000; ++guard)
        {
            const int token = yylex();
            if (!out.empty())
                out += ' ';
            out += map_token_name(token);
            if (token == TOK_INTEGER)
                out += "[" + std::to_string(yylval.number) + "]";
            else if (token == TOK_STRING || token == TOK_MAP_LINE || token == TOK_MONSTER_NAME
                     || token == TOK_ITEM_INFO || token == TOK_LUA_LINE)
                out += "[" + std::string(yylval.text) + "]";
            if (lines)
                out += "@" + std::to_string(yylineno);
            if (token == TOK_END)
                break;
        }
        fclose(f);
        yyin = nullptr;
        return out;
    }
};

struct scan_case
{
    const char* input;
    const char* tokens;
};

TEST_F(MapLexer, StatementArguments)
{
    const scan_case cases[] = {
        {"NAME:\n", "NAME STRING[] $end"},
        {"NAME: Foo Bar  \n", "NAME STRING[Foo Bar] $end"},
        {"DEPTH: D:2-4, Lair\n", "DEPTH STRING[D:2-4, Lair] $end"},
        // A continued line keeps the blanks before its backslash.
        {"KFEAT: a = b \\\n  c\n", "KFEAT STRING[a = b c] $end"},
        {"KFEAT: a\\\nc\n", "KFEAT STRING[ac] $end"},
        {"KFEAT: a \\  \r\nc\n", "KFEAT STRING[a c] $end"},
        // An indented "#" on the next line is a comment, an unindented one
        // is text.
        {"KFEAT: a \\\n  # x\n", "KFEAT STRING[a ] $end"},
        {"KFEAT: a \\\n# y\n", "KFEAT STRING[a # y] $end"},
        // Keywords and "#" inside an argument are text.
        {"WELCOME: see NAME: # here\n", "WELCOME STRING[see NAME: # here] $end"},
        {"MARKER: P = lua:fog(3)\r\n", "MARKER STRING[P = lua:fog(3)] $end"},
        {"CHANCE: 2:5%\n", "CHANCE INTEGER[2] COLON INTEGER[5] PERC $end"},
        {"CHANCE: +7 , -3\n", "CHANCE INTEGER[7] COMMA INTEGER[-3] $end"},
        {"WEIGHT: 99999999999\n", "WEIGHT INTEGER[2147483647] $end"},
        // Keywords stand anywhere, but only written exactly.
        {"x NAME: y\n", "CHARACTER NAME STRING[y] $end"},
        {"NAME :\n", "CHARACTER CHARACTER CHARACTER CHARACTER COLON $end"},
        {"name: a\n", "CHARACTER CHARACTER CHARACTER CHARACTER COLON CHARACTER $end"},
        {"default-depth: D:1\n", "DEFAULT_DEPTH STRING[D:1] $end"},
        {"TAGS: x # {{\n", "TAGS STRING[x] CHARACTER CHARACTER CHARACTER $end"},
    };
    for (const scan_case& c : cases)
        EXPECT_EQ(c.tokens, scan(c.input)) << c.input;
}

TEST_F(MapLexer, TagsMonstersAndEntries)
{
    const scan_case cases[] = {
        {"TAGS: no_rotate  uniq-1 x2\n", "TAGS STRING[no_rotate] STRING[uniq-1] STRING[x2] $end"},
        {"FLAGS: a.b\n", "TAGS STRING[a] CHARACTER STRING[b] $end"},
        {"TAGS: a \\\n b\n", "TAGS STRING[a] STRING[b] $end"},
        {"TAGS:\n", "TAGS $end"},
        // A keyword ends the tags; CHANCE: and WEIGHT: leave the tag mode.
        {"TAGS: a NAME: b c\n", "TAGS STRING[a] NAME STRING[b c] $end"},
        {"TAGS: a CHANCE: 5\n", "TAGS STRING[a] CHANCE STRING[5] $end"},
        {"TAGS: +5\n", "TAGS INTEGER[5] $end"},
        {"MONS: rat, orc\\\n  lord\n", "MONS MONSTER_NAME[rat] COMMA MONSTER_NAME[orclord] $end"},
        {"MONS: rat , deep elf\\x\n",
         "MONS MONSTER_NAME[rat] COMMA MONSTER_NAME[deep elf\\x] $end"},
        {"MONS: rat, \\\n  orc\n", "MONS MONSTER_NAME[rat] COMMA MONSTER_NAME[orc] $end"},
        {"MONS: o\n", "MONS CHARACTER $end"},
        {"MONS:\n", "MONS $end"},
        {"SUBST: x = y, z=w\n", "SUBST ITEM_INFO[x = y] COMMA ITEM_INFO[z=w] $end"},
        {"ITEM: long \\\n sword, dagger\n",
         "ITEM ITEM_INFO[long sword] COMMA ITEM_INFO[dagger] $end"},
        // An entry continued onto a line that starts with a comma is lost.
        {"ITEM: long \\\n, dagger\n", "ITEM COMMA ITEM_INFO[dagger] $end"},
        {"SHUFFLE: ab\\\n  cd ,\n", "SHUFFLE ITEM_INFO[abcd] COMMA $end"},
        // The entry modes know no keywords.
        {"SUBST:\nNAME: x\n", "SUBST NAME STRING[x] $end"},
    };
    for (const scan_case& c : cases)
        EXPECT_EQ(c.tokens, scan(c.input)) << c.input;
}

TEST_F(MapLexer, MapBlocksAndLua)
{
    const scan_case cases[] = {
        {"MAP\r\nab\r\nc#d  \r\nENDMAP\r\n", "MAP_LINE[ab] MAP_LINE[c#d] $end"},
        // A blank row is a stray character; "#" starts a row, not a comment.
        {"MAP\nab\n  \n# x\nENDMAP\n", "MAP_LINE[ab] CHARACTER MAP_LINE[# x] $end"},
        {"MAP\n  ENDMAP\nENDMAPX\nENDMAP  \nNAME: a\n",
         "MAP_LINE[  ENDMAP] MAP_LINE[ENDMAPX] NAME STRING[a] $end"},
        {"MAP x\n", "CHARACTER CHARACTER CHARACTER CHARACTER $end"},
        {": x = 1\n", "MAIN LUA_LINE[ x = 1] $end"},
        {"  :\nNAME: a\n", "MAIN NAME STRING[a] $end"},
        {"lua {{ f() }}\nNAME: a\n", "MAIN LUA_LINE[ f() ] NAME STRING[a] $end"},
        {"{{\n}}\n", "MAIN $end"},
        {"{{\n\n  }}\n", "MAIN LUA_LINE[  ] $end"},
        {"{{\na }} b\n}}}  \n", "MAIN LUA_LINE[a }} b] LUA_LINE[}] $end"},
        {"prelude{{ a }}\nvalidate  {{ b }}\n veto {{ c }}\n",
         "PRELUDE LUA_LINE[ a ] VALIDATE LUA_LINE[ b ] VETO LUA_LINE[ c ] $end"},
        {"# a comment\n  # another\nNAME: x\n", "NAME STRING[x] $end"},
        // A last line without a line feed ends as if it had one.
        {"NAME: a", "NAME STRING[a] $end"},
        {": x", "MAIN LUA_LINE[ x] $end"},
        {"TAGS: a b", "TAGS STRING[a] STRING[b] $end"},
        // A block still open at the end is no error here.
        {"MAP\nab", "MAP_LINE[ab] $end"},
        {"", "$end"},
    };
    for (const scan_case& c : cases)
        EXPECT_EQ(c.tokens, scan(c.input)) << c.input;
}

// Characters that no rule of an exclusive mode takes are copied to the
// output and skipped.
TEST_F(MapLexer, UnmatchedCharactersAreCopiedOut)
{
    const struct
    {
        const char* input;
        const char* tokens;
        const char* copied;
    } cases[] = {
        {"MAP\nab\tc d\nENDMAP\n", "MAP_LINE[ab] CHARACTER $end", "\tc"},
        {"ITEM: w\n", "ITEM $end", "w"},
        {"SUBST: x=y, z\n", "SUBST ITEM_INFO[x=y] COMMA $end", "z"},
        {"{{\na\rb\n}}\n", "MAIN LUA_LINE[a] LUA_LINE[b] $end", "\r"},
        {": a\rb\n", "MAIN LUA_LINE[b] $end", " a\r"},
    };
    for (const auto& c : cases)
    {
        testing::internal::CaptureStdout();
        const std::string tokens = scan(c.input);
        fflush(stdout);
        EXPECT_EQ(c.copied, testing::internal::GetCapturedStdout()) << c.input;
        EXPECT_EQ(c.tokens, tokens) << c.input;
    }
}

TEST_F(MapLexer, CountsEveryLineFeedOnce)
{
    const scan_case cases[] = {
        {"NAME: a\n\nTAGS: b \\\n c\n", "NAME@1 STRING[a]@1 TAGS@3 STRING[b]@3 STRING[c]@4 $end@5"},
        // The blank row's token comes after its line feed.
        {"MAP\nab\n\n", "MAP_LINE[ab]@2 CHARACTER@4 $end@4"},
        {"KFEAT: a\\\nb\nWEIGHT: 1", "KFEAT@1 STRING[ab]@2 WEIGHT@3 INTEGER[1]@3 $end@3"},
        {"{{\nx\n\n}}\n\n", "MAIN@1 LUA_LINE[x]@2 $end@6"},
    };
    for (const scan_case& c : cases)
        EXPECT_EQ(c.tokens, scan(c.input, true)) << c.input;
}

// Each file starts at line start in the default mode, whatever the file
// before it left open.
TEST_F(MapLexer, ResetStartsTheNextFileAfresh)
{
    EXPECT_EQ("TAGS $end", scan("TAGS:"));
    scan("MAP\nab\n");
    EXPECT_EQ(MODE_MAP, map_scanner_current_mode());
    EXPECT_EQ("NAME STRING[x] $end", scan("NAME: x\n"));
    EXPECT_EQ(MODE_DEFAULT, map_scanner_current_mode());
}

// Long runs that rule after rule scans and refuses, one position after
// another, cost their length once: each input here would take minutes if
// every position scanned the rest of its run again.
TEST_F(MapLexer, LongRunsScanInLinearTime)
{
    const size_t n = 200000;
    const std::string cases[] = {
        "TAGS: a" + std::string(n, '\r') + "b\n",
        "SUBST: " + std::string(n, '\r') + "x\n",
        ": " + std::string(n, 'a') + "\rb\n",
        "MAP\nab\t" + std::string(n, ' ') + "x\n",
        "KFEAT: " + std::string(n, 'a') + "\\\n" + std::string(n, 'a') + "\\\n" + "b\n",
    };
    testing::internal::CaptureStdout();
    std::string last;
    for (const std::string& c : cases)
        last = scan(c);
    fflush(stdout);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ("KFEAT STRING[" + std::string(2 * n, 'a') + "b] $end", last);
}

TEST_F(MapLexer, TokenNames)
{
    EXPECT_STREQ("$end", map_token_name(TOK_END));
    EXPECT_STREQ("DEFAULT_DEPTH", map_token_name(258));
    EXPECT_STREQ("LUA_LINE", map_token_name(TOK_LUA_LINE));
    EXPECT_STREQ("$undefined", map_token_name(TOK_AFTER_LAST));
    EXPECT_STREQ("$undefined", map_token_name(42));
}
} // namespace
