// The monster tables by branch.
//
// Each branch lists the monster types that live there, with a level and a
// rarity. A random pick (the monster choice of level generation) accepts a
// type when its level lies within 5 of the wanted depth and a roll of
// random2avg(100, 2) is at most rarity - (level - depth)^2, so the rarity is
// a weight that the distance from the type's own level wears down.
//
// Design of the rarities. The scale runs from 1 (rare) to 99 (common); a few
// staples that carry a branch stand above it, from 150 to 410 (the Hall of
// Blades' lone type is 1000). The Dungeon's table, every branch's levels and
// each branch's four most common kinds are fixed; the rest were authored by
// these rules:
// - A branch keeps its own people common: beasts in the Lair, biting and
//   slithering things in the Swamp, coast folk in the Shoals, oozes and eyes
//   in the Slime Pits, snakes and nagas in the Snake Pit, the dead in the
//   Crypt and the Tomb, draconians and dragons in Zot, devils and the dead in
//   the Hells. Its natives of the first offsets (or the first Hell levels)
//   take 40..99, or the top of what the staples leave where they stand lower
//   (the Mines, the Shoals, the Snake Pit and the Tomb).
// - Rarity falls off with depth: each step deeper in a branch's levels takes
//   its kinds down, to about 20..45 in the middle and 1..25 for the deepest
//   and strongest, so the hard kinds stay near the branch's bottom both by
//   their level and by their weight.
// - Visitors from elsewhere stay rare, 1..20: giants and trolls in the Mines,
//   ghosts in the Swamp, orcs in the Elven Halls below its first levels.
// - No authored rarity passes the fourth most common kind of its branch, so
//   the named staples stay on top.
// - Each Hell has its flavour: Dis iron devils, golems and hell knights,
//   Gehenna fire (hell hounds, hell-hogs, efreet, hellions, flaming corpses),
//   Cocytus cold (ice beasts, ice devils, blue devils, simulacra, freezing
//   wraiths), Tartarus shade (shadow imps and demons, shadows, wraiths).
// The promise that the tables keep: on every level of every branch, at least
// 8 kinds can be accepted by a pick at that level's own depth (level within
// 5, rarity above the squared distance); the Hive has its 3 kinds and the
// Hall of Blades its one. Types listed with a rarity but a level that no
// depth reaches (0, 99, 500, or an offset of +99) are never drawn there; their
// rarity still serves the other readers of the tables.
#include "monsters/monster_tables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "foundation/version.h"
#include "monsters/monster_type.h"
#include "world/branch.h"
#include "world/place.h"

REVISION("$Rev: 10496 $");

namespace
{
// One type of a branch: its level (an absolute depth or an offset from the
// branch's first level, as the branch reads it) and its rarity there.
struct mons_row
{
    monster_type type;
    int level;
    int rarity;
};

struct abyss_row
{
    monster_type type;
    int rarity;
};

// How a branch reads a level: as it stands, or added to the absolute depth
// of the branch's first level (which moves when the branch's entry moves).
enum level_reading
{
    ABSOLUTE,
    FIRST_LEVEL,
};

constexpr int16_t NOT_LISTED = INT16_MIN;

// A branch's rows spread over every monster type, for lookups in constant
// time: the pick asks for thousands of rarities per monster.
struct dense_table
{
    std::array<int16_t, NUM_MONSTERS> level;
    std::array<int16_t, NUM_MONSTERS> rarity;
};

struct branch_monsters
{
    branch_type branch;
    level_reading listed;   // how the rows' levels read
    level_reading unlisted; // how the default reads
    int unlisted_level;     // the level of a type without a row
    dense_table table;
};
} // namespace

// Every type real and listed once; levels and rarities within what a 16-bit
// cell holds and what the tables use.
template <std::size_t N> static constexpr bool rows_are_sound(const mons_row (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (rows[i].type < 0 || rows[i].type >= NUM_MONSTERS)
            return false;
        if (rows[i].level < 0 || rows[i].level > 500 || rows[i].rarity < 0 || rows[i].rarity > 1000)
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (rows[j].type == rows[i].type)
                return false;
    }
    return true;
}

template <std::size_t N> static constexpr dense_table make_dense(const mons_row (&rows)[N])
{
    dense_table table{};
    for (int type = 0; type < NUM_MONSTERS; ++type)
    {
        table.level[type] = NOT_LISTED;
        table.rarity[type] = 0;
    }
    for (std::size_t i = 0; i < N; ++i)
    {
        table.level[rows[i].type] = static_cast<int16_t>(rows[i].level);
        table.rarity[rows[i].type] = static_cast<int16_t>(rows[i].rarity);
    }
    return table;
}

// clang-format off

