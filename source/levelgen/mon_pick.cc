/*
 * Draws random monsters and keeps the list that a portal vault draws from. resolve_monster_type
 * turns a placeholder into a real type: it settles arrival by stairs, then uses the vault list or
 * pick_random_monster, which weighs types by level and rarity. The two call each other, since a
 * portal vault place is handed to the vault list and an entry of that list may name another level
 * to draw for. The list is stored in env.properties and copied by load_vault_monster_list into
 * three parallel vectors, which the draws read. A draw that finds nothing returns
 * MONS_PROGRAM_BUG.
 */
#include "levelgen/mon_pick.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/store.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_place.h"
#include "levelgen/mons_spec.h"
#include "monsters/arena_events.h"
#include "monsters/mon-util.h"
#include "monsters/monster_tables.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/map_mask.h"
#include "world/place.h"
#include "world/terrain.h"
#include "world/traps.h"

REVISION("$Rev: 10514 $");

// Entry i of all three belongs together. A type of -1 marks a level to draw from, with its packed
// place in vault_monster_bases; otherwise that vector holds the base type, MONS_PROGRAM_BUG for
// none. The weights are relative and need no fixed sum.
std::vector<int> vault_monster_types;
std::vector<int> vault_monster_bases;
std::vector<int> vault_monster_weights;

// The three keys are written and erased together. Readers look at the types key alone to tell
// whether there is a list, then need the other two.
static const char* const VAULT_MON_TYPES_KEY = "vault_mon_types";
static const char* const VAULT_MON_BASES_KEY = "vault_mon_bases";
static const char* const VAULT_MON_WEIGHTS_KEY = "vault_mon_weights";

namespace
{
// The kind drawn when the roll is at least `from` (rows from the top down).
struct roll_step
{
    int from;
    monster_type type;
};
} // namespace

// Takes the first row whose bound the roll reaches, so the rows must descend and the last must
// start at 0. Among the lesser demons a roll of 45 misses 50 and stops at 41, a white imp. The
// share of a kind is the gap to the row above it, or to the size of the roll for the top row.
template <int N> static int type_by_roll(const roll_step (&steps)[N], int roll)
{
    for (const roll_step& step : steps)
        if (roll >= step.from)
            return step.type;
    return MONS_PROGRAM_BUG;
}

// The size of each roll belongs to its table: random2(60) gives the top row of lesser the rolls 50
// to 59. For DEMON_RANDOM the number drawn is itself used as the class, so the three classes must
// be numbered 0 to 2.
int random_demon_of_class(int demon_class)
{
    // clang-format off
    static const roll_step lesser[] = {
        {50, MONS_IMP}, {41, MONS_WHITE_IMP}, {32, MONS_LEMURE}, {23, MONS_UFETUBUS},
        {14, MONS_MANES}, {5, MONS_MIDGE}, {0, MONS_SHADOW_IMP},
    };
    // The first five kinds have 580 rolls each out of 3948, the red devil 158, the next ten 79
    // each and the last two 50 each. Moving one bound changes the share of two neighbours.
    static const roll_step common[] = {
        {3368, MONS_NEQOXEC}, {2788, MONS_ORANGE_DEMON}, {2208, MONS_HELLWING},
        {1628, MONS_SMOKE_DEMON}, {1048, MONS_YNOXINUL}, {890, MONS_RED_DEVIL},
        {811, MONS_HELLION}, {732, MONS_ROTTING_DEVIL}, {653, MONS_TORMENTOR},
        {574, MONS_REAPER}, {495, MONS_SOUL_EATER}, {416, MONS_HAIRY_DEVIL},
        {337, MONS_ICE_DEVIL}, {258, MONS_BLUE_DEVIL}, {179, MONS_BEAST},
        {100, MONS_IRON_DEVIL}, {50, MONS_SUN_DEMON}, {0, MONS_SHADOW_IMP},
    };
    static const roll_step greater[] = {
        {869, MONS_CACODEMON}, {738, MONS_BALRUG}, {607, MONS_BLUE_DEATH},
        {476, MONS_GREEN_DEATH}, {345, MONS_EXECUTIONER}, {245, MONS_FIEND},
        {155, MONS_ICE_FIEND}, {74, MONS_SHADOW_FIEND}, {0, MONS_PIT_FIEND},
    };
    // clang-format on

    if (demon_class == DEMON_RANDOM)
        demon_class = random2(3);

    switch (demon_class)
    {
    case DEMON_LESSER:
        return type_by_roll(lesser, random2(60));
    case DEMON_COMMON:
        return type_by_roll(common, random2(3948));
    case DEMON_GREATER:
        return type_by_roll(greater, random2(1000));
    default:
        return MONS_PROGRAM_BUG;
    }
}

