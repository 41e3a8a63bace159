// The gods' punishments of the player. Wrath for penance, desertion and the
// gods' anger at single deeds all end here.
#pragma once

#include <string>

#include "combat/ouch.h"
#include "religion/religion.h"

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

// The gods' periodic business, run by the per-turn player effects.
// Interim: retribution from gods owed penance and the drift of piety are
// still to come; only a worshipper of Xom gets Xom's periodic update.
void periodic_god_update();

// One act of wrath of the god (1..14) for the penance the player owes; true
// when the god acted.
// Interim: the gods' acts of wrath are still to come; the call is noted as
// "divine_retribution(god)" and nothing happens (false).
bool divine_retribution(god_type god);
// Lugonu's own punishment; always false.
// Interim: the warping, the miscast and the demons are still to come; the
// call is noted as "lugonu_wrath()".
bool lugonu_wrath();
// Deroverided takes back the ripe souls and undead slaves that follow the
// player; true when any was reclaimed.
// Interim: the worshipper's saving roll for the followers in sight is still
// to come; every follower on every level is reclaimed, as after desertion.
bool deroverided_reclaim_slaves();
// Beogh's followers desert the player; true when any did.
// Interim: the worshipper's saving roll for the followers in sight is still
// to come; every gift of Beogh on every level deserts, as after desertion.
bool beogh_followers_desert();
