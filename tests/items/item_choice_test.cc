// The item prompts and description screens that the item commands ask
// through the `item_choice` interface: the installed answer gets its
// arguments passed on whole, without one the program stops naming the
// interface, and start-up installs the menus' prompts and the help's screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/card_descriptions.h"
#include "help/describe_skills.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "menus/invent.h"

namespace
{
// Puts the answer back as the test found it.
class ItemChoiceTest : public testing::Test
{
protected:
    // This also runs after a failed assertion, so the recorder cannot stay installed for the tests
    // that follow.
    void TearDown() override { item_choice.install(saved); }

    // The member is initialised when the fixture object is built, before the test body can install
    // anything, and a fresh fixture is built for each test.
    item_choice_interface* const saved = item_choice.get();
};

// The fields stand in the order of the prompt's parameters, because recording_prompt fills them by
// position. Two neighbouring bool fields that changed places would still compile and record the
// wrong values.
struct prompt_call
{
    std::string prompt;
    int menu_kind = 0;
    int selector = 0;
    bool must_exist = false;
    bool allow_auto_list = false;
    bool allow_easy_quit = false;
    int extra_key = 0;
    int excluded_slot = 0;
    // Only the address is kept, for comparison. It points at a caller's local variable and must
    // not be followed once that call's test is over.
    int* count = nullptr;
    int operation = 0;
    bool allow_known_list = false;
};
prompt_call last_prompt;

int recording_prompt(const std::string& prompt, int menu_kind, int selector, bool must_exist,
                     bool allow_auto_list, bool allow_easy_quit, int extra_key, int excluded_slot,
                     int* count, int operation, bool allow_known_list)
{
    last_prompt = {prompt,    menu_kind,     selector, must_exist, allow_auto_list, allow_easy_quit,
                   extra_key, excluded_slot, count,    operation,  allow_known_list};
    // The fixed 7 lets a test see that the caller received this function's answer.
    return 7;
}

// The title and the number of items are enough to tell that the arguments arrived; the list itself
// belongs to the caller and is not kept.
std::string last_floor_title;
size_t last_floor_count = 0;

std::vector<item_selection> recording_floor_menu(const std::vector<const item_record*>& items,
                                                 const std::string& title, bool display_only,
                                                 int kind)
{
    last_floor_title = title;
    last_floor_count = items.size();
    // A list that is only shown has nothing to choose from, and an empty one has no front item to
    // return. Answering differently by flag and kind also lets a test see that those two arguments
    // were passed on.
    if (display_only || kind != INVMENU_PICKUP || items.empty())
        return {};
    // The selection points at the caller's own item, so a test can compare addresses.
    return {item_selection{'a', -1, items.front()}};
}

// The recorder below calls these functions, while their bodies stand further down beside the tests
// that use them, so they have to be declared first.
void recording_spell_screen(int spell);
void recording_card_screen(const std::vector<int>& cards);
std::vector<item_selection> recording_drop_menu(const std::vector<item_selection>& preselected);

// Every prompt and screen recorded by the functions of this file.
struct recording_item_choice : item_choice_interface
{
    int choose_inventory_item(const std::string& prompt, int menu_kind, int selector,
                              bool must_exist, bool allow_auto_list, bool allow_easy_quit,
                              int extra_key, int excluded_slot, int* count, int operation,
                              bool allow_known_list) override
    {
        return recording_prompt(prompt, menu_kind, selector, must_exist, allow_auto_list,
                                allow_easy_quit, extra_key, excluded_slot, count, operation,
                                allow_known_list);
    }
    std::vector<item_selection> choose_floor_items(const std::vector<const item_record*>& items,
                                                   const std::string& title, bool display_only,
                                                   int kind) override
    {
        return recording_floor_menu(items, title, display_only, kind);
    }
    std::vector<item_selection>
    choose_items_to_drop(const std::vector<item_selection>& preselected) override
    {
        return recording_drop_menu(preselected);
    }
    void describe_spell(int spell) override { recording_spell_screen(spell); }
    void describe_cards(const std::vector<int>& cards) override { recording_card_screen(cards); }
};
// install takes a plain pointer, so the recorder is a global that stays alive for as long as it
// may be installed.
recording_item_choice recorder;
} // namespace

TEST_F(ItemChoiceTest, StartUpFillsBothEntriesWithTheMenusPrompts)
{
    // The cast gives null for another type and also when nothing is installed, so either case
    // fails. The test needs start-up to have run before it, and the fixture to have restored its
    // answer after other tests.
    EXPECT_NE(dynamic_cast<menu_item_choice*>(item_choice.get()), nullptr);
}

