// Acquirement: the sub type chosen for the character, the class prompt
// driven with queued keys for every class and several species, the item at
// the player's feet, deep water and lava, a level with no room, and the
// kinds of book an acquired book becomes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "item_rules/acquire.h"
#include "item_rules/wield.h"
#include "items/item_origin.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "items/items.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "magic/spl-book.h"
#include "player/player_equip.h"
#include "player/transform.h"
#include "player_move_fixture.h"
#include "test_items.h"
#include "text_db_fixture.h"

namespace
{
// Exercises acquirement at three depths: acquirement_item_choice for the bare sub type,
// acquirement_menu for the whole gift from key press to item on the floor, and acquire_book for
// turning a plain book into one of a given kind. The tests shape the character by writing straight
// to the global player, then read back the returned index, the item on the player's cell and the
// text shown. Many checks sample a random choice and compare counts or sets of results, so the
// fixture seeds the generator before each test. Player, item table and level grid are shared
// globals, which is why the tests clear the feet, the pack or the item slots between steps.
class Acquirement : public PlayerMoveTest
{
protected:
    // The base fixture goes first, since the steps after it adjust the player it has set up. The
    // fixed seed makes the sampled counts below come out the same on each run.
    void SetUp() override
    {
        PlayerMoveTest::SetUp();
        build_item_prop_index();
        empty_player_pack();
        databases.open_shipped();
        you.experience_level = 10;
        seed_random(152);
    }
    // Keys left unread and a leftover observer are dropped here, so that they cannot reach the
    // prompts of the next test.
    void TearDown() override
    {
        reset_key_buffer();
        key_wait_observer = nullptr;
        empty_player_pack();
        PlayerMoveTest::TearDown();
    }

    // The valid item lying on the player's cell, or NON_ITEM.
    static int item_at_feet()
    {
        // NON_ITEM is tested before the index is used on mitm; an index that leads to an invalid
        // item is reported as NON_ITEM too.
        const int index = igrd(you.pos());
        return index != NON_ITEM && is_valid_item(mitm[index]) ? index : NON_ITEM;
    }

    static void clear_feet()
    {
        // The head of the stack is read afresh each time round, so the loop ends only because
        // destroy_item unlinks the item it destroys.
        while (igrd(you.pos()) != NON_ITEM)
            destroy_item(igrd(you.pos()), true);
    }

