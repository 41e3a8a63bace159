// The monster spellbooks, loading and forgetting spells, the useless-spell
// and fleeing judgements, magic resistance and the resist check, and the
// soul tests.
#include "monster_rules/mon_spells.h"

#include <string>

#include <gtest/gtest.h>

#include "files/ghost.h"
#include "foundation/stuff.h"
#include "magic/spl-util.h"
#include "monster_query_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monster_rules/ench_effects.h"
#include "monsters/mon-util.h"
#include "monsters/mon_spellbooks.h"
#include "monsters/monster_queries.h"
#include "player/player_resists.h"
#include "world/map_knowledge.h"

namespace
{
// The book table as the game's design lists it, one row a line.
const char* const book_rows[NUM_MONSTER_SPELLBOOKS] = {
    "0 | Magic Dart / Slow / Haste / Magic Dart / Blink / Blink",
    "1 | Throw Flame / Confuse / Invisibility / Magic Dart / - / Confuse",
    "2 | Throw Frost / Cantrip / Haste / Throw Flame / Magic Dart / Invisibility",
    "10 | Teleport Other / Teleport Other / Minor Healing / Venom Bolt / Slow / Minor Healing",
    "20 | Bolt of Cold / Paralyse / Summon Greater Demon / Animate Dead / Bolt of Iron / Teleport "
    "Self",
    "21 | Bolt of Fire / Confuse / Haste / Bolt of Draining / Summon Greater Demon / Banishment",
    "22 | Bolt of Draining / Animate Dead / Summon Undead / Throw Frost / Viradev's Crystal Spear "
    "/ Summon Undead",
    "23 | Vudoredare's Mystic Blast / Bolt of Cold / Invisibility / Animate Dead / Bolt of Iron / "
    "Invisibility",
    "30 | Hellfire Burst / Hellfire Burst / - / Hellfire Burst / Hellfire Burst / Hellfire Burst",
    "40 | Vampire Summon / Confuse / Invisibility / - / Vampire Summon / Vampire Summon",
    "41 | Vampire Summon / Paralyse / Haste / Invisibility / Vampire Summon / Minor Healing",
    "42 | Bolt of Draining / Summon Undead / Invisibility / Animate Dead / Animate Dead / Teleport "
    "Self",
    "50 | Bolt of Fire / - / - / Fireball / - / -",
    "52 | Brain Feed / - / - / Brain Feed / - / -",
    "53 | Brain Feed / Polymorph Other / Shadow Creatures / Confuse / Blink / Teleport Self",
    "54 | Rakshasa Summon / Blink / Invisibility / Rakshasa Summon / Blink / Teleport Self",
    "55 | Paralyse / Disintegrate / - / Slow / Confuse / Teleport Other",
    "56 | Bolt of Fire / Bolt of Draining / Summon Demon / Paralyse / Animate Dead / Teleport Self",
    "57 | Steam Ball / Steam Ball / - / Steam Ball / Steam Ball / -",
    "60 | - / Pain / Haste / - / - / Haste",
    "61 | - / Bolt of Fire / - / - / - / Blink",
    "65 | Bolt of Cold / Bolt of Draining / - / Animate Dead / Animate Dead / Teleport Self",
    "66 | Bolt of Fire / Pain / Invisibility / Animate Dead / Animate Dead / Blink",
    "70 | Magic Dart / Paralyse / Haste / Lightning Bolt / Confuse / Teleport Self",
    "71 | Venom Bolt / Vudoredare's Mystic Blast / Invisibility / Confuse / Slow / Teleport Self",
    "72 | Paralyse / Viradev's Crystal Spear / Blink / Bolt of Fire / Bolt of Cold / Minor Healing",
    "73 | Stone Arrow / Sting / Blink / Lightning Bolt / Banishment / Minor Healing",
    "74 | Paralyse / Throw Flame / Invisibility / Teleport Other / Fireball / Teleport Other",
    "80 | Pain / - / Cantrip / Smiting / - / Minor Healing",
    "81 | Pain / Summon Demon / Summon Demon / Smiting / Animate Dead / Minor Healing",
    "82 | Sticky Flame Splash / Sticky Flame Splash / - / Sticky Flame Splash / Sticky Flame "
    "Splash / -",
    "83 | Bolt of Cold / Bolt of Cold / - / Symbol of Torment / - / Summon Demon",
    "84 | Bolt of Cold / Bolt of Draining / - / Symbol of Torment / Dispel Undead / Summon Demon",
    "85 | Pain / - / - / Pain / - / Symbol of Torment",
    "86 | Lightning Bolt / Lightning Bolt / - / Lightning Bolt / Lightning Bolt / -",
    "87 | Throw Frost / - / - / - / - / -",
    "88 | - / Bolt of Iron / Summon Ufetubus / - / Summon Ufetubus / -",
    "89 | Polymorph Other / - / - / Brain Feed / Call Imp / -",
    "90 | - / - / - / Teleport Other / Animate Dead / Teleport Self",
    "91 | Sticky Flame / Steam Ball / - / Smiting / - / -",
    "92 | Call Imp / Call Imp / Call Imp / Polymorph Other / Dig / Summon Demon",
    "93 | Poison Arrow / Poisonous Cloud / - / Venom Bolt / Call Imp / Blink",
    "94 | Bolt of Fire / Fireball / - / Sticky Flame / Smiting / Teleport Self",
    "95 | Lightning Bolt / Bolt of Cold / - / Call Imp / Shadow Creatures / Teleport Other",
    "96 | Lightning Bolt / - / Minor Healing / - / - / Minor Healing",
    "97 | Bolt of Fire / Bolt of Cold / - / - / Poisonous Cloud / -",
    "98 | Blink / Call Imp / Summon Ufetubus / Vampire Summon / Summon Demon / Teleport Self",
    "99 | Bolt of Fire / Bolt of Cold / Cantrip / Lightning Bolt / Sticky Flame / Teleport Self",
    "100 | Sticky Flame / Vudoredare's Mystic Blast / Invisibility / Stone Arrow / Bolt of "
    "Draining / Teleport Self",
    "101 | Pain / Cantrip / Minor Healing / Smiting / Animate Dead / Minor Healing",
    "102 | Summon Demon / Hellfire Burst / Minor Healing / Smiting / Animate Dead / Minor Healing",
    "103 | Summon Demon / Banishment / Summon Demon / Summon Greater Demon / Call Imp / Teleport "
    "Self",
    "104 | Lightning Bolt / Viradev's Crystal Spear / Blink / Bolt of Iron / Poison Arrow / "
    "Teleport Self",
    "105 | Bolt of Draining / Banishment / Haste / Summon Demon / Hellfire / Teleport Self",
    "106 | Bolt of Draining / Bolt of Draining / Minor Healing / Animate Dead / Animate Dead / "
    "Teleport Self",
    "107 | Call Imp / Summon Demon / Cantrip / Call Imp / Summon Demon / Cantrip",
    "108 | Poison Splash / Poison Splash / - / - / - / -",
    "109 | Venom Bolt / Vudoredare's Mystic Blast / Haste / Poison Arrow / Teleport Other / "
    "Teleport Self",
    "110 | Summon Undead / Summon Undead / - / Symbol of Torment / Summon Undead / -",
    "111 | Polymorph Other / Polymorph Other / - / - / - / -",
    "112 | Bolt of Cold / Bolt of Cold / - / - / - / -",
    "113 | - / - / Minor Healing / - / Minor Healing / Minor Healing",
    "114 | Smiting / - / - / Smiting / Smiting / -",
    "115 | Bolt of Draining / Bolt of Draining / - / - / Bolt of Draining / -",
    "116 | Confuse / Paralyse / Minor Healing / Smiting / Slow / Minor Healing",
    "117 | Summon Demon / Smiting / - / Symbol of Torment / Summon Undead / Summon Undead",
    "118 | Lightning Bolt / Lightning Bolt / Blink / Lightning Bolt / Lightning Bolt / Blink",
    "119 | Bolt of Fire / Bolt of Fire / - / Polymorph Other / Fireball / Fireball",
    "120 | Pain / - / Animate Dead / Animate Dead / - / -",
    "122 | Sticky Flame Splash / Sticky Flame Splash / - / - / - / -",
    "123 | Poisonous Cloud / Poisonous Cloud / - / Poisonous Cloud / Poisonous Cloud / -",
    "124 | Mephitic Cloud / Mephitic Cloud / - / Mephitic Cloud / Mephitic Cloud / -",
    "125 | Hellfire / Hellfire / - / Hellfire / Hellfire / -",
    "126 | Confuse / Slow / Invisibility / Blink / Shadow Creatures / Shadow Creatures",
    "127 | Energy Bolt / Energy Bolt / - / Energy Bolt / Energy Bolt / -",
    "128 | Quicksilver Bolt / Quicksilver Bolt / - / Quicksilver Bolt / Quicksilver Bolt / -",
    "129 | Metal Splinters / Metal Splinters / - / Metal Splinters / Metal Splinters / -",
    "130 | Animate Dead / - / Animate Dead / - / - / -",
    "131 | Brain Feed / Smiting / Invisibility / Confuse / Paralyse / Minor Healing",
    "132 | Miasma / Miasma / - / Miasma / Miasma / -",
    "133 | Bolt of Fire / Sticky Flame / - / Fireball / Hellfire / Hellfire Burst",
    "134 | - / Summon Drakes / Summon Drakes / - / - / Summon Drakes",
    "135 | Banishment / Blink Other / Blink / - / Blink Other / Controlled Blink",
    "136 | Summon Undead / Summon Mushrooms / Summon Mushrooms / Symbol of Torment / Summon Undead "
    "/ Symbol of Torment",
    "137 | Bolt of Cold / Ice Bolt / - / Freezing Cloud / Summon Ice Beast / Summon Ice Beast",
    "140 | Paralyse / Confuse / Berserker Rage / - / - / Berserker Rage",
    "141 | Viradev's Crystal Spear / Bolt of Iron / Blink Other / Bolt of Magma / Vudoredare's "
    "Mystic Blast / Stone Arrow",
    "142 | - / - / Blink / - / - / Teleport Self",
    "143 | Summon Small Mammals / Call Imp / Blink / - / - / Blink",
    "144 | Throw Frost / Slow / Invisibility / Blink / Summon Water Elementals / Summon Water "
    "Elementals",
    "145 | - / - / - / - / - / Teleport Self",
    "146 | - / - / Haste / Animate Dead / - / -",
    "150 | Summon Beast / Summon Beast / - / Summon Beast / - / Summon Beast",
    "151 | Summon Greater Demon / Bolt of Iron / Summon Demon / Lightning Bolt / Hellfire / Summon "
    "Greater Demon",
    "152 | Bolt of Fire / Hellfire / Summon Demon / Summon Greater Demon / Bolt of Draining / "
    "Teleport Self",
    "153 | Bolt of Draining / Bolt of Cold / Summon Greater Demon / Symbol of Torment / Paralyse / "
    "Minor Healing",
    "154 | Bolt of Cold / Lightning Bolt / - / - / - / -",
    "160 | Summon Greater Demon / Smiting / Invisibility / Summon Horrible Things / Summon "
    "Horrible Things / Teleport Self",
    "161 | Ice Storm / Conjure Ball Lightning / Major Healing / Blink / Blink / Teleport Self",
    "162 | Fire Storm / Bolt of Iron / Haste / Haste / Summon Greater Demon / Haste",
    "163 | Poison Arrow / Miasma / Symbol of Torment / Bolt of Draining / Dispel Undead / "
    "Invisibility",
    "170 | Shadow Creatures / Shadow Creatures / Shadow Creatures / Shadow Creatures / Shadow "
    "Creatures / Shadow Creatures",
};

// Renders a table row in the notation of `book_rows`: the book number, then the slots in order,
// with "-" for an empty one. A row for book 50 with Bolt of Fire in slot 0 and Fireball in slot 3
// becomes "50 | Bolt of Fire / - / - / Fireball / - / -". The spacing has to match exactly, since
// the strings are compared whole.
std::string row_text(const monster_spellbook& row)
{
    std::string text = std::to_string(row.book) + " |";
    for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
    {
        const int spell = row.spells[slot];
        text += slot ? " / " : " ";
        text += spell == SPELL_NO_SPELL ? "-" : spell_name_of(spell);
    }
    return text;
}

// Places casters on the level and asks the judging functions about them. `caster` gives a monster
// known numbers, `set_foe` and `enchant` change its situation, and `useless_count` samples the
// judgements that involve chance.
class MonsterSpells : public MonsterQueryTest
{
protected:
    void SetUp() override
    {
        MonsterQueryTest::SetUp();
        saved_sanctuary_time = env.sanctuary_time;
    }
    void TearDown() override
    {
        // Runs before the base class tears down, the reverse of `SetUp`. It puts back only the
        // sanctuary time; a test that changes map flags or the player's durations undoes that in
        // its own body.
        env.sanctuary_time = saved_sanctuary_time;
        MonsterQueryTest::TearDown();
    }

