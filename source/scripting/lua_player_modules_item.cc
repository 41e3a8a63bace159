// The `item` module: what user scripts learn of pack and floor items (names,
// classes, slots, identification as the player knows it) and the item
// actions they may start (wield, wear, put on, remove, drop, pick up).
#include "scripting/lua_player_modules_item.h"

#include <climits>
#include <iterator>
#include <lua.hpp>
#include <string>

#include "config/options.h"
#include "config/ylua.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/drop.h"
#include "item_rules/jewellery.h"
#include "item_rules/pickup.h"
#include "item_rules/wear.h"
#include "item_rules/wield.h"
#include "items/identify.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/skills2.h"
#include "player_rules/food_prompts.h"
#include "scripting/lua_player_modules.h"
#include "scripting/lua_player_modules_internal.h"

// Scripts hold items as bare addresses, so functions that take an item first pass it through
// `lua_item_argument`, which raises a Lua error for an address it does not accept and gives null
// for a null pointer. Queries then test `lua_valid_item` before reading the record and push what
// they learn. Actions also stop once `you.turn_is_over`, turn the address into a pack slot or a
// floor index, and hand that to the game's own commands. The number a function returns is its
// count of pushed results; 0 reads as nil in a script's assignment. `open_item_module` at the end
// ties the script names to these functions.
REVISION("$Rev: 10541 $");

// The jewellery names of `subtype`: the rings by sub-type, then the amulets
// from the entry after the last ring on.
static const char* const jewellery_names[] = {
    "regeneration",
    "protection",
    "protection from fire",
    "poison resistance",
    "protection from cold",
    "strength",
    "slaying",
    "see invisible",
    "invisibility",
    "hunger",
    "teleportation",
    "evasion",
    "sustain abilities",
    "sustenance",
    "dexterity",
    "intelligence",
    "wizardry",
    "magical power",
    "levitation",
    "life protection",
    "protection from magic",
    "fire",
    "ice",
    "teleport control",
    "rage",
    "resist slowing",
    "clarity",
    "warding",
    "resist corrosion",
    "gourmand",
    "conservation",
    "controlled flight",
    "inaccuracy",
    "resist mutation",
};
// Ties the table to the enums: a ring or amulet kind added without a name, or a name without a
// kind, stops the build instead of shifting later names. The order still has to be kept by hand.
static_assert(std::size(jewellery_names) == LAST_RING + 1 + LAST_AMULET + 1 - AMU_FIRST_AMULET,
              "one name per ring and amulet kind");
// Amulet sub-types start past a gap; their names follow the rings'.
constexpr int AMULET_NAME_OFFSET = AMU_FIRST_AMULET - (LAST_RING + 1);

// Null means the sub-type has no name, and `item_subtype` then pushes nil for the word.
static const char* jewellery_name(int sub_type)
{
    // Closes the gap between the two enums: AMU_FIRST_AMULET becomes entry LAST_RING + 1, the
    // first name after the rings, and AMU_FIRST_AMULET + 2 becomes LAST_RING + 3.
    const int entry = sub_type >= AMU_FIRST_AMULET ? sub_type - AMULET_NAME_OFFSET : sub_type;
    // A sub-type inside the gap is not shifted, so without this test LAST_RING + 1 would read the
    // first amulet's name.
    if (sub_type > LAST_RING && sub_type < AMU_FIRST_AMULET)
        return nullptr;
    // Catches negative sub-types and those past the last amulet, which would index outside the
    // table.
    if (entry < 0 || entry >= static_cast<int>(std::size(jewellery_names)))
        return nullptr;
    return jewellery_names[entry];
}

// The slot number goes first and its name second; scripts receive them in that order.
static int push_slot_and_name(lua_State* ls, int slot)
{
    lua_pushnumber(ls, slot);
    lua_pushstring(ls, equipment_slot_name(slot));
    return 2;
}

// Two nils keep the result count the same as that of a successful answer, so a script can always
// unpack two values.
static int push_nil_pair(lua_State* ls)
{
    lua_pushnil(ls);
    lua_pushnil(ls);
    return 2;
}

