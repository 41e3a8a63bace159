// Attitude and state tests of one monster: whose side it is on and what it
// fights, the states its enchantments put it in (confused, paralysed,
// summoned, submerged, ...), pacification, who goes along when a monster
// leaves the level by banishment or the Abyss's shifting, the speed repair
// of every monster turn, and the small judgements the monster's turn makes
// when it is hurt or could rage. Asked all over the game; the monster's
// actor operations answer through them.
#pragma once

class actor;
struct monsters;

// --- Attitude and side ---------------------------------------------------------

// Attitude friendly, or charmed; arena mode makes no difference.
bool monster_has_friendly_attitude(const monsters& mon);
// The same, but never in arena mode.
bool monster_is_friendly(const monsters& mon);
// Attitude neutral or good neutral, or the neutral enchantment. A charmed
// neutral monster is both neutral and of friendly attitude.
bool monster_is_neutral(const monsters& mon);
// Friendly attitude or good neutral.
bool monster_peaceful_attitude(const monsters& mon);
// The attitude the game compares: 3 friendly, 2 good neutral, 1 neutral,
// 0 hostile.
int monster_attitude_level(const monsters& mon);
// Two actors named by index (a monster, MHITYOU or MHITNOT) are on one side;
// MHITNOT is allied with everything.
bool monsters_allied_by_index(int a, int b);
// The actor the monster fights: the player, a live monster or none. A
// friendly monster whose foe is the player fights nobody.
actor* monster_foe(const monsters& mon);
// The grid distance to the foe; 30000 without one.
int monster_foe_distance(const monsters& mon);
bool monster_foe_is_monster(const monsters& mon);

// --- States from enchantments ------------------------------------------------------

// Holds the abjuration enchantment, unless it was cloned, animated or made
// by Fire Storm, Animate Dead, Animate Skeleton or the dancing-weapon
// spell. The abjuration's duration (-1 without one) and the summon kind
// (0 without one) go to the out-arguments when given.
bool monster_is_summoned(const monsters& mon, int* duration = nullptr, int* summon_kind = nullptr);
bool monster_confused_by_player(const monsters& mon);
// Holds confusion; for a species confused by nature only when asked to
// count that.
bool monster_is_confused(const monsters& mon, bool even_if_natural = false);
bool monster_is_netted(const monsters& mon);
bool monster_is_paralysed(const monsters& mon);
bool monster_is_petrifying(const monsters& mon);
bool monster_is_petrified(const monsters& mon);
// Paralysed, or petrified while no longer petrifying.
bool monster_cannot_act(const monsters& mon);
// Cannot act, or petrifying.
bool monster_cannot_move(const monsters& mon);
bool monster_is_shapeshifter(const monsters& mon);
// A shapeshifter, a caster of Polymorph Other, or an attack of mutation,
// rot or chaos.
bool monster_is_chaotic(const monsters& mon);
// Submerged, or on deep water it cannot live on.
bool mons_is_submerged(const monsters& mon);

// --- Leaving the level, speed --------------------------------------------------------

// Whether a banished monster, or one shifted out of the Abyss, goes along
// to its next level instead of being lost. Draws at random for an ordinary
// monster of the dungeon.
bool monster_kept_in_transit(const monsters& mon);
// A fresh speed for its type, doubled when hasted, else halved when slowed.
void monster_recalc_speed(monsters& mon);
// Repairs a speed above 130 (a negative one too) and an energy below 0 or
// above 200; run every monster turn and after a monster is read from a
// file.
void monster_fix_speed(monsters& mon);

// --- Judgements of the monster's turn -------------------------------------------------

// Teleport Self while no teleport is pending, and Blink.
bool monster_escape_spell_ready(const monsters& mon, int spell);
// Whether the spell is worth casting while the monster is badly hurt.
bool monster_spell_suits_low_hp(const monsters& mon, int spell);
// It could rage now: able to, not hasted, no teleport pending, its foe at
// most 3 cells away; with check_spells also knowing nothing but Berserker
// Rage.
bool monster_ready_to_berserk(const monsters& mon, bool check_spells);
// Whether a monster that can submerge stays (or goes) under. Draws at
// random.
bool monster_prefers_submerged(const monsters& mon);
