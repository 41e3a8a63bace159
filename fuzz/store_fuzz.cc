// A property table as the player, item and monster records hold it, read
// from the bytes of a tag body; what was read is then queried and written
// back as the next save would.
#include "foundation/store.h"
#include "foundation/tags.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            StoreHashTable table;
            tag_reader th(&bytes);
            table.read(th);
            if (th.damaged())
                return;
            table.assert_validity();
            std::vector<unsigned char> out;
            tag_writer tw(&out);
            table.write(tw);
        });
    return 0;
}
