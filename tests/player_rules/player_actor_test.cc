// The player's answers to the actor operations: a table of player states
// and the answer each slot gives, and the slots with messages, draws or
// side effects of their own.
#include <functional>

#include <gtest/gtest.h>

#include "config/options.h"

#include "actions/level_change.h"
#include "actions/stairs.h"
#include "files/enter_level.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "monsters/monster_record.h"
#include "player/player_equip.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "player_rules/player_move.h"
#include "player_state_fixture.h"
#include "world/dgnevent.h"
#include "world/traps.h"

namespace
{
// Puts the global player into chosen states and checks what its actor methods answer or change.
// Simple answers are run from one table that restores a saved player before each row; methods that
// draw at random, print or alter the world have tests of their own. The fixture swaps the global
// level loader for a stub that loads nothing, so a fall down a shaft is seen only through the
// record in last_descent, and both are put back afterwards. Random results are checked by counting
// over many calls within a wide band. Terrain, monsters and listeners live outside the player, so
// tests that touch them clean them up.
class PlayerActorTest : public PlayerStateTest
{
protected:
    void SetUp() override
    {
        PlayerStateTest::SetUp();
        // Cleared before the test because the shaft checks compare absolute counts.
        last_descent = descent_call();
        // The level stays where it is: only the descents are looked at.
        level_loader = [](int, load_mode_type, int, int, int) { return false; };
    }
    void TearDown() override
    {
        // The loader is a global that outlives the test, so leaving the stub in place would stop
        // later tests from entering levels.
        level_loader = enter_level;
        last_descent = descent_call();
        PlayerStateTest::TearDown();
    }
    // Changes the level and not the player, so restoring a saved player does not undo it.
    static void stand_on(dungeon_feature_type feat) { grd(you.pos()) = feat; }
    static void wield(const item_record& item) { wear(EQ_WEAPON, item, 0); }
};

// A slot's answer in a state, as an int.
struct slot_case
{
    // Printed when the row fails, as the only sign of which row it was.
    const char* what;
    // Runs on a freshly restored player standing on floor, so it sets only what differs from that.
    std::function<void()> state;
    // Called after the state has been applied. Yes and no answers come back as 1 and 0, and a row
    // may pack several of them into decimal digits.
    std::function<int()> answer;
    int expected;
};
} // namespace

