#include "player/quiver.h"

#include "foundation/version.h"
#include "player/player.h"

REVISION("$Rev: 9763 $");

preserve_quiver_slots::preserve_quiver_slots()
{
    // Interim: the quiver's pack slot lookup is still to come.
}

preserve_quiver_slots::~preserve_quiver_slots()
{
    // Interim: the refresh of the quiver's copies is still to come.
}

int quiver_next_item(const quiver_state* quiver, std::string* reason)
{
    if (reason)
        reason->clear();
    if (!quiver)
        return -1;
    const item_record& last = quiver->m_last_used_of_type[quiver->m_last_used_type];
    if (!is_valid_item(last))
        return -1;
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        const item_record& item = you.inv[slot];
        if (is_valid_item(item) && item.base_type == last.base_type
            && item.sub_type == last.sub_type && item.plus == last.plus
            && item.special == last.special)
        {
            return slot;
        }
    }
    return -1;
}

void quiver_state::on_inv_quantity_changed(int, int)
{
    // Interim: see the header.
}

void quiver_state::on_weapon_changed()
{
    // Interim: see the header.
}
