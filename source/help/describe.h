// Descriptions of things: the describers of monsters, features and items
// (which fill a description_parts record for the printer) and the automatic
// part of an artefact's inscription that lists the properties the player
// knows.
#pragma once

#include <iosfwd>
#include <string>

#include "foundation/coord.h"
#include "help/describe_print.h"
#include "help/describe_skills.h"

struct item_record;
struct monsters;

// One line about the character a player ghost was made from: name, title,
// a word for its experience level, species, job and god ("Blork the
// Grappler, an experienced Hill Orc Fighter of Makhleb"). `concise` writes
// the two-letter species and job codes together instead ("... experienced
// HOFi of Makhleb").
// The monster must carry a ghost record.
std::string ghost_description(const monsters& mon, bool concise);
// The look of a Pandemonium lord: random, but the same every time for one
// name, and leaving the game's random sequence as it was. The monster must
// carry a ghost record.
std::string demon_lord_description(const monsters& mon);
// A draconian's scale colour and breath and, for a draconian with a job, a
// sentence about that job.
std::string draconian_description(const monsters& mon);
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

// The screen about a god (`give_title`: with the player's title under it).
// Interim: the screen is still to come; the call is only noted in the
// interim call log.
void describe_god_screen(int god, bool give_title);
// Writes the item's description into the stream: the full form, except for
// an item that carries spells when `spell_list_mode` is set, which gets the
// short form; no quotation while the tutorial runs.
void write_item_description(const item_record& item, std::ostream& out, bool spell_list_mode);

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
// Interim: the spell list, the inscription prompt and the shorter text
// without its quotation for a screen too low are still to come; the screen
// holds the item's full description.
void describe_item_screen(const item_record& item, bool carried);
