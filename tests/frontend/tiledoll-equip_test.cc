// Doll tiles for jobs and equipment: every job's outfit in both genders,
// every rule table walked (each tile inside its doll part, each row answered
// by its rule), the artefact rows, staves and rods, the looks of helmets,
// gloves, boots and bardings, and the five worn-item rules that answer 0 while
// the player's own slot is empty.
#include "frontend/tiledoll-equip.h"

#include <gtest/gtest.h>

#include "doll_fixture.h"
#include "frontend/tiledoll.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "items/randart_unrand.h"

namespace
{
// The range is half open: a part owns count tiles from its first one, and first + count is already
// outside.
bool tile_in_part(int tile, int part)
{
    return tile >= tilep_part_first[part] && tile < tilep_part_first[part] + tilep_part_count[part];
}

// An item made like unrandart row `row`.
item_record unrand_item(int row)
{
    // The row number is not checked here, so callers have to pass a valid index into the table.
    const unrandart_entry& e = unrandart_table[row];
    item_record item;
    item.base_type = static_cast<item_class_type>(e.base_type);
    item.sub_type = static_cast<uint8_t>(e.sub_type);
    item.plus = static_cast<int16_t>(e.plus);
    item.plus2 = static_cast<int16_t>(e.plus2);
    item.colour = static_cast<uint8_t>(e.colour);
    // Both artefact flags are set, so an unrandart also counts as a random artefact to any rule
    // that looks at that flag. Its own tile therefore has to win over the one for the artefact
    // look.
    item.flags = ISFLAG_RANDOM_ARTEFACT | ISFLAG_UNRANDOM_ARTEFACT;
    item.quantity = 1;
    return item;
}

item_record plain(item_class_type cls, int sub_type, int colour = 0, uint32_t flags = 0)
{
    item_record item;
    item.base_type = cls;
    item.sub_type = static_cast<uint8_t>(sub_type);
    item.colour = static_cast<uint8_t>(colour);
    item.flags = flags;
    item.quantity = 1;
    return item;
}

// The rules get their item as an argument and look at the player's slots besides. With the slots
// filled, a 0 in the tests below comes from the item and not from an empty slot.
class DollEquipTest : public DollTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the slots filled after it keep their values. Each
        // slot holds its own number; -1 is what the tests use for empty.
        DollTest::SetUp();
        // Every slot the five worn-item rules test holds something.
        for (equipment_type eq : {EQ_SHIELD, EQ_CLOAK, EQ_HELMET, EQ_GLOVES, EQ_BOOTS})
            you.equip[eq] = static_cast<int8_t>(eq);
    }
};
} // namespace

// ---------------------------------------------------------------------------
// Job outfits.

TEST_F(DollEquipTest, EveryJobWritesItsEightOutfitPartsOnly)
{
    // The order matters as much as the members: column i of an outfit row is the tile for part
    // job_outfit_parts[i], so a reordered list would put tiles on the wrong parts.
    EXPECT_EQ(std::vector<int>(job_outfit_parts, job_outfit_parts + JOB_OUTFIT_PARTS),
              (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 13}));
    for (int r = 0; r < JOB_OUTFIT_ROWS; ++r)
    {
        const job_doll_outfit& row = job_doll_outfits[r];
        // A column holds either the marker that shows the worn equipment or a tile of that
        // column's own part.
        for (int i = 0; i < JOB_OUTFIT_PARTS; ++i)
            EXPECT_TRUE(row.tiles[i] == DOLL_SHOW_EQUIPMENT
                        || tile_in_part(row.tiles[i], job_outfit_parts[i]))
                << "job " << row.job << " column " << i;
    }

    // Together with the eight outfit parts these make up 0 to 15. They are filled with 7
    // beforehand, so that a stray write to one of them shows.
    const int untouched[] = {0, 1, 2, 3, 11, 12, 14, 15};
    for (int job = 0; job < NUM_JOBS; ++job)
    {
        for (int gender : {TILEP_GENDER_FEMALE, TILEP_GENDER_MALE})
        {
            SCOPED_TRACE(testing::Message() << "job " << job << " gender " << gender);
            doll_record doll = all_parts(7);
            apply_job_doll_defaults(job, gender, doll);
            for (int p : untouched)
                EXPECT_EQ(doll[p], 7);
            int found = 0;
            for (int r = 0; r < JOB_OUTFIT_ROWS; ++r)
            {
                const job_doll_outfit& row = job_doll_outfits[r];
                // A row with gender -1 serves both genders, any other row only its own.
                if (row.job != job || (row.gender != -1 && row.gender != gender))
                    continue;
                ++found;
                for (int i = 0; i < JOB_OUTFIT_PARTS; ++i)
                    EXPECT_EQ(doll[job_outfit_parts[i]], row.tiles[i]);
            }
            // Exactly one row may answer for a job and gender. A job without a row gives 0, and a
            // row for both genders beside one for a single gender gives 2; either would leave the
            // outfit open to doubt.
            EXPECT_EQ(found, 1);
        }
    }
}

