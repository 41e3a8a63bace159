// The tutorial's one-time hints: the dispatcher's gate, the burst rule
// within one input cycle, the shown, deferred and spent outcomes with their
// bookkeeping, the nested hints, and the texts of the events with their
// variants by tutorial type, god, species, hunger, equipment and pack.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/options.h"
#include "foundation/message.h"
#include "frontend/libgui.h"
#include "help/tutorial.h"
#include "help/tutorial_hints.h"
#include "help/tutorial_hints_character.h"
#include "help/tutorial_hints_items.h"
#include "item_rules/makeitem.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/item_slots.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "monster_fixture.h"
#include "player/burden.h"
#include "player/food.h"
#include "player_rules/player_move.h"
#include "religion/religion.h"
#include "test_items.h"
#include "view/viewport.h"
#include "world/terrain.h"

namespace
{
// Checks the tutorial hints on two levels: through tutorial_hint, which applies the pending flags
// and the rule of one hint a cycle and prints, and through compose, which asks for a text and an
// outcome without printing. Dispatcher tests read the printed messages with hint_messages; text
// tests mostly use text_of, which expects the outcome shown, and compare openings, endings or
// fragments. Both start from what SetUp gives: tutorial kind 0, an empty pack, no god, turn 10 and
// a sated, unburdened player. Composing can change option fields, so the order of calls within a
// test matters.
class TutorialHintTest : public MonsterWorldTest
{
protected:
    void SetUp() override
    {
        MonsterWorldTest::SetUp();
        saved_tutorial = options.tutorial;
        saved_width = yorel_view.msg_size.x;
        saved_gold_turns = options.show_gold_turns;
        // One message per line of the text: nothing is wrapped, neither by
        // the tutorial's width nor by plain messages at the screen's.
        yorel_view.msg_size.x = 10000;
        saved_columns = screen_columns();
        saved_rows = screen_rows();
        set_screen_size(10000, 25);
        // While the option is off, the gold hint points to the screen that lists the amount; the
        // item pickup test counts on this before it switches the option on.
        options.show_gold_turns = false;
        start_tutorial(0);
        empty_player_pack();
        you.num_turns = 10;
        you.religion = GOD_NO_GOD;
        you.hunger_state = HUNGER_SATIATED;
        you.burden_state = BURDEN_UNENCUMBERED;
        // The name is fixed because the welcome-back text builds a file name from it, here
        // Tess.txt.
        snprintf(you.your_name, sizeof(you.your_name), "%s", "Tess");
        stored_texts();
    }
    void TearDown() override
    {
        options.tutorial = saved_tutorial;
        yorel_view.msg_size.x = saved_width;
        set_screen_size(saved_columns, saved_rows);
        options.show_gold_turns = saved_gold_turns;
        empty_player_pack();
        you.religion = GOD_NO_GOD;
        MonsterWorldTest::TearDown();
    }

    // Tests also call this midway to make used events pending again and to clear the mark for the
    // current cycle. It touches the tutorial options alone: god, pack, turn count and stored
    // messages stay as they are.
    static void start_tutorial(int kind)
    {
        options.tutorial = tutorial_state();
        init_tutorial_event_flags(true);
        options.tutorial.events_left = TUTORIAL_EVENTS;
        options.tutorial.tutorial_kind = kind;
        options.tutorial.autoexplore_tip_pending = true;
        options.tutorial.find_items_tip_pending = true;
    }

    // The messages on the tutorial channel since the last call, their
    // colour tags taken off, one a line.
    static std::vector<std::string> hint_messages()
    {
        // The latest message may still be waiting outside the store, and without the flush the
        // last hint would be missed.
        flush_pending_message();
        std::vector<std::string> out;
        for (int slot = 0; slot < next_message_slot(); ++slot)
        {
            const message_entry& entry = stored_message(slot);
            if (entry.channel != MSGCH_TUTORIAL)
                continue;
            std::string plain;
            bool in_tag = false;
            for (char c : entry.text)
            {
                // A bracket opens a tag here even when it is doubled, so a text with an escaped
                // bracket is compared in its raw form through text_of.
                if (c == '<')
                    in_tag = true;
                else if (c == '>' && in_tag)
                    in_tag = false;
                else if (!in_tag)
                    plain += c;
            }
            out.push_back(plain);
        }
        // Emptying the history lets the next call return just the newer messages; two calls in a
        // row give an empty list the second time.
        clear_message_history();
        return out;
    }
    static std::string joined_hints()
    {
        std::string all;
        for (const std::string& line : hint_messages())
            all += line + "\n";
        return all;
    }

    // A composition alone, without the dispatcher's gates.
    static hint_outcome compose(tutorial_event event, std::string& text,
                                const coord_def& cell = coord_def())
    {
        // Some tests pass the same string to several calls, and this keeps a text from an earlier
        // call out of the next result.
        text.clear();
        // The event's number chooses the composer: values below TEV_FIRST_KILL are place hints,
        // that value and those above it are character hints. Moving an event across this border in
        // the enumeration would send it to the other function.
        return event < TEV_FIRST_KILL ? compose_place_hint(event, cell, text)
                                      : compose_character_hint(event, cell, text);
    }
    // Works whether or not the event is still pending, so a test can compose the same event again
    // after changing one condition. A wrong outcome is recorded as a failure, but the test goes on
    // with whatever text there is. The default cell stands for no place on the level, as with a
    // corpse that was picked up.
    static std::string text_of(tutorial_event event, const coord_def& cell = coord_def())
    {
        std::string text;
        EXPECT_EQ(hint_outcome::shown, compose(event, text, cell)) << event;
        return text;
    }

    // The first free slot is taken, so after empty_player_pack the items land in slots 0, 1, 2 in
    // the order of the calls, which the player sees as a, b, c. The link field repeats the slot
    // number. A full pack gives -1 and stores nothing.
    static int pack(const item_record& item)
    {
        for (int slot = 0; slot < ENDOFPACK; ++slot)
            if (!is_valid_item(you.inv[slot]))
            {
                you.inv[slot] = item;
                you.inv[slot].pos = ITEM_IN_INVENTORY;
                you.inv[slot].link = static_cast<int16_t>(slot);
                return slot;
            }
        return -1;
    }
    // Equipment entries hold a pack index and not an item, so the weapon has to be packed first.
    // The condition tests fill the armour and shield entries in the same way by hand.
    static void wield(const item_record& item) { you.equip[EQ_WEAPON] = pack(item); }

