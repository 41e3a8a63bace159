// The item description screen driven by typed keys: a book's spell list
// with a spell read and the item shown again, an empty slot and any other
// key ending it (only the latter clearing the messages), an unreadable book,
// the inscription prompt only with room below the text, and the quotation
// left out on a screen too low for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/macro.h"
#include "description_db_fixture.h"
#include "foundation/message.h"
#include "frontend/libgui.h"
#include "help/describe.h"
#include "help/describe_item_screen.h"
#include "help/describe_item_text.h"
#include "help/describe_print.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "magic/spl-book.h"
#include "magic/spl-util.h"
#include "player/player.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "test_items.h"

namespace
{
const std::string ITEMS = "%%%%\npotion of healing\n\nIt mends wounds.\n"
                          "%%%%\nscroll of identify\n\n"
                          "Line one.\nLine two.\nLine three.\nLine four.\nLine five.\n"
                          "Line six.\nLine seven.\nLine eight.\n"
                          "%%%%\n";
const std::string QUOTES = "%%%%\npotion of healing\n\nQ-quote.\n%%%%\n";

class ItemScreenTest : public DescriptionDbTest
{
protected:
    void SetUp() override
    {
        DescriptionDbTest::SetUp();
        build_item_prop_index();
        saved_ids = get_typeid_array();
        empty_player_pack();
        you.species = SP_HUMAN;
        you.skills.init(0);
        open_databases({{"descript/items.txt", ITEMS}, {"database/quotes.txt", QUOTES}});
        reset_key_buffer();
        key_wait_observer = [this]
        {
            std::string text;
            for (int y = 1; y <= screen_rows(); ++y)
                text += screen_line_text(y) + "|";
            pages.push_back(text);
            rows_at_wait.push_back(wherey());
        };
    }
    void TearDown() override
    {
        key_wait_observer = nullptr;
        reset_key_buffer();
        get_typeid_array() = saved_ids;
        empty_player_pack();
        DescriptionDbTest::TearDown();
    }

    // Shows the item with the keys typed; every key must be taken.
    void show(item_record& item, bool allow_inscribe, const std::vector<int>& keys)
    {
        pages.clear();
        rows_at_wait.clear();
        for (int key : keys)
            add_key_to_buffer(key);
        describe_item_screen(item, allow_inscribe);
        EXPECT_EQ(key_buffer_size(), 0);
    }
    static bool has(const std::string& page, const std::string& text)
    {
        return page.find(text) != std::string::npos;
    }

    type_id_array saved_ids;
    std::vector<std::string> pages;
    std::vector<int> rows_at_wait;
};

const char* const SELECT = "Select a spell to read its description.";
} // namespace

TEST_F(ItemScreenTest, ASpellChosenIsReadAndTheBookShownAgain)
{
    item_record book = make_item(OBJ_BOOKS, 0, ISFLAG_TYPE_KNOWN);
    const std::string first_spell = spell_name_of(book_spells(book, 0));
    show(book, true, {'a', 'z', 'q'});
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(has(pages[0], SELECT)) << pages[0];
    EXPECT_TRUE(has(pages[0], first_spell)) << pages[0];
    // The spell's own screen, then the book with its list again.
    EXPECT_FALSE(has(pages[1], SELECT)) << pages[1];
    EXPECT_TRUE(has(pages[1], first_spell)) << pages[1];
    EXPECT_EQ(pages[2], pages[0]);
}

TEST_F(ItemScreenTest, AnEmptySlotEndsTheScreenAndOnlyOtherKeysClearMessages)
{
    item_record book = make_item(OBJ_BOOKS, 0, ISFLAG_TYPE_KNOWN);
    ASSERT_EQ(book_spells(book, 7), SPELL_NO_SPELL);

    mpr("Kept.");
    show(book, false, {'h'});
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(window_text(), "Kept.");

    // A message held back until the screen's key wait writes it, so that
    // only the clearing after the key can take it away: the screen's own
    // clearing would take one the window already showed.
    mpr("Cleared.");
    show(book, false, {'Q'});
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(window_text(), "");
}

