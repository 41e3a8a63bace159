// Demons friendly, charmed or hostile with their messages, the three demon
// spells, Vezu's berserkers by power and the Shining One's holy beings,
// through the real monster placement.
#include "magic/spl-summon-demons.h"

#include <gtest/gtest.h>

#include "effect_fixture.h"
#include "foundation/stuff.h"
#include "magic/spl-util.h"
#include "monsters/enchantments.h"
#include "religion/religion.h"
#include "world/los.h"

// Runs the summoning against the real placement code, then finds what came by scanning the monster
// table around the player. The helpers empty or fill the level between cases, since a leftover
// monster would be counted as summoned.
class DemonSummonTest : public SpellEffectTest
{
protected:
    void SetUp() override
    {
        // The base goes first, and the last take() drops any text raised so far, so that a test
        // reads its own messages alone.
        SpellEffectTest::SetUp();
        update_player_los();
        you.religion = GOD_NO_GOD;
        take();
    }
    void TearDown() override
    {
        // Religion is global player state and some tests change it, so it is put back even when
        // one of them stops at a failed ASSERT.
        you.religion = GOD_NO_GOD;
        SpellEffectTest::TearDown();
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
            // The + 1 keeps the newline, which the line compared with below has too.
            const std::string line = all.substr(start, end - start + 1);
            if (line != "plain:You see a puff of smoke.\n")
                kept += line;
            start = end + 1;
        }
        return kept;
    }
    static std::vector<int> near_player()
    {
        // Returns table indices, not the monsters themselves. A type of -1 marks a free slot, and
        // the distance keeps out creatures elsewhere on the level.
        std::vector<int> found;
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != -1 && grid_distance(menv[i].pos(), you.pos()) <= 8)
                found.push_back(i);
        return found;
    }
    static void clear_monsters()
    {
        // Records and grid have to be cleared together, or a cell would go on naming a wiped
        // record.
        for (monsters& mon : menv)
            mon = monsters();
        mgrd.init(NON_MONSTER);
    }
    static void fill_level()
    {
        // Lays the rats in rows of 78: number 0 at (1, 1), number 78 at (1, 2) and number 348 at
        // (37, 5). The tests of a failed summons rely on this count leaving no room for one more
        // monster.
        for (int i = 0; i < 349; ++i)
            put_monster(MONS_RAT, coord_def(1 + i % 78, 1 + i / 78));
    }
};

TEST_F(DemonSummonTest, ADemonsMoodDecidesWhatFollowsItsArrival)
{
    // A charmed demon still has a hostile attitude underneath; the enchantment is what holds it.
    // That is why its row expects ATT_HOSTILE together with the charm.
    const struct
    {
        bool friendly, charmed;
        int attitude;
        bool charm;
        const char* mood; // "" for none
    } rows[] = {
        {true, false, ATT_FRIENDLY, false, ""},
        {false, true, ATT_HOSTILE, true, "You don't feel so good about this..."},
        {false, false, ATT_HOSTILE, false, "It doesn't look very happy."},
    };
    for (const auto& r : rows)
    {
        EXPECT_TRUE(summon_demon_monster(GOD_MAKHLEB, SPELL_SUMMON_DEMON, MONS_IMP, 3, r.friendly,
                                         r.charmed));
        const std::vector<int> made = near_player();
        // An ASSERT, because the next line reads made[0] and must not do so on an empty list.
        ASSERT_EQ(made.size(), 1u);
        const monsters& demon = menv[made[0]];
        EXPECT_EQ(demon.type, MONS_IMP);
        EXPECT_EQ(demon.attitude, r.attitude);
        EXPECT_EQ(has_enchantment(demon, ENCH_CHARM), r.charm);
        // The 3 passed in as the length of stay comes back as the degree of this enchantment.
        EXPECT_EQ(get_enchantment(demon, ENCH_ABJ).degree, 3);
        // The summoning enchantment carries the spell's number in its degree, which tells later
        // code where the monster came from.
        EXPECT_EQ(get_enchantment(demon, ENCH_SUMMON).degree, SPELL_SUMMON_DEMON);
        EXPECT_EQ(demon.god, GOD_MAKHLEB);
        const std::string said = take();
        EXPECT_TRUE(has(said, "A demon appears!")) << said;
        if (*r.mood)
        {
            EXPECT_TRUE(has(said, r.mood)) << said;
        }
        else
        {
            // Neither mood line may appear, so both are looked for by a few of their words.
            EXPECT_FALSE(has(said, "happy") || has(said, "so good")) << said;
        }
        // The next row expects to find exactly one monster near the player.
        clear_monsters();
    }

    // A friendly demon that the player's god hates: its arrival and the
    // aura, nothing of its mood.
    you.religion = GOD_SHINING_ONE;
    EXPECT_TRUE(summon_demon_monster(GOD_NO_GOD, 0, MONS_IMP, 3, true, false));
    const std::string said = take();
    EXPECT_TRUE(has(said, "A demon appears!")) << said;
    EXPECT_TRUE(has(said, "enraged by your holy aura!")) << said;
    EXPECT_FALSE(has(said, "happy") || has(said, "so good")) << said;
    // Reset at once, or the god's hatred of demons would reach into the next case.
    you.religion = GOD_NO_GOD;
    clear_monsters();

    // No room: false and silent.
    fill_level();
    EXPECT_FALSE(summon_demon_type(MONS_REAPER, 100, GOD_DOVEZIZEZAVIR, 0));
    // Placement may report its puff of smoke, which spell_texts() leaves out. The spell itself
    // must add nothing.
    EXPECT_EQ(spell_texts(), "");
}