// The Dungeon, by absolute level; an unlisted type at level 99. Levels 99 and
// 500 are deeper than any depth. Four types have a level and no rarity.
static constexpr mons_row dungeon_rows[] = {
    // level 1
    {MONS_GOBLIN, 1, 99}, {MONS_GIANT_NEWT, 1, 50},
    // level 2
    {MONS_GIANT_COCKROACH, 2, 50}, {MONS_SMALL_SNAKE, 2, 30}, {MONS_OOZE, 2, 25},
    // level 4
    {MONS_GIANT_BAT, 4, 99}, {MONS_RAT, 4, 99}, {MONS_KOBOLD, 4, 99},
    // level 5
    {MONS_JACKAL, 5, 40}, {MONS_HOBGOBLIN, 5, 99}, {MONS_GIANT_MITE, 5, 30}, {MONS_GNOLL, 5, 30},
    {MONS_GIANT_GECKO, 5, 50}, {MONS_KILLER_BEE_LARVA, 5, 0},
    // level 6
    {MONS_WORM, 6, 50}, {MONS_SNAKE, 6, 80}, {MONS_QUOKKA, 6, 50},
    // level 7
    {MONS_ORC, 7, 99}, {MONS_ORC_PRIEST, 7, 25},
    // level 8
    {MONS_GIANT_ANT, 8, 80}, {MONS_FUNGUS, 8, 20}, {MONS_HOUND, 8, 70}, {MONS_PHANTOM, 8, 40},
    {MONS_SCORPION, 8, 50}, {MONS_OGRE, 8, 70}, {MONS_ORC_WIZARD, 8, 50},
    {MONS_GIANT_EYEBALL, 8, 40}, {MONS_GIANT_IGUANA, 8, 50},
    // level 9
    {MONS_CENTAUR, 9, 70}, {MONS_IMP, 9, 99}, {MONS_NECROPHAGE, 9, 30}, {MONS_QUASIT, 9, 30},
    {MONS_SMALL_ZOMBIE, 9, 99}, {MONS_ICE_BEAST, 9, 50}, {MONS_JELLY, 9, 60},
    {MONS_BROWN_SNAKE, 9, 30},
    // level 10
    {MONS_GIANT_BEETLE, 10, 50}, {MONS_GIANT_SPORE, 10, 40}, {MONS_MUMMY, 10, 30},
    {MONS_ORC_WARRIOR, 10, 70}, {MONS_WIGHT, 10, 40}, {MONS_STEAM_DRAGON, 10, 20},
    {MONS_GIANT_FROG, 10, 99}, {MONS_DEEP_ELF_SOLDIER, 10, 10},
    // level 11
    {MONS_KILLER_BEE, 11, 50}, {MONS_YELLOW_WASP, 11, 30}, {MONS_SHADOW, 11, 41},
    {MONS_HUNGRY_GHOST, 11, 41}, {MONS_HIPPOGRIFF, 11, 50}, {MONS_GIANT_LIZARD, 11, 30},
    // level 12
    {MONS_MANTICORE, 12, 45}, {MONS_PLANT, 12, 25}, {MONS_WYVERN, 12, 40},
    {MONS_EYE_OF_DRAINING, 12, 33}, {MONS_GILA_MONSTER, 12, 35},
    // level 13
    {MONS_TWO_HEADED_OGRE, 13, 40}, {MONS_TROLL, 13, 70}, {MONS_YAK, 13, 70},
    {MONS_BIG_KOBOLD, 13, 50}, {MONS_OKLOB_PLANT, 13, 10}, {MONS_WOOD_GOLEM, 13, 15},
    {MONS_GIANT_CENTIPEDE, 13, 40}, {MONS_GIANT_BROWN_FROG, 13, 70},
    // level 14
    {MONS_UNSEEN_HORROR, 14, 50}, {MONS_WRAITH, 14, 40}, {MONS_WOLF_SPIDER, 14, 36},
    {MONS_SOLDIER_ANT, 14, 35}, {MONS_HILL_GIANT, 14, 99}, {MONS_TRAPDOOR_SPIDER, 14, 33},
    {MONS_KOMODO_DRAGON, 14, 30},
    // level 15
    {MONS_ETTIN, 15, 30}, {MONS_CYCLOPS, 15, 70}, {MONS_EFREET, 15, 15}, {MONS_BRAIN_WORM, 15, 26},
    {MONS_HYDRA, 15, 50}, {MONS_MOTTLED_DRAGON, 15, 40}, {MONS_EYE_OF_DEVASTATION, 15, 15},
    {MONS_GOLD_MIMIC, 15, 30}, {MONS_WEAPON_MIMIC, 15, 30}, {MONS_ARMOUR_MIMIC, 15, 30},
    {MONS_SCROLL_MIMIC, 15, 30}, {MONS_POTION_MIMIC, 15, 30}, {MONS_SKELETAL_WARRIOR, 15, 30},
    // level 16
    {MONS_GUARDIAN_NAGA, 16, 3}, {MONS_RAKSHASA, 16, 20}, {MONS_VAMPIRE, 16, 30},
    {MONS_LARGE_ZOMBIE, 16, 99}, {MONS_BUTTERFLY, 16, 20}, {MONS_WANDERING_MUSHROOM, 16, 10},
    {MONS_SLIME_CREATURE, 16, 75}, {MONS_STONE_GOLEM, 16, 10}, {MONS_GIANT_BLOWFLY, 16, 50},
    {MONS_BLINK_FROG, 16, 15},
    // level 17
    {MONS_UGLY_THING, 17, 99}, {MONS_SHAPESHIFTER, 17, 59}, {MONS_GRIFFON, 17, 40},
    {MONS_WIZARD, 17, 20}, {MONS_CLAY_GOLEM, 17, 15}, {MONS_SMALL_SIMULACRUM, 17, 25},
    {MONS_LARGE_SIMULACRUM, 17, 25}, {MONS_CENTAUR_WARRIOR, 17, 80}, {MONS_BOGGART, 17, 25},
    {MONS_ROCK_WORM, 17, 33},
    // level 18
    {MONS_DRAGON, 18, 30}, {MONS_KOBOLD_DEMONOLOGIST, 18, 13}, {MONS_GIANT_AMOEBA, 18, 35},
    {MONS_GARGOYLE, 18, 6},
    // level 19
    {MONS_IRON_GOLEM, 19, 10}, {MONS_TOENAIL_GOLEM, 19, 2}, {MONS_YAKTAUR, 19, 40},
    {MONS_ROCK_TROLL, 19, 48}, {MONS_OGRE_MAGE, 19, 45}, {MONS_GIANT_SLUG, 19, 32},
    // level 20
    {MONS_ORC_KNIGHT, 20, 60}, {MONS_GIANT_ORANGE_BRAIN, 20, 10}, {MONS_ICE_DRAGON, 20, 20},
    {MONS_GREAT_ORB_OF_EYES, 20, 25}, {MONS_VERY_UGLY_THING, 20, 20}, {MONS_SMALL_SKELETON, 20, 99},
    {MONS_LARGE_SKELETON, 20, 99}, {MONS_NECROMANCER, 20, 15}, {MONS_EARTH_ELEMENTAL, 20, 4},
    {MONS_FIRE_ELEMENTAL, 20, 4}, {MONS_AIR_ELEMENTAL, 20, 4}, {MONS_SPINY_WORM, 20, 30},
    {MONS_RED_WASP, 20, 25}, {MONS_SHADOW_WRAITH, 20, 10}, {MONS_GIANT_SNAIL, 20, 20},
    {MONS_NAGA_MAGE, 20, 5}, {MONS_NAGA_WARRIOR, 20, 5}, {MONS_DEEP_ELF_FIGHTER, 20, 25},
    {MONS_DEEP_ELF_KNIGHT, 20, 25}, {MONS_DEEP_ELF_MAGE, 20, 5}, {MONS_DEEP_ELF_SUMMONER, 20, 5},
    {MONS_QUEEN_BEE, 20, 0},
    // level 21
    {MONS_BOULDER_BEETLE, 21, 34}, {MONS_ORC_HIGH_PRIEST, 21, 12}, {MONS_PULSATING_LUMP, 21, 2},
    // level 22
    {MONS_FREEZING_WRAITH, 22, 35}, {MONS_CRYSTAL_GOLEM, 22, 5}, {MONS_FLAYED_GHOST, 22, 29},
    {MONS_REDBACK, 22, 20}, {MONS_VAPOUR, 22, 5}, {MONS_BORING_BEETLE, 22, 17},
    {MONS_SPHINX, 22, 20},
    // level 23
    {MONS_ORC_SORCERER, 23, 10}, {MONS_SHINING_EYE, 23, 2},
    // level 24
    {MONS_BUMBLEBEE, 24, 12}, {MONS_IRON_TROLL, 24, 25}, {MONS_ORC_WARLORD, 24, 7},
    {MONS_YAKTAUR_CAPTAIN, 24, 70},
    // level 25
    {MONS_LICH, 25, 17}, {MONS_HELL_KNIGHT, 25, 10}, {MONS_STONE_GIANT, 25, 53},
    {MONS_INSUBSTANTIAL_WISP, 25, 20}, {MONS_DANCING_WEAPON, 25, 5}, {MONS_FIRE_GIANT, 25, 25},
    {MONS_FROST_GIANT, 25, 25}, {MONS_DEEP_TROLL, 25, 25},
    // level 26
    {MONS_SPECTRAL_WARRIOR, 26, 20}, {MONS_STORM_DRAGON, 26, 20}, {MONS_DEEP_ELF_CONJURER, 26, 4},
    // level 27
    {MONS_GLOWING_SHAPESHIFTER, 27, 35}, {MONS_DEEP_ELF_PRIEST, 27, 3},
    {MONS_TENTACLED_MONSTROSITY, 27, 17},
    // level 30
    {MONS_TITAN, 30, 10}, {MONS_GOLDEN_DRAGON, 30, 7}, {MONS_SHADOW_DRAGON, 30, 20},
    {MONS_DEEP_ELF_HIGH_PRIEST, 30, 5}, {MONS_DEEP_ELF_DEMONOLOGIST, 30, 3},
    {MONS_DEEP_ELF_ANNIHILATOR, 30, 3}, {MONS_DEEP_ELF_SORCERER, 30, 3},
    {MONS_DEEP_ELF_DEATH_MAGE, 30, 3}, {MONS_ANCIENT_LICH, 30, 3}, {MONS_SKELETAL_DRAGON, 30, 5},
    {MONS_QUICKSILVER_DRAGON, 30, 5}, {MONS_IRON_DRAGON, 30, 5},
    // level 33
    {MONS_DEEP_ELF_BLADEMASTER, 33, 0}, {MONS_DEEP_ELF_MASTER_ARCHER, 33, 0},
    // level 99
    {MONS_RED_DEVIL, 99, 99}, {MONS_FIRE_VORTEX, 99, 30}, {MONS_FLYING_SKULL, 99, 75},
    {MONS_HELL_HOUND, 99, 71}, {MONS_HELLION, 99, 70}, {MONS_ROTTING_DEVIL, 99, 60},
    {MONS_TORMENTOR, 99, 50}, {MONS_REAPER, 99, 40}, {MONS_SOUL_EATER, 99, 30},
    {MONS_HAIRY_DEVIL, 99, 40}, {MONS_SALAMANDER, 99, 500},
    // level 500
    {MONS_LAVA_WORM, 500, 500}, {MONS_LAVA_FISH, 500, 500}, {MONS_LAVA_SNAKE, 500, 500},
    {MONS_BIG_FISH, 500, 500}, {MONS_GIANT_GOLDFISH, 500, 500}, {MONS_ELECTRICAL_EEL, 500, 500},
    {MONS_JELLYFISH, 500, 500}, {MONS_WATER_ELEMENTAL, 500, 500}, {MONS_SWAMP_WORM, 500, 500},
};