int random_holy_being_type(int holy_class)
{
    if (holy_class != 0)
        return MONS_PROGRAM_BUG;
    return coinflip() ? MONS_DAEVA : MONS_ANGEL;
}

int random_dragon_type(int kind)
{
    // clang-format off
    static const roll_step drakes[] = {
        {81, MONS_SWAMP_DRAKE}, {60, MONS_KOMODO_DRAGON}, {35, MONS_FIREDRAKE},
        {12, MONS_DEATH_DRAKE}, {0, MONS_DRAGON},
    };
    static const roll_step draconians[] = {
        {61, MONS_YELLOW_DRACONIAN}, {51, MONS_BLACK_DRACONIAN}, {41, MONS_PALE_DRACONIAN},
        {31, MONS_GREEN_DRACONIAN}, {21, MONS_PURPLE_DRACONIAN}, {11, MONS_RED_DRACONIAN},
        {0, MONS_WHITE_DRACONIAN},
    };
    // The mottled dragon has two rows, of 9 and 10 rolls, so its share is 19 in 90.
    static const roll_step dragons[] = {
        {81, MONS_MOTTLED_DRAGON}, {71, MONS_LINDWURM}, {61, MONS_STORM_DRAGON},
        {51, MONS_MOTTLED_DRAGON}, {41, MONS_STEAM_DRAGON}, {31, MONS_DRAGON},
        {21, MONS_ICE_DRAGON}, {11, MONS_SWAMP_DRAGON}, {0, MONS_SHADOW_DRAGON},
    };
    // clang-format on

    switch (kind)
    {
    case DRAGON_DRAKE:
        return type_by_roll(drakes, random2(100));
    case DRAGON_DRACONIAN:
        return type_by_roll(draconians, random2(70));
    case DRAGON_DRAGON:
        return type_by_roll(dragons, random2(90));
    default:
        return MONS_PROGRAM_BUG;
    }
}

// Chooses in one pass: each entry replaces the earlier choice with a chance of its weight over the
// sum so far. With weights 10 and 30 the first is taken for certain, then the second replaces it
// on 30 rolls of 40, which leaves the first 1 in 4. An entry of weight 0 is never chosen, so at
// least one weight must be positive, and the sum must fit an int.
int weighted_index_choice(const std::vector<int>& weights)
{
    ASSERT(!weights.empty()); // beg < end
    int total = 0;
    int chosen = -1;
    int times_set = 0;
    for (int i = 0; i < static_cast<int>(weights.size()); ++i)
    {
        total += weights[i];
        if (random2(total) < weights[i])
        {
            chosen = i;
            ++times_set;
        }
    }
    ASSERT(times_set > 0);
    return chosen;
}

// A level of 0 stands for a type that does not occur there. The branch is used as an index as it
// stands, so a dungeon place must carry a valid one.
int mons_level_for_place(int type, const level_id& place)
{
    switch (place.level_type)
    {
    case LEVEL_ABYSS:
        return mons_type_in_abyss(type) ? place.absolute_depth() : 0;
    case LEVEL_PANDEMONIUM:
        return mons_type_in_pandemonium(type) ? place.absolute_depth() : 0;
    case LEVEL_DUNGEON:
        return branches[place.branch].mons_level_function(type);
    default:
        return 0;
    }
}

