// The score entry at the end of a game: the score with its runes and the
// won-game bonus, the cause with the killer and its weapon, and the state
// taken from the player record.
#include "chronicle/score_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "combat/ouch.h"
#include "foundation/string_utils.h"
#include "item_rules/item_value.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "player/play_time.h"
#include "items/itemprop.h"
#include "monster_fixture.h"
#include "monster_rules/ench_changes.h"
#include "monsters/enchantments.h"
#include "monsters/monster_type.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "chronicle/kills.h"
#include "chronicle/score_entry_end.h"

namespace
{
class EndOfGameEntry : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        for (item_record& item : you.inv)
            item = item_record();
        you.gold = 0;
        you.experience = 0;
        you.num_turns = 1000;
        clear_message_history();
    }
    void TearDown() override
    {
        for (item_record& item : you.inv)
            item = item_record();
        for (item_record& item : mitm)
            item = item_record();
        *you.kills = kill_records();
        MonsterWorldTest::TearDown();
    }

    static void give_rune(int slot, int kind, int quantity)
    {
        item_record& rune = you.inv[slot];
        rune = item_record();
        rune.base_type = OBJ_MISCELLANY;
        rune.sub_type = MISC_RUNE_OF_ZOT;
        rune.plus = static_cast<short>(kind);
        rune.quantity = static_cast<short>(quantity);
    }

    static long pack_value()
    {
        long value = 0;
        for (const item_record& item : you.inv)
            if (is_valid_item(item))
                value += shop_price_of(item, true);
        return value;
    }

    static score_entry ended_by(int kind, int source = DEATH_SOURCE_NON_MONSTER,
                                const char* aux = nullptr)
    {
        return score_entry(10, source, kind, aux, false);
    }
};
} // namespace

TEST_F(EndOfGameEntry, ExperienceScoreBands)
{
    const struct
    {
        uint32_t experience;
        int32_t score;
    } cases[] = {{0, 0},
                 {10, 7},
                 {250000, 175000},
                 {250010, 175004},
                 {1000000, 475000},
                 {1000005, 475001},
                 {3000000, 875000},
                 {3000010, 875001},
                 {UINT32_MAX, 875000 + static_cast<int32_t>((UINT32_MAX - 3000000u) / 10)}};
    for (const auto& c : cases)
        EXPECT_EQ(c.score, experience_score(c.experience)) << c.experience;

    // Gold adds on; a game that is not won takes nothing from the pack.
    you.experience = 250000;
    you.gold = 55;
    give_rune(0, 3, 1);
    give_rune(1, 4, 1);
    give_rune(2, 5, 1);
    EXPECT_EQ(175055, ended_by(DEATH_LEAVING).score);
    EXPECT_EQ(175055, ended_by(DEATH_QUITTING).score);
}

TEST_F(EndOfGameEntry, RunesAndTheWonGameBonus)
{
    // Two of one kind and one of another.
    give_rune(0, 3, 2);
    give_rune(5, 10, 1);
    score_entry two = ended_by(DEATH_LEAVING);
    EXPECT_EQ(3, two.rune_count);
    EXPECT_EQ(2, two.rune_kinds);

    // Won with two kinds: only the turn bonus, plus what the pack is worth.
    you.num_turns = 49999;
    const double two_bonus = 2 * 250000 * (2 * 25000 / 50000.0);
    EXPECT_EQ(static_cast<int32_t>(pack_value() + two_bonus), ended_by(DEATH_WINNING).score);

    // Three kinds add (3 x 1000 + 2000) x 5 = 25000 as well.
    give_rune(6, 11, 1);
    const double three_bonus = 25000 + 3 * 250000 * (3 * 25000 / 50000.0);
    EXPECT_EQ(static_cast<int32_t>(pack_value() + three_bonus), ended_by(DEATH_WINNING).score);

    // Fifteen kinds after 49999 turns: 289000 and 3750000 x 7.5.
    for (int kind = 0; kind < 15; ++kind)
        give_rune(kind, kind, 1);
    score_entry fifteen = ended_by(DEATH_WINNING);
    EXPECT_EQ(15, fifteen.rune_kinds);
    EXPECT_EQ(static_cast<int32_t>(pack_value() + 289000 + 28125000), fifteen.score);

    // A very short won game is capped instead of overflowing.
    you.num_turns = 0;
    EXPECT_EQ(99999999, ended_by(DEATH_WINNING).score);
    you.experience = UINT32_MAX;
    you.gold = INT32_MAX;
    EXPECT_EQ(99999999, ended_by(DEATH_LEAVING).score);
}

