// The player doll: species figures in both genders with the draconian
// colours and the merfolk tail, hair and beard defaults, random parts, the
// parts resolved from worn items and from blade hands, horns, hooves and
// claws, which parts hide others, and the quads a draw adds to the dungeon
// view's player-sheet buffer, in order and with the 18-row cut.
#include "frontend/tiledoll.h"

#include <vector>

#include <gtest/gtest.h>

#include "doll_fixture.h"
#include "frontend/tilereg-dgn.h"
#include "frontend/tilereg-image.h"
#include "frontend/tilesdl.h"
#include "items/itemprop.h"
#include "player/mutation.h"
#include "player/player_queries.h"
#include "player/transform.h"
#include "tiledefs/tiledef_defines.h"

namespace
{
// Each species by number with its figure; 0, 33 and past the last species
// fall back to a human or an elf.
struct species_case
{
    // Kept as an int, so that plain numbers such as 33, 34 and 35 can stand in the table beside
    // the named species.
    int species;
    // The female tile of the figure; the male one is the next tile, so the test adds the gender, 0
    // or 1, to this value.
    int figure;
    // Defaults expected after a build without stored hair; 0 means that the part must end up
    // empty.
    int male_hair, male_beard, female_hair, female_beard;
};

// The black pair serves the species whose men get short hair and whose women get long hair; the
// yellow elf style below is the same for both genders.
constexpr int SB = TILEP_HAIRSTYLE_SHORT_BLACK, LB = TILEP_HAIRSTYLE_LONG_BLACK;
constexpr int EY = TILEP_HAIRSTYLE_ELF_YELLOW;

// Merfolk and draconians are left out because their figure also depends on water or on level; they
// have tests of their own below. Number 34 is the odd row: a human figure with the red hair and
// beard of a mountain dwarf.
const species_case species_cases[] = {
    {0, TILEP_SPECIES_HUMAN, SB, 0, LB, 0},
    {SP_HUMAN, TILEP_SPECIES_HUMAN, SB, 0, LB, 0},
    {SP_HIGH_ELF, TILEP_SPECIES_ELF, EY, 0, EY, 0},
    {SP_DEEP_ELF, TILEP_SPECIES_DEEP_ELF, TILEP_HAIRSTYLE_ELF_WHITE, 0, TILEP_HAIRSTYLE_ELF_WHITE,
     0},
    {SP_SLUDGE_ELF, TILEP_SPECIES_ELF, EY, 0, EY, 0},
    {SP_MOUNTAIN_DWARF, TILEP_SPECIES_DWARF, TILEP_HAIRSTYLE_SHORT_RED, TILEP_FACIALHAIR_LONG_RED,
     TILEP_HAIRSTYLE_LONG_RED, TILEP_FACIALHAIR_SHORT_RED},
    {SP_HALFLING, TILEP_SPECIES_HALFLING, SB, 0, LB, 0},
    {SP_HILL_ORC, TILEP_SPECIES_ORC, 0, 0, 0, 0},
    {SP_KOBOLD, TILEP_SPECIES_KOBOLD, 0, 0, 0, 0},
    {SP_MUMMY, TILEP_SPECIES_MUMMY, 0, 0, 0, 0},
    {SP_NAGA, TILEP_SPECIES_NAGA, SB, 0, LB, 0},
    {SP_OGRE, TILEP_SPECIES_OGRE, SB, 0, LB, 0},
    {SP_TROLL, TILEP_SPECIES_TROLL, 0, 0, 0, 0},
    {SP_CENTAUR, TILEP_SPECIES_CENTAUR, SB, 0, LB, 0},
    {SP_DEMIGOD, TILEP_SPECIES_DEMIGOD, SB, 0, LB, 0},
    {SP_SPRIGGAN, TILEP_SPECIES_SPRIGGAN, SB, 0, LB, 0},
    {SP_MINOTAUR, TILEP_SPECIES_MINOTAUR, 0, 0, 0, 0},
    {SP_DEMONSPAWN, TILEP_SPECIES_DEMONSPAWN, 0, 0, 0, 0},
    {SP_GHOUL, TILEP_SPECIES_GHOUL, 0, 0, 0, 0},
    {SP_KENKU, TILEP_SPECIES_KENKU, SB, 0, LB, 0},
    {SP_VAMPIRE, TILEP_SPECIES_VAMPIRE, TILEP_HAIRSTYLE_ARAGORN, 0, TILEP_HAIRSTYLE_ARWEN, 0},
    {SP_DEEP_DWARF, TILEP_SPECIES_DEEP_DWARF, TILEP_HAIRSTYLE_SHORT_WHITE,
     TILEP_FACIALHAIR_LONG_WHITE, TILEP_HAIRSTYLE_FEM_WHITE, TILEP_FACIALHAIR_SHORT_WHITE},
    {33, TILEP_SPECIES_ELF, EY, 0, EY, 0},
    {34, TILEP_SPECIES_HUMAN, TILEP_HAIRSTYLE_SHORT_RED, TILEP_FACIALHAIR_LONG_RED,
     TILEP_HAIRSTYLE_LONG_RED, TILEP_FACIALHAIR_SHORT_RED},
    {35, TILEP_SPECIES_HUMAN, SB, 0, LB, 0},
    {SP_UNKNOWN, TILEP_SPECIES_HUMAN, SB, 0, LB, 0},
};

// Draconian species, their colour index from level 7 and that figure.
struct draconian_case
{
    int species;
    // One index gives both tiles: figures lie two apart and heads one apart. White, index 9, is 18
    // tiles past the plain draconian figure and 9 past the brown head.
    int colour;
    int figure;
};
// The last row has index 0, so a plain draconian must look the same before and after level 7.
const draconian_case draconian_cases[] = {
    {SP_RED_DRACONIAN, 8, TILEP_SPECIES_DRACONIAN_RED},
    {SP_WHITE_DRACONIAN, 9, TILEP_SPECIES_DRACONIAN_WHITE},
    {SP_GREEN_DRACONIAN, 4, TILEP_SPECIES_DRACONIAN_GREEN},
    {SP_YELLOW_DRACONIAN, 2, TILEP_SPECIES_DRACONIAN_GOLD},
    {SP_GREY_DRACONIAN, 3, TILEP_SPECIES_DRACONIAN_GRAY},
    {SP_BLACK_DRACONIAN, 1, TILEP_SPECIES_DRACONIAN_BLACK},
    {SP_PURPLE_DRACONIAN, 7, TILEP_SPECIES_DRACONIAN_PURPLE},
    {SP_MOTTLED_DRACONIAN, 5, TILEP_SPECIES_DRACONIAN_MOTTLED},
    {SP_PALE_DRACONIAN, 6, TILEP_SPECIES_DRACONIAN_PALE},
    {SP_DRACONIAN, 0, TILEP_SPECIES_DRACONIAN},
};
} // namespace

