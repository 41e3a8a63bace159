// The four abilities of single monster kinds: which allies the moth of
// wrath goads and when it stops, the orange crystal statue's gaze, the
// silver statue's demon beside its foe, and the orc leaders' battle cry
// with its blood-lust degrees, names and channels.
#include "monster_rules/mon_cast.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/message_history.h"
#include "magic/spl-util.h"
#include "miscast_watch.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon_cast_abilities.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "world/map_knowledge.h"

namespace
{
// Fixture for abilities that depend on random rolls. Tests set the seed themselves, read the
// messages together with their channels, and mark sanctuary cells through sanctuary_at so that the
// marks can be removed again.
class SpecialAbilities : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        init_spell_table();
        // Called to empty the history, so that the first check of a test sees only what the test
        // itself caused.
        messages();
    }
    void TearDown() override
    {
        // The sanctuary marks sit in the remembered map and not in a monster, so resetting the
        // monsters does not remove them.
        for (const coord_def& c : sanctuaries)
            env.remembered_map(c).flags &= ~MAP_SANCTUARY_1;
        MonsterLevelTest::TearDown();
    }

    // A monster of the type with its species' statistics, awake and going
    // for the player.
    static monsters& monster_at(int type, const coord_def& where,
                                monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_monster(type, where, att);
        define_monster_at(monster_index(mon));
        mon.attitude = att;
        mon.behaviour = BEH_SEEK;
        // A friend starts with no foe at all. Tests of friendly monsters that need one set it
        // afterwards, as leader() does.
        mon.foe = att == ATT_FRIENDLY ? MHITNOT : MHITYOU;
        mon.hp = mon.max_hp = 50;
        return mon;
    }

    // Counts the slots in use, a type of -1 marking an empty one. Comparing the count before and
    // after an ability shows whether anything was summoned.
    static int monsters_on_level()
    {
        int n = 0;
        for (const monsters& mon : menv)
            n += mon.type != -1;
        return n;
    }

    // Marks the cell and notes it for the cleanup. Cells are not dropped from the list once
    // cleared, which does no harm, since clearing the same flag twice changes nothing.
    void sanctuary_at(const coord_def& c)
    {
        env.remembered_map(c).flags |= MAP_SANCTUARY_1;
        sanctuaries.push_back(c);
    }

    // The messages since the last call, with their channels.
    static std::vector<std::pair<std::string, int>> messages()
    {
        // Without the flush, a message still pending would be missing here and would appear in the
        // next call instead.
        flush_pending_message();
        std::vector<std::pair<std::string, int>> all;
        for (int slot = 0; slot < next_message_slot(); ++slot)
            all.emplace_back(stored_message(slot).text, stored_message(slot).channel);
        clear_message_history();
        return all;
    }

    // Runs the ability with one seed after another until it reports that
    // the action was used; the seed that did, or -1.
    template <typename Ability> static int seed_until_used(Ability ability, monsters& mon)
    {
        // Tries the seeds 1 to 59. The monster is not reset between tries, so anything a failed
        // try changes on the level stays.
        for (int seed = 1; seed < 60; ++seed)
        {
            seed_random(seed);
            if (ability(mon))
                return seed;
            // Drops what a failed try said. The successful try returns before this line, so its
            // messages are the only ones left for the caller to read.
            messages();
        }
        return -1;
    }

    std::vector<coord_def> sanctuaries;
};

// --- The moth of wrath ------------------------------------------------------------

TEST_F(SpecialAbilities, AMothGoadsOnlyAlliesAsCloseToTheFightAsItself)
{
    // The player, everyone's foe, stands at (40, 35); the moth two cells
    // away.
    const struct
    {
        coord_def ally;
        bool goaded;
    } cases[] = {
        {{42, 36}, true},  // as far from the player as the moth
        {{41, 35}, true},  // nearer
        {{43, 35}, false}, // farther than the moth
        {{46, 35}, false}, // out of reach of the fight and the moth
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ally.x << "," << c.ally.y);
        monsters& moth = monster_at(MONS_MOTH_OF_WRATH, {42, 35});
        monsters& orc = monster_at(MONS_ORC, c.ally);
        // The result is ignored because it depends on a roll, while the goading of a lone suitable
        // ally does not.
        monster_goads_allies(moth);
        EXPECT_EQ(c.goaded, has_enchantment(orc, ENCH_BERS));
        const auto said = messages();
        if (c.goaded)
        {
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said[0].first, "The moth of wrath goads the orc on!");
            EXPECT_EQ(said[0].second, MSGCH_PLAIN);
        }
        else
            EXPECT_TRUE(said.empty());
        reset_monster(moth);
        reset_monster(orc);
    }
}

