// One item record as the item tags and the property store hold it; a record
// read whole is then named and written back as the game would.
#include "files/item_tags.h"
#include "files/tags.h"
#include "fuzz_support.h"
#include "items/item_record.h"
#include "items/itemname.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::vector<unsigned char> bytes = fuzz::as_bytes(data, size);
    fuzz::run_reader(
        [&]
        {
            item_record item;
            tag_reader th(&bytes);
            if (!unmarshall_item(th, item))
                return;
            // An item that exists is named wherever it is listed.
            if (is_valid_item(item))
            {
                item_name(item, DESC_PLAIN);
                item_name(item, DESC_INVENTORY, true, true);
            }
            std::vector<unsigned char> out;
            tag_writer tw(&out);
            marshall_item(tw, item);
        });
    return 0;
}
