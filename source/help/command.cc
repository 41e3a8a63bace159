#include "help/command.h"

#include "config/console_input.h"
#include "foundation/defines.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "frontend/libgui.h"

REVISION("$Rev: 10470 $");

void show_help_screen(int, bool redraw_after)
{
    // Interim: see the header.
    clear_screen();
    set_text_colour(LIGHTGREY);
    text_printf("The help pages are not written yet. Press any key.");
    getch_with_keymap(KMC_NONE, cio_getch);
    if (redraw_after)
    {
        clear_screen();
        redraw_screen();
    }
}
