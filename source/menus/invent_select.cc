// Item selectors: which pack items fit a command and the sentence for an
// empty choice.
#include "menus/invent_select.h"

#include <string>

#include "config/ylua.h"
#include "foundation/version.h"
#include "item_rules/fire_command.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "menus/invent.h"
#include "monsters/mon-util.h"
#include "monsters/species.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_equip.h"

// Decides whether an item fits a selector and words the refusal when nothing in the pack does. A
// selector is either a special SELECT_ value or an item class, and both go through the same
// switch. item_matches_selector tries the cheap class comparison first, then the rule table, then
// for wielding the user's script; any_item_matches_selector applies it over the pack. The message
// functions do not repeat that test, so they are to be called once it has failed.
REVISION("$Rev: 10472 $");

// The pack index of the item is held in one of the equipment slots.
static bool pack_item_is_equipped(const item_record& item)
{
    // `link` is compared with the pack indexes in `you.equip`, so it has meaning here only for an
    // item in the pack; a negative one could match an empty equipment slot.
    if (!is_in_pack(item) || item.link < 0)
        return false;
    for (int slot = 0; slot < NUM_EQUIP; ++slot)
        if (you.equip[slot] == item.link)
            return true;
    return false;
}

// The table's rule for the selector, without the wield hook.
static bool selector_rule(const item_record& item, int selector)
{
    const int cls = item.base_type;
    switch (selector)
    {
    case SELECT_ANY:
        return true;
    case SELECT_WIELD:
    case OBJ_WEAPONS:
        return item_is_wieldable_kind(item);
    case SELECT_UNIDENTIFIED:
        return !item_fully_identified(item);
    case SELECT_EQUIPPED:
        return item_is_quivered(item) || pack_item_is_equipped(item);
    case SELECT_SPELLBOOK:
        // Manuals are left out. A book of destruction is listed until its type is identified,
        // since its absence would tell the player what it is.
        return cls == OBJ_BOOKS && item.sub_type != BOOK_MANUAL
               && (item.sub_type != BOOK_DESTRUCTION || !type_is_identified(item));
    case SELECT_RECHARGEABLE:
        return item_is_rechargeable(item, true, false);
    case SELECT_ENCHANTABLE_ARMOUR:
        return is_enchantable_armour(item, true, true);
    case SELECT_DRAINABLE_CORPSE:
        // The corpse's monster type comes from the item record; an unknown
        // one has no blood to drain.
        return cls == OBJ_CORPSES && item.sub_type == CORPSE_BODY && !food_is_rotten(item)
               && species_row(item.plus) && mons_type_has_blood(item.plus);
    case SELECT_DECK:
        return is_deck(item);
    case SELECT_THROWABLE:
        // The answer depends on the weapon in hand, so the same item can start or stop fitting
        // when the player wields something else.
        return (cls == OBJ_WEAPONS || cls == OBJ_MISSILES)
               && missile_launch_type(&you, you.weapon(0), item) != 0;
    case SELECT_CUTTING:
        return cls == OBJ_WEAPONS && can_cut_meat(item);
    case SELECT_EVOCABLE:
        return item_is_evocable(item, true, true, false);
    case SELECT_WORN_ARMOUR:
        return cls == OBJ_ARMOUR && item_is_equipped(item, false);
    case OBJ_MISSILES:
        return cls == OBJ_WEAPONS || cls == OBJ_MISSILES;
    case OBJ_ARMOUR:
        return cls == OBJ_ARMOUR && item_usable_in_form(item);
    case OBJ_WANDS:
        return cls == OBJ_WANDS;
    case OBJ_FOOD:
        return cls == OBJ_FOOD && !cannot_eat_now(item);
    case OBJ_SCROLLS:
        return cls == OBJ_SCROLLS || cls == OBJ_BOOKS;
    case OBJ_POTIONS:
        return cls == OBJ_POTIONS;
    case OBJ_BOOKS:
        return cls == OBJ_BOOKS;
    case OBJ_CORPSES:
        return cls == OBJ_CORPSES;
    case 5:
    case OBJ_JEWELLERY:
    case 9:
    case OBJ_STAVES:
    case OBJ_ORBS:
    case OBJ_MISCELLANY:
    case OBJ_GOLD:
        return cls == selector;
    default:
        return false;
    }
}

