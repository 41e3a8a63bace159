// Keeping the stash tracker in step with what the player sees and does:
// the per-turn scan of the squares in view, the refresh of one record, the
// commands that mark or ignore a square, the ageing and naming of what
// rots, and the answers for look and the level map.
#include "travel/stash_update.h"

#include <algorithm>
#include <utility>

#include "config/options.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "monsters/monster_queries.h"
#include "monsters/monster_record.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "travel/stash.h"
#include "travel/travel.h"
#include "world/branch.h"
#include "world/env.h"
#include "world/los.h"
#include "world/terrain.h"
#include "world/traps.h"

// Remembers, square by square, the feature and items last seen, and ages remembered items that rot
// as game time passes. Control runs from update_stash_tracking through StashRegistry, which picks
// the level, to StashLevel, which finds or makes a record, and to StashRecord::update, which
// rereads the square. Adding a rotting item calls back into the registry, which ages what all
// levels remember. That can empty records while one is still being refreshed, so ageing only sets
// records_aged, and drop_aged_records removes them once the refresh is over.
REVISION("$Rev: 9610 $");

// ---------------------------------------------------------------------------
// Square tests.

namespace
{
const monsters* hidden_mimic_at(const coord_def& p)
{
    const monsters* mon = monster_at(p);
    return mon && monster_is_hidden_mimic(*mon) ? mon : nullptr;
}

bool square_shows_items(const coord_def& p) { return igrd(p) != NON_ITEM || hidden_mimic_at(p); }

bool square_holds_several_items(const coord_def& p)
{
    // A hidden mimic passes for one item, so a mimic on top of one real item counts as 2. The walk
    // stops at 2, as only "more than one" matters.
    int count = hidden_mimic_at(p) ? 1 : 0;
    for (item_stack_iter si(p); si && count < 2; ++si)
        ++count;
    return count > 1;
}

bool is_chunk(const item_record& item)
{
    return item.base_type == OBJ_FOOD && item.sub_type == FOOD_CHUNK;
}

// Two items are one remembered entry: equal in every shown respect, or
// corpses (or chunks) of one monster kind, whose rot counters differ.
bool stash_items_match(const item_record& a, const item_record& b)
{
    if (a.base_type == b.base_type && a.sub_type == b.sub_type && a.plus == b.plus
        && a.plus2 == b.plus2 && a.special == b.special && a.colour == b.colour
        && a.flags == b.flags && a.quantity == b.quantity)
    {
        return true;
    }
    // Here plus2, special and quantity are left out: add_item and age_corpses rewrite plus2 in the
    // remembered copy, so a corpse aged from 150 to 147 must still match the one on the ground.
    return a.base_type == b.base_type
           && (a.base_type == OBJ_CORPSES || (is_chunk(a) && is_chunk(b))) && a.plus == b.plus;
}

bool level_keeps_no_stashes()
{
    return you.level_type == LEVEL_LABYRINTH || you.level_type == LEVEL_ABYSS;
}

bool feature_worth_a_record(dungeon_feature_type feat)
{
    return feat != DNGN_FLOOR && !stash_ignores_feature(feat);
}

// A -1 in either coordinate is enough to mean the player's square: (-1, 7) does not keep its 7.
coord_def stash_square(int x, int y) { return x == -1 || y == -1 ? you.pos() : coord_def(x, y); }
} // namespace

bool stash_ignores_feature(dungeon_feature_type feat)
{
    switch (feat)
    {
    case DNGN_LAVA:
    case DNGN_DEEP_WATER:
    case DNGN_SHALLOW_WATER:
    case DNGN_OPEN_DOOR:
    case DNGN_UNDISCOVERED_TRAP:
    case DNGN_ENTER_SHOP:
    case DNGN_ABANDONED_SHOP:
        return true;
    default:
        return is_stair_or_hatch_feature(feat) || grid_is_solid(feat);
    }
}

// ---------------------------------------------------------------------------
// One record.

StashRecord::StashRecord(int x_, int y_)
{
    const coord_def p = stash_square(x_, y_);
    x = static_cast<uint8_t>(p.x);
    y = static_cast<uint8_t>(p.y);
    // StashLevel files the record under this number in its stashes, so it must agree with x and y.
    square_index = p.x + GXM * p.y;
    update();
}

