// Item tiles: every class with known and unknown kinds, the cosmetic
// variants, racial makes, both kinds of artefact, decks, runes, corpses,
// missiles in flight and bolts.
#include <set>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "frontend/tilepick-item.h"
#include "frontend/tilepick.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "monsters/monster_type.h"
#include "tile_fixture.h"
#include "tiledefs/tiledef-main.h"

namespace
{
// Adds nothing to TileLevelTest beyond a suite name of its own. GoogleTest builds a new fixture
// object for each TEST_F, so the base class set-up runs afresh before every test here.
class ItemTileTest : public TileLevelTest
{
};

// Builds a record by hand. What plus and special mean depends on the class: the tests below put a
// potion's appearance, a rune's kind or a corpse's species in plus, and a wand's or ring's
// appearance, a missile's brand, a deck's rarity or food's freshness in special.
item_record make_item(item_class_type cls, int sub, int plus = 0, int special = 0,
                      uint32_t flags = 0, int colour = 0)
{
    item_record item;
    item.base_type = cls;
    // Only 0 to 255 survives this cast; 256 would wrap to 0 and silently test another kind.
    item.sub_type = static_cast<uint8_t>(sub);
    item.plus = static_cast<int16_t>(plus);
    item.special = special;
    item.flags = flags;
    item.colour = static_cast<uint8_t>(colour);
    item.quantity = 1;
    return item;
}

TEST_F(ItemTileTest, CosmeticVariantTable)
{
    // Variant counts 1, 2, 3 and 5 of the atlas, each look.
    const struct
    {
        // offset is counted from base, so a variant's picture must stand directly after its base
        // tile in the atlas. The number of variants decides how looks are shared: with two, shiny,
        // glowing and artefact all give 1; with three, runed and glowing share 1 and an artefact
        // gets 2; with five, runed, glowing and artefact get 1, 2 and 3. Two looks at once count
        // as none, as the last row shows.
        int base;
        uint32_t look;
        bool artefact;
        int offset;
    } cases[] = {
        {TILE_WPN_CLUB, SHINY_APPEARANCE, false, 0},
        {TILE_WPN_LONG_SWORD, 0, false, 0},
        {TILE_WPN_LONG_SWORD, SHINY_APPEARANCE, false, 1},
        {TILE_WPN_LONG_SWORD, GLOWING_APPEARANCE, false, 1},
        {TILE_WPN_LONG_SWORD, 0, true, 1},
        {TILE_ARM_ROBE, RUNED_APPEARANCE, false, 1},
        {TILE_ARM_ROBE, GLOWING_APPEARANCE, false, 1},
        {TILE_ARM_ROBE, 0, true, 2},
        {TILE_ARM_CLOAK, RUNED_APPEARANCE, false, 1},
        {TILE_ARM_CLOAK, GLOWING_APPEARANCE, false, 2},
        {TILE_ARM_CLOAK, 0, true, 3},
        {TILE_ARM_CLOAK, RUNED_APPEARANCE | GLOWING_APPEARANCE, false, 0},
    };
    for (const auto& c : cases)
    {
        // The same robe carries the look for every row, even those with a club or sword base, so
        // the expected offset rests on the look and on the base tile's variant count, not on the
        // item's sub type.
        const item_record item =
            make_item(OBJ_ARMOUR, ARM_ROBE, 0, 0,
                      c.look | (c.artefact ? uint32_t(ISFLAG_RANDOM_ARTEFACT) : 0u));
        EXPECT_EQ(c.base + c.offset, apply_cosmetic_variant(item, c.base))
            << main_tile_name(c.base) << " look " << c.look;
    }
    EXPECT_EQ(4, armour_look(make_item(OBJ_ARMOUR, 0, 0, 0, ISFLAG_UNRANDOM_ARTEFACT)));
    // EXPECT_DEATH runs the call in a child process, so the abort does not end this test. The
    // pattern matches the text of the assertion and its file name, so rewording the condition or
    // moving it to another file means changing this string too.
    EXPECT_DEATH(apply_cosmetic_variant(make_item(OBJ_WANDS, 0), TILE_WAND_OFFSET),
                 "ASSERT\\(idx < 5\\) in 'tilepick.cc'");
}

TEST_F(ItemTileTest, WeaponsByKindMakeAndArtefact)
{
    // A make with no picture for that weapon falls back to the plain tile: the dwarven dagger and
    // the elven glaive show TILE_WPN_DAGGER and TILE_WPN_GLAIVE. A nonzero special names a
    // particular weapon with its own tile, and an unknown one such as 195 gives TILE_ERROR instead
    // of the ordinary long sword. NUM_WEAPONS checks the first sub type past the end.
    const struct
    {
        int sub;
        uint32_t flags;
        int special;
        int tile;
    } cases[] = {
        {WPN_WAR_AXE, 0, 0, TILE_WPN_WAR_AXE},
        {WPN_EXECUTIONERS_AXE, 0, 0, TILE_WPN_EXECUTIONERS_AXE},
        {WPN_DIRE_FLAIL, 0, 0, TILE_WPN_GREAT_FLAIL},
        {WPN_BLESSED_TRIPLE_SWORD, 0, 0, TILE_WPN_TRIPLE_SWORD},
        {WPN_BLESSED_KATANA, 0, 0, TILE_WPN_KATANA},
        {WPN_BLESSED_EUDEMON_BLADE, 0, 0, TILE_WPN_BLESSED_BLADE},
        {WPN_DAGGER, ISFLAG_ORCISH, 0, TILE_WPN_DAGGER_ORC},
        {WPN_DAGGER, ISFLAG_DWARVEN, 0, TILE_WPN_DAGGER},
        {WPN_DAGGER, ISFLAG_ELVEN, 0, TILE_WPN_DAGGER_ELF},
        {WPN_SHORT_SWORD, ISFLAG_ELVEN, 0, TILE_WPN_SHORT_SWORD_ELF},
        {WPN_GLAIVE, ISFLAG_ORCISH, 0, TILE_WPN_GLAIVE_ORC},
        {WPN_GLAIVE, ISFLAG_ELVEN, 0, TILE_WPN_GLAIVE},
        {WPN_LONG_SWORD, ISFLAG_RANDOM_ARTEFACT, 0, TILE_WPN_LONG_SWORD + 1},
        {WPN_LONG_SWORD, SHINY_APPEARANCE, 0, TILE_WPN_LONG_SWORD + 1},
        {WPN_LONG_SWORD, 0, 181, TILE_SPWPN_SINGING_SWORD},
        {WPN_DAGGER, 0, 190, TILE_SPWPN_VAMPIRES_TOOTH},
        {WPN_QUARTERSTAFF, 0, 194, TILE_SPWPN_SCEPTRE_OF_ZERAZAVE},
        {WPN_GREAT_SWORD, 0, 192, TILE_SPWPN_SWORD_OF_DAVERUV},
        {WPN_LONG_SWORD, 0, 195, TILE_ERROR},
        // Unrandom artefacts have no table rows yet, so none is found.
        {WPN_LONG_SWORD, ISFLAG_UNRANDOM_ARTEFACT, 0, TILE_TODO},
        {NUM_WEAPONS, 0, 0, TILE_ERROR},
    };
    // The rows list flags before special, while make_item takes special before flags. Both are
    // integers, so swapping them would still compile.
    for (const auto& c : cases)
        EXPECT_EQ(c.tile, item_tile(make_item(OBJ_WEAPONS, c.sub, 0, c.special, c.flags)))
            << "weapon " << c.sub << " flags " << c.flags << " special " << c.special;
}

TEST_F(ItemTileTest, UnrandomArtefactRows)
{
    // Arguments 2 and 59 are the first and last with a picture; 1 and 60 probe just outside them,
    // and a negative argument must also end in TILE_TODO rather than index a table.
    const struct
    {
        int arg;
        int tile;
    } cases[] = {
        {0, TILE_TODO},
        {1, TILE_TODO},
        {2, TILE_URAND_BLOODBANE},
        {3, TILE_URAND_SHADOWS},
        {11, TILE_URAND_DYROVEPREVA},
        {36, TILE_URAND_SHAOLIN},
        {55, TILE_URAND_SPRIGGANS_KNIFE},
        {59, TILE_URAND_KNIFE_OF_ACCURACY},
        {60, TILE_TODO},
        {-3, TILE_TODO},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tile, unrandart_tile(c.arg)) << "argument " << c.arg;
    // Every real row has its own picture.
    std::set<int> tiles;
    // The set drops duplicates, so two arguments sharing a tile would leave it smaller than the 59
    // - 2 + 1 = 58 arguments tried. The count of TILE_TODO then rules out one of those distinct
    // tiles being the placeholder.
    for (int arg = 2; arg <= 59; ++arg)
        tiles.insert(unrandart_tile(arg));
    EXPECT_EQ(58u, tiles.size());
    EXPECT_EQ(0u, tiles.count(TILE_TODO));
}

TEST_F(ItemTileTest, ArmourByKindAndMake)
{
    // As with weapons, a make without its own picture shows the plain tile, here orcish scale
    // mail. Cosmetic offsets apply to headgear as well: a glowing helmet moves by 2, as the
    // glowing cloak does in CosmeticVariantTable. The unrandom artefact flag wins over the kind,
    // so the boots give TILE_TODO.
    const struct
    {
        int sub;
        uint32_t flags;
        int tile;
    } cases[] = {
        {ARM_ROBE, 0, TILE_ARM_ROBE},
        {ARM_LEATHER_ARMOUR, ISFLAG_ELVEN, TILE_ARM_LEATHER_ARMOUR_ELF},
        {ARM_RING_MAIL, ISFLAG_DWARVEN, TILE_ARM_RING_MAIL_DWA},
        {ARM_SCALE_MAIL, ISFLAG_ORCISH, TILE_ARM_SCALE_MAIL},
        {ARM_CHAIN_MAIL, ISFLAG_ORCISH, TILE_ARM_CHAIN_MAIL_ORC},
        {ARM_PLATE_MAIL, ISFLAG_ORCISH, TILE_ARM_PLATE_MAIL_ORC},
        {ARM_ANIMAL_SKIN, 0, TILE_ARM_ANIMAL_SKIN},
        {ARM_STORM_DRAGON_HIDE, 0, TILE_ARM_STORM_DRAGON_HIDE},
        {ARM_SWAMP_DRAGON_ARMOUR, 0, TILE_ARM_SWAMP_DRAGON_ARMOUR},
        {ARM_CAP, 0, TILE_THELM_CAP},
        {ARM_WIZARD_HAT, RUNED_APPEARANCE, TILE_THELM_WIZARD_HAT + 1},
        {ARM_HELMET, GLOWING_APPEARANCE, TILE_THELM_HELM + 2},
        {ARM_NAGA_BARDING, 0, TILE_ARM_NAGA_BARDING},
        {ARM_BOOTS, ISFLAG_UNRANDOM_ARTEFACT, TILE_TODO},
        {NUM_ARMOURS, 0, TILE_ERROR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tile, item_tile(make_item(OBJ_ARMOUR, c.sub, 0, 0, c.flags)))
            << "armour " << c.sub;
}

TEST_F(ItemTileTest, RandomAppearancesUntilTheKindIsKnown)
{
    // A wand of appearance 25 shows its look; once the kind is known it, and
    // every other wand of that kind, shows the kind.
    item_record wand = make_item(OBJ_WANDS, WAND_DIGGING, 0, 25);
    // The appearance wraps around the run of unknown wand tiles: 25 gives offset 1, and the -1 in
    // the table below gives 11, which fits a remainder over 12 that never goes negative.
    EXPECT_EQ(TILE_WAND_OFFSET + 1, item_tile(wand));
    // Marks the kind in the player's table without touching the item's flags, so the same record
    // changes its picture on the next call.
    get_typeid_array()[IDCLASS_WANDS][WAND_DIGGING] = IDSTATE_KNOWN;
    // Known wands are found by adding the sub type to the first tile of the run, so the atlas must
    // keep them in the order of the wand sub types.
    EXPECT_EQ(TILE_WAND_FLAME + WAND_DIGGING, item_tile(wand));
    EXPECT_EQ(TILE_WAND_FLAME + WAND_DIGGING, item_tile(make_item(OBJ_WANDS, WAND_DIGGING, 0, 3)));

    // Potions keep their appearance in plus, while jewellery, staves and wands keep it in special.
    // Rings and amulets have separate runs of unknown tiles, and so do staves and rods, with rods
    // starting at sub type STAFF_FIRST_ROD. Unknown scrolls show the single tile TILE_SCROLL.
    const struct
    {
        item_record item;
        int unknown;
        int known;
    } cases[] = {
        {make_item(OBJ_SCROLLS, SCR_FOG), TILE_SCROLL, TILE_SCR_IDENTIFY + SCR_FOG},
        {make_item(OBJ_POTIONS, POT_BLOOD, 30), TILE_POTION_OFFSET + 2, TILE_POT_BLOOD},
        {make_item(OBJ_JEWELLERY, RING_ICE, 0, 27), TILE_RING_NORMAL_OFFSET + 1,
         TILE_RING_REGENERATION + RING_ICE},
        {make_item(OBJ_JEWELLERY, AMU_INACCURACY, 0, 14), TILE_AMU_NORMAL_OFFSET + 1,
         TILE_AMU_INACCURACY},
        {make_item(OBJ_STAVES, 2, 0, 45), TILE_STAFF_OFFSET + 1, TILE_STAFF_FIRE},
        {make_item(OBJ_STAVES, STAFF_FIRST_ROD + 3, 0, 7), TILE_ROD_OFFSET + 1,
         TILE_ROD_DESTRUCTION_ICE},
        {make_item(OBJ_WANDS, WAND_FLAME, 0, -1), TILE_WAND_OFFSET + 11, TILE_WAND_FLAME},
    };
    // This loop has to come before the table writes below it: with POT_BLOOD already marked as
    // known, its unknown picture would no longer appear. Marking WAND_DIGGING above does no harm,
    // since the wand row uses WAND_FLAME.
    for (const auto& c : cases)
    {
        // The table is const, so the flag is set on a copy. The same record is then looked up
        // twice, and only ISFLAG_TYPE_KNOWN can account for the change of tile.
        item_record item = c.item;
        EXPECT_EQ(c.unknown, item_tile(item)) << main_tile_name(c.known);
        item.flags |= ISFLAG_TYPE_KNOWN;
        EXPECT_EQ(c.known, item_tile(item)) << main_tile_name(c.known);
    }
    // The player's table is enough.
    get_typeid_array()[IDCLASS_POTIONS][POT_BLOOD] = IDSTATE_KNOWN;
    EXPECT_EQ(TILE_POT_BLOOD, item_tile(make_item(OBJ_POTIONS, POT_BLOOD, 30)));
    // Tried is not known.
    get_typeid_array()[IDCLASS_SCROLLS][SCR_FOG] = IDSTATE_TRIED;
    EXPECT_EQ(TILE_SCROLL, item_tile(make_item(OBJ_SCROLLS, SCR_FOG)));
}

TEST_F(ItemTileTest, EveryRingAndAmuletKindShowsItsOwnTileOnceKnown)
{
    // Each kind the name table calls a ring or an amulet, wherever it stands
    // among the jewellery numbers, shows its place in its run of the atlas.
    int rings = 0, amulets = 0;
    // Covers every value the 8-bit sub type can hold, so the test needs no list of kinds and picks
    // up a new ring or amulet as soon as it has a name.
    for (int sub = 0; sub < 256; ++sub)
    {
        const item_record item = make_item(OBJ_JEWELLERY, sub, 0, 0, ISFLAG_TYPE_KNOWN);
        const std::string name = item_name(item, DESC_DATABASE_NAME);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test and a name with the words further in does not count.
        if (name.rfind("ring of ", 0) == 0)
        {
            ++rings;
            EXPECT_EQ(TILE_RING_REGENERATION + sub, item_tile(item)) << name;
        }
        else if (name.rfind("amulet of ", 0) == 0)
        {
            ++amulets;
            // The amulet run starts at AMU_RAGE, so that number is taken off first: AMU_RAGE
            // itself lands on TILE_AMU_RAGE and the next sub type one tile further.
            EXPECT_EQ(TILE_AMU_RAGE + sub - AMU_RAGE, item_tile(item)) << name;
        }
    }
    // If the wording of the names changed, neither prefix would match and the loop would pass
    // without checking a tile; these two counts make that fail.
    EXPECT_GT(rings, 0);
    EXPECT_GT(amulets, 0);
}

TEST_F(ItemTileTest, ArtefactJewelleryShowsItsColour)
{
    // The kind is marked as known on purpose: a random artefact must still show its colour tile
    // and not the tile of its kind.
    const uint32_t randart = ISFLAG_RANDOM_ARTEFACT | ISFLAG_TYPE_KNOWN;
    // The offset is the colour less one, so 5 gives 4 and 15 gives 14. Colour 0 is held at offset
    // 0, since -1 would point at the tile before the run.
    EXPECT_EQ(TILE_RING_RANDOM_OFFSET + 4,
              item_tile(make_item(OBJ_JEWELLERY, RING_FIRE, 0, 0, randart, 5)));
    EXPECT_EQ(TILE_AMU_RANDOM_OFFSET + 14,
              item_tile(make_item(OBJ_JEWELLERY, AMU_RAGE, 0, 0, randart, 15)));
    EXPECT_EQ(TILE_AMU_RANDOM_OFFSET,
              item_tile(make_item(OBJ_JEWELLERY, AMU_RAGE, 0, 0, randart, 0)));
    EXPECT_EQ(TILE_TODO,
              item_tile(make_item(OBJ_JEWELLERY, AMU_RAGE, 0, 0, ISFLAG_UNRANDOM_ARTEFACT, 3)));
    // Sub types between the rings and the amulets name no amulet.
    EXPECT_EQ(TILE_ERROR, item_tile(make_item(OBJ_JEWELLERY, 30, 0, 0, ISFLAG_TYPE_KNOWN)));
}

TEST_F(ItemTileTest, FoodMissilesBooksAndTheRest)
{
    item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK, 0, 150);
    // A book's special holds two digits: the units choose the binding and the tens the picture. So
    // 32 is leather picture 3 and 13 is metal picture 1. Paper books, units digit 1, take their
    // colour as the offset instead, so 11 with colour 9 gives 9. Chunks turn from fresh to rotten
    // somewhere between special 150 and 50. A class that has no picture, such as number 5, gives
    // TILE_ERROR.
    const struct
    {
        item_record item;
        int tile;
    } cases[] = {
        {make_item(OBJ_FOOD, FOOD_MEAT_RATION), TILE_FOOD_MEAT_RATION},
        {make_item(OBJ_FOOD, FOOD_SAUSAGE), TILE_FOOD_SAUSAGE},
        {chunk, TILE_FOOD_CHUNK},
        {make_item(OBJ_FOOD, FOOD_CHUNK, 0, 50), TILE_FOOD_CHUNK_ROTTEN},
        {make_item(OBJ_FOOD, NUM_FOODS), TILE_ERROR},
        {make_item(OBJ_MISSILES, MI_DART, 0, SPMSL_POISONED), TILE_MI_DART_P},
        {make_item(OBJ_MISSILES, MI_NEEDLE, 0, SPMSL_POISONED), TILE_MI_NEEDLE_P},
        {make_item(OBJ_MISSILES, MI_NEEDLE), TILE_MI_NEEDLE},
        {make_item(OBJ_MISSILES, MI_THROWING_NET), TILE_MI_THROWING_NET},
        {make_item(OBJ_MISSILES, MI_LARGE_ROCK, 0, 0, SHINY_APPEARANCE), TILE_MI_LARGE_ROCK},
        {make_item(OBJ_MISSILES, NUM_MISSILES), TILE_ERROR},
        {make_item(OBJ_BOOKS, 0, 0, 32), TILE_BOOK_LEATHER_OFFSET + 3},
        {make_item(OBJ_BOOKS, 0, 0, 13), TILE_BOOK_METAL_OFFSET + 1},
        {make_item(OBJ_BOOKS, 0, 0, 4), TILE_BOOK_PAPYRUS},
        {make_item(OBJ_BOOKS, 0, 0, 11, 0, 9), TILE_BOOK_PAPER_OFFSET + 9},
        {make_item(OBJ_BOOKS, 0, 0, 92), TILE_ERROR}, // no ninth leather picture
        {make_item(OBJ_BOOKS, 0, 0, 9, ISFLAG_RANDOM_ARTEFACT), TILE_BOOK_RANDART_OFFSET + 2},
        {make_item(OBJ_ORBS, 0), TILE_ORB},
        {make_item(OBJ_GOLD, 0), TILE_GOLD},
        {make_item(static_cast<item_class_type>(5), 0), TILE_ERROR},
        {make_item(OBJ_UNASSIGNED, 0), TILE_ERROR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tile, item_tile(c.item)) << main_tile_name(c.tile);
}

TEST_F(ItemTileTest, DecksShowTheirBackUntilKnownAndRunesTheirKind)
{
    // Rarity chooses the back, and a known deck adds the offset of its face to that back: a
    // legendary deck of defence shows TILE_MISC_DECK_LEGENDARY while unknown and 9 tiles further
    // once known. Faces must therefore follow each rarity's back in the same order.
    const struct
    {
        int sub;
        int rarity;
        bool known;
        int tile;
    } decks[] = {
        {MISC_DECK_OF_ESCAPE, DECK_RARITY_COMMON, false, TILE_MISC_DECK},
        {MISC_DECK_OF_ESCAPE, DECK_RARITY_COMMON, true, TILE_MISC_DECK + 1},
        {MISC_DECK_OF_WAR, DECK_RARITY_RARE, false, TILE_MISC_DECK_RARE},
        {MISC_DECK_OF_DEFENCE, DECK_RARITY_LEGENDARY, true, TILE_MISC_DECK_LEGENDARY + 9},
        {MISC_DECK_OF_DEFENCE, DECK_RARITY_LEGENDARY, false, TILE_MISC_DECK_LEGENDARY},
    };
    for (const auto& d : decks)
    {
        // The player's table never shows a deck's face.
        EXPECT_EQ(d.tile, item_tile(make_item(OBJ_MISCELLANY, d.sub, 0, d.rarity,
                                              d.known ? uint32_t(ISFLAG_TYPE_KNOWN) : 0u)))
            << "deck " << d.sub;
    }
    // A rune kind without its own picture falls back to the general rune tile, not to TILE_ERROR,
    // and this holds even for a number like 200.
    const struct
    {
        int kind;
        int tile;
    } runes[] = {
        {15, TILE_MISC_RUNE_DIS},
        {18, TILE_MISC_RUNE_TARTARUS},
        {60, TILE_MISC_RUNE_MNOLEG},
        {63, TILE_MISC_RUNE_GLOORX_VLOQ},
        {RUNE_DEMONIC, TILE_MISC_RUNE_OF_ZOT},
        {RUNE_ABYSSAL, TILE_MISC_RUNE_OF_ZOT},
        {200, TILE_MISC_RUNE_OF_ZOT},
    };
    for (const auto& r : runes)
        EXPECT_EQ(r.tile, item_tile(make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT, r.kind)));
    // Bare numbers pin the sub types themselves, so renumbering the miscellaneous items shows up
    // here; 22 has no picture and must give TILE_ERROR.
    EXPECT_EQ(TILE_MISC_BOTTLED_EFREET, item_tile(make_item(OBJ_MISCELLANY, 0)));
    EXPECT_EQ(TILE_MISC_DISC_OF_STORMS, item_tile(make_item(OBJ_MISCELLANY, 11)));
    EXPECT_EQ(TILE_MISC_HORN_OF_GERYON, item_tile(make_item(OBJ_MISCELLANY, MISC_HORN_OF_GERYON)));
    EXPECT_EQ(TILE_ERROR, item_tile(make_item(OBJ_MISCELLANY, 22)));
}

TEST_F(ItemTileTest, CorpsesShowTheirSpecies)
{
    // Many monsters share the corpse of their species, as the orc warlord does with the orc.
    // Draconians with a colour have their own tile, while the plain draconian and the monk use the
    // brown one. A monster with no corpse picture gives TILE_ERROR.
    const struct
    {
        int type;
        int tile;
    } cases[] = {
        {MONS_GIANT_ANT, TILE_CORPSE_GIANT_ANT},
        {MONS_TWO_HEADED_OGRE, TILE_CORPSE_TWO_HEADED_OGRE},
        {MONS_SWAMP_WORM, TILE_CORPSE_SWAMP_WORM},
        {MONS_ORC_WARLORD, TILE_CORPSE_ORC},
        {MONS_GREATER_NAGA, TILE_CORPSE_NAGA},
        {MONS_WIZARD, TILE_CORPSE_HUMAN},
        {MONS_DEEP_ELF_MASTER_ARCHER, TILE_CORPSE_ELF},
        {MONS_MERFOLK, TILE_CORPSE_MERFOLK_FIGHTER},
        {MONS_POLYPHEMUS, TILE_CORPSE_CYCLOPS},
        {MONS_PALE_DRACONIAN, TILE_CORPSE_DRACONIAN_PALE},
        {MONS_MOTTLED_DRACONIAN, TILE_CORPSE_DRACONIAN_MOTTLED},
        {MONS_DRACONIAN_MONK, TILE_CORPSE_DRACONIAN_BROWN},
        {MONS_DRACONIAN, TILE_CORPSE_DRACONIAN_BROWN},
        {MONS_FUNGUS, TILE_ERROR},
        {MONS_TIAMAT, TILE_ERROR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tile, item_tile(make_item(OBJ_CORPSES, CORPSE_BODY, c.type)))
            << "monster " << c.type;
    // Orcs do have a body tile, so this shows that a skeleton ignores the species.
    EXPECT_EQ(TILE_FOOD_BONE, item_tile(make_item(OBJ_CORPSES, CORPSE_SKELETON, MONS_ORC)));
}

TEST_F(ItemTileTest, MissilesInFlightFaceTheirDirection)
{
    // d is 0 for negative dy, 2 for positive dx, 4 for positive dy and 6 for negative dx, with the
    // diagonals at the odd numbers between. A slight slant snaps to the nearest straight
    // direction, so (5, 1) and (5, -1) both give 2. No movement at all gives 7, which is still a
    // tile of the run.
    const struct
    {
        int dx, dy, d;
    } directions[] = {
        {0, -5, 0}, {2, -2, 1}, {5, 1, 2},   {3, 3, 3}, {0, 4, 4},
        {-2, 2, 5}, {-5, 0, 6}, {-1, -1, 7}, {0, 0, 7}, {5, -1, 2},
    };
    for (const auto& dir : directions)
    {
        // Adding d works only while the eight javelin tiles stand together in the atlas in this
        // order; the arrow tiles need the same.
        EXPECT_EQ(TILE_MI_JAVELIN0 + dir.d,
                  missile_flight_tile(make_item(OBJ_MISSILES, MI_JAVELIN), dir.dx, dir.dy))
            << dir.dx << "," << dir.dy;
        EXPECT_EQ(TILE_MI_ARROW0 + dir.d,
                  missile_flight_tile(make_item(OBJ_MISSILES, MI_ARROW), dir.dx, dir.dy));
        // Sling bullets have one flight picture, so the direction must not be added, or the result
        // would run into the tiles that follow.
        EXPECT_EQ(TILE_MI_SLING_BULLET0,
                  missile_flight_tile(make_item(OBJ_MISSILES, MI_SLING_BULLET), dir.dx, dir.dy));
    }
    EXPECT_EQ(TILE_MI_STONE0, missile_flight_tile(make_item(OBJ_MISSILES, MI_STONE), 1, 0));
    // A thrown item that is not a missile keeps the tile item_tile gives it on the floor.
    EXPECT_EQ(TILE_WPN_DAGGER, missile_flight_tile(make_item(OBJ_WEAPONS, WPN_DAGGER), 1, 0));
    EXPECT_EQ(TILE_ERROR, missile_flight_tile(make_item(OBJ_MISSILES, NUM_MISSILES), 1, 0));
}

TEST_F(ItemTileTest, BoltsStayAmongTheEightBoltTiles)
{
    // Light colours share the bolt of their dark partner, so LIGHTBLUE gives 0 like BLUE and
    // LIGHTRED gives 3 like RED. DARKGREY is the exception with offset 7 to itself. Zero, negative
    // numbers and those from 16 up use offset 6, the same as LIGHTGREY.
    const struct
    {
        int colour, offset;
    } cases[] = {
        {-3, 6},        {0, 6},        {BLUE, 0},  {RED, 3}, {LIGHTGREY, 6}, {DARKGREY, 7},
        {LIGHTBLUE, 0}, {LIGHTRED, 3}, {WHITE, 6}, {16, 6},  {31, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TILE_SYM_BOLT_OFS + c.offset, bolt_tile(c.colour)) << "colour " << c.colour;
    // Sweeps past both ends of the colour range, three calls for each colour, so a result that
    // strayed only on a later call would be caught as well.
    for (int colour = -1; colour < 256; ++colour)
        for (int i = 0; i < 3; ++i)
        {
            const int tile = bolt_tile(colour);
            // ASSERT_TRUE leaves the test at the first bad colour, which avoids hundreds of
            // repeated failures but also skips the beam check below.
            ASSERT_TRUE(main_tile_has_variant(TILE_SYM_BOLT_OFS, tile)) << colour;
        }
    // Checks that a beam passes its own colour through to the same choice of tile; GREEN sits
    // between BLUE at 0 and RED at 3.
    beam bolt;
    bolt.colour = GREEN;
    EXPECT_EQ(TILE_SYM_BOLT_OFS + 1, beam_bolt_tile(bolt));
}
} // namespace
