/*
 * Turns a monster slot into a zombie, skeleton, simulacrum or spectral thing made from some living
 * body. The body is either given by the caller or drawn at random from the zombifiable species,
 * filtered by terrain, rarity, size and closeness of its level to the power. The slot is first
 * defined as the living creature, then its hit points, defences and speed are altered, and last
 * its type is switched to the undead class.
 */
#include "levelgen/mon_zombie.h"

#include <algorithm>

#include "foundation/debug.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "levelgen/mon_pick.h"
#include "monsters/mon-util.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10515 $");

// The candidates one choice may draw before it gives up. The relax window
// widens in one of five failed candidates, so a cell that some type can live
// on is settled long before this.
static const int MAX_ZOMBIE_CANDIDATES = 100000;

int zombie_class_size(int zombie_class)
{
    switch (zombie_class)
    {
    case MONS_SMALL_ZOMBIE:
    case MONS_SMALL_SKELETON:
    case MONS_SMALL_SIMULACRUM:
        return ZOMBIE_SIZE_SMALL;
    case MONS_LARGE_ZOMBIE:
    case MONS_LARGE_SKELETON:
    case MONS_LARGE_SIMULACRUM:
        return ZOMBIE_SIZE_LARGE;
    default:
        // Other classes, the spectral thing among them, have no size of their own.
        return 0;
    }
}

const std::vector<int>& zombifiable_types()
{
    // Built on the first call and kept from then on; an empty result is tried again at the next
    // call. Only types that are their own species enter, so variants do not crowd the draw.
    static std::vector<int> types;
    if (types.empty())
        for (int t = 0; t < NUM_MONSTERS; ++t)
            if (t != MONS_PROGRAM_BUG && species_row(t) && mons_species(t) == t
                && mons_type_zombie_size(t) != 0)
            {
                types.push_back(t);
            }
    return types;
}

// The branches whose zombies are made of anything at all.
static bool place_ignores_zombie_rarity()
{
    static const int branches_without_rarity[] = {
        BRANCH_REALM_OF_ZOT, BRANCH_VESTIBULE_OF_HELL, BRANCH_ECUMENICAL_TEMPLE, BRANCH_CRYPT,
        BRANCH_TOMB,         BRANCH_HALL_OF_BLADES,    BRANCH_SNAKE_PIT,         BRANCH_SLIME_PITS,
    };
    if (you.level_type != LEVEL_DUNGEON || player_in_hell_branch())
        return true;
    for (int branch : branches_without_rarity)
        if (player_in_branch(branch))
            return true;
    // Elsewhere this is a small chance per call. The caller asks once for each candidate that fits
    // the terrain and keeps a yes, so over 100 such candidates it comes to about one in ten.
    return one_chance_in(1000);
}

// A base for the class at the cell and power; MONS_PROGRAM_BUG when none.
static int choose_zombie_base(int zombie_class, int power, const coord_def& cell)
{
    const std::vector<int>& types = zombifiable_types();
    const int feat = grd(cell);
    // Without this check, terrain that suits no type would use up every candidate before failing.
    if (types.empty()
        || std::none_of(types.begin(), types.end(),
                        [feat](int t) { return class_habitable_grid(t, feat, -1, false); }))
    {
        return MONS_PROGRAM_BUG;
    }

    const int size = zombie_class_size(zombie_class);
    const level_id place = current_level_id();
    int relax = 5;
    bool ignore_rarity = false;
    for (int candidates = 0; candidates < MAX_ZOMBIE_CANDIDATES; ++candidates)
    {
        int cls = types[random2(static_cast<int>(types.size()))];
        if (!class_habitable_grid(cls, feat, -1, false))
            continue;
        if (place_ignores_zombie_rarity())
            ignore_rarity = true;
        if (!ignore_rarity && mons_rarity_for_place(cls, place) == 0)
            continue;
        if (mons_type_is_skeleton(zombie_class) && !mons_type_leaves_skeleton(cls))
        {
            continue;
        }
        // A spectral thing may come from a body of either size, so only the other classes compare
        // sizes.
        if (zombie_class != MONS_SPECTRAL_THING && mons_type_zombie_size(cls) != size)
            continue;

        // Small skeletons and simulacra merge draconian kinds into the plain draconian and the rat
        // genus into the rat. The level and rarity below are then those of the merged type.
        if (zombie_class == MONS_SMALL_SKELETON || zombie_class == MONS_SMALL_SIMULACRUM)
        {
            if (mons_type_is_draconian(cls) && cls != MONS_DRACONIAN)
                cls = MONS_DRACONIAN;
            else if (mons_genus(cls) == MONS_RAT)
                cls = MONS_RAT;
        }

        // Outside the dungeon, a body with more than 8 hit dice is taken at once, without the
        // level test.
        if (you.level_type != LEVEL_DUNGEON && mons_type_hit_dice(cls) > 8)
            return cls;

        const int level = mons_level_for_place(cls, place) - 4;
        const int diff = level - power;
        // With level 14, power 12 and rarity 50, level becomes 10, diff is -2 and chance is 50 - 4
        // / 2 = 48; the first window, 5 to 15 exclusive, contains 12. When rarity is ignored, 100
        // beats any roll and only the window decides.
        const int chance =
            ignore_rarity ? 100 : mons_rarity_for_place(cls, place) - diff * diff / 2;
        if (level - relax < power && power < level + relax && random2avg(100, 2) <= chance)
            return cls;

        // Only candidates that got as far as the level test can widen the window; those dropped
        // earlier do not.
        if (one_chance_in(5))
            ++relax;
    }
    return MONS_PROGRAM_BUG;
}