TEST_F(DollEquipTest, TellingOutfits)
{
    // The walk above compares the rule with the same table it reads, so a wrong tile in the table
    // would pass there. These cases state the expected tile outright, and so do the single checks
    // in the tests below.
    struct
    {
        int job, gender, part, tile;
    } cases[] = {
        {JOB_FIGHTER, 0, TILEP_PART_LEGWEAR, TILEP_LEGWEAR_METAL_SILVER},
        {JOB_FIGHTER, 0, TILEP_PART_TORSO, DOLL_SHOW_EQUIPMENT},
        {JOB_WIZARD, 1, TILEP_PART_HEADGEAR, TILEP_HEADGEAR_GANDALF},
        {JOB_WIZARD, 1, TILEP_PART_WEAPON, TILEP_WEAPON_GANDALF},
        {JOB_GLADIATOR, TILEP_GENDER_FEMALE, TILEP_PART_TORSO, TILEP_TORSO_BIKINI_RED},
        {JOB_GLADIATOR, TILEP_GENDER_FEMALE, TILEP_PART_LEGWEAR, TILEP_LEGWEAR_BIKINI_RED},
        {JOB_GLADIATOR, TILEP_GENDER_MALE, TILEP_PART_TORSO, TILEP_TORSO_BELT1},
        {JOB_GLADIATOR, TILEP_GENDER_MALE, TILEP_PART_FOOTWEAR, TILEP_FOOTWEAR_MIDDLE_GRAY},
        {JOB_GLADIATOR, TILEP_GENDER_MALE, TILEP_PART_OFFHAND, TILEP_OFFHAND_SHIELD_ROUND2},
        {JOB_ASSASSIN, 0, TILEP_PART_HEADGEAR, TILEP_HEADGEAR_MASK_NINJA_BLACK},
        // Beside whatever it wields, the death knight holds its book.
        {JOB_DEATH_KNIGHT, 0, TILEP_PART_WEAPON, DOLL_SHOW_EQUIPMENT},
        {JOB_DEATH_KNIGHT, 0, TILEP_PART_OFFHAND, TILEP_OFFHAND_BOOK_BLACK},
        {JOB_STALKER, 1, TILEP_PART_CAPE, TILEP_CAPE_GREEN},
        {JOB_WARPER, 0, TILEP_PART_WEAPON, TILEP_WEAPON_SARUMAN},
        {JOB_ARTIFICER, 0, TILEP_PART_WEAPON, TILEP_WEAPON_SCEPTRE},
        {JOB_MONK, 0, TILEP_PART_TORSO, TILEP_TORSO_MONK_BLACK},
    };
    for (const auto& c : cases)
    {
        doll_record doll;
        apply_job_doll_defaults(c.job, c.gender, doll);
        EXPECT_EQ(doll[c.part], c.tile) << "job " << c.job << " part " << c.part;
    }

    // A job number without an outfit, below, at or past the end, must not index the table: all
    // eight parts show the equipment instead, and the species part stays at its initial 0.
    for (int job : {-1, static_cast<int>(NUM_JOBS), static_cast<int>(JOB_UNKNOWN)})
    {
        doll_record doll;
        apply_job_doll_defaults(job, 0, doll);
        for (int p : job_outfit_parts)
            EXPECT_EQ(doll[p], DOLL_SHOW_EQUIPMENT) << job;
        EXPECT_EQ(doll[TILEP_PART_SPECIES], 0);
    }
}

