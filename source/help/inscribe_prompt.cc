/*
 * Reads the player's choice for an item's inscription and changes the text, from the message
 * window or from the description screen. inscribe_item picks a pack slot and hands that item to
 * inscribe_prompt, which works on the reference it gets, so the change lands in the record itself.
 * Cancelling at the slot, key or text question leaves the inscription as it was.
 */
#include "help/inscribe_prompt.h"

#include <cctype>

#include "config/command.h"
#include "config/console_input.h"
#include "config/macro.h"
#include "config/options.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/tutorial_notes.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/stock_messages.h"

REVISION("$Rev: 10632 $");

namespace
{
// A line of the prompt: in the message window, or in cyan at the cursor on
// the description screen.
void show_prompt_line(const std::string& text, bool in_message_window, bool new_line)
{
    if (in_message_window)
        mpr(text, MSGCH_PROMPT);
    else
        formatted_display(
            parse_formatted_text(std::string(new_line ? "\n" : "") + "<cyan>" + text + "</cyan>",
                                 true, nullptr, LIGHTGREY));
}

// The longest inscription the prompt takes.
constexpr int INSCRIPTION_INPUT_SIZE = 79;
} // namespace

void inscribe_prompt(item_record& item, bool in_message_window)
{
    if (in_message_window)
        mpr_literal(item_name(item, DESC_INVENTORY), MSGCH_EQUIPMENT);

    const bool has = !item.inscription.empty();
    bool offer = false;
    std::string automatic;
    if (is_random_artefact(item))
    {
        automatic = artefact_inscription(item);
        // The offer is made only while the automatic text is not already part of the inscription:
        // with automatic text "rF" and inscription "spare, rF" there is no (a), so the prompt does
        // not add it twice.
        offer =
            !automatic.empty() && (!has || item.inscription.find(automatic) == std::string::npos);
    }

    int key = 'i';
    // With nothing to choose between, an uninscribed item in the message window skips the key
    // question and goes straight to the text with the preset 'i'.
    if (!in_message_window || offer || has)
    {
        std::string prompt =
            has ? "Press (i) to add to or (r) to replace the inscription" : "Press (i) to inscribe";
        if (offer)
            prompt += std::string(has ? ", " : ", or ") + "(a) to autoinscribe";
        if (has)
            prompt += ", or (c) to clear it";
        prompt += ".";

        show_prompt_line(prompt, in_message_window, false);
        if (!in_message_window && options.tutorial.events_left != 0
            && wherey() <= screen_rows() - 5)
        {
            tutorial_inscription_note(offer, prompt);
        }
        // No keymap; keys read ahead into the key buffer come first.
        key = getch_with_keymap(KMC_NONE, cio_getch);
        // tolower is defined only for unsigned char values and EOF, so key codes outside 0 to 127
        // must not reach it.
        if (key >= 0 && key < 128)
            key = tolower(key);
    }

    if (key == 'c')
        item.inscription.clear();
    else if (key == 'a' && offer)
        add_artefact_inscription(item, automatic);
    else if (key == 'i' || key == 'r' || key == 'a')
    {
        const char* question = !has         ? "Inscribe with what? "
                               : key == 'r' ? "Replace inscription with what? "
                                            : "Add what to inscription? ";
        show_prompt_line(question, in_message_window, true);

        std::string line;
        if (read_line_with_prompt(line, INSCRIPTION_INPUT_SIZE, screen_columns()) != 0)
        {
            if (in_message_window)
                stock_message(STOCK_OK_THEN);
            return;
        }
        // The typed text is kept as it is, but never its trailing blanks.
        line.erase(line.find_last_not_of(" \t\r\n") + 1);
        // For input of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the erase
        // above has emptied the line. The old inscription then stays, even after 'r'.
        if (!line.empty())
        {
            if (has && key == 'r')
                item.inscription = line;
            else
            {
                if (has)
                    item.inscription += ", ";
                item.inscription += line;
            }
        }
    }
    else
    {
        if (in_message_window)
            stock_message(STOCK_OK_THEN);
        return;
    }

    if (in_message_window)
    {
        mpr_literal(item_name(item, DESC_INVENTORY), MSGCH_EQUIPMENT);
        you.redraw_weapon = true;
    }
}

void inscribe_item()
{
    if (inv_count() < 1)
    {
        mpr("You don't have anything to inscribe.");
        return;
    }
    const int slot = choose_inventory_item("Inscribe which item?", 0, SELECT_ANY);
    // A negative slot must not go on to index you.inv below.
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    inscribe_prompt(you.inv[slot], true);
}
