// Butchering corpses, bottling their blood and offering them to a god:
// the butcher command, the tool it needs and the equipment it gives back.
#pragma once

// The butcher command: the corpse with that level item index, or -1 for the
// corpses on the player's cell; true when at least one corpse was started.
// Each corpse becomes one queued action (butchering, bottling or an
// offering), followed by the actions that give back the weapon and gloves
// the command changed.
bool butcher_corpses(int which);

// Readies the planned tool: takes the gloves off at once and/or wields the
// pack slot (-1 bare hands). True when nothing is needed or it worked.
bool prepare_butchering_tool(bool can_butcher_now, bool take_off_gloves, bool switch_weapon,
                             int weapon_slot);

// Queues the action for one corpse (a level item index): an offering while
// praying to a god who takes corpses, else butchering or, for a vampire
// that may and unless `force_butcher`, bottling. The first corpse counts
// the command's own turn. Always true.
bool start_butchering_corpse(int corpse_index, bool first_corpse, bool force_butcher);

// Queues giving back the weapon and the gloves the command took away.
void queue_butchering_tool_restore(bool weapon_switched, bool gloves_off, int old_weapon,
                                   int old_gloves);

// The weapon swap-back after a corpse action: wields the pack slot again
// (-1 bare hands) and picks up when the options ask for it.
void restore_weapon_after_butchering(int slot);

// Tells of the corpses in the pack that could be butchered or bottled;
// true when there were any.
bool butchering_pack_hint(bool after_butchering);
