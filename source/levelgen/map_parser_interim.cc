// Interim: a line-based stand-in for the map file parser until the real
// scanner and parser land. It reads only comments, blank lines, "NAME:",
// "TAGS:", "DEPTH:", "PLACE:", "ORIENT:", "WEIGHT:", "CHANCE:" (with "%"),
// "default-depth:", ":" lines, "lua{{", "prelude{{", "validate{{" and
// "veto{{" blocks closed by "}}" on a line of its own, and MAP/ENDMAP rows,
// and writes the same Lua lines for them as the real parser; the end of
// each definition follows the real steps.
#include "levelgen/map_parser.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"

REVISION("$Rev: 1 $");

FILE* yyin = nullptr;
int yylineno = 1;
map_def parsed_map;
map_lua_chunk global_prelude_chunk("global_prelude");
bool global_prelude_pending = true;

void yyerror(const char* message)
{
    // A message that already starts with the file name carries its own location and is printed as
    // it is. The test for an empty name is needed because an empty prefix matches every message,
    // which would lose the line number.
    const std::string text = message;
    if (!current_des_file.empty() && text.compare(0, current_des_file.size(), current_des_file) == 0)
        fprintf(stderr, "%s\n", message);
    else
        fprintf(stderr, "%s:%d: %s\n", current_des_file.c_str(), yylineno, message);
    end_program(EXIT_DATA_ERROR, false);
}

// Interim: see the top of the file.
int yylex() { return 0; }

// Needs a complete definition in parsed_map, and must run before init clears it for the next one.
// Errors carry the current yylineno, which is the line that ended the definition and not the one
// at fault.
static void end_definition()
{
    parsed_map.set_file(current_des_file);
    // An empty prelude leaves the flag pending, so Lua that first appears between later
    // definitions still gets its run. Once run, it is not run again while the flag stays false.
    if (global_prelude_pending && !global_prelude_chunk.empty())
    {
        global_prelude_chunk.set_file(current_des_file);
        global_prelude_pending = false;
        if (global_prelude_chunk.run_if_present(dungeon_lua) != 0)
            yyerror(global_prelude_chunk.error_text().c_str());
    }
    const std::string error = parsed_map.check_parsed_map();
    if (!error.empty())
        yyerror(error.c_str());
    // Asked only after the check, because a "DEPTH:" line has so far left just a depth(...) call
    // in the main chunk. The defaults are for maps that have no depth of their own.
    if (!parsed_map.has_depth() && !default_depths.empty())
        parsed_map.add_depths(default_depths);
    add_parsed_map(parsed_map);
}

// Tags each generated call with the line being read, so yylineno must still stand on the
// statement's own line.
static void add_main(const std::string& text) { parsed_map.main.add(yylineno, text); }

static std::string quoted_call(const char* fn, const std::string& arg)
{
    return std::string(fn) + "(\"" + quote_lua_string(arg) + "\")";
}

static void statement(const std::string& key, const std::string& value)
{
    if (key == "TAGS")
    {
        // Each word becomes its own call, and the empty words that repeated spaces leave are
        // dropped: "a  b" gives tags("a") and tags("b").
        for (const std::string& word : split_string(" ", value))
            if (!word.empty())
                add_main(quoted_call("tags", word));
    }
    else if (key == "DEPTH")
        add_main(quoted_call("depth", value));
    else if (key == "PLACE")
        add_main(quoted_call("place", value));
    else if (key == "ORIENT")
        add_main(quoted_call("orient", value));
    else if (key == "WEIGHT")
        add_main(make_stringf("weight(%d)", atoi(value.c_str())));
    else if (key == "CHANCE")
    {
        // Without a colon the priority stays 0, and a percent sign scales the amount by 100: "5%"
        // gives chance(0, 500), "10:5" gives chance(10, 5) and "10:5%" gives chance(10, 500). atoi
        // stops at the percent sign.
        int priority = 0;
        std::string amount = value;
        const size_t colon = value.find(':');
        if (colon != std::string::npos)
        {
            priority = atoi(value.substr(0, colon).c_str());
            amount = value.substr(colon + 1);
        }
        int chance = atoi(amount.c_str());
        if (amount.find('%') != std::string::npos)
            chance *= 100;
        add_main(make_stringf("chance(%d, %d)", priority, chance));
    }
    else
        yyerror("Unexpected character sequence.");
}

