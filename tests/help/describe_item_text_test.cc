// The long item description in its three forms (the item screen's, the
// short one and the dump's) over a descriptions database of the test's
// own: the database part with its quotation and fallbacks, the join of a
// wand's, missile's or chunk's text to its paragraph, the class paragraphs
// of the classes written here, weight and curse; the spell table and the
// card lists of decks.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "description_db_fixture.h"
#include "foundation/string_utils.h"
#include "help/describe.h"
#include "help/describe_item_text.h"
#include "items/decks.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/itemprop_tables.h"
#include "magic/spl-util.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/mutation.h"
#include "religion/religion.h"
#include "test_items.h"

namespace
{
constexpr uint32_t TYPE = ISFLAG_TYPE_KNOWN;
constexpr uint32_t PLUSES = ISFLAG_PLUSES_KNOWN;

const std::string ITEMS = "%%%%\n"
                          "wand of fire\n\nFlames leap from it.\n"
                          "%%%%\n"
                          "arrow\n\nA shaft with a point.\n"
                          "%%%%\n"
                          "potion of healing\n\nIt mends wounds.\n"
                          "%%%%\n"
                          "chunk of flesh\n\nMeat, raw.\n"
                          "%%%%\n"
                          "amulet of rage\n\nIt makes you angry.\n"
                          "%%%%\n";
// The potion's quotation is longer than the screen.
std::string long_quote()
{
    std::string text;
    for (int line = 0; line < 30; ++line)
        text += "Too long to show.\n";
    return text;
}
const std::string QUOTES = "%%%%\nwand of fire\n\n\"Hot.\"\n%%%%\npotion of healing\n\n"
                           + long_quote() + "%%%%\nring of regeneration\n\n\"Mend.\"\n%%%%\n";

class ItemTextTest : public DescriptionDbTest
{
protected:
    void SetUp() override
    {
        DescriptionDbTest::SetUp();
        build_item_prop_index();
        init_monster_table();
        reset_type_id_table();
        empty_player_pack();
        you.species = SP_HUMAN;
        you.religion = GOD_NO_GOD;
        saved_dump_book_spells = options.dump_book_spells;
        open_databases({{"descript/items.txt", ITEMS}, {"database/quotes.txt", QUOTES}});
    }
    void TearDown() override
    {
        options.dump_book_spells = saved_dump_book_spells;
        you.mutations.init(0);
        empty_player_pack();
        reset_type_id_table();
        DescriptionDbTest::TearDown();
    }
    bool saved_dump_book_spells = true;
};

item_record item(item_class_type cls, int sub, uint32_t flags = 0, int plus = 0, int plus2 = 0)
{
    item_record it = make_item(cls, sub, flags);
    it.plus = static_cast<int16_t>(plus);
    it.plus2 = static_cast<int16_t>(plus2);
    return it;
}

struct forms
{
    std::string verbose, terse, dump;
};
forms all_forms(const item_record& it)
{
    return {item_description_text(it, true), item_description_text(it, false),
            item_description_text(it, false, true)};
}
} // namespace

