// The reader of map definition files: the scanner (`yylex`) and the parser
// (`yyparse`) that turns every statement of a file into Lua lines of its
// definitions' chunks, and the parser state the file loader resets before
// each file. The loader itself, the map cache and the map list are in
// map_files.h and map_list.h.
#pragma once

#include <cstdio>
#include <string>

#include "config/lua_chunk.h"
#include "levelgen/mapdef.h"

// The scanner's input stream; the file loader points it at the opened file.
extern FILE* yyin;
// The line number of the scanning position, counted from 1.
extern int yylineno;

// The next token of the file (0 at its end).
int yylex();
// Reads the whole file from yyin; every error ends the program, so it
// returns 0 only.
int yyparse();
// Ends the program with the located message of a parse error.
void yyerror(const char* message);

// The definition being read, the file's Lua outside any definition, and
// whether that Lua is still to run before the file's first definition ends.
extern map_def parsed_map;
extern map_lua_chunk global_prelude_chunk;
extern bool global_prelude_pending;
