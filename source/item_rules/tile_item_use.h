// The item commands that a press on the tiles inventory panel runs at once,
// without the commands' own item prompts: using, wielding or throwing and
// dropping a pack item; picking up, butchering and eating a floor item.
#pragma once

// The main use of a pack item, by its class.
void tile_use_item(int slot);
// Ctrl and a left press: throws a throwable weapon; otherwise lets go of
// the wielded item, or wields the item.
void tile_wield_or_throw_item(int slot);
// Drops the whole stack of the pack slot.
void tile_drop_pack_item(int slot);
// Picks up the whole floor item (an index into mitm).
void tile_pickup_floor_item(int index);
// Butchers a floor corpse that is neither a skeleton nor rotten; anything
// else is ignored.
void tile_butcher_floor_item(int index);
// A vampire drinks from a floor corpse; a player who is neither fully undead
// nor a vampire eats floor food when the eating check allows it.
void tile_eat_floor_item(int index);
