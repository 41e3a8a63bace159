// Cursing an item in play: the player is told unless it is quiet, and a
// curse on an item in the player's pack stirs the chaos god, most when the
// item is worn or wielded. The record's own flag is set_item_cursed
// (items/itemprop.h).
#pragma once

struct item_record;

void do_curse_item(item_record& item, bool quiet);
