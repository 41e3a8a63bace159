#include "menus/menu.h"

#include "config/macro.h"
#include "config/options.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "frontend/libgui.h"

REVISION("$Rev: 9983 $");

void parse_sort_comparators(std::vector<menu_sort_key>& keys, const std::string& text)
{
    keys.clear();
    for (std::string piece : split_string(",", text))
    {
        menu_sort_key key;
        if (piece[0] == '>' || piece[0] == '<')
        {
            key.reverse = piece[0] == '>';
            piece.erase(0, 1);
            trim_string(piece);
        }
        key.name = piece;
        keys.push_back(key);
    }
}

std::vector<MenuEntry> formatted_scroller::menu_show()
{
    // Interim: see the header.
    clear_screen();
    int row = 1;
    goto_region_xy(1, row++);
    set_text_colour(title.colour);
    text_printf("%s", title.text.c_str());
    for (const MenuEntry& entry : entries)
    {
        goto_region_xy(1, row++);
        set_text_colour(entry.colour);
        text_printf("%s", entry.text.c_str());
    }
    goto_region_xy(1, row < screen_rows() ? screen_rows() : row);
    formatted_display(more);
    set_text_colour(7);
    getch_default();
    return {};
}

void linebreak_tagged_string(std::string& text, int soft_width, int hard_width)
{
    std::string out;
    int column = 0;
    size_t last_blank = std::string::npos; // in out, on the current line
    int column_after_blank = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const bool literal_lt = c == '<' && i + 1 < text.size() && text[i + 1] == '<';
        if (c == '<' && !literal_lt)
        {
            const size_t close = text.find('>', i);
            if (close != std::string::npos)
            {
                out.append(text, i, close - i + 1);
                i = close;
                continue;
            }
        }
        if (c == '\n')
        {
            out += c;
            column = 0;
            last_blank = std::string::npos;
            continue;
        }
        // The character would pass the width: break at the line's last
        // blank, or cut the line when it is still too long.
        if (column >= soft_width && last_blank != std::string::npos)
        {
            out[last_blank] = '\n';
            column -= column_after_blank;
            last_blank = std::string::npos;
        }
        if (column >= hard_width)
        {
            out += '\n';
            column = 0;
            last_blank = std::string::npos;
        }
        if (c == ' ')
        {
            last_blank = out.size();
            column_after_blank = column + 1;
        }
        out += c;
        if (literal_lt)
            out += text[++i];
        ++column;
    }
    text.swap(out);
}

void print_message_lines(const std::string& text, int channel)
{
    std::string broken = text;
    const int width = screen_columns() - 1;
    linebreak_tagged_string(broken, width, width);
    size_t start = 0;
    while (start <= broken.size())
    {
        size_t end = broken.find('\n', start);
        if (end == std::string::npos)
            end = broken.size();
        mpr(broken.substr(start, end - start), channel);
        start = end + 1;
    }
}

int entry_matches_pattern(const std::string& text, const std::string& prefix,
                          const std::string& tag)
{
    // Interim: see the header.
    const std::string subject = prefix + text;
    for (const menu_colour_mapping& rule : options.menu_colour)
        if ((rule.tag.empty() || rule.tag == tag) && rule.pattern.matches(subject))
            return rule.colour;
    return -1;
}