    static bool has(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
    static bool ends_with(const std::string& text, const std::string& end)
    {
        // The length has to be compared first: with a shorter text the subtraction would wrap
        // round to a huge position and compare would throw.
        return text.size() >= end.size()
               && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    tutorial_state saved_tutorial;
    int saved_width = 0;
    int saved_columns = 80;
    int saved_rows = 25;
    bool saved_gold_turns = false;
};
} // namespace

// ---------------------------------------------------------------------------
// The dispatcher.

TEST_F(TutorialHintTest, ANormalGameIgnoresEveryEvent)
{
    // A default structure has no events left, which is how a normal game looks to the dispatcher.
    // The loop passes in the spare slots as well, and neither the count nor the cycle mark may
    // move.
    options.tutorial = tutorial_state();
    for (int event = 0; event < TUTORIAL_EVENT_SLOTS; ++event)
        tutorial_hint(static_cast<tutorial_event>(event), coord_def(41, 35));
    EXPECT_TRUE(hint_messages().empty());
    EXPECT_EQ(0, options.tutorial.events_left);
    EXPECT_FALSE(options.tutorial.hint_shown_this_turn);
}

TEST_F(TutorialHintTest, AHintIsGivenOnceAndCounted)
{
    tutorial_hint(TEV_POTION_PICKED);
    EXPECT_EQ(std::vector<std::string>{"You have picked up your first potion. Simply click on it "
                                       "with your left mouse button, or press q to quaff it."},
              hint_messages());
    // One shown hint leaves three traces, checked here together: its flag is cleared, the total
    // falls by one and the cycle is marked as used.
    EXPECT_FALSE(options.tutorial.event_pending[TEV_POTION_PICKED]);
    EXPECT_EQ(TUTORIAL_EVENTS - 1, options.tutorial.events_left);
    EXPECT_TRUE(options.tutorial.hint_shown_this_turn);

    // With the cycle mark cleared, the cleared pending flag is what must stop the second call;
    // left set, the mark could hold the event back and hide a hint that is given twice.
    options.tutorial.hint_shown_this_turn = false;
    tutorial_hint(TEV_POTION_PICKED);
    EXPECT_TRUE(hint_messages().empty());
    EXPECT_EQ(TUTORIAL_EVENTS - 1, options.tutorial.events_left);
}

TEST_F(TutorialHintTest, AfterAHintOnlyBurstEventsPassInTheSameCycle)
{
    // Four events are raised in one cycle. The scroll is shown and uses the cycle up, the wand and
    // the skill are held back, and the first kill still passes. That makes two messages and a
    // total lowered by 2, while both held-back events stay pending.
    tutorial_hint(TEV_SCROLL_PICKED);
    tutorial_hint(TEV_WAND_PICKED); // not a burst event: held back
    tutorial_hint(TEV_SKILL_RAISED);
    tutorial_hint(TEV_FIRST_KILL); // a burst event
    const std::vector<std::string> first = hint_messages();
    // The size is asserted, not just expected, because the lines below index into the list and
    // must not run on a shorter one.
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ(0u, first[0].find("You have picked up your first scroll."));
    EXPECT_EQ(0u, first[1].find("Congratulations, your character just gained"));
    EXPECT_TRUE(options.tutorial.event_pending[TEV_WAND_PICKED]);
    EXPECT_TRUE(options.tutorial.event_pending[TEV_SKILL_RAISED]);
    EXPECT_EQ(TUTORIAL_EVENTS - 2, options.tutorial.events_left);

    // The held-back event is shown when raised again in a later cycle.
    options.tutorial.hint_shown_this_turn = false;
    tutorial_hint(TEV_WAND_PICKED);
    const std::vector<std::string> later = hint_messages();
    ASSERT_EQ(1u, later.size());
    EXPECT_EQ(0u, later[0].find("You have picked up your first wand."));

    // These are event values that must count as burst events. The loop over the slots has to find
    // 27 of them, which is the length of this list, and each listed value must be among them;
    // together the two checks show that no value outside the list is accepted. A change to the
    // burst set needs both the list and the number changed.
    const int burst[] = {23, 29, 30, 32, 35, 38, 39, 40, 43, 44, 45, 48, 50, 51,
                         52, 53, 54, 55, 56, 57, 60, 61, 62, 65, 66, 67, 68};
    int count = 0;
    for (int event = 0; event < TUTORIAL_EVENT_SLOTS; ++event)
        count += is_burst_tutorial_event(event);
    EXPECT_EQ(27, count);
    for (int event : burst)
        EXPECT_TRUE(is_burst_tutorial_event(event)) << event;
}

TEST_F(TutorialHintTest, OutcomesShownDeferredSpentAndTheDefaultText)
{
    // Stairs before the first turn: put back, but the cycle counts as used.
    you.num_turns = 0;
    tutorial_hint(TEV_DOWNSTAIRS_IN_VIEW, coord_def(42, 35));
    EXPECT_TRUE(hint_messages().empty());
    EXPECT_TRUE(options.tutorial.event_pending[TEV_DOWNSTAIRS_IN_VIEW]);
    EXPECT_EQ(TUTORIAL_EVENTS, options.tutorial.events_left);
    // A deferral gives back the flag and the count but not the cycle, so the mark has to be
    // cleared before the same event can get through again.
    EXPECT_TRUE(options.tutorial.hint_shown_this_turn);
    // A later sighting after the first turn shows it.
    options.tutorial.hint_shown_this_turn = false;
    you.num_turns = 1;
    tutorial_hint(TEV_DOWNSTAIRS_IN_VIEW, coord_def(42, 35));
    const std::vector<std::string> stairs = hint_messages();
    ASSERT_FALSE(stairs.empty());
    EXPECT_EQ(0u, stairs[0].find("These are some downstairs."));
    EXPECT_EQ(TUTORIAL_EVENTS - 1, options.tutorial.events_left);
    // The stairs hint has just lowered the total, and a fresh tutorial brings it back to the full
    // number, so that the next check can again expect exactly one less.
    start_tutorial(0);

    // Items on a trap: used up without a word.
    options.tutorial.hint_shown_this_turn = false;
    // Spent and deferred look alike to the player, since neither prints. The difference lies in
    // the bookkeeping: here the flag is cleared and the total falls, so the event will not come
    // back.
    tutorial_hint(TEV_ITEMS_ON_TRAP, coord_def(42, 35));
    EXPECT_TRUE(hint_messages().empty());
    EXPECT_FALSE(options.tutorial.event_pending[TEV_ITEMS_ON_TRAP]);
    EXPECT_EQ(TUTORIAL_EVENTS - 1, options.tutorial.events_left);

    // A spare slot has the default text.
    options.tutorial.hint_shown_this_turn = false;
    // The number 82 lies inside the flag vector but belongs to no event with a text of its own, so
    // the composer's fallback answers. The event is used up like a normal one.
    tutorial_hint(static_cast<tutorial_event>(82));
    EXPECT_EQ(std::vector<std::string>{"You've found something new (but I don't know what)!"},
              hint_messages());
    EXPECT_FALSE(options.tutorial.event_pending[82]);

    // The first-item and first-monster hints are their triggers' own.
    for (tutorial_event event : {TEV_ITEM_IN_VIEW, TEV_MONSTER_IN_VIEW})
    {
        // Each event gets a fresh cycle. A held-back event would print nothing either, but it
        // would stay pending, so the cleared flag below proves that the event was really handled.
        options.tutorial.hint_shown_this_turn = false;
        tutorial_hint(event);
        EXPECT_TRUE(hint_messages().empty());
        EXPECT_FALSE(options.tutorial.event_pending[event]);
    }
}

TEST_F(TutorialHintTest, NestedHintsComeFirstAsTheirOwnMessage)
{
    // One call uses up two events: while poison is handled, the general hint on status effects is
    // raised, printed first and counted on its own. That is why the total is lower by 2
    // afterwards.
    tutorial_hint(TEV_POISONED);
    const std::vector<std::string> poison = hint_messages();
    ASSERT_EQ(2u, poison.size());
    EXPECT_EQ(0u, poison[0].find("Enchantments of all types can befall you temporarily."));
    // No monster in view: no quiet corner to find.
    EXPECT_EQ("Poison will slowly reduce your HP. It wears off with time (wait with 5 or by "
              "clicking onto the stats area), or you could quaff a potion of healing. ",
              poison[1]);
    EXPECT_FALSE(options.tutorial.event_pending[TEV_STATUS_EFFECT]);
    EXPECT_EQ(TUTORIAL_EVENTS - 2, options.tutorial.events_left);

    // The enchantment hint given, sickness has one message.
    options.tutorial.hint_shown_this_turn = false;
    tutorial_hint(TEV_SICK);
    EXPECT_EQ(1u, hint_messages().size());

    // The exclusion hint brings the auto-explore advice first while it is
    // still worth giving, and clears that tip.
    options.tutorial.hint_shown_this_turn = false;
    tutorial_hint(TEV_EXCLUSION_SET, coord_def(42, 35));
    const std::vector<std::string> exclusion = hint_messages();
    // The second text opens with a line break of its own.
    ASSERT_GE(exclusion.size(), 2u);
    // Messages come one per line of text, so a leading line break can add an empty entry between
    // the two hints. First and last are therefore checked, and not fixed positions.
    EXPECT_EQ(0u, exclusion.front().find("Fully exploring a level"));
    EXPECT_EQ(0u, exclusion.back().find("To prevent autotravel or autoexplore"));
    // Two separate fields record that the advice was given: the tip, which other texts look at,
    // and the event's own flag, which the dispatcher uses.
    EXPECT_FALSE(options.tutorial.autoexplore_tip_pending);
    EXPECT_FALSE(options.tutorial.event_pending[TEV_AUTOEXPLORE_ADVICE]);
}

TEST_F(TutorialHintTest, JoiningAGodPrintsTwoMessagesAndOneForXom)
{
    // Three gods take three ways through the same event: Zin's text warns of piety running out and
    // is followed by a second message, Xom's is a single message about keeping him happy, and
    // Vezu's says that piety falls over time.
    you.religion = GOD_ZIN;
    tutorial_hint(TEV_GOD_JOINED);
    const std::vector<std::string> zin = hint_messages();
    // The messages end and open with line breaks of their own.
    ASSERT_GE(zin.size(), 2u);
    EXPECT_EQ("You've just converted to worshipping Zin. From now on, Zin will watch over you "
              "and judge your behaviour. Thus, your actions will greatly influence your piety "
              "(divine favour). If your piety runs out Zin will excommunicate you and punish "
              "you. You can prevent this, however, and even gain enough piety to get powers and "
              "divine gifts, by doing things to please Zin. But don't panic: you start out with "
              "a decent amount of piety, so any danger of excommunication is far off.",
              zin[0]);
    EXPECT_EQ(0u, zin.back().find("You can check your god's likes and dislikes"));

    // The joining event has been used and its cycle too; the restart undoes both, and without it
    // Xom's text would not be printed.
    start_tutorial(0);
    you.religion = GOD_XOM;
    tutorial_hint(TEV_GOD_JOINED);
    const std::vector<std::string> xom = hint_messages();
    ASSERT_EQ(1u, xom.size());
    EXPECT_EQ(0u, xom[0].find("You've just converted to worshipping Xom. You can keep Xom happy"));

    start_tutorial(0);
    you.religion = GOD_VEZU;
    tutorial_hint(TEV_GOD_JOINED);
    EXPECT_TRUE(has(joined_hints(), "Your piety (divine favour) will gradually decrease over "
                                    "time, and if it runs out Vezu will excommunicate you"));
}

TEST_F(TutorialHintTest, NamesFromOutsideCannotOpenATag)
{
    // The name looks like a colour tag. Its opening bracket must come out doubled in the text, so
    // that it is printed as a plain character and does not change the colour. The raw text from
    // text_of is needed here, as hint_messages would strip the evidence.
    snprintf(you.your_name, sizeof(you.your_name), "%s", "<red>Bo");
    const std::string text = text_of(TEV_WELCOME_BACK);
    EXPECT_TRUE(has(text, "(<w><<red>Bo.txt</w>)")) << text;
}

// ---------------------------------------------------------------------------
// The texts, by the state that chooses between their variants.

TEST_F(TutorialHintTest, ItemPickupTextsByTutorialKindAndSpecies)
{
    // Kind 0 is the melee tutorial, 1 the magic one and 2 the one with the bow. The rows compare
    // endings, where the variants differ: the armour hint, for example, closes with a note on
    // boots for the centaur and on helmets for the minotaur, but has no such note for the deep
    // elf.
    struct
    {
        tutorial_event event;
        int kind;
        int species;
        const char* ending;
    } cases[] = {
        {TEV_WEAPON_PICKED, 0, SP_MINOTAUR, "Checking other axes can be worthwhile."},
        {TEV_WEAPON_PICKED, 1, SP_DEEP_ELF, "so that you can chop up corpses."},
        {TEV_WEAPON_PICKED, 2, SP_CENTAUR, "by <w>right-clicking</w> on it."},
        {TEV_MISSILE_PICKED, 2, SP_CENTAUR, "collect more of them in the dungeon."},
        {TEV_MISSILE_PICKED, 1, SP_DEEP_ELF,
         "unless there's another effect in addition to damage."},
        {TEV_MISSILE_PICKED, 0, SP_MINOTAUR, "sticking to darts or stones for ranged attacks."},
        {TEV_ARMOUR_PICKED, 2, SP_CENTAUR,
         "\nNote that as a Centaur you will be unable to wear boots."},
        {TEV_ARMOUR_PICKED, 0, SP_MINOTAUR,
         "\nNote that as a Minotaur you will be unable to wear helmets."},
        {TEV_ARMOUR_PICKED, 1, SP_DEEP_ELF, "will show you its properties."},
    };
    for (const auto& c : cases)
    {
        // Kind and species are not put back after the loop, so the checks below run with the
        // values of the last row, kind 1 and a deep elf. A row added at the end changes the state
        // they see.
        options.tutorial.tutorial_kind = c.kind;
        you.species = static_cast<species_type>(c.species);
        const std::string text = text_of(c.event);
        EXPECT_TRUE(ends_with(text, c.ending)) << c.event << " " << c.kind << "\n" << text;
    }

    EXPECT_EQ("You have picked up a piece of jewellery, either a ring or an amulet. You can click "
              "on it to put it on, and click a second time remove it off again. By clicking on it "
              "with your <w>right mouse button</w> you can view its properties, though often "
              "magic is necessary to reveal its true nature.",
              text_of(TEV_JEWELLERY_PICKED));

    // The book: Vezu's followers burn them, the unskilled are sent to scrolls.
    you.skills[SK_SPELLCASTING] = 0;
    EXPECT_TRUE(has(text_of(TEV_BOOK_PICKED), "\nHowever, first you will have to get accustomed"));
    // The skill is still 0 at this point, so the missing beginner's advice shows that the sentence
    // on burning books takes its place and is not added to it.
    you.religion = GOD_VEZU;
    const std::string vezu = text_of(TEV_BOOK_PICKED);
    EXPECT_TRUE(has(vezu, "\nAs a worshipper of Vezu, though, you might instead wish to burn"));
    EXPECT_FALSE(has(vezu, "However, first"));
    you.religion = GOD_NO_GOD;
    // With one point of skill and no god neither extra sentence applies, which leaves the basic
    // text to be compared in full. Its line break stays in the string, because text_of does not
    // split lines.
    you.skills[SK_SPELLCASTING] = 1;
    EXPECT_EQ("You have picked up a book . You can read it doing a <w>right click</w> with your "
              "mouse, and memorise spells with a <w>left click</w>. \nDuring the tutorial you can "
              "reread this information at any time by clicking on it with your <w>right mouse "
              "button</w>.",
              text_of(TEV_BOOK_PICKED));

    // Gold: the amount is mentioned only while the option does not show it.
    EXPECT_TRUE(ends_with(text_of(TEV_GOLD_PICKED), "listed on the <w>%</w> screen."));
    options.show_gold_turns = true;
    // Switching the option on removes the pointer to the overview screen, and the text then ends
    // after the remark on gods, trailing space included.
    EXPECT_TRUE(ends_with(text_of(TEV_GOLD_PICKED), "sacrificed to some gods. "));
}

TEST_F(TutorialHintTest, CorpseTextsFollowTheWeaponsAndTheGod)
{
    // Picked up: no cell, no cutting weapon.
    const std::string plain = text_of(TEV_CORPSE_FOUND);
    EXPECT_EQ(0u, plain.find("Ah, a corpse! When a corpse is lying on the ground, you can "
                             "<w>c</w>hop it up with a sharp implement (but you currently possess "
                             "nothing which can do this"));
    // No god is worshipped yet, so the sentence on offering corpses must be missing; it appears
    // below once Makhleb is set.
    EXPECT_FALSE(has(plain, "During prayer"));

    // On the floor under another item, with a cursed blunt weapon wielded
    // and a god that takes corpses.
    const coord_def cell(42, 35);
    item_record potion = make_item(OBJ_POTIONS, POT_HEALING);
    item_record corpse = make_item(OBJ_CORPSES, 0);
    // For a corpse the plus field holds the kind of monster it came from.
    corpse.plus = MONS_RAT;
    // The stack is built by hand from the bottom: the corpse first, then the potion linked to it,
    // and the cell pointing at the potion. The text can speak of a corpse only if the composer
    // follows the links past the top item.
    const int under = get_item_slot();
    mitm[under] = corpse;
    mitm[under].pos = cell;
    const int top = get_item_slot();
    mitm[top] = potion;
    mitm[top].pos = cell;
    mitm[top].link = static_cast<int16_t>(under);
    igrd(cell) = top;
    // This mace is the sole item in the pack, so there is nothing sharp either. The expected text
    // speaks of being unable to cut right now, which shows that the cursed blunt weapon in hand is
    // considered before the lack of a blade.
    wield(make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_CURSED));
    you.religion = GOD_MAKHLEB;
    const std::string floor = text_of(TEV_CORPSE_FOUND, cell);
    EXPECT_EQ(0u, floor.find("That is a corpse. When a corpse"));
    EXPECT_TRUE(has(floor, "implement (though unfortunately you can't do that right now"));
    EXPECT_TRUE(has(floor, " During prayer you can offer corpses to Makhleb by chopping them up, "
                           "as well. Note that the gods will not accept rotting flesh.\n"));

