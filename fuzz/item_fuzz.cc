// One item record as the item tags and the property store hold it; a record
// read whole is then named, weighed, left on a level's floor for a few turns
// and written back as the game would. A stack of blood also ages, in the
// pack and on the floor, and gives up a potion, through its timers; a deck
// is wielded and drawn from, after the check that repairs a damaged one.
#include "config/macro.h"
#include "files/item_tags.h"
#include "foundation/message_stream.h"
#include "foundation/string_utils.h"
#include "foundation/tags.h"
#include "fuzz_support.h"
#include "item_rules/blood_ageing.h"
#include "item_rules/deck_commands.h"
#include "items/blood_potions.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "world/env.h"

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
            // An item that exists is named wherever it is listed, weighed,
            // and lies on the floor of a level while a few turns pass.
            if (is_valid_item(item))
            {
                item_name(item, DESC_PLAIN);
                item_name(item, DESC_INVENTORY, true, true);
                item_mass(item);
                const coord_def cell = fuzz::open_room_at_centre(2);
                item_record& floor = mitm[0];
                floor = item;
                floor.pos = cell;
                floor.link = NON_ITEM;
                igrd(cell) = 0;
                you.move_to_pos(cell + coord_def(1, 0));
                if (is_blood_potion(item))
                {
                    item_record& carried = you.inv[0];
                    carried = item;
                    carried.link = 0;
                    carried.pos = ITEM_IN_INVENTORY;
                    you.num_turns = 2000;
                    update_blood_potions_in_pack(carried);
                    if (is_valid_item(carried) && is_blood_potion(carried) && carried.quantity > 1)
                    {
                        check_blood_potion_timers(carried);
                    }
                    for (item_record& slot : you.inv)
                        slot.clear();
                    update_blood_potions_on_floor(0);
                    you.num_turns = 0;
                }
                if (is_deck(item))
                {
                    item_record& carried = you.inv[0];
                    carried = item;
                    carried.link = 0;
                    carried.pos = ITEM_IN_INVENTORY;
                    you.equip[EQ_WEAPON] = 0;
                    // The check writes to the diagnostic channel's stream,
                    // which the game opens at start-up.
                    init_message_streams();
                    // A repaired deck is used when the player agrees. A
                    // card's effect may ask for a target or show more
                    // prompts: each is answered with Escape, and a prompt
                    // that Escape does not leave (a controlled teleport's
                    // map while a monster holds the player) ends the run.
                    reset_key_buffer();
                    fuzz::type_keys("y");
                    // Evoking is a command of its own: a turn the input
                    // before ended is over, as the command loop makes it.
                    you.turn_is_over = false;
                    evoke_deck(carried);
                    you.turn_is_over = false;
                    fuzz::stop_typing();
                    reset_key_buffer();
                    you.equip[EQ_WEAPON] = -1;
                    for (item_record& slot : you.inv)
                        slot.clear();
                }
                fuzz::use_accepted_state(2);
            }
            std::vector<unsigned char> out;
            tag_writer tw(&out);
            marshall_item(tw, item);
        });
    // A run that ended inside a command leaves its keys and pack behind.
    fuzz::stop_typing();
    reset_key_buffer();
    you.equip[EQ_WEAPON] = -1;
    for (item_record& slot : you.inv)
        slot.clear();
    you.turn_is_over = false;
    reset_level();
    return 0;
}