// False covers both an ordinary item and an artefact whose properties the player has not yet
// learned, so the script gets no hint of the latter. A null or invalid item answers nothing.
static int item_artefact(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item))
        return 0;
    lua_pushboolean(ls, has_ident_flags(*item, ISFLAG_PROPERTIES_KNOWN)
                            && (is_random_artefact(*item) || is_fixed_artefact(*item)));
    return 1;
}

// An item whose type is not identified answers nothing, as an invalid one does, rather than false:
// false is kept for an identified item without a brand.
static int item_branded(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item) || !type_is_identified(*item))
        return 0;
    bool branded = false;
    // Each class keeps its brand behind its own query; classes not listed here are never branded.
    switch (item->base_type)
    {
    case OBJ_WEAPONS:
        branded = weapon_brand_of(*item) != 0;
        break;
    case OBJ_MISSILES:
        branded = get_ammo_brand(*item) != 0;
        break;
    case OBJ_ARMOUR:
        branded = get_armour_ego_type(*item) != 0;
        break;
    default:
        break;
    }
    lua_pushboolean(ls, branded);
    return 1;
}

static int item_class(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item))
    {
        lua_pushnil(ls);
        return 1;
    }
    // An absent second argument reads as false, so scripts may leave it out.
    lua_pushstring(ls, item_class_name(item->base_type, lua_toboolean(ls, 2)).c_str());
    return 1;
}

// The words of `subtype` for the potions that scripts tell apart.
static const char* potion_word(int sub_type)
{
    // The three gain potions share one word; a script that must tell them apart uses the sub-type
    // number that `item_subtype` returns as well.
    switch (sub_type)
    {
    case POT_GAIN_STRENGTH:
    case POT_GAIN_DEXTERITY:
    case POT_GAIN_INTELLIGENCE:
        return "gain ability";
    case POT_PORRIDGE:
        return "porridge";
    case POT_WATER:
        return "water";
    case POT_BERSERK_RAGE:
        return "berserk";
    case POT_CURE_MUTATION:
        return "cure mutation";
    case POT_BLOOD:
        return "blood";
    case POT_COAGULATED_BLOOD:
        return "coagulated blood";
    default:
        return nullptr;
    }
}

// Answers a word and the sub-type number. The word can be nil while the number is set, as for an
// identified potion that `potion_word` does not list; both are nil when the item is invalid or its
// type is unknown to the player.
static int item_subtype(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item) || !type_is_identified(*item))
        return push_nil_pair(ls);
    const char* word = nullptr;
    if (item->base_type == OBJ_JEWELLERY)
        word = jewellery_name(item->sub_type);
    else if (item->base_type == OBJ_POTIONS)
        word = potion_word(item->sub_type);
    else if (item->base_type == OBJ_BOOKS)
        word = item->sub_type == BOOK_MANUAL ? "manual" : "spellbook";
    if (word)
        lua_pushstring(ls, word);
    else
        lua_pushnil(ls);
    lua_pushnumber(ls, item->sub_type);
    return 2;
}

// False also stands for a curse the player has not discovered, so scripts cannot read it as proof
// that the item is uncursed.
static int item_cursed_fn(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    lua_pushboolean(ls, lua_valid_item(item) && has_ident_flags(*item, ISFLAG_CURSE_KNOWN)
                            && item_cursed(*item));
    return 1;
}

static int item_worn(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    // The pack test comes first because it turns null into -1, which keeps `*item` from being
    // evaluated for a null pointer. Floor items end here too and answer two nils.
    const int slot = lua_pack_slot_of(item) != -1 ? get_equip_slot(*item) : -1;
    return slot == -1 ? push_nil_pair(ls) : push_slot_and_name(ls, slot);
}