// Checks the figure lookup alone and then the full defaults, which add the gender to that figure.
// Level 1 is used throughout, since no species in this table changes with level.
TEST_F(DollTest, EverySpeciesInBothGendersGetsItsFigureHairAndBeard)
{
    for (const species_case& c : species_cases)
    {
        for (int gender : {TILEP_GENDER_FEMALE, TILEP_GENDER_MALE})
        {
            SCOPED_TRACE(testing::Message() << "species " << c.species << " gender " << gender);
            EXPECT_EQ(species_doll_base(c.species, 1), c.figure);
            // Every part starts with the equipment marker, so a part that the defaults skip can be
            // told from one that they set to 0. The hair and beard parts start with it too and
            // must be replaced.
            doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
            apply_species_doll_defaults(c.species, gender, 1, doll);
            const bool male = gender == TILEP_GENDER_MALE;
            EXPECT_EQ(doll[TILEP_PART_SPECIES], c.figure + gender);
            EXPECT_EQ(doll[TILEP_PART_SHADOW], TILEP_SHADOW_SHADOW);
            EXPECT_EQ(doll[TILEP_PART_HAIRSTYLE], male ? c.male_hair : c.female_hair);
            EXPECT_EQ(doll[TILEP_PART_FACIALHAIR], male ? c.male_beard : c.female_beard);
            // The gender is read back from the figure tile, so this fails if a figure and its
            // gender offset stop matching.
            EXPECT_EQ(doll_gender(doll), gender);
            // The equipment parts are left for the draw.
            EXPECT_EQ(doll[TILEP_PART_TORSO], DOLL_SHOW_EQUIPMENT);
            // Only draconians get a head tile from the defaults; for the species here the marker
            // has to survive.
            EXPECT_EQ(doll[TILEP_PART_DRACOHEAD], DOLL_SHOW_EQUIPMENT);
        }
    }
}

// The colour appears exactly at level 7, so both sides of that step are checked, first through the
// two lookup functions and then through a complete build.
TEST_F(DollTest, DraconiansShowTheirColourFromLevelSeven)
{
    for (const draconian_case& c : draconian_cases)
    {
        SCOPED_TRACE(c.species);
        EXPECT_EQ(draconian_colour_index(c.species, 6), 0);
        EXPECT_EQ(draconian_colour_index(c.species, 7), c.colour);
        EXPECT_EQ(species_doll_base(c.species, 6), TILEP_SPECIES_DRACONIAN);
        EXPECT_EQ(species_doll_base(c.species, 7), c.figure);

        // Levels 6 and 7 sit on either side of the change; 1 and 27 show that nothing else shifts
        // far away from it.
        for (int level : {1, 6, 7, 27})
        {
            const int colour = level >= 7 ? c.colour : 0;
            doll_record female = all_parts(DOLL_SHOW_EQUIPMENT);
            // Copied before either call, so both builds start from equal records and the
            // comparison below covers every part, not just those named afterwards.
            doll_record male = female;
            apply_species_doll_defaults(c.species, TILEP_GENDER_FEMALE, level, female);
            apply_species_doll_defaults(c.species, TILEP_GENDER_MALE, level, male);
            // One figure for both genders, no hair, the head of the colour;
            // without big wings the wing part keeps what it held.
            EXPECT_EQ(female, male);
            // Red, index 8, gives the plain figure plus 16 and the brown head plus 8 from level 7;
            // below that the index is 0 and both stay at their base tile.
            EXPECT_EQ(female[TILEP_PART_SPECIES], TILEP_SPECIES_DRACONIAN + 2 * colour);
            EXPECT_EQ(female[TILEP_PART_DRACOHEAD], TILEP_DRACOHEAD_BROWN + colour);
            EXPECT_EQ(female[TILEP_PART_DRACOWINGS], DOLL_SHOW_EQUIPMENT);
            EXPECT_EQ(female[TILEP_PART_HAIRSTYLE], 0);
            EXPECT_EQ(female[TILEP_PART_FACIALHAIR], 0);
        }
    }
    // Other species have no colour at any level.
    EXPECT_EQ(draconian_colour_index(SP_HUMAN, 20), 0);
}

