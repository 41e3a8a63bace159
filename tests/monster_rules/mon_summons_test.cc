// Monster summons: each spell's count, kinds and abjuration degree, the
// attitude and god of what comes; the abjure-instead check and the rings
// of abjuration with the gods' protection; the words of vanishing.
#include "monster_rules/mon_summons.h"

#include <set>

#include <gtest/gtest.h>

#include "combat/beam.h"
#include "foundation/message_history.h"
#include "magic/spl-util.h"
#include "monster_level_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/mon-stuff.h"
#include "monster_rules/mon_cast.h"
#include "monsters/enchantments.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_type.h"
#include "religion/religion.h"
#include "test_items.h"

namespace
{
// Spawns casters and victims straight onto the test level. What a spell brought is found by
// scanning all of menv, so a summon left from an earlier round would be counted again; tests that
// cast in a loop call clear_monsters after each round.
class Summons : public MonsterLevelTest
{
protected:
    void SetUp() override
    {
        MonsterLevelTest::SetUp();
        init_spell_table();
    }

    // Hit dice are set after placement and replace whatever the kind came with, because the
    // expected counts, degrees and power in these tests depend on that number.
    monsters& caster(int type, int hit_dice, const coord_def& where = coord_def(44, 35))
    {
        monsters& mon = put_monster(type, where);
        mon.hit_dice = hit_dice;
        return mon;
    }

    // The creatures that the spell brought, by slot.
    static std::vector<const monsters*> summoned_by(int spell)
    {
        std::vector<const monsters*> found;
        // Type -1 marks an empty slot. The degree of ENCH_SUMMON holds the spell that brought the
        // creature, which tells the summons from the caster standing among them. The pointers go
        // straight into menv, so they must be used before clear_monsters wipes the slots.
        for (const monsters& mon : menv)
            if (mon.type != -1 && get_enchantment(mon, ENCH_SUMMON).degree == spell)
                found.push_back(&mon);
        return found;
    }

    static void clear_monsters()
    {
        for (monsters& mon : menv)
            if (mon.type != -1)
            {
                // The grid cell is released before the record is reset, since the reset loses the
                // position. The bounds check keeps a monster with no place on the map from
                // indexing outside mgrd.
                if (in_bounds(mon.pos()))
                    mgrd(mon.pos()) = NON_MONSTER;
                mon = monsters();
            }
    }

    // A summon of the player's side with a long life left.
    monsters& friendly_summon(const coord_def& where, int duration)
    {
        // Only ENCH_ABJ is added, so summoned_by does not list this rat. Abjuration eats into the
        // duration, which each test picks either short enough to run out or long enough to survive
        // and be measured.
        monsters& mon = put_monster(MONS_RAT, where, ATT_FRIENDLY);
        mon.hit_dice = 1;
        add_enchantment(mon, monster_enchantment(ENCH_ABJ, 6, KC_FRIENDLY, duration));
        return mon;
    }

    static int abj_left(const monsters& mon) { return get_enchantment(mon, ENCH_ABJ).duration; }
};
} // namespace

