// The shopping screen: a full-screen page of a shop's stock with prices,
// where the player marks items by letter, examines them and buys the marked
// ones in one go.
#include "menus/shop_screen.h"

#include <string>
#include <vector>

#include "config/macro.h"
#include "config/options.h"
#include "foundation/debug.h"
#include "foundation/defines.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "help/describe.h"
#include "help/describe_item_screen.h"
#include "item_rules/item_knowledge.h"
#include "item_rules/pickup.h"
#include "item_rules/shopping.h"
#include "items/artefact_inscription.h"
#include "items/identify.h"
#include "items/item_origin.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/items.h"
#include "items/randart.h"
#include "menus/invent.h"
#include "player/burden.h"
#include "player/player.h"
#include "chronicle/notes.h"
#include "travel/stash.h"
#include "world/branch.h"
#include "world/env.h"

REVISION("$Rev: 10470 $");

// The identification and noted flags an identifying shop's item carries
// while it is described.
static constexpr uint32_t SHOP_DESCRIBE_FLAGS =
    ISFLAG_IDENT_MASK | ISFLAG_NOTED_GET | ISFLAG_NOTED_ID;
// The longest item name a stock line shows.
static constexpr size_t SHOP_NAME_WIDTH = 56;

// The stash tracker's record of the shop; none on levels that keep no
// records (the labyrinth and the Abyss).
static StashShop* tracked_shop(const shop_record& shop, bool make)
{
    if (you.level_type == LEVEL_LABYRINTH || you.level_type == LEVEL_ABYSS)
        return nullptr;
    // With make set, the level and shop records come back as references, so the result is not null
    // outside the two excepted levels. Without it either lookup may come up empty, and callers
    // must check for null.
    if (make)
        return &stash_tracker.get_current_level().get_shop(shop.pos.x, shop.pos.y);
    StashLevel* level = stash_tracker.find_current_level();
    return level ? level->find_shop(shop.pos.x, shop.pos.y) : nullptr;
}

static const char* plural_s(int n) { return n == 1 ? "" : "s"; }

void shop_print(const std::string& text, int line)
{
    goto_region_xy(1, 19 + line);
    // The text goes through "%s" so that a percent sign in a shop's title or in a message is not
    // read as a format.
    text_printf("%s", text.c_str());
    clear_to_line_end();
}

void shop_more()
{
    goto_region_xy(65, 20);
    text_printf("-more-");
    prompt_getch();
}

std::string shop_letter_range_end(char range_end, char range_start)
{
    // The run's first letter has already been written, so only the rest is returned. From 'a' to
    // 'd' the length is 3 and the result is a dash and 'd', with the highlight closed around the
    // dash. From 'a' to 'c' it is "bc", from 'a' to 'b' it is "b", and a single letter adds
    // nothing.
    const int length = range_end - range_start;
    if (length > 2)
        return std::string("</w>-<w>") + range_end;
    if (length == 2)
        return std::string(1, static_cast<char>(range_start + 1)) + range_end;
    if (length == 1)
        return std::string(1, range_end);
    return "";
}

// The letters with every run of three or more written as its ends.
static std::string compress_letters(const std::string& letters)
{
    std::string text = "<w>";
    if (letters.empty())
        return text + "</w>";
    char run_start = letters[0];
    text += run_start;
    for (size_t i = 1; i < letters.size(); ++i)
    {
        // A gap ends the run. For "abcdfg" the 'f' does not follow 'd', so "-d" closes the first
        // run and 'f' opens the next. The call after the loop adds the 'g', and the line reads
        // a-dfg.
        if (letters[i] != letters[i - 1] + 1)
        {
            text += shop_letter_range_end(letters[i - 1], run_start);
            run_start = letters[i];
            text += run_start;
        }
    }
    text += shop_letter_range_end(letters.back(), run_start);
    return text + "</w>";
}

// One help line at column 1 of the row, padded to one column short of the
// screen's width.
static void print_help_line(const std::string& markup, int row)
{
    // The markup is parsed before the length is taken, so the padding is worked out from the
    // parsed text and not from the raw string with its tags. The blanks wipe what a longer line
    // left on the row.
    formatted_text line = parse_formatted_text(markup, true, nullptr, LIGHTGREY);
    const int width = screen_columns() - 1;
    const int length = formatted_text_length(line);
    if (length < width)
        formatted_text_add_text(line, std::string(width - length, ' '));
    goto_region_xy(1, row);
    formatted_display(line);
}

