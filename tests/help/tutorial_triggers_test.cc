// The tutorial's own triggers: the cell hints with their order, the first
// item and the first monster with their own texts and bookkeeping, new
// skills, pick-ups, the rest reminder's timing, corpses and a restored
// game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/stuff.h"
#include "help/tutorial_triggers.h"
#include "items/itemprop.h"
#include "monster_rules/mon_behaviour.h"
#include "monster_rules/mon_move_checks.h"
#include "player/player.h"
#include "player/skills2.h"
#include "tutorial_game_fixture.h"
#include "world/los.h"
#include "world/terrain.h"

namespace
{
using TutorialTriggerTest = TutorialGameTest;
const coord_def near_cell(42, 35);
} // namespace

// ---------------------------------------------------------------------------
// Cells in view.

TEST_F(TutorialTriggerTest, ACellRaisesOnlyItsFirstFeatureEvent)
{
    const struct
    {
        dungeon_feature_type feat;
        int event; // -1: none
    } cases[] = {
        // A hatch and a branch entrance are ways down too.
        {DNGN_ESCAPE_HATCH_DOWN, TEV_HATCH_IN_VIEW},
        {DNGN_ENTER_ORCISH_MINES, TEV_BRANCH_ENTRY_IN_VIEW},
        {DNGN_STONE_STAIRS_DOWN_I, TEV_DOWNSTAIRS_IN_VIEW},
        {DNGN_ALTAR_ZIN, TEV_ALTAR_IN_VIEW},
        {DNGN_TRAP_MECHANICAL, TEV_TRAP_FOUND},
        {DNGN_CLOSED_DOOR, TEV_DOOR_IN_VIEW},
        {DNGN_ENTER_SHOP, TEV_SHOP_IN_VIEW},
        {DNGN_ENTER_PORTAL_VAULT, TEV_PORTAL_IN_VIEW},
        {DNGN_FLOOR, -1},
        {DNGN_STONE_STAIRS_UP_I, -1},
    };
    for (const auto& c : cases)
    {
        start_tutorial(0);
        grd(near_cell) = c.feat;
        tutorial_cell_hints(near_cell);
        EXPECT_EQ(c.event < 0 ? 0 : 1, given_count()) << c.feat;
        if (c.event >= 0)
        {
            EXPECT_TRUE(given(c.event)) << c.feat;
        }
        grd(near_cell) = DNGN_FLOOR;
    }

    // A cell never seen is no way down for the level map.
    start_tutorial(0);
    const coord_def far_cell(5, 5);
    grd(far_cell) = DNGN_STONE_STAIRS_DOWN_I;
    tutorial_cell_hints(far_cell);
    EXPECT_EQ(0, given_count());

    // Outside the tutorial nothing at all.
    hint_messages();
    options.tutorial = tutorial_state();
    grd(near_cell) = DNGN_CLOSED_DOOR;
    tutorial_cell_hints(near_cell);
    EXPECT_TRUE(hint_messages().empty());
    EXPECT_EQ(0, options.tutorial.events_left);
}

