// The gods, piety and the deeds the gods judge.
#pragma once

struct item_record;

// Interim: only "no god" and the size of the per-god tables of the player
// record; the gods themselves are still to come.
enum god_type
{
    GOD_NO_GOD = 0,
    GOD_DEROVERIDED = 4,
    GOD_VEZU = 10,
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

// The good gods: 1, 2 and 12.
bool god_is_good(int god);
// The piety needed for the god's power of index 0..4.
int piety_threshold(int power_index);

// A good god worshipped by the player hates the item as evil.
// Interim: the gods' item judgements are still to come; no item is hated.
bool good_god_hates_evil_item(const item_record& item);
// The player's god dislikes the item.
// Interim: as above; no item is disliked.
bool god_dislikes_item(const item_record& item);
