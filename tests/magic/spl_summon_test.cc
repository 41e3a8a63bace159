// The summoning spells through the real monster placement: the creatures
// each spell asks for (type, attitude, lifetime, summon type, god), the
// draws that decide counts and moods, the messages with all, some or none
// of the placements failing, and the deck's pack of animals.
#include "magic/spl-summon.h"

#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "foundation/stuff.h"
#include "magic/spl-cast-cases.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-util.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "religion/religion.h"
#include "world/los.h"

namespace
{
// What placement made of one request.
struct summoned
{
    int index;
    int type;
    int attitude;
    int abj;    // the lifetime degree, 0 without one
    int summon; // the summon type, 0 without one
    int god;
};
} // namespace

class SummonTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        SpellEffectTest::SetUp();
        update_player_los();
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.penance.init(0);
        you.stat_int = you.stat_int_max = 20;
        you.duration.init(0);
        you.disease = 0;
        take();
    }
    void TearDown() override
    {
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.disease = 0;
        SpellEffectTest::TearDown();
    }

    // Placeholder monsters far from the player until only `free` slots of
    // the level's 349 are left, so that later placements fail.
    static void leave_room_for(int free)
    {
        int on_level = 0;
        for (const monsters& mon : menv)
            on_level += mon.type != -1;
        for (int i = 0; on_level < 349 - free; ++i)
        {
            const coord_def where(1 + i % 78, 1 + (i / 78) % 5);
            if (monster_at(where))
                continue;
            put_monster(MONS_RAT, where);
            ++on_level;
        }
    }

    // The monsters near the player, as placement made them.
    static std::vector<summoned> near_player()
    {
        std::vector<summoned> found;
        for (int i = 0; i < MAX_MONSTERS; ++i)
        {
            const monsters& mon = menv[i];
            if (mon.type == -1 || grid_distance(mon.pos(), you.pos()) > 8)
                continue;
            found.push_back({i, mon.type, mon.attitude, get_enchantment(mon, ENCH_ABJ).degree,
                             get_enchantment(mon, ENCH_SUMMON).degree, mon.god});
        }
        return found;
    }

    // The messages but placement's own report of a failed summons.
    static std::string spell_texts()
    {
        std::string kept;
        std::string all = take();
        size_t start = 0;
        while (start < all.size())
        {
            const size_t end = all.find('\n', start);
            const std::string line = all.substr(start, end - start + 1);
            if (line != "plain:You see a puff of smoke.\n")
                kept += line;
            start = end + 1;
        }
        return kept;
    }
    static void reset_monsters()
    {
        for (monsters& mon : menv)
            mon = monsters();
        mgrd.init(NON_MONSTER);
    }

    static void clear_near_player()
    {
        for (const summoned& s : near_player())
        {
            mgrd(menv[s.index].pos()) = NON_MONSTER;
            menv[s.index] = monsters();
        }
    }
};

