// Item prompts answered with queued keys: letters, counts, list switching,
// numbered inscriptions, easy quit, the extra key, empty choices, the fire
// fallback, the several-items prompt, the inventory list and the report of
// a cancelled prompt.
#include <gtest/gtest.h>

#include "config/macro.h"
#include "foundation/command_type.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "invent_fixture.h"
#include "items/identify.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "menus/invent_prompt.h"

namespace
{
// Answers the item prompts with keys queued beforehand by type() and checks what comes back: a
// pack slot, or an ITEM_PROMPT_ code for a cancelled prompt, an empty choice or the extra key. The
// fixture records what was drawn: screens holds one entry per key read, while seen() and
// messages() empty what they return, so a read covers just what happened since the last one. The
// tests also change game-wide state such as options, you and yorel_state, so the order of steps
// within a test matters.
class ItemPrompts : public InventTest
{
protected:
    void SetUp() override
    {
        InventTest::SetUp();
        // With the automatic list off a prompt waits for a key first, which the queued keys below
        // count on.
        options.auto_list = false;
        options.easy_quit_item_prompts = true;
        messages();
    }

    // Fixes the arguments these tests don't vary. The operation is the command key that
    // inscriptions are matched against. Without a count pointer, digits look for numbered
    // inscriptions instead of building a quantity.
    static int ask(int selector, int* count = nullptr, int operation = 0, int extra_key = 0)
    {
        return choose_inventory_item("Which?", INVMENU_LIST, selector, true, true, true, extra_key,
                                     -1, count, operation, true);
    }

    // How many times the screen showed the line.
    int screens_with(const std::string& line) const
    {
        // Rows are joined by bars, and a bar is put in front so that the first row matches too. A
        // row must match whole, and a screen counts once however often it holds the line.
        int n = 0;
        for (const std::string& screen : screens)
            if (("|" + screen).find("|" + line + "|") != std::string::npos)
                ++n;
        return n;
    }
};
} // namespace

TEST_F(ItemPrompts, EmptyChoicesAndTheFireFallback)
{
    give(0, make_item(OBJ_ARMOUR, ARM_ROBE));
    type("");
    EXPECT_EQ(ask(OBJ_POTIONS), ITEM_PROMPT_NOTHING);
    std::string window = seen();
    EXPECT_NE(window.find("You aren't carrying any potions."), std::string::npos);
    EXPECT_EQ(window.find("Which?"), std::string::npos) << "no prompt shown";

    // The wield and butchering prompts open anyway.
    for (int selector : {int(SELECT_WIELD), int(SELECT_CUTTING)})
    {
        type("\x1b");
        EXPECT_EQ(ask(selector), ITEM_PROMPT_CANCELLED);
        EXPECT_NE(seen().find("Which?"), std::string::npos);
    }

    // Firing with nothing to throw offers every item.
    type("a");
    // Slot 0 is the robe, which is no missile: the 'f' operation widens the choice. The same
    // selector with 'v' below finds nothing.
    EXPECT_EQ(ask(SELECT_THROWABLE, nullptr, 'f'), 0);
    type("");
    EXPECT_EQ(ask(SELECT_THROWABLE, nullptr, 'v'), ITEM_PROMPT_NOTHING);
    EXPECT_NE(seen().find("You aren't carrying any items that might be thrown or fired."),
              std::string::npos);
}

TEST_F(ItemPrompts, LettersCountsAndOtherKeys)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING), 20);
    int count = -1;
    type("12a");
    EXPECT_EQ(ask(SELECT_ANY, &count), 0);
    EXPECT_EQ(count, 12);

    // The count is capped; the key that passed the cap is unknown.
    type("12345678\x1b");
    // Seven digits give 1234567; the eighth would make 12345678, above the cap. The count is
    // written even though the prompt is cancelled.
    EXPECT_EQ(ask(SELECT_ANY, &count), ITEM_PROMPT_CANCELLED);
    EXPECT_EQ(count, 9999999);
    EXPECT_NE(seen().find("Huh?"), std::string::npos);

    // An empty slot, an unknown key and a blank ask again.
    type("c#\t b");
    // Slot c is empty, # is unknown and the tab is a blank; Space then quits, so the b is never
    // read.
    EXPECT_EQ(ask(SELECT_ANY), ITEM_PROMPT_CANCELLED) << "easy quit on Space";
    EXPECT_EQ(messages(), "plain:You do not have any such object.\n");
    EXPECT_NE(seen().find("Huh?"), std::string::npos);
    options.easy_quit_item_prompts = false;
    type(" a");
    EXPECT_EQ(ask(SELECT_ANY), 0) << "without easy quit Space is a blank";

    // The extra key; a refused inscription asks again.
    type("-");
    EXPECT_EQ(ask(SELECT_ANY, nullptr, 'w', '-'), ITEM_PROMPT_SPECIAL_KEY);
    you.inv[0].inscription = "!q";
    // The a picks the potion, n refuses to quaff it, and Escape leaves the prompt that opened
    // again.
    type("an\x1b");
    EXPECT_EQ(ask(SELECT_ANY, nullptr, 'q'), ITEM_PROMPT_CANCELLED);
    const std::string window = seen();
    EXPECT_NE(window.find("Really quaff"), std::string::npos) << window;
}

