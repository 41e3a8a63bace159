// The index file of the map cache: the input stands as a cached ".idx" file
// in the save directory's "des/", is read through the index loader, and the
// maps it gave are offered to the map choice and written back as an index.
#include <cstdio>
#include <string>
#include <vector>

#include "config/files.h"
#include "config/options.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "levelgen/map_choice.h"
#include "levelgen/map_files.h"
#include "levelgen/map_list.h"
#include "world/level_id.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static const bool dir_ready = (init_map_cache_dir(), true);
    (void)dir_ready;
    const std::string base = map_cache_base_path("fuzz.des", "");
    {
        FILE* out = fopen((base + ".idx").c_str(), "wb");
        if (size)
            fwrite(data, 1, size, out);
        fclose(out);
    }
    remove((base + ".lux").c_str());

    map_list.clear();
    global_preludes.clear();
    map_source_registry.clear();
    fuzz::run_reader(
        [&]
        {
            if (!load_map_index(base))
                return;
            level_id place;
            place.depth = 3;
            random_map_in_depth(place, false);
            random_map_for_place(place);
            for (int i = 0; i < map_count(); ++i)
            {
                const map_def& map = *map_by_index(i);
                for (const std::string& tag : map.tag_list())
                    map_count_for_tag(tag, true);
                if (map.cache_offset != 0)
                {
                    std::vector<unsigned char> out;
                    tag_writer th(&out);
                    map.write_index(th);
                }
            }
        });
    map_list.clear();
    global_preludes.clear();
    map_source_registry.clear();
    return 0;
}
