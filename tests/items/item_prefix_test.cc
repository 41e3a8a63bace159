// Item prefix words for menus: the identification word, the judgements of
// emergency, good, dangerous, bad and useless items by the player's state,
// the equipment and diet words and the class word, in their fixed order.
#include <gtest/gtest.h>

#include "test_items.h"

#include "config/options.h"
#include "foundation/string_utils.h"
#include "items/identify.h"
#include "items/item_prefix.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "player/player.h"
#include "player/quiver.h"
#include "religion/religion.h"

namespace
{
// With the default flags the item is unidentified, which matters because many judgements wait
// until the kind is known.
item_record item_of(item_class_type cls, int sub, uint32_t flags = 0, int plus = 0, int plus2 = 0)
{
    item_record item = make_item(cls, sub, flags);
    item.plus = static_cast<int16_t>(plus);
    item.plus2 = static_cast<int16_t>(plus2);
    return item;
}

// Marks this one item as known and leaves the type table alone; set_type_id_state instead makes a
// whole kind known.
item_record known(item_class_type cls, int sub) { return item_of(cls, sub, ISFLAG_TYPE_KNOWN); }

// The judgements read the global player record, so each test starts from a blank one: living,
// sated, without god, mutations, skills, spells or pack.
class ItemPrefix : public testing::Test
{
protected:
    void SetUp() override
    {
        build_item_prop_index();
        reset_type_id_table();
        // Adds the class word to the end of the menu prefix. Tests that compare only the other
        // words switch it off.
        options.menu_colour_prefix_class = true;
        you.species = SP_UNKNOWN;
        you.is_undead = US_LIVING;
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.hunger_state = HUNGER_SATIATED;
        you.attribute[ATTR_CURRENT_FORM] = 0;
        for (int m = 0; m < NUM_MUTATIONS; ++m)
            you.mutations[m] = 0;
        for (int s = 0; s < NUM_SKILLS; ++s)
            you.skills[s] = 0;
        for (int i = 0; i < MAX_KNOWN_SPELLS; ++i)
            you.spells[i] = SPELL_NO_SPELL;
        empty_player_pack();
    }
    // Leaves the blank character behind, not the one found before the test. Several tests also
    // call SetUp halfway to drop the state built so far.
    void TearDown() override { SetUp(); }

    // Species and undead state are set together, as SetUp clears them together. Mutations, god and
    // spells set earlier stay in force.
    static void become_mummy()
    {
        you.species = SP_MUMMY;
        you.is_undead = US_FULLY_UNDEAD;
    }
    // The undead state is the same at every thirst; the hunger state alone tells a full vampire
    // from a starving one.
    static void become_vampire(hunger_state_type thirst)
    {
        you.species = SP_VAMPIRE;
        you.is_undead = US_SEMI_UNDEAD;
        you.hunger_state = thirst;
    }
};
} // namespace

