// The memorise command: learning a spell from a carried book. The checks
// come in a fixed order; a learnt spell enters memory only when the
// multi-turn memorising action completes.
#include "magic/spl-memorise.h"

#include <cstdio>
#include <string>

#include "actions/delay.h"
#include "world/display_refresh.h"
#include "foundation/message.h"
#include "foundation/state.h"
#include "foundation/stuff.h"
#include "foundation/text_console.h"
#include "foundation/version.h"
#include "foundation/yesno.h"
#include "item_rules/books.h"
#include "items/item_choice.h"
#include "items/item_record.h"
#include "items/itemprop.h"
#include "items/items.h"
#include "magic/spl-book-menu.h"
#include "magic/spl-book.h"
#include "magic/spl-cast.h"
#include "magic/spl-miscast.h"
#include "player/player.h"
#include "player/player_queries.h"
#include "player/skills2.h"
#include "player/stock_messages.h"
#include "religion/conduct.h"

REVISION("$Rev: 10531 $");

namespace
{
// Relies on the magic skills lying side by side in the enumeration, from SK_SPELLCASTING to
// SK_POISON_MAGIC. One point in any of them is enough.
bool knows_spell_magic()
{
    for (int skill = SK_SPELLCASTING; skill <= SK_POISON_MAGIC; ++skill)
        if (you.skills[skill] > 0)
            return true;
    return false;
}

bool is_letter(int key) { return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'); }

// The first check of the chosen spell that fails, said; false when all
// pass.
bool refuse_spell_to_learn(spell_type spell)
{
    const char* refusal = nullptr;
    // The chain stops at the first failing test, so its order decides which message the player
    // reads. The limit is 21 spells; Selective Amnesia may be learnt past it but must still pass
    // the remaining tests.
    if (you.spell_count >= 21 && spell != SPELL_SELECTIVE_AMNESIA)
        refusal = "Your head is already too full of spells!";
    else if (player_is_unholy() && spell_has_school(spell, SPTYP_HOLY))
        refusal = "You can't use this type of magic!";
    else if (player_cannot_use_spell(spell))
        refusal = "You cannot use this spell.";
    else if (spell_in_memorised_slots(spell))
        refusal = "You already know that spell!";
    else if (player_spell_levels() < spell_levels_to_memorise(spell))
        refusal = "You can't memorise that many levels of magic yet!";
    else if (you.experience_level < spell_level_of(spell))
        refusal = "You're too inexperienced to learn that spell!";
    if (!refusal)
        return false;
    mpr(refusal);
    return true;
}

// Words the failure rate before the player commits. A rate of 65 with draws 1 and 2 reads "This
// spell is quite tricky to learn." The draws only vary the wording, but they do consume random
// numbers in this order.
void say_difficulty(int fail)
{
    static const char* const adjectives[] = {"difficult", "tricky", "challenging"};
    static const char* const verbs[] = {"memorise", "commit to memory", "learn", "absorb"};
    const char* degree = fail >= 80   ? "very"
                         : fail >= 60 ? "quite"
                         : fail >= 45 ? "rather"
                         : fail >= 30 ? "somewhat"
                                      : "not that";
    const int a = random2(3);
    const int b = random2(4);
    mpr_printf("This spell is %s %s to %s.", degree, adjectives[a], verbs[b]);
}

// A dangerous book punishes a failed attempt with a miscast of its school.
void dangerous_book_miscast(const item_record& book)
{
    int school;
    int power;
    const char* cause;
    switch (book.sub_type)
    {
    case BOOK_NECRONOMICON:
        mpr("The pages of the Necronomicon glow with a dark malevolence...");
        school = SPTYP_NECROMANCY;
        power = 8;
        cause = "reading the Necronomicon";
        break;
    case BOOK_DEMONOLOGY:
        mpr("This book does not appreciate being disturbed by one of your ineptitude!");
        school = SPTYP_SUMMONING;
        power = 7;
        cause = "reading the book of Demonology";
        break;
    case BOOK_ANNIHILATIONS:
        mpr("This book does not appreciate being disturbed by one of your ineptitude!");
        school = SPTYP_CONJURATION;
        power = 8;
        cause = "reading the book of Annihilations";
        break;
    // For other books a failed attempt costs the turn and nothing more.
    default:
        return;
    }
    // Building this unnamed object is the whole act; nothing is called on it afterwards.
    spell_miscast(&you, MISC_KNOWN_MISCAST, school, power, random2avg(88, 3), cause, 0, 0, "",
                  true);
}
} // namespace

bool memorise_spell_command(int slot)
{
    if (player_in_bat_form())
    {
        stock_message(STOCK_PRESENT_FORM);
        return false;
    }
    if (!knows_spell_magic())
    {
        mpr("You can't use spell magic! I'm afraid it's scrolls only for now.");
        return false;
    }
    if (you.confused())
    {
        mpr("You are too confused!");
        return false;
    }
    if (you.duration[DUR_BERSERKER])
    {
        stock_message(STOCK_TOO_BERSERK);
        return false;
    }

    // A caller that passes a slot skips this whole block, including the test that the item is a
    // spellbook, so it must pass the slot of a carried spellbook.
    if (slot == -1)
    {
        const int levels = player_spell_levels();
        if (levels < 1 && !player_has_spell(SPELL_DELAYED_FIREBALL))
        {
            mpr("You can't memorise any more spells yet.");
            return false;
        }
        if (inv_count() == 0)
        {
            stock_message(STOCK_UNCARRYING);
            return false;
        }
        mpr_printf("You can memorise %d more level%s of spells.", levels, levels > 1 ? "s" : "");

        slot = choose_inventory_item("Memorise from which spellbook?", 0, SELECT_SPELLBOOK);
        if (report_prompt_cancel(slot) || slot < 0)
            return false;
        const item_record& chosen = you.inv[slot];
        // Manuals share the book class with spellbooks, so the class alone does not settle it.
        if (chosen.base_type != OBJ_BOOKS || chosen.sub_type == BOOK_MANUAL)
        {
            mpr("That isn't a spellbook!");
            return false;
        }
        // This book takes the reading path instead; false is returned because no memorising was
        // queued.
        if (chosen.sub_type == BOOK_DESTRUCTION)
        {
            read_spellbook_attempt(slot);
            return false;
        }
    }

    item_record& book = you.inv[slot];
    const int key = read_book(book, BOOK_MENU_MEMORISE);

    // The book menu has covered the screen, so the map is drawn again before any further message.
    // Replayed keys skip the redraw.
    if (!yorel_state.is_replaying_keys())
    {
        clear_screen();
        mesclr(true);
        redraw_screen();
    }

    const int index = is_letter(key) ? letter_to_index(key) : -1;
    // A key that is no letter has become -1. The range test comes first so that the book is only
    // asked about places 0 to 7; the key c, for instance, asks about place 2.
    if (index < 0 || index > 7 || !book_has_spell_at(book, index)
        || book_spells(book, index) == SPELL_NO_SPELL)
    {
        stock_message(STOCK_HUH);
        return false;
    }

    const spell_type spell = book_spells(book, index);
    if (refuse_spell_to_learn(spell))
        return false;

    const int fail = spell_failure_rate(spell);
    say_difficulty(fail);

    char question[200];
    std::snprintf(question, sizeof(question), "Memorise %s?", spell_name_of(spell));
    // Declining, like every refusal above in this function, leaves turn_is_over untouched. From
    // here on each way out costs the turn.
    if (!yesno(question, true, 'n', false))
    {
        stock_message(STOCK_OK_THEN);
        return false;
    }

    // The mutation level counts in quarters: level 2 spoils half of the attempts. The turn is
    // lost, but the book does not strike back.
    const int blurry = you.mutations[MUT_BLURRY_VISION];
    if (blurry > 0 && x_in_y_chance(blurry, 4))
    {
        mpr("The writing blurs into unreadable gibberish.");
        you.turn_is_over = true;
        return false;
    }

    const int first = random2(40);
    const int second = random2(40);
    // Three draws of 0 to 39 add up to 0 to 117, bunched around the middle, and a sum below the
    // failure rate fails. Draws of 10, 20 and 15 make 45: a failure at rate 50, a success at 45. A
    // rate of 0 cannot fail.
    if (first + second + random2(40) < fail)
    {
        mpr("You fail to memorise the spell.");
        you.turn_is_over = true;
        dangerous_book_miscast(book);
        // The miscast has already happened by now; a wizard may still carry on to the queued
        // action.
        if (!you.wizard || !yesno("Memorise anyway?", true, 0))
            return false;
    }

    // The delay is as long as the spell's level, so a level 5 spell is queued with 5.
    queue_delay(DELAY_MEMORISE, spell_level_of(spell), spell, 0);
    you.turn_is_over = true;
    // The god is told now, as the action is queued, with an amount of 2 to 6, and not when the
    // learning completes.
    apply_god_conduct(CONDUCT_SPELLCASTING, random2(5) + 2, true);
    return true;
}
