// Monsters and the player's god on a fixture level: who counts as a follower
// or a gift, how gifts are marked, orcs converted to Beogh with their speech,
// souls enslaved intact or twisted, holy beings judging the player, and the
// mass changes of attitude of joining, leaving and angering a god.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "files/savefile.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "levelgen/mon_place.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/monsters_in_view.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "player/skills2.h"
#include "religion/followers.h"
#include "religion/religion.h"
#include "text_db_fixture.h"
#include "textdb/database.h"
#include "view_fixture.h"
#include "world/env.h"

namespace
{
// Each speech key of the conversions answers with its own name, so a test
// sees which key was spoken on which channel.
const char* const speech_keys[] = {
    "beogh_converted_orc_reaction_sight",           "beogh_converted_orc_speech_sight",
    "beogh_converted_orc_reaction_battle",          "beogh_converted_orc_speech_battle",
    "beogh_converted_orc_reaction_battle_follower", "beogh_converted_orc_speech_battle_follower",
    "good_god_neutral_holy_being_reaction",         "good_god_neutral_holy_being_speech",
    "good_god_nonneutral_holy_being_reaction",      "good_god_nonneutral_holy_being_speech",
};

// Builds the source text of a speech database. An entry is a line of four percent signs, the key,
// a blank line and the spoken text. The text is the key itself behind @The_monster@, so an orc
// converted on sight yields "The orc beogh_converted_orc_reaction_sight." and a test can tell from
// the message alone which key was looked up.
std::string keyed_speech()
{
    std::string text;
    for (const char* key : speech_keys)
        text += std::string("%%%%\n") + key + "\n\n@The_monster@ " + key + ".\n";
    // The closing separator ends the last entry, since the loop writes one only in front of each
    // key.
    return text + "%%%%\n";
}

// Each test starts with the player's line of sight computed, a fixed random seed, no stored levels
// and no gifts counted. What SetUp saves, TearDown puts back, so neither the level set nor the
// random sequence leaks into other tests.
class GodFollowersTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // Whether a conversion or a change of attitude is reported depends on the player seeing
        // the monster, so the sight has to be worked out before any monster is placed.
        update_player_los();
        // The state is saved before seeding; the other way round, TearDown would bring back the
        // seeded sequence. The fixed seed makes the counts of the chance tests below come out the
        // same on every run.
        save_rng_state();
        seed_random(156);
        // No stored level: every-level changes stay on this one.
        saved_levels = existing_levels;
        existing_levels.clear();
        you.gift_timeout = 0;
        // The test of god-sent monsters expects the gift count to go from 0 to 1 and the timeout
        // to land in 4 to 10, so both start from zero here.
        you.num_gifts.init(0);
    }
    void TearDown() override
    {
        existing_levels = saved_levels;
        restore_rng_state();
        reset_level();
        reset_player();
        ViewTest::TearDown();
    }

    // Places a filled-in monster dx columns from the player on the same row. Monsters alive at the
    // same time need different dx values, and a test that reuses a column in a loop resets the old
    // monster first.
    static monsters& put(int type, int dx, monster_attitude att = ATT_HOSTILE)
    {
        return put_filled(type, you.pos() + coord_def(dx, 0), att);
    }
    // A friendly monster marked as the god's gift. While a god is acting, the god passed here must
    // be that same one, because mark_god_gift asserts on a mismatch.
    static monsters& gift_of(god_type god, int type, int dx)
    {
        monsters& mon = put(type, dx, ATT_FRIENDLY);
        mark_god_gift(mon, god);
        return mon;
    }

    // Copy of the set of existing levels, taken before SetUp empties it and written back by
    // TearDown.
    std::set<level_id> saved_levels;
};