    static void enchant(monsters& mon, int type)
    {
        // Uses the same degree, source and duration for each type, because the tests only ask
        // whether the enchantment is present. `Souls` builds its ENCH_ABJ by hand since it passes
        // a 3 where this passes 0.
        add_enchantment(mon, monster_enchantment(type, 0, KC_OTHER, 100));
    }

    // How many of `runs` seeded judgements find the spell useless.
    static int useless_count(const monsters& mon, int spell, int runs = 1000)
    {
        int useless = 0;
        for (int run = 0; run < runs; ++run)
        {
            // Reseeding in each run ties run n to seed n + 1, so a count comes out the same each
            // time and does not depend on the random numbers drawn before it. Two spells counted
            // with the same `runs` see the same seeds.
            seed_random(run + 1);
            useless += monster_spell_is_useless(mon, spell);
        }
        return useless;
    }

    // A hostile caster of the type next to the player, seeking it.
    static monsters& caster(int type, const coord_def& where = coord_def(41, 35))
    {
        monsters& mon = put_monster(type, where);
        // Fixed numbers replace whatever the type came with. At 20 of 20 hit points healing is
        // useless, so a test about healing has to lower `hp` first; 3 hit dice set the power that
        // the resistance tests work with.
        mon.hp = mon.max_hp = 20;
        mon.hit_dice = 3;
        return mon;
    }

