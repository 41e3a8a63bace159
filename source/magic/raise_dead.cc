/*
 * Turns corpses on the floor into zombies or skeletons. The single-cell function walks the cell's
 * item stack to the first qualifying corpse, requests a monster of the matching undead kind, lets
 * it gather gear from the stack and then destroys the corpse. The area function repeats this for
 * the cells in its caster's view and gives one message for the lot. Without the actual flag, the
 * same path only reports what could rise and changes no item or monster. The gear must be gathered
 * while the corpse is still in the stack, because the corpse marks where the gear ends.
 */
#include "magic/raise_dead.h"

#include <vector>

#include "actions/delay.h"
#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/god_items.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_fragments.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "levelgen/mon_create.h"
#include "levelgen/mon_place.h"
#include "magic/spl-summon-material.h"
#include "monster_rules/mon_names.h"
#include "monster_rules/mon_pickup.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "religion/xom.h"
#include "world/env.h"
#include "world/los.h"
#include "world/map_knowledge.h"
#include "world/radius_iterator.h"

REVISION("$Rev: 10345 $");

// A zombie of a body, a skeleton of a skeleton, small or large by the size
// of the living kind.
static int undead_kind(const item_record& corpse)
{
    // The corpse keeps the living monster type in plus. A zombie size of exactly 1 gives the small
    // variants; whatever else the lookup returns gives the large ones.
    const bool small = mons_type_zombie_size(corpse.plus) == 1;
    if (corpse.sub_type == CORPSE_SKELETON)
        return small ? MONS_SMALL_SKELETON : MONS_LARGE_SKELETON;
    return small ? MONS_SMALL_ZOMBIE : MONS_LARGE_ZOMBIE;
}

// The monster slot an item of the raised monster's goes into; -1 passes the
// item over, -2 ends the walk.
static int raised_item_slot(const monsters& mon, const item_record& item, bool smart)
{
    switch (item.base_type)
    {
    case OBJ_WEAPONS:
        if (is_range_weapon(item) && !smart)
            return -1;
        if (mon.inv[MSLOT_WEAPON] == NON_ITEM)
            return MSLOT_WEAPON;
        if (mon.inv[MSLOT_ALT_WEAPON] == NON_ITEM)
            return MSLOT_ALT_WEAPON;
        // With both weapon slots full, this names the main slot again. The caller finds it
        // occupied and stops, so a third weapon ends the walk instead of being skipped.
        return MSLOT_WEAPON;
    case OBJ_ARMOUR:
        switch (get_armour_slot(item))
        {
        case EQ_SHIELD:
            return MSLOT_SHIELD;
        case EQ_BODY_ARMOUR:
            return MSLOT_ARMOUR;
        // Armour other than a shield or body armour stops the whole walk, so items higher in the
        // stack stay on the floor too.
        default:
            return -2;
        }
    case OBJ_GOLD:
        return MSLOT_GOLD;
    case OBJ_MISSILES:
        return smart ? MSLOT_MISSILE : -1;
    case OBJ_WANDS:
        return smart ? MSLOT_WAND : -1;
    case OBJ_SCROLLS:
        return smart ? MSLOT_SCROLL : -1;
    case OBJ_POTIONS:
        return smart ? MSLOT_POTION : -1;
    case OBJ_MISCELLANY:
        return smart ? MSLOT_MISCELLANY : -1;
    default:
        return -1;
    }
}

// Works in two passes: down the stack to list what lies above the corpse, then back up from the
// item nearest the corpse.
void equip_raised_undead(const coord_def& pos, int corpse_item, int monster, int living_type)
{
    // A corpse flagged as dropped has been moved, so the items above it say nothing about what the
    // creature carried.
    if (mons_type_item_use(living_type) <= 2 || (mitm[corpse_item].flags & ISFLAG_DROPPED))
        return;

    // The items above the corpse, from the first that is not a corpse.
    int first = NON_ITEM;
    int objl = igrd(pos);
    for (; objl != NON_ITEM && objl != corpse_item; objl = mitm[objl].link)
        if (first == NON_ITEM && mitm[objl].base_type != OBJ_CORPSES)
            first = objl;
    // The corpse must lie in this cell's stack, so the caller may destroy it only after this call.
    ASSERT(objl == corpse_item);

    // Links run only from top to bottom, so the indices are copied to allow a backward walk. The
    // copy also keeps the walk independent of the links once items are picked up.
    std::vector<int> items;
    for (int i = first; i != NON_ITEM && i != corpse_item; i = mitm[i].link)
        items.push_back(i);

    monsters& mon = menv[monster];
    const bool smart = monster_intelligence(mon) > MIND_ANIMAL;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        item_record& item = mitm[*it];
        // The origin is stored as type + 1, so gear of living type 20 carries 21. A foreign,
        // dropped or thrown item ends the walk: with a sword on top, then a dropped potion, a mace
        // and the corpse, the mace is considered, the potion stops the walk and the sword stays.
        if ((origin_known(item) && item.orig_monnum != living_type + 1)
            || (item.flags & (ISFLAG_DROPPED | ISFLAG_THROWN)) || item.base_type == OBJ_CORPSES)
            return;
        if (is_holy_item(item))
            continue;
        const int slot = raised_item_slot(mon, item, smart);
        if (slot == -2)
            return;
        if (slot == -1)
            continue;
        if (mon.inv[slot] != NON_ITEM)
            return;
        // The pickup costs the monster no time.
        const int energy = mon.energy;
        monster_pickup_item(mon, item, false, true);
        mon.energy = energy;
    }
}

