#include "menus/overview.h"

#include <ctime>

#include "dungeon_rules/overmap.h"
#include "world/display_refresh.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "help/describe.h"
#include "help/describe_item_screen.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "items/randart.h"
#include "menus/character_text.h"
#include "menus/column_layout.h"
#include "menus/menu.h"
#include "menus/status_summary.h"
#include "player/mutation.h"
#include "player/player.h"
#include "player/player_equip.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/player_resists.h"
#include "player/player_stats.h"
#include "player/skills2.h"
#include "player/species_type.h"
#include "player/transform.h"
#include "player_rules/experience.h"
#include "religion/religion.h"

REVISION("$Rev: 10563 $");

// The field sizes of the page's texts.
static constexpr size_t COLUMN_TEXT_SIZE = 1000;
static constexpr size_t EQUIPMENT_LINE_SIZE = 100;
static constexpr size_t SLOT_WORD_SIZE = 15;
static constexpr size_t GOD_TAG_SIZE = 20;
static constexpr size_t ITEM_NAME_CUT = 42;

static std::string escaped(const std::string& text) { return replace_all(text, "<", "<<"); }

static bool running(int dur) { return you.duration[dur] != 0; }

// ---------------------------------------------------------------------------
// Hit points, magic, defences, stats, experience, god and spells

static std::string hp_text()
{
    const bool boosted = running(DUR_DIVINE_VIGOUR) || running(DUR_BERSERKER);
    if (player_rotted_hp() == 0)
    {
        return bounded_stringf(COLUMN_TEXT_SIZE,
                               boosted ? "HP <lightblue>%3d/%d</lightblue>" : "HP %3d/%d", you.hp,
                               you.hp_max);
    }
    return bounded_stringf(COLUMN_TEXT_SIZE,
                           boosted ? "HP <lightblue>%3d/%d (%d)</lightblue>" : "HP %3d/%d (%d)",
                           you.hp, you.hp_max, player_max_hp_value(true, true));
}

// "Str 12", "Str <yellow> 9</yellow> (12)" and their boosted forms.
static std::string stat_text(const char* label, int current, int maximum, bool boosted)
{
    std::string format = label;
    if (current == maximum)
        format += boosted ? " <lightblue>%2d</lightblue>" : " %2d";
    else
        format += boosted ? " <lightblue>%2d (%d)</lightblue>" : " <yellow>%2d</yellow> (%d)";
    return bounded_stringf(COLUMN_TEXT_SIZE, format.c_str(), current, maximum);
}

// The colour tag before the god's name and the name with its piety marks.
static void god_texts(std::string& tag, std::string& text)
{
    const int god = you.religion;
    const std::string name = god_display_name(god);
    tag.clear();
    if (god == GOD_NO_GOD)
    {
        text = escaped(name);
        return;
    }
    const std::string colour_tag =
        bounded_stringf(GOD_TAG_SIZE, "<%s>", colour_name(god_colour(god)).c_str());
    if (god == GOD_XOM)
    {
        tag = colour_tag;
        text = escaped(name);
        if (you.gift_timeout == 0)
            text += " - BORED";
        else if (you.gift_timeout == 1)
            text += " - getting BORED";
    }
    else if (player_has_penance())
    {
        tag = "<red>*";
        text = escaped(name);
    }
    else
    {
        tag = colour_tag;
        int stars = piety_rank(-1) - 1;
        if (stars < 0)
            stars = 0;
        text = escaped(name.substr(0, 29 - stars)) + " " + std::string(stars, '*');
    }
}

static std::string experience_god_spells_text()
{
    std::string need;
    if (you.experience_level < MAX_EXPERIENCE_LEVEL)
    {
        need = bounded_stringf(
            COLUMN_TEXT_SIZE, ", need: %d",
            static_cast<int>(experience_for_level(you.experience_level + 2) - you.experience + 1));
    }
    std::string tag, god;
    god_texts(tag, god);
    const int levels = player_spell_levels();
    return bounded_stringf(
        COLUMN_TEXT_SIZE,
        "Exp: %d/%lu (%d)%s\nGod: %s%s<lightgrey>\nSpells: %2d memorised, %2d level%s left\n",
        you.experience_level, static_cast<unsigned long>(you.experience), you.exp_pool,
        need.c_str(), tag.c_str(), god.c_str(), you.spell_count, levels, levels == 1 ? "" : "s");
}