int mons_rarity_for_place(int type, const level_id& place)
{
    if (place.level_type == LEVEL_ABYSS)
        return mons_abyss_rarity(type);
    // A special level unpacked from its place has no branch: the Dungeon's.
    const int branch =
        place.branch >= 0 && place.branch < NUM_BRANCHES ? place.branch : BRANCH_MAIN_DUNGEON;
    return branches[branch].mons_rarity_function(type);
}

// Levels by display glyph and by a few fixed types, for the types that the
// branch tables leave at 0; only the typical-depth table asks it.
static int mons_level_fallback(int type)
{
    // The glyph decides before anything else, so a unique shown as & gets 35 and not the hit dice
    // figure below.
    switch (monster_glyph(type))
    {
    case '&':
        return 35;
    case '1':
        return 30;
    case '2':
        return 25;
    case '3':
        return 20;
    case '4':
        return 15;
    case '5':
        return 10;
    default:
        break;
    }
    // In whole numbers: 15 hit dice give 15 * 14 / 10 + 1 = 22.
    if (mons_type_unique(type))
        return mons_type_hit_dice(type) * 14 / 10 + 1;

    switch (type)
    {
    case MONS_DRACONIAN:
    case MONS_HUMAN:
    case MONS_ELF:
        return 1;
    case MONS_HOG:
        return 14;
    case MONS_QUEEN_ANT:
        return 25;
    case MONS_ANT_LARVA:
        return 10;
    case MONS_MINOTAUR:
        return 20;
    case MONS_FIRE_VORTEX:
        return 18;
    case MONS_ANGEL:
        return 27;
    case MONS_SPATIAL_VORTEX:
        return 20;
    case MONS_METAL_GARGOYLE:
        return 24;
    case MONS_MOLTEN_GARGOYLE:
        return 20;
    case MONS_VAULT_GUARD:
        return 24;
    case MONS_DAEVA:
        return 28;
    case MONS_BALL_LIGHTNING:
        return 20;
    case MONS_LAVA_WORM:
    case MONS_LAVA_FISH:
    case MONS_LAVA_SNAKE:
    case MONS_SALAMANDER:
        return 14;
    case MONS_BIG_FISH:
    case MONS_GIANT_GOLDFISH:
        return 8;
    case MONS_ELECTRICAL_EEL:
        return 14;
    case MONS_JELLYFISH:
        return 8;
    case MONS_WATER_ELEMENTAL:
    case MONS_ORANGE_CRYSTAL_STATUE:
    case MONS_SILVER_STATUE:
    case MONS_ICE_STATUE:
        return 20;
    default:
        return 0;
    }
}

// Asks the tables in row order and uses the first that gives a usable level from 1 to 98, so the
// Dungeon and the fallback go before the other branches. The level is counted from the branch's
// first level and moved to a fixed offset: in the Lair, 12 with an entry at 9 gives 12 + 10 - 9 -
// 1 = 12. A level equal to the entry depth passes on to the next row; for the Realm of Zot that
// happens one level earlier, and its 1 is not subtracted. The result is 0 when no row fits.
int mons_typical_depth(int type)
{
    struct depth_row
    {
        int (*level)(int);
        int branch;
        int offset;
    };
    static const depth_row rows[] = {
        {mons_dungeon_level, BRANCH_MAIN_DUNGEON, 1},
        {mons_level_fallback, BRANCH_MAIN_DUNGEON, 1},
        {mons_mines_level, BRANCH_ORCISH_MINES, 8},
        {mons_lair_level, BRANCH_LAIR, 10},
        {mons_elf_level, BRANCH_ELVEN_HALLS, 11},
        {mons_swamp_level, BRANCH_SWAMP, 14},
        {mons_shoals_level, BRANCH_SHOALS, 14},
        {mons_snake_level, BRANCH_SNAKE_PIT, 15},
        {mons_slime_level, BRANCH_SLIME_PITS, 16},
        {mons_crypt_level, BRANCH_CRYPT, 19},
        {mons_tomb_level, BRANCH_TOMB, 21},
        {mons_zot_level, BRANCH_REALM_OF_ZOT, 27},
        {mons_dis_level, BRANCH_DIS, 29},
        {mons_gehenna_level, BRANCH_GEHENNA, 29},
        {mons_cocytus_level, BRANCH_COCYTUS, 29},
        {mons_tartarus_level, BRANCH_TARTARUS, 29},
    };
    for (const depth_row& row : rows)
    {
        const int d = row.level(type);
        const int c = branch_absolute_depth(row.branch, 1);
        const int z = row.branch == BRANCH_REALM_OF_ZOT ? 1 : 0;
        if (d >= 1 && d <= 98 && d + z != c)
            return d + row.offset - c - (1 - z);
    }
    return 0;
}

