#include "items/item_origin.h"

std::string origin_desc(const item_record&)
{
    // Interim: no origin text until item origins are built.
    return "";
}
