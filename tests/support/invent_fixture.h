// The pack, floor and screen for the inventory menu and item prompt tests:
// the small level of the movement tests with an empty pack, an 80 by 25
// screen, queued keys, and what the screen and the message window showed
// each time a key was about to be read.
#pragma once

#include <string>

#include "foundation/message_channel.h"
#include "foundation/message_history.h"
#include "foundation/stuff.h"
#include "foundation/view_geometry.h"
#include "menus/invent.h"
#include "player_move_fixture.h"
#include "test_items.h"

class InventTest : public PlayerMoveTest
{
protected:
    void SetUp() override
    {
        PlayerMoveTest::SetUp();
        empty_player_pack();
        options.show_more_prompt = false;
        you.burden = 0;
    }
    void TearDown() override
    {
        reset_key_buffer();
        key_wait_observer = nullptr;
        empty_player_pack();
        InvEntry::prices_shown = false;
        PlayerMoveTest::TearDown();
    }

    // Puts an item into the pack slot.
    static item_record& give(int slot, item_record item, int quantity = 1)
    {
        item.quantity = static_cast<int16_t>(quantity);
        item.pos = ITEM_IN_INVENTORY;
        item.link = static_cast<int16_t>(slot);
        item.slot = index_to_letter(slot);
        you.inv[slot] = item;
        return you.inv[slot];
    }

    // Keys for the next prompts and menus; every wait for a key records the
    // text screen's lines (joined by "|") and the message window.
    void type(const std::string& typed)
    {
        keys(typed);
        screens.clear();
        key_wait_observer = [this]
        {
            std::string screen;
            for (int row = 1; row <= 25; ++row)
            {
                const std::string line = screen_line_text(row, TEXT_REGION_CRT);
                if (!line.empty())
                    screen += line + "|";
            }
            screens.push_back(screen);
            for (int line = 0; line < yorel_view.msg_size.y; ++line)
                if (!message_window_line(line).empty())
                    shown += message_window_line(line) + "\n";
        };
    }

    // The stored messages as "channel:text" lines, emptied.
    static std::string messages()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
        {
            const message_entry& entry = stored_message(slot);
            for (int i = 0; i < entry.repeats; ++i)
                all += std::string(channel_name(entry.channel)) + ":" + std::string(entry.text) + "\n";
        }
        clear_message_history();
        return all;
    }

    static const char* channel_name(int channel)
    {
#define CHANNEL_NAME(enumerator, name) name,
        static const char* const names[] = {MESSAGE_CHANNEL_LIST(CHANNEL_NAME)};
#undef CHANNEL_NAME
        return channel >= 0 && channel < NUM_MESSAGE_CHANNELS ? names[channel] : "?";
    }

    std::vector<std::string> screens;
};