static constexpr branch_monsters dungeon = {
    BRANCH_MAIN_DUNGEON, ABSOLUTE, ABSOLUTE, 99, make_dense(dungeon_rows)};
static_assert(rows_are_sound(dungeon_rows));

// Orcish Mines: offsets from the first level; an unlisted type sits at the
// first level.
static constexpr mons_row mines_rows[] = {
    // offset +0
    {MONS_FUNGUS, +0, 10}, {MONS_GOBLIN, +0, 30}, {MONS_ORC, +0, 300},
    // offset +1
    {MONS_HOBGOBLIN, +1, 20}, {MONS_ORC_WARRIOR, +1, 30}, {MONS_ORC_PRIEST, +1, 15},
    // offset +2
    {MONS_OGRE, +2, 10}, {MONS_ORC_WIZARD, +2, 18}, {MONS_ORC_KNIGHT, +2, 12}, {MONS_GNOLL, +2, 12},
    {MONS_WARG, +2, 15},
    // offset +3
    {MONS_ETTIN, +3, 2}, {MONS_CYCLOPS, +3, 3}, {MONS_TWO_HEADED_OGRE, +3, 5}, {MONS_TROLL, +3, 6},
    {MONS_ORC_SORCERER, +3, 5}, {MONS_ORC_HIGH_PRIEST, +3, 5}, {MONS_ROCK_TROLL, +3, 3},
    {MONS_STONE_GIANT, +3, 2}, {MONS_OGRE_MAGE, +3, 4}, {MONS_IRON_TROLL, +3, 1},
    {MONS_ORC_WARLORD, +3, 2},
};
static constexpr branch_monsters mines = {
    BRANCH_ORCISH_MINES, FIRST_LEVEL, FIRST_LEVEL, 0, make_dense(mines_rows)};
static_assert(rows_are_sound(mines_rows));

// Elven Halls: offsets; an unlisted type at the first level + 99.
static constexpr mons_row elf_rows[] = {
    // offset +1
    {MONS_ORC, +1, 40}, {MONS_ORC_WARRIOR, +1, 30}, {MONS_DEEP_ELF_SOLDIER, +1, 100},
    {MONS_DEEP_ELF_FIGHTER, +1, 100},
    // offset +2
    {MONS_ORC_WIZARD, +2, 20}, {MONS_DEEP_ELF_MAGE, +2, 100}, {MONS_DEEP_ELF_SUMMONER, +2, 60},
    // offset +3
    {MONS_FUNGUS, +3, 300}, {MONS_ORC_KNIGHT, +3, 15}, {MONS_SHAPESHIFTER, +3, 10},
    {MONS_DEEP_ELF_CONJURER, +3, 70},
    // offset +4
    {MONS_GLOWING_SHAPESHIFTER, +4, 5}, {MONS_ORC_SORCERER, +4, 8}, {MONS_DEEP_ELF_KNIGHT, +4, 60},
    {MONS_DEEP_ELF_PRIEST, +4, 50},
    // offset +5
    {MONS_ORC_PRIEST, +5, 10}, {MONS_ORC_HIGH_PRIEST, +5, 8},
    // offset +7
    {MONS_DEEP_ELF_HIGH_PRIEST, +7, 25}, {MONS_DEEP_ELF_DEMONOLOGIST, +7, 20},
    {MONS_DEEP_ELF_ANNIHILATOR, +7, 20}, {MONS_DEEP_ELF_SORCERER, +7, 20},
    {MONS_DEEP_ELF_DEATH_MAGE, +7, 20},
    // offset +10
    {MONS_DEEP_ELF_BLADEMASTER, +10, 25}, {MONS_DEEP_ELF_MASTER_ARCHER, +10, 25},
};
static constexpr branch_monsters elf = {
    BRANCH_ELVEN_HALLS, FIRST_LEVEL, FIRST_LEVEL, 99, make_dense(elf_rows)};
static_assert(rows_are_sound(elf_rows));

// Lair: offsets; an unlisted type at absolute level 99.
static constexpr mons_row lair_rows[] = {
    // offset +0
    {MONS_GIANT_BAT, +0, 99}, {MONS_JACKAL, +0, 70}, {MONS_RAT, +0, 200}, {MONS_QUOKKA, +0, 60},
    {MONS_GIANT_NEWT, +0, 40}, {MONS_GIANT_GECKO, +0, 50},
    // offset +1
    {MONS_GIANT_CENTIPEDE, +1, 40}, {MONS_GIANT_IGUANA, +1, 50},
    // offset +2
    {MONS_HOUND, +2, 60}, {MONS_GREY_RAT, +2, 99}, {MONS_GIANT_FROG, +2, 99},
    {MONS_BLACK_BEAR, +2, 50}, {MONS_GILA_MONSTER, +2, 40},
    // offset +3
    {MONS_WORM, +3, 40}, {MONS_WOLF, +3, 60},
    // offset +4
    {MONS_FUNGUS, +4, 15}, {MONS_SCORPION, +4, 40}, {MONS_SNAKE, +4, 60}, {MONS_GIANT_MITE, +4, 30},
    {MONS_GIANT_LIZARD, +4, 40}, {MONS_GREEN_RAT, +4, 64}, {MONS_GIANT_BROWN_FROG, +4, 80},
    // offset +5
    {MONS_YELLOW_WASP, +5, 40}, {MONS_GIANT_BEETLE, +5, 45}, {MONS_PLANT, +5, 30},
    {MONS_BUTTERFLY, +5, 20}, {MONS_HIPPOGRIFF, +5, 45}, {MONS_BROWN_SNAKE, +5, 40},
    {MONS_WAR_DOG, +5, 50}, {MONS_SPINY_FROG, +5, 50}, {MONS_BEAR, +5, 60},
    {MONS_GIANT_SLUG, +5, 35},
    // offset +6
    {MONS_GIANT_SPORE, +6, 20}, {MONS_YAK, +6, 70}, {MONS_WOLF_SPIDER, +6, 40},
    {MONS_STEAM_DRAGON, +6, 20}, {MONS_ORANGE_RAT, +6, 50}, {MONS_SHEEP, +6, 45},
    {MONS_BLINK_FROG, +6, 30}, {MONS_GRIZZLY_BEAR, +6, 50}, {MONS_GIANT_SNAIL, +6, 30},
    {MONS_KOMODO_DRAGON, +6, 40},
    // offset +7
    {MONS_WYVERN, +7, 40}, {MONS_OKLOB_PLANT, +7, 15}, {MONS_BRAIN_WORM, +7, 20},
    {MONS_HYDRA, +7, 45}, {MONS_BUMBLEBEE, +7, 25}, {MONS_BLACK_SNAKE, +7, 40},
    {MONS_FIREDRAKE, +7, 20}, {MONS_TRAPDOOR_SPIDER, +7, 30}, {MONS_ROCK_WORM, +7, 30},
    // offset +8
    {MONS_WANDERING_MUSHROOM, +8, 15}, {MONS_GRIFFON, +8, 40}, {MONS_REDBACK, +8, 30},
    {MONS_LINDWURM, +8, 25}, {MONS_ELEPHANT_SLUG, +8, 20}, {MONS_POLAR_BEAR, +8, 40},
    // offset +9
    {MONS_BOULDER_BEETLE, +9, 30}, {MONS_DEATH_YAK, +9, 30}, {MONS_SPINY_WORM, +9, 30},
    {MONS_BORING_BEETLE, +9, 20},
};
static constexpr branch_monsters lair = {
    BRANCH_LAIR, FIRST_LEVEL, ABSOLUTE, 99, make_dense(lair_rows)};
