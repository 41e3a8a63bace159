#include "help/command.h"

#include "config/console_input.h"
#include "foundation/defines.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/libgui.h"
#include "records/notes_screen.h"

REVISION("$Rev: 10470 $");

void show_help_screen(int, bool redraw_after)
{
    // Interim: see the header.
    clear_screen();
    set_text_colour(LIGHTGREY);
    text_printf("The help pages are not written yet. Press any key.");
    // The help menu's ':' opens the notes journal once a game is under way.
    if (getch_with_keymap(KMC_NONE, cio_getch) == ':' && yorel_state.need_save)
        display_notes();
    if (redraw_after)
    {
        clear_screen();
        redraw_screen();
    }
}
