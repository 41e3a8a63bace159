// The losses of the player's hit points and stats that go with the rules'
// reactions: a loss of hit points with a cause goes through the damage rule
// (combat/ouch.h) with its warnings and note, a stat at zero or below kills,
// and rotting amuses the chaos god. The plain gains, losses and maxima are
// the player record's (player/player_stats.h).
#pragma once

#include <string>

struct item_record;
struct monsters;

// A loss that is not fatal leaves at least 1 hit point, and with a cause it
// goes through damage_player so that its warnings happen.
void player_dec_hp(int amount, bool fatal, const char* cause = nullptr);
// Rotting lowers the maximum through the rot offset
// (player_restore_rotted_hp raises it again).
void player_rot_max_hp(int amount);

// Changes a stat and its maximum by the amount ("You feel stronger." and the
// like unless quiet); a loss to 0 or below kills with the cause as the text.
// The stat is 0..2 or STAT_ANY.
void player_modify_stat(int stat, int amount, bool quiet, const char* cause = nullptr,
                        bool see_source = true);
void player_modify_stat_str(int stat, int amount, bool quiet, const std::string& cause,
                            bool see_source = true);
// The same with a monster (or none) as the cause.
void player_modify_stat_by_monster(int stat, int amount, bool quiet, const monsters* mon);
// The same with an item as the cause ("removing the ring of strength").
void modify_stat_by_item(int stat, int amount, bool quiet, const item_record& item, bool removed);
