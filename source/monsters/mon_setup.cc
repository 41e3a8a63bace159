#include "monsters/mon_setup.h"

#include "foundation/version.h"
#include "items/item_record.h"
#include "items/items.h"
#include "monsters/enchantments.h"
#include "monsters/monsters.h"
#include "world/env.h"

REVISION("$Rev: 10516 $");

void mark_monster_summoned(monsters& mon, int abj, bool mark_items, int summon_type)
{
    add_enchantment(mon, monster_enchantment(ENCH_ABJ, abj));
    if (summon_type != 0)
        add_enchantment(mon, monster_enchantment(ENCH_SUMMON, summon_type, KC_OTHER, 2147483647));
    if (!mark_items)
        return;
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
        if (mon.inv[slot] != NON_ITEM)
            mitm[mon.inv[slot]].flags |= ISFLAG_SUMMONED;
}

void monster_destroy_inventory(monsters& mon)
{
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
        if (mon.inv[slot] != NON_ITEM)
        {
            destroy_item(mon.inv[slot]);
            mon.inv[slot] = NON_ITEM;
        }
}
