// The necromancy that spends the caster's own material or body: Bone Shards
// from a wielded skeleton, Sublimation of Blood from a wielded chunk, blood
// potion or the caster's hit points, and Death Channel, under which slain
// monsters rise as spirits for the caster. The spell cases call them.
#pragma once

struct beam;

// Fires a spray of bone from a wielded skeleton, stronger for a heavy
// species. False when nothing was fired: nothing wielded that would serve
// ("The spell fizzles."), a fresh corpse that only collapses, or a target
// the player declined at the line of fire (the skeleton is kept).
bool cast_bone_shards(int power, beam& bolt);

// Magic points from a wielded chunk of flesh or blood potion, else from the
// caster's own hit points. True only when hit points were turned into magic.
bool cast_sublimation_of_blood(int power);

// Starts or lengthens the death channel (at most 100 turns); the acting god,
// if any, is remembered as the channel's owner. False when the channel
// already had 30 turns or more ("Nothing appears to happen.").
bool cast_death_channel(int power, int god);
