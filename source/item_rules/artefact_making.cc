#include "item_rules/artefact_making.h"

#include "foundation/version.h"
#include "item_rules/item_curses.h"
#include "items/randart_roll.h"

REVISION("$Rev: 10441 $");

static void curse_quietly(item_record& item) { do_curse_item(item, true); }

bool make_item_artefact(item_record& item) { return make_item_artefact_with(item, curse_quietly); }