TEST_F(TutorialTriggerTest, ItemsOnACellWaitForALaterRedraw)
{
    options.feature_item_brand = 1;
    options.trap_item_brand = 1;
    options.heap_brand = 1;

    // Two items on a way down: the stairs first, the items in the next cycle.
    grd(near_cell) = DNGN_STONE_STAIRS_DOWN_I;
    put_item(make_item(OBJ_POTIONS, POT_HEALING), near_cell);
    put_item(make_item(OBJ_SCROLLS, SCR_IDENTIFY), near_cell);
    tutorial_cell_hints(near_cell);
    EXPECT_TRUE(given(TEV_DOWNSTAIRS_IN_VIEW));
    EXPECT_FALSE(given(TEV_ITEMS_ON_STAIRS));
    EXPECT_FALSE(given(TEV_ITEM_HEAP)); // only one item event per cell
    next_cycle();
    tutorial_cell_hints(near_cell);
    EXPECT_TRUE(given(TEV_ITEMS_ON_STAIRS));
    EXPECT_FALSE(given(TEV_ITEM_HEAP));
    hint_messages();

    // Items on a trap: the trap's hint, then the items' event used up
    // without a word.
    const coord_def trap_cell(38, 35);
    grd(trap_cell) = DNGN_TRAP_MECHANICAL;
    put_item(make_item(OBJ_POTIONS, POT_HEALING), trap_cell);
    next_cycle();
    tutorial_cell_hints(trap_cell);
    EXPECT_TRUE(given(TEV_TRAP_FOUND));
    hint_messages();
    next_cycle();
    const int before = given_count();
    tutorial_cell_hints(trap_cell);
    EXPECT_TRUE(given(TEV_ITEMS_ON_TRAP));
    EXPECT_EQ(before + 1, given_count());
    EXPECT_TRUE(hint_messages().empty());

    // A heap on the floor, with the heap brand off and then on.
    const coord_def heap_cell(40, 37);
    put_item(make_item(OBJ_POTIONS, POT_HEALING), heap_cell);
    put_item(make_item(OBJ_SCROLLS, SCR_IDENTIFY), heap_cell);
    options.heap_brand = 0;
    next_cycle();
    tutorial_cell_hints(heap_cell);
    EXPECT_FALSE(given(TEV_ITEM_HEAP));
    options.heap_brand = 1;
    tutorial_cell_hints(heap_cell);
    EXPECT_TRUE(given(TEV_ITEM_HEAP));
}

// ---------------------------------------------------------------------------
// The first item and the first monster.

TEST_F(TutorialTriggerTest, TheFirstItemSeenPrintsItsOwnHint)
{
    const int potion = put_item(make_item(OBJ_POTIONS, POT_HEALING), near_cell);

    // Under a monster: nothing.
    monsters& rat = put_monster(MONS_RAT, near_cell);
    tutorial_item_first_seen(mitm[potion]);
    EXPECT_EQ(0, given_count());
    EXPECT_FALSE(options.tutorial.hint_shown_this_turn);
    mgrd(near_cell) = NON_MONSTER;
    rat = monsters();

    // After another hint in this cycle: held back, flag and all.
    options.tutorial.hint_shown_this_turn = true;
    tutorial_item_first_seen(mitm[potion]);
    EXPECT_EQ(0, given_count());

    next_cycle();
    tutorial_item_first_seen(mitm[potion]);
    EXPECT_TRUE(given(TEV_ITEM_IN_VIEW));
    EXPECT_EQ(1, given_count());
    EXPECT_TRUE(options.tutorial.hint_shown_this_turn);
    const std::vector<std::string> texts = hint_messages();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(0u, texts[0].find("That is an item. If you move there and press g or , you will "
                                "pick it up."));
    EXPECT_TRUE(has(texts[0], "(In Vezaz, these will be marked with a green frame around them.)"));
    EXPECT_TRUE(has(texts[1], "Shift"));

    // Seen again: nothing more; a corpse in a quiet cycle gets its hint.
    next_cycle();
    tutorial_item_first_seen(mitm[potion]);
    EXPECT_EQ(1, given_count());
    item_record corpse = make_item(OBJ_CORPSES, 0);
    corpse.plus = MONS_RAT;
    const int body = put_item(corpse, coord_def(38, 35));
    options.tutorial.hint_shown_this_turn = true;
    tutorial_item_first_seen(mitm[body]);
    EXPECT_FALSE(given(TEV_CORPSE_FOUND));
    next_cycle();
    tutorial_item_first_seen(mitm[body]);
    EXPECT_TRUE(given(TEV_CORPSE_FOUND));
}