// Which monsters follow which god: the god's own kind, else any friendly one.
TEST_F(GodFollowersTest, FollowersByTheGodThePlayerWorships)
{
    monsters& beogh_orc = gift_of(GOD_BEOGH, MONS_ORC, 1);
    monsters& plain_orc = put(MONS_ORC, 2, ATT_FRIENDLY);
    monsters& wraith = put(MONS_WRAITH, 3, ATT_FRIENDLY);
    monsters& angel = put(MONS_ANGEL, 4, ATT_FRIENDLY);
    monsters& imp = put(MONS_IMP, 5, ATT_FRIENDLY);
    monsters& foe = put(MONS_GOBLIN, 6);
    monsters& charmed = put(MONS_GOBLIN, 7);
    // The charmed goblin is placed hostile and only the enchantment puts it on the player's side.
    // It checks that followers are judged by the attitude in effect: the table expects true for it
    // under the good gods, Xom and no god, and false for the plain hostile goblin.
    add_enchantment(charmed, monster_enchantment(ENCH_CHARM, 0, KC_YOU, 100));

    struct row
    {
        god_type god;
        // beogh orc, plain orc, wraith, angel, imp, hostile goblin, charmed goblin
        bool follows[7];
    };
    // Beogh accepts only the orc marked as a gift, while Deroverided accepts the wraith without
    // any mark. The three good gods take friendly monsters except the wraith and the imp. Under
    // Xom or no god, being friendly is enough.
    const row rows[] = {
        {GOD_BEOGH, {true, false, false, false, false, false, false}},
        {GOD_DEROVERIDED, {false, false, true, false, false, false, false}},
        {GOD_ZIN, {true, true, false, true, false, false, true}},
        {GOD_SHINING_ONE, {true, true, false, true, false, false, true}},
        {GOD_VEDIREDI, {true, true, false, true, false, false, true}},
        {GOD_XOM, {true, true, true, true, true, false, true}},
        {GOD_NO_GOD, {true, true, true, true, true, false, true}},
    };
    // The order must match the columns of follows, since both are read with the same index.
    const monsters* mons[] = {&beogh_orc, &plain_orc, &wraith, &angel, &imp, &foe, &charmed};
    for (const row& r : rows)
    {
        you.religion = r.god;
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(is_god_follower(*mons[i]), r.follows[i]) << "god " << r.god << " #" << i;
    }

    // The narrower predicates, and none of them holds for the dead.
    EXPECT_TRUE(is_orcish_follower(beogh_orc));
    // Same species and attitude as the first orc; the missing gift mark alone makes the
    // difference.
    EXPECT_FALSE(is_orcish_follower(plain_orc));
    // The wraith counted as a follower under Deroverided in the table above, but this narrower
    // predicate also wants the god's gift mark, which the next step adds.
    EXPECT_FALSE(is_deroverided_undead_slave(wraith));
    mark_god_gift(wraith, GOD_DEROVERIDED);
    EXPECT_TRUE(is_deroverided_undead_slave(wraith));
    EXPECT_FALSE(is_gift_of_god(wraith, GOD_BEOGH));
    add_enchantment(foe, monster_enchantment(ENCH_SOUL_RIPE, 0, KC_YOU, 100));
    EXPECT_TRUE(mons_soul_is_ripe(foe));
    // Both monsters passed their predicates a moment ago, so dropping their hit points to 0 is the
    // only change that can make the answers flip.
    foe.hp = 0;
    beogh_orc.hp = 0;
    EXPECT_FALSE(mons_soul_is_ripe(foe));
    EXPECT_FALSE(is_orcish_follower(beogh_orc));
    // Xom accepts any friendly monster, which leaves the orc's 0 hit points as the sole reason for
    // the refusal.
    you.religion = GOD_XOM;
    EXPECT_FALSE(is_god_follower(beogh_orc));
}

TEST_F(GodFollowersTest, MarkingAGiftTakesTheGivenOrActingGodOnce)
{
    monsters& orc = put(MONS_ORC, 1, ATT_FRIENDLY);
    mark_god_gift(orc, GOD_NO_GOD);
    EXPECT_FALSE(orc.flags & MF_GOD_GIFT) << "no god given and none acting";

    // With a god acting, a call that passes GOD_NO_GOD falls back to that god, so the same call
    // that did nothing above now marks the orc for Beogh.
    yorel_state.enter_god_action(GOD_BEOGH);
    mark_god_gift(orc, GOD_NO_GOD);
    EXPECT_TRUE(is_gift_of_god(orc, GOD_BEOGH));
    EXPECT_EQ(take_messages(), "");
    // Marking a second time for the same god is allowed: it leaves the mark as it was and reports
    // a diagnostic instead of failing.
    mark_god_gift(orc, GOD_BEOGH);
    EXPECT_EQ(take_messages(), "diagnostic:Monster 'orc' is already a gift of god 'Beogh'\n");
    EXPECT_TRUE(is_gift_of_god(orc, GOD_BEOGH));

    monsters& goblin = put(MONS_GOBLIN, 2, ATT_FRIENDLY);
    // Beogh is still acting, so naming Zin trips the first assertion. The statement runs in a
    // child process, which leaves the goblin here unmarked.
    EXPECT_DEATH(mark_god_gift(goblin, GOD_ZIN),
                 "acting_god == GOD_NO_GOD \\|\\| god == acting_god");
    // Beogh's action has to end first. Otherwise the check against the acting god would fire again
    // and the second one, that a gift of one god can't be given to another, would never be
    // reached.
    yorel_state.leave_god_action(GOD_BEOGH);
    EXPECT_DEATH(mark_god_gift(orc, GOD_ZIN), "mon->god == GOD_NO_GOD \\|\\| mon->god == god");
}

