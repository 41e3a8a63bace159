// Item selectors with their empty-choice sentences, evocation, warning
// inscriptions and the questions asked before acting on a protected item.
#include <gtest/gtest.h>

#include "config/ylua.h"
#include "foundation/string_utils.h"
#include "invent_fixture.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "menus/invent_select.h"
#include "monsters/monster_type.h"
#include "player/player_equip.h"
#include "player/species_type.h"
#include "player/transform.h"

namespace
{
// Checks the rules that decide which items a prompt offers and when acting on one needs a question
// first. Selectors and their empty-choice sentences come first, then evocation and inscription
// warnings, and at last confirm_inscribed_action, which turns such warnings into questions. Worn
// and wielded state is read from you.equip, which names pack slots, so the tests put items in the
// pack with give() and then point equip at them. Answers must be queued with type() before the
// call, and seen() and messages() empty what they return.
class ItemSelectors : public InventTest
{
};

// Works on its own copy and returns it, so the same item can stand in a table both unidentified
// and identified.
item_record known(item_record item)
{
    item.flags |= ISFLAG_IDENT_MASK;
    return item;
}
} // namespace

TEST_F(ItemSelectors, WhatEachSelectorTakes)
{
    item_record corpse = make_item(OBJ_CORPSES, CORPSE_BODY, 0, 200);
    corpse.plus = MONS_RAT;
    // The special field tells fresh from rotten here: 200 passes and 50 fails, for the corpse and
    // the chunk alike.
    item_record rotten = corpse;
    rotten.special = 50;
    item_record chunk = make_item(OBJ_FOOD, FOOD_CHUNK, 0, 200);
    chunk.plus = MONS_RAT;
    item_record rotten_chunk = chunk;
    rotten_chunk.special = 50;
    item_record manual = make_item(OBJ_BOOKS, BOOK_MANUAL);
    item_record destruction = make_item(OBJ_BOOKS, BOOK_DESTRUCTION);
    // A selector is either a SELECT_ code or an item class, in the same int. The class rows are
    // looser than equality: OBJ_WEAPONS takes staves, OBJ_MISSILES takes a club and OBJ_SCROLLS
    // takes books, though OBJ_BOOKS takes no scrolls. The book of destruction fits
    // SELECT_SPELLBOOK until it is identified, and SELECT_WIELD takes a deck but not a rune.
    const struct
    {
        item_record item;
        int selector;
        bool fits;
    } cases[] = {
        {make_item(OBJ_POTIONS, POT_HEALING), SELECT_ANY, true},
        {make_item(OBJ_WEAPONS, WPN_CLUB), SELECT_WIELD, true},
        {make_item(OBJ_STAVES, STAFF_FIRE), SELECT_WIELD, true},
        {make_item(OBJ_MISCELLANY, MISC_DECK_OF_ESCAPE), SELECT_WIELD, true},
        {make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT), SELECT_WIELD, false},
        {make_item(OBJ_POTIONS, POT_HEALING), SELECT_WIELD, false},
        {make_item(OBJ_STAVES, STAFF_FIRE), OBJ_WEAPONS, true},
        {make_item(OBJ_POTIONS, POT_HEALING), SELECT_UNIDENTIFIED, true},
        {known(make_item(OBJ_POTIONS, POT_HEALING)), SELECT_UNIDENTIFIED, false},
        {make_item(OBJ_BOOKS, 0), SELECT_SPELLBOOK, true},
        {manual, SELECT_SPELLBOOK, false},
        {destruction, SELECT_SPELLBOOK, true},
        {known(destruction), SELECT_SPELLBOOK, false},
        {corpse, SELECT_DRAINABLE_CORPSE, true},
        {rotten, SELECT_DRAINABLE_CORPSE, false},
        {make_item(OBJ_MISCELLANY, MISC_DECK_OF_ESCAPE), SELECT_DECK, true},
        {make_item(OBJ_MISSILES, MI_DART), SELECT_THROWABLE, true},
        {make_item(OBJ_POTIONS, POT_HEALING), SELECT_THROWABLE, false},
        {make_item(OBJ_WANDS, WAND_FLAME), SELECT_EVOCABLE, true},
        {make_item(OBJ_ARMOUR, ARM_ROBE), SELECT_WORN_ARMOUR, false},
        {make_item(OBJ_WEAPONS, WPN_CLUB), OBJ_MISSILES, true},
        {make_item(OBJ_ARMOUR, ARM_ROBE), OBJ_ARMOUR, true},
        {make_item(OBJ_BOOKS, 0), OBJ_SCROLLS, true},
        {make_item(OBJ_SCROLLS, SCR_IDENTIFY), OBJ_BOOKS, false},
        {make_item(OBJ_FOOD, FOOD_APPLE), OBJ_FOOD, true},
        // Food the player could not eat now: rotten flesh without a taste for it.
        {chunk, OBJ_FOOD, true},
        {rotten_chunk, OBJ_FOOD, false},
        {make_item(OBJ_JEWELLERY, RING_PROTECTION), OBJ_JEWELLERY, true},
        {make_item(OBJ_JEWELLERY, RING_PROTECTION), OBJ_POTIONS, false},
        {make_item(OBJ_POTIONS, POT_HEALING), 16, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item_matches_selector(c.item, c.selector), c.fits)
            << item_name(c.item, DESC_PLAIN) << " for " << c.selector;

    // The undead eat nothing; a full stomach does not matter.
    you.nutrition = 12000;
    EXPECT_TRUE(item_matches_selector(chunk, OBJ_FOOD));
    // Set after the table, since its food rows need a player who can eat.
    you.is_undead = US_FULLY_UNDEAD;
    EXPECT_FALSE(item_matches_selector(make_item(OBJ_FOOD, FOOD_APPLE), OBJ_FOOD));

    // Worn armour and equipped items by the pack slot.
    give(3, make_item(OBJ_ARMOUR, ARM_ROBE));
    // Lying in the pack is not enough; equip has to name slot 3.
    EXPECT_FALSE(item_matches_selector(you.inv[3], SELECT_EQUIPPED));
    you.equip[EQ_BODY_ARMOUR] = 3;
    EXPECT_TRUE(item_matches_selector(you.inv[3], SELECT_EQUIPPED));
    EXPECT_TRUE(item_matches_selector(you.inv[3], SELECT_WORN_ARMOUR));
}

