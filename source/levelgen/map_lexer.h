// The tokens of map definition files and the scanner's state beyond what
// map_parser.h declares: the token codes and names (in the parser's symbol
// order, the order in which syntax errors list expected tokens), the token
// value `yylval`, the scanner modes, and the reset that starts a new file.
#pragma once

// Every token with the name syntax errors give it. The order is the
// parser's symbol order and must not change.
#define MAP_TOKEN_LIST(X)                                                                          \
    X(DEFAULT_DEPTH)                                                                               \
    X(SHUFFLE)                                                                                     \
    X(SUBST)                                                                                       \
    X(TAGS)                                                                                        \
    X(KFEAT)                                                                                       \
    X(KITEM)                                                                                       \
    X(KMONS)                                                                                       \
    X(KMASK)                                                                                       \
    X(NAME)                                                                                        \
    X(DEPTH)                                                                                       \
    X(ORIENT)                                                                                      \
    X(PLACE)                                                                                       \
    X(CHANCE)                                                                                      \
    X(WEIGHT)                                                                                      \
    X(MONS)                                                                                        \
    X(ITEM)                                                                                        \
    X(MARKER)                                                                                      \
    X(COLOUR)                                                                                      \
    X(PRELUDE)                                                                                     \
    X(MAIN)                                                                                        \
    X(VALIDATE)                                                                                    \
    X(VETO)                                                                                        \
    X(NSUBST)                                                                                      \
    X(WELCOME)                                                                                     \
    X(LFLAGS)                                                                                      \
    X(BFLAGS)                                                                                      \
    X(LFLOORCOL)                                                                                   \
    X(LROCKCOL)                                                                                    \
    X(LFLOORTILE)                                                                                  \
    X(LROCKTILE)                                                                                   \
    X(FTILE)                                                                                       \
    X(RTILE)                                                                                       \
    X(COMMA)                                                                                       \
    X(COLON)                                                                                       \
    X(PERC)                                                                                        \
    X(INTEGER)                                                                                     \
    X(CHARACTER)                                                                                   \
    X(STRING)                                                                                      \
    X(MAP_LINE)                                                                                    \
    X(MONSTER_NAME)                                                                                \
    X(ITEM_INFO)                                                                                   \
    X(LUA_LINE)

// Token codes as yylex returns them: 0 at the end of the input, the others
// from 258 on (the codes below stand for the parser's own symbols).
#define MAP_TOKEN_ENUM(name) TOK_##name,
enum map_token
{
    TOK_END = 0,
    TOK_BEFORE_FIRST = 257,
    MAP_TOKEN_LIST(MAP_TOKEN_ENUM) TOK_AFTER_LAST
};
#undef MAP_TOKEN_ENUM

// The name of a token code as syntax errors write it: "$end" for 0,
// "$undefined" for a code the parser does not know.
const char* map_token_name(int token);

// The value of the last token: the text of STRING, MAP_LINE, MONSTER_NAME,
// ITEM_INFO and LUA_LINE, the number of INTEGER. A text stays valid until
// 100 newer texts have been released after it and until the input ends.
union map_token_value
{
    const char* text;
    int number;
};
extern map_token_value yylval;

// What a character means depends on the mode. The argument, monster and
// tag modes are inclusive (the default rules follow their own); the others
// are exclusive.
enum map_scanner_mode
{
    MODE_DEFAULT,
    MODE_MAP,
    MODE_LUA_BLOCK,
    MODE_LUA_LINE,
    MODE_ARGUMENT,
    MODE_MONSTERS,
    MODE_TAGS,
    MODE_ENTRIES
};
map_scanner_mode map_scanner_current_mode();

// Forgets the input read so far and the texts handed out: the next yylex
// reads yyin from its current position, at line start, in MODE_DEFAULT.
// The parser calls it at the start of every file; `yylineno` is not touched.
void reset_map_scanner();