TEST_F(ItemTextTest, TheThreeFormsOfEveryClass)
{
    item_record cursed_ring = item(OBJ_JEWELLERY, RING_REGENERATION, TYPE | ISFLAG_CURSE_KNOWN);
    cursed_ring.flags |= ISFLAG_CURSED;
    item_record arrows = item(OBJ_MISSILES, MI_ARROW, TYPE);
    arrows.quantity = 9;
    item_record chunk = item(OBJ_FOOD, FOOD_CHUNK, TYPE, MONS_RAT);
    chunk.special = 200; // fresh
    item_record corpse = item(OBJ_CORPSES, CORPSE_BODY, TYPE, MONS_RAT);
    corpse.special = 50; // rotting

    const std::string ammo = "$All pieces of ammunition may get destroyed upon impact. Enchantment "
                             "reduces the chances of such loss.$It can be maximally enchanted to "
                             "+9.";
    const struct
    {
        const char* what;
        item_record it;
        forms want;
    } cases[] = {
        // An unknown wand without an entry: its name with the article and
        // a blank take the place of the full stop and line end.
        {"unknown wand",
         item(OBJ_WANDS, WAND_FIRE),
         {"An iron wand$$An iron wand $$$It weighs around 10.0 aum. ",
          "An iron wand$$An iron wand $", "$$[wand]$"}},
        {"unknown wand known empty",
         item(OBJ_WANDS, WAND_FIRE, PLUSES),
         {"An iron wand (0)$$An iron wand (0) $Unfortunately, it has no charges left.$$$It weighs "
          "around 10.0 aum. ",
          "An iron wand (0)$$An iron wand (0) $Unfortunately, it has no charges left.$",
          "$$[wand]$Unfortunately, it has no charges left.$"}},
        // A known wand: its entry and quotation keep their last visible
        // characters; the charge lines follow the blank.
        {"known wand, charges unknown",
         item(OBJ_WANDS, WAND_FIRE, TYPE, 4),
         {"A wand of fire$$Flames leap from it.\n$\"Hot.\" $It can have at most 15 charges.$$$It "
          "weighs around 10.0 aum. ",
          "A wand of fire$$Flames leap from it.\n$\"Hot.\" $It can have at most 15 charges.$",
          "$$[wand of fire]$It can have at most 15 charges.$"}},
        {"known wand, full",
         item(OBJ_WANDS, WAND_FIRE, TYPE | PLUSES, 15),
         {"A wand of fire (15)$$Flames leap from it.\n$\"Hot.\" $It is fully charged.$$$It weighs "
          "around 10.0 aum. ",
          "A wand of fire (15)$$Flames leap from it.\n$\"Hot.\" $It is fully charged.$",
          "$$[wand of fire]$It is fully charged.$"}},
        {"wand seen empty",
         item(OBJ_WANDS, WAND_FIRE, TYPE, 3, -1),
         {"A wand of fire {empty}$$Flames leap from it.\n$\"Hot.\" $It can have at most 15 charges."
          "$Unfortunately, it has no charges left.$$$It weighs around 10.0 aum. ",
          "A wand of fire {empty}$$Flames leap from it.\n$\"Hot.\" $It can have at most 15 charges."
          "$Unfortunately, it has no charges left.$",
          "$$[wand of fire]$It can have at most 15 charges.$Unfortunately, it has no charges "
          "left.$"}},
        // A known kind without an entry shows the error text, joined too.
        {"known wand without entry",
         item(OBJ_WANDS, WAND_FLAME, TYPE, 4),
         {"A wand of flame$$[ERROR: no desc for item name 'wand of flame'] $It can have at most "
          "24 charges.$$$It weighs around 10.0 aum. ",
          "A wand of flame$$[ERROR: no desc for item name 'wand of flame'] $It can have at most "
          "24 charges.$",
          "$$[wand of flame]$It can have at most 24 charges.$"}},
        // Missiles join as wands do; the weight is one arrow's, in tenths.
        {"arrows",
         arrows,
         {"9 arrows$$A shaft with a point. " + ammo + "$$It weighs around 0.5 aum. ",
          "9 arrows$$A shaft with a point. " + ammo, "$$[arrow]" + ammo}},
        // The quotation that would not fit beside the text is left out.
        {"potion with a long quotation",
         item(OBJ_POTIONS, POT_HEALING, TYPE),
         {"A potion of healing$$It mends wounds.\n$$It weighs around 4.0 aum. ",
          "A potion of healing$$It mends wounds.\n", "$$[potion of healing]"}},
        {"unknown scroll",
         item(OBJ_SCROLLS, SCR_IDENTIFY),
         {"A scroll labeled EKLEIPNIPAB$$A scroll labeled EKLEIPNIPAB.$$$It weighs around 2.0 "
          "aum. ",
          "A scroll labeled EKLEIPNIPAB$$A scroll labeled EKLEIPNIPAB.$", "$$[scroll]"}},
        // An amulet's paragraph is empty, so "$It" follows the text at once.
        {"amulet",
         item(OBJ_JEWELLERY, AMU_RAGE, TYPE),
         {"An amulet of rage$$It makes you angry.\n$It weighs around 1.0 aum. ",
          "An amulet of rage$$It makes you angry.\n", "$$[amulet of rage]"}},
        // A known curse, in the long and the short words; a quotation
        // alone stands for the missing text.
        {"cursed ring",
         cursed_ring,
         {"A cursed ring of regeneration$$\"Mend.\"\n$It has a curse placed upon it, and it weighs "
          "around 1.0 aum. ",
          "A cursed ring of regeneration$$\"Mend.\"\n$It has a curse placed upon it.",
          "$$[ring of regeneration]$It has a curse placed upon it."}},
        // A fresh chunk continues its entry's line.
        {"chunk",
         chunk,
         {"A chunk of rat flesh$$Meat, raw. It looks rather unpleasant.$$Meat like this may "
          "occasionally cause sickness.$$$It weighs around 10.0 aum. ",
          "A chunk of rat flesh$$Meat, raw. It looks rather unpleasant.$$Meat like this may "
          "occasionally cause sickness.$",
          "$$[chunk of flesh]It looks rather unpleasant.$$Meat like this may occasionally cause "
          "sickness.$"}},
        // A corpse does not join; its entry's line end stands.
        {"rotting corpse",
         corpse,
         {"A rotting rat corpse$$[ERROR: no desc for item name 'corpse']$In fact, it is rotting "
          "away before your eyes. Eating it is completely out of the question!$$Meat like this "
          "may occasionally cause sickness.$$$It weighs around 20.0 aum. ",
          "A rotting rat corpse$$[ERROR: no desc for item name 'corpse']$In fact, it is rotting "
          "away before your eyes. Eating it is completely out of the question!$$Meat like this "
          "may occasionally cause sickness.$",
          "$$[corpse]In fact, it is rotting away before your eyes. Eating it is completely out "
          "of the question!$$Meat like this may occasionally cause sickness.$"}},
        // The staff's fixed stat line, the same in both forms.
        {"staff",
         item(OBJ_STAVES, STAFF_FIRE),
         {"A crooked glowing staff$$A crooked glowing staff.$$Damage rating: 7    Accuracy "
          "rating: +6    Attack delay: 120%$$It falls into the 'staves' category.$$It weighs "
          "around 13.0 aum. ",
          "A crooked glowing staff$$A crooked glowing staff.$$Damage rating: 7    Accuracy "
          "rating: +6    Attack delay: 120%$$It falls into the 'staves' category.",
          "$$[staff]$Damage rating: 7    Accuracy rating: +6    Attack delay: 120%$$It falls "
          "into the 'staves' category."}},
        // Weapons, armour and books have no database part when short.
        {"unknown book",
         item(OBJ_BOOKS, 0),
         {"A paperback book$$A paperback book.$$$It weighs around 7.0 aum. ", "A paperback book",
          ""}},
        {"gold",
         item(OBJ_GOLD, 0),
         {"A gold piece$$A gold piece.$$$It weighs around 0.0 aum. ",
          "A gold piece$$A gold piece.$", "$$[gold piece]"}},
    };
    for (const auto& c : cases)
    {
        const forms got = all_forms(c.it);
        EXPECT_EQ(c.want.verbose, got.verbose) << c.what;
        EXPECT_EQ(c.want.terse, got.terse) << c.what;
        EXPECT_EQ(c.want.dump, got.dump) << c.what;
    }
}

