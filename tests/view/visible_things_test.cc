// The list of visible things: what is gathered (mimics as items, the top
// item only in the Abyss and labyrinths), the menu's titles, sections,
// hotkeys, kind codes and flags, and every selection path driven with
// queued keys.
#include "view/visible_things.h"

#include <string>
#include <vector>

#include "travel_probe.h"
#include <gtest/gtest.h>

#include "config/macro.h"
#include "foundation/defines.h"
#include "foundation/format.h"
#include "frontend/libgui.h"
#include "menus/invent.h"
#include "menus/menu_entries.h"
#include "monsters/monster.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "travel/travel_cache.h"
#include "view_fixture.h"

namespace
{
class VisibleThingsTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        forget_travel_start();
    }
    void TearDown() override
    {
        reset_key_buffer();
        key_wait_observer = nullptr;
        travel_cache.clear();
        stash_tracker = StashRegistry();
        forget_travel_start();
        ViewTest::TearDown();
    }

    monsters& put(int type, int dx, int dy = 0, monster_attitude att = ATT_HOSTILE)
    {
        monsters& mon = put_filled(type, you.pos() + coord_def(dx, dy), att);
        mon.hp = mon.max_hp;
        return mon;
    }

    // What is in view, after the stash tracker's look at it (as after every
    // turn): the items of a pile are the ones it remembers.
    static visible_things gathered()
    {
        update_player_los();
        stash_tracker.update_visible_stashes(true);
        visible_things seen;
        gather_visible_things(seen);
        return seen;
    }

    // Each line as "hotkey:text" (headings "=text"), after the titles.
    static std::vector<std::string> lines_of(const InvMenu& menu)
    {
        std::vector<std::string> lines;
        for (const MenuEntry* entry : menu.entries)
        {
            if (entry->level == MENU_LEVEL_SUBTITLE)
                lines.push_back("=" + entry->text);
            else
                lines.push_back(std::string(1, static_cast<char>(entry->hotkeys.at(0))) + ":"
                                + entry->text);
        }
        return lines;
    }

    // Queues the keys; at every wait for one, notes the first screen line
    // (the menu's title), the marker cursor and the marker labels.
    void type(const std::string& typed)
    {
        for (const char c : typed)
            add_key_to_buffer(static_cast<unsigned char>(c));
        key_wait_observer = [this]
        {
            const DungeonRegion& view = *vezaz_framework.m_dungeon_region;
            std::string wait = screen_line_text(1, TEXT_REGION_CRT);
            wait += " @" + std::to_string(view.cursor_slot(VIEW_CURSOR_MARK).x);
            for (const view_tag& tag : view.m_text_tags[VIEW_TAG_MARKER])
                wait += " [" + tag.text + "]";
            waits.push_back(wait);
        };
    }

    std::vector<std::string> waits;
};

TEST_F(VisibleThingsTest, NothingInViewGivesTheMessageAndNoMenu)
{
    type("x");
    describe_visible_things();
    EXPECT_EQ(take_messages(), "plain:No monsters, items or features are visible.\n");
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(key_buffer_size(), 1);
}

TEST_F(VisibleThingsTest, OnlyFeaturesShowTheTravelTitlesAndUnvisitedStairs)
{
    grd(coord_def(42, 35)) = DNGN_STONE_STAIRS_DOWN_I;
    grd(coord_def(38, 35)) = DNGN_ALTAR_ZIN;
    const visible_things seen = gathered();
    ASSERT_EQ(seen.features.size(), 2u);

    InvMenu menu(MENU_SINGLE_SELECT);
    fill_visible_things_menu(menu, seen);
    EXPECT_TRUE(menu.title_toggle);
    EXPECT_EQ(menu.active_title, 1);
    EXPECT_EQ(menu.title_entry->text, "Visible Features (select to travel, '!' to examine):");
    EXPECT_EQ(menu.second_title_entry->text,
              "Visible Features (select for more detail, '!' to travel):");
    EXPECT_EQ(menu.kind_tag, "pickup");
    EXPECT_EQ(menu.menu_kind, INVMENU_PICKUP);

    const std::vector<std::string> lines = lines_of(menu);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "=Features");
    // View order: the altar's row first, west to east.
    EXPECT_EQ(lines[1].substr(0, 2), "a:");
    EXPECT_EQ(lines[1].find("(not visited)"), std::string::npos);
    EXPECT_EQ(lines[2].substr(0, 2), "b:");
    EXPECT_NE(lines[2].find("staircase"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[2].substr(lines[2].size() - 14), " (not visited)");
    EXPECT_EQ(menu.entries[1]->quantity, 3 + 100 * 38 + 35);
    EXPECT_EQ(menu.entries[2]->quantity, 3 + 100 * 42 + 35);
    EXPECT_NE(dynamic_cast<FeatureMenuEntry*>(menu.entries[2]), nullptr);
    for (const MenuEntry* entry : menu.entries)
        EXPECT_EQ(entry->kind_tag, "pickup");

    // Once travel knows where the stair leads, it is visited.
    level_id below;
    below.branch = BRANCH_MAIN_DUNGEON;
    below.depth = 2;
    learn_stair_destination(coord_def(42, 35), level_position{below, coord_def(1, 1)});
    InvMenu again(MENU_SINGLE_SELECT);
    fill_visible_things_menu(again, seen);
    EXPECT_EQ(lines_of(again)[2].find("(not visited)"), std::string::npos);
}

