// The brand stage of a blow, one row per brand over many seeded blows: the
// extra damage and the resistances that cut it, the messages, the side
// effects and the god conducts, for the player's blows and monsters'.
#include <climits>
#include <csignal>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "combat/melee.h"
#include "combat/ouch.h"
#include "combat_fixture.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "monsters/enchantments.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "player/conduct_turns.h"
#include "player/player.h"
#include "player_rules/player_conditions.h"
#include "religion/religion.h"
#include "world/los.h"

namespace
{
// The three stand in a row. A monster attacker is next to either defender, while the player
// strikes across the middle cell, which then stays empty.
const coord_def player_cell(40, 35);
const coord_def attacker_cell(41, 35);
const coord_def defender_cell(42, 35);

// The same value marks an empty monster slot, so it cannot be taken for a real monster type, but
// it must be sorted out before a monster is made from it.
constexpr int PLAYER = -1; // the player, as attacker or defender

// In how many of a row's blows the probe's value must change: none, at least one, or every one.
enum how_often
{
    NEVER,
    SOMETIMES,
    ALWAYS
};

// Runs after both fighters are made fresh and before the attack is built, so what it sets holds
// for one blow.
typedef void (*setup_fn)(actor& attacker, actor& defender);
// Read just before and just after the brand stage; only whether the two values differ is counted.
typedef int (*probe_fn)(const actor& attacker, const actor& defender);

void no_setup(actor&, actor&) {}
int no_probe(const actor&, const actor&) { return 0; }

// Leaves room to heal: the player drops to 2500 of 5000 and a monster to 50 of 100. At full health
// the vampiric brand changes nothing, as the unhurt row shows.
void hurt_attacker(actor& attacker, actor&)
{
    if (attacker.atype() == ACT_PLAYER)
        you.hp = you.hp_max / 2;
    else
        static_cast<monsters&>(attacker).hp = 50;
}
// With skill 7 the pain row allows 0 to 7 extra damage; without the skill its limit is 0.
void practised_necromancer(actor&, actor&) { you.skills[SK_NECROMANCY] = 7; }
void confusing_touch_of(int turns) { you.duration[DUR_CONFUSING_TOUCH] = turns; }
void long_touch(actor&, actor&) { confusing_touch_of(20); }
// With one turn left the blow must leave the duration as it is, whereas from 20 turns each blow
// must change it.
void spent_touch(actor&, actor&) { confusing_touch_of(1); }

int attacker_hp(const actor& attacker, const actor&) { return attacker.hit_points(); }
// This probe and the next read the player directly, so they suit rows where the poison or the
// touch is the player's own.
int player_poison(const actor&, const actor&) { return you.duration[DUR_POISONING]; }
int touch(const actor&, const actor&) { return you.duration[DUR_CONFUSING_TOUCH]; }
// Goes from 0 to 1 when the blow removes the defender.
int defender_gone(const actor&, const actor& defender) { return !defender.alive(); }

struct brand_row
{
    const char* label;
    int brand;
    int attacker_type; // PLAYER or a monster type
    int defender_type; // PLAYER or a monster type
    // Stands for the damage of the blow before its brand, and the extra damage follows from it: 10
    // gives 1 to 5 for flaming, and 2 to 10 on an ice beast.
    int damage;
    setup_fn setup;
    probe_fn probe;
    how_often effect;
    // Both bounds are inclusive and hold for each blow; a row does not demand that either end is
    // reached.
    int extra_least;
    int extra_most;
    const char* must;  // seen in some blow ("" for no demand)
    const char* never; // seen in no blow; "" for no text at all, null for no demand
    int conduct;       // judged in every blow, or 0 for none ever
    // Compared with the penance only when the conduct is above 0; for 0 and -1 it is not read.
    int conduct_level;
};

// What the blows of one row did, gathered together.
struct outcome
{
    // The two extremes start at the wrong ends so that the first blow sets both.
    int extra_least = INT_MAX;
    int extra_most = INT_MIN;
    int changed = 0;
    int banished = 0;
    std::set<std::string> texts;
    std::set<int> conducts; // Zin's penance after each blow: the deed's level, 0 for none
};

// A row is played by run_row: it clears the monsters, then for each blow renews the player and the
// fighters, applies the row's setup, sets brand and damage on a new melee_context and calls only
// apply_damage_brand. The results add up in an outcome, which the tests compare with the row. All
// fighters live in global records, so the renewal before each blow is what keeps the blows
// independent.
class MeleeBrandsTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        you.religion = GOD_ZIN; // a god who judges deeds
        take_messages();
    }

    void TearDown() override
    {
        you.penance.init(0);
        CombatTest::TearDown();
    }

    static void clear_monsters()
    {
        for (int i = 0; i < MAX_MONSTERS; ++i)
            if (menv[i].type != -1)
            {
                // The bounds are tested before the grid is indexed, and the cell is freed only if
                // it still points at this monster, so another one's entry is not wiped.
                if (in_bounds(menv[i].pos()) && mgrd(menv[i].pos()) == i)
                    mgrd(menv[i].pos()) = NON_MONSTER;
                menv[i] = monsters();
            }
    }

    // A monster of the type on the cell with 100 hit points and a plain
    // long sword; one that died or left comes back.
    static monsters& fresh_monster(int index, int type, const coord_def& where)
    {
        monsters& mon = menv[index];
        // A survivor keeps its slot and is only refreshed; a slot that is empty or holds another
        // type is built from nothing.
        if (mon.type != type)
        {
            if (mon.type != -1 && in_bounds(mon.pos()) && mgrd(mon.pos()) == index)
                mgrd(mon.pos()) = NON_MONSTER;
            mon = monsters();
            mon.type = type;
            mon.position = where;
            mgrd(where) = index;
        }
        // Works from the type set above, so it has to come after it.
        fill_monster_from_species(mon);
        mon.enchantments.clear();
        // Set after the species fill so that the 100 stands whatever the fill gave.
        mon.hp = mon.max_hp = 100;
        mon.behaviour = BEH_SEEK;
        mon.attitude = ATT_HOSTILE;
        // A survivor that the last blow moved, as distortion can do, is brought back to its cell.
        if (mon.pos() != where)
            mon.move_to_pos(where);
        // Slot 0 uses item 1 and slot 2 uses item 3, so attacker and defender do not share a
        // sword.
        item_record& sword = mitm[index + 1];
        sword.clear();
        sword.base_type = OBJ_WEAPONS;
        sword.sub_type = WPN_LONG_SWORD;
        sword.quantity = 1;
        mon.inv[MSLOT_WEAPON] = static_cast<short>(index + 1);
        return mon;
    }

    static void fresh_player()
    {
        // Ends poison and the confusing touch left by the last blow, which would otherwise upset
        // the probes.
        you.duration.init(0);
        you.hp = you.hp_max = 5000;
        you.experience = 2000;
        // Takes back the necromancy a setup gave, so that the unpractised rows start from 0.
        you.skills.init(0);
        you.banished = false;
        if (you.pos() != player_cell)
            you.move_to_pos(player_cell);
        // A fresh sword for each blow, without the mark that its brand is known.
        equip_item(0, EQ_WEAPON, OBJ_WEAPONS, WPN_LONG_SWORD);
        // Zin takes the level of each deed he judges here as penance.
        you.religion = GOD_ZIN;
        you.piety = 150;
        // Starting from 0, the penance read after the blow is that blow's alone.
        you.penance.init(0);
        reset_conduct_message_turns();
    }

    static actor& fresh_actor(int index, int type, const coord_def& where)
    {
        // The slot and the cell are not used for the player, who is placed by fresh_player.
        if (type == PLAYER)
            return you;
        return fresh_monster(index, type, where);
    }

    static outcome run_row(const brand_row& r, int blows)
    {
        clear_monsters();
        outcome out;
        for (int blow = 0; blow < blows; ++blow)
        {
            fresh_player();
            actor& attacker = fresh_actor(0, r.attacker_type, attacker_cell);
            actor& defender = fresh_actor(2, r.defender_type, defender_cell);
            // Sight has to be current before the attack is built, because the attack notes then
            // whether the defender is seen.
            update_player_los();
            // Comes after the renewal, which would otherwise wipe the hit points, skills or
            // durations it sets.
            r.setup(attacker, defender);

            melee_context attk(&attacker, &defender, true, 0);
            // Brand and damage are put in by hand because the stages that would normally work them
            // out are not run.
            attk.brand = r.brand;
            attk.damage_done = r.damage;
            const int before = r.probe(attacker, defender);
            // The returned truth value adds 1 for a blow that banished the defender and 0 for any
            // other.
            out.banished += attk.apply_damage_brand();
            // Counts a blow once however large the change: healing from 2500 to 2503 adds 1.
            out.changed += r.probe(attacker, defender) != before;
            out.extra_least = std::min(out.extra_least, attk.extra_damage);
            out.extra_most = std::max(out.extra_most, attk.extra_damage);
            out.conducts.insert(you.penance[GOD_ZIN]);
            for (const auto& message : take_messages())
                out.texts.insert(message.second);
            // Some brands leave their text in the attack instead of printing it. An empty one is
            // skipped, as it would show up as "[]" and fail the rows that want no text.
            if (!attk.effect_message.empty())
                out.texts.insert(attk.effect_message);
        }
        return out;
    }

    // Looks for a part of a text, so a row can leave out an ending that varies, such as the
    // punctuation after "The orc convulses".
    static bool any_text_has(const outcome& out, const std::string& part)
    {
        for (const std::string& text : out.texts)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
};
} // namespace