TEST_F(ItemChoiceTest, FilledEntriesGetEveryArgumentAndTheirAnswerIsReturned)
{
    item_choice.install(&recorder);

    // The defaults of the short form reach the entry as written.
    last_prompt = {};
    // Only three arguments are given; the rest come from the function's defaults. Several differ
    // from the empty record, such as the three true flags and the excluded slot of -1 instead of
    // 0, so they can only have come through the call.
    EXPECT_EQ(choose_inventory_item("Quaff which item?", INVMENU_LIST, SELECT_ANY), 7);
    EXPECT_EQ(last_prompt.prompt, "Quaff which item?");
    EXPECT_EQ(last_prompt.selector, SELECT_ANY);
    EXPECT_TRUE(last_prompt.must_exist);
    EXPECT_TRUE(last_prompt.allow_auto_list);
    EXPECT_TRUE(last_prompt.allow_easy_quit);
    EXPECT_EQ(last_prompt.extra_key, 0);
    EXPECT_EQ(last_prompt.excluded_slot, -1);
    EXPECT_EQ(last_prompt.count, nullptr);
    EXPECT_EQ(last_prompt.operation, 0);
    EXPECT_FALSE(last_prompt.allow_known_list);

    int count = 0;
    // Here the optional arguments all differ from their defaults, so one that was dropped or
    // replaced on the way would show.
    EXPECT_EQ(choose_inventory_item("Wield which item?", INVMENU_DROP, SELECT_WIELD, false, false,
                                    false, '-', 3, &count, 'w', true),
              7);
    EXPECT_EQ(last_prompt.menu_kind, INVMENU_DROP);
    EXPECT_EQ(last_prompt.selector, SELECT_WIELD);
    EXPECT_FALSE(last_prompt.must_exist);
    EXPECT_FALSE(last_prompt.allow_auto_list);
    EXPECT_FALSE(last_prompt.allow_easy_quit);
    EXPECT_EQ(last_prompt.extra_key, '-');
    EXPECT_EQ(last_prompt.excluded_slot, 3);
    EXPECT_EQ(last_prompt.count, &count);
    EXPECT_EQ(last_prompt.operation, 'w');
    EXPECT_TRUE(last_prompt.allow_known_list);

    // Both items are built alike, so only their addresses tell them apart; that is why the chosen
    // item is compared by pointer.
    item_record dagger;
    item_record arrows;
    const std::vector<const item_record*> floor = {&dagger, &arrows};
    const std::vector<item_selection> chosen =
        choose_floor_items(floor, "Pick up what?", false, INVMENU_PICKUP);
    EXPECT_EQ(last_floor_title, "Pick up what?");
    EXPECT_EQ(last_floor_count, 2u);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].item, &dagger);
    // Only the title and the display flag differ from the call above, and the answer turns from
    // one item to none, which shows that the flag got through.
    EXPECT_TRUE(choose_floor_items(floor, "Things here:", true, INVMENU_PICKUP).empty());
}

TEST_F(ItemChoiceTest, AnEmptyEntryStopsTheProgramNamingIt)
{
    // The whole block runs in a child process, so clearing the interface there leaves this
    // process's answer in place. The expected text names the interface, so another kind of crash
    // would not pass.
    EXPECT_DEATH(
        {
            item_choice.install(nullptr);
            choose_inventory_item("Read which item?", INVMENU_LIST, SELECT_ANY);
        },
        "item_choice was used before start-up installed it");
    EXPECT_DEATH(
        {
            item_choice.install(nullptr);
            item_record dagger;
            choose_floor_items({&dagger}, "Pick up what?", false, INVMENU_PICKUP);
        },
        "item_choice was used before start-up installed it");
}

namespace
{
// The start value of -1 is not one a test passes, so a 12 read later must come from the call.
int last_described_spell = -1;
std::vector<int> last_described_cards;

void recording_spell_screen(int spell) { last_described_spell = spell; }
// The cards are copied because the test passes a temporary list, which is gone once the call ends.
void recording_card_screen(const std::vector<int>& cards) { last_described_cards = cards; }
} // namespace

TEST_F(ItemChoiceTest, TheDescriptionScreensOfTheItemCommandsGoThroughTheirEntries)
{
    item_choice.install(&recorder);
    show_spell_description(12);
    EXPECT_EQ(last_described_spell, 12);
    // The numbers are out of order and include 0, so sorting or dropping a card on the way would
    // show.
    show_card_descriptions({3, 0, 7});
    EXPECT_EQ(last_described_cards, (std::vector<int>{3, 0, 7}));

    EXPECT_DEATH(
        {
            item_choice.install(nullptr);
            show_spell_description(1);
        },
        "item_choice was used before start-up installed it");
    EXPECT_DEATH(
        {
            item_choice.install(nullptr);
            show_card_descriptions({1});
        },
        "item_choice was used before start-up installed it");
}

namespace
{
std::vector<item_selection> last_drop_preselection;

std::vector<item_selection> recording_drop_menu(const std::vector<item_selection>& preselected)
{
    last_drop_preselection = preselected;
    // The answer has nothing in common with the preselection the test passes, slot 4 and quantity
    // -1, so the two cannot be mistaken for each other.
    return {item_selection{'b', 2, nullptr}};
}
} // namespace

TEST_F(ItemChoiceTest, TheDropMenuGetsThePreselectionAndItsAnswerIsReturned)
{
    item_choice.install(&recorder);
    const std::vector<item_selection> chosen =
        choose_items_to_drop({item_selection{4, -1, nullptr}});
    // The size is asserted before the first entry is read, here and for the answer below.
    ASSERT_EQ(last_drop_preselection.size(), 1u);
    EXPECT_EQ(last_drop_preselection[0].slot, 4);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].slot, 'b');
    EXPECT_EQ(chosen[0].quantity, 2);

    // Even an empty preselection has to reach the interface, so the missing answer is noticed with
    // nothing selected.
    EXPECT_DEATH(
        {
            item_choice.install(nullptr);
            choose_items_to_drop({});
        },
        "item_choice was used before start-up installed it");
}
