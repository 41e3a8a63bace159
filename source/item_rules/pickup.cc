/*
 * Moves items from the floor stack into the pack or purse, and lists what lies there. The command,
 * the menu and the automatic pick-up choose items in their own ways, but each passes them to
 * move_item_to_player, which limits the count by weight, tries a like stack and then a free slot.
 * Around that call they take the pick-up marks off the floor item and put them back on whatever is
 * left. They share the floor item array, the pack and the turn flag, and they tell a failure from
 * the move's result of zero or less.
 */
#include "item_rules/pickup.h"

#include <algorithm>
#include <string>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/version.h"
#include "foundation/view_geometry.h"
#include "item_rules/autopickup.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/pack_quantity.h"
#include "items/blood_potions.h"
#include "items/item_choice.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/itemprop_brands.h"
#include "items/items.h"
#include "items/randart.h"
#include "player/burden.h"
#include "player/hint_events.h"
#include "player/player.h"
#include "player/quiver.h"
#include "religion/xom.h"
#include "travel/travel.h"
#include "world/branch.h"
#include "world/dgnevent.h"
#include "world/env.h"
#include "world/feature_names.h"
#include "world/feature_table.h"
#include "world/place.h"

REVISION("$Rev: 10470 $");

static const char* const GOD_GIFT_TEXT = "god gift";

// One message of colour mark-up.
static void mpr_markup(const std::string& text, int channel = MSGCH_PLAIN)
{
    // Item names carry colour tags, so the text must be parsed before it is shown.
    formatted_mpr(parse_formatted_text(text), channel);
}

static bool player_levitates() { return you.flight_kind() == FL_LEVITATE; }

static void say_cannot_reach_floor() { mpr("You can't reach the floor from up here."); }

// The pick-up marks of a floor item are off while the player tries to take
// it, so that a stack in the pack does not refuse it for them; what stays on
// the floor gets them back.
static const uint32_t PICKUP_MARKS = ISFLAG_DROPPED | ISFLAG_THROWN;

// Returns the whole old flag word, which the caller must hand to restore_pickup_marks after the
// move.
static uint32_t clear_pickup_marks(int obj)
{
    const uint32_t flags = mitm[obj].flags;
    mitm[obj].flags &= ~PICKUP_MARKS;
    return flags;
}

static void restore_pickup_marks(int obj, uint32_t flags)
{
    // An item taken whole has left its floor record, so nothing is written to a record that is no
    // longer valid. For a remainder all the flags are set back, not just the two marks, which
    // undoes any other flag change made in between.
    if (is_valid_item(mitm[obj]))
        mitm[obj].flags = flags;
}

// What the item-by-item and menu paths say for a failed move.
static const char* manual_failure_text(int result)
{
    if (result == MOVE_TO_PLAYER_NO_ROOM)
        return "You can't carry that many items.";
    if (result == MOVE_TO_PLAYER_TOO_HEAVY)
        return "You can't carry that much weight.";
    return nullptr; // already said
}

// ---------------------------------------------------------------------------
// Moving an item into the pack.

static int take_gold(int obj, int quantity, bool quiet)
{
    // Gold is a plain number: it needs no slot and is not limited by weight, and the total found
    // is counted apart from what is now owned.
    you.gold += quantity;
    you.attribute[ATTR_GOLD_FOUND] += quantity;
    dec_floor_item_quantity(obj, quantity);
    if (!quiet)
        mpr_printf("You now have %d gold piece%s.", you.gold, you.gold >= 2 ? "s" : "");
    tutorial_hint(TEV_GOLD_PICKED);
    you.turn_is_over = true;
    return quantity;
}

static void say_taken(int slot)
{
    mpr_markup(item_name_in_pickup_colour(you.inv[slot], DESC_INVENTORY));
}

// Both inscriptions mention a god's gift, or neither: the text stays.
static void merge_inscriptions(item_record& pack, const item_record& floor)
{
    // Both texts are searched before the copy below. With an empty pack inscription and "god gift,
    // fine" on the floor, the results differ, so the copied text is cut to "fine".
    const bool pack_gift = pack.inscription.find(GOD_GIFT_TEXT) != std::string::npos;
    const bool floor_gift = floor.inscription.find(GOD_GIFT_TEXT) != std::string::npos;
    if (!floor.inscription.empty() && pack.inscription.empty())
        pack.inscription = floor.inscription;
    if (pack_gift != floor_gift)
    {
        // The longer form goes first; the other way round, "god gift, fine" would leave ", fine".
        pack.inscription = replace_all(pack.inscription, std::string(GOD_GIFT_TEXT) + ", ", "");
        pack.inscription = replace_all(pack.inscription, GOD_GIFT_TEXT, "");
    }
}