// The orc at (41, 35) is goaded when nothing is changed, as the test above shows. Each case alters
// one thing about that scene, so a refusal can only come from that one thing.
TEST_F(SpecialAbilities, AMothNeverGoadsTheUnreadyTheOtherSideOrFromASanctuary)
{
    enum
    {
        CASTER,
        HASTED,
        FRIENDLY,
        MOTH,
        PLAYER_IN_SANCTUARY,
        MOTH_IN_SANCTUARY,
        ALLY_IN_SANCTUARY
    };
    // The loop runs from the first to the last name of the enum, so a new case has to be added
    // between them or the end of the loop moved.
    for (int which = CASTER; which <= ALLY_IN_SANCTUARY; ++which)
    {
        SCOPED_TRACE(which);
        monsters& moth = monster_at(MONS_MOTH_OF_WRATH, {42, 35});
        monsters& ally = monster_at(which == MOTH ? MONS_MOTH_OF_WRATH : MONS_ORC, {41, 35});
        switch (which)
        {
        case CASTER: // a spell besides the rage
            ally.spells[0] = SPELL_BERSERKER_RAGE;
            ally.spells[1] = SPELL_MAGIC_DART;
            break;
        case HASTED:
            add_enchantment(ally, monster_enchantment(ENCH_HASTE, 0, KC_OTHER, 100));
            break;
        // The orc gets the moth as its foe, so it is awake and in a fight and is left out only for
        // its side.
        case FRIENDLY: // a friend of the player fighting the moth
            ally.attitude = ATT_FRIENDLY;
            ally.foe = moth.monster_index();
            break;
        case PLAYER_IN_SANCTUARY:
            sanctuary_at(you.pos());
            break;
        case MOTH_IN_SANCTUARY:
            sanctuary_at(moth.pos());
            break;
        case ALLY_IN_SANCTUARY:
            sanctuary_at(ally.pos());
            break;
        }
        // Three things must hold together: the moth keeps its action, the ally gets no rage and
        // the player is told nothing.
        EXPECT_FALSE(monster_goads_allies(moth));
        EXPECT_FALSE(has_enchantment(ally, ENCH_BERS));
        EXPECT_TRUE(messages().empty());
        // Cleared within the loop, or the next case would inherit the sanctuary and pass for the
        // wrong reason.
        for (const coord_def& c : sanctuaries)
            env.remembered_map(c).flags &= ~MAP_SANCTUARY_1;
        reset_monster(moth);
        reset_monster(ally);
    }
}

// The return value says whether the action was spent, not whether anyone was goaded: a moth may
// goad every ally and still report false. Callers and tests must not take false to mean that
// nothing happened.
TEST_F(SpecialAbilities, AMothThatScansToTheEndLeavesItsAction)
{
    // With one ally the moth goads it every time; it keeps its action only
    // when it won the roll to go on and found nobody else.
    bool kept = false, used = false;
    for (int seed = 1; seed <= 30; ++seed)
    {
        monsters& moth = monster_at(MONS_MOTH_OF_WRATH, {42, 35});
        monsters& orc = monster_at(MONS_ORC, {41, 35});
        seed_random(seed);
        (monster_goads_allies(moth) ? used : kept) = true;
        EXPECT_TRUE(has_enchantment(orc, ENCH_BERS)) << seed;
        reset_monster(moth);
        reset_monster(orc);
    }
    // Thirty seeds have to show both outcomes; otherwise the roll to go on would be missing or
    // settled in advance.
    EXPECT_TRUE(kept);
    EXPECT_TRUE(used);

    // Two allies: a moth that stops after one ally has used its action,
    // and one that reaches the end has goaded both.
    for (int seed = 1; seed <= 30; ++seed)
    {
        monsters& moth = monster_at(MONS_MOTH_OF_WRATH, {42, 35});
        monsters& first = monster_at(MONS_ORC, {41, 35});
        monsters& second = monster_at(MONS_ORC, {41, 36});
        seed_random(seed);
        const bool result = monster_goads_allies(moth);
        const int goaded = has_enchantment(first, ENCH_BERS) + has_enchantment(second, ENCH_BERS);
        // True allows one or two goaded allies, because the moth may also stop after the second.
        // False means that it went through the whole list, so both must be goaded.
        EXPECT_TRUE(result ? goaded >= 1 : goaded == 2) << seed;
        reset_monster(moth);
        reset_monster(first);
        reset_monster(second);
    }
}