// The species comes in as an argument, but the wing mutation and the water under the feet are read
// from the global player. A caller that builds a doll for somebody else therefore still gets the
// player's wings and tail.
TEST_F(DollTest, BigWingsAndTheWaterTailReadThePlayerWhoeverTheDollIsFor)
{
    // The player is human while the doll is a black draconian, so the wings can come from the
    // player's mutation only and not from a matching species.
    you.species = SP_HUMAN;
    you.mutations[MUT_BIG_WINGS] = 1;
    doll_record draco;
    apply_species_doll_defaults(SP_BLACK_DRACONIAN, TILEP_GENDER_MALE, 10, draco);
    // Level 10 is past the colour change, so wings and head both take the black tile, index 1,
    // rather than the brown one.
    EXPECT_EQ(draco[TILEP_PART_DRACOWINGS], TILEP_DRACOWINGS_BLACK);
    EXPECT_EQ(draco[TILEP_PART_DRACOHEAD], TILEP_DRACOHEAD_BLACK);

    // Merfolk: built on land, then in water; no gender in either tail.
    for (int gender : {TILEP_GENDER_FEMALE, TILEP_GENDER_MALE})
    {
        doll_record land;
        apply_species_doll_defaults(SP_MERFOLK, gender, 1, land);
        EXPECT_EQ(land[TILEP_PART_SPECIES], TILEP_SPECIES_MERFOLK);
    }
    // Changes the dungeon cell the player stands on. The land builds have to come before this
    // line, because the same call gives another tail afterwards.
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    // Stops the test here if the cell does not count as water, since the tail checks below would
    // then say nothing about the water figure.
    ASSERT_TRUE(player_in_water());
    for (int gender : {TILEP_GENDER_FEMALE, TILEP_GENDER_MALE})
    {
        doll_record water = all_parts(DOLL_SHOW_EQUIPMENT);
        apply_species_doll_defaults(SP_MERFOLK, gender, 1, water);
        EXPECT_EQ(water[TILEP_PART_SPECIES], TILEP_SPECIES_MERFOLK_WATER);
        // The tail tile carries no gender, so the hair is what shows that the gender argument
        // still had an effect.
        EXPECT_EQ(water[TILEP_PART_HAIRSTYLE],
                  gender ? TILEP_HAIRSTYLE_SHORT_BLACK : TILEP_HAIRSTYLE_LONG_BLACK);
    }
}

// The three calls work on one record in turn, and each starts from what the one before left.
// Stored hair or a stored beard wins over the default where the species has one, and is wiped
// where it has none.
TEST_F(DollTest, StoredHairStaysUnlessTheSpeciesIsHairless)
{
    doll_record doll;
    // The added 1 makes this the male figure, which is where a gender of -1 looks for its answer.
    doll[TILEP_PART_SPECIES] = TILEP_SPECIES_HUMAN + 1;
    doll[TILEP_PART_HAIRSTYLE] = TILEP_HAIRSTYLE_PIGTAIL_RED;
    doll[TILEP_PART_FACIALHAIR] = TILEP_FACIALHAIR_PJ;
    // Gender -1 keeps the doll's own (male) gender.
    apply_species_doll_defaults(SP_HUMAN, -1, 1, doll);
    EXPECT_EQ(doll[TILEP_PART_SPECIES], TILEP_SPECIES_HUMAN + 1);
    EXPECT_EQ(doll[TILEP_PART_HAIRSTYLE], TILEP_HAIRSTYLE_PIGTAIL_RED);
    EXPECT_EQ(doll[TILEP_PART_FACIALHAIR], 0); // humans have no beard

    // The human build has just cleared the beard, so it is put back to see whether a bearded
    // species keeps it.
    doll[TILEP_PART_FACIALHAIR] = TILEP_FACIALHAIR_PJ;
    apply_species_doll_defaults(SP_MOUNTAIN_DWARF, -1, 1, doll);
    // The default here would be the long red beard, as the species table shows, so this value
    // proves that the stored one was kept.
    EXPECT_EQ(doll[TILEP_PART_FACIALHAIR], TILEP_FACIALHAIR_PJ);
    EXPECT_EQ(doll[TILEP_PART_HAIRSTYLE], TILEP_HAIRSTYLE_PIGTAIL_RED);

    apply_species_doll_defaults(SP_TROLL, -1, 1, doll);
    EXPECT_EQ(doll[TILEP_PART_HAIRSTYLE], 0);

    // An empty figure counts as female.
    EXPECT_EQ(doll_gender(doll_record()), TILEP_GENDER_FEMALE);
}

// The expected tile is drawn with the same seed that the function then starts from, so the two
// agree only if the function makes the same draw from the same range.
TEST_F(DollTest, RandomPartsComeFromTheGamesGenerator)
{
    for (int part = 0; part < TILEP_PART_MAX; ++part)
    {
        seed_random(5 + part);
        // The result lies between the part's first tile and that tile plus the count less one: a
        // part starting at 100 with 10 tiles would give 100 to 109.
        const int expected = tilep_part_first[part] + random2(tilep_part_count[part]);
        // The draw above has moved the generator on, so it must be seeded again or the function
        // would see a later number.
        seed_random(5 + part);
        doll_record doll;
        randomise_doll_part(doll, part);
        EXPECT_EQ(doll[part], expected) << part;
        // The record starts out all zero, so any other part that is not 0 was written by mistake.
        for (int other = 0; other < TILEP_PART_MAX; ++other)
            if (other != part)
            {
                EXPECT_EQ(doll[other], 0);
            }
    }
}

// The bad values lie just outside what is accepted. Genders run from -1, meaning keep the present
// one, to 1, so -2 and 2 fail; parts run from 0 to one below TILEP_PART_MAX.
TEST_F(DollTest, BadGendersAndPartsFailTheirAssertions)
{
    doll_record doll;
    // Each statement runs in a child process, so the record here is unchanged afterwards. The
    // pattern matches the assertion text and source file name, so rewording the check or moving
    // the function to another file breaks it.
    EXPECT_DEATH(apply_species_doll_defaults(SP_HUMAN, 2, 1, doll),
                 "ASSERT\\(gender == TILEP_GENDER_MALE \\|\\| gender == TILEP_GENDER_FEMALE\\) "
                 "in 'tiledoll.cc' at line [0-9]+ failed");
    EXPECT_DEATH(apply_species_doll_defaults(SP_HUMAN, -2, 1, doll), "in 'tiledoll.cc' at line");
    EXPECT_DEATH(randomise_doll_part(doll, TILEP_PART_MAX),
                 "ASSERT\\(part >= 0 && part < TILEP_PART_MAX\\)");
    EXPECT_DEATH(randomise_doll_part(doll, -1), "in 'tiledoll.cc' at line");
}

// ---------------------------------------------------------------------------
// Worn equipment, forms and mutations.

