/*
 * Writes hidden items and monsters into the remembered map, and rots corpses into miasma. The two
 * detections walk a circle around the player whose radius is drawn once per cast, mark cells in
 * both the map knowledge and the tile view, and return how many finds they made. Creature marks
 * may be shifted off the true cell, and old ones are wiped first unless the call is forced. Corpse
 * rot is separate: it acts on the real floor items and clouds and returns nothing.
 */
#include "magic/spl-detection.h"

#include <algorithm>

#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "item_rules/corpses.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monster_rules/mon_behaviour.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player_rules/player_move.h"
#include "tiledefs/tiledef-main.h"
#include "world/cloud.h"
#include "world/env.h"
#include "world/feature_glyphs.h"
#include "world/level_look.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"

REVISION("$Rev: 10660 $");

// Display objects 256..279 stand for items.
static bool is_item_symbol(int object) { return object >= DNGN_ITEM_ORB && object < DNGN_CLOUD; }

// The radius is drawn once, when the iterator is built: at power 20 it lies between 28 and 35. The
// count is of cells, not of items, since a whole pile gets one mark.
int cast_detect_items(int power)
{
    int found = 0;
    for (radius_iterator ri(you.pos(), random2(8) + power + 8, true, false, false); ri; ++ri)
    {
        const coord_def pos = *ri;
        if (cell_changed(pos) || igrd(pos) == NON_ITEM)
            continue;
        // A cell already remembered with an item keeps its more exact symbol and is not counted.
        const int object = remembered_object_at(pos);
        if (object && is_item_symbol(object))
            continue;
        ++found;
        set_map_cell_object(pos, DNGN_ITEM_DETECTED);
        set_detected_item(pos, true);
        if (!cell_seen(pos) && !cell_mapped(pos))
            level_look->set_remembered_word(env.tile_fg_memory(pos), TILE_UNSEEN_ITEM);
    }
    return found;
}

// Where the mark of a detected monster goes: now and then a cell near it
// that the player does not see and the monster could stand on, so that a
// weak detection is not exact.
static coord_def fuzzed_mark(const monsters& mon, int radius, int chance)
{
    // Radius zero, as in a forced cast, returns the true cell at once.
    const coord_def own = mon.pos();
    if (radius <= 0 || !x_in_y_chance(chance, 100))
        return own;
    for (int tries = 0; tries < 5; ++tries)
    {
        // Radius 2 draws 0 to 4 and subtracts 2, giving an offset from -2 to 2 on each axis.
        const int x = own.x + random2(2 * radius + 1) - radius;
        const int y = own.y + random2(2 * radius + 1) - radius;
        const coord_def cell(x, y);
        // The bounds test comes first because the later ones look the cell up in the map. Cells
        // already marked are refused so that one mark does not overwrite another.
        if (map_bounds(cell) && !player_sees_cell(cell) && !cell_detected_monster(cell)
            && !cell_changed(cell) && mon.can_pass_through_feat(grd(cell)))
        {
            return cell;
        }
    }
    // Five failed tries fall back to the exact position, so the monster is still marked.
    return own;
}

int cast_detect_creatures(int power, bool force)
{
    int fuzz_radius = 0;
    int fuzz_chance = 0;
    if (!force)
    {
        // Raised to at least 1 so that the formula below does not go past 100.
        const int p = std::max(power, 1);
        fuzz_radius = p < 50 ? 2 : 1;
        // Falls in a straight line from 100 at power 1 to 10 at power 60 and stays there; power 30
        // gives 100 - 2610 / 59 = 56.
        fuzz_chance = std::max(10, 100 - (90 * p - 90) / 59);
    }
    const int radius = random2(8) + power + 8;
    // Must come before the scan, or it would wipe the new marks and the old ones would block cells
    // for shifted marks.
    if (!force)
        forget_detected_monsters();

    int found = 0;
    for (radius_iterator ri(you.pos(), radius, true, false, false); ri; ++ri)
    {
        // Monsters the player already sees are neither marked nor counted, but they still reach
        // the mind test at the end of the loop.
        monsters* mon = monster_at(*ri);
        if (!mon)
            continue;
        if (!sees_target_index(*mon, MHITYOU) || !player_can_perceive_monster(*mon))
        {
            ++found;
            const coord_def mark = fuzzed_mark(*mon, fuzz_radius, fuzz_chance);
            // The symbol comes from the real monster even when the mark is shifted.
            set_map_cell_object(mark, DNGN_START_OF_MONSTERS + mon->type);
            set_detected_monster(mark.x, mark.y, true);
            level_look->show_detected_monster(mark.x, mark.y, mon->monster_index());
        }
        // Clever spellcasters feel the probing mind.
        if (monster_intelligence(*mon) == MIND_HIGH && mons_type_flag(mon->type, MSF_HAS_SPELLS))
            monster_event(*mon, MEV_DISTURB, MHITYOU, you.pos(), false);
    }
    return found;
}

void cast_corpse_rot()
{
    for (radius_iterator ri(you.pos(), 6, true, false, false); ri; ++ri)
    {
        const coord_def pos = *ri;
        if (!player_sees_cell_no_trans(pos) || cell_in_sanctuary(pos) || env.cgrid(pos) != NO_CLOUD)
        {
            continue;
        }
        // Only the first whole corpse in the pile is used; skeletons and other items are passed
        // over.
        for (item_stack_iter si(pos); si; ++si)
        {
            if (si->base_type != OBJ_CORPSES || si->sub_type != CORPSE_BODY)
                continue;
            if (mons_type_leaves_skeleton(si->plus))
                turn_corpse_into_skeleton(*si);
            else
                destroy_item(si.link());
            // The cloud lasts 4 plus an averaged draw below 16, so 19 at most. Leaving the pile
            // straight after also means the walk never steps on from an item just destroyed.
            place_cloud_by_whose(CLOUD_MIASMA, pos, 4 + random2avg(16, 3), KC_YOU);
            break;
        }
    }
    if (player_not_mummy())
        mpr("You smell decay.");
}
