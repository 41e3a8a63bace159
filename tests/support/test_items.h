// Items made to measure for the item tests: one class and kind, quantity 1;
// an artefact flag brings the knowledge vector every artefact carries.
#pragma once

#include <cstdint>

#include "items/item_record.h"
#include "items/randart.h"
#include "player/player.h"
#include "player/quiver.h"

inline item_record make_item(item_class_type cls, int sub, uint32_t flags = 0, int special = 0)
{
    item_record item;
    item.base_type = cls;
    item.sub_type = static_cast<uint8_t>(sub);
    item.flags = flags;
    item.special = special;
    item.quantity = 1;
    if (flags & (ISFLAG_RANDOM_ARTEFACT | ISFLAG_UNRANDOM_ARTEFACT))
        make_artefact_vector(item, KNOWN_PROPS_KEY, true);
    return item;
}

// An empty pack: no item, nothing equipped, nothing remembered by the quiver.
inline void empty_player_pack()
{
    for (int eq = 0; eq < NUM_EQUIP; ++eq)
        you.equip[eq] = -1;
    for (int i = 0; i < ENDOFPACK; ++i)
        you.inv[i].clear();
    if (you.quiver)
        *you.quiver = quiver_state();
}
