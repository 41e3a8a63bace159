// The design rules written at the head of the species rows, checked over the
// whole table: hit dice by depth band, family order, the bound on a blow, and
// the rows once found out of line with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/defines.h"
#include "monsters/species.h"

namespace
{
// The dungeon level at which the dungeon's monster table first places each
// type it draws (the types it keeps out of every draw are left out).
// One line of types per level.
// clang-format off
const std::map<int, int> dungeon_level = {
    {MONS_GIANT_NEWT, 1}, {MONS_GOBLIN, 1},
    {MONS_GIANT_COCKROACH, 2}, {MONS_OOZE, 2}, {MONS_SMALL_SNAKE, 2},
    {MONS_GIANT_BAT, 4}, {MONS_KOBOLD, 4}, {MONS_RAT, 4},
    {MONS_GIANT_GECKO, 5}, {MONS_GIANT_MITE, 5}, {MONS_GNOLL, 5}, {MONS_HOBGOBLIN, 5},
    {MONS_JACKAL, 5}, {MONS_KILLER_BEE_LARVA, 5},
    {MONS_QUOKKA, 6}, {MONS_SNAKE, 6}, {MONS_WORM, 6},
    {MONS_ORC, 7}, {MONS_ORC_PRIEST, 7},
    {MONS_FUNGUS, 8}, {MONS_GIANT_ANT, 8}, {MONS_GIANT_EYEBALL, 8}, {MONS_GIANT_IGUANA, 8},
    {MONS_HOUND, 8}, {MONS_OGRE, 8}, {MONS_ORC_WIZARD, 8}, {MONS_PHANTOM, 8}, {MONS_SCORPION, 8},
    {MONS_BROWN_SNAKE, 9}, {MONS_CENTAUR, 9}, {MONS_ICE_BEAST, 9}, {MONS_IMP, 9}, {MONS_JELLY, 9},
    {MONS_NECROPHAGE, 9}, {MONS_QUASIT, 9}, {MONS_SMALL_ZOMBIE, 9},
    {MONS_DEEP_ELF_SOLDIER, 10}, {MONS_GIANT_BEETLE, 10}, {MONS_GIANT_FROG, 10},
    {MONS_GIANT_SPORE, 10}, {MONS_MUMMY, 10}, {MONS_ORC_WARRIOR, 10}, {MONS_STEAM_DRAGON, 10},
    {MONS_WIGHT, 10},
    {MONS_GIANT_LIZARD, 11}, {MONS_HIPPOGRIFF, 11}, {MONS_HUNGRY_GHOST, 11}, {MONS_KILLER_BEE, 11},
    {MONS_SHADOW, 11}, {MONS_YELLOW_WASP, 11},
    {MONS_EYE_OF_DRAINING, 12}, {MONS_GILA_MONSTER, 12}, {MONS_MANTICORE, 12}, {MONS_PLANT, 12},
    {MONS_WYVERN, 12},
    {MONS_BIG_KOBOLD, 13}, {MONS_GIANT_BROWN_FROG, 13}, {MONS_GIANT_CENTIPEDE, 13},
    {MONS_OKLOB_PLANT, 13}, {MONS_TROLL, 13}, {MONS_TWO_HEADED_OGRE, 13}, {MONS_WOOD_GOLEM, 13},
    {MONS_YAK, 13},
    {MONS_HILL_GIANT, 14}, {MONS_KOMODO_DRAGON, 14}, {MONS_SOLDIER_ANT, 14},
    {MONS_TRAPDOOR_SPIDER, 14}, {MONS_UNSEEN_HORROR, 14}, {MONS_WOLF_SPIDER, 14},
    {MONS_WRAITH, 14},
    {MONS_ARMOUR_MIMIC, 15}, {MONS_BRAIN_WORM, 15}, {MONS_CYCLOPS, 15}, {MONS_EFREET, 15},
    {MONS_ETTIN, 15}, {MONS_EYE_OF_DEVASTATION, 15}, {MONS_GOLD_MIMIC, 15}, {MONS_HYDRA, 15},
    {MONS_MOTTLED_DRAGON, 15}, {MONS_POTION_MIMIC, 15}, {MONS_SCROLL_MIMIC, 15},
    {MONS_SKELETAL_WARRIOR, 15}, {MONS_WEAPON_MIMIC, 15},
    {MONS_BLINK_FROG, 16}, {MONS_BUTTERFLY, 16}, {MONS_GIANT_BLOWFLY, 16},
    {MONS_GUARDIAN_NAGA, 16}, {MONS_LARGE_ZOMBIE, 16}, {MONS_RAKSHASA, 16},
    {MONS_SLIME_CREATURE, 16}, {MONS_STONE_GOLEM, 16}, {MONS_VAMPIRE, 16},
    {MONS_WANDERING_MUSHROOM, 16},
    {MONS_BOGGART, 17}, {MONS_CENTAUR_WARRIOR, 17}, {MONS_CLAY_GOLEM, 17}, {MONS_GRIFFON, 17},
    {MONS_LARGE_SIMULACRUM, 17}, {MONS_ROCK_WORM, 17}, {MONS_SHAPESHIFTER, 17},
    {MONS_SMALL_SIMULACRUM, 17}, {MONS_UGLY_THING, 17}, {MONS_WIZARD, 17},
    {MONS_DRAGON, 18}, {MONS_GARGOYLE, 18}, {MONS_GIANT_AMOEBA, 18},
    {MONS_KOBOLD_DEMONOLOGIST, 18},
    {MONS_GIANT_SLUG, 19}, {MONS_IRON_GOLEM, 19}, {MONS_OGRE_MAGE, 19}, {MONS_ROCK_TROLL, 19},
    {MONS_TOENAIL_GOLEM, 19}, {MONS_YAKTAUR, 19},
    {MONS_AIR_ELEMENTAL, 20}, {MONS_DEEP_ELF_FIGHTER, 20}, {MONS_DEEP_ELF_KNIGHT, 20},
    {MONS_DEEP_ELF_MAGE, 20}, {MONS_DEEP_ELF_SUMMONER, 20}, {MONS_EARTH_ELEMENTAL, 20},
    {MONS_FIRE_ELEMENTAL, 20}, {MONS_GIANT_ORANGE_BRAIN, 20}, {MONS_GIANT_SNAIL, 20},
    {MONS_GREAT_ORB_OF_EYES, 20}, {MONS_ICE_DRAGON, 20}, {MONS_LARGE_SKELETON, 20},
    {MONS_NAGA_MAGE, 20}, {MONS_NAGA_WARRIOR, 20}, {MONS_NECROMANCER, 20}, {MONS_ORC_KNIGHT, 20},
    {MONS_QUEEN_BEE, 20}, {MONS_RED_WASP, 20}, {MONS_SHADOW_WRAITH, 20}, {MONS_SMALL_SKELETON, 20},
    {MONS_SPINY_WORM, 20}, {MONS_VERY_UGLY_THING, 20},
    {MONS_BOULDER_BEETLE, 21}, {MONS_ORC_HIGH_PRIEST, 21}, {MONS_PULSATING_LUMP, 21},
    {MONS_BORING_BEETLE, 22}, {MONS_CRYSTAL_GOLEM, 22}, {MONS_FLAYED_GHOST, 22},
    {MONS_FREEZING_WRAITH, 22}, {MONS_REDBACK, 22}, {MONS_SPHINX, 22}, {MONS_VAPOUR, 22},
    {MONS_ORC_SORCERER, 23}, {MONS_SHINING_EYE, 23},
    {MONS_BUMBLEBEE, 24}, {MONS_IRON_TROLL, 24}, {MONS_ORC_WARLORD, 24},
    {MONS_YAKTAUR_CAPTAIN, 24},
    {MONS_DANCING_WEAPON, 25}, {MONS_DEEP_TROLL, 25}, {MONS_FIRE_GIANT, 25},
    {MONS_FROST_GIANT, 25}, {MONS_HELL_KNIGHT, 25}, {MONS_INSUBSTANTIAL_WISP, 25}, {MONS_LICH, 25},
    {MONS_STONE_GIANT, 25},
    {MONS_DEEP_ELF_CONJURER, 26}, {MONS_SPECTRAL_WARRIOR, 26}, {MONS_STORM_DRAGON, 26},
    {MONS_DEEP_ELF_PRIEST, 27}, {MONS_GLOWING_SHAPESHIFTER, 27}, {MONS_TENTACLED_MONSTROSITY, 27},
    {MONS_ANCIENT_LICH, 30}, {MONS_DEEP_ELF_ANNIHILATOR, 30}, {MONS_DEEP_ELF_DEATH_MAGE, 30},
    {MONS_DEEP_ELF_DEMONOLOGIST, 30}, {MONS_DEEP_ELF_HIGH_PRIEST, 30},
    {MONS_DEEP_ELF_SORCERER, 30}, {MONS_GOLDEN_DRAGON, 30}, {MONS_IRON_DRAGON, 30},
    {MONS_QUICKSILVER_DRAGON, 30}, {MONS_SHADOW_DRAGON, 30}, {MONS_SKELETAL_DRAGON, 30},
    {MONS_TITAN, 30},
    {MONS_DEEP_ELF_BLADEMASTER, 33}, {MONS_DEEP_ELF_MASTER_ARCHER, 33},
};
// clang-format on

// Rows that take their hit dice from a corpse.
const std::set<int> made_from_corpses = {MONS_SMALL_ZOMBIE,     MONS_LARGE_ZOMBIE,
                                         MONS_SMALL_SKELETON,   MONS_LARGE_SKELETON,
                                         MONS_SMALL_SIMULACRUM, MONS_LARGE_SIMULACRUM};

struct band
{
    int first_level, last_level, fewest_dice, most_dice;
};
const band depth_bands[] = {
    {1, 4, 1, 3},    {5, 9, 1, 7},    {10, 14, 2, 11},  {15, 19, 4, 15},
    {20, 24, 7, 16}, {25, 29, 9, 25}, {30, 98, 11, 27},
};

bool has_blow(const monster_species_def& row) { return row.attacks[0].type != ATK_NONE; }

int hardest_blow(const monster_species_def& row)
{
    int most = 0;
    for (const monster_attack_def& a : row.attacks)
        most = std::max(most, a.damage);
    return most;
}

// The rows the depth rules speak of: drawn in the dungeon, with a blow of
// their own and hit dice of their own.
std::vector<const monster_species_def*> ruled_rows()
{
    std::vector<const monster_species_def*> rows;
    for (const auto& [type, level] : dungeon_level)
    {
        const monster_species_def* row = species_row(type);
        EXPECT_NE(row, nullptr) << type;
        if (row && has_blow(*row) && !made_from_corpses.count(type))
            rows.push_back(row);
    }
    return rows;
}

class SpeciesRows : public testing::Test
{
protected:
    void SetUp() override { init_monster_table(); }
};
} // namespace

