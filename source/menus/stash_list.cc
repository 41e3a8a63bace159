// The stash list beside the character dump: every level's shops with their
// stock and every remembered pile with its items, positions relative to the
// level's first pile.
// No header of its own: this is a method of StashRegistry, declared with the
// stash tracker in travel/stash.h.
#include <cstdio>
#include <string>

#include "foundation/safe_file.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "item_rules/item_knowledge.h"
#include "items/identify.h"
#include "menus/stash_menus.h"
#include "menus/stash_search.h"
#include "player/journal.h"
#include "player/player.h"
#include "travel/stash.h"
#include "travel/stash_update.h"
#include "travel/travel.h"

REVISION("$Rev: 10601 $");

namespace
{

void line(FILE* out, const std::string& text) { fprintf(out, "%s\n", text.c_str()); }

// A copy marked fully known; the kind becomes known to the player too.
void fully_identify_for_dump(item_record& item)
{
    // An invalid item is left untouched, so the flag and id-state calls below see only valid
    // items.
    if (!is_valid_item(item))
        return;
    set_item_ident_flags(item, 15);
    // A weapon gets just the flags on the copy; for other classes the id state of the kind is set
    // as well, and that outlasts the copy.
    if (item.base_type != OBJ_WEAPONS)
        set_item_id_state(item, IDSTATE_KNOWN);
}

void write_shop(FILE* out, const StashShop& shop, bool identify)
{
    // The guard lives until the function returns, so it covers identifying and naming the whole
    // stock.
    const notes_paused paused;
    line(out, "[Shop] " + shop.name);
    if (shop.stock.empty())
    {
        line(out, shop.entered ? "  (Shop is empty)" : "  (Shop contents are unknown)");
        return;
    }
    for (const StashShopItem& stocked : shop.stock)
    {
        // The registry is const here and must keep what the player really remembers, so
        // identification works on a copy.
        item_record copy = stocked.item;
        if (identify)
            fully_identify_for_dump(copy);
        // Named as the shop shows it, as the search and the shop menu do.
        line(out, "  " + priced_item_name(shop.shown_copy(copy), stocked.price));
        const std::string description = shop.item_description(copy);
        if (!description.empty())
            line(out, "    " + description);
    }
}

void write_record(FILE* out, const StashRecord& record, int ref_x, int ref_y,
                  const std::string& place_label, bool identify)
{
    // A tracked pile without items is still written while its contents are unknown; it then gets
    // its position and the "(unseen)" line.
    if (!record.tracked || (record.items.empty() && record.contents_known))
        return;
    const notes_paused paused;
    // With the reference at (25, 10), a pile at (30, 12) is written as "(5, 2" and the place label
    // follows before the bracket closes.
    std::string where =
        "(" + std::to_string(record.x - ref_x) + ", " + std::to_string(record.y - ref_y);
    if (!place_label.empty())
        where += ", " + place_label;
    line(out, where + ")");
    for (const item_record& item : record.items)
    {
        item_record copy = item;
        if (identify)
            fully_identify_for_dump(copy);
        // Just the name is cut, to 199 characters; the annotation added below keeps its full
        // length.
        std::string name = remembered_item_name(copy).substr(0, 199);
        std::string note = stash_annotate_item("ch_stash_dump_annotate_item", copy, false);
        if (!note.empty())
            note = " " + trim_string(note);
        std::string text = "  " + name + note;
        // With two or more items the doubt is marked on each line; with one or none, the single
        // "(unseen)" line after the loop says it instead.
        if (!record.contents_known && record.items.size() > 1)
            text += " (still there?)";
        line(out, text);
        const std::string description = stash_item_description(copy);
        if (!description.empty())
            line(out, "    " + description);
    }
    if (record.items.size() <= 1 && !record.contents_known)
        line(out, "  (unseen)");
}

void write_level(FILE* out, const StashLevel& level, bool identify)
{
    if (level.shops.empty() && level.tracked_stash_count() == 0)
        return;
    line(out, level_text(level.place, true, true));
    for (const StashShop& shop : level.shops)
        write_shop(out, shop, identify);
    if (!level.stashes.empty())
    {
        // The first record in map order is the origin for the whole level, even when write_record
        // skips that record itself.
        const StashRecord& first = level.stashes.begin()->second;
        const std::string label = level_text(level.place, false, true);
        for (const auto& [index, record] : level.stashes)
            write_record(out, record, first.x, first.y, label, identify);
    }
    line(out, "");
}
} // namespace

void StashRegistry::dump(const std::string& path, bool identify) const
{
    SafeFileWriter writer(path);
    FILE* out = writer.file();
    // Without an open file nothing is written and the caller is not told.
    if (!out)
        return;
    line(out, you.your_name);
    line(out, "");
    if (levels.empty())
        line(out, "  You have no stashes.");
    for (const auto& [id, level] : levels)
        write_level(out, level, identify);
    // Reached only after all levels are written; the early return above never commits.
    writer.commit();
}
