// Nets and shafts. A throwing net lying on a creature's cell holds it until
// it slips out, tears the net apart or someone takes it off; shafts drop
// creatures and items one to three levels down. Used by net traps, thrown
// nets, the disarm command, level changes and shaft traps.
#pragma once

#include "foundation/coord.h"
#include "world/traps.h"

struct monsters;
struct beam;

// A net below this wear comes apart.
constexpr int NET_WEAR_LIMIT = -7;
// The player's struggle counter when a net falls on them.
constexpr int NET_HOLD_START = 10;

// Makes exactly one net of the cell hold, splitting a stack of nets.
void set_net_holding_at(const coord_def& where);

// A net falls on the player; true when it holds them now.
bool player_caught_in_net();
// The player's struggle against the net that holds them.
void free_self_from_net();
// The player leaves the netted cell by other means: the net stops holding.
void clear_trapping_net();
// The player tries to take the net off a netted monster next to them.
void untangle_monster(monsters& mon);
// A monster comes to stand in a net, or changes form inside one.
void monster_caught_in_net(monsters& mon);
// A net trap's net falls on a monster; the beam stands for the trap should
// the monster fall into deadly terrain.
void net_trap_catches_monster(monsters& mon, const beam& net);

// Makes the items on a shaft's cell fall to the shaft's destination; with
// `open_shaft` the shaft shows itself when the player has seen the cell.
void handle_items_on_shaft(const coord_def& where, bool open_shaft);
