// Recharging: a wand gains charges, a rod's capacity rises and its charge
// is refilled, a weapon of electrocution is enchanted.
#pragma once

// Recharges the item in the pack slot (-1: asks "Charge which item?" until
// a rechargeable item or a cancel is chosen). True when something was
// recharged or enchanted.
bool recharge_item(int slot);
