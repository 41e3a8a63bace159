// Xom's acts on monsters and on the stairs around the player: summons for
// or against the player, confusing, polymorphing and swapping monsters, the
// chaos upgrade of a monster's weapon, and repelling staircases. Xom's
// choosers (xom_acts.h) call them; each answers whether it happened.
#pragma once

#include "foundation/coord.h"

struct item_record;
struct monsters;

// A demon for Xom to send by the severity: lesser, common or (with
// `allow_greater`) greater, a holy being in place of half the greater ones,
// a chaos spawn in place of a tenth of the common ones.
int xom_random_demon(int severity, bool allow_greater);
// Confuses one monster of a confusable kind for a draw below the severity,
// and says so.
void xom_confuse_monster(monsters& mon, int severity);

// Confuses the hostile monsters that see the player.
bool xom_confuse_monsters(int severity);
// One demon or holy being, for a while.
bool xom_single_summon(int severity);
// Several, friendly at first, some turned hostile by a drawn hostility.
bool xom_multiple_summons(int severity);
// One that stays for good.
bool xom_major_summon(int severity);
// Polymorphs a monster in sight: a good act strengthens a peaceful one and
// weakens a hostile one, a bad act the reverse.
bool xom_polymorph_monster(bool helpful);
bool xom_polymorph_target_ok(const monsters& mon);
// The player swaps places with a monster in sight, and more may swap
// among themselves.
bool xom_swap_monsters(int severity);
// Gives a hostile monster's unbranded weapon or missiles the chaos brand,
// with a little more enchantment; false with no such monster in sight.
bool xom_chaos_upgrade();
// An unbranded weapon or missile that may take the chaos brand, carried by
// `mon` (a launcher only when the monster has missiles it fires).
bool is_chaos_upgradeable(const item_record& item, const monsters& mon);
// A hostile, steady, item-using monster, not chaotic already, carrying
// something that may be upgraded.
bool chaos_upgrade_target_ok(const monsters& mon);
// Sets the stair repulsions and slides the stairs in view away from the
// player; false while a repulsion lasts or with no stairs in view.
bool xom_repel_stairs();
// Slides one stair along the line between it and the player, away from
// the player or towards; true when it moved. Internal failures are told on
// the error channel and leave the stair where it was.
bool xom_move_stair(coord_def stair_pos, bool away);
// Hostile demons sent against the player.
bool xom_hostile_monsters(int severity);