static_assert(rows_are_sound(lair_rows));

// Swamp: offsets; an unlisted type at the first level + 99.
static constexpr mons_row swamp_rows[] = {
    // offset +1
    {MONS_GIANT_BAT, +1, 30}, {MONS_RAT, +1, 30}, {MONS_WORM, +1, 50},
    {MONS_GIANT_BLOWFLY, +1, 100}, {MONS_SWAMP_DRAKE, +1, 80}, {MONS_GIANT_FROG, +1, 150},
    {MONS_GIANT_AMOEBA, +1, 30}, {MONS_GIANT_SLUG, +1, 40}, {MONS_GIANT_NEWT, +1, 60},
    {MONS_GIANT_GECKO, +1, 40},
    // offset +2
    {MONS_FUNGUS, +2, 40}, {MONS_NECROPHAGE, +2, 20}, {MONS_PLANT, +2, 200}, {MONS_SNAKE, +2, 40},
    {MONS_BUTTERFLY, +2, 30}, {MONS_HYDRA, +2, 60}, {MONS_GIANT_LIZARD, +2, 40},
    {MONS_GIANT_MOSQUITO, +2, 250}, {MONS_GIANT_BROWN_FROG, +2, 90}, {MONS_GIANT_SNAIL, +2, 40},
    // offset +3
    {MONS_PHANTOM, +3, 15}, {MONS_UGLY_THING, +3, 20}, {MONS_JELLY, +3, 30},
    {MONS_HUNGRY_GHOST, +3, 15}, {MONS_BROWN_SNAKE, +3, 40}, {MONS_INSUBSTANTIAL_WISP, +3, 15},
    {MONS_RED_WASP, +3, 25}, {MONS_SWAMP_DRAGON, +3, 80}, {MONS_SPINY_FROG, +3, 70},
    {MONS_KOMODO_DRAGON, +3, 40},
    // offset +4
    {MONS_SLIME_CREATURE, +4, 25}, {MONS_VERY_UGLY_THING, +4, 10}, {MONS_VAPOUR, +4, 10},
    {MONS_BLINK_FROG, +4, 40}, {MONS_TENTACLED_MONSTROSITY, +4, 5},
};
static constexpr branch_monsters swamp = {
    BRANCH_SWAMP, FIRST_LEVEL, FIRST_LEVEL, 99, make_dense(swamp_rows)};
static_assert(rows_are_sound(swamp_rows));

// Shoals: offsets; an unlisted type at the first level + 99.
static constexpr mons_row shoals_rows[] = {
    // offset +0
    {MONS_GIANT_BAT, +0, 30}, {MONS_PLANT, +0, 150}, {MONS_BUTTERFLY, +0, 25},
    // offset +1
    {MONS_CENTAUR, +1, 40}, {MONS_ETTIN, +1, 50}, {MONS_HIPPOGRIFF, +1, 30}, {MONS_SHEEP, +1, 50},
    {MONS_MERFOLK, +1, 50}, {MONS_MERMAID, +1, 40},
    // offset +2
    {MONS_MANTICORE, +2, 20}, {MONS_YAKTAUR, +2, 25},
    // offset +3
    {MONS_CYCLOPS, +3, 30}, {MONS_SIREN, +3, 20}, {MONS_HARPY, +3, 35},
    {MONS_CENTAUR_WARRIOR, +3, 30},
    // offset +4
    {MONS_OKLOB_PLANT, +4, 10}, {MONS_STONE_GIANT, +4, 15}, {MONS_SHARK, +4, 25},
    // offset +5
    {MONS_YAKTAUR_CAPTAIN, +5, 15},
};
static constexpr branch_monsters shoals = {
    BRANCH_SHOALS, FIRST_LEVEL, FIRST_LEVEL, 99, make_dense(shoals_rows)};
static_assert(rows_are_sound(shoals_rows));

// Slime Pits: offsets; an unlisted type at the first level.
static constexpr mons_row slime_rows[] = {
    // offset +1
    {MONS_GIANT_SPORE, +1, 40}, {MONS_JELLY, +1, 300}, {MONS_GIANT_EYEBALL, +1, 50},
    {MONS_ACID_BLOB, +1, 70}, {MONS_OOZE, +1, 60},
    // offset +2
    {MONS_EYE_OF_DRAINING, +2, 40}, {MONS_SLIME_CREATURE, +2, 200}, {MONS_BROWN_OOZE, +2, 150},
    // offset +3
    {MONS_GIANT_AMOEBA, +3, 100}, {MONS_AZURE_JELLY, +3, 50}, {MONS_SHINING_EYE, +3, 10},
    // offset +4
    {MONS_GREAT_ORB_OF_EYES, +4, 25}, {MONS_PULSATING_LUMP, +4, 20},
    {MONS_EYE_OF_DEVASTATION, +4, 15},
    // offset +5
    {MONS_GIANT_ORANGE_BRAIN, +5, 15}, {MONS_DEATH_OOZE, +5, 30},
    {MONS_TENTACLED_MONSTROSITY, +5, 10},
};
static constexpr branch_monsters slime = {
    BRANCH_SLIME_PITS, FIRST_LEVEL, FIRST_LEVEL, 0, make_dense(slime_rows)};
static_assert(rows_are_sound(slime_rows));

// Snake Pit: offsets; an unlisted type at the first level + 99.
static constexpr mons_row snake_rows[] = {
    // offset +1
    {MONS_SNAKE, +1, 99}, {MONS_SMALL_SNAKE, +1, 50},
    // offset +2
    {MONS_BROWN_SNAKE, +2, 99}, {MONS_BLACK_SNAKE, +2, 72}, {MONS_NAGA, +2, 53},
    {MONS_YELLOW_SNAKE, +2, 45}, {MONS_GREY_SNAKE, +2, 40},
    // offset +3
    {MONS_NAGA_MAGE, +3, 25}, {MONS_NAGA_WARRIOR, +3, 30},
    // offset +4
    {MONS_GUARDIAN_NAGA, +4, 15},
    // offset +5
    {MONS_GREATER_NAGA, +5, 10},
};
static constexpr branch_monsters snake = {
    BRANCH_SNAKE_PIT, FIRST_LEVEL, FIRST_LEVEL, 99, make_dense(snake_rows)};
