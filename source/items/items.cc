/*
 * Maintains the links between item records and the places that hold them as items are placed,
 * merged, swapped and removed. A floor stack is a singly linked list: `igrd` holds the index of
 * the top record, and `link` leads from one record of `mitm` to the next until NON_ITEM, while for
 * a pack item `link` is its own slot number. Placing ends in copy_item_to_cell, which merges the
 * record into a like stack or unlinks it and makes it the new top; move_item_to_cell first copies
 * the record into a free slot and then hands it on. Removal goes through unlink_item, which reads
 * `pos` to find what has to be mended. Because the meaning of `link` depends on `pos`, the two
 * must change together.
 */
#include "items/items.h"

#include "config/options.h"
#include "config/ylua.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/blood_potions.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/quiver.h"
#include "world/branch.h"
#include "world/dgnevent.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// Flags that two items must share to stack: everything but the
// identification bits, the player-dropped and player-thrown marks, the
// looks, the two note bits, the counted-rune mark and bit 31.
static const uint32_t STACKING_FLAGS_MASK = 0x47f83ff0;

// ---------------------------------------------------------------------------
// Queries.

bool item_is_rune(const item_record& item)
{
    return item.base_type == OBJ_MISCELLANY && item.sub_type == MISC_RUNE_OF_ZOT;
}

bool item_is_unique_rune(const item_record& item)
{
    return item_is_rune(item) && item.plus != RUNE_DEMONIC && item.plus != RUNE_ABYSSAL;
}

int rune_count_attribute(const item_record& rune)
{
    if (rune.plus == RUNE_DEMONIC)
        return ATTR_DEMONIC_RUNES_HELD;
    return rune.plus == RUNE_ABYSSAL ? ATTR_ABYSSAL_RUNES_HELD : ATTR_RUNES_HELD;
}

bool is_stackable_item(const item_record& item)
{
    if (!is_valid_item(item))
        return false;
    switch (item.base_type)
    {
    case OBJ_MISSILES:
    case OBJ_SCROLLS:
    case OBJ_POTIONS:
    case OBJ_GOLD:
        return true;
    case OBJ_FOOD:
        // Chunks may still have a quantity above 1 in one record; they just never merge with
        // another record, and copy_item_to_cell exempts them from being split.
        return item.sub_type != FOOD_CHUNK;
    default:
        return item_is_rune(item);
    }
}

int get_monster_item_slot(const monsters* mon, const item_record& item)
{
    ASSERT(mon->alive());
    // NUM_MONSTER_SLOTS stands for "no slot" both in this answer and in the result, so it has to
    // be caught before it is used as an index into `inv`.
    const mon_inv_type natural = monster_slot_for_item(item);
    if (natural == NUM_MONSTER_SLOTS)
        return NUM_MONSTER_SLOTS;
    const auto holds = [&](int slot)
    {
        const int idx = mon->inv[slot];
        // Addresses are compared, not contents, so an identical item lying elsewhere is not taken
        // for the one the monster holds.
        return idx != NON_ITEM && &mitm[idx] == &item;
    };
    if (holds(natural))
        return natural;
    if (natural == MSLOT_WEAPON && holds(MSLOT_ALT_WEAPON))
        return MSLOT_ALT_WEAPON;
    return NUM_MONSTER_SLOTS;
}

int item_index_in_stack(const item_record& item, const coord_def& where)
{
    for (item_stack_iter si(where); si; ++si)
        if (&*si == &item)
            return si.link();
    return NON_ITEM;
}

int mitm_index_of(const item_record& item)
{
    // Pointer subtraction gives a meaningful index only for a record inside `mitm`; a pack record
    // or a local copy must not be passed.
    const int index = static_cast<int>(&item - &mitm[0]);
    ASSERT(index >= 0 && index < MAX_ITEMS);
    return index;
}

item_record* find_floor_item(int base_type, int sub_type)
{
    for (int y = 0; y < GYM; ++y)
        for (int x = 0; x < GXM; ++x)
            for (item_stack_iter si(coord_def(x, y)); si; ++si)
                if (is_valid_item(*si) && si->base_type == base_type && si->sub_type == sub_type)
                {
                    return &*si;
                }
    return nullptr;
}

uint32_t known_ident_flags(const item_record& item) { return item.flags & full_ident_mask(item); }

