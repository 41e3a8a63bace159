#include "player/quiver.h"

#include "files/item_tags.h"
#include "files/tags.h"
#include "foundation/interim_log.h"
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

void quiver_state::save(tag_writer& th) const
{
    marshall_short(th, QUIVER_COOKIE);
    marshall_item(th, m_last_wielded);
    marshall_long(th, m_last_used_type);
    marshall_long(th, NUM_AMMO);
    for (const item_record& item : m_last_used_of_type)
        marshall_item(th, item);
}

bool quiver_state::load(tag_reader& th)
{
    // The checks that play makes as assertions are a damaged file here.
    if (static_cast<uint16_t>(unmarshall_short(th)) != QUIVER_COOKIE)
    {
        th.mark_damaged();
        return false;
    }
    if (!unmarshall_item(th, m_last_wielded))
        return false;
    const int32_t type = unmarshall_long(th);
    const uint32_t count = static_cast<uint32_t>(unmarshall_long(th));
    if (th.damaged() || type < AMMO_THROW || type >= NUM_AMMO || count > NUM_AMMO)
    {
        th.mark_damaged();
        return false;
    }
    m_last_used_type = static_cast<ammo_type>(type);
    for (uint32_t i = 0; i < count; ++i)
        if (!unmarshall_item(th, m_last_used_of_type[i]))
            return false;
    return true;
}

void quiver_state::on_item_fired(const item_record& item, bool explicitly_chosen)
{
    // Interim: see the header.
    note_interim_call("on_item_fired(" + std::to_string(item.link) + ","
                      + std::to_string(explicitly_chosen) + ")");
    item_record copy = item;
    copy.quantity = 1;
    m_last_used_of_type[m_last_used_type] = copy;
}

void choose_quiver_item() { note_interim_call("choose_quiver_item()"); }
