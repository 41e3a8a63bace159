#include "menus/output.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "config/colours.h"
#include "config/console_input.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "items/itemname.h"
#include "menus/status_lights.h"
#include "player/burden.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_stats.h"
#include "player/player_words.h"
#include "player/quiver.h"
#include "player/skills2.h"
#include "player/transform.h"
#include "world/branch.h"
#include "world/place.h"

REVISION("$Rev: 10496 $");

// The largest stat value the panel shows: two digits.
constexpr int MAX_SHOWN_STAT = 72;
// The bars start after the 18 columns of the HP and MP texts.
constexpr int BAR_COLUMN = 19;
constexpr int TEXT_COLUMNS = 18;
// Turns a bar keeps the tail of a loss.
constexpr int BAR_LOSS_TURNS = 4;

static panel_bar hp_bar{LIGHTGREEN, RED, DARKGREY};
static panel_bar mp_bar{BLUE, LIGHTBLUE, DARKGREY};

panel_bar& hp_panel_bar() { return hp_bar; }
panel_bar& mp_panel_bar() { return mp_bar; }

void reset_status_panel_state()
{
    hp_bar = panel_bar{LIGHTGREEN, RED, DARKGREY};
    mp_bar = panel_bar{BLUE, LIGHTBLUE, DARKGREY};
    reset_status_lights();
}

static int _panel_width() { return yorel_view.hud_size.x; }

// The row offset of the rows below the gold row.
static int _gold_rows() { return options.show_gold_turns ? 1 : 0; }

static void _caption(const char* text)
{
    set_text_colour(options.status_caption_colour);
    text_printf("%s", text);
}

void panel_bar::draw(int value, int max_val, int row)
{
    if (max_val <= 0)
    {
        shown_length = -1;
        return;
    }
    // A value above the maximum is a passing inconsistency elsewhere: the
    // bar shows full rather than stopping the game.
    value = std::min(value, max_val);

    const int width = _panel_width() - TEXT_COLUMNS;
    const int length = static_cast<int>(static_cast<long long>(width) * value / max_val);
    const int previous = shown_length < 0 ? length : shown_length;
    shown_length = length;

    goto_region_xy(BAR_COLUMN, row, TEXT_REGION_STAT);
    set_text_colour(BLACK);
    for (int i = 0; i < width; ++i)
    {
        if (i < length)
            set_text_background(fill_colour);
        else if (previous > length && i < previous)
            set_text_background(loss_colour);
        else
            set_text_background(empty_colour);
        put_char(' ');
    }
    // Any change schedules one more drawing, which drops the loss tail.
    redraw_turn = previous == length ? 0 : you.num_turns + BAR_LOSS_TURNS;

    set_text_colour(LIGHTGREY);
}

int digit_count(int n)
{
    if (n >= 1000)
        return 4;
    if (n >= 100)
        return 3;
    if (n >= 10)
        return 2;
    return 1;
}

// The colour of the last threshold entry at or above the percentage;
// lightgrey when none is.
static int _last_threshold_colour(const std::vector<std::pair<int, int>>& thresholds, int percent)
{
    int colour = LIGHTGREY;
    for (const std::pair<int, int>& entry : thresholds)
        if (entry.first >= percent)
            colour = entry.second;
    return colour;
}

static int _percent(int value, int maximum)
{
    if (maximum == 0)
        return 100;
    return static_cast<int>(static_cast<long long>(value) * 100 / maximum);
}

static void _redraw_hp()
{
    const int full_max = player_max_hp_value(true, true);
    const bool boosted = you.duration[DUR_DIVINE_VIGOUR] || you.duration[DUR_BERSERKER];
    const int colour =
        boosted ? LIGHTBLUE : _last_threshold_colour(options.hp_colour, _percent(you.hp, full_max));

    goto_region_xy(1, 3, TEXT_REGION_STAT);
    _caption(you.hp_max == full_max ? "Health: " : "HP: ");

    set_text_colour(colour);
    text_printf("%d", you.hp);
    if (!boosted)
        set_text_colour(LIGHTGREY);
    text_printf("/%d", you.hp_max);
    if (you.hp_max != full_max)
        text_printf(" (%d)", full_max);
    if (boosted)
        set_text_colour(LIGHTGREY);

    while (wherex() - yorel_view.hudp.x < TEXT_COLUMNS)
        put_char(' ');

    if (!options.classic_hud)
        hp_bar.draw(you.hp, you.hp_max, 3);
}