bool items_similar(const item_record& a, const item_record& b)
{
    if (a.base_type != b.base_type || a.sub_type != b.sub_type)
        return false;
    // Gold is settled before the flags and inscriptions are looked at, so differences in those
    // never keep two piles apart.
    if (a.base_type == OBJ_GOLD)
        return true;
    // For these classes the three numbers are part of what the item is: a demonic rune (plus 50)
    // and an abyssal one (plus 51) stay in separate stacks. For other classes they are not
    // compared here; potions get their own test of `plus` below.
    if ((a.base_type == OBJ_WEAPONS || a.base_type == OBJ_MISSILES || a.base_type == OBJ_MISCELLANY)
        && (a.plus != b.plus || a.plus2 != b.plus2 || a.special != b.special))
    {
        return false;
    }
    // Compared separately because STACKING_FLAGS_MASK leaves the identification bits out: an item
    // the player knows more about does not join one known less well.
    if (known_ident_flags(a) != known_ident_flags(b))
        return false;
    if ((a.flags & STACKING_FLAGS_MASK) != (b.flags & STACKING_FLAGS_MASK))
        return false;
    // Two unknown potions of different looks must not reveal that they are
    // the same kind by stacking.
    if (a.base_type == OBJ_POTIONS && a.plus != b.plus
        && (!type_is_identified(a) || !type_is_identified(b)))
    {
        return false;
    }
    // An empty inscription matches any other, so similarity does not carry over: "x" matches ""
    // and "" matches "y", but "x" does not match "y". When copy_item_to_cell merges, the stack
    // already on the floor keeps its own text and the moved item's text goes with its record.
    return a.inscription == b.inscription || a.inscription.empty() || b.inscription.empty();
}

bool items_stack(const item_record& a, const item_record& b, bool force_merge)
{
    // `force_merge` waives only the test of kind, and with it the validity check inside
    // is_stackable_item; the two items must still be similar.
    if (!force_merge && (!is_stackable_item(a) || !is_stackable_item(b)))
        return false;
    return items_similar(a, b);
}

void init_item(int item)
{
    if (item == NON_ITEM)
        return;
    // Nothing is unlinked here, so no chain or inventory may still refer to the slot.
    mitm[item].clear();
}

// ---------------------------------------------------------------------------
// Changes of place.

void link_items()
{
    // Old heads are wiped first, since the loop below takes whatever `igrd` holds as the rest of
    // the chain. The result depends on `pos` alone; fix_item_coordinates works the other way and
    // trusts the chains.
    igrd.init(NON_ITEM);
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        item_record& item = mitm[i];
        if (item.held_by_monster())
            continue;
        // An item that lies nowhere (just made, or taken out) joins no chain:
        // linking it would put it on cell (0, 0), and a stray pack position
        // would index outside the grid.
        if (!is_valid_item(item) || !(in_bounds(item.pos) || is_shop_item(item)))
        {
            item.link = NON_ITEM;
            continue;
        }
        // Each item is pushed in front of those found before it. With items 3 and 7 on one cell, 3
        // gets link NON_ITEM and becomes the head, then 7 gets link 3 and becomes the head: 7, 3.
        item.link = igrd(item.pos);
        igrd(item.pos) = i;
    }
}

void fix_item_coordinates()
{
    // The chains must be intact and end in NON_ITEM, because the walk has no other stop.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            for (int i = igrd[x][y]; i != NON_ITEM; i = mitm[i].link)
                mitm[i].pos.set(x, y);
}

void move_item_stack(const coord_def& from, const coord_def& to)
{
    const int head = igrd(from);
    // A stack moved onto its own cell would be linked into a ring and lost.
    if (head == NON_ITEM || from == to)
        return;
    for (int i = head; i != NON_ITEM; i = mitm[i].link)
    {
        mitm[i].pos = to;
        // The last moved record is joined to the old head of the target. Moving 4, 9 onto 2, 5
        // links 9 to 2 and gives 4, 9, 2, 5. The loop must stop there: going on would reach 5,
        // find its link empty and tie it back to 2, making a ring.
        if (mitm[i].link == NON_ITEM && igrd(to) != NON_ITEM)
        {
            mitm[i].link = igrd(to);
            break;
        }
    }
    // The heads change only after the loop, which still needs the target's old head to join the
    // chains.
    igrd(to) = head;
    igrd(from) = NON_ITEM;
}

