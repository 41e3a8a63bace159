// The large punishments of single gods, each an operation of its own, and the
// placing of the monsters a god sends in wrath.
#pragma once

#include "player/gods.h"

// A hostile monster of the type sent by the god near the player (foe the
// player, the depth's power); "You see a puff of smoke." when placing it in
// view fails. The monster's index, or -1.
int create_wrath_monster(int type, god_type god, int flags = 0);

// Makhleb's greater servant or minions, with their messages.
void makhleb_send_demons();

// Reapers, or the god's malice as a necromantic miscast; always true.
bool dovezizezavir_wrath();
// A miscast, the raised dead, reclaimed slaves or undead servants; always
// true.
bool deroverided_wrath();
// Confusion, a poison miscast or dulled weapons in the pack; always true.
bool vediredi_wrath();
// A translocation miscast or warped space, then demons; always false, so no
// after-effect follows.
bool lugonu_wrath();
// Smiting, thrown weapons, deserting followers or an army of orcs; always
// true.
bool beogh_wrath();