TEST_F(SpeciesRows, HitDiceFollowTheDepthBands)
{
    const std::vector<const monster_species_def*> rows = ruled_rows();
    EXPECT_GT(rows.size(), 150u);
    for (const monster_species_def* row : rows)
    {
        const int level = dungeon_level.at(row->type);
        bool banded = false;
        for (const band& b : depth_bands)
            if (level >= b.first_level && level <= b.last_level)
            {
                banded = true;
                EXPECT_GE(row->hit_dice, b.fewest_dice) << row->name << " on level " << level;
                EXPECT_LE(row->hit_dice, b.most_dice) << row->name << " on level " << level;
            }
        EXPECT_TRUE(banded) << row->name;
    }
}

TEST_F(SpeciesRows, NoBlowPassesTheBoundOfItsDepth)
{
    for (const monster_species_def* row : ruled_rows())
    {
        const int level = dungeon_level.at(row->type);
        EXPECT_LE(hardest_blow(*row), 10 + 2 * level) << row->name << " on level " << level;
    }
}

// Within a genus, a member met deeper never has fewer hit dice.
TEST_F(SpeciesRows, FamiliesClimbWithDepth)
{
    std::map<int, std::vector<const monster_species_def*>> families;
    for (const monster_species_def* row : ruled_rows())
        families[row->genus].push_back(row);
    int compared = 0;
    for (const auto& [genus, members] : families)
        for (const monster_species_def* higher : members)
            for (const monster_species_def* deeper : members)
            {
                if (dungeon_level.at(higher->type) >= dungeon_level.at(deeper->type))
                    continue;
                ++compared;
                EXPECT_LE(higher->hit_dice, deeper->hit_dice)
                    << higher->name << " (level " << dungeon_level.at(higher->type) << ") above "
                    << deeper->name << " (level " << dungeon_level.at(deeper->type) << ")";
            }
    EXPECT_GT(compared, 100);
}