// Repairs the links around an item that its chain did not hold where it
// should: the record is emptied and whatever still points at it is relinked.
static void recover_unlinked_item(int dest)
{
    item_record& item = mitm[dest];
    // Reported before the record is emptied, since the message needs its name and position.
    mpr_literal(format_whole("BUG WARNING: Problems unlinking item '%s', (%d, %d)!!!",
                             item_name(item, DESC_PLAIN).c_str(), item.pos.x, item.pos.y),
                MSGCH_ERROR);

    // The rest of the chain hangs on this link, so it is saved before the record is wiped.
    const int next = item.link;
    item.base_type = OBJ_UNASSIGNED;
    item.quantity = 0;
    item.link = NON_ITEM;
    item.pos.reset();
    item.props.clear();

    // The first item that still names the removed one takes its link; any
    // later one ends its chain there.
    bool linked = false;
    for (int c = 0; c < MAX_ITEMS; ++c)
        if (is_valid_item(mitm[c]) && mitm[c].link == dest)
        {
            // Only one place may take over the rest of the chain, or two stacks would share
            // records. If 2 and 8 both point at removed item 6, whose link is 9, then 2 gets link
            // 9 and 8 gets NON_ITEM.
            mitm[c].link = linked ? NON_ITEM : next;
            linked = true;
        }
    // Every cell, the outermost ring and the shop pseudo-cells included.
    for (int x = 0; x < GXM; ++x)
        for (int y = 0; y < GYM; ++y)
            if (igrd[x][y] == dest)
            {
                // A cell takes over the rest only if no record or earlier cell did; otherwise it
                // becomes empty.
                igrd[x][y] = linked ? NON_ITEM : next;
                linked = true;
            }
    if (!linked)
        mpr("BUG WARNING: Item didn't seem to be linked at all.", MSGCH_ERROR);
}

// The item's position decides the work: a monster's inventory entry is cleared, an item that is
// nowhere or marked as in the pack just loses its place, and a floor or shop item is cut out of
// its cell's chain. An empty slot is left alone.
void unlink_item(int dest)
{
    if (dest == NON_ITEM || !is_valid_item(mitm[dest]))
        return;
    item_record& item = mitm[dest];

    if (item.held_by_monster())
    {
        monsters* mon = item.holding_monster();
        // The monster's inventory has to name the item as well; if no slot does, the two records
        // disagree and the repair below takes over.
        for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
            if (mon->inv[slot] == dest)
            {
                mon->inv[slot] = NON_ITEM;
                item.pos.reset();
                item.link = NON_ITEM;
                return;
            }
        mpr_literal(
            format_whole("Item %s claims to be held by monster %s, but it isn't in the monster's "
                         "inventory.",
                         item_name(item, DESC_PLAIN, false, true).c_str(),
                         monster_type_name(mon->type, DESC_PLAIN).c_str()),
            MSGCH_ERROR);
        recover_unlinked_item(dest);
        return;
    }

    // Neither place has a floor chain, so there is no neighbour to mend.
    if (item.pos.origin() || item.pos == ITEM_IN_INVENTORY)
    {
        item.pos.reset();
        item.link = NON_ITEM;
        return;
    }

    ASSERT(in_bounds(mitm[dest].pos) || is_shop_item(mitm[dest]));
    // A reference into `igrd`, so assigning to it changes the top item of the cell itself.
    int& head = igrd(item.pos);
    if (head == dest)
    {
        head = item.link;
        item.pos.reset();
        item.link = NON_ITEM;
        return;
    }
    // Links run one way, so the record before this one has to be searched for. Taking 3 out of 7,
    // 3, 1 gives 7 the link 1; the item's own link is reset only after it has been passed on.
    for (item_stack_iter si(item.pos); si; ++si)
        if (is_valid_item(*si) && si->link == dest)
        {
            si->link = item.link;
            item.pos.reset();
            item.link = NON_ITEM;
            return;
        }
    // Reached when the item's position names a cell whose chain does not contain it.
    recover_unlinked_item(dest);
}

void reset_item_record(item_record& item, bool never_created)
{
    if (!is_valid_item(item))
        return;
    // The artefact is looked up through the record's own fields, so this must come before the
    // record is cleared. A row of -1 means no table entry was found, and nothing is marked.
    if (never_created)
    {
        if (is_fixed_artefact(item))
            set_fixed_artefact_state(item.base_type, item.special, 0);
        else if (is_unrandom_artefact(item))
        {
            const int row = find_unrandart_index(item);
            if (row != -1)
                set_unrandart_exist(row, false);
        }
    }
    item.clear();
}

