#include "config/stash_filters.h"

#include "config/option_parsers.h"
#include "config/options.h"
#include "foundation/version.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"

REVISION("$Rev: 9599 $");

std::vector<item_record> stash_filters;

void add_stash_filter(item_class_type base_type, int sub_type)
{
    item_record filter;
    filter.base_type = base_type;
    filter.sub_type = static_cast<uint8_t>(sub_type);
    stash_filters.push_back(filter);
}

void parse_stash_filter(const std::string& text)
{
    const std::string::size_type colon = text.find(':');
    const std::string class_part = colon == std::string::npos ? text : text.substr(0, colon);
    const std::string sub_part = colon == std::string::npos ? "" : text.substr(colon + 1);
    // The numbers are read as atoi reads them; the sub-type is a byte.
    const int base = read_option_int(class_part);
    const int sub =
        colon == std::string::npos ? 255 : static_cast<uint8_t>(read_option_int(sub_part));

    // A part that reads as 0 without being "0" is no number: the whole text
    // may then be an item kind's name.
    if ((base == 0 && class_part != "0") || (sub == 0 && sub_part != "0"))
    {
        std::string name = text;
        const std::pair<item_class_type, int> kind = item_kind_by_name(name);
        if (kind.first == OBJ_UNASSIGNED)
        {
            options.report_option_problem("Invalid stash filter '" + text + "'");
            return;
        }
        add_stash_filter(kind.first, kind.second);
        return;
    }
    add_stash_filter(static_cast<item_class_type>(base), sub);
}