    // Hungry: the magic tutorial counts its cutting weapons.
    empty_player_pack();
    you.religion = GOD_NO_GOD;
    options.tutorial.tutorial_kind = 1;
    // The first three rows count the daggers, and 0, 1 and 2 give the wordings for none, one and
    // several. The last row keeps the two daggers but adds a cursed mace in hand, which overrides
    // the count, since the player cannot change to a blade.
    const struct
    {
        int daggers;
        bool cursed_mace;
        const char* sentence;
    } hungry[] = {
        {0, false, "However, you currently possess no sharp implements"},
        {1, false, "The slicing weapon you picked up will do nicely. "},
        {2, false, "One of the slicing weapons you picked up will do nicely. "},
        {2, true, "Unfortunately you can't butcher corpses right now"},
    };
    for (const auto& h : hungry)
    {
        // Without this the daggers of earlier rows would add up, and the third row would hold
        // three instead of two.
        empty_player_pack();
        for (int i = 0; i < h.daggers; ++i)
            pack(make_item(OBJ_WEAPONS, WPN_DAGGER));
        if (h.cursed_mace)
            wield(make_item(OBJ_WEAPONS, WPN_MACE, ISFLAG_CURSED));
        const std::string text = text_of(TEV_HUNGRY);
        EXPECT_TRUE(has(text, h.sentence)) << text;
        // The note on going berserk belongs to the melee tutorial, which is checked right after
        // this loop with its own sentence on the starting weapon.
        EXPECT_FALSE(has(text, "Berserk"));
    }
    options.tutorial.tutorial_kind = 0;
    empty_player_pack();
    wield(make_item(OBJ_WEAPONS, WPN_DAGGER));
    EXPECT_TRUE(ends_with(text_of(TEV_HUNGRY), "Your starting weapon will do nicely. Try to dine "
                                               "on chunks in order to save permanent food.\nNote "
                                               "that you cannot Berserk while hungry or worse."));