    // Makes `foe` the caster's foe.
    static void set_foe(monsters& mon, const monsters& foe)
    {
        // The foe is held as an index into the level's monsters, in the same field that takes
        // MHITYOU and MHITNOT. The foe should therefore be a monster placed with `put_monster`, as
        // in the calls below, and not a loose one from `make_monster`.
        mon.foe = static_cast<uint16_t>(monster_index(foe));
    }

    int saved_sanctuary_time = 0;
};
} // namespace

// Compares position by position, so the order of the rows matters as well as their contents.
// `book_rows` takes its size from NUM_MONSTER_SPELLBOOKS: a row added to the table without a line
// of text leaves a null pointer at the end of the array, so the two must grow together.
TEST_F(MonsterSpells, TheBookTableRowByRow)
{
    for (int i = 0; i < NUM_MONSTER_SPELLBOOKS; ++i)
        EXPECT_EQ(book_rows[i], row_text(monster_spellbook_table[i])) << "row " << i;
}

TEST_F(MonsterSpells, LoadingABook)
{
    // The slots are filled with Fireball before each load. A slot that the load failed to write
    // would then show up as Fireball and could not pass for an empty one.
    monsters mon = make_monster(MONS_ORC);
    const int junk[] = {SPELL_FIREBALL, SPELL_FIREBALL, SPELL_FIREBALL,
                        SPELL_FIREBALL, SPELL_FIREBALL, SPELL_FIREBALL};
    const auto fill_junk = [&]
    {
        for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
            mon.spells[slot] = junk[slot];
    };
    const auto slots = [&]
    {
        // Writes the raw spell numbers, each followed by a space, which is why the expected
        // strings end in one. These strings also pin the numeric values of the spells, so
        // renumbering the spell enum breaks them.
        std::string text;
        for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
            text += std::to_string(mon.spells[slot]) + " ";
        return text;
    };

    fill_junk();
    mon.load_spells(0);
    // Book 0 is Magic Dart, Slow, Haste, Magic Dart, Blink, Blink, which gives 5, 17, 18, 5, 48,
    // 48.
    EXPECT_EQ("5 17 18 5 48 48 ", slots());
    // The last row of the table.
    fill_junk();
    // A lookup that stopped one row short would pass for book 0 and fail here.
    monster_load_spells(mon, 170);
    EXPECT_EQ("125 125 125 125 125 125 ", slots());

    // Not in the table, no spells at all, and the ghost book without a ghost.
    for (int book : {5, 121, 250, 171, -1})
    {
        // Book 5 falls in the gap between 2 and 10, 121 in the gap between 120 and 122, 171 lies
        // just past the last row and -1 before the first. Each must wipe the junk to zeros, so a
        // failed lookup may not leave the old spells standing.
        fill_junk();
        monster_load_spells(mon, book);
        EXPECT_EQ("0 0 0 0 0 0 ", slots()) << book;
    }

    ghost_record ghost;
    ghost.spells[0] = SPELL_BOLT_OF_DRAINING;
    ghost.spells[5] = SPELL_BLINK;
    // The ghost has to be attached before the load, because the ghost book has no row of its own
    // and takes its spells from the monster's ghost. Slots 1 to 4 of the record were not set, and
    // they come through as 0.
    monster_set_ghost(mon, ghost);
    fill_junk();
    monster_load_spells(mon, MST_GHOST);
    EXPECT_EQ("42 0 0 0 0 48 ", slots());
}

