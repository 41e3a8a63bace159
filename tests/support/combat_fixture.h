// The monster test level for combat: the player is a plain Human with 10 in
// every stat and no skills, the species table is loaded, monsters are put
// on cells filled from their species rows, and messages can be read back by
// channel.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/macro.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "items/item_record.h"
#include "monster_fixture.h"
#include "monsters/monster_record.h"

class CombatTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        yorel_state.arena = false;
        you.stat_str = you.stat_str_max = 10;
        you.stat_int = you.stat_int_max = 10;
        you.stat_dex = you.stat_dex_max = 10;
        you.skills.init(0);
        you.turn_is_over = true;
        reset_key_buffer();
    }

    void TearDown() override
    {
        reset_key_buffer();
        MonsterWorldTest::TearDown();
    }

    // A monster of the type on the cell with its species row's hit dice,
    // hit points, armour and evasion, awake and after the player.
    static monsters& put_fighter(int type, const coord_def& where,
                                 monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_monster(type, where, att);
        fill_monster_from_species(mon);
        mon.behaviour = BEH_SEEK;
        mon.foe = MHITYOU;
        mon.attitude = att;
        return mon;
    }

    // Puts an item into pack slot `slot` and wears or wields it there.
    static item_record& equip_item(int slot, equipment_type eq, item_class_type cls, int sub_type,
                                   int plus = 0, int plus2 = 0)
    {
        item_record& item = you.inv[slot];
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.plus = static_cast<int16_t>(plus);
        item.plus2 = static_cast<int16_t>(plus2);
        item.quantity = 1;
        item.link = static_cast<int16_t>(slot);
        you.equip[eq] = static_cast<int8_t>(slot);
        return item;
    }

    // The messages stored since the last call, each with its channel; the
    // history is cleared.
    static std::vector<std::pair<int, std::string>> take_messages()
    {
        flush_pending_message();
        std::vector<std::pair<int, std::string>> all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all.emplace_back(stored_message(slot).channel, stored_message(slot).text);
        clear_message_history();
        return all;
    }

    // The texts of the messages on one channel since the last take, one a
    // line; every message is taken.
    static std::string take_channel(int channel)
    {
        std::string texts;
        for (const auto& message : take_messages())
            if (message.first == channel)
                texts += message.second + "\n";
        return texts;
    }

    static void type_keys(const std::string& keys)
    {
        for (char key : keys)
            add_key_to_buffer(key);
    }
};