TEST_F(ItemPrefix, IdentificationWords)
{
    // Three kinds become known in the type table while the items below carry no flag, which is
    // what separates the word known from identified.
    set_type_id_state(OBJ_JEWELLERY, RING_PROTECTION, IDSTATE_KNOWN);
    set_type_id_state(OBJ_JEWELLERY, AMU_RAGE, IDSTATE_KNOWN);
    set_type_id_state(OBJ_WANDS, WAND_DIGGING, IDSTATE_KNOWN);
    options.menu_colour_prefix_class = false;
    // Knowing the kind of a ring is not enough when it has a bonus: with plus 2 it is only known,
    // but with plus 0 there is nothing left to learn and it counts as identified. The amulet is
    // identified even with 3 and 1.
    const struct
    {
        const char* what;
        item_record item;
        const char* words;
    } cases[] = {
        {"unknown potion: no judgement", item_of(OBJ_POTIONS, POT_HEALING), "unidentified"},
        {"item flag", known(OBJ_WEAPONS, WPN_DAGGER), "identified"},
        {"known wand kind", item_of(OBJ_WANDS, WAND_DIGGING), "known"},
        {"known ring with pluses", item_of(OBJ_JEWELLERY, RING_PROTECTION, 0, 2), "known"},
        {"known ring without pluses", item_of(OBJ_JEWELLERY, RING_PROTECTION), "identified"},
        {"known amulet", item_of(OBJ_JEWELLERY, AMU_RAGE, 0, 3, 1), "identified"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item_prefix_for_menu(c.item, false), c.words) << c.what;
}

TEST_F(ItemPrefix, OrderAndClassWord)
{
    const item_record healing = known(OBJ_POTIONS, POT_HEALING);
    EXPECT_EQ(item_prefix_for_menu(healing, false), "identified emergency_item good_item potion");
    // The filter text leaves out both the identification word and the class word.
    EXPECT_EQ(item_prefix_for_filter(healing, false), "emergency_item good_item");
    options.menu_colour_prefix_class = false;
    EXPECT_EQ(item_prefix_for_menu(healing, false), "identified emergency_item good_item");
    // Nothing to say at all: the empty text, no stray blanks.
    EXPECT_EQ(item_prefix_for_filter(known(OBJ_WEAPONS, WPN_DAGGER), false), "");
}

TEST_F(ItemPrefix, EquippedAndArtefact)
{
    // A reference, so that the edits land in the pack itself. An item counts as carried through
    // pos and link, where link is its slot, and the equip entry names that same slot.
    item_record& sword = you.inv[0];
    sword = item_of(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN | ISFLAG_RANDOM_ARTEFACT);
    sword.pos = ITEM_IN_INVENTORY;
    sword.link = 0;
    you.equip[EQ_WEAPON] = 0;
    EXPECT_EQ(item_prefix_for_menu(sword, false), "identified equipped artefact weapon");

    item_record& darts = you.inv[1];
    darts = known(OBJ_MISSILES, MI_DART);
    darts.quantity = 12;
    darts.pos = ITEM_IN_INVENTORY;
    darts.link = 1;
    // Guards the dereference below.
    ASSERT_NE(you.quiver, nullptr);
    // No equipment slot holds the darts; being the last used of the throwing kind is what earns
    // the word. The quiver entry is set after quantity and position, so it matches the pack
    // record.
    you.quiver->m_last_used_of_type[AMMO_THROW] = darts;
    EXPECT_EQ(item_prefix_for_filter(darts, false), "equipped");
}

TEST_F(ItemPrefix, SkeletonsAndCorpses)
{
    // A skeleton is useless unless the player has a use for it, either through the spell or
    // through the god at sufficient piety. It stays inedible in each case.
    const item_record skeleton = item_of(OBJ_CORPSES, CORPSE_SKELETON);
    EXPECT_EQ(item_prefix_for_menu(skeleton, false), "unidentified useless_item inedible carrion");
    you.spells[0] = SPELL_BONE_SHARDS;
    EXPECT_EQ(item_prefix_for_filter(skeleton, false), "inedible");
    // The spell is removed first, so that only the god can account for the change below.
    you.spells[0] = SPELL_NO_SPELL;
    you.religion = GOD_DEROVERIDED;
    // One below the limit; at 30 the skeleton stops being useless.
    you.piety = 29;
    EXPECT_EQ(item_prefix_for_filter(skeleton, false), "useless_item inedible");
    you.piety = 30;
    EXPECT_EQ(item_prefix_for_filter(skeleton, false), "inedible");
}

TEST_F(ItemPrefix, EmergencyAndGoodItems)
{
    // Unidentified, so it earns no judgement yet.
    EXPECT_FALSE(is_emergency_item(item_of(OBJ_WANDS, WAND_HASTING)));
    for (const item_record& item :
         {known(OBJ_WANDS, WAND_TELEPORTATION), known(OBJ_SCROLLS, SCR_BLINKING),
          known(OBJ_POTIONS, POT_RESISTANCE)})
    {
        EXPECT_TRUE(is_emergency_item(item)) << item_name(item, DESC_PLAIN);
        EXPECT_TRUE(is_good_item(item)) << item_name(item, DESC_PLAIN);
    }
    EXPECT_TRUE(is_good_item(known(OBJ_SCROLLS, SCR_ACQUIREMENT)));
    EXPECT_TRUE(is_good_item(known(OBJ_POTIONS, POT_EXPERIENCE)));
    EXPECT_FALSE(is_good_item(known(OBJ_POTIONS, POT_WATER)));
    // Good does not imply emergency, though each of the three items above is both.
    EXPECT_FALSE(is_emergency_item(known(OBJ_SCROLLS, SCR_ACQUIREMENT)));
    // The potion no longer helps a mummy, but a scroll still does.
    become_mummy();
    EXPECT_FALSE(is_emergency_item(known(OBJ_POTIONS, POT_HEALING)));
    EXPECT_TRUE(is_emergency_item(known(OBJ_SCROLLS, SCR_FEAR)));
}

TEST_F(ItemPrefix, DangerousItems)
{
    // Unknown, only the crystal balls are judged.
    EXPECT_TRUE(is_dangerous_item(item_of(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_ENERGY), false));
    EXPECT_FALSE(is_dangerous_item(item_of(OBJ_SCROLLS, SCR_IMMOLATION), false));
    EXPECT_TRUE(is_dangerous_item(known(OBJ_SCROLLS, SCR_IMMOLATION), false));
    EXPECT_TRUE(is_dangerous_item(known(OBJ_BOOKS, BOOK_DESTRUCTION), false));

    // The second argument says whether passing conditions of the player count. With resistance the
    // scroll moves from dangerous to useless.
    const item_record torment = known(OBJ_SCROLLS, SCR_TORMENT);
    EXPECT_TRUE(is_dangerous_item(torment, true));
    you.mutations[MUT_TORMENT_RESISTANCE] = 1;
    EXPECT_FALSE(is_dangerous_item(torment, true));
    EXPECT_TRUE(is_useless_item(torment, true));
    // The resistance set above is still there. Even so the scroll is dangerous to a vampire when
    // passing conditions are left out, and harmless when they count.
    become_vampire(HUNGER_FULL);
    EXPECT_TRUE(is_dangerous_item(torment, false));
    EXPECT_FALSE(is_dangerous_item(torment, true));

    const item_record mutation = known(OBJ_POTIONS, POT_MUTATION);
    EXPECT_TRUE(is_dangerous_item(mutation, true)); // a sated vampire
    // Thirst moves the potion from dangerous to bad: dangerous to a full vampire, only bad to a
    // hungry one.
    become_vampire(HUNGER_HUNGRY);
    EXPECT_FALSE(is_dangerous_item(mutation, true));
    EXPECT_TRUE(is_bad_item(mutation, true));
    SetUp();
    EXPECT_TRUE(is_dangerous_item(mutation, false));
    EXPECT_FALSE(is_bad_item(mutation, false)); // never for the living
}

TEST_F(ItemPrefix, BadItems)
{
    // The same potion is bad only once its kind is known.
    EXPECT_FALSE(is_bad_item(item_of(OBJ_POTIONS, POT_DECAY), true));
    EXPECT_TRUE(is_bad_item(known(OBJ_POTIONS, POT_DECAY), true));
    EXPECT_TRUE(is_bad_item(known(OBJ_POTIONS, POT_POISON), true));
    EXPECT_TRUE(is_bad_item(known(OBJ_SCROLLS, SCR_CURSE_ARMOUR), false));
    EXPECT_TRUE(is_bad_item(known(OBJ_JEWELLERY, AMU_INACCURACY), false));
    EXPECT_TRUE(is_bad_item(known(OBJ_JEWELLERY, RING_HUNGER), false));
    EXPECT_TRUE(is_bad_item(known(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_FIXATION), false));

    const item_record summoning = known(OBJ_SCROLLS, SCR_SUMMONING);
    EXPECT_FALSE(is_bad_item(summoning, true));
    // Following this god makes the scroll bad, but only with passing conditions counted, so
    // religion is treated as something that can change.
    you.religion = static_cast<god_type>(1);
    EXPECT_TRUE(is_bad_item(summoning, true));
    EXPECT_FALSE(is_bad_item(summoning, false));

    // Decay and hunger do not trouble a mummy, so both items lose the judgement.
    become_mummy();
    EXPECT_FALSE(is_bad_item(known(OBJ_POTIONS, POT_DECAY), true));
    EXPECT_FALSE(is_bad_item(known(OBJ_JEWELLERY, RING_HUNGER), false));
}

TEST_F(ItemPrefix, UselessItems)
{
    // A plus2 of -1 makes the wand useless and 0 does not, even though the wand is not identified.
    EXPECT_TRUE(is_useless_item(item_of(OBJ_WANDS, WAND_FLAME, 0, 0, -1), false));
    EXPECT_FALSE(is_useless_item(item_of(OBJ_WANDS, WAND_FLAME, 0, 0, 0), false));
    EXPECT_TRUE(is_useless_item(known(OBJ_SCROLLS, SCR_PAPER), false));
    EXPECT_FALSE(is_useless_item(item_of(OBJ_SCROLLS, SCR_PAPER), false));
    // A bad item is reported as useless as well, as this row and the next show.
    EXPECT_TRUE(is_useless_item(known(OBJ_SCROLLS, SCR_CURSE_WEAPON), false)); // bad
    EXPECT_TRUE(is_useless_item(known(OBJ_JEWELLERY, RING_HUNGER), false));    // bad
    EXPECT_FALSE(is_useless_item(known(OBJ_JEWELLERY, RING_WIZARDRY), false));
    EXPECT_FALSE(is_useless_item(known(OBJ_STAVES, 0), false));
    // The same ring and staff were useful without a god. Rods, numbered from STAFF_FIRST_ROD, stay
    // useful although they share the class of the staves.
    you.religion = GOD_VEZU;
    EXPECT_TRUE(is_useless_item(known(OBJ_JEWELLERY, RING_WIZARDRY), false));
    EXPECT_TRUE(is_useless_item(known(OBJ_JEWELLERY, AMU_RAGE), false));
    EXPECT_TRUE(is_useless_item(known(OBJ_STAVES, 0), false));
    EXPECT_FALSE(is_useless_item(known(OBJ_STAVES, STAFF_FIRST_ROD), false));
    SetUp();

    // Holy wrath is lost on the undead; pain on one who knows no necromancy.
    const item_record holy = item_of(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN);
    // Both blades are copies of one known sword and differ only in special, so the brand alone
    // explains the results.
    item_record pain = holy;
    pain.special = SPWPN_PAIN;
    item_record wrath = holy;
    wrath.special = SPWPN_HOLY_WRATH;
    EXPECT_FALSE(is_useless_item(wrath, false));
    // Lack of skill counts as a passing condition, so pain is useless only with true, and a single
    // level of necromancy is enough to end that.
    EXPECT_TRUE(is_useless_item(pain, true));
    EXPECT_FALSE(is_useless_item(pain, false));
    you.skills[SK_NECROMANCY] = 1;
    EXPECT_FALSE(is_useless_item(pain, true));
    become_mummy();
    EXPECT_TRUE(is_useless_item(wrath, false));

    SetUp();
    you.species = SP_SPRIGGAN;
    // No flag is set on these two, so the weapon kind alone is enough to judge by.
    EXPECT_TRUE(is_useless_item(make_item(OBJ_WEAPONS, WPN_GREAT_SWORD), false));
    EXPECT_FALSE(is_useless_item(make_item(OBJ_WEAPONS, WPN_DAGGER), false));
}

TEST_F(ItemPrefix, UselessJewelleryByPlayerState)
{
    const item_record regen = known(OBJ_JEWELLERY, RING_REGENERATION);
    EXPECT_FALSE(is_useless_item(regen, true));
    you.mutations[MUT_SLOW_HEALING] = 3;
    EXPECT_TRUE(is_useless_item(regen, false));
    SetUp();
    // Starvation can pass, so regeneration is useless to this vampire with true but not with
    // false. Rage is useless either way, because being undead does not pass.
    become_vampire(HUNGER_STARVING);
    EXPECT_TRUE(is_useless_item(regen, true));
    EXPECT_FALSE(is_useless_item(regen, false));
    EXPECT_TRUE(is_useless_item(known(OBJ_JEWELLERY, RING_SUSTENANCE), true));
    EXPECT_TRUE(is_useless_item(known(OBJ_JEWELLERY, AMU_RAGE), true));
    EXPECT_TRUE(is_useless_item(known(OBJ_JEWELLERY, AMU_RAGE), false)); // undead
    SetUp();
    you.mutations[MUT_ACUTE_VISION] = 1;
    EXPECT_TRUE(is_useless_item(known(OBJ_JEWELLERY, RING_SEE_INVISIBLE), false));
    you.species = SP_RED_DRACONIAN;
    EXPECT_TRUE(is_useless_item(known(OBJ_JEWELLERY, AMU_CONTROLLED_FLIGHT), false));
    // Mutations and species pile up from here on, and each check depends only on the one set just
    // before it.
    you.mutations[MUT_CARNIVOROUS] = 1;
    EXPECT_TRUE(is_useless_item(known(OBJ_JEWELLERY, AMU_THE_GOURMAND), false));
    // Artefacts and unknown kinds are never judged useless.
    EXPECT_FALSE(is_useless_item(
        item_of(OBJ_JEWELLERY, AMU_THE_GOURMAND, ISFLAG_TYPE_KNOWN | ISFLAG_RANDOM_ARTEFACT),
        false));
    EXPECT_FALSE(is_useless_item(item_of(OBJ_JEWELLERY, AMU_THE_GOURMAND), false));
}

TEST_F(ItemPrefix, PotionsForMummiesGhoulsAndVampires)
{
    become_mummy();
    options.menu_colour_prefix_class = false;
    // Every potion is useless to a Mummy, even an unknown one, and none bad.
    EXPECT_EQ(item_prefix_for_menu(item_of(OBJ_POTIONS, POT_HEALING), false),
              "unidentified useless_item");
    EXPECT_EQ(item_prefix_for_filter(known(OBJ_POTIONS, POT_DECAY), false), "useless_item");
    // Put in the fourth slot, so the search has to go beyond the first. With this spell potions
    // have a use, and the decay potion gets no word at all.
    you.spells[3] = SPELL_EVAPORATE;
    EXPECT_EQ(item_prefix_for_filter(known(OBJ_POTIONS, POT_DECAY), false), "");

    SetUp();
    you.species = SP_GHOUL;
    you.is_undead = US_HUNGRY_UNDEAD;
    EXPECT_TRUE(is_useless_item(known(OBJ_POTIONS, POT_GAIN_STRENGTH), false));
    // Unlike the mummy, a ghoul finds a potion useless only after its kind is known.
    EXPECT_FALSE(is_useless_item(item_of(OBJ_POTIONS, POT_GAIN_STRENGTH), false));

    SetUp();
    become_vampire(HUNGER_HUNGRY);
    // Hunger keeps the rage from working at the moment, so the potion is useless only while
    // passing conditions count.
    EXPECT_TRUE(is_useless_item(known(OBJ_POTIONS, POT_BERSERK_RAGE), true));
    EXPECT_FALSE(is_useless_item(known(OBJ_POTIONS, POT_BERSERK_RAGE), false));
    // A vampire without temporary conditions finds poison bad.
    EXPECT_TRUE(is_bad_item(known(OBJ_POTIONS, POT_STRONG_POISON), false));
}