// Joins `count` of the floor item to a like pack stack; false when there is
// none.
static bool merge_into_pack(int obj, int count, bool partial, bool quiet)
{
    item_record& floor = mitm[obj];
    // The first slot that fits takes the whole count, with no splitting over several stacks. When
    // none fits, the caller goes on to look for a free slot.
    for (int slot = 0; slot < ENDOFPACK; ++slot)
    {
        item_record& pack = you.inv[slot];
        // A blood stack that would pass its bound leaves the rest for a
        // slot of its own.
        if (!is_valid_item(pack) || !items_stack(pack, floor) || !blood_stack_has_room(pack, count))
            continue;
        // Said here and not where the weight was worked out, because by now it is certain that
        // something will be taken.
        if (partial && !quiet)
            mpr("You can only carry some of what is here.");
        note_item_pickup(floor);
        merge_inscriptions(pack, floor);
        merge_item_stacks(floor, pack, count);

        // Runes are counted by what is taken, as the floor record was before
        // it shrank: taking a whole stack counts it too, and the runes left
        // behind stay uncounted until they are taken.
        item_record taken = floor;
        taken.quantity = static_cast<int16_t>(count);

        // The amount added to the pack and the amount taken from the floor must be the same
        // `count`, or items would be created or lost.
        inc_inv_item_quantity(slot, count);
        dec_floor_item_quantity(obj, count);
        update_burden_state();
        count_rune_pickup(taken, count);

        if (!quiet)
            say_taken(slot);
        you.turn_is_over = true;
        return true;
    }
    return false;
}

// The bookkeeping of the Orb reaching the pack.
static void take_orb(item_record& orb, bool quiet)
{
    // The direction goes from 1 to 2 once, so dropping the Orb and taking it again repeats neither
    // the note nor the message.
    if (you.game_direction == 1)
    {
        note_item_pickup(orb);
        if (!quiet)
            mpr("Now all you have to do is get back out of the dungeon!");
        you.game_direction = 2;
        raise_xom_interest(255, 1, false);
    }
    if (you.level_type == LEVEL_DUNGEON)
        unset_branch_flags(BFLAG_HAS_ORB);
}