void redraw_mp_line(int x, int y)
{
    const bool boosted = you.duration[DUR_DIVINE_VIGOUR] != 0;
    const int colour =
        boosted ? LIGHTBLUE
                : _last_threshold_colour(options.mp_colour, _percent(you.mp, you.mp_max));

    goto_region_xy(x + 8, y, TEXT_REGION_STAT);
    set_text_colour(colour);
    text_printf("%d", you.mp);
    if (!boosted)
        set_text_colour(LIGHTGREY);
    text_printf("/%d", you.mp_max);
    if (boosted)
        set_text_colour(LIGHTGREY);

    const int pad = 11 - (digit_count(you.mp) + 1 + digit_count(you.mp_max));
    if (pad > 0)
        text_printf("%*s", pad, "");

    if (!options.classic_hud)
        mp_bar.draw(you.mp, you.mp_max, y);
}

// The current and maximum value of a stat as the panel shows them: the
// current one within 0..72, the maximum at most 72. The record keeps its
// own values.
static void _shown_stat(int stat, int& current, int& maximum)
{
    switch (stat)
    {
    case STAT_STR:
        current = you.stat_str;
        maximum = you.stat_str_max;
        break;
    case STAT_INT:
        current = you.stat_int;
        maximum = you.stat_int_max;
        break;
    case STAT_DEX:
        current = you.stat_dex;
        maximum = you.stat_dex_max;
        break;
    default:
        ASSERT(false);
        current = maximum = 0;
        return;
    }
    current = std::clamp(current, 0, MAX_SHOWN_STAT);
    maximum = std::min(maximum, MAX_SHOWN_STAT);
}

int stat_display_colour(int stat)
{
    int current, maximum;
    _shown_stat(stat, current, maximum);

    // Unlike the HP and MP lists, the first match wins.
    for (const std::pair<int, int>& entry : options.stat_colour)
        if (entry.first >= current)
            return entry.second;

    if (you.duration[DUR_DIVINE_STAMINA] || (stat == STAT_STR && you.duration[DUR_MIGHT]))
        return LIGHTBLUE;
    return current < maximum ? YELLOW : LIGHTGREY;
}

// The value of a stat at column x of the row, and its maximum in
// parentheses when the stat is drained.
static void _redraw_stat(int stat, int x, int y)
{
    int current, maximum;
    _shown_stat(stat, current, maximum);
    goto_region_xy(x, y, TEXT_REGION_STAT);
    set_text_colour(stat_display_colour(stat));
    text_printf("%d", current);
    if (current == maximum)
        text_printf("       ");
    else
        text_printf(" (%d)  ", maximum);
}

void redraw_dex_line(int x, int y) { _redraw_stat(STAT_DEX, x + 5, y); }

// An item's line of the weapon and quiver rows: its name in the colour of
// the first matching "menu_colour" rule, else its own, cut to the panel.
static void _write_item_line(const item_record& item)
{
    int colour = item.colour;
    const std::string full_name = item_name(item, DESC_INVENTORY, false, false, true, false, 0);
    const int rule_colour = entry_matches_pattern(full_name, item_prefix_for_menu(item, true), "");
    if (rule_colour != -1)
        colour = rule_colour;
    if (is_element_colour(colour))
        colour = resolve_element_colour(colour);

    std::string text = item_name(item, DESC_INVENTORY, true, false, true, false, 0);
    const int room = std::max(0, _panel_width() - 4);
    if (static_cast<int>(text.size()) > room)
        text.resize(room);

    set_text_colour(colour);
    text_printf("%s", text.c_str());
    set_text_colour(LIGHTGREY);
}

static void _redraw_weapon(int row)
{
    if (you.quiver)
        you.quiver->on_weapon_changed();

    goto_region_xy(1, row, TEXT_REGION_STAT);
    _caption("Wp: ");
    if (const item_record* weapon = you.weapon(0))
        _write_item_line(*weapon);
    else if (you.attribute[ATTR_CURRENT_FORM] == TRAN_BLADE_HANDS)
    {
        set_text_colour(RED);
        text_printf("Blade Hands");
        set_text_colour(LIGHTGREY);
    }
    else
    {
        set_text_colour(LIGHTGREY);
        text_printf("Nothing wielded");
    }
    clear_to_line_end();
}