std::vector<formatted_text> overview_stat_lines()
{
    ColumnLayout cols(4, 18, 28, 40);
    auto add = [&](int col, const std::string& text) { cols.add_column_text(col, text); };

    add(0, hp_text());
    add(0, bounded_stringf(COLUMN_TEXT_SIZE,
                           running(DUR_DIVINE_VIGOUR) ? "MP <lightblue>%3d/%d</lightblue>"
                                                      : "MP %3d/%d",
                           you.mp, you.mp_max));
    add(0, bounded_stringf(COLUMN_TEXT_SIZE, "Gold %d", you.gold));

    add(1, bounded_stringf(COLUMN_TEXT_SIZE, "AC %2d", player_armour_total()));
    add(1, bounded_stringf(COLUMN_TEXT_SIZE, "EV %2d", player_evasion()));
    add(1, bounded_stringf(COLUMN_TEXT_SIZE, "SH %2d", player_shield_class()));

    const bool stamina = running(DUR_DIVINE_STAMINA);
    add(2, stat_text("Str", you.stat_str, you.stat_str_max, stamina || running(DUR_MIGHT)));
    add(2, stat_text("Int", you.stat_int, you.stat_int_max, stamina));
    add(2, stat_text("Dex", you.stat_dex, you.stat_dex_max, stamina));

    add(3, experience_god_spells_text());
    return cols.composed_lines();
}

// ---------------------------------------------------------------------------
// Resistances, properties and equipment

// A colour tag and the marks of a level, for one "%s...: %s" pair.
static std::string three_step(int level) { return level_colour_tag(level, 3); }
static std::string yes_no(int level) { return level_colour_tag(level, 1); }

static std::string resist_column_0(bool unid)
{
    const int fire = player_res_fire(unid, true, true);
    const int cold = player_res_cold(unid, true, true);
    const int life = player_res_negative_energy(unid, true, true);
    const int poison = player_res_poison(unid, true, true);
    const int elec = player_res_electricity(unid, true, true);
    const int sustain = player_sust_abil(unid);
    const int res_mut = player_wearing_amulet(AMU_RESIST_MUTATION, unid)
                                || player_mutation_degree(MUT_MUTATION_RESISTANCE) == 3
                                || (you.religion == GOD_ZIN && you.piety > 149)
                            ? 1
                            : 0;
    const int res_slow = player_wearing_amulet(AMU_RESIST_SLOWING, unid) ? 1 : 0;
    return bounded_stringf(
        COLUMN_TEXT_SIZE,
        "%sRes.Fire  : %s\n%sRes.Cold  : %s\n%sLife Prot.: %s\n%sRes.Poison: %s\n"
        "%sRes.Elec. : %s\n\n%sSust.Abil.: %s\n%sRes.Mut.  : %s\n%sRes.Slow  : %s\n",
        three_step(fire).c_str(), resist_pips(fire).c_str(), three_step(cold).c_str(),
        resist_pips(cold).c_str(), three_step(life).c_str(), resist_pips(life).c_str(),
        yes_no(poison).c_str(), level_pip(poison).c_str(), yes_no(elec).c_str(),
        level_pip(elec).c_str(), yes_no(sustain).c_str(), level_pip(sustain).c_str(),
        yes_no(res_mut).c_str(), level_pip(res_mut).c_str(), yes_no(res_slow).c_str(),
        level_pip(res_slow).c_str());
}

static std::string gourmand_line(bool unid)
{
    if (player_wearing_amulet(AMU_THE_GOURMAND, unid))
    {
        return bounded_stringf(COLUMN_TEXT_SIZE, "%s%s%s", level_colour_tag(1, 3).c_str(),
                               "Gourmand  : ", level_pip(1).c_str());
    }
    const int level = player_mutation_degree(MUT_SAPROVOROUS);
    return bounded_stringf(COLUMN_TEXT_SIZE, "%s%s%s", level_colour_tag(level, 3).c_str(),
                           "Saprovore : ", resist_pips(level).c_str());
}

