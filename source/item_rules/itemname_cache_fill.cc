#include "item_rules/itemname_cache_fill.h"

#include <iterator>

#include "foundation/debug.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "item_rules/makeitem.h"
#include "items/decks.h"
#include "items/itemname.h"
#include "items/itemname_cache.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "world/env.h"
#include "world/feature_table.h"

REVISION("$Rev: 10470 $");

// The number of sub types visited per class, ended by -1. By class: weapons,
// missiles, armour, wands, food, (5), scrolls, jewellery, potions, gems, books,
// staves and rods, orbs, miscellany, corpses, gold.
static const int kinds_per_class[] = {
    NUM_WEAPONS, NUM_MISSILES, NUM_ARMOURS, NUM_WANDS, NUM_FOODS, 0, NUM_SCROLLS, 45, NUM_POTIONS,
    0,           50,           24,          1,         22,        0, 1,           -1};
static_assert(std::size(kinds_per_class) == OBJ_GOLD + 2, "one count per class and the end mark");

// The two book kinds that are never made.
static bool skipped_kind(int cls, int sub) { return cls == OBJ_BOOKS && (sub == 45 || sub == 46); }

void init_item_name_cache()
{
    item_names_cache.clear();
    item_names_by_glyph_cache.clear();

    for (int cls = 0; kinds_per_class[cls] != -1; ++cls)
        for (int sub = 0; sub < kinds_per_class[cls]; ++sub)
        {
            if (skipped_kind(cls, sub))
                continue;
            const int index = create_item(0, cls, sub, true, 1, 100, 0, 0, -1);
            if (index == NON_ITEM)
                continue;
            item_record& item = mitm[index];
            // Every deck is made whole: a deck without cards is a fault of
            // its generator.
            if (is_deck(item) && deck_is_buggy(item))
                yorel_state.add_startup_error("Deck without cards for item name cache: kind "
                                              + std::to_string(sub));
            // The kind's plain name, whatever artefact it happened to become.
            item.flags &= ~(ISFLAG_RANDOM_ARTEFACT | ISFLAG_UNRANDOM_ARTEFACT);
            item.special = 0;
            std::string name = item_name(item, DESC_DATABASE_NAME, true, true, true, false, 0);
            unsigned glyph = 0;
            int colour = 0;
            get_item_glyph(item, glyph, colour);
            destroy_item(index, true);

            lowercase(name);
            // The gap between the rings and the amulets.
            if (cls == OBJ_JEWELLERY && name == "buggy jewellery")
                continue;
            if (name.find("buggy") != std::string::npos)
            {
                yorel_state.add_startup_error("Bad name for item name  cache: " + name);
                continue;
            }
            if (item_names_cache.count(name))
                continue;
            item_names_cache[name] = {static_cast<item_class_type>(cls), static_cast<uint8_t>(sub)};
            if (glyph)
                item_names_by_glyph_cache[glyph].push_back(name);
        }
    ASSERT(item_names_cache.size() > 0);
}