// The order of the steps matters: net and gold leave early, weight then limits the count, and a
// like stack is tried before a free slot. Nothing is changed until the item is sure to fit, so
// each failure leaves floor and pack as they were.
int move_item_to_player(int obj, int quantity, bool quiet, bool ignore_burden)
{
    ASSERT(obj != NON_ITEM);
    item_record& floor = mitm[obj];
    if (is_stationary_net(floor))
    {
        mpr("You cannot pick up the net that holds you!");
        return MOVE_TO_PLAYER_REFUSED;
    }

    // A quantity below 1 means the whole stack, so a caller that has worked out "none" must not
    // call at all.
    int count = quantity < 1 || quantity > floor.quantity ? floor.quantity : quantity;
    if (floor.base_type == OBJ_GOLD)
        return take_gold(obj, count, quiet);

    // The whole of the player's capacity, overloaded included. Weightless
    // items always fit.
    const int unit = item_mass(floor);
    bool partial = false;
    if (!ignore_burden && unit > 0
        && carrying_capacity(BURDEN_OVERLOADED) < you.burden + unit * count)
    {
        // With a capacity of 1000, a burden of 950 and a unit of 20, asking for 5 gives 50 / 20 =
        // 2. A burden already above the capacity makes the quotient zero or negative, which ends
        // as too heavy.
        count = (carrying_capacity(BURDEN_OVERLOADED) - you.burden) / unit;
        if (count < 1)
            return MOVE_TO_PLAYER_TOO_HEAVY;
        partial = true;
    }

    // This comes before the test for a full pack, since a like stack needs no new slot.
    if (is_stackable_item(floor) && merge_into_pack(obj, count, partial, quiet))
        return count;

    if (inv_count() >= ENDOFPACK)
        return MOVE_TO_PLAYER_NO_ROOM;
    if (partial && !quiet)
        mpr("You can only carry some of what is here.");
    const int slot = choose_inventory_slot(floor);
    // A slot that is out of range or taken counts as no room, so a pack item is never overwritten.
    if (slot < 0 || slot >= ENDOFPACK || is_valid_item(you.inv[slot]))
        return MOVE_TO_PLAYER_NO_ROOM;

    if (in_bounds(floor.pos))
    {
        // Listeners are told while the item still lies on the floor with its position and index
        // intact.
        dungeon_event_dispatcher.dispatch_cell_event(
            dgn_event(DET_ITEM_PICKUP, floor.pos, 0, coord_def(), obj, -1), floor.pos);
    }

    item_record& item = you.inv[slot];
    // The copy brings the floor stack's whole quantity and its current flags. The quantity is cut
    // to `count` further down, and the marks stay off because the callers here cleared them before
    // the move.
    item = mitm[obj];
    item.flags &= ~ISFLAG_DROPPED_BY_ALLY;
    item.link = static_cast<int16_t>(slot);
    item.pos = ITEM_IN_INVENTORY;
    // An item that already has a letter keeps it; another gets the letter of its slot.
    if (!item.slot)
        item.slot = index_to_letter(slot);
    autoinscribe_item(item);
    // An item with no place of origin yet takes the current one; a place already recorded is left
    // alone.
    if (!item.orig_place)
    {
        item.orig_place = current_packed_place();
        origin_set_portal_vault(item);
        note_item_pickup(item);
    }
    note_item_pickup(item);
    item.quantity = static_cast<int16_t>(count);

    // This must come before the floor stack is reduced: the test compares `count` with the
    // quantity it still has.
    if (is_blood_potion(mitm[obj]) && count != mitm[obj].quantity)
    {
        // The potions taken leave their timers behind on the floor stack.
        for (int i = 0; i < count; ++i)
            check_blood_potion_timers(mitm[obj]);
        merge_blood_potion_stacks(item, -1);
    }

    // The floor record is read for the last time above, as this call can empty it.
    dec_floor_item_quantity(obj, count);
    // A new slot is filled without inc_inv_item_quantity, so the quiver has to be told here.
    if (you.quiver)
        you.quiver->on_pack_quantity_changed(slot);
    update_burden_state();

    if (!quiet)
        say_taken(slot);

    if (options.tutorial.events_left > 0)
    {
        tutorial_first_pickup(item.base_type);
        if (is_artefact(item) || (item.flags & ISFLAG_COSMETIC_MASK))
            tutorial_hint(TEV_UNUSUAL_ITEM_PICKED);
    }

    if (item.base_type == OBJ_ORBS)
        take_orb(item, quiet);
    count_rune_pickup(item, item.quantity);

    you.turn_is_over = true;
    return count;
}

// ---------------------------------------------------------------------------
// The ways of picking up.

bool pickup_single_item(int obj, int quantity)
{
    if (player_levitates())
    {
        say_cannot_reach_floor();
        return false;
    }
    if (quantity < 1 || quantity > mitm[obj].quantity)
        quantity = mitm[obj].quantity;

    // The marks are cleared just for the length of the move and put back whether it worked or not.
    const uint32_t flags = clear_pickup_marks(obj);
    const int result = move_item_to_player(obj, quantity, false);
    restore_pickup_marks(obj, flags);

    if (result > 0)
        return true;
    // A refused net has given its message already and yields null, so neither a second message nor
    // the hint follows.
    if (const char* text = manual_failure_text(result))
    {
        mpr(text);
        tutorial_hint(TEV_OVERLOADED);
    }
    return false;
}

// The item-by-item question of the pick-up command, answered by one key.
static int ask_pickup_key(const item_record& item)
{
    mpr_markup("Pick up " + item_name_in_pickup_colour(item, DESC_NOCAP_A)
                   + "? (Left-click to enter menu, or press y/n/a/*?g,/q/o)",
               MSGCH_PROMPT);
    // The mode is changed for this one key and put back whatever the answer, so a click can reach
    // the caller as a key.
    const int saved_mode = mouse_mode;
    mouse_mode = MOUSE_ANY_KEY;
    const int key = getch_default();
    mouse_mode = saved_mode;
    return key;
}

