// Hit points, magic points and stats: the maxima of hand-worked characters,
// every way of setting, gaining, losing, rotting and draining them with
// their notes, redraw flags and interrupts, the enough-points tests, stat
// changes with their messages and deaths, and the stat modifier.
#include "player/player_stats.h"

#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "combat/beam.h"
#include "items/itemname.h"
#include "monster_rules/ench_changes.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player_rules/player_losses.h"
#include "player_rules/player_move.h"
#include "player_state_fixture.h"
#include "xom_probe.h"

namespace
{
// Puts hand-built player states through the hit point, magic point and stat functions and compares
// the results with worked-out values. The tests act on the global player `you` and then read what
// the calls left in shared probes: messages(), journal_notes, last_interrupt and ended. messages()
// and notes() hand over what has gathered and empty it, so a second call sees only what came after
// the first. The interrupt count and the ended record keep their contents until a test clears
// them. A step added between an action and its check can therefore change what the check sees.
class PlayerStatsTest : public PlayerStateTest
{
protected:
    // The notes taken, "kind first second" each, oldest first. The changes
    // of the maxima and of magic points are reported, but the journal keeps
    // none of them unless forced.
    static std::string notes()
    {
        // One string lets a single EXPECT_EQ cover the number, the order and the contents of the
        // notes; an empty string means that none was kept.
        std::string all;
        for (const journal_note& note : journal_notes)
            all += std::to_string(note.type) + " " + std::to_string(note.first) + " "
                   + std::to_string(note.second) + "\n";
        // Emptying the journal makes the next call report later notes only. A test that reads
        // journal_notes directly must do so before calling this.
        journal_notes.clear();
        return all;
    }
};

TEST_F(PlayerStatsTest, MaximumHitPointsOfHandWorkedCharacters)
{
    struct
    {
        const char* what;
        // gain and rot are offsets around 5000, not amounts: 5010 adds 10 hit points and a rot of
        // 4990 takes 10 away. Fighting 10 at level 12 adds 24 to the 10 gained, which gives the 34
        // that the form and mutation rows start from.
        int gain, rot, fighting, level;
        // Berserk doubles the result, 34 to 68. With the dragon's form on top, 68 x 16 / 10 =
        // 108.8 is cut to 108.
        bool berserk;
        // Forms scale the 34 and drop the fraction: a statue gives 34 x 15 / 10 = 51, an ice beast
        // 34 x 12 / 10 = 40. robust and vigour add tenths and frail takes them away, so 3, 1 and 1
        // on a statue give 51 x 13 / 10 = 66.
        int form, robust, frail, vigour;
        // with_forms false leaves out the berserk doubling as well, so the berserk dragon is back
        // at 34. with_rot true counts the rotted points in, as if nothing had rotted: 34 where
        // false gives 24.
        bool with_forms, with_rot;
        // The result may be negative: 4993 stands for -7, and -7 x 13 / 10 = -9.1 is cut to -9,
        // where rounding down would give -10.
        int expected;
    } cases[] = {
        {"untouched", 5000, 5000, 0, 1, false, TRAN_NONE, 0, 0, 0, true, false, 0},
        {"each gain point", 5010, 5000, 0, 1, false, TRAN_NONE, 0, 0, 0, true, false, 10},
        {"fighting by level", 5010, 5000, 10, 12, false, TRAN_NONE, 0, 0, 0, true, false, 34},
        {"rot taken", 5010, 4990, 10, 12, false, TRAN_NONE, 0, 0, 0, true, false, 24},
        {"rot left out", 5010, 4990, 10, 12, false, TRAN_NONE, 0, 0, 0, true, true, 34},
        {"berserk", 5010, 5000, 10, 12, true, TRAN_NONE, 0, 0, 0, true, false, 68},
        {"berserk dragon", 5010, 5000, 10, 12, true, TRAN_DRAGON, 0, 0, 0, true, false, 108},
        {"statue", 5010, 5000, 10, 12, false, TRAN_STATUE, 0, 0, 0, true, false, 51},
        {"ice beast", 5010, 5000, 10, 12, false, TRAN_ICE_BEAST, 0, 0, 0, true, false, 40},
        {"spider", 5010, 5000, 10, 12, false, TRAN_SPIDER, 0, 0, 0, true, false, 34},
        {"forms left out", 5010, 5000, 10, 12, true, TRAN_DRAGON, 0, 0, 0, false, false, 34},
        {"robust", 5010, 5000, 10, 12, false, TRAN_NONE, 2, 0, 0, true, false, 40},
        {"frail and vigour", 5010, 5000, 10, 12, false, TRAN_NONE, 0, 1, 1, true, false, 34},
        {"robust after the form", 5010, 5000, 10, 12, false, TRAN_STATUE, 3, 1, 1, true, false, 66},
        // No floor, and the division truncates toward zero.
        {"drained below zero", 4993, 5000, 0, 1, false, TRAN_NONE, 3, 0, 0, true, false, -9},
    };
    // Each pass writes all inputs, because `you` keeps the values of the previous row. A new input
    // column needs its assignment here too, or one row would leak into the next.
    for (const auto& c : cases)
    {
        you.hp_gain_offset = c.gain;
        you.hp_rot_offset = c.rot;
        you.skills[SK_FIGHTING] = c.fighting;
        you.experience_level = c.level;
        you.duration[DUR_BERSERKER] = c.berserk ? 5 : 0;
        set_form(c.form);
        you.mutations[MUT_ROBUST] = c.robust;
        you.mutations[MUT_FRAIL] = c.frail;
        you.attribute[ATTR_VIGOUR_BONUS] = c.vigour;
        EXPECT_EQ(c.expected, player_max_hp_value(c.with_forms, c.with_rot)) << c.what;
    }
}

TEST_F(PlayerStatsTest, RecomputingTheMaximumLowersHitPointsOnly)
{
    // Changing the offset has no effect on hp_max until recompute_max_hp() runs. 5030 then gives
    // 30, and the 50 current points are cut to it.
    you.hp_gain_offset = 5030;
    you.hp = 50;
    recompute_max_hp();
    EXPECT_EQ(30, you.hp_max);
    EXPECT_EQ(30, you.hp);
    EXPECT_TRUE(you.redraw_hp);

    // A rising maximum must not heal: the limit becomes 40 while the 10 points stay.
    you.hp = 10;
    you.hp_gain_offset = 5040;
    recompute_max_hp();
    EXPECT_EQ(40, you.hp_max);
    EXPECT_EQ(10, you.hp);

    // With true the first argument is a lower bound: 10 is raised to 25, and a later bound of 20
    // leaves the 25 alone.
    player_clamp_hp(25, true);
    EXPECT_EQ(25, you.hp);
    player_clamp_hp(20, true);
    EXPECT_EQ(25, you.hp);
}

TEST_F(PlayerStatsTest, MaximumMagicPointsSteps)
{
    struct
    {
        const char* what;
        // The rows fit level x skill / 4 for spellcasting (10 x 8 / 4 = 20, 27 x 27 / 4 = 182) and
        // level x skill / 6 for invocations (12 x 12 / 6 = 24). Beyond a threshold half of the
        // excess counts, one threshold after another: 18 + (182 - 18) / 2 = 100, then 27 + (100 -
        // 27) / 2 = 63.
        int gain, drain, level, spellcasting, invocations, high, low, vigour;
        bool items;
        // Low magic and vigour act in tenths on the 19 of the spellcasting row: 19 x 8 / 10 = 15
        // and 19 x 11 / 10 = 20. A drain offset of 4990 takes 10 off. Unlike hit points, the
        // result stops at 0, as 19 - 100 shows.
        int expected;
    } cases[] = {
        {"untouched", 5000, 5000, 1, 0, 0, 0, 0, 0, true, 0},
        // 20 passes the first threshold: 18 + 2 / 2.
        {"spellcasting", 5000, 5000, 10, 8, 0, 0, 0, 0, true, 19},
        // 24 from invocations beats 0 from spellcasting: 18 + 6 / 2.
        {"invocations", 5000, 5000, 12, 0, 12, 0, 0, 0, true, 21},
        // 182: 100, 63, 49, 47 through the thresholds 18, 27, 36, 45.
        {"every threshold", 5000, 5000, 27, 27, 0, 0, 0, 0, true, 47},
        {"capped at 50 before items", 6000, 5000, 1, 0, 0, 0, 0, 0, true, 50},
        // 50 x 12 / 10 = 60, and above 50 half counts.
        {"raw 60 gives 55", 6000, 5000, 1, 0, 0, 2, 0, 0, true, 55},
        {"low magic", 5000, 5000, 10, 8, 0, 0, 2, 0, true, 15},
        {"vigour", 5000, 5000, 10, 8, 0, 0, 0, 1, true, 20},
        {"drained", 5000, 4990, 10, 8, 0, 0, 0, 0, true, 9},
        {"drained below zero", 5000, 4900, 10, 8, 0, 0, 0, 0, true, 0},
    };
    for (const auto& c : cases)
    {
        you.mp_gain_offset = c.gain;
        you.mp_drain_offset = c.drain;
        you.experience_level = c.level;
        you.skills[SK_SPELLCASTING] = c.spellcasting;
        you.skills[SK_INVOCATIONS] = c.invocations;
        you.mutations[MUT_HIGH_MP] = c.high;
        you.mutations[MUT_LOW_MP] = c.low;
        you.attribute[ATTR_VIGOUR_BONUS] = c.vigour;
        EXPECT_EQ(c.expected, player_max_mp_value(c.items)) << c.what;
    }
}

TEST_F(PlayerStatsTest, EquipmentMagicCountsUnidentifiedItems)
{
    // Forgetting the identified kinds leaves the staff and the ring unknown to the player, so the
    // bonus has to come from what the items are, not from what is known of them.
    reset_type_id_table();
    you.mp_gain_offset = 6000; // 50 before items
    // The staff gives 13, the ring 9 and the artefact its own value of 4.
    wield(make_item(OBJ_STAVES, STAFF_POWER));
    wear_ring(EQ_LEFT_RING, RING_MAGICAL_POWER);
    wear(EQ_RIGHT_RING, randart(OBJ_JEWELLERY, RING_PROTECTION, {{RAP_MAGICAL_POWER, 4}}),
         EQ_RIGHT_RING);
    EXPECT_EQ(13 + 9 + 4, player_item_mp_bonus());
    // 76 is 26 above 50, of which half counts.
    EXPECT_EQ(63, player_max_mp_value(true));
    EXPECT_EQ(50, player_max_mp_value(false));

    // 70 lies above the new maximum, so recompute_max_mp() has to cut the current points as well
    // as set mp_max.
    you.mp = 70;
    recompute_max_mp();
    EXPECT_EQ(63, you.mp_max);
    EXPECT_EQ(63, you.mp);
    EXPECT_TRUE(you.redraw_mp);

    // A staff of another kind, or one not held, gives nothing.
    wield(make_item(OBJ_STAVES, STAFF_FIRE));
    EXPECT_EQ(13, player_item_mp_bonus());
}

TEST_F(PlayerStatsTest, SettingPointsAndTheirMaxima)
{
    you.hp_gain_offset = 5030;
    recompute_max_hp();
    you.hp = 30;
    journal_notes.clear();

    // With false the existing maximum is the limit, so the 50 asked for ends as 30.
    player_set_hp(50, false);
    EXPECT_EQ(30, you.hp) << "never above the maximum";
    EXPECT_EQ("", notes());

    // The maximum is the formula's result for the new offset.
    you.skills[SK_FIGHTING] = 5;
    you.experience_level = 2;
    // With true the value is stored as the offset 5000 + 40 and the maximum is computed afresh
    // from it. Fighting 5 at level 2 adds 2, so the maximum is 42 while the current points are the
    // 40 asked for.
    player_set_hp(40, true);
    EXPECT_EQ(5040, you.hp_gain_offset);
    EXPECT_EQ(42, you.hp_max);
    EXPECT_EQ(40, you.hp);
    EXPECT_EQ("", notes());

    you.mp_gain_offset = 5010;
    recompute_max_mp();
    player_set_mp(4, false);
    EXPECT_EQ(4, you.mp);
    EXPECT_EQ("", notes());
    // 15 is above the old maximum of 10. The points can reach it only if the maximum is raised
    // before they are limited by it.
    player_set_mp(15, true);
    EXPECT_EQ(15, you.mp_max);
    EXPECT_EQ(15, you.mp);
    EXPECT_EQ("", notes());
    EXPECT_TRUE(you.redraw_mp);
}

TEST_F(PlayerStatsTest, GainsOfferTheFullInterruptOnceFromBelow)
{
    you.hp_gain_offset = 5020;
    recompute_max_hp();
    you.hp = 15;

    // A gain of zero or less has no effect. Losses belong to player_dec_hp(), which has its own
    // rules for the last hit point and for notes.
    player_inc_hp(0);
    player_inc_hp(-5);
    EXPECT_EQ(15, you.hp) << "no inverted loss";
    EXPECT_EQ(0, last_interrupt.count);

    player_inc_hp(3);
    EXPECT_EQ(18, you.hp);
    EXPECT_EQ(0, last_interrupt.count);
    // 18 + 10 passes the maximum, so the points are cut to 20. The interrupt depends on reaching
    // the maximum from below, not on the size of the gain.
    player_inc_hp(10);
    EXPECT_EQ(20, you.hp);
    EXPECT_EQ(1, last_interrupt.count);
    EXPECT_EQ(AI_FULL_HP, last_interrupt.kind);
    player_inc_hp(5);
    EXPECT_EQ(1, last_interrupt.count) << "already at the maximum";

    // With max_too the maximum grows with it, noted.
    journal_notes.clear();
    player_inc_hp(5, true);
    EXPECT_EQ(25, you.hp_max);
    EXPECT_EQ(25, you.hp);
    EXPECT_EQ("", notes());

    // The actor slot is the same gain.
    you.hp = 20;
    you.heal(10, false);
    EXPECT_EQ(25, you.hp);
    EXPECT_EQ(2, last_interrupt.count);

    you.mp_gain_offset = 5010;
    recompute_max_mp();
    you.mp = 2;
    // 2 + 8 reaches the maximum of 10 exactly, which is enough for the magic interrupt; the gain
    // need not overshoot.
    player_inc_mp(8);
    EXPECT_EQ(10, you.mp);
    EXPECT_EQ(AI_FULL_MP, last_interrupt.kind);
    EXPECT_EQ("", notes());
}

TEST_F(PlayerStatsTest, LosingHitPoints)
{
    you.hp_gain_offset = 5100;
    recompute_max_hp();

    // Not fatal: never below 1; without a cause straight off the points,
    // unnoted.
    journal_notes.clear();
    you.hp = 30;
    player_dec_hp(100, false);
    EXPECT_EQ(1, you.hp);
    EXPECT_EQ(nullptr, last_hp_note());

    // With a cause through damage_player, so that it warns and notes.
    you.hp = 30;
    // The name of the note carries the amount and the cause, and its first value the hit points
    // left: 30 - 12 = 18.
    player_dec_hp(12, false, "a nasty fall");
    EXPECT_EQ(18, you.hp);
    ASSERT_EQ(1u, journal_notes.size());
    ASSERT_NE(nullptr, last_hp_note());
    EXPECT_EQ(hp_note_name(12, DEATH_SOURCE_NON_MONSTER, DEATH_SOMETHING, "a nasty fall"),
              last_hp_note()->name);
    EXPECT_EQ(18, last_hp_note()->first);

    // A fatal loss is the caller's to handle: the points go below 0, with
    // neither a note nor a death.
    you.hp = 10;
    player_dec_hp(25, true, "a cause");
    EXPECT_EQ(-15, you.hp);
    // The one note is still that of the fall above; a second would mean that the fatal loss had
    // been noted too.
    EXPECT_EQ(1u, journal_notes.size());
    EXPECT_FALSE(ended->ended());
    journal_notes.clear();

    // At 0 a harmless loss leaves 1 and nothing more.
    you.hp = 0;
    you.redraw_hp = false;
    player_dec_hp(5, false);
    EXPECT_EQ(1, you.hp);
    you.hp = 20;
    // A negative loss is ignored, as a negative gain is, so neither function can do the work of
    // the other.
    player_dec_hp(-3, false);
    EXPECT_EQ(20, you.hp);
}

TEST_F(PlayerStatsTest, LowMagicWarningOnAndOff)
{
    you.mp_gain_offset = 5018;
    recompute_max_mp();
    ASSERT_EQ(18, you.mp_max);
    you.mp = 18;

    // An option of 0 switches the warning off: 3 of 18 is well below half and still silent.
    options.mp_warning = 0;
    player_dec_mp(15);
    EXPECT_EQ(3, you.mp);
    EXPECT_EQ("", messages());
    EXPECT_EQ("", notes());

    // Below half of the maximum, at every loss.
    options.mp_warning = 50;
    you.mp = 18;
    player_dec_mp(9);
    EXPECT_EQ("", messages()) << "9 is not below 9";
    player_dec_mp(1);
    player_dec_mp(1);
    EXPECT_EQ("danger:* * * LOW MAGIC WARNING * * *\ndanger:* * * LOW MAGIC WARNING * * *\n",
              messages());
    // A loss larger than what is left stops at 0 and warns once. The loss of 0 after it must add
    // no second warning, although the points are still under the limit.
    player_dec_mp(100);
    EXPECT_EQ(0, you.mp);
    player_dec_mp(0);
    EXPECT_EQ("danger:* * * LOW MAGIC WARNING * * *\n", messages()) << "zero loss ignored";
    EXPECT_EQ("", notes());
}

TEST_F(PlayerStatsTest, MaximaRaisedLoweredRottedAndDrained)
{
    you.hp_gain_offset = 5040;
    recompute_max_hp();
    you.hp = 40;

    // Raising the maximum leaves the 40 points as they are; lowering it from 50 to 35 cuts them to
    // the new limit.
    player_inc_max_hp(10);
    EXPECT_EQ(50, you.hp_max);
    EXPECT_EQ(40, you.hp);
    player_dec_max_hp(15);
    EXPECT_EQ(35, you.hp_max);
    EXPECT_EQ(35, you.hp);
    EXPECT_EQ("", notes());

    // Rotting: through the rot offset, amusing the chaos god.
    player_rot_max_hp(5);
    EXPECT_EQ(4995, you.hp_rot_offset);
    EXPECT_EQ(30, you.hp_max);
    EXPECT_EQ(30, you.hp);
    EXPECT_EQ(5, player_rotted_hp());
    EXPECT_EQ(30, player_max_hp_value(true, false));
    EXPECT_EQ(35, player_max_hp_value(true, true));

    // A ghoul's rotting is nothing new.
    you.species = SP_GHOUL;
    player_rot_max_hp(1);
    EXPECT_EQ(29, you.hp_max);
    // Rotting by 0 changes nothing: 4994 is 5000 less the 5 and the 1 rotted before.
    player_rot_max_hp(0);
    EXPECT_EQ(4994, you.hp_rot_offset);

    // Restoring never passes the bias.
    player_restore_rotted_hp(2);
    EXPECT_EQ(4996, you.hp_rot_offset);
    EXPECT_EQ(31, you.hp_max);
    player_restore_rotted_hp(100);
    EXPECT_EQ(5000, you.hp_rot_offset);
    EXPECT_EQ(35, you.hp_max);
    EXPECT_EQ(0, player_rotted_hp());

    you.mp_gain_offset = 5010;
    recompute_max_mp();
    player_inc_max_mp(5);
    EXPECT_EQ(15, you.mp_max);
    player_dec_max_mp(10);
    EXPECT_EQ(5, you.mp_max);
    EXPECT_EQ("", notes());
    you.mp = 5;
    // The drain is kept in mp_drain_offset, 5000 - 4 = 4996. The maximum falls from 5 to 1, and
    // the current points are cut with it.
    player_drain_base_mp(4);
    EXPECT_EQ(4996, you.mp_drain_offset);
    EXPECT_EQ(1, you.mp_max);
    EXPECT_EQ(1, you.mp);
    EXPECT_EQ("", notes()) << "draining takes no note";

    // Rotting amuses the chaos god by its amount, but not a ghoul's.
    const auto rot = []
    {
        player_rot_max_hp(5);
        player_restore_rotted_hp(5);
    };
    const int species = you.species;
    you.species = SP_GHOUL;
    EXPECT_EQ(0, highest_xom_interest(rot, 20));
    you.species = SP_HUMAN;
    EXPECT_XOM_AMOUNT(160, rot);
    you.species = static_cast<species_type>(species);
}

TEST_F(PlayerStatsTest, EnoughPointsToSpend)
{
    // Hit points must exceed the cost: 5 of 5 is refused and 4 of 5 allowed. Magic points further
    // down may be spent to the last, so 4 of 4 is enough.
    you.hp = 5;
    EXPECT_FALSE(player_has_enough_hp(5, false)) << "never the last hit point";
    EXPECT_EQ("plain:You haven't enough vitality at the moment.\n", messages());
    EXPECT_TRUE(player_has_enough_hp(4, false));
    // Quiet failures still stop the redo of the command.
    yorel_state.doing_prev_cmd_again = true;
    EXPECT_FALSE(player_has_enough_hp(9, true));
    EXPECT_EQ("", messages());
    EXPECT_FALSE(yorel_state.doing_prev_cmd_again);

    you.mp_gain_offset = 5010;
    recompute_max_mp();
    you.mp = 4;
    EXPECT_TRUE(player_has_enough_mp(4, false));
    // A cost of 5 fits the maximum of 10 but not the 4 at hand, so it is refused for the moment.
    // 11 exceeds the maximum itself and gets the capacity message instead.
    EXPECT_FALSE(player_has_enough_mp(5, false));
    EXPECT_FALSE(player_has_enough_mp(11, false));
    EXPECT_EQ("plain:You haven't enough magic at the moment.\n"
              "plain:You haven't enough magic capacity.\n",
              messages());

    // The capacity may count items or not.
    wear_ring(EQ_LEFT_RING, RING_MAGICAL_POWER);
    // The ring adds 9 to the 10, a capacity of 19. Without items the capacity is 10, so the same
    // cost of 15 is refused although 15 points are at hand.
    you.mp = 15;
    EXPECT_TRUE(player_has_enough_mp(15, true, true));
    EXPECT_FALSE(player_has_enough_mp(15, false, false));
    EXPECT_EQ("plain:You haven't enough magic capacity.\n", messages());
    // The flag is set anew because the quiet hit point refusal cleared it. 30 fails on capacity,
    // and that way of refusing must clear it as well.
    yorel_state.doing_prev_cmd_again = true;
    EXPECT_FALSE(player_has_enough_mp(30, true));
    EXPECT_FALSE(yorel_state.doing_prev_cmd_again);
}

TEST_F(PlayerStatsTest, StatChangesAndTheirMessages)
{
    struct
    {
        int stat, amount;
        const char* message;
    } cases[] = {
        {STAT_STR, 2, "intrinsic_gain:You feel stronger.\n"},
        {STAT_STR, -1, "warning:You feel weaker.\n"},
        {STAT_INT, 1, "intrinsic_gain:You feel clever.\n"},
        {STAT_INT, -3, "warning:You feel stupid.\n"},
        {STAT_DEX, 4, "intrinsic_gain:You feel agile.\n"},
        {STAT_DEX, -2, "warning:You feel clumsy.\n"},
    };
    for (const auto& c : cases)
    {
        // Value and maximum start apart, at 10 and 12, so the checks can tell a maximum that moved
        // by the amount from one copied from the value. The flags and the interrupt are cleared so
        // that each row shows its own effects.
        you.stat_str = you.stat_int = you.stat_dex = 10;
        you.stat_str_max = you.stat_int_max = you.stat_dex_max = 12;
        you.redraw_str = you.redraw_int = you.redraw_dex = you.redraw_evasion = false;
        last_interrupt = offered_interrupt();

        player_modify_stat(c.stat, c.amount, false);
        EXPECT_EQ(c.message, messages());
        // The arrays let one loop check the changed stat and also that the other two stayed put.
        // Their order has to match the stat numbers, because s serves as both.
        const int8_t values[] = {you.stat_str, you.stat_int, you.stat_dex};
        const int8_t maxima[] = {you.stat_str_max, you.stat_int_max, you.stat_dex_max};
        const bool redraw[] = {you.redraw_str, you.redraw_int, you.redraw_dex};
        for (int s = 0; s < NUM_STATS; ++s)
        {
            EXPECT_EQ(s == c.stat ? 10 + c.amount : 10, values[s]) << c.message;
            EXPECT_EQ(s == c.stat ? 12 + c.amount : 12, maxima[s]) << c.message;
            EXPECT_EQ(s == c.stat, redraw[s]) << c.message;
        }
        // Strength changes the burden, whose update redraws evasion too.
        EXPECT_EQ(c.stat != STAT_INT, you.redraw_evasion) << c.message;
        EXPECT_FALSE(ended->ended());
    }

    // Quiet, and zero changes nothing; only a loss offers the interrupt.
    last_interrupt = offered_interrupt();
    // The last row left strength at 10, hence the 11 below. Neither the gain nor the zero change
    // offers an interrupt, but the loss of dexterity does, even though it is quiet.
    player_modify_stat(STAT_STR, 1, true);
    player_modify_stat(STAT_INT, 0, false);
    EXPECT_EQ("", messages());
    EXPECT_EQ(11, you.stat_str);
    EXPECT_EQ(0, last_interrupt.count);
    player_modify_stat(STAT_DEX, -1, true);
    EXPECT_EQ(1, last_interrupt.count);
    EXPECT_EQ(AI_STAT_CHANGE, last_interrupt.kind);

    // A strength change weighs the pack again.
    you.inv[3] = make_item(OBJ_ARMOUR, ARM_PLATE_MAIL);
    // With the burden set to 0 beforehand, the mass of the armour can appear in it only if the
    // strength change weighs the pack.
    you.burden = 0;
    player_modify_stat(STAT_STR, 1, true);
    EXPECT_EQ(item_mass(you.inv[3]), you.burden);
}

TEST_F(PlayerStatsTest, AnyStatIsDrawnFromTheGenerator)
{
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u})
    {
        // The seed is used twice: first to learn what random2(NUM_STATS) draws, then to let
        // STAT_ANY draw the same. This relies on the choice of the stat being the first draw in
        // player_modify_stat(); another draw before it would break the match.
        seed_random(seed);
        const int expected = random2(NUM_STATS);
        seed_random(seed);
        you.stat_str = you.stat_int = you.stat_dex = 10;
        player_modify_stat(STAT_ANY, 2, true);
        const int8_t values[] = {you.stat_str, you.stat_int, you.stat_dex};
        for (int s = 0; s < NUM_STATS; ++s)
            EXPECT_EQ(s == expected ? 12 : 10, values[s]) << seed;
    }
}