TEST_F(EndOfGameEntry, BuggyRuneKindIsReportedAndCounted)
{
    give_rune(0, 70, 2);
    give_rune(1, 70, 1);
    const score_entry e = ended_by(DEATH_LEAVING);
    EXPECT_EQ(2, e.rune_kinds);
    EXPECT_EQ(3, e.rune_count);
    EXPECT_NE(std::string::npos, stored_texts().find("WARNING: Buggy rune in pack!"));
}

TEST_F(EndOfGameEntry, CauseOfDeath)
{
    monsters& orc = put_monster(MONS_ORC, coord_def(41, 35));
    orc.number = 4;
    const int source = monster_index(orc);

    // Poison names no killer even with a live monster as the source.
    const score_entry poisoned = ended_by(DEATH_POIS, source, "a poisoned dart");
    EXPECT_EQ("", poisoned.killer);
    EXPECT_EQ(source, poisoned.killer_monster_type);
    EXPECT_EQ(0, poisoned.killer_number);
    EXPECT_EQ("a poisoned dart", poisoned.kill_aux);

    // A monster's blow names it, its number and its weapon.
    mitm[7] = item_record();
    mitm[7].base_type = OBJ_WEAPONS;
    mitm[7].sub_type = WPN_HAND_AXE;
    mitm[7].quantity = 1;
    orc.inv[MSLOT_WEAPON] = 7;
    you.hp = 0;
    const score_entry hit = ended_by(DEATH_MON, source, "given");
    EXPECT_EQ(MONS_ORC, hit.killer_monster_type);
    EXPECT_EQ(4, hit.killer_number);
    EXPECT_EQ("an orc", hit.killer);
    EXPECT_EQ((mitm[7].flags & ISFLAG_IDENT_MASK), static_cast<uint32_t>(ISFLAG_IDENT_MASK));
    EXPECT_EQ(item_name(mitm[7], DESC_NOCAP_A, false, false, true, false, 0), hit.kill_aux);
    EXPECT_NE("given", hit.kill_aux);
    // A beam keeps its own text.
    EXPECT_EQ("a bolt", ended_by(DEATH_BEAM, source, "a bolt").kill_aux);

    // A dancing weapon is no wielder.
    orc.type = MONS_DANCING_WEAPON;
    EXPECT_EQ("given", ended_by(DEATH_MON, source, "given").kill_aux);
    orc.type = MONS_ORC;
    orc.inv[MSLOT_WEAPON] = NON_ITEM;

    // Shapeshifters say so.
    add_enchantment(orc, monster_enchantment(ENCH_GLOSHIFTER, 0, KC_OTHER, 1000));
    EXPECT_EQ("an orc (glowing shapeshifter)", ended_by(DEATH_MON, source).killer);

    // No monster there: the source is kept as given.
    const score_entry nobody = ended_by(DEATH_MON, 200);
    EXPECT_EQ(200, nobody.killer_monster_type);
    EXPECT_EQ("", nobody.killer);

    // A stat drained to nothing names an unknown source.
    EXPECT_EQ("unknown source", ended_by(DEATH_WEAKNESS).kill_aux);
    EXPECT_EQ("a potion", ended_by(DEATH_STUPIDITY, source, "a potion").kill_aux);
    EXPECT_EQ("", ended_by(DEATH_DRAINING).kill_aux);

    // Cause only: no player state.
    const score_entry cause(7, source, DEATH_MON, nullptr, true);
    EXPECT_EQ(7, cause.last_damage);
    EXPECT_EQ(-1, cause.score);
    EXPECT_EQ("", cause.name);
}

