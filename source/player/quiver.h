// The quiver: which missile the player fires or throws next, remembered per
// kind of launcher. Firing, the cycle commands, the status panel, item names
// and identification ask it; the player tag saves its block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The bits of one "fire_order" entry.
enum fire_order_bit
{
    FIRE_LAUNCHER = 0x001,
    FIRE_DART = 0x002,
    FIRE_STONE = 0x004,
    FIRE_DAGGER = 0x008,
    FIRE_JAVELIN = 0x010,
    FIRE_SPEAR = 0x020,
    FIRE_HAND_AXE = 0x040,
    FIRE_CLUB = 0x080,
    FIRE_ROCK = 0x100,
    FIRE_NET = 0x200,
    FIRE_RETURNING = 0x400,
    FIRE_INSCRIBED = 0x800
};

// Owned by the player record; a reset replaces it with a fresh one. Copies
// of the record are full copies: the remembered items never point into the
// pack.
struct quiver_state
{
    // The weapon wielded at the last check; empty when empty-handed.
    item_record m_last_wielded;
    ammo_type m_last_used_type = AMMO_THROW;
    // Per ammo type a full copy of the item last used with it (quantity 1);
    // an item that is not valid means nothing is remembered.
    item_record m_last_used_of_type[NUM_AMMO];

    // The item to fire (the pack item when found, else the remembered copy)
    // and its pack slot (-1 when not in the pack); either may be null.
    void wanted_item(const item_record** item, int* slot) const;
    // The item was fired or thrown; `explicitly_chosen`: the player picked
    // it, so it becomes the remembered item of its launcher's type.
    void on_item_fired(const item_record& item, bool explicitly_chosen = false);
    // The wielded weapon may have changed: the current type follows the
    // launcher in hand.
    void on_weapon_changed();
    // The quantity of the pack item in `slot` changed.
    void on_pack_quantity_changed(int slot);
    // The candidate pack slots in firing order, inscriptions honoured, for
    // the wielded weapon.
    void fire_order(std::vector<int>& order) const;
    // Forgets the remembered item of `type`, which becomes current.
    void clear_type(ammo_type type);
    // Remembers a copy of `item` for `type`, which becomes current.
    void set_type_item(const item_record& item, ammo_type type);
    // After a weapon change: fills the wielded launcher's type from the
    // fire order when nothing fitting is remembered.
    void refill_launcher_type();

    // The block inside the player's save, written and read by the save's
    // player tag: the cookie 45077 (short), the last wielded weapon (an item
    // record), the last used type (long), the count 6 (long) and that many
    // item records.
    void save(tag_writer& th) const;
    // Reads into a fresh record; a wrong cookie, a type outside 0..5, a
    // count above 6 or a bad item marks the reader damaged (false).
    bool load(tag_reader& th);
};

constexpr int QUIVER_COOKIE = 45077;

// The ammo type that the launcher fires; AMMO_THROW for null, non-weapons
// and weapons that are no launcher.
ammo_type ammo_type_for_launcher(const item_record* launcher);
// The words for a type in messages: "bows" / "bow" and so on.
const char* ammo_type_plural(int type);
const char* ammo_type_singular(int type);

// The fire order: candidate pack slots sorted by the first "fire_order"
// entry they match, ties by slot. `ignore_inscriptions` also starts at slot
// 0 instead of "fire_items_start".
void build_fire_order(std::vector<int>& order, bool ignore_inscriptions,
                      const item_record* launcher);
// The pack slot of the item: the first exact match (same letter), else the
// first that would stack with it; -1 when none.
int find_quivered_in_pack(const item_record& item);

// The pack slot that firing would use next, or -1; a reason text, when
// asked for, says why there is none.
int quiver_next_item(const quiver_state* quiver, std::string* reason);

// The quiver command: asks which missile to fire next.
void choose_quiver_item();

// The pack slots of the remembered items (-1 for none), per ammo type; the
// array is left alone when the player has no quiver.
void get_quiver_pack_indices(int (&slots)[NUM_AMMO]);
// Copies the pack items at `slots` back into the quiver, after a change of
// their identification or properties.
void refresh_quiver_from_pack(const int (&slots)[NUM_AMMO]);

// Keeps the quiver's copies of pack items right across a change that renames
// items (identification): on construction it notes the pack slots of the
// items the quiver remembers, on destruction it refreshes the copies from
// those slots, however the guarded step ends.
class preserve_quiver_slots
{
public:
    preserve_quiver_slots();
    ~preserve_quiver_slots();
    preserve_quiver_slots(const preserve_quiver_slots&) = delete;
    preserve_quiver_slots& operator=(const preserve_quiver_slots&) = delete;

private:
    int m_slots[NUM_AMMO] = {-1, -1, -1, -1, -1, -1};
};
