// Items of the level and of the pack: where an item is (a cell's stack, a
// shop's stock, a monster's inventory, the pack or nowhere), the chains of
// the floor stacks through `link` and `igrd`, taking items out of their
// place, destroying and losing them, the stacking rule, floor and pack
// quantities, and the pack letters new items get. Pickup, drop, item
// creation and the monsters' item use do their work through these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/coord.h"

struct item_record;
struct monsters;

// ---------------------------------------------------------------------------
// Queries.

// The record the address points at when it is a pack slot of `you` or an
// entry of the level item array `mitm`, else null. Only addresses are
// compared; nothing is read through the pointer.
item_record* pack_or_level_record(const void* address);
// The same for a pack slot of `you` only.
item_record* pack_record(const void* address);

// A miscellany item of kind 21; a unique rune is one neither demonic (plus
// 50) nor abyssal (plus 51).
bool item_is_rune(const item_record& item);
bool item_is_unique_rune(const item_record& item);
// The player attribute that counts runes of this kind held.
int rune_count_attribute(const item_record& rune);
// Valid, and a missile, scroll, potion, gold, rune or food other than a
// chunk.
bool is_stackable_item(const item_record& item);

// The monster's inventory slot that holds the item, or NUM_MONSTER_SLOTS when
// the item is not in the slot it naturally takes; a weapon in the
// alternative-weapon slot gives that slot. The monster must be alive.
int get_monster_item_slot(const monsters* mon, const item_record& item);

// The index of that very record in the cell's stack, or NON_ITEM.
int item_index_in_stack(const item_record& item, const coord_def& where);
// The index of a record of `mitm` in the array.
int mitm_index_of(const item_record& item);
// The first valid item of the class and kind on the floor, scanning the
// cells row by row and each stack from its head; null for none.
item_record* find_floor_item(int base_type, int sub_type);

// The identification bits that matter for the item's class.
uint32_t known_ident_flags(const item_record& item);
// The stacking rule: two items may share one stack. items_stack also asks
// both to be stackable kinds unless `force_merge`.
bool items_similar(const item_record& a, const item_record& b);
bool items_stack(const item_record& a, const item_record& b, bool force_merge = false);

// Returns a slot of `mitm` to the empty record; nothing for NON_ITEM.
void init_item(int item);

// ---------------------------------------------------------------------------
// Changes of place.

// Rebuilds every floor chain and the whole of `igrd` from `mitm`: each cell
// lists its items from the highest index to the lowest. Monster-held items
// keep their holder's code.
void link_items();
// Writes each chain's cell into the `pos` of its items.
void fix_item_coordinates();
// Moves a whole cell stack onto another cell, in front of what lies there.
void move_item_stack(const coord_def& from, const coord_def& to);
// Takes an item out of its chain or its holder's inventory; afterwards it is
// nowhere: pos (0, 0), link NON_ITEM. A damaged chain is repaired as far as
// it can be, leaving the slot empty.
void unlink_item(int dest);
// Unlinks the item and empties its slot. `never_created` lets a fixed or
// unrandom artefact be made again.
void destroy_item(int dest, bool never_created = false);
// Empties a record without unlinking it.
void reset_item_record(item_record& item, bool never_created);
// Carries item-specific data along when `quant` items of `source` join
// `dest` (-1: the whole stack).
void merge_item_stacks(item_record& source, item_record& dest, int quant = -1);

// ---------------------------------------------------------------------------
// Floor quantities.

void inc_mitm_item_quantity(int obj, int amount);
// True when the item was used up and destroyed.
bool dec_floor_item_quantity(int obj, int amount);

// ---------------------------------------------------------------------------
// The pack.

// The slot a new item would get (honouring "c_assign_invletter", the letter
// the item last had and the "assign_item_slot" option), or -1 when the pack
// is full. Changes nothing.
int choose_inventory_slot(const item_record& item);
// The number of valid pack items.
int inv_count();
// Calls the action on every valid pack item in slot order.
void for_each_pack_item(const std::function<void(item_record&)>& action);

// A pack item worn or wielded in some equipment slot, or with
// `also_quivered` the item the quiver fires next.
bool item_is_equipped(const item_record& item, bool also_quivered = false);
// The first equipment slot that holds a pack item, or -1.
int get_equip_slot(const item_record& item);

// The pack quantity changes, which may unwield what is used up, are rules:
// item_rules/pack_quantity.h.

// The missile is ammunition that the launcher fires; a sling takes sling
// bullets as well as stones.
bool ammo_fits_launcher(const item_record& missile, const item_record& launcher);

// Puts `quantity` items of a copy of the record on the floor of a cell
// inside the map (a negative quantity: the whole stack; 0 places nothing):
// merged into the first stack there that it stacks with, else into a new
// slot on top of the cell's stack. The record itself never changes; the
// caller takes the quantity off it. With `mark_dropped` the copy is the
// player's drop: it remembers the pack letter of the record's slot, is marked
// dropped (and no longer thrown), and an item found nowhere yet has its
// origin lost. False when nothing was placed (no free slot). A cell off
// the map fails the assertion "in_bounds(p)" (the parameters keep these
// short names for the assertion texts).
bool move_item_to_cell(const item_record& item, const coord_def& p, int quantity = -1,
                       bool mark_dropped = false);
// Moves a level item onto the top of a cell's stack, or into a like stack
// there (then `ob` becomes that stack's index and the moved record is
// gone). A non-stackable stack of several (chunks excepted) falls apart into
// single items; pieces that find no slot on a full level are lost. False for
// an invalid item, or a stackable one already lying in that cell.
bool copy_item_to_cell(int& ob, const coord_def& p);
// Moves the top item of one cell to another, telling the listeners of the
// first cell; false when the first cell has no item.
bool move_top_item(const coord_def& from, const coord_def& to);

// Swaps the records of two pack slots 0..51 (each slot keeps its letter);
// the equipment that refers to them follows. With `verbose` the record now
// at `to` is named, then the one now at `from` when there is one. Moving
// the wielded weapon redraws the weapon line and tells the quiver; any other
// move redraws the quiver line. An index outside the pack is an internal
// error.
void exchange_inventory_slots(int from, int to, bool verbose);