    // A sacrifice needs a god that takes corpses and a fed player.
    std::string text;
    empty_player_pack();
    // The blade is packed before the first check, so that a lack of one cannot be the reason for a
    // spent hint. After that one condition changes at a time: no god gives spent, Vezu with a
    // hungry player gives spent, and Vezu with a sated player gives the text.
    pack(make_item(OBJ_WEAPONS, WPN_DAGGER));
    EXPECT_EQ(hint_outcome::spent, compose(TEV_CORPSE_TO_SACRIFICE, text));
    you.religion = GOD_VEZU;
    you.hunger_state = HUNGER_HUNGRY;
    EXPECT_EQ(hint_outcome::spent, compose(TEV_CORPSE_TO_SACRIFICE, text));
    you.hunger_state = HUNGER_SATIATED;
    EXPECT_EQ("Hey, that monster left a corpse! If you don't need it for food or other purposes, "
              "you can sacrifice it to Vezu by <w>c</w>hopping it while <w>p</w>raying. ",
              text_of(TEV_CORPSE_TO_SACRIFICE));
}

TEST_F(TutorialHintTest, PlacesAndTheirDeferrals)
{
    const coord_def cell(42, 35);
    std::string text;

    // No trap is placed on the level. The opening follows from the cell alone: the player's own
    // position means that the trap was triggered, another cell that it was discovered.
    EXPECT_EQ("Oops... you just triggered a trap. An unwary adventurer will occasionally stumble "
              "into one of these nasty constructions. They can do physical damage (with darts or "
              "needles, for example) or have other, more magical effects, like teleportation.",
              text_of(TEV_TRAP_FOUND, you.pos()));
    EXPECT_EQ(0u, text_of(TEV_TRAP_FOUND, cell).find("You just discovered a trap. An unwary"));

    // Before the first turn, stairs and doors wait; a hatch waits under a
    // monster too.
    you.num_turns = 0;
    // These go through compose directly, since text_of would record a failure for an outcome other
    // than shown.
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_DOWNSTAIRS_IN_VIEW, text, cell));
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_DOOR_IN_VIEW, text, cell));
    you.num_turns = 5;
    // The turn count is past the start now, so the rat is what puts off the hatch. The check on
    // the stairs further down succeeds with the rat still on the same cell, so a monster delays
    // some place hints and not others.
    put_monster(MONS_RAT, cell);
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_HATCH_IN_VIEW, text, cell));
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_ITEM_HEAP, text, cell));
    // These two are asked for at the player's own position, where no rat stands, and are put off
    // as well.
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_ITEMS_ON_STAIRS, text, you.pos()));
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_PORTAL_IN_VIEW, text, you.pos()));
    EXPECT_EQ(0u, text_of(TEV_DOWNSTAIRS_IN_VIEW, cell).find("These are some downstairs."));

    // The door's exclusion sentence only once the auto-explore tip is done.
    EXPECT_FALSE(has(text_of(TEV_DOOR_IN_VIEW, cell), "mark it with an exclusion"));
    // Cleared by hand here; in play the tip is cleared when the auto-explore advice is composed,
    // as the advice test below shows.
    options.tutorial.autoexplore_tip_pending = false;
    EXPECT_TRUE(has(text_of(TEV_DOOR_IN_VIEW, cell), "\nTo avoid accidentally opening a door"));

    // The altar suggests gods to a godless conjurer only.
    grd(cell) = DNGN_ALTAR_ZIN;
    EXPECT_TRUE(ends_with(text_of(TEV_ALTAR_IN_VIEW, cell), "asked for confirmation."));
    // Nothing but the tutorial kind changes between the two altar checks, so the different ending
    // must come from it.
    options.tutorial.tutorial_kind = 1;
    EXPECT_TRUE(ends_with(text_of(TEV_ALTAR_IN_VIEW, cell),
                          "\n\nThe best god for an unexperienced conjurer is probably Viruvor, "
                          "though Zor Uzod is a good second choice."));
}