void shop_print_help(const std::string& letters, bool viewing)
{
    std::string selection;
    if (!letters.empty())
    {
        selection = "[" + compress_letters(letters) + "] Select Item to "
                    + (viewing ? "Examine" : "Buy");
    }
    const std::string first = std::string("[<w>x</w>/<w>Esc</w>/<w>R-Click</w>] exit            "
                                          "[<w>!</w>] ")
                              + (viewing ? "to select items " : "to examine items") + "   "
                              + selection;
    print_help_line(first, screen_rows() - 1);
    print_help_line("[<w>Enter</w>/<w>L-Click</w>] make purchase   [<w>\\</w>] list known items   "
                    "[<w>?</w>/<w>*</w>] inventory",
                    screen_rows());
}

static int mark_colour(bool selected, int gold, int total, int price)
{
    // The order of the tests matters. A marked item turns light red as soon as the marked total
    // exceeds the gold, whatever its own price.
    if (selected && gold < total)
        return LIGHTRED;
    // With 100 gold and 60 marked, 40 are left: an unmarked item at 30 is light green because it
    // still fits on top of the marks. One at 50 falls through to yellow, payable only in place of
    // marked items, and one at 120 is red.
    if (gold - total >= price)
        return LIGHTGREEN;
    const bool affordable = gold >= price;
    if (selected)
        return affordable ? LIGHTGREEN : RED;
    return affordable ? YELLOW : RED;
}

std::string shop_list_items(const std::vector<int>& stock, const std::vector<bool>& selected,
                            const shop_record& shop, int total)
{
    // The record is only looked up here, not made. shop_loop makes and empties it before each
    // listing; without the emptying, every redraw would add the whole stock to it again.
    StashShop* record = tracked_shop(shop, false);
    const bool identify = shoptype_identifies_stock(shop.type);
    std::string letters;
    for (size_t i = 0; i < stock.size(); ++i)
    {
        const item_record& item = mitm[stock[i]];
        const char letter = static_cast<char>('a' + i);
        const int price = item_price_in_shop(item, shop.greed, identify);
        // The whole purse is compared, not what the marks leave over, so marking items does not
        // change the letters in the help line.
        if (you.gold >= price)
            letters += letter;

        goto_region_xy(1, static_cast<int>(i) + 1);
        // The size check lets a caller pass fewer marks than there are items; the rest count as
        // unmarked.
        const bool is_selected = i < selected.size() && selected[i];
        set_text_colour(mark_colour(is_selected, you.gold, total, price));
        text_printf(is_selected ? "%c + " : "%c - ", letter);

        std::string name = item_name(item, DESC_NOCAP_A, false, identify);
        int colour;
        if (options.menu_colour_shops)
        {
            // The match is made on the full name, before it is cut to the column width. A result
            // of -1 means that no pattern gave a colour.
            colour = entry_matches_pattern(name, item_prefix_for_menu(item, true), "shop");
            if (colour == -1)
                colour = LIGHTGREY;
        }
        else
            colour = i % 2 == 0 ? WHITE : LIGHTGREY;
        set_text_colour(colour);
        // The name is cut to 56 characters and the format pads it to the same 56. After the four
        // characters of letter and mark, the price field therefore starts at column 61 on every
        // line.
        if (name.size() > SHOP_NAME_WIDTH)
            name.resize(SHOP_NAME_WIDTH);
        text_printf("%-56s%5d gold", name.c_str(), price);

        if (record)
            record->add_item(item, price);
    }
    set_text_colour(LIGHTGREY);
    return letters;
}

bool purchase_item(int slot, int item_index, int price, bool identify)
{
    // No check is made here that the gold suffices. buy_selection compares the total of all marked
    // items with the gold before it makes the first of these calls.
    you.gold -= price;
    you.attribute[ATTR_PURCHASES] += price;

    item_record& item = mitm[item_index];
    origin_set_purchased(item);
    // This happens before the move, while the item is still found at item_index.
    if (identify)
    {
        set_item_id_state(item, IDSTATE_KNOWN);
        set_item_ident_flags(item, ISFLAG_IDENT_MASK);
    }

    // The stack size is read first because the move may change the record. Any result other than
    // the full size counts as not having fitted.
    const int quantity = item.quantity;
    const int taken = move_item_to_player(item_index, quantity, true);
    if (taken == quantity)
        return true;

    // What did not fit waits at the entrance.
    int left = item_index;
    // The move may have used up the record, so only an item that is still valid is put on the
    // shop's square.
    if (is_valid_item(mitm[left]))
        copy_item_to_cell(left, env.shop[slot].pos);
    return false;
}

