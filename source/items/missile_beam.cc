/*
 * Decides whether a thrown or fired item is used up at the square where it lands, combining a
 * breakage roll for its kind with the loss of items in deep liquid.
 */
#include "items/missile_beam.h"

#include <string>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "world/env.h"
#include "world/terrain.h"

REVISION("$Rev: 10385 $");

// The one-in-n breakage chance of a missile kind; 0 never breaks.
static int breakage_chance(const item_record& item)
{
    int n;
    switch (item.sub_type)
    {
    case MI_DART:
        n = 3;
        break;
    case MI_NEEDLE:
        n = get_ammo_brand(item) == SPMSL_CURARE ? 3 : 6;
        break;
    case MI_ARROW:
    case MI_BOLT:
    case MI_STONE:
    case MI_SLING_BULLET:
        n = 4;
        break;
    case MI_JAVELIN:
        n = 10;
        break;
    case MI_THROWING_NET:
        n = 0;
        break;
    default:
        n = 25;
        break;
    }
    // Steel makes breakage ten times rarer, so a javelin goes from 1 in 10 to 1 in 100, while a
    // net stays at 0 and cannot break.
    if (get_ammo_brand(item) == SPMSL_STEEL)
        n *= 10;
    return n;
}

bool setup_exploding_missile(const item_record& item, const coord_def& where, bool returning)
{
    // Interim: see the header.
    if (item_name(item, DESC_PLAIN, false, true, true).find("explod") != std::string::npos)
        return true;

    bool destroyed = false;
    if (item.base_type == OBJ_MISSILES)
    {
        const int n = breakage_chance(item);
        destroyed = n > 0 && one_chance_in(n) && one_chance_in(item.plus);
    }

    // A returning missile is lost over deep liquid only if it already broke above; one that does
    // not return is lost there whatever the roll said.
    if (is_deep_liquid_feature(grd(where)) && (!returning || destroyed))
    {
        if (can_hear_at(where))
            mpr(item_fall_sound(grd(where)), MSGCH_SOUND);
        item_was_destroyed(item, NON_MONSTER);
        destroyed = true;
    }
    return destroyed;
}