TEST_F(TutorialHintTest, MonsterTextsByWhatStandsOnTheCell)
{
    const coord_def cell(43, 35);
    std::string text;
    // The cell is still empty. Three of the hints speak about a monster standing there and are
    // deferred without one, while the hint on an unusual monster looks at no monster and is shown
    // at once.
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_FRIENDLY_MONSTER, text, cell));
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_MONSTER_SHOUTED, text, cell));
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_MONSTER_OUT_OF_SIGHT, text, cell));
    EXPECT_EQ("That monster looks a bit unusual. You might wish to examine it a bit more closely "
              "by hovering your mouse over its tile",
              text_of(TEV_BRANDED_MONSTER, cell));

    // The reference is kept so that the next step can change this same rat in place.
    monsters& ally = put_monster(MONS_RAT, cell, ATT_FRIENDLY);
    EXPECT_FALSE(has(text_of(TEV_FRIENDLY_MONSTER, cell), "temporarily"));
    // The composer goes by the attitude field: setting it to hostile is enough to bring in the
    // sentence on temporary friendship, and no enchantment is put on the rat for it.
    ally.attitude = ATT_HOSTILE; // charmed: friendly only by enchantment
    EXPECT_TRUE(has(text_of(TEV_FRIENDLY_MONSTER, cell),
                    "\nHowever, it is only <w>temporarily</w> friendly"));
    EXPECT_EQ(0u, text_of(TEV_MONSTER_SHOUTED, cell).find("Uh-oh, that monster noticed you!"));
    // The name comes from the monster on the cell, so the rat placed above gives this wording.
    EXPECT_EQ("The rat didn't vanish, but merely moved onto a square which you can't currently "
              "see. It's still nearby, unless something happens to it in the short amount of "
              "time it's out of sight.",
              text_of(TEV_MONSTER_OUT_OF_SIGHT, cell));
}

