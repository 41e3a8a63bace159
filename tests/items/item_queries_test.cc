// Loose item queries and the look-up of a kind by its written name.
#include <gtest/gtest.h>

#include <set>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "items/identify.h"
#include "items/item_queries.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "monsters/species.h"
#include "player/skills2.h"
#include "test_items.h"

namespace
{
// The look-up compares written names across the kinds, so both the property index and the monster
// table must be ready before a test runs.
class ItemQueries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        init_monster_table(); // corpse names name their monster type
    }
};
} // namespace

TEST_F(ItemQueries, KindFromName)
{
    item_record healing = make_item(OBJ_POTIONS, POT_HEALING, ISFLAG_TYPE_KNOWN);
    std::string name = item_name(healing, DESC_PLAIN, false, true, true);
    // Upper case on purpose: the look-up must ignore case.
    for (char& c : name)
        c = static_cast<char>(toupper(c));
    // OBJ_RANDOM searches every class, while a definite class limits the search to it. A sub_type
    // of 255 means that nothing matched.
    const item_record found = item_kind_from_name(OBJ_RANDOM, name);
    EXPECT_EQ(found.base_type, OBJ_POTIONS);
    EXPECT_EQ(found.sub_type, POT_HEALING);

    EXPECT_EQ(item_kind_from_name(OBJ_RANDOM, "no such item at all").sub_type, 255);
    EXPECT_EQ(item_kind_from_name(OBJ_SCROLLS, name).sub_type, 255); // wrong class
    EXPECT_EQ(item_kind_from_name(40, name).sub_type, 255);          // no such class

    // Manuals share sub type 48 and differ by the skill held in plus, so the look-up has to
    // recover both from the name.
    item_record manual = make_item(OBJ_BOOKS, 48, ISFLAG_TYPE_KNOWN);
    manual.plus = SK_SPELLCASTING;
    const item_record book = item_kind_from_name(OBJ_BOOKS, item_name(manual, DESC_PLAIN));
    EXPECT_EQ(book.sub_type, 48);
    EXPECT_EQ(book.plus, SK_SPELLCASTING);
}

TEST_F(ItemQueries, AmmoForLaunchers)
{
    // Darts are refused by bow and crossbow alike, since they are thrown by hand.
    const struct
    {
        int launcher;
        int ammo;
        bool fits;
    } cases[] = {
        {WPN_SLING, MI_STONE, true},   {WPN_SLING, MI_SLING_BULLET, true},
        {WPN_BOW, MI_ARROW, true},     {WPN_BOW, MI_SLING_BULLET, false},
        {WPN_BOW, MI_DART, false},     {WPN_CROSSBOW, MI_DART, false},
        {WPN_CROSSBOW, MI_BOLT, true}, {WPN_BLOWGUN, MI_NEEDLE, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            ammo_fits_launcher(make_item(OBJ_MISSILES, c.ammo), make_item(OBJ_WEAPONS, c.launcher)),
            c.fits)
            << c.launcher << " " << c.ammo;
    // The first item must be a missile; a weapon in its place is refused.
    EXPECT_FALSE(ammo_fits_launcher(make_item(OBJ_WEAPONS, 0), make_item(OBJ_WEAPONS, WPN_BOW)));
}

TEST_F(ItemQueries, WandZapsAndArmour)
{
    // The lowest kinds map to their own number, but later ones do not: 16 gives 21 and 19 gives
    // 45. An item that is not a wand gives 36.
    EXPECT_EQ(wand_zap_type(make_item(OBJ_WANDS, 3)), 3);
    EXPECT_EQ(wand_zap_type(make_item(OBJ_WANDS, 16)), 21);
    EXPECT_EQ(wand_zap_type(make_item(OBJ_WANDS, 19)), 45);
    EXPECT_EQ(wand_zap_type(make_item(OBJ_POTIONS, 0)), 36);
    // Wand kind 18 draws its zap at random. Comparing whole sets catches a stray result as well as
    // a missing one: after 3000 seeded draws the eighteen values 0 to 15, 17 and 21 must all have
    // come up.
    std::set<int> seen;
    seed_random(7);
    for (int i = 0; i < 3000; ++i)
        seen.insert(wand_zap_type(make_item(OBJ_WANDS, 18)));
    std::set<int> allowed;
    for (int z = 0; z < 16; ++z)
        allowed.insert(z);
    allowed.insert(17);
    allowed.insert(21);
    EXPECT_EQ(seen, allowed);

    item_record plate = make_item(OBJ_ARMOUR, ARM_PLATE_MAIL);
    plate.plus = 2;
    // The base value from the property table plus the enchantment of 2. Anything but armour counts
    // as 0.
    EXPECT_EQ(armour_ac(plate), item_property_value(plate, 0) + 2);
    EXPECT_EQ(armour_ac(make_item(OBJ_WEAPONS, 0)), 0);
}

TEST_F(ItemQueries, CursedThroughTheRecord)
{
    EXPECT_TRUE(make_item(OBJ_WEAPONS, 0, ISFLAG_CURSED).cursed());
    EXPECT_FALSE(make_item(OBJ_WEAPONS, 0).cursed());
}

TEST_F(ItemQueries, SpellLists)
{
    // The kind is made known in the table as well as on the item before the list is asked for.
    set_type_id_state(OBJ_BOOKS, 0, IDSTATE_KNOWN, true);
    item_record book = make_item(OBJ_BOOKS, 0, ISFLAG_TYPE_KNOWN);
    EXPECT_TRUE(item_has_spell_list(book));
    EXPECT_EQ(item_spellbook_index(book), 0);
    // 48 is the manual, which teaches a skill and has no spells to list.
    book.sub_type = 48;
    EXPECT_FALSE(item_has_spell_list(book));
    // Staves have spell lists too, numbered after those of the books; -1 means that the item has
    // none.
    EXPECT_EQ(item_spellbook_index(make_item(OBJ_STAVES, 3)), 40);
    EXPECT_EQ(item_spellbook_index(make_item(OBJ_POTIONS, 3)), -1);
}
