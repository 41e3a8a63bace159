// The evoke command: refusals that cost nothing, wands, the reaching
// attack, the evocable artefacts and staves, and the miscellaneous items
// with their messages, effects and Evocations practice.
#include "item_rules/evoke.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "equip_fixture.h"
#include "foundation/message_stream.h"
#include "item_rules/evoke_misc.h"
#include "items/identify.h"
#include "items/itemprop.h"
#include "miscast_watch.h"
#include "monsters/mon_state.h"
#include "monsters/monster_type.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/mapmark.h"

namespace
{
// An ordinary case-sensitive substring test. An empty part is found in any text, so a check
// through it means something only when a real message is passed.
bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The fixture starts each test with the type table reset, Evocations at 0, full magic and the
// cursor on the player. Tests raise the skill or empty the magic themselves where an outcome
// depends on it. TearDown puts back the type table, the targeting option and the listed durations
// before the base fixture cleans up.
class EvokeTest : public EquipTest
{
protected:
    void SetUp() override
    {
        EquipTest::SetUp();
        // The type table is global, so it is copied before the reset on the next line. In the
        // other order the copy would hold the blank table and TearDown would restore that.
        saved_ids = get_typeid_array();
        reset_type_id_table();
        init_message_streams();
        you.skills[SK_EVOCATIONS] = 0;
        // practised() looks for a rise in skill points, so the player gets a large experience pool
        // and has training in the skill switched on.
        you.exp_pool = 100000;
        you.skill_training[SK_EVOCATIONS] = true;
        you.prev_targ = MHITNOT;
        // The targeting cursor starts on the player: the keys say where.
        saved_default_target = options.default_target;
        // With the cursor on the player, each l moves it one square east, each j one south, and
        // the dot confirms: "ll." aims at offset (2, 0), "lljj." at (2, 2).
        options.default_target = false;
        // Ten points of magic capacity, all there.
        you.mp_gain_offset = 5010;
        you.mp = you.mp_max = 10;
        update_player_los();
    }
    void TearDown() override
    {
        // The getter returns a reference, so this assignment writes the saved copy back into the
        // global table and undoes whatever a test identified.
        get_typeid_array() = saved_ids;
        options.default_target = saved_default_target;
        for (int d :
             {DUR_CONF, DUR_PARALYSIS, DUR_SLOW, DUR_BERSERKER, DUR_INSULATION, DUR_DEATHS_DOOR})
            you.duration[d] = 0;
        you.skills[SK_EVOCATIONS] = 0;
        EquipTest::TearDown();
    }

    // The item wielded from pack slot 0.
    static item_record& wield(item_record item) { return equip(EQ_WEAPON, 0, item); }

    // One evocation of the slot as a fresh action: its answer, the messages
    // and whether the turn went.
    struct outcome
    {
        // The answer and the spent turn are independent, so tests check both. A wand shot called
        // off answers true without taking time, while a staff with nothing to refill answers false
        // and still takes the turn.
        bool answer;
        std::string said;
        bool took_time;
    };
    outcome evoke(int slot, const std::string& typed = "")
    {
        new_action();
        // Drains messages left by earlier steps, so that the text returned below belongs to this
        // evocation alone.
        seen();
        keys(typed);
        const bool answer = evoke_command(slot);
        return {answer, seen(), you.turn_is_over};
    }

    // Whether an evocation of the slot exercised the Evocations skill.
    bool practised(int slot, const std::string& typed = "")
    {
        // The evocation is carried out in full: a flask is used up and magic is spent just as with
        // evoke(). The result is judged by skill points, which can rise without the skill level
        // changing.
        const int before = you.skill_points[SK_EVOCATIONS];
        evoke(slot, typed);
        return you.skill_points[SK_EVOCATIONS] > before;
    }

    // These two members carry global state from SetUp to TearDown, so that changes made by one
    // test do not reach the next.
    type_id_array saved_ids;
    bool saved_default_target = true;
};
} // namespace