TEST_F(TutorialHintTest, ExperienceAndSkillTextsByTutorialKind)
{
    // The position in this list is the tutorial kind: 0 for melee, 1 for magic, 2 for the bow. The
    // loop below runs over the same three values.
    const char* kills[] = {"in melee battle will raise your Axes and Fighting skills.",
                           "with offensive magic will raise your Conjurations and Spellcasting "
                           "skills.",
                           "using bow and arrows will raise your Bows skill."};
    for (int kind = 0; kind < 3; ++kind)
    {
        options.tutorial.tutorial_kind = kind;
        EXPECT_TRUE(ends_with(text_of(TEV_FIRST_KILL), kills[kind])) << kind;
        // Comparing two truth values checks both directions in one line: for kind 1 the sentence
        // has to be there, and for kinds 0 and 2 it has to be missing. The net hint below does the
        // same for kind 0.
        EXPECT_EQ(kind == 1, has(text_of(TEV_LEVEL_GAINED), "<w>Mbb</w>")) << kind;
        EXPECT_EQ(kind == 1, has(text_of(TEV_STARVING), "cannot cast spells while starving"));
        EXPECT_EQ(kind == 0, has(text_of(TEV_HELD_BY_NET), "especially if you're berserking"));
    }
    // The loop leaves kind 2 set, so the sentence on Vezu is checked behind the bow text. The same
    // leftover kind is what makes the hint on a fleeing monster come out spent before kind 0 is
    // chosen.
    you.religion = GOD_VEZU;
    EXPECT_TRUE(ends_with(text_of(TEV_FIRST_KILL),
                          " Also, kills of living creatures are automatically dedicated to Vezu."));
    EXPECT_EQ("Being skilled in a magical \"school\" makes it easier to learn and cast spells of "
              "this school. Spells that belong to several schools use the average of your skills "
              "in all of them.",
              text_of(TEV_MAGIC_SKILL_GAINED));

    // The fleeing monster concerns the melee tutorial only; the berserk
    // advice only one who never raged.
    std::string text;
    EXPECT_EQ(hint_outcome::spent, compose(TEV_MONSTER_FLEES, text));
    options.tutorial.tutorial_kind = 0;
    EXPECT_EQ(hint_outcome::shown, compose(TEV_MONSTER_FLEES, text));
    // The count is written directly, which stands for a player who has raged once. Going back to 0
    // afterwards shows that the number decides and that composing the advice does not use it up.
    options.tutorial.berserk_count = 1;
    EXPECT_EQ(hint_outcome::spent, compose(TEV_BERSERK_ADVICE, text));
    options.tutorial.berserk_count = 0;
    EXPECT_EQ(hint_outcome::shown, compose(TEV_BERSERK_ADVICE, text));
}

