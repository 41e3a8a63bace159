// The gods, piety and the deeds the gods judge.
#pragma once

// Interim: only "no god" and the size of the per-god tables of the player
// record; the gods themselves are still to come.
enum god_type
{
    GOD_NO_GOD = 0,
    MAX_NUM_GODS = 21 // rows of the per-god tables (penance, gifts, ...)
};

// Interim: the deeds are still to come.
enum conduct_type
{
    DID_NOTHING = 0
};

// Raises the chaos god's interest in the player.
// Interim: the chaos god's interest is not kept yet; nothing happens.
void raise_xom_interest(int amount, int message_set, bool force_message);