TEST_F(GodFollowersTest, AnOrcConvertedOnSightOrInBattleSpeaksOnItsChannels)
{
    text_db_sandbox databases;
    databases.open({{"database/godspeak.txt", keyed_speech()}});

    // On sight: the reaction, and the speech two times in three.
    int spoke = 0;
    // Two in three of 60 rounds is 40 speeches on average. The bounds of 25 and 55 lie about four
    // standard deviations away on either side.
    for (int i = 0; i < 60; ++i)
    {
        monsters& orc = put(MONS_ORC, 2);
        // A patrol point away from the origin is set so that the check below shows the conversion
        // clearing it.
        orc.patrol_point = coord_def(30, 30);
        convert_orc_to_beogh(orc, false, false);
        const std::string said = take_messages();
        // Only the start of the output is compared, because the reaction comes first and the
        // speech may or may not follow it.
        EXPECT_EQ(said.find("friend_enchant:The orc beogh_converted_orc_reaction_sight.\n"), 0u)
            << said;
        spoke += said.find("talk:The orc beogh_converted_orc_speech_sight.") != std::string::npos;
        EXPECT_EQ(orc.attitude, ATT_FRIENDLY);
        EXPECT_TRUE(orc.flags & MF_BORN_FRIENDLY);
        EXPECT_TRUE(is_orcish_follower(orc));
        EXPECT_TRUE(orc.patrol_point.origin());
        // Empties the column for the next round, which places a new orc on the same cell.
        reset_monster(orc);
    }
    EXPECT_GT(spoke, 25);
    EXPECT_LT(spoke, 55);

    // Instead of dying: back on its feet with 1 to 4 hit points, never above
    // its maximum, with the battle texts of the player or of a follower.
    struct battle
    {
        bool by_follower;
        const char* said;
    };
    // These are compared as the whole output in every round, so in battle the speech always
    // follows the reaction, unlike the two in three on sight.
    const battle battles[] = {
        {false, "friend_enchant:The orc beogh_converted_orc_reaction_battle.\n"
                "talk:The orc beogh_converted_orc_speech_battle.\n"},
        {true, "friend_enchant:The orc beogh_converted_orc_reaction_battle_follower.\n"
               "talk:The orc beogh_converted_orc_speech_battle_follower.\n"},
    };
    // A maximum of 2 tests the cap, where the result must stay within 1 and 2; a maximum of 20
    // leaves the full range of 1 to 4 open.
    for (const battle& b : battles)
        for (int max_hp : {2, 20})
            for (int i = 0; i < 20; ++i)
            {
                monsters& orc = put(MONS_ORC, 2);
                orc.max_hp = max_hp;
                orc.hp = 0;
                convert_orc_to_beogh(orc, true, b.by_follower);
                EXPECT_EQ(take_messages(), b.said);
                EXPECT_GE(orc.hp, 1);
                EXPECT_LE(orc.hp, std::min(4, max_hp));
                reset_monster(orc);
            }

    // Unseen, it says nothing and still converts; a missing entry says nothing.
    monsters& far = put_filled(MONS_ORC, coord_def(5, 5));
    convert_orc_to_beogh(far, false, false);
    EXPECT_EQ(take_messages(), "");
    EXPECT_TRUE(is_orcish_follower(far));

    monsters& goblin = put(MONS_GOBLIN, 4);
    EXPECT_DEATH(convert_orc_to_beogh(goblin, false, false),
                 "mons_species\\(orc->type\\) == MONS_ORC");
}