namespace
{
// Two remembered copies that a save writes alike. Copies with properties
// are taken as different: telling their tables apart is not worth it for a
// mark that only spares a save some work.
bool same_remembered_copy(const item_record& a, const item_record& b)
{
    return a.base_type == b.base_type && a.sub_type == b.sub_type && a.plus == b.plus
           && a.plus2 == b.plus2 && a.special == b.special && a.colour == b.colour
           && a.flags == b.flags && a.quantity == b.quantity && a.pos == b.pos && a.link == b.link
           && a.slot == b.slot && a.orig_place == b.orig_place && a.orig_monnum == b.orig_monnum
           && a.inscription == b.inscription && a.props.empty() && b.props.empty();
}

bool same_remembered_items(const stash_item_list& a, const stash_item_list& b)
{
    // The sizes are compared first because this form of std::equal reads as many items from b as a
    // holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same_remembered_copy);
}
} // namespace

// Returns whether anything remembered here has changed. Items are kept top first, so items[0] is
// the one that shows from afar. contents_known is false while more may lie beneath than the list
// tells.
bool StashRecord::update()
{
    const coord_def p = pos();
    const dungeon_feature_type feat = grd(p);
    const dungeon_feature_type old_feature = feature;
    const int old_trap_kind = trap_kind;
    const bool old_contents_known = contents_known;
    // An ignored feature is stored as plain floor, so a door opening on a floor square is no
    // change.
    feature = stash_ignores_feature(feat) ? DNGN_FLOOR : feat;
    trap_kind = NUM_TRAPS;
    if (is_trap_feature(feature))
        trap_kind = trap_kind_on_square(p);
    const auto kept_changed = [&]()
    {
        return feature != old_feature || trap_kind != old_trap_kind
               || contents_known != old_contents_known;
    };

    // Underfoot the whole pile is seen. The pile is remembered afresh into
    // a list of its own, to be told from the one before.
    if (p == you.pos())
    {
        stash_item_list seen;
        // The swap leaves items empty to be refilled and keeps the old list for the comparison
        // below. Ageing set off by add_item does not reach the old list while it is held here.
        seen.swap(items);
        for (item_stack_iter si(p); si; ++si)
            if (!stash_filter_hides(*si))
                add_item(*si, false);
        contents_known = true;
        return kept_changed() || !same_remembered_items(seen, items);
    }

    if (!square_shows_items(p))
    {
        // Noted before the clear, which would otherwise lose the answer.
        const bool had_items = !items.empty();
        items.clear();
        contents_known = true;
        return kept_changed() || had_items;
    }

    // From afar only the top item shows.
    item_record top;
    if (const monsters* mimic = hidden_mimic_at(p))
        mimic_item(*mimic, top);
    else
        top = mitm[igrd(p)];
    if (options.tutorial.events_left)
        tutorial_item_first_seen(top);

    const bool several = square_holds_several_items(p);
    if (!several)
    {
        // A single item: the record holds it alone (or nothing, when it is
        // hidden).
        stash_item_list seen;
        seen.swap(items);
        if (!stash_filter_hides(top))
            add_item(top, false);
        contents_known = true;
        return kept_changed() || !same_remembered_items(seen, items);
    }

    if (items.empty())
    {
        if (!stash_filter_hides(top))
            add_item(top, false);
        // Something lies beneath the top item, so the list is only a guess until the player stands
        // here or the pile shrinks to one item or none.
        contents_known = false;
        return kept_changed() || !items.empty();
    }

    // A hidden top item tells nothing that may be recorded, and a matching one is already first.
    // Either way the list stands as it is.
    if (stash_filter_hides(top) || stash_items_match(top, items[0]))
        return kept_changed();
    for (size_t i = 1; i < items.size(); ++i)
        if (stash_items_match(top, items[i]))
        {
            // A remembered item has come to the top: with [sword, potion] remembered and a potion
            // showing, the list becomes [potion, sword].
            std::swap(items[0], items[i]);
            return true;
        }
    // A new top item over a pile that was already a guess: the guess keeps
    // its size.
    if (!contents_known)
        items.pop_back();
    // A guess of [a, b] with c now on top becomes [c, a]. Had [a, b] been known in full, it would
    // become [c, a, b] and turn into a guess here.
    add_item(top, true);
    contents_known = false;
    return true;
}

