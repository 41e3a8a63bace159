// Body shapes of every type by its glyph, of ghosts and zombies, the shape
// words, and the naming tests: named monsters, own names and draconian
// colours by word.
#include "monsters/mon_shape.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "files/ghost.h"
#include "monster_query_fixture.h"
#include "monsters/mon-util.h"
#include "player/species_type.h"

namespace
{
// Compares the shape code with a second, hand-written rule. For each species row but the chaos
// spawn, expected_shape derives a shape from the glyph, the flight flag, the attacks and a few
// type numbers, and the sweep sets it against monster_type_shape. The other tests cover shapes
// that do not come from a fixed row (an overridden glyph, random draws, ghosts, zombies) and then
// the wording and naming functions. The tests share the global glyph table, which one of them
// overwrites, so the fixture sets it up again after each test.
class MonsterShapes : public MonsterQueryTest
{
protected:
    // Runs after a failed assertion too, so the 'S' put on the orc does not reach the next test.
    // The sweep would fail on such a leftover, because it requires the table's glyph to equal the
    // row's.
    void TearDown() override
    {
        init_monster_glyphs();
        MonsterQueryTest::TearDown();
    }
};

using MonsterShapesDeathTest = MonsterShapes;

// A tail is inferred from the attacks: one sting or tail slap in any slot is enough.
// expected_shape asks this only for the '&', digit and '@' glyphs; the 'd' rows get their tail by
// genus instead.
bool has_tail(const monster_species_def& row)
{
    for (const monster_attack_def& a : row.attacks)
        if (a.type == ATK_STING || a.type == ATK_TAIL_SLAP)
            return true;
    return false;
}

// The shape a row's glyph calls for, written out glyph by glyph.
monster_body_shape expected_shape(const monster_species_def& row)
{
    const int t = row.type;
    const bool flies = row.flags & MSF_FLYING;
    // Glyphs that settle the shape by themselves. A hit here returns before the switch, so a glyph
    // with exceptions must stay out of this map or its case is never reached. The map is static
    // because the function runs once per row.
    static const std::map<char, monster_body_shape> plain = {
        {'C', MON_SHAPE_HUMANOID},
        {'E', MON_SHAPE_HUMANOID},
        {'K', MON_SHAPE_HUMANOID},
        {'L', MON_SHAPE_HUMANOID},
        {'M', MON_SHAPE_HUMANOID},
        {'O', MON_SHAPE_HUMANOID},
        {'R', MON_SHAPE_HUMANOID},
        {'T', MON_SHAPE_HUMANOID},
        {'V', MON_SHAPE_HUMANOID},
        {'e', MON_SHAPE_HUMANOID},
        {'m', MON_SHAPE_HUMANOID},
        {'n', MON_SHAPE_HUMANOID},
        {'o', MON_SHAPE_HUMANOID},
        {'t', MON_SHAPE_HUMANOID},
        {'u', MON_SHAPE_HUMANOID},
        {'A', MON_SHAPE_WINGED_HUMANOID},
        {'q', MON_SHAPE_TAILED_HUMANOID},
        {'c', MON_SHAPE_CENTAUR},
        {'N', MON_SHAPE_NAGA},
        {'I', MON_SHAPE_QUADRUPED},
        {'h', MON_SHAPE_QUADRUPED},
        {'l', MON_SHAPE_QUADRUPED},
        {'r', MON_SHAPE_QUADRUPED},
        {'F', MON_SHAPE_TAILLESS_QUADRUPED},
        {'U', MON_SHAPE_TAILLESS_QUADRUPED},
        {'S', MON_SHAPE_SNAKE},
        {'w', MON_SHAPE_SNAKE},
        {'B', MON_SHAPE_INSECT},
        {'a', MON_SHAPE_INSECT},
        {'k', MON_SHAPE_WINGED_INSECT},
        {'y', MON_SHAPE_WINGED_INSECT},
        {'j', MON_SHAPE_SNAIL},
        {'P', MON_SHAPE_PLANT},
        {'f', MON_SHAPE_FUNGUS},
        {'G', MON_SHAPE_ORB},
        {'J', MON_SHAPE_BLOB},
    };
    const auto it = plain.find(row.glyph);
    if (it != plain.end())
        return it->second;
    switch (row.glyph)
    {
    case 'p':
        // The bare numbers here and below are species types that break the rule of their glyph.
        // Renumbering the types means updating them.
        return t == 140 || t == 400 ? MON_SHAPE_MISC : MON_SHAPE_HUMANOID;
    case 'g':
        return t == 247 ? MON_SHAPE_WINGED_TAILED_HUMANOID : MON_SHAPE_HUMANOID;
    case 'W':
        return t == 367 ? MON_SHAPE_MISC : MON_SHAPE_HUMANOID;
    case 'z':
        // The rule is the reverse of 'W': misc is the normal answer and a single type is humanoid.
        return t == 399 ? MON_SHAPE_HUMANOID : MON_SHAPE_MISC;
    case '&':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '8':
    case '@':
        // Wings and tail are decided separately, which gives four results. A flier with a sting is
        // a winged tailed humanoid, the same row without the flight flag a tailed humanoid, and a
        // row with neither a plain humanoid.
        if (flies)
            return has_tail(row) ? MON_SHAPE_WINGED_TAILED_HUMANOID : MON_SHAPE_WINGED_HUMANOID;
        return has_tail(row) ? MON_SHAPE_TAILED_HUMANOID : MON_SHAPE_HUMANOID;
    case 'Y':
        return t == 155 ? MON_SHAPE_TAILLESS_QUADRUPED : MON_SHAPE_QUADRUPED;
    case 'H':
        // The flight flag plays no part for this glyph; wings are assumed for each type but 12.
        return t == 12 ? MON_SHAPE_QUADRUPED : MON_SHAPE_WINGED_QUADRUPED;
    case 'D':
        return flies ? MON_SHAPE_WINGED_QUADRUPED : MON_SHAPE_QUADRUPED;
    case 'd':
        // Rows of genus 312 stand upright and have a tail whatever their attacks are, so only
        // flight is left to decide. Other 'd' rows follow the same rule as 'D'.
        if (row.genus == 312)
            return flies ? MON_SHAPE_WINGED_TAILED_HUMANOID : MON_SHAPE_TAILED_HUMANOID;
        return flies ? MON_SHAPE_WINGED_QUADRUPED : MON_SHAPE_QUADRUPED;
    case 'b':
        return t == 66 ? MON_SHAPE_WINGED_INSECT : MON_SHAPE_BAT;
    case ';':
        return t == 432 ? MON_SHAPE_SNAKE : MON_SHAPE_FISH;
    case 'Q':
        return t == 42 ? MON_SHAPE_WINGED_INSECT : MON_SHAPE_INSECT;
    case 's':
        return t == 159 ? MON_SHAPE_CENTIPEDE : MON_SHAPE_ARACHNID;
    default:
        // A glyph handled nowhere above counts as misc, so a species with a new glyph passes the
        // sweep only if the shape code says misc too.
        return MON_SHAPE_MISC;
    }
}
} // namespace

