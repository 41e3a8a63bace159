// The quiver: which missile the player fires or throws next, remembered per
// kind of launcher.
#pragma once

#include <cstdint>
#include <string>

#include "items/item_record.h"

class tag_writer;
class tag_reader;

enum ammo_type : int32_t
{
    AMMO_THROW = 0, // nothing, a non-weapon or a weapon not listed below
    AMMO_BOW = 1,
    AMMO_SLING = 2,
    AMMO_CROSSBOW = 3,
    AMMO_HAND_CROSSBOW = 4,
    AMMO_BLOWGUN = 5,
    NUM_AMMO = 6
};

// Owned by the player record; a reset replaces it with a fresh one.
// Interim: the remembered items and the saved block only; choosing, cycling
// and following the wielded launcher are still to come.
struct quiver_state
{
    // The weapon wielded at the last check; empty when empty-handed.
    item_record m_last_wielded;
    ammo_type m_last_used_type = AMMO_THROW;
    // Per ammo type a full copy of the item last used with it (quantity 1);
    // an item that is not valid means nothing is remembered.
    item_record m_last_used_of_type[NUM_AMMO];

    // The quantity of a pack item changes by `amount`: ammunition that now
    // fits may be taken up, and the display refreshed.
    // Interim: the fire order is still to come; nothing changes.
    void on_inv_quantity_changed(int slot, int amount);
    // The wielded weapon may have changed: the current ammunition type
    // follows the launcher in hand.
    // Interim: following the launcher is still to come; nothing changes.
    void on_weapon_changed();
    // The item was fired or chosen for firing; `explicitly_chosen`: the
    // player picked it rather than taking the quiver's offer.
    // Interim: the item (quantity 1) becomes the remembered item of the
    // current ammunition type; the launcher's type is not yet worked out.
    void on_item_fired(const item_record& item, bool explicitly_chosen);

    // The block inside the player's save: the cookie 45077 (short), the
    // last wielded weapon (an item record), the last used type (long), the
    // count 6 (long) and that many item records.
    // Interim: written and read in the block's layout, with the load's
    // checks made as a damaged file; the quiver's own rules are still to
    // come.
    void save(tag_writer& th) const;
    // Reads into a fresh record; a wrong cookie, a type outside 0..5, a
    // count above 6 or a bad item marks the reader damaged (false).
    bool load(tag_reader& th);
};

constexpr int QUIVER_COOKIE = 45077;

// Keeps the quiver's copies of pack items right across a change that renames
// items (identification): on construction it notes the pack slots of the
// items the quiver remembers, on destruction it refreshes the copies from
// those slots, however the guarded step ends.
// Interim: the quiver's pack slot lookup and refresh are still to come, so
// the guard does nothing yet.
class preserve_quiver_slots
{
public:
    preserve_quiver_slots();
    ~preserve_quiver_slots();
    preserve_quiver_slots(const preserve_quiver_slots&) = delete;
    preserve_quiver_slots& operator=(const preserve_quiver_slots&) = delete;
};

// The pack slot that firing would use next, or -1; a reason text, when
// asked for, says why there is none.
// Interim: the first valid pack item of the same kind, enchantment and brand
// as the remembered item of the last used ammunition type; the fire order and
// the wielded launcher are not consulted yet, and no reason is given.
int quiver_next_item(const quiver_state* quiver, std::string* reason);

// The quiver command: asks which missile to fire next.
// Interim: the prompt is still to come; the call is only noted in the
// interim call log.
void choose_quiver_item();