// Pairs once out of line: the first is met higher up or is the smaller kin,
// and has fewer hit dice and no larger a body than the second.
TEST_F(SpeciesRows, KinMetDeeperIsStronger)
{
    const struct
    {
        int weaker, stronger;
    } pairs[] = {
        {MONS_CYCLOPS, MONS_STONE_GIANT},
        {MONS_DEEP_ELF_KNIGHT, MONS_DEEP_ELF_CONJURER},
        {MONS_DEEP_ELF_KNIGHT, MONS_DEEP_ELF_PRIEST},
        {MONS_IRON_GOLEM, MONS_CRYSTAL_GOLEM},
        {MONS_IRON_TROLL, MONS_DEEP_TROLL},
        {MONS_SHADOW_WRAITH, MONS_FREEZING_WRAITH},
        {MONS_GIANT_SLUG, MONS_ELEPHANT_SLUG},
    };
    for (const auto& p : pairs)
    {
        const monster_species_def* weaker = species_row(p.weaker);
        const monster_species_def* stronger = species_row(p.stronger);
        SCOPED_TRACE(std::string(weaker->name) + " and " + stronger->name);
        EXPECT_LT(weaker->hit_dice, stronger->hit_dice);
        EXPECT_LE(weaker->body_size, stronger->body_size);
    }
    EXPECT_LT(hardest_blow(*species_row(MONS_CYCLOPS)),
              hardest_blow(*species_row(MONS_STONE_GIANT)));
    EXPECT_LT(species_row(MONS_GIANT_SLUG)->body_size, species_row(MONS_ELEPHANT_SLUG)->body_size);
}