// Every spell of the list: the kinds it asks for, their lifetime and
// summon type, the god the creatures belong to, what a success prints, and
// what it prints when no creature can be placed at all.
TEST_F(SummonTest, EachSpellAsksForItsCreaturesAndSaysNothingWhenNoneCame)
{
    struct row
    {
        const char* name;
        std::function<bool(int power, int god)> cast;
        std::set<int> types; // empty: any
        int abj_low, abj_high;
        int summon;
        const char* success; // a text printed on success, or ""
        const char* failure; // the text printed when none came, or ""
    };
    const char* nothing = "Nothing appears to happen.";
    const row rows[] = {
        {"mammals",
         cast_summon_small_mammals,
         {MONS_RAT, MONS_GIANT_BAT, MONS_GREY_RAT, MONS_QUOKKA, MONS_GREEN_RAT, MONS_ORANGE_RAT},
         3,
         3,
         SPELL_SUMMON_SMALL_MAMMALS,
         "",
         ""},
        {"scorpions",
         cast_summon_scorpions,
         {MONS_SCORPION},
         3,
         3,
         SPELL_SUMMON_SCORPIONS,
         "",
         nothing},
        {"swarm",
         [](int p, int g) { return cast_summon_swarm(p, g, false, false); },
         {MONS_KILLER_BEE, MONS_SCORPION, MONS_WORM, MONS_GIANT_MOSQUITO, MONS_GIANT_BEETLE,
          MONS_GIANT_BLOWFLY, MONS_WOLF_SPIDER, MONS_BUTTERFLY, MONS_YELLOW_WASP, MONS_GIANT_ANT},
         2,
         6,
         SPELL_SUMMON_SWARM,
         "",
         nothing},
        {"horrible things",
         cast_summon_horrible_things,
         {MONS_TENTACLED_MONSTROSITY, MONS_LARGE_ABOMINATION},
         6,
         6,
         SPELL_SUMMON_HORRIBLE_THINGS,
         "",
         nothing},
        {"wraiths",
         cast_summon_wraiths,
         {MONS_WRAITH, MONS_SPECTRAL_WARRIOR, MONS_FREEZING_WRAITH},
         5,
         5,
         SPELL_SUMMON_WRAITHS,
         "",
         nothing},
        {"ice beast",
         cast_summon_ice_beast,
         {MONS_ICE_BEAST},
         2,
         6,
         SPELL_SUMMON_ICE_BEAST,
         "A chill wind blows around you.",
         nothing},
        {"imp",
         cast_call_imp,
         {MONS_IMP, MONS_WHITE_IMP, MONS_SHADOW_IMP},
         2,
         6,
         SPELL_CALL_IMP,
         "",
         nothing},
        {"shadows",
         [](int, int g) { return cast_shadow_creatures(g); },
         {},
         2,
         2,
         SPELL_SHADOW_CREATURES,
         "Wisps of shadow whirl around you...",
         "The shadows disperse without effect."},
        {"canine",
         cast_call_canine_familiar,
         {MONS_JACKAL, MONS_HOUND, MONS_WARG, MONS_WOLF, MONS_WAR_DOG},
         2,
         6,
         SPELL_CALL_CANINE_FAMILIAR,
         "A canine appears!",
         nothing},
        {"dragon",
         cast_summon_dragon,
         {MONS_DRAGON},
         3,
         3,
         SPELL_SUMMON_DRAGON,
         "A dragon appears.",
         nothing},
        {"butterflies",
         [](int p, int g) { return cast_summon_butterflies(p, g); },
         {MONS_BUTTERFLY},
         3,
         3,
         SPELL_SUMMON_BUTTERFLIES,
         "",
         nothing},
        {"ugly thing",
         cast_summon_ugly_thing,
         {MONS_UGLY_THING, MONS_VERY_UGLY_THING},
         2,
         6,
         SPELL_SUMMON_UGLY_THING,
         "ugly thing appears.",
         nothing},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.name);
        seed_random(7);
        EXPECT_TRUE(r.cast(100, GOD_MAKHLEB));
        const std::string said = take();
        const std::vector<summoned> made = near_player();
        ASSERT_FALSE(made.empty());
        for (const summoned& s : made)
        {
            EXPECT_TRUE(r.types.empty() || r.types.count(s.type)) << s.type;
            EXPECT_GE(s.abj, r.abj_low);
            EXPECT_LE(s.abj, r.abj_high);
            EXPECT_EQ(s.summon, r.summon);
            EXPECT_EQ(s.god, GOD_MAKHLEB);
        }
        EXPECT_TRUE(has(said, r.success)) << said;
        EXPECT_FALSE(has(said, nothing)) << said;
        clear_near_player();

        // A full level: no creature, and the spell's own failure text.
        leave_room_for(0);
        seed_random(7);
        EXPECT_FALSE(r.cast(100, GOD_NO_GOD));
        const std::string failed = take();
        EXPECT_TRUE(near_player().empty());
        if (*r.failure)
        {
            EXPECT_TRUE(has(failed, r.failure)) << failed;
        }
        else
        {
            EXPECT_FALSE(has(failed, nothing)) << failed;
        }
        reset_monsters();
    }
}

