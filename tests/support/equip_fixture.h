// A player for the equipment commands: the movement fixture's Human with an
// empty pack, stats of 10, no god, no tutorial, a ten-unit action and an
// empty action queue; keys for the prompts and the messages read back.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "player_move_fixture.h"
#include "actions/delay.h"
#include "config/macro.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "player/transform.h"
#include "test_items.h"

class EquipTest : public PlayerMoveTest
{
protected:
    void SetUp() override
    {
        PlayerMoveTest::SetUp();
        empty_player_pack();
        options.tutorial.events_left = 0;
        options.show_more_prompt = false;
        options.equip_unequip = false;
        options.autoinscribe_randarts = false;
        you.delay_queue.clear();
        you.religion = GOD_NO_GOD;
        you.time_taken = 10;
        you.turn_is_over = false;
        said();
    }
    void TearDown() override
    {
        you.delay_queue.clear();
        reset_key_buffer();
        key_wait_observer = nullptr;
        empty_player_pack();
        PlayerMoveTest::TearDown();
    }

    // Puts the item into the pack slot.
    static item_record& give(int slot, item_record item)
    {
        item.pos = ITEM_IN_INVENTORY;
        item.link = static_cast<int16_t>(slot);
        item.slot = index_to_letter(slot);
        you.inv[slot] = item;
        return you.inv[slot];
    }
    // Puts the item into the pack slot and into the equipment slot.
    static item_record& equip(equipment_type eq, int slot, item_record item)
    {
        item_record& held = give(slot, item);
        you.equip[eq] = static_cast<int8_t>(slot);
        return held;
    }

    // A random artefact with the property values, the ones in `known`
    // already learnt.
    static item_record randart(item_class_type cls, int sub,
                               std::initializer_list<std::pair<artefact_prop_type, int>> values,
                               std::initializer_list<artefact_prop_type> known = {})
    {
        item_record item = make_item(cls, sub, ISFLAG_RANDOM_ARTEFACT);
        make_artefact_vector(item, RANDART_PROPS_KEY, false);
        for (const auto& v : values)
            artefact_set_property(item, v.first, v.second);
        for (artefact_prop_type p : known)
            artefact_learn_property(item, p);
        return item;
    }

    // The messages stored since the last look (prompts are not stored; see
    // seen()).
    std::string said()
    {
        shown.clear();
        mesclr(true);
        return stored_texts();
    }

    // A new action of ten units.
    static void new_action()
    {
        you.time_taken = 10;
        you.turn_is_over = false;
    }

    // The queue as (type, duration, pack slot) rows.
    static std::vector<std::vector<int>> queued()
    {
        std::vector<std::vector<int>> rows;
        for (const delay_queue_entry& e : you.delay_queue)
            rows.push_back({e.type, e.duration, e.parm1});
        return rows;
    }
};
