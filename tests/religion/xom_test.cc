// Xom's mood and interest: the chance that he is kind, the raises of his
// interest with their graded texts, the periodic update, the standing
// phrases, the texts of his acts, and his reactions to losses and deaths.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "combat/ouch.h"
#include "config/command_line.h"
#include "config/options.h"
#include "foundation/state.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "temp_files.h"
#include "textdb/database.h"

namespace
{
class XomTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        you.religion = GOD_XOM;
        you.piety = 100;
        you.gift_timeout = 50;
        you.penance.init(0);
        you.times_worshipped.init(0);
    }
    void TearDown() override
    {
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.gift_timeout = 0;
        you.penance.init(0);
        CombatTest::TearDown();
    }

    // The god channel's texts since the history was last cleared.
    static std::string god_texts()
    {
        flush_pending_message();
        std::string all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            if (stored_message(slot).channel == MSGCH_GOD)
                all += std::string(stored_message(slot).text) + "\n";
        clear_message_history();
        return all;
    }
};

// The shipped speech database, compiled by the game's own reader.
class XomSpeechTest : public XomTest
{
protected:
    temp_directory dir{"yorel-xom-speech"};
    environment_settings saved_environment;
    std::string saved_save_dir;

    void SetUp() override
    {
        XomTest::SetUp();
        saved_environment = system_environment;
        saved_save_dir = options.save_dir;
        std::filesystem::create_directories(dir.path + "save/");
        system_environment.yorel_dir = std::string(YOREL_DATA_DIR) + "/";
        options.save_dir = dir.path + "save/";
        open_text_databases();
    }
    void TearDown() override
    {
        close_text_databases();
        system_environment = saved_environment;
        options.save_dir = saved_save_dir;
        XomTest::TearDown();
    }

    // Every alternative an entry can give, from many draws.
    static std::set<std::string> alternatives(const std::string& key)
    {
        std::set<std::string> all;
        for (int i = 0; i < 200; ++i)
            all.insert(lookup_speech_string(key));
        return all;
    }
};
} // namespace

TEST_F(XomTest, TheMoodIsNeverKindUnderPenanceOrBoredom)
{
    you.piety = 200;
    you.penance[GOD_XOM] = 5;
    EXPECT_FALSE(xom_mood_is_kind(-1));
    you.penance[GOD_XOM] = 0;
    you.gift_timeout = 0;
    EXPECT_FALSE(xom_mood_is_kind(-1));
    EXPECT_TRUE(xom_is_bored());
    EXPECT_TRUE(xom_is_nasty());

    // The mood alone at its ends; tension lifts even the worst mood.
    you.gift_timeout = 50;
    int kind_at_top = 0, kind_at_bottom = 0, kind_with_tension = 0;
    for (int i = 0; i < 200; ++i)
    {
        you.piety = 200;
        kind_at_top += xom_mood_is_kind(-1);
        you.piety = 0;
        kind_at_bottom += xom_mood_is_kind(-1) + xom_mood_is_kind(0);
        kind_with_tension += xom_mood_is_kind(400);
    }
    EXPECT_EQ(200, kind_at_top);
    EXPECT_EQ(0, kind_at_bottom);
    EXPECT_GT(kind_with_tension, 0);

    // Another god's follower gets a coin flip.
    you.religion = GOD_ZIN;
    int kind = 0;
    for (int i = 0; i < 200; ++i)
        kind += xom_mood_is_kind(-1);
    EXPECT_GT(kind, 50);
    EXPECT_LT(kind, 150);
}

