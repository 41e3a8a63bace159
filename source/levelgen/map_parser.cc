// The parser of map definition files. It reads tokens exactly when an
// LALR(1) parser with default reductions would (a state whose only action is
// a reduction reduces without reading), because the line number at which a
// statement is recognised becomes the line of its generated Lua: a statement
// counts on the line of its last token, and a statement that could still go
// on ("CHANCE: 5", which a ":" or "%" might follow) on the line of the token
// after it. Syntax errors are found in the states such a parser would find
// them in, and name the tokens it would expect there.
#include "levelgen/map_parser.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "levelgen/map_lexer.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "levelgen/map_transformer.h"

REVISION("$Rev: 10622 $");

map_def parsed_map;
map_lua_chunk global_prelude_chunk("global_prelude");
bool global_prelude_pending = true;

// The parse stack may not reach this many states.
static constexpr int MAX_PARSE_DEPTH = 10000;
// The height of the parse stack with a list keyword inside a definition on
// top: the start state, the definitions, the name, the statements, the
// keyword. Every entry of a right-recursive list adds two (entry, comma).
static constexpr int LIST_KEYWORD_DEPTH = 5;

namespace
{
// A token read ahead, with its value copied at once: the scanner may free
// its text later.
struct read_token
{
    int code = -1;
    std::string text;
    int number = 0;
};
} // namespace

static read_token lookahead;

static bool carries_text(int code)
{
    return code == TOK_STRING || code == TOK_MAP_LINE || code == TOK_MONSTER_NAME
           || code == TOK_ITEM_INFO || code == TOK_LUA_LINE;
}

static int peek()
{
    if (lookahead.code < 0)
    {
        lookahead.code = yylex();
        lookahead.text.clear();
        lookahead.number = 0;
        if (carries_text(lookahead.code))
            lookahead.text = yylval.text;
        else if (lookahead.code == TOK_INTEGER)
            lookahead.number = yylval.number;
    }
    return lookahead.code;
}

static read_token shift()
{
    read_token token = lookahead;
    lookahead = read_token();
    return token;
}

[[noreturn]] static void syntax_error(int unexpected, int expected)
{
    yyerror(make_stringf("syntax error, unexpected %s, expecting %s", map_token_name(unexpected),
                         map_token_name(expected))
                .c_str());
    // yyerror does not return.
    abort();
}

// The next token, which must be `code`: in the states that read it, it is
// the only token they can shift.
static read_token expect(int code)
{
    if (peek() != code)
        syntax_error(lookahead.code, code);
    return shift();
}

static void check_depth(int depth)
{
    if (depth >= MAX_PARSE_DEPTH)
        yyerror("memory exhausted");
}

void yyerror(const char* message)
{
    const std::string& file = current_des_file;
    if (!file.empty() && strncmp(message, file.c_str(), file.size()) == 0)
        end_program(EXIT_DATA_ERROR, false, "%s", message);
    end_program(EXIT_DATA_ERROR, false, "%s:%d: %s", file.c_str(), yylineno, message);
}

static void yyerror(const std::string& message) { yyerror(message.c_str()); }

// ---------------------------------------------------------------------------
// Generated Lua. The lines are built whole: a cut line would be broken code.

static void add_generated_line(const std::string& line) { parsed_map.main.add(yylineno, line); }

static void add_call(const char* function, const std::string& text)
{
    add_generated_line(std::string(function) + "(\"" + quote_lua_string(text) + "\")");
}

static void add_chance(long long priority, long long chance)
{
    add_generated_line("chance(" + std::to_string(priority) + ", " + std::to_string(chance) + ")");
}

static void add_marker(const std::string& text)
{
    std::string key, value;
    int separator = 0;
    const std::string error = parse_spec_line(text, key, separator, value, 1);
    if (!error.empty())
        yyerror(error);
    if (value.compare(0, 4, "lua:") == 0)
    {
        add_generated_line("lua_marker(\"" + quote_lua_string(key) + "\", function ()   return "
                           + value.substr(4) + " end)");
    }
    else
        add_call("marker", text);
}

// ---------------------------------------------------------------------------
// Definitions

