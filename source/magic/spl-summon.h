// The summoning spells of the player: temporary creatures called to his
// side through monster placement, each asked for with one placement request
// filled the same way. The demon, berserker and holy-being summons and the
// summons from material build their requests here too. The spell case
// table, harmless random effects, decks and gods call these.
#pragma once

#include "levelgen/mon_place.h"

// A summoning request as every summon fills it: no base type, the player's
// position, the player as the foe, the player's depth and level type, no
// number, colour or map mask.
placement_request summon_request(int type, int behaviour, int abj, int summon_type, int flags,
                                 int god);

// Places the request near its cell after checking its invariant; the
// failure report ("You see a puff of smoke.") as asked. The new monster's
// index, or -1.
int place_summon(const placement_request& request, bool fail_message = true);

// The lifetime degree of most summons: min(6, 2 + random2(power) / 4).
int summon_abjuration_roll(int power);

// Each returns true when at least one creature was placed. The god is the
// one on whose behalf the spell is cast (GOD_NO_GOD from memory); the
// creatures belong to it.
bool cast_summon_small_mammals(int power, int god);
bool cast_summon_scorpions(int power, int god);
// A god's plague passes its own flags: every insect hostile, or permanent
// (no abjuration and no summon type).
bool cast_summon_swarm(int power, int god, bool force_hostile, bool permanent);
bool cast_summon_horrible_things(int power, int god);
bool cast_summon_wraiths(int power, int god);
bool cast_summon_ice_beast(int power, int god);
bool cast_call_imp(int power, int god);
bool cast_shadow_creatures(int god);
bool cast_call_canine_familiar(int power, int god);
bool cast_summon_dragon(int power, int god);
// At least 15 butterflies are asked for.
bool cast_summon_butterflies(int power, int god = 0);
bool cast_conjure_ball_lightning(int power, int god);
bool cast_summon_ugly_thing(int power, int god);
// The deck's pack of animals, two to eight from a power budget; prints
// nothing of its own.
bool summon_animals(int power);

// The Abjuration spell of the player (and the Crusade card's):
// "Send 'em back where they came from!", and every summoned monster he sees
// that is not peaceful loses summon time by the power, at least 40 turns;
// allies of the Shining One and of Vezu resist it.
void abjure_monster(int power);