// ---------------------------------------------------------------------------
// Weapons.

TEST_F(DollEquipTest, WeaponTablesWalked)
{
    for (int sub = 0; sub < DOLL_WEAPON_SUBTYPES; ++sub)
    {
        // Checking the part first stops the test at a table entry that belongs to another part,
        // since the comparison after it would still agree with such an entry.
        ASSERT_TRUE(tile_in_part(weapon_doll_tiles[sub], TILEP_PART_WEAPON)) << sub;
        EXPECT_EQ(weapon_doll_tile(plain(OBJ_WEAPONS, sub)), weapon_doll_tiles[sub]) << sub;
    }
    EXPECT_EQ(weapon_doll_tile(plain(OBJ_WEAPONS, NUM_WEAPONS)), 0);

    for (int i = 0; i < DOLL_FIXED_ARTEFACTS; ++i)
    {
        item_record item = plain(OBJ_WEAPONS, WPN_LONG_SWORD);
        // Row i of the table belongs to the artefact numbered SPWPN_START_FIXEDARTS + i, so the
        // table has to keep the order of those numbers.
        item.special = SPWPN_START_FIXEDARTS + i;
        // If the item were not taken for a fixed artefact, the rule would be tested on a plain
        // long sword.
        ASSERT_TRUE(is_fixed_artefact(item));
        ASSERT_TRUE(tile_in_part(fixed_artefact_doll_tiles[i], TILEP_PART_WEAPON));
        EXPECT_EQ(weapon_doll_tile(item), fixed_artefact_doll_tiles[i]) << item.special;
    }
    // A fixed artefact past the list looks like its kind.
    item_record odd = plain(OBJ_WEAPONS, WPN_SPEAR);
    odd.special = 195;
    EXPECT_EQ(weapon_doll_tile(odd), TILEP_WEAPON_SPEAR);

    for (const doll_tile_row& row : unrand_weapon_doll_tiles)
    {
        const item_record item = unrand_item(row.key);
        ASSERT_EQ(item.base_type, OBJ_WEAPONS) << row.key;
        // The item carries no row number of its own, so it has to be found again from its fields.
        // Finding another row here would mean comparing with the wrong tile.
        ASSERT_EQ(find_unrandart_index(item), row.key);
        ASSERT_TRUE(tile_in_part(row.tile, TILEP_PART_WEAPON));
        EXPECT_EQ(weapon_doll_tile(item), row.tile) << row.key;
        // Without the artefact flag the same item is its plain kind.
        item_record copy = item;
        // Without the flags the remaining fields still match the unrandart's row, which shows that
        // the flag and not the likeness selects the special tile.
        copy.flags = 0;
        EXPECT_EQ(weapon_doll_tile(copy), weapon_doll_tiles[item.sub_type]) << row.key;
    }
    // An unlisted weapon unrandart (row 2) falls through to its kind.
    const item_record unlisted = unrand_item(2);
    // Row 2 is used only if it is a weapon, because the expected value indexes the weapon table by
    // its sub type.
    if (unlisted.base_type == OBJ_WEAPONS)
    {
        EXPECT_EQ(weapon_doll_tile(unlisted), weapon_doll_tiles[unlisted.sub_type]);
    }

    for (const doll_tile_row& row : misc_doll_tiles)
    {
        ASSERT_TRUE(tile_in_part(row.tile, TILEP_PART_WEAPON));
        EXPECT_EQ(weapon_doll_tile(plain(OBJ_MISCELLANY, row.key)), row.tile) << row.key;
    }
    EXPECT_EQ(weapon_doll_tile(plain(OBJ_MISCELLANY, 21)), 0); // a rune

    // The weapon rule needs no worn weapon.
    you.equip.init(-1);
    EXPECT_EQ(weapon_doll_tile(plain(OBJ_WEAPONS, WPN_WHIP)), TILEP_WEAPON_WHIP);
}

