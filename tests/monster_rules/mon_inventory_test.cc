// Monsters putting items into use and out of use: wield and unwield
// messages with what they teach, armour class and evasion, weapon swaps and
// their energy, and destroying the inventory.
#include <gtest/gtest.h>

#include "items/randart.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/mon_inventory.h"
#include "monsters/mon_setup.h"

namespace
{
// Every test puts a monster on a cell, gives it items through held, calls one of the monster_
// functions and then reads back the messages, item flags, armour class, evasion or slots. Seen and
// unseen monsters are told apart by standing at near_cell or far_cell. Reading messages() also
// empties the store, so each check sees only what was said since the previous read. The class adds
// nothing to its base and only gives these tests a suite name.
class MonsterInventory : public MonsterItemsTest
{
};

// The brand goes in as the last argument of make_item, after the flags, so the order differs from
// the parameters here.
item_record weapon(int sub, int brand = SPWPN_NORMAL, uint32_t flags = 0)
{
    return make_item(OBJ_WEAPONS, sub, flags, brand);
}

struct brand_case
{
    int brand;
    const char* text; // null: no brand message
    // Means nothing when text is null, as no second message exists to compare it with.
    int channel;
};
} // namespace

// Each brand is wielded twice, by a goblin in view and by one out of view, so the same row checks
// both the spoken and the silent path.
TEST_F(MonsterInventory, WieldMessagesOfEveryBrandSeenAndUnseen)
{
    const brand_case cases[] = {
        {SPWPN_NORMAL, nullptr, 0},
        {SPWPN_FLAMING, "It bursts into flame!", MSGCH_PLAIN},
        {SPWPN_FREEZING, "It glows with a cold blue light!", MSGCH_PLAIN},
        {SPWPN_HOLY_WRATH, "It softly glows with a divine radiance!", MSGCH_PLAIN},
        {SPWPN_ELECTROCUTION, "You hear the crackle of electricity.", MSGCH_SOUND},
        {SPWPN_ORC_SLAYING, nullptr, 0},
        {SPWPN_DRAGON_SLAYING, nullptr, 0},
        {SPWPN_VENOM, "It begins to drip with poison!", MSGCH_PLAIN},
        {SPWPN_PROTECTION, nullptr, 0},
        {SPWPN_DRAINING, "You sense an unholy aura.", MSGCH_PLAIN},
        {SPWPN_SPEED, nullptr, 0},
        {SPWPN_VORPAL, nullptr, 0},
        {SPWPN_FLAME, "It bursts into flame!", MSGCH_PLAIN},
        {SPWPN_FROST, "It is covered in frost.", MSGCH_PLAIN},
        {SPWPN_VAMPIRICISM, nullptr, 0},
        {SPWPN_PAIN, nullptr, 0},
        {SPWPN_DISTORTION, "Its appearance distorts for a moment.", MSGCH_PLAIN},
        {SPWPN_REACHING, nullptr, 0},
        {SPWPN_RETURNING, "It wiggles slightly.", MSGCH_PLAIN},
        {SPWPN_CHAOS, "It is briefly surrounded by a scintillating aura of random colours.",
         MSGCH_PLAIN},
        {SPWPN_CONFUSE, nullptr, 0},
        {SPWPN_PENETRATION,
         "Its hands briefly pass through it before it manages to get a firm grip on it.",
         MSGCH_PLAIN},
        {SPWPN_SHADOW, "It is briefly surrounded by shifting shadows.", MSGCH_PLAIN},
    };
    for (const brand_case& c : cases)
    {
        SCOPED_TRACE(c.brand);
        // Throws away whatever was said before this round, so that the counts below start from
        // zero.
        messages();
        monsters& seen = monster_at(MONS_GOBLIN, near_cell);
        item_record& sword = held(seen, MSLOT_WEAPON, weapon(WPN_LONG_SWORD, c.brand));
        const int ac = seen.ac;
        // With -1 as the hint the function goes by whether the goblin is in view: this one gives
        // messages, while the same call for the unseen goblin gives none.
        monster_wield_weapon(seen, sword, -1, true);
        const auto shown = messages();
        // An assertion that ends the test, because shown[0] is read next and must exist.
        ASSERT_GE(shown.size(), 1u);
        // rfind from position 0 is a prefix check; the rest of the item's name is left open.
        EXPECT_EQ(shown[0].first.rfind("The goblin wields a", 0), 0u) << shown[0].first;
        EXPECT_EQ(shown[0].second, MSGCH_PLAIN);
        // One line for the wielding itself and a second only for brands with a text. This also
        // guards the read of shown[1].
        ASSERT_EQ(shown.size(), c.text ? 2u : 1u);
        if (c.text)
        {
            EXPECT_EQ(shown[1].first, c.text);
            EXPECT_EQ(shown[1].second, c.channel);
        }
        // The brand becomes known exactly when it gave itself away by a message. Speed, for
        // example, shows nothing and stays unknown.
        EXPECT_EQ((sword.flags & ISFLAG_TYPE_KNOWN) != 0, c.text != nullptr);
        EXPECT_EQ(seen.ac, ac + (c.brand == SPWPN_PROTECTION ? 5 : 0));

        // Out of view: not a word, nothing learned, but the protection
        // still counts.
        monsters& unseen = monster_at(MONS_GOBLIN, far_cell);
        item_record& other = held(unseen, MSLOT_WEAPON, weapon(WPN_LONG_SWORD, c.brand));
        const int unseen_ac = unseen.ac;
        monster_wield_weapon(unseen, other, -1, true);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(other.flags & ISFLAG_TYPE_KNOWN, 0u);
        EXPECT_EQ(unseen.ac, unseen_ac + (c.brand == SPWPN_PROTECTION ? 5 : 0));
        // Has to run while both goblins still hold their swords, before the clearing below.
        check_item_links();
        // The next round uses the same two cells, so the items and both goblins are cleared away
        // first.
        clear_items();
        reset_monster(seen);
        reset_monster(unseen);
    }
}

