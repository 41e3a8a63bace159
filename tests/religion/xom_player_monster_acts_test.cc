// Xom's acts on the player and on monsters, each run on a fixture where it
// can happen and one where it cannot: its effect, its note and its answer.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_type.h"
#include "player/mutation.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "religion/religion.h"
#include "religion/xom.h"
#include "religion/xom_monster_acts.h"
#include "religion/xom_player_acts.h"
#include "world/env.h"

namespace
{
// Each act is judged by what it leaves behind, so the fixture makes those traces readable:
// fresh_start() empties the level, journal and message list, and xom_notes() and said() then read
// what the act wrote. SetUp calls fresh_start() once, and tests that repeat an act call it again
// before each run, since notes, monsters and durations would otherwise carry over. The journal
// switch and the prompt switch are globals, saved here and restored in TearDown.
class XomPlayerMonsterActsTest : public CombatTest
{
protected:
    bool saved_notes = false;
    bool saved_skip_more = false;

    void SetUp() override
    {
        CombatTest::SetUp();
        saved_notes = notes_active();
        // The general gift ends with a --more--; no key waits in a test.
        saved_skip_more = skip_more_prompts;
        skip_more_prompts = true;
        set_notes_active(true);
        you.religion = GOD_XOM;
        // Above zero, so Xom is not bored. fresh_start() does not touch this value: a test that
        // sets it to 0 keeps a bored Xom until TearDown.
        you.gift_timeout = 100;
        // Comes last so that notes and messages produced by the steps above are thrown away.
        fresh_start();
    }
    void TearDown() override
    {
        journal_notes.clear();
        set_notes_active(saved_notes);
        skip_more_prompts = saved_skip_more;
        you.religion = GOD_NO_GOD;
        you.piety = 0;
        you.gift_timeout = 0;
        you.duration.init(0);
        // NUM_DEATH_CAUSES stands for no death escaped; any other cause would be taken as a death
        // that Xom still has to deal with.
        you.escaped_death_cause = NUM_DEATH_CAUSES;
        you.escaped_death_aux.clear();
        clear_monsters();
        CombatTest::TearDown();
    }

    // Empties both records of a monster, its entry in menv and its mark on the map. Items it
    // carried stay in mitm, so tests that hand out items clear those slots themselves.
    static void clear_monsters()
    {
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != -1)
            {
                // The map mark goes first, because the position is lost once the entry is reset.
                // The bounds check keeps a monster without a place on the map from indexing
                // outside the grid.
                if (in_bounds(menv[i].pos()))
                    mgrd(menv[i].pos()) = NON_MONSTER;
                menv[i] = monsters();
            }
    }

    // Puts back what the acts change most: monsters, terrain, hit points, stats, durations,
    // mutations and the escaped death. Maximum hit points, experience, equipment and pack are not
    // reset, so a test that changes them between runs must restore them itself.
    static void fresh_start()
    {
        clear_monsters();
        you.move_to_pos(coord_def(40, 35));
        for (int x = 25; x <= 55; ++x)
            for (int y = 20; y <= 50; ++y)
                grd(coord_def(x, y)) = DNGN_FLOOR;
        update_player_los();
        you.hp = you.hp_max;
        // Current and maximum stats are set together, so no drain from an earlier run is left
        // between them.
        you.stat_str = you.stat_str_max = 15;
        you.stat_int = you.stat_int_max = 15;
        you.stat_dex = you.stat_dex_max = 15;
        you.duration.init(0);
        you.mutations.init(0);
        you.escaped_death_cause = NUM_DEATH_CAUSES;
        you.escaped_death_aux.clear();
        you.piety = 100;
        journal_notes.clear();
        take_messages();
    }

    // Returns only Xom's notes, in the order they were taken. Acts can cause other notes too, and
    // leaving those out lets tests demand an exact count.
    static std::vector<std::string> xom_notes()
    {
        std::vector<std::string> names;
        for (const journal_note& note : journal_notes)
            if (note.type == NOTE_XOM)
                names.push_back(note.name);
        return names;
    }

