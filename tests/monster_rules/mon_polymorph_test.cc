// Polymorph: which kinds a monster may become, what the new form keeps and
// drops, its messages, and the draconians' breath test.
#include "monster_rules/mon_polymorph.h"

#include <gtest/gtest.h>

#include "levelgen/mon_place.h"
#include "magic/spl-util.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/mon-util.h"
#include "monsters/monster_type.h"
#include "player/player.h"

namespace
{
// Adds nothing of its own: the empty body only groups these tests under their own name, and the
// helpers they share come from the base fixture or from outside the class.
class PolymorphTest : public MonsterItemsTest
{
};

TEST_F(PolymorphTest, ValidTargets)
{
    // Every row is judged against this one orc, so the answers are relative to it: a goblin is
    // accepted, while an orc warrior is refused for sharing the orc's species.
    monsters& orc = monster_at(MONS_ORC, near_cell);
    struct row
    {
        int type;
        bool valid;
    } rows[] = {
        {MONS_GOBLIN, true},       {MONS_TROLL, true},        {MONS_ORC_WARRIOR, false}, // same species
        {MONS_SHAPESHIFTER, false}, {MONS_LARGE_ZOMBIE, false}, {MONS_MERMAID, false},
        {MONS_SNORG, false}, // unique
    };
    for (const row& r : rows)
        EXPECT_EQ(r.valid, valid_polymorph_target(orc, r.type)) << r.type;
}

TEST_F(PolymorphTest, TheNewFormKeepsItsShareOfHitPointsAndSomeEnchantments)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    // 10 of 40 is a quarter, the share the new form is checked against below. If the troll had a
    // maximum of 30, integer division would ask for at least 7.
    orc.hp = 10;
    orc.max_hp = 40;
    // Charm and haste go in with the same strength and duration, so the different outcomes below
    // come from the kind of enchantment or who cast it.
    add_enchantment(orc, monster_enchantment(ENCH_CHARM, 0, KC_YOU, 200));
    add_enchantment(orc, monster_enchantment(ENCH_HASTE, 0, KC_OTHER, 200));
    held(orc, MSLOT_ALT_WEAPON, make_item(OBJ_WEAPONS, WPN_DAGGER));
    // The result is ignored: the call empties the queue of what the setup printed, so that the
    // text searched later comes from the polymorph.
    messages();

    EXPECT_TRUE(polymorph_monster(orc, MONS_TROLL, PPT_SAME, true));
    EXPECT_EQ(MONS_TROLL, orc.type);
    EXPECT_EQ(near_cell, orc.pos());
    EXPECT_TRUE(has_enchantment(orc, ENCH_CHARM));
    EXPECT_FALSE(has_enchantment(orc, ENCH_HASTE));
    EXPECT_GE(orc.hp, 1);
    EXPECT_LE(orc.hp, orc.max_hp);
    EXPECT_GE(orc.hp, orc.max_hp / 4);
    EXPECT_EQ(NON_ITEM, orc.inv[MSLOT_ALT_WEAPON]) << "its items are dropped";
    // An empty slot alone could mean the dagger was destroyed. Finding an item on the monster's
    // cell shows that it landed on the floor.
    EXPECT_NE(NON_ITEM, igrd(near_cell));
    // Kept in a variable so that a failed search can also print the whole text.
    const std::string said = texts();
    EXPECT_NE(std::string::npos, said.find(" evaporates and reforms as a troll!")) << said;
}

TEST_F(PolymorphTest, SpecialMessagesAndNames)
{
    monsters& ogre = monster_at(MONS_OGRE, near_cell);
    messages();
    polymorph_monster(ogre, MONS_TWO_HEADED_OGRE);
    EXPECT_NE(std::string::npos, texts().find(" grows a second head!"));

    monsters& goblin = monster_at(MONS_GOBLIN, near_cell + coord_def(1, 0));
    polymorph_monster(goblin, MONS_PULSATING_LUMP, PPT_LESS);
    EXPECT_NE(std::string::npos, texts().find(" degenerates into a pulsating lump of flesh!"));

    monsters& jelly = monster_at(MONS_ROYAL_JELLY, near_cell + coord_def(2, 0));
    polymorph_monster(jelly, MONS_SLIME_CREATURE);
    // The old name stays in given_name without the new kind in it, and the flag checked next has
    // to accompany it.
    EXPECT_EQ("shaped Royal Jelly", jelly.given_name);
    EXPECT_TRUE(jelly.flags & MF_NAME_AFTER_KIND);
}