// Draws types until one passes the test; the 2000th draw, even a passing
// one, gives up with MONS_PROGRAM_BUG.
template <typename Test> static int draw_type_until(Test test)
{
    int count = 0;
    int type;
    do
    {
        type = random2(NUM_MONSTERS);
        ++count;
    } while (!test(type) && count < 2000);
    return count == 2000 ? static_cast<int>(MONS_PROGRAM_BUG) : type;
}

// On the usual path lev is overwritten with power, adjusted, and returned as the depth drawn for.
// power is a copy, so callers may pass one variable as both. The arena can name a type outright;
// RANDOM_MONSTER from it means the normal draw goes on.
int pick_random_monster(const level_id& place, int power, int& lev)
{
    if (yorel_state.arena)
    {
        const int type = arena_random_monster(place);
        if (type != RANDOM_MONSTER)
            return type;
    }

    if (place.level_type == LEVEL_LABYRINTH
        || (place.branch == BRANCH_ECUMENICAL_TEMPLE && place.level_type == LEVEL_DUNGEON))
    {
        return MONS_PROGRAM_BUG;
    }

    if (place.level_type == LEVEL_PORTAL_VAULT)
    {
        // The vault list may supply a base type, but this function has no way to return one, so it
        // is dropped with a message. 0, the starting value, and MONS_PROGRAM_BUG both count as no
        // base.
        int base = 0;
        coord_def scratch_pos(0, 0);
        int scratch_stairs = STAIR_ARRIVAL_NONE;
        const int type = resolve_monster_type(RANDOM_MONSTER, PROXIMITY_ANYWHERE, base, scratch_pos,
                                              0, scratch_stairs, lev);
        if (base != 0 && base != MONS_PROGRAM_BUG)
            mpr("Random portal vault mon discarding base type.", MSGCH_ERROR);
        return type;
    }

    lev = power;
    const bool main_dungeon =
        place.branch == BRANCH_MAIN_DUNGEON && place.level_type == LEVEL_DUNGEON;
    // One draw in four in the main Dungeon is for a shallower level, from 0 to power - 1.
    if (main_dungeon && power != 51 && one_chance_in(4))
        lev = random2(power);

    if (main_dungeon && lev <= 27)
    {
        // Now and then something from deeper down, more often the longer the
        // player stays.
        if (lev > 0 || env.turns_on_level > 700)
        {
            if (one_chance_in(7))
            {
                // n runs from 0 to 8 and clusters round the middle; only 5 to 8 count, and they
                // add 1 to 4 levels.
                const int n = random2avg(9, 2);
                if (n > 4)
                    lev += n - 4;
            }
        }
        // The wait shrinks by 117 turns a level: at 5 it takes more than 815 turns, and from 12 on
        // the bound is negative and time no longer matters. The cap of 27 below holds for both
        // additions.
        if (env.turns_on_level > 1400 - 117 * lev && one_chance_in(5000))
            lev += random2(12);
        lev = std::min(lev, 27);
    }

    if (lev == 51 || place.level_type == LEVEL_ABYSS || place.level_type == LEVEL_PANDEMONIUM)
    {
        // Level plays no part here: the Abyss rarity alone decides, for Pandemonium and a lev of
        // 51 too. Each type that is not vetoed has at least 1 chance in 100, which keeps the loop
        // from running on when rarities are low.
        while (true)
        {
            const int type = draw_type_until([](int t) { return mons_type_in_abyss(t); });
            if (type == MONS_PROGRAM_BUG)
                return MONS_PROGRAM_BUG;
            if (yorel_state.arena && arena_veto_random_monster(type))
                continue;
            if (random2avg(100, 2) <= mons_abyss_rarity(type) || one_chance_in(100))
                return type;
        }
    }

    lev = std::min(lev, 30);
    for (int tries = 0; tries < 10000; ++tries)
    {
        const int type =
            draw_type_until([&place](int t) { return mons_rarity_for_place(t, place) > 0; });
        if (type == MONS_PROGRAM_BUG)
            return MONS_PROGRAM_BUG;
        if (yorel_state.arena && arena_veto_random_monster(type))
            continue;
        const int level = mons_level_for_place(type, place);
        const int diff = level - lev;
        // Chance falls with the square of the distance in levels. A type of rarity 50 at level 12
        // keeps 50 - 4 = 46 when lev is 10, and 50 - 25 = 25 at five levels off; farther away it
        // is refused outright. With rarity 20, five levels off gives -5, which no roll can meet.
        const int chance = mons_rarity_for_place(type, place) - diff * diff;
        if (level - 5 <= lev && lev <= level + 5 && random2avg(100, 2) <= chance)
            return type;
    }
    return MONS_PROGRAM_BUG;
}