TEST_F(EvokeTest, RefusalsTakeNoTime)
{
    struct refusal
    {
        const char* what;
        item_record item;
        // The item goes into slot 0 either way; this decides whether it is also equipped as the
        // weapon or merely lies in the pack.
        bool wielded;
        int duration; // set for the evocation, or -1
        const char* message;
    };
    // The berserk row uses a ball that works for a calm player, so its refusal comes from the
    // duration alone. The halberd and the rod are refused for being unwielded, whereas the staff
    // of fire is in hand and still gets the general "nothing happens" answer, here without losing
    // the turn.
    const refusal cases[] = {
        {"berserk", make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_FIXATION), false, DUR_BERSERKER,
         "You are too berserk!"},
        {"potion", make_item(OBJ_POTIONS, 0), false, -1, "That item cannot be evoked!"},
        {"lantern", make_item(OBJ_MISCELLANY, MISC_LANTERN_OF_SHADOWS), false, -1,
         "That item cannot be evoked!"},
        {"casket", make_item(OBJ_MISCELLANY, MISC_EMPTY_EBONY_CASKET), false, -1,
         "That item cannot be evoked!"},
        {"plain sword", make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_TYPE_KNOWN), true, -1,
         "That item cannot be evoked!"},
        {"reach in the pack",
         make_item(OBJ_WEAPONS, WPN_HALBERD, ISFLAG_TYPE_KNOWN, SPWPN_REACHING), false, -1,
         "That item can only be evoked when wielded."},
        {"unwielded rod", make_item(OBJ_STAVES, ROD_SMITING), false, -1,
         "That item can only be evoked when wielded."},
        {"unknown staff", make_item(OBJ_STAVES, STAFF_FIRE), true, -1,
         "Nothing appears to happen."},
    };
    for (const refusal& c : cases)
    {
        // All rows share slot 0, so the previous row's item has to go before the next one is
        // placed.
        empty_player_pack();
        if (c.wielded)
            wield(c.item);
        else
            give(0, c.item);
        if (c.duration >= 0)
            you.duration[c.duration] = 10;
        const outcome o = evoke(0);
        // Cleared before the checks, so that a failed row cannot leave the player berserk for the
        // rows after it. A value of -1 means that no duration was set.
        if (c.duration >= 0)
            you.duration[c.duration] = 0;
        EXPECT_FALSE(o.answer) << c.what;
        EXPECT_FALSE(o.took_time) << c.what;
        EXPECT_TRUE(has(o.said, c.message)) << c.what << ": " << o.said;
    }
}

// A letter of an empty slot at the evoke prompt is said and asked again;
// Escape then ends it at no cost, and the item evoked is untouched.
TEST_F(EvokeTest, AWrongLetterAtThePromptAsksAgainAndEscapeCostsNothing)
{
    // ball is a reference into the pack and follows any change made by the command, while before
    // is a copy taken now. Comparing the two shows whether the item was touched.
    item_record& ball = give(0, make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_FIXATION));
    const item_record before = ball;
    // Slot -1 makes the command ask for an item. The z names an empty slot and is answered with a
    // message; the Escape is left for the repeated question.
    const outcome o = evoke(-1, "z\x1b");
    EXPECT_FALSE(o.answer);
    EXPECT_FALSE(o.took_time);
    EXPECT_TRUE(has(o.said, "You do not have any such object.")) << o.said;
    EXPECT_TRUE(has(o.said, "Okay, then.")) << o.said;
    // An empty buffer shows that both keys were read, so the prompt did come back after the wrong
    // letter.
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(ball.quantity, before.quantity);
    EXPECT_EQ(ball.plus, before.plus);
}

TEST_F(EvokeTest, EvokingTheWieldedItemWithNothingInHandAsks)
{
    give(0, make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_FIXATION));
    ASSERT_EQ(you.equip[EQ_WEAPON], -1);
    // Empty hands are stored as -1, the same value that asks for an item, so evoking "the wielded
    // item" turns into the prompt.
    const outcome o = evoke(you.equip[EQ_WEAPON], "\x1b");
    EXPECT_FALSE(o.answer);
    EXPECT_FALSE(o.took_time);
    EXPECT_TRUE(has(o.said, "Evoke which item? (* to show all)")) << o.said;
}

TEST_F(EvokeTest, AWandIsZappedAndTheReminderDropped)
{
    item_record wand = make_item(OBJ_WANDS, WAND_DIGGING);
    // For a wand, plus counts the charges: the first zap takes 5 down to 4, and the one called off
    // leaves it at 4.
    wand.plus = 5;
    give(0, wand);
    // Switched on first, so that finding it off afterwards proves the zap cleared it.
    options.zap_evoke_reminder = true;
    const outcome o = evoke(0, "ll.");
    EXPECT_TRUE(o.answer);
    EXPECT_TRUE(o.took_time);
    EXPECT_EQ(you.inv[0].plus, 4);
    EXPECT_FALSE(options.zap_evoke_reminder);

    // A shot called off is the wand's own business: no time, no charge,
    // yet the command did what it could and asks for no flush.
    const outcome called_off = evoke(0, "\x1b");
    EXPECT_TRUE(called_off.answer);
    EXPECT_FALSE(called_off.took_time);
    EXPECT_EQ(you.inv[0].plus, 4);
}