void StashRecord::add_item(const item_record& item, bool at_front)
{
    const bool rots = item_rots(item);
    // Time already passed must be charged to the older copies before this one joins them, or the
    // new copy would be aged for time before it was seen. The call may erase items from this very
    // record, so positions in the list are taken only afterwards.
    if (rots)
        stash_tracker.update_corpses_only();
    items.insert(at_front ? items.begin() : items.end(), item);
    if (rots)
    {
        item_record& copy = at_front ? items.front() : items.back();
        // In a remembered copy that rots, plus2 is the running counter that age_corpses lowers,
        // while special keeps the value seen. The clamp keeps a large special from wrapping round
        // in 16 bits.
        copy.plus2 = static_cast<int16_t>(std::clamp<int32_t>(copy.special, INT16_MIN, INT16_MAX));
    }
}

void StashRecord::age_corpses(int steps)
{
    // Going from the back, an erase shifts only items already dealt with, so none is skipped.
    for (size_t i = items.size(); i-- > 0;)
    {
        item_record& item = items[i];
        if (!item_rots(item))
            continue;
        // Worked out as int, since steps may be as much as 100000 and the result may not fit
        // plus2. It is narrowed only when the item stays.
        const int left = item.plus2 - steps;
        if (left <= rot_limit(item))
            items.erase(items.begin() + static_cast<long>(i));
        else
            item.plus2 = static_cast<int16_t>(left);
    }
}

std::string remembered_item_name(const item_record& item)
{
    std::string name = item_name(item, DESC_NOCAP_A, false, false, true);
    if (!item_rots(item))
        return name;
    if (item.plus2 <= rot_limit(item))
        return name + " (gone by now)";
    // A skeleton cannot rot, and what was rotten when seen says so itself.
    const bool skeleton = item.base_type == OBJ_CORPSES && item.sub_type == CORPSE_SKELETON;
    // special is the counter as last seen: at 99 or less the item was already rotten then, and its
    // own name tells that.
    if (skeleton || item.special <= 99)
        return name;
    // For a corpse seen at 150 whose rot_limit is below 0, plus2 of 120 adds nothing, 99 gives
    // "rotten by now" and 0 gives "skeletalised by now". The lower bound must be tested first, as
    // 0 is also under 100.
    if (item.plus2 <= 0)
        return name + " (skeletalised by now)";
    if (item.plus2 < 100)
        return name + " (rotten by now)";
    return name;
}

// ---------------------------------------------------------------------------
// One level's list.

bool StashLevel::update_stash(int x, int y, bool* changed)
{
    StashRecord* record = find_stash(x, y);
    if (!record)
        return false;
    // The refresh may age other records but removes none, so the pointer is still good on the next
    // line.
    bool differs = record->update();
    if (record->is_forgettable())
    {
        remove_stash(*record);
        differs = true;
    }
    if (changed)
        *changed = differs;
    // True means a record was there, even if it has just been removed, so callers do not make a
    // new one for the same square. `changed` is left unwritten when no record was found.
    return true;
}

void StashLevel::add_stash(int x, int y)
{
    if (update_stash(x, y))
        return;
    // Built outside the level's list and stored only if worth keeping, so a bare square leaves no
    // entry behind.
    StashRecord record(x, y);
    if (!record.is_forgettable())
        stashes[record.square_index] = record;
}

void StashLevel::toggle_ignore(int x, int y)
{
    bool now_tracked = false;
    if (StashRecord* record = find_stash(x, y))
    {
        record->tracked = !record->tracked;
        // Copied out because remove_stash below may end the record before the message is chosen.
        now_tracked = record->tracked;
        record->update();
        if (record->is_forgettable())
            remove_stash(*record);
    }
    else
    {
        StashRecord fresh(x, y);
        fresh.tracked = false;
        // Stored without asking is_forgettable, so that an empty square can be ignored too.
        stashes[fresh.square_index] = fresh;
    }
    mpr(now_tracked ? "I'll no longer ignore what I see on this square."
                    : "Ok, I'll ignore what I see on this square.");
}

// ---------------------------------------------------------------------------
// The registry.

void StashRegistry::drop_aged_records()
{
    // Must not run while a record or level pointer is in use, since it erases both. The registry's
    // methods call it last for that reason.
    if (!records_aged)
        return;
    records_aged = false;
    changes.touch();
    for (auto level = levels.begin(); level != levels.end();)
    {
        level->second.stashes.erase_if([](const StashRecord& record)
                                       { return record.is_forgettable(); });
        // erase gives the next level itself; stepping on from an erased position would not be
        // valid.
        level = level->second.empty() ? levels.erase(level) : std::next(level);
    }
}

