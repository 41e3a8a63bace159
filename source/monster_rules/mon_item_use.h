// What a monster does with items on its turn: picking up or eating what
// lies under it, reading scrolls, zapping wands and throwing missiles.
// Called by the monster turn; each answers whether the monster acted.
#pragma once

struct beam;
struct monsters;

// Picks up at most two items of the monster's cell (stopping on a coin
// flip after each), or, for a hostile item eater, eats up to 1d10 of them
// and heals; eating never ends the action (false).
bool handle_pickup(monsters& mon);

// The spell a monster's wand of the sub-type casts; 0 for the wands
// monsters never zap.
int wand_monster_spell(int wand_sub_type);

namespace monstuff
{
// Reads the scroll of teleportation, summoning or blinking the monster
// carries when the moment suits it; true when it read.
bool _handle_scroll(monsters& mon);
// Zaps the monster's wand at its foe (after a tracer) or at itself; the
// beam is the turn's working beam. True when it zapped.
bool _handle_wand(monsters& mon, beam& pbolt);
// Throws or fires a missile at the beam's target after a tracer; true when
// it did.
bool _handle_throw(monsters& mon, beam& pbolt);
} // namespace monstuff
