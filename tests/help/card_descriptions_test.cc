// The card descriptions: every card has a shipped entry in the descriptions
// database, and the card page shows names in white over their texts.
#include "help/card_descriptions.h"

#include <gtest/gtest.h>

#include "text_db_fixture.h"
#include "deck_fixture.h"
#include "items/decks.h"
#include "textdb/database.h"

namespace
{
// Checks the card texts from two sides: the first test reads the shipped database and tests each
// card's entry, the second opens a two-entry database and captures the page that describe_cards
// draws while it waits for a key.
class CardPageTest : public DeckTest
{
};
} // namespace

TEST_F(CardPageTest, EveryCardHasAShippedDescription)
{
    text_db_sandbox db;
    db.open_shipped();
    for (int card = 0; card < CARD_COUNT; ++card)
    {
        const std::string text = lookup_long_description(std::string(card_name(card)) + " card");
        EXPECT_FALSE(text.empty()) << card_name(card);
        // A full stop counts only before a space or a newline, so "Hot.\n" scores 1 and "1.5"
        // scores 0; a stop as the very last character is not counted.
        int sentences = 0;
        for (size_t i = 0; i + 1 < text.size(); ++i)
            sentences += text[i] == '.' && (text[i + 1] == ' ' || text[i + 1] == '\n');
        EXPECT_GE(sentences, 1) << card_name(card);
        EXPECT_LE(sentences, 3) << card_name(card);
    }
    // No entry under a key that no card has.
    EXPECT_EQ(lookup_long_description("Blink card"), "");
    EXPECT_EQ(lookup_long_description("Potion card"), "");
}

TEST_F(CardPageTest, ThePageShowsEachNameInWhiteOverItsDescription)
{
    text_db_sandbox db;
    db.open({{"descript/cards.txt", "%%%%\nthe Portal card\n\nAway you go.\n%%%%\n"
                                    "Flame card\n\nHot.\n%%%%\n"}});
    std::vector<std::string> rows;
    std::vector<int> colours;
    keys("x");
    // The page is read while it waits, and the queued x ends that wait.
    key_wait_observer = [&]
    {
        for (int row = 1; row <= 9; ++row)
        {
            rows.push_back(screen_line_text(row, TEXT_REGION_CRT));
            colours.push_back(screen_cell_colour(1, row, TEXT_REGION_CRT) & 15);
        }
    };
    // CARD_COUNT lies past the last card and must give a placeholder name and text.
    describe_cards({CARD_PORTAL, CARD_COUNT, CARD_FLAME});
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows, (std::vector<std::string>{"The Portal", "Away you go.", "", "A buggy card",
                                              "No description found.", "Flame", "Hot.", "", ""}));
    EXPECT_EQ(colours[0], WHITE);
    EXPECT_EQ(colours[1], LIGHTGREY);
    EXPECT_EQ(colours[3], WHITE);
    EXPECT_EQ(colours[4], LIGHTGREY);
    EXPECT_EQ(colours[5], WHITE);
}
