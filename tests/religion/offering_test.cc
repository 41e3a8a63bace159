// How the gods take offered items: each god's words at each pleasure, the
// verb agreeing with one item or a stack, the colour of the pleasure, and an
// inscription that stays plain text; and the corpse offered in prayer.
#include <string>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "foundation/message_history.h"
#include "item_rules/makeitem.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "religion/conduct.h"
#include "religion/offering.h"
#include "religion/religion.h"

namespace
{
class OfferingTest : public CombatTest
{
protected:
    void TearDown() override
    {
        you.religion = GOD_NO_GOD;
        you.penance.init(0);
        CombatTest::TearDown();
    }

    static item_record apples(int quantity)
    {
        item_record item;
        item.base_type = OBJ_FOOD;
        item.sub_type = FOOD_APPLE;
        item.quantity = static_cast<int16_t>(quantity);
        return item;
    }

    // The one message the offering printed, with its channel and its
    // colour mark-up as stored.
    // The text without its colour mark-up, "<<" read as "<".
    static std::string plain(const std::string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] != '<')
                out += text[i];
            else if (i + 1 < text.size() && text[i + 1] == '<')
                out += text[++i];
            else
                i = text.find('>', i);
        }
        return out;
    }

    // The line's channel and a copy of its text.
    struct offered_line
    {
        int channel;
        std::string text;
    };
    static offered_line offered(int god, const item_record& item, int pleasure)
    {
        stored_texts();
        offering_message(god, item, pleasure);
        flush_pending_message();
        EXPECT_EQ(next_message_slot(), 1);
        const offered_line message{stored_message(0).channel,
                                   std::string(stored_message(0).text)};
        clear_message_history();
        return message;
    }
};
} // namespace

TEST_F(OfferingTest, EveryGodAtEveryPleasureForOneAndForAStack)
{
    // The texts after "The apple" and "The 3 apples", by god and pleasure.
    const struct
    {
        int god;
        int pleasure;
        const char* one;
        const char* stack;
    } cases[] = {
        {GOD_NO_GOD, 0, " is eaten by a bored swarm of bugs.",
         " are eaten by a bored swarm of bugs."},
        {GOD_NO_GOD, 2, " is eaten by a ravening swarm of bugs.",
         " are eaten by a ravening swarm of bugs."},
        {GOD_ZIN, 0, " barely glows and disappears.", " barely glow and disappear."},
        {GOD_ZIN, 1, " glows silver and disappears.", " glow silver and disappear."},
        {GOD_ZIN, 2, " glows blindingly silver and disappears.",
         " glow blindingly silver and disappear."},
        {GOD_SHINING_ONE, 1, " glows a golden colour and disappears.",
         " glow a golden colour and disappear."},
        {GOD_DOVEZIZEZAVIR, 2, " rots away in an instant.", " rot away in an instant."},
        {GOD_DEROVERIDED, 0, " slowly crumbles to dust.", " slowly crumble to dust."},
        {GOD_XOM, 1, " is eaten by a bug.", " are eaten by a bug."},
        {GOD_VIRUVOR, 2, " explodes into nothingness.", " explode into nothingness."},
        {GOD_ZADAVIZ, 1, " is consumed by flame.", " are consumed by flame."},
        {GOD_MAKHLEB, 2, " flares blood-red and disappears.", " flare blood-red and disappear."},
        {GOD_ZOR_UZOD, 1, " glows faintly for a moment, and is gone.",
         " glow faintly for a moment, and are gone."},
        {GOD_ZOR_UZOD, 2, " glows for a moment, and is gone.", " glow for a moment, and are gone."},
        {GOD_VEZU, 0, " is slowly consumed by flames.", " are slowly consumed by flames."},
        {GOD_ROVIRAV_EZIDI, 2, " glows with a rainbow of weird colours and disappears.",
         " glow with a rainbow of weird colours and disappear."},
        {GOD_VEDIREDI, 0, " barely shimmers and breaks into pieces.",
         " barely shimmer and break into pieces."},
        // Lugonu's verb agrees like every other god's.
        {GOD_LUGONU, 0, " disappears into the void.", " disappear into the void."},
        {GOD_LUGONU, 2, " is voraciously consumed by the void.",
         " are voraciously consumed by the void."},
        {GOD_BEOGH, 1, " crumbles into the ground.", " crumble into the ground."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.god) + "/" + std::to_string(c.pleasure));
        // No pleasure shows light grey, much white, some the channel's own.
        const offered_line one = offered(c.god, apples(1), c.pleasure);
        EXPECT_EQ(one.channel, MSGCH_GOD);
        const std::string colour = one.text.substr(0, one.text.find('>') + 1);
        if (c.pleasure == 0)
        {
            EXPECT_EQ(colour, "<lightgrey>");
        }
        else if (c.pleasure == 2)
        {
            EXPECT_EQ(colour, "<white>");
        }
        else
        {
            EXPECT_TRUE(colour != "<lightgrey>" && colour != "<white>") << colour;
        }
        EXPECT_EQ(plain(one.text), std::string("The apple") + c.one);
        EXPECT_EQ(plain(offered(c.god, apples(3), c.pleasure).text),
                  std::string("The 3 apples") + c.stack);
        // No quantity at all reads as many.
        EXPECT_NE(plain(offered(c.god, apples(0), c.pleasure).text).find(c.stack),
                  std::string::npos);
    }
}