TEST_F(DollTest, WornItemsFillOnlyThePartsThatShowEquipment)
{
    wear(EQ_WEAPON, OBJ_WEAPONS, WPN_LONG_SWORD, 0);
    wear(EQ_SHIELD, OBJ_ARMOUR, ARM_BUCKLER, 1);
    wear(EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_CHAIN_MAIL, 2);
    wear(EQ_CLOAK, OBJ_ARMOUR, ARM_CLOAK, 3, RED);
    wear(EQ_HELMET, OBJ_ARMOUR, ARM_WIZARD_HAT, 4, BROWN);
    wear(EQ_BOOTS, OBJ_ARMOUR, ARM_BOOTS, 5);
    wear(EQ_GLOVES, OBJ_ARMOUR, ARM_GLOVES, 6, LIGHTBLUE);

    doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
    // Figure and hair are set by hand, as they would be after the species defaults, because
    // filling from equipment leaves them alone.
    doll[TILEP_PART_SPECIES] = TILEP_SPECIES_ORC;
    doll[TILEP_PART_HAIRSTYLE] = 0;
    fill_doll_from_equipment(doll);
    EXPECT_EQ(doll[TILEP_PART_WEAPON], TILEP_WEAPON_LONG_SWORD_SLANT);
    EXPECT_EQ(doll[TILEP_PART_OFFHAND], TILEP_OFFHAND_SHIELD_ROUND_SMALL);
    EXPECT_EQ(doll[TILEP_PART_TORSO], TILEP_TORSO_CHAINMAIL);
    EXPECT_EQ(doll[TILEP_PART_CAPE], TILEP_CAPE_RED);
    EXPECT_EQ(doll[TILEP_PART_HEADGEAR], TILEP_HEADGEAR_WIZARD_BROWN);
    EXPECT_EQ(doll[TILEP_PART_FOOTWEAR], TILEP_FOOTWEAR_MIDDLE_BROWN3);
    EXPECT_EQ(doll[TILEP_PART_HANDWEAR], TILEP_HANDWEAR_GLOVE_BLUE);
    // No worn item supplies legs, wings or a draconian head here, so their marker has to turn into
    // 0 and not stay behind for the draw.
    EXPECT_EQ(doll[TILEP_PART_LEGWEAR], 0);
    EXPECT_EQ(doll[TILEP_PART_DRACOWINGS], 0);
    EXPECT_EQ(doll[TILEP_PART_DRACOHEAD], 0);
    // The figure, shadow, aura, effect, hair and beard are not resolved.
    EXPECT_EQ(doll[TILEP_PART_SPECIES], TILEP_SPECIES_ORC);
    EXPECT_EQ(doll[TILEP_PART_SHADOW], DOLL_SHOW_EQUIPMENT);
    EXPECT_EQ(doll[TILEP_PART_FACIALHAIR], DOLL_SHOW_EQUIPMENT);

    // Fixed tiles stay whatever is worn; an empty slot gives nothing.
    doll_record fixed = all_parts(TILEP_LEGWEAR_PANTS_BLACK);
    const doll_record before = fixed;
    fill_doll_from_equipment(fixed);
    EXPECT_EQ(fixed, before);

    // Marks every equipment slot as empty, so the same filling must now give 0 where it gave tiles
    // above.
    you.equip.init(-1);
    doll_record bare = all_parts(DOLL_SHOW_EQUIPMENT);
    fill_doll_from_equipment(bare);
    for (int p : {TILEP_PART_WEAPON, TILEP_PART_OFFHAND, TILEP_PART_TORSO, TILEP_PART_CAPE,
                  TILEP_PART_HEADGEAR, TILEP_PART_FOOTWEAR, TILEP_PART_HANDWEAR})
        EXPECT_EQ(bare[p], 0) << p;
}

