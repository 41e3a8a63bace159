/*
 * Copies the few values the chooser needs out of a player record, then compares and words them.
 * read_save_summary fills a summary while the save's tags are loaded in `you`, so the copy must
 * stand alone once `you` is put back.
 */
#include "files/save_summary.h"

#include <cstring>

#include "foundation/version.h"
#include "player/player.h"
#include "player/player_words.h"

REVISION("$Rev: 10470 $");

bool save_summary::operator<(const save_summary& other) const
{
    // list_saved_characters sorts with the operands swapped, so 500 experience is listed before
    // 20, and equal experience puts "Bob" before "Ann".
    if (experience != other.experience)
        return experience < other.experience;
    return name < other.name;
}

std::string save_game_summary(const save_summary& s)
{
    std::string line = s.name + ", a level " + std::to_string(s.experience_level) + " "
                       + species_display_name(s.species, s.experience_level, false, false) + " "
                       + s.class_name;
    if (s.religion != GOD_NO_GOD)
        line += " of " + god_display_name(s.religion);
    if (s.wizard)
        line += " (WIZ)";
    return line;
}

// A zero-terminated text inside a fixed field; a field without a terminator
// is read to its end and no further.
static std::string fixed_field_text(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

save_summary save_summary_from_player(save_summary& summary, const player& p)
{
    // sizeof gives the field's full size only while your_name is an array; a pointer would cut
    // long names.
    summary.name = fixed_field_text(p.your_name, sizeof(p.your_name));
    summary.experience = static_cast<int>(p.experience);
    summary.experience_level = p.experience_level;
    summary.wizard = p.wizard;
    summary.species = p.species;
    summary.class_name = fixed_field_text(p.class_name, sizeof(p.class_name));
    summary.religion = p.religion;
    return summary;
}