TEST_F(MeleeBrandsTest, EveryBrandDoesWhatItSays)
{
    // clang-format off
    const brand_row rows[] = {
        // label, brand, attacker, defender, damage, setup, probe, effect, extra least, most,
        // must, never, conduct, its level
        {"normal", SPWPN_NORMAL, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"protection", SPWPN_PROTECTION, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"speed", SPWPN_SPEED, MONS_ORC, PLAYER, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"reaching", SPWPN_REACHING, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"another fixed artefact", SPWPN_START_FIXEDARTS, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"flaming", SPWPN_FLAMING, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 1, 5, "You burn the goblin.", nullptr, 0, 0},
        {"flaming on ice", SPWPN_FLAMING, MONS_ORC, MONS_ICE_BEAST, 10, no_setup, no_probe, NEVER, 2, 10, "The orc melts the ice beast", nullptr, 0, 0},
        {"flaming on the fire-proof", SPWPN_FLAMING, PLAYER, MONS_FIRE_ELEMENTAL, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"freezing", SPWPN_FREEZING, MONS_ORC, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 1, 5, "The orc freezes the goblin.", nullptr, 0, 0},
        {"freezing on the cold-proof", SPWPN_FREEZING, PLAYER, MONS_SMALL_SIMULACRUM, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"holy wrath on the living", SPWPN_HOLY_WRATH, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"holy wrath on the undead", SPWPN_HOLY_WRATH, PLAYER, MONS_WRAITH, 10, no_setup, no_probe, NEVER, 1, 15, "The wraith convulses!", nullptr, 0, 0},
        {"electrocution", SPWPN_ELECTROCUTION, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 24, "There is a sudden explosion of sparks!", nullptr, 0, 0},
        {"electrocution of the player", SPWPN_ELECTROCUTION, MONS_ORC, PLAYER, 10, no_setup, no_probe, NEVER, 0, 24, "You are electrocuted!", nullptr, 0, 0},
        {"electrocution in the air", SPWPN_ELECTROCUTION, PLAYER, MONS_GIANT_MOSQUITO, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"orc slaying", SPWPN_ORC_SLAYING, PLAYER, MONS_ORC, 10, no_setup, no_probe, NEVER, 1, 15, "The orc convulses", nullptr, 0, 0},
        {"orc slaying on a goblin", SPWPN_ORC_SLAYING, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"dragon slaying", SPWPN_DRAGON_SLAYING, PLAYER, MONS_DRAGON, 10, no_setup, no_probe, NEVER, 1, 15, "The dragon convulses", nullptr, 0, 0},
        {"dragon slaying on an orc", SPWPN_DRAGON_SLAYING, PLAYER, MONS_ORC, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"venom", SPWPN_VENOM, MONS_ORC, PLAYER, 10, no_setup, player_poison, SOMETIMES, 0, 0, "You are poisoned.", nullptr, 0, 0},
        {"the Staff of Duvadi", SPWPN_STAFF_OF_DUVADI, MONS_ORC, PLAYER, 10, no_setup, player_poison, SOMETIMES, 0, 0, "You are poisoned.", nullptr, 0, 0},
        {"draining", SPWPN_DRAINING, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 5, "You drain the goblin!", nullptr, -1, 0},
        {"vorpal", SPWPN_VORPAL, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 1, 5, "", "", 0, 0},
        {"vampiric, unhurt", SPWPN_VAMPIRICISM, PLAYER, MONS_GOBLIN, 10, no_setup, attacker_hp, NEVER, 0, 0, "", "", 0, 0},
        {"vampiric", SPWPN_VAMPIRICISM, PLAYER, MONS_GOBLIN, 10, hurt_attacker, attacker_hp, SOMETIMES, 0, 0, "You feel better.", nullptr, -1, 0},
        {"vampiric, a monster", SPWPN_VAMPIRICISM, MONS_ORC, PLAYER, 10, hurt_attacker, attacker_hp, SOMETIMES, 0, 0, "The orc draws strength from your injuries!", nullptr, 0, 0},
        {"vampiric on the undead", SPWPN_VAMPIRICISM, PLAYER, MONS_WRAITH, 10, hurt_attacker, attacker_hp, NEVER, 0, 0, "", "", 0, 0},
        {"pain", SPWPN_PAIN, PLAYER, MONS_GOBLIN, 10, practised_necromancer, no_probe, NEVER, 0, 7, "The goblin writhes in agony.", nullptr, CONDUCT_NECROMANCY, 4},
        {"pain, unpractised", SPWPN_PAIN, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 0, "", nullptr, CONDUCT_NECROMANCY, 4},
        {"pain on the undead", SPWPN_PAIN, PLAYER, MONS_WRAITH, 10, practised_necromancer, no_probe, NEVER, 0, 0, "", "", 0, 0},
        {"distortion", SPWPN_DISTORTION, PLAYER, MONS_GOBLIN, 10, no_setup, defender_gone, SOMETIMES, 0, 30, "Space bends around the goblin.", nullptr, 0, 0},
        // A chaos blow strikes with a brand drawn at random, so only the bounds
        // hold here; the draw and its effects have their own tests.
        {"chaos", SPWPN_CHAOS, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0, 100, "", nullptr, -1, 0},
        {"the confusing touch", SPWPN_CONFUSE, PLAYER, MONS_GOBLIN, 10, long_touch, touch, ALWAYS, 0, 0, "", nullptr, 0, 0},
        {"the spent confusing touch", SPWPN_CONFUSE, PLAYER, MONS_GOBLIN, 10, spent_touch, touch, NEVER, 0, 0, "", nullptr, 0, 0},
        {"confusion on the player", SPWPN_CONFUSE, MONS_ORC, PLAYER, 10, no_setup, no_probe, NEVER, 0, 0, "", "", 0, 0},
    };
    // clang-format on
    for (const brand_row& r : rows)
    {
        const outcome out = run_row(r, 100);
        // Joined for the failure messages, and also used to check that nothing was said: it stays
        // empty only if no text was gathered.
        std::string texts;
        for (const std::string& text : out.texts)
            texts += "[" + text + "]";
        EXPECT_GE(out.extra_least, r.extra_least) << r.label;
        EXPECT_LE(out.extra_most, r.extra_most) << r.label;
        // The 100 is the number of blows given to run_row above, so the two must change together.
        // The -1 stands for "sometimes" and leads to the check for at least one change.
        const int expected_changes = r.effect == NEVER ? 0 : r.effect == ALWAYS ? 100 : -1;
        if (expected_changes >= 0)
        {
            EXPECT_EQ(expected_changes, out.changed) << r.label;
        }
        else
        {
            EXPECT_GT(out.changed, 0) << r.label;
        }
        if (*r.must)
        {
            EXPECT_TRUE(any_text_has(out, r.must)) << r.label << ": " << texts;
        }
        // Three cases: a text that must not appear, an empty string for silence, and null for no
        // check.
        if (r.never && *r.never)
        {
            EXPECT_FALSE(any_text_has(out, r.never)) << r.label << ": " << texts;
        }
        else if (r.never)
        {
            EXPECT_EQ("", texts) << r.label;
        }
        // A conduct of -1 is judged on some blows, at a level not fixed here.
        if (r.conduct > 0)
        {
            // A set with this one level means that every blow was judged, and judged alike: the
            // pain rows expect {4}.
            EXPECT_EQ(std::set<int>{r.conduct_level}, out.conducts) << r.label;
        }
        else if (r.conduct == 0)
        {
            EXPECT_EQ(std::set<int>{0}, out.conducts) << r.label;
        }
        else
        {
            // At least two different penances over the blows, such as 0 and some level, show that
            // the judging varies.
            EXPECT_GT(out.conducts.size(), 1u) << r.label;
        }
        // Only distortion sends a defender away.
        if (r.brand != SPWPN_DISTORTION)
        {
            EXPECT_EQ(0, out.banished) << r.label;
        }
    }
}