TEST_F(MonsterSpells, ForgettingTakesEachFilledSlotEquallyOften)
{
    monsters mon = make_monster(MONS_ORC);
    mon.spells.init(SPELL_NO_SPELL);
    // With a single slot filled the random choice has only one possible outcome, so no seed is
    // needed.
    mon.spells[3] = SPELL_BLINK;
    monster_forget_random_spell(mon);
    EXPECT_EQ(SPELL_NO_SPELL, mon.spells[3]);
    monster_forget_random_spell(mon); // nothing left: nothing happens
    for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
        EXPECT_EQ(SPELL_NO_SPELL, mon.spells[slot]);

    int forgotten[NUM_MONSTER_SPELL_SLOTS] = {};
    const int runs = 3000;
    for (int run = 0; run < runs; ++run)
    {
        // Loading again in each run restores the slot lost in the run before. Slots 1 and 5 of
        // this book both hold Confuse, which makes the count below tell forgetting a slot from
        // forgetting a spell.
        monster_load_spells(mon, 1); // slot 4 is empty
        monster_forget_random_spell(mon);
        int gone = 0;
        for (int slot = 0; slot < NUM_MONSTER_SPELL_SLOTS; ++slot)
            if (mon.spells[slot] == SPELL_NO_SPELL)
            {
                ++forgotten[slot];
                ++gone;
            }
        // A call that picked the empty slot would leave only one gap, and one that removed both
        // copies of Confuse would leave three.
        ASSERT_EQ(2, gone); // the empty slot and the forgotten one
    }
    // Slot 4 is empty from the start, so the loop counts it in each of the runs.
    EXPECT_EQ(runs, forgotten[4]);
    for (int slot : {0, 1, 2, 3, 5})
    {
        // Five filled slots share 3000 runs, 600 apiece, and the band is 480 to 720. The standard
        // deviation is about 22, so an even choice practically cannot leave the band although the
        // runs are not seeded here.
        EXPECT_GT(forgotten[slot], runs / 5 - 120) << slot;
        EXPECT_LT(forgotten[slot], runs / 5 + 120) << slot;
    }
}

// The first half asks when a friendly caster may summon, the second what a sanctuary forbids. Both
// reuse `summoner`, which by then is friendly with a goblin as its foe, so the order of the steps
// matters.
TEST_F(MonsterSpells, FriendlySummonersAndSanctuaries)
{
    monsters& summoner = caster(MONS_ORC_WIZARD);
    EXPECT_FALSE(monster_spell_is_useless(summoner, SPELL_SUMMON_DEMON)); // hostile, foe the player

    summoner.attitude = ATT_FRIENDLY; // its foe, the player, counts as none
    EXPECT_TRUE(monster_spell_is_useless(summoner, SPELL_SUMMON_DEMON));
    summoner.foe = MHITNOT;
    EXPECT_TRUE(monster_spell_is_useless(summoner, SPELL_SUMMON_DEMON));
    // Having no foe rules out the summoning but not the dart, so the refusal belongs to the kind
    // of spell and is not a general ban on casting without a foe.
    EXPECT_FALSE(monster_spell_is_useless(summoner, SPELL_MAGIC_DART));
    const monsters& enemy = put_monster(MONS_GOBLIN, coord_def(45, 35));
    set_foe(summoner, enemy);
    EXPECT_FALSE(monster_spell_is_useless(summoner, SPELL_SUMMON_DEMON));

    monsters& hostile = caster(MONS_ORC_WIZARD, coord_def(39, 35));
    hostile.target = coord_def(40, 35);
    // No cell has been marked as sanctuary yet, only the timer runs. That is enough to hold back a
    // cloud, whose area could spread, while a dart is judged by its target cell alone.
    env.sanctuary_time = 5;
    EXPECT_TRUE(monster_spell_is_useless(hostile, SPELL_POISONOUS_CLOUD));   // harmful area
    EXPECT_FALSE(monster_spell_is_useless(hostile, SPELL_MAGIC_DART));       // target outside
    EXPECT_FALSE(monster_spell_is_useless(summoner, SPELL_POISONOUS_CLOUD)); // peaceful
    env.sanctuary_time = 0;
    EXPECT_FALSE(monster_spell_is_useless(hostile, SPELL_POISONOUS_CLOUD));

    // The timer is 0 again here, so the mark on the target's cell is the only thing that can stop
    // the dart. The mark is taken off by hand at the end of the test because `TearDown` above does
    // not do it.
    env.remembered_map(coord_def(40, 35)).flags |= MAP_SANCTUARY_2;
    EXPECT_TRUE(monster_spell_is_useless(hostile, SPELL_MAGIC_DART)); // target inside
    EXPECT_FALSE(monster_spell_is_useless(hostile, SPELL_HASTE));     // beneficial
    summoner.target = coord_def(40, 35);
    EXPECT_FALSE(monster_spell_is_useless(summoner, SPELL_MAGIC_DART)); // peaceful
    env.remembered_map(coord_def(40, 35)).flags &= ~MAP_SANCTUARY_2;
}

