// The status panel drawn into the headless status area: each item's text,
// position and colours, the bars with their loss tail, the clamped stats,
// the title, place and turn rows, and that only flagged items are drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/stairs.h"
#include "config/option_patterns.h"
#include "foundation/string_utils.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "player/player_equip.h"
#include "player/player_stats.h"
#include "player/quiver.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "status_panel_fixture.h"
#include "world/branch.h"
#include "world/place.h"

namespace
{
using StatusPanel = StatusPanelTest;

TEST_F(StatusPanel, HitPointsTextAndColours)
{
    struct hp_case
    {
        int current, maximum, rotted, vigour, berserk;
        const char* text;
        int current_colour, max_colour;
    } cases[] = {
        {30, 40, 0, 0, 0, "Health: 30/40", LIGHTGREY, LIGHTGREY}, // 75 %
        {20, 40, 0, 0, 0, "Health: 20/40", YELLOW, LIGHTGREY},    // 50 %
        {10, 40, 0, 0, 0, "Health: 10/40", RED, LIGHTGREY},       // 25 %: the later entry
        {21, 40, 0, 0, 0, "Health: 21/40", LIGHTGREY, LIGHTGREY}, // 52 %
        // Rot: the percentage is taken against the full maximum of 50.
        {30, 40, 10, 0, 0, "HP: 30/40 (50)", LIGHTGREY, LIGHTGREY},
        {25, 40, 10, 0, 0, "HP: 25/40 (50)", YELLOW, LIGHTGREY},
        // Boosts: the whole text in lightblue; berserk also doubles the
        // full maximum.
        {10, 40, 0, 5, 0, "Health: 10/40", LIGHTBLUE, LIGHTBLUE},
        {30, 40, 0, 0, 5, "HP: 30/40 (80)", LIGHTBLUE, LIGHTBLUE},
    };
    for (const hp_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        set_hp(c.current, c.maximum, c.rotted);
        you.duration[DUR_DIVINE_VIGOUR] = c.vigour;
        you.duration[DUR_BERSERKER] = c.berserk;
        you.redraw_hp = true;
        redraw_status_panel();
        EXPECT_FALSE(you.redraw_hp);

        const std::string text = c.text;
        const int value_col = static_cast<int>(text.find(' ')) + 2;
        EXPECT_EQ(text_at(1, 3, 18).substr(0, text.size()), text);
        EXPECT_EQ(fg(1, 3), BROWN); // the label
        EXPECT_EQ(fg(value_col, 3), c.current_colour);
        EXPECT_EQ(fg(static_cast<int>(text.find('/')) + 1, 3), c.max_colour);
        // The text is padded to 18 columns; the bar starts at 19.
        EXPECT_EQ(bg(18, 3), BLACK);
        EXPECT_NE(bg(19, 3), BLACK);
        EXPECT_EQ(you.hp, c.current);
    }
}

TEST_F(StatusPanel, MagicPointsTextColoursAndPadding)
{
    struct mp_case
    {
        int current, maximum, vigour;
        const char* text;
        int colour;
    } cases[] = {
        {10, 10, 0, "10/10", LIGHTGREY}, {5, 10, 0, "5/10", YELLOW},  {2, 10, 0, "2/10", RED},
        {3, 10, 4, "3/10", LIGHTBLUE},   {0, 0, 0, "0/0", LIGHTGREY}, // no maximum counts as full
    };
    for (const mp_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        you.mp = c.current;
        you.mp_max = c.maximum;
        you.duration[DUR_DIVINE_VIGOUR] = c.vigour;
        // Leftovers of a longer text must be covered by the padding.
        goto_region_xy(9, 4, TEXT_REGION_STAT);
        text_printf("9999/9999");
        you.redraw_mp = true;
        redraw_status_panel();
        EXPECT_EQ(text_at(9, 4, 10), c.text);
        EXPECT_EQ(fg(9, 4), c.colour);
        EXPECT_EQ(fg(9 + static_cast<int>(std::string(c.text).find('/')), 4),
                  c.vigour ? LIGHTBLUE : LIGHTGREY);
    }
    // No maximum: no bar, and the next one starts afresh.
    EXPECT_EQ(mp_panel_bar().shown_length, -1);
}

TEST_F(StatusPanel, DigitCount)
{
    const int cases[][2] = {{-5, 1},  {0, 1},   {9, 1},    {10, 2},   {99, 2},
                            {100, 3}, {999, 3}, {1000, 4}, {10000, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(digit_count(c[0]), c[1]) << c[0];
}

TEST_F(StatusPanel, HitPointBarShowsALossForFourTurns)
{
    set_panel_size(38, 12); // a bar of 20 cells, columns 19..38
    you.num_turns = 100;
    you.redraw_hp = true;
    redraw_status_panel();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(bg(19 + i, 3), LIGHTGREEN) << i;
    EXPECT_EQ(hp_panel_bar().redraw_turn, 0);

    set_hp(30, 40);
    you.redraw_hp = true;
    redraw_status_panel();
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(bg(19 + i, 3), i < 15 ? LIGHTGREEN : RED) << i;
        EXPECT_EQ(fg(19 + i, 3), BLACK) << i;
    }
    EXPECT_EQ(hp_panel_bar().redraw_turn, 104);

    // Three turns on nothing is redrawn; at the fourth the tail goes.
    you.num_turns = 103;
    vezaz_framework.m_need_redraw = false;
    redraw_status_panel();
    EXPECT_EQ(bg(34, 3), RED);
    EXPECT_FALSE(vezaz_framework.m_need_redraw);

    you.num_turns = 104;
    redraw_status_panel();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(bg(19 + i, 3), i < 15 ? LIGHTGREEN : DARKGREY) << i;
    EXPECT_EQ(hp_panel_bar().redraw_turn, 0);
    EXPECT_TRUE(vezaz_framework.m_need_redraw);

    // A gain shows no tail but schedules the redraw too.
    set_hp(40, 40);
    you.redraw_hp = true;
    redraw_status_panel();
    EXPECT_EQ(bg(38, 3), LIGHTGREEN);
    EXPECT_EQ(hp_panel_bar().redraw_turn, 108);
}

TEST_F(StatusPanel, BarsNeverStopTheGame)
{
    set_panel_size(38, 12);
    // More than the maximum draws a full bar and leaves the record alone.
    set_hp(55, 40);
    you.redraw_hp = true;
    redraw_status_panel();
    EXPECT_EQ(you.hp, 55);
    EXPECT_EQ(bg(38, 3), LIGHTGREEN);
    EXPECT_EQ(hp_panel_bar().shown_length, 20);

    // No maximum: no bar, and the next bar starts afresh.
    set_hp(0, 0);
    goto_region_xy(19, 3, TEXT_REGION_STAT);
    text_printf("old");
    you.redraw_hp = true;
    redraw_status_panel();
    EXPECT_EQ(hp_panel_bar().shown_length, -1);
    EXPECT_EQ(text_at(19, 3), "old");
    EXPECT_EQ(text_at(1, 3, 11), "Health: 0/0");

    set_hp(10, 40);
    you.redraw_hp = true;
    redraw_status_panel();
    EXPECT_EQ(bg(23, 3), LIGHTGREEN);
    EXPECT_EQ(bg(24, 3), DARKGREY); // no loss tail after a fresh start
    EXPECT_EQ(hp_panel_bar().redraw_turn, 0);

    // The classic panel has no bars.
    options.classic_hud = true;
    set_panel_size(38, 12);
    you.redraw_hp = you.redraw_mp = true;
    redraw_status_panel();
    EXPECT_EQ(bg(19, 3), BLACK);
    EXPECT_EQ(bg(19, 4), BLACK);
}

TEST_F(StatusPanel, StatsAreShownClampedWhileTheRecordKeepsItsValues)
{
    struct stat_case
    {
        int current, maximum;
        const char* text;
        int colour;
    } cases[] = {
        {10, 10, "10", LIGHTGREY},    {8, 10, "8 (10)", YELLOW},   {3, 10, "3 (10)", RED},
        {2, 10, "2 (10)", RED},       {1, 10, "1 (10)", LIGHTRED}, {0, 10, "0 (10)", LIGHTRED},
        {-3, 10, "0 (10)", LIGHTRED}, {75, 80, "72", LIGHTGREY},   {75, 100, "72", LIGHTGREY},
        {60, 90, "60 (72)", YELLOW},  {127, 127, "72", LIGHTGREY},
    };
    for (const stat_case& c : cases)
    {
        SCOPED_TRACE(c.text);
        you.stat_str = static_cast<int8_t>(c.current);
        you.stat_str_max = static_cast<int8_t>(c.maximum);
        you.stat_int = you.stat_str;
        you.stat_int_max = you.stat_str_max;
        you.stat_dex = you.stat_str;
        you.stat_dex_max = you.stat_str_max;
        you.redraw_str = you.redraw_int = you.redraw_dex = true;
        redraw_status_panel();
        for (int y = 5; y <= 7; ++y)
        {
            EXPECT_EQ(text_at(24, y), c.text) << y;
            EXPECT_EQ(fg(24, y), c.colour) << y;
        }
        EXPECT_EQ(you.stat_str, static_cast<int8_t>(c.current));
        EXPECT_EQ(you.stat_str_max, static_cast<int8_t>(c.maximum));
        EXPECT_EQ(you.stat_dex, static_cast<int8_t>(c.current));
    }
    // A shorter value covers what a longer one left.
    EXPECT_EQ(text_at(30, 5), "");
}

TEST_F(StatusPanel, StatBoostsColourLightblue)
{
    you.duration[DUR_MIGHT] = 10;
    EXPECT_EQ(stat_display_colour(STAT_STR), LIGHTBLUE);
    EXPECT_EQ(stat_display_colour(STAT_INT), LIGHTGREY);
    you.duration[DUR_MIGHT] = 0;
    you.duration[DUR_DIVINE_STAMINA] = 10;
    you.stat_dex = 5;
    for (int stat = 0; stat < 3; ++stat)
        EXPECT_EQ(stat_display_colour(stat), LIGHTBLUE) << stat;
    // A threshold still comes first.
    you.stat_int = 1;
    EXPECT_EQ(stat_display_colour(STAT_INT), LIGHTRED);
    EXPECT_DEATH(stat_display_colour(3), "false");
}

TEST_F(StatusPanel, DexterityAlsoRedrawsEvasion)
{
    you.redraw_dex = true;
    redraw_status_panel();
    EXPECT_FALSE(you.redraw_evasion);
    EXPECT_EQ(text_at(5, 6, 3), make_stringf("%2d", player_evasion()));
}

TEST_F(StatusPanel, DefenceColoursFollowTheirDurations)
{
    struct defence_case
    {
        int duration, turns;
        int ac_colour, ev_colour, sh_colour;
    } cases[] = {
        {-1, 0, LIGHTGREY, LIGHTGREY, LIGHTGREY},
        {DUR_STONEMAIL, 50, LIGHTBLUE, LIGHTGREY, LIGHTGREY},
        {DUR_STONEMAIL, 3, BLUE, LIGHTGREY, LIGHTGREY}, // about to run out
        {DUR_ICY_ARMOUR, 3, LIGHTBLUE, LIGHTGREY, LIGHTGREY},
        {DUR_STONESKIN, 30, LIGHTBLUE, LIGHTGREY, LIGHTGREY},
        {DUR_FORESCRY, 30, LIGHTGREY, LIGHTBLUE, LIGHTGREY},
        {DUR_CONDENSATION_SHIELD, 30, LIGHTGREY, LIGHTGREY, LIGHTBLUE},
        {DUR_DIVINE_SHIELD, 30, LIGHTGREY, LIGHTGREY, LIGHTBLUE},
    };
    for (const defence_case& c : cases)
    {
        SCOPED_TRACE(c.duration);
        you.duration.init(0);
        if (c.duration >= 0)
            you.duration[c.duration] = c.turns;
        you.redraw_armour_class = you.redraw_evasion = true;
        redraw_status_panel();
        EXPECT_EQ(text_at(5, 5, 3), make_stringf("%2d", player_armour_total()));
        EXPECT_EQ(text_at(5, 7, 3), make_stringf("%2d", player_shield_class()));
        EXPECT_EQ(fg(6, 5), c.ac_colour);
        EXPECT_EQ(fg(6, 6), c.ev_colour);
        EXPECT_EQ(fg(6, 7), c.sh_colour);
        EXPECT_FALSE(you.redraw_armour_class || you.redraw_evasion);
    }
}

TEST_F(StatusPanel, GoldAndExperiencePool)
{
    you.gold = 1234;
    you.exp_pool = 77;
    you.redraw_experience = true;
    redraw_status_panel();
    EXPECT_EQ(row(8), "Exp Pool: 77");
    EXPECT_EQ(fg(1, 8), BROWN);
    EXPECT_EQ(fg(11, 8), LIGHTGREY);

    // With gold and turns shown, gold is drawn at every call and the rows
    // below move down by one.
    options.show_gold_turns = true;
    set_panel_size(42, 13);
    you.redraw_experience = true;
    redraw_status_panel();
    EXPECT_EQ(text_at(7, 8), "1234");
    EXPECT_EQ(row(9), "Exp Pool: 77");
    you.gold = 5;
    vezaz_framework.m_need_redraw = false;
    redraw_status_panel();
    EXPECT_EQ(text_at(7, 8), "5"); // "%-6d" covers the old digits
    EXPECT_FALSE(vezaz_framework.m_need_redraw);
}

TEST_F(StatusPanel, WeaponAndQuiverRows)
{
    you.redraw_weapon = true;
    redraw_status_panel();
    EXPECT_EQ(row(9), "Wp: Nothing wielded");
    EXPECT_EQ(row(10), "Qv: Nothing quivered");
    EXPECT_EQ(fg(1, 9), BROWN);
    EXPECT_EQ(fg(5, 9), LIGHTGREY);
    EXPECT_FALSE(you.redraw_weapon || you.redraw_quiver);

    you.attribute[ATTR_CURRENT_FORM] = TRAN_BLADE_HANDS;
    you.redraw_weapon = true;
    redraw_status_panel();
    EXPECT_EQ(row(9), "Wp: Blade Hands");
    EXPECT_EQ(fg(5, 9), RED);
    you.attribute[ATTR_CURRENT_FORM] = TRAN_NONE;

    item_record sword = make_item(OBJ_WEAPONS, WPN_LONG_SWORD);
    sword.colour = CYAN;
    item_record& wielded = wear(EQ_WEAPON, sword, 0);
    item_record darts = make_item(OBJ_MISSILES, MI_DART);
    darts.quantity = 12;
    darts.colour = LIGHTCYAN;
    you.inv[1] = darts;
    you.inv[1].link = 1;
    you.quiver->m_last_used_of_type[AMMO_THROW] = darts;
    you.quiver->m_last_used_type = AMMO_THROW;

    // The weapon flag redraws the quiver row too.
    you.redraw_weapon = true;
    redraw_status_panel();
    EXPECT_EQ(row(9), "Wp: " + item_name(wielded, DESC_INVENTORY, true));
    EXPECT_EQ(fg(5, 9), CYAN);
    EXPECT_EQ(row(10), "Qv: " + item_name(you.inv[1], DESC_INVENTORY, true));
    EXPECT_EQ(fg(5, 10), LIGHTCYAN);

    // The quiver flag alone leaves the weapon row.
    goto_region_xy(1, 9, TEXT_REGION_STAT);
    text_printf("left alone");
    you.redraw_quiver = true;
    redraw_status_panel();
    EXPECT_EQ(text_at(1, 9, 10), "left alone");
    EXPECT_FALSE(you.redraw_quiver);

    // A "menu_colour" rule without a menu kind colours the line; a rule for
    // another menu does not.
    options.menu_colour.push_back({"pickup", basic_text_pattern("sword", false), YELLOW});
    you.redraw_weapon = true;
    redraw_status_panel();
    EXPECT_EQ(fg(5, 9), CYAN);
    options.menu_colour.push_back({"", basic_text_pattern("sword", false), LIGHTMAGENTA});
    you.redraw_weapon = true;
    redraw_status_panel();
    EXPECT_EQ(fg(5, 9), LIGHTMAGENTA);

    // Names are cut to the panel's width less four.
    set_panel_size(12, 12);
    you.redraw_weapon = true;
    redraw_status_panel();
    std::string cut = "Wp: " + item_name(wielded, DESC_INVENTORY, true).substr(0, 8);
    trim_string_right(cut);
    EXPECT_EQ(row(9), cut);
}

TEST_F(StatusPanel, TitleRowShortensNameAndTitle)
{
    const std::string name20 = "Abcdefghijklmnopqrst";
    struct title_case
    {
        std::string name, title;
        int width;
        std::string expected;
    } cases[] = {
        {"Aldo", "Adventurer", 42, "Aldo the Adventurer"},
        // Two columns over: ", " alone is enough.
        {"Aldo", "Adventurer", 17, "Aldo, Adventurer"},
        // The name is cut so that the row has W - 1 characters.
        {name20, "Blademaster", 30, "Abcdefghijklmnop, Blademaster"},
        // Never fewer than eight name characters: then the row is cut at W.
        {name20, "Grand Master Blademaster", 30, "Abcdefghijklmnopqrst, Grand Ma"},
        // A name is never a format.
        {"50%s%n", "Adventurer", 42, "50%s%n the Adventurer"},
    };
    for (const title_case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        set_panel_size(c.width, 12);
        redraw_title_line(c.name, c.title);
        EXPECT_EQ(row(1), c.expected);
        EXPECT_EQ(fg(1, 1), YELLOW);
        // Padded in yellow to the panel's width.
        EXPECT_EQ(fg(c.width, 1), YELLOW);
    }
    EXPECT_EQ(static_cast<int>(row(1).size()), 21);

    set_panel_size(42, 12);
    you.wizard = true;
    you.religion = GOD_ZIN;
    redraw_title_line("Aldo", "Adventurer");
    EXPECT_EQ(row(1), "Aldo the Adventurer               *WIZARD*");
    EXPECT_EQ(fg(35, 1), LIGHTBLUE);
    EXPECT_EQ(row(2), "Level 1 Human of " + god_display_name(GOD_ZIN, false));
    EXPECT_EQ(fg(1, 2), YELLOW);

    // The level row stops at the panel's edge.
    set_panel_size(16, 12);
    redraw_title_line("Aldo", "Adventurer");
    EXPECT_EQ(row(2),
              std::string("Level 1 Human of " + god_display_name(GOD_ZIN, false)).substr(0, 16));
}

TEST_F(StatusPanel, PlaceNamesForEachLevelKind)
{
    struct place_case
    {
        int level_type;
        int branch;
        int depth; // 1-based in the branch
        const char* area;
        const char* expected;
    } cases[] = {
        {LEVEL_DUNGEON, BRANCH_MAIN_DUNGEON, 5, "", "Dungeon:5"},
        {LEVEL_DUNGEON, BRANCH_ORCISH_MINES, 2, "", "Orcish Mines:2"},
        {LEVEL_DUNGEON, BRANCH_ECUMENICAL_TEMPLE, 1, "", "Temple"}, // a one-level branch
        {LEVEL_LABYRINTH, BRANCH_MAIN_DUNGEON, 1, "", "A Labyrinth"},
        {LEVEL_ABYSS, BRANCH_MAIN_DUNGEON, 1, "", "The Abyss"},
        {LEVEL_PANDEMONIUM, BRANCH_MAIN_DUNGEON, 1, "", "Pandemonium"},
        {LEVEL_PORTAL_VAULT, BRANCH_MAIN_DUNGEON, 1, "", "A Portal Chamber"},
        {LEVEL_PORTAL_VAULT, BRANCH_MAIN_DUNGEON, 1, "bazaar", "A Bazaar"},
        {LEVEL_PORTAL_VAULT, BRANCH_MAIN_DUNGEON, 1, "ice cave", "An Ice cave"},
        {LEVEL_PORTAL_VAULT, BRANCH_MAIN_DUNGEON, 1, "sewer: lower", "sewer: lower"},
        {LEVEL_LABYRINTH, BRANCH_MAIN_DUNGEON, 1, "maze of %s", "A Maze of %s"},
    };
    for (const place_case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        you.level_type = static_cast<level_kind_type>(c.level_type);
        you.branch = static_cast<branch_type>(c.branch);
        you.your_level = branch_absolute_depth(c.branch, c.depth);
        you.level_type_name = c.area;
        goto_region_xy(19, 8, TEXT_REGION_STAT);
        text_printf("a long leftover line here");
        redraw_place_line();
        EXPECT_EQ(text_at(19, 8), std::string("Place: ") + c.expected);
        EXPECT_EQ(fg(19, 8), BROWN);
        EXPECT_EQ(fg(26, 8), LIGHTGREY);
    }
    options.show_gold_turns = true;
    redraw_place_line();
    EXPECT_EQ(text_at(19, 9, 7), "Place: ");

    // Entering a level, and the full redraw through it, draw the row.
    options.show_gold_turns = false;
    you.level_type = LEVEL_ABYSS;
    goto_region_xy(19, 8, TEXT_REGION_STAT);
    clear_to_line_end();
    note_level_entry();
    EXPECT_EQ(text_at(19, 8), "Place: The Abyss");
}

TEST_F(StatusPanel, TurnCounterIsSilentWhileRunning)
{
    struct turn_case
    {
        bool shown;
        int run_mode, travel_delay;
        bool drawn;
    } cases[] = {
        {false, 0, 20, false}, {true, 0, 20, true},   {true, 3, 20, false},
        {true, -1, 20, true},  {true, -1, -1, false}, {true, 0, -1, true},
    };
    you.num_turns = 4321;
    for (const turn_case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.shown << " " << c.run_mode << " " << c.travel_delay);
        set_panel_size(42, 13);
        options.show_gold_turns = c.shown;
        options.travel_delay = c.travel_delay;
        you.run_info.mode = c.run_mode;
        redraw_turn_counter();
        EXPECT_EQ(text_at(25, 8), c.drawn ? "4321" : "");
    }
    you.run_info.mode = 0;
}

TEST_F(StatusPanel, FrameDrawsLabelsAndTheWholePanelFollows)
{
    you.gold = 12;
    you.exp_pool = 25;
    you.religion = GOD_ZIN;
    draw_whole_panel();
    const std::vector<std::string> rows = {
        "Aldo the " + title_of_player(),
        "Level 1 Human of " + god_display_name(GOD_ZIN, false),
        "Health: 40/40",
        "Magic:  10/10",
        make_stringf("AC: %2d            Str: 10", player_armour_total()),
        make_stringf("EV: %2d            Int: 10", player_evasion()),
        make_stringf("SH: %2d            Dex: 10", player_shield_class()),
        "Exp Pool: 25      Place: Dungeon:1",
        "Wp: Nothing wielded",
        "Qv: Nothing quivered",
        "",
        "",
    };
    for (size_t y = 0; y < rows.size(); ++y)
        EXPECT_EQ(row(static_cast<int>(y) + 1), rows[y]) << y + 1;
    EXPECT_EQ(fg(1, 4), BROWN);
    EXPECT_EQ(fg(19, 5), BROWN);
    EXPECT_EQ(bg(19, 4), BLUE); // the full magic bar
    EXPECT_TRUE(vezaz_framework.m_need_redraw);

    // With gold and turns, the labels of row 8 and the values.
    options.show_gold_turns = true;
    set_panel_size(42, 13);
    you.num_turns = 77;
    draw_whole_panel();
    EXPECT_EQ(row(8), "Gold: 12          Turn: 77");
    EXPECT_EQ(row(9), "Exp Pool: 25      Place: Dungeon:1");
}

TEST_F(StatusPanel, ASecondCallWithNoFlagsChangesNothing)
{
    you.hunger_state = HUNGER_HUNGRY;
    you.duration[DUR_PRAYER] = 5;
    draw_whole_panel();
    // Drawing strength recomputes the burden, which flags evasion and the
    // burden light again; the next call settles them.
    redraw_status_panel();
    EXPECT_FALSE(you.redraw_hp || you.redraw_mp || you.redraw_armour_class || you.redraw_evasion
                 || you.redraw_str || you.redraw_int || you.redraw_dex || you.redraw_experience
                 || you.redraw_weapon || you.redraw_quiver);
    EXPECT_EQ(you.redraw_status_bits, 0);

    const std::string before = snapshot();
    vezaz_framework.m_need_redraw = false;
    redraw_status_panel();
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(vezaz_framework.m_need_redraw);

    // The lights' bits redraw the same lights and ask for no repaint.
    you.redraw_status_bits = 0x7F7F00;
    redraw_status_panel();
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(vezaz_framework.m_need_redraw);
    EXPECT_EQ(row(11), "Hungry Pray");
}
} // namespace