// Two ways for equipping to stay quiet: a hint of 0, even for a monster in view, and a slot the
// monster does not fight with.
TEST_F(MonsterInventory, HintZeroIsSilentAndAHeldSlotIsNoHand)
{
    monsters& goblin = monster_at(MONS_GOBLIN, near_cell);
    item_record& sword = held(goblin, MSLOT_WEAPON, weapon(WPN_LONG_SWORD, SPWPN_FLAMING));
    monster_wield_weapon(goblin, sword, 0, true);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(sword.flags & ISFLAG_TYPE_KNOWN, 0u);

    // A goblin carries a spare in slot 1: silent, and no protection.
    item_record& spare = held(goblin, MSLOT_ALT_WEAPON, weapon(WPN_LONG_SWORD, SPWPN_PROTECTION));
    const int ac = goblin.ac;
    // The slot passed in decides the matter: in the alternate slot a goblin's weapon is merely
    // carried, so the 5 points of protection are not added.
    monster_equip_item(goblin, spare, MSLOT_ALT_WEAPON, -1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(goblin.ac, ac);

    // An ettin fights with both: its second weapon is wielded.
    monsters& ettin = monster_at(MONS_ETTIN, coord_def(43, 35));
    item_record& club = held(ettin, MSLOT_ALT_WEAPON, weapon(WPN_MACE, SPWPN_PROTECTION));
    const int ettin_ac = ettin.ac;
    monster_equip_item(ettin, club, MSLOT_ALT_WEAPON, -1);
    EXPECT_NE(texts().find("The ettin wields a"), std::string::npos);
    EXPECT_EQ(ettin.ac, ettin_ac + 5);
}

// Sigmund gets "His" and "he" where the goblin got "Its" and "it". A hint of 1 gives the messages
// too.
TEST_F(MonsterInventory, PenetrationTakesTheMonstersOwnPronouns)
{
    monsters& sigmund = monster_at(MONS_SIGMUND, near_cell);
    item_record& scythe = held(sigmund, MSLOT_WEAPON, weapon(WPN_SCYTHE, SPWPN_PENETRATION));
    monster_wield_weapon(sigmund, scythe, 1, true);
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].first,
              "His hands briefly pass through it before he manages to get a firm grip on it.");
}