TEST_F(PlayerStatsTest, DeathByEachStat)
{
    struct
    {
        int stat;
        death_cause_type method;
    } cases[] = {
        {STAT_STR, DEATH_WEAKNESS},
        {STAT_INT, DEATH_STUPIDITY},
        {STAT_DEX, DEATH_CLUMSINESS},
    };
    for (const auto& c : cases)
    {
        // Clearing the record in each pass lets games == 1 count the deaths of this row alone.
        ended->clear();
        you.hp = 20;
        you.stat_str = you.stat_int = you.stat_dex = 1;
        // 1 - 2 = -1 kills. Since the death comes from the stat and not from a blow, the 20 hit
        // points are set to 0 and the damage is recorded as INSTANT_DEATH.
        player_modify_stat(c.stat, -2, true, "a draining touch", false);
        ASSERT_EQ(1, ended->games) << c.stat;
        EXPECT_EQ(0, you.hp);
        EXPECT_EQ(INSTANT_DEATH, ended->entry.last_damage);
        EXPECT_EQ(c.method, ended->entry.death_kind);
        EXPECT_EQ("a draining touch", ended->entry.kill_aux);
    }

    // Without a cause the record names an unknown source; a gain to 0 is
    // no death.
    ended->clear();
    you.hp = 20;
    you.stat_int = 1;
    // 1 - 1 = 0 is already deadly; the stat need not become negative.
    player_modify_stat(STAT_INT, -1, true, nullptr, false);
    ASSERT_TRUE(ended->ended());
    EXPECT_EQ("unknown source", ended->entry.kill_aux);

    ended->clear();
    you.hp = 20;
    // -5 + 3 = -2 would be deadly after a loss, but the change is a gain, so the game goes on and
    // the hit points stay at 20.
    you.stat_dex = -5;
    player_modify_stat(STAT_DEX, 3, true);
    EXPECT_FALSE(ended->ended());
    EXPECT_EQ(20, you.hp);
}