// Each row is independent of the others: whatever one changes in the player or on the cell below
// is undone before the next.
TEST_F(PlayerActorTest, SlotAnswersByState)
{
    const auto none = [] {};
    // This returns a function for the table to run later. The species is captured by value because
    // the outer call has ended by then.
    const auto species = [](species_type sp) { return [sp] { you.species = sp; }; };
    const auto form = [](int f) { return [f] { you.attribute[ATTR_CURRENT_FORM] = f; }; };
    const auto undead = [](undead_kind u, int hunger)
    {
        return [u, hunger]
        {
            you.is_undead = u;
            // The hunger level matters to the vampire rows: bleeding starts at 5 in the table,
            // while 4 still answers no.
            you.hunger_state = hunger;
            // A semi-undead row is also made a vampire by species, so that kind and species agree
            // for rules that look at either.
            if (u == US_SEMI_UNDEAD)
                you.species = SP_VAMPIRE;
        };
    };
    // Where a row packs answers, each takes its own decimal place: paralysed, unable to move and
    // unable to act read 111, while petrified gives 11 because the first digit is 0. A failure
    // then shows which part was wrong.
    const slot_case cases[] = {
        {"kind and index", none, [] { return you.atype() * 1000 + you.monster_index(); }, 352},
        {"kill category", none, [] { return int(you.kill_category()); }, KC_YOU},
        {"swimming merfolk",
         []
         {
             // Species and water are both needed: the human in the next row stands in the same
             // deep water and does not swim.
             you.species = SP_MERFOLK;
             stand_on(DNGN_DEEP_WATER);
         },
         [] { return you.swimming(); }, 1},
        {"swimming human", [] { stand_on(DNGN_DEEP_WATER); }, [] { return you.swimming(); }, 0},
        {"floundering human", [] { stand_on(DNGN_SHALLOW_WATER); },
         [] { return you.floundering(); }, 1},
        {"floundering naga",
         []
         {
             you.species = SP_NAGA;
             stand_on(DNGN_SHALLOW_WATER);
         },
         [] { return you.floundering(); }, 0},
        {"floundering levitating",
         []
         {
             // Set before the player is put on the same shallow water that makes a grounded human
             // flounder, so only the levitation explains the 0.
             you.duration[DUR_LEVITATION] = 5;
             stand_on(DNGN_SHALLOW_WATER);
         },
         [] { return you.floundering(); }, 0},
        {"naga serpentine", species(SP_NAGA), [] { return you.is_serpentine(); }, 1},
        {"naga blade hands",
         []
         {
             // Blade hands leave the snake body in place, whereas the statue form in the next row
             // takes it away.
             you.species = SP_NAGA;
             you.attribute[ATTR_CURRENT_FORM] = TRAN_BLADE_HANDS;
         },
         [] { return you.is_serpentine(); }, 1},
        {"naga statue",
         []
         {
             you.species = SP_NAGA;
             you.attribute[ATTR_CURRENT_FORM] = TRAN_STATUE;
         },
         [] { return you.is_serpentine(); }, 0},
        {"pass rock", none, [] { return you.can_pass_through_feat(DNGN_ROCK_WALL); }, 0},
        {"pass deep water", none, [] { return you.can_pass_through_feat(DNGN_DEEP_WATER); }, 1},
        {"stand lava", none, [] { return you.can_stand_on_feat(DNGN_LAVA); }, 0},
        {"stand lava flying", [] { you.duration[DUR_LEVITATION] = 5; },
         [] { return you.can_stand_on_feat(DNGN_LAVA); }, 1},
        {"stand deep water", none, [] { return you.can_stand_on_feat(DNGN_DEEP_WATER); }, 0},
        {"stand deep water merfolk", species(SP_MERFOLK),
         [] { return you.can_stand_on_feat(DNGN_DEEP_WATER); }, 1},
        {"naga body", species(SP_NAGA), [] { return int(you.body_size(PSIZE_BODY, false)); }, 4},
        {"naga torso", species(SP_NAGA), [] { return int(you.body_size(PSIZE_TORSO, false)); }, 3},
        {"centaur profile", species(SP_CENTAUR),
         [] { return int(you.body_size(PSIZE_PROFILE, false)); }, 4},
        {"spriggan", species(SP_SPRIGGAN), [] { return int(you.body_size(PSIZE_BODY, false)); }, 1},
        {"human weight", none, [] { return you.body_weight(); }, 550},
        {"naga statue weight",
         []
         {
             // Form and species both count towards weight. Nearby rows show the plain human at
             // 550, the lich at half of that, 275, and the total as 550 plus a burden of 120,
             // which is 670.
             you.species = SP_NAGA;
             you.attribute[ATTR_CURRENT_FORM] = TRAN_STATUE;
         },
         [] { return you.body_weight(); }, 2600},
        {"lich weight", form(TRAN_LICH), [] { return you.body_weight(); }, 275},
        {"troll weight", species(SP_TROLL), [] { return you.body_weight(); }, 1300},
        {"total weight", [] { you.burden = 120; }, [] { return you.total_weight(); }, 670},
        {"fists", none, [] { return you.damage_type(0); }, DAMV_CRUSHING},
        {"blade hands", form(TRAN_BLADE_HANDS), [] { return you.damage_type(0); }, DAMV_SLICING},
        {"troll claws", species(SP_TROLL), [] { return you.damage_type(0); }, 0x7000},
        {"confusing touch and draining",
         []
         {
             // Both sources of a brand are active at once, which fixes their order: the touch wins
             // over draining. The next row has draining alone.
             you.duration[DUR_CONFUSING_TOUCH] = 5;
             you.mutations[MUT_DRAIN_LIFE] = 1;
         },
         [] { return you.damage_brand(0); }, SPWPN_CONFUSE},
        {"draining", [] { you.mutations[MUT_DRAIN_LIFE] = 1; }, [] { return you.damage_brand(0); },
         SPWPN_DRAINING},
        {"spider", form(TRAN_SPIDER), [] { return you.damage_brand(0); }, SPWPN_VENOM},
        {"ice beast", form(TRAN_ICE_BEAST), [] { return you.damage_brand(0); }, SPWPN_FREEZING},
        {"lich", form(TRAN_LICH), [] { return you.damage_brand(0); }, SPWPN_DRAINING},
        {"human bat", form(TRAN_BAT), [] { return you.damage_brand(0); }, SPWPN_NORMAL},
        {"bow brand", [] { wield(make_item(OBJ_WEAPONS, WPN_BOW)); },
         [] { return you.damage_brand(0); }, SPWPN_NORMAL},
        {"pronouns", none,
         []
         {
             std::string all;
             // All seven forms are joined into one string, so one row covers them and also their
             // order.
             for (int k = 0; k <= 6; ++k)
                 all += you.pronoun(k, false) + ",";
             return all == "You,you,Your,your,yourself,you,You,";
         },
         1},
        {"invisible", [] { you.duration[DUR_INVIS] = 5; }, [] { return you.invisible(); }, 1},
        {"invisible backlit",
         []
         {
             // Being backlit cancels invisibility even while its duration is still running.
             you.duration[DUR_INVIS] = 5;
             you.duration[DUR_BACKLIGHT] = 5;
         },
         [] { return you.invisible(); }, 0},
        {"ice bodied", form(TRAN_ICE_BEAST), [] { return you.is_ice_bodied(); }, 1},
        {"fire bodied", none, [] { return you.in_special_type_list(); }, 0},
        {"safe mutation living", none, [] { return you.can_safely_mutate(); }, 1},
        {"safe mutation mummy", undead(US_FULLY_UNDEAD, 4), [] { return you.can_safely_mutate(); },
         0},
        {"safe mutation vampire full", undead(US_SEMI_UNDEAD, HUNGER_ENGORGED),
         [] { return you.can_safely_mutate(); }, 1},
        {"safe mutation vampire", undead(US_SEMI_UNDEAD, 6), [] { return you.can_safely_mutate(); },
         0},
        {"bleeds", none, [] { return you.can_bleed(); }, 1},
        {"statue bleeds", form(TRAN_STATUE), [] { return you.can_bleed(); }, 0},
        {"mummy bleeds", undead(US_FULLY_UNDEAD, 4), [] { return you.can_bleed(); }, 0},
        {"vampire 5 bleeds", undead(US_SEMI_UNDEAD, 5), [] { return you.can_bleed(); }, 1},
        {"vampire 4 bleeds", undead(US_SEMI_UNDEAD, 4), [] { return you.can_bleed(); }, 0},
        {"berserk able", none, [] { return you.can_go_berserk(); }, 1},
        {"berserk exhausted", [] { you.duration[DUR_EXHAUSTED] = 5; },
         [] { return you.can_go_berserk(); }, 0},
        {"boosted low skill", [] { you.skills[SK_SHIELDS] = 2; },
         [] { return you.skill(SK_SHIELDS, true); }, 4},
        {"boosted skill", [] { you.skills[SK_SHIELDS] = 5; },
         [] { return you.skill(SK_SHIELDS, true); }, 8},
        {"plain skill", [] { you.skills[SK_SHIELDS] = 5; },
         [] { return you.skill(SK_SHIELDS, false); }, 5},
        {"troll large", species(SP_TROLL), [] { return you.is_large_build(); }, 1},
        {"ogre large", species(SP_OGRE), [] { return you.is_large_build(); }, 1},
        {"human large", none, [] { return you.is_large_build(); }, 0},
        {"no shield", none, [] { return you.shield_bonus(); }, -100},
        {"block penalty", [] { you.shield_blocks = 3; }, [] { return you.shield_block_penalty(); },
         45},
        {"shield bypass", none, [] { return you.shield_bypass(31); }, 30},
        {"draconian", species(SP_RED_DRACONIAN), [] { return you.monster_species(); },
         MONS_DRACONIAN},
        {"deep elf", species(SP_DEEP_ELF), [] { return you.monster_species(); }, MONS_ELF},
        {"hill orc", species(SP_HILL_ORC), [] { return you.monster_species(); }, MONS_ORC},
        {"human species", none, [] { return you.monster_species(); }, MONS_HUMAN},
        {"mummy holiness", undead(US_FULLY_UNDEAD, 4), [] { return int(you.holiness()); },
         MH_UNDEAD},
        {"demonspawn holiness", species(SP_DEMONSPAWN), [] { return int(you.holiness()); },
         MH_DEMONIC},
        {"natural", none, [] { return int(you.holiness()); }, MH_NATURAL},
        {"evil god", [] { you.religion = GOD_MAKHLEB; },
         [] { return you.res_holy_energy(nullptr); }, -1},
        {"unholy", species(SP_DEMONSPAWN), [] { return you.res_holy_energy(nullptr); }, -2},
        {"good god", [] { you.religion = GOD_ZIN; }, [] { return you.res_holy_energy(nullptr); },
         1},
        {"no god", none, [] { return you.res_holy_energy(nullptr); }, 0},
        {"paralysed acts", [] { you.duration[DUR_PARALYSIS] = 3; },
         [] { return you.paralysed() * 100 + you.cannot_move() * 10 + you.cannot_act(); }, 111},
        {"petrified", [] { you.duration[DUR_PETRIFIED] = 3; },
         [] { return you.paralysed() * 100 + you.cannot_move() * 10 + you.cannot_act(); }, 11},
        {"asleep", [] { you.duration[DUR_SLEEP] = 3; },
         [] { return you.asleep() * 100 + you.cannot_move() * 10 + you.cannot_act(); }, 101},
        {"confused caught",
         []
         {
             you.duration[DUR_CONF] = 3;
             // Any held amount should count as caught, so the 2 still comes back as 1 and the
             // packed answer is 1 * 10 + 1.
             you.attribute[ATTR_HELD] = 2;
         },
         [] { return you.confused() * 10 + you.caught(); }, 11},
        {"halo",
         []
         {
             you.religion = GOD_SHINING_ONE;
             // The halo counts as backlight only when the argument is true; the next row asks the
             // same player with false and gets 0.
             you.piety = 100;
         },
         [] { return you.in_halo() * 10 + you.backlit(true); }, 11},
        {"halo not backlit",
         []
         {
             you.religion = GOD_SHINING_ONE;
             you.piety = 100;
         },
         [] { return you.backlit(false); }, 0},
        {"knows spell", [] { you.spells[3] = SPELL_FIREBALL; },
         [] { return you.has_spell(SPELL_FIREBALL); }, 1},
        {"unknown spell", none, [] { return you.has_spell(SPELL_FIREBALL); }, 0},
    };
    // A copy of the whole player, taken before any row has run.
    const player start = you;
    for (const auto& c : cases)
    {
        // The player is restored first because the cell is found from its position, and the floor
        // is laid before the state runs because some states lay water there.
        you = start;
        stand_on(DNGN_FLOOR);
        c.state();
        EXPECT_EQ(c.expected, c.answer()) << c.what;
    }
    stand_on(DNGN_FLOOR);
}

