// The wizard commands on items, driven through their keys with typed
// answers: creating an item of each class, curses, artefact values and the
// level's item lists.
#include <string>

#include <gtest/gtest.h>

#include "foundation/string_utils.h"
#include "items/blood_potions.h"
#include "items/decks.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/randart.h"
#include "items/randart_roll.h"
#include "items/randart_unrand.h"
#include "monster_rules/mon_names.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/skills2.h"
#include "religion/religion.h"
#include "wizard/wizard_items.h"
#include "wizard_fixture.h"
#include "world/env.h"

namespace
{
// Feeds the item commands their answers and inspects what ends up under the player or in pack slot
// 0. Creation tests detach the square's old stack with clear_underfoot(), dispatch the 'o' key and
// look at underfoot(), which is null if nothing was made. Tests on carried items first fill slot 0
// with pack_item() and answer a for it. The tables pair an answer string with the expected item or
// message, so a new prompt in a command shifts the answers of its rows.
class WizardItemsTest : public WizardTest
{
protected:
    void SetUp() override
    {
        WizardTest::SetUp();
        // Typed monster names, such as the rat for a corpse, are looked up by name, so the cache
        // is filled first.
        init_monster_name_cache();
    }

    // The top item under the player, or null.
    static const item_record* underfoot()
    {
        const int i = igrd(you.pos());
        return i == NON_ITEM ? nullptr : &mitm[i];
    }
    // Resets just the square's index; the item records themselves stay in mitm.
    static void clear_underfoot() { igrd(you.pos()) = NON_ITEM; }

