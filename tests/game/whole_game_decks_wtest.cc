// Decks in play: a deck of chosen cards is left at the player's feet, picked
// up, wielded and drawn from with 'v'; the cards do their work in the real
// game, as its messages and the level file it saves show.
#include "items/itemprop_tables.h"
#include "whole_game_fixture.h"

TEST_F(WholeGameTest, CardsDrawnInPlayAimTeachAndMakeAPond)
{
    build_item_prop_index();
    ASSERT_NO_FATAL_FAILURE(new_character());
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    const saved_player start = read_player();
    ASSERT_TRUE(start.read);

    // No monster comes near while the cards are drawn.
    ASSERT_NO_FATAL_FAILURE(empty_level_file(name, save_dir(), start.depth, false));
    // A deck of three chosen cards at the player's feet, alone there, so
    // that 'g' takes it without a menu.
    const auto lay_deck = [&]
    {
        for (int i = igrd(start.pos); i != NON_ITEM;)
        {
            const int next = mitm[i].link;
            mitm[i] = item_record();
            i = next;
        }
        int slot = 0;
        while (slot < MAX_ITEMS && is_valid_item(mitm[slot]))
            ++slot;
        ASSERT_LT(slot, MAX_ITEMS);
        item_record& deck = mitm[slot];
        deck = item_record();
        deck.base_type = OBJ_MISCELLANY;
        deck.sub_type = MISC_DECK_OF_CHANGES;
        deck.plus = 3;
        deck.special = DECK_RARITY_COMMON;
        deck.quantity = 1;
        init_deck(deck);
        // Bottom first: Water is drawn last, Flame first.
        const int cards[] = {CARD_WATER, CARD_EXPERIENCE, CARD_FLAME};
        for (int i = 0; i < 3; ++i)
            set_card_and_flags(deck, i, cards[i], 0);
        deck.pos = start.pos;
        deck.link = NON_ITEM;
        igrd(start.pos) = static_cast<int16_t>(slot);
    };
    ASSERT_NO_FATAL_FAILURE(change_level(start.depth, lay_deck));

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("g");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());
    std::string letter;
    for (const std::string& line : read_player().pack)
        if (line.find("deck of") != std::string::npos)
            letter = line.substr(0, 1);
    ASSERT_FALSE(letter.empty()) << messages();

    ASSERT_NO_FATAL_FAILURE(restore_character());
    key("w");
    key(letter);
    // Flame asks where to aim; called off, the draw came to nothing.
    key("v");
    key("Escape");
    key("v");
    key("v");
    ASSERT_NO_FATAL_FAILURE(save_and_leave());

    const std::string log = messages();
    EXPECT_NE(log.find("It is Flame."), std::string::npos) << log;
    // The prompt and its "Okay, then." stay out of the history; no fire came.
    EXPECT_EQ(log.find("fire"), std::string::npos) << log;
    EXPECT_NE(log.find("You feel more experienced."), std::string::npos) << log;
    EXPECT_NE(log.find("You create a pond!"), std::string::npos) << log;
    EXPECT_NE(log.find("The deck of cards disappears in a puff of smoke."), std::string::npos)
        << log;

    // The pond stands in the saved level, around the player, not under him.
    const saved_player after = read_player();
    const saved_level level = read_level(after.depth);
    ASSERT_TRUE(level.read) << level.why;
    int water = 0;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy)
        {
            const coord_def c = after.pos + coord_def(dx, dy);
            if (in_bounds(c) && level.feat(c) == DNGN_SHALLOW_WATER)
                ++water;
        }
    EXPECT_GT(water, 0);
    EXPECT_NE(level.feat(after.pos), DNGN_DEEP_WATER);
}