TEST_F(PlayerActorTest, WieldingAndBodyFit)
{
    const item_record great_sword = make_item(OBJ_WEAPONS, WPN_GREAT_SWORD);
    const item_record mace = make_item(OBJ_WEAPONS, WPN_MACE);
    EXPECT_TRUE(you.can_wield_item(great_sword, false, false, false, false));
    // The shield goes in pack slot 1, leaving slot 0 to the weapon. It rules out the great sword
    // but not the mace, and the third flag sets that rule aside.
    wear(EQ_SHIELD, make_item(OBJ_ARMOUR, ARM_SHIELD), 1);
    EXPECT_FALSE(you.can_wield_item(great_sword, false, false, false, false));
    EXPECT_TRUE(you.can_wield_item(great_sword, false, false, true, false));
    EXPECT_TRUE(you.can_wield_item(mace, false, false, false, false));
    // An empty item record cannot be wielded at all.
    EXPECT_FALSE(you.can_wield_item(item_record(), false, false, false, false));

    // A cursed weapon in hand stays there.
    item_record cursed = mace;
    // The flag is set on a copy, so the plain mace can still serve as the weapon to switch to.
    cursed.flags |= ISFLAG_CURSED;
    wield(cursed);
    // This call and the next differ only in the first flag, so the refusal comes from the curse
    // and that flag is what lifts it.
    EXPECT_FALSE(you.can_wield_item(mace, false, false, true, false));
    EXPECT_TRUE(you.can_wield_item(mace, true, false, true, false));

    // The unholy are not handed holy weapons.
    item_record holy = mace;
    set_item_ego_type(holy, OBJ_WEAPONS, SPWPN_HOLY_WRATH);
    EXPECT_TRUE(you.item_suits_body(holy, false));
    // The same mace suited the human above; only the species has changed. The last flag then
    // waives the objection.
    you.species = SP_DEMONSPAWN;
    EXPECT_FALSE(you.item_suits_body(holy, false));
    EXPECT_TRUE(you.item_suits_body(holy, true));
}

