#include "wizard/wizard_items.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "config/console_input.h"
#include "foundation/defines.h"
#include "foundation/interim_log.h"
#include "foundation/message.h"
#include "foundation/stuff.h"
#include "items/decks.h"
#include "items/item_origin.h"
#include "items/item_value.h"
#include "items/items.h"
#include "items/makeitem.h"
#include "items/randart.h"
#include "items/shopping.h"
#include "menus/invent.h"
#include "monsters/mon_corpse.h"
#include "monsters/monster_type.h"
#include "monsters/monsters.h"
#include "monsters/species.h"
#include "player/player.h"
#include "travel/travel.h"
#include "wizard/wizard.h"
#include "wizard/wizard_monsters.h"
#include "world/env.h"
#include "foundation/string_utils.h"
#include "foundation/version.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "magic/spl-book.h"
#include "magic/spl-util.h"

REVISION("$Rev: 10800 $");

// The number of sub types searched by name; orbs, corpses and gold have none.
static int kinds_searched(int item_class)
{
    switch (item_class)
    {
    case OBJ_WEAPONS:
        return NUM_WEAPONS;
    case OBJ_MISSILES:
        return NUM_MISSILES;
    case OBJ_ARMOUR:
        return NUM_ARMOURS;
    case OBJ_WANDS:
        return NUM_WANDS;
    case OBJ_FOOD:
        return NUM_FOODS;
    case OBJ_SCROLLS:
        return NUM_SCROLLS;
    case OBJ_JEWELLERY:
        return 45;
    case OBJ_POTIONS:
        return NUM_POTIONS;
    case OBJ_BOOKS:
        return 50;
    case OBJ_STAVES:
        return 24;
    case OBJ_MISCELLANY:
        return 22;
    default:
        return 0;
    }
}

// The first fixed book that holds the spell, or -1.
static int first_book_holding(int spell)
{
    for (int book = 0; book < 45; ++book)
        for (int slot = 0; slot < 8; ++slot)
            if (book_spell_at(book, slot) == spell)
                return book;
    return -1;
}

bool wizard_item_by_name(item_record& item, const std::string& text, int item_class, bool verbose)
{
    // Interim: see the header; `verbose` asks nothing yet.
    (void)verbose;
    item.base_type = static_cast<item_class_type>(item_class);
    item.sub_type = 0;
    item.plus = 0;
    item.plus2 = 0;
    item.special = 0;
    item.quantity = 1;
    item.flags = 15;

    const std::string wanted = lowercase_string(text);
    const int kinds = kinds_searched(item_class);
    int best = -1;
    size_t best_position = std::string::npos;
    for (int sub = 0; sub < kinds; ++sub)
    {
        item.sub_type = static_cast<uint8_t>(sub);
        const size_t position = lowercase_string(item_name(item, DESC_PLAIN)).find(wanted);
        if (position != std::string::npos && (best < 0 || position < best_position))
        {
            best = sub;
            best_position = position;
        }
    }
    item.sub_type = 0;
    if (best >= 0)
    {
        item.sub_type = static_cast<uint8_t>(best);
        return true;
    }

    if (item_class == OBJ_BOOKS)
    {
        const int spell = spell_by_name(wanted, true);
        const int book = spell == SPELL_NO_SPELL ? -1 : first_book_holding(spell);
        if (book >= 0)
        {
            item.sub_type = static_cast<uint8_t>(book);
            return true;
        }
    }

    // A number counts the sub types from 1; one past the class's kinds names
    // nothing.
    const int number = std::atoi(wanted.c_str());
    if (number < 1 || number > kinds)
        return false;
    item.sub_type = static_cast<uint8_t>(number - 1);
    return true;
}

// ---- creation

static const int ITEM_LINE_SIZE = 80;
static const int RESERVED_ITEM_SLOTS = 50;
static const int FIRST_DRACONIAN_JOB = 321;
static const int LAST_DRACONIAN_JOB = 327;
static const int PLAIN_DRACONIAN = 312;
static const int HYDRA_GENUS = 106;

