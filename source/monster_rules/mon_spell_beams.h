// The beams of the monsters' travelling spells: what each bolt, ball, cloud
// and breath looks like and does at a power, for the casting code and for
// the wands a monster zaps.
// Used by monster_rules/mon_cast and monster_rules/mon_item_use.
#pragma once

struct beam;
struct monsters;

// The beam of the spell cast by the monster at the power: name, colour,
// range, damage, effect power (-1 when the spell sets none), to-hit, glyph,
// flavour, killer, passing through and exploding. A draconian's breath is
// that of its colour. A spell without a beam ends the program.
beam monster_spell_bolt(const monsters& mon, int spell, int power);