static void _redraw_quiver(int row)
{
    goto_region_xy(1, row, TEXT_REGION_STAT);
    _caption("Qv: ");
    const int q = quiver_next_item(you.quiver, nullptr);
    ASSERT(q >= -1 && q < ENDOFPACK);
    if (q == -1)
    {
        set_text_colour(LIGHTGREY);
        text_printf("Nothing quivered");
    }
    else
        _write_item_line(you.inv[q]);
    set_text_colour(LIGHTGREY);
    clear_to_line_end();
}

void status_panel_refresh::status_panel()
{
    set_text_colour(LIGHTGREY);
    // Dexterity changes evasion.
    if (you.redraw_dex)
        you.redraw_evasion = true;

    // The bars' timers: a loss tail has been shown long enough.
    if (hp_bar.redraw_turn && you.num_turns >= hp_bar.redraw_turn)
        you.redraw_hp = true;
    if (mp_bar.redraw_turn && you.num_turns >= mp_bar.redraw_turn)
        you.redraw_mp = true;

    // Only the items decide the repaint; the lights and gold are redrawn at
    // every step.
    const bool any_item = you.redraw_hp || you.redraw_mp || you.redraw_armour_class
                          || you.redraw_evasion || you.redraw_str || you.redraw_int
                          || you.redraw_dex || you.redraw_experience || you.redraw_weapon
                          || you.redraw_quiver;
    const int g = _gold_rows();

    if (you.redraw_hp)
    {
        you.redraw_hp = false;
        _redraw_hp();
    }

    if (you.redraw_mp)
    {
        you.redraw_mp = false;
        redraw_mp_line(1, 4);
    }

    if (you.redraw_armour_class)
    {
        you.redraw_armour_class = false;
        int colour = LIGHTGREY;
        if (you.duration[DUR_STONEMAIL])
            colour = light_colour(BLUE, duration_expiring(DUR_STONEMAIL));
        else if (you.duration[DUR_ICY_ARMOUR] || you.duration[DUR_STONESKIN])
            colour = LIGHTBLUE;
        goto_region_xy(5, 5, TEXT_REGION_STAT);
        set_text_colour(colour);
        text_printf("%2d ", player_armour_total());

        const bool shielded =
            you.duration[DUR_CONDENSATION_SHIELD] || you.duration[DUR_DIVINE_SHIELD];
        goto_region_xy(5, 7, TEXT_REGION_STAT);
        set_text_colour(shielded ? LIGHTBLUE : LIGHTGREY);
        text_printf("%2d ", player_shield_class());
    }

    if (you.redraw_evasion)
    {
        you.redraw_evasion = false;
        goto_region_xy(5, 6, TEXT_REGION_STAT);
        set_text_colour(you.duration[DUR_FORESCRY] ? LIGHTBLUE : LIGHTGREY);
        text_printf("%2d ", player_evasion());
    }

    if (you.redraw_str)
    {
        you.redraw_str = false;
        _redraw_stat(STAT_STR, 24, 5);
        // Strength decides what the player can carry.
        update_burden_state();
    }

    if (you.redraw_int)
    {
        you.redraw_int = false;
        _redraw_stat(STAT_INT, 24, 6);
    }

    if (you.redraw_dex)
    {
        you.redraw_dex = false;
        redraw_dex_line(19, 7);
    }

    if (options.show_gold_turns)
    {
        goto_region_xy(7, 8, TEXT_REGION_STAT);
        set_text_colour(LIGHTGREY);
        text_printf("%-6d", you.gold);
    }

    if (you.redraw_experience)
    {
        goto_region_xy(1, 8 + g, TEXT_REGION_STAT);
        _caption("Exp Pool: ");
        set_text_colour(LIGHTGREY);
        text_printf("%-6d", you.exp_pool);
        you.redraw_experience = false;
    }

    if (you.redraw_weapon)
        _redraw_weapon(9 + g);

    if (you.redraw_quiver || you.redraw_weapon)
    {
        _redraw_quiver(10 + g);
        you.redraw_quiver = false;
    }
    you.redraw_weapon = false;

    if (you.redraw_status_bits)
    {
        you.redraw_status_bits = 0;
        redraw_status_lights(11 + g);
    }
    set_text_colour(LIGHTGREY);

    if (any_item)
        set_need_redraw();
}