static void okay_then() { stock_message(STOCK_OK_THEN); }

static void show_class_menu()
{
    mpr(") - weapons     ( - missiles  [ - armour  / - wands    ?  - scrolls", MSGCH_PROMPT);
    mpr("= - jewellery   ! - potions   : - books   | - staves   0  - The Orb", MSGCH_PROMPT);
    mpr("} - miscellany  X - corpses   % - food    $ - gold    ESC - exit", MSGCH_PROMPT);
    mpr("What class of item? ", MSGCH_PROMPT);
}

// The class of a (upper-cased) menu key; -1 for none.
static int class_of_key(int key)
{
    switch (key)
    {
    case ')': return OBJ_WEAPONS;
    case '(': return OBJ_MISSILES;
    case '[': case ']': return OBJ_ARMOUR;
    case '/': case '\\': return OBJ_WANDS;
    case '%': return OBJ_FOOD;
    case '?': return OBJ_SCROLLS;
    case '=': case '"': return OBJ_JEWELLERY;
    case '!': return OBJ_POTIONS;
    case ':': case '+': return OBJ_BOOKS;
    case '|': return OBJ_STAVES;
    case '0': case 'O': return OBJ_ORBS;
    case '}': case '{': return OBJ_MISCELLANY;
    case 'X': case '&': return OBJ_CORPSES;
    case '$': return OBJ_GOLD;
    default: return -1;
    }
}

static bool is_cancel_key(int key)
{
    return key == 27 || key == ' ' || key == '\r' || key == '\n';
}

// Fills the slot's item as the corpse of a typed monster; false (after
// saying why) when none is made.
static bool make_wizard_corpse(item_record& item)
{
    int type = prompt_monster_type_by_name();
    if (type == -1 || type == MONS_PROGRAM_BUG)
    {
        mpr("No such monster.");
        return false;
    }
    if (mons_type_weight(type) < 1
        && !yesno("That monster doesn't leave corpses; make one anyway?", true, 0))
        return false;
    if (type >= FIRST_DRACONIAN_JOB && type <= LAST_DRACONIAN_JOB)
    {
        mpr("You can't make a draconian corpse by its job.");
        type = PLAIN_DRACONIAN;
    }
    monsters dummy;
    dummy.type = type;
    dummy.hp = 1;
    if (mons_genus(type) == HYDRA_GENUS)
        dummy.number = std::max(0, wizard_prompt_int("How many heads? ", false));
    if (build_monster_corpse(dummy, item, true) == -1)
    {
        mpr("Failed to create corpse.");
        item = item_record();
        return false;
    }
    return true;
}

void wizard_create_object()
{
    int item_class = -1;
    while (item_class == -1)
    {
        show_class_menu();
        const int key = std::toupper(prompt_getch());
        if (is_cancel_key(key))
        {
            okay_then();
            return;
        }
        item_class = class_of_key(key);
    }
    int slot = get_item_slot(RESERVED_ITEM_SLOTS);
    if (slot == NON_ITEM)
    {
        mpr("Could not allocate item.");
        return;
    }
    item_record& item = mitm[slot];
    item = item_record();
    if (item_class == OBJ_ORBS || item_class == OBJ_GOLD)
    {
        int amount = 1;
        if (item_class == OBJ_GOLD)
        {
            amount = wizard_prompt_int("How much gold? ", true);
            if (amount < 1)
            {
                okay_then();
                return;
            }
        }
        item.base_type = static_cast<item_class_type>(item_class);
        item.sub_type = 0;
        // Gold beyond the stack's range is kept at its largest amount.
        item.quantity = static_cast<int16_t>(std::min(amount, int(INT16_MAX)));
    }
    else if (item_class == OBJ_CORPSES)
    {
        if (!make_wizard_corpse(item))
            return;
    }
    else
    {
        mpr("What type of item? ", MSGCH_PROMPT);
        std::string line;
        get_input_line(line, ITEM_LINE_SIZE);
        line = lowercase_string(trimmed_string(line));
        if (line.empty())
        {
            okay_then();
            return;
        }
        if (!wizard_item_by_name(item, line, item_class, true))
        {
            mpr("No such item.");
            destroy_item(slot);
            return;
        }
    }
    if (!is_deck(item))
        item_colour(item);
    if (!copy_item_to_cell(slot, you.pos()) || slot == NON_ITEM)
        return;
    if (item_class != OBJ_CORPSES)
        origin_set_gift(mitm[slot], AQ_WIZMODE);
    stock_message(STOCK_SOMETHING_APPEARS);
    update_stash_tracking();
}

