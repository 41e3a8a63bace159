// A player with an empty pack on the open test level, for the deck tests:
// decks of chosen cards go into pack slots, keys are queued for the prompts,
// and what the message window and the text screen showed while keys were
// read is kept. The message streams exist and no god is worshipped.
#pragma once

#include <string>
#include <vector>

#include "foundation/message_stream.h"
#include "foundation/store.h"
#include "foundation/view_geometry.h"
#include "frontend/libgui.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "player_move_fixture.h"
#include "religion/religion.h"
#include "test_items.h"

class DeckTest : public PlayerMoveTest
{
protected:
    void SetUp() override
    {
        PlayerMoveTest::SetUp();
        init_message_streams();
        empty_player_pack();
        options.assign_item_slot = 0;
        you.religion = GOD_NO_GOD;
        you.penance.init(0);
        you.piety_bank = 0;
        you.gift_timeout = 0;
    }
    void TearDown() override
    {
        empty_player_pack();
        you.religion = GOD_NO_GOD;
        key_wait_observer = nullptr;
        PlayerMoveTest::TearDown();
    }

    // A deck in the pack slot holding the cards, bottom first (the last is
    // the top card), all flags 0 unless given.
    static item_record& give_deck(const std::vector<int>& cards, int slot = 0,
                                  int sub = MISC_DECK_OF_WAR, int rarity = DECK_RARITY_COMMON,
                                  const std::vector<int>& flags = {})
    {
        item_record deck = make_item(OBJ_MISCELLANY, sub);
        deck.plus = static_cast<int16_t>(cards.size());
        deck.special = rarity;
        init_deck(deck);
        for (size_t i = 0; i < cards.size(); ++i)
            set_card_and_flags(deck, static_cast<int>(i), cards[i],
                               static_cast<uint8_t>(i < flags.size() ? flags[i] : 0));
        int marked = 0;
        for (int f : flags)
            marked += (f & CARD_MARKED) ? 1 : 0;
        deck.props["num_marked"] = static_cast<int8_t>(marked);
        deck.pos = ITEM_IN_INVENTORY;
        deck.link = static_cast<int16_t>(slot);
        deck.slot = index_to_letter(slot);
        you.inv[slot] = deck;
        return you.inv[slot];
    }

    static std::vector<int> cards_of(const item_record& deck)
    {
        std::vector<int> cards;
        for (int i = 0; i < cards_in_deck(deck); ++i)
        {
            uint8_t flags = 0;
            cards.push_back(get_card_and_flags(deck, i, flags));
        }
        return cards;
    }
    static uint8_t flags_at(const item_record& deck, int index)
    {
        uint8_t flags = 0;
        get_card_and_flags(deck, index, flags);
        return flags;
    }
    static int byte_of(const item_record& deck, const char* key)
    {
        return static_cast<uint8_t>(deck.props[key].get_byte());
    }

    // Keys for the next prompts and screens; the text screen's rows are kept
    // too whenever a key is read.
    void screen_keys(const std::string& typed)
    {
        keys(typed);
        key_wait_observer = [this]
        {
            for (int line = 0; line < yorel_view.msg_size.y; ++line)
                if (!message_window_line(line).empty())
                    shown += message_window_line(line) + "\n";
            std::string screen;
            for (int row = 1; row <= 24; ++row)
                screen += screen_line_text(row, TEXT_REGION_CRT) + "\n";
            screens.push_back(screen);
        };
    }

    std::vector<std::string> screens;
};