bool define_zombie_at(int index, int base_type, int zombie_class, int power, const coord_def& cell)
{
    ASSERT(mons_class_is_zombified(zombie_class)); // mons_class_is_zombified(cs)
    power = std::min(power, 27);

    int base;
    // A given base is reduced to its species and skips the terrain and level tests; power and cell
    // matter only for a random choice.
    if (base_type != MONS_PROGRAM_BUG)
        base = mons_species(base_type);
    else
        base = choose_zombie_base(zombie_class, power, cell);
    // Fails before the slot is touched.
    if (base == MONS_PROGRAM_BUG)
        return false;

    monsters& mon = menv[index];
    mon.base_monster = base;
    // The slot takes the living type for now, so that the definition yields the body's own figures
    // for the changes below.
    mon.type = base;
    define_monster_at(index);

    mon.hp = mon.max_hp = hit_points_roll(mon.hit_dice, 6, 5);
    mon.ac = std::max(0, mon.ac - 2);
    mon.ev = std::max(0, mon.ev - 5);
    mon.speed = mons_type_zombie_speed(base);

    // The body decides between the small and large forms, not the class asked for: a small zombie
    // requested from a large body becomes a large one.
    const bool large = mons_type_zombie_size(base) == ZOMBIE_SIZE_LARGE;
    switch (zombie_class)
    {
    case MONS_SMALL_ZOMBIE:
    case MONS_LARGE_ZOMBIE:
        mon.type = large ? MONS_LARGE_ZOMBIE : MONS_SMALL_ZOMBIE;
        break;
    case MONS_SMALL_SKELETON:
    case MONS_LARGE_SKELETON:
        mon.hp = mon.max_hp = hit_points_roll(mon.hit_dice, 5, 4);
        // These cuts come on top of the shared ones, each stopped at 0. AC 7 and EV 10 drop to 5
        // and 5, then to 1 and 3.
        mon.ac = std::max(0, mon.ac - 4);
        mon.ev = std::max(0, mon.ev - 2);
        mon.type = large ? MONS_LARGE_SKELETON : MONS_SMALL_SKELETON;
        break;
    case MONS_SMALL_SIMULACRUM:
    case MONS_LARGE_SIMULACRUM:
        mon.hp = mon.max_hp = hit_points_roll(mon.hit_dice, 1, 4);
        mon.type = large ? MONS_LARGE_SIMULACRUM : MONS_SMALL_SIMULACRUM;
        break;
    default: // the spectral thing
        mon.hp = mon.max_hp = hit_points_roll(mon.hit_dice, 4, 4);
        // Added after the shared cut of 2: AC 5 ends at 7, while AC 1 stops at 0 and ends at 4.
        mon.ac += 4;
        mon.type = MONS_SPECTRAL_THING;
        break;
    }

    mon.base_monster = base;
    mon.colour = monster_colour(zombie_class);
    return true;
}