    // A plain, case-sensitive search for part of the text, so it misses a phrase that the message
    // window has broken over two lines.
    static bool said(const std::string& messages, const std::string& text)
    {
        return messages.find(text) != std::string::npos;
    }
};
} // namespace

TEST_F(XomPlayerMonsterActsTest, CalmSpellsAtTheLowestSeverityComeFromTheFirstFour)
{
    const std::set<std::string> first_four = {"cast spell 'Magic Mapping'", "cast spell 'Detect Items'",
                                              "cast spell 'Summon Butterflies'",
                                              "cast spell 'Detect Creatures'"};
    seed_random(21);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        fresh_start();
        // A spell may come to nothing, and such a run is skipped; the comparison of the two sets
        // after the loop makes sure enough runs succeeded.
        if (!xom_cast_spell(1, 0))
            continue;
        const auto notes = xom_notes();
        ASSERT_EQ(1u, notes.size());
        // back() is valid because the assertion above has shown that there is a note. The value is
        // the tension passed as the second argument, 0.
        EXPECT_EQ(0, journal_notes.back().second) << "the tension";
        seen.insert(notes[0]);
    }
    // The loop names any stray spell; the comparison after it also demands that all four have come
    // up.
    for (const std::string& note : seen)
        EXPECT_TRUE(first_four.count(note)) << note;
    EXPECT_EQ(first_four, seen);
}

TEST_F(XomPlayerMonsterActsTest, MutationsSuffuseTheBodyAndLeaveAtLeastHalfTheHitPoints)
{
    seed_random(22);
    for (bool good : {true, false})
    {
        fresh_start();
        const bool happened = xom_give_mutations(good);
        const std::string messages = take_channel(MSGCH_PLAIN);
        EXPECT_TRUE(said(messages, "Your body is suffused with distortional energy.")) << messages;
        // Integer division rounds down: with a maximum of 15, 7 hit points are enough.
        EXPECT_GE(you.hp, you.hp_max / 2);
        const auto notes = xom_notes();
        ASSERT_EQ(1u, notes.size());
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the note begins with this text. The other tests here use the same check.
        EXPECT_EQ(0u, notes[0].rfind("give mutation", 0)) << notes[0];
        // Good mutations must report success, while bad ones may report that nothing came of it.
        // The message and the note are demanded in both cases.
        EXPECT_TRUE(happened || !good);
    }
}

TEST_F(XomPlayerMonsterActsTest, NoConfusionNextToLavaUnlessXomIsNasty)
{
    // Directly beside the player, where a confused step could end in the lava.
    grd(coord_def(41, 35)) = DNGN_LAVA;
    // A refusal has to leave no trace, neither a duration nor a note.
    EXPECT_FALSE(xom_confuse_player(10));
    EXPECT_EQ(0, you.duration[DUR_CONF]);
    EXPECT_TRUE(xom_notes().empty());

    // The lava is still there; only Xom's mood changes, so the different answer below comes from
    // that alone.
    you.gift_timeout = 0; // bored, so nasty
    EXPECT_TRUE(xom_confuse_player(10));
    EXPECT_GT(you.duration[DUR_CONF], 0);
    const auto notes = xom_notes();
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ(0u, notes[0].rfind("confusion", 0));
}

TEST_F(XomPlayerMonsterActsTest, DrainingOrTormentNotesWhichItWas)
{
    seed_random(23);
    you.experience = 500;
    std::set<std::string> kinds;
    for (int i = 0; i < 40; ++i)
    {
        fresh_start();
        // Set again in every run, because draining can take experience and fresh_start() does not
        // give it back.
        you.experience = 500;
        ASSERT_TRUE(xom_draining_or_torment(10));
        const auto notes = xom_notes();
        ASSERT_EQ(1u, notes.size());
        if (notes[0] == "draining")
            kinds.insert("draining");
        else
        {
            // The note gives the hit points left after the torment, so it is compared with the
            // current values; 10 left of 20 would read "torment (10/20 hp)".
            EXPECT_EQ("torment (" + std::to_string(you.hp) + "/" + std::to_string(you.hp_max) + " hp)",
                      notes[0]);
            kinds.insert("torment");
        }
    }
    // The act chooses between the two at random, and both must have come up within the 40 runs.
    EXPECT_EQ(2u, kinds.size());
}