TEST_F(PlayerStatsTest, ItemsNameTheCause)
{
    struct
    {
        item_class_type cls;
        int sub;
        bool removed;
        // The trailing space belongs to the verb, as the item's name follows straight after it in
        // the cause.
        const char* verb;
    } cases[] = {
        {OBJ_WEAPONS, WPN_DAGGER, false, "wielding "},
        {OBJ_WEAPONS, WPN_DAGGER, true, "unwielding "},
        {OBJ_STAVES, STAFF_FIRE, true, "unwielding "},
        {OBJ_ARMOUR, ARM_HELMET, false, "wearing "},
        {OBJ_JEWELLERY, RING_STRENGTH, true, "removing "},
        {OBJ_WANDS, 0, false, "zapping "},
        {OBJ_FOOD, 0, false, "eating "},
        {OBJ_SCROLLS, 0, false, "reading "},
        {OBJ_POTIONS, POT_POISON, false, "drinking "},
        {OBJ_MISCELLANY, MISC_CRYSTAL_BALL_OF_SEEING, false, "using "},
    };
    for (const auto& c : cases)
    {
        ended->clear();
        // Strength 1 with a change of -3 kills, and the death record is where the wording of the
        // cause can be read.
        you.stat_str = 1;
        item_record item = make_item(c.cls, c.sub);
        modify_stat_by_item(STAT_STR, -3, true, item, c.removed);
        ASSERT_TRUE(ended->ended()) << c.verb;
        // Position 0 demands that the cause begins with the verb. A plain search would not do,
        // because "unwielding " contains "wielding " at position 2.
        EXPECT_EQ(0u, ended->entry.kill_aux.find(c.verb)) << ended->entry.kill_aux;
    }

    // The name as if known, with the definite article, its enchantment and
    // curse unshown.
    reset_type_id_table();
    ended->clear();
    you.stat_str = 1;
    // The flags mark the plus and the curse as known, so their absence from the cause comes from
    // the way the name is built. The kind was forgotten just above, and the name gives it all the
    // same.
    item_record ring = make_item(OBJ_JEWELLERY, RING_STRENGTH,
                                 ISFLAG_PLUSES_KNOWN | ISFLAG_CURSE_KNOWN | ISFLAG_CURSED);
    ring.plus = 3;
    modify_stat_by_item(STAT_STR, -3, true, ring, true);
    EXPECT_EQ("removing the ring of strength", ended->entry.kill_aux);
}

