// The monster tile cache's block of the level file's tiles tag: the bytes go
// through unmarshall_mcache. A block taken whole must write back byte for
// byte, and every entry it built must name only player-sheet tiles.
#include <cstdlib>

#include "foundation/tags.h"
#include "frontend/tilemcache.h"
#include "fuzz_support.h"
#include "tiledefs/tiledef-player.h"

static void _check_tile(int tile)
{
    if (tile != 0 && (tile < TILE_MAIN_MAX || tile >= TILEP_PLAYER_MAX))
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            tag_reader th(&bytes);
            unmarshall_mcache(th);
            if (th.damaged())
            {
                if (!mcache_entries.empty())
                    abort();
                return;
            }

            for (const auto& entry : mcache_entries)
            {
                if (!entry)
                    continue;
                layer_info layers[MCACHE_MAX_LAYERS];
                const int n = entry->draw_layers(layers);
                if (n < 0 || n > MCACHE_MAX_LAYERS)
                    abort();
                for (int i = 0; i < n; ++i)
                    _check_tile(layers[i].tile);
                if (const doll_record* doll = entry->doll_parts())
                    for (int p = 0; p < TILEP_PART_MAX; ++p)
                        _check_tile((*doll)[p]);
            }

            std::vector<unsigned char> out;
            tag_writer tw(&out);
            marshall_mcache(tw);
            const size_t used = bytes.size() - th.remaining();
            if (out.size() != used || !std::equal(out.begin(), out.end(), bytes.begin()))
                abort();
        });
    mcache_destroy_all();
    return 0;
}
