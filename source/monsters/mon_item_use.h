// What a monster does with items on its turn: picking up what lies under
// it, reading scrolls, zapping wands and throwing missiles. Called by the
// monster turn; each answers whether the monster acted.
#pragma once

struct beam;
struct monsters;

// Interim: picking up on the monster's turn is still to come; the call is
// noted and never acts.
bool handle_pickup(monsters& mon);

namespace monstuff
{
// Interim: reading scrolls is still to come; the call is noted
// and it never acts.
bool _handle_scroll(monsters& mon);
// Interim: zapping wands is still to come; the call is noted
// and it never acts.
bool _handle_wand(monsters& mon, beam& pbolt);
// Interim: throwing is still to come; the call is noted
// and it never acts.
bool _handle_throw(monsters& mon, beam& pbolt);
} // namespace monstuff
