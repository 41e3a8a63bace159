// The text a player types at the describe-anything prompt: it is handed to
// every kind filter, to the name searches of the descriptions database, to
// the symbol lists and to the item-by-name lookup of the looked-up key
// screen, as the command does.
#include "fuzz_support.h"
#include "help/describe_anything.h"
#include "help/describe_key.h"
#include "items/item_record.h"
#include "items/itemname_cache.h"
#include "monsters/species.h"
#include "wizard/wizard_items.h"
#include "world/terrain.h"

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
    // The line the prompt reads holds at most 79 characters.
    const std::string query = fuzz::as_string(data, size).substr(0, 79);
    fuzz::run_reader(
        [&]
        {
            for (db_key_filter filter :
                 {exclude_non_monster, exclude_non_spell, exclude_non_skill, exclude_non_item,
                  exclude_non_feature, exclude_non_ability, exclude_non_card})
            {
                filter(query, "");
                find_description_matches(query, filter);
            }
            if (query.size() == 1)
                monsters_with_glyph(static_cast<unsigned char>(query[0]));
            std::vector<std::string> names = {query};
            feature_keys_to_names(names);
            names = {query};
            monster_keys_to_names(names);
            for (int cls : {OBJ_WEAPONS, OBJ_ARMOUR, OBJ_MISSILES, OBJ_BOOKS, OBJ_STAVES})
            {
                item_record item;
                if (wizard_item_by_name(item, query, cls, false))
                {
                    std::string text;
                    append_spell_location(text, item, query);
                }
            }
            std::string text;
            spell_unavailable_note(text, query);
        });
    return 0;
}