TEST_F(XomPlayerMonsterActsTest, DivineLightningNeedsAFoeCloseBy)
{
    EXPECT_FALSE(xom_divine_lightning());
    put_fighter(MONS_GOBLIN, coord_def(44, 35));
    EXPECT_FALSE(xom_divine_lightning()) << "four cells off is too far";
    // Removes the distant goblin, so that the one placed next to the player below is the only foe.
    clear_monsters();

    seed_random(24);
    // The maximum is raised along with the current value, so the hit points never stand above it.
    you.hp_max = 300;
    you.hp = 300;
    put_fighter(MONS_GOBLIN, coord_def(41, 35));
    ASSERT_TRUE(xom_divine_lightning());
    EXPECT_EQ(0, you.attribute[ATTR_LIGHTNING_WARD]) << "the protection lasts only the blast";
    const auto notes = xom_notes();
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ(0u, notes[0].rfind("divine lightning", 0));
}

TEST_F(XomPlayerMonsterActsTest, ADeathByWeaknessWithStrengthLeftIsWeirdAndRepaired)
{
    // A copy taken before any death, so later changes to the player's mutations do not reach it.
    // It stands for the mutations the player had before the act.
    FixedVector<unsigned char, NUM_MUTATIONS> before = you.mutations;
    // Strength is still 15 from fresh_start(), so weakness cannot explain this death.
    you.hp = 0;
    you.escaped_death_cause = DEATH_WEAKNESS;
    you.escaped_death_aux = "weakness";
    xom_death_handling(20, 15, 15, 15, before);
    // The old hit points come back, but never above the maximum: with 20 before the act, a maximum
    // of 16 gives 16 and a maximum of 30 gives 20.
    EXPECT_EQ(std::min(20, static_cast<int>(you.hp_max)), you.hp);
    EXPECT_TRUE(said(take_channel(MSGCH_PLAIN), "You die..."));

    // A stat at 0 with no mutation to blame comes back to its old value.
    fresh_start();
    you.stat_int = 0;
    you.escaped_death_cause = DEATH_STUPIDITY;
    // The old intelligence passed in is 12, unlike the current maximum of 15, so the result shows
    // that the stat returns to its old value and is not simply filled up.
    xom_death_handling(you.hp, 15, 12, 15, before);
    EXPECT_EQ(12, you.stat_int);
    EXPECT_GE(you.stat_int_max, you.stat_int);

    // Nothing happened: nothing is touched.
    fresh_start();
    you.escaped_death_cause = NUM_DEATH_CAUSES;
    you.escaped_death_aux.clear();
    // Well below the 50 passed as the old hit points, so a repair made by mistake would show.
    you.hp = 5;
    xom_death_handling(50, 15, 15, 15, before);
    EXPECT_EQ(5, you.hp);
}

TEST_F(XomPlayerMonsterActsTest, ConfusingMonstersSparesThePeacefulOnes)
{
    // With only a friendly goblin in sight there is no one to confuse, so the act must answer
    // false.
    monsters& friendly = put_fighter(MONS_GOBLIN, coord_def(42, 35), ATT_FRIENDLY);
    EXPECT_FALSE(xom_confuse_monsters(20));
    EXPECT_FALSE(has_enchantment(friendly, ENCH_CONF));

    seed_random(25);
    monsters& foe = put_fighter(MONS_GOBLIN, coord_def(38, 35));
    bool happened = false;
    // One attempt may fail, so up to five are made. The loop stops at the first success, and the
    // single note demanded below also shows that failed attempts write none.
    for (int i = 0; i < 5 && !happened; ++i)
        happened = xom_confuse_monsters(20);
    ASSERT_TRUE(happened);
    EXPECT_TRUE(has_enchantment(foe, ENCH_CONF));
    EXPECT_FALSE(has_enchantment(friendly, ENCH_CONF));
    EXPECT_EQ(std::vector<std::string>{"confuse monster(s)"}, xom_notes());
}