TEST_F(ItemPrompts, NumberedInscriptions)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING));
    give(1, make_item(OBJ_WEAPONS, WPN_CLUB)).inscription = "@w1";
    // The star fits any operation, here 'q', and the mark may follow other text.
    give(2, make_item(OBJ_WEAPONS, WPN_MACE)).inscription = "mine @*2";
    type("1");
    EXPECT_EQ(ask(SELECT_WIELD, nullptr, 'w'), 1);
    type("2");
    EXPECT_EQ(ask(SELECT_ANY, nullptr, 'q'), 2);
    type("1\x1b");
    EXPECT_EQ(ask(SELECT_ANY, nullptr, 'q'), ITEM_PROMPT_CANCELLED) << "@w1 is not for quaffing";
    EXPECT_EQ(messages(), "") << "a digit without an item only asks again";
}

TEST_F(ItemPrompts, ListsSwitchAndChoose)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING));
    give(1, make_item(OBJ_WEAPONS, WPN_CLUB));
    const std::string potion = InvEntry(you.inv[0]).display_text();
    const std::string club = InvEntry(you.inv[1]).display_text();
    int count = 0;
    // The first ? opens the list of fitting items, * widens it to the whole pack, ? narrows it
    // again and a chooses.
    type("?*?a");
    EXPECT_EQ(ask(OBJ_POTIONS, &count), 0);
    EXPECT_EQ(count, 1) << "the chosen line's quantity";
    // Three lists: the fitting items, all items, the fitting items.
    ASSERT_GE(screens.size(), 4u);
    EXPECT_NE(screens[1].find("Which?|Potions|" + potion + "|"), std::string::npos) << screens[1];
    EXPECT_EQ(screens[1].find(club), std::string::npos);
    EXPECT_NE(screens[2].find(club), std::string::npos) << screens[2];
    EXPECT_EQ(screens[3].find(club), std::string::npos) << screens[3];

    // Escape inside the list cancels the prompt.
    type("?\x1b");
    EXPECT_EQ(ask(OBJ_POTIONS), ITEM_PROMPT_CANCELLED);

    // The automatic list opens at once without the prompt.
    seen();
    // The seen() above emptied the record, so text from the earlier prompts cannot upset the check
    // that no prompt was shown.
    options.auto_list = true;
    type("b");
    EXPECT_EQ(ask(SELECT_WIELD), 1);
    ASSERT_EQ(screens.size(), 1u) << "one key read, in the list";
    EXPECT_EQ(screens_with("Hand Weapons"), 1);
    EXPECT_EQ(shown.find("Which?"), std::string::npos) << "no prompt before the list";
}

TEST_F(ItemPrompts, TheKnownItemsList)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING));
    type("\\\x1b");
    EXPECT_EQ(ask(SELECT_ANY), ITEM_PROMPT_CANCELLED);
    EXPECT_NE(messages().find("plain:You don't recognise anything yet!\n"), std::string::npos);

    // With something known the screen shows it, then the fitting list.
    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_KNOWN, true);
    // The backslash opens the known items, Space leaves them for the fitting list, and a chooses
    // there.
    type("\\ a");
    EXPECT_EQ(ask(SELECT_ANY), 0);
    EXPECT_EQ(screens_with("You recognise:"), 1);
    EXPECT_EQ(screens_with("Potions"), 2) << "the known list, then the pack list";
    // What is known belongs to the game, not to the pack, so it is put back by hand.
    set_type_id_state(OBJ_POTIONS, POT_HEALING, IDSTATE_UNKNOWN, true);
}

