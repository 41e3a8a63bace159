// Flavour records as the level file's tiles tag holds them: the bytes are
// read as records one after another until the reader runs out or is
// damaged, and each record taken is written back.
#include "foundation/tags.h"
#include "frontend/tileflavour.h"
#include "fuzz_support.h"
#include "world/env.h"
#include "world/tile_flavour.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            tag_reader th(&bytes);
            std::vector<unsigned char> out;
            tag_writer tw(&out);
            // Each record is six bytes; one more read than the bytes hold
            // tries the reader at its end.
            for (size_t i = 0; i <= size / 6; ++i)
            {
                const tile_flavour flv = unmarshall_tile_flavour(th);
                if (th.damaged())
                    return;
                marshall_tile_flavour(tw, flv);
            }
        });
    return 0;
}