// The soul stays intact with chance (Invocations x 20 / 9 + 20) in 100.
TEST_F(GodFollowersTest, ASoulStaysIntactByInvocationsAndNeverTwistsUnrestricted)
{
    struct odds
    {
        int invocations;
        double intact;
    };
    // Worked through with whole numbers: skill 0 gives 20; 9 gives 180 / 9 + 20 = 40; 10 gives 200
    // / 9 = 22, rounded down, + 20 = 42; 27 gives 540 / 9 + 20 = 80.
    const odds table[] = {{0, 0.20}, {9, 0.40}, {10, 0.42}, {27, 0.80}};
    for (const odds& o : table)
    {
        you.skills[SK_INVOCATIONS] = static_cast<unsigned char>(o.invocations);
        int intact = 0;
        // With 1500 souls a row the standard deviation of the share is at most about 0.013, so the
        // tolerance of 0.04 is some three times that, yet narrow enough to tell 0.20 from 0.40.
        const int n = 1500;
        for (int i = 0; i < n; ++i)
        {
            monsters& goblin = put(MONS_GOBLIN, 2);
            goblin.hp = 0;
            enslave_soul(goblin, false, true, false);
            intact += goblin.type == MONS_SPECTRAL_THING;
            reset_monster(goblin);
        }
        EXPECT_NEAR(static_cast<double>(intact) / n, o.intact, 0.04) << o.invocations;
    }
    you.skills[SK_INVOCATIONS] = 0;
    // At skill 0 only one soul in five would stay intact by chance, so a hundred in a row shows
    // that a call with these arguments skips the roll altogether.
    for (int i = 0; i < 100; ++i)
    {
        monsters& goblin = put(MONS_GOBLIN, 2);
        enslave_soul(goblin, true, true, true);
        EXPECT_EQ(goblin.type, MONS_SPECTRAL_THING);
        reset_monster(goblin);
    }
}

TEST_F(GodFollowersTest, AnEnslavedSoulServesIntactOrTwistedAndFreesTheLastOne)
{
    // Intact: a spectral thing of its old kind, with what lay by its corpse.
    you.skills[SK_INVOCATIONS] = 27 * 4; // far past any chance of twisting
    monsters& orc = put(MONS_ORC, 2);
    orc.hp = 0;
    enslave_soul(orc, false, false, false);
    EXPECT_EQ(take_messages(), "plain:The orc's soul remains intact, and is now yours.\n");
    EXPECT_EQ(orc.type, MONS_SPECTRAL_THING);
    EXPECT_EQ(orc.base_monster, MONS_ORC);
    EXPECT_TRUE(orc.flags & MF_BOUND_SOUL);
    EXPECT_TRUE(orc.flags & MF_BORN_FRIENDLY);
    EXPECT_EQ(orc.colour, ETC_UNHOLY);
    EXPECT_TRUE(is_gift_of_god(orc, GOD_DEROVERIDED));
    EXPECT_EQ(orc.attitude, ATT_FRIENDLY);
    EXPECT_GT(orc.hp, 0);
    // Walks the pile of items on the soul's cell, from the grid's first item through each link
    // until NON_ITEM.
    for (int i = igrd(orc.pos()); i != NON_ITEM; i = mitm[i].link)
        EXPECT_NE(mitm[i].base_type, OBJ_CORPSES) << "the corpse is used up";

    // A second soul frees the first; a twisted one fights a player under
    // penance as an abomination of its size.
    you.skills[SK_INVOCATIONS] = 0;
    monsters* twisted = nullptr;
    // One troll in five still stays intact at skill 0, so the loop tries again until one twists.
    // Fifty intact souls in a row are practically impossible, and the assertion after the loop
    // would catch that.
    for (int i = 0; i < 50 && !twisted; ++i)
    {
        monsters& troll = put(MONS_TROLL, 3);
        troll.hp = 0;
        troll.given_name = "Grub";
        enslave_soul(troll, true, false, false);
        const std::string said = take_messages();
        // Only the first round is sure to find a bound soul, the orc from above. A later round
        // follows a troll that was bound and then reset by hand.
        if (i == 0)
        {
            EXPECT_NE(said.find(" is freed.\n"), std::string::npos) << said;
        }
        if (troll.type == MONS_SPECTRAL_THING)
        {
            reset_monster(troll);
            continue;
        }
        twisted = &troll;
        EXPECT_NE(said.find("plain:Grub"), std::string::npos) << said;
        EXPECT_NE(said.find(" soul becomes twisted, and fights you.\n"), std::string::npos) << said;
    }
    ASSERT_NE(twisted, nullptr);
    // Freeing a bound soul removes its monster altogether, leaving the slot empty.
    EXPECT_EQ(orc.type, MONS_NO_MONSTER);
    // The size is that of the troll before it was changed, so the test asks for MONS_TROLL and not
    // for the monster's present type.
    EXPECT_EQ(twisted->type, mons_type_zombie_size(MONS_TROLL) == ZOMBIE_SIZE_LARGE
                                 ? MONS_LARGE_ABOMINATION
                                 : MONS_SMALL_ABOMINATION);
    EXPECT_TRUE(twisted->flags & MF_FAKE_UNDEAD);
    EXPECT_EQ(twisted->attitude, ATT_HOSTILE);
    EXPECT_EQ(twisted->given_name, "Grub");
}

