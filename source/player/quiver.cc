/*
 * Picks the pack slot that the next shot or throw will use. The quiver remembers a copy of an item
 * per ammo type rather than a slot, and looks it up in the pack on demand, so an item that has
 * moved can still be found. When the remembered item isn't carried, the choice falls to the fire
 * order, a list sorted by the player's option entries. Firing, wielding and pack changes reach the
 * quiver through its on_ methods. A step that changes item properties belongs inside a
 * preserve_quiver_slots scope, or a copy may stop matching its stack.
 */
#include "player/quiver.h"
#include "items/item_choice.h"

#include <algorithm>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "player/player.h"
#include "player/skills2.h"

REVISION("$Rev: 9763 $");

// ---------------------------------------------------------------------------
// Ammo types.

ammo_type ammo_type_for_launcher(const item_record* launcher)
{
    if (!launcher || launcher->base_type != OBJ_WEAPONS)
        return AMMO_THROW;
    switch (launcher->sub_type)
    {
    // Bow and longbow share a type, so changing between them keeps the same remembered ammunition.
    case WPN_BOW:
    case WPN_LONGBOW:
        return AMMO_BOW;
    case WPN_SLING:
        return AMMO_SLING;
    case WPN_CROSSBOW:
        return AMMO_CROSSBOW;
    case WPN_HAND_CROSSBOW:
        return AMMO_HAND_CROSSBOW;
    case WPN_BLOWGUN:
        return AMMO_BLOWGUN;
    default:
        return AMMO_THROW;
    }
}

const char* ammo_type_plural(int type)
{
    switch (type)
    {
    case AMMO_THROW:
        return "throwing";
    case AMMO_BOW:
        return "bows";
    case AMMO_SLING:
        return "slings";
    case AMMO_CROSSBOW:
        return "crossbows";
    case AMMO_BLOWGUN:
        return "blowguns";
    default:
        return "hand crossbows";
    }
}

const char* ammo_type_singular(int type)
{
    switch (type)
    {
    case AMMO_THROW:
        return "throwing";
    case AMMO_BOW:
        return "bow";
    case AMMO_SLING:
        return "sling";
    case AMMO_CROSSBOW:
        return "crossbow";
    case AMMO_BLOWGUN:
        return "blowgun";
    default:
        return "hand crossbow";
    }
}

// ---------------------------------------------------------------------------
// Finding remembered items and ordering the candidates.

static bool quiver_item_matches(const item_record& item, const item_record& pack_item, bool loose)
{
    if (loose)
        return items_stack(item, pack_item, true);
    return items_similar(item, pack_item) && item.slot == pack_item.slot;
}

int find_quivered_in_pack(const item_record& item)
{
    if (!is_valid_item(item))
        return -1;
    // The strict pass covers the whole pack before the loose one starts, so the stack with the
    // remembered letter wins over an earlier one that would merely stack. If the remembered stack
    // was at slot 4 and is used up, a stackable one at slot 2 is taken instead.
    for (int loose = 0; loose < 2; ++loose)
        for (int i = 0; i < ENDOFPACK; ++i)
            if (you.inv[i].quantity != 0 && quiver_item_matches(item, you.inv[i], loose != 0))
                return i;
    return -1;
}

// A thrown weapon of returning whose brand the player knows.
static bool is_known_returning(const item_record& item)
{
    return item.special == SPWPN_RETURNING && (item.flags & ISFLAG_TYPE_KNOWN);
}

