#include "config/macro.h"

#include "foundation/version.h"
#include "frontend/libgui.h"

REVISION("$Rev: 10470 $");

int mouse_mode = 0;

int getch_with_keymap(keymap_context)
{
    // Interim: see the header.
    return getch_ck();
}

int getch_default()
{
    return getch_with_keymap(KMC_DEFAULT);
}

int read_line_with_prompt(std::string& line, int size, int)
{
    // Interim: see the header.
    line.clear();
    for (;;)
    {
        const int key = getch_ck();
        if (key == 27)
            return 1;
        if (key == '\r' || key == '\n')
            return 0;
        if (key == 8 || key == 127)
        {
            if (!line.empty())
                line.pop_back();
        }
        else if (key >= 32 && key < 256 && static_cast<int>(line.size()) < size - 1)
            line += static_cast<char>(key);
    }
}
