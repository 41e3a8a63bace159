// God powers used through the activation frame: their own checks, their
// effects, the Invocations practice and the costs, with a level-change
// double behind Lugonu's ways in and out of the Abyss.
#include "magic/abl-show-god.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "actions/delay.h"
#include "actions/level_change.h"
#include "frontend/headless_driver.h"
#include "level_change_fixture.h"
#include "magic/abl-show-activate.h"
#include "magic/abl-show-god-powers.h"
#include "magic/abl-show-table.h"
#include "magic/abl-show.h"
#include "magic/spl-util.h"
#include "monsters/monster_record.h"
#include "monsters/monster_type.h"
#include "monsters/species.h"
#include "player/mutation.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "chronicle/notes.h"
#include "religion/religion.h"

namespace
{
// Keys for the aiming prompts, handed out one at a time as the game asks
// (the prompts drop what the buffer holds); asking past them stops the
// tests.
std::deque<int> aim_keys;
// Installed as the headless key source, so a prompt that wants a key calls it directly. It aborts
// when the queue is empty because a made-up key could keep a prompt asking for ever, and a failed
// expectation would not stop the loop inside the game.
int next_aim_key()
{
    if (aim_keys.empty())
    {
        fprintf(stderr, "a prompt asked for more keys than the test gave\n");
        std::abort();
    }
    // Copied before the pop, which destroys the element at the front.
    const int key = aim_keys.front();
    aim_keys.pop_front();
    return key;
}

// Adds a worshipper with known magic, piety and food to the level-change fixture. Most aims come
// from aim_keys through the key source, and last_descent, from the fixture, records the level
// changes that powers ask for.
class GodPowerTest : public LevelChangeTest
{
protected:
    void SetUp() override
    {
        LevelChangeTest::SetUp();
        save_rng_state();
        seed_random(148);
        you.religion = GOD_LUGONU;
        // The figure that later checks compare with: piety still at 150 means nothing was charged,
        // and less means the power was paid for.
        you.piety = 150;
        you.skills.init(0);
        // Practice is measured from zero, so any amount found after a power was used was earned by
        // it.
        you.skill_points.init(0);
        you.skills[SK_INVOCATIONS] = 6;
        you.exp_pool = 5000;
        you.nutrition = 6000;
        you.hunger_state = HUNGER_SATIATED;
        you.mp_gain_offset = HP_MP_OFFSET_BIAS + 40;
        recompute_max_mp();
        // Set after the maximum is worked out, which has to be high enough to hold the 20 points
        // that the cost checks count down from.
        you.mp = 20;
        you.turn_is_over = false;
        // The targeting cursor starts on the player.
        saved_default_target = options.default_target;
        // With the cursor on the player, aims are counted in steps from there: "l." means one
        // square east and select, "lll." means three.
        options.default_target = false;
        // Emptied before the source is attached, so that keys left by another test cannot answer
        // the first prompt of this one.
        aim_keys.clear();
        set_headless_key_source(next_aim_key);
        stored_texts();
    }
    bool saved_default_target = false;
    // Detaches the key source first, so nothing asks the queue for keys once it is cleared, then
    // undoes the option, the generator and the religion before the base class cleans up.
    void TearDown() override
    {
        set_headless_key_source(nullptr);
        aim_keys.clear();
        options.default_target = saved_default_target;
        restore_rng_state();
        you.religion = GOD_NO_GOD;
        LevelChangeTest::TearDown();
    }
    // Uses a power with no chance of failure and without the player's ability list, so a test need
    // not arrange for the god to have granted it. What comes back is whether the activation went
    // through.
    static bool use(int ability)
    {
        talent t;
        t.which = ability;
        t.fail = 0;
        return activate_ability(t);
    }
    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
    // A monster of the type with its species row, in the first free slot.
    static monsters& put(int type, const coord_def& where, monster_attitude att = ATT_HOSTILE)
    {
        const int index = free_monster_slot(MAX_MONSTERS);
        monsters& mon = menv[index];
        // Wipes the slot before it is filled, so nothing from a former occupant is carried into
        // the new monster.
        mon = monsters();
        mon.type = type;
        mon.position = where;
        mon.attitude = att;
        // Has to follow the type, which selects the species row that is read.
        fill_monster_from_species(mon);
        mon.behaviour = BEH_SEEK;
        mon.foe = MHITYOU;
        // The grid and the monster's own position must agree, as the game finds the monster on a
        // square through this index.
        mgrd(where) = index;
        return mon;
    }
    // Each live monster adds one, true counting as 1. Tests take the difference of two counts, so
    // monsters that were already there do no harm.
    static int monster_count()
    {
        int n = 0;
        for (const monsters& mon : menv)
            n += mon.alive();
        return n;
    }
};
} // namespace