TEST_F(XomPlayerMonsterActsTest, SummonsCarryXomsMarkAndAbjuration)
{
    seed_random(26);
    ASSERT_TRUE(xom_single_summon(10));
    int summoned = 0;
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        if (!menv[i].alive())
            continue;
        int duration = 0, kind = 0;
        // Being summoned is asserted first, because the two outputs mean something only for a
        // summoned monster.
        ASSERT_TRUE(monster_is_summoned(menv[i], &duration, &kind));
        EXPECT_EQ(MON_SUMM_AID, kind);
        ++summoned;
    }
    // Dead or unused entries were skipped above, so this is the number of monsters actually
    // placed.
    EXPECT_EQ(1, summoned);
    ASSERT_EQ(1u, xom_notes().size());
    EXPECT_EQ(0u, xom_notes()[0].rfind("summons ", 0));

    // Severity 1: one or two hostile demons sent in wrath.
    for (int run = 0; run < 20; ++run)
    {
        fresh_start();
        // The call stands on the left of the || so that it is made in every run. Only the first
        // run has to succeed; with the operands swapped, later runs would never call it.
        ASSERT_TRUE(xom_hostile_monsters(1) || run > 0);
        int hostile = 0;
        for (int i = 0; i < MAX_MONSTERS; ++i)
        {
            if (!menv[i].alive())
                continue;
            int kind = 0;
            ASSERT_TRUE(monster_is_summoned(menv[i], nullptr, &kind));
            EXPECT_EQ(MON_SUMM_WRATH, kind);
            EXPECT_EQ(ATT_HOSTILE, menv[i].attitude);
            ++hostile;
        }
        if (hostile)
        {
            EXPECT_LE(hostile, 2);
            const auto notes = xom_notes();
            ASSERT_EQ(1u, notes.size());
            // The plural follows the count: "summons 1 hostile demon", but "summons 2 hostile
            // demons".
            EXPECT_EQ("summons " + std::to_string(hostile) + " hostile demon" + (hostile > 1 ? "s" : ""),
                      notes[0]);
        }
    }

    // Severity 1: multiple summons place two or three.
    for (int run = 0; run < 20; ++run)
    {
        fresh_start();
        ASSERT_TRUE(xom_multiple_summons(1));
        int placed = 0;
        // alive() adds 1 for each living monster and 0 for the rest.
        for (int i = 0; i < MAX_MONSTERS; ++i)
            placed += menv[i].alive();
        EXPECT_GE(placed, 2);
        EXPECT_LE(placed, 3);
    }

    // A major summon stays for good.
    fresh_start();
    ASSERT_TRUE(xom_major_summon(10));
    for (int i = 0; i < MAX_MONSTERS; ++i)
    {
        if (menv[i].alive())
        {
            // No summoning enchantment means no time limit, which is what makes the monster
            // permanent.
            EXPECT_FALSE(monster_is_summoned(menv[i]));
        }
    }
    // at() throws on an empty list, so a missing note fails the test and is not read past the end.
    EXPECT_EQ(0u, xom_notes().at(0).rfind("sends permanent ", 0));
}

