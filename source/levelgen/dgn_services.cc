/*
 * Puts items and traps from map specifications on the level through the shared tables mitm and
 * env.trap, while the shop, city, box and treasure calls only log their arguments. Both placing
 * routines do nothing when there is nothing to make or no free slot.
 */
#include "levelgen/dgn_services.h"

#include "foundation/interim_log.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/makeitem.h"
#include "player/player.h"
#include "travel/travel.h"
#include "world/env.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10440 $");

void place_spec_item(const item_spec& spec, const coord_def& where, int level)
{
    // Interim: see the header.
    if (spec.base_type == OBJ_UNASSIGNED)
        return;
    // A spec level of 0 or more wins over the level passed in: spec 3 on level 7 gives 3, a
    // negative one gives 7.
    const int item_level = spec.level >= 0 ? spec.level : level;
    const int item = create_item(spec.allow_uniques, spec.base_type, spec.sub_type, true,
                                 item_level, spec.race, 0, spec.ego, -1);
    // Neither value is a usable index into mitm, so a failed creation leaves the table alone.
    if (item != NON_ITEM && item != -1)
        mitm[item].pos = where;
}

void place_trap_at(const coord_def& where, int trap)
{
    // Interim: see the header.
    for (trap_record& slot : env.trap)
        if (slot.type == TRAP_NONE)
        {
            // Drawn only once a free slot is found.
            if (trap == 255)
                trap = random_trap_for_place(you.your_level, current_level_id());
            // Setting the type claims the slot, so later searches pass over it.
            slot.type = static_cast<trap_type>(trap);
            slot.pos = where;
            slot.prepare_ammo();
            grd(where) = DNGN_UNDISCOVERED_TRAP;
            return;
        }
}

void build_shop(int level_number, const coord_def& where, int shop_type, bool)
{
    // Interim: see the header.
    note_interim_call(make_stringf("build_shop(%d, (%d, %d), %d)", level_number, where.x, where.y,
                                   shop_type));
}

int count_disconnected_zones(bool)
{
    return 0; // Interim: see the header.
}

void plan_4(int x1, int y1, int x2, int y2, int force_wall)
{
    // Interim: see the header.
    note_interim_call(make_stringf("plan_4(%d, %d, %d, %d, %d)", x1, y1, x2, y2, force_wall));
}

// Takes both x bounds before the y bounds, unlike plan_4 above.
bool scatter_box_items(int level_number, int x1, int x2, int y1, int y2)
{
    // Interim: see the header.
    note_interim_call(make_stringf("scatter_box_items(%d, %d, %d, %d, %d)", level_number, x1, x2,
                                   y1, y2));
    return false;
}

void place_labyrinth_treasure(const coord_def& where)
{
    // Interim: see the header.
    note_interim_call(make_stringf("place_labyrinth_treasure((%d, %d))", where.x, where.y));
}