TEST_F(PlayerActorTest, VampireBatBitesNowAndThen)
{
    you.species = SP_VAMPIRE;
    you.attribute[ATTR_CURRENT_FORM] = TRAN_BAT;
    int vampiric = 0;
    // The band of 60 to 140 is centred on 100, which is one draw in eight.
    for (int i = 0; i < 800; ++i)
    {
        const int brand = you.damage_brand(0);
        // Stops at once on any third brand, since the count would mean little after that.
        ASSERT_TRUE(brand == SPWPN_VAMPIRICISM || brand == SPWPN_NORMAL);
        vampiric += brand == SPWPN_VAMPIRICISM;
    }
    EXPECT_GT(vampiric, 60);
    EXPECT_LT(vampiric, 140);
}

TEST_F(PlayerActorTest, ParalysisAndPetrification)
{
    // Both durations follow the same rules and share their messages, so one body checks them in
    // turn.
    for (int dur : {DUR_PARALYSIS, DUR_PETRIFIED})
    {
        const auto hold = [dur](int strength)
        {
            if (dur == DUR_PARALYSIS)
                you.paralyse(nullptr, strength);
            else
                you.petrify(nullptr, strength);
        };
        you.duration[dur] = 0;
        hold(20);
        // A request for 20 is cut down to 13.
        EXPECT_EQ(13, you.duration[dur]);
        EXPECT_EQ("plain:You suddenly lose the ability to move!\n", messages());
        // A shorter hold does not shorten the one already running: it stays at 13 and only the
        // message changes.
        hold(5);
        EXPECT_EQ(13, you.duration[dur]);
        EXPECT_EQ("plain:You still haven't the ability to move!\n", messages());

        // From 10, a longer hold takes only on one chance in 10.
        int changed = 0;
        for (int i = 0; i < 1000; ++i)
        {
            // Reset every time, so each try compares 12 against 10. One chance in ten over 1000
            // tries gives about 100 changes.
            you.duration[dur] = 10;
            hold(12);
            changed += you.duration[dur] == 12;
        }
        // Drops the text of the thousand tries, because the second pass of the outer loop compares
        // its first message exactly.
        messages();
        EXPECT_GT(changed, 60);
        EXPECT_LT(changed, 140);
    }
}

