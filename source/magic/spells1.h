// Protective spell effects of the player that other subsystems end or ask
// about.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "items/item_record.h"
#include "player/actor.h"
#include "player/player_stats.h"
#include "world/cloud.h"

// A blob of about `size` clouds of the kind spreading from the cell, by
// whoever made it, each lasting three draws of random2(power / 4) + 3 turns,
// spreading at the rate (-1: the kind's own). Defined in spl-clouds.cc.
void big_cloud(cloud_type kind, kill_category whose, const coord_def& where, int power, int size,
               int spread_rate = -1);

// Spreads `number` clouds of the kind from the centre over open cells
// without clouds (spread_cloud_area), credited to the kill category and
// killer type, each lasting as a big_cloud's do.
void place_area_cloud(cloud_type kind, kill_category whose, int killer, const coord_def& centre,
                      int power, int number, int spread_rate = -1);

// Ends the condensation shield ("Your icy shield evaporates.").
void end_icy_shield();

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
struct item_record;
// The stat loss an item causes: the cause reads "wielding the ...",
// "removing the ..." and so on by the item's class.
bool reduce_stat(int stat, int amount, const item_record& cause, bool removed, bool force);
// Raises a lowered stat (0 strength, 1 intelligence, 2 dexterity, 4 all
// three, -1 or STAT_ANY one drawn at random) towards its maximum by the
// amount, 0 meaning fully: "You feel your strength returning." on the
// channel unless suppressed (all three speak on the plain channel). True
// when a stat rose.
bool restore_stats_effect(int stat, int amount, bool suppress_message, int channel);

// Selective Amnesia: the player picks a memorised spell to forget and gets
// its cost back in magic points. Without `force` (the god power) the spell
// may go wrong and forget part of the level map instead. True when the
// cast counts; false when nothing happened (no spells, Escape, no such
// letter).
bool cast_selective_amnesia(bool force);
// Uncurses the wielded weapon and the worn items of the usable slots; the
// scroll reads it quietly. True when anything was uncursed.
bool cast_remove_curse(bool quiet);
// Makes the curse status of every carried weapon, armour and jewellery
// known; the scroll reads it quietly. True when a curse status was new.
bool cast_detect_curse(bool quiet);

struct monsters;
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

// Outlines the monster at the cell in light, one degree more each time (an
// invisible one once, for 30 to 50 turns), and says so; false when nobody
// stands there or it shines by nature.
bool corona_monster(const coord_def& where);

