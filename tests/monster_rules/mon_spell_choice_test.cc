// A monster's spell choice on its turn and the special abilities of its
// kind: the gates, the slots chosen in flight and at low hit points, the
// casting hand-off, the bursting ball lightning, the innate bolts, and the
// singers' song.
#include <gtest/gtest.h>

#include "combat/beam.h"
#include "help/tutorial.h"
#include "magic/spl-util.h"
#include "mon_inventory_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monster_rules/mon_abilities.h"
#include "monster_rules/mon_spell_choice.h"
#include "monster_rules/mon_spells.h"
#include "monsters/enchantments.h"
#include "monsters/mon_state.h"
#include "monsters/monster_type.h"
#include "player/player.h"
#include "player/species_type.h"
#include "text_db_fixture.h"
#include "tutorial_probe.h"

namespace
{
class SpellChoiceTest : public MonsterItemsTest
{
protected:
    void SetUp() override
    {
        MonsterItemsTest::SetUp();
        // Each cast announces itself as "CAST <spell>".
        std::string entries;
        for (int spell : {SPELL_HASTE, SPELL_MINOR_HEALING, SPELL_INVISIBILITY, SPELL_SLOW,
                          SPELL_POLYMORPH_OTHER, SPELL_ANIMATE_DEAD, SPELL_SMITING})
        {
            std::string key = spell_name_of(spell);
            for (char& ch : key)
                ch = static_cast<char>(tolower(ch));
            entries += "%%%%\n" + key + " cast\n\nCAST " + spell_name_of(spell) + "\n";
        }
        databases = std::make_unique<text_db_sandbox>();
        databases->open({{"database/monspell.txt", entries}});
        messages();
    }
    void TearDown() override
    {
        databases.reset();
        you.duration[DUR_MESMERISED] = 0;
        you.mesmerisers.clear();
        MonsterItemsTest::TearDown();
    }

    // The spells cast, by their cast messages, counted.
    static std::map<int, int> casts()
    {
        std::map<int, int> found;
        for (const auto& [text, channel] : messages())
            if (text.rfind("CAST ", 0) == 0)
                ++found[spell_by_name(text.substr(5))];
        return found;
    }

    std::unique_ptr<text_db_sandbox> databases;