TEST_F(TutorialTriggerTest, TheFirstMonsterIsShownAtOnceAndAlertedWhenHighlighted)
{
    options.stab_brand = 1;
    options.friend_brand = 1;
    monsters& rat = put_monster(MONS_RAT, near_cell);
    rat.behaviour = BEH_SLEEP;
    ASSERT_TRUE(monster_brand_highlighted(rat));

    // Another hint came first in this cycle: the monster's is shown anyway.
    options.tutorial.hint_shown_this_turn = true;
    tutorial_monster_first_seen(rat);
    EXPECT_NE(BEH_SLEEP, rat.behaviour);
    EXPECT_TRUE(given(TEV_MONSTER_IN_VIEW));
    EXPECT_EQ(1, given_count());
    const std::vector<std::string> texts = hint_messages();
    ASSERT_EQ(2u, texts.size()); // the melee tutorial says no more
    EXPECT_EQ(0u, texts[0].find("That monster is a rat. Examples for typical early monsters"));
    EXPECT_EQ(0u, texts[1].find("To attack this monster with your wielded weapon, just move "
                                "into it. Note that as long as there's a non-friendly monster"));
    // The branded and friendly hints wait for a later monster.
    EXPECT_FALSE(given(TEV_BRANDED_MONSTER));

    // A later friendly monster in a quiet cycle: the brand first, then the
    // friend in a later cycle.
    monsters& dog = put_monster(MONS_JACKAL, coord_def(38, 35), ATT_FRIENDLY);
    next_cycle();
    tutorial_monster_first_seen(dog);
    EXPECT_TRUE(given(TEV_BRANDED_MONSTER));
    EXPECT_FALSE(given(TEV_FRIENDLY_MONSTER));
    next_cycle();
    tutorial_monster_first_seen(dog);
    EXPECT_TRUE(given(TEV_FRIENDLY_MONSTER));
}

TEST_F(TutorialTriggerTest, AMonstersOwnNameCannotOpenATag)
{
    monsters& rat = put_monster(MONS_RAT, near_cell);
    rat.given_name = "Sn<red>ip";
    tutorial_monster_first_seen(rat);
    const std::vector<std::string> texts = hint_messages();
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(has(texts[0], "Sn<red>ip")) << texts[0];
}

TEST_F(TutorialTriggerTest, TheFirstMonsterTextByTutorialKind)
{
    const struct
    {
        int kind;
        int wielded; // -1: nothing
        const char* start;
        const char* end;
    } cases[] = {
        {2, WPN_BOW, "However, as a hunter you will want to deal with it using your bow.",
         "Clicking with your right mouse button on your bow will also let you read its "
         "description."},
        {2, -1, "However, as a hunter", "First wield it, then follow the instructions."},
        {2, WPN_HAND_AXE, "However, as a hunter", "First wield it, then follow the instructions."},
        {1, -1, "However, as a conjurer you will want to deal with it using magic.",
         "how to do this."},
    };
    for (const auto& c : cases)
    {
        start_tutorial(c.kind);
        empty_player_pack();
        if (c.wielded >= 0)
        {
            you.inv[0] = make_item(OBJ_WEAPONS, c.wielded);
            you.inv[0].pos = ITEM_IN_INVENTORY;
            you.inv[0].link = 0;
            you.equip[EQ_WEAPON] = 0;
        }
        monsters& mon = put_monster(MONS_GOBLIN, near_cell);
        tutorial_monster_first_seen(mon);
        const std::vector<std::string> texts = hint_messages();
        ASSERT_GE(texts.size(), 3u) << c.kind;
        EXPECT_EQ(0u, texts[2].find(c.start)) << texts[2];
        EXPECT_TRUE(has(texts[2], c.end)) << texts[2];
        // Without the bow in hand, the short-cut follows on a line of its own.
        const bool bow_short_cut = texts.size() == 4 && has(texts[3], "left-click to wield it");
        EXPECT_EQ(c.kind == 2 && c.wielded != WPN_BOW, bow_short_cut) << c.kind;
        mgrd(near_cell) = NON_MONSTER;
        mon = monsters();
    }
}

TEST_F(TutorialTriggerTest, VezuAdviceComesAtMostOnceForLaterMonsters)
{
    you.religion = GOD_VEZU;
    options.tutorial.event_pending[TEV_MONSTER_IN_VIEW] = false;
    monsters& mon = put_monster(MONS_GOBLIN, near_cell);
    seed_random(5);
    int calls = 0;
    while (!given(TEV_BERSERK_ADVICE) && calls < 200)
    {
        next_cycle();
        tutorial_monster_first_seen(mon);
        ++calls;
    }
    EXPECT_TRUE(given(TEV_BERSERK_ADVICE));
    EXPECT_GT(calls, 0);
    const int after = given_count();
    for (int i = 0; i < 20; ++i)
    {
        next_cycle();
        tutorial_monster_first_seen(mon);
    }
    EXPECT_EQ(after, given_count());
}

