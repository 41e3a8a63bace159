// Interim: stand-ins for the map file loader and the map list (see the
// header); the real ones replace this file.
#include "levelgen/map_list_interim_parser_side.h"

#include "files/files.h"
#include "foundation/version.h"
#include "levelgen/map_parser.h"

REVISION("$Rev: 10623 $");

std::vector<map_def> map_list;
std::map<std::string, std::pair<std::string, int>> map_source_registry;
std::string current_des_file;

void add_parsed_map(const map_def& map)
{
    map_list.push_back(map);
    map_list.back().fixup();
}

void reset_map_parser()
{
    parsed_map.init();
    default_depths.clear();
    global_prelude_chunk.clear();
    global_prelude_pending = true;
    yylineno = 1;
}

void set_parsed_map_file(map_def& map, const std::string& path)
{
    for (map_lua_chunk* chunk : {&map.prelude, &map.main, &map.validate, &map.veto})
        chunk->set_file(path);
    map.file = get_base_filename(path);
}