bool item_matches_selector(const item_record& item, int selector)
{
    if (selector == SELECT_ANY)
        return true;
    // Food and armour skip this shortcut because their class alone is not enough. Armour that
    // can't be used in the present form has the right class, but must reach selector_rule to be
    // turned down.
    if (selector == item.base_type && selector != OBJ_FOOD && selector != OBJ_ARMOUR)
        return true;
    if (selector_rule(item, selector))
        return true;
    // Only SELECT_WIELD reaches the script; OBJ_WEAPONS shares its table rule but stops here.
    if (selector != SELECT_WIELD)
        return false;
    // The user's script may allow more things to be wielded.
    return ylua.lua_call_boolean(false, "ch_item_wieldable", "u",
                                 static_cast<void*>(const_cast<item_record*>(&item)));
}

// Stops at the first fit. For SELECT_ANY it is false only when the pack is empty.
bool any_item_matches_selector(int selector)
{
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        if (is_valid_item(you.inv[slot]) && item_matches_selector(you.inv[slot], selector))
            return true;
    return false;
}

// Why no armour can be put on: melded, unwearable in this form, or none.
static std::string armour_message()
{
    // Usable armour is passed over, so the answers hold only when no armour in the pack fits. A
    // worn piece that can't be used in this form decides at once, even after carried pieces have
    // set `found`.
    bool found = false;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (!is_valid_item(item) || item.base_type != OBJ_ARMOUR || item_usable_in_form(item))
            continue;
        if (item_is_equipped(item, false))
            return "Your armour is currently melded into you.";
        found = true;
    }
    return found ? "You aren't carrying any armour you can wear in your current form."
                 : "You aren't carrying any armour.";
}

// Takes the caller's word that nothing fits and looks at the pack only for armour. Selectors
// without a sentence of their own, such as SELECT_EQUIPPED or OBJ_JEWELLERY, get the general one
// at the end.
std::string no_selectable_items_message(int selector)
{
    switch (selector)
    {
    case SELECT_ANY:
        return "You aren't carrying anything.";
    case SELECT_WIELD:
    case OBJ_WEAPONS:
        return "You aren't carrying any weapons.";
    case SELECT_UNIDENTIFIED:
        return "You don't have any unidentified items.";
    case SELECT_SPELLBOOK:
        return "You aren't carrying any spellbooks.";
    case SELECT_RECHARGEABLE:
        return "You aren't carrying any rechargeable items.";
    case SELECT_ENCHANTABLE_ARMOUR:
        return "You aren't carrying any armour which can be enchanted further.";
    case SELECT_DRAINABLE_CORPSE:
    case OBJ_CORPSES:
        return "You aren't carrying any corpses which you can drain.";
    case SELECT_DECK:
        return "You aren't carrying any decks from which to draw.";
    case SELECT_THROWABLE:
        return "You aren't carrying any items that might be thrown or fired.";
    case SELECT_CUTTING:
        return "You aren't carrying any sharp implements.";
    case SELECT_EVOCABLE:
        return "You aren't carrying any items that can be evoked.";
    case OBJ_ARMOUR:
        return armour_message();
    case OBJ_WANDS:
        return "You aren't carrying any wands.";
    case OBJ_FOOD:
        return "You aren't carrying any food.";
    case OBJ_SCROLLS:
    case OBJ_BOOKS:
        return "You aren't carrying any books or scrolls.";
    case OBJ_POTIONS:
        return "You aren't carrying any potions.";
    default:
        return "You aren't carrying any such object.";
    }
}