TEST_F(GodFollowersTest, HolyBeingsJudgeWorshippersOfGoodGodsWithTheirSpeech)
{
    text_db_sandbox databases;
    databases.open({{"database/godspeak.txt", keyed_speech()}});
    you.religion = GOD_ZIN;

    monsters& angel = put(MONS_ANGEL, 2);
    // Set to Zin on purpose: the later check that the god has become the Shining One would prove
    // little if the angel had started with that god or none.
    angel.god = GOD_ZIN;
    holy_being_refuses_neutrality(angel);
    const std::string refused = take_messages();
    EXPECT_EQ(refused.find("friend_enchant:The Angel good_god_nonneutral_holy_being_reaction.\n"),
              0u)
        << refused;
    EXPECT_EQ(angel.attitude, ATT_HOSTILE);

    make_holy_monster_good_neutral(angel);
    EXPECT_EQ(
        take_messages().find("friend_enchant:The Angel good_god_neutral_holy_being_reaction.\n"),
        0u);
    EXPECT_EQ(angel.attitude, ATT_GOOD_NEUTRAL);
    EXPECT_EQ(angel.god, GOD_SHINING_ONE) << "whatever god sent it";
    EXPECT_TRUE(angel.flags & MF_NO_REWARD);

    // The view's judgement: at full piety a worshipper of a good god turns
    // every holy being; one of another god is never judged.
    you.piety = 200;
    monsters& daeva = put(MONS_DAEVA, 3);
    holy_attitude_check(daeva);
    EXPECT_EQ(daeva.attitude, ATT_GOOD_NEUTRAL);
    you.religion = GOD_MAKHLEB;
    monsters& other = put(MONS_ANGEL, 4);
    holy_attitude_check(other);
    EXPECT_EQ(other.attitude, ATT_HOSTILE);
    // The flag marks a holy being that has already had its one judgement. It must stay clear here,
    // so that the angel can still be judged if the player later joins a good god.
    EXPECT_FALSE(other.flags & MF_ATT_CHANGE_ATTEMPT);

    monsters& goblin = put(MONS_GOBLIN, 5);
    EXPECT_DEATH(make_holy_monster_good_neutral(goblin), "mons_is_holy\\(holy\\)");
    EXPECT_DEATH(holy_being_refuses_neutrality(goblin), "mons_is_holy\\(holy\\)");
}

