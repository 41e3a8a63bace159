// Gaining and losing mutation levels: every change of you.mutations and
// you.innate_levels goes through here, with its refusals, resistances,
// conflicts, side effects, notes and hints.
// Used by 14 files of item_rules, magic, player_rules, religion and wizard.
#pragma once

// Gives the player one level of a mutation (a number, or one of the random
// markers). fail_message: say "You feel odd for a moment." when resistance
// stops it; force: no resistance, and the refusals that name it are skipped;
// god_gift: past the amulet, mutation resistance and the covering cap, and
// conflicting mutations are cleared (set while a god acts); stat_gain_potion:
// past the amulet and Zin; demonspawn: a demonic power (forced, never rots an
// undead body); non_fatal (random markers only): no choice that could kill.
// True when a level was gained, an opposite mutation was met, the random
// removal took a level, or an undead body decomposed.
bool mutate(int which, bool fail_message = true, bool force = false, bool god_gift = false,
            bool stat_gain_potion = false, bool demonspawn = false, bool non_fatal = false);
// Takes one level of a mutation (or of one chosen at random; good or bad is
// preferred for those markers, strictly with disallow_mismatch) away. True
// when a level was removed.
bool remove_mutation(int which, bool fail_message = true, bool force = false, bool god_gift = false,
                     bool disallow_mismatch = false, bool non_fatal = false);
// Takes one removable level of the mutation away with all its effects.
bool remove_one_mutation_level(int id);
// Takes every removable level away; true when none is left.
bool remove_all_mutations();
// One of the harmful mutations at random; true when it took hold.
bool give_random_bad_mutation(bool fail_message, bool force, bool non_fatal);
// Whether the mutation may be gained (or removed) now.
bool mutation_acceptable(int id, bool ignore_rarity, bool non_fatal, bool removing);
// Whether gaining (or removing) the mutation would bring a stat to 0 or
// below, or drop the player into lava.
bool mutation_would_be_fatal(int id, bool removing);
// A random mutation weighted by rarity, the preferred kind (good or bad)
// weighing `multiplier` / 100 times the other; NUM_MUTATIONS for none.
int pick_weighted_mutation(bool prefer_good, int multiplier, bool non_fatal);

// Gives levels of a mutation that can never be taken away (species traits
// at level gains, demonic powers): the levels gained are added to its
// innate count, never above its level. True when a level was gained.
bool grant_innate_mutation(int which, int levels);