// A quarter of the time a wielded weapon dances against its owner in place
// of the demons, noted with the weapon's name: the dagger leaves the pack
// for the hand of a hostile dancing weapon.
TEST_F(XomPlayerMonsterActsTest, HostileMonstersMayBeTheWieldedWeaponDancing)
{
    int danced = 0;
    for (int run = 0; run < 60; ++run)
    {
        fresh_start();
        // Neither fresh_start() nor the removal of a monster empties item slots, so daggers from
        // earlier dances would pile up over the runs.
        for (item_record& item : mitm)
            item.clear();
        // Wielded anew in every run, because a dance takes the dagger out of the pack.
        equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_DAGGER);
        ASSERT_TRUE(xom_hostile_monsters(1));
        const monsters* dancer = nullptr;
        for (const monsters& mon : menv)
            if (mon.alive() && mon.type == MONS_DANCING_WEAPON)
                dancer = &mon;
        // Demons came this time; such runs say nothing about the dance and are left out.
        if (!dancer)
            continue;
        ++danced;
        const auto notes = xom_notes();
        ASSERT_EQ(1u, notes.size());
        EXPECT_EQ("animates weapon (dagger)", notes[0]);
        EXPECT_EQ(dancer->attitude, ATT_HOSTILE);
        // Must hold before the next line, which uses the value as an index into mitm.
        ASSERT_NE(dancer->inv[MSLOT_WEAPON], NON_ITEM);
        const item_record& held = mitm[dancer->inv[MSLOT_WEAPON]];
        EXPECT_EQ(held.sub_type, WPN_DAGGER);
        // The link is checked from both sides: the monster's slot names the item, and the item
        // names the monster as its holder.
        EXPECT_EQ(held.holding_monster(), dancer);
        EXPECT_EQ(you.inv[0].quantity, 0);
        EXPECT_EQ(you.equip[EQ_WEAPON], -1);
        for (const monsters& mon : menv)
            EXPECT_TRUE(!mon.alive() || &mon == dancer) << "no demons with a dance";
    }
    // A quarter of 60 runs is about 15 dances. The limits are wide, 1 to 39, and only rule out a
    // dance that never happens or happens most of the time.
    EXPECT_GT(danced, 0);
    EXPECT_LT(danced, 40);
    // The last run may have ended without a dance and left the dagger in hand, and this fixture's
    // TearDown does not clear equipment or pack.
    you.equip[EQ_WEAPON] = -1;
    you.inv[0].clear();
}

TEST_F(XomPlayerMonsterActsTest, TheRandomDemonNeverReachesGreaterAtLowSeverity)
{
    seed_random(27);
    // A single angel or daeva among the 2000 draws is enough to fail.
    for (int i = 0; i < 2000; ++i)
    {
        const int kind = xom_random_demon(150, true);
        EXPECT_NE(MONS_ANGEL, kind);
        EXPECT_NE(MONS_DAEVA, kind);
    }
}

TEST_F(XomPlayerMonsterActsTest, PolymorphAndSwapNeedAMonsterInSight)
{
    EXPECT_FALSE(xom_polymorph_monster(true));
    EXPECT_FALSE(xom_swap_monsters(10));
    EXPECT_TRUE(xom_notes().empty());

    seed_random(28);
    monsters& mon = put_fighter(MONS_GOBLIN, coord_def(43, 35));
    ASSERT_TRUE(xom_swap_monsters(10));
    // The two have traded places: the player stands at x 43, where the goblin was, and the goblin
    // at x 40.
    EXPECT_EQ(coord_def(43, 35), you.pos());
    EXPECT_EQ(coord_def(40, 35), mon.pos());
    EXPECT_EQ(std::vector<std::string>{"swap monsters"}, xom_notes());

    // Removes the note of the swap, so that the count below is of the polymorph alone. The goblin
    // stays three cells away and in sight.
    journal_notes.clear();
    ASSERT_TRUE(xom_polymorph_monster(false));
    const auto notes = xom_notes();
    ASSERT_EQ(1u, notes.size());
    EXPECT_EQ(0u, notes[0].rfind("polymorph ", 0)) << notes[0];
}

TEST_F(XomPlayerMonsterActsTest, RepelledStairsSlideAwayAndTheRepulsionsAreSet)
{
    EXPECT_FALSE(xom_repel_stairs()) << "no stairs in view";
    EXPECT_EQ(0, you.duration[DUR_REPEL_STAIRS_MOVE]);

    seed_random(29);
    grd(coord_def(42, 35)) = DNGN_STONE_STAIRS_DOWN_I;
    ASSERT_TRUE(xom_repel_stairs());
    EXPECT_EQ(1000, you.duration[DUR_REPEL_STAIRS_MOVE]);
    // The whole floor is searched, since the stair may end anywhere on it; the count tells a move
    // from a copy or a loss.
    int stairs = 0;
    coord_def where;
    for (int x = 25; x <= 55; ++x)
        for (int y = 20; y <= 50; ++y)
            if (grd(coord_def(x, y)) == DNGN_STONE_STAIRS_DOWN_I)
            {
                ++stairs;
                where = coord_def(x, y);
            }
    ASSERT_EQ(1, stairs) << "the stair moved, it was not copied";
    // The player is at x 40 and the stair began at x 42, so a larger x is further away on the same
    // side.
    EXPECT_GT(where.x, 42) << "it slid away from the player";
    EXPECT_TRUE(said(take_channel(MSGCH_PLAIN), "slides away from you!"));
    EXPECT_EQ(std::vector<std::string>{"repel stairs"}, xom_notes());

    // While a repulsion lasts, nothing more.
    EXPECT_FALSE(xom_repel_stairs());

    // Standing on the stair: it moves off first, and climbing is repelled.
    fresh_start();
    // fresh_start() has cleared the durations, so the earlier repulsion does not block this call.
    grd(you.pos()) = DNGN_STONE_STAIRS_UP_I;
    ASSERT_TRUE(xom_repel_stairs());
    EXPECT_EQ(500, you.duration[DUR_REPEL_STAIRS_CLIMB]);
    // The cell under the player becomes plain floor once the stair has left it.
    EXPECT_EQ(DNGN_FLOOR, grd(you.pos()));
}