// ---------------------------------------------------------------------------
// Reaching.

TEST_F(EvokeTest, ReachingChoosesItsSquare)
{
    wield(make_item(OBJ_WEAPONS, WPN_HALBERD, ISFLAG_TYPE_KNOWN, SPWPN_REACHING));

    // Two squares east there is nobody, yet the swing is made and costs the turn. The refusals
    // that follow cost none.
    const outcome empty = evoke(0, "ll.");
    EXPECT_TRUE(empty.answer);
    EXPECT_TRUE(empty.took_time);
    EXPECT_TRUE(has(empty.said, "Attack whom?")) << empty.said;
    EXPECT_TRUE(has(empty.said, "You attack empty space.")) << empty.said;

    // The cursor already rests on the player, so the dot without any movement picks the player's
    // own square.
    const outcome self = evoke(0, ".Y");
    EXPECT_FALSE(self.answer);
    EXPECT_FALSE(self.took_time);
    EXPECT_TRUE(has(self.said, "Why would you want to do that?")) << self.said;

    const outcome cancelled = evoke(0, "\x1b");
    EXPECT_FALSE(cancelled.answer);
    EXPECT_FALSE(cancelled.took_time);

    // A square seen only through glass is out of reach.
    grd(you.pos() + coord_def(1, 0)) = DNGN_CLEAR_ROCK_WALL;
    // Sight is worked out from the terrain, so it has to be updated after the wall is placed, and
    // again once it is removed.
    update_player_los();
    const outcome walled = evoke(0, "ll.");
    EXPECT_FALSE(walled.answer);
    EXPECT_FALSE(walled.took_time);
    EXPECT_TRUE(has(walled.said, "There's a wall in the way.")) << walled.said;
    // The floor must be back before the final check. Against the wall the reach would be refused,
    // and the missing practice would then say nothing about a reach that is carried out.
    grd(you.pos() + coord_def(1, 0)) = DNGN_FLOOR;
    update_player_los();

    // Nothing practises Evocations: the reach is only a longer arm.
    EXPECT_FALSE(practised(0, "ll."));
}

TEST_F(EvokeTest, ReachingHitsAnAdjacentOrDistantMonster)
{
    wield(make_item(OBJ_WEAPONS, WPN_HALBERD, ISFLAG_TYPE_KNOWN, SPWPN_REACHING));
    you.skills[SK_POLEARMS] = 27;
    you.skills[SK_FIGHTING] = 27;
    // The large hit point total keeps the goblin standing whatever the blow does.
    put_monster(MONS_GOBLIN, you.pos() + coord_def(1, 0)).hp = 5000;
    update_player_los();
    const outcome adjacent = evoke(0, "l.");
    // A neighbour is attacked without the reaching message; the goblin's name in the text shows
    // that an attack did take place.
    EXPECT_TRUE(adjacent.answer);
    EXPECT_TRUE(adjacent.took_time);
    EXPECT_FALSE(has(adjacent.said, "You reach to attack!")) << adjacent.said;
    EXPECT_TRUE(has(adjacent.said, "goblin")) << adjacent.said;

    // The first goblin stays at (1, 0), which is off the line to (2, 2): the square between is (1,
    // 1), and that is empty here.
    put_monster(MONS_GOBLIN, you.pos() + coord_def(2, 2)).hp = 5000;
    update_player_los();
    const outcome distant = evoke(0, "lljj.");
    EXPECT_TRUE(distant.took_time);
    EXPECT_TRUE(has(distant.said, "You reach to attack!")) << distant.said;
}

