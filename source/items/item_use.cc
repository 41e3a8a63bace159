#include "items/item_use.h"

#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "player/player.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10470 $");

bool can_wear_armour(const item_record& item, bool verbose, bool)
{
    if (item.base_type != OBJ_ARMOUR)
        return false;
    return armour_suits_body(item, !verbose);
}

void unwield_effects(bool)
{
    // Interim: see the header.
}

void merge_blood_potion_timers(item_record&, item_record&, int)
{
    // Interim: see the header.
}

void merge_blood_potion_stacks(item_record&, int)
{
    // Interim: see the header.
}

int check_blood_potion_timers(item_record&)
{
    return 0; // Interim: see the header.
}

void splash_blood_at(const coord_def&, int, int, bool, bool)
{
    // Interim: see the header.
}

void merfolk_start_swimming()
{
    you.redraw_evasion = true; // Interim: see the header.
}

bool can_use_merfolk_tail(bool)
{
    if (!you.airborne() && is_water_feature(grd(you.pos())))
        return true;
    return true; // Interim: see the header.
}