// A watched monster stepping out of sight raises its hint while it still
// stands where the player sees it: raised with the cell it goes to, which
// the player cannot see, the hint would be put off for ever.
TEST_F(TutorialTriggerTest, AMonsterSteppingOutOfSightIsExplainedFromWhereItWasSeen)
{
    options.tutorial.event_pending[TEV_MONSTER_IN_VIEW] = false;
    update_player_los();
    coord_def edge = you.pos();
    while (player_sees_cell(edge + coord_def(1, 0)))
        edge += coord_def(1, 0);
    ASSERT_NE(edge, you.pos());
    monsters& orc = put_monster(MONS_ORC, edge);
    orc.flags |= MF_IN_VIEW;
    ASSERT_TRUE(monster_step(orc, coord_def(1, 0)));
    ASSERT_FALSE(player_sees_cell(orc.pos()));
    EXPECT_TRUE(given(TEV_MONSTER_OUT_OF_SIGHT));
    EXPECT_TRUE(has(joined_hints(), "The orc didn't vanish, but merely moved onto a square"));
}

// ---------------------------------------------------------------------------
// Skills and pick-ups.

TEST_F(TutorialTriggerTest, ANewSkillRaisesItsKindsHint)
{
    const struct
    {
        int skill;
        int event; // besides the skill hint; -1 none
    } cases[] = {
        {SK_DODGING, -1},
        {SK_EVOCATIONS, -1},
        {SK_AXES, TEV_WEAPON_SKILL_GAINED},
        {SK_STAVES, TEV_WEAPON_SKILL_GAINED},
        {SK_BOWS, TEV_RANGED_SKILL_GAINED},
        {SK_DARTS, TEV_RANGED_SKILL_GAINED},
        {SK_CONJURATIONS, TEV_MAGIC_SKILL_GAINED},
        {SK_POISON_MAGIC, TEV_MAGIC_SKILL_GAINED},
        {3, -1},
        {22, -1},
    };
    for (const auto& c : cases)
    {
        start_tutorial(0);
        tutorial_new_skill(c.skill);
        EXPECT_TRUE(given(TEV_SKILL_RAISED)) << c.skill;
        // A magic school's hint is a burst one and follows at once; the
        // others wait for another cycle.
        const bool at_once = c.event == TEV_MAGIC_SKILL_GAINED;
        EXPECT_EQ(at_once ? 2 : 1, given_count()) << c.skill;
        if (c.event >= 0 && !at_once)
        {
            next_cycle();
            tutorial_new_skill(c.skill);
            EXPECT_TRUE(given(c.event)) << c.skill;
        }
        hint_messages();
    }

    // Outside the tutorial nothing, not even the skill's description.
    options.tutorial = tutorial_state();
    tutorial_new_skill(SK_DODGING);
    EXPECT_TRUE(hint_messages().empty());
}

TEST_F(TutorialTriggerTest, APickUpRaisesTheEventOfItsClass)
{
    const struct
    {
        int item_class;
        int event;
    } cases[] = {
        {OBJ_WEAPONS, TEV_WEAPON_PICKED},
        {OBJ_MISSILES, TEV_MISSILE_PICKED},
        {OBJ_ARMOUR, TEV_ARMOUR_PICKED},
        {OBJ_WANDS, TEV_WAND_PICKED},
        {OBJ_FOOD, TEV_FOOD_PICKED},
        {OBJ_SCROLLS, TEV_SCROLL_PICKED},
        {OBJ_JEWELLERY, TEV_JEWELLERY_PICKED},
        {OBJ_POTIONS, TEV_POTION_PICKED},
        {OBJ_BOOKS, TEV_BOOK_PICKED},
        {OBJ_STAVES, TEV_STAFF_PICKED},
        {OBJ_MISCELLANY, TEV_MISC_PICKED},
        {OBJ_CORPSES, TEV_CORPSE_FOUND},
        {OBJ_GOLD, TEV_GOLD_PICKED},
        {5, -1},
        {9, -1},
        {OBJ_ORBS, -1},
        {16, -1},
    };
    for (const auto& c : cases)
    {
        start_tutorial(0);
        tutorial_first_pickup(c.item_class);
        EXPECT_EQ(c.event < 0 ? 0 : 1, given_count()) << c.item_class;
        if (c.event >= 0)
        {
            EXPECT_TRUE(given(c.event)) << c.item_class;
        }
    }
    hint_messages();
}

