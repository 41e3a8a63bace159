// The player's hit points, magic points and the three stats: the two maxima
// worked out from the experience level, skills, the lasting offsets,
// mutations, forms and equipment; every way of gaining, losing, setting and
// testing them with the display flags, journal notes and interrupts that go
// with it. The losses that warn, kill or stir a god (hit points with a cause,
// rotting, the stats) are rules: player_rules/player_losses.h. Combat,
// spells, potions, level changes, mutations and forms change the player only
// through these.
#pragma once

#include <string>

struct item_record;
struct monsters;

enum stat_type
{
    STAT_STR = 0,
    STAT_INT = 1,
    STAT_DEX = 2,
    NUM_STATS = 3,
    STAT_ANY = 255 // one of the three at random
};

// The four lasting offsets of `you` are stored biased by this, so that an
// untouched character holds it in each; save files carry them so.
constexpr int HP_MP_OFFSET_BIAS = 5000;

// Maximum hit points from the offsets, Fighting and the level; with_forms
// applies berserk and the form, with_rot leaves out what rotting took.
int player_max_hp_value(bool with_forms = true, bool with_rot = false);
// `hp_max` anew with forms and without rot; `hp` is lowered to it.
void recompute_max_hp();
// Maximum magic points from the offsets, Spellcasting or Invocations and the
// level, softened and capped; with include_items the equipment counts.
int player_max_mp_value(bool include_items = true);
// Magic points granted by the staff of power, rings of magical power and
// artefacts, unidentified ones included.
int player_item_mp_bonus();
// `mp_max` anew with items; `mp` is lowered to it.
void recompute_max_mp();

// Without raise: `hp` comes down to the value when above it; with raise: it
// comes up to the value when below it.
void player_clamp_hp(int value, bool raise = false);
// Sets the current points; with max_too the gain offset is set so that the
// maximum follows.
void player_set_hp(int amount, bool max_too);
void player_set_mp(int amount, bool max_too);
// Gains; amounts of 0 or less are ignored. Reaching the maximum from below
// offers the full_hp or full_mp interrupt.
void player_inc_hp(int amount, bool max_too = false);
void player_inc_mp(int amount, bool max_too = false);
// Losses; the loss of hit points is player_dec_hp
// (player_rules/player_losses.h).
void player_dec_mp(int amount);
// Lasting changes of the maxima, through the gain offsets.
void player_inc_max_hp(int amount);
void player_dec_max_hp(int amount);
void player_inc_max_mp(int amount);
void player_dec_max_mp(int amount);
// Rotting (player_rot_max_hp, player_rules/player_losses.h) lowers the
// maximum through the rot offset, which restoration raises again up to the
// bias.
void player_restore_rotted_hp(int amount);
int player_rotted_hp();
// Drains magic capacity for good.
void player_drain_base_mp(int amount);

// An action may never spend the last hit point; a failure says why unless
// quiet, and stops the redo and repetition of commands either way.
bool player_has_enough_hp(int amount, bool quiet);
bool player_has_enough_mp(int amount, bool quiet, bool include_items = true);

// Adds each non-zero amount to its stat and the stat's maximum, marking the
// stat for redraw; no message. Character creation builds the stats so.
void adjust_base_stats(int str, int intel, int dex);
// The verb of what was done with an item, for a cause of stat change
// (modify_stat_by_item, player_rules/player_losses.h): "wielding" or
// "unwielding", "wearing" or "removing", "zapping", "eating", "reading",
// "drinking", else "using".
const char* item_use_verb(const item_record& item, bool removed);
// The part of a stat owed to equipment, mutations, forms and divine effects;
// the stats already include it.
int player_stat_modifier(int stat);

// Adds the amounts to the three stats and their maxima and marks each
// changed stat for redrawing.
void modify_all_stats(int str, int intel, int dex);