// Goes from the simplest case to the hardest: no item, one item taken without a question, a menu
// for a long stack, and otherwise a question for each item.
void pickup_command()
{
    if (player_levitates())
    {
        say_cannot_reach_floor();
        return;
    }
    const int first = igrd(you.pos());
    if (first == NON_ITEM)
    {
        mpr("There are no items here.");
        return;
    }
    if (mitm[first].link == NON_ITEM)
    {
        pickup_single_item(first, mitm[first].quantity);
        return;
    }

    const int listed = count_stack_without_k(first);
    // A mode of -1 turns this menu off. With a mode of 3, three items without the =k inscription
    // open it, while two are asked about one by one.
    if (options.pickup_mode != -1 && listed >= options.pickup_mode)
    {
        pickup_menu(first);
        return;
    }

    mpr("There are several objects here.");
    const char* failure = nullptr;
    // Any start value but 'a' works, since 'a' would skip the first question. Once the player
    // answers 'a' the key keeps that value and the rest are taken unasked.
    int key = 'x';
    for (item_stack_iter si(first); si; ++si)
    {
        const int obj = si.link();
        // When all the items are inscribed, `listed` is 0 and none is passed over, so the command
        // still offers something.
        if (listed > 0 && has_k_inscription(*si))
            continue;
        if (key != 'a')
            key = ask_pickup_key(*si);

        if (key == '*' || key == '?' || key == ',' || key == 'g' || key == MOUSE_KEY_CLICK)
        {
            // The menu starts at the item being asked about; those before it have had their
            // answer.
            pickup_menu(obj);
            break;
        }
        // No key left to read stops the questions too.
        if (key == 'q' || key == ESCAPE || key == 'o' || key == -1)
            break;
        if (key != 'y' && key != 'a')
            continue;

        // The whole stack is asked for, and the move cuts it down to what can be carried.
        const uint32_t flags = clear_pickup_marks(obj);
        const int result = move_item_to_player(obj, mitm[obj].quantity, false);
        restore_pickup_marks(obj, flags);
        if (result <= 0)
            if (const char* text = manual_failure_text(result))
                failure = text;
    }

    // Failures are gathered and the last one is told once, after the loop, so a full pack does not
    // repeat the line for each item.
    if (failure)
        mpr(failure);
    if (key == 'o')
        start_explore(options.explore_greedy);
}

void collect_listed_items(std::vector<const item_record*>& items, int first, bool hide_inscribed)
{
    // Without the flag, inscribed items are hidden if at least one plain item is there; a stack of
    // nothing but inscribed items is shown in full.
    const bool hide = hide_inscribed || count_stack_without_k(first) > 0;
    for (item_stack_iter si(first); si; ++si)
        if (!hide || !has_k_inscription(*si))
            items.push_back(&*si);
}

void pickup_menu(int first)
{
    std::vector<const item_record*> items;
    collect_listed_items(items, first, false);
    const std::vector<item_selection> chosen =
        choose_floor_items(items, "Select items to pick up", false, INVMENU_PICKUP);
    redraw_screen();

    const char* failure = nullptr;
    int taken = 0;
    for (const item_selection& sel : chosen)
    {
        int obj = NON_ITEM;
        // Each choice is looked up again by its address, because earlier moves may have changed
        // the stack. One that is no longer there is skipped.
        for (item_stack_iter si(first); si; ++si)
            if (&*si == sel.item)
            {
                obj = si.link();
                break;
            }
        if (obj == NON_ITEM)
            continue;
        // The stack's head may be taken whole.
        if (obj == first)
            first = mitm[obj].link;

        // Compared before the move, which lowers the floor quantity. Choosing 3 of 5 gives false,
        // and the 2 left behind are then marked as dropped.
        const bool all = sel.quantity == mitm[obj].quantity;
        const uint32_t flags = clear_pickup_marks(obj);
        const int result = move_item_to_player(obj, sel.quantity, false);
        if (result > 0)
        {
            ++taken;
            // What the player chose to leave is left alone by the automatic
            // pick-up.
            if (!all && is_valid_item(mitm[obj]))
                mitm[obj].flags |= ISFLAG_DROPPED;
            else
                restore_pickup_marks(obj, flags);
        }
        else
        {
            if (const char* text = manual_failure_text(result))
                failure = text;
            restore_pickup_marks(obj, flags);
        }
    }

    if (failure)
    {
        mpr(failure);
        tutorial_hint(TEV_OVERLOADED);
    }
    if (taken)
        you.turn_is_over = true;
}