TEST_F(MonsterInventory, PlainLauncherAndArtefactBrandsAreLearned)
{
    monsters& ogre = monster_at(MONS_OGRE, near_cell);
    item_record& crossbow = held(ogre, MSLOT_WEAPON, weapon(WPN_CROSSBOW));
    monster_wield_weapon(ogre, crossbow, -1, true);
    // Only the wield line appears, yet the type becomes known. The unbranded long sword in the
    // brand table stays unknown, so this is peculiar to the launcher.
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_NE(crossbow.flags & ISFLAG_TYPE_KNOWN, 0u);

    // The brand argument is 0 because an artefact carries its brand in its property vector
    // instead.
    item_record art = weapon(WPN_LONG_SWORD, 0, ISFLAG_RANDOM_ARTEFACT);
    // Must come before the next line, which writes into an element of the vector made here.
    make_artefact_vector(art, RANDART_PROPS_KEY, false);
    art.props[RANDART_PROPS_KEY].get_vector()[RAP_BRAND] = static_cast<int16_t>(SPWPN_FLAMING);
    item_record& blade = held(ogre, MSLOT_ALT_WEAPON, art);
    monster_wield_weapon(ogre, blade, -1, true);
    // For an artefact the message teaches the one brand property, and the flag for the whole type
    // stays clear.
    EXPECT_TRUE(artefact_known_property(blade, RAP_BRAND));
    EXPECT_EQ(blade.flags & ISFLAG_TYPE_KNOWN, 0u);
}

TEST_F(MonsterInventory, UnwieldEndMessages)
{
    // Fewer brands speak here than on wielding: freezing and draining have a wield message but end
    // silently, and so teach nothing either.
    const brand_case cases[] = {
        {SPWPN_FLAMING, "It stops flaming.", MSGCH_PLAIN},
        {SPWPN_HOLY_WRATH, "It stops glowing.", MSGCH_PLAIN},
        {SPWPN_ELECTROCUTION, "It stops crackling.", MSGCH_PLAIN},
        {SPWPN_VENOM, "It stops dripping with poison.", MSGCH_PLAIN},
        {SPWPN_DISTORTION, "Its appearance distorts for a moment.", MSGCH_PLAIN},
        {SPWPN_FREEZING, nullptr, 0},
        {SPWPN_DRAINING, nullptr, 0},
        {SPWPN_PROTECTION, nullptr, 0},
    };
    for (const brand_case& c : cases)
    {
        SCOPED_TRACE(c.brand);
        monsters& goblin = monster_at(MONS_GOBLIN, near_cell);
        item_record& sword = held(goblin, MSLOT_WEAPON, weapon(WPN_LONG_SWORD, c.brand));
        // The sword is held without having been wielded, so its protection was not added first.
        // Unwielding still takes the 5 off, which leaves ac - 5.
        const int ac = goblin.ac;
        monster_unwield_weapon(goblin, sword, -1, true);
        const auto shown = messages();
        ASSERT_EQ(shown.size(), c.text ? 2u : 1u);
        EXPECT_EQ(shown[0].first.rfind("The goblin unwields a", 0), 0u);
        if (c.text)
        {
            EXPECT_EQ(shown[1].first, c.text);
        }
        EXPECT_EQ((sword.flags & ISFLAG_TYPE_KNOWN) != 0, c.text != nullptr);
        EXPECT_EQ(goblin.ac, ac - (c.brand == SPWPN_PROTECTION ? 5 : 0));
        clear_items();
        reset_monster(goblin);
    }
}

