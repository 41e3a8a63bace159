// How Xom chooses what to do: xom_act decides between a good and a bad act,
// and the two choosers walk their chains of chances, each link a little
// less likely than the last at a high severity, so mild acts come at low
// severity and dramatic ones at high. The acts that live inside the
// choosers are here too: potion effects, teleportation journeys,
// vitrification, stat loss and banishment; the others are in
// xom_player_acts.h, xom_monster_acts.h and xom_miscast.h.
// Xom's periodic update, divine retribution, leaving Xom, two cards and a
// wizard command make Xom act.
#pragma once

// One act of Xom, good when `niceness` holds (but bad 1 time in 20), of the
// severity (raised to 1 at least) and the tension (-1: work it out). Another
// god acting at the time calls in the act as a favour, or for punishment.
// Afterwards a death Xom caused is repaired and his mood may jump.
void xom_act(bool niceness, int severity, int tension = -1);

// One pass of the good chain: true when an act was done or the player is
// already dead; false asks for another pass.
bool xom_good_act(int severity, int tension);
// The bad chain, run until one of its links is done; true when an act was
// done or the player is dead, false when worn teleport prevention refused a
// journey (or no act could be found at all). A bad act cures Xom's boredom,
// the more so the worse it was.
bool xom_bad_act(int severity, int tension);

// The good act's teleportation journey: from one to many stops, each
// ending the journey 1 time in 10, else going on 3 times in 4, after long
// journeys, or while monsters threaten the player. False when worn teleport
// prevention or a mostly seen level refuses it.
bool xom_good_teleportation_journey(int tension);

// An estimate of how much of the level the player has explored, 0..100,
// from up to 1000 random cells: seen cells, and with `seen_only` clear also
// remembered ones, count as explored; rock walled in on all sides is left
// out of the sample.
int level_explored_percent(bool seen_only);