// The description argument of the name functions: a word, a number or the
// plain form.
static name_detail_level description_argument(lua_State* ls, int arg)
{
    // Tests the exact type, since `lua_isnumber` would also accept a string such as "3"; a string
    // is looked up as a word below.
    if (lua_type(ls, arg) == LUA_TNUMBER)
    {
        // A number that is no description level names plainly.
        const int level = lua_int_in_range(lua_tonumber(ls, arg));
        // The conversion has already held huge values to the int range, so 1e12 arrives as
        // INT_MAX, fails this test and names plainly instead of becoming an arbitrary enum value.
        return level >= DESC_CAP_THE && level <= DESC_EMPTY ? static_cast<name_detail_level>(level)
                                                            : DESC_PLAIN;
    }
    if (lua_type(ls, arg) == LUA_TSTRING)
        return description_type_by_name(lua_tostring(ls, arg));
    return DESC_PLAIN;
}

// Shared by `name` and `name_coloured`, so both read arguments 2 and 3 alike and give the same
// wording.
static std::string script_item_name(lua_State* ls, const item_record& item)
{
    return item_name(item, description_argument(ls, 2), lua_toboolean(ls, 3), false, true, false);
}

static int item_name_fn(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item))
    {
        lua_pushnil(ls);
        return 1;
    }
    lua_pushstring(ls, script_item_name(ls, *item).c_str());
    return 1;
}

static int item_name_coloured(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item))
    {
        lua_pushnil(ls);
        return 1;
    }
    const std::string name = script_item_name(ls, *item);
    // The colour is matched on the name before any '<' is doubled, so patterns see the text as the
    // player does. A negative result means no colour, and lightgrey is used.
    const int colour = entry_matches_pattern(name, item_prefix_for_menu(*item, true), "");
    const std::string colour_word = colour < 0 ? "lightgrey" : colour_name(colour);
    // The inscription is the player's text: inside mark-up its '<' is doubled.
    const std::string text =
        "<" + colour_word + ">" + replace_all(name, "<", "<<") + "</" + colour_word + ">";
    lua_pushstring(ls, text.c_str());
    return 1;
}

// Null and invalid items count as 0, so scripts can compare the result without testing for nil.
static int item_quantity(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    lua_pushnumber(ls, lua_valid_item(item) ? item->quantity : 0);
    return 1;
}

static int item_inslot(lua_State* ls)
{
    const int slot = lua_check_int(ls, 1);
    // Numbers too large for an int arrive as INT_MAX and NaN as INT_MIN, so the range test refuses
    // both before `you.inv` is indexed. The script receives the address of the slot's record, not
    // a copy: after a swap, the same value refers to whatever the slot then holds.
    if (slot >= 0 && slot < ENDOFPACK && is_valid_item(you.inv[slot]))
        lua_push_item(ls, &you.inv[slot]);
    else
        lua_pushnil(ls);
    return 1;
}

static int item_slot(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item))
    {
        lua_pushnil(ls);
        return 1;
    }
    const int slot = lua_pack_slot_of(item);
    // A pack item's slot comes from its address. Any other item answers with the index of the
    // letter stored in its own `slot` field, which says nothing about where it lies now.
    lua_pushnumber(ls, slot != -1 ? slot : letter_to_index(item->slot));
    return 1;
}

static int item_ininventory(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    lua_pushboolean(ls, lua_valid_item(item) && lua_pack_slot_of(item) != -1);
    return 1;
}

static int item_inventory(lua_State* ls)
{
    // The single result is whatever `lua_push_pack_items` leaves on top of the stack.
    lua_push_pack_items(ls);
    return 1;
}

static int item_letter_to_index(lua_State* ls)
{
    size_t length = 0;
    // The strict type test keeps the number 5 from being taken as the text "5". The length comes
    // from Lua, so "" and "ab" are both refused below with no result.
    const char* text = lua_type(ls, 1) == LUA_TSTRING ? lua_tolstring(ls, 1, &length) : nullptr;
    if (!text || length != 1)
        return 0;
    // Without the cast, a byte above 127 would reach `letter_to_index` as a negative number where
    // char is signed.
    lua_pushnumber(ls, letter_to_index(static_cast<unsigned char>(text[0])));
    return 1;
}

static int item_index_to_letter(lua_State* ls)
{
    const int index = lua_check_int(ls, 1);
    const char letter[2] = {index >= 0 && index < ENDOFPACK ? index_to_letter(index) : '?', '\0'};
    lua_pushstring(ls, letter);
    return 1;
}