TEST_F(DollEquipTest, TellingWeapons)
{
    // Several kinds may share a tile, as the dagger and the knife do, so a tile can't be turned
    // back into a weapon kind.
    struct
    {
        int sub;
        int tile;
    } cases[] = {
        {WPN_DAGGER, TILEP_WEAPON_DAGGER_SLANT},
        {WPN_KNIFE, TILEP_WEAPON_DAGGER_SLANT},
        {WPN_QUICK_BLADE, TILEP_WEAPON_DAGGER},
        {WPN_ANKUS, TILEP_WEAPON_MACE},
        {WPN_HAND_CROSSBOW, TILEP_WEAPON_CROSSBOW},
        {WPN_BLESSED_EUDEMON_BLADE, TILEP_WEAPON_BLESSED_BLADE},
        {WPN_BLESSED_TRIPLE_SWORD, TILEP_WEAPON_TRIPLE_SWORD},
        {WPN_LAJATANG, TILEP_WEAPON_DIRE_LAJATANG},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weapon_doll_tile(plain(OBJ_WEAPONS, c.sub)), c.tile) << c.sub;

    // The Scythe of Curses and the unrandart Finisher share one tile.
    item_record scythe = plain(OBJ_WEAPONS, WPN_SCYTHE);
    // The tile is reached by two paths: number 183 goes through the table of fixed artefacts,
    // while row 17 goes through the unrandart rows.
    scythe.special = 183;
    EXPECT_EQ(weapon_doll_tile(scythe), TILEP_WEAPON_FINISHER);
    EXPECT_EQ(weapon_doll_tile(unrand_item(17)), TILEP_WEAPON_FINISHER);

    // Staves and rods by their appearance number.
    struct
    {
        // The appearance number means something different for a staff and a rod: 41 is a large
        // staff for the one and a brown rod for the other. The sub type decides which it is, from
        // STAFF_FIRST_ROD on for rods.
        int special;
        bool rod;
        int tile;
    } staves[] = {
        {0, false, TILEP_WEAPON_STAFF_LARGE},  {4, false, TILEP_WEAPON_GREAT_STAFF},
        {39, false, TILEP_WEAPON_STAFF_FANCY}, {41, false, TILEP_WEAPON_STAFF_LARGE},
        {41, true, TILEP_WEAPON_ROD_BROWN},    {7, true, TILEP_WEAPON_ROD_MOON},
        {36, true, TILEP_WEAPON_ROD_EMERALD},
    };
    for (const auto& s : staves)
    {
        item_record staff = plain(OBJ_STAVES, s.rod ? STAFF_FIRST_ROD : 0);
        staff.special = s.special;
        EXPECT_EQ(weapon_doll_tile(staff), s.tile) << s.special << " " << s.rod;
    }

    for (item_class_type cls : {OBJ_ARMOUR, OBJ_MISSILES, OBJ_BOOKS, OBJ_UNASSIGNED})
        EXPECT_EQ(weapon_doll_tile(plain(cls, 1)), 0) << cls;
}

// ---------------------------------------------------------------------------
// Body armour.

