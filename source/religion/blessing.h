// The Shining One's and Beogh's blessings of the followers of their
// worshippers (bless_follower itself is declared in religion.h), and Beogh's
// reinforcements.
#pragma once

// Queues one to four friendly orcs of Beogh, placed at the end of the turn.
void beogh_reinforcements();