int pick_random_monster_for_place(const level_id& place)
{
    // For a portal vault the player's level stands in for the depth. resolve_monster_type
    // recognises that value and puts the depth of the stored place in its stead when the entry
    // drawn names one.
    const int power =
        place.level_type == LEVEL_PORTAL_VAULT ? you.your_level : place.absolute_depth();
    int lev = power;
    return pick_random_monster(place, power, lev);
}

// A random monster arriving by stairs: a cell beside a staircase or gate
// that leads somewhere other than the Temple. The monster comes from the
// level beyond, so the power and perhaps the branch change; a monster that
// cannot come from above is placed away from the player instead.
static void choose_stair_arrival(level_id& place, int& proximity, coord_def& pos, int map_mask,
                                 int& stair_kind, int& lev)
{
    // When all 320 tries fail, pos still holds the last cell tried, and stair_kind, place and lev
    // are as they were.
    for (int tries = 0; tries < 320; ++tries)
    {
        pos = random_inner_square();
        if (actor_on_square(pos) || !map_mask_allows(pos, map_mask))
            continue;
        const trap_record* trap = trap_on_square(pos);
        if (trap && !can_place_on_trap(RANDOM_MONSTER, trap->type))
            continue;
        // Each try starts from the player's own branch: stairs into the
        // Temple seen by an earlier try must not spoil a later one.
        // The kind too is kept only for a try that succeeds, so a monster
        // that did not come by stairs is never announced as if it had.
        int branch = place.branch;
        int kind = STAIR_ARRIVAL_NONE;
        if (!find_stairs_near(pos, 1, kind, branch) || branch == BRANCH_ECUMENICAL_TEMPLE)
            continue;
        place.branch = branch;
        stair_kind = kind;
        if (stair_kind == STAIR_ARRIVAL_DOWN)
            ++lev;
        else if (stair_kind == STAIR_ARRIVAL_UP)
        {
            if (lev > 0)
                --lev;
            else
                proximity = PROXIMITY_AWAY_FROM_PLAYER;
        }
        return;
    }
    proximity = PROXIMITY_AWAY_FROM_PLAYER;
}