TEST_F(PlayerStatsTest, MonstersNameTheCause)
{
    you.stat_int = 1;
    // A null monster is accepted and gives the same cause as a null text does in
    // player_modify_stat().
    player_modify_stat_by_monster(STAT_INT, -1, true, nullptr);
    ASSERT_TRUE(ended->ended());
    EXPECT_EQ(DEATH_STUPIDITY, ended->entry.death_kind);
    EXPECT_EQ("unknown source", ended->entry.kill_aux);

    ended->clear();
    monsters goblin;
    // This goblin is a local record outside menv, so its name has to come from the record handed
    // over, not from a monster index.
    goblin.type = MONS_GOBLIN;
    goblin.position = coord_def(12, 10);
    you.stat_str = 1;
    player_modify_stat_by_monster(STAT_STR, -1, true, &goblin);
    ASSERT_TRUE(ended->ended());
    EXPECT_EQ("a goblin", ended->entry.kill_aux); // named as it is, seen or not

    // A shapeshifter gives itself away.
    ended->clear();
    // The enchantment adds the bracketed part to the name; the type, and with it "a goblin",
    // stays.
    add_enchantment(goblin, monster_enchantment(ENCH_GLOSHIFTER));
    you.stat_str = 1;
    player_modify_stat_by_monster(STAT_STR, -1, true, &goblin);
    EXPECT_EQ("a goblin (glowing shapeshifter)", ended->entry.kill_aux);
}

