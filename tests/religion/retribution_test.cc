// The gods' wrath on a character owed penance: each god's punishments with
// their messages, the penance they pay off, smiting averted or not, and the
// periodic update that decides when a god strikes and lets piety drift.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "foundation/stuff.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/species_type.h"
#include "religion/god_wrath.h"
#include "religion/piety.h"
#include "religion/religion.h"
#include "religion/retribution.h"
#include "world/env.h"
#include "worship_fixture.h"

class RetributionTest : public WorshipTest
{
protected:
    void SetUp() override
    {
        WorshipTest::SetUp();
        you.experience_level = 12;
        heal();
    }
    static void heal()
    {
        you.hp_max = 5000;
        you.hp = 5000;
        you.duration.init(0);
        you.nutrition = 6000;
        you.stat_str = you.stat_int = you.stat_dex = 18;
    }
    // Strikes `runs` times with the god owed 60 penance; the messages of all
    // strikes.
    std::string strike_often(god_type god, int runs)
    {
        std::string all;
        for (int i = 0; i < runs; ++i)
        {
            heal();
            you.penance[god] = 60;
            take_messages();
            EXPECT_TRUE(divine_retribution(god));
            EXPECT_LT(you.penance[god], 60);
            EXPECT_TRUE(god_actions_closed());
            all += take_messages();
        }
        return all;
    }
};

