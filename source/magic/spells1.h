// Protective spell effects of the player that other subsystems end or ask
// about. The losses of stats, spells and item knowledge are in
// magic/stat_loss.h.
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

struct item_record;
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

// Outlines the monster at the cell in light, one degree more each time (an
// invisible one once, for 30 to 50 turns), and says so; false when nobody
// stands there or it shines by nature.
bool corona_monster(const coord_def& where);
