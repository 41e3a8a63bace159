/*
 * Turns the global player state, levels and durations into short strings in the colour mark-up of
 * the character screens. The title line is built from parts cut by bounded_stringf and then
 * shortened step by step against the screen width; the other functions map a number to a fixed
 * text or suffix. Nothing is kept between calls, and each function returns its text instead of
 * printing it.
 */
#include "menus/character_text.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <vector>

#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "player/play_time.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_words.h"
#include "player/skills2.h"
#include "player/species_job.h"

REVISION("$Rev: 10561 $");

std::string bounded_stringf(size_t buffer_size, const char* format, ...)
{
    // With no room even for the closing zero, vsnprintf would write nothing and buffer.data()
    // could not be read as a string.
    if (buffer_size == 0)
        return "";
    std::vector<char> buffer(buffer_size);
    va_list args;
    va_start(args, format);
    vsnprintf(buffer.data(), buffer_size, format, args);
    va_end(args);
    return buffer.data();
}

// Each part of the title line fits a 50-byte field.
static constexpr size_t TITLE_PART_SIZE = 50;

std::string character_title_line()
{
    const std::string name = you.your_name;
    std::string title = bounded_stringf(TITLE_PART_SIZE, " the %s ", title_of_player().c_str());
    const std::string species =
        species_display_name(you.species, you.experience_level, false, false);
    std::string race = bounded_stringf(TITLE_PART_SIZE, "(%s %s)", species.c_str(), you.class_name);
    std::string time_part;
    const long played = kept_play_seconds(you, play_clock_now());
    // At -1 time_part stays empty, so the line loses the turns as well as the time.
    if (played != -1)
    {
        time_part = bounded_stringf(TITLE_PART_SIZE, " Turns: %ld, Time: %s",
                                    static_cast<long>(you.num_turns),
                                    make_time_string(played, true).c_str());
    }

    const int width = screen_columns();
    // Captures by reference, so each call measures the parts as they then stand. The name counts
    // before its "<" is doubled, as the pair shows as one character.
    auto length = [&]
    { return static_cast<int>(name.size() + title.size() + race.size() + time_part.size()); };
    if (length() >= width)
    {
        race = bounded_stringf(TITLE_PART_SIZE, "(%s%s)", species_abbreviation(you.species),
                               job_abbreviation(you.job));
    }
    if (length() >= width)
        title.clear();

    // One column stays free: on 80 columns, parts of 60 characters get 19 blanks and the line ends
    // in column 79.
    const int pad = width - length() - 1;
    return "<yellow>" + replace_all(name, "<", "<<") + title + race
           + std::string(pad > 0 ? pad : 0, ' ') + time_part + "</yellow>\n";
}

std::string level_pip(int level) { return level > 0 ? "+  " : ".  "; }

std::string resist_pips(int level)
{
    if (level >= 3)
        return "+ + +";
    switch (level)
    {
    case 2:
        return "+ + .";
    case 1:
        return "+ . .";
    case 0:
        return ". . .";
    case -1:
        return "x . .";
    case -2:
        return "x x .";
    // Reached for -3 and anything lower; 3 and above has already returned.
    default:
        return "x x x";
    }
}

std::string level_colour_tag(int level, int maximum)
{
    switch (level)
    {
    case 2:
    case 3:
        return maximum > 1 ? "<lightgreen>" : "<green>";
    case 1:
        return "<green>";
    case -1:
        return "<red>";
    case -2:
    case -3:
        return maximum > 1 ? "<lightred>" : "<red>";
    default:
        return "<lightgrey>";
    }
}

std::string with_expiring_mark(int duration, const std::string& text)
{
    return duration_expiring(duration) ? text + " (expiring)" : text;
}