TEST_F(EvokeTest, ACreatureInTheMiddleGetsInTheWayOfAStraightReachOnly)
{
    wield(make_item(OBJ_WEAPONS, WPN_HALBERD, ISFLAG_TYPE_KNOWN, SPWPN_REACHING));
    const coord_def p = you.pos();
    // Goblins in the middle squares and beyond them, put back when one
    // falls.
    const std::pair<coord_def, monster_attitude> goblins[] = {{coord_def(1, 0), ATT_FRIENDLY},
                                                              {coord_def(2, 0), ATT_HOSTILE},
                                                              {coord_def(1, 1), ATT_FRIENDLY},
                                                              {coord_def(2, 2), ATT_HOSTILE}};

    // The straight reach to (2, 0) passes over the goblin at (1, 0), and the diagonal one to (2,
    // 2) over the goblin at (1, 1). Both are tried in every round, so the two counts rest on the
    // same number of attempts.
    int straight_failures = 0, diagonal_failures = 0;
    const int tries = 400;
    for (int i = 0; i < tries; ++i)
    {
        // Squares that still hold a monster are skipped, so goblins are added just where one is
        // gone and every round starts with all four squares occupied.
        for (const auto& [offset, attitude] : goblins)
            if (mgrd(p + offset) == NON_MONSTER)
                put_monster(MONS_GOBLIN, p + offset, attitude).hp = 5000;
        update_player_los();
        const outcome straight = evoke(0, "ll.");
        EXPECT_TRUE(straight.took_time);
        straight_failures += has(straight.said, "You could not reach far enough!");
        diagonal_failures += has(evoke(0, "lljj.").said, "You could not reach far enough!");
    }
    // A two-handed halberd gets past 11 times in 40.
    EXPECT_NEAR(straight_failures, tries * 29 / 40, 35);
    // The expected number of straight failures is 400 * 29 / 40 = 290, with 35 allowed either way.
    // The diagonal count has no such margin: a single failure there is wrong.
    EXPECT_EQ(diagonal_failures, 0);
}

// ---------------------------------------------------------------------------
// Fixed artefacts and staves.

TEST_F(EvokeTest, TheStaffOfVedavMuRefillsOnlyWhatIsMissing)
{
    wield(make_item(OBJ_WEAPONS, WPN_QUARTERSTAFF, 0, 191));
    you.skills[SK_EVOCATIONS] = 27;
    // SetUp left magic at 10 of 10, so there is nothing to refill. Unlike the refusals at the top,
    // this attempt costs the turn.
    const outcome full = evoke(0);
    EXPECT_FALSE(full.answer);
    EXPECT_TRUE(full.took_time);
    EXPECT_TRUE(has(full.said, "Nothing appears to happen.")) << full.said;

    you.mp = 0;
    // The maximum is raised so that the whole gain fits; with the fixture's 10 the range checked
    // below would be cut off.
    you.mp_max = 50;
    const outcome drawn = evoke(0);
    EXPECT_TRUE(drawn.answer);
    EXPECT_TRUE(drawn.took_time);
    EXPECT_TRUE(has(drawn.said, "Magical energy flows into your mind!")) << drawn.said;
    // 3 + random2(5) + 27 / 3.
    EXPECT_GE(you.mp, 12);
    // random2(5) gives 0 to 4 and 27 / 3 is 9, so the gain runs from 3 + 0 + 9 = 12 to 3 + 4 + 9 =
    // 16.
    EXPECT_LE(you.mp, 16);

    // One draw in three is paid for with a divination miscast.
    miscast_watch watch;
    for (int i = 0; i < 300; ++i)
    {
        // Emptied before each draw, because a full pool would make the staff do nothing and the
        // attempt would not count as a draw.
        you.mp = 0;
        evoke(0);
    }
    int miscasts = 0;
    for (const watched_miscast& m : watch.calls())
        miscasts += m.school == SPTYP_DIVINATION;
    // 300 draws at one in three give about 100 miscasts, and 75 to 125 are accepted. Miscasts of
    // other schools are left out of the count.
    EXPECT_NEAR(miscasts, 100, 25);
}

TEST_F(EvokeTest, TheStaffOfDavarozoFeedsOnItsWielder)
{
    wield(make_item(OBJ_WEAPONS, WPN_QUARTERSTAFF, 0, 193));
    you.skills[SK_EVOCATIONS] = 10;
    // At Death's Door the staff does not feed, but the attempt still takes the turn. The duration
    // is cleared afterwards so that the next evocation can go through.
    you.duration[DUR_DEATHS_DOOR] = 5;
    const outcome refused = evoke(0);
    EXPECT_TRUE(has(refused.said, "Nothing appears to happen.")) << refused.said;
    EXPECT_TRUE(refused.took_time);
    you.duration[DUR_DEATHS_DOOR] = 0;

    you.hp = 100;
    you.mp = 10;
    const outcome fed = evoke(0, "\x1b\x1b");
    EXPECT_TRUE(fed.answer);
    EXPECT_TRUE(has(fed.said, "You feel the staff feeding on your energy!")) << fed.said;
    // These are upper bounds: the feeding has to take at least 5 hit points and 2 magic points,
    // and may take more.
    EXPECT_LE(you.hp, 95);
    EXPECT_LE(you.mp, 8);
}

