// The building blocks of the miscast effects: damage, the explosion of the
// miscast's beam, an area cloud, stat loss, potion-like effects, a summon
// near the target, banishment, and the sound, hair and glow routines. Each
// acts on the miscast's target with its blame and lethality margin, and
// shows the run's text itself.
// Used by magic/spl-miscast-elements.
#pragma once

// Adds to the player's one-byte magic contamination directly (no messages),
// saturating at 250.
void add_contamination_saturating(int amount);