// bits is one fire_order entry and may combine several kinds; meeting one of them is enough.
static bool item_matches_fire_bits(const item_record& item, int bits, const item_record* launcher)
{
    // Tested ahead of the item's class, so the inscription admits even items that the later tests
    // would reject.
    if ((bits & FIRE_INSCRIBED) && item.inscription.find("+f") != std::string::npos)
        return true;
    if (item.base_type == OBJ_MISSILES)
    {
        switch (item.sub_type)
        {
        case MI_DART:
            if (bits & FIRE_DART)
                return true;
            break;
        case MI_STONE:
            if (bits & FIRE_STONE)
                return true;
            break;
        case MI_JAVELIN:
            if (bits & FIRE_JAVELIN)
                return true;
            break;
        case MI_LARGE_ROCK:
            if (bits & FIRE_ROCK)
                return true;
            break;
        case MI_THROWING_NET:
            if (bits & FIRE_NET)
                return true;
            break;
        default:
            break;
        }
        return (bits & FIRE_LAUNCHER) && launcher && ammo_fits_launcher(item, *launcher);
    }
    if (item.base_type != OBJ_WEAPONS || !is_throwable(&you, item, false))
        return false;
    // Comes before the kinds below, so a throwable weapon known to return qualifies whatever its
    // sub_type.
    if ((bits & FIRE_RETURNING) && is_known_returning(item))
        return true;
    switch (item.sub_type)
    {
    case WPN_DAGGER:
        return (bits & FIRE_DAGGER) != 0;
    case WPN_SPEAR:
        return (bits & FIRE_SPEAR) != 0;
    case WPN_HAND_AXE:
        return (bits & FIRE_HAND_AXE) != 0;
    case WPN_CLUB:
        return (bits & FIRE_CLUB) != 0;
    default:
        return false;
    }
}

// The wielded weapon stays in hand unless it comes back when thrown and the
// player has learnt to throw.
static bool wielded_weapon_stays(const item_record& item)
{
    return item.base_type == OBJ_WEAPONS
           && !(weapon_brand_of(item) == SPWPN_RETURNING && you.skills[SK_THROWING] > 0);
}

void build_fire_order(std::vector<int>& order, bool ignore_inscriptions,
                      const item_record* launcher)
{
    order.clear();
    const int first = ignore_inscriptions ? 0 : options.fire_items_start;

    // While the player is held, fire_order entries and inscriptions are not consulted: fitting
    // ammunition is listed by slot alone.
    if (you.attribute[ATTR_HELD])
    {
        // In a net only a blowgun can still be used.
        if (launcher && launcher->base_type == OBJ_WEAPONS && launcher->sub_type == WPN_BLOWGUN)
            for (int i = std::max(first, 0); i < ENDOFPACK; ++i)
                if (is_valid_item(you.inv[i]) && ammo_fits_launcher(you.inv[i], *launcher))
                    order.push_back(i);
        return;
    }

    std::vector<int> keys;
    for (int i = std::max(first, 0); i < ENDOFPACK; ++i)
    {
        const item_record& item = you.inv[i];
        if (!is_valid_item(item))
            continue;
        if (i == you.equip[EQ_WEAPON] && wielded_weapon_stays(item))
            continue;
        if (missile_launch_type(&you, launcher, item) == 0)
            continue;
        if (!ignore_inscriptions && item.inscription.find("=f") != std::string::npos)
            continue;
        ASSERT(is_valid_item(item));
        const std::vector<int>& entries = options.fire_order;
        for (size_t j = 0; j < entries.size(); ++j)
        {
            if (item_matches_fire_bits(item, entries[j], launcher))
            {
                // Packs entry and slot into one number so that a plain sort orders by entry, then
                // slot: entry 2 and slot 5 give 2 * 65536 + 5 = 131077, and the mask 0xFFFF brings
                // back 5. The break keeps a slot from being listed twice when several entries
                // match it.
                keys.push_back(static_cast<int>(j) * 65536 + i);
                break;
            }
        }
    }
    std::sort(keys.begin(), keys.end());
    for (const int key : keys)
        order.push_back(key & 0xFFFF);
}

// ---------------------------------------------------------------------------
// The record's operations.

void quiver_state::wanted_item(const item_record** item, int* slot) const
{
    const item_record& remembered = m_last_used_of_type[m_last_used_type];
    // The lookup gives -1 both for nothing remembered and for an item no longer carried. In those
    // cases item points into this quiver, so what the caller sees through it changes once that
    // type is set again.
    const int found = find_quivered_in_pack(remembered);
    if (item)
        *item = found == -1 ? &remembered : &you.inv[found];
    if (slot)
        *slot = found;
}

void quiver_state::fire_order(std::vector<int>& order) const
{
    build_fire_order(order, false, you.weapon(0));
}

