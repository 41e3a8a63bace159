// The ageing of blood stacks to the current turn (fresh blood coagulates,
// any blood rots away; items/blood_potions.h keeps the timers) and the
// potions of the pack that become potions of decay.
#pragma once

struct item_record;

// `amount` potions of the pack stack in the slot (no potions of decay)
// become potions of decay, the oldest first for blood: they join a decay
// stack of the pack, or the whole stack changes in place, or they go to a
// free pack slot, a decay stack underfoot or a new floor stack (lost in lava
// and deep water).
void remove_oldest_blood_potions(int slot, int amount, bool need_message);

// Ages a pack blood stack to the current turn. True when potions left the
// pack's weight (rotted, or coagulated onto the floor); the caller then
// works out the burden.
bool update_blood_potions_in_pack(item_record& blood);
// Ages a blood stack of the level (on the floor or carried by a monster),
// silently.
void update_blood_potions_on_floor(int obj);