// ---------------------------------------------------------------------------
// Resting and corpses.

TEST_F(TutorialTriggerTest, TheRestReminderNeedsFiftyQuietTurns)
{
    tutorial_state& tut = options.tutorial;
    const std::string reminder = "Remember to rest between fights";

    // The one-time advice first.
    you.num_turns = 10;
    tutorial_rest_reminder();
    EXPECT_TRUE(given(TEV_REST_ADVICE));
    EXPECT_EQ(10u, tut.last_rest_reminder_turn);
    hint_messages();

    // Called again within 50 turns: no reminder, the turn noted.
    next_cycle();
    you.num_turns = 59;
    tutorial_rest_reminder();
    EXPECT_TRUE(hint_messages().empty());
    EXPECT_EQ(59u, tut.last_rest_reminder_turn);

    // After a stretch of 50 turns without a call: the reminder, which is no
    // event.
    next_cycle();
    const int events = given_count();
    you.num_turns = 109;
    options.tutorial.hint_shown_this_turn = true;
    tutorial_rest_reminder(); // another hint came first: wait, noting nothing
    EXPECT_EQ(59u, tut.last_rest_reminder_turn);
    next_cycle();
    tutorial_rest_reminder();
    const std::string text = joined_hints();
    EXPECT_EQ(0u, text.find(reminder)) << text;
    EXPECT_TRUE(has(text, "press 5 or Shift-numpad 5, or click on the stat area with your mouse."));
    EXPECT_FALSE(has(text, "berserking"));
    EXPECT_EQ(events, given_count());
    EXPECT_TRUE(tut.hint_shown_this_turn);
    EXPECT_EQ(109u, tut.last_rest_reminder_turn);

    // Vezu's worshipper who could rage is told to.
    next_cycle();
    you.religion = GOD_VEZU;
    you.num_turns = 200;
    tutorial_rest_reminder();
    EXPECT_TRUE(has(joined_hints(), "berserking might help you"));

    // Poisoned with hit points below half: the poison hint once, and then
    // nothing while it lasts.
    next_cycle();
    you.religion = GOD_NO_GOD;
    you.duration[DUR_POISONING] = 5;
    you.hp = you.hp_max / 2 - 1;
    you.num_turns = 400;
    tutorial_rest_reminder();
    EXPECT_TRUE(given(TEV_POISON_DANGER));
    hint_messages();
    next_cycle();
    you.num_turns = 500;
    tutorial_rest_reminder();
    EXPECT_TRUE(hint_messages().empty());
    EXPECT_EQ(200u, tut.last_rest_reminder_turn);
    // Poisoned at half or more: the turn is noted, nothing said.
    you.hp = you.hp_max;
    tutorial_rest_reminder();
    EXPECT_TRUE(hint_messages().empty());
    EXPECT_EQ(500u, tut.last_rest_reminder_turn);
    you.duration[DUR_POISONING] = 0;

    // Something unseen paused autopickup up to 20 turns ago.
    next_cycle();
    tut.invisible_noticed_turn = 490;
    you.num_turns = 510;
    tutorial_rest_reminder();
    EXPECT_TRUE(given(TEV_UNSAFE_REST));
}

