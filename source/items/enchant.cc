/*
 * Tries once to raise the bonus of a weapon or missile. An item that fails the first check is left
 * untouched, even if cursed; after that the limit and a random resistance are tested, and only
 * then does the bonus rise by one. A curse turns a failure of the second step into success,
 * because lifting it counts as an effect.
 */
#include "items/enchant.h"

#include <string>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "religion/religion.h"

REVISION("$Rev: 10531 $");

bool enchant_weapon_effect(int which, bool quiet, item_record& item)
{
    bool to_hit = which == 0;
    if (!is_enchantable_weapon(item, true, to_hit))
    {
        if (!quiet)
            stock_message(STOCK_NOTHING_HAPPENS);
        return false;
    }

    const bool cursed = item_cursed(item);
    if (item.base_type == OBJ_MISSILES)
        to_hit = true;
    const int level = to_hit ? item.plus : item.plus2;

    const bool could_rise = is_enchantable_weapon(item, false, to_hit);
    // Up to +3 nothing is resisted; at +4 the chance to resist is 4 in 9, at +8 it is 8 in 9.
    if (!could_rise || (level > 3 && x_in_y_chance(level, 9)))
    {
        if (!cursed)
        {
            if (!quiet)
                stock_message(STOCK_NOTHING_HAPPENS);
            if (could_rise)
                raise_xom_interest(32, 0, false);
            return false;
        }
        if (!quiet)
            mpr_printf("%s glows silver for a moment.", item_name(item, DESC_CAP_YOUR).c_str());
        do_uncurse_item(item);
        return true;
    }

    // Taken before the bonus and the curse change, so the message names the item as it was.
    const std::string name = item_name(item, DESC_CAP_YOUR);
    if (item.base_type == OBJ_WEAPONS)
    {
        if (!quiet)
            mpr_printf("%s glows %s for a moment.", name.c_str(), to_hit ? "green" : "red");
        if (to_hit)
            ++item.plus;
        else
            ++item.plus2;
    }
    else
    {
        if (!quiet)
            mpr_printf("%s glow%s red for a moment.", name.c_str(), item.quantity == 1 ? "s" : "");
        ++item.plus;
    }
    if (cursed)
        do_uncurse_item(item);
    return true;
}
