// Beams meeting monsters: the hit roll, shields, armour and resistances of a
// damaging beam, its side effects by flavour, the range a hit uses up, the
// hit hooks, statues that crumble and monsters hidden inside walls.
// Used by combat/beam_player, magic/spells1-drain, magic/spl-arcs, magic/spl-ignite, magic/spl-
// miscast-primitives and magic/spl-radiance.
#pragma once

struct monsters;
struct beam;

// The hit test of a beam: HIT_ALWAYS never misses; otherwise random2(to_hit)
// must reach random2avg(defence, 2).
bool beam_hit_roll(int to_hit, int defence);
// The damage after the monster's resistances to the beam's flavour; with
// messages it also reports them and applies the flavour's side effects
// (poison, draining, slowing).
int monster_flavoured_damage(monsters& mon, beam& bolt, int dmg, bool with_messages);
