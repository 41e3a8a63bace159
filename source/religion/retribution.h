// The gods' punishments of the player. Wrath for penance, desertion and the
// gods' anger at single deeds all end here.
#pragma once

#include <string>

#include "player/death_cause.h"
#include "player/gods.h"

// The Shining One blasts the player with cleansing flame, saying the message
// first when one is given; a good-standing worshipper of another god (not
// Xom) may have the flame averted by that god.
void shining_one_cleansing_flame(const std::string& message = "");
// The god smites the player, saying the message first when one is given; the
// player's own god may avert another god's smiting as above. A cause of
// NUM_DEATH_CAUSES picks the god's own: "tso_smiting", "beogh_smiting" or
// "divine_wrath".
void god_smites_player(god_type god, const std::string& message = "",
                       death_cause_type death_cause = NUM_DEATH_CAUSES);

// The gods' periodic business, run by the per-turn player effects: now and
// then a god owed penance strikes, piety drifts by god, a religion at piety
// 0 ends, and a worshipper of Xom gets Xom's periodic update.
void periodic_god_update();

// One act of wrath of the god (1..14) for the penance the player owes; true
// when the god acted.
bool divine_retribution(god_type god);
// Lugonu's own punishment: warping, a miscast or demons.
bool lugonu_wrath();
// Deroverided takes back the ripe souls and undead slaves that follow the
// player (the worshipper gets a saving roll for each one in sight); true
// when any was reclaimed.
bool deroverided_reclaim_slaves();
// Beogh's followers desert the player (the worshipper gets a saving roll for
// each one in sight); true when any did.
bool beogh_followers_desert();
