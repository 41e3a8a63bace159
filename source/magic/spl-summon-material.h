// The summons made out of something: an elemental drawn from the wall,
// fire, water or air beside the player; snakes from wielded arrows or
// staff-like weapons; ice copies of the creature whose flesh is wielded; an
// abomination melded from the corpses underfoot. The corpse test of the
// raising of the dead lives here as well. The spell case table and evoked
// items call these.
#pragma once

struct item_record;

// Asks for a direction and summons an elemental of the material there; the
// restricted type (MONS_PROGRAM_BUG: any kind) limits the material. The
// unfriendly percent applies only to an elemental that obeys. False when
// the player cancelled or nothing fitted.
bool summon_elemental(int power, int god, int restricted_type, int unfriendly_percent);
bool cast_sticks_to_snakes(int power, int god);
bool cast_simulacrum(int power, int god);
bool cast_twisted_resurrection(int power, int god);

// A corpse or skeleton of a kind that can be raised.
bool is_animatable_corpse(const item_record& item);
