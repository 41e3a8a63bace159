// Descriptions of things: the god screen and the generated sentences of
// ghosts, demon lords and draconians; the monster and feature describers and
// the artefact inscriptions come with it. The item screen is in
// help/describe_item_screen.h.
#pragma once

#include <iosfwd>
#include <string>

#include "help/describe_monster.h"
#include "help/inscribe_prompt.h"

struct description_parts;

struct item_record;
struct monsters;

// One line about the character a player ghost was made from: name, title,
// a word for its experience level, species, job and god ("Blork the
// Grappler, an experienced Hill Orc Fighter of Makhleb"). `concise` writes
// the two-letter species and job codes together instead ("... experienced
// HOFi of Makhleb"): ghost_character_line of files/ghost.h.
// The monster must carry a ghost record.
std::string ghost_description(const monsters& mon, bool concise);
// The look of a Pandemonium lord: random, but the same every time for one
// name, and leaving the game's random sequence as it was. The monster must
// carry a ghost record.
std::string demon_lord_description(const monsters& mon);
// A draconian's scale colour and breath and, for a draconian with a job, a
// sentence about that job.
std::string draconian_description(const monsters& mon);
// Writes the item's description into the stream: the full form, except for
// an item that carries spells when `spell_list_mode` is set, which gets the
// short form; no quotation while the tutorial runs.
void write_item_description(const item_record& item, std::ostream& out, bool spell_list_mode);
// The same into a record, its first line (the item's name, inscription and
// all) as the title, which the printer shows as written: a "$" in an
// inscription breaks no line there.
void write_item_description(const item_record& item, description_parts& record,
                            bool spell_list_mode);
