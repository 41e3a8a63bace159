// A whole map definition file as the loader hands it to the parser: the
// input is a file in the scratch folder, scanned alone token by token and
// then parsed, so that every definition in it is ended, run in the dungeon
// interpreter, checked and listed. The names and maps it leaves are
// forgotten before the next input.
#include <cstdio>
#include <string>

#include "config/ylua.h"
#include "fuzz_support.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_files.h"
#include "levelgen/map_lexer.h"
#include "levelgen/map_list.h"
#include "levelgen/map_parser.h"

static void scan_only(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "r");
    if (!f)
        return;
    yyin = f;
    yylineno = 1;
    reset_map_scanner();
    // Every text is touched when its token comes, as the parser copies it
    // then (a whole read per token could be quadratic on a text that grows
    // piece by piece; the parser stops at the second such token).
    size_t texts = 0;
    for (int token = yylex(); token != TOK_END; token = yylex())
        if (token == TOK_STRING || token == TOK_MAP_LINE || token == TOK_MONSTER_NAME
            || token == TOK_ITEM_INFO || token == TOK_LUA_LINE)
            texts += yylval.text[0] != '\0';
    (void)texts;
    fclose(f);
    yyin = nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static const bool lua_ready = (init_dungeon_lua(), true);
    (void)lua_ready;
    const std::string path = fuzz::write_scratch_file("fuzz.des", data, size);

    fuzz::run_reader([&] { scan_only(path); });

    current_des_file = path;
    reset_map_parser();
    FILE* f = fopen(path.c_str(), "r");
    if (f)
    {
        yyin = f;
        fuzz::run_reader([] { yyparse(); });
        fclose(f);
    }
    yyin = nullptr;
    reset_map_scanner();
    reset_map_parser();
    map_list.clear();
    map_source_registry.clear();
    current_des_file.clear();
    dungeon_lua.lua_execstring("dgn_flush_map_environments()", "fuzz");
    return 0;
}