    // The reference is to the live slot, so a second call overwrites the item that an earlier
    // reference still names.
    static item_record& pack_item(item_class_type cls, int sub_type)
    {
        item_record& item = you.inv[0];
        item.clear();
        item.base_type = cls;
        item.sub_type = static_cast<uint8_t>(sub_type);
        item.quantity = 1;
        item.pos = coord_def(-1, -1);
        item.link = 0;
        return item;
    }
};

TEST_F(WizardItemsTest, EachClassKeyMakesItsItemUnderThePlayer)
{
    // The first key chooses the class, and a name or a number counted from 1 the type. A second
    // Enter, as in "club\r\r", leaves the follow-up question empty. Gold takes its amount from the
    // answer; the other quantities are the command's own.
    const struct
    {
        char key;
        const char* answers;
        item_class_type cls;
        int quantity;
    } cases[] = {
        {')', "club\r\r", OBJ_WEAPONS, 1},
        {'[', "3\r\r", OBJ_ARMOUR, 1},
        {'?', "1\r", OBJ_SCROLLS, 12},
        {'!', "2\r", OBJ_POTIONS, 12},
        {'(', "arrow\r\r", OBJ_MISSILES, 30},
        {'%', "1\r", OBJ_FOOD, 12},
        {'=', "1\r", OBJ_JEWELLERY, 1},
        {':', "1\r", OBJ_BOOKS, 1},
        {'|', "1\r", OBJ_STAVES, 1},
        {'}', "lamp\r", OBJ_MISCELLANY, 1},
        {'o', "", OBJ_ORBS, 1},
        {'$', "250\r", OBJ_GOLD, 250},
        {'X', "rat\r", OBJ_CORPSES, 1},
        {'/', "1\r", OBJ_WANDS, 1},
    };
    for (const auto& c : cases)
    {
        clear_underfoot();
        said();
        dispatch('o', std::string(1, c.key) + c.answers);
        const std::string text = said();
        const item_record* item = underfoot();
        // Stops the test here, as the lines below dereference the pointer.
        ASSERT_NE(item, nullptr) << c.key << text;
        EXPECT_EQ(item->base_type, c.cls) << c.key;
        EXPECT_EQ(item->quantity, c.quantity) << c.key;
        EXPECT_TRUE(has(text, "Something appears")) << c.key << text;
        EXPECT_FALSE(you.turn_is_over);
    }
    clear_underfoot();
    dispatch('o', "[3\r\r");
    ASSERT_NE(underfoot(), nullptr);
    // Typed numbers start at 1 and sub types at 0, so 3 gives 2.
    EXPECT_EQ(underfoot()->sub_type, 2);
    clear_underfoot();
    dispatch('o', ")club\r\r");
    ASSERT_NE(underfoot(), nullptr);
    EXPECT_TRUE(has(lowercase_string(item_name(*underfoot(), DESC_PLAIN)), "club"));
}

TEST_F(WizardItemsTest, CreationRefusesCancelsAndUnknownNames)
{
    // Escape, an empty name, zero gold and numbers out of range cancel, while names that match
    // nothing get messages of their own. For scrolls, 26 is just out of range, since 25 is
    // accepted as sub type 24 in a later test. Decks refuse both 0 and 128 cards. Rows such as
    // "}rune\r\x1b" give up at a second question, after the type was already found.
    const struct
    {
        const char* answers;
        const char* said;
    } cases[] = {
        {"\x1b", "Okay, then."},
        {"j\x1b", "Okay, then."},
        {"$0\r", "Okay, then."},
        {")\r", "Okay, then."},
        {")zzqqzz\r", "No such item."},
        {"?999\r", "Okay, then."},
        {"?26\r", "Okay, then."},
        {"?-2\r", "Okay, then."},
        {":manual\rzzqqzz\r", "Sorry, no books on that skill today."},
        {"}rune\r\x1b", "Okay, then."},
        {"}legendary deck of wonders\r0\r", "Okay, then."},
        {"}legendary deck of wonders\r128\r", "Okay, then."},
        {"}deck\rz\x1b", "Okay, then."},
        {"Xzzqqzz\r", "No such monster."},
    };
    for (const auto& c : cases)
    {
        clear_underfoot();
        said();
        dispatch('o', c.answers);
        EXPECT_TRUE(has(said(), c.said)) << c.answers;
        // The message alone is not enough: a cancelled creation must not leave a half-made item on
        // the floor.
        EXPECT_EQ(underfoot(), nullptr) << c.answers;
    }
}

TEST_F(WizardItemsTest, CursesToggleOnlyForWearableClasses)
{
    item_record& sword = pack_item(OBJ_WEAPONS, 1);
    dispatch('C', "a");
    EXPECT_TRUE(item_cursed(sword));
    dispatch('C', "a");
    EXPECT_FALSE(item_cursed(sword));
    // Replaces the sword in slot 0, so both refusals below are about the potion.
    pack_item(OBJ_POTIONS, 1);
    said();
    dispatch('C', "a");
    EXPECT_TRUE(has(said(), "That type of item cannot be cursed."));
    dispatch('v', "a");
    EXPECT_TRUE(has(said(), "That item is not an artefact!"));
}

TEST_F(WizardItemsTest, TheItemListsShowStacksAndFloorItems)
{
    clear_underfoot();
    dispatch('o', "$17\r");
    // Drops the creation messages, so that the list's heading is at position 0 of the text read
    // next.
    said();
    dispatch('\'');
    const std::string text = said();
    EXPECT_EQ(text.rfind("Item stacks (by location and top item):\n", 0), 0u) << text;
    EXPECT_TRUE(has(text, "Floor items (stacks only show top item):")) << text;
    EXPECT_TRUE(has(text, " at (40,35): 17 gold pieces")) << text;
}
// What the finishing questions and the artefact, rune and deck searches
// make of a typed name; -1 leaves a field unchecked.
TEST_F(WizardItemsTest, NamesFinishWithTheirQuestionsAndFindArtefactsRunesAndDecks)
{
    // Numbers are again one more than the sub type: "=7\r" gives 6. For the decks, the number
    // before the last Enter is the card count and ends up in plus, so "bo3" gives 3. A null
    // name_part skips the name check.
    const struct
    {
        const char* answers;
        int sub_type, plus, plus2, special;
        const char* name_part;
    } cases[] = {
        {"/1\r", 0, 24, -1, -1, nullptr},
        {"=2\r", 1, 5, -1, -1, nullptr},
        {"=7\r", 6, 5, 5, -1, nullptr},
        {"|14\r", 13, 1700, 1700, -1, nullptr},
        {"?25\r", 24, -1, -1, -1, nullptr},
        {")long sword\rflaming\r", -1, -1, -1, SPWPN_FLAMING, "flaming"},
        {")singing sword\r", -1, 7, 7, 181, "singing sword"},
        {"[robe of augmentation\r", -1, -1, -1, -1, "robe of augmentation"},
        {"=ring of shadows\r", -1, -1, -1, -1, "ring of shadows"},
        {"}rune\rm", MISC_RUNE_OF_ZOT, RUNE_ABYSSAL, -1, -1, "abyssal"},
        {"}abyssal rune of zot\r", MISC_RUNE_OF_ZOT, RUNE_ABYSSAL, -1, -1, "abyssal"},
        {"}legendary deck of wonders\r5\r", MISC_DECK_OF_WONDERS, 5, -1, 2, "wonders"},
        {"}cards\rc4\r", MISC_DECK_OF_ESCAPE, 4, -1, 2, "escape"},
        {"}deck of d\ra2\r", MISC_DECK_OF_ESCAPE, 2, -1, 0, "escape"},
        {"}deck\rbo3\r", MISC_DECK_OF_DESTRUCTION, 3, -1, 1, "destruction"},
    };
    for (const auto& c : cases)
    {
        clear_underfoot();
        said();
        dispatch('o', c.answers);
        const std::string text = said();
        const item_record* item = underfoot();
        ASSERT_NE(item, nullptr) << c.answers << text;
        // The flaming row compares the weapon's brand instead of the raw special field, and it is
        // recognised by its name_part, so changing that text changes what is compared. The null
        // test comes first because a std::string cannot be built from a null pointer.
        const int special = c.name_part && std::string(c.name_part) == "flaming"
                                ? weapon_brand_of(*item)
                                : item->special;
        // Same order as wanted, and the field number in a failure message is the index: 0 sub
        // type, 1 plus, 2 plus2, 3 special.
        const int found[] = {item->sub_type, item->plus, item->plus2, special};
        const int wanted[] = {c.sub_type, c.plus, c.plus2, c.special};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_TRUE(wanted[i] < 0 || found[i] == wanted[i])
                << c.answers << " field " << i << ": " << found[i];
        }
        if (c.name_part)
        {
            EXPECT_TRUE(has(lowercase_string(item_name(*item, DESC_PLAIN)), c.name_part))
                << c.answers << " " << item_name(*item, DESC_PLAIN);
        }
    }
    // The deck of the last row still lies under the player, so these two checks depend on that row
    // staying last.
    EXPECT_TRUE(is_deck(*underfoot()));
    EXPECT_EQ(cards_in_deck(*underfoot()), 3);
    // A typed fixed artefact or unrandart is made once: it exists now.
    EXPECT_EQ(get_fixed_artefact_state(OBJ_WEAPONS, 181), FIXED_ART_EXISTS);
}