TEST_F(VisibleThingsTest, HotkeysRunOnAcrossTheSectionsAndMimicsAreItems)
{
    put(MONS_GIANT_BAT, -2);
    put(MONS_ORC, 2);
    put(MONS_POTION_MIMIC, 0, 3);
    put_floor_item(5, OBJ_POTIONS, 0, 1, coord_def(40, 33));
    grd(coord_def(44, 35)) = DNGN_STONE_STAIRS_UP_I;

    const visible_things seen = gathered();
    EXPECT_EQ(seen.monsters_seen.size(), 2u);
    EXPECT_EQ(seen.items.size(), 2u);

    InvMenu menu(MENU_SINGLE_SELECT);
    fill_visible_things_menu(menu, seen);
    EXPECT_EQ(menu.second_title_entry->text,
              "Visible Monsters/Items/Features (select for more detail, '!' to "
              "view/travel):");
    EXPECT_EQ(menu.title_entry->text,
              "Visible Monsters/Items/Features (select to view/travel, '!' to examine):");
    const std::vector<std::string> lines = lines_of(menu);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "=Monsters");
    EXPECT_EQ(lines[1], "a:An orc");
    EXPECT_EQ(lines[2], "b:A giant bat");
    EXPECT_EQ(lines[3], "=Items");
    EXPECT_EQ(lines[4].substr(0, 2), "c:");
    EXPECT_EQ(lines[5].substr(0, 2), "d:");
    EXPECT_EQ(lines[6], "=Features");
    EXPECT_EQ(lines[7].substr(0, 2), "e:");
    const int kinds[] = {0, 1, 1, 0, 2, 2, 0, 3 + 100 * 44 + 35};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(menu.entries[i]->quantity, kinds[i]) << i;
    EXPECT_NE(dynamic_cast<MonsterMenuEntry*>(menu.entries[1]), nullptr);
}

TEST_F(VisibleThingsTest, WoundsMesmerisingAndMarkupInMonsterLines)
{
    monsters& orc = put(MONS_ORC, 2);
    orc.max_hp = 24;
    orc.hp = 1;
    orc.given_name = "<Bob>";
    orc.flags |= MF_NAME_REPLACES_KIND;
    monsters& mermaid = put(MONS_MERMAID, -2);
    you.duration[DUR_MESMERISED] = 10;
    you.mesmerisers.push_back(mermaid.monster_index());

    const visible_things seen = gathered();
    InvMenu menu(MENU_SINGLE_SELECT);
    fill_visible_things_menu(menu, seen);
    ASSERT_EQ(menu.entries.size(), 3u);
    const int orc_line = menu.entries[1]->data == &orc ? 1 : 2;
    // The given name is outside text: the line shows it as written.
    const std::string& text = menu.entries[orc_line]->text;
    EXPECT_NE(text.find("<Bob>"), std::string::npos) << text;
    EXPECT_EQ(text.find("<<"), std::string::npos) << text;
    EXPECT_EQ(formatted_plain_text(menu.entries[orc_line]->display_line(LIGHTGREY)),
              menu.entries[orc_line]->display_text());
    EXPECT_EQ(text.substr(text.size() - 13), ", almost dead") << text;
    const std::string& charmer = menu.entries[3 - orc_line]->text;
    EXPECT_EQ(charmer.substr(charmer.size() - 24), ", keeping you mesmerised") << charmer;
    you.duration[DUR_MESMERISED] = 0;
    you.mesmerisers.clear();
}

TEST_F(VisibleThingsTest, TheAbyssAndLabyrinthsListOnlyTheTopItem)
{
    put_floor_item(5, OBJ_POTIONS, 0, 1, coord_def(42, 36));
    put_floor_item(6, OBJ_SCROLLS, 0, 1, coord_def(42, 36), 5);
    // Seen whole from its square, the pile is listed whole from afar.
    EXPECT_EQ(gathered().items.size(), 1u);
    const coord_def start = you.pos();
    you.move_to_pos(coord_def(42, 36));
    stash_tracker.add_stash(-1, -1);
    you.move_to_pos(start);
    EXPECT_EQ(gathered().items.size(), 2u);
    for (const level_kind_type kind : {LEVEL_ABYSS, LEVEL_LABYRINTH})
    {
        you.level_type = kind;
        const visible_things seen = gathered();
        ASSERT_EQ(seen.items.size(), 1u) << kind;
        EXPECT_EQ(seen.items[0].base_type, OBJ_SCROLLS);
        // A hidden mimic on the pile hides the pile there.
        put(MONS_SCROLL_MIMIC, 2, 1);
        EXPECT_EQ(gathered().items.size(), 1u) << kind;
        monster_at(coord_def(42, 36))->type = -1;
        mgrd(coord_def(42, 36)) = NON_MONSTER;
    }
}

