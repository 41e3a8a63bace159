// The texts of a level map's specification lines: each input line is one
// statement, its first character saying which ("D" depth range, "L" level
// flags, "G" a glyph row, "S"/"s" SUBST add and remove, "N" NSUBST,
// "H"/"h" SHUFFLE add and remove, "C" COLOUR, "F" FTILE, "R" RTILE, "M"
// MARKER, "c" to clear every transformer kind). Then the grid is normalised,
// its transformers applied with a seed taken from the input, mirrored and
// turned, and, when it fits the level, written into it. The whole input is
// also read as depth ranges in their nine-byte form.
#include <string>
#include <vector>

#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "levelgen/depth_range.h"
#include "levelgen/luadgn.h"
#include "levelgen/map_flags.h"
#include "levelgen/map_lines.h"
#include "world/env.h"

static void run_statement(map_lines& grid, const std::string& line)
{
    if (line.empty())
        return;
    const std::string text = line.substr(1);
    try
    {
        switch (line[0])
        {
        case 'D':
            for (const std::string& piece : split_string(",", text))
            {
                const depth_range r = depth_range::parse(piece);
                r.describe();
            }
            break;
        case 'L':
            map_flags::parse(level_flag_names, text);
            break;
        case 'G':
            if (grid.height() < 100 && text.size() < 100)
                grid.add_line(text);
            break;
        case 'S':
            grid.add_subst(text);
            break;
        case 's':
            grid.remove_subst(text);
            break;
        case 'N':
            grid.add_nsubst(text);
            break;
        case 'H':
            grid.add_shuffle(text);
            break;
        case 'h':
            grid.remove_shuffle(text);
            break;
        case 'C':
            grid.add_colour(text);
            break;
        case 'F':
            grid.add_floortile(text);
            break;
        case 'R':
            grid.add_rocktile(text);
            break;
        case 'M':
            grid.add_marker_spec(text);
            break;
        case 'c':
            for (int t = TT_SHUFFLE; t <= TT_FLOORTILE; ++t)
                grid.clear_transforms_of_type(t);
            break;
        }
    }
    catch (const std::string&)
    {
        // The depth and flag parsers refuse a text by throwing it.
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    // MARKER texts of the Lua form are built in the dungeon interpreter.
    static const bool lua_ready = (init_dungeon_lua(), true);
    (void)lua_ready;
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            tag_reader th(&bytes);
            while (!th.at_end() && !th.damaged())
            {
                depth_range r;
                r.read(th);
                r.describe();
            }

            const std::string input(bytes.begin(), bytes.end());
            map_lines grid;
            for (const std::string& line : split_string("\n", input, false, true))
                run_statement(grid, line);

            save_rng_state();
            seed_random(static_cast<uint32_t>(size));
            grid.normalise();
            grid.get_shuffle_strings();
            if (grid.apply_transforms().empty())
            {
                grid.hmirror();
                grid.vmirror();
                grid.rotate(true);
                grid.rotate(false);
                const map_lines copy(grid);
                if (grid.width() <= GXM && grid.height() <= GYM)
                    grid.apply_overlays(coord_def(0, 0));
                env.markers.clear();
            }
            restore_rng_state();
        });
    return 0;
}