int raise_corpses_at(const coord_def& pos, bool skeletons_only, int behaviour, int foe, int god,
                     bool actual, bool quiet, int* monster_index_out)
{
    if (cell_in_sanctuary(pos))
        return 0;

    // Only the topmost matching corpse is tried. If it cannot rise, corpses beneath it are not
    // considered.
    int corpse = NON_ITEM;
    for (int i = igrd(pos); i != NON_ITEM; i = mitm[i].link)
        if (mitm[i].base_type == OBJ_CORPSES
            && (!skeletons_only || mitm[i].sub_type == CORPSE_SKELETON))
        {
            corpse = i;
            break;
        }
    if (corpse == NON_ITEM)
        return -1;

    item_record& item = mitm[corpse];
    bool raised = false;
    bool butchered = false;
    if (is_animatable_corpse(item))
    {
        butchered = item_is_corpse_target(corpse, true);
        // The index is written only from here on. A caller that reads it after an earlier return
        // has to set it beforehand.
        if (monster_index_out)
            *monster_index_out = -1;
        // Provisional: a dry run returns 1 on this alone, while a real run takes it back if the
        // hydra collapses or no monster could be placed.
        raised = true;

        if (actual)
        {
            const int living_type = item.plus;
            const int number =
                item.props.exists("monster-number") ? item.props["monster-number"].get_short() : 0;
            // A missing head count reads as 0 as well. The collapsed corpse is not destroyed and
            // the result is 0.
            if (living_type == MONS_HYDRA && number == 0)
            {
                if (player_sees_cell(pos))
                    mpr("The zero-headed hydra corpse sways and immediately collapses!");
                raised = false;
            }
            else
            {
                placement_request request;
                request.type = undead_kind(item);
                request.base_type = living_type;
                request.behaviour = behaviour;
                request.abj = 0;
                request.summon_type = 0;
                request.pos = pos;
                request.foe = foe;
                request.flags = 0;
                request.god = god;
                request.number = number;
                request.colour = 0;
                request.power = you.your_level;
                request.proximity = PROXIMITY_ANYWHERE;
                request.level_type = you.level_type;
                request.map_mask = 0;
                const int index = create_monster_near(request, true);
                if (monster_index_out)
                    *monster_index_out = index;
                if (index != -1)
                {
                    if (corpse_has_name(item))
                        set_monster_given_name(menv[index], living_type, get_corpse_name(item));
                    // The living kind is taken from the corpse's origin record, less its offset of
                    // 1. Equipping precedes destroy_item because it searches the stack for this
                    // corpse.
                    equip_raised_undead(pos, corpse, index, item.orig_monnum - 1);
                    destroy_item(corpse);
                }
                else
                    raised = false;
            }
        }
    }

    if (actual && raised)
    {
        // This message ignores quiet, which mutes just the general one below.
        if (butchered)
            mprf_channel(MSGCH_PLAIN, "The corpse you are butchering rises to %s!",
                         behaviour == BEH_FRIENDLY ? "join your ranks" : "attack");
        if (!quiet && player_sees_cell(pos))
            mpr("The dead are walking!");
        if (butchered)
            raise_xom_interest(255, 0, false);
    }
    return raised ? 1 : 0;
}

int raise_corpses_around(actor* caster, int behaviour, int foe, int god, bool actual)
{
    // A monster looks with its own eyes; the player's sight leaves out
    // translucent walls.
    env_show_grid sight;
    const env_show_grid* los = &env.player_los_grid_no_trans;
    if (caster->atype() == ACT_MONSTER)
    {
        compute_los(sight, env.grd, caster->pos(), false, false, false);
        los = &sight;
    }

    int raised = 0, seen = 0;
    // The cell function returns -1 for no corpse and 0 for a failure, so only results above 0
    // count. It is called quietly, to leave the single message to the end of this function.
    for (radius_iterator ri(caster->pos(), 6, true, true, false, los); ri; ++ri)
        if (raise_corpses_at(*ri, false, behaviour, foe, god, actual, true, nullptr) > 0)
        {
            ++raised;
            if (player_sees_cell(*ri))
                ++seen;
        }
    if (actual && seen)
        mpr("The dead are walking!");
    return raised;
}