int quiver_next_item(const quiver_state* quiver, std::string* reason)
{
    if (reason)
        reason->clear();
    if (!quiver)
        return -1;

    // A remembered item that is still carried is used without consulting the fire order, even if
    // an inscription or fire_items_start would keep it out.
    int slot = -1;
    quiver->wanted_item(nullptr, &slot);
    if (slot != -1)
        return slot;

    std::vector<int> order;
    build_fire_order(order, false, you.weapon(0));
    if (!order.empty())
        return order[0];

    // Repeats the search from slot 0 without inscriptions to explain the failure; the result stays
    // -1. If fire_items_start is 5 and the first hit is slot 2, the option is blamed, otherwise
    // the "=f" inscription on that first hit.
    build_fire_order(order, true, you.weapon(0));
    if (reason)
    {
        if (order.empty())
            *reason = "No suitable missiles.";
        else if (options.fire_items_start > order[0])
            *reason = make_stringf("Nothing suitable (fire_items_start = '%c').",
                                   index_to_letter(options.fire_items_start));
        else
            *reason = make_stringf("Nothing suitable (ignored '=f'-inscribed item on '%c').",
                                   index_to_letter(order[0]));
    }
    return -1;
}

static item_record single_copy(const item_record& item)
{
    item_record copy = item;
    // One piece stands for the whole stack, so the copy doesn't depend on how many are left.
    copy.quantity = 1;
    return copy;
}

void quiver_state::on_item_fired(const item_record& item, bool explicitly_chosen)
{
    if (!explicitly_chosen)
    {
        you.redraw_quiver = true;
        return;
    }
    const item_record* weapon = you.weapon(0);
    // Ammunition goes under the wielded launcher's type, everything else under AMMO_THROW.
    // Throwing a spear by choice with a bow in hand thus makes throwing current and leaves the
    // remembered bow ammunition untouched.
    if (weapon && ammo_fits_launcher(item, *weapon))
    {
        const ammo_type type = ammo_type_for_launcher(weapon);
        m_last_used_of_type[type] = single_copy(item);
        m_last_used_type = type;
    }
    else
    {
        if (missile_launch_type(&you, weapon, item) == 0)
            return;
        m_last_used_of_type[AMMO_THROW] = single_copy(item);
        m_last_used_type = AMMO_THROW;
    }
    you.redraw_quiver = true;
}

void quiver_state::on_weapon_changed()
{
    const item_record* weapon = you.weapon(0);
    if (weapon)
    {
        // Repeated calls with a similar weapon don't reset the type, so a choice to throw with a
        // bow in hand survives them.
        if (!items_similar(*weapon, m_last_wielded))
        {
            m_last_wielded = *weapon;
            m_last_used_type = ammo_type_for_launcher(weapon);
        }
    }
    else if (m_last_wielded.base_type != OBJ_UNASSIGNED)
    {
        m_last_wielded.base_type = OBJ_UNASSIGNED;
        m_last_used_type = AMMO_THROW;
    }
    refill_launcher_type();
}

void quiver_state::refill_launcher_type()
{
    const item_record* weapon = you.weapon(0);
    const ammo_type type = ammo_type_for_launcher(weapon);
    item_record& remembered = m_last_used_of_type[type];

    bool was_wielded = false;
    if (is_valid_item(remembered))
    {
        // Only a remembered item that is now wielded needs replacing. The test for -1 covers empty
        // hands, where a link of -1 would otherwise look like the item in hand.
        if (remembered.link != you.equip[EQ_WEAPON] || you.equip[EQ_WEAPON] == -1)
            return;
        // The remembered item is now in hand and can't be fired from there.
        was_wielded = true;
    }

    const int wanted_kind = weapon && is_range_weapon(*weapon) ? 1 : 2;
    std::vector<int> order;
    build_fire_order(order, false, weapon);
    if (was_wielded && order.empty())
    {
        remembered.quantity = 0;
        return;
    }
    for (const int slot : order)
    {
        // The first candidate of the wanted kind wins: with a launcher in hand only kind 1 will
        // do, even if one of kind 2 stands earlier in the order.
        if (missile_launch_type(&you, weapon, you.inv[slot]) == wanted_kind)
        {
            remembered = single_copy(you.inv[slot]);
            return;
        }
    }
}