// Who defined a map name first, in any file of this reading.
static bool find_registered_source(const std::string& name, std::string& file, int& line)
{
    const auto found = map_source_registry.find(name);
    if (found == map_source_registry.end())
        return false;
    file = found->second.file;
    line = found->second.line;
    return true;
}

static void start_definition(const std::string& name)
{
    parsed_map.init();
    parsed_map.name = name;

    std::string file;
    int line = 0;
    if (find_registered_source(name, file, line))
    {
        yyerror(make_stringf("Map named '%s' already loaded at %s:%d", name.c_str(), file.c_str(),
                             line));
    }
    parsed_map.source_file = current_des_file;
    parsed_map.source_line = yylineno;
    map_source_registry[name] = map_origin{current_des_file, yylineno};
}

// Runs when the definition has met the "NAME:" or "default-depth:" line
// after it, or the end of the file; errors name the line of that token.
static void end_definition()
{
    parsed_map.set_file(current_des_file);

    // The file's Lua outside definitions runs once, before its first
    // definition is checked; until it holds some code it keeps waiting.
    if (global_prelude_pending && !global_prelude_chunk.empty())
    {
        global_prelude_chunk.set_file(current_des_file);
        global_prelude_pending = false;
        if (global_prelude_chunk.run_if_present(dungeon_lua) != 0)
            yyerror(global_prelude_chunk.error_text());
    }

    const std::string error = parsed_map.check_parsed_map();
    if (!error.empty())
        yyerror(error);

    if (!parsed_map.has_depth() && !default_depths.empty())
        parsed_map.add_depths(default_depths);

    add_parsed_map(parsed_map);
}

static void default_depth_statement(const std::string& text)
{
    clear_default_depths();
    const std::string error = add_default_depths(text);
    if (!error.empty())
        yyerror(make_stringf("Bad default-depth: %s (%s)", text.c_str(), error.c_str()));
}

// ---------------------------------------------------------------------------
// Statements

static void read_lua_lines(map_lua_chunk& chunk)
{
    while (peek() == TOK_LUA_LINE)
        chunk.add(yylineno, shift().text);
}

static void read_map_rows()
{
    while (peek() == TOK_MAP_LINE)
        add_call("map", shift().text);
}

// A comma-separated list that the grammar builds from the left: its stack
// stays low however long the list.
static void read_entry_list(const char* function)
{
    add_call(function, expect(TOK_ITEM_INFO).text);
    while (peek() == TOK_COMMA)
    {
        shift();
        add_call(function, expect(TOK_ITEM_INFO).text);
    }
}

// A comma-separated list that the grammar builds from the right: every
// entry stays on the stack until the list ends.
static void read_right_list(const char* function, int entry_token)
{
    int depth = LIST_KEYWORD_DEPTH;
    for (;;)
    {
        const read_token entry = expect(entry_token);
        check_depth(++depth);
        add_call(function, entry.text);
        if (peek() != TOK_COMMA)
            return;
        shift();
        check_depth(++depth);
    }
}

static void read_chance()
{
    const long long first = expect(TOK_INTEGER).number;
    if (peek() == TOK_COLON)
    {
        shift();
        const long long second = expect(TOK_INTEGER).number;
        if (peek() == TOK_PERC)
        {
            shift();
            add_chance(first, second * 100);
        }
        else
            add_chance(first, second);
    }
    else if (lookahead.code == TOK_PERC)
    {
        shift();
        add_chance(0, first * 100);
    }
    else
        add_chance(0, first);
}

// The call that a statement with one argument text generates.
static const char* argument_call(int token)
{
    switch (token)
    {
    case TOK_DEPTH:
        return "depth";
    case TOK_ORIENT:
        return "orient";
    case TOK_PLACE:
        return "place";
    case TOK_WELCOME:
        return "welcome";
    case TOK_LFLAGS:
        return "lflags";
    case TOK_BFLAGS:
        return "bflags";
    case TOK_LFLOORCOL:
        return "lfloorcol";
    case TOK_LROCKCOL:
        return "lrockcol";
    case TOK_LFLOORTILE:
        return "lfloortile";
    case TOK_LROCKTILE:
        return "lrocktile";
    case TOK_KFEAT:
        return "kfeat";
    case TOK_KITEM:
        return "kitem";
    case TOK_KMONS:
        return "kmons";
    case TOK_KMASK:
        return "kmask";
    default:
        return nullptr;
    }
}

