// Effects shared by spells, gods and items: shouting orders to allies and
// the like.
#pragma once

// The shout command: orders to allies, or a shout to attract attention.
// Interim: the orders are still to come; the call is only noted in the
// interim call log.
void shout_orders(int monster_index);