// Works line by line as a small state machine: in_map and block decide first who gets a line, and
// only lines that neither claims are read as keywords. in_definition tells whether parsed_map
// holds a definition still to be ended.
int yyparse()
{
    bool in_definition = false;
    bool in_map = false;
    map_lua_chunk* block = nullptr;
    char buffer[4096];
    for (yylineno = 1; fgets(buffer, sizeof buffer, yyin); ++yylineno)
    {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // Keywords are compared without surrounding blanks, but line keeps them, because leading
        // spaces in a map row shift its glyphs.
        const std::string bare = trimmed_string(line);

        // Tested before comments and ":" lines, so a row that is blank or starts with "#" is kept
        // as part of the map.
        if (in_map)
        {
            if (bare == "ENDMAP")
                in_map = false;
            else
                add_main(quoted_call("map", line));
            continue;
        }
        if (block)
        {
            if (bare == "}}")
                block = nullptr;
            else
                block->add(yylineno, line);
            continue;
        }
        if (bare.empty() || bare[0] == '#')
            continue;

        // The same Lua syntax feeds the definition's main chunk inside a definition and the file's
        // global prelude outside one.
        map_lua_chunk* main_target = in_definition ? &parsed_map.main : &global_prelude_chunk;
        if (bare[0] == ':')
        {
            main_target->add(yylineno, bare.substr(1));
            continue;
        }
        if (bare == "lua{{" || bare == "{{")
        {
            block = main_target;
            continue;
        }
        if (bare == "prelude{{" || bare == "validate{{" || bare == "veto{{")
        {
            if (!in_definition)
                yyerror("syntax error, unexpected PRELUDE, expecting $end");
            // "validate{{" and "veto{{" share their first letter, so the second one tells them
            // apart.
            block = bare[0] == 'p'   ? &parsed_map.prelude
                    : bare[1] == 'a' ? &parsed_map.validate
                                     : &parsed_map.veto;
            continue;
        }
        if (bare == "MAP")
        {
            in_map = true;
            continue;
        }

        const size_t colon = bare.find(':');
        // The code below counts on yyerror ending the program: with no colon found, colon + 1
        // would wrap to 0 and the value would be the whole line.
        if (colon == std::string::npos)
            yyerror("Unexpected character sequence.");
        const std::string key = bare.substr(0, colon);
        const std::string value = trimmed_string(bare.substr(colon + 1));
        if (key == "NAME")
        {
            if (in_definition)
                end_definition();
            parsed_map.init();
            parsed_map.name = value;
            const auto known = map_source_registry.find(value);
            // The registry is searched before the new name is entered, otherwise each map would
            // collide with itself.
            if (known != map_source_registry.end())
            {
                yyerror(make_stringf("Map named '%s' already loaded at %s:%d", value.c_str(),
                                     known->second.file.c_str(), known->second.line)
                            .c_str());
            }
            parsed_map.source_file = current_des_file;
            parsed_map.source_line = yylineno;
            map_source_registry[value] = map_origin{current_des_file, yylineno};
            in_definition = true;
        }
        else if (key == "default-depth")
        {
            // The open definition is ended before the defaults are replaced, so it still receives
            // the depths that were in force while it was read.
            if (in_definition)
                end_definition();
            in_definition = false;
            clear_default_depths();
            const std::string error = add_default_depths(value);
            if (!error.empty())
                yyerror(make_stringf("Bad default-depth: %s (%s)", value.c_str(), error.c_str())
                            .c_str());
        }
        else if (!in_definition)
            yyerror("syntax error, unexpected CHARACTER, expecting $end");
        else
            statement(key, value);
    }
    // The last definition has no following "NAME:" line to end it. By now yylineno is one past the
    // last line read.
    if (in_definition)
        end_definition();
    return 0;
}