TEST_F(MeleeBrandsTest, DistortionReportsABanishment)
{
    const brand_row distortion = {"",
                                  SPWPN_DISTORTION,
                                  PLAYER,
                                  MONS_GOBLIN,
                                  10,
                                  no_setup,
                                  defender_gone,
                                  SOMETIMES,
                                  0,
                                  30,
                                  "",
                                  nullptr,
                                  0,
                                  0};
    // Three times the blows of the table, since a banishment is only one of the things distortion
    // may do.
    const outcome out = run_row(distortion, 300);
    EXPECT_GT(out.banished, 0);
}

TEST_F(MeleeBrandsTest, ABrandSeenAtWorkBecomesKnown)
{
    const brand_row flaming = {
        "", SPWPN_FLAMING, PLAYER, MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 1, 5, "", nullptr, 0,
        0};
    // One blow is enough, because flaming adds at least 1 damage here. The flag can be read
    // afterwards since the sword is renewed at the start of a blow and not at its end.
    run_row(flaming, 1);
    EXPECT_NE(0u, you.inv[0].flags & ISFLAG_TYPE_KNOWN);

    // A brand that did nothing tells nothing.
    const brand_row normal = {
        "", SPWPN_NORMAL, PLAYER,  MONS_GOBLIN, 10, no_setup, no_probe, NEVER, 0,
        0,  "",           nullptr, 0,           0};
    run_row(normal, 1);
    // The blow got a new sword, so the flag set by the flaming one cannot linger here.
    EXPECT_EQ(0u, you.inv[0].flags & ISFLAG_TYPE_KNOWN);
}

using MeleeBrandsDeathTest = MeleeBrandsTest;

// No touch is running in this test, so the brand stage must stop at its assertion.
TEST_F(MeleeBrandsDeathTest, TheConfusingTouchMustBeRunning)
{
    monsters& goblin = put_fighter(MONS_GOBLIN, attacker_cell);
    // The block runs in a child process, so the abort does not end the test program. The text is
    // matched against what the child writes to the error stream, so changing the asserted
    // condition or the name of its source file means changing it here too.
    EXPECT_EXIT(
        {
            melee_context attk(&you, &goblin, true);
            attk.brand = SPWPN_CONFUSE;
            attk.damage_done = 5;
            attk.apply_damage_brand();
        },
        testing::KilledBySignal(SIGABRT),
        testing::HasSubstr("ASSERT(you.duration[DUR_CONFUSING_TOUCH]) in 'melee_brands.cc'"));
}