TEST_F(XomTest, RaisesFollowTheDrawAndSpeakItsGrade)
{
    // Amount 12 draws at most 11: the interest stays, a forced raise still
    // speaks the lowest grade.
    you.gift_timeout = 0;
    for (int i = 0; i < 30; ++i)
    {
        raise_xom_interest(12, 0, true);
        EXPECT_EQ(0, you.gift_timeout);
        EXPECT_EQ("Xom is interested.\n", god_texts());
    }

    // A draw below the current interest changes nothing and is silent.
    you.gift_timeout = 200;
    raise_xom_interest(100, 1, false);
    EXPECT_EQ(200, you.gift_timeout);
    EXPECT_EQ("", god_texts());

    // A new interest speaks the text graded by what was drawn.
    const struct
    {
        int upto;
        const char* amused;
        const char* interested;
    } grades[] = {{25, "Xom is interested.", "Xom is interested."},
                  {50, "Xom is mildly amused.", "Xom is very interested."},
                  {75, "Xom is amused.", "Xom is extremely interested."},
                  {100, "Xom is highly amused!", "Xom is intrigued!"},
                  {200, "Xom thinks this is hilarious!", "Xom is very intrigued!"},
                  {255, "Xom roars with laughter!", "Xom is fascinated!"}};
    std::set<int> seen_grades;
    for (int i = 0; i < 400; ++i)
    {
        const int set = i % 2;
        you.gift_timeout = 0;
        raise_xom_interest(1000, set, false);
        const std::string said = god_texts();
        if (!you.gift_timeout)
        {
            EXPECT_EQ("", said);
            continue;
        }
        int grade = 0;
        while (you.gift_timeout > grades[grade].upto)
            ++grade;
        seen_grades.insert(grade);
        EXPECT_EQ(std::string(set ? grades[grade].interested : grades[grade].amused) + "\n", said)
            << int(you.gift_timeout);
    }
    EXPECT_TRUE(seen_grades.count(5)) << "draws above 200 of a large amount";
    EXPECT_LE(you.gift_timeout, 255);

    // Xom's own deeds never amuse him, not even with a forced message.
    you.gift_timeout = 0;
    yorel_state.enter_god_action(GOD_XOM, false);
    raise_xom_interest(255, 0, true);
    raise_xom_interest_msg(255, "Xom snickers.", true);
    yorel_state.leave_god_action(GOD_XOM);
    EXPECT_EQ(0, you.gift_timeout);
    EXPECT_EQ("", god_texts());

    // Nor do another god's followers' deeds.
    you.religion = GOD_ZIN;
    raise_xom_interest_msg(255, "Xom snickers.", true);
    EXPECT_EQ("", god_texts());
}

TEST_F(XomTest, StandingPhrasesAtTheirBoundaries)
{
    const struct
    {
        int mood;
        const char* phrase;
    } cases[] = {{200, "Xom's teddy bear."},
                 {181, "Xom's teddy bear."},
                 {180, "a beloved toy of Xom."},
                 {151, "a beloved toy of Xom."},
                 {150, "a favourite toy of Xom."},
                 {121, "a favourite toy of Xom."},
                 {120, "a toy of Xom."},
                 {81, "a toy of Xom."},
                 {80, "a plaything of Xom."},
                 {51, "a plaything of Xom."},
                 {50, "a special plaything of Xom."},
                 {21, "a special plaything of Xom."},
                 {20, "a very special plaything of Xom."},
                 {0, "a very special plaything of Xom."}};
    for (const auto& c : cases)
    {
        you.piety = static_cast<uint8_t>(c.mood);
        EXPECT_EQ(c.phrase, describe_xom_favour(false)) << c.mood;
    }
    you.piety = 100;
    EXPECT_EQ("A toy of Xom.", describe_xom_favour(true));
    you.gift_timeout = 0;
    EXPECT_EQ("a BORING thing.", describe_xom_favour(false));
    you.religion = GOD_ZIN;
    EXPECT_EQ("A very buggy toy of Xom.", describe_xom_favour(true));
}

TEST_F(XomTest, ThePeriodicUpdateMovesMoodAndInterest)
{
    // A quiet level and a kind mood near neutral: Xom's acts (all of which
    // happen inside his own god action) may come, but the mood drifts in
    // bounds, the interest decays by at most one per update and the
    // standing changes are announced.
    you.piety = 100;
    you.gift_timeout = 40;
    bool went_up = false, went_down = false, bored = false;
    for (int i = 0; i < 3000; ++i)
    {
        const int interest = you.gift_timeout;
        you.hp = you.hp_max;
        you.stat_str = you.stat_int = you.stat_dex = 10;
        xom_periodic_update();
        ASSERT_LE(you.piety, 200);
        went_up |= you.piety > 100;
        went_down |= you.piety < 100;
        if (you.gift_timeout < interest)
        {
            EXPECT_EQ(interest - 1, you.gift_timeout);
        }
        const std::string said = god_texts();
        if (you.gift_timeout == 1 && interest == 2)
        {
            EXPECT_NE(said.find("Xom is getting BORED.\n"), std::string::npos) << said;
            bored = true;
        }
        if (said.find("You are now ") != std::string::npos)
        {
            EXPECT_NE(said.find("You are now " + describe_xom_favour(false)), std::string::npos)
                << said;
        }
    }
    EXPECT_TRUE(went_up);
    EXPECT_TRUE(went_down);
    EXPECT_TRUE(bored);
}