// Types that are not placeholders return unchanged. The reference parameters are results too:
// base_type is read for RANDOM_DRACONIAN and written from a vault entry, pos and stair_kind change
// only for an arrival by stairs, and lev becomes the depth that was drawn for.
int resolve_monster_type(int type, int proximity, int& base_type, coord_def& pos, int map_mask,
                         int& stair_kind, int& lev)
{
    switch (type)
    {
    case RANDOM_DRACONIAN:
    {
        // Without a base type the first draw stands. With one, draws go on until they give the
        // base itself or a kind that is not a plain species and whose colour does not clash with
        // the base.
        int t;
        do
            t = random_range(MONS_BLACK_DRACONIAN, MONS_DRACONIAN_SCORCHER);
        while (base_type != MONS_PROGRAM_BUG && t != base_type
               && (mons_species(t) == t || draconian_colour_clash(t, base_type)));
        return t;
    }
    case RANDOM_BASE_DRACONIAN:
        // Relies on the eight base kinds following one another from MONS_BLACK_DRACONIAN.
        return MONS_BLACK_DRACONIAN + random2(8);
    case RANDOM_NONBASE_DRACONIAN:
        return random_range(MONS_DRACONIAN_CALLER, MONS_DRACONIAN_SCORCHER);
    case RANDOM_MONSTER:
        break;
    default:
        return type;
    }

    level_id place = current_level_id();
    if (proximity == PROXIMITY_NEAR_STAIRS)
        choose_stair_arrival(place, proximity, pos, map_mask, stair_kind, lev);

    // Tested after the stairs, since the branch may by now be the one beyond them.
    if (place.branch == BRANCH_HALL_OF_BLADES && place.level_type == LEVEL_DUNGEON)
        return MONS_DANCING_WEAPON;

    if (you.level_type == LEVEL_PORTAL_VAULT)
    {
        if (vault_monster_types.empty())
            return MONS_PROGRAM_BUG;
        const int i = weighted_index_choice(vault_monster_weights);
        const int t = vault_monster_types[i];
        if (t != -1)
        {
            base_type = vault_monster_bases[i];
            // An entry may itself be a draconian placeholder. The second call ends in the switch
            // above, with base_type already set from the entry.
            if (t >= RANDOM_DRACONIAN && t <= RANDOM_NONBASE_DRACONIAN)
                return resolve_monster_type(t, proximity, base_type, pos, map_mask, stair_kind,
                                            lev);
            return t;
        }
        place = level_id_from_packed_place(static_cast<unsigned short>(vault_monster_bases[i]));
        // A lev that differs from the player's level, for instance after arrival by stairs, is
        // kept.
        if (lev == you.your_level)
            lev = place.absolute_depth();
    }

    if (proximity != PROXIMITY_NEAR_STAIRS)
        return pick_random_monster(place, lev, lev);

    int t = MONS_PROGRAM_BUG;
    for (int picks = 1; picks <= 300; ++picks)
    {
        // lev is both input and result, so each pick starts from the depth the one before it left.
        t = pick_random_monster(place, lev, lev);
        if (picks == 300)
        {
            // No type of this depth will take the stairs: one of the level
            // the monster would have come from instead.
            if (stair_kind == STAIR_ARRIVAL_DOWN)
                --lev;
            else if (stair_kind == STAIR_ARRIVAL_UP)
                ++lev;
            // This last type is returned without the stairs test.
            t = pick_random_monster(place, lev, lev);
            break;
        }
        if (mons_type_can_use_stairs(t))
            break;
    }
    return t;
}

// --- The portal vault list ---------------------------------------------------

// A stored place names a level that random monsters can be drawn for.
static bool stored_place_usable(const level_id& place)
{
    if (place.level_type == LEVEL_DUNGEON)
        return place.branch >= 0 && place.branch < NUM_BRANCHES && place.depth >= 1
               && place.depth <= 255;
    // Labyrinths and portal vaults are refused: pick_random_monster has nothing for the first, and
    // the second would lead back to this same list.
    return place.level_type == LEVEL_ABYSS || place.level_type == LEVEL_PANDEMONIUM;
}

static bool stored_type_usable(int type)
{
    // The draconian placeholders may be stored because resolve_monster_type expands them after the
    // draw.
    return (type >= 0 && type < NUM_MONSTERS && type != MONS_PROGRAM_BUG)
           || (type >= RANDOM_DRACONIAN && type <= RANDOM_NONBASE_DRACONIAN);
}

// A stored weight above this is taken for damage: the weights of a list are
// summed in an int.
static const int MAX_STORED_WEIGHT = 1000000;