TEST_F(PlayerActorTest, SleepingAndWaking)
{
    you.duration[DUR_BERSERKER] = 5;
    you.put_to_sleep();
    EXPECT_FALSE(you.asleep());
    you.duration[DUR_BERSERKER] = 0;

    you.is_undead = US_FULLY_UNDEAD;
    you.put_to_sleep();
    // Nothing was read after the berserk attempt, so this exact match also shows that a berserk
    // player is refused without a word.
    EXPECT_EQ("plain:You feel weary for a moment.\n", messages());
    EXPECT_FALSE(you.asleep());
    you.is_undead = US_LIVING;

    you.put_to_sleep();
    EXPECT_EQ("plain:You fall asleep.\n", messages());
    // The length is drawn at random, so only its limits of 3 and 7 are checked.
    EXPECT_GE(you.duration[DUR_SLEEP], 3);
    EXPECT_LE(you.duration[DUR_SLEEP], 7);
    // The view was redrawn with the dark flash, which lasts one redraw.
    EXPECT_EQ(0, you.flash_colour);
    // Sleep counts as being incapacitated, checked here while the player is still asleep.
    EXPECT_TRUE(you.incapacitated());

    // A disturbance of 49 always wakes.
    you.maybe_wake_up(49);
    EXPECT_EQ("plain:You wake up.\n", messages());
    EXPECT_FALSE(you.asleep());
    EXPECT_EQ(0, you.flash_colour);
}

