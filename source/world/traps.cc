// Traps of the current level: their kinds, ammunition and items, names,
// knowledge, the reveal, hide, destroy and dismantle operations, the counts
// and kinds the level builder asks for, and where shafts may be.
#include "world/traps.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "items/item_colour.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "monsters/mon_tactics.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// The trap names that messages and level maps use, by trap type.
#define TRAP_KIND_NAME(enumerator, name) name,
// The enum takes the first argument of these same rows, so a type below NUM_TRAPS is its own
// index: trap_names[TRAP_ARROW] is "arrow".
static const char* const trap_names[] = {TRAP_KIND_LIST(TRAP_KIND_NAME)};
#undef TRAP_KIND_NAME

static bool begins_with_vowel(const char* name)
{
    switch (name[0])
    {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
        return true;
    default:
        return false;
    }
}

// The default choice of trap kind for a level at level number n.
static trap_type default_trap_for_place(int level_number, const level_id& place)
{
    // The added 1 keeps the argument of random2 positive on level number 0. random2(l) yields 0 to
    // l - 1, so the spear's test for more than 3 cannot succeed before level number 4 (l = 5), nor
    // the bolt's test for more than 7 before level number 8.
    const int l = level_number + 1;
    trap_type type = TRAP_DART;

    // Later tests overwrite earlier ones, so their order decides which kind wins. Each test makes
    // its own draw, so passing a higher threshold does not depend on passing a lower one.
    if (random2(l) > 1 && one_chance_in(4))
        type = TRAP_NEEDLE;
    if (random2(l) > 3)
        type = TRAP_SPEAR;
    if (random2(l) > 5)
        type = TRAP_AXE;

    if (type == TRAP_DART)
    {
        if (random2(l) > 2)
            type = TRAP_ARROW;
    }
    else if (one_chance_in(7))
        type = TRAP_ARROW;

    // A net replaces only a dart or an arrow, and the bolt and blade tests below can overwrite it
    // in turn.
    if ((type == TRAP_DART || type == TRAP_ARROW) && one_chance_in(15))
        type = TRAP_NET;

    if (random2(l) > 7)
        type = TRAP_BOLT;
    if (random2(l) > 11)
        type = TRAP_BLADE;

    // In the Realm of Zot the coin is flipped only when the depth test or its one-in-three draw
    // has failed, so the branch adds to the chance from depth.
    if (random2(l) > 14 && one_chance_in(3))
        type = TRAP_ZOT;
    else if (place.level_type == LEVEL_DUNGEON && place.branch == BRANCH_REALM_OF_ZOT && coinflip())
    {
        type = TRAP_ZOT;
    }

    if (one_chance_in(50) && shaft_allowed_here(place))
        type = TRAP_SHAFT;

    // Both draws are always made.
    const bool teleport = one_chance_in(20);
    // When both draws succeed the alarm wins, so a teleport trap comes out with a chance of 1/20 *
    // 39/40 = 39/800.
    const bool alarm = one_chance_in(40);
    if (alarm)
        type = TRAP_ALARM;
    else if (teleport)
        type = TRAP_TELEPORT;

    return type;
}

// Callers resolve -1 here before a branch's own function or the depth formula can see it; a raw -1
// would give default_trap_for_place an l of 0.
static int level_number_for(int level_number, const level_id& place)
{
    return level_number == -1 ? place.absolute_depth() : level_number;
}

// A net trap is not among these although ammo_item can build its net, so dismantle drops nothing
// for it.
bool trap_record::fires_missiles() const
{
    switch (type)
    {
    case TRAP_DART:
    case TRAP_ARROW:
    case TRAP_SPEAR:
    case TRAP_AXE:
    case TRAP_BOLT:
    case TRAP_NEEDLE:
        return true;
    default:
        return false;
    }
}

dungeon_feature_type trap_record::category() const
{
    switch (type)
    {
    case TRAP_TELEPORT:
    case TRAP_ALARM:
    case TRAP_ZOT:
        return DNGN_TRAP_MAGICAL;
    case TRAP_SHAFT:
        return DNGN_TRAP_NATURAL;
    default:
        return DNGN_TRAP_MECHANICAL;
    }
}

// The kinds given ammunition match those of fires_missiles, so a new missile trap never starts
// empty.
void trap_record::prepare_ammo()
{
    switch (type)
    {
    case TRAP_DART:
    case TRAP_ARROW:
    case TRAP_BOLT:
    case TRAP_NEEDLE:
        ammo_qty = 3 + random2avg(9, 3);
        break;
    case TRAP_SPEAR:
    case TRAP_AXE:
        ammo_qty = 2 + random2avg(6, 3);
        break;
    default:
        ammo_qty = 0;
        break;
    }
}