TEST_F(DollEquipTest, BodyArmourTablesWalked)
{
    // A robe's tile is picked by its colour, with the colour number as the index into the table.
    for (int colour = 0; colour < DOLL_COLOURS; ++colour)
    {
        ASSERT_TRUE(tile_in_part(robe_doll_tiles[colour], TILEP_PART_TORSO));
        EXPECT_EQ(body_armour_doll_tile(plain(OBJ_ARMOUR, ARM_ROBE, colour)),
                  robe_doll_tiles[colour]);
    }
    EXPECT_EQ(body_armour_doll_tile(plain(OBJ_ARMOUR, ARM_ROBE, BLACK)),
              TILEP_TORSO_ROBE_BLACK_RED);
    EXPECT_EQ(body_armour_doll_tile(plain(OBJ_ARMOUR, ARM_ROBE, DARKGREY)), TILEP_TORSO_GANDALF_G);
    // A colour of 16 has no robe tile and must give 0 instead of indexing the table. The cloak,
    // cap and wizard hat rules are held to the same.
    EXPECT_EQ(body_armour_doll_tile(plain(OBJ_ARMOUR, ARM_ROBE, 16)), 0);

    for (const doll_tile_row& row : body_armour_doll_tiles)
    {
        ASSERT_TRUE(tile_in_part(row.tile, TILEP_PART_TORSO));
        EXPECT_EQ(body_armour_doll_tile(plain(OBJ_ARMOUR, row.key)), row.tile) << row.key;
    }
    EXPECT_EQ(body_armour_doll_tile(plain(OBJ_ARMOUR, ARM_SWAMP_DRAGON_ARMOUR)),
              TILEP_TORSO_DRAGONARM_BROWN);
    EXPECT_EQ(body_armour_doll_tile(plain(OBJ_ARMOUR, ARM_SPLINT_MAIL)), TILEP_TORSO_BANDED);
    // These armour sub types have no torso tile, so the rule answers 0 for them.
    for (int sub : {8, 9, 10, 11, 12, 13, 14, 15, 16, 35, 36, 37})
        EXPECT_EQ(body_armour_doll_tile(plain(OBJ_ARMOUR, sub)), 0) << sub;
    // Sub type numbers repeat from class to class, so the class has to be checked as well: a
    // weapon with plate mail's number is no body armour.
    EXPECT_EQ(body_armour_doll_tile(plain(OBJ_WEAPONS, ARM_PLATE_MAIL)), 0);

    for (const doll_tile_row& row : unrand_torso_doll_tiles)
    {
        // The made item has a base sub type too, whose ordinary tile the rule could return; the
        // unrandart's row has to come before it.
        const item_record item = unrand_item(row.key);
        ASSERT_EQ(item.base_type, OBJ_ARMOUR) << row.key;
        ASSERT_TRUE(tile_in_part(row.tile, TILEP_PART_TORSO));
        EXPECT_EQ(body_armour_doll_tile(item), row.tile) << row.key;
    }

    // No worn body armour needed.
    you.equip.init(-1);
    EXPECT_EQ(body_armour_doll_tile(plain(OBJ_ARMOUR, ARM_RING_MAIL)), TILEP_TORSO_RINGMAIL);
}

// ---------------------------------------------------------------------------
// Shields, cloaks and headgear.

TEST_F(DollEquipTest, ShieldAndCloakTablesWalked)
{
    for (const doll_tile_row& row : shield_doll_tiles)
    {
        ASSERT_TRUE(tile_in_part(row.tile, TILEP_PART_OFFHAND));
        EXPECT_EQ(shield_doll_tile(plain(OBJ_ARMOUR, row.key)), row.tile);
    }
    // A robe is armour but no shield, and the line below it has the shield's number in the wrong
    // class; both have to give 0.
    EXPECT_EQ(shield_doll_tile(plain(OBJ_ARMOUR, ARM_ROBE)), 0);
    EXPECT_EQ(shield_doll_tile(plain(OBJ_WEAPONS, ARM_SHIELD)), 0);
    for (const doll_tile_row& row : unrand_shield_doll_tiles)
    {
        const item_record item = unrand_item(row.key);
        ASSERT_EQ(item.base_type, OBJ_ARMOUR) << row.key;
        ASSERT_TRUE(tile_in_part(row.tile, TILEP_PART_OFFHAND));
        EXPECT_EQ(shield_doll_tile(item), row.tile) << row.key;
    }

    for (int colour = 0; colour < DOLL_COLOURS; ++colour)
    {
        ASSERT_TRUE(tile_in_part(cloak_doll_tiles[colour], TILEP_PART_CAPE));
        EXPECT_EQ(cloak_doll_tile(plain(OBJ_ARMOUR, ARM_CLOAK, colour)), cloak_doll_tiles[colour]);
    }
    // The item's colour and the cape's need not agree: a black cloak shows the blue cape, and the
    // black cape belongs to dark grey. Go by the table when changing a row, not by the names.
    EXPECT_EQ(cloak_doll_tile(plain(OBJ_ARMOUR, ARM_CLOAK, BLACK)), TILEP_CAPE_BLUE);
    EXPECT_EQ(cloak_doll_tile(plain(OBJ_ARMOUR, ARM_CLOAK, DARKGREY)), TILEP_CAPE_BLACK);
    EXPECT_EQ(cloak_doll_tile(plain(OBJ_ARMOUR, ARM_CLOAK, 16)), 0);
    // Red is a valid cloak colour, so the 0 here comes from the sub type alone.
    EXPECT_EQ(cloak_doll_tile(plain(OBJ_ARMOUR, ARM_ROBE, RED)), 0);
}

