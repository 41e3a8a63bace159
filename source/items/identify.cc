// Identification state: the kind table and the bits of single items. Every
// change runs inside the quiver's guard, because identification renames
// items and the quiver keeps copies of pack items by name.
#include "items/identify.h"

#include <optional>

#include "config/option_patterns.h"
#include "config/options.h"
#include "foundation/store.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_origin.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "player/journal.h"
#include "player/quiver.h"

REVISION("$Rev: 10402 $");

static bool autoinscribe_requested = false;

bool autoinscribe_pending() { return autoinscribe_requested; }

void set_autoinscribe_pending(bool pending) { autoinscribe_requested = pending; }

bool is_noteworthy_item(const item_record& item)
{
    if (is_artefact(item) && item_fully_identified(item))
        return true;
    // The menu prefix goes in front of the name, so a pattern can match on either or across both.
    const std::string text =
        item_prefix_for_menu(item, false) + " " + item_name(item, DESC_PLAIN, false, false, true);
    for (const basic_text_pattern& pattern : options.note_items)
        if (pattern.matches(text))
            return true;
    return false;
}

static type_id_array type_id_table(IDSTATE_UNKNOWN);

// Guards the table's bounds: IDCLASS_NONE is 5, one past the last row, and sub types run from 0 to
// 49.
static bool has_id_row(item_class_type base_type, int sub_type)
{
    return item_id_class(base_type) != IDCLASS_NONE && sub_type >= 0
           && sub_type < MAX_IDENTIFIED_SUBTYPES;
}

static bool is_tried_state(item_type_id_state state)
{
    return state == IDSTATE_TRIED_BY_MONSTER || state == IDSTATE_TRIED
           || state == IDSTATE_TRIED_ON_ITEM;
}

item_type_id_class_type item_id_class(item_class_type base_type)
{
    switch (base_type)
    {
    case OBJ_WANDS:
        return IDCLASS_WANDS;
    case OBJ_SCROLLS:
        return IDCLASS_SCROLLS;
    case OBJ_JEWELLERY:
        return IDCLASS_JEWELLERY;
    case OBJ_POTIONS:
        return IDCLASS_POTIONS;
    case OBJ_STAVES:
        return IDCLASS_STAVES;
    default:
        return IDCLASS_NONE;
    }
}

// Writing through this reference skips the quiver guard and the inscription request that
// set_type_id_state makes.
type_id_array& get_typeid_array() { return type_id_table; }

void reset_type_id_table() { type_id_table.init(IDSTATE_UNKNOWN); }

item_type_id_state get_type_id_state(item_class_type base_type, int sub_type)
{
    if (!has_id_row(base_type, sub_type))
        return IDSTATE_UNKNOWN;
    return type_id_table[item_id_class(base_type)][sub_type];
}

item_type_id_state item_type_ident_state(const item_record& item)
{
    // The kind's state says nothing about an artefact. Because this is never IDSTATE_KNOWN,
    // set_item_ident_flags can still note an artefact whose kind is known.
    if (is_artefact(item))
        return IDSTATE_UNKNOWN;
    return get_type_id_state(item.base_type, item.sub_type);
}

bool type_id_is_known(item_class_type base_type, int sub_type)
{
    return get_type_id_state(base_type, sub_type) == IDSTATE_KNOWN;
}

bool type_is_identified(const item_record& item)
{
    if (item.flags & ISFLAG_TYPE_KNOWN)
        return true;
    // An artefact is known by its own flag only.
    if (is_artefact(item))
        return false;
    // Poison on ammunition shows.
    if (item.base_type == OBJ_MISSILES
        && (get_ammo_brand(item) == SPMSL_POISONED || get_ammo_brand(item) == SPMSL_CURARE))
        return true;
    return get_type_id_state(item.base_type, item.sub_type) == IDSTATE_KNOWN;
}

bool type_was_tried(const item_record& item)
{
    if (type_is_identified(item))
        return false;
    // Tried artefact jewellery is remembered on the item itself, not in the kind table, so trying
    // it tells nothing about the plain kind. A missing entry, or one that is not a bool, reads as
    // not tried.
    if (item.base_type == OBJ_JEWELLERY && is_artefact(item))
    {
        return item.props.exists("jewellery_tried")
               && item.props["jewellery_tried"].get_type() == SV_BOOL
               && item.props["jewellery_tried"].get_bool();
    }
    return is_tried_state(get_type_id_state(item.base_type, item.sub_type));
}

// The batches alive on the main thread, which alone changes the table.
static int type_id_batches = 0;

type_id_batch::type_id_batch() { ++type_id_batches; }