// "Below half" is the same test as the main loop's that called the
// reminder: with an odd maximum, 5 of 11 is below half, 6 of 11 is not.
TEST_F(TutorialTriggerTest, ThePoisonWarningTakesHalfOfAnOddMaximumExactly)
{
    you.duration[DUR_POISONING] = 5;
    you.hp_max = 11;
    you.num_turns = 100;
    for (const int hp : {6, 5})
    {
        next_cycle();
        options.tutorial.event_pending[TEV_REST_ADVICE] = false;
        you.hp = hp;
        tutorial_rest_reminder();
        EXPECT_EQ(hp == 5, given(TEV_POISON_DANGER)) << hp << " of 11";
    }
}

TEST_F(TutorialTriggerTest, CorpsesToEatAndToSacrifice)
{
    // Hungry: a safe corpse is food, a poisonous one is not.
    you.hunger_state = HUNGER_HUNGRY;
    tutorial_corpse_hint(false);
    EXPECT_EQ(0, given_count());
    tutorial_corpse_hint(true);
    EXPECT_TRUE(given(TEV_CORPSE_TO_EAT));
    hint_messages();

    // Fed, with a god who takes butchered corpses: the sacrifice hint, then
    // now and then a reminder that changes no flag.
    next_cycle();
    you.hunger_state = HUNGER_SATIATED;
    tutorial_corpse_hint(true);
    EXPECT_EQ(1, given_count());
    you.religion = GOD_MAKHLEB;
    ASSERT_TRUE(god_likes_butchery(GOD_MAKHLEB));
    tutorial_corpse_hint(true);
    EXPECT_TRUE(given(TEV_CORPSE_TO_SACRIFICE));
    hint_messages();

    seed_random(3);
    int reminders = 0;
    for (int i = 0; i < 80; ++i)
    {
        next_cycle();
        tutorial_corpse_hint(true);
        const std::vector<std::string> texts = hint_messages();
        if (texts.empty())
            continue;
        ++reminders;
        EXPECT_TRUE(options.tutorial.hint_shown_this_turn);
        EXPECT_EQ(0u, texts[0].find("If you don't want to eat it, consider chopping this corpse "
                                    "up under prayer as a sacrifice to Makhleb."))
            << texts[0];
    }
    EXPECT_GT(reminders, 0);
    EXPECT_LT(reminders, 40);
    EXPECT_EQ(2, given_count());

    // After another hint in this cycle: nothing.
    options.tutorial.hint_shown_this_turn = true;
    you.hunger_state = HUNGER_HUNGRY;
    options.tutorial.event_pending[TEV_CORPSE_TO_EAT] = true;
    tutorial_corpse_hint(true);
    EXPECT_FALSE(given(TEV_CORPSE_TO_EAT));
}

// ---------------------------------------------------------------------------
// A restored game.

TEST_F(TutorialTriggerTest, ARestoredGameIsWelcomedBackAndItsTipsSetAgain)
{
    // Pending and spent auto-explore advice.
    for (const bool autoexplore_pending : {true, false})
    {
        start_tutorial(0);
        tutorial_state& tut = options.tutorial;
        tut.event_pending[TEV_AUTOEXPLORE_ADVICE] = autoexplore_pending;
        tut.autoexplore_tip_pending = !autoexplore_pending;
        tut.find_items_tip_pending = false;
        tut.travel_tip_pending = false;
        tutorial_game_restored();
        EXPECT_TRUE(given(TEV_WELCOME_BACK));
        EXPECT_EQ(autoexplore_pending, tut.autoexplore_tip_pending);
        EXPECT_TRUE(tut.find_items_tip_pending);
        EXPECT_TRUE(tut.travel_tip_pending);
        EXPECT_FALSE(hint_messages().empty());
    }

    // The welcome back already given: the tips are still set again.
    next_cycle();
    options.tutorial.travel_tip_pending = false;
    tutorial_game_restored();
    EXPECT_TRUE(options.tutorial.travel_tip_pending);
    EXPECT_TRUE(hint_messages().empty());

    // Not a tutorial game: nothing.
    options.tutorial = tutorial_state();
    tutorial_game_restored();
    EXPECT_FALSE(options.tutorial.travel_tip_pending);
    EXPECT_TRUE(hint_messages().empty());
}