// --- The statues ----------------------------------------------------------------------

TEST_F(SpecialAbilities, TheOrangeStatuesGazeStrikesItsFoeWithADivinationMiscast)
{
    const struct
    {
        coord_def statue;
        bool foe_is_player;
        const char* message; // "" for none
    } cases[] = {
        {{43, 35}, true, "A hostile presence attacks your mind!"},
        {{46, 35}, false, "The orange crystal statue fixes its piercing gaze on your orc."},
        // The statue out of the player's sight: only the miscast shows.
        {{50, 35}, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        monsters& statue = monster_at(MONS_ORANGE_CRYSTAL_STATUE, c.statue);
        // The orc is present even when the player is the foe, so the target check shows that the
        // gaze follows the statue's foe and not whoever else is near.
        monsters& orc = monster_at(MONS_ORC, {47, 35}, ATT_FRIENDLY);
        statue.foe = c.foe_is_player ? MHITYOU : orc.monster_index();
        // Set up before the gaze so that it is there to record the miscast.
        miscast_watch watch;
        // The gaze comes off only on some rolls, so seeds are tried until one works. A result of
        // -1 ends the test here.
        ASSERT_GT(seed_until_used(monster_gaze_attack, statue), 0);
        const auto said = messages();
        // The gaze's own message comes first; the miscast's text may follow.
        if (*c.message)
        {
            ASSERT_GE(said.size(), 1u);
            EXPECT_EQ(said[0].first, c.message);
            EXPECT_EQ(said[0].second, MSGCH_WARN);
        }
        else
            for (const auto& line : said)
                EXPECT_NE(line.second, MSGCH_WARN) << line.first;
        ASSERT_FALSE(watch.calls().empty());
        const watched_miscast& m = watch.calls().back();
        EXPECT_EQ(m.school, SPTYP_DIVINATION);
        EXPECT_EQ(m.source, statue.monster_index());
        // The cast gives both branches the common type actor*, since the player and a monster are
        // of different classes.
        EXPECT_EQ(m.target, c.foe_is_player ? static_cast<actor*>(&you) : &orc);
        reset_monster(statue);
        reset_monster(orc);
    }
}

TEST_F(SpecialAbilities, TheStatuesDoNothingWithoutAFoeInSight)
{
    for (int type : {MONS_ORANGE_CRYSTAL_STATUE, MONS_SILVER_STATUE})
    {
        monsters& statue = monster_at(type, {43, 35});
        statue.foe = MHITNOT;
        miscast_watch watch;
        const int before = monsters_on_level();
        // Ten seeds are tried, because a single false could be just an unlucky roll and not the
        // missing foe.
        for (int seed = 1; seed <= 10; ++seed)
        {
            seed_random(seed);
            EXPECT_FALSE(type == MONS_SILVER_STATUE ? monster_eyes_glow(statue)
                                                    : monster_gaze_attack(statue));
        }
        EXPECT_TRUE(messages().empty());
        EXPECT_TRUE(watch.calls().empty());
        EXPECT_EQ(before, monsters_on_level());
        reset_monster(statue);
    }
}

// Statue and foe stand six cells apart, at x 46 against 40 or 52. A demon within 2 cells of the
// foe is therefore more than 2 from the statue, and the two distance checks tell the places apart.
TEST_F(SpecialAbilities, TheSilverStatuesDemonComesToTheFoeOnTheStatuesSide)
{
    const struct
    {
        monster_attitude statue_side;
    } cases[] = {{ATT_HOSTILE}, {ATT_FRIENDLY}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.statue_side);
        // The foe stands far from the statue: the player for a hostile
        // statue, a goblin for a friendly one.
        monsters& statue = monster_at(MONS_SILVER_STATUE, {46, 35}, c.statue_side);
        monsters* goblin = nullptr;
        coord_def foe_cell = you.pos();
        if (c.statue_side == ATT_FRIENDLY)
        {
            goblin = &monster_at(MONS_GOBLIN, {52, 35});
            statue.foe = goblin->monster_index();
            foe_cell = goblin->pos();
        }
        // Remembers the type in every slot, so that the demon can be found afterwards as the slot
        // whose type has changed, whichever demon it is and wherever it was put.
        std::vector<int> before;
        for (int i = 0; i < MAX_MONSTERS; ++i)
            before.push_back(menv[i].type);
        ASSERT_GT(seed_until_used(monster_eyes_glow, statue), 0);

        const monsters* demon = nullptr;
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != before[i])
                demon = &menv[i];
        ASSERT_NE(demon, nullptr);
        EXPECT_LE(grid_distance(demon->pos(), foe_cell), 2);
        EXPECT_GT(grid_distance(demon->pos(), statue.pos()), 2);
        EXPECT_EQ(monster_has_friendly_attitude(*demon), c.statue_side == ATT_FRIENDLY);
        // The abjuration enchantment marks the demon as a summoned monster; the degree is set by
        // the statue's ability.
        EXPECT_EQ(get_enchantment(*demon, ENCH_ABJ).degree, 5);
        EXPECT_EQ(demon->god, 0);
        // The demon takes over the statue's foe and so fights for the side that called it.
        EXPECT_EQ(demon->foe, statue.foe);

        const auto said = messages();
        ASSERT_FALSE(said.empty());
        // Only the start of the line and its full stop are compared; the words in between are left
        // open.
        const std::string glow = c.statue_side == ATT_FRIENDLY ? "Your silver statue's eyes glow "
                                                               : "The silver statue's eyes glow ";
        EXPECT_EQ(said[0].first.substr(0, glow.size()), glow);
        EXPECT_EQ(said[0].first.back(), '.');
        EXPECT_EQ(said[0].second, MSGCH_WARN);
        // Clears the whole level, because the demon has to go along with the statue and the goblin
        // before the next case takes its snapshot.
        for (monsters& mon : menv)
            if (mon.type != -1)
                reset_monster(mon);
    }
}