static_assert(rows_are_sound(snake_rows));

// Hive: offsets; an unlisted type at absolute level 99.
static constexpr mons_row hive_rows[] = {
    // offset +0
    {MONS_KILLER_BEE, +0, 300}, {MONS_PLANT, +0, 100},
    // offset +1
    {MONS_KILLER_BEE_LARVA, +1, 50},
};
static constexpr branch_monsters hive = {
    BRANCH_HIVE, FIRST_LEVEL, ABSOLUTE, 99, make_dense(hive_rows)};
static_assert(rows_are_sound(hive_rows));

// Hall of Blades: its one type; an unlisted type at level 0.
static constexpr mons_row blade_rows[] = {
    // offset +0
    {MONS_DANCING_WEAPON, +0, 1000},
};
static constexpr branch_monsters blade = {
    BRANCH_HALL_OF_BLADES, FIRST_LEVEL, ABSOLUTE, 0, make_dense(blade_rows)};
static_assert(rows_are_sound(blade_rows));

// Crypt: offsets; an unlisted type at the first level + 99.
static constexpr mons_row crypt_rows[] = {
    // offset +0
    {MONS_SMALL_ZOMBIE, +0, 410},
    // offset +1
    {MONS_PHANTOM, +1, 30}, {MONS_LARGE_ZOMBIE, +1, 300}, {MONS_WIGHT, +1, 60},
    {MONS_SMALL_SKELETON, +1, 410}, {MONS_LARGE_SKELETON, +1, 410},
    // offset +2
    {MONS_NECROPHAGE, +2, 40}, {MONS_SHADOW, +2, 40}, {MONS_HUNGRY_GHOST, +2, 40},
    {MONS_SMALL_SIMULACRUM, +2, 35}, {MONS_LARGE_SIMULACRUM, +2, 30},
    {MONS_SKELETAL_WARRIOR, +2, 40},
    // offset +3
    {MONS_WRAITH, +3, 45}, {MONS_FLYING_SKULL, +3, 40}, {MONS_FREEZING_WRAITH, +3, 35},
    {MONS_NECROMANCER, +3, 20}, {MONS_PULSATING_LUMP, +3, 5}, {MONS_FLAYED_GHOST, +3, 25},
    {MONS_GHOUL, +3, 50}, {MONS_ROTTING_HULK, +3, 30},
    // offset +4
    {MONS_SMALL_ABOMINATION, +4, 15}, {MONS_MUMMY, +4, 30}, {MONS_VAMPIRE, +4, 35},
    {MONS_LARGE_ABOMINATION, +4, 10}, {MONS_SPECTRAL_WARRIOR, +4, 20},
    {MONS_FLAMING_CORPSE, +4, 15}, {MONS_SHADOW_WRAITH, +4, 20}, {MONS_VAMPIRE_KNIGHT, +4, 20},
    {MONS_VAMPIRE_MAGE, +4, 15}, {MONS_SKELETAL_DRAGON, +4, 5},
    // offset +5
    {MONS_LICH, +5, 10}, {MONS_REAPER, +5, 5}, {MONS_ANCIENT_LICH, +5, 2},
};
static constexpr branch_monsters crypt = {
    BRANCH_CRYPT, FIRST_LEVEL, FIRST_LEVEL, 99, make_dense(crypt_rows)};
static_assert(rows_are_sound(crypt_rows));

// Tomb: offsets; an unlisted type at the first level + 99.
static constexpr mons_row tomb_rows[] = {
    // offset +0
    {MONS_SMALL_ZOMBIE, +0, 30},
    // offset +1
    {MONS_MUMMY, +1, 300}, {MONS_LARGE_ZOMBIE, +1, 30}, {MONS_SMALL_SKELETON, +1, 25},
    {MONS_LARGE_SKELETON, +1, 25}, {MONS_TRAPDOOR_SPIDER, +1, 10},
    // offset +2
    {MONS_FLYING_SKULL, +2, 33}, {MONS_SMALL_SIMULACRUM, +2, 15}, {MONS_LARGE_SIMULACRUM, +2, 15},
    {MONS_GUARDIAN_MUMMY, +2, 202},
    // offset +3
    {MONS_LICH, +3, 10}, {MONS_ANCIENT_LICH, +3, 5}, {MONS_MUMMY_PRIEST, +3, 40},
};
static constexpr branch_monsters tomb = {
    BRANCH_TOMB, FIRST_LEVEL, FIRST_LEVEL, 99, make_dense(tomb_rows)};
static_assert(rows_are_sound(tomb_rows));

// Realm of Zot: offsets; an unlisted type at the first level + 99. The death
// drake's +99 keeps it out of every draw.
static constexpr mons_row zot_rows[] = {
    // offset +1
    {MONS_ELECTRIC_GOLEM, +1, 30}, {MONS_ORB_OF_FIRE, +1, 35},
    // offset +2
    {MONS_MOTH_OF_WRATH, +2, 88},
    // offset +3
    {MONS_BLACK_DRACONIAN, +3, 35}, {MONS_MOTTLED_DRACONIAN, +3, 35},
    {MONS_YELLOW_DRACONIAN, +3, 35}, {MONS_GREEN_DRACONIAN, +3, 35},
    {MONS_PURPLE_DRACONIAN, +3, 35}, {MONS_RED_DRACONIAN, +3, 35}, {MONS_WHITE_DRACONIAN, +3, 35},
    {MONS_PALE_DRACONIAN, +3, 35}, {MONS_DRACONIAN_CALLER, +3, 20}, {MONS_DRACONIAN_MONK, +3, 25},
    {MONS_DRACONIAN_ZEALOT, +3, 15}, {MONS_DRACONIAN_SHIFTER, +3, 15},
    {MONS_DRACONIAN_ANNIHILATOR, +3, 15}, {MONS_DRACONIAN_KNIGHT, +3, 25},
    {MONS_DRACONIAN_SCORCHER, +3, 20}, {MONS_TENTACLED_MONSTROSITY, +3, 50},
    // offset +4
    {MONS_DRAGON, +4, 30}, {MONS_ICE_DRAGON, +4, 30}, {MONS_DEATH_COB, +4, 25},
    // offset +5
    {MONS_STORM_DRAGON, +5, 50}, {MONS_SHADOW_DRAGON, +5, 35}, {MONS_SKELETAL_DRAGON, +5, 25},
    {MONS_KILLER_KLOWN, +5, 15}, {MONS_CURSE_TOE, +5, 10},
    // offset +6
    {MONS_GOLDEN_DRAGON, +6, 42}, {MONS_GUARDIAN_MUMMY, +6, 20},
    // offset +99
    {MONS_DEATH_DRAKE, +99, 30},
};
static constexpr branch_monsters zot = {
    BRANCH_REALM_OF_ZOT, FIRST_LEVEL, FIRST_LEVEL, 99, make_dense(zot_rows)};
static_assert(rows_are_sound(zot_rows));

