// What the player knows about items: the identification state of each kind
// of the classes with random appearances (wands, scrolls, jewellery, potions,
// staves), kept for the whole game and saved with the character, and the
// identification bits of single items with the mask that says when an item
// is fully identified. Item names, use and the save writer read it.
#pragma once

#include <cstdint>

#include "foundation/FixVec.h"
#include "items/item_record.h"
#include "player/quiver.h"

// The classes whose kinds have random appearances, one row each.
enum item_type_id_class_type
{
    IDCLASS_WANDS = 0,
    IDCLASS_SCROLLS = 1,
    IDCLASS_JEWELLERY = 2,
    IDCLASS_POTIONS = 3,
    IDCLASS_STAVES = 4,
    IDCLASS_NONE = 5, // every other class: no row
    NUM_IDCLASSES = 5
};

// Stored in the save file by number.
enum item_type_id_state
{
    IDSTATE_UNKNOWN = 0,
    IDSTATE_TRIED_BY_MONSTER = 1,
    IDSTATE_TRIED = 2,
    IDSTATE_TRIED_ON_ITEM = 3,
    IDSTATE_KNOWN = 4
};

constexpr int MAX_IDENTIFIED_SUBTYPES = 50;

// Indexed [identification class][sub type].
typedef FixedArray<item_type_id_state, NUM_IDCLASSES, MAX_IDENTIFIED_SUBTYPES> type_id_array;

item_type_id_class_type item_id_class(item_class_type base_type);

// The whole table, for the save writer and the tile chooser.
type_id_array& get_typeid_array();
// Every kind unknown again; once at start-up.
void reset_type_id_table();

// Unknown for classes without a row and for sub types past the row.
item_type_id_state get_type_id_state(item_class_type base_type, int sub_type);
// Unknown for artefacts, else the state of the item's kind.
item_type_id_state item_type_ident_state(const item_record& item);
bool type_id_is_known(item_class_type base_type, int sub_type);
// The one test of whether an item's type is known.
bool type_is_identified(const item_record& item);
bool type_was_tried(const item_record& item);
// Tried states (1, 2) never lower or repeat knowledge unless forced. A change
// asks for the automatic inscriptions to run again.
void set_type_id_state(item_class_type base_type, int sub_type, item_type_id_state state,
                       bool force = false);
// While one lives, set_type_id_state leaves the quiver's copies of pack
// items to it: it notes their slots when made and refreshes them when gone,
// once for however many states were set meanwhile (a restore sets each
// kind's).
class type_id_batch
{
public:
    type_id_batch();
    ~type_id_batch();
    type_id_batch(const type_id_batch&) = delete;
    type_id_batch& operator=(const type_id_batch&) = delete;

private:
    preserve_quiver_slots _guard;
};

bool has_ident_flags(const item_record& item, uint32_t flags);
// Adds the bits; the first time an item worth noting becomes fully
// identified, a journal note is taken.
void set_item_ident_flags(item_record& item, uint32_t flags);
void unset_ident_flags(item_record& item, uint32_t flags);

// The identification bits an item needs to count as fully identified.
uint32_t full_ident_mask(const item_record& item);
bool item_fully_identified(const item_record& item);

// Raised whenever identification changes; the main loop then runs the
// automatic inscriptions on every item.
bool autoinscribe_pending();
void set_autoinscribe_pending(bool pending);

// A fully identified artefact, or an item matching a "note_items" pattern.
bool is_noteworthy_item(const item_record& item);
