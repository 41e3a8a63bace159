// The one-page list of the spells in a book or rod: shown to read a spell's
// description, to memorise one or to evoke one, and kept as text for item
// descriptions. Reading a book, and evoking a spell from a wielded rod,
// which spends the rod's charge and never fails.
#include "magic/spl-book-menu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "config/command.h"
#include "config/macro.h"
#include "world/display_refresh.h"
#include "foundation/format.h"
#include "foundation/message.h"
#include "foundation/message_literal.h"
#include "foundation/state.h"
#include "foundation/string_utils.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "items/identify.h"
#include "items/item_record.h"
#include "items/itemname.h"
#include "items/itemprop.h"
#include "magic/spl-book.h"
#include "magic/spl-cast-command.h"
#include "magic/spl-cast-perform.h"
#include "magic/spl-cast.h"
#include "player/food.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/player_rates.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "player_rules/hunger_changes.h"
#include "world/branch.h"

REVISION("$Rev: 10531 $");

namespace
{
// No spell has a higher level: from this experience level on, the
// experience level refuses none.
constexpr int HIGHEST_SPELL_LEVEL = 9;

// Walks the skill numbers from Spellcasting to Poison Magic, so any skill placed between those two
// counts as magic.
bool knows_spell_magic()
{
    for (int skill = SK_SPELLCASTING; skill <= SK_POISON_MAGIC; ++skill)
        if (you.skills[skill] > 0)
            return true;
    return false;
}

int spell_line_colour(const item_record& item, int spell, int action, int free_levels,
                      bool knows_magic)
{
    // A rod's plus counts hundredths: a level 3 spell is shown as available from a plus of 300
    // upwards.
    if (action == BOOK_MENU_CAST)
        return item.plus >= 100 * spell_level_of(spell) ? LIGHTGREY : DARKGREY;
    // Tested before the learning rules, so a spell already memorised is not offered in light blue.
    if (spell_in_memorised_slots(spell))
        return LIGHTGREY;
    if (spell_level_of(spell) <= you.experience_level
        && spell_levels_to_memorise(spell) <= free_levels && knows_magic)
    {
        return LIGHTBLUE;
    }
    return DARKGREY;
}

bool is_letter(int key) { return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'); }
} // namespace

// The kind of item is marked as known before its name is taken, and this happens even when the
// list is kept as text in out.
int spellbook_menu(item_record& item, int action, formatted_text* out)
{
    const int free_levels = player_spell_levels();
    const bool knows_magic = knows_spell_magic();
    set_item_ident_flags(item, ISFLAG_TYPE_KNOWN);

    formatted_text text = formatted_text_new(LIGHTGREY);
    formatted_text_add_text(text, item_name(item, DESC_CAP_THE));
    formatted_text_add_text(
        text, "\n\n Spells                             Type                      Level\n");

    // Letters count the spells shown, not the slots: with slots 0 and 2 filled, the list reads a
    // and b.
    int letter = 0;
    for (int slot = 0; slot < SPELLBOOK_SIZE; ++slot)
    {
        const int spell = book_spells(item, slot);
        if (spell == SPELL_NO_SPELL)
            continue;
        formatted_text_add_text(text, " ");
        formatted_text_set_colour(text,
                                  spell_line_colour(item, spell, action, free_levels, knows_magic));
        formatted_text_printf(text, "%c - %s", index_to_letter(letter), spell_name_of(spell));
        // Moves to a fixed column whatever the length of the name, so the types line up; the
        // levels do the same further on.
        formatted_text_move_cursor(text, 35, -1);
        formatted_text_add_text(text,
                                action == BOOK_MENU_CAST ? "Evocations" : school_names(spell));
        formatted_text_move_cursor(text, 65, -1);
        formatted_text_printf(text, "%d\n", spell_level_of(spell));
        ++letter;
    }

    formatted_text_set_colour(text, LIGHTGREY);
    formatted_text_add_text(text, "\n");
    switch (action)
    {
    case BOOK_MENU_CAST:
        formatted_text_add_text(text, "Select a spell to cast.\n");
        break;
    case BOOK_MENU_MEMORISE:
        // Two rules decide what can be learnt: the free levels, and the
        // experience level, which no spell's level may pass.
        if (you.experience_level < HIGHEST_SPELL_LEVEL)
        {
            formatted_text_printf(
                text, "Select a spell to memorise (%d level%s available, spells up to level %d).\n",
                free_levels, free_levels == 1 ? "" : "s", you.experience_level);
        }
        else
        {
            formatted_text_printf(text, "Select a spell to memorise (%d level%s available).\n",
                                  free_levels, free_levels == 1 ? "" : "s");
        }
        break;
    default:
        formatted_text_add_text(text, "Select a spell to read its description.\n");
        break;
    }

    // Text for a description stops here, before the screen is touched or a key is waited for.
    if (out)
    {
        *out = text;
        return 0;
    }

    // While keys are replayed nothing is drawn, but the key is still read below so that the replay
    // stays in step.
    if (!yorel_state.is_replaying_keys())
    {
        const bool cursor_was_on = cursor_enabled();
        set_cursor_enabled(false);
        clear_screen();
        formatted_display(text);
        set_cursor_enabled(cursor_was_on);
    }
    const int key = getch_with_keymap(KMC_MENU);
    // std::tolower is defined only for values of an unsigned char and EOF, so special key codes
    // outside 0 to 255 pass through unchanged.
    return key >= 0 && key < 256 ? std::tolower(key) : key;
}

// The check for understanding covers books alone; a rod goes straight to the list.
int read_book(item_record& item, int action)
{
    if (item.base_type == OBJ_BOOKS && !player_can_read_book(item))
    {
        mpr("This book is beyond your current level of understanding.");
        more_prompt();
        return 0;
    }
    const int key = spellbook_menu(item, action, nullptr);
    if (item.base_type == OBJ_BOOKS)
        mark_had_book(item);
    // Restores the view that the list covered. In a replay the list was not drawn, so there is
    // nothing to restore.
    if (!yorel_state.is_replaying_keys())
        redraw_screen();
    set_item_ident_flags(item, ISFLAG_TYPE_KNOWN);
    set_item_ident_flags(item, ISFLAG_IDENT_MASK);
    return key;
}

// Works in a fixed order: identify the rod, choose the spell, check hunger and charge, perform it,
// then pay. Every refusal returns before the payment.
int evoke_rod_spell(int slot)
{
    const int evocations = you.skills[SK_EVOCATIONS];
    // With Evocations 8 and a roll of 9 this is 2200 divided by the shield penalty. The dice are
    // rolled before the slot is checked.
    const int power = ((evocations + roll_dice(2, evocations)) * 100 + 500) / rod_shield_penalty();

    item_record& rod = you.inv[slot];
    if (!item_is_rod(rod))
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return -1;
    }