// Counts drawn before any creature is placed: the scorpions' and the
// swarm's diminishing counts, at least 15 butterflies, 3 to 8 balls of
// lightning; and when only some fit, the spell still succeeds quietly.
TEST_F(SummonTest, CountsFollowTheirDrawsAndPartialFailuresStillSucceed)
{
    for (uint32_t seed = 1; seed <= 6; ++seed)
    {
        const int power = 37 * static_cast<int>(seed);
        seed_random(seed);
        const int a = random2(power) / 10;
        const int b = random2(power) / 10;
        const int scorpions = diminishing_value(1 + a + b, 2, 2, 6, 8);
        seed_random(seed);
        cast_summon_scorpions(power, GOD_NO_GOD);
        EXPECT_EQ(static_cast<int>(near_player().size()), scorpions) << power;
        clear_near_player();

        seed_random(seed);
        random2(power); // the abjuration roll comes first
        const int tens = random2(power) / 10;
        const int quarters = random2(power) / 25;
        const int insects = diminishing_value(2 + tens + quarters, 2, 2, 6, 8);
        seed_random(seed);
        cast_summon_swarm(power, GOD_NO_GOD, false, false);
        EXPECT_EQ(static_cast<int>(near_player().size()), insects) << power;
        clear_near_player();
    }

    // Butterflies: max, not min, of 15 and the roll.
    for (const int power : {0, 200})
    {
        seed_random(3);
        const int three = random2(3);
        const int wanted = std::max(15, 4 + three + random2(power) / 10);
        seed_random(3);
        EXPECT_TRUE(cast_summon_butterflies(power, GOD_NO_GOD));
        EXPECT_EQ(static_cast<int>(near_player().size()), wanted) << power;
        EXPECT_LE(wanted, 25);
        clear_near_player();
    }
    EXPECT_EQ(spell_texts(), "");

    // Room for three of at least fifteen: a success without "Nothing".
    leave_room_for(3);
    EXPECT_TRUE(cast_summon_butterflies(0, GOD_NO_GOD));
    EXPECT_EQ(near_player().size(), 3u);
    const std::string said = take();
    EXPECT_FALSE(has(said, "Nothing appears to happen.")) << said;
}

TEST_F(SummonTest, SmallMammalsCapTheirNumberByPowerAndSpendBudgetOnFailures)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        cast_summon_small_mammals(31, GOD_NO_GOD);
        EXPECT_LE(near_player().size(), 1u);
        clear_near_player();
    }
    size_t most = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        seed_random(seed);
        cast_summon_small_mammals(200, GOD_NO_GOD);
        const std::vector<summoned> made = near_player();
        EXPECT_LE(made.size(), 5u);
        most = std::max(most, made.size());
        for (const summoned& s : made)
            EXPECT_EQ(s.attitude, ATT_FRIENDLY);
        clear_near_player();
    }
    EXPECT_EQ(most, 5u);
    take();

    // A full level: the loop still ends, quietly, with nothing.
    leave_room_for(0);
    EXPECT_FALSE(cast_summon_small_mammals(200, GOD_NO_GOD));
    EXPECT_EQ(spell_texts(), "");
}