TEST_F(XomTest, LostOrbArtefactsAndRunes)
{
    item_record orb;
    orb.base_type = OBJ_ORBS;
    orb.quantity = 1;
    xom_check_lost_item(orb);
    EXPECT_EQ("Xom laughs nastily.\n", god_texts());
    you.gift_timeout = 0;
    xom_check_destroyed_item(orb);
    EXPECT_EQ("Xom laughs nastily.\n", god_texts());

    item_record blade;
    blade.base_type = OBJ_WEAPONS;
    blade.sub_type = WPN_LONG_SWORD;
    blade.special = SPWPN_START_FIXEDARTS;
    blade.quantity = 1;
    xom_check_lost_item(blade);
    EXPECT_EQ("Xom snickers.\n", god_texts());

    item_record rune;
    rune.base_type = OBJ_MISCELLANY;
    rune.sub_type = MISC_RUNE_OF_ZOT;
    rune.plus = 1; // a unique rune
    rune.quantity = 1;
    xom_check_lost_item(rune);
    EXPECT_EQ("Xom snickers loudly.\n", god_texts());

    // Destroyed demonic runes, by the stack: three are loud, one is soft.
    you.attribute[ATTR_RUNES_HELD] = 3;
    rune.plus = RUNE_DEMONIC;
    rune.quantity = 3;
    xom_check_destroyed_item(rune);
    EXPECT_EQ("Xom snickers loudly.\n", god_texts());
    rune.quantity = 1;
    xom_check_destroyed_item(rune);
    EXPECT_EQ("Xom snickers softly.\n", god_texts());

    // Losing the third rune while the Orb waits in Zot: a snicker first.
    you.attribute[ATTR_RUNES_HELD] = 2;
    xom_check_destroyed_item(rune);
    EXPECT_EQ("Xom snickers.\nXom snickers softly.\n", god_texts());
    you.attribute[ATTR_RUNES_HELD] = 0;

    // An ordinary item leaves him cold.
    item_record potion;
    potion.base_type = OBJ_POTIONS;
    potion.quantity = 1;
    xom_check_lost_item(potion);
    xom_check_destroyed_item(potion);
    EXPECT_EQ("", god_texts());
}

TEST_F(XomTest, DeadlyTerrainAndCertainDeath)
{
    EXPECT_FALSE(player_is_dead());
    grd(you.pos()) = DNGN_LAVA;
    EXPECT_TRUE(feat_is_deadly(DNGN_LAVA));
    EXPECT_TRUE(player_is_dead());
    grd(you.pos()) = DNGN_FLOOR;
    you.stat_dex = 0;
    EXPECT_TRUE(player_is_dead());
    you.stat_dex = 10;
    you.hp = 0;
    EXPECT_TRUE(player_is_dead());
    EXPECT_FALSE(feat_is_deadly(DNGN_FLOOR));
}

TEST_F(XomSpeechTest, EveryActNameHasItsOwnEntry)
{
    for (const char* act :
         {"potion effect", "spell effect", "confusion", "single summon", "single holy summon",
          "ring gift", "cursed gift", "weapon gift", "armour gift", "general gift",
          "multiple summons", "multiple mixed summons", "multiple holy summons",
          "good monster polymorph", "bad monster polymorph", "rearrange the pieces",
          "teleportation journey", "vitrification", "good mutations", "random mutations",
          "single major demon summon", "single major holy summon", "zero miscast effect",
          "minor miscast effect", "medium miscast effect", "major miscast effect", "lose stats",
          "chaos upgrade", "repel stairs", "draining or torment", "hostile monster", "banishment",
          "accidental homicide", "weird death", "resurrection", "laughter", "boring death"})
    {
        const std::set<std::string> own = alternatives(std::string("Xom ") + act);
        EXPECT_FALSE(own.count("")) << act;
        EXPECT_TRUE(own.count(xom_effect_text(act))) << act;
    }
    // An act without an entry of its own says a general text.
    EXPECT_TRUE(alternatives("Xom general effect").count(xom_effect_text("no such act")));
    close_text_databases();
    EXPECT_EQ("Xom makes something happen.", xom_effect_text("potion effect"));
}

TEST_F(XomSpeechTest, TheDeathComment)
{
    const std::set<std::string> laughter = alternatives("Xom laughter");
    const std::set<std::string> yawns = alternatives("Xom boring death");

    // Lava is an unusual death: he laughs.
    xom_death_message(DEATH_LAVA);
    std::string said = god_texts();
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(laughter.count(said.substr(0, said.size() - 1))) << said;

    // A monster's plain kill with nothing in view bores him; a bloody one
    // makes him laugh.
    you.hp = 5;
    xom_death_message(DEATH_MON);
    said = god_texts();
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(yawns.count(said.substr(0, said.size() - 1))) << said;
    you.hp = -20;
    xom_death_message(DEATH_MON);
    said = god_texts();
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(laughter.count(said.substr(0, said.size() - 1))) << said;

    // Someone who never worshipped him hears nothing.
    you.religion = GOD_ZIN;
    xom_death_message(DEATH_LAVA);
    EXPECT_EQ("", god_texts());
}