TEST_F(EvokeTest, TheStaffOfDuvadiSpendsMagicOnPoison)
{
    wield(make_item(OBJ_WEAPONS, WPN_QUARTERSTAFF, 0, 189));
    you.skills[SK_EVOCATIONS] = 6; // the roll always succeeds
    // A success costs 4 magic points, as the fall from 10 to 6 below shows. With 3 the staff does
    // nothing, and the 3 points are kept.
    you.mp = 3;
    EXPECT_TRUE(has(evoke(0).said, "Nothing appears to happen."));
    EXPECT_EQ(you.mp, 3);

    you.mp = 10;
    // A venom bolt may follow the radiance; its aim is called off.
    const outcome o = evoke(0, "\x1b\x1b");
    EXPECT_TRUE(o.answer);
    EXPECT_TRUE(o.took_time);
    EXPECT_EQ(you.mp, 6);
}

TEST_F(EvokeTest, TheSceptreOfZerazaveFailsOneTimeInTwentyOne)
{
    wield(make_item(OBJ_WEAPONS, WPN_MACE, 0, 194));
    you.skills[SK_EVOCATIONS] = 5;
    int nothing = 0, summons = 0;
    const int tries = 420;
    for (int i = 0; i < tries; ++i)
    {
        // Its bolts are aimed by the player: called off here.
        const outcome o = evoke(0, "\x1b\x1b\x1b");
        EXPECT_TRUE(o.took_time);
        // Ties the answer to the message in both directions: false must come with "Nothing appears
        // to happen." and true must come without it.
        EXPECT_EQ(o.answer, !has(o.said, "Nothing appears to happen.")) << o.said;
        nothing += !o.answer;
        // The three messages are different endings of one summoning result, so any of them counts
        // once for the round.
        summons += has(o.said, "The Sceptre summons one of its servants.")
                   || has(o.said, "\"Your arrogance condemns you, mortal!\"")
                   || has(o.said, "The air shimmers briefly.");
    }
    EXPECT_NEAR(nothing, tries / 21, 12);
    // 420 tries lose one in 21, leaving 400 that work, and one in 20 of those summons: 20
    // expected. The failures are also expected to number 420 / 21 = 20, and both counts may be off
    // by 12.
    EXPECT_NEAR(summons, tries * 20 / 21 / 20, 12);
}

TEST_F(EvokeTest, TheStaffOfChannelingIdentifiesItselfWhenItWorks)
{
    // A reference to the pack slot, so the identification made by the evocation can be read from
    // it later.
    item_record& staff = wield(make_item(OBJ_STAVES, STAFF_CHANNELING));
    you.skills[SK_EVOCATIONS] = 26; // 37 in 40
    // Magic is still full from SetUp, so even this high skill gets nothing out of the staff.
    EXPECT_TRUE(has(evoke(0).said, "Nothing appears to happen."));

    you.mp = 0;
    outcome o = evoke(0);
    // A single try fails 3 times in 40, so up to ten more are allowed. The loop stops at the first
    // success, which lets the range of 1 to 3 below measure one draw.
    for (int i = 0; i < 10 && !o.answer; ++i)
        o = evoke(0);
    EXPECT_TRUE(o.answer);
    EXPECT_TRUE(o.took_time);
    EXPECT_TRUE(has(o.said, "You channel some magical energy.\n")) << o.said;
    EXPECT_TRUE(has(o.said, "You are wielding a staff of channeling.\n")) << o.said;
    EXPECT_TRUE(type_is_identified(staff));
    EXPECT_GE(you.mp, 1);
    EXPECT_LE(you.mp, 3);
    you.mp = 0;
    EXPECT_TRUE(practised(0));
}

TEST_F(EvokeTest, ARodCalledOffCostsNothing)
{
    wield(make_item(OBJ_STAVES, ROD_SMITING));
    const outcome o = evoke(0, "\x1b\x1b");
    EXPECT_FALSE(o.answer);
    EXPECT_FALSE(o.took_time);
    // Calling the rod off is told apart from an evocation that fails: it must not give the message
    // for failure.
    EXPECT_FALSE(has(o.said, "Nothing appears to happen.")) << o.said;
}

// ---------------------------------------------------------------------------
// Miscellaneous items.

