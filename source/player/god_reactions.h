// What the records ask of the gods: a deed for the player's god to judge,
// Xom's interest raised, and an item the gods care about lost or destroyed.
// The gods' judgements are rules, above the records, and fill the table at
// start-up.
#pragma once

#include "player/gods.h"

struct item_record;
struct monsters;

// The answers. Every program that plays the game fills all of them before
// the first turn; an empty entry is an internal error that names it.
struct god_reaction_table
{
    bool (*judge_conduct)(conduct_type conduct, int level, bool known,
                          const monsters* victim) = nullptr;
    void (*raise_xom_interest)(int amount, int message_set, bool force_message) = nullptr;
    void (*item_lost)(const item_record& item) = nullptr;
    void (*item_destroyed)(const item_record& item, int cause) = nullptr;
};

extern god_reaction_table god_reactions;

// The player's god judges the deed of the given weight (`known`: the player
// knew what the deed was); true when the god reacted.
bool god_judges_conduct(conduct_type conduct, int level, bool known,
                        const monsters* victim = nullptr);
// Raises Xom's interest with the amusement (0) or interest (1) texts.
void stir_xom_interest(int amount, int message_set = 0, bool force_message = false);
// The item left the game's reach (lost) or was destroyed (by the creature
// `cause`, or -1); the gods react to the Orb, fixed artefacts and runes.
void gods_see_item_lost(const item_record& item);
void gods_see_item_destroyed(const item_record& item, int cause = -1);