TEST_F(GodFollowersTest, HolyBeingsReconsiderWhenThePlayersGodChanges)
{
    // Three cases side by side: a hostile angel already judged, a peaceful servant of a good god,
    // and a friendly angel whose own god is not good. Each change of the player's god should touch
    // only one of them.
    monsters& judged = put(MONS_ANGEL, 2);
    judged.flags |= MF_ATT_CHANGE_ATTEMPT;
    monsters& peaceful = put(MONS_DAEVA, 3, ATT_GOOD_NEUTRAL);
    peaceful.god = GOD_SHINING_ONE;
    monsters& evil_peaceful = put(MONS_ANGEL, 4, ATT_FRIENDLY);
    evil_peaceful.god = GOD_MAKHLEB;

    // A good god: the hostile one may judge again; the peaceful stay.
    you.religion = GOD_SHINING_ONE;
    // The return value tells whether anything changed. Clearing the flag counts as a change, so
    // the first call answers true and the repeat, with no flag left to clear, false.
    EXPECT_TRUE(holy_beings_reconsider());
    EXPECT_FALSE(judged.flags & MF_ATT_CHANGE_ATTEMPT);
    EXPECT_EQ(peaceful.attitude, ATT_GOOD_NEUTRAL);
    EXPECT_FALSE(holy_beings_reconsider()) << "nothing left to change";

    // Another god: the peaceful servants of good gods turn hostile.
    you.religion = GOD_MAKHLEB;
    EXPECT_TRUE(holy_beings_reconsider());
    EXPECT_EQ(peaceful.attitude, ATT_HOSTILE);
    EXPECT_EQ(evil_peaceful.attitude, ATT_FRIENDLY) << "its own god is not good";
    EXPECT_FALSE(holy_beings_reconsider());
}

TEST_F(GodFollowersTest, GiftsOfTheActingGodLeaveTurnOrGrowIndifferent)
{
    you.religion = GOD_SHINING_ONE;
    // The calls below work on gifts of whichever god is acting, so the action is entered before
    // the gifts are made and left at the end of the test.
    yorel_state.enter_god_action(GOD_SHINING_ONE);
    monsters& summoned = gift_of(GOD_SHINING_ONE, MONS_ANGEL, 2);
    // The enchantment gives the angel a summoned lifetime. That is what summoned_followers_abandon
    // looks for, so the daeva without it stays.
    add_enchantment(summoned, monster_enchantment(ENCH_ABJ, 0, KC_YOU, 100));
    monsters& permanent = gift_of(GOD_SHINING_ONE, MONS_DAEVA, 3);
    monsters& stranger = put(MONS_ANGEL, 4, ATT_FRIENDLY);

    EXPECT_TRUE(summoned_followers_abandon(true));
    EXPECT_EQ(take_messages(), "friend_action:Your Angel abandons you!\n");
    EXPECT_EQ(summoned.type, MONS_NO_MONSTER);
    EXPECT_EQ(permanent.attitude, ATT_FRIENDLY) << "no summoned lifetime: it stays";
    EXPECT_FALSE(summoned_followers_abandon(true));

    EXPECT_TRUE(holy_gifts_become_indifferent(true));
    EXPECT_EQ(permanent.attitude, ATT_GOOD_NEUTRAL);
    EXPECT_EQ(stranger.attitude, ATT_FRIENDLY) << "not the god's gift";
    // Discards the texts of the step above, so that the exact comparison below sees only the next
    // change.
    take_messages();

    permanent.attitude = ATT_FRIENDLY;
    EXPECT_TRUE(gifts_turn_against_you(true));
    EXPECT_EQ(take_messages(), "plain:The Daeva turns against you!\n");
    EXPECT_EQ(permanent.attitude, ATT_HOSTILE);
    EXPECT_EQ(stranger.attitude, ATT_FRIENDLY);

    // Out of sight, a change with messages counts only what was shown.
    monsters& unseen = put_filled(MONS_ANGEL, coord_def(5, 5), ATT_FRIENDLY);
    mark_god_gift(unseen, GOD_SHINING_ONE);
    // The daeva is hostile by now, leaving the unseen angel as the only gift to turn. It does
    // turn, yet the result is false because no message could be shown for it.
    EXPECT_FALSE(gifts_turn_against_you(true));
    EXPECT_EQ(unseen.attitude, ATT_HOSTILE);
    yorel_state.leave_god_action(GOD_SHINING_ONE);
}