namespace
{
// An item in a level slot of its own, carried in the monster's slot.
item_record& carried(monsters& mon, int mslot, int index, item_class_type cls, int sub_type)
{
    // The caller picks the index and the old content is cleared without a check, so items held at
    // the same time need different indexes. Only the monster's side of the link is written;
    // nothing is stored in the item about its holder.
    item_record& item = mitm[index];
    item.clear();
    item.base_type = cls;
    item.sub_type = static_cast<uint8_t>(sub_type);
    item.quantity = cls == OBJ_MISSILES ? 10 : 1;
    mon.inv[mslot] = static_cast<short>(index);
    return item;
}
} // namespace

// What may take the chaos brand: unbranded weapons and missiles, not those
// of good gods or Beogh, not rocks or nets, and a launcher only with the
// missiles it fires.
TEST_F(XomPlayerMonsterActsTest, WhatTheChaosUpgradeMayTouch)
{
    monsters& goblin = put_fighter(MONS_GOBLIN, coord_def(42, 35));
    const struct
    {
        const char* what;
        item_class_type cls;
        int sub_type;
        int brand;
        // A god's gift is marked by the negated number of the god, and 0 means no god. It is
        // written to orig_monnum below.
        int origin;
        bool upgradeable;
    } cases[] = {
        {"plain dagger", OBJ_WEAPONS, WPN_DAGGER, SPWPN_NORMAL, 0, true},
        {"flaming dagger", OBJ_WEAPONS, WPN_DAGGER, SPWPN_FLAMING, 0, false},
        {"the Shining One's dagger", OBJ_WEAPONS, WPN_DAGGER, SPWPN_NORMAL, -GOD_SHINING_ONE, false},
        {"Beogh's dagger", OBJ_WEAPONS, WPN_DAGGER, SPWPN_NORMAL, -GOD_BEOGH, false},
        {"Makhleb's dagger", OBJ_WEAPONS, WPN_DAGGER, SPWPN_NORMAL, -GOD_MAKHLEB, true},
        {"darts", OBJ_MISSILES, MI_DART, SPMSL_NORMAL, 0, true},
        {"poisoned darts", OBJ_MISSILES, MI_DART, SPMSL_POISONED, 0, false},
        {"large rocks", OBJ_MISSILES, MI_LARGE_ROCK, SPMSL_NORMAL, 0, false},
        {"a throwing net", OBJ_MISSILES, MI_THROWING_NET, SPMSL_NORMAL, 0, false},
        {"a blessed blade", OBJ_WEAPONS, WPN_BLESSED_FALCHION, SPWPN_NORMAL, 0, false},
        {"a bow, no arrows", OBJ_WEAPONS, WPN_BOW, SPWPN_NORMAL, 0, false},
    };
    for (const auto& c : cases)
    {
        // All rows reuse level slot 20, which is emptied on each call, so no brand or origin leaks
        // into the next row. The missile slot stays empty, which is why the bow in the last row is
        // refused.
        item_record& item = carried(goblin, MSLOT_WEAPON, 20, c.cls, c.sub_type);
        set_item_ego_type(item, c.cls, c.brand);
        item.orig_monnum = static_cast<int16_t>(c.origin);
        EXPECT_EQ(c.upgradeable, is_chaos_upgradeable(item, goblin)) << c.what;
    }
    item_record& bow = carried(goblin, MSLOT_WEAPON, 20, OBJ_WEAPONS, WPN_BOW);
    // The only change for the bow is that the goblin now has arrows, and that alone turns the
    // answer.
    carried(goblin, MSLOT_MISSILE, 21, OBJ_MISSILES, MI_ARROW);
    EXPECT_TRUE(is_chaos_upgradeable(bow, goblin));
    // Arrows and brand are as before, so the summoned mark by itself is enough to refuse the bow.
    bow.flags |= ISFLAG_SUMMONED;
    EXPECT_FALSE(is_chaos_upgradeable(bow, goblin));
    // The slots outlive the goblin, so they are emptied by hand.
    mitm[20].clear();
    mitm[21].clear();
}

