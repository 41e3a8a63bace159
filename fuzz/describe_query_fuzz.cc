// The describe-anything command's two answers: the kind the player picks
// (the input's first byte: a kind's key, in either case, or else the byte
// taken modulo the kinds that read a query) and the text typed at its
// prompt (the rest). The text goes where the command sends it for that
// kind: the exact-name test, the symbol lists or the name and text searches
// of the descriptions database through the kind's filter, and the rename of
// the matches; then, for items and spells, to the item-by-name lookups of the
// looked-up key screen.
//
// One kind an input, as the command searches: each search walks the whole
// database, and the seven at once made the target too slow to fuzz.
// Nothing an input reaches keeps state for the next one.
#include <cctype>

#include "fuzz_support.h"
#include "help/describe_anything.h"
#include "help/describe_key.h"
#include "item_rules/itemname_cache_fill.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemname_cache.h"
#include "items/itemname_fragments.h"
#include "monsters/species.h"
#include "textdb/database.h"
#include "wizard/wizard_items.h"
#include "world/terrain.h"

namespace
{
struct query_kind
{
    char key;
    db_key_filter filter;
};

const query_kind query_kinds[] = {
    {'M', exclude_non_monster}, {'S', exclude_non_spell},   {'K', exclude_non_skill},
    {'I', exclude_non_item},    {'F', exclude_non_feature}, {'A', exclude_non_ability},
    {'C', exclude_non_card},
};

const query_kind& kind_of(unsigned char byte)
{
    for (const query_kind& kind : query_kinds)
        if (std::toupper(byte) == kind.key)
            return kind;
    return query_kinds[byte % std::size(query_kinds)];
}

// The command's lookup for one kind and text.
void describe(const query_kind& kind, const std::string& query)
{
    const bool monster_symbol = kind.key == 'M' && query.size() == 1;
    const bool item_symbol = kind.key == 'I' && query.size() == 1;
    if (!monster_symbol && !kind.filter(query, ""))
        lookup_long_description(query);

    std::vector<std::string> list;
    const unsigned symbol = query.empty() ? 0 : static_cast<unsigned char>(query[0]);
    if (monster_symbol)
        list = monsters_with_glyph(symbol);
    else if (item_symbol)
        list = item_names_for_glyph(symbol);
    else
        list = find_description_matches(query, kind.filter);
    if (kind.key == 'F')
        feature_keys_to_names(list);
    else if (kind.key == 'M')
        monster_keys_to_names(list);
}
// The looked-up key screen's item part, which item and spell keys get: the
// first item class whose names hold the text, in the screen's order.
void look_up_item(const query_kind& kind, const std::string& query)
{
    item_record item;
    std::string text;
    if (wizard_item_by_name(item, query, OBJ_WEAPONS, false)
        || wizard_item_by_name(item, query, OBJ_ARMOUR, false)
        || wizard_item_by_name(item, query, OBJ_MISSILES, false))
    {
        return;
    }
    if (kind.key == 'I' && !wizard_item_by_name(item, query, OBJ_BOOKS, false)
        && !wizard_item_by_name(item, query, OBJ_STAVES, false))
    {
        spell_unavailable_note(text, query);
    }
    else
        append_spell_location(text, item, query);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init_game_state();
    static bool names_ready = false;
    if (!names_ready)
    {
        names_ready = true;
        init_monster_name_cache();
        init_item_name_cache();
        init_feature_name_map();
        open_text_databases();
    }
    if (size == 0)
        return 0;
    const query_kind& kind = kind_of(data[0]);
    // The line the prompt reads holds at most 79 characters.
    const std::string query = fuzz::as_string(data + 1, size - 1).substr(0, 79);
    fuzz::run_reader(
        [&]
        {
            describe(kind, query);
            if (kind.key == 'I' || kind.key == 'S')
                look_up_item(kind, query);
        });
    return 0;
}