// The glyph chooses the body shape: only 'D' gives a flier the winged shape,
// so nothing that flies is drawn as a lizard.
TEST_F(SpeciesRows, FlyingDrakesHaveTheWingedGlyph)
{
    for (int type : {MONS_SWAMP_DRAKE, MONS_FIREDRAKE, MONS_DEATH_DRAKE})
        EXPECT_EQ(species_row(type)->glyph, 'D') << type;
    for (const monster_species_def& row : monster_species_table)
        if (row.glyph == 'l')
        {
            EXPECT_FALSE(row.flags & MSF_FLYING) << row.name;
        }
}

// Symbol of Torment belongs to the high demons and the great undead; no imp
// casts it. The books that hold it: 83, 84, 85, 110, 117, 136, 153, 163.
TEST_F(SpeciesRows, NoImpCastsSymbolOfTorment)
{
    const std::set<int> torment_books = {83, 84, 85, 110, 117, 136, 153, 163};
    int imps = 0;
    for (const monster_species_def& row : monster_species_table)
        if (row.genus == MONS_IMP)
        {
            ++imps;
            EXPECT_FALSE(torment_books.count(row.spellbook)) << row.name;
        }
    EXPECT_GE(imps, 2);
}

// Colour 0 is replaced by a random colour when a monster is placed: only the
// rows meant to shimmer, or to take the colour of the item they are, use it.
TEST_F(SpeciesRows, OnlyShimmeringRowsHaveRandomColours)
{
    std::set<int> random_colour;
    for (const monster_species_def& row : monster_species_table)
        if (row.colour == BLACK)
            random_colour.insert(row.type);
    const std::set<int> expected = {
        MONS_BUTTERFLY,      MONS_GILA_MONSTER, MONS_SPATIAL_VORTEX, MONS_TENTACLED_MONSTROSITY,
        MONS_KILLER_KLOWN,   MONS_WEAPON_MIMIC, MONS_ARMOUR_MIMIC,   MONS_POTION_MIMIC,
        MONS_DANCING_WEAPON, MONS_SHADOW,
    };
    EXPECT_EQ(random_colour, expected);
    EXPECT_NE(species_row(MONS_WRAITH)->colour, BLACK);
}
