// Evoking items: the evoke command hands a wand to zap_wand, a wielded deck to
// evoke_deck and a rod to evoke_rod_spell, and runs the reaching attack, the
// evocable fixed artefacts and the staff of channeling itself. The
// miscellaneous evocable items are in item_rules/evoke_misc.h.
#pragma once

struct item_record;

// Each of these answers whether the item did what it is for, which is when
// it exercises the Evocations skill; the messages are its own.

// The evoke command: the item in the pack slot, -1 asking "Evoke which
// item?". True when the item did something; a refusal, a cancelled
// prompt or an item that turns out not to be evocable costs no time. A
// wand is zapped and keeps its own time (true even when the shot is
// called off).
bool evoke_command(int slot);
