// What a wizard types at the item commands: a first byte "t" chooses the
// field editor on a random artefact long sword of the pack, any other the
// creation command (its class key, the name line and the answers to the
// finishing, rune, deck, rarity and card questions, or a monster name for a
// corpse); the rest are the keys typed, followed by Escapes for whatever
// else is asked. What was made is named.
#include "foundation/string_utils.h"
#include "fuzz_support.h"
#include "item_rules/artefact_making.h"
#include "item_rules/itemname_cache_fill.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_cache.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "items/randart_roll.h"
#include "monsters/species.h"
#include "player/player.h"
#include "wizard/wizard_item_fields.h"
#include "wizard/wizard_items.h"
#include "world/env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static bool names_ready = false;
    if (!names_ready)
    {
        names_ready = true;
        init_monster_name_cache();
        init_item_name_cache();
    }
    if (size < 1)
        return 0;
    const bool editor = data[0] == 't'; // the editor's key, else the creation's
    // The prompts read short lines; a few hundred keys reach every question.
    const size_t typed = std::min<size_t>(size - 1, 400);
    fuzz::run_reader(
        [&]
        {
            const coord_def cell = fuzz::open_room_at_centre(2);
            you.move_to_pos(cell);
            item_record& carried = you.inv[0];
            if (editor)
            {
                carried.clear();
                carried.base_type = OBJ_WEAPONS;
                carried.sub_type = WPN_LONG_SWORD;
                carried.quantity = 1;
                carried.pos = ITEM_IN_INVENTORY;
                carried.link = 0;
                make_item_artefact(carried);
            }
            fuzz::type_keys(std::string(editor ? "a" : "")
                            + std::string(reinterpret_cast<const char*>(data) + 1, typed));
            if (editor)
                wizard_edit_item_fields();
            else
                wizard_create_object();
            for (int i = igrd(cell); i != NON_ITEM; i = mitm[i].link)
                item_name(mitm[i], DESC_INVENTORY);
            if (is_valid_item(carried))
                item_name(carried, DESC_INVENTORY);
            carried.clear();
        });
    fuzz::stop_typing();
    reset_level();
    return 0;
}
