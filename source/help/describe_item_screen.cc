// The item description screen: the item's long description, the tutorial's
// note on it, and what may follow: the spell list of a book, staff or rod
// (each spell opening its own screen), the inscription prompt, or a wait
// for one key; and the examine command that asks for the item first.
#include "help/describe_item_screen.h"

#include "foundation/text_console.h"
#include "help/describe.h"

#include "config/macro.h"
#include "config/options.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "help/describe_item_text.h"
#include "help/describe_print.h"
#include "help/describe_skills.h"
#include "help/tutorial_notes_items.h"
#include "items/item_choice.h"
#include "items/item_queries.h"
#include "items/item_record.h"
#include "magic/spl-book-menu.h"
#include "magic/spl-book.h"
#include "player/player.h"

REVISION("$Rev: 10710 $");

namespace
{
// The verbose description, without its quotation when the screen would
// leave two rows or fewer below it.
void fitted_item_description(const item_record& item, description_parts& parts)
{
    bool noquote = options.tutorial.events_left != 0;
    const std::string desc = item_description_text(item, true, false, noquote);
    const int lines = count_description_lines(desc, screen_columns() - 1) + 1;
    if (screen_rows() - lines <= 2)
        noquote = true;
    item_description_record(item, true, noquote, parts);
}

// Shows the item's spells below its text and reads the choice. True when a
// spell was chosen and read, so the whole screen is shown again.
bool offer_spell_descriptions(const item_record& item)
{
    item_record copy = item;
    formatted_text lines;
    spellbook_menu(copy, item.base_type == OBJ_BOOKS ? BOOK_MENU_DESCRIBE : BOOK_MENU_CAST, &lines);
    formatted_display(lines, 2, -2);

    goto_region_xy(1, wherey());
    set_text_colour(LIGHTGREY);
    text_printf("%s", "Select a spell to read its description.");

    const int key = getch_default();
    if (key >= 'a' && key <= 'h')
    {
        const spell_type spell = book_spells(item, letter_to_index(key));
        if (spell == SPELL_NO_SPELL)
            return false;
        describe_spell_screen(spell);
        return true;
    }
    mesclr();
    return false;
}
} // namespace

void describe_item_screen(item_record& item, bool allow_inscribe)
{
    while (is_valid_item(item))
    {
        description_parts parts;
        fitted_item_description(item, parts);
        show_description(parts);

        if (options.tutorial.events_left != 0)
            tutorial_item_note(item);

        if (item_has_spell_list(item)
            && (item.base_type != OBJ_BOOKS || player_can_read_book(item)))
        {
            if (offer_spell_descriptions(item))
                continue;
            return;
        }

        // The inscription prompt goes two rows below the text, when they fit.
        if (allow_inscribe && wherey() <= screen_rows() - 3)
        {
            goto_region_xy(1, wherey() + 2);
            inscribe_prompt(item, false);
            return;
        }

        // A click ends the wait like a key; a two-part key code is read whole.
        mouse_mode_guard more_mode(MOUSE_ANY_KEY);
        if (getch_default() == 0)
            getch_default();
        return;
    }
}

void examine_object()
{
    const int slot = choose_inventory_item("Examine which item?", 0, SELECT_ANY, true, true, true,
                                           0, -1, nullptr, 'x');
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    describe_item_screen(you.inv[slot], true);
    redraw_screen();
    mesclr(true);
}
