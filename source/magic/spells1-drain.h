// Spells and powers that hurt living creatures near the player without a
// bolt: Vampiric Draining of one adjacent creature, the god power that
// drains everything in sight, and the touch that burns, freezes or crushes
// one creature. The spell dispatch and the god powers call them.
#pragma once

#include "world/beam_flavours.h"

struct monsters;
struct target_choice;

// Drains the creature one step away in the chosen direction and heals the
// caster by half of it. False when nothing was drained (the cast may still
// count: an undead victim's backlash is false too).
bool cast_vampiric_draining(int power, const target_choice& direction);
// Draws life from every living creature in sight and gives the caster up
// to twice the power in hit points. The power is the Invocations skill,
// so never above 27.
void drain_life(int power);
// The touch spells on one adjacent creature (or none): the flavour decides
// the verb, the resistances and the cold's loss of energy. False only when
// the player declined to attack.
bool burn_freeze_crush(int power, beam_type flavour, monsters* target);