TEST_F(OfferingTest, EveryRowShowsAsASentenceWithoutMarkup)
{
    // What the player reads of every god's every row: the item's name, the
    // words with every placeholder filled, and no bracket of mark-up left.
    for (int god = GOD_NO_GOD; god < NUM_GODS; ++god)
        for (int pleasure = 0; pleasure <= 2; ++pleasure)
            for (int quantity : {1, 3})
            {
                SCOPED_TRACE(std::to_string(god) + "/" + std::to_string(pleasure) + "/"
                             + std::to_string(quantity));
                const std::string shown = plain(offered(god, apples(quantity), pleasure).text);
                EXPECT_EQ(shown.rfind(quantity == 1 ? "The apple " : "The 3 apples ", 0), 0u)
                    << shown;
                EXPECT_EQ(shown.find_first_of("<>%&"), std::string::npos) << shown;
                EXPECT_EQ(shown.back(), '.') << shown;
            }
}

TEST_F(OfferingTest, TheInscriptionStaysPlainText)
{
    item_record item = apples(1);
    item.inscription = "<red>50% & more";
    const std::string text = offered(GOD_SHINING_ONE, item, 2).text;
    // The "<" stays a character: no red, the whole line white.
    EXPECT_NE(text.find("{<<red>50% & more}"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("<white>"), 0u) << text;
    EXPECT_EQ(plain(text),
              "The apple {<red>50% & more} glows a brilliant golden colour and disappears.");
    // Pleasures outside 0..2 and unknown gods say nothing.
    stored_texts();
    offering_message(GOD_ZIN, item, 3);
    offering_message(NUM_GODS, item, 1);
    EXPECT_EQ(stored_texts(), "");
}

TEST_F(OfferingTest, ACorpseOfferedInPrayerIsAcceptedAndUsedUp)
{
    you.religion = GOD_MAKHLEB;
    you.piety = 60;
    you.piety_bank = 0;
    you.gift_timeout = 0;
    const int index = get_item_slot();
    ASSERT_NE(index, NON_ITEM);
    item_record& corpse = mitm[index];
    corpse.base_type = OBJ_CORPSES;
    corpse.sub_type = CORPSE_BODY;
    corpse.plus = MONS_GOBLIN;
    corpse.quantity = 1;
    corpse.special = 200;
    corpse.pos = you.pos();
    corpse.link = static_cast<int16_t>(igrd(you.pos()));
    igrd(you.pos()) = static_cast<int16_t>(index);

    offer_corpse(index);
    const std::string said = stored_texts();
    EXPECT_NE(said.find("goblin corpse flares red and disappears."), std::string::npos) << said;
    EXPECT_NE(said.find("Makhleb accepts your offering."), std::string::npos) << said;
    EXPECT_FALSE(is_valid_item(mitm[index]));
    EXPECT_GE(you.piety, 60);
    EXPECT_LE(you.piety, 61);
}