// ---- curses and values

static const int ANY_ITEM = -1;

void wizard_toggle_curse()
{
    const int slot = choose_inventory_item("(Un)curse which item?", 0, ANY_ITEM);
    if (report_prompt_cancel(slot))
        return;
    if (slot < 0)
        return;
    item_record& item = you.inv[slot];
    if (item_cursed(item))
        do_uncurse_item(item);
    else if (item.base_type == OBJ_WEAPONS || item.base_type == OBJ_ARMOUR
             || item.base_type == OBJ_JEWELLERY)
        do_curse_item(item, true);
    else
        mpr("That type of item cannot be cursed.");
}

void wizard_artefact_value()
{
    const int slot = choose_inventory_item("Value of which randart?", 0, ANY_ITEM);
    if (report_prompt_cancel(slot) || slot < 0)
        return;
    const item_record& item = you.inv[slot];
    if (is_random_artefact(item))
        mprf_channel(MSGCH_PLAIN, "randart val: %d", artefact_value(item));
    else
        mpr("That item is not an artefact!");
}

// ---- the level's items

// Shop stock lies on the column left of the map, a row per shop.
static const int SHOP_STOCK_ROW_OFFSET = 5;

void wizard_dump_item_lists()
{
    bool any_shop = false;
    for (int j = 0; j < MAX_SHOPS; ++j)
        any_shop = any_shop || env.shop[j].type != SHOP_UNASSIGNED;
    if (any_shop)
    {
        mpr("Shop items:");
        for (int j = 0; j < MAX_SHOPS; ++j)
        {
            if (env.shop[j].type == SHOP_UNASSIGNED)
                continue;
            for (int i = igrd[0][j + SHOP_STOCK_ROW_OFFSET]; i != NON_ITEM; i = mitm[i].link)
                mprf_channel(MSGCH_PLAIN, "%s", item_name(mitm[i], DESC_PLAIN).c_str());
        }
        mpr("\n");
    }
    mpr("Item stacks (by location and top item):");
    for (int i = 0; i < MAX_ITEMS; ++i)
    {
        const item_record& item = mitm[i];
        if (!is_valid_item(item) || item.pos == ITEM_IN_MONSTER || item.link == NON_ITEM)
            continue;
        mprf_channel(MSGCH_PLAIN, "(%2d,%2d): %s", item.pos.x, item.pos.y,
                     item_name(item, DESC_PLAIN).c_str());
    }
    mpr("\n");
    mpr("Floor items (stacks only show top item):");
    for (int x = 1; x < GXM; ++x)
        for (int y = 1; y < GYM; ++y)
        {
            const int i = igrd[x][y];
            if (i == NON_ITEM)
                continue;
            mprf_channel(MSGCH_PLAIN, "%3d at (%2d,%2d): %s", i, x, y,
                         item_name(mitm[i], DESC_PLAIN).c_str());
        }
}

// Interim: see the header for these.
void wizard_turn_into_artefact() { note_interim_call("wizard_turn_into_artefact"); }
void wizard_edit_item_fields() { note_interim_call("wizard_edit_item_fields"); }
void wizard_make_all_artefacts() { note_interim_call("wizard_make_all_artefacts"); }
void wizard_item_generation_stats() { note_interim_call("wizard_item_generation_stats"); }
