#include "items/item_knowledge.h"

#include "items/identify.h"
#include "items/item_record.h"
#include "items/randart.h"

bool is_noteworthy_item(const item_record& item)
{
    // Interim: the pattern rule is still to come.
    return is_artefact(item) && item_fully_identified(item);
}