// Each piece is put on with messages and taken off silently, comparing armour class and evasion
// after both steps.
TEST_F(MonsterInventory, ArmourClassAndEvasionOnAndOff)
{
    struct armour_case
    {
        int sub;
        int plus;
        // Evasion before wearing, while worn and after taking off. The last can differ from the
        // first: plate mail takes 3 from 2, which is held at 1, and removal adds the 3 back,
        // giving 4.
        int start_ev;
        int worn_ev;
        int off_ev;
        // False for the shields, which cost evasion at most and leave armour class alone.
        bool adds_ac;
    };
    const armour_case cases[] = {
        {ARM_PLATE_MAIL, 2, 10, 7, 10, true},   // modifier -6: -3
        {ARM_BANDED_MAIL, -1, 10, 8, 10, true}, // -5: -2, truncated
        {ARM_LARGE_SHIELD, 0, 10, 9, 10, false}, {ARM_BUCKLER, 0, 10, 10, 10, false},
        {ARM_PLATE_MAIL, 0, 2, 1, 4, true}, // the floor of 1, then +3
    };
    for (const armour_case& c : cases)
    {
        SCOPED_TRACE(c.sub);
        monsters& goblin = monster_at(MONS_GOBLIN, near_cell);
        item_record piece = make_item(OBJ_ARMOUR, c.sub);
        piece.plus = static_cast<int16_t>(c.plus);
        item_record& worn = held(goblin, MSLOT_ARMOUR, piece);
        // Set by hand so that the expected numbers do not depend on the goblin's own row.
        goblin.ac = 3;
        goblin.ev = c.start_ev;
        // The plus counts with its sign, so the banded mail at -1 gives one point less than its
        // base value.
        const int gain = c.adds_ac ? item_property_value(worn, 0) + c.plus : 0;
        monster_wear_armour(goblin, worn, -1);
        EXPECT_EQ(texts().rfind("The goblin wears a", 0), 0u);
        EXPECT_EQ(goblin.ac, 3 + gain);
        EXPECT_EQ(goblin.ev, c.worn_ev);
        // A hint of 0 silences the message only; armour class and evasion still change back.
        monster_take_off_armour(goblin, worn, 0);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(goblin.ac, 3);
        EXPECT_EQ(goblin.ev, c.off_ev);
        clear_items();
        reset_monster(goblin);
    }
}

TEST_F(MonsterInventory, UnequipCurseRefusalAndWhatItTeaches)
{
    monsters& seen = monster_at(MONS_GOBLIN, near_cell);
    item_record& cursed = held(seen, MSLOT_WEAPON, weapon(WPN_DAGGER, 0, ISFLAG_CURSED));
    // The last argument is the force flag. Without it a cursed item is refused, and the refusal
    // neither speaks nor reveals the curse.
    EXPECT_FALSE(monster_unequip_item(seen, cursed, MSLOT_WEAPON, -1, false));
    EXPECT_EQ(cursed.flags & ISFLAG_CURSE_KNOWN, 0u);
    EXPECT_TRUE(messages().empty());
    // Forced, the same cursed dagger comes off.
    EXPECT_TRUE(monster_unequip_item(seen, cursed, MSLOT_WEAPON, 0, true));

    item_record& plain = held(seen, MSLOT_ALT_WEAPON, weapon(WPN_DAGGER));
    EXPECT_TRUE(monster_unequip_item(seen, plain, MSLOT_ALT_WEAPON, -1, false));
    // Seeing a monster let go of an item freely shows whether it is cursed, so the curse status
    // becomes known. The unseen goblin below succeeds as well but teaches nothing.
    EXPECT_NE(plain.flags & ISFLAG_CURSE_KNOWN, 0u);

    monsters& unseen = monster_at(MONS_GOBLIN, far_cell);
    item_record& other = held(unseen, MSLOT_WEAPON, weapon(WPN_DAGGER));
    EXPECT_TRUE(monster_unequip_item(unseen, other, MSLOT_WEAPON, -1, false));
    EXPECT_EQ(other.flags & ISFLAG_CURSE_KNOWN, 0u);
}