static bool vector_of_longs(const YorelStoreValue& cell)
{
    if (cell.get_type() != SV_VEC)
        return false;
    for (const YorelStoreValue& element : cell.get_vector())
        if (element.get_type() != SV_LONG)
            return false;
    return true;
}

// Checks the stored list entry by entry. A refusal empties list, so no partial one is left, and
// fills reason unless it is null. A missing types key means that there is no list, which is valid:
// the result is true and list is empty.
bool parse_vault_monster_list(std::vector<mons_spec>& list, std::string* reason)
{
    list.clear();
    const StoreHashTable& props = env.properties;
    if (!props.exists(VAULT_MON_TYPES_KEY))
        return true;

    auto refuse = [&](const char* why)
    {
        list.clear();
        if (reason)
            *reason = why;
        return false;
    };
    if (!props.exists(VAULT_MON_BASES_KEY) || !props.exists(VAULT_MON_WEIGHTS_KEY))
        return refuse("vault monster list without its bases or weights");
    if (!vector_of_longs(props[VAULT_MON_TYPES_KEY]) || !vector_of_longs(props[VAULT_MON_BASES_KEY])
        || !vector_of_longs(props[VAULT_MON_WEIGHTS_KEY]))
    {
        return refuse("vault monster list that is not three vectors of numbers");
    }
    const StoreVector& types = props[VAULT_MON_TYPES_KEY].get_vector();
    const StoreVector& bases = props[VAULT_MON_BASES_KEY].get_vector();
    const StoreVector& weights = props[VAULT_MON_WEIGHTS_KEY].get_vector();
    if (types.size() != bases.size() || types.size() != weights.size())
        return refuse("vault monster list of unequal lengths");

    bool any_weight = false;
    for (int i = 0; i < types.size(); ++i)
    {
        mons_spec spec;
        const int type = types[i].get_long();
        const int base = bases[i].get_long();
        if (type == -1)
        {
            // The range is checked before the cast to 16 bits, or 65541 would turn into 5 and pass
            // for another place.
            if (base < 0 || base > 0xFFFF)
                return refuse("vault monster list with an invalid place");
            spec.place = level_id_from_packed_place(static_cast<unsigned short>(base));
            if (!stored_place_usable(spec.place))
                return refuse("vault monster list with an invalid place");
        }
        else
        {
            if (!stored_type_usable(type)
                || (base != MONS_PROGRAM_BUG && !stored_type_usable(base)))
            {
                return refuse("vault monster list with an invalid type");
            }
            spec.mid = type;
            spec.monbase = base;
        }
        spec.weight = weights[i].get_long();
        // At this cap more than 2000 entries of full weight still add up within a 32-bit int.
        if (spec.weight < 0 || spec.weight > MAX_STORED_WEIGHT)
            return refuse("vault monster list with an invalid weight");
        any_weight = any_weight || spec.weight > 0;
        list.push_back(spec);
    }
    // weighted_index_choice asserts that something was chosen, which a list of zero weights cannot
    // satisfy. An empty list is let through, since the draw tests for it first.
    if (!list.empty() && !any_weight)
        return refuse("vault monster list without any weight");
    return true;
}

// Reads the same three vectors as parse_vault_monster_list, but holds them to the format by
// assertions instead of reporting a refusal.
void read_vault_monster_list(std::vector<mons_spec>& list)
{
    list.clear();
    const StoreHashTable& props = env.properties;
    if (!props.exists(VAULT_MON_TYPES_KEY))
        return;
    ASSERT(props.exists(VAULT_MON_BASES_KEY));
    ASSERT(props.exists(VAULT_MON_WEIGHTS_KEY));
    const StoreVector& type_vec = props[VAULT_MON_TYPES_KEY].get_vector();
    const StoreVector& base_vec = props[VAULT_MON_BASES_KEY].get_vector();
    const StoreVector& weight_vec = props[VAULT_MON_WEIGHTS_KEY].get_vector();
    ASSERT(type_vec.size() == base_vec.size());
    ASSERT(type_vec.size() == weight_vec.size());

    for (int i = 0; i < type_vec.size(); ++i)
    {
        mons_spec spec;
        const int type = type_vec[i].get_long();
        const int base = base_vec[i].get_long();
        if (type == -1)
        {
            spec.place = level_id_from_packed_place(static_cast<unsigned short>(base));
            ASSERT(spec.place.is_valid());
            ASSERT(spec.place.level_type != LEVEL_LABYRINTH
                   && spec.place.level_type != LEVEL_PORTAL_VAULT);
        }
        else
        {
            spec.mid = type;
            spec.monbase = base;
            ASSERT(spec.mid != RANDOM_MONSTER && spec.monbase != RANDOM_MONSTER);
        }
        spec.weight = weight_vec[i].get_long();
        list.push_back(spec);
    }
}