static int item_swap_slots(lua_State* ls)
{
    const int from = lua_check_int(ls, 1);
    const int to = lua_check_int(ls, 2);
    const bool verbose = lua_toboolean(ls, 3);
    // Only `from` must hold an item; `to` may be empty, which makes the swap a plain move. Refused
    // and completed swaps both answer nothing.
    if (from < 0 || from >= ENDOFPACK || to < 0 || to >= ENDOFPACK || from == to
        || !is_valid_item(you.inv[from]))
    {
        return 0;
    }
    exchange_inventory_slots(from, to, verbose);
    return 0;
}

// The pack slot of a valid pack item, else -1.
static int valid_pack_slot(const item_record* item)
{
    // Never -1 for an item that is safe to act on by slot: any other result means `item` is
    // non-null and valid, and callers dereference it on that strength.
    return lua_valid_item(item) ? lua_pack_slot_of(item) : -1;
}

// Unlike `item_wear` and `item_puton`, this does not stop at slot -1, so nil-like and floor items
// reach the command too. The argument is checked before the turn test, so a bad address raises its
// error even when the turn is over.
static int item_wield(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (you.turn_is_over)
        return 0;
    // Slot -1 with auto-wield is the weapon swap.
    lua_pushboolean(ls, wield_command(true, valid_pack_slot(item), true, false, true));
    return 1;
}

// Answers nothing when no attempt was made, and a boolean when `wear_armour` was called.
static int item_wear(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (you.turn_is_over)
        return 0;
    const int slot = valid_pack_slot(item);
    if (slot == -1)
        return 0;
    lua_pushboolean(ls, wear_armour(slot, false));
    return 1;
}

static int item_puton(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (you.turn_is_over)
        return 0;
    const int slot = valid_pack_slot(item);
    if (slot == -1)
        return 0;
    lua_pushboolean(ls, puton_jewellery(slot));
    return 1;
}

// Refusals are told to the player as messages, and the script gets no result for them.
static int item_remove(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (you.turn_is_over)
    {
        mpr("Turn is over");
        return 0;
    }
    const int slot = valid_pack_slot(item);
    if (slot == -1)
    {
        mpr("Bad item");
        return 0;
    }
    // Reading the item is allowed here because a slot other than -1 implies a valid pack item.
    const int eq = get_equip_slot(*item);
    if (eq == -1)
    {
        mpr("Item is not equipped");
        return 0;
    }
    // The equipment slot picks the command. The weapon case makes the same call as `item_wield`
    // with slot -1, the weapon swap. The armour test relies on the armour slots lying together
    // from EQ_CLOAK to EQ_BODY_ARMOUR; whatever is left is treated as jewellery.
    bool result = false;
    if (eq == EQ_WEAPON)
        result = wield_command(true, -1, true, false, true);
    else if (eq >= EQ_CLOAK && eq <= EQ_BODY_ARMOUR)
        result = takeoff_armour(slot);
    else
        result = remove_jewellery(slot, false);
    lua_pushboolean(ls, result);
    return 1;
}

static int item_drop(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (you.turn_is_over)
        return 0;
    const int slot = valid_pack_slot(item);
    if (slot == -1)
        return 0;
    // Worn and wielded items are refused before `drop_item` is reached, with false and a reason as
    // a second result.
    if (get_equip_slot(*item) != -1)
    {
        lua_pushboolean(ls, false);
        lua_pushstring(ls, "Can't drop worn items");
        return 2;
    }
    int quantity = item->quantity;
    if (lua_type(ls, 2) == LUA_TNUMBER)
    {
        // With a stack of 5, asking for 3 or 3.9 drops 3, while 0, 0.5, -1 and 9 fall outside 1..5
        // and drop the whole stack.
        const int wanted = lua_int_in_range(lua_tonumber(ls, 2));
        if (wanted > 0 && wanted <= item->quantity)
            quantity = wanted;
    }
    lua_pushboolean(ls, drop_item(slot, quantity));
    return 1;
}