TEST_F(GodFollowersTest, JoiningAGodTurnsTheAlliesItHates)
{
    monsters& imp = put(MONS_WRAITH, 2, ATT_FRIENDLY);
    monsters& wizard = put(MONS_DEEP_ELF_CONJURER, 3, ATT_FRIENDLY);
    // One row per god joined: the function that makes allies forsake the player, and the ally
    // expected to turn, or null when none should.
    struct joining
    {
        god_type god;
        bool (*callback)();
        monsters* turned;
    };
    // The first and last rows use the same function with different results, since it goes by the
    // player's current god: under Makhleb the wraith stays, under Zin it turns.
    const joining joins[] = {
        {GOD_MAKHLEB, evil_allies_forsake, nullptr},
        {GOD_VEZU, magic_allies_forsake, &wizard},
        {GOD_ZIN, evil_allies_forsake, &imp},
    };
    for (const joining& j : joins)
    {
        you.religion = j.god;
        // Both allies are made friendly again for each row, so a turn in one row can't pass for a
        // turn in the next.
        imp.attitude = wizard.attitude = ATT_FRIENDLY;
        EXPECT_EQ(j.callback(), j.turned != nullptr) << j.god;
        for (monsters* m : {&imp, &wizard})
            EXPECT_EQ(m->attitude, m == j.turned ? ATT_HOSTILE : ATT_FRIENDLY) << j.god;
    }
    you.religion = GOD_SHINING_ONE;
    EXPECT_FALSE(chaotic_allies_forsake()) << "only Zin hates chaos";
}

TEST_F(GodFollowersTest, GodSentMonstersAndFollowerAids)
{
    // Deroverided's group: recorded only when a servant arrived.
    placement_request request;
    request.god = GOD_DEROVERIDED;
    int index = -1;
    you.religion = GOD_DEROVERIDED;
    // The last argument is the number of servants placed. With 0 nothing is recorded; with 2 the
    // gift count still rises by one, as the whole group is a single gift.
    deroverided_servant_placed(request, index, 0);
    EXPECT_EQ(you.num_gifts[GOD_DEROVERIDED], 0);
    deroverided_servant_placed(request, index, 2);
    EXPECT_EQ(you.num_gifts[GOD_DEROVERIDED], 1);
    EXPECT_GE(you.gift_timeout, 4);
    EXPECT_LE(you.gift_timeout, 10);
    EXPECT_DEATH(beogh_orc_placed(request, index, 0), "mg.god == GOD_BEOGH");

    // Beogh's orc finds a place on the second try and is judged already.
    request.god = GOD_BEOGH;
    request.type = MONS_ORC;
    request.behaviour = BEH_FRIENDLY;
    request.pos = you.pos();
    // An index of -1 says that no orc has been placed yet. Together with a count of 0 it makes
    // beogh_orc_placed try again itself and write the new monster's index back through this
    // variable.
    index = -1;
    beogh_orc_placed(request, index, 0);
    ASSERT_NE(index, -1);
    EXPECT_TRUE(menv[index].flags & MF_ATT_CHANGE_ATTEMPT);

    monsters& orc = menv[index];
    // Starting from 1 hit point, the bounds of 12 and 23 mean a healing of 11 to 22. The maximum
    // of 40 is high enough that it never cuts the result short.
    orc.max_hp = 40;
    orc.hp = 1;
    EXPECT_TRUE(heal_follower(orc));
    EXPECT_GE(orc.hp, 12);
    EXPECT_LE(orc.hp, 1 + 10 + 1 + 11);
    orc.hp = orc.max_hp;
    EXPECT_FALSE(heal_follower(orc));

    add_enchantment(orc, monster_enchantment(ENCH_CHARM, 0, KC_YOU, 100));
    // Durations add up: 100 + 50 = 150. Extending by 0 reports false, and 150 + 40000 is held at
    // 32767, the largest value of a signed 16-bit number.
    EXPECT_TRUE(extend_enchantment(orc, get_enchantment(orc, ENCH_CHARM), 50));
    EXPECT_EQ(get_enchantment(orc, ENCH_CHARM).duration, 150);
    EXPECT_FALSE(extend_enchantment(orc, get_enchantment(orc, ENCH_CHARM), 0));
    EXPECT_TRUE(extend_enchantment(orc, get_enchantment(orc, ENCH_CHARM), 40000));
    EXPECT_EQ(get_enchantment(orc, ENCH_CHARM).duration, 32767);
}

// The shipped speech answers every key the conversions and holy beings ask.
TEST(ShippedGodSpeech, EveryConversionAndHolyBeingKeyHasText)
{
    text_db_sandbox databases;
    databases.open_shipped();
    // Runs over the same key list as the made-up database, so a key added there is checked against
    // the shipped text as well.
    for (const char* key : speech_keys)
        EXPECT_FALSE(lookup_speech_string(key).empty()) << key;
}
} // namespace