TEST_F(ItemTextTest, QuotationsOnlyWhereTheyBelong)
{
    const item_record wand = item(OBJ_WANDS, WAND_FIRE, TYPE, 4);
    const std::string with = "Flames leap from it.\n$\"Hot.\" ";
    EXPECT_NE(std::string::npos, item_description_text(wand, true).find(with));
    EXPECT_EQ(std::string::npos, item_description_text(wand, true, false, true).find("Hot"));

    // The tutorial asks for none; the spell list mode of a wand still
    // gives the full form.
    std::ostringstream plain, tutorial;
    write_item_description(wand, plain, true);
    EXPECT_EQ(item_description_text(wand, true), plain.str());
    options.tutorial.events_left = 5;
    write_item_description(wand, tutorial, false);
    options.tutorial.events_left = 0;
    EXPECT_EQ(item_description_text(wand, true, false, true), tutorial.str());

    // A known artefact never quotes.
    item_record ring = make_item(OBJ_JEWELLERY, RING_REGENERATION, ISFLAG_RANDOM_ARTEFACT | TYPE);
    item_record plain_ring = item(OBJ_JEWELLERY, RING_REGENERATION, TYPE);
    EXPECT_NE(std::string::npos, item_description_text(plain_ring, true).find("\"Mend.\""));
    EXPECT_EQ(std::string::npos, item_description_text(ring, true).find("Mend"));
}

