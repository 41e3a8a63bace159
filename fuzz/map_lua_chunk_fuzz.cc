// Map Lua chunks as the map cache stores them, and Lua values as the
// dungeon file module reads them from a save: the input is read as a chunk
// record (compiled, not run, its errors translated, written back), as an
// interpreter message to translate, and as a stream of file-module values.
#include <lua.hpp>
#include <string>

#include "config/lua_chunk.h"
#include "config/ylua.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "levelgen/luadgn.h"

// Reads values of every kind until the stream ends or a read fails; each
// value is read behind its signature, then bare by the byte that follows.
static const char* const read_values = "local th = ...\n"
                                       "for i = 1, 256 do\n"
                                       "  local ok = pcall(file.unmarshall_meta, th)\n"
                                       "  if not ok then break end\n"
                                       "  pcall(file.unmarshall_fn, th)\n"
                                       "  pcall(file.unmarshall_string, th)\n"
                                       "  pcall(file.unmarshall_number, th)\n"
                                       "end\n";

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static const bool lua_ready = (init_dungeon_lua(), true);
    (void)lua_ready;
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    lua_State* ls = dungeon_lua.lua_state();
    const int top = lua_gettop(ls);
    fuzz::run_reader(
        [&]
        {
            map_lua_chunk chunk("dlmain");
            tag_reader th(&bytes);
            if (chunk.read(th) && !th.damaged())
            {
                // Compiling checks the text; running it is the map's business.
                if (chunk.compile(dungeon_lua) == 0)
                    lua_pop(ls, 1);
                chunk.error_text();
                std::vector<unsigned char> out;
                tag_writer tw(&out);
                chunk.write(tw);
            }

            std::string message(bytes.begin(), bytes.end());
            chunk.first_line = 7;
            chunk.translate_errors(message);

            tag_reader values(&bytes);
            tag_reader* previous = set_active_lua_reader(&values);
            if (dungeon_lua.lua_loadstring(read_values, "fuzz_values") == 0)
            {
                lua_pushlightuserdata(ls, &values);
                dungeon_lua.lua_call_function(nullptr, 1, 0);
            }
            set_active_lua_reader(previous);
        });
    lua_settop(ls, top);
    return 0;
}