item_record trap_record::ammo_item() const
{
    // The item starts out unassigned and in no stack. Kinds without ammunition return it like
    // that, so callers must check base_type before using it.
    item_record item;
    item.base_type = OBJ_UNASSIGNED;
    item.link = NON_ITEM;

    item_class_type item_class = OBJ_MISSILES;
    int sub_type = 0;
    int brand = SPMSL_NORMAL;
    switch (type)
    {
    case TRAP_DART:
        sub_type = MI_DART;
        break;
    case TRAP_ARROW:
        sub_type = MI_ARROW;
        break;
    case TRAP_BOLT:
        sub_type = MI_BOLT;
        break;
    case TRAP_NET:
        sub_type = MI_THROWING_NET;
        break;
    case TRAP_NEEDLE:
        sub_type = MI_NEEDLE;
        brand = SPMSL_POISONED;
        break;
    case TRAP_SPEAR:
        item_class = OBJ_WEAPONS;
        sub_type = WPN_SPEAR;
        break;
    case TRAP_AXE:
        item_class = OBJ_WEAPONS;
        sub_type = WPN_HAND_AXE;
        break;
    default:
        return item; // teleport, alarm, blade, zot and shaft traps leave nothing
    }

    item.base_type = item_class;
    item.sub_type = sub_type;
    item.quantity = 1;
    set_item_ego_type(item, item_class, brand);
    // The race comes from the branch the player is in, not from anything stored in the trap.
    if (you.branch == BRANCH_ORCISH_MINES)
        set_equip_race(item, ISFLAG_ORCISH);
    else if (you.branch == BRANCH_ELVEN_HALLS)
        set_equip_race(item, ISFLAG_ELVEN);
    item_colour(item);
    return item;
}

std::string trap_record::described_name(name_detail_level desc) const
{
    // TRAP_NONE is 100 and the table has 12 names, so a freed slot must be caught here before the
    // lookup.
    if (type < 0 || type >= NUM_TRAPS)
        return "buggy";
    const char* name = trap_names[type];
    switch (desc)
    {
    case DESC_CAP_THE:
        return std::string("The ") + name;
    case DESC_NOCAP_THE:
        return std::string("the ") + name;
    case DESC_CAP_A:
        return std::string(begins_with_vowel(name) ? "An " : "A ") + name;
    case DESC_NOCAP_A:
        return std::string(begins_with_vowel(name) ? "an " : "a ") + name;
    default:
        return name;
    }
}

void trap_record::announce_entry() const
{
    if (type == TRAP_TELEPORT)
        mpr("You enter a teleport trap!");
}

// Knowledge is not stored in the record but read from the grid, where conceal writes
// DNGN_UNDISCOVERED_TRAP and show_trap_feature a visible feature.
bool trap_record::is_known(const actor* act) const
{
    const bool player_knows = grd(pos) != DNGN_UNDISCOVERED_TRAP;
    if (!act || act->atype() == ACT_PLAYER)
        return player_knows;
    return is_known_to_monster(*static_cast<const monsters*>(act));
}

bool trap_record::is_known_to_monster(const monsters& mon) const
{
    const int intel = monster_intelligence(mon);
    // This comes before the native test, so a native with an animal's mind or less still does not
    // know the trap.
    if (intel <= MIND_ANIMAL)
        return false;
    const bool player_knows = grd(pos) != DNGN_UNDISCOVERED_TRAP;
    if (monster_is_native_to_branch(mon, you.branch) || (monster_is_peaceful(mon) && player_knows))
    {
        return true;
    }
    return intel > MIND_NORMAL && one_chance_in(3);
}

void trap_record::conceal() { grd(pos) = DNGN_UNDISCOVERED_TRAP; }

void trap_record::destroy()
{
    // The grid is written first because pos is overwritten below. The slot must be in use: a freed
    // one has pos (-1, -1), outside the grid.
    grd(pos) = DNGN_FLOOR;
    ammo_qty = 0;
    pos = coord_def(-1, -1);
    type = TRAP_NONE;
}

void trap_record::dismantle()
{
    if (fires_missiles() && ammo_qty > 0)
    {
        // ammo_item makes a single missile, so the quantity is raised to what is left: a dart trap
        // with 5 darts leaves one stack of 5. This must precede destroy, which wipes type,
        // ammo_qty and pos.
        item_record item = ammo_item();
        item.quantity = ammo_qty;
        move_item_to_cell(item, pos, item.quantity, false);
    }
    destroy();
}

void trap_record::clear_if_at(const coord_def& where)
{
    if (trap_record* trap = trap_on_square(where))
        trap->destroy();
}

trap_record* trap_on_square(const coord_def& where)
{
    // Free slots may lie between used ones, so the scan cannot stop at the first. The type is
    // tested too, so that an unused slot cannot match through whatever pos it holds.
    for (int i = 0; i < MAX_TRAPS; ++i)
        if (env.trap[i].type_is_valid() && env.trap[i].pos == where)
            return &env.trap[i];
    return nullptr;
}

trap_type trap_kind_on_square(const coord_def& where)
{
    const trap_record* trap = trap_on_square(where);
    return trap ? trap->type : TRAP_NONE;
}

void show_trap_feature(const trap_record& trap)
{
    const dungeon_feature_type feat = trap.category();
    grd(trap.pos) = feat;
    set_map_cell_object(trap.pos, feat);
}