    text_db_sandbox databases;
};

// Gives the distinct sub types met in the given number of draws. Quantities and frequencies are
// lost, so tests about odds or amounts make their own loop. A result with a single member means
// that every draw agreed.
std::set<int> choices(item_class_type cls, int draws)
{
    std::set<int> seen;
    for (int n = 0; n < draws; ++n)
    {
        int quantity = 1;
        seen.insert(acquirement_item_choice(cls, quantity));
    }
    return seen;
}

TEST_F(Acquirement, ArmourFitsTheBody)
{
    const struct
    {
        species_type species;
        // Sub types that must not turn up in 400 draws for this species. Absence is shown by
        // sampling, not by reading the weights.
        std::set<int> never;
    } cases[] = {
        {SP_NAGA, {ARM_BOOTS, ARM_CENTAUR_BARDING}},
        {SP_CENTAUR, {ARM_BOOTS, ARM_NAGA_BARDING}},
        {SP_OGRE, {ARM_GLOVES, ARM_BOOTS, ARM_NAGA_BARDING, ARM_CENTAUR_BARDING}},
        {SP_RED_DRACONIAN, {ARM_GLOVES, ARM_BOOTS, ARM_NAGA_BARDING, ARM_CENTAUR_BARDING}},
        {SP_SPRIGGAN, {ARM_SHIELD, ARM_LARGE_SHIELD, ARM_GLOVES, ARM_BOOTS}},
        {SP_HUMAN, {ARM_NAGA_BARDING, ARM_CENTAUR_BARDING}},
    };
    for (const auto& c : cases)
    {
        you.species = c.species;
        for (const int type : choices(OBJ_ARMOUR, 400))
        {
            EXPECT_EQ(c.never.count(type), 0u) << c.species << " got " << type;
            EXPECT_LT(type, NUM_ARMOURS);
        }
    }
    // The loop above would also pass if no barding were ever offered, so this asks for the
    // positive case: a naga does get naga barding.
    you.species = SP_NAGA;
    EXPECT_EQ(choices(OBJ_ARMOUR, 400).count(ARM_NAGA_BARDING), 1u);
}

TEST_F(Acquirement, WeaponsAndMissilesFollowTheTrainedSkill)
{
    // A skill without acquirable weapons (darts: the blowgun) leaves the
    // choice to the generator.
    you.skills[SK_AXES] = 27;
    int axes = 0;
    for (int n = 0; n < 200; ++n)
    {
        int quantity = 1;
        const int type = acquirement_item_choice(OBJ_WEAPONS, quantity);
        // OBJ_RANDOM stands for "let the generator decide" and is no row of the weapon table, so
        // it has to be skipped before weapon_row is called. Such a draw still counts among the
        // 200, as one without an axe.
        if (type == OBJ_RANDOM)
            continue;
        ASSERT_LT(type, NUM_WEAPONS);
        axes += weapon_row(type).skill == SK_AXES;
        EXPECT_GT(weapon_row(type).acquire_weight, 0);
    }
    // 28/37 of 200 draws is about 151 axes expected; the bound of 120 leaves room for chance while
    // still failing if the skill were ignored.
    EXPECT_GT(axes, 120); // 28 of 37 weight units

    you.skills[SK_BOWS] = 10;
    // Axes are still at 27 here and have no say in missiles: with bows at 10 all 50 draws are
    // arrows, and with bows back at 0 all are darts.
    EXPECT_EQ(choices(OBJ_MISSILES, 50), std::set<int>{MI_ARROW});
    you.skills[SK_BOWS] = 0;
    EXPECT_EQ(choices(OBJ_MISSILES, 50), std::set<int>{MI_DART}); // throwing
}

TEST_F(Acquirement, FoodForTheSpecies)
{
    you.species = SP_VAMPIRE;
    for (int n = 0; n < 50; ++n)
    {
        // The quantity is passed in as 1 and has to come back as 2 to 5, so the lower bound also
        // shows that the call wrote to it. The sub type returned is that of a potion although food
        // was asked for.
        int quantity = 1;
        EXPECT_EQ(acquirement_item_choice(OBJ_FOOD, quantity), POT_BLOOD);
        EXPECT_GE(quantity, 2);
        EXPECT_LE(quantity, 5);
    }
    you.species = SP_GHOUL;
    for (const int type : choices(OBJ_FOOD, 100))
        EXPECT_TRUE(type == FOOD_CHUNK || type == FOOD_ROYAL_JELLY) << type;
    you.species = SP_HUMAN;
    for (const int type : choices(OBJ_FOOD, 100))
        EXPECT_TRUE(type == FOOD_MEAT_RATION || type == FOOD_HONEYCOMB || type == FOOD_ROYAL_JELLY)
            << type;
}

TEST_F(Acquirement, OtherClassesLeaveTheTypeToTheGenerator)
{
    // Five draws are enough, as nothing random is expected: OBJ_RANDOM comes back each time.
    for (const item_class_type cls : {OBJ_BOOKS, OBJ_POTIONS, OBJ_SCROLLS, OBJ_WANDS, OBJ_GOLD})
        EXPECT_EQ(choices(cls, 5), std::set<int>{OBJ_RANDOM}) << cls;
}

TEST_F(Acquirement, CarriedStavesAreRarelyChosenAgain)
{
    you.skills[SK_FIRE_MAGIC] = 20;
    you.skills[SK_SPELLCASTING] = 10;
    int fire = 0;
    for (int n = 0; n < 100; ++n)
    {
        int quantity = 1;
        fire += acquirement_item_choice(OBJ_STAVES, quantity) == STAFF_FIRE;
    }
    EXPECT_GT(fire, 60);
    // Skills stay as they were, so the fall from over 60 to under 5 in 100 comes from the carried
    // staff alone.
    you.inv[0] = make_item(OBJ_STAVES, STAFF_FIRE);
    fire = 0;
    for (int n = 0; n < 100; ++n)
    {
        int quantity = 1;
        fire += acquirement_item_choice(OBJ_STAVES, quantity) == STAFF_FIRE;
    }
    EXPECT_LT(fire, 5);
}

TEST_F(Acquirement, EveryClassByQueuedKeysGivesASuitableItem)
{
    const struct
    {
        char key;
        // The key D is a capital among small letters and still has to select books.
        item_class_type cls;
    } classes[] = {{'a', OBJ_WEAPONS}, {'b', OBJ_ARMOUR}, {'c', OBJ_JEWELLERY},  {'D', OBJ_BOOKS},
                   {'e', OBJ_STAVES},  {'f', OBJ_FOOD},   {'g', OBJ_MISCELLANY}, {'h', OBJ_GOLD}};
    for (const species_type species : {SP_HUMAN, SP_NAGA, SP_OGRE, SP_SPRIGGAN, SP_VAMPIRE})
    {
        you.species = species;
        for (const auto& c : classes)
        {
            // Without this the items of earlier rounds would pile up on the cell, and the one
            // found at the feet might not be this round's.
            clear_feet();
            keys(std::string("z") + c.key); // a key of no class asks again
            int index = -1;
            ASSERT_TRUE(acquirement_menu(OBJ_RANDOM, AQ_SCROLL, false, &index));
            // Reading the text also uses it up, so it is kept in a string for the two searches
            // that follow.
            const std::string all = seen();
            EXPECT_NE(all.find("What kind of item would you like to acquire? "), std::string::npos);
            EXPECT_NE(all.find("Something appears "), std::string::npos) << all;
            ASSERT_NE(index, NON_ITEM);
            EXPECT_EQ(item_at_feet(), index);
            const item_record& item = mitm[index];
            // A vampire who asks for food is given blood, so the finished item has changed class
            // to potions, not only its sub type.
            const item_class_type expected =
                c.cls == OBJ_FOOD && species == SP_VAMPIRE ? OBJ_POTIONS : c.cls;
            EXPECT_EQ(item.base_type, expected) << species << " " << c.key;
            EXPECT_TRUE(origin_is_acquirement(item));
            EXPECT_FALSE(item.flags & ISFLAG_CURSED);
            if (item.base_type == OBJ_WEAPONS)
            {
                // The item must suit the species now being played: the same key is tried for all
                // five, and a weapon too large for a spriggan, say, would fail here.
                EXPECT_TRUE(can_wield(&item, false, true)) << species;
            }
            if (item.base_type == OBJ_ARMOUR)
            {
                EXPECT_TRUE(can_wear_armour(item, false, true)) << species << " " << item.sub_type;
            }
            if (item.base_type == OBJ_POTIONS)
            {
                EXPECT_EQ(item.sub_type, POT_BLOOD);
            }
            if (item.base_type == OBJ_GOLD)
            {
                EXPECT_GT(item.quantity, 150);
            }
        }
    }
}

TEST_F(Acquirement, OnlyTheWizardCancels)
{
    // The key z belongs to no class. With AQ_SCROLL the prompt comes again, as in the test above;
    // with AQ_WIZMODE it ends the menu, which returns false and leaves nothing on the floor.
    keys("z");
    EXPECT_FALSE(acquirement_menu(OBJ_RANDOM, AQ_WIZMODE, false));
    EXPECT_NE(seen().find("Okay, then."), std::string::npos);
    EXPECT_EQ(item_at_feet(), NON_ITEM);
}

TEST_F(Acquirement, DeepWaterAndLavaSwallowTheGift)
{
    const struct
    {
        dungeon_feature_type feat;
        const char* sound;
    } cases[] = {{DNGN_DEEP_WATER, "You hear a splash."},
                 {DNGN_LAVA, "You hear a sizzling splash."}};
    for (const auto& c : cases)
    {
        grd(you.pos()) = c.feat;
        // Starts as a valid index, so that NON_ITEM afterwards must have been written by the call.
        // The menu still returns true: the gift was made and then lost to the terrain, which
        // counts as an acquirement.
        int index = 0;
        EXPECT_TRUE(acquirement_menu(OBJ_ARMOUR, AQ_SCROLL, false, &index));
        EXPECT_EQ(index, NON_ITEM);
        EXPECT_NE(seen().find(c.sound), std::string::npos);
        EXPECT_EQ(item_at_feet(), NON_ITEM);
    }
    // Quietly, nothing is said.
    EXPECT_TRUE(acquirement_menu(OBJ_ARMOUR, AQ_SCROLL, true));
    // The player's cell is still lava from the last round, so this gift sinks as well. The loop
    // has already read its own messages, which leaves only those of the quiet call to be found.
    EXPECT_EQ(seen(), "");
}

TEST_F(Acquirement, NoRoomForTheItemAfterFortyAttempts)
{
    // Every slot holds an Orb, which is never culled to make room.
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        mitm[i] = make_item(OBJ_ORBS, 0);
        mitm[i].pos = coord_def(2, 2);
    }
    // Unlike a gift that sinks, one that could not be made at all returns false.
    EXPECT_FALSE(acquirement_menu(OBJ_WEAPONS, AQ_SCROLL, false));
    EXPECT_NE(seen().find("The demon of the infinite void smiles upon you."), std::string::npos);
    EXPECT_FALSE(acquirement_menu(OBJ_WEAPONS, AQ_SCROLL, true));
    EXPECT_EQ(seen().find("The demon of the infinite void"), std::string::npos);
    // Gives the slots back, so that a full item table is not left behind for what runs next.
    for (int i = 0; i < MAX_ITEMS; ++i)
        mitm[i].clear();
}