TEST_F(VisibleThingsTest, MoreThanAPageOfThingsLimitsThePageAndWrapsTheLetters)
{
    int slot = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            if (dx || dy)
                put_floor_item(slot++, OBJ_POTIONS, 0, 1, you.pos() + coord_def(dx, dy));
    ASSERT_EQ(slot, 62);
    const visible_things seen = gathered();
    ASSERT_EQ(seen.items.size(), 62u);

    InvMenu menu(MENU_SINGLE_SELECT);
    menu.max_page_size = 0;
    fill_visible_things_menu(menu, seen);
    EXPECT_EQ(menu.max_page_size, 52);
    const std::vector<std::string> lines = lines_of(menu);
    ASSERT_EQ(lines.size(), 63u);
    EXPECT_EQ(lines[26][0], 'z');
    EXPECT_EQ(lines[27][0], 'A');
    EXPECT_EQ(lines[52][0], 'Z');
    EXPECT_EQ(lines[53][0], 'a');
}

TEST_F(VisibleThingsTest, AMonsterIsLookedAtThenViewedAfterTheToggle)
{
    put(MONS_ORC, 2);
    // 'a' selects it: look messages and a key; the menu again, '!' and 'a'
    // open its description screen; the menu again, Escape leaves.
    type("ax!a \x1b");
    describe_visible_things();
    EXPECT_EQ(key_buffer_size(), 0);
    ASSERT_EQ(waits.size(), 6u);
    EXPECT_EQ(waits[0].substr(0, 30), "Visible Monsters (select for m");
    EXPECT_EQ(waits[0].substr(waits[0].size() - 4), " @-1") << waits[0];
    // Waiting after the look messages: the orc marked and labelled.
    EXPECT_NE(waits[1].find("@42 ["), std::string::npos) << waits[1];
    EXPECT_NE(take_messages().find("orc"), std::string::npos);
    EXPECT_EQ(waits[3].substr(0, 30), "Visible Monsters (select to vi");
    // The description screen, headed by the orc's name, takes a key.
    EXPECT_EQ(waits[4].substr(0, 6), "An orc") << waits[4];

    // Leaving clears the mark and the labels.
    const DungeonRegion& view = *vezaz_framework.m_dungeon_region;
    EXPECT_EQ(view.cursor_slot(VIEW_CURSOR_MARK), NO_CURSOR);
    EXPECT_TRUE(view.m_text_tags[VIEW_TAG_MARKER].empty());
}

TEST_F(VisibleThingsTest, AnItemIsDescribedOrTravelledTo)
{
    put_floor_item(5, OBJ_POTIONS, 0, 1, coord_def(43, 37));
    gathered(); // seen on an earlier turn
    // The choice opens the item's screen, headed by its name, which a key
    // leaves.
    type("a \x1b");
    describe_visible_things();
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(travel_started().count, 0);
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_NE(waits[1].find("potion"), std::string::npos) << waits[1];
    waits.clear();

    // After '!' the choice starts travel to the remembered square and
    // closes the menu.
    remember_for_travel(coord_def(43, 37));
    type("!a");
    describe_visible_things();
    EXPECT_EQ(key_buffer_size(), 0);
    EXPECT_EQ(travel_started().count, 1);
    EXPECT_EQ(travel_started().cell, coord_def(43, 37));
}

TEST_F(VisibleThingsTest, AFeatureIsDescribedOrTravelledTo)
{
    grd(coord_def(45, 33)) = DNGN_ALTAR_ZIN;
    type("a \x1b");
    describe_visible_things();
    EXPECT_EQ(key_buffer_size(), 0);
    ASSERT_EQ(waits.size(), 3u);
    EXPECT_NE(waits[1].find("altar of Zin"), std::string::npos) << waits[1];
    EXPECT_EQ(travel_started().count, 0);

    remember_for_travel(coord_def(45, 33));
    type("!a");
    describe_visible_things();
    EXPECT_EQ(travel_started().count, 1);
    EXPECT_EQ(travel_started().cell, coord_def(45, 33));
    // Any other key leaves without a choice.
    type("?q");
    describe_visible_things();
    EXPECT_EQ(travel_started().count, 1);
    EXPECT_EQ(key_buffer_size(), 0);
}
} // namespace