    static monsters& wizard(const std::vector<int>& slots)
    {
        monsters& mon = monster_at(MONS_ORC_WIZARD, you.pos() + coord_def(2, 0));
        for (int i = 0; i < NUM_MONSTER_SPELL_SLOTS; ++i)
            mon.spells[i] = i < static_cast<int>(slots.size()) ? slots[i] : SPELL_NO_SPELL;
        return mon;
    }
};

TEST_F(SpellChoiceTest, AMonsterWithoutSpellsNeverCasts)
{
    monsters& goblin = monster_at(MONS_GOBLIN, you.pos() + coord_def(2, 0));
    monsters& empty = wizard({});
    for (int i = 0; i < 200; ++i)
    {
        beam bolt;
        EXPECT_FALSE(monster_choose_spell(goblin, bolt));
        EXPECT_FALSE(monster_choose_spell(empty, bolt));
    }
    EXPECT_TRUE(casts().empty());
}

TEST_F(SpellChoiceTest, GatesStopTheCaster)
{
    monsters& mon = wizard({SPELL_HASTE, SPELL_HASTE, SPELL_HASTE, SPELL_HASTE, SPELL_HASTE});
    mon.behaviour = BEH_SLEEP;
    for (int i = 0; i < 100; ++i)
    {
        beam bolt;
        EXPECT_FALSE(monster_choose_spell(mon, bolt));
    }
    mon.behaviour = BEH_SEEK;
    add_enchantment(mon, monster_enchantment(ENCH_CONF, 0, KC_OTHER, 1000));
    for (int i = 0; i < 100; ++i)
    {
        beam bolt;
        EXPECT_FALSE(monster_choose_spell(mon, bolt));
    }
    EXPECT_TRUE(casts().empty());
}

TEST_F(SpellChoiceTest, AFleeingMonsterUsesItsEmergencySlot)
{
    monsters& mon = wizard({SPELL_INVISIBILITY, SPELL_INVISIBILITY, SPELL_INVISIBILITY,
                            SPELL_INVISIBILITY, SPELL_INVISIBILITY, SPELL_HASTE});
    mon.behaviour = BEH_FLEE;
    int cast = 0;
    for (int i = 0; i < 300; ++i)
    {
        beam bolt;
        mon.energy = 80;
        mon.behaviour = BEH_FLEE; // the noise of the last cast may have turned it
        if (monster_choose_spell(mon, bolt))
        {
            ++cast;
            EXPECT_LT(mon.energy, 80) << "a cast pays a spell's energy";
        }
    }
    const std::map<int, int> found = casts();
    EXPECT_GT(cast, 0);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(SPELL_HASTE, found.begin()->first);
}

TEST_F(SpellChoiceTest, LowHitPointsPreferLowHitPointSpells)
{
    monsters& mon =
        wizard({SPELL_HASTE, SPELL_HASTE, SPELL_MINOR_HEALING, SPELL_HASTE, SPELL_HASTE});
    mon.max_hp = 100;
    int healing = 0, other = 0;
    for (int i = 0; i < 400; ++i)
    {
        mon.hp = 20;
        beam bolt;
        monster_choose_spell(mon, bolt);
        for (const auto& [spell, count] : casts())
            (spell == SPELL_MINOR_HEALING ? healing : other) += count;
    }
    // Three times in four the healing slot is taken at once; otherwise the
    // ordinary choice takes it one time in five.
    EXPECT_GT(healing, 3 * other);
}

// What a hurt caster finds useful turns on whether its foe stands beside
// it: a blink takes it away from a foe in reach, a summoning calls help
// while the foe is still away, healing and a teleport away serve anywhere.
TEST_F(SpellChoiceTest, WhatAHurtCasterFindsUsefulTurnsOnItsFoesReach)
{
    monsters& near = monster_at(MONS_ORC_WIZARD, you.pos() + coord_def(1, 0));
    monsters& away = monster_at(MONS_ORC_WIZARD, you.pos() + coord_def(3, 0));
    near.foe = away.foe = MHITYOU;
    const struct
    {
        int spell;
        bool beside; // useful with the foe beside the caster
        bool apart;  // and with the foe away
    } cases[] = {
        {SPELL_MINOR_HEALING, true, true},         {SPELL_TELEPORT_SELF, true, true},
        {SPELL_BLINK, true, false},                {SPELL_BLINK_OTHER, true, false},
        {SPELL_SUMMON_SMALL_MAMMALS, false, true}, {SPELL_HASTE, false, false},
        {SPELL_NO_SPELL, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(spell_name_of(c.spell));
        EXPECT_EQ(c.beside, monster_spell_suits_low_hp(near, c.spell));
        EXPECT_EQ(c.apart, monster_spell_suits_low_hp(away, c.spell));
    }
    // A caster already on its way out of the level has no use for another
    // teleport.
    add_enchantment(near, monster_enchantment(ENCH_TP, 0, KC_OTHER, 1000));
    EXPECT_FALSE(monster_spell_suits_low_hp(near, SPELL_TELEPORT_SELF));
}

// A hurt caster that has no foe judges by the player's reach: beside the
// player it blinks away with its last slot, which the ordinary choice never
// takes.
TEST_F(SpellChoiceTest, AHurtCasterWithoutAFoeJudgesByThePlayersReach)
{
    monsters& mon = monster_at(MONS_ORC_WIZARD, you.pos() + coord_def(1, 0));
    for (int i = 0; i < NUM_MONSTER_SPELL_SLOTS; ++i)
        mon.spells[i] = i < 5 ? SPELL_HASTE : SPELL_BLINK;
    mon.max_hp = 100;
    const coord_def start = mon.pos();
    int blinks = 0;
    for (int i = 0; i < 400; ++i)
    {
        if (mon.pos() != start)
        {
            ++blinks;
            mon.move_to_pos(start);
        }
        mon.hp = 10;
        mon.foe = MHITNOT;
        beam bolt;
        monster_choose_spell(mon, bolt);
        delete_enchantment(mon, ENCH_HASTE, true);
    }
    EXPECT_GT(blinks, 40);
}

TEST_F(SpellChoiceTest, OutOfSightAndNettedCasters)
{
    // Out of the player's sight, with the player as its foe, a caster with
    // nothing useful unseen casts nothing.
    monsters& far = monster_at(MONS_ORC_WIZARD, far_cell);
    for (int i = 0; i < NUM_MONSTER_SPELL_SLOTS; ++i)
        far.spells[i] = SPELL_SLOW;
    for (int i = 0; i < 200; ++i)
    {
        beam bolt;
        EXPECT_FALSE(monster_choose_spell(far, bolt));
    }
    EXPECT_TRUE(casts().empty());

    // Held in a net, a caster takes its quick escape a quarter of the time.
    monsters& held_caster =
        wizard({SPELL_HASTE, SPELL_HASTE, SPELL_HASTE, SPELL_BLINK, SPELL_HASTE});
    const coord_def start = held_caster.pos();
    int blinks = 0;
    for (int i = 0; i < 400; ++i)
    {
        if (held_caster.pos() != start)
        {
            ++blinks;
            held_caster.move_to_pos(start);
        }
        add_enchantment(held_caster, monster_enchantment(ENCH_HELD, 0, KC_OTHER, 1000));
        beam bolt;
        monster_choose_spell(held_caster, bolt);
        delete_enchantment(held_caster, ENCH_HASTE, true);
    }
    EXPECT_GT(blinks, 40);
}

TEST_F(SpellChoiceTest, APeacefulCasterWithNoEnemiesRarelyCasts)
{
    monsters& mon = wizard({SPELL_HASTE, SPELL_HASTE, SPELL_HASTE, SPELL_HASTE, SPELL_HASTE});
    auto count_casts = [&]()
    {
        int n = 0;
        for (int i = 0; i < 2000; ++i)
        {
            beam bolt;
            n += monster_choose_spell(mon, bolt);
            delete_enchantment(mon, ENCH_HASTE, true);
        }
        return n;
    };
    const int hostile = count_casts();
    mon.attitude = ATT_FRIENDLY;
    mon.foe = MHITNOT;
    const int peaceful = count_casts();
    EXPECT_GT(hostile, 0);
    EXPECT_GT(peaceful, 0);
    EXPECT_LT(peaceful * 4, hostile) << "one chance in ten";
}

TEST_F(SpellChoiceTest, AFriendlyMonsterNeverPolymorphsAndAnimateDeadNeedsCorpses)
{
    monsters& friendly =
        wizard({SPELL_POLYMORPH_OTHER, SPELL_POLYMORPH_OTHER, SPELL_POLYMORPH_OTHER,
                SPELL_POLYMORPH_OTHER, SPELL_POLYMORPH_OTHER});
    friendly.attitude = ATT_FRIENDLY;
    monsters& necro = monster_at(MONS_ORC_WIZARD, you.pos() + coord_def(-2, 0));
    for (int i = 0; i < NUM_MONSTER_SPELL_SLOTS; ++i)
        necro.spells[i] = i < 5 ? SPELL_ANIMATE_DEAD : SPELL_NO_SPELL;
    for (int i = 0; i < 300; ++i)
    {
        beam bolt;
        EXPECT_FALSE(monster_choose_spell(friendly, bolt));
        EXPECT_FALSE(monster_choose_spell(necro, bolt));
    }
    EXPECT_TRUE(casts().empty());
}

TEST_F(SpellChoiceTest, AHostileBallLightningNextToThePlayerBursts)
{
    monsters& ball = monster_at(MONS_BALL_LIGHTNING, you.pos() + coord_def(1, 1));
    beam bolt;
    EXPECT_TRUE(monster_special_ability(ball, bolt));
    EXPECT_EQ(-1, ball.hp);

    monsters& far = monster_at(MONS_BALL_LIGHTNING, you.pos() + coord_def(3, 0));
    EXPECT_FALSE(monster_special_ability(far, bolt)) << "no foe within reach";
    EXPECT_GT(far.hp, 0);
}

TEST_F(SpellChoiceTest, InnateBoltsCarryTheirValues)
{
    struct row
    {
        int type;
        const char* name;
        int range;
        dice_def damage;
        int to_hit;
        int colour;
        beam_type flavour;
        unsigned glyph; // of the default glyph table: fired zap, fired missile
    } rows[] = {
        {MONS_LAVA_SNAKE, "glob of lava", 6, dice_def(3, 10), 20, 4, BEAM_MAGMA, '*'},
        {MONS_ELECTRICAL_EEL, "bolt of electricity", 8, dice_def(3, 6), 50, 11, BEAM_ELECTRICITY,
         '*'},
        {MONS_MANTICORE, "volley of spikes", 6, dice_def(2, 10), 14, 7, BEAM_MISSILE, '`'},
    };
    for (const row& r : rows)
    {
        monsters& mon = monster_at(r.type, you.pos() + coord_def(3, 0));
        mon.number = 16; // spikes left
        beam bolt;
        for (int i = 0; i < 100 && bolt.name.empty(); ++i)
            monster_special_ability(mon, bolt);
        EXPECT_EQ(r.name, bolt.name) << r.type;
        EXPECT_EQ(r.name, bolt.cause_text);
        EXPECT_EQ(r.range, bolt.range);
        EXPECT_EQ(r.damage.num, bolt.damage.num);
        EXPECT_EQ(r.damage.size, bolt.damage.size);
        EXPECT_EQ(r.to_hit, bolt.to_hit);
        EXPECT_EQ(r.colour, bolt.colour);
        EXPECT_EQ(r.flavour, bolt.flavour);
        EXPECT_EQ(r.glyph, bolt.glyph) << r.type;
        EXPECT_EQ(KILL_MONSTER, bolt.killer);
        mgrd(mon.pos()) = NON_MONSTER;
        reset_monster(mon);
    }

    monsters& spent = monster_at(MONS_MANTICORE, you.pos() + coord_def(3, 0));
    spent.number = 0;
    for (int i = 0; i < 100; ++i)
    {
        beam bolt;
        EXPECT_FALSE(monster_special_ability(spent, bolt)) << "no spikes left";
    }
}

TEST_F(SpellChoiceTest, TheSongMesmerisesUpToTwelve)
{
    monsters& mermaid = monster_at(MONS_MERMAID, you.pos() + coord_def(3, 0));
    int longest = 0;
    for (int i = 0; i < 400; ++i)
    {
        beam bolt;
        monster_special_ability(mermaid, bolt);
        longest = std::max(longest, you.duration[DUR_MESMERISED]);
        EXPECT_LE(you.duration[DUR_MESMERISED], 12);
    }
    EXPECT_EQ(12, longest);
    ASSERT_EQ(1u, you.mesmerisers.size());
    EXPECT_EQ(monster_index(mermaid), you.mesmerisers[0]);
    const std::string said = texts();
    EXPECT_NE(std::string::npos, said.find("You are mesmerised by the mermaid!")) << said;
    EXPECT_NE(std::string::npos, said.find(" chants her luring song."));
}

TEST_F(SpellChoiceTest, TheSirenPullsThePlayerTowardsHer)
{
    const coord_def start = you.pos();
    monsters& siren = monster_at(MONS_SIREN, start + coord_def(4, 0));
    bool pulled = false;
    for (int i = 0; i < 400 && !pulled; ++i)
    {
        beam bolt;
        monster_special_ability(siren, bolt);
        pulled = you.pos() != start;
    }
    ASSERT_TRUE(pulled);
    EXPECT_EQ(start + coord_def(1, 0), you.pos()) << "one step towards her";
    EXPECT_NE(std::string::npos, texts().find("The pull of her song draws you forwards."));
    you.move_to_pos(start);

    // Held fast, the player resists the pull with the stock message and
    // its tutorial hint.
    you.attribute[ATTR_HELD] = 1;
    {
        tutorial_probe tutorial;
        for (int i = 0; i < 400 && !tutorial.given(TEV_RESISTED); ++i)
        {
            tutorial.next_cycle();
            beam bolt;
            monster_special_ability(siren, bolt);
        }
        EXPECT_TRUE(tutorial.given(TEV_RESISTED));
    }
    you.attribute[ATTR_HELD] = 0;
    EXPECT_EQ(start, you.pos());
    EXPECT_NE(std::string::npos, texts().find("You resist."));
}

TEST_F(SpellChoiceTest, AMerfolkPlayerResistsANewSinger)
{
    const species_type saved = you.species;
    you.species = SP_MERFOLK;
    monsters& mermaid = monster_at(MONS_MERMAID, you.pos() + coord_def(3, 0));
    {
        // The stock "You resist.", with the tutorial's hint.
        tutorial_probe tutorial;
        for (int i = 0; i < 400; ++i)
        {
            tutorial.next_cycle();
            beam bolt;
            monster_special_ability(mermaid, bolt);
        }
        EXPECT_TRUE(tutorial.given(TEV_RESISTED));
    }
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);
    EXPECT_NE(std::string::npos, texts().find("You resist."));
    you.species = saved;
}

TEST_F(SpellChoiceTest, AnUnseenSingersSongIsResistedWithTheStockMessage)
{
    monsters& mermaid = monster_at(MONS_MERMAID, you.pos() + coord_def(3, 0));
    add_enchantment(mermaid, monster_enchantment(ENCH_INV, 0, KC_OTHER, 1000));
    ASSERT_FALSE(you.can_see(&mermaid));
    tutorial_probe tutorial;
    for (int i = 0; i < 400 && !tutorial.given(TEV_RESISTED); ++i)
    {
        tutorial.next_cycle();
        beam bolt;
        monster_special_ability(mermaid, bolt);
    }
    EXPECT_TRUE(tutorial.given(TEV_RESISTED));
    EXPECT_EQ(0, you.duration[DUR_MESMERISED]);
}
} // namespace