static std::string resist_column_1(bool unid)
{
    const int see_invis = player_see_invisible(unid);
    const int warding = player_wearing_amulet(AMU_WARDING, unid)
                                || (you.religion == GOD_VIRUVOR && !player_has_penance()
                                    && you.piety >= piety_threshold(2))
                            ? 1
                            : 0;
    const int conserve = player_has_conservation(unid) ? 1 : 0;
    const int corrosion = player_res_acid(unid, true);
    const int clarity = player_mental_clarity(unid, true);
    return bounded_stringf(COLUMN_TEXT_SIZE,
                           "%sSee Invis. : %s\n%sWarding    : %s\n%sConserve   : %s\n"
                           "%sRes.Corr.  : %s\n%sClarity    : %s\n\n",
                           yes_no(see_invis).c_str(), level_pip(see_invis).c_str(),
                           yes_no(warding).c_str(), level_pip(warding).c_str(),
                           yes_no(conserve).c_str(), level_pip(conserve).c_str(),
                           yes_no(corrosion).c_str(), level_pip(corrosion).c_str(),
                           yes_no(clarity).c_str(), level_pip(clarity).c_str());
}

static std::string teleport_line(bool unid)
{
    if (equipment_property_total(RAP_PREVENT_TELEPORTATION, unid) > 0)
    {
        return bounded_stringf(COLUMN_TEXT_SIZE, "\n%sPrev.Telep.: %s",
                               level_colour_tag(-1, 1).c_str(), level_pip(1).c_str());
    }
    const int random = player_teleportitis_chance(unid) != 0 ? 1 : 0;
    return bounded_stringf(COLUMN_TEXT_SIZE, "\n%sRnd.Telep. : %s", yes_no(random).c_str(),
                           level_pip(random).c_str());
}

static std::string control_lines(bool unid)
{
    const int control = player_teleport_control(unid, true, true) ? 1 : 0;
    const int airborne = player_airborne() ? 1 : 0;
    const int flight = player_wearing_amulet(AMU_CONTROLLED_FLIGHT, unid) ? 1 : 0;
    return bounded_stringf(
        COLUMN_TEXT_SIZE, "%sCtrl.Telep.: %s\n%sLevitation : %s\n%sCtrl.Flight: %s\n",
        yes_no(control).c_str(), level_pip(control).c_str(), yes_no(airborne).c_str(),
        level_pip(airborne).c_str(), yes_no(flight).c_str(), level_pip(flight).c_str());
}

// The slots in the order the page lists them.
static const equipment_type listed_slots[] = {EQ_WEAPON,     EQ_BODY_ARMOUR, EQ_SHIELD, EQ_HELMET,
                                              EQ_CLOAK,      EQ_GLOVES,      EQ_BOOTS,  EQ_AMULET,
                                              EQ_RIGHT_RING, EQ_LEFT_RING};

static std::string empty_slot_line(equipment_type slot, const std::string& word)
{
    if (slot == EQ_WEAPON && you.skills[SK_UNARMED_COMBAT] > 0)
        return bounded_stringf(EQUIPMENT_LINE_SIZE, "%s  - Unarmed", "");
    if (slot == EQ_WEAPON && you.attribute[ATTR_CURRENT_FORM] == TRAN_BLADE_HANDS)
        return bounded_stringf(EQUIPMENT_LINE_SIZE, "%s  - Blade Hands", "");
    const char* format = "<darkgrey>(no %s)</darkgrey>";
    if (slot == EQ_BOOTS && species_wears_barding(you.species))
        format = "<darkgrey>(no %s)</darkgrey>";
    else if (!player_can_wear_armour_kind(slot, true))
        format = "<darkgrey>(%s unavailable)</darkgrey>";
    else if (!equipment_slot_usable(slot, true))
        format = "<darkgrey>(%s currently unavailable)</darkgrey>";
    else if (!player_can_wear_armour_kind(slot, false))
        format = "<darkgrey>(%s restricted)</darkgrey>";
    return bounded_stringf(EQUIPMENT_LINE_SIZE, format, word.c_str());
}