void destroy_item(int dest, bool never_created)
{
    if (dest == NON_ITEM || !is_valid_item(mitm[dest]))
        return;
    // Unlinking must come first: it needs `pos` and `link`, and it ignores an invalid record, so
    // emptying the slot first would leave its neighbours pointing at it.
    unlink_item(dest);
    reset_item_record(mitm[dest], never_created);
}

void merge_item_stacks(item_record& source, item_record& dest, int quant)
{
    // The default is resolved from the source's current quantity. This function changes neither
    // quantity; callers adjust them afterwards, so that the range check and the timers still see
    // the old numbers.
    if (quant == -1)
        quant = source.quantity;
    ASSERT(quant > 0 && quant <= source.quantity);
    if (is_blood_potion(source) && is_blood_potion(dest))
        transfer_blood_potion_timers(source, dest, quant);
}

// ---------------------------------------------------------------------------
// Floor quantities.

void inc_mitm_item_quantity(int obj, int amount) { mitm[obj].quantity += amount; }

bool dec_floor_item_quantity(int obj, int amount)
{
    // Taking 3 from a stack of 5 leaves 2 and returns false; taking 5 or more destroys the stack.
    // After that `obj` names an empty slot, and command repetition and redo are stopped.
    if (amount < mitm[obj].quantity)
    {
        mitm[obj].quantity -= amount;
        return false;
    }
    destroy_item(obj, false);
    yorel_state.stop_cmd_repetition("");
    yorel_state.stop_cmd_redo("");
    return true;
}

// The record at the address among `count` records from the first, or null.
template <typename Array>
static item_record* record_in(Array& records, int count, const void* address)
{
    // Integers are used because ordering or subtracting pointers into unrelated objects is
    // undefined in C++, and the address may belong to neither array.
    const auto first = reinterpret_cast<uintptr_t>(&records[0]);
    const auto at = reinterpret_cast<uintptr_t>(address);
    // The first test keeps the unsigned subtraction from wrapping round; the remainder rejects an
    // address inside a record. An address three record sizes past the first gives index 3.
    if (at < first || (at - first) % sizeof(item_record) != 0)
        return nullptr;
    const uintptr_t index = (at - first) / sizeof(item_record);
    return index < static_cast<uintptr_t>(count) ? &records[static_cast<int>(index)] : nullptr;
}

item_record* pack_record(const void* address) { return record_in(you.inv, ENDOFPACK, address); }

item_record* pack_or_level_record(const void* address)
{
    if (item_record* held = pack_record(address))
        return held;
    return record_in(mitm, MAX_ITEMS, address);
}

// ---------------------------------------------------------------------------
// The pack.

// The stored values of the "assign_item_slot" option: "forward" 0, "backward" 1.
static const int ASSIGN_SLOT_BACKWARD = 1;

static bool pack_slot_free(int slot) { return !is_valid_item(you.inv[slot]); }

static bool is_pack_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int choose_inventory_slot(const item_record& item)
{
    int candidate = -1;
    // The hook sees the item only when it is a pack slot or a level item;
    // an item still being made (a starting kit's) reaches it as no item.
    item_record* handed = pack_or_level_record(&item) ? const_cast<item_record*>(&item) : nullptr;
    // If the hook call fails, whatever it left in the candidate is discarded and the choice goes
    // on as if no slot had been proposed.
    if (!ylua.lua_call_signature("c_assign_invletter", "u>d", handed, &candidate))
    {
        candidate = -1;
    }
    // A hook answer of -2 forces the forward search whatever the option says. This is settled here
    // because the candidate is overwritten below by the remembered letter.
    const bool backward = candidate != -2 && options.assign_item_slot == ASSIGN_SLOT_BACKWARD;

    // The hook only proposes: a slot out of range or already taken falls through to the next rule.
    if (candidate >= 0 && candidate < ENDOFPACK && pack_slot_free(candidate))
        return candidate;

    if (is_pack_letter(item.slot))
    {
        candidate = letter_to_index(item.slot);
        if (pack_slot_free(candidate))
            return candidate;
    }

    if (backward)
    {
        // Just past the highest letter in use; once "Z" is taken, the highest
        // gap below it.
        bool seen_item = false;
        // With slots 0, 2 and 5 taken, the scan comes down to 5 and returns 6. With 51 and 50
        // taken and 49 free, it notes 51 as seen and returns 49. In an empty pack it finds no
        // item, and the forward search below gives 0.
        for (int slot = ENDOFPACK - 1; slot >= 0; --slot)
        {
            if (!pack_slot_free(slot))
            {
                if (!seen_item && slot < ENDOFPACK - 1)
                    return slot + 1;
                seen_item = true;
            }
            else if (seen_item)
                return slot;
        }
    }

    // Also the fallback for the backward search, so -1 comes back only when no slot is free.
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        if (pack_slot_free(slot))
            return slot;
    return -1;
}