TEST_F(TutorialHintTest, GodTextsByGodAndChangeOfGod)
{
    you.religion = GOD_ZIN;
    EXPECT_TRUE(ends_with(text_of(TEV_DIVINE_ABILITY), "Press <w>a</w> to take a look at your "
                                                       "abilities or to use one of them."));
    // For the same event Makhleb's text names other keys than Zin's, so the instruction depends on
    // the god and has to be checked for both.
    you.religion = GOD_MAKHLEB;
    EXPECT_TRUE(has(text_of(TEV_DIVINE_ABILITY), "Press <w>^</w> or press <w>Shift</w>"));
    EXPECT_TRUE(has(text_of(TEV_PIETY_LOW), ", because Makhleb finds your worship lacking, or a "
                                            "combination of the two. If your piety"));
    you.religion = GOD_ZIN;
    // With Zin the reason about worship found lacking is left out, and the sentence on acts runs
    // straight into the warning. The fragment spans that join, so a stray extra reason would break
    // the match.
    EXPECT_TRUE(has(text_of(TEV_PIETY_LOW), "heretic acts. If your piety goes to zero"));

    // The first two rows leave one god for none: a piety of 0 reads as being thrown out, 40 as the
    // player's own choice. The next two anger the old god, and the last two do not. Those last
    // rows differ just in piety, 40 against 30, and only the higher value brings the sentence on
    // keeping some of it; the exact limit between them is not tested.
    struct
    {
        int old_god, new_god, piety;
        const char* start;
        const char* ending;
    } changes[] = {
        {GOD_ZIN, GOD_NO_GOD, 0, "Uh-oh, Zin just excommunicated you",
         "If you can find an altar dedicated to Zin you can re-convert, and all will be well. "
         "Otherwise you'll have to weather this god's displeasure until all divine wrath is "
         "spent."},
        {GOD_VEZU, GOD_NO_GOD, 40,
         "Should you decide that abandoning Vezu wasn't such a smart move after all, and you'd "
         "like to return to your old faith, you'll have to find an altar dedicated to Vezu "
         "where you can re-convert",
         "until all divine wrath is spent."},
        {GOD_VEZU, GOD_ZIN, 40,
         "Looks like Vezu didn't appreciate your converting to Zin! "
         "(Actually, only the three good gods",
         "so you're stuck with having to suffer the wrath of one god or another."},
        {GOD_ZIN, GOD_MAKHLEB, 40,
         "Looks like Zin didn't appreciate your converting to Makhleb! "
         "But really, changing from one of the good gods to an evil one",
         "Unfortunately, while converting back would appease Zin, it would annoy Makhleb, so "
         "you're stuck with having to suffer the wrath of one god or another."},
        {GOD_ZIN, GOD_VEDIREDI, 40,
         "Fortunately, it seems that Zin didn't mind your converting to Vediredi. You even kept "
         "some of your piety! Note",
         "so don't expect this to be the norm."},
        {GOD_ZIN, GOD_VEDIREDI, 30,
         "Fortunately, it seems that Zin didn't mind your converting to Vediredi. Note that this "
         "kind of alliance",
         "so don't expect this to be the norm."},
    };
    for (const auto& c : changes)
    {
        // The old god reaches the composer through this field, which composing sets back to 0, so
        // each row has to fill it again before text_of.
        options.tutorial.god_left = c.old_god;
        you.religion = static_cast<god_type>(c.new_god);
        // For this event the coordinate is no place on the level: x carries the new god and y the
        // piety. The change from Zin to Vediredi, for instance, passes 40 in y in one row and 30
        // in the next.
        const std::string text = text_of(TEV_GOD_LEFT, coord_def(c.new_god, c.piety));
        EXPECT_EQ(0u, text.find(c.start)) << text;
        EXPECT_TRUE(ends_with(text, c.ending)) << text;
        EXPECT_EQ(0, options.tutorial.god_left) << "the god left is used once";
    }
}

TEST_F(TutorialHintTest, ConditionTextsByEquipmentPackAndState)
{
    // Miscast: the armour sentence only in heavy armour or with a shield.
    EXPECT_EQ(0u, text_of(TEV_MISCAST).find("You just miscast a spell. If the spellcasting"));
    // The entry takes the pack index that pack returns, and this is what counts as wearing the
    // plate mail. The opening now goes straight from the miscast to the armour, where before it
    // went on to spellcasting.
    you.equip[EQ_BODY_ARMOUR] = pack(make_item(OBJ_ARMOUR, ARM_PLATE_MAIL));
    EXPECT_EQ(0u, text_of(TEV_MISCAST).find("You just miscast a spell. Wearing heavy body armour"));
    empty_player_pack();
    you.equip[EQ_BODY_ARMOUR] = pack(make_item(OBJ_ARMOUR, ARM_ROBE));
    EXPECT_FALSE(has(text_of(TEV_MISCAST), "Wearing heavy"));
    // The robe is still worn, and it did not bring in the armour sentence a moment ago. The
    // buckler alone must therefore be the cause.
    you.equip[EQ_SHIELD] = pack(make_item(OBJ_ARMOUR, ARM_BUCKLER));
    EXPECT_TRUE(has(text_of(TEV_MISCAST), "Wearing heavy"));
    empty_player_pack();

    // Out of magic: only a wand that may still hurt is suggested.
    const char* wand = "\n\nOr you could e<w>V</w>oke a wand to deal damage.";
    EXPECT_FALSE(has(text_of(TEV_NO_MAGIC), wand));
    // Both wands are marked as known, on the item and below in the type table, and neither is a
    // weapon. The flame wand packed later is left unknown; as it may be harmful, the suggestion
    // appears.
    pack(make_item(OBJ_WANDS, WAND_HEALING, ISFLAG_TYPE_KNOWN));
    pack(make_item(OBJ_WANDS, WAND_DIGGING, ISFLAG_TYPE_KNOWN));
    // The table is cleared first so that no type known from elsewhere can change the result, and
    // then just these two are marked.
    reset_type_id_table();
    set_type_id_state(OBJ_WANDS, WAND_HEALING, IDSTATE_KNOWN);
    set_type_id_state(OBJ_WANDS, WAND_DIGGING, IDSTATE_KNOWN);
    EXPECT_FALSE(has(text_of(TEV_NO_MAGIC), wand));
    pack(make_item(OBJ_WANDS, WAND_FLAME));
    EXPECT_TRUE(has(text_of(TEV_NO_MAGIC), wand));
    // Clearing the table again keeps the two known types from reaching later checks.
    reset_type_id_table();
    empty_player_pack();

    // Low hitpoints: the centaur may run, Vezu's follower may rage.
    you.species = SP_CENTAUR;
    EXPECT_TRUE(has(text_of(TEV_LOW_HP), " As a four-legged centaur"));
    you.religion = GOD_VEZU;
    EXPECT_TRUE(ends_with(text_of(TEV_LOW_HP),
                          "\nAlso, with Vezu's support you can use your Berserk ability "
                          "(<w>a</w>) to temporarily gain more hitpoints and greater strength. "));
    // God and species stay as they were, so hunger must be what removes the offer to rage. This
    // agrees with the note in the hunger text that a hungry player cannot go berserk.
    you.hunger_state = HUNGER_HUNGRY;
    EXPECT_FALSE(has(text_of(TEV_LOW_HP), "Berserk ability"));

    // Contamination: grey below 5, glowing for real from there.
    you.contamination = 3;
    EXPECT_TRUE(has(text_of(TEV_CONTAMINATION_GLOW), "only shows in grey"));
    you.contamination = 5;
    // The value 5 is the first with the second wording, so a comparison that moved by one would
    // fail here.
    EXPECT_TRUE(has(text_of(TEV_CONTAMINATION_GLOW), "This normally isn't a problem"));
    you.contamination = 0;

    // The weapon swap waits while a cursed weapon is wielded.
    std::string text;
    wield(make_item(OBJ_WEAPONS, WPN_LONG_SWORD, ISFLAG_CURSED));
    EXPECT_EQ(hint_outcome::deferred, compose(TEV_WEAPON_SWITCH_ADVICE, text));
    // Emptying the pack removes the cursed sword, which would otherwise go on deferring the hint.
    empty_player_pack();
    options.tutorial.tutorial_kind = 2;
    wield(make_item(OBJ_WEAPONS, WPN_BOW));
    // On an empty pack the bow lands in slot 0, which is letter a. With a weapon from slot a in
    // hand the text offers a switch between a and b; with the pack emptied again, it speaks of
    // going back to slot a.
    EXPECT_EQ("You can easily switch between weapons in slots a and b by pressing <w>'</w>.",
              text_of(TEV_WEAPON_SWITCH_ADVICE));
    empty_player_pack();
    EXPECT_TRUE(has(text_of(TEV_WEAPON_SWITCH_ADVICE), "back to your weapon in slot a"));
}