bool StashRegistry::update_stash(int x, int y)
{
    StashLevel* level = find_current_level(); // touches the mark
    if (!level)
        return false;
    // The answer is kept in a local because the two calls after it may remove the level that
    // `level` points to.
    const bool found = level->update_stash(x, y);
    drop_current_if_empty();
    drop_aged_records();
    return found;
}

void StashRegistry::add_stash(int x, int y)
{
    if (level_keeps_no_stashes())
        return;
    get_current_level().add_stash(x, y); // touches the mark
    drop_current_if_empty();
    drop_aged_records();
}

void StashRegistry::toggle_ignore(int x, int y)
{
    if (level_keeps_no_stashes())
        return;
    get_current_level().toggle_ignore(x, y); // touches the mark
    drop_current_if_empty();
    drop_aged_records();
}

void StashRegistry::update_visible_stashes(bool add_new)
{
    if (level_keeps_no_stashes())
        return;
    // This runs every turn: the mark is touched only by what changes.
    StashLevel* level =
        const_cast<StashLevel*>(static_cast<const StashRegistry*>(this)->find_current_level());
    for (int y = yorel_view.los_min.y; y <= yorel_view.los_max.y; ++y)
        for (int x = yorel_view.los_min.x; x <= yorel_view.los_max.x; ++x)
        {
            const coord_def p(x, y);
            // The view's rectangle can reach past the map's edge, so the bounds are tested before
            // the square is looked at.
            if (!in_bounds(p) || !player_sees_cell(p))
                continue;
            bool changed = false;
            const bool found = level && level->update_stash(x, y, &changed);
            if (changed)
                changes.touch();
            // With add_new false, known records are still refreshed but no new square gets one.
            if (!found && add_new && (square_shows_items(p) || feature_worth_a_record(grd(p))))
            {
                // The level's entry is made only when there is something to put in it. From then
                // on the same pointer serves the rest of the scan.
                if (!level)
                    level = &get_current_level();
                // add_stash does not say whether it kept the record, so a grown count is the sign
                // that it did.
                const size_t records = level->stashes.size();
                level->add_stash(x, y);
                if (level->stashes.size() != records)
                    changes.touch();
            }
            // A shop entrance is an ignored feature, so it is handled apart from the records and
            // whatever add_new says. The const find_shop is asked first, so get_current_level,
            // which touches the mark, is not called for a shop already found.
            if (grd(p) == DNGN_ENTER_SHOP
                && !(level && static_cast<const StashLevel*>(level)->find_shop(x, y)))
            {
                get_current_level().get_shop(x, y);
            }
        }
    drop_current_if_empty();
    drop_aged_records();
}

bool StashRegistry::update_corpses_only()
{
    // Returns whether ageing took place. Records left empty stay in their levels, because add_item
    // calls this while a record of one of them may be half refreshed.
    const double now = you.elapsed_time;
    const double passed = now - last_corpse_update;
    if (!(passed >= 20))
        return false;
    last_corpse_update = now;
    changes.touch();
    // Rot counters are 16 bits: more steps than that age everything away.
    const int steps = static_cast<int>(std::min(passed / 20, 100000.0));
    for (auto& level : levels)
        level.second.age_corpses(steps);
    records_aged = true;
    return true;
}

void StashRegistry::update_corpses()
{
    // Ages and then removes, so the caller must hold no pointer to a record or level across this
    // call.
    update_corpses_only();
    drop_aged_records();
}

// ---------------------------------------------------------------------------
// Questions and the per-turn entry.

bool stash_known_at(int x, int y)
{
    // The const lookup is chosen so that merely asking does not touch the change mark.
    const StashLevel* level = std::as_const(stash_tracker).find_current_level();
    if (!level)
        return false;
    const StashRecord* record = level->find_stash(x, y);
    // An ignored square has a record too, but with tracked off, and counts as not known.
    return record && record->tracked;
}

void stash_description_at(int x, int y)
{
    const StashLevel* level = std::as_const(stash_tracker).find_current_level();
    if (!level)
        return;
    const StashRecord* record = level->find_stash(x, y);
    if (!record)
        return;
    const std::string text = record->description();
    if (!text.empty())
        mpr_literal("[Stash: " + text + "]", MSGCH_EXAMINE_FILTER);
}

void update_stash_tracking()
{
    if (options.stash_tracking == 0 || yorel_state.arena)
        return;
    // 0 turns tracking off and 3 also records new squares. Other values only refresh the records
    // already there and note shops in view.
    stash_tracker.update_visible_stashes(options.stash_tracking == 3);
}