TEST_F(PlayerActorTest, BlocksAndPractice)
{
    // Each practice of Shields at dexterity 10 gains 10 points.
    you.exp_pool = 20000;
    int practised = 0;
    for (int i = 0; i < 100; ++i)
    {
        // Practice is recognised by the points going up, since it happens only on some blocks:
        // roughly half, by the band of 30 to 70 in 100.
        const int before = you.skill_points[SK_SHIELDS];
        you.shield_block_succeeded();
        practised += you.skill_points[SK_SHIELDS] > before;
    }
    // Every block is counted, whether or not it also gave practice.
    EXPECT_EQ(100, you.shield_blocks);
    EXPECT_GT(practised, 30);
    EXPECT_LT(practised, 70);

    // With a buckler the bonus stays within its three draws.
    wear(EQ_SHIELD, make_item(OBJ_ARMOUR, ARM_BUCKLER), 1);
    const int sh = player_shield_class();
    // With no shield class the upper limit below would have no meaning, so the test stops here.
    ASSERT_GT(sh, 0);
    for (int i = 0; i < 200; ++i)
    {
        const int bonus = you.shield_bonus();
        EXPECT_GE(bonus, -1);
        // The division drops the fraction: with a shield class of 5 and dexterity 10 the limit is
        // 5 - 1 + 9 / 4 - 1 = 4 + 2 - 1 = 5.
        EXPECT_LE(bonus, sh - 1 + (you.stat_dex - 1) / 4 - 1);
    }
    you.duration[DUR_PARALYSIS] = 3;
    // A paralysed player with a shield gets 0, which is not the -100 given for having no shield.
    EXPECT_EQ(0, you.shield_bonus());
}

TEST_F(PlayerActorTest, MovingKeepsTheLevelInStep)
{
    // Counts its calls, so the test can tell one notice from none or several.
    struct moved_listener : dgn_event_listener
    {
        int heard = 0;
        bool notify_dgn_event(const dgn_event&) override
        {
            ++heard;
            return true;
        }
    } listener;
    const coord_def there = you.pos() + coord_def(1, 1);
    // Registered for the destination cell, so it must be in place before the move.
    dungeon_event_dispatcher.register_listener(DET_PLAYER_MOVED, &listener, there);
    // The step and both sight values start away from their expected results, so that the resets
    // done by the move can be seen.
    you.last_step = coord_def(1, 0);
    you.lava_in_sight = you.water_in_sight = 3;
    you.move_to_pos(there);
    EXPECT_EQ(there, you.pos());
    EXPECT_EQ(1, listener.heard);
    EXPECT_EQ(coord_def(), you.last_step);
    EXPECT_EQ(-1, you.lava_in_sight);
    EXPECT_EQ(-1, you.water_in_sight);
    // Staying put tells nobody.
    you.move_to_pos(there);
    EXPECT_EQ(1, listener.heard);
    // The listener is a local variable and the dispatcher was given its address, so it has to be
    // removed before the test returns.
    dungeon_event_dispatcher.remove_listener(&listener, there);
}