// The body runs before _guard is destroyed, so the count has already dropped when the quiver is
// refreshed.
type_id_batch::~type_id_batch() { --type_id_batches; }

void set_type_id_state(item_class_type base_type, int sub_type, item_type_id_state state,
                       bool force)
{
    // Made before the table changes, since the guard has to note the slots under the old names; it
    // lasts until the function returns. With a batch alive it stays empty and the batch's own
    // guard does the work.
    std::optional<preserve_quiver_slots> guard;
    if (type_id_batches == 0)
        guard.emplace();

    if (item_id_class(base_type) == IDCLASS_NONE)
        return;
    // The sub type must lie in the row, 0 to 49; unlike get_type_id_state, this does not check it.
    item_type_id_state& current = type_id_table[item_id_class(base_type)][sub_type];

    // Relies on the numeric order of the states: IDSTATE_TRIED (2) replaces 1 but is dropped when
    // the kind stands at 2, 3 or 4. The other states are written as given, even without force.
    if (!force && (state == IDSTATE_TRIED_BY_MONSTER || state == IDSTATE_TRIED) && current >= state)
        return;

    if (current != state)
    {
        current = state;
        set_autoinscribe_pending(true);
    }
}

bool has_ident_flags(const item_record& item, uint32_t flags)
{
    // All the bits must be there, not just one. An empty mask is satisfied by every item, which
    // makes food that is no artefact fully identified from the start.
    return (item.flags & flags) == flags;
}

void set_item_ident_flags(item_record& item, uint32_t flags)
{
    preserve_quiver_slots guard;

    if (!has_ident_flags(item, flags))
    {
        item.flags |= flags;
        set_autoinscribe_pending(true);
    }

    // Stands outside the block above, so a note can be taken even when these bits were already
    // set. An ordinary item of a known kind gets none. The name and the test both need the new
    // flags, so this must follow their setting.
    if (notes_active() && !(item.flags & ISFLAG_NOTED_ID)
        && item_type_ident_state(item) != IDSTATE_KNOWN && item_fully_identified(item)
        && is_noteworthy_item(item))
    {
        take_journal_note(NOTE_IDENTIFY, 0, 0, item_name(item, DESC_NOCAP_A, false, false, true),
                          origin_desc(item));
        // Neither an identification nor a pick-up note again for this item.
        item.flags |= ISFLAG_NOTED_ID | ISFLAG_NOTED_GET;
    }
}

void unset_ident_flags(item_record& item, uint32_t flags)
{
    preserve_quiver_slots guard;
    item.flags &= ~flags;
}

uint32_t full_ident_mask(const item_record& item)
{
    uint32_t mask = 0;
    switch (item.base_type)
    {
    case OBJ_MISSILES:
        mask = ISFLAG_PLUSES_KNOWN;
        // Unbranded ammunition has no type to learn, so its pluses are enough.
        if (get_ammo_brand(item) != SPMSL_NORMAL)
            mask |= ISFLAG_TYPE_KNOWN;
        break;
    case OBJ_WANDS:
        mask = ISFLAG_TYPE_KNOWN | ISFLAG_PLUSES_KNOWN;
        break;
    case OBJ_FOOD:
    case OBJ_CORPSES:
        mask = 0;
        break;
    case OBJ_SCROLLS:
    case OBJ_POTIONS:
    case OBJ_BOOKS:
    case OBJ_STAVES:
    case OBJ_ORBS:
        mask = ISFLAG_TYPE_KNOWN;
        break;
    case OBJ_JEWELLERY:
        mask = ISFLAG_CURSE_KNOWN | ISFLAG_TYPE_KNOWN;
        if (jewellery_plus_count(item) != 0)
            mask |= ISFLAG_PLUSES_KNOWN;
        break;
    case OBJ_MISCELLANY:
        mask = item.sub_type == MISC_RUNE_OF_ZOT ? 0u : uint32_t{ISFLAG_TYPE_KNOWN};
        break;
    default:
        mask = ISFLAG_IDENT_MASK;
        break;
    }

    // Knowledge of the kind stands in for the item's own bit: a wand of a known kind needs only
    // ISFLAG_PLUSES_KNOWN, a potion of a known kind nothing. An artefact keeps the demand until
    // its own flag is set, because type_is_identified does not consult the table for it.
    if (type_is_identified(item))
        mask &= ~ISFLAG_TYPE_KNOWN;
    // Added last and for every class, so even an artefact whose type is known must have its
    // properties known.
    if (is_artefact(item))
        mask |= ISFLAG_PROPERTIES_KNOWN;
    return mask;
}

bool item_fully_identified(const item_record& item)
{
    return has_ident_flags(item, full_ident_mask(item));
}
