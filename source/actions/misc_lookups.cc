/*
 * Draws random flavour words from the text database and settles whether a worn ring explains a
 * teleport. The word functions are plain lookups by key with an empty fallback. The ring check
 * reads and writes the player's equipment through one helper, first counting the unknown rings and
 * then naming the candidate.
 */
#include "actions/misc_lookups.h"

#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "textdb/database.h"

REVISION("$Rev: 10456 $");

std::string random_sound_name() { return lookup_misc_name("sound_name", ""); }
std::string random_smell_name() { return lookup_misc_name("smell_name", ""); }
std::string random_writing_name() { return lookup_misc_name("writing_name", ""); }
std::string random_glowing_colour() { return lookup_misc_name("glowing_colour_name", ""); }

// The worn, effective ring of the slot, or null.
static item_record* worn_ring(int slot)
{
    // An empty slot gives a negative index, so the range is tested before the pack is read.
    const int index = you.equip[slot];
    if (index < 0 || index >= ENDOFPACK || !equipped_item_effective(slot))
        return nullptr;
    item_record& ring = you.inv[index];
    return is_valid_item(ring) ? &ring : nullptr;
}

void identify_teleport_control_ring()
{
    if (you.duration[DUR_CONTROL_TELEPORT] || player_mutation_degree(MUT_TELEPORT_CONTROL))
        return;

    static const int slots[] = {EQ_LEFT_RING, EQ_RIGHT_RING};
    int unknown = 0;
    for (int slot : slots)
        if (const item_record* ring = worn_ring(slot))
            if (!has_ident_flags(*ring, ISFLAG_PROPERTIES_KNOWN))
                ++unknown;
    // With two unknown rings either could be the cause, so nothing is learnt.
    if (unknown != 1)
        return;

    for (int slot : slots)
    {
        // The single unknown ring may be of another type; it then stays unknown and no message
        // appears.
        item_record* ring = worn_ring(slot);
        if (!ring || has_ident_flags(*ring, ISFLAG_PROPERTIES_KNOWN)
            || ring->sub_type != RING_TELEPORT_CONTROL)
            continue;
        // Type and item are marked known before the name is built, so the message describes the
        // identified ring.
        set_type_id_state(static_cast<item_class_type>(ring->base_type), RING_TELEPORT_CONTROL,
                          IDSTATE_KNOWN);
        set_item_ident_flags(*ring, ISFLAG_PROPERTIES_KNOWN);
        mpr_literal(
            format_whole("You are wearing: %s", item_name(*ring, DESC_INVENTORY_EQUIP).c_str()),
            MSGCH_PLAIN);
    }
}