// --- The battle cry ----------------------------------------------------------------------

class BattleCry : public SpecialAbilities
{
protected:
    // The leader with its hit dice, its foe in sight.
    monsters& leader(int type, int hit_dice, monster_attitude att = ATT_HOSTILE,
                     const coord_def& where = coord_def(43, 35))
    {
        monsters& mon = monster_at(type, where, att);
        mon.hit_dice = hit_dice;
        // A friendly leader needs an enemy to roar at, so this also puts a goblin on the level at
        // (46, 37). Tests must keep that cell free.
        if (att == ATT_FRIENDLY)
            mon.foe = monster_at(MONS_GOBLIN, {46, 37}).monster_index();
        return mon;
    }
    monsters& ally(int type, const coord_def& where, monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = monster_at(type, where, att);
        // Four hit dice keep the ally below the leaders used here, which have 9, 10 or 13. An ally
        // that matches its leader's hit dice is passed over by the cry.
        mon.hit_dice = 4;
        return mon;
    }

    // Roars until the coin falls for it; false every time, as the roar
    // never uses the action.
    static void roar(monsters& mon)
    {
        // Blood-lust that changes or a message that appears tells that the cry came. The message
        // history must be empty at the start, or an old message would end the loop at the first
        // seed.
        for (int seed = 1; seed < 40; ++seed)
        {
            seed_random(seed);
            const monster_enchantment_map before = enchantments_of_orcs();
            EXPECT_FALSE(monster_battle_cry(mon));
            if (before != enchantments_of_orcs() || !messages_pending().empty())
                return;
        }
        // Running out of seeds fails the test, so that a cry that has stopped working is not taken
        // for a quiet one.
        ADD_FAILURE() << "the roar never came";
    }

private:
    // Every monster's blood-lust, keyed by slot.
    static monster_enchantment_map enchantments_of_orcs()
    {
        monster_enchantment_map all;
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != -1)
                all[i] = get_enchantment(menv[i], ENCH_BLOOD_LUST);
        return all;
    }
    // Looks at the first message without clearing the history, so the test can still read the
    // whole roar through messages().
    static std::string messages_pending()
    {
        flush_pending_message();
        return next_message_slot() ? std::string(stored_message(0).text) : "";
    }
};