TEST_F(MonsterSpells, SpellsJudgedByTheCastersOwnState)
{
    monsters& mon = caster(MONS_ORC_WIZARD);
    EXPECT_TRUE(monster_spell_is_useless(mon, SPELL_NO_SPELL));
    // A spell the judgement has no rule for counts as worth casting; uselessness needs a reason.
    EXPECT_FALSE(monster_spell_is_useless(mon, SPELL_FIREBALL)); // not listed

    const struct
    {
        int spell;
        int enchantment;
    } buffs[] = {
        {SPELL_HASTE, ENCH_HASTE}, {SPELL_TELEPORT_SELF, ENCH_TP}, {SPELL_INVISIBILITY, ENCH_INV}};
    for (const auto& b : buffs)
    {
        // A new monster for each row, one cell away from `mon`, so that an earlier enchantment
        // cannot decide a later row. Asking before and after the enchantment shows that the
        // enchantment makes the difference.
        monsters& m = caster(MONS_ORC_WIZARD, coord_def(41, 34));
        EXPECT_FALSE(monster_spell_is_useless(m, b.spell)) << b.spell;
        enchant(m, b.enchantment);
        EXPECT_TRUE(monster_spell_is_useless(m, b.spell)) << b.spell;
        reset_monster(m);
    }
    // A friend turning invisible would be lost to a player who cannot see it.
    mon.attitude = ATT_FRIENDLY;
    // The next check depends on this: with a player who sees invisible, the reason for refusing
    // the spell would be gone.
    ASSERT_FALSE(you.can_see_invisible());
    EXPECT_TRUE(monster_spell_is_useless(mon, SPELL_INVISIBILITY));
    mon.attitude = ATT_HOSTILE;

    const struct
    {
        int hp, max_hp;
        // Healing is useless above half of the maximum, with the half rounded down. For 11 the
        // half is 5, so 5 still wants healing and 6 does not; rounding up to 6 would wrongly let 6
        // of 11 heal. For 1 of 1 the half is 0, so a monster at full health with one hit point is
        // not healed.
        bool useless;
    } heals[] = {{10, 20, false}, {11, 20, true}, {5, 11, false}, {6, 11, true}, {1, 1, true}};
    for (const auto& h : heals)
        for (int spell : {SPELL_MINOR_HEALING, SPELL_MAJOR_HEALING})
        {
            mon.hp = h.hp;
            mon.max_hp = h.max_hp;
            EXPECT_EQ(h.useless, monster_spell_is_useless(mon, spell)) << h.hp << "/" << h.max_hp;
        }

    // Berserker Rage needs the foe near; other spells known do not matter.
    monsters& near = caster(MONS_ORC, coord_def(41, 36));
    near.spells[1] = SPELL_BLINK;
    EXPECT_FALSE(monster_spell_is_useless(near, SPELL_BERSERKER_RAGE));
    // This orc also has the player as its foe, and only its distance sets it apart from `near`.
    monsters& far = caster(MONS_ORC, coord_def(46, 35));
    EXPECT_TRUE(monster_spell_is_useless(far, SPELL_BERSERKER_RAGE));
}

// The same spells are judged against the player, then a monster, then no foe. Each state that
// spoils a spell is checked first without and then with it, and the player's durations go back to
// 0 at once so that they cannot spoil a later check.
TEST_F(MonsterSpells, SpellsJudgedByTheFoe)
{
    monsters& mon = caster(MONS_ORC_WIZARD);

    // Against the player.
    EXPECT_FALSE(monster_spell_is_useless(mon, SPELL_BRAIN_FEED));
    EXPECT_TRUE(monster_spell_is_useless(mon, SPELL_DISPEL_UNDEAD));
    EXPECT_FALSE(monster_spell_is_useless(mon, SPELL_CORONA));
    you.duration[DUR_BACKLIGHT] = 5;
    EXPECT_TRUE(monster_spell_is_useless(mon, SPELL_CORONA));
    you.duration[DUR_BACKLIGHT] = 0;
    EXPECT_FALSE(monster_spell_is_useless(mon, SPELL_TELEPORT_OTHER));
    you.duration[DUR_TELEPORT] = 3;
    EXPECT_TRUE(monster_spell_is_useless(mon, SPELL_TELEPORT_OTHER));
    you.duration[DUR_TELEPORT] = 0;

    // Against a monster.
    monsters& goblin = put_monster(MONS_GOBLIN, coord_def(43, 35));
    set_foe(mon, goblin);
    // Brain Feed is useful only against the player: it was accepted above, and here the sole
    // change is that the foe is a goblin.
    EXPECT_TRUE(monster_spell_is_useless(mon, SPELL_BRAIN_FEED));
    EXPECT_FALSE(monster_spell_is_useless(mon, SPELL_CORONA));
    enchant(goblin, ENCH_BACKLIT);
    EXPECT_TRUE(monster_spell_is_useless(mon, SPELL_CORONA));
    EXPECT_FALSE(monster_spell_is_useless(mon, SPELL_TELEPORT_OTHER));
    enchant(goblin, ENCH_TP);
    EXPECT_TRUE(monster_spell_is_useless(mon, SPELL_TELEPORT_OTHER));
    EXPECT_TRUE(monster_spell_is_useless(mon, SPELL_DISPEL_UNDEAD));
    monsters& mummy = put_monster(MONS_MUMMY, coord_def(43, 36));
    set_foe(mon, mummy);
    // The caster and the spell are the same as for the goblin; an undead foe turns the answer
    // round.
    EXPECT_FALSE(monster_spell_is_useless(mon, SPELL_DISPEL_UNDEAD));

    // Without a foe.
    mon.foe = MHITNOT;
    // Teleport Other is left out on purpose of this list's certain answers: without a foe it is
    // judged as a resistance spell, and one time in five it is spared.
    // `ResistanceSpellsByIntelligence` counts it over many runs instead.
    for (int spell : {SPELL_CORONA, SPELL_DISPEL_UNDEAD, SPELL_BRAIN_FEED, SPELL_BOLT_OF_DRAINING})
        EXPECT_TRUE(monster_spell_is_useless(mon, spell)) << spell;
}