TEST_F(DemonSummonTest, TheThreeDemonSpells)
{
    // The horde's size is drawn before the gate opens: 7 to 11 lesser
    // demons.
    seed_random(21);
    const int horde = 7 + random2(5);
    seed_random(21);
    EXPECT_TRUE(cast_demonic_horde(100, GOD_NO_GOD));
    // The whole horde has to be found within eight squares of the player.
    EXPECT_EQ(static_cast<int>(near_player().size()), horde);
    EXPECT_TRUE(has(take(), "You open a gate to Pandemonium!"));
    for (const int i : near_player())
        EXPECT_EQ(get_enchantment(menv[i], ENCH_SUMMON).degree, SPELL_DEMONIC_HORDE);
    clear_monsters();

    // A greater demon is never friendly.
    for (uint32_t seed = 1; seed <= 10; ++seed)
    {
        seed_random(seed);
        // Power is set very high to show that it does not win the demon over, and ten seeds are
        // tried so that one lucky roll cannot hide a friendly one.
        EXPECT_TRUE(cast_summon_greater_demon(1000, GOD_NO_GOD));
        const std::vector<int> made = near_player();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(menv[made[0]].attitude, ATT_HOSTILE);
        EXPECT_EQ(get_enchantment(menv[made[0]], ENCH_ABJ).degree, 5);
        clear_monsters();
    }
    // Drops the text of ten casts, so that it cannot be mistaken for that of a later one.
    take();

    EXPECT_TRUE(cast_summon_demon(100, GOD_NO_GOD));
    EXPECT_EQ(near_player().size(), 1u);
    clear_monsters();
    take();

    // Nothing came: the gate, then "Nothing appears to happen.".
    fill_level();
    // The three spells share one signature, so a list of function pointers can run them through
    // the same checks.
    for (const auto cast : {cast_summon_demon, cast_demonic_horde, cast_summon_greater_demon})
    {
        EXPECT_FALSE(cast(100, GOD_NO_GOD));
        const std::string said = take();
        // Comparing the positions checks the order of the two messages as well as the presence of
        // the first.
        EXPECT_LT(said.find("You open a gate to Pandemonium!"),
                  said.find("Nothing appears to happen."))
            << said;
        EXPECT_FALSE(has(said, "A demon appears!"));
    }
}