TEST_F(MonsterShapes, EveryTypeTakesTheShapeOfItsGlyph)
{
    int checked = 0;
    for (const monster_species_def& row : monster_species_table)
    {
        // Its shape differs from call to call, so there is no single value to compare.
        if (row.type == MONS_CHAOS_SPAWN)
            continue;
        // The expectation reads the row's glyph while the tested function follows the display
        // table. Unless the two agree, the shape comparison below would mean nothing, hence the
        // hard assertion.
        ASSERT_EQ(monster_glyph(row.type), row.glyph) << row.type;
        EXPECT_EQ(monster_type_shape(row.type), expected_shape(row)) << row.type << " " << row.name;
        ++checked;
    }
    // Exactly one row may be skipped. The count also fails if the loop covers fewer rows than the
    // table is meant to hold.
    EXPECT_EQ(checked, NUM_SPECIES_ROWS - 1);

    // Spot checks of the exceptions.
    EXPECT_EQ(monster_type_shape(MONS_GARGOYLE), MON_SHAPE_WINGED_TAILED_HUMANOID);
    EXPECT_EQ(monster_type_shape(MONS_SKELETAL_WARRIOR), MON_SHAPE_HUMANOID);
    EXPECT_EQ(monster_type_shape(MONS_SPECTRAL_THING), MON_SHAPE_MISC);
    EXPECT_EQ(monster_type_shape(MONS_MANTICORE), MON_SHAPE_QUADRUPED);
    EXPECT_EQ(monster_type_shape(MONS_BUTTERFLY), MON_SHAPE_WINGED_INSECT);
    EXPECT_EQ(monster_type_shape(MONS_ELECTRICAL_EEL), MON_SHAPE_SNAKE);
    EXPECT_EQ(monster_type_shape(MONS_QUEEN_BEE), MON_SHAPE_WINGED_INSECT);
    EXPECT_EQ(monster_type_shape(MONS_GIANT_CENTIPEDE), MON_SHAPE_CENTIPEDE);
    EXPECT_EQ(monster_type_shape(MONS_SHEEP), MON_SHAPE_TAILLESS_QUADRUPED);
    EXPECT_EQ(monster_type_shape(MONS_INSUBSTANTIAL_WISP), MON_SHAPE_MISC);
    // The program bug is no valid class, yet its glyph 'B' still decides.
    EXPECT_EQ(monster_type_shape(MONS_PROGRAM_BUG), MON_SHAPE_INSECT);
}

// The shape is looked up through the display table at the time of the call, not through the
// species row: the same orc type turns from humanoid to snake once its glyph is 'S'.
TEST_F(MonsterShapes, AGlyphOverrideChangesTheShape)
{
    EXPECT_EQ(monster_type_shape(MONS_ORC), MON_SHAPE_HUMANOID);
    monster_display_table[MONS_ORC].glyph = 'S';
    EXPECT_EQ(monster_type_shape(MONS_ORC), MON_SHAPE_SNAKE);
}

