/*
 * Builds the text of all the cards into one tagged page before it clears the screen, then shows
 * the page, waits for a key and redraws the game.
 */
#include "help/card_descriptions.h"

#include <cctype>
#include <string>

#include "config/macro.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "items/decks.h"
#include "textdb/database.h"

REVISION("$Rev: 10470 $");

void describe_cards(const std::vector<int>& cards)
{
    std::string text;
    for (const int card : cards)
    {
        std::string name = card_name(card);
        // Descriptions are keyed by the card's name followed by " card".
        std::string description = lookup_long_description(name + " card");
        if (description.empty())
            description = "No description found.";
        // Capitalised only after the lookup, which needs the name as card_name gives it.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        linebreak_tagged_string(description, screen_columns());
        text += "<w>" + name + "</w>\n" + description + "\n";
    }

    const formatted_text page = parse_formatted_text(text, true, nullptr, LIGHTGREY);
    clear_screen();
    formatted_display(page);
    // A special key arrives as 0 and then a second code, which is read here too so that it is not
    // left for the next prompt.
    if (getch_default() == 0)
        getch_default();
    redraw_screen();
}