TEST_F(EndOfGameEntry, PlayerState)
{
    strcpy(you.your_name, "Grel");
    you.experience_level = 9;
    you.hp = 0;
    you.hp_max = 60;
    you.stat_str = 3;
    you.stat_int = 11;
    you.stat_dex = 14;
    you.duration[DUR_MIGHT] = 10; // +5 strength: more than there is
    you.skills.init(0);
    you.skills[SK_FIGHTING] = 27;
    you.skills[SK_AXES] = 27;
    you.skills[SK_DODGING] = 12;
    you.gold = 77;
    you.attribute[ATTR_GOLD_FOUND] = 500;
    you.attribute[ATTR_PURCHASES] = 300;
    you.birth_time = 1000;
    you.real_time = 400;
    // The play clock stands still at a time of the test's own, so the
    // seconds since the last count are exactly the 50 set here, however
    // long the machine takes.
    const time_t now = time(nullptr);
    play_clock = [now] { return now; };
    you.play_start_time = static_cast<int32_t>(now) - 50;
    you.num_turns = 1234;
    you.your_level = 4;
    you.wizard = true;
    kill_records& k = *you.kills;
    monsters rat;
    rat.type = MONS_RAT;
    k.record_kill(rat, 1, false);
    k.record_kill(rat, 2, true);
    k.categories[KC_OTHER].ghosts.push_back(kill_ghost{"The ghost of X", 1, 0});

    const time_t before = time(nullptr);
    const score_entry e = ended_by(DEATH_QUITTING);
    restore_play_clock();
    EXPECT_EQ("0.5.1", e.version);
    EXPECT_EQ("Grel", e.name);
    EXPECT_EQ(0, e.uid);
    EXPECT_EQ(9, e.xl);
    EXPECT_EQ(SP_HUMAN, e.species);
    EXPECT_EQ(you.job, e.job);
    EXPECT_EQ(SK_FIGHTING, e.top_skill);
    EXPECT_EQ(27, e.top_skill_level);
    EXPECT_EQ(std::string(skill_label(SK_FIGHTING)) + "," + skill_label(SK_AXES), e.skills_at_max);
    EXPECT_EQ(3, e.kills);
    EXPECT_EQ(0, e.hp);
    EXPECT_EQ(60, e.max_hp);
    EXPECT_EQ(player_max_hp_value(true, true), e.unrotted_max_hp);
    EXPECT_EQ(1, e.strength);
    EXPECT_EQ(11 - player_stat_modifier(STAT_INT), e.intelligence);
    EXPECT_EQ(GOD_NO_GOD, e.god);
    EXPECT_EQ(-1, e.piety);
    EXPECT_EQ(-1, e.penance);
    EXPECT_EQ(5, e.depth);
    EXPECT_EQ(BRANCH_MAIN_DUNGEON, e.branch);
    EXPECT_EQ(1000, e.start_time);
    EXPECT_GE(e.end_time, before);
    EXPECT_EQ(450, e.play_seconds);
    EXPECT_EQ(1234, e.turns);
    EXPECT_EQ(1, e.wizard);
    EXPECT_EQ(77, e.gold);
    EXPECT_EQ(500, e.gold_collected);
    EXPECT_EQ(300, e.gold_shop_spent);
    EXPECT_EQ(77, e.score);

    you.real_time = -1;
    EXPECT_EQ(-1, ended_by(DEATH_QUITTING).play_seconds);

    // With a god: piety and penance are kept.
    you.religion = static_cast<god_type>(2);
    you.piety = 90;
    you.penance[2] = 6;
    const score_entry devout = ended_by(DEATH_QUITTING);
    EXPECT_EQ(2, devout.god);
    EXPECT_EQ(90, devout.piety);
    EXPECT_EQ(6, devout.penance);
    you.penance[2] = 0;
    you.piety = 0;
    you.wizard = false;
    you.duration[DUR_MIGHT] = 0;
}
