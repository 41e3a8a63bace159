// Enchantment beams meeting monsters: whether the effect can apply, the
// monster's magic resistance, every enchantment's effect and message, the
// mass enchantment of the monsters in view, and the small effects other
// code calls (paralysis, petrification, poison, sticky flame, a mimic
// giving itself away).
// Used by 16 files of combat, item_rules, magic and monster_rules.
#pragma once

#include "combat/beam.h"

// The enchantment flavour can take hold of this monster at all.
bool enchantment_can_affect(int flavour, const monsters& mon);
// Applies the beam's enchantment to the monster, with its messages.
enchant_result apply_enchantment_to_monster(beam& bolt, monsters& mon);
// Enchants every monster in the player's view with the type at the power
// (scrolls, cards, spells), the origin (MHITYOU or a monster index) taking
// the credit; the counters, when given, count the monsters tried and those
// enchanted. True when anything was reported; otherwise "Nothing appears to
// happen.".
bool enchant_visible_monsters(int type, int power, int origin, int* affected = nullptr,
                              int* attempted = nullptr);
// Poisons the monster by `levels` for the kill category; force overrides
// its resistance. True when its poison rose.
bool poison_monster(monsters& mon, int who, int levels, bool force = false, bool verbose = true);
// Coats the monster in sticky flame of `levels` for the kill category;
// true when the flames grew.
bool coat_monster_in_flame(monsters& mon, int who, int levels, bool verbose = true);
// A mimic hit by a beam gives itself away: it teleports, now or soon.
void alert_mimic(monsters& mon);

// A temporary beam from `agent` of the flavour with the strength as its
// enchantment power applies its enchantment to the monster `target`; true
// when its effect was noticed. An actor that is no monster is untouched.
bool enchant_actor_by_flavour(actor* target, actor* agent, beam_type flavour, int strength);