// A spell that is aimed at others but not traced (Cause Fear) is held back
// when its foe is an ally or a monster out of the caster's sight; against
// the player in view it is cast.
TEST_F(SpellChoiceTest, UntracedSpellsAreHeldBackAgainstAlliesUnseenFoesAndNoFoe)
{
    ASSERT_FALSE(spell_needs_tracer(SPELL_SMITING));
    ASSERT_TRUE(spell_is_aimed_at_others(SPELL_SMITING));
    // The middle slot is empty, so a spell held back is not replaced by it.
    monsters& mon =
        wizard({SPELL_SMITING, SPELL_SMITING, SPELL_NO_SPELL, SPELL_SMITING, SPELL_SMITING});
    monsters& ally = monster_at(MONS_ORC, you.pos() + coord_def(2, 1));
    monsters& unseen = monster_at(MONS_ORC, far_cell, ATT_FRIENDLY);

    const auto count_casts = [&mon]
    {
        int cast = 0;
        for (int i = 0; i < 300; ++i)
        {
            beam bolt;
            mon.energy = 80;
            you.hp = you.hp_max; // the smiting lands
            cast += monster_choose_spell(mon, bolt);
        }
        return cast;
    };

    mon.foe = MHITYOU;
    EXPECT_GT(count_casts(), 0);
    mon.foe = monster_index(ally);
    EXPECT_EQ(0, count_casts());
    mon.foe = monster_index(unseen);
    ASSERT_FALSE(mon.can_see(&unseen));
    EXPECT_EQ(0, count_casts());
    // No foe counts as allied: nothing to aim at, even with the player in view.
    mon.foe = MHITNOT;
    ASSERT_TRUE(monster_has_enemies_around(mon));
    EXPECT_EQ(0, count_casts());
}