TEST_F(PlayerActorTest, ShaftsUnderThePlayer)
{
    you.your_level = 5;
    // If this depth did not allow shafts, the falls below would be refused for the wrong reason.
    ASSERT_TRUE(shaft_allowed_here(current_level_id()));
    // A shaft trap: down at once.
    trap_record& shaft = env.trap[0];
    shaft.type = TRAP_SHAFT;
    shaft.pos = you.pos();
    EXPECT_TRUE(you.fall_through_shaft());
    EXPECT_EQ(1, last_descent.count);
    // With a trap present no feature is forced, in contrast to the second fall, which has no trap
    // to use.
    EXPECT_EQ(0, last_descent.forced_feature);
    EXPECT_EQ(5, last_descent.old_depth);
    // Wiped so that the next fall finds no trap and has to open the floor itself.
    shaft = trap_record();
    EXPECT_EQ("plain:You fall through a shaft!\n", messages());
    // The depth is set again before each further fall so that it starts from level 5 like the
    // first.
    you.your_level = 5;

    // A floor opens.
    EXPECT_TRUE(you.fall_through_shaft());
    EXPECT_EQ("plain:A shaft briefly opens up underneath you!\nplain:You fall through a shaft!\n",
              messages());
    you.your_level = 5;
    EXPECT_EQ(2, last_descent.count);
    EXPECT_EQ(DNGN_TRAP_NATURAL, last_descent.forced_feature);

    // The airborne stay; water and the first levels never open.
    you.duration[DUR_LEVITATION] = 5;
    // The answer is true even though nobody falls, so callers cannot take it as proof of a
    // descent; the unchanged count shows the difference.
    EXPECT_TRUE(you.fall_through_shaft());
    EXPECT_EQ(2, last_descent.count);
    grd(you.pos()) = DNGN_SHALLOW_WATER;
    // Levitation is still running, yet the answer is now false, so an unsuitable place is judged
    // before being airborne is.
    EXPECT_FALSE(you.fall_through_shaft());
    grd(you.pos()) = DNGN_FLOOR;
    you.your_level = 0;
    EXPECT_FALSE(you.fall_through_shaft());
    messages();
}

TEST_F(PlayerActorTest, AttackersAndRage)
{
    // Slot 4 is used so that the target can be recognised by its index.
    monsters& orc = menv[4];
    orc = monsters();
    orc.type = MONS_ORC;
    orc.hp = 5;
    orc.attitude = ATT_HOSTILE;
    you.react_to_attack(&orc);
    EXPECT_EQ(4, you.pet_target);
    // Cleared so that an unwanted target from the friendly orc would show.
    you.pet_target = MHITNOT;
    orc.attitude = ATT_FRIENDLY;
    you.react_to_attack(&orc);
    EXPECT_EQ(MHITNOT, you.pet_target);

    // The berserk mutation at level 3 rages on 25 attacks in 100.
    you.mutations[MUT_BERSERK] = 3;
    // Each rage tells of itself in four messages.
    options.show_more_prompt = false;
    int raged = 0;
    for (int i = 0; i < 400; ++i)
    {
        // Ended before each attack, so a rage left from an earlier one is not counted again. A
        // quarter of 400 attacks gives about 100.
        you.duration[DUR_BERSERKER] = 0;
        // Without an attacker there is nobody to target, which leaves only the chance of rage.
        you.react_to_attack(nullptr);
        raged += you.duration[DUR_BERSERKER] > 0;
    }
    messages();
    EXPECT_GT(raged, 60);
    EXPECT_LT(raged, 140);
    // The monster list is global, so the slot is emptied for whatever runs next.
    orc = monsters();
}

