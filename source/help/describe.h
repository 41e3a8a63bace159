// Descriptions of things: the describers of monsters, features and items
// (which fill a description_parts record for the printer) and the automatic
// part of an artefact's inscription that lists the properties the player
// knows.
#pragma once

#include <iosfwd>
#include <string>

#include "foundation/coord.h"
#include "help/describe_print.h"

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
// The full-screen description of a spell; waits for a key.
// Interim: the description texts are still to come; the spell's name is
// shown on a cleared screen.
void describe_spell_screen(int spell);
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
// it with a key (or a click); `carried` says the item lies in the player's
// pack. The caller redraws its own screen.
// Interim: the database text, weight, curse and god sentences, the spell
// list and the inscription prompt are still to come; the screen holds the
// item's name and the class paragraph of weapons, missiles, armour and
// jewellery.
void describe_item_screen(const item_record& item, bool carried);
