// The memorise command: learning a spell from a carried book. The checks
// come in a fixed order; a learnt spell enters memory only when the
// multi-turn memorising action completes.
// Used by game/executor and item_rules/tile_item_use.
#pragma once

// Learns a spell from a carried book (slot -1: asks for the book): the
// checks, the difficulty, the confirmation and the learning roll; on
// success the memorising action is queued, and the spell is learnt when it
// completes. True when it was queued.
bool memorise_spell_command(int slot);