TEST_F(EvokeTest, AnEfreetFlaskIsUsedUpWhateverComesOut)
{
    you.skills[SK_EVOCATIONS] = 30; // always friendly
    give(0, make_item(OBJ_MISCELLANY, MISC_BOTTLED_EFREET));
    const outcome freed = evoke(0);
    EXPECT_TRUE(freed.answer);
    EXPECT_TRUE(freed.took_time);
    EXPECT_TRUE(has(freed.said, "You open the flask...\n...and a huge efreet comes out.\n"
                                "\"Thank you for releasing me!\"\n"))
        << freed.said;
    EXPECT_FALSE(is_valid_item(you.inv[0]));
    int efreet = NON_MONSTER;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        if (menv[i].type == MONS_EFREET)
            efreet = i;
    // NON_MONSTER stands for "not found". The assertion ends the test there, before the value
    // could be used as an index into menv.
    ASSERT_NE(efreet, NON_MONSTER);
    EXPECT_TRUE(monster_is_friendly(menv[efreet]));

    // Walled in, the efreet has nowhere to come out; the flask is empty
    // all the same.
    grd.init(DNGN_ROCK_WALL);
    // The fill also turned the player's own square into rock, so that one is opened again. All the
    // squares around it stay solid.
    grd(you.pos()) = DNGN_FLOOR;
    give(0, make_item(OBJ_MISCELLANY, MISC_BOTTLED_EFREET));
    const outcome stuck = evoke(0);
    EXPECT_TRUE(stuck.took_time);
    EXPECT_TRUE(has(stuck.said, "You open the flask...\nNothing appears to happen.\n"))
        << stuck.said;
    EXPECT_FALSE(is_valid_item(you.inv[0]));
}

TEST_F(EvokeTest, TheBallOfSeeingNeverMapsALabyrinth)
{
    give(0, make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_SEEING));
    you.skills[SK_EVOCATIONS] = 27;
    you.level_type = LEVEL_LABYRINTH;
    for (int i = 0; i < 30; ++i)
    {
        you.mp = 0;
        // Cleared on each pass, so that confusion found after the maze message comes from this
        // gaze and not from an earlier one.
        you.duration[DUR_CONF] = 0;
        const outcome o = evoke(0);
        EXPECT_TRUE(o.took_time);
        EXPECT_FALSE(has(o.said, "You see a map")) << o.said;
        if (has(o.said, "You see a maze of twisty little passages, all alike."))
        {
            EXPECT_GT(you.duration[DUR_CONF], 0);
        }
    }
    you.level_type = LEVEL_DUNGEON;
}

TEST_F(EvokeTest, TheBallOfFixationHoldsTheGazer)
{
    give(0, make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_FIXATION));
    const outcome o = evoke(0);
    EXPECT_TRUE(o.answer);
    EXPECT_TRUE(has(o.said, "You gaze into the crystal ball.\n"
                            "You are mesmerised by a rainbow of scintillating colours!\n"))
        << o.said;
    // The length is random between 15 and 40, so the slowness is compared with the paralysis
    // actually rolled and not with a fixed number.
    EXPECT_GE(you.duration[DUR_PARALYSIS], 15);
    EXPECT_LE(you.duration[DUR_PARALYSIS], 40);
    EXPECT_EQ(you.duration[DUR_SLOW], you.duration[DUR_PARALYSIS]);
    // Both effects are lifted so that the second gaze, which checks the practice, starts from a
    // player who can act.
    you.duration[DUR_PARALYSIS] = you.duration[DUR_SLOW] = 0;
    EXPECT_TRUE(practised(0));
}

TEST_F(EvokeTest, TheBallOfEnergyHurtsAMindWithoutMagic)
{
    give(0, make_item(OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_ENERGY));
    you.skills[SK_EVOCATIONS] = 27;
    // With the maximum at 0 as well, the player has no magic at all, which is a different case
    // from a pool that is merely empty.
    you.mp = you.mp_max = 0;
    const int intelligence = you.stat_int;
    const outcome o = evoke(0);
    EXPECT_TRUE(o.answer); // the item did its part
    EXPECT_LT(you.stat_int, intelligence);

    // A full mind is drained whatever the roll.
    you.mp = you.mp_max = 20;
    // The first gaze lowered intelligence, so it is set to a known value before the repeated ones.
    you.stat_int = 10;
    for (int i = 0; i < 20; ++i)
    {
        you.mp = 20;
        you.duration[DUR_CONF] = 0;
        // Called directly, past the command, to check the function's own result. From a full 20
        // the magic must end at 0 or stay at 20; anything between would be a partial drain.
        EXPECT_FALSE(gaze_into_ball_of_energy());
        EXPECT_TRUE(you.mp == 0 || you.mp == 20);
    }
}