// Four spells share one rule about what the foe is made of, so each kind of foe is tried with all
// four. The player needs a separate table, because for a half undead player the answer also turns
// on hunger.
TEST_F(MonsterSpells, DrainingNeedsALivingFoe)
{
    monsters& mon = caster(MONS_ORC_WIZARD);
    const struct
    {
        int foe_type;
        bool useless;
    } foes[] = {
        {MONS_GOBLIN, false},    // natural
        {MONS_MUMMY, true},      // undead
        {MONS_IRON_GOLEM, true}, // nonliving
        {MONS_PLANT, true},      // plant
        {MONS_RED_DEVIL, true},  // demonic
    };
    for (const auto& f : foes)
    {
        monsters& foe = put_monster(f.foe_type, coord_def(44, 35));
        set_foe(mon, foe);
        for (int spell :
             {SPELL_BOLT_OF_DRAINING, SPELL_AGONY, SPELL_SYMBOL_OF_TORMENT, SPELL_MIASMA})
            EXPECT_EQ(f.useless, monster_spell_is_useless(mon, spell))
                << f.foe_type << " " << spell;
        // Clears the foe away so that the next kind can be placed on the same cell.
        reset_monster(foe);
    }

    // The player: a vampire with blood in it can still be drained, a
    // starving one or a mummy cannot; a demonspawn can.
    mon.foe = MHITYOU;
    const undead_kind saved_undead = you.is_undead;
    const uint8_t saved_hunger = you.hunger_state;
    const struct
    {
        undead_kind undead;
        int hunger;
        species_type species;
        bool useless;
    } players[] = {
        {US_LIVING, HUNGER_SATIATED, SP_HUMAN, false},
        {US_SEMI_UNDEAD, HUNGER_HUNGRY, SP_HUMAN, false},
        {US_SEMI_UNDEAD, HUNGER_STARVING, SP_HUMAN, true},
        {US_FULLY_UNDEAD, HUNGER_SATIATED, SP_HUMAN, true},
        {US_LIVING, HUNGER_SATIATED, SP_DEMONSPAWN, false},
    };
    for (const auto& p : players)
    {
        // The two US_SEMI_UNDEAD rows differ only in hunger: hungry can be drained, starving
        // cannot. The US_FULLY_UNDEAD row is satiated and still cannot be drained, so being fed
        // helps only the half undead.
        you.is_undead = p.undead;
        you.hunger_state = static_cast<uint8_t>(p.hunger);
        you.species = p.species;
        // On failure this prints the row number, found by subtracting the start of the array from
        // the address of `p`. That works only while the loop takes `p` by reference; a copy would
        // not lie inside the array.
        EXPECT_EQ(p.useless, monster_spell_is_useless(mon, SPELL_BOLT_OF_DRAINING))
            << static_cast<int>(&p - players);
    }
    you.is_undead = saved_undead;
    you.hunger_state = saved_hunger;
}

TEST_F(MonsterSpells, ResistanceSpellsByIntelligence)
{
    // An animal (or less) never thinks about resistance; without a foe a
    // thinking caster finds every resistance spell useless except when the
    // one-in-five reprieve spares it.
    monsters& animal = caster(MONS_JACKAL);
    animal.foe = MHITNOT;
    // Guards the premise: if the jackal's intelligence were changed, the count of 0 would no
    // longer test what an animal does.
    ASSERT_EQ(MIND_ANIMAL, monster_intelligence(animal));
    EXPECT_EQ(0, useless_count(animal, SPELL_PARALYSE, 200));

    monsters& thinker = caster(MONS_ORC_WIZARD, coord_def(41, 36));
    thinker.foe = MHITNOT;
    ASSERT_EQ(MIND_NORMAL, monster_intelligence(thinker));
    for (int spell : {SPELL_SLOW, SPELL_PARALYSE, SPELL_CONFUSE, SPELL_PAIN, SPELL_BANISHMENT,
                      SPELL_DISINTEGRATE, SPELL_TELEPORT_OTHER})
    {
        // The spell is useless without a foe, but one judgement in five spares it, so 1000 runs
        // should give about 800. The limits allow 40 either way, roughly three standard
        // deviations.
        const int useless = useless_count(thinker, spell);
        EXPECT_GT(useless, 760) << spell;
        EXPECT_LT(useless, 840) << spell;
    }
    // Hibernation without a foe, or with one asleep, is useless outright.
    EXPECT_EQ(1000, useless_count(thinker, SPELL_ENSORCELLED_HIBERNATION));
    monsters& sleeper = put_monster(MONS_GOBLIN, coord_def(44, 35));
    // Here there is a foe, so its sleep alone has to make the spell useless.
    sleeper.behaviour = BEH_SLEEP;
    set_foe(thinker, sleeper);
    EXPECT_EQ(1000, useless_count(thinker, SPELL_ENSORCELLED_HIBERNATION));
    reset_monster(sleeper);
}