// Each row puts the player on a kind of level where the power makes no sense: leaving the Abyss
// from the dungeon, entering it from inside or from Pandemonium, or corrupting what is corrupt
// already.
TEST_F(GodPowerTest, LugonuRefusesTheAbyssWaysWhereTheyCannotLeadAndChargesNothing)
{
    const struct
    {
        int ability;
        level_kind_type kind;
        const char* message;
    } cases[] = {
        {ABIL_DEPART_THE_ABYSS, LEVEL_DUNGEON, "You aren't in the Abyss!"},
        {ABIL_ENTER_THE_ABYSS, LEVEL_ABYSS, "You're already here!"},
        {ABIL_ENTER_THE_ABYSS, LEVEL_PANDEMONIUM, "That doesn't work from Pandemonium."},
        {ABIL_CORRUPT, LEVEL_ABYSS, "This place is already infused with evil and corruption."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        go_to(BRANCH_MAIN_DUNGEON, 5, c.kind);
        // Clears the record of the last level change, so that a count of 0 after the power proves
        // that this row asked for none.
        last_descent = descent_call();
        const int mp = you.mp;
        EXPECT_FALSE(use(c.ability));
        EXPECT_TRUE(has(stored_texts(), c.message));
        EXPECT_EQ(mp, you.mp);
        EXPECT_EQ(150, you.piety);
        EXPECT_FALSE(you.turn_is_over);
        EXPECT_EQ(0, last_descent.count);
    }
}

TEST_F(GodPowerTest, DepartingTheAbyssLeavesThroughItsExitPractisesAndPays)
{
    // The level kind has to be the Abyss before the power is used, since the same power is refused
    // from the dungeon.
    go_to(BRANCH_MAIN_DUNGEON, 5, LEVEL_ABYSS);
    EXPECT_TRUE(use(ABIL_DEPART_THE_ABYSS));
    EXPECT_EQ(DNGN_EXIT_ABYSS, last_descent.forced_feature);
    EXPECT_GT(you.skill_points[SK_INVOCATIONS], 0);
    // One point of the 20 is paid. The piety check below is looser, asking just that some was
    // taken.
    EXPECT_EQ(19, you.mp);
    EXPECT_LT(you.piety, 150);
    EXPECT_TRUE(you.turn_is_over);
}

TEST_F(GodPowerTest, EnteringTheAbyssTakesItsTollAndIsNotNoted)
{
    go_to(BRANCH_MAIN_DUNGEON, 5, LEVEL_DUNGEON);
    // At one hit point the maximum falls and comes back to 1, and the
    // current points stay at 1.
    you.hp = you.hp_max = 1;
    // The bare bias, with no gain added to it, where SetUp adds 40 for magic; this keeps a
    // recomputed maximum at the low value the test is about.
    you.hp_gain_offset = HP_MP_OFFSET_BIAS;
    EXPECT_TRUE(use(ABIL_ENTER_THE_ABYSS));
    EXPECT_EQ(DNGN_ENTER_ABYSS, last_descent.forced_feature);
    EXPECT_EQ(LEVEL_ABYSS, you.level_type);
    EXPECT_EQ(1, you.hp_max);
    EXPECT_EQ(1, you.hp);
    // Less than 11 left means that at least 10 of the 20 points went.
    EXPECT_LT(you.mp, 20 - 9);
    // Goes through the whole journal, because a note about being cast into the Abyss could stand
    // anywhere in it.
    for (const note_view note : journal_notes)
        EXPECT_FALSE(has(describe_note(note, false, false, true), "Cast into"))
            << describe_note(note);
    // Note taking must still be on afterwards: leaving it switched off would also keep the note
    // out, and would lose the later ones.
    EXPECT_TRUE(notes_active());
    // Unlike leaving the Abyss, which practises the skill, going in earns none.
    EXPECT_EQ(0, you.skill_points[SK_INVOCATIONS]);
}

TEST_F(GodPowerTest, ZadavizAndZorUzodPowersTakeEffectAndPractise)
{
    you.religion = GOD_ZADAVIZ;
    EXPECT_TRUE(use(ABIL_MIGHT));
    EXPECT_GT(you.duration[DUR_MIGHT], 0);
    // Kept as the mark for the second power, since the skill points are not reset between the two
    // and a check against zero would pass on the first power's practice.
    const int practised = you.skill_points[SK_INVOCATIONS];
    EXPECT_GT(practised, 0);

    you.religion = GOD_ZOR_UZOD;
    // Lowered from 20 to leave room below the maximum, so that the channelled energy can show as a
    // gain.
    you.mp = 5;
    EXPECT_TRUE(use(ABIL_CHANNEL_ENERGY));
    EXPECT_TRUE(has(stored_texts(), "You channel some magical energy."));
    EXPECT_GT(you.mp, 5);
    EXPECT_GT(you.skill_points[SK_INVOCATIONS], practised);
}

TEST_F(GodPowerTest, RenouncingAsksTwiceAndTakesTheTurnEitherWay)
{
    // Yes to the first question and no to the second: the player keeps the god, yet the call
    // succeeds and the turn is gone.
    keys("Yn");
    EXPECT_TRUE(use(ABIL_RENOUNCE_RELIGION));
    EXPECT_EQ(GOD_LUGONU, you.religion);
    EXPECT_TRUE(you.turn_is_over);

    // Cleared so that the second round has to set it again by itself.
    you.turn_is_over = false;
    keys("YY");
    EXPECT_TRUE(use(ABIL_RENOUNCE_RELIGION));
    EXPECT_EQ(GOD_NO_GOD, you.religion);
    EXPECT_TRUE(you.turn_is_over);
}

// Rows fall into powers that turn themselves down, such as reciting to nobody, and powers given up
// at the aim with escape. For banishment the full stop picks the player's own square and Y
// confirms it.
TEST_F(GodPowerTest, PowersRefusedByTheirOwnChecksOrCancelledCostNothing)
{
    const struct
    {
        god_type god;
        int ability;
        const char* keys;
        const char* message;
    } cases[] = {
        {GOD_ZIN, ABIL_RECITE, "", "There's no-one here to preach to!"},
        {GOD_ZIN, ABIL_SANCTUARY, "", "There's already a sanctuary in place on this level."},
        {GOD_ZIN, ABIL_CURE_ALL_MUTATIONS, "", ""},
        {GOD_ZOR_UZOD, ABIL_FORGET_SPELL, "", "You don't know any spells."},
        {GOD_VEDIREDI, ABIL_PURIFICATION, "", "Nothing ails you!"},
        {GOD_VEDIREDI, ABIL_DIVINE_VIGOUR, "", ""},
        {GOD_LUGONU, ABIL_BANISH, ".Y", "You cannot banish yourself!"},
        {GOD_MAKHLEB, ABIL_MINOR_DESTRUCTION, "\x1b", ""},
        {GOD_DOVEZIZEZAVIR, ABIL_ENSLAVE_UNDEAD, "\x1b", ""},
        {GOD_BEOGH, ABIL_SMITING, "\x1b", ""},
        {GOD_ROVIRAV_EZIDI, ABIL_DRAW_ONE, "", ""},
        // Without a deck, a book or a weapon to work on.
        {GOD_ROVIRAV_EZIDI, ABIL_PEEK_AT_TWO, "", ""},
        {GOD_ROVIRAV_EZIDI, ABIL_TRIPLE_DRAW, "", ""},
        {GOD_ROVIRAV_EZIDI, ABIL_MARK_FOUR, "", ""},
        {GOD_ROVIRAV_EZIDI, ABIL_STACK_FIVE, "", ""},
        {GOD_VEZU, ABIL_BURN_SPELLBOOKS, "", ""},
        {GOD_VEDIREDI, ABIL_DESTROY_WEAPONS, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ability);
        you.religion = c.god;
        // Set for the sanctuary row and cleared for the others, so that one row's obstacle is not
        // met by the next.
        env.sanctuary_time = c.ability == ABIL_SANCTUARY ? 5 : 0;
        // Divine vigour already running cannot be had again.
        you.duration[DUR_DIVINE_VIGOUR] = c.ability == ABIL_DIVINE_VIGOUR ? 10 : 0;
        for (const char* k = c.keys; *k; ++k)
            aim_keys.push_back(static_cast<unsigned char>(*k));
        const int mp = you.mp;
        stored_texts();
        EXPECT_FALSE(use(c.ability));
        const std::string all = stored_texts();
        EXPECT_TRUE(has(all, c.message)) << all;
        EXPECT_EQ(mp, you.mp);
        // Piety is not reset between rows, so a charge made by an earlier row would show here as
        // well.
        EXPECT_EQ(150, you.piety);
        EXPECT_FALSE(you.turn_is_over);
        EXPECT_EQ(0, you.skill_points[SK_INVOCATIONS]);
        // The mark that a god is acting must be lifted on the way out of a refusal too, or later
        // events would be put down to the god.
        EXPECT_FALSE(yorel_state.is_god_acting());
    }
    // The level's sanctuary timer and the vigour are global state and outlive the loop, so both
    // are cleared by hand.
    env.sanctuary_time = 0;
    you.duration[DUR_DIVINE_VIGOUR] = 0;
}

TEST_F(GodPowerTest, PowersTakeEffectPractiseAndPay)
{
    const struct
    {
        god_type god;
        int ability;
        const char* message;
        int duration; // a duration the power starts, or -1
        // The exact number of monsters the power adds, so calling too many fails as surely as
        // calling none.
        int new_monsters;
        // Told apart row by row because the skill is not practised by all of them: Brothers in
        // Arms leaves it at zero.
        bool practised;
    } cases[] = {
        {GOD_ZIN, ABIL_VITALISATION, "", DUR_DIVINE_STAMINA, 0, true},
        {GOD_SHINING_ONE, ABIL_DIVINE_SHIELD, "", DUR_DIVINE_SHIELD, 0, true},
        {GOD_SHINING_ONE, ABIL_SUMMON_DIVINE_WARRIOR, "", -1, 1, true},
        {GOD_DOVEZIZEZAVIR, ABIL_RECALL_UNDEAD_SLAVES,
         "Nothing appears to have answered your call.", -1, 0, true},
        {GOD_DOVEZIZEZAVIR, ABIL_INVOKE_DEATH, "", -1, 1, true},
        {GOD_DEROVERIDED, ABIL_ANIMATE_REMAINS, "There are no remains here to animate!", -1, 0,
         true},
        {GOD_MAKHLEB, ABIL_LESSER_SERVANT_OF_MAKHLEB, "", -1, 1, true},
        {GOD_MAKHLEB, ABIL_GREATER_SERVANT_OF_MAKHLEB, "", -1, 1, true},
        {GOD_VEZU, ABIL_BROTHERS_IN_ARMS, "", -1, 1, false},
        {GOD_VEDIREDI, ABIL_DIVINE_VIGOUR, "", DUR_DIVINE_VIGOUR, 0, true},
        {GOD_BEOGH, ABIL_RECALL_ORCISH_FOLLOWERS, "Nothing appears to have answered your call.", -1,
         0, true},
        // Last: the sanctuary keeps the dead from rising.
        {GOD_ZIN, ABIL_SANCTUARY, "", -1, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ability);
        you.religion = c.god;
        // Piety, magic, turn and practice are put back before each power, since the one before has
        // paid and practised, and the checks below count from these values.
        you.piety = 150;
        you.mp = 20;
        you.turn_is_over = false;
        you.skill_points[SK_INVOCATIONS] = 0;
        env.sanctuary_time = 0;
        // Counted for each row because servants from earlier rows stay on the level; the check
        // looks at the increase.
        const int before = monster_count();
        stored_texts();
        EXPECT_TRUE(use(c.ability));
        const std::string all = stored_texts();
        EXPECT_TRUE(has(all, c.message)) << all;
        // Rows that start no duration hold -1, which must not be used as an index.
        if (c.duration >= 0)
        {
            EXPECT_GT(you.duration[c.duration], 0);
        }
        if (c.ability == ABIL_SANCTUARY)
        {
            EXPECT_GT(env.sanctuary_time, 0);
        }
        EXPECT_EQ(before + c.new_monsters, monster_count()) << all;
        // Compares two truth values, so a power that practises when it should not fails as well.
        EXPECT_EQ(c.practised, you.skill_points[SK_INVOCATIONS] > 0);
        EXPECT_TRUE(you.turn_is_over);
        // Either kind of payment will do, as some powers may charge magic and others piety.
        EXPECT_TRUE(you.mp < 20 || you.piety < 150);
        EXPECT_FALSE(yorel_state.is_god_acting());
    }
    env.sanctuary_time = 0;
}

TEST_F(GodPowerTest, VedirediRestoresAndHealsThePlayer)
{
    you.religion = GOD_VEDIREDI;
    // Three points under the maximum, whatever that is on this player, so there is something to
    // restore and the result can be compared with the maximum itself.
    you.stat_str = you.stat_str_max - 3;
    EXPECT_TRUE(use(ABIL_RESTORATION));
    EXPECT_EQ(you.stat_str_max, you.stat_str);
    EXPECT_GT(you.skill_points[SK_INVOCATIONS], 0);

    // Brought down by hand so that healing has room to show; the same is done with confusion
    // below, as purification is refused when nothing ails the player.
    you.hp = 10;
    EXPECT_TRUE(use(ABIL_LESSER_SELF_HEALING));
    EXPECT_GT(you.hp, 10);

    you.duration[DUR_CONF] = 5;
    EXPECT_TRUE(use(ABIL_PURIFICATION));
    EXPECT_EQ(0, you.duration[DUR_CONF]);
}

TEST_F(GodPowerTest, GentleBendSpaceBlinksAndHurtsOnlyThePlayer)
{
    // Invocations 1, boosted to 2: the power is 6 and never bends sharply.
    you.skills[SK_INVOCATIONS] = 1;
    // Stands next to the player, where a sharp bend would be expected to reach it, and the
    // reference is used again after the loop to show that it was not harmed.
    monsters& near = put(MONS_GOBLIN, you.pos() + coord_def(1, 0));
    const int goblin_hp = near.hp;
    // Repeated because both the blink and the damage are random; hit points go back to 100 each
    // time so that the bounds hold for a single use.
    for (int i = 0; i < 5; ++i)
    {
        you.hp = 100;
        you.turn_is_over = false;
        EXPECT_TRUE(use(ABIL_BEND_SPACE));
        const std::string all = stored_texts();
        EXPECT_TRUE(has(all, "Space bends around you!")) << all;
        EXPECT_FALSE(has(all, "sharply")) << all;
        // Together with the next bound this puts the damage between 1 and 4 points: it must hurt,
        // but not by more.
        EXPECT_GE(you.hp, 96);
        EXPECT_LE(you.hp, 99);
    }
    EXPECT_EQ(goblin_hp, near.hp);
}

TEST_F(GodPowerTest, BendSpaceSquareHurtsOrBlinksTheMonsterThere)
{
    // An empty square affects nobody and gives 0, and so does the next call, at the corner of the
    // map.
    EXPECT_EQ(0, bend_space_square(you.pos() + coord_def(2, 0), 20, 0, &you));
    EXPECT_EQ(0, bend_space_square(coord_def(0, 0), 20, 0, &you));
    monsters& frog = put(MONS_BLINK_FROG, you.pos() + coord_def(1, 0));
    // At a single hit point any damage at all would bring the frog below the bound checked at the
    // end.
    frog.hp = 1;
    EXPECT_EQ(1, bend_space_square(frog.pos(), 20, 0, &you));
    // The frog is never hurt: it is healed, or it resisted.
    EXPECT_GE(frog.hp, 1);
}

namespace
{
// The monster a case set up, for its check.
monsters* subject = nullptr;

// Places a monster straight east of the player and remembers it in subject. The table's lambdas
// are plain function pointers and cannot capture it, so the check reaches the monster through that
// pointer.
monsters& put_subject(int type, int east, monster_attitude att = ATT_HOSTILE)
{
    const int index = free_monster_slot(MAX_MONSTERS);
    monsters& mon = menv[index];
    mon = monsters();
    mon.type = type;
    mon.position = you.pos() + coord_def(east, 0);
    mon.attitude = att;
    fill_monster_from_species(mon);
    mon.behaviour = BEH_SEEK;
    mon.foe = MHITYOU;
    mgrd(mon.position) = index;
    // Points into the monster array, so it holds until clear_monsters empties the slot.
    subject = &mon;
    return mon;
}

void clear_monsters()
{
    for (monsters& mon : menv)
    {
        // The square is freed just when its index leads back to this monster, so a square now held
        // by another is left alone. The bounds test comes first because the grid is indexed by the
        // position.
        if (mon.alive() && in_bounds(mon.pos()) && mgrd(mon.pos()) == mon.monster_index())
            mgrd(mon.pos()) = NON_MONSTER;
        mon = monsters();
    }
    // Dropped with the monsters, as the slot it pointed to no longer holds one.
    subject = nullptr;
}
} // namespace

// Each power chosen by its letter at the "Use which ability?" prompt, by a
// worshipper at full piety skilled enough that none fails: the effect
// shows, the practice goes to its skill, and the costs are paid.
TEST_F(GodPowerTest, EachPowerThroughTheAbilityKey)
{
    const struct
    {
        god_type god;
        int ability;
        const char* keys; // after the letter: the aim
        // May be null when the power needs nothing arranged, so it is tested before the call.
        void (*setup)();
        // May be null too; such a row is judged by its message, its practice, the turn and the
        // cost. The text is passed in for effects that can be told from what was said.
        bool (*worked)(const std::string& said);
        const char* message;
        int skill; // practised, or -1
    } cases[] = {
        // The recital is queued; whether the message of its food cost stops
        // it at once depends on the interrupt settings a test run has loaded.
        {GOD_ZIN, ABIL_RECITE, "", [] { put_subject(MONS_GOBLIN, 2); },
         [](const std::string& said)
         {
             return current_delay_type() == DELAY_RECITE
                    || said.find("You stop reciting.") != std::string::npos;
         },
         "", SK_INVOCATIONS},
        {GOD_ZIN, ABIL_CURE_ALL_MUTATIONS, "", [] { you.mutations[MUT_STRONG] = 1; },
         [](const std::string&) { return count_mutations(false, false) == 0; }, "", -1},
        {GOD_SHINING_ONE, ABIL_CLEANSING_FLAME, "", nullptr, nullptr, "", SK_INVOCATIONS},
        {GOD_DOVEZIZEZAVIR, ABIL_ENSLAVE_UNDEAD, "l.", [] { put_subject(MONS_GHOUL, 1); }, nullptr,
         "", SK_INVOCATIONS},
        {GOD_DEROVERIDED, ABIL_RECALL_UNDEAD_SLAVES_II, "",
         [] { put_subject(MONS_GHOUL, 10, ATT_FRIENDLY); },
         [](const std::string&) { return grid_distance(subject->pos(), you.pos()) <= 3; },
         " is recalled.", SK_INVOCATIONS},
        {GOD_DEROVERIDED, ABIL_ANIMATE_DEAD, "", nullptr, nullptr,
         "You call on the dead to walk for you...", SK_INVOCATIONS},
        {GOD_DEROVERIDED, ABIL_DRAIN_LIFE, "", nullptr, nullptr, "", SK_INVOCATIONS},
        {GOD_DEROVERIDED, ABIL_ENSLAVE_SOUL, "l.", [] { put_subject(MONS_GOBLIN, 1); }, nullptr, "",
         SK_INVOCATIONS},
        {GOD_ZADAVIZ, ABIL_HASTE, "", nullptr,
         [](const std::string&) { return you.duration[DUR_HASTE] > 0; }, "", SK_INVOCATIONS},
        {GOD_MAKHLEB, ABIL_MINOR_DESTRUCTION, "lll.", [] { put_subject(MONS_GOBLIN, 3); }, nullptr,
         "", SK_INVOCATIONS},
        {GOD_MAKHLEB, ABIL_MAJOR_DESTRUCTION, "lll.", [] { put_subject(MONS_GOBLIN, 3); }, nullptr,
         "", SK_INVOCATIONS},
        // The one spell known, by its letter.
        {GOD_ZOR_UZOD, ABIL_FORGET_SPELL, "a", [] { add_spell_to_memory(SPELL_MAGIC_DART); },
         [](const std::string&) { return you.spell_count == 0; }, "", -1},
        {GOD_VEZU, ABIL_BERSERK, "", nullptr,
         [](const std::string&) { return you.duration[DUR_BERSERKER] > 0; }, "", -1},
        {GOD_VEZU, ABIL_VEZUS_HAND, "", nullptr,
         [](const std::string&) { return you.duration[DUR_REGENERATION] > 0; }, "", -1},
        {GOD_VEDIREDI, ABIL_GREATER_SELF_HEALING, "", [] { you.hp = 10; },
         [](const std::string&) { return you.hp > 10; }, "", SK_INVOCATIONS},
        {GOD_VEDIREDI, ABIL_LESSER_HEALING, "l.", [] { put_subject(MONS_GOBLIN, 1); }, nullptr, "",
         SK_INVOCATIONS},
        {GOD_VEDIREDI, ABIL_GREATER_HEALING, "l.", [] { put_subject(MONS_GOBLIN, 1); }, nullptr, "",
         SK_INVOCATIONS},
        {GOD_LUGONU, ABIL_BANISH, "l.", [] { put_subject(MONS_GOBLIN, 1); }, nullptr, "",
         SK_INVOCATIONS},
        {GOD_LUGONU, ABIL_CORRUPT, "", nullptr, nullptr, "", SK_INVOCATIONS},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(get_ability_def(c.ability).name);
        // Comes before the row's own setup, which would otherwise lose the monster it has just
        // placed.
        clear_monsters();
        you.religion = c.god;
        you.piety = 200;
        you.num_gifts.init(0);
        you.penance.init(0);
        you.mutations.init(0);
        you.duration.init(0);
        you.skills[SK_INVOCATIONS] = you.skills[SK_EVOCATIONS] = 20;
        you.skill_points.init(0);
        you.exp_pool = 5000;
        you.hp = you.hp_max;
        you.mp = 20;
        you.nutrition = 6000;
        you.turn_is_over = false;
        env.sanctuary_time = 0;
        // Follows the change of god, because the letters handed out depend on the powers of the
        // god now worshipped.
        set_god_ability_slots();
        if (c.setup)
            c.setup();
        // Run once the setup has placed its monster, so that the power and the aim can see it.
        update_player_los();

        // Zero stands for a power that was not on offer. The assertion below then stops the test
        // before a useless key is queued.
        int letter = 0;
        for (const talent& t : player_talents(false))
            if (t.which == c.ability)
            {
                letter = t.hotkey;
                // Guards the claim that no power fails: with these skills the chance may be 1 in
                // the list, but not more.
                EXPECT_LE(t.fail, 1);
            }
        ASSERT_NE(0, letter);
        // The letter goes in ahead of the aim, in the order the prompts ask: first which ability,
        // then where.
        aim_keys.push_back(letter);
        for (const char* k = c.keys; *k; ++k)
            aim_keys.push_back(static_cast<unsigned char>(*k));
        stored_texts();

        EXPECT_TRUE(use_ability_command());
        const std::string all = stored_texts();
        // Every key given must have been asked for; one too few would already have aborted in
        // next_aim_key.
        EXPECT_TRUE(aim_keys.empty()) << all;
        // If the check above failed, the leftover keys would otherwise be taken as the letter for
        // the next power.
        aim_keys.clear();
        EXPECT_TRUE(has(all, c.message)) << all;
        if (c.worked)
        {
            EXPECT_TRUE(c.worked(all)) << all;
        }
        // A skill of -1 marks a power whose practice is not checked, and keeps the value from
        // being used as an index.
        if (c.skill >= 0)
        {
            EXPECT_GT(you.skill_points[c.skill], 0);
        }
        EXPECT_TRUE(you.turn_is_over);
        // Zin's cure is his gift, and free.
        if (c.ability != ABIL_CURE_ALL_MUTATIONS)
        {
            // One of the three is enough, since the powers differ in whether they charge magic,
            // piety or food.
            EXPECT_TRUE(you.mp < 20 || you.piety < 200 || you.nutrition < 6000);
        }
        EXPECT_FALSE(yorel_state.is_god_acting());
        // A recital may still be queued when the command returns; it is dropped so that the next
        // power starts with the player idle.
        while (delay_queue_nonempty())
            drop_front_delay();
    }
    clear_monsters();
    you.duration.init(0);
    you.mutations.init(0);
}

// The servants a power calls belong to its god.
TEST_F(GodPowerTest, SummonedServantsBelongToTheGodWhoSentThem)
{
    const struct
    {
        god_type god;
        int ability;
    } cases[] = {
        {GOD_SHINING_ONE, ABIL_SUMMON_DIVINE_WARRIOR},
        {GOD_DOVEZIZEZAVIR, ABIL_INVOKE_DEATH},
        {GOD_MAKHLEB, ABIL_LESSER_SERVANT_OF_MAKHLEB},
        {GOD_MAKHLEB, ABIL_GREATER_SERVANT_OF_MAKHLEB},
        {GOD_VEZU, ABIL_BROTHERS_IN_ARMS},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(get_ability_def(c.ability).name);
        // With the level emptied first, whatever is alive after the power was called by it, so the
        // loop can demand the god of each one.
        clear_monsters();
        you.religion = c.god;
        you.piety = 200;
        // Refilled for each row because the power before it may have spent some.
        you.mp = 20;
        EXPECT_TRUE(use(c.ability));
        int servants = 0;
        for (const monsters& mon : menv)
            if (mon.alive())
            {
                ++servants;
                EXPECT_EQ(c.god, mon.god);
            }
        // Without this a power that called nobody would pass, as the check on the god would not
        // run at all.
        EXPECT_GT(servants, 0);
    }
    clear_monsters();
}
