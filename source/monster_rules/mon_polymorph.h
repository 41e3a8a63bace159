// Turning a monster into another kind in place, the test of which kinds it
// may become, and whether a coloured draconian can breathe now.
#pragma once

struct monsters;

// How the new kind's hit dice compare with the old one's when the kind is
// drawn at random.
enum poly_power_type
{
    PPT_LESS = 0,
    PPT_MORE = 1,
    PPT_SAME = 2,
};

// The monster may become the type.  Draws at random for a coloured
// draconian outside the Realm of Zot.
bool valid_polymorph_target(const monsters& mon, int type);

// Turns the monster into the target type (RANDOM_MONSTER: one drawn for its
// cell within the power relation), keeping its slot, place, share of hit
// points, name, god when allowed, some flags and enchantments, and dropping
// its items. With `force_behaviour` the player's aura cannot enrage it.
// True when the player was shown a message about it. A monster taking the
// stairs, or banished outside the Abyss, must not be polymorphed.
bool polymorph_monster(monsters& mon, int target_type, int relation = PPT_SAME,
                       bool force_behaviour = false);

// "Draconian Breath" (196) for a coloured draconian other than yellow whose
// tracer says to fire now, else 0. Nothing is fired.
int draconian_breath_spell(monsters& mon);