TEST_F(MonsterSpells, TheResistanceEstimateIsFuzzedByIntelligence)
{
    // A foe whose resistance beats the caster's Paralyse power by 66..90:
    // over the margin of 50 whatever the fuzz of a clever caster (+-15), but
    // not always for an ordinary one (+-40).
    const int hit_dice = 3;
    // Raw power is 3 x 12 = 36, passed through the diminishing curve before it is set against
    // resistance. The casters below all get these same hit dice, so this one figure holds for each
    // of them.
    const int power = diminishing_value(hit_dice * 12, 30, 40, 100, 120);
    monsters& foe = put_monster(MONS_ORC, coord_def(44, 35));
    foe.hit_dice = 0;
    // An orc gains 4 resistance per hit die, so the loop stops at the first step that reaches 66
    // and the excess ends between 66 and 69. The limit of 60 dice keeps the loop finite, and the
    // assertion after it reports a failure to get there.
    while (monster_magic_resistance(foe) - power < 66 && foe.hit_dice < 60)
        ++foe.hit_dice;
    const int excess = monster_magic_resistance(foe) - power;
    ASSERT_GE(excess, 66);
    ASSERT_LE(excess, 90);

    const struct
    {
        int type;
        int intelligence;
        // For the ordinary caster the formula counts the fuzz steps that still leave the estimate
        // over 50. At an excess of 66 that is 66 - 11 = 55 of 80 steps, and after the one-in-five
        // reprieve 800 x 55 / 80 = 550, give or take 50. The lich's worst fuzz gives 66 - 15 = 51,
        // still over 50, so only the reprieve counts and about 800 remain. The larva does not
        // weigh resistance and gets 0.
        int low, high; // expected useless judgements out of 1000
    } casters[] = {
        {MONS_ORC_WIZARD, MIND_NORMAL, 800 * (excess - 11) / 80 - 50,
         800 * (excess - 11) / 80 + 50},
        {MONS_LICH, MIND_HIGH, 760, 840},
        {MONS_KILLER_BEE_LARVA, MIND_INSECT, 0, 0},
    };
    for (const auto& c : casters)
    {
        monsters& mon = caster(c.type, coord_def(41, 34));
        mon.hit_dice = hit_dice;
        set_foe(mon, foe);
        // The expected band is only right for this level of intelligence, so a change in the
        // monster's data should stop the test here and not as a puzzling count.
        ASSERT_EQ(c.intelligence, monster_intelligence(mon));
        const int useless = useless_count(mon, SPELL_PARALYSE);
        EXPECT_GE(useless, c.low) << c.type;
        EXPECT_LE(useless, c.high) << c.type;
        reset_monster(mon);
    }

    // Slow has no margin, Paralyse one of 50: a foe whose resistance beats
    // the power by 20..30 defeats a clever caster's Slow, never its Paralyse.
    monsters& lich = caster(MONS_LICH, coord_def(41, 34));
    lich.hit_dice = hit_dice;
    set_foe(lich, foe);
    // Tunes the same foe again, now to an excess of 20 to 23. With a fuzz of 15 the estimate lies
    // between 5 and 38: over Slow's margin of 0 each time, and under Paralyse's margin of 50 each
    // time.
    foe.hit_dice = 0;
    while (monster_magic_resistance(foe) - power < 20)
        ++foe.hit_dice;
    ASSERT_LE(monster_magic_resistance(foe) - power, 30);
    const int slow = useless_count(lich, SPELL_SLOW);
    // Slow is useless in all runs but for the reprieve, hence about 800 again and not 1000.
    EXPECT_GT(slow, 760);
    EXPECT_LT(slow, 840);
    EXPECT_EQ(0, useless_count(lich, SPELL_PARALYSE));
}

TEST_F(MonsterSpells, WorthCastingWhileFleeing)
{
    monsters& mon = caster(MONS_ORC_WIZARD);
    // Low hit points are needed for the healing spells in the list: at the 20 of 20 that `caster`
    // gives they would be useless, and a useless spell is not worth casting while fleeing.
    mon.hp = 2;
    for (int spell : {SPELL_HASTE, SPELL_INVISIBILITY, SPELL_MINOR_HEALING, SPELL_MAJOR_HEALING,
                      SPELL_ANIMATE_DEAD})
        EXPECT_TRUE(monster_spell_useful_when_fleeing(mon, spell)) << spell;
    for (int spell : {SPELL_NO_SPELL, SPELL_MAGIC_DART, SPELL_BLINK})
        EXPECT_FALSE(monster_spell_useful_when_fleeing(mon, spell)) << spell;
    enchant(mon, ENCH_HASTE); // now useless
    EXPECT_FALSE(monster_spell_useful_when_fleeing(mon, SPELL_HASTE));

    int summons = 0;
    for (int run = 0; run < 1000; ++run)
    {
        seed_random(run + 1);
        // A summoning is taken about one time in four, so 1000 seeded runs should give about 250.
        // The caster is hostile with the player as its foe, so the summoning is not ruled out as
        // useless beforehand.
        summons += monster_spell_useful_when_fleeing(mon, SPELL_SUMMON_DEMON);
    }
    EXPECT_GT(summons, 200);
    EXPECT_LT(summons, 300);
}