TEST_F(WizardItemsTest, BloodAgesAndManualsAreAsked)
{
    clear_underfoot();
    const int now = you.num_turns;
    // The prompt counts from 1, hence the added 1. The second answer is the age: 10 puts the first
    // timer at now + 510, and the empty answer further down at now + 2500.
    dispatch('o', "!" + std::to_string(POT_BLOOD + 1) + "\r10\r");
    ASSERT_NE(underfoot(), nullptr);
    const StoreVector& timers = underfoot()->props[BLOOD_TIMER_KEY].get_vector();
    // One timer for each of the 12 potions made.
    ASSERT_EQ(timers.size(), 12u);
    EXPECT_EQ(timers[0].get_long(), now + 510);
    clear_underfoot();
    dispatch('o', "!" + std::to_string(POT_BLOOD + 1) + "\r\r");
    EXPECT_EQ(underfoot()->props[BLOOD_TIMER_KEY].get_vector()[0].get_long(), now + 2500);
    clear_underfoot();
    dispatch('o', ":manual\rfighting\r");
    ASSERT_NE(underfoot(), nullptr);
    EXPECT_EQ(underfoot()->sub_type, BOOK_MANUAL);
    EXPECT_EQ(underfoot()->plus, SK_FIGHTING);
    // Held to a range from 3 to 17 rather than to one value.
    EXPECT_GE(underfoot()->plus2, 3);
    EXPECT_LE(underfoot()->plus2, 17);
}

TEST_F(WizardItemsTest, PackItemsTurnIntoArtefactsAndGodGifts)
{
    item_record& sword = pack_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    // The Enter leaves the question about a god unanswered.
    dispatch('+', "a\r");
    ASSERT_TRUE(is_random_artefact(sword));
    const int32_t first_seed = sword.special;
    // The sword is an artefact by now, so the command asks before making it anew; n keeps it,
    // which the unchanged seed in special shows.
    dispatch('+', "an");
    EXPECT_EQ(sword.special, first_seed);
    EXPECT_TRUE(has(said(), "Okay, then."));
    dispatch('+', "ayMakhleb\r");
    EXPECT_TRUE(is_random_artefact(sword));
    // A god's gift is recorded as the negated god number in the monster origin field.
    EXPECT_EQ(sword.orig_monnum, -GOD_MAKHLEB);
    EXPECT_TRUE(has(said(), "God gift of Makhleb."));
    dispatch('+', "ayzzqq\r");
    EXPECT_TRUE(has(said(), "No such god, leaving item origin alone."));

    item_record& book = pack_item(OBJ_BOOKS, 0);
    // A book has a further question after the god, and Escape there leaves it an ordinary book.
    dispatch('+', "a\r\x1b");
    EXPECT_FALSE(is_random_artefact(book));
    EXPECT_TRUE(has(said(), "Okay, then."));
    dispatch('+', "a\rxl");
    EXPECT_TRUE(is_random_artefact(book));
    EXPECT_EQ(book.sub_type, BOOK_RANDART_LEVEL);

    pack_item(OBJ_POTIONS, 1);
    said();
    dispatch('+', "a");
    EXPECT_TRUE(has(said(), "That item cannot be turned into an artefact."));
}

TEST_F(WizardItemsTest, EveryArtefactIsMadeOnThePlayersSquare)
{
    // Older items on the square would be counted in the stack below but not among the "Made "
    // lines.
    clear_underfoot();
    said();
    dispatch('|');
    const std::string text = said();
    int made = 0;
    for (size_t at = text.find("Made "); at != std::string::npos; at = text.find("Made ", at + 1))
        ++made;
    int real_rows = 0;
    for (int row = 0; row < NO_UNRANDARTS; ++row)
        real_rows += unrandart_table[row].base_type != OBJ_UNASSIGNED;
    EXPECT_EQ(made, real_rows + 11 + 1) << text;
    EXPECT_TRUE(has(text, "Singing Sword\n")) << text;
    int stack = 0;
    // Follows the links from the top item down to NON_ITEM; an equal count shows that each item
    // reported as made really lies here.
    for (int i = igrd(you.pos()); i != NON_ITEM; i = mitm[i].link)
        ++stack;
    EXPECT_EQ(stack, made);
}
} // namespace