int inv_count()
{
    int count = 0;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        if (is_valid_item(you.inv[slot]))
            ++count;
    return count;
}

void for_each_pack_item(const std::function<void(item_record&)>& action)
{
    // Validity is tested just before each call, so an item that an earlier action removed is
    // skipped. The action gets the pack record itself and may change it.
    for (int slot = 0; slot < ENDOFPACK; ++slot)
        if (is_valid_item(you.inv[slot]))
            action(you.inv[slot]);
}

bool item_is_equipped(const item_record& item, bool also_quivered)
{
    if (item.pos != ITEM_IN_INVENTORY)
        return false;
    if (get_equip_slot(item) != -1)
        return true;
    // A pack item's `link` is its slot number, which is what the quiver's answer is compared with.
    return also_quivered && item.link == quiver_next_item(you.quiver, nullptr);
}

int get_equip_slot(const item_record& item)
{
    if (!is_valid_item(item) || item.pos != ITEM_IN_INVENTORY)
        return -1;
    // The equipment table stores pack slot numbers, so the match is by the item's `link`, not by
    // address; a copy of a pack record gives the same answer.
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
        if (you.equip[eq] == item.link)
            return eq;
    return -1;
}

bool ammo_fits_launcher(const item_record& missile, const item_record& launcher)
{
    if (missile.base_type != OBJ_MISSILES || launcher.base_type != OBJ_WEAPONS)
        return false;
    const int fired = weapon_ammo_type(launcher);
    // A sling throws bullets as well as stones.
    return fired == missile.sub_type || (fired == MI_STONE && missile.sub_type == MI_SLING_BULLET);
}

bool move_item_to_cell(const item_record& item, const coord_def& p, int quantity, bool mark_dropped)
{
    ASSERT(in_bounds(p));
    if (quantity == 0)
        return false;
    if (quantity < 0)
        quantity = item.quantity;

    // Kinds that do not stack skip the search and go straight to a new record.
    if (is_stackable_item(item))
        for (item_stack_iter si(p); si; ++si)
        {
            if (!items_stack(item, *si) || !blood_stack_has_room(*si, quantity))
                continue;
            // The timers move before the quantities change.
            item_record moved = item;
            // merge_item_stacks takes its source by non-const reference, so it is given a
            // throwaway copy; the caller's record must stay as it is.
            merge_item_stacks(moved, *si, quantity);
            inc_mitm_item_quantity(si.link(), quantity);
            // A letter the floor stack already remembers is kept; only an empty one is filled from
            // the dropped item's pack slot.
            if (mark_dropped && !si->slot)
                si->slot = index_to_letter(item.link);
            return true;
        }

    // The source may itself be a floor item that a crowded level gives up
    // while a slot is found: copy it first.
    const item_record source = item;
    // A reserve of 10 is the highest with which get_item_slot still tries to clear old items
    // outside the arena.
    int index = get_item_slot(10);
    if (index == NON_ITEM)
        return false;
    item_record& copy = mitm[index];
    copy = source;
    // The copied link and position still describe the source's place. Both are reset before
    // copy_item_to_cell, whose unlinking would otherwise look for the new record in the source's
    // chain or holder.
    copy.link = NON_ITEM;
    copy.quantity = static_cast<int16_t>(quantity);
    copy.pos.reset();
    if (mark_dropped)
    {
        copy.slot = index_to_letter(source.link);
        copy.flags |= ISFLAG_DROPPED;
        copy.flags &= ~ISFLAG_THROWN;
        origin_reset(copy);
    }
    // The index is passed by reference and names another record if the copy is merged. A quantity
    // above 1 of a kind that does not stack is split up in there.
    copy_item_to_cell(index, p);

    // The new stack keeps only the timers of its own potions.
    if (index != NON_ITEM && is_blood_potion(source) && quantity != source.quantity)
        merge_blood_potion_stacks(mitm[index], -1);
    return true;
}