// Friendliness drawn per creature: hostile creatures come at low power,
// friendly ones at high; a forced-hostile plague makes no such draw, and a
// permanent one has no lifetime and no summon type.
TEST_F(SummonTest, MoodsByPowerAndTheGodsPlague)
{
    struct mood
    {
        const char* name;
        std::function<bool(int, int)> cast;
        int hostile_power; // every creature hostile at this power
    };
    const mood rows[] = {
        {"scorpions", cast_summon_scorpions, 4},
        {"swarm", [](int p, int g) { return cast_summon_swarm(p, g, false, false); }, 8},
        {"dragon", cast_summon_dragon, 6},
        {"ugly thing", cast_summon_ugly_thing, 4},
        {"canine", cast_call_canine_familiar, 4},
    };
    for (const mood& m : rows)
    {
        SCOPED_TRACE(m.name);
        seed_random(11);
        m.cast(m.hostile_power, GOD_NO_GOD);
        const std::vector<summoned> made = near_player();
        ASSERT_FALSE(made.empty());
        for (const summoned& s : made)
            EXPECT_EQ(s.attitude, ATT_HOSTILE);
        const std::string said = take();
        const bool says_mood = std::string(m.name) == "dragon"
                               || std::string(m.name) == "ugly thing"
                               || std::string(m.name) == "canine";
        EXPECT_TRUE(!says_mood || has(said, "It doesn't look very happy.")) << said;
        clear_near_player();
    }

    seed_random(2);
    cast_summon_swarm(200, GOD_VEZU, true, true);
    const std::vector<summoned> plague = near_player();
    ASSERT_FALSE(plague.empty());
    for (const summoned& s : plague)
    {
        EXPECT_EQ(s.attitude, ATT_HOSTILE);
        EXPECT_EQ(s.abj, 0);
        EXPECT_EQ(s.summon, 0);
        EXPECT_EQ(s.god, GOD_VEZU);
    }
    clear_near_player();

    // With force_hostile no friendliness is drawn: the count alone, then
    // one type draw per insect.
    seed_random(9);
    random2(50);
    const int tens = random2(50) / 10;
    const int quarters = random2(50) / 25;
    const int count = diminishing_value(2 + tens + quarters, 2, 2, 6, 8);
    seed_random(9);
    cast_summon_swarm(50, GOD_NO_GOD, true, false);
    EXPECT_EQ(static_cast<int>(near_player().size()), count);
}

TEST_F(SummonTest, HorribleThingsCostIntelligenceAndComeInBoundedNumbers)
{
    int worst_big = 0, worst_small = 0;
    bool lost = false;
    for (uint32_t seed = 1; seed <= 30; ++seed)
    {
        you.stat_int = you.stat_int_max = 20;
        seed_random(seed);
        cast_summon_horrible_things(1000, GOD_NO_GOD);
        lost = lost || you.stat_int == 19;
        int big = 0, small = 0;
        for (const summoned& s : near_player())
            (s.type == MONS_TENTACLED_MONSTROSITY ? big : small) += 1;
        worst_big = std::max(worst_big, big);
        worst_small = std::max(worst_small, small);
        clear_near_player();
    }
    EXPECT_TRUE(lost);
    EXPECT_LE(worst_big, 2);
    EXPECT_LE(worst_small, 8);
    EXPECT_GT(worst_big, 0);
}

TEST_F(SummonTest, WraithsSickenTheCasterEvenWhenNoneCame)
{
    leave_room_for(0);
    EXPECT_FALSE(cast_summon_wraiths(100, GOD_NO_GOD));
    EXPECT_GT(you.disease, 0);
    EXPECT_TRUE(has(take(), "Nothing appears to happen."));
    reset_monsters();

    // A hostile wraith is sensed, a friendly one seen forming.
    you.disease = 0;
    seed_random(4);
    cast_summon_wraiths(0, GOD_NO_GOD);
    EXPECT_TRUE(has(take(), "You sense a hostile presence."));
    clear_near_player();
    bool friendly_seen = false;
    for (uint32_t seed = 1; seed <= 10 && !friendly_seen; ++seed)
    {
        seed_random(seed);
        cast_summon_wraiths(200, GOD_NO_GOD);
        friendly_seen = has(take(), "An insubstantial figure forms in the air.");
        clear_near_player();
    }
    EXPECT_TRUE(friendly_seen);
}

