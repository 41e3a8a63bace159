// Printing a long colour-tagged text as several messages (the line breaking
// itself lies with the mark-up, in foundation/format).
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "frontend/libgui.h"
#include "menus/menu.h"

REVISION("$Rev: 9985 $");

void print_message_lines(std::string& text, int channel)
{
    linebreak_tagged_string(text, screen_columns() - (options.delay_message_clear ? 1 : 0));
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        mpr_wrapped(text.substr(start, nl - start), channel, 0, 0);
    mpr_wrapped(text.substr(start), channel, 0, 0);
}