// 13 is the first number of hit dice above twelve. The warlord of 10 in
// ASleepingAllyIsStirredAndWokenUnseen gives degree 1, so the two tests together show both
// degrees.
TEST_F(BattleCry, AWarlordAboveTwelveHitDiceStirsBloodLustOfDegreeTwo)
{
    monsters& warlord = leader(MONS_ORC_WARLORD, 13);
    monsters& orc = ally(MONS_ORC_WARRIOR, {44, 36});
    roar(warlord);
    const monster_enchantment lust = get_enchantment(orc, ENCH_BLOOD_LUST);
    EXPECT_EQ(lust.type, ENCH_BLOOD_LUST);
    EXPECT_EQ(lust.degree, 2);
    // 12 to 20 turns at the warrior's speed of 10.
    EXPECT_GE(lust.duration, 12 * 10);
    EXPECT_LE(lust.duration, 20 * 10);
    // The whole list is compared, which fixes the order as well: first the roar, then the frenzy,
    // and nothing else.
    const std::vector<std::pair<std::string, int>> expected = {
        {"The orc warlord roars a battle-cry!", MSGCH_SOUND},
        {"The orc warrior goes into a battle-frenzy!", MSGCH_FRIEND_ENCHANT}};
    EXPECT_EQ(messages(), expected);
}

TEST_F(BattleCry, AllyAlreadyAsStirredIsLeftAloneAndNothingIsHeard)
{
    monsters& warlord = leader(MONS_ORC_WARLORD, 13);
    monsters& orc = ally(MONS_ORC_WARRIOR, {44, 36});
    // Degree 2 is just what a leader of 13 hit dice would give, so the cry has nothing to raise.
    add_enchantment(orc, monster_enchantment(ENCH_BLOOD_LUST, 2, KC_OTHER, 50));
    // The rest are never reached by the cry: stronger, berserk, confused,
    // no orc, or on the other side.
    ally(MONS_ORC_WARRIOR, {44, 34}).hit_dice = 13;
    add_enchantment(ally(MONS_ORC_WARRIOR, {42, 36}),
                    monster_enchantment(ENCH_BERS, 0, KC_OTHER, 50));
    add_enchantment(ally(MONS_ORC_WARRIOR, {42, 34}),
                    monster_enchantment(ENCH_CONF, 0, KC_OTHER, 50));
    ally(MONS_GOBLIN, {45, 35});
    ally(MONS_ORC_WARRIOR, {45, 34}, ATT_FRIENDLY);
    // A sleeping rat near the leader serves as a noise detector: the sound of a cry could wake it.
    monsters& sleeper = monster_at(MONS_RAT, {43, 38});
    sleeper.behaviour = BEH_SLEEP;
    // The cry depends on a coin toss, so one quiet try would prove little; ten make it clear that
    // the lack of allies is the cause.
    for (int seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        EXPECT_FALSE(monster_battle_cry(warlord));
    }
    // A cry that took effect would give 120 to 200, so an unchanged 50 shows that the duration was
    // not renewed either.
    EXPECT_EQ(get_enchantment(orc, ENCH_BLOOD_LUST).duration, 50);
    for (const monsters& mon : menv)
    {
        if (mon.type != -1 && &mon != &orc)
        {
            EXPECT_FALSE(has_enchantment(mon, ENCH_BLOOD_LUST)) << mon.type;
        }
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(sleeper.behaviour, BEH_SLEEP); // no noise was made
}

// Degree and duration are raised separately. The degree goes from 1 to 2, while the old duration
// of 900 stays because a new one is 200 at most.
TEST_F(BattleCry, AWeakerBloodLustIsRaisedAndKeepsTheLongerDuration)
{
    monsters& warlord = leader(MONS_ORC_WARLORD, 13);
    monsters& orc = ally(MONS_ORC_WARRIOR, {44, 36});
    add_enchantment(orc, monster_enchantment(ENCH_BLOOD_LUST, 1, KC_OTHER, 900));
    roar(warlord);
    const monster_enchantment lust = get_enchantment(orc, ENCH_BLOOD_LUST);
    EXPECT_EQ(lust.degree, 2);
    EXPECT_EQ(lust.duration, 900);
}

// The frenzy is told in one line for all the allies seen. Several of one kind give the plural of
// that kind, mixed kinds give "orcs", and a single ally gives its own name with "goes". The
// leader's side decides between "The" and "Your".
TEST_F(BattleCry, TheFrenzyNamesTheSeenAlliesOnTheLeadersChannel)
{
    const struct
    {
        monster_attitude side;
        std::vector<int> allies;
        const char* roar;
        const char* frenzy;
        // Depends on the leader's side: MSGCH_FRIEND_ENCHANT for a hostile leader,
        // MSGCH_MONSTER_ENCHANT for a friendly one. The roar itself is on MSGCH_SOUND for both.
        int channel;
    } cases[] = {
        {ATT_HOSTILE,
         {MONS_ORC_WARRIOR, MONS_ORC_WARRIOR, MONS_ORC_WARRIOR},
         "The orc knight roars a battle-cry!",
         "The orc warriors go into a battle-frenzy!",
         MSGCH_FRIEND_ENCHANT},
        {ATT_HOSTILE,
         {MONS_ORC_WARRIOR, MONS_ORC_PRIEST},
         "The orc knight roars a battle-cry!",
         "The orcs go into a battle-frenzy!",
         MSGCH_FRIEND_ENCHANT},
        {ATT_FRIENDLY,
         {MONS_ORC_WARRIOR, MONS_ORC_WARRIOR},
         "Your orc knight roars a battle-cry!",
         "Your orc warriors go into a battle-frenzy!",
         MSGCH_MONSTER_ENCHANT},
        {ATT_FRIENDLY,
         {MONS_ORC_PRIEST},
         "Your orc knight roars a battle-cry!",
         "Your orc priest goes into a battle-frenzy!",
         MSGCH_MONSTER_ENCHANT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frenzy);
        monsters& knight = leader(MONS_ORC_KNIGHT, 9, c.side);
        // The allies stand in a row from (42, 37); three of them reach x 44, which stays clear of
        // the goblin at (46, 37) that a friendly leader brings along.
        for (size_t i = 0; i < c.allies.size(); ++i)
            ally(c.allies[i], coord_def(42 + static_cast<int>(i), 37), c.side);
        roar(knight);
        const auto said = messages();
        // Ends the test on a wrong count, since the lines below read both messages by their index.
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[0].first, c.roar);
        EXPECT_EQ(said[0].second, MSGCH_SOUND);
        EXPECT_EQ(said[1].first, c.frenzy);
        EXPECT_EQ(said[1].second, c.channel);
        for (monsters& mon : menv)
            if (mon.type != -1)
                reset_monster(mon);
    }
}