static std::string gold_line(int total, int& colour)
{
    const int gold = you.gold;
    colour = YELLOW;
    // With nothing marked there is no purchase to reckon with, so only the gold is named, in
    // yellow.
    if (total <= 0)
        return make_stringf("You have %d gold piece%s.", gold, plural_s(gold));
    if (gold < total)
    {
        colour = LIGHTRED;
        // With 100 gold and 130 marked, the line turns light red and says the player is 30 short.
        // With 70 marked it stays yellow and promises 30 left.
        const int short_by = total - gold;
        return make_stringf(
            "You now have %d gold piece%s. You are short %d gold piece%s for the purchase.", gold,
            plural_s(gold), short_by, plural_s(short_by));
    }
    const int left = gold - total;
    return make_stringf("You now have %d gold piece%s. After the purchase, you will have %d gold "
                        "piece%s.",
                        gold, plural_s(gold), left, plural_s(left));
}

// Shows the item's description; an identifying shop's item is described as
// known for the time of it.
static void examine_stock_item(item_record& item, bool identify)
{
    const uint32_t kept = item.flags;
    if (identify)
        item.flags |= SHOP_DESCRIBE_FLAGS;
    describe_item_screen(item, false);
    // Only the bits raised for the description are put back to their old state. Any other flag
    // that changed while the description was open keeps its new value, which assigning the saved
    // flags whole would undo.
    if (identify)
        item.flags = (item.flags & ~SHOP_DESCRIBE_FLAGS) | (kept & SHOP_DESCRIBE_FLAGS);
}

// Buys the marked items, from the last to the first; true when the
// purchase was confirmed.
static bool buy_selection(int slot, const std::vector<int>& stock,
                          const std::vector<bool>& selected, int total, bool identify)
{
    // This is the check that covers the whole purchase. Marking allows a total beyond the gold, so
    // it has to be refused here, before anything is paid.
    if (you.gold < total)
    {
        shop_print("I'm sorry, you don't seem to have enough money.", 1);
        shop_more();
        return false;
    }
    // A total of zero, as when nothing is marked, ends without a question or a message.
    if (total == 0)
        return false;

    set_text_colour(channel_to_colour(MSGCH_PROMPT, 0));
    shop_print(make_stringf("Purchase for %d gold? (y/n) ", total), 1);
    // The question is already on the screen from shop_print, so yesno gets no prompt of its own.
    if (!yesno(nullptr, true, 'n', false, false, true))
    {
        shop_more();
        return false;
    }

    const shop_record& shop = env.shop[slot];
    int bought = 0;
    int outside = 0;
    // The stock list was taken before the buying and is not read again here, so the positions in
    // it and in the marks stay matched while items leave the shop. The journal gets its notes in
    // this order, the last item first.
    for (int i = static_cast<int>(stock.size()) - 1; i >= 0; --i)
    {
        if (!selected[i])
            continue;
        item_record& item = mitm[stock[i]];
        const int price = item_price_in_shop(item, shop.greed, identify);
        // The note and the flags below come before purchase_item, because afterwards the item may
        // no longer be at this index. The name is therefore the one the item has before an
        // identifying shop makes it known.
        record_journal_note(make_journal_note(NOTE_BUY_ITEM, price, 0,
                                              item_name(item, DESC_NOCAP_A), ""));
        item.flags |= ISFLAG_NOTED_GET;
        if (item_fully_identified(item))
            item.flags |= ISFLAG_NOTED_ID;
        // The count is kept for the message after the loop; the item's own quantity may not be
        // valid once it has been handed over.
        const int quantity = item.quantity;
        const bool all_in = purchase_item(slot, stock[i], price, identify);
        bought += quantity;
        if (!all_in)
            outside += quantity;
    }

    if (outside > 0)
    {
        // A single item is "it". If a sword goes into the pack and a stack of 5 arrows does not, 6
        // are bought and 5 count as outside, which gives "part of them".
        const char* what = bought == 1 ? "it" : outside == bought ? "them" : "part of them";
        mprf_channel(MSGCH_PLAIN, "I'll put %s outside for you.", what);
    }
    shop_more();
    return true;
}