static std::string equipped_line(equipment_type slot, int index, std::vector<char>& letters)
{
    const item_record& item = you.inv[index];
    const char letter = index_to_letter(index);
    const bool effective = equipped_item_effective(slot);
    const std::string colour = effective ? colour_name(item.colour) : "darkgrey";
    const std::string name = item_name(item, DESC_PLAIN, true).substr(0, ITEM_NAME_CUT);
    letters.push_back(letter);
    // The name is the player's text (an inscription), so it goes in escaped
    // between the two bounded halves of the line.
    return bounded_stringf(EQUIPMENT_LINE_SIZE, "%s<w>%c</w> - <%s>%s", "", letter, colour.c_str(),
                           effective ? "" : "melded ")
           + escaped(name) + bounded_stringf(EQUIPMENT_LINE_SIZE, "</%s>", colour.c_str());
}

static std::string equipment_line(equipment_type slot, std::vector<char>& letters)
{
    const std::string word =
        lowercase_string(bounded_stringf(SLOT_WORD_SIZE, "%s", equipment_slot_name(slot)));
    const int index = you.equip[slot];
    if (index == -1)
        return empty_slot_line(slot, word);
    ASSERT(index < ENDOFPACK);
    return equipped_line(slot, index, letters);
}

std::vector<formatted_text> overview_resist_lines(bool count_unidentified,
                                                  std::vector<char>& letters)
{
    ColumnLayout cols(3, 21, 38);
    cols.add_column_text(0, resist_column_0(count_unidentified));
    cols.add_column_text(0, gourmand_line(count_unidentified));
    cols.add_column_text(1, resist_column_1(count_unidentified));
    cols.add_column_text(1, teleport_line(count_unidentified));
    cols.add_column_text(1, control_lines(count_unidentified));
    for (const equipment_type slot : listed_slots)
        cols.add_column_text(2, equipment_line(slot, letters));
    return cols.composed_lines();
}

// ---------------------------------------------------------------------------
// The page

char character_overview_screen()
{
    formatted_scroller page;
    page.set_menu_flags(MENU_SINGLE_SELECT | MENU_ALWAYS_MORE | MENU_NO_WRAP, false);
    page.set_menu_more(parse_formatted_text(
        "<cyan>[ +/L-click : Page down.   - : Page up.           Esc/R-click exits.]", true,
        nullptr, 7));
    page.kind_tag = "resists";

    page.add_text(character_title_line());
    for (const formatted_text& line : overview_stat_lines())
        page.add_formatted_line(line, 0);
    page.add_text(" ");

    // The letters go to the first lines of the block; the single-select
    // page returns whichever line bears the pressed letter.
    std::vector<char> letters;
    const std::vector<formatted_text> resists = overview_resist_lines(false, letters);
    for (size_t i = 0; i < resists.size(); ++i)
        page.add_formatted_line(resists[i], i < letters.size() ? letters[i] : 0);
    page.add_text(" ");
    page.add_text(status_mutation_summary());

    const std::vector<MenuEntry*> chosen = page.menu_show(false);
    if (chosen.empty() || chosen[0]->hotkeys.empty())
        return 0;
    return static_cast<char>(chosen[0]->hotkeys[0]);
}

void show_character_overview()
{
    for (;;)
    {
        const char letter = character_overview_screen();
        if (letter == 0)
            break;
        const int index = letter_to_index(letter);
        describe_item_screen(you.inv[index], true);
    }
    redraw_screen();
}

// ---------------------------------------------------------------------------
// The dump's text

static std::string plain(const std::string& markup)
{
    return formatted_text_to_string(parse_formatted_text(markup, true, nullptr, 7));
}

std::string character_overview_text(bool count_unidentified)
{
    std::string text = plain(character_title_line()) + "\n";
    for (const formatted_text& line : overview_stat_lines())
        text += formatted_text_to_string(line) + "\n";
    text += "\n";
    std::vector<char> unused;
    for (const formatted_text& line : overview_resist_lines(count_unidentified, unused))
        text += formatted_text_to_string(line) + "\n";
    text += "\n";
    text += plain(status_mutation_summary());
    text += "\n";
    return text;
}

void display_overview()
{
    std::string text = overview_description_string();
    linebreak_tagged_soft_hard(text, screen_columns() - 5, screen_columns() - 1);

    formatted_scroller menu(4104, text);
    menu.menu_show();
    redraw_screen();
}