TEST_F(TutorialHintTest, AdviceTextsAndTheFieldsTheyChange)
{
    // Burden: the full pack or the load, and the Ctrl-F tip once.
    const std::string full = text_of(TEV_OVERLOADED);
    // The pack is in fact empty. The text is chosen by the burden state: still unencumbered, it is
    // taken as a full pack, while the burdened state set below selects the wording on weight.
    EXPECT_EQ(0u, full.find("Sadly, your inventory is limited to 52 items"));
    EXPECT_TRUE(has(full, "\n\nYou can easily find items you've left on the floor with the "
                          "<w>Ctrl-F</w> command, which will let you search for all known items"));
    // Composing the text clears this tip, which is why the second text, made without a restart, no
    // longer mentions the search command.
    EXPECT_FALSE(options.tutorial.find_items_tip_pending);
    you.burden_state = BURDEN_BURDENED;
    const std::string burdened = text_of(TEV_OVERLOADED);
    EXPECT_EQ(0u, burdened.find("It is not usually a good idea to run around encumbered"));
    EXPECT_FALSE(has(burdened, "Ctrl-F"));
    EXPECT_TRUE(ends_with(burdened, "\n\nBe warned that items that you leave on the floor can be "
                                    "picked up and used by monsters."));

    // Auto-explore advice only while its tip is pending, and then once.
    std::string text;
    // Both calls reach the composer because compose goes round the pending flags. The first clears
    // the tip and the second finds it cleared, so the changed outcome comes from the tip and not
    // from the dispatcher.
    EXPECT_EQ(hint_outcome::shown, compose(TEV_AUTOEXPLORE_ADVICE, text));
    EXPECT_FALSE(options.tutorial.autoexplore_tip_pending);
    EXPECT_EQ(hint_outcome::spent, compose(TEV_AUTOEXPLORE_ADVICE, text));

    // Level explored: which text depends on whether a way down was shown.
    EXPECT_TRUE(
        has(text_of(TEV_LEVEL_EXPLORED), "In rare cases, you may have found no downstairs"));
    // Clearing the flag stands for a downstairs hint that was already given; no stairs are placed
    // on the level for this.
    options.tutorial.event_pending[TEV_DOWNSTAIRS_IN_VIEW] = false;
    EXPECT_TRUE(has(text_of(TEV_LEVEL_EXPLORED), "Each level of Yorel has three up and three "
                                                 "down stairs."));

    // The rest turn moves back for an unseen attacker, up to now for an
    // unsafe rest.
    you.num_turns = 500;
    // The text is thrown away, as the call is made for the turn it writes: at turn 500 the
    // reminder is set to 470, which is 30 turns back.
    text_of(TEV_UNSEEN_ATTACKER);
    EXPECT_EQ(470u, options.tutorial.last_rest_reminder_turn);
    // Running after the other event, this has to move the value from 470 to 500, so the check
    // cannot pass on an old value.
    text_of(TEV_UNSAFE_REST);
    EXPECT_EQ(500u, options.tutorial.last_rest_reminder_turn);

    EXPECT_TRUE(ends_with(text_of(TEV_REST_ADVICE), "Press <w>5</w> or <w>shift-numpad-5</w>, or "
                                                    "click into the stat area to do so."));
}

TEST_F(TutorialHintTest, WelcomeBackListsTheScreensWorthALook)
{
    const std::string melee = text_of(TEV_WELCOME_BACK);
    // The fragment runs from the first screen to the closing bracket. It therefore checks the
    // commas and the final "and" as well, which would move if an entry were added or lost.
    EXPECT_TRUE(has(melee, "also check your set of mutations (<w>A</w>), the message history "
                           "(<w>Ctrl-P</w>) and the character overview screen (<w>%</w>).\n"))
        << melee;

    // A conjurer without mutations or god: spells, no mutations.
    options.tutorial.tutorial_kind = 1;
    const std::string magic = text_of(TEV_WELCOME_BACK);
    EXPECT_TRUE(has(magic, "also check your spells (<w>z?</w>), the message history "
                           "(<w>Ctrl-P</w>) and the character overview screen (<w>%</w>)."));

    // The kind is still 1, so the spells stay in the list and the god adds two entries after them,
    // the abilities and the religious standing.
    you.religion = GOD_ZIN;
    // A god brings "Renounce Religion", so the abilities are worth a look.
    EXPECT_TRUE(has(text_of(TEV_WELCOME_BACK), "(<w>z?</w>), your <w>a</w>bilities, your religious "
                                               "standing (<w>^</w>), the message history"));
    // This looks at the text composed before the god was set. The file name is made from the
    // player's name in SetUp with .txt added.
    EXPECT_TRUE(has(magic, "<w>morgue/</w> folder (<w>Tess.txt</w>) and read it at your leisure."));
}

TEST_F(TutorialHintTest, AnEventPastTheFlagVectorIsAnInternalError)
{
    // The number of slots is one past the last valid index and so the smallest value that must be
    // refused. The call runs in a child process, which has to die with a message matching the
    // pattern; the state of the test process itself is not touched.
    EXPECT_DEATH(tutorial_hint(static_cast<tutorial_event>(TUTORIAL_EVENT_SLOTS)), "index < SIZE");
}