// Reads one statement of a definition when the token starts one; false
// when it does not (the definition then ends).
static bool read_statement(int token)
{
    switch (token)
    {
    // The argument is required.
    case TOK_PLACE:
    case TOK_WELCOME:
    case TOK_LFLAGS:
    case TOK_BFLAGS:
        shift();
        add_call(argument_call(token), expect(TOK_STRING).text);
        return true;
    case TOK_MARKER:
        shift();
        add_marker(expect(TOK_STRING).text);
        return true;
    // The keyword alone is a statement too.
    case TOK_DEPTH:
    case TOK_ORIENT:
    case TOK_LFLOORCOL:
    case TOK_LROCKCOL:
    case TOK_LFLOORTILE:
    case TOK_LROCKTILE:
    case TOK_KFEAT:
    case TOK_KITEM:
    case TOK_KMONS:
    case TOK_KMASK:
        shift();
        if (peek() == TOK_STRING)
            add_call(argument_call(token), shift().text);
        return true;
    case TOK_TAGS:
        shift();
        while (peek() == TOK_STRING)
            add_call("tags", shift().text);
        return true;
    case TOK_SHUFFLE:
    case TOK_COLOUR:
    case TOK_NSUBST:
    case TOK_FTILE:
    case TOK_RTILE:
    {
        shift();
        const char* function = token == TOK_SHUFFLE  ? "shuffle"
                               : token == TOK_COLOUR ? "colour"
                               : token == TOK_NSUBST ? "nsubst"
                               : token == TOK_FTILE  ? "ftile"
                                                     : "rtile";
        read_entry_list(function);
        return true;
    }
    case TOK_SUBST:
        shift();
        read_right_list("subst", TOK_ITEM_INFO);
        return true;
    case TOK_ITEM:
        shift();
        if (peek() == TOK_ITEM_INFO)
            read_entry_list("item");
        return true;
    case TOK_MONS:
        shift();
        if (peek() == TOK_MONSTER_NAME)
            read_right_list("mons", TOK_MONSTER_NAME);
        return true;
    case TOK_CHANCE:
        shift();
        read_chance();
        return true;
    case TOK_WEIGHT:
        shift();
        add_generated_line("weight(" + std::to_string(expect(TOK_INTEGER).number) + ")");
        return true;
    case TOK_MAIN:
        shift();
        read_lua_lines(parsed_map.main);
        return true;
    case TOK_PRELUDE:
        shift();
        read_lua_lines(parsed_map.prelude);
        return true;
    case TOK_VALIDATE:
        shift();
        read_lua_lines(parsed_map.validate);
        return true;
    case TOK_VETO:
        shift();
        read_lua_lines(parsed_map.veto);
        return true;
    case TOK_CHARACTER:
        shift();
        yyerror("Unexpected character sequence.");
        return true;
    case TOK_MAP_LINE:
        read_map_rows();
        return true;
    default:
        return false;
    }
}

// "NAME:" has been read. A definition goes on as long as statements follow:
// the longer definition always wins.
static void read_definition()
{
    start_definition(expect(TOK_STRING).text);
    while (read_statement(peek()))
    {
    }
    const int next = lookahead.code;
    // Anything else would end the definition only to fail at once where the
    // end of the file is expected; it fails before the definition is run.
    if (next != TOK_NAME && next != TOK_DEFAULT_DEPTH && next != TOK_END)
        syntax_error(next, TOK_END);
    end_definition();
}

int yyparse()
{
    // Every file starts afresh: at line start, in the default mode.
    reset_map_scanner();
    lookahead = read_token();
    for (;;)
    {
        switch (peek())
        {
        case TOK_DEFAULT_DEPTH:
            shift();
            default_depth_statement(expect(TOK_STRING).text);
            break;
        case TOK_MAIN:
            shift();
            read_lua_lines(global_prelude_chunk);
            break;
        case TOK_NAME:
            shift();
            read_definition();
            break;
        case TOK_END:
            shift();
            return 0;
        default:
            syntax_error(lookahead.code, TOK_END);
        }
    }
}
