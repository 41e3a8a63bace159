// A random-name database entry as the artefact namer expands it: the
// placeholders of the character, of the god that gave the item, of places
// and of the gods, for a plain random artefact and for gifts.
#include "fuzz_support.h"
#include "items/artefact_names.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "religion/religion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    const std::string text = fuzz::as_string(data, size);
    fuzz::run_reader(
        [&]
        {
            item_record item;
            item.base_type = OBJ_WEAPONS;
            item.sub_type = WPN_LONG_SWORD;
            item.quantity = 1;
            item.flags = ISFLAG_RANDOM_ARTEFACT;
            item.special = static_cast<int32_t>(size);
            make_artefact_vector(item, KNOWN_PROPS_KEY, true);
            for (int god : {GOD_NO_GOD, GOD_ZADAVIZ, GOD_XOM})
            {
                item.orig_monnum = static_cast<int16_t>(-god);
                replace_artefact_name_placeholders(text, item);
            }
        });
    return 0;
}