TEST_F(MonsterShapes, TheChaosSpawnDrawsItsShapeAnew)
{
    std::set<int> shapes;
    for (int i = 0; i < 200; ++i)
    {
        const int shape = monster_type_shape(MONS_CHAOS_SPAWN);
        ASSERT_GE(shape, MON_SHAPE_HUMANOID);
        ASSERT_LE(shape, MON_SHAPE_MISC);
        shapes.insert(shape);
    }
    // At least eleven different shapes must turn up in 200 draws. A shape drawn once and then kept
    // would leave the set with one element.
    EXPECT_GT(shapes.size(), 10u);
}

TEST_F(MonsterShapes, GhostsAndZombies)
{
    const struct
    {
        int species;
        monster_body_shape shape;
    } ghosts[] = {
        {SP_KENKU, MON_SHAPE_WINGED_HUMANOID},
        {SP_NAGA, MON_SHAPE_NAGA},
        {SP_RED_DRACONIAN, MON_SHAPE_TAILED_HUMANOID},
        {SP_DRACONIAN, MON_SHAPE_TAILED_HUMANOID},
        {SP_CENTAUR, MON_SHAPE_CENTAUR},
        {SP_HUMAN, MON_SHAPE_HUMANOID},
    };
    for (const auto& g : ghosts)
    {
        // A fresh ghost for each row keeps one record from affecting the next. The monster type is
        // the same throughout, so the differing answers can come only from the species in the
        // record.
        monsters ghost = make_monster(MONS_PLAYER_GHOST);
        ghost_record record;
        record.species = g.species;
        monster_set_ghost(ghost, record);
        EXPECT_EQ(monster_shape(ghost), g.shape) << g.species;
    }
    // The zombie takes the shape of the creature it was made from, here a snake.
    EXPECT_EQ(monster_shape(make_monster(MONS_SMALL_ZOMBIE, MONS_SNAKE)), MON_SHAPE_SNAKE);
    EXPECT_EQ(monster_shape(make_monster(MONS_BUTTERFLY)), MON_SHAPE_WINGED_INSECT);
}

TEST_F(MonsterShapes, ShapeWords)
{
    EXPECT_EQ(shape_name(MON_SHAPE_HUMANOID), "humanoid");
    EXPECT_EQ(shape_name(MON_SHAPE_WINGED_TAILED_HUMANOID), "winged tailed humanoid");
    EXPECT_EQ(shape_name(MON_SHAPE_TAILLESS_QUADRUPED), "tailless quadruped");
    EXPECT_EQ(shape_name(MON_SHAPE_MISC), "misc");
}

// The suffix DeathTest in the suite name makes googletest run these tests ahead of the ordinary
// ones.
TEST_F(MonsterShapesDeathTest, AShapeOutsideTheTableFails)
{
    // The pattern is matched against the error output and spells out the asserted condition, so
    // rewording that condition breaks the test. One value lies above the range and the other below
    // it.
    EXPECT_DEATH(shape_name(22), "shape >= MON_SHAPE_HUMANOID && shape <= MON_SHAPE_MISC");
    EXPECT_DEATH(shape_name(-1), "shape >= MON_SHAPE_HUMANOID && shape <= MON_SHAPE_MISC");
}

TEST_F(MonsterShapes, NamedMonstersAndOwnNames)
{
    int unique = MONS_PROGRAM_BUG;
    // Takes the first unique in the table; MONS_PROGRAM_BUG stands for "none found yet".
    for (const monster_species_def& row : monster_species_table)
        if ((row.flags & MSF_UNIQUE) && unique == MONS_PROGRAM_BUG)
            unique = row.type;
    const monsters boss = make_monster(unique);
    // Being named and having an own name are separate questions. A unique is named by its type but
    // has no name of its own.
    EXPECT_TRUE(mons_is_named(boss));
    EXPECT_FALSE(monster_has_own_name(boss));

    monsters orc = make_monster(MONS_ORC);
    EXPECT_FALSE(mons_is_named(orc));
    // A given name on an ordinary monster makes both answers true.
    orc.given_name = "Grub";
    EXPECT_TRUE(mons_is_named(orc));
    EXPECT_TRUE(monster_has_own_name(orc));

    monsters ghost = make_monster(MONS_PLAYER_GHOST);
    ghost_record record;
    // The ghost's name sits in its record, not in given_name, so it is named without having an own
    // name.
    record.name = "Aldo";
    monster_set_ghost(ghost, record);
    EXPECT_TRUE(mons_is_named(ghost));
    EXPECT_FALSE(monster_has_own_name(ghost));
}

TEST_F(MonsterShapes, DraconianColoursByWord)
{
    // The first element spells out the pair type so that the plain braces after it convert. 250 is
    // the answer for an unknown word. The match is exact: a capital, a trailing space or an empty
    // word all miss.
    for (const auto& [word, type] : {std::pair<const char*, int>{"black", 313},
                                     {"mottled", 314},
                                     {"yellow", 315},
                                     {"green", 316},
                                     {"purple", 317},
                                     {"red", 318},
                                     {"white", 319},
                                     {"pale", 320},
                                     {"Red", 250},
                                     {"grey", 250},
                                     {"", 250},
                                     {"red ", 250}})
        EXPECT_EQ(draconian_colour_by_name(word), type) << word;
}
