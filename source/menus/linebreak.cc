// Breaking colour-tagged text into lines by its visible characters, and
// printing a long text as several messages.
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/version.h"
#include "frontend/libgui.h"
#include "menus/menu.h"

REVISION("$Rev: 9985 $");

// The visible-character walk: at position i, skips a tag (everything up to
// its '>', the rest of the text when it is not closed) and answers true, or
// steps over a doubled '<' and answers true with `doubled` set; false for
// any other character, which the caller counts.
static bool skip_markup(const std::string& text, size_t& i, bool& doubled)
{
    doubled = false;
    if (text[i] != '<')
        return false;
    if (i + 1 < text.size() && text[i + 1] == '<')
    {
        doubled = true;
        i += 2;
        return true;
    }
    const size_t close = text.find('>', i);
    i = close == std::string::npos ? text.size() : close + 1;
    return true;
}

int linebreak_tagged_string(std::string& text, int width)
{
    if (width < 1)
        return 0;
    int column = 0, breaks = 0;
    size_t blank = std::string::npos;
    size_t i = 0;
    while (i < text.size())
    {
        bool doubled;
        if (skip_markup(text, i, doubled))
        {
            // A doubled '<' is one character but never breaks by itself.
            if (doubled)
                ++column;
            continue;
        }
        if (text[i] == '\n')
        {
            column = 0;
            blank = std::string::npos;
            ++i;
            continue;
        }
        if (column >= width)
        {
            ++breaks;
            column = 0;
            if (blank != std::string::npos)
            {
                // The rest of the line is walked again on the new line.
                text[blank] = '\n';
                i = blank + 1;
            }
            else
                text.insert(i++, 1, '\n');
            blank = std::string::npos;
            continue;
        }
        if (text[i] == ' ' && column > 0)
            blank = i;
        ++column;
        ++i;
    }
    return breaks;
}

std::string linebreak_tagged_copy(std::string text, int width)
{
    linebreak_tagged_string(text, width);
    return text;
}

int linebreak_tagged_soft_hard(std::string& text, int soft_width, int hard_width)
{
    int column = 0, breaks = 0;
    size_t i = 0;
    while (i < text.size())
    {
        bool doubled;
        if (skip_markup(text, i, doubled))
        {
            if (doubled)
                ++column;
            continue;
        }
        const char c = text[i];
        if (c == '\n')
            column = 0;
        else if (c == ' ' && column > soft_width)
        {
            text[i] = '\n';
            ++breaks;
            column = 0;
        }
        else if (column > hard_width)
        {
            // The character starts the new line.
            text.insert(i, 1, '\n');
            ++breaks;
            column = 1;
            ++i;
        }
        else
            ++column;
        ++i;
    }
    return breaks;
}
