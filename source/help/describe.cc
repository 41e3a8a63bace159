#include "help/describe.h"

#include "foundation/version.h"
#include "items/item_record.h"

REVISION("$Rev: 10470 $");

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
