// Melee attacks between the player and monsters, and how open a defender is
// to a stab, which monster descriptions, attack confirmation, god conducts
// and the status panel also ask.
// Interim: only the stab classification; the melee attack record and its
// dispatch are still to come.
#pragma once

class actor;

// The stab categories, from none to asleep; where several hold the later
// one wins.
enum stab_type
{
    STAB_NONE = 0,
    STAB_DISTRACTED = 1, // the player attacks a monster busy with another foe
    STAB_CONFUSED = 2,
    STAB_FLEEING = 3,
    STAB_INVISIBLE = 4, // the defender cannot see the attacker
    STAB_HELD_IN_NET = 5,
    STAB_PETRIFYING = 6,
    STAB_PETRIFIED = 7,
    STAB_PARALYSED = 8,
    STAB_ASLEEP = 9
};

// How open the defender is to a stab by the attacker (which may be null).
int stab_category(const actor* attacker, const actor& defender);