TEST_F(DollEquipTest, HeadgearTablesWalked)
{
    for (int colour = 0; colour < DOLL_COLOURS; ++colour)
    {
        ASSERT_TRUE(tile_in_part(cap_doll_tiles[colour], TILEP_PART_HEADGEAR));
        ASSERT_TRUE(tile_in_part(wizard_hat_doll_tiles[colour], TILEP_PART_HEADGEAR));
        // Caps and wizard hats are both picked by colour but from tables of their own, so the same
        // colour can give different headgear.
        EXPECT_EQ(helmet_doll_tile(plain(OBJ_ARMOUR, ARM_CAP, colour)), cap_doll_tiles[colour]);
        EXPECT_EQ(helmet_doll_tile(plain(OBJ_ARMOUR, ARM_WIZARD_HAT, colour)),
                  wizard_hat_doll_tiles[colour]);
    }
    EXPECT_EQ(helmet_doll_tile(plain(OBJ_ARMOUR, ARM_CAP, 16)), 0);
    EXPECT_EQ(helmet_doll_tile(plain(OBJ_ARMOUR, ARM_WIZARD_HAT, 16)), 0);
    EXPECT_EQ(helmet_doll_tile(plain(OBJ_ARMOUR, ARM_WIZARD_HAT, CYAN)),
              TILEP_HEADGEAR_WIZARD_PURPLE);

    // Helmets by description and look.
    const uint32_t look_flags[DOLL_LOOKS] = {0, SHINY_APPEARANCE, RUNED_APPEARANCE,
                                             GLOWING_APPEARANCE, ISFLAG_RANDOM_ARTEFACT};
    // The look is the column: 0 plain, 1 shiny, 2 runed, 3 glowing, 4 random artefact, in the
    // order of the flags above. The description is the row.
    for (int desc = 0; desc < DOLL_HELMET_DESCS; ++desc)
    {
        for (int look = 0; look < DOLL_LOOKS; ++look)
        {
            item_record helm = plain(OBJ_ARMOUR, ARM_HELMET, 0, look_flags[look]);
            // A helmet's description is held in plus2. The assertion after it makes sure that the
            // description read back is the one set, whatever the look.
            helm.plus2 = static_cast<int16_t>(desc);
            ASSERT_EQ(get_helmet_desc(helm), desc);
            ASSERT_TRUE(tile_in_part(helmet_doll_tiles[desc][look], TILEP_PART_HEADGEAR));
            EXPECT_EQ(helmet_doll_tile(helm), helmet_doll_tiles[desc][look]) << desc << look;
            // Descriptions 0 and 2 may change with the look; the others have to repeat their plain
            // tile in all columns, so an edit to one column of such a row needs the same edit in
            // the rest.
            if (desc != 0 && desc != 2)
            {
                EXPECT_EQ(helmet_doll_tiles[desc][look], helmet_doll_tiles[desc][0]);
            }
        }
    }
    // Description 0 with the runed look reads row 0, column 2.
    item_record runed = plain(OBJ_ARMOUR, ARM_HELMET, 0, RUNED_APPEARANCE);
    EXPECT_EQ(helmet_doll_tile(runed), TILEP_HEADGEAR_HELM_OFS);
    item_record horned = plain(OBJ_ARMOUR, ARM_HELMET, 0, ISFLAG_RANDOM_ARTEFACT);
    horned.plus2 = 2;
    EXPECT_EQ(helmet_doll_tile(horned), TILEP_HEADGEAR_FHELM_OFS);
    // Description 8 has no row and gives 0, even though the artefact flag is still set from the
    // case before.
    horned.plus2 = 8;
    EXPECT_EQ(helmet_doll_tile(horned), 0);

    for (const doll_tile_row& row : unrand_helmet_doll_tiles)
    {
        const item_record item = unrand_item(row.key);
        ASSERT_EQ(item.base_type, OBJ_ARMOUR) << row.key;
        ASSERT_TRUE(tile_in_part(row.tile, TILEP_PART_HEADGEAR));
        EXPECT_EQ(helmet_doll_tile(item), row.tile) << row.key;
    }
    EXPECT_EQ(helmet_doll_tile(plain(OBJ_ARMOUR, ARM_GLOVES)), 0);
    EXPECT_EQ(helmet_doll_tile(plain(OBJ_WEAPONS, ARM_CAP)), 0);
}