// Casts each spell 25 times and checks every creature that comes. The least and most are limits on
// what is seen, not values that must turn up: a spell with the range 1 to 4 still passes if it
// only ever brings 2 or 3.
TEST_F(Summons, EachSpellBringsItsCountKindsAndDegree)
{
    const struct
    {
        int spell;
        int hit_dice;
        int least, most;
        std::set<int> kinds; // empty: any
        int degree;
    } cases[] = {
        {SPELL_SUMMON_SMALL_MAMMALS,
         5,
         1,
         4,
         {MONS_GIANT_BAT, MONS_RAT, MONS_GREY_RAT, MONS_GREEN_RAT, MONS_ORANGE_RAT},
         5},
        {SPELL_VAMPIRE_SUMMON,
         10,
         5,
         7,
         {MONS_GIANT_BAT, MONS_RAT, MONS_GREY_RAT, MONS_GREEN_RAT, MONS_ORANGE_RAT},
         5},
        {SPELL_SUMMON_SCORPIONS, 10, 1, 5, {MONS_SCORPION}, 4},
        {SPELL_SUMMON_HORRIBLE_THINGS,
         15,
         3,
         5,
         {MONS_TENTACLED_MONSTROSITY, MONS_LARGE_ABOMINATION},
         5},
        {SPELL_SUMMON_WRAITHS,
         20,
         3,
         6,
         {MONS_WRAITH, MONS_SHADOW_WRAITH, MONS_FREEZING_WRAITH, MONS_SPECTRAL_WARRIOR},
         6},
        {SPELL_SUMMON_ICE_BEAST, 8, 1, 1, {MONS_ICE_BEAST}, 5},
        {SPELL_SUMMON_DEMON, 12, 1, 3, {}, 3},
        {SPELL_SUMMON_GREATER_DEMON, 30, 1, 4, {}, 5},
        {SPELL_SUMMON_GREATER_DEMON, 40, 1, 5, {}, 6},
        {SPELL_CONJURE_BALL_LIGHTNING, 3, 2, 2, {MONS_BALL_LIGHTNING}, 2},
        {SPELL_SUMMON_UGLY_THING, 36, 1, 5, {MONS_VERY_UGLY_THING}, 5},
        {SPELL_RAKSHASA_SUMMON, 10, 2, 3, {MONS_RAKSHASA_FAKE}, 3},
        {SPELL_SUMMON_BEAST, 10, 1, 1, {MONS_BEAST}, 4},
        {SPELL_SUMMON_UNDEAD, 8, 2, 5, {}, 3},
        {SPELL_SUMMON_MUSHROOMS, 4, 1, 3, {MONS_WANDERING_MUSHROOM}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(spell_name_of(c.spell));
        // The spell's name alone would not identify the row, as the greater demon spell is listed
        // twice: hit dice 30 expects degree 5, hit dice 40 expects degree 6.
        SCOPED_TRACE(c.hit_dice);
        std::set<int> counts;
        for (int round = 0; round < 25; ++round)
        {
            monsters& mon = caster(MONS_ORC, c.hit_dice);
            monster_cast_summon(mon, true, c.spell, GOD_BEOGH);
            const std::vector<const monsters*> came = summoned_by(c.spell);
            // A cast that brings nothing is recorded as 0 and so fails the lower limit. The set is
            // ordered, so its first and last elements are the smallest and largest counts, and
            // after 25 rounds it cannot be empty.
            counts.insert(static_cast<int>(came.size()));
            for (const monsters* s : came)
            {
                if (!c.kinds.empty())
                {
                    EXPECT_EQ(1u, c.kinds.count(s->type)) << s->type;
                }
                EXPECT_EQ(c.degree, get_enchantment(*s, ENCH_ABJ).degree);
                EXPECT_EQ(GOD_BEOGH, s->god);
                EXPECT_EQ(ATT_HOSTILE, s->attitude);
            }
            // Takes the caster away as well, which frees its cell for the next round.
            clear_monsters();
        }
        EXPECT_GE(*counts.begin(), c.least);
        EXPECT_LE(*counts.rbegin(), c.most);
    }
}

// Which outcome a cast has is random, so 60 rounds are played and at least one of them must bring
// the dragon; otherwise the checks inside the branch would never have run.
TEST_F(Summons, DrakesComeAsDrakesOrAsOneDragon)
{
    const std::set<int> drakes = {MONS_SWAMP_DRAKE, MONS_KOMODO_DRAGON, MONS_FIREDRAKE,
                                  MONS_DEATH_DRAKE};
    bool saw_dragon = false;
    for (int round = 0; round < 60; ++round)
    {
        monsters& mon = caster(MONS_ORC, 20);
        monster_cast_summon(mon, false, SPELL_SUMMON_DRAKES, GOD_NO_GOD);
        const std::vector<const monsters*> came = summoned_by(SPELL_SUMMON_DRAKES);
        bool any_drake = false, any_other = false;
        // The conditional chooses which flag is set. A batch that mixes drakes with something else
        // sets both, and then fails on the count and on any_drake.
        for (const monsters* s : came)
            (drakes.count(s->type) ? any_drake : any_other) = true;
        if (any_other)
        {
            saw_dragon = true;
            EXPECT_EQ(1u, came.size()) << "one of the true dragons instead of the lot";
            EXPECT_FALSE(any_drake);
        }
        clear_monsters();
    }
    EXPECT_TRUE(saw_dragon);
}

TEST_F(Summons, AttitudeAndGodFollowTheCaster)
{
    // Through the cast: a priest lends its god, a wizard does not.
    const struct
    {
        int type;
        monster_attitude attitude;
        int god_given;
        monster_attitude summoned;
    } cases[] = {
        {MONS_ORC_PRIEST, ATT_HOSTILE, GOD_BEOGH, ATT_HOSTILE},
        {MONS_ORC_WIZARD, ATT_HOSTILE, GOD_NO_GOD, ATT_HOSTILE},
        {MONS_ORC_WIZARD, ATT_FRIENDLY, GOD_NO_GOD, ATT_FRIENDLY},
        {MONS_ORC_PRIEST, ATT_GOOD_NEUTRAL, GOD_BEOGH, ATT_GOOD_NEUTRAL},
    };
    for (const auto& c : cases)
    {
        monsters& mon = caster(c.type, 10);
        mon.attitude = c.attitude;
        // Every caster gets the same god, the wizards too. The wizard rows expect GOD_NO_GOD, so
        // they show that the god comes from the kind of caster and is not simply copied from this
        // field.
        mon.god = GOD_BEOGH;
        beam bolt;
        monster_cast_spell(mon, bolt, SPELL_SUMMON_ICE_BEAST, true);
        const std::vector<const monsters*> came = summoned_by(SPELL_SUMMON_ICE_BEAST);
        // Has to be an assertion that stops the test, because the next lines read came[0].
        ASSERT_EQ(1u, came.size()) << c.type;
        EXPECT_EQ(c.god_given, came[0]->god) << c.type;
        EXPECT_EQ(c.summoned, came[0]->attitude) << c.type;
        clear_monsters();
    }
}

// Out of view the answer must be no on each of 50 tries. In view the choice is random, so the test
// tries up to 50 times and asks for a single success.
TEST_F(Summons, OnlyACasterInViewAbjuresInstead)
{
    monsters& mon = caster(MONS_ORC, 10);
    friendly_summon(mon.pos() + coord_def(1, 0), 5);
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(monster_abjures_instead(mon, false));
    bool abjured = false;
    // Stops at the first success: that abjuration also removes the only target, whose duration is
    // just 5, and further calls would have nothing left to abjure.
    for (int i = 0; i < 50 && !abjured; ++i)
        abjured = monster_abjures_instead(mon, true);
    EXPECT_TRUE(abjured);
    EXPECT_NE(std::string::npos, stored_texts().find("Send 'em back where they came from!"));
    EXPECT_EQ(NON_MONSTER, mgrd(mon.pos() + coord_def(1, 0))) << "a short-lived summon goes";

    // Without enemy summons about, nothing to abjure.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(monster_abjures_instead(mon, true));
}

TEST_F(Summons, AbjurationWeakensRingByRing)
{
    // Hit dice 28: power 2500 on the first ring; two summons that stay
    // there leave 2500 x 0.9 x 0.9 / 2 = 1012 for the second.
    for (int round = 0; round < 30; ++round)
    {
        monsters& mon = caster(MONS_ORC, 28);
        // A duration of 100000 is far above the largest possible loss of 3125, so all three
        // summons survive. They have to: the power left for the second ring depends on how many
        // stayed on the first.
        monsters& a = friendly_summon(mon.pos() + coord_def(-1, 0), 100000);
        monsters& b = friendly_summon(mon.pos() + coord_def(1, 1), 100000);
        monsters& c = friendly_summon(mon.pos() + coord_def(2, -2), 100000);
        // On the caster's side: untouched.
        monsters& own = put_monster(MONS_RAT, mon.pos() + coord_def(0, 1));
        // Has the same enchantment as the others but stands on the caster's side, so it must be
        // missing from the count of 3 and keep its full duration.
        add_enchantment(own, monster_enchantment(ENCH_ABJ, 6, KC_OTHER, 100000));

        EXPECT_EQ(3, monster_abjuration(mon, false)) << "counting changes nothing";
        EXPECT_EQ(100000, abj_left(a));
        EXPECT_EQ(3, monster_abjuration(mon, true));
        for (monsters* first : {&a, &b})
        {
            // The loss varies between 60 and 125 percent of the power: of 2500 that is 1500 to
            // 3125.
            const int lost = 100000 - abj_left(*first);
            EXPECT_GE(lost, 1500);
            EXPECT_LE(lost, 3125);
        }
        // This summon stands two cells away, on the second ring. 60 percent of 1012 is 607 and 125
        // percent is 1265, so its loss cannot overlap that of the first ring.
        const int lost = 100000 - abj_left(c);
        EXPECT_GE(lost, 1012 * 60 / 100);
        EXPECT_LE(lost, 1012 + 1012 * 25 / 100);
        EXPECT_EQ(100000, abj_left(own));
        clear_monsters();
    }
    EXPECT_NE(std::string::npos, stored_texts().find(" shudders."));
}

// With the third argument false the call only answers whether the summon would count and leaves it
// alone, which lets one rat serve for several questions. The fourth argument puts the caster on
// the player's side.
TEST_F(Summons, OneCellOfAbjuration)
{
    const coord_def cell = you.pos() + coord_def(3, 3);
    EXPECT_EQ(0, abjure_monster_at(cell, 1000, true, false)) << "nobody there";
    monsters& plain = put_monster(MONS_RAT, cell, ATT_FRIENDLY);
    EXPECT_EQ(0, abjure_monster_at(cell, 1000, false, false)) << "not summoned";
    add_enchantment(plain, monster_enchantment(ENCH_ABJ, 6, KC_FRIENDLY, 45));
    EXPECT_EQ(0, abjure_monster_at(cell, 1000, false, true)) << "the caster's own side";
    EXPECT_EQ(1, abjure_monster_at(cell, 1000, false, false));
    // Power 20 stays at 20..25 after its variation: enough to count only
    // against a short duration.
    EXPECT_EQ(0, abjure_monster_at(cell, 20, false, false));

    // Vezu shields the summon: 20..25 x 4 / 5 is below its 45.
    you.religion = GOD_VEZU;
    // Drops the messages stored so far, so that the search for "shudders" below sees only what the
    // next call prints.
    stored_texts();
    EXPECT_EQ(1, abjure_monster_at(cell, 20, true, false));
    // Power 20 to 25 cut to four fifths is 16 to 20, and 45 less that leaves 25 to 29.
    EXPECT_GE(abj_left(plain), 25);
    EXPECT_LE(abj_left(plain), 29);
    const std::string said = stored_texts();
    EXPECT_NE(std::string::npos, said.find(" shields your ally from puny magic!"));
    EXPECT_EQ(std::string::npos, said.find("shudders"));

    // The Shining One shields by the summon's hit dice; enough power
    // still sends it away.
    you.religion = GOD_SHINING_ONE;
    // The result is 0, the same as for an empty cell, although the summon was there and is now
    // gone. Only the grid check below shows that it left.
    EXPECT_EQ(0, abjure_monster_at(cell, 2000, true, false));
    EXPECT_EQ(NON_MONSTER, mgrd(cell));
}

// The second argument asks for the plural form of the verb. Without a monster the plain puff of
// smoke is the answer.
TEST_F(Summons, VanishingWords)
{
    EXPECT_EQ("disappears in a puff of smoke", summoned_vanish_verb(nullptr, false));
    EXPECT_EQ("disappear in a puff of smoke", summoned_vanish_verb(nullptr, true));

    monsters& shadow = put_monster(MONS_RAT, you.pos() + coord_def(2, 0));
    add_enchantment(shadow, monster_enchantment(ENCH_ABJ, 3, KC_OTHER, 100));
    // The rat is an ordinary kind; the shadow wording comes from the spell stored in ENCH_SUMMON.
    add_enchantment(shadow, monster_enchantment(ENCH_SUMMON, SPELL_SHADOW_CREATURES));
    EXPECT_EQ("dissolves into shadows", summoned_vanish_verb(&shadow, false));

    monsters& chaos = put_monster(MONS_RAT, you.pos() + coord_def(3, 0));
    add_enchantment(chaos, monster_enchantment(ENCH_ABJ, 3, KC_OTHER, 100));
    add_enchantment(chaos, monster_enchantment(ENCH_SUMMON, MON_SUMM_CHAOS));
    EXPECT_EQ("degenerate into a cloud of primal chaos", summoned_vanish_verb(&chaos, true));

    // No enchantments are added here: for this kind the type alone is enough to give the chaos
    // wording.
    monsters& spawn = put_monster(MONS_CHAOS_SPAWN, you.pos() + coord_def(4, 0));
    EXPECT_EQ("degenerates into a cloud of primal chaos", summoned_vanish_verb(&spawn, false));

    monsters& aid = put_monster(MONS_RAT, you.pos() + coord_def(5, 0));
    aid.god = GOD_SHINING_ONE;
    add_enchantment(aid, monster_enchantment(ENCH_ABJ, 3, KC_OTHER, 100));
    add_enchantment(aid, monster_enchantment(ENCH_SUMMON, MON_SUMM_AID));
    EXPECT_EQ("dissolves into sparkling lights", summoned_vanish_verb(&aid, false));
    // Same monster and same enchantments, only the god differs, and the wording falls back to the
    // puff of smoke.
    aid.god = GOD_MAKHLEB;
    EXPECT_EQ("disappears in a puff of smoke", summoned_vanish_verb(&aid, false));

    // For items the quantity decides between plural and singular: 2 darts "disappear", 1 dart
    // "dissolves". The wording follows the monster whose index is passed, and NON_MONSTER gives
    // the default.
    item_record darts = make_item(OBJ_MISSILES, MI_DART, ISFLAG_SUMMONED);
    darts.quantity = 2;
    EXPECT_EQ("disappear in a puff of smoke", summoned_item_vanish_verb(NON_MONSTER, darts));
    darts.quantity = 1;
    EXPECT_EQ("dissolves into shadows", summoned_item_vanish_verb(monster_index(shadow), darts));
    darts.flags = 0;
    // The death test runs the call in a child process, so the failed assertion ends only that
    // process. The pattern must match the text of the asserted condition.
    EXPECT_DEATH(summoned_item_vanish_verb(nullptr, darts), "item.flags & ISFLAG_SUMMONED");
}