// The player is shared by all the steps below, so each leaves its mutations and items for the
// next. The order matters: horns are checked before a helmet is worn and hooves before boots.
TEST_F(DollTest, BladeHandsHornsHoovesAndClaws)
{
    // Blade hands replace both hands' parts, a worn shield too.
    wear(EQ_SHIELD, OBJ_ARMOUR, ARM_SHIELD, 1);
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BLADE_HANDS;
    doll_record doll = all_parts(DOLL_SHOW_EQUIPMENT);
    doll[TILEP_PART_OFFHAND] = DOLL_SHOW_EQUIPMENT;
    fill_doll_from_equipment(doll);
    EXPECT_EQ(doll[TILEP_PART_WEAPON], TILEP_WEAPON_BLADEHAND);
    EXPECT_EQ(doll[TILEP_PART_OFFHAND], TILEP_OFFHAND_BLADEHAND);
    doll_record fixed_hands = all_parts(DOLL_SHOW_EQUIPMENT);
    // Blade hands replace only a weapon part that holds the marker; a fixed spear stays even in
    // that form.
    fixed_hands[TILEP_PART_WEAPON] = TILEP_WEAPON_SPEAR;
    fill_doll_from_equipment(fixed_hands);
    EXPECT_EQ(fixed_hands[TILEP_PART_WEAPON], TILEP_WEAPON_SPEAR);
    // Back to the normal form, so that the horn, hoof and glove checks do not run with blade
    // hands.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;

    struct
    {
        int horns;
        int tile;
    } horn_cases[] = {
        {0, 0}, {1, TILEP_HEADGEAR_HORNS1}, {2, TILEP_HEADGEAR_HORNS2}, {3, TILEP_HEADGEAR_HORNS3}};
    for (const auto& c : horn_cases)
    {
        you.mutations[MUT_HORNS] = static_cast<unsigned char>(c.horns);
        doll_record d = all_parts(DOLL_SHOW_EQUIPMENT);
        fill_doll_from_equipment(d);
        EXPECT_EQ(d[TILEP_PART_HEADGEAR], c.tile) << c.horns;
    }
    // A helmet covers the horns.
    wear(EQ_HELMET, OBJ_ARMOUR, ARM_CAP, 2, WHITE);
    doll_record capped = all_parts(DOLL_SHOW_EQUIPMENT);
    fill_doll_from_equipment(capped);
    EXPECT_EQ(capped[TILEP_PART_HEADGEAR], TILEP_HEADGEAR_FEATHER_WHITE);

    // Hooves without boots; boots over them.
    you.mutations[MUT_HOOVES] = 1;
    doll_record hooves = all_parts(DOLL_SHOW_EQUIPMENT);
    fill_doll_from_equipment(hooves);
    EXPECT_EQ(hooves[TILEP_PART_FOOTWEAR], TILEP_FOOTWEAR_HOOVES);
    // The hooves mutation is still set, so the boots tile can appear only if boots take
    // precedence.
    wear(EQ_BOOTS, OBJ_ARMOUR, ARM_BOOTS, 3);
    doll_record booted = all_parts(DOLL_SHOW_EQUIPMENT);
    fill_doll_from_equipment(booted);
    EXPECT_EQ(booted[TILEP_PART_FOOTWEAR], TILEP_FOOTWEAR_MIDDLE_BROWN3);

    // Claws of strength 3 show bare; a ghoul's weak claws do not, and the
    // claws a form gives do not count.
    struct
    {
        species_type species;
        int claw_mutation;
        int form;
        int tile;
    } claw_cases[] = {
        {SP_TROLL, 0, TRAN_NONE, TILEP_HANDWEAR_CLAWS},
        {SP_GHOUL, 0, TRAN_NONE, 0},
        {SP_HUMAN, 3, TRAN_NONE, TILEP_HANDWEAR_CLAWS},
        {SP_HUMAN, 2, TRAN_NONE, 0},
        {SP_HUMAN, 0, TRAN_DRAGON, 0},
        {SP_TROLL, 0, TRAN_SPIDER, TILEP_HANDWEAR_CLAWS},
    };
    for (const auto& c : claw_cases)
    {
        // All three inputs are set anew in every round, so no row depends on the one before it.
        you.species = c.species;
        you.mutations[MUT_CLAWS] = static_cast<unsigned char>(c.claw_mutation);
        you.attribute[ATTR_CURRENT_FORM] = c.form;
        doll_record d = all_parts(DOLL_SHOW_EQUIPMENT);
        fill_doll_from_equipment(d);
        EXPECT_EQ(d[TILEP_PART_HANDWEAR], c.tile) << c.species << " " << c.form;
    }
    // The last row left the player in spider form. With the form reset and a troll chosen, bare
    // claws would show, so the gloves tile proves that gloves cover them.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.species = SP_TROLL;
    wear(EQ_GLOVES, OBJ_ARMOUR, ARM_GLOVES, 4, BROWN);
    doll_record gloved = all_parts(DOLL_SHOW_EQUIPMENT);
    fill_doll_from_equipment(gloved);
    EXPECT_EQ(gloved[TILEP_PART_HANDWEAR], TILEP_HANDWEAR_GLOVE_BROWN);
}

// ---------------------------------------------------------------------------
// Visibility.

TEST_F(DollTest, HelmetsHideHairAndBeardByTheirTile)
{
    struct
    {
        int headgear;
        bool hair_shown, beard_shown;
    } cases[] = {
        {0, true, true},
        {TILEP_HEADGEAR_WIZARD_BLUE, true, true},
        {TILEP_HEADGEAR_FEATHER_RED, true, true},
        {TILEP_HEADGEAR_TURBAN_PURPLE, true, true},
        {TILEP_HEADGEAR_HORNS3, true, true},
        {TILEP_HEADGEAR_HELM_OFS, true, true},
        {TILEP_HEADGEAR_HELM_RED, false, true},
        {TILEP_HEADGEAR_CHAIN, false, true},
        {TILEP_HEADGEAR_FHELM_OFS, false, true},
        {TILEP_HEADGEAR_FHELM_BLACK, false, false},
        {TILEP_HEADGEAR_HOOD_GREEN, false, false},
        {TILEP_HEADGEAR_MASK_NINJA_BLACK, false, false},
        {DOLL_SHOW_EQUIPMENT, false, false},
    };
    for (const auto& c : cases)
    {
        // Only figure and headgear are set, so a hidden hair or beard can be blamed on the
        // headgear tile alone.
        doll_record doll;
        doll[TILEP_PART_SPECIES] = TILEP_SPECIES_HUMAN + 1;
        doll[TILEP_PART_HEADGEAR] = c.headgear;
        int flags[TILEP_PART_MAX];
        doll_part_flags(doll, flags);
        EXPECT_EQ(flags[TILEP_PART_HAIRSTYLE] != 0, c.hair_shown) << c.headgear;
        EXPECT_EQ(flags[TILEP_PART_FACIALHAIR] != 0, c.beard_shown) << c.headgear;
        // Holds for the row with headgear 0 as well: a flag tells how a part may be drawn, not
        // whether it has a tile.
        EXPECT_EQ(flags[TILEP_PART_HEADGEAR], DOLL_DRAW_WHOLE);
    }
}

