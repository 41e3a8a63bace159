/*
 * Makes random and rated choices for monsters: where to head, whom to fight, which monster to pick
 * and what to throw or fire. Cell and monster choices scan an area once and keep a running random
 * pick, so no candidate list is built. The missile choice rates a returning weapon against the
 * carried missiles on a common scale where 0 means unusable. Occupants are looked up in the
 * monster grid, which the step to an adjacent floor cell also keeps up to date.
 */
#include "monsters/mon_choice.h"

#include <algorithm>

#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monsters/mon_move.h"
#include "monsters/mon_resists.h"
#include "monsters/mon_shape.h"
#include "monsters/mon_state.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/actor.h"
#include "player/player.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"
#include "world/terrain.h"

REVISION("$Rev: 10533 $");

void pick_random_target(monsters& mon)
{
    // This is the fallback that stands if all 150 draws below fail.
    mon.target = random_inner_square();
    for (int tries = 0; tries < 150; ++tries)
    {
        // Each offset runs from -6 to 6. A draw of (0, 0) would target the monster's own cell, so
        // it is skipped, though it still uses up a try.
        const int dx = random2(13) - 6;
        const int dy = random2(13) - 6;
        if (dx == 0 && dy == 0)
            continue;
        const coord_def c = mon.pos() + coord_def(dx, dy);
        if (in_bounds(c))
        {
            mon.target = c;
            return;
        }
    }
}

// Whether the cell's occupant would do as the monster's foe; sets it.
static bool take_foe_at(monsters& mon, const coord_def& c)
{
    const bool hostile = !monster_is_friendly(mon) && !monster_is_neutral(mon);
    // The player is matched by position, not through the monster grid. Friendly and neutral
    // monsters skip this branch and so never take the player as foe here.
    if (hostile && c == you.pos())
    {
        if (!player_visible_to_monster(mon) || cell_in_sanctuary(c))
            return false;
        mon.foe = MHITYOU;
        return true;
    }
    const int index = mgrd(c);
    if (index == NON_MONSTER || &menv[index] == &mon)
        return false;
    const monsters& other = menv[index];
    if (!monster_sees_actor(mon, other))
        return false;
    // A sanctuary shields its occupants from hostile and neutral monsters, but a friendly monster
    // may still choose a foe inside one.
    if (!monster_is_friendly(mon) && cell_in_sanctuary(c))
        return false;
    // The test is not symmetric. Between a neutral and a hostile monster, neither of them
    // friendly, the neutral one accepts the hostile as foe, but the hostile one does not accept
    // the neutral.
    const bool other_side = monster_is_friendly(mon) != monster_is_friendly(other)
                            || (monster_is_neutral(mon) && !monster_is_neutral(other));
    if (!other_side)
        return false;
    mon.foe = static_cast<uint16_t>(index);
    return true;
}

void pick_nearest_foe(monsters& mon)
{
    for (int r = 1; r <= 8; ++r)
    {
        bool found = false;
        int k = 0;
        for (int x = -r; x <= r; ++x)
        {
            // The edge columns whole, the others only at the top and bottom.
            const int step = (x == -r || x == r) ? 1 : 2 * r;
            // Only the outline of the square is walked. For r = 3 the two edge columns give 7
            // cells each and the five inner columns 2 each, 24 in all, so no cell of a nearer ring
            // comes up again.
            for (int y = -r; y <= r; y += step)
            {
                ++k;
                if (!one_chance_in(k))
                    continue;
                const coord_def c = mon.pos() + coord_def(x, y);
                if (in_grid_bounds(c) && take_foe_at(mon, c))
                    found = true;
            }
        }
        // The ring is finished before this test, so a later success in the same ring replaces an
        // earlier one, but a farther ring never replaces a nearer.
        if (found)
            return;
    }
}

monsters* pick_weighted_monster(int start_weight, monster_filter filter, bool in_sight, bool near,
                                bool prefer_named, bool prefer_priests)
{
    monsters* chosen = nullptr;
    int total = start_weight;
    for (radius_iterator ri(you.pos(), near ? 9 : 80, true, in_sight); ri; ++ri)
    {
        const int index = mgrd(*ri);
        if (index == NON_MONSTER)
            continue;
        monsters& mon = menv[index];
        if (!filter(mon))
            continue;
        // A monster that is both named and a priest weighs 3 when both preferences are on.
        int weight = prefer_named && mons_is_named(mon) ? 2 : 1;
        if (prefer_priests && mons_type_flag(mon.type, MSF_DIVINE_CASTER))
            ++weight;
        total += weight;
        // Replacing the pick with chance weight / total gives each candidate its fair share in one
        // pass. With start_weight 1 and two monsters of weight 1, the first is taken with 1/2 and
        // the second with 1/3, leaving 1/3 for none. With start_weight 0 the first match is
        // certain to be taken.
        if (x_in_y_chance(weight, total))
            chosen = &mon;
    }
    return chosen;
}

