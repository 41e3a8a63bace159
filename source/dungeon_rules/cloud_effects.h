// What a cloud does to the player who stands in it at the end of a turn and
// to the items on its floor each turn, whether a kind would hurt the player,
// the steam strength of a cloud and an upper estimate of one turn's damage.
// Used by 9 files of actions, fuzz, game, help, magic, monster_rules, player_rules and travel.
#pragma once

#include "world/cloud.h"

// The per-turn update of every cloud: the items on its floor exposed to its
// element, then its decay, spreading and dissipation (defined with the cloud
// effects, dungeon_rules/cloud_effects.cc).
void manage_clouds();

// What clouds do to the player.
// Whether the kind would hurt the player; `temp` counts temporary
// protections.
bool is_damaging_cloud(cloud_type type, bool temp);
// The steam strength of a cloud of that decay: 3 to 16.
int steam_cloud_damage(int decay);
int steam_cloud_damage(const cloud_record& cloud);
// An upper estimate of one turn's damage in such a cloud.
int max_player_cloud_damage(cloud_type type, int power);
// The player's cell holds a cloud: its effect at the end of a turn.
void affect_player_by_cloud();