// Some rows use the figure plus 1 to make sure that the rule covers the male tile too and not only
// the base number. The cut flags differ for nagas and centaurs, although both lose their legs and
// feet.
TEST_F(DollTest, FiguresWithoutLegsWaterAndDraconianHeads)
{
    struct
    {
        int figure;
        int part;
        int flag;
    } cases[] = {
        {TILEP_SPECIES_NAGA, TILEP_PART_TORSO, DOLL_DRAW_CUT_NAGA},
        {TILEP_SPECIES_NAGA + 1, TILEP_PART_LEGWEAR, DOLL_DRAW_NONE},
        {TILEP_SPECIES_NAGA, TILEP_PART_FOOTWEAR, DOLL_DRAW_NONE},
        {TILEP_SPECIES_NAGA, TILEP_PART_SHADOW, DOLL_DRAW_WHOLE},
        {TILEP_SPECIES_CENTAUR + 1, TILEP_PART_TORSO, DOLL_DRAW_CUT_CENTAUR},
        {TILEP_SPECIES_CENTAUR, TILEP_PART_LEGWEAR, DOLL_DRAW_NONE},
        {TILEP_SPECIES_CENTAUR, TILEP_PART_FOOTWEAR, DOLL_DRAW_NONE},
        {TILEP_SPECIES_MERFOLK_WATER, TILEP_PART_SHADOW, DOLL_DRAW_NONE},
        {TILEP_SPECIES_MERFOLK_WATER + 1, TILEP_PART_FOOTWEAR, DOLL_DRAW_NONE},
        {TILEP_SPECIES_MERFOLK_WATER, TILEP_PART_LEGWEAR, DOLL_DRAW_NONE},
        {TILEP_SPECIES_MERFOLK_WATER, TILEP_PART_TORSO, DOLL_DRAW_WHOLE},
        {TILEP_SPECIES_MERFOLK, TILEP_PART_SHADOW, DOLL_DRAW_WHOLE},
        {TILEP_SPECIES_DRACONIAN, TILEP_PART_HEADGEAR, DOLL_DRAW_NONE},
        {TILEP_SPECIES_DRACONIAN_WHITE + 1, TILEP_PART_HAIRSTYLE, DOLL_DRAW_NONE},
        {TILEP_SPECIES_DRACONIAN_RED, TILEP_PART_DRACOHEAD, DOLL_DRAW_WHOLE},
        {TILEP_SPECIES_CENTAUR, TILEP_PART_HEADGEAR, DOLL_DRAW_WHOLE},
        {TILEP_SPECIES_DEMIGOD, TILEP_PART_TORSO, DOLL_DRAW_WHOLE},
    };
    for (const auto& c : cases)
    {
        doll_record doll;
        doll[TILEP_PART_SPECIES] = c.figure;
        int flags[TILEP_PART_MAX];
        doll_part_flags(doll, flags);
        EXPECT_EQ(flags[c.part], c.flag) << c.figure << " part " << c.part;
    }
}

// ---------------------------------------------------------------------------
// Drawing into the dungeon view.

namespace
{
// A stand-in player sheet: every tile a full 32 x 32 cell of its own, 64 to a
// row, so that a quad's texture corner names its tile.
constexpr int SHEET_COLUMNS = 64;
// Rounds up so that a partly filled last row still counts: 130 tiles would need (130 + 63) / 64 =
// 3 rows.
constexpr int SHEET_ROWS = (TILEP_PLAYER_MAX + SHEET_COLUMNS - 1) / SHEET_COLUMNS;

// Hands out a reference into a list that lives until the program ends and does not change once
// built. The tile must be from 0 to one below TILEP_PLAYER_MAX, as the index is not checked.
const tile_rect& grid_tile_rect(int tile)
{
    // Built on the first call only; later calls reuse the same list.
    static std::vector<tile_rect> rects = []
    {
        std::vector<tile_rect> out;
        for (int t = 0; t < TILEP_PLAYER_MAX; ++t)
        {
            // Tile 70 lies in column 6 of row 1, so its corner is at pixel (192, 32).
            const int sx = (t % SHEET_COLUMNS) * 32, sy = (t / SHEET_COLUMNS) * 32;
            out.emplace_back(32, 32, 0, 0, sx, sy, sx + 32, sy + 32);
        }
        return out;
    }();
    return rects[static_cast<size_t>(tile)];
}

// One quad as read back from the buffer: the tile it shows and how many pixel rows of it were
// kept, 32 for a whole tile.
struct drawn_tile
{
    int tile;
    int rows;
    bool operator==(const drawn_tile& o) const { return tile == o.tile && rows == o.rows; }
};
// Lets a failed comparison print tiles and row counts instead of raw bytes; it has to stay in the
// namespace of the type to be found.
std::ostream& operator<<(std::ostream& os, const drawn_tile& d)
{
    return os << "{" << d.tile << ", " << d.rows << " rows}";
}

class DollDrawTest : public DollTest
{
protected:
    void SetUp() override
    {
        DollTest::SetUp();
        ImageManager& im = images;
        // Texture corners are fractions of the sheet size, so these two numbers must match the
        // ones by which the reading code multiplies them back.
        im.sheet(SHEET_PLAYER).m_tex_width = SHEET_COLUMNS * 32;
        im.sheet(SHEET_PLAYER).m_tex_height = SHEET_ROWS * 32;
        im.sheet(SHEET_PLAYER).set_tile_info(TILEP_PLAYER_MAX, grid_tile_rect);
        // Has to run before the view is made, because the view borrows the tag font of the
        // framework's own dungeon region.
        vezaz_framework.initialise_headless();
        view = std::make_unique<DungeonRegion>(
            &images, vezaz_framework.m_dungeon_region->m_tag_font, 32, 32);
    }
    void TearDown() override
    {
        // The view goes first, while the state that the base class is about to tear down still
        // exists.
        view.reset();
        DollTest::TearDown();
    }

    // The tiles of the quads in the player-sheet buffer, in order, with the
    // pixel rows kept; every quad must sit in view cell (x, y).
    std::vector<drawn_tile> drawn(int x, int y) const
    {
        std::vector<drawn_tile> out;
        const std::vector<tile_vertex>& v = view->m_player_quads.m_vert;
        // An EXPECT and not an ASSERT, since a fatal assertion can be used only in a function that
        // returns nothing. The loop below skips an incomplete last quad.
        EXPECT_EQ(v.size() % 4, 0u);
        const float w = SHEET_COLUMNS * 32, h = SHEET_ROWS * 32;
        for (size_t i = 0; i + 3 < v.size(); i += 4)
        {
            // Adding a half before the cut to an integer absorbs float error. For tile 70 the
            // corner is 192 of 2048 pixels across, which gives column 6; with row 1 that makes 1 *
            // 64 + 6 = 70.
            const int col = static_cast<int>(v[i].tex_x * w + 0.5f) / 32;
            const int row = static_cast<int>(v[i].tex_y * h + 0.5f) / 32;
            // The second vertex lies on the bottom edge of the quad, so the difference in height
            // is the number of rows kept, smaller than 32 for a cut torso.
            const int rows = static_cast<int>((v[i + 1].tex_y - v[i].tex_y) * h + 0.5f);
            EXPECT_FLOAT_EQ(v[i].pos_x, static_cast<float>(x));
            EXPECT_FLOAT_EQ(v[i].pos_y, static_cast<float>(y));
            out.push_back({row * SHEET_COLUMNS + col, rows});
        }
        return out;
    }