// Picks up `quantity` of a floor item of the player's cell; false for no
// item, a pack item, or an item elsewhere.
static bool pick_up_one(const item_record* item, int quantity)
{
    if (!lua_valid_item(item) || lua_pack_slot_of(item) != -1 || !in_bounds(you.pos()))
        return false;
    // Looks the item up among those on the player's cell, so an item of the level array that lies
    // elsewhere yields NON_ITEM and is not taken.
    const int index = item_index_in_stack(*item, you.pos());
    return index != NON_ITEM && pickup_single_item(index, quantity);
}

// Takes either one item with an optional quantity, or a list whose elements are items or {item,
// quantity} pairs. The single form obeys an exclusive hook restriction; the list form does not.
static int item_pickup(lua_State* ls)
{
    if (lua_islightuserdata(ls, 1))
    {
        const item_record* item = lua_item_argument(ls, 1);
        if (you.turn_is_over)
            return 0;
        // Without a number the whole stack is wanted. The 0 for an invalid item only avoids
        // reading it, as `pick_up_one` refuses that item anyway.
        const int quantity = lua_type(ls, 2) == LUA_TNUMBER ? lua_int_in_range(lua_tonumber(ls, 2))
                             : lua_valid_item(item)         ? item->quantity
                                                            : 0;
        // What is not picked up answers nil.
        if (pick_up_one(item, quantity))
            lua_pushnumber(ls, 1);
        else
            lua_pushnil(ls);
        return 1;
    }
    if (!lua_istable(ls, 1))
        return 0;
    // Each element of the list is charged to the watchdog before the walk.
    charge_lua_instructions(ls, static_cast<long>(lua_objlen(ls, 1)));
    if (you.turn_is_over)
        return 0;
    // Counts list elements picked up, not the units in their stacks.
    int picked = 0;
    // A table this long does not fit in the interpreter's memory; the bound
    // only keeps the walk finite.
    for (int i = 1; i < INT_MAX; ++i)
    {
        // The raw read skips metamethods, so no script code runs during the walk. The first nil
        // ends the list: elements after a hole are not reached.
        lua_rawgeti(ls, 1, i);
        if (lua_isnil(ls, -1))
        {
            lua_pop(ls, 1);
            break;
        }
        const item_record* item = nullptr;
        // An element that gives no quantity passes -1 on to `pickup_single_item`, where the single
        // form passes the stack's size.
        int quantity = -1;
        // A fixed index, because the pushes below would make -1 refer to something other than the
        // element.
        const int element = lua_gettop(ls);
        if (lua_istable(ls, element))
        {
            // In {item, 3} entry 1 is the item and entry 2 the quantity. The type is tested before
            // `lua_checked_item`, which raises an error for anything but light userdata; here a
            // wrong type leaves the item null and ends the walk at `pick_up_one`.
            lua_rawgeti(ls, element, 1);
            if (lua_islightuserdata(ls, -1))
                item = lua_checked_item(ls, -1, 1, false);
            lua_pop(ls, 1);
            lua_rawgeti(ls, element, 2);
            if (lua_type(ls, -1) == LUA_TNUMBER)
                quantity = lua_int_in_range(lua_tonumber(ls, -1));
            lua_pop(ls, 1);
        }
        else if (lua_islightuserdata(ls, element))
            item = lua_checked_item(ls, element, 1, false);
        // Drops the element itself, leaving the Lua stack as the pass found it; otherwise it would
        // grow with each element of a long list.
        lua_pop(ls, 1);
        // The first failure ends the walk, so if the third of five elements fails, the answer is 2
        // and the last two are not tried.
        if (!pick_up_one(item, quantity))
            break;
        ++picked;
    }
    if (picked == 0)
        lua_pushnil(ls);
    else
        lua_pushnumber(ls, picked);
    return 1;
}

static int item_equipped_at(lua_State* ls)
{
    int eq = -1;
    if (lua_type(ls, 1) == LUA_TNUMBER)
        eq = lua_int_in_range(lua_tonumber(ls, 1));
    else if (lua_type(ls, 1) == LUA_TSTRING)
        eq = equip_slot_from_name(lua_tostring(ls, 1));
    // Arguments of another type kept -1 and stop here as well. An unusable slot answers nothing,
    // while a real slot with no item answers nil.
    if (eq < 0 || eq >= NUM_EQUIP)
        return 0;
    const int slot = you.equip[eq];
    // `you.equip` holds a pack slot number; it is checked against the pack before it is used as an
    // index.
    if (slot < 0 || slot >= ENDOFPACK || !is_valid_item(you.inv[slot]))
        lua_pushnil(ls);
    else
        lua_push_item(ls, &you.inv[slot]);
    return 1;
}

