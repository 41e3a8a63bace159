// Small afflictions of the player that many sources share: stat loss with
// its death below 1, forgetting a spell or what is known of carried items,
// and the harmless random effects of the scroll of random uselessness, of
// miscasts and of a confused cast.
// Used by 15 files of item_rules, magic, player_rules and religion.
#pragma once

#include <string>

struct item_record;
struct monsters;

// Lowers a stat (0 strength, 1 intelligence, 2 dexterity, STAT_ANY one at
// random) by the amount, halved for each level of sustain abilities unless
// forced: "You feel weakened." and the like, " for a moment" when nothing was
// lost. Below 1 the player dies of the stat's kill method with the cause.
// True when the stat fell; `lowered_stat` (when given) tells which stat was
// chosen.
bool reduce_stat(int stat, int amount, bool force, const char* cause, bool see_source,
                 int* lowered_stat = nullptr);
bool reduce_stat(int stat, int amount, bool force, const std::string& cause, bool see_source,
                 int* lowered_stat = nullptr);

// The stat loss an item causes: the cause reads "wielding the ...",
// "removing the ..." and so on by the item's class.
bool reduce_stat(int stat, int amount, const item_record& cause, bool removed, bool force);

// The stat loss that a monster causes, named after the monster (with its
// shapeshifter kind); a missing monster names no cause.
bool reduce_stat_by_monster(int stat, int amount, const monsters* cause, bool force);

// The player forgets one memorised spell at random; false when he knows
// none.
bool forget_random_spell();
// Carried items that are not equipped lose what is known of their curse,
// pluses and (for most kinds) their type: "Wait, did you forget something?"
// when any changed.
bool forget_inventory_knowledge();
// One of eight harmless flavour effects; the dust and reassembling-scroll
// effects need the slot of the scroll being read (-1: none).
void harmless_random_effect(int scroll_slot);