TEST_F(ItemTextTest, FleshByTheEatersNature)
{
    item_record rotten = item(OBJ_FOOD, FOOD_CHUNK, TYPE, MONS_RAT);
    rotten.special = 50;
    item_record fresh = rotten;
    fresh.special = 200;
    const auto text = [](const item_record& it) { return item_description_text(it, false); };

    you.mutations[MUT_SAPROVOROUS] = 3;
    EXPECT_EQ("A rotting chunk of rat flesh$$Meat, raw. It looks nice and ripe.$", text(rotten));
    EXPECT_EQ("A chunk of rat flesh$$Meat, raw. $", text(fresh));
    you.mutations[MUT_SAPROVOROUS] = 1;
    EXPECT_EQ("A rotting chunk of rat flesh$$Meat, raw. In fact, it is rotting away before your "
              "eyes.$$Meat like this may occasionally cause sickness.$",
              text(rotten));
    you.mutations[MUT_SAPROVOROUS] = 0;

    // The gods' views: a good god on one's own kind, Zin on thinking beings.
    item_record human = item(OBJ_CORPSES, CORPSE_BODY, TYPE, MONS_HUMAN);
    human.special = 200;
    item_record goblin = human;
    goblin.plus = MONS_GOBLIN;
    item_record rat = human;
    rat.plus = MONS_RAT;
    you.religion = GOD_SHINING_ONE;
    EXPECT_NE(std::string::npos,
              text(human).find("$$The Shining One disapproves of eating such meat.$"));
    EXPECT_EQ(std::string::npos, text(goblin).find("disapproves"));
    you.religion = GOD_ZIN;
    EXPECT_NE(std::string::npos, text(goblin).find("$$Zin disapproves of eating such meat.$"));
    EXPECT_EQ(std::string::npos, text(rat).find("disapproves"));

    // A skeleton and other food have no paragraph.
    EXPECT_EQ("A rat skeleton$$[ERROR: no desc for item name 'skeleton']$",
              text(item(OBJ_CORPSES, CORPSE_SKELETON, TYPE, MONS_RAT)));
}

TEST_F(ItemTextTest, BooksRodsAndTheSpellTable)
{
    const std::string header =
        "$$Spells                             Type                      Level$";
    item_record book = item(OBJ_BOOKS, 0, TYPE);
    you.spells[0] = SPELL_MAGIC_DART;
    options.dump_book_spells = true;
    const std::string table =
        header
        + "*Magic Dart                        Conjuration                  1$"
          "Summon Small Mammals               Summoning                    1$"
          "Throw Flame                        Conjuration/Fire             2$"
          "Blink                              Translocation                2$"
          "Slow                               Enchantment                  3$"
          "Mephitic Cloud                     Conjuration/Poison/Air       3$"
          "Conjure Flame                      Conjuration/Fire             3$";
    EXPECT_EQ("A book of Minor Magic [flame]" + table, item_description_text(book, false));
    EXPECT_EQ(table, item_description_text(book, false, true));
    // The item screen shows the spells as a menu instead.
    EXPECT_EQ("A book of Minor Magic [flame]$$[ERROR: no desc for item name 'book of Minor "
              "Magic']$$$It weighs around 7.0 aum. ",
              item_description_text(book, true));
    options.dump_book_spells = false;
    EXPECT_EQ("A book of Minor Magic [flame]", item_description_text(book, false));
    std::string appended = "x";
    book_spell_list_text(appended, book);
    EXPECT_EQ("x" + table, appended);
    std::string none;
    book_spell_list_text(none, item(OBJ_BOOKS, 0));
    EXPECT_EQ("", none);

    // A book beyond the player, in both forms, without its table.
    options.dump_book_spells = true;
    const item_record necronomicon = item(OBJ_BOOKS, BOOK_NECRONOMICON, TYPE);
    const std::string beyond = "$This book is beyond your current level of understanding.";
    EXPECT_EQ(item_name(necronomicon, DESC_INVENTORY_EQUIP) + beyond,
              item_description_text(necronomicon, false));
    EXPECT_NE(std::string::npos, item_description_text(necronomicon, true).find(beyond + "$$It"));

    // A rod's spells are evoked; its short form lists them only while
    // the option asks for it.
    const item_record summoning = item(OBJ_STAVES, STAFF_FIRST_ROD + 1, TYPE);
    const std::string rod_name =
        "A rod of summoning$$[ERROR: no desc for item name 'rod of summoning']$";
    EXPECT_EQ(rod_name + header
                  + "Abjuration                         Evocations                   3$"
                    "Recall                             Evocations                   3$"
                    "Summon Elemental                   Evocations                   4$"
                    "Summon Swarm                       Evocations                   6$",
              item_description_text(summoning, false));
    options.dump_book_spells = false;
    EXPECT_EQ(rod_name, item_description_text(summoning, false));
    options.dump_book_spells = true;

    // Rods: their reservoir and charges on the item screen.
    const std::string reservoir = "$It uses its own mana reservoir for casting spells, and "
                                  "recharges automatically by channeling mana from its wielder.";
    const struct
    {
        uint32_t flags;
        int plus2;
        std::string charges;
    } rods[] = {
        {TYPE, 900, "$It can have at most 17 charges."},
        {TYPE | PLUSES, 900,
         "$It can currently hold 9 charges. It can be magically recharged to "
         "contain up to 17 charges."},
        {TYPE | PLUSES, 1600,
         "$It can currently hold 16 charges. It can be magically recharged to "
         "contain up to 17 charges."},
        {TYPE | PLUSES, 1700, "$It is fully charged."},
    };
    for (const auto& r : rods)
    {
        const item_record rod = item(OBJ_STAVES, STAFF_FIRST_ROD, r.flags, 0, r.plus2);
        const std::string text = item_description_text(rod, true);
        EXPECT_NE(std::string::npos, text.find(reservoir + r.charges + "$$It weighs")) << text;
    }
}