// The orc is 9 cells from the player but only 6 from the warlord. The cry thus works by what the
// leader sees, while the frenzy message goes by what the player sees.
TEST_F(BattleCry, ASleepingAllyIsStirredAndWokenUnseen)
{
    monsters& warlord = leader(MONS_ORC_WARLORD, 10);
    // Out of the player's sight, but in the warlord's.
    monsters& orc = ally(MONS_ORC_WARRIOR, {49, 35});
    orc.behaviour = BEH_SLEEP;
    roar(warlord);
    EXPECT_EQ(get_enchantment(orc, ENCH_BLOOD_LUST).degree, 1);
    EXPECT_NE(orc.behaviour, BEH_SLEEP);
    // The roar, and the shout of the woken orc, but no frenzy: the ally
    // was not seen.
    int roars = 0;
    // The roars are counted instead of comparing the whole list, because the woken orc may add a
    // shout of its own.
    for (const auto& [text, channel] : messages())
    {
        EXPECT_EQ(text.find("frenzy"), std::string::npos) << text;
        roars += text == "The orc warlord roars a battle-cry!";
    }
    EXPECT_EQ(roars, 1);
}

// Checks two separate reasons for silence. First a friendly knight has the player as its foe; then
// a hostile warlord, who would otherwise roar, is tried while the player is silenced.
TEST_F(BattleCry, AFriendlyLeaderDoesNotRoarAtThePlayerNorInSilence)
{
    monsters& knight = leader(MONS_ORC_KNIGHT, 9, ATT_FRIENDLY);
    // Replaces the goblin that leader() chose as the foe, so that the player is the only thing
    // left to roar at.
    knight.foe = MHITYOU;
    monsters& orc = ally(MONS_ORC_WARRIOR, {44, 36}, ATT_FRIENDLY);
    for (int seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        EXPECT_FALSE(monster_battle_cry(knight));
    }
    EXPECT_FALSE(has_enchantment(orc, ENCH_BLOOD_LUST));

    monsters& warlord = leader(MONS_ORC_WARLORD, 13, ATT_HOSTILE, {43, 33});
    monsters& hostile_orc = ally(MONS_ORC_WARRIOR, {44, 32});
    // The fixture does not restore this duration, so it is put back by hand, before the checks
    // that follow.
    const int saved = you.duration[DUR_SILENCE];
    you.duration[DUR_SILENCE] = 10;
    for (int seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        EXPECT_FALSE(monster_battle_cry(warlord));
    }
    you.duration[DUR_SILENCE] = saved;
    EXPECT_FALSE(has_enchantment(hostile_orc, ENCH_BLOOD_LUST));
    // Nothing empties the history between the two halves, so this one check covers the knight and
    // the warlord.
    EXPECT_TRUE(messages().empty());
}
} // namespace