static void _redraw_title_line(const std::string& name, const std::string& title)
{
    const int width = _panel_width();
    std::string text = name + " the " + title;
    const int length = static_cast<int>(text.size());
    const int name_length = static_cast<int>(name.size());

    if (length > width)
    {
        // ", " saves three columns; beyond that the name is cut, but never
        // below eight characters.
        std::string shown_name = name;
        const int keep = name_length + width - length + 2;
        if (length - 3 > width && keep >= 8)
            shown_name = name.substr(0, keep);
        text = shown_name + ", " + title;
    }
    if (static_cast<int>(text.size()) > width)
        text.resize(std::max(0, width));

    goto_region_xy(1, 1, TEXT_REGION_STAT);
    set_text_colour(YELLOW);
    text_printf("%-*s", width, text.c_str());

    if (you.wizard && width - 8 >= 1)
    {
        goto_region_xy(width - 8, 1, TEXT_REGION_STAT);
        set_text_colour(LIGHTBLUE);
        text_printf(" *WIZARD*");
    }

    set_text_colour(YELLOW);
    goto_region_xy(1, 2, TEXT_REGION_STAT);
    clipped_printf_to_column(width, "Level %d %s", you.experience_level,
                             species_display_name(you.species, you.experience_level).c_str());
    if (you.religion != GOD_NO_GOD)
        clipped_printf_to_column(width, " of %s", god_display_name(you.religion, false).c_str());
    clear_to_line_end();
    set_text_colour(LIGHTGREY);
}

// The place of the "Place: " row: the branch or level kind, with the depth
// in a branch of several levels, the area's own name in a labyrinth or
// portal vault, and the article the kind takes.
static std::string _place_text()
{
    std::string place = level_area_name(current_level_id());
    switch (you.level_type)
    {
    case LEVEL_DUNGEON:
        if (you.branch >= 0 && you.branch < NUM_BRANCHES && branches[you.branch].depth > 1)
            place += make_stringf(":%d", player_branch_depth());
        break;
    case LEVEL_LABYRINTH:
    case LEVEL_PORTAL_VAULT:
        if (you.level_type_name.empty())
            place = "A " + place;
        else if (you.level_type_name.find(':') != std::string::npos)
            place = you.level_type_name;
        else
            place = article_a(uppercase_first(you.level_type_name), false);
        break;
    case LEVEL_ABYSS:
        place = "The " + place;
        break;
    default:
        break;
    }
    return place;
}

void status_panel_refresh::place_line()
{
    goto_region_xy(19, 8 + _gold_rows(), TEXT_REGION_STAT);
    _caption("Place: ");
    set_text_colour(LIGHTGREY);
    text_printf("%s", _place_text().c_str());
    clear_to_line_end();
}

void status_panel_refresh::turn_counter()
{
    if (!options.show_gold_turns)
        return;
    // The count would race ahead while running, resting, or travelling
    // without a delay.
    const int mode = running_mode();
    if (mode > 0 || (mode < 0 && options.travel_delay == -1))
        return;

    goto_region_xy(25, 8, TEXT_REGION_STAT);
    set_text_colour(LIGHTGREY);
    text_printf("%d", you.num_turns);
    set_text_colour(LIGHTGREY);
}

void status_panel_refresh::status_frame()
{
    set_text_colour(options.status_caption_colour);
    clear_screen();
    _redraw_title_line(you.your_name, title_of_player());

    static const struct
    {
        int x, y;
        const char* text;
    } labels[] = {
        {1, 4, "Magic:"}, {1, 5, "AC:"},   {1, 6, "EV:"},   {1, 7, "SH:"},
        {19, 5, "Str:"},  {19, 6, "Int:"}, {19, 7, "Dex:"},
    };
    for (const auto& label : labels)
    {
        goto_region_xy(label.x, label.y, TEXT_REGION_STAT);
        _caption(label.text);
    }
    if (options.show_gold_turns)
    {
        goto_region_xy(1, 8, TEXT_REGION_STAT);
        _caption("Gold:");
        goto_region_xy(19, 8, TEXT_REGION_STAT);
        _caption("Turn:");
    }
    set_text_colour(LIGHTGREY);
}

void status_panel_refresh::title_line(const std::string& name, const std::string& title)
{
    _redraw_title_line(name, title);
}