bool shop_loop(int slot)
{
    ASSERT(slot >= 0 && slot < MAX_SHOPS);
    const bool cursor_was_on = cursor_enabled();
    set_cursor_enabled(false);
    clear_screen();

    const shop_record& shop = env.shop[slot];
    const std::string greeting = "Welcome to " + shop_title(shop.pos) + "!";
    const bool identify = shoptype_identifies_stock(shop.type);
    bool first_prompt = true;
    bool bought = false;
    bool viewing = false;
    int total = 0;
    std::vector<bool> selected;

    for (;;)
    {
        // The record is made and emptied on each round, and shop_list_items fills it again from
        // the current stock, so items that were bought drop out of it. If the stock is empty, the
        // shop stays recorded as entered with nothing in it.
        if (StashShop* record = tracked_shop(shop, true))
        {
            record->stock.clear();
            record->entered = true;
        }

        // The stock is read anew on every round because a purchase takes items out of it.
        const std::vector<int> stock = shop_stock(slot);
        if (options.autoinscribe_randarts)
            for (const int index : stock)
                if (is_random_artefact(mitm[index]))
                    mitm[index].inscription = artefact_inscription(mitm[index]);

        // Marks belong to positions in the list, so they mean nothing once the list has changed
        // length. They are dropped together with the total, which must stay the sum of the marked
        // prices. The first round also gets its marks here, since the list of marks starts out
        // empty.
        if (stock.size() != selected.size())
        {
            total = 0;
            selected.assign(stock.size(), false);
        }

        clear_screen();
        if (stock.empty())
        {
            shop_print("I'm sorry, my shop is empty now.", 1);
            shop_more();
            break;
        }

        const std::string letters = shop_list_items(stock, selected, shop, total);
        shop_print_help(letters, viewing);

        int colour = YELLOW;
        const std::string gold = gold_line(total, colour);
        set_text_colour(colour);
        shop_print(gold, 0);

        set_text_colour(CYAN);
        if (first_prompt)
        {
            shop_print(greeting + " What would you like to do? ", 1);
            first_prompt = false;
        }
        else
            shop_print("What would you like to do? ", 1);
        set_text_colour(LIGHTGREY);

        int key;
        {
            // The block limits the mouse mode to the wait for this one key.
            mouse_mode_guard mode(MOUSE_ANY_KEY);
            key = getch_default();
        }

        if (key == 'x' || key == ESCAPE || key == MOUSE_KEY_CMD)
            break;

        if (key == '\r' || key == MOUSE_KEY_CLICK)
        {
            // The result is only ever raised to true, so a later refused purchase does not hide an
            // earlier one.
            if (buy_selection(slot, stock, selected, total, identify))
                bought = true;
        }
        else if (key == '\\')
        {
            if (!check_item_knowledge(true))
            {
                shop_print("You don't recognize anything yet!", 1);
                shop_more();
            }
        }
        else if (key == '!')
            viewing = !viewing;
        else if (key == '?' || key == '*')
            inventory_screen(-1);
        else if (key >= 0 && key < 256 && isalpha(key))
        {
            // Small and capital letters choose the same item. The range check above is needed
            // because isalpha is not defined for key codes outside the range of a byte.
            const size_t index = static_cast<size_t>(tolower(key) - 'a');
            if (index >= stock.size())
            {
                shop_print("No such item.", 1);
                shop_more();
            }
            else if (viewing)
                examine_stock_item(mitm[stock[index]], identify);
            else
            {
                const int price = item_price_in_shop(mitm[stock[index]], shop.greed, identify);
                // The mark is flipped first, and its new state decides the sign: marking adds the
                // price and unmarking takes it off again. The price comes from the same call as in
                // the listing and the purchase, so all three agree.
                selected[index] = !selected[index];
                total += selected[index] ? price : -price;
            }
        }
        else
        {
            shop_print("Huh?", 1);
            shop_more();
        }
    }

    // Both ways out of the loop are breaks, so the cursor returns to its earlier state whether the
    // player leaves or the stock runs out.
    set_cursor_enabled(cursor_was_on);
    return bought;
}

// The leading colons pick the free function; without them the method would call itself without
// end.
void shop_screen_visit::enter_shop() { ::enter_shop(); }

void enter_shop()
{
    flush_pending_message();

    // A slot without a shop never answers for the square.
    int slot = 0;
    while (slot < MAX_SHOPS
           && (env.shop[slot].pos != you.pos() || env.shop[slot].type == SHOP_UNASSIGNED))
    {
        ++slot;
    }
    if (slot == MAX_SHOPS)
    {
        mpr("Help! Non-existent shop.", MSGCH_ERROR);
        return;
    }

    // An empty shop is removed without opening the screen. The message is built before the
    // removal, while the title can still be looked up on the square.
    if (shop_stock(slot).empty())
    {
        mpr_literal(format_whole("%s appears to be closed.", shop_title(you.pos()).c_str()),
                    MSGCH_PLAIN);
        destroy_shop_at_player();
        return;
    }

    const bool bought = shop_loop(slot);

    // The title is kept now because the shop may be removed just below, and the thanks at the end
    // still need it.
    const std::string title = shop_title(you.pos());
    if (shop_stock(slot).empty())
        destroy_shop_at_player();

    // The burden is worked out again after the purchases and the play screen drawn over the shop's
    // page, so that the thanks appear on the restored screen.
    update_burden_state();
    redraw_screen();

    if (bought)
        mpr_literal(format_whole("Thank you for shopping at %s!", title.c_str()), MSGCH_PLAIN);
}