TEST_F(PlayerStatsTest, HurtThroughTheActorSlot)
{
    you.hp_gain_offset = 5050;
    recompute_max_hp();
    you.hp = 50;
    // The monster stands in menv because the note refers to it by index: slot 3 here is the 3 in
    // hp_note_name() below. The slot is wiped before and after use, as menv outlives the test.
    monsters& goblin = menv[3];
    goblin = monsters();
    goblin.type = MONS_GOBLIN;
    goblin.hp = 5;
    goblin.position = coord_def(12, 10);
    journal_notes.clear();
    you.hurt(&goblin, 12, BEAM_MISSILE, true);
    EXPECT_EQ(38, you.hp);
    // Noted by the goblin's name only when the player perceives it.
    ASSERT_NE(nullptr, last_hp_note());
    EXPECT_EQ(player_can_perceive_monster(goblin) ? hp_note_name(12, 3, DEATH_MON)
                                                  : "something (12)",
              last_hp_note()->name);

    // A killing blow names the goblin as the death's source.
    you.hp = 5;
    // 12 damage against 5 hit points kills. The goblin itself is the cause, so its type and
    // DEATH_MON are recorded and kill_aux stays empty.
    you.hurt(&goblin, 12, BEAM_MISSILE, true);
    ASSERT_TRUE(ended->ended());
    EXPECT_EQ(MONS_GOBLIN, ended->entry.killer_monster_type);
    EXPECT_EQ(DEATH_MON, ended->entry.death_kind);
    EXPECT_EQ("", ended->entry.kill_aux);
    goblin = monsters();
}

