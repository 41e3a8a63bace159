// Descriptions of things: the record a describe function fills (a body and
// up to five extra parts), which the description screens show and the front
// end lays out for the message area, and the wrapped-line count both use;
// the automatic part of an artefact's inscription that lists the
// properties the player knows.
#pragma once

#include <sstream>
#include <string>

#include "foundation/coord.h"

struct description_parts
{
    std::ostringstream body;
    std::string title;  // a heading, set apart from the body by a blank line
    std::string prefix; // before everything, when room allows
    std::string suffix; // after the body, when room allows
    std::string footer; // at the bottom, when room allows
    std::string quote;  // after the suffix, when room allows
};

// The number of '\n' and '$' characters in a copy of the text word-wrapped
// to the width ('$' marks a line break in description texts).
int count_description_lines(const std::string& text, int width);

// The texts of [first, last) joined by separator, with final_separator
// before the last one instead: ("a", "b", "c") with ", or " and ", " reads
// "a, b, or c". One text gives itself, none the empty text.
template <typename Iterator>
std::string join_string_list(Iterator first, Iterator last, const std::string& final_separator,
                             const std::string& separator)
{
    std::string text;
    for (Iterator it = first; it != last; ++it)
    {
        if (it != first)
        {
            Iterator next = it;
            text += ++next == last ? final_separator : separator;
        }
        text += *it;
    }
    return text;
}

struct item_record;
struct monsters;

// The text that stands for a player ghost in place of its name
// (`concise`: the short form).
// Interim: the ghost's species, job and level are still to come; the
// ghost's name with "A" or "An".
std::string ghost_description(const monsters& mon, bool concise);
// Fills the record with the monster's description; an empty title becomes
// the monster's full name with "A" or "An" (`force_seen`: a hidden mimic
// is described as the monster it is).
// Interim: the description texts are still to come; only the title is set.
void monster_description_text(const monsters& mon, description_parts& record, bool force_seen);
// The level property that holds the level's own long feature descriptions,
// a table of texts keyed by plain feature names.
constexpr const char* LONG_DESC_KEY = "long_desc_key";
// Sets the current level's long description for a raw feature name, or
// removes it for an empty text; the raw name must not be empty. The table
// is made on first use and holds at most 255 names (its saved form counts
// them in a byte); a new name beyond them is ignored.
// Interim: the feature description text does not read the table yet.
void set_level_feature_description(const std::string& raw_name, const std::string& text);
// Writes the terrain's name and description at a cell into the record.
// Interim: the description texts are still to come; the body is the
// feature's name capitalised with a full stop ("Floor.").
void feature_description_text(const coord_def& cell, description_parts& record);

// The abbreviations of the artefact's known properties ("rF+ Str+2 ..."),
// empty for books and for an artefact with none known.
// Interim: the abbreviation table is still to come; the text is always
// empty.
std::string artefact_inscription(const item_record& item);

// Puts the automatic text into the item's inscription, replacing an earlier
// automatic part and keeping the player's own words.
// Interim: the earlier automatic part is not recognised yet; a non-empty
// text is appended after ", " unless the inscription already holds it.
void add_artefact_inscription(item_record& item, const std::string& text);

// The full-screen description of a skill.
// Interim: the skill descriptions are not written yet; nothing is shown,
// and the call is only recorded in `describe_skill_calls`.
void describe_skill_screen(int skill);
struct describe_skill_call
{
    int count = 0;
    int skill = -1;
};
extern describe_skill_call describe_skill_calls;
// The screen about a god (`give_title`: with the player's title under it).
// Interim: the screen is still to come; the call is only noted in the
// interim call log.
void describe_god_screen(int god, bool give_title);
// Writes the item's long description into the stream; terse leaves out the
// spell list's long part of an item that carries spells.
// Interim: the description texts are still to come; the item's name with
// its article and a full stop are written.
void write_item_description(const item_record& item, std::ostream& out, bool terse);

// The full-screen description of a monster (`force_seen`: a hidden mimic
// is described as the monster it is), and of the feature at a cell.
// Interim: the description screens are still to come; the calls are only
// noted in the interim call log as "describe_monster_screen(x,y,force)"
// with the monster's cell, and "describe_feature_screen(x,y)".
void describe_monster_screen(const monsters& mon, bool force_seen);
void describe_feature_screen(const coord_def& cell);

// Shows the item's description screen and returns when the player leaves
// it; `carried` says the item lies in the player's pack.
// Interim: the description texts and their screen are still to come; the
// item's name is printed on the message window.
void describe_item_screen(const item_record& item, bool carried);
