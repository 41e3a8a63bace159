// The long description of one item as one text in the description mark-up
// ("$" a line break): its title, the descriptions database's entry and
// quotation, the class paragraph, weight, curse and what the player's god
// thinks of it. The item screen uses the verbose form, the tooltips, the
// look-around and monsters' items the short one, and the character dump its
// own. Also the spell table of books, staves and rods and the card lists of
// decks.
#pragma once

#include <string>

struct description_parts;
struct item_record;

// verbose: the item screen's full form; dump: the character dump's form
// (no title, the database key in brackets, never a quotation); noquote: no
// quotation from the database.
std::string item_description_text(const item_record& item, bool verbose, bool dump = false,
                                  bool noquote = false);
// The same (not the dump's form) into a description record: the item's
// name, inscription and all, as the title, which the printer shows as
// written, and the rest as the body.
void item_description_record(const item_record& item, bool verbose, bool noquote,
                             description_parts& record);

// Appends the table of the item's spells (name, schools, level) when the
// item carries a spell list; a memorised spell is marked with "*".
void book_spell_list_text(std::string& description, const item_record& item);

// The drawn cards, the marked cards that come next, the other marked cards
// and the seen ones of a deck, one list a line.
std::string deck_description(const item_record& deck);

// The order of card lists: the cards' names compared byte by byte, a name
// before any longer name it begins.
bool compare_card_names(int a, int b);
