/*
 * Appends the visit sentences and two tables, of kills and of turns by place, to the text in
 * dump_params. Each table row comes from one place's statistics, and you.global_statistics serves
 * both as the "Total" row and as the whole that the places are measured against. The row builders
 * pass plain numbers to table_row, which lays out the columns. The legends, column letters and
 * rules are fixed texts that must stay in step with the order and widths used there.
 */
#include "menus/chardump_places.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/version.h"
#include "menus/chardump.h"
#include "player/place_stats.h"
#include "player/player.h"
#include "player/player_words.h"
#include "world/level_id.h"

REVISION("$Rev: 10534 $");

static std::string place_name(const place_statistics& stats)
{
    level_id id;
    id.branch = stats.branch;
    id.level_type = stats.level_type;
    return level_area_name(id);
}

// Appends a printf-made text; the formats here are all the game's own.
static void append_format(std::string& text, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// A text over 255 characters is cut without notice, so this suits short sentences; the long
// legends are appended directly.
static void append_format(std::string& text, const char* format, ...)
{
    char buf[256];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    text += buf;
}

void dump_visits(dump_params& par)
{
    const bool finished = par.se != nullptr;
    // One format serves both tenses: "You have visited" with "seen", or "You visited" with "saw".
    // The blank belongs to "have " so that the past tense gets no double blank.
    const char* const have = finished ? "" : "have ";
    const char* const seen = finished ? "saw" : "seen";

    const std::vector<place_statistics> branches = place_statistics_list(true, true);
    place_statistics sum;
    for (const place_statistics& stats : branches)
        sum += stats;
    const long num_branches = static_cast<long>(branches.size());
    append_format(par.text, "You %svisited %ld branch", have, num_branches);
    if (num_branches != 1)
        par.text += "es";
    append_format(par.text, " of the dungeon, and %s %ld of its levels.\n", seen,
                  static_cast<long>(sum.levels_seen));

    const place_statistics& pan = level_kind_statistics(LEVEL_PANDEMONIUM);
    // Pandemonium stands outside the table below because its sentence ends with a second count, of
    // levels seen.
    if (pan.num_visits != 0)
    {
        append_format(par.text, "You %svisited Pandemonium %ld time", have,
                      static_cast<long>(pan.num_visits));
        if (pan.num_visits > 1)
            par.text += "s";
        append_format(par.text, ", and %s %ld of its levels.\n", seen,
                      static_cast<long>(pan.levels_seen));
    }

    // The other special kinds, each one sentence with its count.
    struct special_line
    {
        int level_type;
        // A printf format taking the "have " text and then the visit count as a long. It reaches
        // append_format through a variable, so its placeholders must be matched to the arguments
        // in the loop by hand.
        const char* start;
        // Plain text put after the plural "s", which is why the formats stop at the singular noun.
        const char* end;
    };
    static const special_line lines[] = {
        {LEVEL_ABYSS, "You %svisited the Abyss %ld time", ".\n"},
        {LEVEL_LABYRINTH, "You %svisited %ld Labyrinth", ".\n"},
        {LEVEL_PORTAL_VAULT, "You %svisited %ld portal chamber", " (including bazaars).\n"},
    };
    for (const special_line& line : lines)
    {
        const place_statistics& stats = level_kind_statistics(line.level_type);
        if (stats.num_visits == 0)
            continue;
        append_format(par.text, line.start, have, static_cast<long>(stats.num_visits));
        if (stats.num_visits > 1)
            par.text += "s";
        par.text += line.end;
    }
    par.text += "\n";
}

// One number of a table row, "N/A" in its place when it is not a number
// (a share of nothing), whatever sign the platform gives that value.
static std::string table_value(double value, int width)
{
    char buf[64];
    if (std::isnan(value))
        snprintf(buf, sizeof(buf), "%*s", width, "N/A");
    else
        snprintf(buf, sizeof(buf), "%*.1f", width, value);
    return buf;
}

static std::string table_row(const std::string& label, const std::vector<double>& values)
{
    // Right-aligned in 14 columns; a longer label widens its row.
    std::string row(label.size() < 14 ? 14 - label.size() : 0, ' ');
    row += label;
    // Each value but the last fills 8 characters with its " | ", matching the "+-------" steps of
    // the rules; the last, a per-level average, gets a width of 13.
    for (size_t i = 0; i < values.size(); ++i)
        row += " | " + table_value(values[i], i + 1 == values.size() ? 13 : 5);
    return row + "\n";
}

// The double parameters keep integer counts from dividing as integers: 1 of 8 gives 12.5. The
// divisor is not tested, as 0 of 0 becomes a NaN, which table_value prints as "N/A".
static double share(double part, double whole) { return part * 100.0 / whole; }

std::string kills_by_place_row(std::string label, place_statistics stats)
{
    if (label.empty())
        label = place_name(stats);
    const place_statistics& game = you.global_statistics;

    long kills = 0, game_kills = 0;
    for (int i = 0; i < KC_NCATEGORIES; ++i)
    {
        kills += stats.mon_kills[i];
        game_kills += game.mon_kills[i];
    }
    // The empty string, without even a line feed, makes a place without kills vanish from the
    // table when dump_kills_by_place joins the rows.
    if (kills == 0)
        return "";

    const float all_share = static_cast<float>(kills) * 100.0f / static_cast<float>(game_kills);
    // The larger of the two experience figures stands for the gain: 300 and 450 over 3 levels seen
    // give 150.0 in the last column.
    const float most_exp =
        std::max(static_cast<float>(stats.exp_gained), static_cast<float>(stats.skill_exp_gained));
    return table_row(label, {all_share, share(stats.mon_kills[KC_YOU], game.mon_kills[KC_YOU]),
                             share(stats.mon_kills[KC_FRIENDLY], game.mon_kills[KC_FRIENDLY]),
                             share(stats.mon_kills[KC_OTHER], game.mon_kills[KC_OTHER]),
                             share(stats.exp_gained, game.exp_gained),
                             share(stats.skill_exp_gained, game.skill_exp_gained),
                             most_exp / static_cast<double>(stats.levels_seen)});
}

std::string turns_by_place_row(std::string label, place_statistics stats)
{
    if (label.empty())
        label = place_name(stats);
    const place_statistics& game = you.global_statistics;

    // Turns on the levels themselves, leaving out the way between them.
    const double here = static_cast<double>(stats.turns_total) - stats.turns_interlevel;
    const double game_here = static_cast<double>(game.turns_total) - game.turns_interlevel;
    // A and B are shares of the whole game, C to E shares within the place. With 1000 turns in
    // all, 200 of them between levels, 100 resting and 400 exploring over 4 levels, here is 800
    // and the columns from C on read 20.0, 12.5, 50.0 and 200.0.
    return table_row(label, {share(stats.turns_total, game.turns_total), share(here, game_here),
                             share(stats.turns_interlevel, stats.turns_total),
                             share(stats.turns_resting, here), share(stats.turns_explore, here),
                             here / stats.levels_seen});
}

// Line A reads "in the entire game", worded as the lines below it are.
static const char kills_legend[] =
    "Table legend:\n"
    " A = Kills in this place as a percentage of kills in the entire game.\n"
    " B = Kills by you in this place as a percentage of kills by you in\n"
    "     the entire game.\n"
    " C = Kills by friends in this place as a percentage of kills by\n"
    "     friends in the entire game.\n"
    " D = Other kills in this place as a percentage of other kills in the\n"
    "     entire game.\n"
    " E = Character level experience gained in this place as a percentage of\n"
    "     character level experience gained in the entire game.\n"
    " F = Skills experience gained in this place as a percentage of skills\n"
    "     experience gained in the entire game.\n"
    " G = Experience gained in this place divided by the number of levels of\n"
    "     this place that you have seen.\n"
    "\n";

// The letters follow the order of the values in turns_by_place_row; moving a value means changing
// this text and the heading in dump_turns_by_place too.
static const char turns_legend[] =
    "Table legend:\n"
    " A = Turns spent in this place as a percentage of turns spent in the\n"
    "     entire game.\n"
    " B = Non-inter-level travel turns spent in this place as a percentage of\n"
    "     non-inter-level travel turns spent in the entire game.\n"
    " C = Inter-level travel turns spent in this place as a percentage of\n"
    "     turns spent in this place.\n"
    " D = Turns resting spent in this place as a percentage of non-inter-level\n"
    "     travel turns spent in this place.\n"
    " E = Turns spent auto-exploring this place as a percentage of\n"
    "     non-inter-level travel turns spent in this place.\n"
    " F = Non-inter-level travel turns spent in this place divided by the\n"
    "     number of levels of this place that you've seen.\n"
    "\n";

// One more than the 14 columns of a label, since table_row puts a blank before each bar: the "+"
// that opens a rule then lines up with the first "|".
static const std::string table_indent(15, ' ');

void dump_kills_by_place(dump_params& par)
{
    // The rows are made before anything is appended, so that when all of them are empty, the total
    // included, the legend and headings are left out too.
    std::string rows = kills_by_place_row("Total", you.global_statistics);
    for (const place_statistics& stats : place_statistics_list(true, false))
        rows += kills_by_place_row("", stats);
    if (rows.empty())
        return;

    const std::string rule =
        table_indent + "+-------+-------+-------+-------+-------+-------+--------------\n";
    par.text += kills_legend;
    par.text += table_indent + "    A       B       C       D       E       F          G\n";
    par.text += rule + rows + rule + "\n";
}

void dump_turns_by_place(dump_params& par)
{
    const std::string rule =
        table_indent + "+-------+-------+-------+-------+-------+----------------------\n";
    par.text += turns_legend;
    par.text += table_indent + "    A       B       C       D       E               F\n";
    par.text += rule;
    // Unlike the kills table, this one is written in all cases, and a place keeps its row even
    // when its shares are "N/A".
    par.text += turns_by_place_row("Total", you.global_statistics);
    for (const place_statistics& stats : place_statistics_list(true, false))
        par.text += turns_by_place_row("", stats);
    par.text += rule + "\n";
}