TEST_F(EvokeTest, TheElementalSummonersCallOnTheirMaterial)
{
    struct summoner
    {
        int kind;
        int material;
        int elemental;
    };
    const summoner kinds[] = {
        {MISC_AIR_ELEMENTAL_FAN, DNGN_FLOOR, MONS_AIR_ELEMENTAL},
        {MISC_LAMP_OF_FIRE, DNGN_LAVA, MONS_FIRE_ELEMENTAL},
        {MISC_STONE_OF_EARTH_ELEMENTALS, DNGN_ROCK_WALL, MONS_EARTH_ELEMENTAL}};
    const coord_def east = you.pos() + coord_def(1, 0);
    // The square is overwritten with each summoner's material in turn, so its first feature is
    // kept and put back after the loop.
    const int kept = grd(east);
    for (const summoner& k : kinds)
    {
        give(0, make_item(OBJ_MISCELLANY, k.kind));
        grd(east) = static_cast<dungeon_feature_type>(k.material);
        you.skills[SK_EVOCATIONS] = 0;
        // No keys are supplied here: at skill 0 the item fails without a direction being needed.
        const outcome weak = evoke(0);
        EXPECT_TRUE(weak.took_time);
        EXPECT_TRUE(has(weak.said, "Nothing appears to happen.")) << weak.said;

        // With the skill the item asks for a direction and calls its own
        // kind out of the material there.
        you.skills[SK_EVOCATIONS] = 30;
        const outcome strong = evoke(0, "l");
        EXPECT_TRUE(strong.took_time);
        EXPECT_TRUE(has(strong.said, "An elemental appears!")) << strong.said;
        int made = 0;
        for (monsters& mon : menv)
            if (mon.type != -1)
            {
                made += mon.type == k.elemental;
                // The grid entry is cleared first because the position is read from the monster's
                // record, which the next line wipes. Emptying both keeps the next summoner's count
                // from including this elemental.
                mgrd(mon.pos()) = NON_MONSTER;
                mon = monsters();
            }
        // Exactly one, and of the matching kind: an elemental of another sort would also give the
        // message but would not be counted.
        EXPECT_EQ(made, 1) << k.kind;
    }
    grd(east) = static_cast<dungeon_feature_type>(kept);
}

TEST_F(EvokeTest, TheBoxOfBeastsMayTurnOutEmpty)
{
    item_record& box = give(0, make_item(OBJ_MISCELLANY, MISC_BOX_OF_BEASTS));
    you.skills[SK_EVOCATIONS] = 0;
    int beasts = 0, empties = 0;
    // box refers to the pack slot, so the loop sees the item change its type. It ends at the first
    // empty result, which is why the count of empties must be exactly 1; the 300 is just an upper
    // limit.
    for (int i = 0; i < 300 && box.sub_type == MISC_BOX_OF_BEASTS; ++i)
    {
        const outcome o = evoke(0);
        EXPECT_TRUE(o.took_time);
        EXPECT_TRUE(has(o.said, "You open the lid...")) << o.said;
        beasts += has(o.said, "...and something leaps out!");
        empties += has(o.said, "...but the box appears empty.");
    }
    EXPECT_GT(beasts, 0);
    // The assertion stops the test if the box did not run out, since the checks on the casket
    // would then have nothing to look at.
    ASSERT_EQ(empties, 1);
    EXPECT_EQ(box.sub_type, MISC_EMPTY_EBONY_CASKET);
    EXPECT_FALSE(evoke(0).took_time);
}

TEST_F(EvokeTest, TheDiscOfStormsIsDeadForAnInsulatedPlayer)
{
    give(0, make_item(OBJ_MISCELLANY, MISC_DISC_OF_STORMS));
    // The skill is set high so that the failures can be put down to the insulation and not to a
    // lack of skill.
    you.skills[SK_EVOCATIONS] = 27;
    you.duration[DUR_INSULATION] = 20;
    for (int i = 0; i < 10; ++i)
    {
        const outcome o = evoke(0);
        EXPECT_TRUE(o.took_time);
        // The whole text is compared, not a part of it, so any extra message from the disc would
        // fail the test.
        EXPECT_EQ(o.said, "Nothing appears to happen.\n");
    }
    EXPECT_FALSE(evoke_disc_of_storms());
    you.duration[DUR_INSULATION] = 0;
}

