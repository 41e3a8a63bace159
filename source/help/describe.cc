#include "help/describe.h"

#include <algorithm>

#include "foundation/version.h"
#include "menus/menu.h"

REVISION("$Rev: 10184 $");

int count_wrapped_lines(const std::string& text, int width)
{
    std::string wrapped = text;
    linebreak_tagged_string(wrapped, width);
    return static_cast<int>(
        std::count_if(wrapped.begin(), wrapped.end(), [](char c) { return c == '\n' || c == '$'; }));
}