TEST_F(PlayerActorTest, RotBanishTeleportAndDeeds)
{
    // An amount of 0 does nothing and reports so; the undead player below refuses even an amount
    // of 3.
    EXPECT_FALSE(you.rot(nullptr, 0, 0, false));
    EXPECT_TRUE(you.rot(nullptr, 3, 0, false));
    EXPECT_GT(you.rotting, 0);
    you.is_undead = US_FULLY_UNDEAD;
    EXPECT_FALSE(you.rot(nullptr, 3, 0, false));
    you.is_undead = US_LIVING;
    messages();

    you.banish("Xom");
    // Banishment is only noted here, as a flag and the name of who did it.
    EXPECT_TRUE(you.banished);
    EXPECT_EQ("Xom", you.banished_by);

    you.teleport(false, false);
    // The teleport is delayed: it starts a countdown and a warning.
    EXPECT_GT(you.duration[DUR_TELEPORT], 0);
    EXPECT_EQ("plain:You feel strangely unstable.\n", messages());

    // The deed is judged as a known one: Zin does not forgive it.
    you.religion = GOD_ZIN;
    you.piety = 100;
    // Starts from no penance, so the 4 below is exactly the severity passed with the deed.
    you.penance.init(0);
    you.god_conduct(CONDUCT_NECROMANCY, 4);
    EXPECT_EQ(4, you.penance[GOD_ZIN]);
    EXPECT_NE(std::string::npos, messages().find("guilty."));
    // God and penance are cleared so that the remaining checks run without them.
    you.religion = GOD_NO_GOD;
    you.penance.init(0);

    you.exp_pool = 1000;
    you.skills[SK_DODGING] = 0;
    you.skill_points[SK_DODGING] = 0;
    you.exercise(SK_DODGING, 2);
    EXPECT_EQ(20, you.skill_points[SK_DODGING]); // two passes of 10 at dexterity 10

    // The outputs start at values other than the expected -1 and 0, which proves that both are
    // written even when the answer is no.
    int dur = 0, kind = 7;
    EXPECT_FALSE(you.is_summoned(&dur, &kind));
    EXPECT_EQ(-1, dur);
    EXPECT_EQ(0, kind);
}

using PlayerActorDeathTest = PlayerActorTest;
// The crashing statements run in a child process, so what they change there does not reach this
// one. Each pattern is matched against the error text that the child prints.
TEST_F(PlayerActorDeathTest, BadSlotsAndSizes)
{
    EXPECT_DEATH(you.slot_item(NUM_EQUIP), "eq >= EQ_WEAPON && eq <= EQ_AMULET");
    // No species or form gives a size outside the table; a bad form size
    // ends the program with both messages.
    EXPECT_EXIT(
        {
            you.species = static_cast<species_type>(SP_HUMAN);
            struct odd_player : player
            {
                size_type body_size(size_part_type, bool) const override
                {
                    // Lies outside the range of sizes that have a weight, which no ordinary
                    // species or form can produce.
                    return static_cast<size_type>(8);
                }
            };
            odd_player odd;
            odd.body_weight();
        },
        testing::ExitedWithCode(EXIT_DATA_ERROR),
        "player::body_weight\\(\\): invalid player body weight");
    // Set in the parent so that the child processes of both checks start with it, then cleared
    // because the flag is shared by all tests.
    yorel_state.arena = true;
    EXPECT_DEATH(you.banish("x"), "!yorel_state.arena");
    EXPECT_DEATH(you.put_to_sleep(), "!yorel_state.arena");
    yorel_state.arena = false;
}