TEST_F(RetributionTest, EachGodPunishesWithItsOwnActs)
{
    const struct
    {
        god_type god;
        god_type worshipped;
        std::vector<std::string> texts;
    } cases[] = {
        {GOD_ZIN, GOD_MAKHLEB,
         {"Zin recites the Axioms of Law to you!", "Zin sends a famine down upon you!",
          "Zin booms out: \"Turn to the light! REPENT!\""}},
        {GOD_SHINING_ONE, GOD_MAKHLEB,
         {"The Shining One blasts you with cleansing flame!",
          "You feel the Shining One's silent rage upon you!"}},
        {GOD_DOVEZIZEZAVIR, GOD_NO_GOD, {"Dovezizezavir"}},
        {GOD_DEROVERIDED, GOD_NO_GOD, {"Deroverided's anger turns toward you for a moment."}},
        {GOD_VIRUVOR, GOD_NO_GOD, {"Viruvor's vengeance finds you."}},
        {GOD_ZADAVIZ, GOD_NO_GOD, {"Zadaviz"}},
        {GOD_MAKHLEB, GOD_NO_GOD, {"Makhleb"}},
        {GOD_ZOR_UZOD, GOD_NO_GOD, {"Zor Uzod's wrath finds you.", "You sense a dampening of magic."}},
        {GOD_VEZU, GOD_NO_GOD,
         {"Vezu's voice booms out, \"Feel my wrath!\"", "You feel Vezu's fiery rage upon you!"}},
        {GOD_VEDIREDI, GOD_MAKHLEB, {"Vediredi's displeasure finds you."}},
        {GOD_LUGONU, GOD_NO_GOD, {"Lugonu's wrath finds you!", "Space warps around you!"}},
        {GOD_BEOGH, GOD_NO_GOD, {"Beogh"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.god);
        you.penance.init(0);
        worship(c.worshipped, 0);
        const std::string said = strike_often(c.god, 30);
        for (const std::string& text : c.texts)
            EXPECT_NE(said.find(text), std::string::npos) << text << "\n" << said;
        reset_level();
    }
}

// Beogh's thrown weapons: one or two hostile dancing weapons of his near
// the player, each holding a new weapon of electrocution (of orc slaying
// against a Hill Orc), told in one line.
TEST_F(RetributionTest, BeoghThrowsDancingWeaponsOfTheRightBrand)
{
    const struct
    {
        species_type species;
        int brand;
        const char* brand_text;
    } cases[] = {{SP_HUMAN, SPWPN_ELECTROCUTION, "electrocution"},
                 {SP_HILL_ORC, SPWPN_ORC_SLAYING, "orc slaying"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.brand_text);
        you.species = c.species;
        worship(GOD_NO_GOD, 0);
        std::string said;
        for (int run = 0; run < 300 && said.find(" throws ") == std::string::npos; ++run)
        {
            reset_level();
            grd.init(DNGN_FLOOR);
            heal();
            take_messages();
            you.penance[GOD_BEOGH] = 60;
            beogh_wrath();
            said = take_messages();
        }
        ASSERT_NE(said.find(" throws "), std::string::npos) << said;
        int dancers = 0;
        for (const monsters& mon : menv)
        {
            if (mon.type != MONS_DANCING_WEAPON)
                continue;
            ++dancers;
            EXPECT_EQ(mon.god, GOD_BEOGH);
            EXPECT_EQ(mon.attitude, ATT_HOSTILE);
            ASSERT_NE(mon.inv[MSLOT_WEAPON], NON_ITEM);
            const item_record& weapon = mitm[mon.inv[MSLOT_WEAPON]];
            EXPECT_EQ(weapon_brand_of(weapon), c.brand);
            EXPECT_TRUE(weapon.flags & ISFLAG_TYPE_KNOWN);
        }
        const std::string expected = std::string("Beogh throws ")
                                     + (dancers == 1 ? "an implement" : "implements") + " of "
                                     + c.brand_text + " at you.";
        EXPECT_TRUE(dancers == 1 || dancers == 2) << dancers;
        EXPECT_NE(said.find(expected), std::string::npos) << said;
    }
    reset_level();
}

TEST_F(RetributionTest, GoodGodsSpareTheirOwnAndOthersSpareTheGodsTheyDoNotHate)
{
    for (god_type god : {GOD_ZIN, GOD_SHINING_ONE, GOD_VEDIREDI})
    {
        worship(god, 50);
        you.penance[god] = 30;
        EXPECT_FALSE(divine_retribution(god));
        EXPECT_EQ(you.penance[god], 30);
    }
    // The Shining One does not hate Zin.
    worship(GOD_ZIN, 50);
    you.penance[GOD_SHINING_ONE] = 30;
    EXPECT_FALSE(divine_retribution(GOD_SHINING_ONE));
    EXPECT_EQ(you.penance[GOD_SHINING_ONE], 30);
    EXPECT_DEATH(divine_retribution(GOD_NO_GOD), "god != GOD_NO_GOD");
    EXPECT_DEATH(god_smites_player(GOD_NO_GOD), "god != GOD_NO_GOD");
}

TEST_F(RetributionTest, SmitingIsAvertedOnlyByAGodInGoodStanding)
{
    const struct
    {
        god_type religion;
        int own_penance;
        bool averted;
    } cases[] = {{GOD_ZIN, 0, true}, {GOD_ZIN, 5, false}, {GOD_XOM, 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.religion);
        worship(c.religion, 200);
        you.penance.init(0);
        you.penance[c.religion] = static_cast<uint8_t>(c.own_penance);
        you.penance[GOD_BEOGH] = 10;
        int averted = 0;
        for (int i = 0; i < 40; ++i)
        {
            heal();
            take_messages();
            god_smites_player(GOD_BEOGH);
            const std::string said = take_messages();
            averted += said.find("I have averted the wrath of Beogh... this time.") != std::string::npos;
            EXPECT_EQ(said.find("Beogh smites you!") == std::string::npos,
                      said.find("averted") != std::string::npos);
        }
        if (c.averted)
            EXPECT_GT(averted, 5);
        else
            EXPECT_EQ(averted, 0);
    }
}

TEST_F(RetributionTest, PeriodicUpdateStrikesUnderPenanceAndPietyDrifts)
{
    // Without penance nobody strikes; Makhleb's piety decays and a player at
    // piety 0 loses the god.
    worship(GOD_MAKHLEB, 150);
    for (int i = 0; i < 1600; ++i)
        periodic_god_update();
    EXPECT_LT(you.piety, 150);
    EXPECT_GT(you.piety, 0);
    EXPECT_EQ(you.religion, GOD_MAKHLEB);
    worship(GOD_MAKHLEB, 0);
    periodic_god_update();
    EXPECT_EQ(you.religion, GOD_NO_GOD);

    // Zin's piety rises while free piety is wanted, and only then.
    worship(GOD_ZIN, 100);
    you.penance.init(0);
    for (int i = 0; i < 600; ++i)
        periodic_god_update();
    EXPECT_GT(you.piety, 100);
    worship(GOD_ZIN, 180);
    you.gift_timeout = 0;
    for (int i = 0; i < 600; ++i)
        periodic_god_update();
    EXPECT_EQ(you.piety, 180);

    // A god owed penance strikes now and then and is paid off; Rovirav Ezidi
    // owed 100 never strikes.
    worship(GOD_NO_GOD, 0);
    you.penance[GOD_VIRUVOR] = 200;
    you.penance[GOD_ROVIRAV_EZIDI] = 100;
    for (int i = 0; i < 3000; ++i)
    {
        heal();
        periodic_god_update();
    }
    EXPECT_LT(you.penance[GOD_VIRUVOR], 200);
    EXPECT_EQ(you.penance[GOD_ROVIRAV_EZIDI], 100);

    you.religion = NUM_GODS;
    EXPECT_DEATH(periodic_god_update(), "Bad god, no bishop!");
}

// Rovirav Ezidi's card gift countdown runs down only inside the one-in-35
// piety drift, on a coin flip there: never more often than piety is lost.
TEST_F(RetributionTest, TheCardGiftCountdownRunsDownWithThePietyDrift)
{
    for (int seed = 1; seed <= 5; ++seed)
    {
        SCOPED_TRACE(seed);
        seed_random(seed);
        worship(GOD_ROVIRAV_EZIDI, 200);
        you.penance.init(0);
        you.attribute[ATTR_GIFT_COUNTDOWN] = 1000;
        // Each call: the countdown drops by one at most, and only in a call
        // that lost piety (on a coin flip of it); over the calls it drops. A
        // loss the piety bank takes is a loss too.
        const auto standing = [] { return you.piety - you.piety_bank; };
        int lost = 0, drops = 0;
        for (int i = 0; i < 350; ++i)
        {
            const int before = standing(), countdown = you.attribute[ATTR_GIFT_COUNTDOWN];
            periodic_god_update();
            const bool loss = standing() < before;
            const int dropped = countdown - you.attribute[ATTR_GIFT_COUNTDOWN];
            EXPECT_GE(dropped, 0) << "call " << i;
            EXPECT_LE(dropped, loss ? 1 : 0) << "call " << i;
            lost += loss;
            drops += dropped;
        }
        EXPECT_GT(200 - you.piety, 0);
        EXPECT_GT(drops, 0);
        EXPECT_LE(drops, lost);
    }
    you.attribute[ATTR_GIFT_COUNTDOWN] = 0;
    worship(GOD_NO_GOD, 0);
}