TEST_F(ItemPrompts, SeveralItemsForTheDrop)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING), 4);
    give(1, make_item(OBJ_WEAPONS, WPN_CLUB));
    auto ask_many = [](int extra_key = 0)
    {
        return choose_inventory_items("Drop what?", INVMENU_DROP, SELECT_ANY, nullptr, true, true,
                                      extra_key, nullptr, nullptr, nullptr);
    };
    type("3a");
    std::vector<item_selection> chosen = ask_many();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].slot, 0);
    EXPECT_EQ(chosen[0].quantity, 3);
    EXPECT_EQ(chosen[0].item, &you.inv[0]);

    type("\x1b");
    EXPECT_TRUE(ask_many().empty());
    type("%");
    chosen = ask_many('%');
    ASSERT_EQ(chosen.size(), 1u);
    // The extra key comes back as one selection without an item, so callers must look at the slot
    // before using the pointer.
    EXPECT_EQ(chosen[0].slot, ITEM_PROMPT_SPECIAL_KEY);
    EXPECT_EQ(chosen[0].item, nullptr);

    // The list chooses several, returned with pack indexes.
    options.drop_mode = 1;
    // The 2 applies to a, b adds the club and Return confirms. The club comes back first although
    // a was pressed first, so the result does not follow the order of the keys.
    type("?2ab\r");
    chosen = ask_many();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].slot, 1);
    EXPECT_EQ(chosen[1].slot, 0);
    EXPECT_EQ(chosen[1].quantity, 2);

    // Choosing one from the single-select list.
    options.drop_mode = 0;
    type("?b");
    chosen = ask_many();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].slot, 1);
}

TEST_F(ItemPrompts, InventoryListDescribesAndReturnsItsKey)
{
    give(0, make_item(OBJ_POTIONS, POT_HEALING));
    // The letter opens the item's screen, which a key leaves.
    type("a z\x1b");
    EXPECT_EQ(show_inventory_list(SELECT_ANY), ESCAPE);
    // Four keys are read: a on the list, Space on the item's screen, then z and Escape on the
    // list.
    ASSERT_EQ(screens.size(), 4u) << "the list is shown again after each letter";
    EXPECT_EQ(screens[1].substr(0, screens[1].find('|')),
              item_name(you.inv[0], DESC_INVENTORY_EQUIP, false, false, true));

    type("\x1b");
    EXPECT_EQ(show_inventory_with_prices(true), ESCAPE);
    EXPECT_NE(screens[0].find(" gold)|"), std::string::npos) << screens[0];
    // The flag is shared by all entries, so prices left on would turn up in later lists.
    EXPECT_FALSE(InvEntry::prices_shown);
}

TEST_F(ItemPrompts, ReportOfACancelledPrompt)
{
    // Slot 0 is a real choice, not a failure, and the extra key is left to the caller.
    EXPECT_FALSE(report_prompt_cancel(0));
    EXPECT_FALSE(report_prompt_cancel(ITEM_PROMPT_SPECIAL_KEY));
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(seen(), "");
    EXPECT_TRUE(report_prompt_cancel(ITEM_PROMPT_CANCELLED));
    EXPECT_NE(seen().find("Okay, then."), std::string::npos);
    EXPECT_TRUE(report_prompt_cancel(ITEM_PROMPT_NOTHING));
    // An empty choice stays silent by default, as the prompt has already said what is missing; a
    // text passed in is shown.
    EXPECT_EQ(seen(), "");
    EXPECT_TRUE(report_prompt_cancel(ITEM_PROMPT_NOTHING, "Never mind."));
    EXPECT_NE(seen().find("Never mind."), std::string::npos);

    // Command repetition stops.
    yorel_state.repeat_cmd = CMD_MOVE_LEFT;
    yorel_state.cmd_repeat_goal = 3;
    yorel_state.cmd_repeat_count = 1;
    ASSERT_TRUE(yorel_state.is_repeating_cmd());
    report_prompt_cancel(ITEM_PROMPT_CANCELLED);
    EXPECT_FALSE(yorel_state.is_repeating_cmd());
    yorel_state.reset_cmd_repeat();
}

TEST_F(ItemPrompts, ClosingKeys)
{
    // The menu is never shown; setting last_key stands in for the key that closed it. Letters,
    // digits and the listed prompt keys pass unchanged, while Return, a comma and 0 become Space.
    Menu menu;
    const struct
    {
        int last;
        int closing;
    } cases[] = {{'a', 'a'}, {'Z', 'Z'},       {'7', '7'},   {'$', '$'},  {'-', '-'}, {'?', '?'},
                 {'*', '*'}, {ESCAPE, ESCAPE}, {'\\', '\\'}, {'\r', ' '}, {',', ' '}, {0, ' '}};
    for (const auto& c : cases)
    {
        menu.last_key = c.last;
        EXPECT_EQ(menu_closing_key(menu), c.closing) << c.last;
    }
}