bool copy_item_to_cell(int& obj, const coord_def& p)
{
    ASSERT(in_bounds(p));
    if (obj == NON_ITEM || !is_valid_item(mitm[obj]))
        return false;
    item_record& item = mitm[obj];

    if (is_stackable_item(item))
    {
        // This has to come before the search for a stack to join: an item is similar to itself, so
        // it could otherwise be merged into its own record and then destroyed.
        for (item_stack_iter si(p); si; ++si)
            if (si.link() == obj)
                return false;
        for (item_stack_iter si(p); si; ++si)
        {
            if (!items_stack(item, *si) || !blood_stack_has_room(*si, item.quantity))
                continue;
            merge_item_stacks(item, *si, -1);
            // `item` refers to the slot about to be destroyed, so its timers and quantity are
            // carried over first; then the caller's index is moved to the surviving stack.
            inc_mitm_item_quantity(si.link(), item.quantity);
            destroy_item(obj);
            obj = si.link();
            return true;
        }
    }
    else if (item.quantity > 1 && !(item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK))
    {
        // Items that do not stack lie one to a record.
        while (item.quantity > 1)
        {
            // The two placing functions call each other, but a piece of quantity 1 skips this
            // loop, so it ends there. Three swords become two new records placed here, and the
            // third is the original record placed below.
            if (!move_item_to_cell(item, p, 1, false))
            {
                // The level is full: the rest is lost.
                item.quantity = 1;
                break;
            }
            --item.quantity;
        }
        // A crowded level may have given up the record itself.
        if (!is_valid_item(item))
            return false;
    }

    ASSERT(obj != NON_ITEM);
    // Unlinking reads the old position, so it comes before the new one is set. The old head then
    // goes into `link` before `igrd` is overwritten. An item that does not stack and already lies
    // in this cell simply moves to the top.
    unlink_item(obj);
    item.pos = p;
    item.link = static_cast<int16_t>(igrd(p));
    igrd(p) = obj;

    if (item.base_type == OBJ_ORBS && you.level_type == LEVEL_DUNGEON)
        set_branch_flags(BFLAG_HAS_ORB);
    return true;
}

bool move_top_item(const coord_def& from, const coord_def& to)
{
    int top = igrd(from);
    if (top == NON_ITEM)
        return false;
    // Sent before the move, so listeners still find the item in its old cell under this index; a
    // merge in the next step may destroy that record.
    dungeon_event_dispatcher.dispatch_cell_event(dgn_event(DET_ITEM_MOVED, from, 0, to, top, -1),
                                                 from);
    copy_item_to_cell(top, to);
    return true;
}

void exchange_inventory_slots(int from, int to, bool verbose)
{
    ASSERT(from >= 0 && from < ENDOFPACK && to >= 0 && to < ENDOFPACK);
    // The records change places whole; the letter belongs to the slot.
    const int16_t from_letter = you.inv[from].slot;
    const int16_t to_letter = you.inv[to].slot;
    std::swap(you.inv[from], you.inv[to]);
    // The swap carried the letters along, so they are put back, which matters for a slot that is
    // now empty. The loop below gives valid items the letter and link of their new slot;
    // get_equip_slot relies on that link.
    you.inv[from].slot = from_letter;
    you.inv[to].slot = to_letter;
    for (int index : {from, to})
        if (is_valid_item(you.inv[index]))
        {
            you.inv[index].link = static_cast<int16_t>(index);
            you.inv[index].slot = static_cast<int16_t>(index_to_letter(index));
        }

    for (int eq = 0; eq < NUM_EQUIP; ++eq)
    {
        // The second test must be an else: when swapping 2 and 7, an entry of 2 becomes 7, and a
        // separate test would turn it straight back to 2.
        if (you.equip[eq] == from)
            you.equip[eq] = static_cast<int8_t>(to);
        else if (you.equip[eq] == to)
            you.equip[eq] = static_cast<int8_t>(from);
    }

    if (verbose)
    {
        mpr_literal(item_name(you.inv[to], DESC_INVENTORY_EQUIP));
        if (is_valid_item(you.inv[from]))
            mpr_literal(item_name(you.inv[from], DESC_INVENTORY_EQUIP));
    }

    // The table has already been updated, but testing for both slots makes that irrelevant: the
    // weapon entry is one of the two now exactly if it was before.
    if (you.equip[EQ_WEAPON] == from || you.equip[EQ_WEAPON] == to)
    {
        you.redraw_weapon = true;
        if (you.quiver)
            you.quiver->on_weapon_changed();
    }
    else
        you.redraw_quiver = true;
}