TEST_F(ItemScreenTest, AnUnreadableBookWaitsForOneKeyWithoutItsSpells)
{
    item_record book = make_item(OBJ_BOOKS, BOOK_NECRONOMICON, ISFLAG_TYPE_KNOWN);
    ASSERT_FALSE(player_can_read_book(book));
    show(book, false, {'a'});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(has(pages[0], SELECT)) << pages[0];
    EXPECT_FALSE(has(pages[0], "Press (i)")) << pages[0];
    // A worshipper of its god reads its spells.
    you.religion = GOD_DOVEZIZEZAVIR;
    show(book, false, {'q'});
    EXPECT_TRUE(has(pages.at(0), SELECT)) << pages[0];
}

TEST_F(ItemScreenTest, TheInscriptionPromptOnlyWithRoomBelowTheText)
{
    set_type_id_state(OBJ_SCROLLS, SCR_IDENTIFY, IDSTATE_KNOWN);
    item_record scroll = make_item(OBJ_SCROLLS, SCR_IDENTIFY, ISFLAG_TYPE_KNOWN);
    show(scroll, false, {'x'});
    ASSERT_EQ(rows_at_wait.size(), 1u);
    const int text_end = rows_at_wait[0];

    // Two rows below the text and one for the prompt: it is offered.
    set_screen_size(80, text_end + 3);
    show(scroll, true, {ESCAPE});
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(has(pages[0], "Press (i) to inscribe.")) << pages[0];

    // One row fewer: no prompt, and one key (a two-part one read whole)
    // ends the screen.
    set_screen_size(80, text_end + 2);
    show(scroll, true, {0, 'i'});
    EXPECT_EQ(pages.size(), 2u);
    EXPECT_FALSE(has(pages.at(0), "Press (i)")) << pages[0];
    EXPECT_EQ(scroll.inscription, "");
}

TEST_F(ItemScreenTest, TheQuotationIsLeftOutWhenTwoRowsOrFewerRemain)
{
    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_KNOWN);
    item_record potion = make_item(OBJ_POTIONS, POT_HEALING, ISFLAG_TYPE_KNOWN);
    const int lines = count_description_lines(item_description_text(potion, true), 79) + 1;

    set_screen_size(80, lines + 3);
    show(potion, false, {'x'});
    EXPECT_TRUE(has(pages.at(0), "Q-quote.")) << pages[0];
    EXPECT_TRUE(has(pages.at(0), "It mends wounds.")) << pages[0];

    set_screen_size(80, lines + 2);
    show(potion, false, {'x'});
    EXPECT_FALSE(has(pages.at(0), "Q-quote.")) << pages[0];
    EXPECT_TRUE(has(pages.at(0), "It mends wounds.")) << pages[0];
}

TEST_F(ItemScreenTest, TheTutorialNoteFollowsTheDescriptionOnlyInTheTutorial)
{
    item_record potion = make_item(OBJ_POTIONS, POT_HEALING);
    show(potion, false, {'x'});
    EXPECT_FALSE(has(pages.at(0), "to quaff this potion")) << pages[0];

    options.tutorial.events_left = 5;
    options.tutorial.event_pending[1] = true;
    show(potion, false, {'x'});
    EXPECT_TRUE(has(pages.at(0), "Type q to quaff this potion or simply click")) << pages[0];
    EXPECT_FALSE(options.tutorial.event_pending[1]);
    EXPECT_EQ(options.tutorial.events_left, 5);
    // The tutorial never shows the quotation.
    EXPECT_FALSE(has(pages.at(0), "Q-quote.")) << pages[0];
    options.tutorial = tutorial_state();
}

TEST_F(ItemScreenTest, AnInvalidItemShowsNothing)
{
    item_record nothing;
    show(nothing, true, {});
    EXPECT_TRUE(pages.empty());
}