TEST_F(DemonSummonTest, BerserkersByPowerGoBerserkForLonger)
{
    // The powers stand in pairs on both sides of each limit: 100 and 101, 140 and 141, 180 and
    // 181. Moving a limit by one fails a row.
    const struct
    {
        int power;
        std::vector<int> types;
    } rows[] = {
        {100, {MONS_BLACK_BEAR, MONS_GRIZZLY_BEAR}},
        {101, {MONS_OGRE, MONS_TWO_HEADED_OGRE}},
        {140, {MONS_OGRE, MONS_TWO_HEADED_OGRE}},
        {141, {MONS_DEEP_TROLL, MONS_IRON_TROLL, MONS_ROCK_TROLL, MONS_TROLL}},
        {180, {MONS_DEEP_TROLL, MONS_IRON_TROLL, MONS_ROCK_TROLL, MONS_TROLL}},
        {181, {MONS_HILL_GIANT, MONS_STONE_GIANT}},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.power);
        // Seeded from the power, so each row repeats the same choice from run to run.
        seed_random(static_cast<uint32_t>(r.power));
        EXPECT_TRUE(summon_berserker(r.power, GOD_VEZU, 0, false));
        const std::vector<int> made = near_player();
        ASSERT_EQ(made.size(), 1u);
        const monsters& mon = menv[made[0]];
        // The pick inside a band is random, so any of its kinds will do.
        EXPECT_NE(std::find(r.types.begin(), r.types.end(), mon.type), r.types.end()) << mon.type;
        EXPECT_EQ(mon.attitude, ATT_FRIENDLY);
        EXPECT_EQ(mon.god, GOD_VEZU);
        const monster_enchantment berserk = get_enchantment(mon, ENCH_BERS);
        const monster_enchantment abj = get_enchantment(mon, ENCH_ABJ);
        // Stops here when the rage is missing, as the durations below would then mean nothing.
        ASSERT_EQ(berserk.type, ENCH_BERS);
        // Half as long again as the rage that going berserk gave; the
        // rage and the stay end together.
        EXPECT_GE(berserk.duration, (80 * 2) * 3 / 2);
        EXPECT_EQ(berserk.max_duration, berserk.duration);
        EXPECT_EQ(abj.duration, berserk.duration);
        // The maximum is checked along with the current value, since both enchantments must be
        // reset in both fields to stay in step.
        EXPECT_EQ(abj.max_duration, berserk.duration);
        clear_monsters();
    }
    // The wrath's berserker is hostile.
    EXPECT_TRUE(summon_berserker(50, GOD_VEZU, 0, true));
    // at() throws when nothing was made, where plain indexing would read past the end.
    EXPECT_EQ(menv[near_player().at(0)].attitude, ATT_HOSTILE);
    clear_monsters();
    take();

    fill_level();
    EXPECT_FALSE(summon_berserker(50, GOD_VEZU, 0, false));
    EXPECT_FALSE(summon_holy_being(50, GOD_SHINING_ONE, 0, false, false, false));
    EXPECT_EQ(spell_texts(), "");
}

TEST_F(DemonSummonTest, HolyBeingsAreMarkedAnnouncedOrQuietAndMayStay)
{
    // Records which of the two kinds has come up, so that the check after the loop can demand
    // both.
    bool golden = false, white = false;
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        seed_random(seed);
        EXPECT_TRUE(summon_holy_being(60, GOD_SHINING_ONE, 0, false, false, false));
        const std::vector<int> made = near_player();
        ASSERT_EQ(made.size(), 1u);
        const monsters& being = menv[made[0]];
        // Taken inside the loop, so the colour of the light is matched with the being that this
        // seed brought.
        const std::string said = take();
        if (being.type == MONS_DAEVA)
        {
            golden = true;
            EXPECT_TRUE(has(said, "You are momentarily dazzled by a brilliant golden light."))
                << said;
        }
        else
        {
            EXPECT_EQ(being.type, MONS_ANGEL);
            white = true;
            EXPECT_TRUE(has(said, "You are momentarily dazzled by a brilliant white light."))
                << said;
        }
        EXPECT_TRUE(being.flags & 0x400);
        EXPECT_GE(get_enchantment(being, ENCH_ABJ).degree, 2);
        EXPECT_EQ(being.attitude, ATT_FRIENDLY);
        clear_monsters();
    }
    // Without this, twelve beings of one kind would pass and the other kind's message would go
    // untested.
    EXPECT_TRUE(golden && white);

    // The wrath's being: hostile, permanent and quiet.
    EXPECT_TRUE(summon_holy_being(100, GOD_SHINING_ONE, 0, true, true, true));
    const monsters& wrath = menv[near_player().at(0)];
    EXPECT_EQ(wrath.attitude, ATT_HOSTILE);
    // A permanent being has no timer to send it away, so the enchantment that limits a stay must
    // be missing altogether and not just long.
    EXPECT_FALSE(has_enchantment(wrath, ENCH_ABJ));
    EXPECT_FALSE(has_enchantment(wrath, ENCH_SUMMON));
    EXPECT_EQ(spell_texts(), "");
}
