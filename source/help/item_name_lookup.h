// The item kind that a typed name stands for, which the description of a
// looked-up name asks to add an item's statistics: the record filled as the
// kind of the class whose plain name holds the text (or the artefact, or the
// book holding a spell of that name, or the sub type by number). The lookup
// is the one the item creation command of wizard mode uses, above the help;
// wizard mode fills the table at start-up (install_item_name_lookup in
// wizard/wizard_items.h) in every program that plays the game: the game,
// the test mains, the benchmarks and the fuzz targets' shared set-up.
#pragma once

#include <string>

struct item_record;

struct item_name_lookup_table
{
    // Fills the item as the kind of the class (an item class number) the
    // text names, asking nothing and printing nothing; false when nothing
    // matches. An empty entry is an internal error when asked.
    bool (*find_kind)(item_record& item, const std::string& text, int item_class) = nullptr;
};

inline item_name_lookup_table item_name_lookup;