// One orc collects enchantments and items step by step, and each figure builds on what it already
// wears. Moving a step changes the figures after it.
TEST_F(MonsterSpells, MagicResistanceSteps)
{
    // The orc's species value is -3: 4 per hit die.
    monsters orc = make_monster(MONS_ORC);
    orc.hit_dice = 9;
    EXPECT_EQ(36, monster_magic_resistance(orc));
    enchant(orc, ENCH_MAGIC_VULNERABLE);
    EXPECT_EQ(18, monster_magic_resistance(orc));
    // Taken off again so that the item figures below are not halved.
    delete_enchantment(orc, ENCH_MAGIC_VULNERABLE, true, false);

    // Artefacts scale, egos add, the enchantment halves last; truncating.
    give(orc, MSLOT_ARMOUR, randart(OBJ_ARMOUR, ARM_LEATHER_ARMOUR, {{RAP_MAGIC, 50}}));
    EXPECT_EQ(54, monster_magic_resistance(orc));
    give(orc, MSLOT_WEAPON, randart(OBJ_WEAPONS, WPN_DAGGER, {{RAP_MAGIC, 25}}));
    // The two percentages are added before scaling: 100 + 50 + 25 = 175, so 36 becomes 63. Applied
    // one after the other they would give 67.
    EXPECT_EQ(63, monster_magic_resistance(orc)); // 36 x 175 / 100
    give(orc, MSLOT_SHIELD, armour(ARM_SHIELD, SPARM_MAGIC_RESISTANCE));
    // The shield's ego adds a flat 30 after the scaling: 63 + 30 = 93.
    EXPECT_EQ(93, monster_magic_resistance(orc));
    give(orc, MSLOT_ARMOUR, armour(ARM_ROBE, SPARM_MAGIC_RESISTANCE));
    // The robe takes the place of the leather armour, so its 50 per cent is lost and a second 30
    // gained: 36 x 125 / 100 = 45, plus 60, is 105.
    EXPECT_EQ(36 * 125 / 100 + 60, monster_magic_resistance(orc));
    enchant(orc, ENCH_MAGIC_VULNERABLE);
    // The halving covers the items' share too, and 105 / 2 is cut to 52.
    EXPECT_EQ((36 * 125 / 100 + 60) / 2, monster_magic_resistance(orc));

    // Artefacts count only for item users; egos for every monster.
    monsters hound = make_monster(MONS_HOUND);
    hound.hit_dice = 4; // -3 x 4 per die
    give(hound, MSLOT_WEAPON, randart(OBJ_WEAPONS, WPN_DAGGER, {{RAP_MAGIC, 100}}));
    give(hound, MSLOT_ARMOUR, armour(ARM_ROBE, SPARM_MAGIC_RESISTANCE));
    // 4 hit dice give 16 and the robe adds 30. If the dagger's 100 per cent counted for the hound,
    // the 16 would double and the sum would be 62.
    EXPECT_EQ(16 + 30, monster_magic_resistance(hound));

    EXPECT_EQ(MAG_IMMUNE, monster_magic_resistance(make_monster(MONS_GREATER_MUMMY)));
    monsters immune = make_monster(MONS_GREATER_MUMMY);
    enchant(immune, ENCH_MAGIC_VULNERABLE);
    // Immunity is a fixed answer and not a large number to work on, so the enchantment does not
    // halve it.
    EXPECT_EQ(MAG_IMMUNE, monster_magic_resistance(immune));
}

TEST_F(MonsterSpells, TheResistCheck)
{
    // Immunity must hold whatever the random numbers are, so these runs need no seed and no
    // tolerance.
    const monsters immune = make_monster(MONS_GREATER_MUMMY);
    for (int run = 0; run < 100; ++run)
        EXPECT_TRUE(monster_resists_magic(immune, 1000));

    // Resistance 4 (an orc of 1 hit die): on a coin flip it fails at once;
    // only otherwise does it roll.
    monsters weak = make_monster(MONS_ORC);
    weak.hit_dice = 1;
    ASSERT_EQ(4, monster_magic_resistance(weak));
    int resisted = 0;
    const int runs = 4000;
    for (int run = 0; run < runs; ++run)
    {
        seed_random(run + 1);
        // At power 0 the roll is set against 4 - 0 + 100 = 104, so any drop below the plain 53 per
        // cent comes from the coin flip.
        resisted += monster_resists_magic(weak, 0);
    }
    // Without the coin flip it would resist about 53% of the time (the roll
    // below 104); with it about half of that.
    EXPECT_GT(resisted, runs * 22 / 100);
    EXPECT_LT(resisted, runs * 31 / 100);

    // At resistance 6 the coin flip no longer applies.
    monsters six = make_monster(MONS_WARG); // -5: 6 at 1 hit die
    six.hit_dice = 1;
    ASSERT_EQ(6, monster_magic_resistance(six));
    resisted = 0;
    for (int run = 0; run < runs; ++run)
    {
        seed_random(run + 1);
        resisted += monster_resists_magic(six, 0);
    }
    // The target is now 106, hardly more than the 104 before, yet the share about doubles. That
    // jump is the coin flip falling away, and not the two extra points.
    EXPECT_GT(resisted, runs * 48 / 100);
    EXPECT_LT(resisted, runs * 60 / 100);

    // Huge power makes the roll hopeless: diminished power 120 at most
    // leaves 36 - 120 + 100 = 16.
    monsters orc = make_monster(MONS_ORC);
    orc.hit_dice = 9;
    resisted = 0;
    for (int run = 0; run < runs; ++run)
    {
        seed_random(run + 1);
        // The large power also shows that the sum is done with the diminished figure. The test
        // sets only an upper limit, fewer than 120 of 4000, so a count of 0 would pass as well.
        resisted += monster_resists_magic(orc, 100000);
    }
    EXPECT_LT(resisted, runs * 3 / 100);
}

// A ripe soul and one that can still be enslaved exclude each other: the enchantment that makes
// the first true makes the second false. Being summoned or being a nonliving golem rules out
// enslaving as well.
TEST_F(MonsterSpells, Souls)
{
    monsters orc = make_monster(MONS_ORC);
    EXPECT_FALSE(monster_has_ripe_soul(orc));
    EXPECT_TRUE(monster_soul_can_be_enslaved(orc));
    enchant(orc, ENCH_SOUL_RIPE);
    EXPECT_TRUE(monster_has_ripe_soul(orc));
    EXPECT_FALSE(monster_soul_can_be_enslaved(orc));

    monsters summoned = make_monster(MONS_ORC);
    // ENCH_ABJ is what marks the orc as summoned; it is otherwise the same kind of orc whose soul
    // could be enslaved above.
    add_enchantment(summoned, monster_enchantment(ENCH_ABJ, 3, KC_OTHER, 100));
    EXPECT_FALSE(monster_soul_can_be_enslaved(summoned));
    EXPECT_FALSE(monster_soul_can_be_enslaved(make_monster(MONS_IRON_GOLEM)));
}