// Rebuilds the three drawing vectors from env.properties, and must run whenever the stored list
// changes, or draws would go on using the old one. With a file name the list is checked in full
// and a refusal ends the program naming that file; without one the asserting reader is used.
void load_vault_monster_list(const std::string& level_file)
{
    vault_monster_types.clear();
    vault_monster_bases.clear();
    vault_monster_weights.clear();

    std::vector<mons_spec> list;
    if (level_file.empty())
        read_vault_monster_list(list);
    else if (!parse_vault_monster_list(list, nullptr))
        end_program(EXIT_SAVE_ERROR, false, "Damaged file: %s", level_file.c_str());

    vault_monster_types.resize(list.size());
    vault_monster_bases.resize(list.size());
    vault_monster_weights.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        const mons_spec& spec = list[i];
        // A valid place decides the form of the entry; mid and monbase are then not looked at.
        if (spec.place.is_valid())
        {
            vault_monster_types[i] = -1;
            vault_monster_bases[i] = level_id_packed_place(spec.place);
        }
        else
        {
            vault_monster_types[i] = spec.mid;
            vault_monster_bases[i] = spec.monbase;
        }
        vault_monster_weights[i] = spec.weight;
    }
}

// Replaces the stored list. The old keys go first, so an empty list leaves none behind, which the
// readers take as no list. Places and types share the same slots, told apart by -1 in the type
// vector.
void set_vault_monster_list(const std::vector<mons_spec>& list)
{
    StoreHashTable& props = env.properties;
    for (const char* key : {VAULT_MON_TYPES_KEY, VAULT_MON_BASES_KEY, VAULT_MON_WEIGHTS_KEY})
        if (props.exists(key))
            props.erase(key);

    if (!list.empty())
    {
        ASSERT(list.size() <= VEC_MAX_SIZE);
        const int size = static_cast<int>(list.size());
        StoreVector& type_vec = props[VAULT_MON_TYPES_KEY].new_vector(SV_LONG);
        StoreVector& base_vec = props[VAULT_MON_BASES_KEY].new_vector(SV_LONG);
        StoreVector& weight_vec = props[VAULT_MON_WEIGHTS_KEY].new_vector(SV_LONG);
        type_vec.resize(size);
        base_vec.resize(size);
        weight_vec.resize(size);
        for (int i = 0; i < size; ++i)
        {
            const mons_spec& spec = list[i];
            if (spec.place.is_valid())
            {
                ASSERT(spec.place.level_type != LEVEL_LABYRINTH
                       && spec.place.level_type != LEVEL_PORTAL_VAULT);
                type_vec[i] = static_cast<int32_t>(-1);
                base_vec[i] = static_cast<int32_t>(level_id_packed_place(spec.place));
            }
            else
            {
                ASSERT(spec.mid != RANDOM_MONSTER && spec.monbase != RANDOM_MONSTER);
                type_vec[i] = static_cast<int32_t>(spec.mid);
                base_vec[i] = static_cast<int32_t>(spec.monbase);
            }
            weight_vec[i] = static_cast<int32_t>(spec.weight);
        }
    }
    // Brings the drawing vectors into line with what was just stored, or empties them if the list
    // was empty.
    load_vault_monster_list();
}