// ---------------------------------------------------------------------------
// Gloves, boots and bardings.

TEST_F(DollEquipTest, GlovesBootsAndBardingsByLook)
{
    // The position of a flag is the number of its look, as with the helmets: 0 has no flag and 4
    // is the random artefact.
    const uint32_t look_flags[DOLL_LOOKS] = {0, SHINY_APPEARANCE, RUNED_APPEARANCE,
                                             GLOWING_APPEARANCE, ISFLAG_RANDOM_ARTEFACT};
    struct
    {
        // For gloves it only matters whether there is a look at all: looks 1 to 4 share one tile.
        // Red gloves have the brown plain tile but not the brown looked one, so the colour is
        // judged separately in each case.
        int colour;
        int plain_tile;
        int looked_tile;
    } gloves[] = {
        {LIGHTBLUE, TILEP_HANDWEAR_GLOVE_BLUE, TILEP_HANDWEAR_GLOVE_CHUNLI},
        {BROWN, TILEP_HANDWEAR_GLOVE_BROWN, TILEP_HANDWEAR_GLOVE_GRAYFIST},
        {RED, TILEP_HANDWEAR_GLOVE_BROWN, TILEP_HANDWEAR_GLOVE_CHUNLI},
    };
    for (const auto& g : gloves)
        for (int look = 0; look < DOLL_LOOKS; ++look)
            EXPECT_EQ(gloves_doll_tile(plain(OBJ_ARMOUR, ARM_GLOVES, g.colour, look_flags[look])),
                      look ? g.looked_tile : g.plain_tile)
                << g.colour << " " << look;
    EXPECT_EQ(gloves_doll_tile(plain(OBJ_ARMOUR, ARM_BOOTS)), 0);
    for (const doll_tile_row& row : unrand_glove_doll_tiles)
    {
        const item_record item = unrand_item(row.key);
        // The sub type is checked as well as the tile, because a row whose item were not gloves
        // would be of no use to this rule.
        ASSERT_EQ(item.sub_type, ARM_GLOVES) << row.key;
        EXPECT_EQ(gloves_doll_tile(item), row.tile) << row.key;
    }

    struct
    {
        // Without a look the colour makes no difference. Looks 1 and 2 share a tile, and so do 3
        // and 4, and white follows brown in the first pair but blue in the second.
        int colour;
        int tiles[DOLL_LOOKS];
    } boots[] = {
        {BLUE,
         {TILEP_FOOTWEAR_MIDDLE_BROWN3, TILEP_FOOTWEAR_MESH_BLUE, TILEP_FOOTWEAR_MESH_BLUE,
          TILEP_FOOTWEAR_BLUE_GOLD, TILEP_FOOTWEAR_BLUE_GOLD}},
        {BROWN,
         {TILEP_FOOTWEAR_MIDDLE_BROWN3, TILEP_FOOTWEAR_MESH_RED, TILEP_FOOTWEAR_MESH_RED,
          TILEP_FOOTWEAR_LONG_RED, TILEP_FOOTWEAR_LONG_RED}},
        {WHITE,
         {TILEP_FOOTWEAR_MIDDLE_BROWN3, TILEP_FOOTWEAR_MESH_RED, TILEP_FOOTWEAR_MESH_RED,
          TILEP_FOOTWEAR_BLUE_GOLD, TILEP_FOOTWEAR_BLUE_GOLD}},
    };
    for (const auto& b : boots)
        for (int look = 0; look < DOLL_LOOKS; ++look)
            EXPECT_EQ(boots_doll_tile(plain(OBJ_ARMOUR, ARM_BOOTS, b.colour, look_flags[look])),
                      b.tiles[look])
                << b.colour << " " << look;
    // Row 22 also has the random artefact flag, which would give one of the look tiles; its own
    // grey boots have to come first.
    const item_record assassin = unrand_item(22);
    ASSERT_EQ(assassin.sub_type, ARM_BOOTS);
    EXPECT_EQ(boots_doll_tile(assassin), TILEP_FOOTWEAR_MIDDLE_GRAY);

    // Bardings: plain, metal, magenta, red; a random artefact looks red.
    for (const doll_tile_row& row : barding_doll_tiles)
    {
        for (int look = 0; look < DOLL_LOOKS; ++look)
        {
            const int tile = boots_doll_tile(plain(OBJ_ARMOUR, row.key, 0, look_flags[look]));
            // The four barding tiles must follow each other in the tile list, because the look is
            // added to the first one. Glowing adds 3, and the random artefact's 4 is held to 3, so
            // both give the red tile.
            EXPECT_EQ(tile, row.tile + std::min(look, 3)) << row.key << " " << look;
            EXPECT_TRUE(tile_in_part(tile, TILEP_PART_FOOTWEAR));
        }
    }
    EXPECT_EQ(boots_doll_tile(plain(OBJ_ARMOUR, ARM_NAGA_BARDING)), TILEP_FOOTWEAR_NAGA_BARDING);
    EXPECT_EQ(boots_doll_tile(plain(OBJ_ARMOUR, ARM_CENTAUR_BARDING, 0, GLOWING_APPEARANCE)),
              TILEP_FOOTWEAR_CENTAUR_BARDING_RED);
    EXPECT_EQ(boots_doll_tile(plain(OBJ_ARMOUR, ARM_GLOVES)), 0);
    // The sub type number is that of boots, but the class is missiles, so there is nothing to
    // wear.
    EXPECT_EQ(boots_doll_tile(plain(OBJ_MISSILES, ARM_BOOTS)), 0);
}