TEST_F(EvokeTest, TheHornOfGeryonOpensTheGatesOfHell)
{
    give(0, make_item(OBJ_MISCELLANY, MISC_HORN_OF_GERYON));
    you.branch = BRANCH_VESTIBULE_OF_HELL;
    // No arch has been placed yet, so the horn gives its sound, unbars nothing and teaches
    // nothing.
    const outcome silent = evoke(0);
    EXPECT_TRUE(has(silent.said, "You produce a weird and mournful sound."));
    EXPECT_FALSE(has(silent.said, "unbarred"));
    EXPECT_FALSE(practised(0));

    // Any arch answers, with or without a gate behind it.
    const coord_def bare(10, 10), gate(20, 20);
    grd(bare) = DNGN_STONE_ARCH;
    grd(gate) = DNGN_STONE_ARCH;
    // The marker records which feature belongs behind the arch. Sounding the horn puts that
    // feature on the square and removes the marker, while the arch without one stays as it is.
    env.markers.add_marker(new map_feature_marker(gate, DNGN_ENTER_GEHENNA));
    const outcome opened = evoke(0);
    EXPECT_TRUE(has(opened.said, "Your way has been unbarred.")) << opened.said;
    EXPECT_EQ(grd(bare), DNGN_STONE_ARCH);
    EXPECT_EQ(grd(gate), DNGN_ENTER_GEHENNA);
    EXPECT_EQ(env.markers.find_marker(gate, MARKER_FEATURE), nullptr);
    // With the gate gone the bare arch is the one left of the two, and it alone is enough for the
    // horn to count as practice.
    grd(gate) = DNGN_FLOOR;
    EXPECT_TRUE(practised(0));

    // Elsewhere it calls a beast.
    you.branch = BRANCH_MAIN_DUNGEON;
    new_action();
    seen();
    // Called directly because evoke() would drain the text through seen(), while the check below
    // reads the stored messages together with their channel.
    EXPECT_TRUE(evoke_command(0));
    bool beast = false;
    for (int i = 0; i < MAX_MONSTERS; ++i)
        beast |= menv[i].type == MONS_BEAST && !monster_is_friendly(menv[i]);
    EXPECT_TRUE(beast);
    // The latest message may still be pending; it has to be flushed into the store before the
    // slots are searched.
    flush_pending_message();
    bool sound = false;
    for (int slot = 0; slot < next_message_slot(); ++slot)
        sound |= stored_message(slot).text == "You produce a hideous howling noise!"
                 && stored_message(slot).channel == MSGCH_SOUND;
    EXPECT_TRUE(sound);
}

TEST_F(EvokeTest, EvocationsIsPractisedByWhatTheItemDid)
{
    struct practice
    {
        const char* what;
        int kind;
        int duration; // set for the evocation, or -1
        int mp_max;
        bool practised;
    };
    // The last three rows show that using an item is not enough: the horn away from Hell, the ball
    // for a player without magic and the fan at skill 0 have no practice to show for it.
    const practice cases[] = {
        {"a flask, whatever comes out", MISC_BOTTLED_EFREET, -1, 10, true},
        {"the ball of fixation", MISC_CRYSTAL_BALL_OF_FIXATION, -1, 10, true},
        {"an insulated disc", MISC_DISC_OF_STORMS, DUR_INSULATION, 10, false},
        {"the horn outside Hell", MISC_HORN_OF_GERYON, -1, 10, false},
        {"a ball of energy without magic", MISC_CRYSTAL_BALL_OF_ENERGY, -1, 0, false},
        {"a fan at skill 0", MISC_AIR_ELEMENTAL_FAN, -1, 10, false},
    };
    for (const practice& c : cases)
    {
        empty_player_pack();
        give(0, make_item(OBJ_MISCELLANY, c.kind));
        you.mp_max = c.mp_max;
        // Keeps current magic within the row's maximum. It is lowered but not raised again, so
        // after the ball of energy row it is 0 and the fan row runs with 0 of 10.
        you.mp = std::min(you.mp, c.mp_max);
        if (c.duration >= 0)
            you.duration[c.duration] = 10;
        EXPECT_EQ(practised(0), c.practised) << c.what;
        if (c.duration >= 0)
            you.duration[c.duration] = 0;
        // The ball of fixation leaves paralysis and slowness behind and the ball of energy lowers
        // intelligence, so all three are reset to keep the rows independent.
        you.duration[DUR_PARALYSIS] = you.duration[DUR_SLOW] = 0;
        you.stat_int = 10;
    }
}