// Harm with no monster behind it has a kill method of its own.
using PlayerStatsDeathTest = PlayerStatsTest;
// GoogleTest runs suites whose names end in DeathTest before the others, which is why this one has
// its own name. The call runs in a child process, so its abort does not end the test run. The
// brackets are escaped because the pattern is a regular expression. Neither null nor the player is
// a monster, so both end in the same assertion.
TEST_F(PlayerStatsDeathTest, HurtWithoutAMonsterIsAnInternalError)
{
    EXPECT_DEATH(you.hurt(nullptr, 12, BEAM_MISSILE, true), "ASSERT\\(false\\)");
    EXPECT_DEATH(you.hurt(&you, 12, BEAM_MISSILE, true), "ASSERT\\(false\\)");
}

TEST_F(PlayerStatsTest, StatModifierSources)
{
    EXPECT_EQ(0, player_stat_modifier(STAT_STR));

    // Might adds 5 to strength alone, and the stamina bonus adds 2 to all three stats: 5 + 2 = 7
    // against 2 and 2.
    you.duration[DUR_MIGHT] = 10;
    you.duration[DUR_DIVINE_STAMINA] = 10;
    you.attribute[ATTR_STAMINA_BONUS] = 2;
    EXPECT_EQ(7, player_stat_modifier(STAT_STR));
    EXPECT_EQ(2, player_stat_modifier(STAT_INT));
    EXPECT_EQ(2, player_stat_modifier(STAT_DEX));
    you.duration[DUR_MIGHT] = you.duration[DUR_DIVINE_STAMINA] = 0;

    // Rings by their enchantment, unknown or not; armour egos even in a form
    // that melds them; artefact totals.
    wear_ring(EQ_LEFT_RING, RING_STRENGTH, 3);
    wear_ring(EQ_RIGHT_RING, RING_STRENGTH, -1);
    wear_ego(EQ_GLOVES, ARM_GLOVES, SPARM_STRENGTH);
    wear_ego(EQ_CLOAK, ARM_CLOAK, SPARM_DEXTERITY);
    wear(EQ_AMULET, randart(OBJ_JEWELLERY, AMU_RAGE, {{RAP_STRENGTH, 2}, {RAP_INTELLIGENCE, -3}}),
         EQ_AMULET);
    EXPECT_EQ(3 - 1 + 3 + 2, player_stat_modifier(STAT_STR));
    EXPECT_EQ(-3, player_stat_modifier(STAT_INT));
    EXPECT_EQ(3, player_stat_modifier(STAT_DEX));
    set_form(TRAN_DRAGON);
    // Rings and the amulet still work; the melded gloves' ego counts anyway.
    EXPECT_EQ(3 - 1 + 3 + 2 + 10, player_stat_modifier(STAT_STR));
    set_form(TRAN_NONE);
    // With the pack emptied, the form rows below start from a modifier of 0.
    empty_player_pack();

    struct
    {
        int form;
        int str, dex;
    } forms[] = {{TRAN_STATUE, 2, -2}, {TRAN_DRAGON, 10, 0}, {TRAN_LICH, 3, 0},
                 {TRAN_BAT, -5, 5},    {TRAN_SPIDER, 0, 5},  {TRAN_ICE_BEAST, 0, 0}};
    for (const auto& f : forms)
    {
        set_form(f.form);
        EXPECT_EQ(f.str, player_stat_modifier(STAT_STR)) << f.form;
        EXPECT_EQ(f.dex, player_stat_modifier(STAT_DEX)) << f.form;
    }
    set_form(TRAN_NONE);

    // Two of these mutations move two stats in opposite directions: MUT_STRONG_STIFF raises
    // strength and lowers dexterity, MUT_FLEXIBLE_WEAK does the reverse. Strength comes to 2 + 1 -
    // 1 - 1 = 1, dexterity to the same sum with MUT_AGILE and MUT_CLUMSY, and intelligence to 3 -
    // 1 = 2.
    you.mutations[MUT_STRONG] = 2;
    you.mutations[MUT_STRONG_STIFF] = 1;
    you.mutations[MUT_FLEXIBLE_WEAK] = 1;
    you.mutations[MUT_WEAK] = 1;
    you.mutations[MUT_CLEVER] = 3;
    you.mutations[MUT_DOPEY] = 1;
    you.mutations[MUT_AGILE] = 2;
    you.mutations[MUT_CLUMSY] = 1;
    EXPECT_EQ(2 + 1 - 1 - 1, player_stat_modifier(STAT_STR));
    EXPECT_EQ(2, player_stat_modifier(STAT_INT));
    EXPECT_EQ(2 + 1 - 1 - 1, player_stat_modifier(STAT_DEX));
    you.mutations.init(0);

    // Scales by level.
    struct
    {
        int mutation;
        // The index is the mutation level, 0 to 3. The penalties do not grow evenly:
        // MUT_METALLIC_SCALES begins with -2 at level 1, while MUT_YELLOW_SCALES costs nothing
        // before level 2.
        int by_level[4];
    } scales[] = {{MUT_GREY2_SCALES, {0, -1, -1, -2}}, {MUT_METALLIC_SCALES, {0, -2, -3, -4}},
                  {MUT_YELLOW_SCALES, {0, 0, -1, -2}}, {MUT_RED2_SCALES, {0, 0, -1, -2}},
                  {MUT_BLACK_SCALES, {0, -1, -2, -3}}, {MUT_BONEY_PLATES, {0, -1, -2, -3}}};
    for (const auto& s : scales)
        for (int level = 0; level <= 3; ++level)
        {
            // Wiping all mutations keeps the previous row's scales from adding their penalty to
            // this one.
            you.mutations.init(0);
            you.mutations[s.mutation] = level;
            EXPECT_EQ(s.by_level[level], player_stat_modifier(STAT_DEX))
                << s.mutation << " at " << level;
        }

    // 3 is one past the last stat. It gives 0 and an error message, and the game goes on.
    EXPECT_EQ(0, player_stat_modifier(3));
    EXPECT_EQ("error:Bad stat: 3\n", messages());
}