    // Declared before the view so that it is destroyed after it; the view holds a pointer to it.
    ImageManager images;
    std::unique_ptr<DungeonRegion> view;
};
} // namespace

TEST_F(DollDrawTest, PartsAreDrawnBackToFront)
{
    // Written out as numbers because the expected tiles further down are built from this same
    // array and would follow any change to it. Each part from 0 to 15 appears once; a part left
    // out would not be drawn.
    EXPECT_EQ(std::vector<int>(doll_draw_order, doll_draw_order + TILEP_PART_MAX),
              (std::vector<int>{1, 2, 3, 14, 4, 0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}));

    doll_record doll;
    // All sixteen parts get a tile, and the figure and hat are chosen so that none is hidden or
    // cut. The buffer must then hold sixteen whole quads.
    doll[TILEP_PART_SPECIES] = TILEP_SPECIES_HUMAN;
    doll[TILEP_PART_SHADOW] = TILEP_SHADOW_SHADOW;
    doll[TILEP_PART_AURA] = TILEP_AURA_TSO;
    doll[TILEP_PART_EFFECT] = TILEP_EFFECT_STICKY_FLAME;
    doll[TILEP_PART_CAPE] = TILEP_CAPE_RED;
    doll[TILEP_PART_FOOTWEAR] = TILEP_FOOTWEAR_HOOVES;
    doll[TILEP_PART_LEGWEAR] = TILEP_LEGWEAR_PANTS_BLACK;
    doll[TILEP_PART_TORSO] = TILEP_TORSO_ROBE_WHITE;
    doll[TILEP_PART_HANDWEAR] = TILEP_HANDWEAR_CLAWS;
    doll[TILEP_PART_WEAPON] = TILEP_WEAPON_DAGGER;
    doll[TILEP_PART_OFFHAND] = TILEP_OFFHAND_BOOK_BLACK;
    doll[TILEP_PART_HAIRSTYLE] = TILEP_HAIRSTYLE_ARWEN;
    doll[TILEP_PART_FACIALHAIR] = TILEP_FACIALHAIR_PJ;
    doll[TILEP_PART_HEADGEAR] = TILEP_HEADGEAR_GANDALF;
    doll[TILEP_PART_DRACOWINGS] = TILEP_DRACOWINGS_RED;
    doll[TILEP_PART_DRACOHEAD] = TILEP_DRACOHEAD_RED;
    draw_doll(*view, doll, 3, 5);

    std::vector<drawn_tile> expected;
    for (int p : doll_draw_order)
        expected.push_back({doll[p], 32});
    EXPECT_EQ(drawn(3, 5), expected);
}

TEST_F(DollDrawTest, NagasAndCentaursShowTheTopOfTheTorsoOnly)
{
    // The cast gives both list entries the type int; an enumerator beside a sum would leave the
    // list without a single type.
    for (int figure : {static_cast<int>(TILEP_SPECIES_NAGA), TILEP_SPECIES_CENTAUR + 1})
    {
        // Draws add to the buffer, so without this the second figure would be read together with
        // the first.
        view->m_player_quads.clear();
        doll_record doll;
        doll[TILEP_PART_SPECIES] = figure;
        doll[TILEP_PART_SHADOW] = TILEP_SHADOW_SHADOW;
        // Even barding is left out, because the whole footwear part is hidden for these figures.
        doll[TILEP_PART_FOOTWEAR] = TILEP_FOOTWEAR_NAGA_BARDING;
        doll[TILEP_PART_LEGWEAR] = TILEP_LEGWEAR_PANTS_BLACK;
        doll[TILEP_PART_TORSO] = TILEP_TORSO_PLATE_BLACK;
        doll[TILEP_PART_HEADGEAR] = TILEP_HEADGEAR_FHELM_BLACK;
        doll[TILEP_PART_HAIRSTYLE] = TILEP_HAIRSTYLE_SHORT_BLACK;
        doll[TILEP_PART_FACIALHAIR] = TILEP_FACIALHAIR_LONG_RED;
        draw_doll(*view, doll, 0, 0);
        // Neither legs nor feet; the full helm hides hair and beard.
        EXPECT_EQ(drawn(0, 0), (std::vector<drawn_tile>{{TILEP_SHADOW_SHADOW, 32},
                                                        {figure, 32},
                                                        {TILEP_TORSO_PLATE_BLACK, DOLL_CUT_ROWS},
                                                        {TILEP_HEADGEAR_FHELM_BLACK, 32}}));
    }
}

// Takes the hiding rules through to the buffer: a hidden part must leave no quad at all. The
// figure is left at 0, which draws nothing, so the lists hold only hair, beard and headgear in
// drawing order.
TEST_F(DollDrawTest, HairAndBeardHiddenByTheRightHelmets)
{
    struct
    {
        int helmet;
        std::vector<int> shown;
    } cases[] = {
        {TILEP_HEADGEAR_WIZARD_RED,
         {TILEP_HAIRSTYLE_SHORT_RED, TILEP_FACIALHAIR_LONG_RED, TILEP_HEADGEAR_WIZARD_RED}},
        {TILEP_HEADGEAR_HELM_HORNED, {TILEP_FACIALHAIR_LONG_RED, TILEP_HEADGEAR_HELM_HORNED}},
        {TILEP_HEADGEAR_HOOD_GRAY, {TILEP_HEADGEAR_HOOD_GRAY}},
    };
    for (const auto& c : cases)
    {
        view->m_player_quads.clear();
        doll_record doll;
        doll[TILEP_PART_HAIRSTYLE] = TILEP_HAIRSTYLE_SHORT_RED;
        doll[TILEP_PART_FACIALHAIR] = TILEP_FACIALHAIR_LONG_RED;
        doll[TILEP_PART_HEADGEAR] = c.helmet;
        draw_doll(*view, doll, 1, 1);
        std::vector<int> tiles;
        for (const drawn_tile& d : drawn(1, 1))
            tiles.push_back(d.tile);
        EXPECT_EQ(tiles, c.shown) << c.helmet;
    }
}