// Dis: absolute levels; an unlisted type at level 0. The ice dragon and the
// death drake have levels but no rarity.
static constexpr mons_row dis_rows[] = {
    // level 27
    {MONS_RED_DEVIL, 27, 80}, {MONS_IMP, 27, 99}, {MONS_NECROPHAGE, 27, 30},
    {MONS_LARGE_ZOMBIE, 27, 99}, {MONS_CLAY_GOLEM, 27, 40}, {MONS_SKELETAL_WARRIOR, 27, 60},
    // level 28
    {MONS_PHANTOM, 28, 30}, {MONS_SMALL_ZOMBIE, 28, 99}, {MONS_WIGHT, 28, 40},
    {MONS_SHADOW, 28, 40}, {MONS_HELL_HOUND, 28, 60}, {MONS_ROTTING_DEVIL, 28, 40},
    {MONS_TORMENTOR, 28, 30}, {MONS_SMALL_SKELETON, 28, 80}, {MONS_LARGE_SKELETON, 28, 80},
    {MONS_HELL_KNIGHT, 28, 50}, {MONS_STONE_GOLEM, 28, 30},
    // level 29
    {MONS_MUMMY, 29, 30}, {MONS_VAMPIRE, 29, 30}, {MONS_WRAITH, 29, 35}, {MONS_EFREET, 29, 20},
    {MONS_FLYING_SKULL, 29, 40}, {MONS_FREEZING_WRAITH, 29, 25}, {MONS_HELLION, 29, 40},
    {MONS_HAIRY_DEVIL, 29, 50}, {MONS_IRON_DEVIL, 29, 99}, {MONS_IRON_GOLEM, 29, 40},
    {MONS_FLAYED_GHOST, 29, 25}, {MONS_HELL_HOG, 29, 30}, {MONS_DEATH_DRAKE, 29, 0},
    // level 31
    {MONS_LICH, 31, 20}, {MONS_REAPER, 31, 35}, {MONS_SOUL_EATER, 31, 20}, {MONS_ICE_DEVIL, 31, 30},
    {MONS_BLUE_DEVIL, 31, 35}, {MONS_SPECTRAL_WARRIOR, 31, 30}, {MONS_DANCING_WEAPON, 31, 25},
    {MONS_FLAMING_CORPSE, 31, 20}, {MONS_ICE_DRAGON, 31, 0},
    // level 32
    {MONS_FIEND, 32, 10}, {MONS_ANCIENT_LICH, 32, 5}, {MONS_SKELETAL_DRAGON, 32, 10},
    {MONS_IRON_DRAGON, 32, 15},
};
static constexpr branch_monsters dis = {
    BRANCH_DIS, ABSOLUTE, ABSOLUTE, 0, make_dense(dis_rows)};
static_assert(rows_are_sound(dis_rows));

// Gehenna: absolute levels; an unlisted type at level 0. The iron devil is
// listed at level 0, so it is never drawn here.
static constexpr mons_row gehenna_rows[] = {
    // level 0
    {MONS_IRON_DEVIL, 0, 20},
    // level 27
    {MONS_RED_DEVIL, 27, 70}, {MONS_SMALL_ZOMBIE, 27, 99}, {MONS_LARGE_ZOMBIE, 27, 99},
    {MONS_SMALL_SKELETON, 27, 99}, {MONS_LARGE_SKELETON, 27, 99}, {MONS_CLAY_GOLEM, 27, 30},
    // level 28
    {MONS_IMP, 28, 70}, {MONS_NECROPHAGE, 28, 30}, {MONS_HELL_HOUND, 28, 80},
    {MONS_STONE_GOLEM, 28, 30}, {MONS_HELL_HOG, 28, 60},
    // level 29
    {MONS_PHANTOM, 29, 25}, {MONS_MUMMY, 29, 30}, {MONS_WIGHT, 29, 30}, {MONS_SHADOW, 29, 30},
    {MONS_FLYING_SKULL, 29, 40}, {MONS_ROTTING_DEVIL, 29, 40}, {MONS_IRON_GOLEM, 29, 30},
    // level 30
    {MONS_VAMPIRE, 30, 25}, {MONS_WRAITH, 30, 30}, {MONS_HAIRY_DEVIL, 30, 40},
    {MONS_HELL_KNIGHT, 30, 50},
    // level 31
    {MONS_EFREET, 31, 50}, {MONS_HELLION, 31, 60}, {MONS_TORMENTOR, 31, 40},
    {MONS_FLAYED_GHOST, 31, 20}, {MONS_FLAMING_CORPSE, 31, 50},
    // level 32
    {MONS_FIEND, 32, 15}, {MONS_LICH, 32, 15}, {MONS_REAPER, 32, 30}, {MONS_SOUL_EATER, 32, 20},
    {MONS_SPECTRAL_WARRIOR, 32, 20}, {MONS_PIT_FIEND, 32, 10}, {MONS_ANCIENT_LICH, 32, 5},
    {MONS_SKELETAL_DRAGON, 32, 10}, {MONS_SERPENT_OF_HELL, 32, 1},
};
static constexpr branch_monsters gehenna = {
    BRANCH_GEHENNA, ABSOLUTE, ABSOLUTE, 0, make_dense(gehenna_rows)};
static_assert(rows_are_sound(gehenna_rows));

// Cocytus: absolute levels; an unlisted type at level 0.
static constexpr mons_row cocytus_rows[] = {
    // level 27
    {MONS_NECROPHAGE, 27, 25}, {MONS_SMALL_ZOMBIE, 27, 85}, {MONS_LARGE_ZOMBIE, 27, 85},
    {MONS_SMALL_SKELETON, 27, 70}, {MONS_LARGE_SKELETON, 27, 70}, {MONS_SMALL_SIMULACRUM, 27, 60},
    {MONS_LARGE_SIMULACRUM, 27, 60}, {MONS_SKELETAL_WARRIOR, 27, 40},
    // level 28
    {MONS_PHANTOM, 28, 25}, {MONS_ICE_BEAST, 28, 85}, {MONS_SHADOW, 28, 30},
    {MONS_BLUE_DEVIL, 28, 60},
    // level 29
    {MONS_VAMPIRE, 29, 25}, {MONS_WIGHT, 29, 35}, {MONS_FLYING_SKULL, 29, 35},
    {MONS_ROTTING_DEVIL, 29, 30},
    // level 30
    {MONS_MUMMY, 30, 25}, {MONS_WRAITH, 30, 35}, {MONS_HUNGRY_GHOST, 30, 30},
    {MONS_FREEZING_WRAITH, 30, 87}, {MONS_HAIRY_DEVIL, 30, 25}, {MONS_SPECTRAL_WARRIOR, 30, 25},
    // level 31
    {MONS_ICE_DRAGON, 31, 40}, {MONS_TORMENTOR, 31, 30}, {MONS_ICE_DEVIL, 31, 60},
    // level 32
    {MONS_LICH, 32, 15}, {MONS_REAPER, 32, 30}, {MONS_SOUL_EATER, 32, 20},
    {MONS_ANCIENT_LICH, 32, 5}, {MONS_SKELETAL_DRAGON, 32, 10},
};
static constexpr branch_monsters cocytus = {
    BRANCH_COCYTUS, ABSOLUTE, ABSOLUTE, 0, make_dense(cocytus_rows)};
static_assert(rows_are_sound(cocytus_rows));