// The upgrade picks a hostile monster in sight: its plain dagger turns
// chaotic before the player's eyes, with Xom's speech and note; a friendly
// monster, or one already carrying chaos, is left alone.
TEST_F(XomPlayerMonsterActsTest, TheChaosUpgradeBrandsAHostileMonstersWeapon)
{
    // Its plain dagger could take the brand, so the refusal below is due to its attitude.
    monsters& friendly = put_fighter(MONS_GOBLIN, coord_def(42, 35), ATT_FRIENDLY);
    carried(friendly, MSLOT_WEAPON, 20, OBJ_WEAPONS, WPN_DAGGER);
    EXPECT_FALSE(xom_chaos_upgrade());
    EXPECT_EQ(SPWPN_NORMAL, weapon_brand_of(mitm[20]));

    monsters& foe = put_fighter(MONS_GOBLIN, coord_def(38, 35));
    item_record& chaotic = carried(foe, MSLOT_WEAPON, 21, OBJ_WEAPONS, WPN_DAGGER);
    set_item_ego_type(chaotic, OBJ_WEAPONS, SPWPN_CHAOS);
    // The darts are plain and could take the brand, yet one chaotic item is enough to rule out the
    // whole monster.
    carried(foe, MSLOT_MISSILE, 22, OBJ_MISSILES, MI_DART);
    EXPECT_FALSE(chaos_upgrade_target_ok(foe));
    EXPECT_FALSE(xom_chaos_upgrade());

    // Taking the brand off makes the same goblin a valid target; nothing else about it changes.
    set_item_ego_type(chaotic, OBJ_WEAPONS, SPWPN_NORMAL);
    take_messages();
    journal_notes.clear();
    ASSERT_TRUE(chaos_upgrade_target_ok(foe));
    ASSERT_TRUE(xom_chaos_upgrade());
    EXPECT_EQ(SPWPN_CHAOS, weapon_brand_of(chaotic));
    EXPECT_EQ(SPMSL_NORMAL, get_ammo_brand(mitm[22])) << "only the first upgradeable item";
    // At least one of the cosmetic flags has to be set; which one is left open.
    EXPECT_NE(0u, chaotic.flags & ISFLAG_COSMETIC_MASK);
    EXPECT_GE(chaotic.plus, 0);
    EXPECT_LE(chaotic.plus, 4);
    // The message window wraps the long line: its words are compared.
    std::string all;
    for (const auto& message : take_messages())
        all += message.second + " ";
    // A line break inside the sentence becomes a space, so the phrase below is found wherever the
    // window happened to wrap it.
    std::replace(all.begin(), all.end(), '\n', ' ');
    EXPECT_TRUE(said(all, "The goblin's dagger is briefly surrounded by a scintillating aura of "
                          "random colours."))
        << all;
    EXPECT_EQ(std::vector<std::string>{"chaos upgrade"}, xom_notes());
    // Its weapon is chaotic now: the goblin is no target any more.
    EXPECT_FALSE(chaos_upgrade_target_ok(foe));
    // These three slots would otherwise keep their items after the goblins are removed.
    for (const int index : {20, 21, 22})
        mitm[index].clear();
}
