/*
 * Stains map cells with blood by setting a flag in the level's remembered map. bloodify_cell and
 * spread_blood_around both reach neighbours by calling themselves: the first runs out as the
 * amount shrinks, the second as stained cells are refused and the odds fall. scatter_level_blood
 * seeds random cells and leaves the rest to spread_blood_around.
 */
#include "actions/bloodstains.h"

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "monster_rules/monsters_in_view.h"
#include "world/env.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10501 $");

static void stain(const coord_def& cell) { env.remembered_map(cell).flags |= MAP_BLOODY_FLAG; }

bool cell_can_take_blood(const coord_def& cell)
{
    if (cell_is_bloody(cell) || cell_in_sanctuary(cell))
        return false;
    const int feat = grd(cell);
    if (feat >= DNGN_LAVA && feat <= DNGN_WATER_STUCK)
        return false;
    if (feat == DNGN_FOUNTAIN_BLUE || feat == DNGN_FOUNTAIN_SPARKLING)
        return false;
    const int god = altar_feature_god(feat);
    return !(god != GOD_NO_GOD && god_is_good(god));
}

void bloodify_cell(const coord_def& cell, int amount, bool spatter, bool smell_alert)
{
    if (amount < 1)
        return;
    if (!spatter && !cell_can_take_blood(cell))
        return;
    if (!x_in_y_chance(amount, 20))
        return;
    if (cell_can_take_blood(cell))
        stain(cell);
    if (smell_alert)
        blood_smell(12, cell);
    if (!spatter)
        return;
    for (radius_iterator ri(cell, 1, true, false, true); ri; ++ri)
    {
        if (!in_bounds(*ri))
            continue;
        // An amount of 40 gives each neighbour 2, and 2 gives theirs 0, which returns at once.
        if (!grid_is_solid(grd(*ri)) || one_chance_in(3))
            bloodify_cell(*ri, amount / 15, false, true);
    }
}

void spread_blood_around(const coord_def& cell, int chance)
{
    for (radius_iterator ri(cell, 1, true, false, false); ri; ++ri)
    {
        if (!in_bounds(*ri))
            continue;
        if (cell_can_take_blood(*ri) && (!grid_is_solid(grd(*ri)) || one_chance_in(3))
            && one_chance_in(chance))
        {
            // Staining first makes cell_can_take_blood refuse this cell, so the recursion below
            // cannot come back to it.
            stain(*ri);
            spread_blood_around(*ri, chance + 1);
        }
    }
}

void scatter_level_blood()
{
    const int patches = 7 + random2(9);
    const int base = patches > 12 ? 2 : 1;
    // The spread chance is 1 to 3 for up to 9 patches, 1 to 4 for 10 to 12, and 2 to 5 above that.
    const int extra = patches <= 9 ? 3 : 4;
    for (int i = 0; i < patches; ++i)
    {
        const coord_def cell = random_inner_square();
        const int chance = base + random2(extra);
        if (cell_can_take_blood(cell))
            stain(cell);
        spread_blood_around(cell, chance);
    }
}