TEST_F(ItemSelectors, TheWieldHookDecidesLast)
{
    // The table above refuses the rune for wielding, so a yes can come from the hook alone.
    const item_record rune = make_item(OBJ_MISCELLANY, MISC_RUNE_OF_ZOT);
    ylua.lua_execstring("function ch_item_wieldable(it) return true end", "test");
    EXPECT_TRUE(item_matches_selector(rune, SELECT_WIELD));
    EXPECT_FALSE(item_matches_selector(rune, OBJ_WEAPONS)) << "the class selector asks no hook";
    // The hook would stay defined in the Lua state after the call, so it is removed; the refusal
    // then returns.
    ylua.lua_execstring("ch_item_wieldable = nil", "test");
    EXPECT_FALSE(item_matches_selector(rune, SELECT_WIELD));
}

TEST_F(ItemSelectors, EmptyChoiceSentences)
{
    // The pack is empty throughout the table. That matters for OBJ_ARMOUR, whose sentence changes
    // with what is carried and worn, as the next test shows. Selectors without a sentence of their
    // own, among them OBJ_MISSILES and the number 40, share the one about any such object.
    const struct
    {
        int selector;
        const char* message;
    } cases[] = {
        {SELECT_ANY, "You aren't carrying anything."},
        {SELECT_WIELD, "You aren't carrying any weapons."},
        {SELECT_UNIDENTIFIED, "You don't have any unidentified items."},
        {SELECT_EQUIPPED, "You aren't carrying any such object."},
        {SELECT_SPELLBOOK, "You aren't carrying any spellbooks."},
        {SELECT_RECHARGEABLE, "You aren't carrying any rechargeable items."},
        {SELECT_ENCHANTABLE_ARMOUR,
         "You aren't carrying any armour which can be enchanted further."},
        {SELECT_DRAINABLE_CORPSE, "You aren't carrying any corpses which you can drain."},
        {SELECT_DECK, "You aren't carrying any decks from which to draw."},
        {SELECT_THROWABLE, "You aren't carrying any items that might be thrown or fired."},
        {SELECT_CUTTING, "You aren't carrying any sharp implements."},
        {SELECT_EVOCABLE, "You aren't carrying any items that can be evoked."},
        {SELECT_WORN_ARMOUR, "You aren't carrying any such object."},
        {OBJ_WEAPONS, "You aren't carrying any weapons."},
        {OBJ_MISSILES, "You aren't carrying any such object."},
        {OBJ_ARMOUR, "You aren't carrying any armour."},
        {OBJ_WANDS, "You aren't carrying any wands."},
        {OBJ_FOOD, "You aren't carrying any food."},
        {OBJ_SCROLLS, "You aren't carrying any books or scrolls."},
        {OBJ_POTIONS, "You aren't carrying any potions."},
        {OBJ_BOOKS, "You aren't carrying any books or scrolls."},
        {OBJ_CORPSES, "You aren't carrying any corpses which you can drain."},
        {OBJ_GOLD, "You aren't carrying any such object."},
        {40, "You aren't carrying any such object."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(no_selectable_items_message(c.selector), c.message) << c.selector;
    EXPECT_FALSE(any_item_matches_selector(SELECT_ANY));
    give(0, make_item(OBJ_POTIONS, POT_HEALING));
    EXPECT_TRUE(any_item_matches_selector(SELECT_ANY));
    EXPECT_FALSE(any_item_matches_selector(OBJ_WANDS));
}

TEST_F(ItemSelectors, ArmourMessagesInTheirOrder)
{
    // A dragon's body fits no body armour.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_DRAGON;
    give(0, make_item(OBJ_ARMOUR, ARM_LEATHER_ARMOUR));
    // Without this the next sentence might be tested on armour that can be worn.
    ASSERT_FALSE(item_usable_in_form(you.inv[0]));
    EXPECT_EQ(no_selectable_items_message(OBJ_ARMOUR),
              "You aren't carrying any armour you can wear in your current form.");
    // The armour is still unusable in this form, so both sentences could apply; the one about worn
    // armour wins.
    you.equip[EQ_BODY_ARMOUR] = 0;
    EXPECT_EQ(no_selectable_items_message(OBJ_ARMOUR), "Your armour is currently melded into you.");
    // The form is put back so that the dragon does not outlast this test.
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;
}

TEST_F(ItemSelectors, EvocationWithAndWithoutMessages)
{
    // give() returns the pack slot itself, not a copy, so the equip changes at the end apply to
    // these very items.
    item_record& reaching = give(0, known(make_item(OBJ_WEAPONS, WPN_CLUB, 0, SPWPN_REACHING)));
    item_record& empty_wand = give(1, make_item(OBJ_WANDS, WAND_FLAME));
    empty_wand.plus2 = -1;
    item_record& deck = give(2, make_item(OBJ_MISCELLANY, MISC_DECK_OF_ESCAPE));
    item_record& lantern = give(3, make_item(OBJ_MISCELLANY, MISC_LANTERN_OF_SHADOWS));
    item_record& ball = give(4, make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_SEEING));
    item_record& club = give(5, make_item(OBJ_WEAPONS, WPN_CLUB));
    item_record& potion = give(6, make_item(OBJ_POTIONS, POT_HEALING));
    item_record& channel = give(7, known(make_item(OBJ_STAVES, STAFF_CHANNELING)));
    item_record& fire = give(8, known(make_item(OBJ_STAVES, STAFF_FIRE)));
    // The same kind of staff as the one before, but unidentified, to show what the known flag
    // changes.
    item_record& unknown_staff = give(9, make_item(OBJ_STAVES, STAFF_FIRE));
    const std::string wielded_only = "plain:That item can only be evoked when wielded.\n";
    const std::string never = "plain:That item cannot be evoked!\n";
    // The known flag lets the answer use the item's real kind. With it the unidentified staff of
    // fire is refused for good; without it the staff is treated as something that might work when
    // wielded. The all_wands flag lets a wand pass without charges.
    const struct
    {
        const item_record* item;
        bool known, all_wands, result;
        std::string said;
    } cases[] = {
        {&reaching, true, false, false, wielded_only},
        {&empty_wand, true, false, false, "plain:This wand has no charges.\n"},
        {&empty_wand, true, true, true, ""},
        {&deck, true, false, false, wielded_only},
        {&lantern, true, false, false, never},
        {&ball, true, false, true, ""},
        {&club, true, false, false, never},
        {&potion, true, false, false, never},
        {&channel, true, false, false, wielded_only},
        {&fire, true, false, false, never},
        {&unknown_staff, false, false, false, wielded_only},
        {&unknown_staff, true, false, false, never},
    };
    for (const auto& c : cases)
    {
        messages();
        EXPECT_EQ(item_is_evocable(*c.item, c.known, c.all_wands, true), c.result)
            << item_name(*c.item, DESC_PLAIN);
        EXPECT_EQ(messages(), c.said) << item_name(*c.item, DESC_PLAIN);
        // Without messages nothing is said and the answer is the same.
        EXPECT_EQ(item_is_evocable(*c.item, c.known, c.all_wands, false), c.result);
        EXPECT_EQ(messages(), "");
    }
    // The club of reaching and the deck, both refused in the table, pass once equip names their
    // slots, 0 and then 2.
    you.equip[EQ_WEAPON] = 0;
    EXPECT_TRUE(item_is_evocable(reaching, true, false, true));
    you.equip[EQ_WEAPON] = 2;
    EXPECT_TRUE(item_is_evocable(deck, true, false, true));
    EXPECT_TRUE(item_matches_selector(empty_wand, SELECT_EVOCABLE)) << "all wands pass";
}

TEST_F(ItemSelectors, InscriptionsThatWarn)
{
    // A warning is an exclamation mark followed by the operation's letter, or by a star for any
    // operation, and it may sit inside other text. Evoking and zapping overlap: !z warns for both
    // Z and v, and !Z also warns for v, but !V does not warn for Z. The reversed q! and a lone
    // mark do nothing.
    const struct
    {
        const char* inscription;
        int operation;
        bool warns;
    } cases[] = {
        {"!q", 'q', true},  {"!q", 'r', false}, {"!*", 'd', true},     {"!*", 'w', true},
        {"!z", 'Z', true},  {"!z", 'v', true},  {"!V", 'v', true},     {"!Z", 'v', true},
        {"!V", 'Z', false}, {"q!", 'q', false}, {"a !w b", 'w', true}, {"", 'w', false},
        {"!", 'w', false},
    };
    item_record item = make_item(OBJ_POTIONS, POT_HEALING);
    for (const auto& c : cases)
    {
        item.inscription = c.inscription;
        EXPECT_EQ(inscription_warns(item, c.operation), c.warns)
            << c.inscription << " for " << static_cast<char>(c.operation);
    }
}

namespace
{
// Covers the questions themselves. The expected wording is built with item_name, so a change to
// how items are named does not break these tests.
class Confirmations : public InventTest
{
protected:
    // The item's name in the questions.
    static std::string named(const item_record& item)
    {
        return item_name(item, DESC_INVENTORY, false, false, true);
    }
};
} // namespace

TEST_F(Confirmations, QuestionsForEachOperation)
{
    item_record& potion = give(0, make_item(OBJ_POTIONS, POT_HEALING));
    potion.inscription = "!q";
    type("n");
    EXPECT_FALSE(confirm_inscribed_action(potion, 'q'));
    EXPECT_NE(seen().find("Really quaff " + named(potion) + "?"), std::string::npos);
    type("Y");
    EXPECT_TRUE(confirm_inscribed_action(potion, 'q'));
    type("");
    EXPECT_TRUE(confirm_inscribed_action(potion, 'r')) << "no question for another key";

    // "!*": every key asks, with "choose" for keys without a verb.
    potion.inscription = "!*";
    // The operation key picks the verb. The item stays a potion throughout, so these questions are
    // asked whether or not it could be fired, eaten or taken off.
    const struct
    {
        int key;
        const char* verb;
    } verbs[] = {{'w', "wield"},         {'x', "examine"},  {'v', "evoke"},  {'r', "read"},
                 {'p', "sacrifice"},     {'f', "fire"},     {'e', "eat"},    {'d', "drop"},
                 {'Z', "zap"},           {'T', "take off"}, {'R', "remove"}, {'Q', "quiver"},
                 {'M', "memorise from"}, {'k', "choose"}};
    for (const auto& v : verbs)
    {
        type("n");
        EXPECT_FALSE(confirm_inscribed_action(potion, v.key));
        EXPECT_NE(seen().find(std::string("Really ") + v.verb + " " + named(potion) + "?"),
                  std::string::npos)
            << v.verb;
    }
    // For a vampire the same key e reads as drain instead of eat.
    you.species = SP_VAMPIRE;
    type("n");
    confirm_inscribed_action(potion, 'e');
    EXPECT_NE(seen().find("Really drain "), std::string::npos);
    you.species = SP_HUMAN;

    // Destruction by an effect: refused without a question.
    type("");
    // The inscription is still !* here; D is refused under it as well as under !D, and no key is
    // read.
    EXPECT_FALSE(confirm_inscribed_action(potion, 'D'));
    potion.inscription = "!D";
    EXPECT_FALSE(confirm_inscribed_action(potion, 'D'));
    // Wear and put on of the wrong class: no question.
    potion.inscription = "!W !P";
    EXPECT_TRUE(confirm_inscribed_action(potion, 'W'));
    EXPECT_TRUE(confirm_inscribed_action(potion, 'P'));
    // seen() was last read after the drain question, so this covers the two refusals of D as well
    // as W and P.
    EXPECT_TRUE(seen().find("Really") == std::string::npos);

    // An item lying elsewhere is named with its article.
    item_record floor = make_item(OBJ_POTIONS, POT_HEALING);
    floor.inscription = "!q";
    type("n");
    confirm_inscribed_action(floor, 'q');
    EXPECT_NE(seen().find("Really quaff " + item_name(floor, DESC_NOCAP_A, false, false, true)),
              std::string::npos);
}

TEST_F(Confirmations, DisplacedEquipment)
{
    // Wielding over a protected weapon: the new weapon's question first.
    item_record& old_club = give(0, make_item(OBJ_WEAPONS, WPN_CLUB));
    // The mace has no inscription yet, so the first question comes from the club it would
    // displace: !w on a wielded weapon also guards it against being unwielded.
    item_record& mace = give(1, make_item(OBJ_WEAPONS, WPN_MACE));
    you.equip[EQ_WEAPON] = 0;
    old_club.inscription = "!w";
    type("n");
    EXPECT_FALSE(confirm_inscribed_action(mace, 'w'));
    EXPECT_NE(seen().find("Really unwield " + named(old_club) + "?"), std::string::npos);
    mace.inscription = "!w";
    // Y agrees to wield the mace, n refuses to unwield the club. Both must be agreed to, so the
    // result is a refusal.
    type("Yn");
    EXPECT_FALSE(confirm_inscribed_action(mace, 'w'));
    // Kept in a string, since seen() empties the record and two searches are needed.
    const std::string both = seen();
    const size_t first = both.find("Really wield " + named(mace));
    const size_t second = both.find("Really unwield " + named(old_club));
    // Both must be found before they are compared: a missing second question gives npos, the
    // largest value, and the order check would still pass.
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);

    // Wearing a helmet over a protected one.
    item_record& cap = give(2, make_item(OBJ_ARMOUR, ARM_CAP));
    // The helmet would displace the cap from the same slot. The cap's !T is what asks, since
    // putting the helmet on means taking the cap off.
    item_record& helmet = give(3, make_item(OBJ_ARMOUR, ARM_HELMET));
    you.equip[EQ_HELMET] = 2;
    cap.inscription = "!T";
    type("n");
    EXPECT_FALSE(confirm_inscribed_action(helmet, 'W'));
    EXPECT_NE(seen().find("Really take off " + named(cap) + "?"), std::string::npos);
    // "!W" on the worn helmet itself: only the displacement check runs.
    cap.inscription = "!W";
    type("");
    EXPECT_TRUE(confirm_inscribed_action(cap, 'W'));

    // Putting on an amulet over one protected by "!T" or "!R"; rings never
    // ask about the worn rings.
    item_record& worn = give(4, make_item(OBJ_JEWELLERY, AMU_RAGE));
    item_record& amulet = give(5, make_item(OBJ_JEWELLERY, AMU_RAGE + 1));
    you.equip[EQ_AMULET] = 4;
    // The worn amulet is guarded under either letter and by the star, and the question says remove
    // each time.
    for (const char* protection : {"!T", "!R", "!*"})
    {
        worn.inscription = protection;
        type("n");
        EXPECT_FALSE(confirm_inscribed_action(amulet, 'P')) << protection;
        EXPECT_NE(seen().find("Really remove " + named(worn) + "?"), std::string::npos);
    }
    item_record& ring = give(6, make_item(OBJ_JEWELLERY, RING_PROTECTION));
    item_record& new_ring = give(7, make_item(OBJ_JEWELLERY, RING_PROTECTION_FROM_FIRE));
    you.equip[EQ_LEFT_RING] = 6;
    // The star would warn for any operation, so the missing question shows that a worn ring is not
    // protected from a new one this way.
    ring.inscription = "!*";
    type("");
    EXPECT_TRUE(confirm_inscribed_action(new_ring, 'P'));
    // The displacement check gives the same answer when called by itself.
    EXPECT_TRUE(confirm_displacing_equipped(new_ring, 'P'));
}