void quiver_state::on_pack_quantity_changed(int slot)
{
    if (missile_launch_type(&you, you.weapon(0), you.inv[slot]) == 0)
        return;
    // With nothing remembered for the current type, the changed stack may be one that can fill the
    // quiver. Otherwise a redraw is due only if this slot is the one that would be fired next.
    if (m_last_used_of_type[m_last_used_type].base_type == OBJ_UNASSIGNED)
    {
        refill_launcher_type();
        you.redraw_quiver = true;
    }
    else if (slot == quiver_next_item(this, nullptr))
        you.redraw_quiver = true;
}

void quiver_state::clear_type(ammo_type type)
{
    item_record empty;
    m_last_used_of_type[type] = empty;
    m_last_used_type = type;
    you.redraw_quiver = true;
}

void quiver_state::set_type_item(const item_record& item, ammo_type type)
{
    m_last_used_of_type[type] = single_copy(item);
    you.redraw_quiver = true;
    m_last_used_type = type;
}

// ---------------------------------------------------------------------------
// The quiver command.

void choose_quiver_item()
{
    const int wielded = you.equip[EQ_WEAPON];
    const int slot =
        choose_inventory_item("Quiver which item? (- for none, * to show all)", 0, SELECT_THROWABLE,
                              true, true, true, '-', wielded, nullptr, 'Q');
    // Cancelling and the "-" key must be dealt with before slot is used as a pack index.
    if (report_prompt_cancel(slot, ""))
        return;

    if (slot == ITEM_PROMPT_SPECIAL_KEY)
    {
        const ammo_type type = ammo_type_for_launcher(you.weapon(0));
        you.quiver->clear_type(type);
        mpr_printf("Reset %s quiver to default.", ammo_type_singular(type));
        return;
    }
    if (slot == wielded && wielded_weapon_stays(you.inv[slot]))
    {
        mpr("You can't quiver wielded weapons.");
        return;
    }
    for (int eq = EQ_WEAPON + 1; eq < EQ_WEAPON + 10 && eq < NUM_EQUIP; ++eq)
    {
        if (you.equip[eq] == slot)
        {
            mpr("You can't quiver worn items.");
            return;
        }
    }

    const item_record item = you.inv[slot];
    ASSERT(is_valid_item(item));
    const item_record* weapon = you.weapon(0);
    const ammo_type type =
        weapon && ammo_fits_launcher(item, *weapon) ? ammo_type_for_launcher(weapon) : AMMO_THROW;
    you.quiver->set_type_item(item, type);
    mpr_literal(format_whole("Quivering %s for %s.",
                             item_name(you.inv[slot], DESC_INVENTORY).c_str(),
                             ammo_type_plural(type)));
}

// ---------------------------------------------------------------------------
// Keeping the copies right across identification.

void get_quiver_pack_indices(int (&slots)[NUM_AMMO])
{
    // Leaving the array alone suits preserve_quiver_slots, whose slots start at -1 and so are
    // skipped on refresh.
    if (!you.quiver)
        return;
    for (int t = 0; t < NUM_AMMO; ++t)
        slots[t] = find_quivered_in_pack(you.quiver->m_last_used_of_type[t]);
}

void refresh_quiver_from_pack(const int (&slots)[NUM_AMMO])
{
    if (!you.quiver)
        return;
    for (int t = 0; t < NUM_AMMO; ++t)
        if (slots[t] != -1)
            you.quiver->m_last_used_of_type[t] = single_copy(you.inv[slots[t]]);
    you.redraw_quiver = true;
}

// Items must keep their slots while this object lives, as the destructor copies whatever then lies
// in the noted ones.
preserve_quiver_slots::preserve_quiver_slots() { get_quiver_pack_indices(m_slots); }

preserve_quiver_slots::~preserve_quiver_slots() { refresh_quiver_from_pack(m_slots); }