monsters* pick_weighted_nearby_monster(int start_weight, monster_filter filter, bool in_sight,
                                       bool prefer_named, bool prefer_priests)
{
    return pick_weighted_monster(start_weight, filter, in_sight, true, prefer_named,
                                 prefer_priests);
}

bool move_to_random_adjacent_floor(actor& act, const coord_def& centre)
{
    const coord_def middle = centre == coord_def(0, 0) ? act.pos() : centre;
    coord_def cell;
    int candidates = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            const coord_def c = middle + coord_def(dx, dy);
            if ((dx == 0 && dy == 0) || !in_bounds(c))
                continue;
            // The counter sits last in the condition, so it rises only for cells that qualify. The
            // n-th such cell replaces the choice with chance 1/n, which makes all of them equally
            // likely.
            if (grd(c) == DNGN_FLOOR && !actor_on_square(c) && one_chance_in(++candidates))
                cell = c;
        }
    if (candidates == 0)
        return false;
    // Only a monster is entered in the monster grid.
    const int index = act.atype() == ACT_MONSTER ? act.monster_index() : NON_MONSTER;
    // The old entry has to be cleared before the move, while act.pos() still gives the old cell,
    // and only if it really names this monster.
    if (index != NON_MONSTER && mgrd(act.pos()) == index)
        mgrd(act.pos()) = NON_MONSTER;
    act.move_to_pos(cell);
    if (index != NON_MONSTER)
        mgrd(cell) = index;
    return true;
}

int returning_weapon_value(const item_record* item)
{
    if (!item || !is_valid_item(*item) || weapon_brand_of(*item) != SPWPN_RETURNING)
        return 0;
    // Half the second enchantment counts, rounded toward zero: a base of 4 with plus2 of 3 gives
    // 5, and with -3 gives 3.
    return std::max(0, item_property_value(*item, 0) + item->plus2 / 2);
}

int missile_damage_value(const item_record& item)
{
    return item_property_value(item, 0) + item.plus2;
}

int launcher_missile_value(const monsters& mon, const item_record* launcher,
                           const item_record* missile)
{
    if (!missile || (!launcher && !is_throwable(&mon, *missile, false)))
        return 0;
    const int launcher_damage = launcher ? item_property_value(*launcher, 0) : 0;
    // The added 1 keeps a usable missile above 0, the value for "cannot". A launcher of 8 with a
    // missile of 5 gives 8 + 2 + 1 = 11.
    return std::max(0, launcher_damage + item_property_value(*missile, 0) / 2 + 1);
}

// The item record of an inventory entry, or null for none.
static const item_record* carried(int index) { return index == NON_ITEM ? nullptr : &mitm[index]; }

int monster_best_missile(const monsters& mon, int& launcher, bool launchers_only)
{
    launcher = NON_ITEM;
    int shooter = NON_ITEM;
    int melee = NON_ITEM;
    for (int slot : {MSLOT_WEAPON, MSLOT_ALT_WEAPON})
    {
        const int item = mon.inv[slot];
        if (item == NON_ITEM)
            continue;
        if (is_range_weapon(mitm[item]))
            shooter = item;
        // A dancing weapon is its weapon: thrown, it would leave an empty
        // monster behind whenever the weapon failed to come back.
        else if (!launchers_only && mon.type != MONS_DANCING_WEAPON)
            melee = item;
    }
    const int missiles = mon.inv[MSLOT_MISSILE];
    // A launcher that does not fit the missiles is dropped, and the missiles are then rated as
    // thrown by hand.
    if (shooter != NON_ITEM && missiles != NON_ITEM
        && !ammo_fits_launcher(mitm[missiles], mitm[shooter]))
        shooter = NON_ITEM;

    const int thrown = returning_weapon_value(carried(melee));
    const int shot = launcher_missile_value(mon, carried(shooter), carried(missiles));
    // This must come before the comparison: at 0 against 0 the melee weapon would otherwise be
    // returned although it does not come back.
    if (thrown == 0 && shot == 0)
        return NON_ITEM;
    if (thrown >= shot)
        return melee;
    // This may be NON_ITEM, which tells the caller that the missiles are thrown without a
    // launcher.
    launcher = shooter;
    return missiles;
}
