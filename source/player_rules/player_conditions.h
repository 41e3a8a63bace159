// The player's timed conditions that attacks, spells, potions and clouds
// start: poison, sickness, rotting, magical contamination and its glow,
// curare, liquid flames, haste, slowness and confusion, with their caps,
// resistances and messages, and the per-turn routines that the world update
// runs for poison, liquid flames, haste and slowness. The countdown of the
// other durations belongs to the world update.
#pragma once

// How brightly the contamination shows: 0 up to 5, then 1..4 up to 60, then
// one more for every 20.
int player_glow_level();
// Changes the contamination by the amount, within 0..250; with status_only
// only describes the glow.
void magic_contamination(int change, bool controlled, bool status_only);

// Sickness, capped at 210; never for the undead.
bool player_sicken(int amount);
// Starts or feeds rotting while it is below 40; the unliving only feel
// terrible. True unless nothing could rot.
bool player_rot_flesh(int amount);

// Poison, capped at 40; unless forced, resistance keeps it off. True when
// the poison could take hold, also when already at the cap.
bool player_poison(int amount, bool force = false);
void player_reduce_poison(int amount);
// Once per turn while poisoned: damage now and then, and the poison wanes.
void player_poison_tick();
// Poison with apnoea and slowness from a monster's curare; true when the
// apnoea did damage.
bool player_hit_by_curare(int source, int amount);

// Liquid flames, capped at 100; fire-retardant bodies are spared. A caller
// that has announced the flames itself asks for no message.
bool player_cover_in_liquid_flames(int amount, bool quiet = false);
// Once per turn: the flames burn and the carried items with them.
void player_burn_liquid_flames();

// Haste, capped at 80 (100 with an amulet of resist slowing).
void player_haste(int amount);
void player_haste_tick();
// Slowness, capped at 100; the amulet of resist slowing refuses it.
bool player_slow(int amount);
void player_slow_tick();
// Confusion, capped at 40; when resistable, clarity refuses it.
bool player_confuse(int amount, bool resistable = true);