// Tartarus: absolute levels; an unlisted type at level 0. The death drake is
// listed at level 0, so it is never drawn here.
static constexpr mons_row tartarus_rows[] = {
    // level 0
    {MONS_DEATH_DRAKE, 0, 10},
    // level 27
    {MONS_RED_DEVIL, 27, 30}, {MONS_IMP, 27, 40}, {MONS_SMALL_SKELETON, 27, 99},
    {MONS_LARGE_SKELETON, 27, 99}, {MONS_SHADOW_IMP, 27, 70}, {MONS_SKELETAL_WARRIOR, 27, 50},
    // level 28
    {MONS_NECROPHAGE, 28, 40}, {MONS_PHANTOM, 28, 40}, {MONS_SMALL_ZOMBIE, 28, 99},
    {MONS_LARGE_ZOMBIE, 28, 99}, {MONS_WIGHT, 28, 50}, {MONS_HELL_KNIGHT, 28, 25},
    // level 29
    {MONS_WRAITH, 29, 45}, {MONS_SHADOW, 29, 60}, {MONS_HELL_HOUND, 29, 40},
    {MONS_FREEZING_WRAITH, 29, 30}, {MONS_NECROMANCER, 29, 25}, {MONS_SHADOW_DEMON, 29, 50},
    // level 30
    {MONS_MUMMY, 30, 30}, {MONS_HUNGRY_GHOST, 30, 40}, {MONS_TORMENTOR, 30, 30},
    {MONS_ICE_DEVIL, 30, 20}, {MONS_BLUE_DEVIL, 30, 20}, {MONS_SPECTRAL_WARRIOR, 30, 40},
    {MONS_FLAYED_GHOST, 30, 30}, {MONS_SMALL_SIMULACRUM, 30, 25}, {MONS_LARGE_SIMULACRUM, 30, 25},
    {MONS_SKELETAL_DRAGON, 30, 15},
    // level 31
    {MONS_VAMPIRE, 31, 35}, {MONS_FLYING_SKULL, 31, 45}, {MONS_HELLION, 31, 25},
    {MONS_ROTTING_DEVIL, 31, 35}, {MONS_REAPER, 31, 40}, {MONS_SHADOW_DRAGON, 31, 20},
    // level 32
    {MONS_LICH, 32, 20}, {MONS_SOUL_EATER, 32, 30}, {MONS_HAIRY_DEVIL, 32, 20},
    {MONS_ANCIENT_LICH, 32, 8},
};
static constexpr branch_monsters tartarus = {
    BRANCH_TARTARUS, ABSOLUTE, ABSOLUTE, 0, make_dense(tartarus_rows)};
static_assert(rows_are_sound(tartarus_rows));

// The Abyss, by rarity.
static constexpr abyss_row abyss_rows[] = {
    // rarity 1
    {MONS_TOENAIL_GOLEM, 1},
    // rarity 2
    {MONS_GIANT_SPORE, 2}, {MONS_DANCING_WEAPON, 2},
    // rarity 3
    {MONS_UGLY_THING, 3}, {MONS_HELL_KNIGHT, 3}, {MONS_NECROMANCER, 3}, {MONS_CRYSTAL_GOLEM, 3},
    {MONS_BLACK_DRACONIAN, 3}, {MONS_MOTTLED_DRACONIAN, 3}, {MONS_YELLOW_DRACONIAN, 3},
    {MONS_GREEN_DRACONIAN, 3}, {MONS_PURPLE_DRACONIAN, 3}, {MONS_RED_DRACONIAN, 3},
    {MONS_WHITE_DRACONIAN, 3}, {MONS_PALE_DRACONIAN, 3}, {MONS_DRACONIAN_CALLER, 3},
    {MONS_DRACONIAN_MONK, 3}, {MONS_DRACONIAN_ZEALOT, 3}, {MONS_DRACONIAN_SHIFTER, 3},
    {MONS_DRACONIAN_ANNIHILATOR, 3}, {MONS_DRACONIAN_KNIGHT, 3}, {MONS_DRACONIAN_SCORCHER, 3},
    {MONS_EYE_OF_DEVASTATION, 3},
    // rarity 4
    {MONS_EARTH_ELEMENTAL, 4}, {MONS_FIRE_ELEMENTAL, 4}, {MONS_AIR_ELEMENTAL, 4},
    {MONS_FLAYED_GHOST, 4},
    // rarity 5
    {MONS_RED_DEVIL, 5}, {MONS_GREAT_ORB_OF_EYES, 5}, {MONS_WIZARD, 5}, {MONS_CLAY_GOLEM, 5},
    {MONS_WOOD_GOLEM, 5}, {MONS_STONE_GOLEM, 5}, {MONS_IRON_GOLEM, 5}, {MONS_SPECTRAL_WARRIOR, 5},
    {MONS_SPINY_WORM, 5}, {MONS_DEATH_DRAKE, 5}, {MONS_PIT_FIEND, 5}, {MONS_NAGA_MAGE, 5},
    {MONS_NAGA_WARRIOR, 5}, {MONS_ANCIENT_LICH, 5}, {MONS_SHINING_EYE, 5},
    {MONS_TENTACLED_MONSTROSITY, 5},
    // rarity 6
    {MONS_ANGEL, 6}, {MONS_IRON_DEVIL, 6},
    // rarity 7
    {MONS_SOUL_EATER, 7}, {MONS_DAEVA, 7},
    // rarity 8
    {MONS_FUNGUS, 8}, {MONS_PHANTOM, 8}, {MONS_GIANT_EYEBALL, 8}, {MONS_REAPER, 8},
    // rarity 9
    {MONS_ICE_BEAST, 9}, {MONS_JELLY, 9}, {MONS_VAMPIRE, 9}, {MONS_TORMENTOR, 9}, {MONS_VAPOUR, 9},
    {MONS_SMALL_SIMULACRUM, 9}, {MONS_LARGE_SIMULACRUM, 9},
    // rarity 10
    {MONS_IMP, 10}, {MONS_NECROPHAGE, 10}, {MONS_MUMMY, 10}, {MONS_GUARDIAN_NAGA, 10},
    {MONS_WIGHT, 10}, {MONS_HELLION, 10}, {MONS_ROTTING_DEVIL, 10}, {MONS_HAIRY_DEVIL, 10},
    {MONS_ICE_DEVIL, 10}, {MONS_BLUE_DEVIL, 10}, {MONS_EXECUTIONER, 10}, {MONS_GREEN_DEATH, 10},
    {MONS_BLUE_DEATH, 10}, {MONS_BALRUG, 10}, {MONS_CACODEMON, 10}, {MONS_DEMONIC_CRAWLER, 10},
    {MONS_SUN_DEMON, 10}, {MONS_SHADOW_IMP, 10}, {MONS_SHADOW_DEMON, 10}, {MONS_LOROCYPROCA, 10},
    {MONS_CHAOS_SPAWN, 10},
    // rarity 11
    {MONS_SHADOW, 11}, {MONS_HUNGRY_GHOST, 11}, {MONS_HELL_HOUND, 11},
    // rarity 12
    {MONS_UNSEEN_HORROR, 12}, {MONS_INSUBSTANTIAL_WISP, 12},
    // rarity 14
    {MONS_LICH, 14}, {MONS_EYE_OF_DRAINING, 14}, {MONS_FLAMING_CORPSE, 14},
    // rarity 15
    {MONS_WRAITH, 15}, {MONS_GIANT_ORANGE_BRAIN, 15}, {MONS_FLYING_SKULL, 15},
    {MONS_FREEZING_WRAITH, 15}, {MONS_VERY_UGLY_THING, 15},
    // rarity 16
    {MONS_BRAIN_WORM, 16},
    // rarity 17
    {MONS_RAKSHASA, 17},
    // rarity 18
    {MONS_EFREET, 18},
    // rarity 20
    {MONS_SKELETAL_DRAGON, 20},
    // rarity 35
    {MONS_SMALL_ZOMBIE, 35}, {MONS_LARGE_ZOMBIE, 35},
    // rarity 40
    {MONS_SMALL_SKELETON, 40}, {MONS_LARGE_SKELETON, 40}, {MONS_SKELETAL_WARRIOR, 40},
    // rarity 50
    {MONS_NEQOXEC, 50}, {MONS_ORANGE_DEMON, 50}, {MONS_HELLWING, 50}, {MONS_SMOKE_DEMON, 50},
    {MONS_YNOXINUL, 50},
    // rarity 80
    {MONS_WHITE_IMP, 80}, {MONS_LEMURE, 80}, {MONS_UFETUBUS, 80}, {MONS_MANES, 80},
    {MONS_MIDGE, 80},
    // rarity 99
    {MONS_SMALL_ABOMINATION, 99}, {MONS_LARGE_ABOMINATION, 99},
};