TEST_F(MonsterInventory, SwapsWithCursedWeaponsAndTheirEnergy)
{
    monsters& goblin = monster_at(MONS_GOBLIN, near_cell);
    // The swap is charged a fifth of this, see the bounds further down.
    const int cost = mons_energy_cost(goblin, 2);

    // Two empty slots: nothing to pay.
    monster_swap_weapons(goblin, -1);
    EXPECT_EQ(goblin.energy, 80);

    item_record& cursed = held(goblin, MSLOT_WEAPON, weapon(WPN_DAGGER, 0, ISFLAG_CURSED));
    item_record& bow = held(goblin, MSLOT_ALT_WEAPON, weapon(WPN_BOW));
    monster_swap_weapons(goblin, -1);
    // A cursed weapon in hand blocks the swap altogether: slots stay, no energy is spent and
    // nothing is said.
    EXPECT_EQ(goblin.energy, 80);
    EXPECT_EQ(goblin.inv[MSLOT_WEAPON], mitm_index_of(cursed));
    EXPECT_TRUE(messages().empty());

    cursed.flags &= ~ISFLAG_CURSED;
    monster_swap_weapons(goblin, -1);
    EXPECT_EQ(goblin.inv[MSLOT_WEAPON], mitm_index_of(bow));
    EXPECT_EQ(goblin.inv[MSLOT_ALT_WEAPON], mitm_index_of(cursed));
    const std::string said = texts();
    EXPECT_NE(said.find("The goblin unwields a"), std::string::npos);
    EXPECT_NE(said.find("The goblin wields a"), std::string::npos);
    // A fifth of the cost may be rounded down or up, so both results are accepted. With a cost of
    // 12 that is 2 or 3, leaving 78 or 77.
    EXPECT_GE(goblin.energy, 80 - (cost + 4) / 5);
    EXPECT_LE(goblin.energy, 80 - cost / 5);
    check_item_links();

    // Back to the dagger: the launcher in hand makes way for it.
    monster_wield_melee_weapon(goblin, 0);
    EXPECT_EQ(goblin.inv[MSLOT_WEAPON], mitm_index_of(cursed));

    // A dagger in hand stays there.
    monster_wield_melee_weapon(goblin, 0);
    EXPECT_EQ(goblin.inv[MSLOT_WEAPON], mitm_index_of(cursed));
}

// With no melee weapon to take its place, the launcher still leaves the hand, and the monster ends
// up with an empty weapon slot.
TEST_F(MonsterInventory, WieldMeleeWeaponPutsALoneLauncherAway)
{
    monsters& goblin = monster_at(MONS_GOBLIN, near_cell);
    item_record& bow = held(goblin, MSLOT_WEAPON, weapon(WPN_BOW));
    monster_wield_melee_weapon(goblin, 0);
    EXPECT_EQ(goblin.inv[MSLOT_WEAPON], NON_ITEM);
    EXPECT_EQ(goblin.inv[MSLOT_ALT_WEAPON], mitm_index_of(bow));

    // Slot 0 empty and a launcher in slot 1: nothing to change.
    monster_wield_melee_weapon(goblin, 0);
    EXPECT_EQ(goblin.inv[MSLOT_ALT_WEAPON], mitm_index_of(bow));

    // A cursed launcher in hand stays.
    monsters& other = monster_at(MONS_GOBLIN, coord_def(43, 35));
    item_record& stuck = held(other, MSLOT_WEAPON, weapon(WPN_BOW, 0, ISFLAG_CURSED));
    held(other, MSLOT_ALT_WEAPON, weapon(WPN_DAGGER));
    monster_wield_melee_weapon(other, 0);
    // The dagger in the other slot does not help: the curse keeps the bow in hand.
    EXPECT_EQ(other.inv[MSLOT_WEAPON], mitm_index_of(stuck));
}

TEST_F(MonsterInventory, DestroyingTheInventory)
{
    monsters& goblin = monster_at(MONS_GOBLIN, near_cell);
    monster_destroy_inventory(goblin); // nothing held: nothing happens
    item_record& mail = held(goblin, MSLOT_ARMOUR, make_item(OBJ_ARMOUR, ARM_PLATE_MAIL));
    held(goblin, MSLOT_WEAPON, weapon(WPN_DAGGER));
    held(goblin, MSLOT_GOLD, make_item(OBJ_GOLD, 0));
    // Worn first, so the values saved below already include the plate mail.
    monster_wear_armour(goblin, mail, 0);
    const int ac = goblin.ac;
    const int ev = goblin.ev;
    monster_destroy_inventory(goblin);
    // Gold goes with the rest, since the whole range of slots is emptied.
    for (int slot = 0; slot < NUM_MONSTER_SLOTS; ++slot)
        EXPECT_EQ(goblin.inv[slot], NON_ITEM);
    // The three items themselves must be gone from mitm, not just the links from the slots.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(is_valid_item(mitm[i]));
    // Destroying is not the same as taking off: the mail's armour bonus and evasion penalty stay
    // on the goblin, and no message is given.
    EXPECT_EQ(goblin.ac, ac);
    EXPECT_EQ(goblin.ev, ev);
    EXPECT_TRUE(messages().empty());
}
