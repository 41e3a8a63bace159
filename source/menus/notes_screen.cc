#include "menus/notes_screen.h"

#include "world/display_refresh.h"
#include "foundation/string_utils.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "menus/menu.h"
#include "chronicle/notes.h"

REVISION("$Rev: 10562 $");

bool notes_screen_lines(int columns, std::vector<std::string>& lines)
{
    lines.clear();
    for (const note_view note : journal_notes)
    {
        const std::string prefix = describe_note(note, true, true, false);
        std::string text = describe_note(note, false, false, true);
        if (text.empty())
            continue;
        const int width = columns - static_cast<int>(prefix.size()) - 1;
        if (width < 1)
        {
            lines.clear();
            return false;
        }
        // The breaker reads colour mark-up; the note's own text is plain, so
        // a '<' in it is doubled for the breaking and single again after.
        text = replace_all(text, "<", "<<");
        linebreak_tagged_string(text, width);
        bool first = true;
        for (const std::string& piece : split_string("\n", text))
        {
            const std::string plain = replace_all(piece, "<<", "<");
            if (first)
                lines.push_back(prefix + plain);
            else
                lines.push_back(std::string(prefix.size() - 2, ' ') + "| " + plain);
            first = false;
        }
    }
    return true;
}

void display_notes()
{
    Menu menu(MENU_MULTI_SELECT, "", true);
    menu.kind_tag = "notes";
    menu.set_menu_title(new MenuEntry("Turn   | Place   | Note", MENU_LEVEL_TITLE));

    std::vector<std::string> lines;
    if (!notes_screen_lines(screen_columns(), lines))
        return;
    for (const std::string& line : lines)
        menu.menu_add_entry(new MenuEntry(line, MENU_LEVEL_ITEM));
    menu.menu_show();
    redraw_screen();
}