TEST_F(SummonTest, BallLightningIsShortLivedAndFallsBackOnThePlayersCell)
{
    seed_random(5);
    EXPECT_TRUE(cast_conjure_ball_lightning(100, GOD_NO_GOD));
    const std::vector<summoned> balls = near_player();
    ASSERT_GE(balls.size(), 3u);
    for (const summoned& s : balls)
    {
        EXPECT_EQ(s.type, MONS_BALL_LIGHTNING);
        EXPECT_EQ(s.abj, 0);
        EXPECT_TRUE(has_enchantment(menv[s.index], ENCH_SHORT_LIVED));
        EXPECT_LE(distance_squared(menv[s.index].pos(), you.pos()), 5);
    }
    const std::string said = take();
    EXPECT_EQ(said.find("You create some ball lightning!"),
              said.rfind("You create some ball lightning!"));
    EXPECT_TRUE(has(said, "You create some ball lightning!"));
    clear_near_player();

    // Walled in: every ball is asked for on the player's own cell, where
    // the player stands, so none comes.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy)
            if (dx || dy)
                grd(you.pos() + coord_def(dx, dy)) = DNGN_ROCK_WALL;
    update_player_los();
    EXPECT_FALSE(cast_conjure_ball_lightning(100, GOD_NO_GOD));
    EXPECT_TRUE(has(take(), "Nothing appears to happen."));
}

TEST_F(SummonTest, UglyThingsByPowerAndImpsByKind)
{
    for (uint32_t seed = 1; seed <= 5; ++seed)
    {
        seed_random(seed);
        cast_summon_ugly_thing(60, GOD_NO_GOD);
        const std::vector<summoned> made = near_player();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0].type, MONS_VERY_UGLY_THING);
        EXPECT_TRUE(has(take(), "A very ugly thing appears."));
        clear_near_player();
    }

    const struct
    {
        int type;
        const char* text;
    } imps[] = {
        {MONS_WHITE_IMP, "A beastly little devil appears in a puff of frigid air."},
        {MONS_SHADOW_IMP, "A shadowy apparition takes form in the air."},
        {MONS_IMP, "A beastly little devil appears in a puff of flame."},
    };
    for (const auto& imp : imps)
    {
        bool seen = false;
        for (uint32_t seed = 1; seed <= 80 && !seen; ++seed)
        {
            seed_random(seed);
            cast_call_imp(50, GOD_NO_GOD);
            const std::vector<summoned> made = near_player();
            const std::string said = take();
            if (made.size() == 1 && made[0].type == imp.type)
            {
                seen = true;
                EXPECT_TRUE(has(said, imp.text)) << said;
            }
            clear_near_player();
        }
        EXPECT_TRUE(seen) << imp.text;
    }
}

// Summoned creatures that the player's god hates are enraged after the
// spell's own message.
TEST_F(SummonTest, TheAuraCheckFollowsTheSpellsMessage)
{
    you.religion = GOD_SHINING_ONE;
    you.piety = 50;
    seed_random(1);
    EXPECT_TRUE(cast_call_imp(50, GOD_NO_GOD));
    const std::string said = take();
    const size_t appears = said.find("appears");
    const size_t enraged = said.find("enraged by your holy aura!");
    ASSERT_NE(appears, std::string::npos) << said;
    ASSERT_NE(enraged, std::string::npos) << said;
    EXPECT_LT(appears, enraged);
    EXPECT_EQ(near_player().at(0).attitude, ATT_HOSTILE);
}

TEST_F(SummonTest, TheDecksAnimalsComeInPacksOfTwoToEight)
{
    for (uint32_t seed = 1; seed <= 20; ++seed)
    {
        seed_random(seed);
        summon_animals(60);
        const std::vector<summoned> made = near_player();
        EXPECT_GE(made.size(), 2u);
        EXPECT_LE(made.size(), 8u);
        for (const summoned& s : made)
        {
            EXPECT_EQ(s.abj, 4);
            EXPECT_EQ(s.summon, 0);
            EXPECT_EQ(s.god, GOD_NO_GOD);
        }
        clear_near_player();
    }
    EXPECT_EQ(spell_texts(), "");
    // Nothing of its own when none could come.
    leave_room_for(0);
    EXPECT_FALSE(summon_animals(60));
    EXPECT_EQ(spell_texts(), "");
}