int num_traps_for_place(int level_number, const level_id& place)
{
    level_number = level_number_for(level_number, place);
    switch (place.level_type)
    {
    case LEVEL_DUNGEON:
        if (branches[place.branch].num_traps_function)
            return branches[place.branch].num_traps_function(level_number);
        return random2avg(9, 2);
    case LEVEL_ABYSS:
    case LEVEL_PANDEMONIUM:
        return random2avg(9, 2);
    case LEVEL_LABYRINTH:
    case LEVEL_PORTAL_VAULT:
        // The builder never asks for these levels.
        ASSERT(false);
        return 0;
    default:
        return 0;
    }
}

trap_type random_trap_for_place(int level_number, const level_id& place)
{
    level_number = level_number_for(level_number, place);
    switch (place.level_type)
    {
    case LEVEL_DUNGEON:
        if (branches[place.branch].rand_trap_function)
            return static_cast<trap_type>(branches[place.branch].rand_trap_function(level_number));
        return default_trap_for_place(level_number, place);
    case LEVEL_ABYSS:
    case LEVEL_PANDEMONIUM:
    {
        // A place of their own kind: no Zot rule, no shafts.
        level_id own;
        own.branch = BRANCH_MAIN_DUNGEON;
        own.depth = -1;
        // Keeping the real level type is what turns off both the coin flip for the Realm of Zot
        // and shaft_allowed_here, as both require LEVEL_DUNGEON. The Zot draw by depth still
        // applies.
        own.level_type = place.level_type;
        return default_trap_for_place(level_number, own);
    }
    default:
        return default_trap_for_place(level_number, place);
    }
}

bool shaft_allowed_here(const level_id& place)
{
    if (place.level_type != LEVEL_DUNGEON)
        return false;
    // Never on the first two Dungeon levels.
    if (place.branch == BRANCH_MAIN_DUNGEON && you.your_level <= 1)
        return false;
    if (get_branch_flags(place.branch) & BFLAG_NO_TELE_CONTROL)
        return false;
    const branch_info& branch = branches[place.branch];
    // No shaft on a branch's last level; while a level is being built, none
    // either just above a special last level.
    const int margin = env.turns_on_level == -1 && branch.dangerous_bottom_level ? 2 : 1;
    // In a branch of 5 levels, level 5 gives 0 and is refused; level 4 gives 1 and passes with a
    // margin of 1 but not of 2.
    return branch.depth - place.depth >= margin;
}

bool shaft_can_open_in(int feat)
{
    return feat == DNGN_FLOOR || feat == DNGN_OPEN_DOOR || is_trap_feature(feat, true)
           || feat == DNGN_ENTER_SHOP;
}

level_id shaft_destination_of(const level_position& where)
{
    level_id lid = where.id;
    if (lid.level_type != LEVEL_DUNGEON)
        return lid;

    const int old_depth = lid.depth;
    const branch_info& branch = branches[lid.branch];
    // The drop depends on the cell alone, so a shaft leads to the same level each time: x = 4, y =
    // 3 gives 1 + 1 + 1 = 3 levels, x = 5, y = 2 gives 1.
    int depth = old_depth + 1 + (where.pos.x % 2 == 0) + (where.pos.y % 2 != 0);
    // On the last level the cap brings the result back to old_depth, so the shaft leads to its own
    // level.
    depth = std::min(depth, branch.depth);
    // A shaft never drops more than one level straight into a special last
    // level.
    if (depth != old_depth && branch.dangerous_bottom_level && depth == branch.depth
        && depth - old_depth > 1)
    {
        // With a special level 5, a drop of 3 from level 3 is capped to 5 and then cut to 4; from
        // level 4 the drop is 1 and stays.
        --depth;
    }
    lid.depth = depth;
    return lid;
}

level_id shaft_destination_at(const coord_def& where)
{
    return shaft_destination_of(level_position{current_level_id(), where});
}

const char* trap_type_name(int type)
{
    return type >= 0 && type < NUM_TRAPS ? trap_names[type] : nullptr;
}

int trap_type_from_name(const std::string& name)
{
    for (int i = 0; i < NUM_TRAPS; ++i)
        if (name == trap_names[i])
            return i;
    // These numbers lie above NUM_TRAPS and TRAP_NONE, so they cannot be taken for a kind, and
    // they must not index trap_names.
    if (name == "random" || name == "any")
        return 255;
    if (name == "suitable")
        return 253;
    if (name == "nonteleport" || name == "noteleport" || name == "nontele" || name == "notele")
        return 254;
    return -1;
}

static bool is_net(const item_record& item)
{
    return item.base_type == OBJ_MISSILES && item.sub_type == MI_THROWING_NET;
}

int get_trapping_net(const coord_def& where, bool holding_only)
{
    // The bounds test must come first, as igrd would otherwise be indexed outside the level. The
    // result is an index into mitm.
    if (!map_bounds(where))
        return NON_ITEM;
    for (int link = igrd(where); link != NON_ITEM; link = mitm[link].link)
    {
        const item_record& item = mitm[link];
        if (is_net(item) && (!holding_only || is_stationary_net(item)))
            return link;
    }
    return NON_ITEM;
}