// The stored doll keeps its markers, and each draw resolves them on a copy. If a draw wrote its
// result back, the markers would be gone and later changes of equipment would no longer show.
TEST_F(DollDrawTest, ThePlayersDollIsResolvedOnACopyAtEveryDraw)
{
    you.species = SP_MOUNTAIN_DWARF;
    load_player_doll();
    // The gender is left to chance here, so the expected figure, hair and beard are taken from
    // this copy rather than named.
    const doll_record built = current_player_doll;
    ASSERT_EQ(built[TILEP_PART_WEAPON], DOLL_SHOW_EQUIPMENT);

    // Bare-handed, not burning.
    draw_player_doll(*view, 8, 8);
    const std::vector<drawn_tile> bare = drawn(8, 8);
    // The count is the same for either gender, since both have hair and a beard in this species.
    EXPECT_EQ(bare.size(), 4u); // shadow, figure, hair, beard
    EXPECT_EQ(current_player_doll, built);

    // Wielding, wearing and burning show at the next draw.
    view->m_player_quads.clear();
    wear(EQ_WEAPON, OBJ_WEAPONS, WPN_HAND_AXE, 0);
    wear(EQ_BODY_ARMOUR, OBJ_ARMOUR, ARM_ROBE, 1, YELLOW);
    // Any time left on the flames is enough to add the effect tile, which lies behind the figure
    // and in front of the shadow.
    you.duration[DUR_LIQUID_FLAMES] = 3;
    draw_player_doll(*view, 8, 8);
    const int figure = built[TILEP_PART_SPECIES];
    EXPECT_EQ(drawn(8, 8), (std::vector<drawn_tile>{{TILEP_SHADOW_SHADOW, 32},
                                                    {TILEP_EFFECT_STICKY_FLAME, 32},
                                                    {figure, 32},
                                                    {TILEP_TORSO_ROBE_YELLOW, 32},
                                                    {TILEP_WEAPON_HAND_AXE, 32},
                                                    {built[TILEP_PART_HAIRSTYLE], 32},
                                                    {built[TILEP_PART_FACIALHAIR], 32}}));
    EXPECT_EQ(current_player_doll, built);

    // An empty doll draws only the effect.
    view->m_player_quads.clear();
    // The axe and robe are still worn, but an empty doll holds 0 and not the marker, so neither is
    // drawn. The flames depend on the player's state alone and appear all the same.
    current_player_doll = doll_record();
    draw_player_doll(*view, 2, 4);
    EXPECT_EQ(drawn(2, 4), (std::vector<drawn_tile>{{TILEP_EFFECT_STICKY_FLAME, 32}}));
    EXPECT_EQ(current_player_doll, doll_record());
}

// Gender is drawn on the first load and remembered in a global for the next. The first half
// expects that none is known yet when the doll is loaded.
TEST_F(DollTest, LoadingThePlayersDollFlipsTheGenderOnce)
{
    you.species = SP_DEEP_DWARF;
    you.experience_level = 3;
    seed_random(11);
    // Repeats the flip outside the function from the same seed; heads means male. Any random draw
    // that the load made before its own flip could upset this match.
    const int expected_gender = coinflip() ? TILEP_GENDER_MALE : TILEP_GENDER_FEMALE;
    seed_random(11);
    load_player_doll();
    EXPECT_EQ(player_doll_gender, expected_gender);
    EXPECT_EQ(current_player_doll[TILEP_PART_SPECIES], TILEP_SPECIES_DEEP_DWARF + expected_gender);
    EXPECT_EQ(current_player_doll[TILEP_PART_SHADOW], TILEP_SHADOW_SHADOW);
    EXPECT_EQ(current_player_doll[TILEP_PART_FACIALHAIR],
              expected_gender ? TILEP_FACIALHAIR_LONG_WHITE : TILEP_FACIALHAIR_SHORT_WHITE);
    // Without a doll file every other part shows the equipment.
    for (int p :
         {TILEP_PART_AURA, TILEP_PART_EFFECT, TILEP_PART_CAPE, TILEP_PART_FOOTWEAR,
          TILEP_PART_LEGWEAR, TILEP_PART_TORSO, TILEP_PART_HANDWEAR, TILEP_PART_WEAPON,
          TILEP_PART_OFFHAND, TILEP_PART_HEADGEAR, TILEP_PART_DRACOWINGS, TILEP_PART_DRACOHEAD})
        EXPECT_EQ(current_player_doll[p], DOLL_SHOW_EQUIPMENT) << p;

    // A known gender is kept; a draconian coming of age is rebuilt coloured.
    player_doll_gender = TILEP_GENDER_FEMALE;
    you.species = SP_GREEN_DRACONIAN;
    // The first level with a colour. Green has index 4, so the figure is 8 tiles past the plain
    // draconian and the head 4 past the brown one.
    you.experience_level = 7;
    // No seed is needed this time, because a known gender is kept without a new flip.
    load_player_doll();
    EXPECT_EQ(player_doll_gender, TILEP_GENDER_FEMALE);
    EXPECT_EQ(current_player_doll[TILEP_PART_SPECIES], TILEP_SPECIES_DRACONIAN_GREEN);
    EXPECT_EQ(current_player_doll[TILEP_PART_DRACOHEAD], TILEP_DRACOHEAD_GREEN);
}
