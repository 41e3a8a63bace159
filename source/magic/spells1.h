// Protective spell effects of the player that other subsystems end or ask
// about.
#pragma once

#include <string>

#include "foundation/coord.h"
#include "player/actor.h"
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
// three) towards its maximum by the amount, 0 meaning fully: "You feel your
// strength returning." on the channel unless suppressed. True when a stat
// changed.
bool restore_stats_effect(int stat, int amount, bool suppress_message, int channel);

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

// Ends the level's sanctuary; with `bComplete` the god says so.
// Interim: the sanctuary spell and its god's message are still to come; the
// sanctuary's time runs out and its marks are cleared, silently.
void end_sanctuary(bool bComplete);

// One turn of the level's sanctuary: its time runs down, its edge shrinks.
// Interim: the shrinking edge is still to come; the time runs down by 1 and
// the sanctuary ends at 0.
void shrink_sanctuary();

// Heals the creature at the cell by the power; the amount healed.
// Interim: the healing spell's messages, the player's own cell and the
// gods' reactions are still to come; a monster at the cell regains up to
// `power` hit points.
int cast_healing(int power, const coord_def& where);
// Outlines the monster at the cell in light; true when it did.
// Interim: the strength and duration by power are still to come; a visible
// monster at the cell gets the backlit enchantment.
bool corona_monster(const coord_def& where, int power);

// The player wields stones or large rocks (Sandblast reaches further).
bool wielding_rocks();

// Remove Curse: the curses of the equipped items are lifted ("You feel as if
// something is helping you."); Detect Curse: the curse status of every
// carried item becomes known. Quiet for the scrolls. True when something
// was done.
// Interim: both are still to come; the calls are only noted as
// "cast_remove_curse(quiet)" and "cast_detect_curse(quiet)" and answer false.
bool cast_remove_curse(bool quiet);
bool cast_detect_curse(bool quiet);

// A fiery explosion around the cell: the cause code names its source (-2
// the scroll, -3 a flaming brand made lasting, -4 an exploding tome);
// `known` says whether the player knew what he set off.
// Interim: the explosion is still to come; the call is only noted as
// "immolation(power,cause)".
void immolation(int power, int cause, int x, int y, bool known, actor* culprit);