// The spell case table: a summon cast with fixed power while a god acts
// gives the creatures to that god; from memory they belong to none. A
// cancelled elemental prompt aborts the cast.
TEST_F(SummonTest, TheDispatchPassesTheActingGodToTheSummons)
{
    yorel_state.enter_god_action(GOD_VEZU);
    seed_random(8);
    EXPECT_EQ(perform_spell(SPELL_SUMMON_SMALL_MAMMALS, 100, false), CAST_SUCCESS);
    yorel_state.leave_god_action(GOD_VEZU);
    std::vector<summoned> made = near_player();
    ASSERT_FALSE(made.empty());
    for (const summoned& s : made)
        EXPECT_EQ(s.god, GOD_VEZU);
    clear_near_player();

    seed_random(8);
    EXPECT_EQ(perform_spell(SPELL_SUMMON_DRAGON, 100, false), CAST_SUCCESS);
    made = near_player();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].type, MONS_DRAGON);
    EXPECT_EQ(made[0].god, GOD_NO_GOD);
    EXPECT_EQ(made[0].summon, SPELL_SUMMON_DRAGON);
    clear_near_player();

    // Every summoning id has its row.
    for (const int spell :
         {38, 40, 50, 51, 60, 64, 67, 69, 75, 84, 85, 86, 125, 131, 132, 133, 140, 154, 155, 159})
        EXPECT_NE(spell_case_for(spell), nullptr) << spell;

    yorel_state.clear_god_acting();
    take();
}

// A summons with a summon type must have a lifetime (ball lightning
// excepted): a request without one fails its check before placement.
TEST_F(SummonTest, ARequestWithoutALifetimeFailsItsCheck)
{
    EXPECT_DEATH(place_summon(summon_request(MONS_RAT, BEH_FRIENDLY, 0, SPELL_SUMMON_SMALL_MAMMALS,
                                             0, GOD_NO_GOD)),
                 "summon_type == 0 \\|\\| \\(abj >= 1 && abj <= 6\\) \\|\\| mt == "
                 "MONS_BALL_LIGHTNING.*mon_place.cc");
    // Ball lightning and unsummoned requests pass.
    check_placement_request(summon_request(MONS_BALL_LIGHTNING, BEH_FRIENDLY, 0,
                                           SPELL_CONJURE_BALL_LIGHTNING, 0, GOD_NO_GOD));
    check_placement_request(summon_request(MONS_RAT, BEH_FRIENDLY, 0, 0, 0, GOD_NO_GOD));
}

// The abjuration roll, min(6, 2 + random2(power) / 4), drawn where each
// spell draws it: first for the ice beast, after the kind for an imp or an
// ugly thing.
TEST_F(SummonTest, TheAbjurationRollComesInEachSpellsOrder)
{
    const struct
    {
        const char* name;
        std::function<bool(int, int)> cast;
        std::function<void(int)> draws_before; // the spell's draws before the roll
    } rows[] = {
        {"ice beast", cast_summon_ice_beast, [](int) {}},
        {"imp", cast_call_imp,
         [](int)
         {
             if (!one_chance_in(3))
                 one_chance_in(7);
         }},
        {"ugly thing", cast_summon_ugly_thing,
         [](int power) { one_chance_in(std::max(1, 6 - power / 12)); }},
    };
    for (const auto& r : rows)
        for (const int power : {4, 13, 40})
        {
            SCOPED_TRACE(std::string(r.name) + " " + std::to_string(power));
            for (uint32_t seed = 1; seed <= 4; ++seed)
            {
                seed_random(seed);
                r.draws_before(power);
                const int abj = std::min(6, 2 + random2(power) / 4);
                seed_random(seed);
                r.cast(power, GOD_NO_GOD);
                const std::vector<summoned> made = near_player();
                ASSERT_EQ(made.size(), 1u);
                EXPECT_EQ(made[0].abj, abj);
                clear_near_player();
            }
        }
    take();
}