TEST_F(DollEquipTest, WornItemRulesNeedThePlayersOwnSlot)
{
    struct
    {
        equipment_type slot;
        // The five rules have the same signature, which lets one loop call them all through a
        // pointer.
        int (*rule)(const item_record&);
        item_record item;
    } cases[] = {
        {EQ_SHIELD, shield_doll_tile, plain(OBJ_ARMOUR, ARM_SHIELD)},
        {EQ_CLOAK, cloak_doll_tile, plain(OBJ_ARMOUR, ARM_CLOAK, RED)},
        {EQ_HELMET, helmet_doll_tile, plain(OBJ_ARMOUR, ARM_CAP, RED)},
        {EQ_GLOVES, gloves_doll_tile, plain(OBJ_ARMOUR, ARM_GLOVES)},
        {EQ_BOOTS, boots_doll_tile, plain(OBJ_ARMOUR, ARM_BOOTS)},
    };
    for (const auto& c : cases)
    {
        // A tile other than 0 shows first that the item itself is good, so the 0 after the slot is
        // emptied can only come from the slot.
        EXPECT_NE(c.rule(c.item), 0) << c.slot;
        you.equip[c.slot] = -1;
        EXPECT_EQ(c.rule(c.item), 0) << c.slot;
        // The slot is filled again so that in each case just the one slot under test is empty. A
        // rule that looked at another's slot would then fail.
        you.equip[c.slot] = static_cast<int8_t>(c.slot);
    }
}
