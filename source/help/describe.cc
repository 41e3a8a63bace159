#include "help/describe.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "menus/menu.h"

REVISION("$Rev: 10184 $");

int count_wrapped_lines(const std::string& text, int width)
{
    std::string wrapped = text;
    linebreak_tagged_string(wrapped, width);
    return static_cast<int>(std::count_if(wrapped.begin(), wrapped.end(),
                                          [](char c) { return c == '\n' || c == '$'; }));
}

std::string artefact_inscription(const item_record&)
{
    // Interim: see the header.
    return "";
}

void add_artefact_inscription(item_record& item, const std::string& text)
{
    // Interim: see the header.
    if (text.empty() || item.inscription.find(text) != std::string::npos)
        return;
    if (!item.inscription.empty())
        item.inscription += ", ";
    item.inscription += text;
}

void describe_item_screen(const item_record& item, bool)
{
    // Interim: see the header.
    mpr(item_name(item, DESC_INVENTORY_EQUIP, false, false, true));
}