// A polymorphed unique stays worth a note in its new form and in a further
// one, whichever name it takes.
TEST_F(PolymorphTest, AUniqueStaysInterestingThroughItsForms)
{
    // Moves each unique one cell further along the row below near_cell, at offsets (0,1), (1,1)
    // and (2,1), because the earlier ones are still standing there.
    int x = 0;
    for (int type : {MONS_ROYAL_JELLY, MONS_LERNAEAN_HYDRA, MONS_SIGMUND})
    {
        monsters& mon = monster_at(type, near_cell + coord_def(x++, 1));
        mon.flags |= MF_INTERESTING;
        polymorph_monster(mon, MONS_GOBLIN);
        // An assertion, because a refused change would leave the flag untouched and the next check
        // would then prove nothing.
        ASSERT_EQ(MONS_GOBLIN, mon.type) << type;
        EXPECT_TRUE(mon.flags & MF_INTERESTING) << type;
        // The second change starts from a goblin, an ordinary kind, so the flag has to be carried
        // over from the monster rather than worked out from its present kind.
        polymorph_monster(mon, MONS_JACKAL);
        ASSERT_EQ(MONS_JACKAL, mon.type) << type;
        EXPECT_TRUE(mon.flags & MF_INTERESTING) << type << ", a second time";
    }
}

TEST_F(PolymorphTest, AnInvalidTargetOnlyLooksDifferent)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    messages();
    // The call returns true although the kind stays the same, so a true result does not tell a
    // caller that the monster changed.
    EXPECT_TRUE(polymorph_monster(orc, MONS_ORC_WARRIOR));
    EXPECT_EQ(MONS_ORC, orc.type);
    EXPECT_NE(std::string::npos, texts().find(" looks momentarily different."));
}

TEST_F(PolymorphTest, RandomTargetsStayInTheirPowerBand)
{
    // The target is drawn at random, so one round would say little about the limits of the band.
    for (int i = 0; i < 20; ++i)
    {
        monsters& orc = monster_at(MONS_ORC, near_cell);
        // Read before the call, since the polymorph may replace the monster's hit dice.
        const int before = orc.hit_dice;
        polymorph_monster(orc, RANDOM_MONSTER, PPT_MORE, true);
        if (orc.type != MONS_ORC)
        {
            const int after = mons_type_hit_dice(orc.type);
            // relax only grows rarely: at relax 1 exactly one more die.
            EXPECT_GE(after, before + 1 - 2) << orc.type;
            // Together the two checks accept from one die fewer to two more: an orc with 1 die may
            // become a kind with 0 to 3.
            EXPECT_LE(after, before + 2) << orc.type;
        }
        clear_items();
        // The cell is released while orc.pos() still names it, which has to come before the reset
        // wipes the monster. The next round puts a new orc on this same cell.
        mgrd(orc.pos()) = NON_MONSTER;
        reset_monster(orc);
        messages();
    }
}

TEST_F(PolymorphTest, PlainAndYellowDraconiansHaveNoBreath)
{
    monsters& plain = monster_at(MONS_DRACONIAN, near_cell);
    EXPECT_EQ(SPELL_NO_SPELL, draconian_breath_spell(plain));
    monsters& yellow = monster_at(MONS_YELLOW_DRACONIAN, near_cell + coord_def(1, 0));
    EXPECT_EQ(SPELL_NO_SPELL, draconian_breath_spell(yellow));
    // A monster that is no draconian may be passed too, and simply gets no spell.
    monsters& goblin = monster_at(MONS_GOBLIN, near_cell + coord_def(2, 0));
    EXPECT_EQ(SPELL_NO_SPELL, draconian_breath_spell(goblin));
}

TEST_F(PolymorphTest, ARedDraconianBreathesOnlyWithThePlayerInItsLineOfFire)
{
    // Aimed where the monster's turn aims it: at its foe's cell.
    monsters& red = monster_at(MONS_RED_DRACONIAN, you.pos() + coord_def(3, 0));
    red.target = you.pos();
    EXPECT_EQ(SPELL_DRACONIAN_BREATH, draconian_breath_spell(red));
    // Same kind and same target as the first one, so the refusal can only come from where this one
    // stands.
    monsters& hidden = monster_at(MONS_RED_DRACONIAN, far_cell);
    hidden.target = you.pos();
    EXPECT_EQ(SPELL_NO_SPELL, draconian_breath_spell(hidden));
}

TEST_F(PolymorphTest, MonstersOnTheStairsAreNeverPolymorphed)
{
    monsters& orc = monster_at(MONS_ORC, near_cell);
    orc.flags |= MF_TAKING_STAIRS;
    // The death check runs the call in a child process, so the abort does not end the test run. It
    // passes only if the error output contains the flag's name.
    EXPECT_DEATH(polymorph_monster(orc, MONS_TROLL), "MF_TAKING_STAIRS");
}
} // namespace