void pickup()
{
    // Inscriptions are set before anything is chosen, as an inscription can affect what follows,
    // such as the =k test of the listing.
    autoinscribe_floor_items();
    set_autopickup_pending(false);
    if (!can_autopickup())
    {
        list_items_here();
        return;
    }

    int picked = 0;
    int refused = 0;
    bool said_burden = false;
    const char* failure = nullptr;
    for (item_stack_iter si(you.pos()); si; ++si)
    {
        const int obj = si.link();
        if (!item_needs_autopickup(*si))
            continue;
        int quantity = si->quantity;
        const int unit = item_mass(*si);
        if (options.autopickup_no_burden && unit != 0)
        {
            // With room for 30 more before the next burden state and a unit of 20, `fit` is 1, so
            // a stack of 3 gives one item and counts as refused too.
            const int fit = (carrying_capacity(you.burden_state) - you.burden) / unit;
            if (fit < quantity)
            {
                if (!said_burden)
                    mpr("You can't pick everything up without burdening yourself.");
                said_burden = true;
                ++refused;
                quantity = fit;
            }
            // A quantity of 0 or less must not reach the move, which would read it as the whole
            // stack.
            if (fit <= 0)
                continue;
        }

        const uint32_t flags = clear_pickup_marks(obj);
        const int result = move_item_to_player(obj, quantity, false);
        restore_pickup_marks(obj, flags);
        // A net that refuses counts as neither picked nor refused, and its own message stands
        // alone.
        if (result > 0)
            ++picked;
        else if (result != MOVE_TO_PLAYER_REFUSED)
        {
            failure = result == MOVE_TO_PLAYER_NO_ROOM ? "Your pack is full."
                                                       : "You can't carry any more.";
            ++refused;
        }
    }

    if (failure)
        mpr(failure);
    if (picked)
        you.turn_is_over = true;
    list_items_here();
    // The exploration is given both counts after the listing; a stack taken in part can be in
    // both.
    explore_pickup(picked, refused);
}

// ---------------------------------------------------------------------------
// The listing.

// The colour tags of the three degrees of interest.
static const char* const interest_tags[] = {"<darkgrey>", "<white>", "<yellow>"};

// "Items here: " and the glyphs of up to 50 items, grouped by glyph, the
// most interesting of each glyph first.
static void print_glyph_summary(const std::vector<const item_record*>& items)
{
    struct summary_glyph
    {
        unsigned glyph;
        int interest;
    };
    std::vector<summary_glyph> glyphs;
    for (size_t i = 0; i < items.size() && i < 50; ++i)
    {
        unsigned glyph = 0;
        int colour = 0;
        get_item_glyph(*items[i], glyph, colour);
        // The degree is held to 0 to 2 because it indexes the three tags above.
        glyphs.push_back({glyph, std::clamp(item_specialness(*items[i]), 0, 2)});
    }
    // Sorting by glyph and then by falling interest puts like glyphs side by side, which the
    // spacing and the tags below rely on.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const summary_glyph& a, const summary_glyph& b)
                     { return a.glyph != b.glyph ? a.glyph < b.glyph : a.interest > b.interest; });

    std::string line = "Items here: ";
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        // A tag is written where the interest differs from the glyph before, across groups as
        // well: two white glyphs and a yellow one need two tags.
        if (i == 0 || glyphs[i].interest != glyphs[i - 1].interest)
            line += interest_tags[glyphs[i].interest];
        // A '<' of a glyph would open a tag.
        line += replace_all(glyph_to_string(glyphs[i].glyph), "<", "<<");
        if (i + 1 < glyphs.size() && glyphs[i + 1].glyph != glyphs[i].glyph)
            line += " ";
    }
    mpr_markup(line, MSGCH_FLOOR_ITEMS);
}

void list_items_here()
{
    // The feature is announced before the items, and also on a cell whose item list turns out
    // empty.
    announce_feature_here();
    origin_set_floor_stack(you.pos());

    std::vector<const item_record*> items;
    for (item_stack_iter si(you.pos()); si; ++si)
        if (!has_k_inscription(*si))
            items.push_back(&*si);
    if (items.empty())
        return;

    if (items.size() == 1)
    {
        mpr_markup("You see here " + item_name_in_pickup_colour(*items[0], DESC_NOCAP_A) + ".",
                   MSGCH_FLOOR_ITEMS);
        return;
    }

    const int count = static_cast<int>(items.size());
    // The summary replaces the heading, not the list: the names still follow it when they fit.
    const bool summary = count >= options.item_stack_summary_minimum;
    if (summary)
        print_glyph_summary(items);

    // One line is kept for the heading. In a window of 7 lines, 5 items are named since 6 is below
    // 7, but 6 items are not.
    if (count + 1 >= yorel_view.msg_size.y)
    {
        if (!summary)
            mpr("There are many items here.", MSGCH_FLOOR_ITEMS);
    }
    else
    {
        if (!summary)
            mpr("Things that are here:", MSGCH_FLOOR_ITEMS);
        for (const item_record* item : items)
            mpr_markup(item_name_in_pickup_colour(*item, DESC_NOCAP_A), MSGCH_FLOOR_ITEMS);
    }

    if (count > 5)
        tutorial_hint(TEV_MANY_ITEMS);
}