static int item_equipped(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    // The first test guards the second: a null item gives -1 and is never dereferenced.
    lua_pushboolean(ls, valid_pack_slot(item) != -1 && get_equip_slot(*item) != -1);
    return 1;
}

// Tells where an item of this kind would be worn or wielded, whether or not it is now; `item_worn`
// tells where it actually is.
static int item_equip_type(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item))
        return 0;
    int eq = -1;
    switch (item->base_type)
    {
    case OBJ_WEAPONS:
    case OBJ_STAVES:
        eq = EQ_WEAPON;
        break;
    case OBJ_ARMOUR:
        eq = get_armour_slot(*item);
        // An armour slot outside the armour range is turned into -1, so the script gets two nils.
        if (eq < EQ_CLOAK || eq > EQ_BODY_ARMOUR)
            eq = -1;
        break;
    case OBJ_JEWELLERY:
        // A ring answers EQ_RINGS_ANY, not the slot of a particular ring.
        eq = jewellery_is_amulet(*item) ? EQ_AMULET : EQ_RINGS_ANY;
        break;
    default:
        break;
    }
    return eq == -1 ? push_nil_pair(ls) : push_slot_and_name(ls, eq);
}

static int item_weap_skill(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item))
        return 0;
    // The ranged skill is asked first. SK_THROWING is not taken as final, and `weapon_skill` then
    // decides.
    int skill = range_skill(*item);
    if (skill == SK_THROWING)
        skill = weapon_skill(*item);
    const char* name = skill_label(skill);
    // SK_FIGHTING is treated as having no weapon skill, and answers nothing like a skill without a
    // label.
    if (skill == SK_FIGHTING || !name)
        return 0;
    lua_pushstring(ls, name);
    lua_pushnumber(ls, skill);
    return 2;
}

static int item_dropped(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item))
        return 0;
    // Reduced to true or false, since the raw flag bit would mean nothing to a script.
    lua_pushboolean(ls, (item->flags & ISFLAG_DROPPED) != 0);
    return 1;
}

static int item_can_cut_meat(lua_State* ls)
{
    const item_record* item = lua_item_argument(ls, 1);
    if (!lua_valid_item(item))
        return 0;
    lua_pushboolean(ls, can_cut_meat(*item));
    return 1;
}

void open_item_module(lua_State* ls)
{
    // The null pair marks the end of the list for the registration code, so new entries go above
    // it.
    static const luaL_Reg item_functions[] = {
        {"artefact", item_artefact},
        {"branded", item_branded},
        {"class", item_class},
        {"subtype", item_subtype},
        {"cursed", item_cursed_fn},
        {"worn", item_worn},
        {"name", item_name_fn},
        {"name_coloured", item_name_coloured},
        {"quantity", item_quantity},
        {"inslot", item_inslot},
        {"slot", item_slot},
        {"ininventory", item_ininventory},
        {"inventory", item_inventory},
        {"letter_to_index", item_letter_to_index},
        {"index_to_letter", item_index_to_letter},
        {"swap_slots", item_swap_slots},
        {"wield", item_wield},
        {"wear", item_wear},
        {"puton", item_puton},
        {"remove", item_remove},
        {"drop", item_drop},
        {"pickup", item_pickup},
        {"equipped_at", item_equipped_at},
        {"equipped", item_equipped},
        {"equip_type", item_equip_type},
        {"weap_skill", item_weap_skill},
        {"dropped", item_dropped},
        {"can_cut_meat", item_can_cut_meat},
        {nullptr, nullptr},
    };
    // The extra 1 is the closing null pair. Adding or removing a function means changing the 28 as
    // well.
    static_assert(std::size(item_functions) == 28 + 1, "the 28 functions of item");
    open_lua_module(ls, "item", item_functions);
}