// Pandemonium.
static constexpr monster_type pandemonium_types[] = {
    MONS_FUNGUS, MONS_NECROPHAGE, MONS_PHANTOM, MONS_SMALL_ABOMINATION, MONS_SMALL_ZOMBIE,
    MONS_JELLY, MONS_LICH, MONS_MUMMY, MONS_RAKSHASA, MONS_UNSEEN_HORROR, MONS_VAMPIRE, MONS_WRAITH,
    MONS_LARGE_ABOMINATION, MONS_LARGE_ZOMBIE, MONS_GIANT_EYEBALL, MONS_WIGHT, MONS_SHADOW,
    MONS_HUNGRY_GHOST, MONS_EYE_OF_DRAINING, MONS_EFREET, MONS_BRAIN_WORM, MONS_GIANT_ORANGE_BRAIN,
    MONS_FLYING_SKULL, MONS_SLIME_CREATURE, MONS_FREEZING_WRAITH, MONS_GREAT_ORB_OF_EYES,
    MONS_SMALL_SKELETON, MONS_LARGE_SKELETON, MONS_NECROMANCER, MONS_WIZARD, MONS_CLAY_GOLEM,
    MONS_WOOD_GOLEM, MONS_STONE_GOLEM, MONS_IRON_GOLEM, MONS_CRYSTAL_GOLEM, MONS_TOENAIL_GOLEM,
    MONS_MOTTLED_DRAGON, MONS_EARTH_ELEMENTAL, MONS_FIRE_ELEMENTAL, MONS_AIR_ELEMENTAL,
    MONS_SPECTRAL_WARRIOR, MONS_PULSATING_LUMP, MONS_STONE_GIANT, MONS_FLAYED_GHOST,
    MONS_INSUBSTANTIAL_WISP, MONS_SMALL_SIMULACRUM, MONS_LARGE_SIMULACRUM, MONS_FLAMING_CORPSE,
    MONS_WHITE_IMP, MONS_LEMURE, MONS_UFETUBUS, MONS_MANES, MONS_MIDGE, MONS_NEQOXEC,
    MONS_ORANGE_DEMON, MONS_HELLWING, MONS_SMOKE_DEMON, MONS_YNOXINUL, MONS_EXECUTIONER,
    MONS_GREEN_DEATH, MONS_BLUE_DEATH, MONS_BALRUG, MONS_CACODEMON, MONS_CHAOS_SPAWN,
};

// clang-format on

static int table_level(const branch_monsters& monsters, int type)
{
    const bool listed =
        type >= 0 && type < NUM_MONSTERS && monsters.table.level[type] != NOT_LISTED;
    const int level = listed ? monsters.table.level[type] : monsters.unlisted_level;
    const level_reading reading = listed ? monsters.listed : monsters.unlisted;
    return reading == FIRST_LEVEL ? branch_absolute_depth(monsters.branch, 1) + level : level;
}

static int table_rarity(const branch_monsters& monsters, int type)
{
    return type >= 0 && type < NUM_MONSTERS ? monsters.table.rarity[type] : 0;
}

int mons_dungeon_level(int type) { return table_level(dungeon, type); }
int mons_dungeon_rarity(int type) { return table_rarity(dungeon, type); }
int mons_mines_level(int type) { return table_level(mines, type); }
int mons_mines_rarity(int type) { return table_rarity(mines, type); }
int mons_elf_level(int type) { return table_level(elf, type); }
int mons_elf_rarity(int type) { return table_rarity(elf, type); }
int mons_lair_level(int type) { return table_level(lair, type); }
int mons_lair_rarity(int type) { return table_rarity(lair, type); }
int mons_swamp_level(int type) { return table_level(swamp, type); }
int mons_swamp_rarity(int type) { return table_rarity(swamp, type); }
int mons_shoals_level(int type) { return table_level(shoals, type); }
int mons_shoals_rarity(int type) { return table_rarity(shoals, type); }
int mons_slime_level(int type) { return table_level(slime, type); }
int mons_slime_rarity(int type) { return table_rarity(slime, type); }
int mons_snake_level(int type) { return table_level(snake, type); }
int mons_snake_rarity(int type) { return table_rarity(snake, type); }
int mons_hive_level(int type) { return table_level(hive, type); }
int mons_hive_rarity(int type) { return table_rarity(hive, type); }
int mons_blade_level(int type) { return table_level(blade, type); }
int mons_blade_rarity(int type) { return table_rarity(blade, type); }
int mons_crypt_level(int type) { return table_level(crypt, type); }
int mons_crypt_rarity(int type) { return table_rarity(crypt, type); }
int mons_tomb_level(int type) { return table_level(tomb, type); }
int mons_tomb_rarity(int type) { return table_rarity(tomb, type); }
int mons_zot_level(int type) { return table_level(zot, type); }
int mons_zot_rarity(int type) { return table_rarity(zot, type); }
int mons_dis_level(int type) { return table_level(dis, type); }
int mons_dis_rarity(int type) { return table_rarity(dis, type); }
int mons_gehenna_level(int type) { return table_level(gehenna, type); }
int mons_gehenna_rarity(int type) { return table_rarity(gehenna, type); }
int mons_cocytus_level(int type) { return table_level(cocytus, type); }
int mons_cocytus_rarity(int type) { return table_rarity(cocytus, type); }
int mons_tartarus_level(int type) { return table_level(tartarus, type); }
int mons_tartarus_rarity(int type) { return table_rarity(tartarus, type); }

template <std::size_t N>
static constexpr std::array<int16_t, NUM_MONSTERS> make_abyss_rarities(const abyss_row (&rows)[N])
{
    std::array<int16_t, NUM_MONSTERS> rarity{};
    for (std::size_t i = 0; i < N; ++i)
        rarity[rows[i].type] = static_cast<int16_t>(rows[i].rarity);
    return rarity;
}

template <std::size_t N>
static constexpr std::array<bool, NUM_MONSTERS> make_member_set(const monster_type (&types)[N])
{
    std::array<bool, NUM_MONSTERS> member{};
    for (std::size_t i = 0; i < N; ++i)
        member[types[i]] = true;
    return member;
}

template <typename T, std::size_t N> static constexpr int count_set(const std::array<T, N>& cells)
{
    int count = 0;
    for (const T& cell : cells)
        count += cell ? 1 : 0;
    return count;
}

// The counts also catch a type listed twice.
static constexpr std::array<int16_t, NUM_MONSTERS> abyss_rarity = make_abyss_rarities(abyss_rows);
static_assert(count_set(abyss_rarity) == 113, "the Abyss has 113 types, each with a rarity");
static constexpr std::array<bool, NUM_MONSTERS> pandemonium_member =
    make_member_set(pandemonium_types);
static_assert(count_set(pandemonium_member) == 64, "Pandemonium has 64 types");

bool mons_type_in_abyss(int type) { return mons_abyss_rarity(type) > 0; }

int mons_abyss_rarity(int type)
{
    return type >= 0 && type < NUM_MONSTERS ? abyss_rarity[type] : 0;
}

bool mons_type_in_pandemonium(int type)
{
    return type >= 0 && type < NUM_MONSTERS && pandemonium_member[type];
}