    // Both discoveries are gathered into one flag, so the rod's new name is announced once.
    bool learnt = false;
    if (!type_is_identified(rod))
    {
        set_type_id_state(OBJ_STAVES, rod.sub_type, IDSTATE_KNOWN);
        set_item_ident_flags(rod, ISFLAG_TYPE_KNOWN);
        learnt = true;
    }
    if (!has_ident_flags(rod, ISFLAG_PLUSES_KNOWN))
    {
        set_item_ident_flags(rod, ISFLAG_PLUSES_KNOWN);
        learnt = true;
    }
    if (learnt)
    {
        mpr_literal(item_name(rod, DESC_INVENTORY_EQUIP), MSGCH_EQUIPMENT);
        you.redraw_weapon = true;
    }

    const int count = count_staff_spells(rod, false);
    if (count <= 0)
    {
        stock_message(STOCK_NOTHING_HAPPENS);
        return 0;
    }

    // A rod with a single spell skips the question and uses its first slot.
    int key = 'a';
    if (count > 1)
    {
        mprf_channel(MSGCH_PROMPT, "Evoke which spell from the rod ([a-%c] spell [?*] list)? ",
                     'a' + count - 1);
        key = prompt_getch();
        if (key == '?' || key == '*')
        {
            key = read_book(rod, BOOK_MENU_CAST);
            // Opening the list does not use up the turn; the turn is marked as spent after the
            // spell.
            you.turn_is_over = false;
        }
    }

    // Keys that are not letters become -1, and the range is tested before the rod is asked about
    // the slot.
    const int index = is_letter(key) ? letter_to_index(key) : -1;
    if (index < 0 || index > 7 || !book_has_spell_at(rod, index))
    {
        stock_message(STOCK_HUH);
        return -1;
    }

    const spell_type spell = book_spells(rod, index);
    const int charge_cost = spell_mp_cost(spell) * 100;
    const int level = spell_level_of(spell);

    int hunger = 0;
    // Skill lowers the hunger, but not below five times the spell's level. For a hunger of 100 at
    // level 3, Evocations 6 leaves 40, while Evocations 9 would leave 10 and is held at 15. The
    // vampire scale comes after that.
    if (you.is_undead != US_FULLY_UNDEAD && player_energy_bonus() <= 0)
        hunger = vampire_hunger_scale(std::max(spell_hunger(spell) - 10 * evocations, 5 * level));

    // A cost equal to the remaining nutrition is refused too.
    if (hunger != 0 && (you.hunger_state == HUNGER_STARVING || hunger >= you.nutrition))
    {
        mpr("You don't have the energy to cast that spell.");
        stop_repetition_no_turn(yorel_state);
        return -1;
    }
    // This test is what keeps the subtraction at the end from taking the charge below zero.
    if (rod.plus < charge_cost)
    {
        mpr("The rod doesn't have enough magic points.");
        stop_repetition_no_turn(yorel_state);
        return -1;
    }

    // In a labyrinth a mapping spell is not performed, but charge, nutrition and turn are still
    // spent. An aborted spell costs none of them.
    if (you.level_type == LEVEL_LABYRINTH && (spell_flags_of(spell) & SPFLAG_MAPPING))
        mpr("Something interferes with your magic!");
    else if (perform_spell(spell, power, false) == CAST_ABORT)
    {
        stop_repetition_no_turn(yorel_state);
        return -1;
    }

    if (hunger > 0)
        spend_nutrition(hunger);
    you.redraw_weapon = true;
    you.turn_is_over = true;
    rod.plus = static_cast<int16_t>(rod.plus - charge_cost);
    // A level 5 spell gives one die of size 3.
    return roll_dice(1, level / 2 + 1);
}
