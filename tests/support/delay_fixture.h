// A floor level with the player at (40, 35), an empty action queue, the
// default options and an empty message history; the queue, the multidrop
// list, the interrupt block and the swap-back are put back afterwards.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "config/options.h"
#include "config/ylua.h"
#include "foundation/message.h"
#include "foundation/message_history.h"
#include "foundation/state.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "item_rules/drop.h"
#include "monsters/species.h"
#include "player/player.h"
#include "tile_fixture.h"
#include "view/view.h"

class DelayTest : public TileLevelTest
{
protected:
    void SetUp() override
    {
        TileLevelTest::SetUp();
        init_monster_table();
        set_default_options(options);
        options.show_more_prompt = false;
        options.msg_condense_repeats = false;
        options.tutorial.events_left = 0;
        yorel_state.io_inited = true;
        yorel_state.arena = false;
        set_screen_size(80, 25);
        yorel_view.msg_size.y = 20;
        saved_experience = you.experience;
        saved_level = you.experience_level;
        you.delay_queue.clear();
        items_for_multidrop.clear();
        interrupts_blocked = 0;
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
        clear_message_history();
        mesclr(true);
        // The game always has its interpreter; without one every interrupt
        // (each message too) would stop every action.
        ylua.lua_state();
    }

    void TearDown() override
    {
        you.delay_queue.clear();
        items_for_multidrop.clear();
        interrupts_blocked = 0;
        you.attribute[ATTR_WEAPON_SWAP_INTERRUPTED] = 0;
        you.experience = saved_experience;
        you.experience_level = saved_level;
        you.run_info.mode = 0;
        clear_message_history();
        TileLevelTest::TearDown();
    }

    // Every message since the test began, joined by "|".
    static std::string said(int channel = -1)
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
        {
            const message_entry& entry = stored_message(slot);
            if (channel >= 0 && entry.channel != channel)
                continue;
            all += (all.empty() ? "" : "|") + std::string(entry.text);
        }
        return all;
    }

    static std::string queue_types()
    {
        std::string all;
        for (const delay_queue_entry& entry : you.delay_queue)
            all += (all.empty() ? "" : ",") + delay_name(entry.type);
        return all;
    }

    uint32_t saved_experience = 0;
    int saved_level = 1;
};