TEST_F(PlayerStatsTest, ArenaModeRefusesPlayerOperations)
{
    // A hit point gain and a stat change both assert that no arena game is running, so arena code
    // must not call them.
    yorel_state.arena = true;
    EXPECT_DEATH(player_inc_hp(1), "!yorel_state.arena");
    EXPECT_DEATH(player_modify_stat(STAT_STR, 1, true), "!yorel_state.arena");
}
} // namespace

TEST_F(PlayerStatsTest, BaseStatAdjustmentsMoveTheStatAndItsMaximumQuietly)
{
    you.stat_str = you.stat_str_max = 10;
    // Intelligence starts with 8 and a maximum of 9, so a zero change that copied one into the
    // other would show.
    you.stat_int = 8;
    you.stat_int_max = 9;
    you.stat_dex = you.stat_dex_max = 7;
    you.redraw_str = you.redraw_int = you.redraw_dex = false;
    // The amounts come in the order strength, intelligence, dexterity: 10 + 3 = 13 and 7 - 2 = 5,
    // for the value and the maximum alike.
    adjust_base_stats(3, 0, -2);
    EXPECT_EQ(you.stat_str, 13);
    EXPECT_EQ(you.stat_str_max, 13);
    EXPECT_EQ(you.stat_int, 8);
    EXPECT_EQ(you.stat_int_max, 9);
    EXPECT_EQ(you.stat_dex, 5);
    EXPECT_EQ(you.stat_dex_max, 5);
    EXPECT_TRUE(you.redraw_str);
    EXPECT_FALSE(you.redraw_int); // unchanged, not redrawn
    EXPECT_TRUE(you.redraw_dex);
}