TEST_F(ItemTextTest, DeckCardLists)
{
    item_record deck = make_item(OBJ_MISCELLANY, MISC_DECK_OF_ESCAPE, TYPE);
    deck.plus = 6;
    init_deck(deck);
    // From the top: two marked, one seen, one unknown, a fifth marked and a
    // seen one at the bottom.
    const struct
    {
        int card;
        uint8_t flags;
    } cards[] = {{CARD_SWAP, CARD_MARKED},  {CARD_PORTAL, CARD_MARKED | CARD_SEEN},
                 {CARD_WARP, CARD_SEEN},    {CARD_TOMB, 0},
                 {CARD_FLAME, CARD_MARKED}, {CARD_BANSHEE, CARD_SEEN}};
    for (int p = 0; p < 6; ++p)
        set_card_and_flags(deck, 5 - p, cards[p].card, cards[p].flags);
    EXPECT_EQ("$Next card(s): Swap, the Portal$Marked card(s): Flame$Seen card(s): the Banshee, "
              "the Warp$",
              deck_description(deck));

    // Drawn cards in drawing order; without a marked top card every marked
    // one is listed as marked, sorted.
    deck_record_drawn_card(deck, CARD_VELOCITY, false);
    deck_record_drawn_card(deck, CARD_FROST, false);
    set_card_and_flags(deck, -1, CARD_SWAP, CARD_SEEN);
    EXPECT_EQ("$Drawn card(s): Velocity, Frost$Marked card(s): Flame, the Portal$Seen card(s): "
              "Swap, the Banshee, the Warp$",
              deck_description(deck));
    const std::string verbose = item_description_text(deck, true);
    EXPECT_NE(std::string::npos, verbose.find("$Drawn card(s): Velocity, Frost$")) << verbose;

    // Byte order, a shorter name first.
    std::vector<int> sorted = {CARD_PORTAL, CARD_FLAME, CARD_SWAP, CARD_FLIGHT};
    std::sort(sorted.begin(), sorted.end(), compare_card_names);
    EXPECT_EQ((std::vector<int>{CARD_FLAME, CARD_FLIGHT, CARD_SWAP, CARD_PORTAL}), sorted);
    EXPECT_FALSE(compare_card_names(CARD_SWAP, CARD_SWAP));
}

using ItemTextDeathTest = ItemTextTest;

TEST_F(ItemTextDeathTest, AClassWithoutDescriptionIsAnInternalError)
{
    item_record odd = item(OBJ_POTIONS, 0);
    odd.base_type = static_cast<item_class_type>(9);
    EXPECT_DEATH(item_description_text(odd, false), "Bad item class");
}