TEST_F(Acquirement, WeaponsThePlayerCannotWieldNowAreThrownAway)
{
    // Every weapon made is refused while the player cannot wield it now, so
    // all forty attempts fail and the gift is lost.
    const struct
    {
        const char* what;
        int form;
        int berserk;
    } cases[] = {{"bat form", TRAN_BAT, 0}, {"berserk", TRAN_NONE, 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The armour made at the end of the first round lies on this cell and would break the
        // check for an empty cell in the second.
        clear_feet();
        // Both fields are written in each round, so the berserk case also ends the bat form of the
        // case before it.
        you.attribute[ATTR_CURRENT_FORM] = c.form;
        you.duration[DUR_BERSERKER] = c.berserk;
        int index = 0;
        EXPECT_FALSE(acquirement_menu(OBJ_WEAPONS, AQ_SCROLL, false, &index));
        EXPECT_NE(seen().find("The demon of the infinite void smiles upon you."),
                  std::string::npos);
        EXPECT_EQ(item_at_feet(), NON_ITEM);
        // Armour ignores what lasts only a while.
        EXPECT_TRUE(acquirement_menu(OBJ_ARMOUR, AQ_SCROLL, true, &index));
        EXPECT_EQ(item_at_feet(), index);
    }
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
    you.duration[DUR_BERSERKER] = 0;
}

TEST_F(Acquirement, BooksOfEveryKind)
{
    // Fixed, level and theme books for a caster; manuals for a fighter.
    std::set<int> kinds;
    you.skills[SK_SPELLCASTING] = 8;
    you.skills[SK_FIRE_MAGIC] = 8;
    for (int n = 0; n < 200; ++n)
    {
        item_record book = make_item(OBJ_BOOKS, 0);
        origin_set_gift(book, AQ_SCROLL);
        if (!acquire_book(book, AQ_SCROLL))
            continue;
        // Sub types 0 to 41 are folded into the single entry 0, so books 7 and 30 count as one
        // kind, while manuals and random books keep their own numbers.
        kinds.insert(book.sub_type <= 41 ? 0 : book.sub_type);
    }
    EXPECT_EQ(kinds.count(0), 1u);
    EXPECT_EQ(kinds.count(BOOK_RANDART_THEME), 1u);

    kinds.clear();
    // Wipes the caster's skills first; with axes as the only skill, all 20 books have to be
    // manuals.
    you.skills.init(0);
    you.skills[SK_AXES] = 10;
    for (int n = 0; n < 20; ++n)
    {
        item_record book = make_item(OBJ_BOOKS, 0);
        ASSERT_TRUE(acquire_book(book, AQ_SCROLL));
        EXPECT_EQ(book.sub_type, BOOK_MANUAL);
        EXPECT_GE(book.plus2, 3);
        EXPECT_LE(book.plus2, 17);
        // In a manual, plus holds the skill taught, so it must name a real one.
        EXPECT_FALSE(is_invalid_skill(book.plus));
    }

    // Xom's level books are of any level.
    std::set<int> levels;
    // Stops as soon as nine different levels have been met; 3000 is only a ceiling, needed because
    // draws that give another kind of book add nothing.
    for (int n = 0; n < 3000 && levels.size() < 9; ++n)
    {
        item_record book = make_item(OBJ_BOOKS, 0);
        origin_set_gift(book, GOD_XOM);
        // acquire_book must run first, since it sets the sub type tested after it. In a level
        // book, plus holds the level.
        if (acquire_book(book, GOD_XOM) && book.sub_type == BOOK_RANDART_LEVEL)
            levels.insert(book.plus);
    }
    EXPECT_EQ(levels.size(), 9u);
}

TEST_F(Acquirement, NoManualOfUseGivesABookOfSpellsInstead)
{
    // Every skill at 27: no manual weighs anything, and about half of the
    // draws ask for one; those start again a few times and then give a book
    // of spells.
    for (int sk = 0; sk < NUM_SKILLS; ++sk)
        you.skills[sk] = is_invalid_skill(sk) ? 0 : 27;
    for (int n = 0; n < 20; ++n)
    {
        item_record book = make_item(OBJ_BOOKS, 0);
        origin_set_gift(book, AQ_SCROLL);
        ASSERT_TRUE(acquire_book(book, AQ_SCROLL));
        EXPECT_NE(book.sub_type, BOOK_MANUAL);
        // Only a fixed book or a theme book will do as the substitute; a book of one level fails
        // here.
        EXPECT_TRUE(book.sub_type <= 41 || book.sub_type == BOOK_RANDART_THEME) << book.sub_type;
    }
}

TEST_F(Acquirement, AnAcquiredBookIsMarkedAsHad)
{
    you.skills[SK_SPELLCASTING] = 5;
    int index = NON_ITEM;
    ASSERT_TRUE(acquirement_menu(OBJ_BOOKS, AQ_SCROLL, true, &index));
    const item_record& book = mitm[index];
    // A manual is ruled out before its slots are read as spells, and empty slots are passed over
    // because SPELL_NO_SPELL is not a spell that can have been seen.
    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
        if (book.sub_type != BOOK_MANUAL && book_spells(book, slot) != SPELL_NO_SPELL)
        {
            EXPECT_TRUE(you.spells_seen[book_spells(book, slot)]);
        }
}
} // namespace
