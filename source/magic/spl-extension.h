// The two operations on all of the player's magical durations at once: the
// Extension spell lengthens every timed effect that is running, and
// dispelling cuts them to their last turn (the scroll of vulnerability and a
// god's wrath dispel).
#pragma once

// Lengthens each running timed effect in a fixed order, most by casting its
// own enchantment again at the power; haste, might and invisibility (and,
// one time in two, the spell itself) contaminate the caster with magic.
void cast_extension(int power);

// The magical durations of the dispel list, levitation and controlled flight
// come down to their last turn (levitation to two), unless equipment or the
// species holds them up; the world turn then ends them with their usual
// messages. A little contamination goes too.
void dispel_timed_effects();
