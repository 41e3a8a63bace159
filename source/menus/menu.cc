#include "menus/menu.h"

#include "foundation/string_utils.h"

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
